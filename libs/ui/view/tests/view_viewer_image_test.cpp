// The viewer image drawn in headless frames: one decode per shown path into
// two textures, a path that fails shown as such and not read again, clicks
// that mark points only on a chat image, the crosshair, the overview that
// moves the view, the pixel texture when magnified and the live reading.
#include <gtest/gtest.h>

#include <imgui.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/viewer_image.hpp"
#include "tandel_testing/recording_textures.hpp"
#include "view_kit_chat.hpp"

namespace gui = parvel_ui::gui;
namespace kit = parvel_ui::view::kit;
namespace view = parvel_ui::view;
namespace zoom = parvel_ui::zoom;
namespace action = parvel_ui::view::action;

namespace {

using Op = tandel_testing::RecordingTextures::Op;

// Four bytes per pixel, all set to the same value because the tests look at sizes and textures,
// not colours. Widening w before the multiplication keeps the byte count out of 32-bit arithmetic.
parvel_ui::images::Picture shown_picture(std::uint32_t w, std::uint32_t h) {
  parvel_ui::images::Picture p;
  p.width = w;
  p.height = h;
  p.rgba.assign(static_cast<std::size_t>(w) * h * 4, 128);
  return p;
}

// A viewer image in a window of its own, with a decoder that counts.
struct ShownImage {
  explicit ShownImage(float width = 480, float height = 520) : headless(width, height) {}

  kit::Headless headless;
  view_chat::ChatFixture chat;
  // Has to be declared before textures, which is built with a reference to it. Members are
  // destroyed in reverse order, so the store also outlives its user.
  tandel_testing::RecordingTextures store;
  std::vector<std::string> decoded;  // paths, in order
  // The paths the decoder knows, with the width and height it returns. A path that is not listed
  // makes decoding fail, which is how a test gets an unreadable image.
  std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> files{{"/chat/a.jpg", {400, 300}},
                                                                      {"/chat/b.jpg", {200, 100}}};
  // The decoder captures this, so a ShownImage has to stay at the address where it was built; a
  // copy or a moved object would still write to the old one.
  view::Textures textures{store, [this](std::string_view path, std::uint32_t longest)
                                     -> std::expected<parvel_ui::images::Picture, std::string> {
                            EXPECT_EQ(longest, 1568u);
                            // Recorded before the lookup, so failed attempts are counted too.
                            decoded.emplace_back(path);
                            const auto it = files.find(std::string(path));
                            if (it == files.end()) return std::unexpected(std::string("no such file"));
                            return shown_picture(it->second.first, it->second.second);
                          }};
  zoom::ImageView image;
  view::Actions actions;
  view::ImageDrawn drawn;
  std::optional<std::size_t> row;

  void draw(gui::Ui& ui, std::string_view path) {
    // Runs ahead of the drawing in every frame, so the view state has been told the path before
    // viewer_image uses it. drawn is replaced with each frame, while actions is not cleared here,
    // so a check of its size covers all frames so far.
    image.follow(path);
    drawn = view::viewer_image(ui, chat.state, path, image, textures, row, actions);
  }
  void frame(std::string_view path, kit::FrameInput input = {}) {
    headless.frame(std::move(input), [&](gui::Ui& ui) { draw(ui, path); });
  }
  // A press and release at a point, over three frames.
  void click(std::string_view path, zoom::Point p) {
    // The pointer arrives in a frame of its own, so the press comes when the image has already
    // been drawn with the pointer over it.
    frame(path, kit::FrameInput({kit::PointerMove{p.x, p.y}}));
    frame(path, kit::FrameInput({kit::PointerButton{0, true, p.x, p.y}}));
    frame(path, kit::FrameInput({kit::PointerButton{0, false, p.x, p.y}}));
  }
  std::optional<gui::Cursor> cursor() { return headless.kit().requested_cursor(); }
};

// Turns fractions of a rectangle into a screen point, so tests can aim at a part of the image
// without knowing the layout: 0.25 in a box from 40 to 440 is 140.
zoom::Point shown_at(const zoom::Rect& r, double x, double y) {
  return {r.min_x + static_cast<float>(x) * (r.max_x - r.min_x), r.min_y + static_cast<float>(y) * (r.max_y - r.min_y)};
}

// The last frame drew something with this texture.
bool shown_drew(gui::TextureId texture) {
  // ImGui keeps the draw data until the next frame begins, so this has to be called after the
  // frame in question and before another one. It is null when nothing has been rendered.
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data) return false;
  for (int i = 0; i < data->CmdListsCount; ++i)
    for (const auto& cmd : data->CmdLists[i]->CmdBuffer)
      if (reinterpret_cast<std::uintptr_t>(cmd.TextureId) == texture.value) return true;
  return false;
}

}  // namespace

TEST(ViewerImage, OneDecodePerShownPathIntoTwoTextures) {
  ShownImage s;
  s.frame("/chat/a.jpg");
  s.frame("/chat/a.jpg");
  EXPECT_EQ(s.decoded, (std::vector<std::string>{"/chat/a.jpg"})) << "the same path next frame decodes nothing";
  // Two levels are checked: that there is an entry at all, and that the entry holds textures,
  // which it would not after a failed decode.
  ASSERT_TRUE(s.textures.full() && s.textures.full()->full);
  const auto full = *s.textures.full()->full;
  EXPECT_EQ(s.store.live.at(full.filtered.value).name, "full:/chat/a.jpg");
  EXPECT_EQ(s.store.live.at(full.filtered.value).magnify, gui::Magnify::Linear);
  EXPECT_EQ(s.store.live.at(full.pixels.value).name, "full-pixels:/chat/a.jpg");
  EXPECT_EQ(s.store.live.at(full.pixels.value).magnify, gui::Magnify::Nearest);
  EXPECT_TRUE(s.drawn.loaded);

  s.frame("/chat/b.jpg");
  s.frame("/chat/a.jpg");
  // One path is held at a time, so returning to a.jpg decodes it again.
  EXPECT_EQ(s.decoded, (std::vector<std::string>{"/chat/a.jpg", "/chat/b.jpg", "/chat/a.jpg"}));
  EXPECT_EQ(s.store.live.size(), 2u) << "the replaced entry's textures are freed";
  // Three decodes created six textures. Replacing a.jpg and then b.jpg freed two each, which
  // leaves the two that are live.
  EXPECT_EQ(s.store.count(Op::Free), 4u);
}

TEST(ViewerImage, AnImageThatCannotBeReadIsNotTriedAgainWhileShown) {
  ShownImage s;
  for (int i = 0; i < 3; ++i) s.frame("/chat/missing.jpg");
  // The failure is remembered for the path while it stays on show. Without that, every frame would
  // decode it again.
  EXPECT_EQ(s.decoded, (std::vector<std::string>{"/chat/missing.jpg"}));
  EXPECT_FALSE(s.drawn.loaded);
  EXPECT_TRUE(s.headless.widget(parvel_ui::l10n::message(parvel_ui::l10n::id::viewer_image_not_loaded)));
  EXPECT_FALSE(s.headless.widget("Fit")) << "no zoom bar";
  EXPECT_TRUE(s.store.live.empty());
  // ShownImage again after another path: tried again.
  s.frame("/chat/a.jpg");
  s.frame("/chat/missing.jpg");
  // The missing path, a.jpg and the missing path again: showing another image drops the remembered
  // failure.
  EXPECT_EQ(s.decoded.size(), 3u);
}

TEST(ViewerImage, ClicksMarkPointsOnlyOnAChatImage) {
  ShownImage s;
  s.chat.shows("/chat/a.jpg");
  s.frame("/chat/a.jpg");
  const auto fit = s.drawn.fit;
  // In Fit the rectangle the image is drawn in is the fit rectangle itself; they part once the
  // view is zoomed.
  EXPECT_EQ(s.drawn.image, fit);
  const auto at = shown_at(fit, 0.25, 0.75);
  // The pointer has to be over the image during a drawn frame before the cursor request can be
  // read.
  s.frame("/chat/a.jpg", kit::FrameInput({kit::PointerMove{at.x, at.y}}));
  EXPECT_EQ(s.cursor(), gui::Cursor::Crosshair);
  s.click("/chat/a.jpg", at);
  // Covers the hover frame and the three frames of the click, so moving the pointer and pressing
  // must add nothing of their own.
  ASSERT_EQ(s.actions.size(), 1u);
  const auto* mark = std::get_if<action::MarkPoint>(&s.actions[0]);
  ASSERT_TRUE(mark);
  EXPECT_NEAR(mark->x, 0.25, 1e-3);
  EXPECT_NEAR(mark->y, 0.75, 1e-3);

  // Not an image of the chat: nothing, and no crosshair.
  ShownImage other;
  // This path decodes just as well, but the chat was not told to show it, so membership of the
  // chat is what makes the difference.
  other.frame("/chat/b.jpg");
  const auto b = shown_at(other.drawn.fit, 0.5, 0.5);
  other.frame("/chat/b.jpg", kit::FrameInput({kit::PointerMove{b.x, b.y}}));
  EXPECT_NE(other.cursor(), gui::Cursor::Crosshair);
  other.click("/chat/b.jpg", b);
  EXPECT_TRUE(other.actions.empty());
}

TEST(ViewerImage, ZoomedInTheOverviewShowsAndAPressThereMovesTheView) {
  ShownImage s;
  s.chat.shows("/chat/a.jpg");
  s.frame("/chat/a.jpg");
  EXPECT_FALSE(s.drawn.overview);
  const zoom::Rect a = s.drawn.areas.area;
  const auto centre = shown_at(a, 0.5, 0.5);
  // Z over the image's centre: it fits at 1, so Z goes to 2:1.
  kit::FrameInput z({kit::PointerMove{centre.x, centre.y}, kit::KeyEvent{kit::Key::Z, true, false, {}}});
  s.frame("/chat/a.jpg", std::move(z));
  s.frame("/chat/a.jpg");
  // The geometry is rebuilt from the areas of the last frame and the size of the picture, because
  // zoomed and zoom_to need the same geometry the drawing used.
  ASSERT_TRUE(s.image.view.zoomed(view::image_geometry(s.drawn.areas, {400, 300})));
  // At 4:1 the image is 1600 x 1200 points, larger than the 480 x 520 window, so it leaves the
  // area on all sides. The overview appears in drawn after the next frame.
  s.image.view.zoom_to(view::image_geometry(s.drawn.areas, {400, 300}), 4, centre);
  s.frame("/chat/a.jpg");
  ASSERT_TRUE(s.drawn.overview);
  const zoom::Rect o = *s.drawn.overview;

  // Held on the overview's top-left part: the view looks there.
  const auto corner = shown_at(o, 0.1, 0.1);
  s.frame("/chat/a.jpg", kit::FrameInput({kit::PointerMove{corner.x, corner.y}}));
  s.frame("/chat/a.jpg", kit::FrameInput({kit::PointerButton{0, true, corner.x, corner.y}}));
  // A frame without events while the button is still down: the view has to stay where the press on
  // the overview put it.
  s.frame("/chat/a.jpg");
  // The press asks for 0.1, but the image may not leave its area uncovered. Half the area is at
  // most 240 points of 1600 across and 260 of 1200 down, so the clamp can hold the centre at up to
  // 0.15 and 0.22, both below 0.3.
  EXPECT_LT(s.image.view.centre.x, 0.3F);
  EXPECT_LT(s.image.view.centre.y, 0.3F);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(s.image.press)) << "no pan of the image";
  s.frame("/chat/a.jpg", kit::FrameInput({kit::PointerButton{0, false, corner.x, corner.y}}));
  // The overview lies over an image of the chat, where a click would otherwise mark a point.
  EXPECT_TRUE(s.actions.empty());
}

TEST(ViewerImage, MagnifiedPixelsStaySquare) {
  ShownImage s;
  s.chat.shows("/chat/b.jpg");
  s.frame("/chat/b.jpg");
  // Holds both texture handles of the entry. They stay valid for the later check because the path
  // does not change in between.
  const auto full = *s.textures.full()->full;
  EXPECT_FALSE(s.drawn.pixels) << "Fit, even at two points a pixel";
  EXPECT_TRUE(shown_drew(full.filtered));
  const auto g = view::image_geometry(s.drawn.areas, {200, 100});
  s.image.view.zoom_to(g, 4, shown_at(s.drawn.areas.area, 0.5, 0.5));
  // Changing the view by hand draws nothing, so another frame has to run before drawn and the draw
  // data show the new zoom.
  s.frame("/chat/b.jpg");
  EXPECT_TRUE(s.drawn.pixels);
  EXPECT_TRUE(shown_drew(full.pixels));
}

TEST(ViewerImage, LiveReadingUnderThePointerWhileMarking) {
  // Fixes the language, since the readout is found further down by its text, and the reset at the
  // end undoes it for later tests.
  parvel_ui::l10n::set("en");
  ShownImage s;
  s.chat.shows("/chat/a.jpg");
  auto grey = std::make_shared<tandel_core::RgbImage>();
  grey->width = 400;
  grey->height = 300;
  grey->pixels.assign(std::size_t{400} * 300 * 3, 120);
  parvel_ui::state::Picker picker;
  picker.path = "/chat/a.jpg";
  // Live readings are taken from this image, not from the picture the decoder returned for
  // display.
  picker.image = grey;
  // The state holds its own copy of the picker, so later changes have to go through the state, as
  // the one to the points does.
  s.chat.state.points.picker = picker;
  s.frame("/chat/a.jpg");
  const auto at = shown_at(s.drawn.image, 0.3, 0.3);
  s.frame("/chat/a.jpg", kit::FrameInput({kit::PointerMove{at.x, at.y}}));
  ASSERT_TRUE(s.image.reading);
  ASSERT_TRUE(s.image.reading->reading);
  EXPECT_EQ(s.image.reading->reading->label, "here");
  // Kept so that coming back to the same position can be shown to select the same patch.
  const auto patch = s.image.reading->patch;
  s.frame("/chat/a.jpg");
  bool readout = false;
  // Searches the text of the last frame's accessible nodes for one that starts with "L "; rfind
  // with position 0 matches at the start and nowhere else.
  for (const auto& n : s.headless.kit().access().last_frame())
    readout = readout || n.text.rfind("L ", 0) == 0;
  EXPECT_TRUE(readout) << "the zoom bar shows the reading";

  // Off the image: nothing cached; six points: still read.
  const auto margin = shown_at(s.drawn.areas.area, 0.01, 0.5);
  s.frame("/chat/a.jpg", kit::FrameInput({kit::PointerMove{margin.x, margin.y}}));
  // One hundredth of the way across the area is still in the margin beside the image, so the
  // pointer has no position on it and the cache is emptied.
  EXPECT_FALSE(s.image.reading);
  // The six points sit at 0.9, far from the pointer at 0.3, so this tests the effect of their
  // number and not of hovering over one.
  s.chat.state.points.picker->points.assign(6, {0.9, 0.9});
  s.frame("/chat/a.jpg", kit::FrameInput({kit::PointerMove{at.x, at.y}}));
  ASSERT_TRUE(s.image.reading);
  EXPECT_EQ(s.image.reading->patch, patch);
  EXPECT_TRUE(s.image.reading->reading);
  parvel_ui::l10n::testing::reset();
}

TEST(ViewerImage, PressOnAPointMovesItWithThePicker) {
  ShownImage s;
  s.chat.shows("/chat/a.jpg");
  parvel_ui::state::Picker picker;
  picker.path = "/chat/a.jpg";
  picker.points = {{0.5, 0.5}};
  s.chat.state.points.picker = picker;
  // Draws once without input so that the image's rectangle is known and the point's place on
  // screen can be worked out.
  s.frame("/chat/a.jpg");
  const auto p = shown_at(s.drawn.image, 0.5, 0.5);
  s.frame("/chat/a.jpg", kit::FrameInput({kit::PointerMove{p.x, p.y}}));
  EXPECT_EQ(s.image.hovered, 0u) << "the point under the pointer, for the list";
  EXPECT_EQ(s.cursor(), gui::Cursor::Hand);
  s.frame("/chat/a.jpg", kit::FrameInput({kit::PointerButton{0, true, p.x, p.y}}));
  // 40 points is well past the click distance, so releasing moves the point instead of removing
  // it.
  s.frame("/chat/a.jpg", kit::FrameInput({kit::PointerMove{p.x + 40, p.y}}));
  EXPECT_EQ(s.cursor(), gui::Cursor::ClosedHand);
  s.frame("/chat/a.jpg", kit::FrameInput({kit::PointerButton{0, false, p.x + 40, p.y}}));
  // The whole drag yields a single action, sent at the release; the held frames before it add
  // nothing.
  ASSERT_EQ(s.actions.size(), 1u);
  const auto* moved = std::get_if<action::MovePoint>(&s.actions[0]);
  ASSERT_TRUE(moved);
  // The press hit the point's centre, so there is no grab offset to account for. With the image at
  // 1:1 and 400 points wide, 40 points are 0.1 and the point ends at 0.6.
  EXPECT_NEAR(moved->x, 0.5 + 40.0 / (s.drawn.image.max_x - s.drawn.image.min_x), 1e-3);
}
