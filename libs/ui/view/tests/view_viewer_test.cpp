// The viewer's frame: the wording of the shown image, Escape and Enter with
// their precedence, the bar's buttons by mode, the picker panel's rows by the
// window's height, and the picker drawn both in the chat window and in its
// own window.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "parvel_ui/gui/runner.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/text.hpp"
#include "parvel_ui/view/transcript.hpp"
#include "parvel_ui/view/viewer.hpp"
#include "parvel_ui/words.hpp"
#include "parvel_ui/zoom.hpp"
#include "tandel_testing/recording_textures.hpp"
#include "view_kit_chat.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;
namespace state = parvel_ui::state;

namespace {

using Item = state::Item;
using Caption = tandel_core::agent::lines::Caption;

// The path in `file` is what the tests put into `state.viewer` or pass to `viewer_words`, so it
// must be the same string, character for character, for the item to supply the title.
Item viewer_test_image(std::string file, Caption::Kind caption) {
  Item::Image image;
  image.file = std::move(file);
  image.caption = Caption{std::move(caption)};
  return Item{std::move(image)};
}

// Only the first `lab` component varies between spots. The `srgb` triple is fixed and not computed
// from it, so this reading suits checks of wording, not of colour.
tandel_core::agent::log::Measurement viewer_test_spot(std::string label, double l, std::string closeup) {
  tandel_core::agent::log::Measurement m;
  m.reading.label = std::move(label);
  m.reading.lab = {l, 2, -3};
  m.reading.srgb = {120, 118, 110};
  m.closeup = std::move(closeup);
  return m;
}

// The order of the spots matters: the close-up title counts them from one, so "/chat/close-2.jpg"
// is "Close-up 2" and carries the reading of "wall" at 40. A `render` of nullopt gives a
// measurement that has close-ups but no whole image.
Item viewer_test_measured(std::optional<std::string> render, bool pointed) {
  Item::Measured m;
  m.render = std::move(render);
  m.pointed = pointed;
  m.spots = {viewer_test_spot("sky", 70, "/chat/close-1.jpg"), viewer_test_spot("wall", 40, "/chat/close-2.jpg")};
  return Item{std::move(m)};
}

// The chat window headless, the viewer drawn as `view::draw` draws it.
struct ViewerWindow {
  // Members are built in this order, and `textures` is constructed from `store`, so the store has
  // to come first.
  tandel_testing::RecordingTextures store;
  view::Textures textures{store};
  view_chat::ChatFixture chat;
  kit::Headless h;
  view::Actions actions;
  bool enter_left = false;  // an Enter press was still there after the viewer

  // Widgets are looked up by their English names, hence the language is set before anything is
  // drawn. The same path goes into the chat item and into `viewer`, so a test starts with the
  // title "Image sent with your message". The photo is dereferenced unchecked, which relies on the
  // fixture starting with one.
  ViewerWindow(float width, float height) : h(width, height) {
    parvel_ui::l10n::set("en");
    chat.state.session.photo->file_format = "CR3";
    chat.item(viewer_test_image("/chat/photo.jpg", Caption::WithYourMessage{}));
    chat.state.viewer = "/chat/photo.jpg";
  }
  // Puts the picker on the same path that the constructor opened. It replaces the whole picker, so
  // points from an earlier call do not stay.
  void marking(std::vector<std::pair<double, double>> points) {
    chat.state.points.picker = state::Picker{"/chat/photo.jpg", std::move(points), {}, nullptr};
  }
  // The returned function holds `this`, so the ViewerWindow must stay in place for as long as it
  // is used. It does not clear `actions`; a test does that before the frame it wants to check.
  kit::Headless::Draw draw() {
    return [this](gui::Ui& ui) {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImGui::GetMainViewport()->Size);
      // `Begin` takes the padding from the style, so the push has to come before it. Popping right
      // after leaves this window at zero while the widgets inside it get the normal style back.
      ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
      ImGui::Begin("viewer window", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
      ImGui::PopStyleVar();
      view::viewer(ui, chat.state, chat.state.viewer_zoom, textures, actions);
      // This has to follow the viewer in the same frame, because it asks what the viewer left
      // over. It looks for Enter without modifiers, and the answer is overwritten by the next
      // frame.
      enter_left = kit::input().pressed(kit::Key::Enter, {});
      ImGui::End();
    };
  }
  // One frame runs without input first, so the keys meet a viewer that has already been drawn, and
  // its actions are thrown away. All presses then go into a single second frame, which is how a
  // case can test Escape and Enter arriving together. `enter_left` afterwards describes that
  // second frame.
  view::Actions keys(std::vector<kit::KeyEvent> presses) {
    h.frame(draw());
    actions.clear();
    kit::FrameInput input;
    for (auto& press : presses) input.push(press);
    h.frame(std::move(input), draw());
    return actions;
  }
  const gui::AccessNode* widget(std::string_view name) const { return h.widget(name); }
};

kit::KeyEvent viewer_test_key(kit::Key key, kit::Mods mods = {}) { return kit::KeyEvent{key, true, false, mods}; }

}  // namespace

// No frame is drawn here: each case builds a fresh chat, asks `viewer_words` for one path and
// compares the title and the complete list of alternatives, in order. The list goes from the
// fullest wording to the shortest, so a changed order or a missing entry fails as well.
TEST(ViewViewer, WordsOfTheShownImage) {
  using Build = void (*)(view_chat::ChatFixture&);
  struct Case {
    const char* name;
    std::string path;
    Build build;
    bool marking;
    std::string title;
    std::vector<std::string> alternatives;  // "D" stands for the close-up's reading line
  };
  // The file name is the one the fixture's photo carries, and the format after the dot is set in
  // the loop below. Changing either means changing these strings too.
  const std::string photo = "IMG_0001.CR3 \u00B7 CR3";
  const std::string file = "IMG_0001.CR3";
  const auto none = [](view_chat::ChatFixture&) {};
  const std::vector<Case> cases = {
      {"sent with a message", "/chat/a.jpg",
       [](view_chat::ChatFixture& c) { c.item(viewer_test_image("/chat/a.jpg", Caption::WithYourMessage{})); }, false,
       "Image sent with your message", {photo, file}},
      {"sent with a search", "/chat/a.jpg",
       [](view_chat::ChatFixture& c) { c.item(viewer_test_image("/chat/a.jpg", Caption::SentWithASearch{})); }, false,
       "Image sent with your search", {photo, file}},
      {"another caption", "/chat/a.jpg",
       [](view_chat::ChatFixture& c) { c.item(viewer_test_image("/chat/a.jpg", Caption::Now{})); }, false, "Now",
       {photo, file}},
      {"the first item showing it decides", "/chat/a.jpg",
       [](view_chat::ChatFixture& c) {
         // Three items test two rules at once. The first shows another path and is passed over; of
         // the two that show a.jpg the earlier one wins, so the title speaks of the search and not
         // "Now".
         c.item(viewer_test_image("/chat/b.jpg", Caption::Now{}));
         c.item(viewer_test_image("/chat/a.jpg", Caption::SentWithASearch{}));
         c.item(viewer_test_image("/chat/a.jpg", Caption::Now{}));
       },
       false, "Image sent with your search", {photo, file}},
      {"the agent's measurement", "/chat/m.jpg",
       [](view_chat::ChatFixture& c) { c.item(viewer_test_measured("/chat/m.jpg", false)); }, false, "Measured here",
       {photo, file}},
      {"the photographer's measurement", "/chat/m.jpg",
       [](view_chat::ChatFixture& c) { c.item(viewer_test_measured("/chat/m.jpg", true)); }, false, "Your points",
       {photo, file}},
      {"a whole-image crop", "/chat/crop.jpg",
       [](view_chat::ChatFixture& c) {
         // The expected title comes from `crop_title` itself, so these two cases check that the
         // flag is passed on correctly and leave the wording to that function.
         c.item(Item{Item::Crop{"summary", "reason", std::string("/chat/crop.jpg"), true}});
       },
       false, view::crop_title(true), {photo, file}},
      {"a crop proposal", "/chat/crop.jpg",
       [](view_chat::ChatFixture& c) {
         c.item(Item{Item::Crop{"summary", "reason", std::string("/chat/crop.jpg"), false}});
       },
       false, view::crop_title(false), {photo, file}},
      {"close-up of the second reading", "/chat/close-2.jpg",
       [](view_chat::ChatFixture& c) { c.item(viewer_test_measured("/chat/m.jpg", false)); }, false, "Close-up 2",
       {"D \u00B7 " + photo, "D \u00B7 " + file, "D"}},
      {"close-up without a photo", "/chat/close-2.jpg",
       [](view_chat::ChatFixture& c) {
         // With no photo there is nothing to join to the reading line, and the list holds that
         // line twice: equal alternatives are not merged.
         c.without_photo();
         c.item(viewer_test_measured(std::nullopt, false));
       },
       false, "Close-up 2", {"D", "D"}},
      {"a virtual copy", "/chat/a.jpg",
       [](view_chat::ChatFixture& c) {
         // The virtual copy note appears only in an added first entry. The two entries that other
         // images get follow it unchanged.
         c.state.session.photo->is_virtual_copy = true;
         c.item(viewer_test_image("/chat/a.jpg", Caption::WithYourMessage{}));
       },
       false, "Image sent with your message", {photo + " \u00B7 virtual copy", photo, file}},
      {"an image nothing shows", "/chat/x.jpg", none, false, "Image", {photo, file}},
      {"an image nothing shows, no photo", "/chat/x.jpg", [](view_chat::ChatFixture& c) { c.without_photo(); }, false,
       "Image", {""}},
      {"marking, with the description", "/chat/m.jpg",
       [](view_chat::ChatFixture& c) { c.item(viewer_test_measured("/chat/m.jpg", true)); }, true, "Mark points",
       {photo + " \u00B7 Your points", photo, file}},
      {"marking, nothing shows it", "/chat/x.jpg", none, true, "Mark points", {photo, photo, file}},
      {"marking without a photo", "/chat/m.jpg",
       [](view_chat::ChatFixture& c) {
         // While marking, the item's own description moves out of the title. With no photo to
         // stand beside, it is the first alternative by itself, followed by an empty string.
         c.without_photo();
         c.item(viewer_test_measured("/chat/m.jpg", false));
       },
       true, "Mark points", {"Measured here", ""}},
  };
  parvel_ui::l10n::set("en");
  for (const auto& c : cases) {
    view_chat::ChatFixture chat;
    // The format is set before `build` runs because a case may remove the photo there.
    if (chat.state.session.photo) chat.state.session.photo->file_format = "CR3";
    c.build(chat);
    // A picker on the shown path switches the wording to marking. The photographer's measurement,
    // titled "Your points" otherwise, then has the title "Mark points" and the first alternative
    // "IMG_0001.CR3 · CR3 · Your points". If no item shows the path, the first entry is the photo
    // alone and equals the second.
    if (c.marking) chat.state.points.picker = state::Picker{c.path, {}, {}, nullptr};
    const auto words = view::viewer_words(chat.state, c.path);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(words.title, c.title);
    // The close-up's reading line, worded with the reading's own label.
    const auto spot = viewer_test_spot("wall", 40, "");
    const std::string line = view::typeset(parvel_ui::words::reading(spot.reading, "wall"));
    std::vector<std::string> expected;
    for (auto alternative : c.alternatives) {
      // The test is on the first letter, so a new alternative that really begins with a capital D
      // would be rewritten too. For "D · IMG_0001.CR3" the D is replaced by the reading line and
      // the rest is kept.
      if (alternative.starts_with("D")) alternative = line + alternative.substr(1);
      expected.push_back(alternative);
    }
    EXPECT_EQ(words.alternatives, expected);
  }
}

TEST(ViewViewer, PickerRowsFollowTheWindowHeight) {
  struct Case {
    float height;
    int rows;
  };
  // The count stays between 2 and 6, with 500 giving a value in between. Zero, negative and NaN
  // heights must give the lower bound: NaN compares false with everything, so a plain clamp would
  // let it through to the conversion to int.
  for (const Case c : {Case{400, 2}, Case{500, 5}, Case{800, 6}, Case{0, 2}, Case{-50, 2},
                       Case{std::numeric_limits<float>::quiet_NaN(), 2}}) {
    EXPECT_EQ(view::picker_rows(c.height), c.rows) << c.height;
  }
}

// Each case checks two things about one frame of keys: the actions reported, and whether a plain
// Enter remains for whatever is drawn after the viewer. An Enter that the viewer has no use for
// must stay available.
TEST(ViewViewer, EscapeAndEnterByModeAndFocus) {
  const view::Action close = view::action::CloseViewer{};
  const view::Action done = view::action::PickerDone{};
  struct Case {
    const char* name;
    bool marking;
    std::vector<std::pair<double, double>> points;
    std::optional<std::string> kept_on;  // the chat's points, marked on this image
    std::vector<kit::KeyEvent> keys;
    view::Actions expected;
    bool enter_left;
  };
  const kit::Mods command{.command = true};
  const kit::Mods shift{.shift = true};
  // In the case with both keys Enter is pushed first, yet closing is expected before done, so the
  // viewer's own order counts and not that of the presses. Command+Enter expects no action, and
  // its last column is false because `enter_left` asks for Enter without modifiers.
  const std::vector<Case> cases = {
      {"viewing: Escape", false, {}, {}, {viewer_test_key(kit::Key::Escape)}, {close}, false},
      {"viewing: Shift+Escape", false, {}, {}, {viewer_test_key(kit::Key::Escape, shift)}, {close}, false},
      {"viewing: Command+Escape", false, {}, {}, {viewer_test_key(kit::Key::Escape, command)}, {}, false},
      {"viewing: Enter is not taken", false, {}, {}, {viewer_test_key(kit::Key::Enter)}, {}, true},
      {"marking: Escape and Enter in one frame", true, {{0.5, 0.5}}, {},
       {viewer_test_key(kit::Key::Enter), viewer_test_key(kit::Key::Escape)}, {close, done}, false},
      {"marking: Command+Enter", true, {{0.5, 0.5}}, {}, {viewer_test_key(kit::Key::Enter, command)}, {}, false},
      {"marking, no points: Enter does nothing", true, {}, {}, {viewer_test_key(kit::Key::Enter)}, {}, true},
      {"marking, no points, the chat's points on this image", true, {}, "/chat/photo.jpg",
       {viewer_test_key(kit::Key::Enter)}, {done}, false},
      {"marking, no points, the chat's points on another image", true, {}, "/chat/other.jpg",
       {viewer_test_key(kit::Key::Enter)}, {}, true},
  };
  for (const auto& c : cases) {
    ViewerWindow w(560, 760);
    if (c.marking) w.marking(c.points);
    if (c.kept_on) {
      // With an empty picker, Enter finishes only if the chat already holds points on this very
      // image. Points kept on another image do not count, and Enter is then left alone.
      w.chat.state.points.kept = {{0.2, 0.2}};
      w.chat.state.points.kept_image = *c.kept_on;
    }
    SCOPED_TRACE(c.name);
    EXPECT_EQ(w.keys(c.keys), c.expected);
    EXPECT_EQ(w.enter_left, c.enter_left) << "Enter is consumed exactly when taken";
  }
}

TEST(ViewViewer, BarButtonsByMode) {
  ViewerWindow w(560, 760);
  w.h.frame(w.draw());
  const auto* back = w.widget("Back");
  ASSERT_TRUE(back);
  ASSERT_TRUE(w.widget("Mark points"));
  EXPECT_FALSE(w.widget("Done"));
  // Copied now because the button is called Cancel by the time the widths are compared.
  const float back_width = back->width;
  EXPECT_TRUE(w.widget("Image sent with your message"));

  w.actions.clear();
  ASSERT_TRUE(w.h.click("Mark points", w.draw()));
  EXPECT_EQ(w.actions, view::Actions{view::action::OpenPicker{}});
  // The view only reports OpenPicker and nothing here applies it, so the viewer is still out of
  // marking mode and Back is there for the next click.
  w.actions.clear();
  ASSERT_TRUE(w.h.click("Back", w.draw()));
  EXPECT_EQ(w.actions, view::Actions{view::action::CloseViewer{}});

  // Marking with no points: Done is there but does nothing.
  w.marking({});
  w.h.frame(w.draw());
  const auto* cancel = w.widget("Cancel");
  ASSERT_TRUE(cancel);
  EXPECT_FLOAT_EQ(cancel->width, back_width) << "the left button keeps its width";
  const auto* done = w.widget("Done");
  ASSERT_TRUE(done);
  EXPECT_FALSE(done->enabled);
  EXPECT_GE(done->width, 64);
  EXPECT_TRUE(w.widget("Mark points")) << "the title while marking";
  w.actions.clear();
  // The result of the click is not checked, since the button is disabled; what counts is that no
  // action comes out.
  w.h.click("Done", w.draw());
  EXPECT_TRUE(w.actions.empty());

  // One point is enough to enable Done. The widget is looked up again after the new frame instead
  // of reusing `done`.
  w.chat.state.points.picker->points = {{0.5, 0.5}};
  w.h.frame(w.draw());
  ASSERT_TRUE(w.widget("Done"));
  EXPECT_TRUE(w.widget("Done")->enabled);
  w.actions.clear();
  ASSERT_TRUE(w.h.click("Done", w.draw()));
  EXPECT_EQ(w.actions, view::Actions{view::action::PickerDone{}});
  w.actions.clear();
  // Cancel reports the same action as Back; whoever handles CloseViewer has to tell from the state
  // whether marking was going on.
  ASSERT_TRUE(w.h.click("Cancel", w.draw()));
  EXPECT_EQ(w.actions, view::Actions{view::action::CloseViewer{}});
}

// Both paths belong to the same measurement item, so the difference comes from the kind of image:
// its render can be marked, its close-ups cannot.
TEST(ViewViewer, MarkPointsOnlyForAnImageOfTheChat) {
  ViewerWindow w(560, 760);
  w.chat.state.viewer = "/chat/close-2.jpg";
  w.chat.item(viewer_test_measured("/chat/m.jpg", false));
  w.h.frame(w.draw());
  EXPECT_TRUE(w.widget("Close-up 2"));
  EXPECT_FALSE(w.widget("Mark points")) << "a close-up is not marked on";
  w.chat.state.viewer = "/chat/m.jpg";
  w.h.frame(w.draw());
  EXPECT_TRUE(w.widget("Mark points"));
}

TEST(ViewViewer, PickerPanelHoldsRowsByTheWindowHeight) {
  struct Case {
    float height;
    int rows;
  };
  for (const Case c : {Case{400, 2}, Case{800, 6}}) {
    ViewerWindow w(560, c.height);
    w.marking({});
    // Positions are read from the second frame, after the panel has been laid out once.
    w.h.frame(w.draw());
    w.h.frame(w.draw());
    const auto* guidance = w.widget("Click the photo to mark up to 6 points.");
    ASSERT_TRUE(guidance) << c.height;
    // The panel: margins 12 and 12, the guidance row, the header's room and R rows.
    const float top = c.height - (24 + 24 + 24 + 24 * static_cast<float>(c.rows));
    EXPECT_GE(guidance->y, top + 12) << c.height;
    EXPECT_LT(guidance->y + guidance->height, top + 12 + 24 + 0.5F) << c.height;
  }
}

TEST(ViewViewer, PickerEmbeddedInTheChatWindow) {
  ViewerWindow w(560, 760);
  w.marking({{0.3, 0.3}, {0.6, 0.6}});
  w.chat.state.separate_windows = false;
  // Kept outside the lambda so that the same object serves each frame drawn in this test.
  view::DrawRepaint repaint;
  const auto draw = [&](gui::Ui& ui) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetMainViewport()->Size);
    ImGui::Begin("chat window", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    auto drawn = view::draw_window(ui, w.chat.state, w.textures, repaint);
    // `draw_window` returns its actions instead of filling a list, so they are gathered here. They
    // add up over frames, which is why the list is cleared before the click.
    w.actions.insert(w.actions.end(), drawn.begin(), drawn.end());
    ImGui::End();
  };
  w.h.frame(draw);
  EXPECT_TRUE(w.widget("Remove point 2"));
  EXPECT_TRUE(w.widget("Done"));
  EXPECT_FALSE(w.widget("Send")) << "the viewer holds the whole window";
  w.actions.clear();
  ASSERT_TRUE(w.h.click("Clear all", draw));
  EXPECT_EQ(w.actions, view::Actions{view::action::ClearPoints{}});
}

namespace {

// The picker window's frame as the runner hands it to the App's body.
class ViewerTestFrame final : public gui::Frame {
 public:
  // The kit is borrowed from the Ui being drawn, so a frame object must not outlive that draw
  // call.
  explicit ViewerTestFrame(gui::Kit& kit) : kit_(&kit) {}
  const gui::FrameInput& input() const override { return input_; }
  gui::Kit& kit() override { return *kit_; }
  void request_repaint() override { ++repaints; }
  // Delayed repaints, viewport commands and further windows are dropped, so a test sees what the
  // picker draws into the kit and what it returns.
  void request_repaint_after(std::chrono::milliseconds) override {}
  void send(gui::ViewportCommand) override {}
  bool embeds_viewports() const override { return false; }
  void show_window(const gui::SecondWindow&, const std::function<void(const gui::ViewportInput&)>&) override {}
  void send_to(const std::string&, gui::ViewportCommand) override {}
  int repaints = 0;

 private:
  gui::Kit* kit_;
  gui::FrameInput input_;
};

}  // namespace

TEST(ViewViewer, PickerInItsOwnWindowKeepsTheZoomAndTakesItsKeys) {
  ViewerWindow w(560, 760);
  w.marking({{0.3, 0.3}});
  w.chat.state.separate_windows = true;
  // The zoom is given a factor other than a plain default and the path of the marked image, so
  // that losing or resetting it during the frame would show.
  w.chat.state.viewer_zoom.path = "/chat/photo.jpg";
  w.chat.state.viewer_zoom.view.factor = 3;
  view::PickerDrawn drawn;
  // `drawn` is overwritten by each frame and so describes the latest one.
  const auto draw = [&](gui::Ui& ui) {
    ViewerTestFrame frame(ui.kit());
    drawn = view::draw_picker(frame, w.chat.state, w.textures, gui::ViewportInput{});
  };
  kit::FrameInput keys;
  keys.push(viewer_test_key(kit::Key::Escape));
  keys.push(viewer_test_key(kit::Key::Enter));
  w.h.frame(std::move(keys), draw);
  EXPECT_EQ(drawn.actions, (view::Actions{view::action::CloseViewer{}, view::action::PickerDone{}}));
  // CloseViewer was reported but not applied, and the state still has its picker, so the window is
  // still to be kept open.
  EXPECT_TRUE(drawn.open);
  EXPECT_TRUE(w.widget("Remove point 1"));
  EXPECT_TRUE(w.widget("Cancel"));
  EXPECT_EQ(w.chat.state.viewer_zoom.path, std::optional<std::string>("/chat/photo.jpg"));
  EXPECT_EQ(w.chat.state.viewer_zoom.view.factor, 3) << "the zoom goes back to the state after the frame";

  // Without a picker there is nothing to draw: no actions come back, and `open` turns false to
  // tell the caller that the window is finished.
  w.chat.state.points.picker.reset();
  w.h.frame(draw);
  EXPECT_TRUE(drawn.actions.empty());
  EXPECT_FALSE(drawn.open);
}
