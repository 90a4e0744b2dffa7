// The whole chat window headless: which form shows at which size, the
// header's decision to stack, the docked strip beside the chat's panels, and
// the one meaning Escape and Ctrl+comma have in a frame, decided by what is
// open, and where the keyboard focus goes as controls, dialogs, the
// thumbs-down popover and the viewer come and go.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "parvel_ui/images.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "state_fixture.hpp"
#include "tandel_testing/recording_textures.hpp"
#include "view_scroll_bar.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;

// Its own namespace, so the fixture's short names stay in this file.
namespace view_draw_tests {
using namespace state_test;

namespace {

// One window of the given size drawing the chat each frame.
struct DrawnWindow {
  tandel_testing::RecordingTextures store;
  view::Textures textures{store};
  Chat chat;
  kit::Headless h;
  view::Actions actions;
  view::DrawRepaint repaint;

  DrawnWindow(float width, float height) : h(width, height) {
    parvel_ui::l10n::set("en");
    chat.state.dock.present = true;
  }
  kit::Headless::Draw draw() {
    return [this](gui::Ui& ui) {
      // The whole display without margins, as the window's own frame is.
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImGui::GetMainViewport()->Size);
      ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
      ImGui::Begin("whole window", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
      ImGui::PopStyleVar();
      repaint = {};
      auto drawn = view::draw_window(ui, chat.state, textures, repaint);
      actions.insert(actions.end(), drawn.begin(), drawn.end());
      ImGui::End();
    };
  }
  void frame(kit::FrameInput input = {}) { h.frame(std::move(input), draw()); }
  // A press of the key this frame; the actions of that frame only.
  view::Actions press(kit::Key key, kit::Mods mods = {}) {
    frame();
    actions.clear();
    frame(kit::FrameInput({kit::KeyEvent{key, true, false, mods}}));
    return actions;
  }
  bool shows(const std::string& name) const { return h.widget(name) != nullptr; }
};

const std::string draw_send = "Send";

view::Action draw_collapse() { return view::action::Dock{view::dock_action::Collapse{}}; }

std::string draw_focus(DrawnWindow& w) {
  const auto nodes = w.h.kit().access().focused();
  return nodes.empty() ? "" : nodes.front()->text;
}

// A press and its release.
void draw_key(DrawnWindow& w, kit::Key k, kit::Mods mods = {}) {
  w.frame(kit::FrameInput({kit::KeyEvent{k, true, false, mods}}));
  w.frame(kit::FrameInput({kit::KeyEvent{k, false, false, mods}}));
}

bool draw_tab_to(DrawnWindow& w, const std::string& name) {
  for (int i = 0; i < 40 && draw_focus(w) != name; ++i) draw_key(w, kit::Key::Tab);
  return draw_focus(w) == name;
}

void draw_click(DrawnWindow& w, const std::string& name) {
  const auto* node = w.h.widget(name);
  ASSERT_NE(node, nullptr) << name;
  const float x = node->x + node->width / 2;
  const float y = node->y + node->height / 2;
  w.frame(kit::FrameInput({kit::PointerMove{x, y}}));
  w.frame(kit::FrameInput({kit::PointerButton{0, true, x, y}}));
  w.frame(kit::FrameInput({kit::PointerButton{0, false, x, y}}));
}

void draw_settle(DrawnWindow& w) {
  for (int i = 0; i < 4; ++i) w.frame();
}

// A message, the picture at `path` (decoded, 200 x 100) and the answer.
void draw_chat_with_picture(DrawnWindow& w, const std::string& path) {
  w.chat.state.session.transcript = Transcript({state_test::message("warmer"), image(path), reply("done")});
  auto decoded = std::make_shared<parvel_ui::images::Picture>();
  decoded->width = 200;
  decoded->height = 100;
  decoded->rgba.assign(std::size_t{200} * 100 * 4, 90);
  w.chat.state.session.images[path] = decoded;
}

}  // namespace

TEST(ViewDraw, BelowThreeHundredByOneFiftyOnlyTheTab) {
  struct Case {
    float width, height;
    bool full;
  };
  const std::vector<Case> cases = {{299, 600, false}, {300, 149, false}, {300, 150, true}, {560, 700, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    DrawnWindow w(c.width, c.height);
    w.frame();
    // The tab asks for one more frame at a new size, for the dock to see it,
    // and none while the size stays: docked over a thin column it is at rest.
    if (!c.full) EXPECT_TRUE(w.repaint.now);
    w.frame();
    EXPECT_EQ(w.shows(draw_send), c.full);
    EXPECT_FALSE(w.repaint.now);
  }
}

TEST(ViewDraw, HeaderWidthsAndWhenItStacks) {
  DrawnWindow w(560, 400);
  struct Case {
    float available, width;
    bool wide;
  };
  for (const Case& c : std::vector<Case>{{20, 0, false}, {443, 419, false}, {444, 420, true}, {500, 440, true}}) {
    w.h.frame([&](gui::Ui& ui) {
      const auto layout = view::header_layout(ui.kit().layouter(), w.chat.state, c.available);
      EXPECT_FLOAT_EQ(layout.width, c.width) << c.available;
      EXPECT_EQ(layout.wide, c.wide) << c.available;
    });
  }
  std::optional<view::HeaderLayout> short_name, long_name;
  w.h.frame([&](gui::Ui& ui) { short_name = view::header_layout(ui.kit().layouter(), w.chat.state, 500); });
  w.chat.state.session.photo->file_name = "A wedding at the old harbour, second shooter, card two - final selects.CR3";
  w.h.frame([&](gui::Ui& ui) { long_name = view::header_layout(ui.kit().layouter(), w.chat.state, 500); });
  EXPECT_FALSE(short_name->stacked);
  EXPECT_TRUE(long_name->stacked) << "a long file name moves the buttons to a second row";

  // Stacked, the header is 80 points tall: the transcript starts lower.
  const auto first_row_y = [&](const std::string& name) {
    DrawnWindow again(560, 600);
    again.chat.state.session.photo->file_name = name;
    again.frame();
    again.frame();
    const auto* node = again.h.widget("warmer");
    return node ? node->y : -1.0F;
  };
  EXPECT_FLOAT_EQ(first_row_y(w.chat.state.session.photo->file_name) - first_row_y("IMG_0001.CR3"), 32);
}

// Docked, the strip takes its 16 points on its edge and every area of the
// chat (or of the viewer) lies beside it; its tab answers the pointer: the
// hand, the tooltip, the lighter fill, and a click collapses the window.
TEST(ViewDraw, ThePanelsStartBesideTheDockedStrip) {
  using parvel_ui::dock::DockStatus;
  using parvel_ui::dock::Side;
  constexpr float width = 440;
  struct Case {
    const char* name;
    DockStatus status;
    std::optional<float> strip_x;
    bool viewer = false;
  };
  const std::vector<Case> cases = {
      {"beside on Lightroom's right: the strip faces it", DockStatus{DockStatus::Docked{Side::Right, false}}, 0},
      {"beside on Lightroom's left", DockStatus{DockStatus::Docked{Side::Left, false}}, width - 16},
      {"over the right panel column: on Lightroom's edge", DockStatus{DockStatus::Docked{Side::Right, true}},
       width - 16},
      {"over the left panel column", DockStatus{DockStatus::Docked{Side::Left, true}}, 0},
      {"free: no strip", DockStatus{DockStatus::Free{}}, std::nullopt},
      {"the viewer beside the strip", DockStatus{DockStatus::Docked{Side::Right, false}}, 0, true},
  };
  const std::string collapse = parvel_ui::l10n::message(parvel_ui::l10n::id::tab_collapse);
  // One window throughout: the tabs' memory of their last click is the
  // window's.
  DrawnWindow w(width, 700);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w.chat.state.dock.status = c.status;
    w.chat.state.viewer.reset();
    if (c.viewer) w.chat.state.viewer = "/chat/a.jpg";
    w.frame();
    w.frame();
    const float left = c.strip_x == 0.0F ? 16 : 0;
    const float right = c.strip_x == width - 16 ? width - 16 : width;
    int panels = 0;
    for (const ImGuiWindow* area : GImGui->Windows) {
      if (!area->Active || (area->Flags & ImGuiWindowFlags_ChildWindow) == 0) continue;
      if (std::strcmp(area->RootWindow->Name, "whole window") != 0) continue;
      EXPECT_GE(area->Pos.x, left - 0.5F) << area->Name;
      EXPECT_LE(area->Pos.x + area->Size.x, right + 0.5F) << area->Name;
      if (area->ParentWindow != area->RootWindow) continue;
      // The header, input and transcript areas, or the viewer's bar and image.
      ++panels;
      EXPECT_FLOAT_EQ(area->Pos.x, left) << area->Name;
      EXPECT_FLOAT_EQ(area->Pos.x + area->Size.x, right) << area->Name;
    }
    EXPECT_GE(panels, 2);

    const gui::AccessNode* tab = w.h.widget(collapse);
    ASSERT_EQ(tab != nullptr, c.strip_x.has_value());
    if (!tab) continue;
    EXPECT_FLOAT_EQ(tab->x, *c.strip_x);
    EXPECT_FLOAT_EQ(tab->width, 16);
    EXPECT_FLOAT_EQ(tab->y, 8);
    EXPECT_FLOAT_EQ(tab->height, 112);

    const float x = *c.strip_x + 8, y = 60;
    bool tooltip = false;
    const auto drawn = w.draw();
    // A second after the click of the case before: not a double click.
    w.h.frame(
        kit::FrameInput({kit::PointerMove{x, y}}),
        [&](gui::Ui& ui) {
          drawn(ui);
          const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
          tooltip = tip && tip->Active;
        },
        1.0F);
    EXPECT_TRUE(tooltip) << "the tab's text as its tooltip";
    EXPECT_EQ(w.h.kit().requested_cursor(), gui::Cursor::Hand);
    bool lighter = false;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int i = 0; data && i < data->CmdListsCount; ++i)
      for (const auto& v : data->CmdLists[i]->VtxBuffer) lighter = lighter || v.col == IM_COL32(90, 90, 90, 255);
    EXPECT_TRUE(lighter) << "the hovered tab's fill";
    w.actions.clear();
    w.frame(kit::FrameInput({kit::PointerButton{0, true, x, y}}));
    w.frame(kit::FrameInput({kit::PointerButton{0, false, x, y}}));
    EXPECT_EQ(std::count(w.actions.begin(), w.actions.end(), draw_collapse()), 1);
  }
}

// Docked beside Lightroom on its right, the window's right edge is the width
// handle, 6 points in a layer above the chat: the transcript's bar stands
// left of it, so that both can be taken.
TEST(ViewDraw, DockedTheTranscriptsBarStandsClearOfTheWidthHandle) {
  using parvel_ui::dock::DockStatus;
  constexpr float width = 400;
  DrawnWindow w(width, 600);
  w.chat.state.dock.status = DockStatus{DockStatus::Docked{parvel_ui::dock::Side::Right, false}};
  w.chat.state.dock.last_frame = parvel_ui::dock::geometry::Rect{1400, 192, width, 600};
  std::vector<state_test::Item> items = {state_test::message("warmer")};
  for (int i = 0; i < 20; ++i)
    items.push_back(reply("I warmed the white balance a little and lifted the shadows so the faces read better."));
  w.chat.state.session.transcript = Transcript(std::move(items));
  // The window's own frame never comes above the handle when clicked; this
  // host's does, so the handle is put back on top.
  const kit::Headless::Draw drawn = [&, whole = w.draw()](gui::Ui& ui) {
    whole(ui);
    if (ImGuiWindow* handle = ImGui::FindWindowByName("dock-width")) ImGui::BringWindowToDisplayFront(handle);
  };
  const auto frame = [&](std::vector<kit::InputEvent> events) { w.h.frame(kit::FrameInput(std::move(events)), drawn); };
  for (int i = 0; i < 4; ++i) frame({});
  const ImGuiWindow* area = view_bar::window_holding(w.h.kit(), "##transcript");
  ASSERT_NE(area, nullptr);
  const float overlap = area->InnerRect.Max.x - (width - 6);
  ASSERT_GT(overlap, 0) << "the transcript reaches under the handle";
  const auto widths = [&] {
    return std::count_if(w.actions.begin(), w.actions.end(), [](const view::Action& a) {
      const auto* dock = std::get_if<view::action::Dock>(&a);
      return dock != nullptr && std::holds_alternative<view::dock_action::SetWidth>(dock->action);
    });
  };

  // The handle takes its own 6 points, and stays above the chat.
  frame({kit::PointerMove{width - 3, 300}});
  frame({kit::PointerButton{0, true, width - 3, 300}});
  frame({kit::PointerMove{380, 300}});
  frame({kit::PointerButton{0, false, 380, 300}});
  ASSERT_GT(widths(), 0);
  EXPECT_EQ(w.actions.back(), (view::Action{view::action::Dock{view::dock_action::SetWidth{380}}}));
  w.actions.clear();

  // A press in the middle of the bar's handle, wherever it is drawn, takes
  // the bar: the chat scrolls and the window keeps its width.
  frame({kit::PointerMove{1, 1}});
  frame({});
  const auto handle = view_bar::drawn_handle(w.h.kit(), "##transcript", overlap);
  ASSERT_TRUE(handle);
  const float x = (handle->left + handle->right) / 2, y = (handle->top + handle->bottom) / 2;
  const float before = view_bar::scrolled(w.h.kit(), "##transcript");
  frame({kit::PointerMove{x, y}});
  frame({kit::PointerButton{0, true, x, y}});
  frame({kit::PointerMove{x, y - 20}});
  frame({});
  EXPECT_LT(view_bar::scrolled(w.h.kit(), "##transcript"), before - 1) << "the chat scrolled";
  // Back to the end, and let go.
  frame({kit::PointerMove{x, y + 100}});
  frame({kit::PointerButton{0, false, x, y + 100}});
  EXPECT_EQ(widths(), 0) << "the press moved the window's edge";

  view_bar::expect_theme_handle(w.h, drawn, "##transcript", overlap);
}

TEST(ViewDraw, EscapeHasOneMeaningByPrecedence) {
  const auto docked = [](DrawnWindow& w) {
    w.chat.state.dock.status.kind = parvel_ui::dock::DockStatus::Docked{};
  };
  const auto feedback_open = [](DrawnWindow& w) {
    w.chat.state.ratings.row = FeedbackRow{"chat-1", std::nullopt, std::string("too dark"), false, 1, 1};
  };
  {
    SCOPED_TRACE("confirm first");
    DrawnWindow w(560, 700);
    docked(w);
    feedback_open(w);
    w.chat.state.confirm = Confirm{Confirm::Revert{2}};
    EXPECT_EQ(w.press(kit::Key::Escape), view::Actions{view::action::AnswerConfirm{false}});
  }
  {
    SCOPED_TRACE("then the feedback popover");
    DrawnWindow w(560, 700);
    docked(w);
    feedback_open(w);
    ASSERT_TRUE(w.chat.state.offered_feedback());
    EXPECT_EQ(w.press(kit::Key::Escape), view::Actions{view::action::CancelFeedback{}});
  }
  {
    SCOPED_TRACE("settings open: no collapse");
    DrawnWindow w(560, 700);
    docked(w);
    w.chat.state.settings_page = SettingsPage::List;
    const auto got = w.press(kit::Key::Escape);
    EXPECT_EQ(std::count(got.begin(), got.end(), draw_collapse()), 0);
  }
  {
    SCOPED_TRACE("an image open: the viewer's");
    DrawnWindow w(560, 700);
    docked(w);
    w.chat.state.viewer = "/chat/a.jpg";
    const auto got = w.press(kit::Key::Escape);
    EXPECT_EQ(std::count(got.begin(), got.end(), draw_collapse()), 0);
  }
  {
    SCOPED_TRACE("otherwise docked: collapse, Shift too");
    DrawnWindow w(560, 700);
    docked(w);
    EXPECT_EQ(w.press(kit::Key::Escape), view::Actions{draw_collapse()});
    EXPECT_EQ(w.press(kit::Key::Escape, kit::Mods{.shift = true}), view::Actions{draw_collapse()});
    EXPECT_TRUE(w.press(kit::Key::Escape, kit::Mods{.command = true}).empty());
  }
  {
    SCOPED_TRACE("free and already collapsed: nothing");
    DrawnWindow w(560, 700);
    w.chat.state.dock.tab_shown = true;
    EXPECT_TRUE(w.press(kit::Key::Escape).empty());
  }
}

TEST(ViewDraw, CommandCommaTogglesSettingsUnlessSomethingIsOpen) {
  const kit::Mods command{.command = true};
  {
    DrawnWindow w(560, 700);
    EXPECT_EQ(w.press(kit::Key::Comma, command), view::Actions{view::action::OpenSettings{SettingsPage::List}});
    EXPECT_EQ(w.press(kit::Key::Comma, kit::Mods{.shift = true, .command = true, .option = true}),
              view::Actions{view::action::OpenSettings{SettingsPage::List}});
    EXPECT_TRUE(w.press(kit::Key::Comma).empty()) << "comma alone is typing";
    w.chat.state.settings_page = SettingsPage::General;
    EXPECT_EQ(w.press(kit::Key::Comma, command), view::Actions{view::action::CloseSettings{}});
  }
  struct Case {
    const char* name;
    void (*open)(ChatState&);
  };
  const std::vector<Case> ignored = {
      {"image", [](ChatState& s) { s.viewer = "/chat/a.jpg"; }},
      {"picker", [](ChatState& s) {
         s.points.picker = Picker{};
         s.points.picker->path = "/chat/a.jpg";
         s.separate_windows = true;
       }},
      {"confirmation", [](ChatState& s) { s.confirm = Confirm{Confirm::Revert{1}}; }},
  };
  for (const auto& c : ignored) {
    SCOPED_TRACE(c.name);
    DrawnWindow w(560, 700);
    c.open(w.chat.state);
    const auto got = w.press(kit::Key::Comma, command);
    for (const auto& a : got) {
      EXPECT_FALSE(std::holds_alternative<view::action::OpenSettings>(a));
      EXPECT_FALSE(std::holds_alternative<view::action::CloseSettings>(a));
    }
  }
}

TEST(ViewDraw, WhileHandingOverOnlyTheUpdatingScreen) {
  DrawnWindow w(560, 700);
  w.chat.state.handing_off = true;
  w.chat.state.confirm = Confirm{Confirm::Revert{1}};
  w.frame();
  w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Escape, true, false, {}}}));
  EXPECT_TRUE(w.actions.empty());
  EXPECT_FALSE(w.shows(draw_send));
  EXPECT_TRUE(w.shows(parvel_ui::l10n::message(parvel_ui::l10n::id::chat_updating)));
  ASSERT_TRUE(w.repaint.after);
  EXPECT_EQ(*w.repaint.after, std::chrono::milliseconds(100));
}

TEST(ViewDraw, WithThePickerInItsOwnWindowTheChatStays) {
  DrawnWindow w(560, 700);
  w.chat.state.viewer = "/chat/a.jpg";
  w.chat.state.points.picker = Picker{};
  w.chat.state.points.picker->path = "/chat/a.jpg";
  w.chat.state.separate_windows = true;
  w.frame();
  w.frame();
  EXPECT_TRUE(w.shows(draw_send));
  EXPECT_TRUE(w.shows("warmer"));
  w.chat.state.separate_windows = false;
  w.frame();
  EXPECT_FALSE(w.shows(draw_send)) << "in one window the viewer holds the picker";
}

TEST(ViewDraw, SignOutStaysWithinReach) {
  // Through the header's settings button, the Account row, then Sign out;
  // each page opens as the App opens it after the frame.
  DrawnWindow w(560, 700);
  namespace id = parvel_ui::l10n::id;
  const auto step = [&](const std::string& name) -> std::optional<view::Action> {
    w.frame();
    w.frame();
    w.actions.clear();
    if (!w.h.click(name, w.draw()) || w.actions.empty()) return std::nullopt;
    return w.actions.back();
  };
  using parvel_ui::state::SettingsPage;
  EXPECT_EQ(step(parvel_ui::l10n::message(id::header_settings)), view::Action{view::action::OpenSettings{SettingsPage::List}});
  w.chat.state.settings_page = SettingsPage::List;
  EXPECT_EQ(step(parvel_ui::l10n::message(id::settings_page_account)),
            view::Action{view::action::OpenSettings{SettingsPage::Account}});
  w.chat.state.settings_page = SettingsPage::Account;
  EXPECT_EQ(step(parvel_ui::l10n::message(id::settings_account_sign_out)), view::Action{view::action::AskSignOut{}});
}

// The chat from the keyboard alone: the message box has the keyboard at
// first; Tab walks each control once in drawing order (header, footer,
// transcript) and comes back to the box; Enter presses New chat, the arrows
// step the strength slider.
TEST(ViewDraw, TheChatFromTheKeyboard) {
  DrawnWindow w(560, 700);
  w.chat.state.session.transcript = Transcript({message("warmer"), step(), reply("done")});
  w.chat.state.slider.row = StrengthRow{strength_at(1.0, 1), 2};
  // The message box reports itself named by its hint.
  const std::string box = parvel_ui::l10n::message(parvel_ui::l10n::id::chat_hint);
  const auto focus = [&]() -> std::string {
    const auto nodes = w.h.kit().access().focused();
    if (!nodes.empty()) return nodes.front()->text;
    return w.h.kit().access().focused_ids().empty() ? "" : "(a control without a name)";
  };
  const auto key = [&](kit::Key k, kit::Mods mods = {}) {
    w.actions.clear();
    w.frame(kit::FrameInput({kit::KeyEvent{k, true, false, mods}}));
  };
  for (int i = 0; i < 3; ++i) w.frame();
  ASSERT_EQ(focus(), box);

  std::vector<std::string> forwards;
  for (int i = 0; i < 40; ++i) {
    key(kit::Key::Tab);
    EXPECT_TRUE(w.actions.empty()) << "moving the focus does nothing else";
    if (focus() == box) break;
    forwards.push_back(focus());
  }
  ASSERT_EQ(focus(), box) << "Tab from the last control comes back to the box";
  const auto at = [&](const std::string& name) {
    return std::find(forwards.begin(), forwards.end(), name) - forwards.begin();
  };
  const std::string new_chat = parvel_ui::l10n::message(parvel_ui::l10n::id::header_new_chat);
  const std::string strength = parvel_ui::l10n::message(parvel_ui::l10n::id::chat_strength);
  const std::string settings = parvel_ui::l10n::message(parvel_ui::l10n::id::header_settings);
  ASSERT_LT(at(strength), std::ssize(forwards)) << "the strength slider is a stop";
  ASSERT_LT(at(new_chat), std::ssize(forwards));
  ASSERT_LT(at(settings), std::ssize(forwards));
  EXPECT_LT(at(new_chat), at(settings)) << "the header's buttons as the row reads";
  EXPECT_EQ(forwards.front(), parvel_ui::l10n::message(parvel_ui::l10n::id::chat_points_mark))
      << "after the box, the footer's next control";
  EXPECT_EQ(std::count(forwards.begin(), forwards.end(), draw_send), 0) << "Send is disabled: no stop";
  EXPECT_EQ(std::set<std::string>(forwards.begin(), forwards.end()).size(), forwards.size()) << "each once";

  // Backwards, the same stops the other way round.
  std::vector<std::string> backwards;
  for (std::size_t i = 0; i < forwards.size(); ++i) {
    key(kit::Key::Tab, kit::Mods{.shift = true});
    backwards.insert(backwards.begin(), focus());
  }
  EXPECT_EQ(backwards, forwards);
  key(kit::Key::Tab, kit::Mods{.shift = true});
  EXPECT_EQ(focus(), box);

  // The slider: the arrows step it; the field is not typed into meanwhile.
  while (focus() != strength) key(kit::Key::Tab);
  key(kit::Key::Right);
  ASSERT_EQ(w.actions.size(), 1U);
  const auto* stepped = std::get_if<view::action::KeyStrength>(&w.actions.front());
  ASSERT_NE(stepped, nullptr);
  EXPECT_NEAR(stepped->value, 1.01, 1e-9);
  EXPECT_TRUE(w.chat.state.draft.empty());

  // New chat by Enter; Space does the same.
  while (focus() != new_chat) key(kit::Key::Tab);
  key(kit::Key::Enter);
  EXPECT_EQ(w.actions, view::Actions{view::action::NewChat{}});
  key(kit::Key::Space);
  EXPECT_EQ(w.actions, view::Actions{view::action::NewChat{}});
  EXPECT_TRUE(w.chat.state.draft.empty()) << "the space typed nothing into the box";
}

// A banner's button pressed from the keyboard takes its banner away; the
// focus goes on to its neighbour below: a banner under it, else the message
// box, which takes the keyboard. A Space pressed next then types a space into
// the message; it does not send it (as Send would) nor start marking points.
TEST(ViewDraw, ABannersButtonPressedWithEnterLeavesTheFocusOnANeighbour) {
  using parvel_ui::l10n::message;
  namespace id = parvel_ui::l10n::id;
  struct Case {
    const char* name;
    bool update;
    std::string draft;
    std::string button;
    view::Action pressed;
    std::string neighbour;
    view::Actions space;  // what a Space pressed next does
  };
  const std::string box = message(id::chat_hint);
  const std::vector<Case> cases = {
      {"the plug-in banner's OK, the only banner", false, "", message(id::chat_ok),
       view::action::DismissPluginBanner{}, box, {}},
      {"the same with a message half written", false, "warmer and", message(id::chat_ok),
       view::action::DismissPluginBanner{}, box, {}},
      {"Not now of the update banner above the plug-in banner", true, "", message(id::chat_not_now),
       view::action::DismissUpdate{}, message(id::chat_ok), {view::action::DismissPluginBanner{}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrawnWindow w(560, 700);
    w.chat.state.session.transcript = Transcript({state_test::message("warmer"), reply("done")});
    w.chat.state.plugin_outdated = true;
    w.chat.state.draft = c.draft;
    if (c.update) w.chat.state.update_offer.latest = "1.12.0";
    for (int i = 0; i < 3; ++i) w.frame();
    ASSERT_EQ(draw_focus(w), box);
    for (int i = 0; i < 30 && draw_focus(w) != c.button; ++i)
      w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Tab}}));
    ASSERT_EQ(draw_focus(w), c.button);
    w.actions.clear();
    w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Enter}}));
    ASSERT_EQ(w.actions, view::Actions{c.pressed});
    // The window takes the banner away.
    if (c.update) w.chat.state.update_offer.latest.reset();
    else w.chat.state.plugin_outdated = false;
    draw_settle(w);
    EXPECT_EQ(draw_focus(w), c.neighbour);
    w.actions.clear();
    w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Space}, kit::TextInput{" "}}));
    for (int i = 0; i < 2; ++i) w.frame();
    EXPECT_EQ(w.actions, c.space);
    EXPECT_EQ(w.chat.state.draft, c.neighbour == box ? c.draft + " " : c.draft);
  }
}

// Send pressed from the keyboard (Space or Enter) gives the keyboard back to
// the box: what is typed while the answer comes goes into the box and its
// Space presses no Stop, drawn in Send's place one Tab away. Stop pressed
// from the keyboard does the same, with Send back in its place for the words
// typed. A turn ending leaves the box the keyboard; a Stop that has the focus
// as the turn ends, Send gone disabled with the box empty, hands it to the
// box.
TEST(ViewDraw, SendPressedFromTheKeyboardGivesTheKeyboardBackToTheBox) {
  using parvel_ui::l10n::message;
  namespace id = parvel_ui::l10n::id;
  using parvel_ui::state::Busy;
  const std::string box = message(id::chat_hint);
  const std::string stop = message(id::chat_stop);
  for (const kit::Key key : {kit::Key::Space, kit::Key::Enter}) {
    SCOPED_TRACE(key == kit::Key::Space ? "Space" : "Enter");
    DrawnWindow w(560, 700);
    w.chat.state.session.transcript = Transcript({state_test::message("warmer"), reply("done")});
    // A press of the key, with the space a Space types, as the window gets it.
    const auto press = [&] {
      std::vector<kit::InputEvent> events = {kit::KeyEvent{key}};
      if (key == kit::Key::Space) events.emplace_back(kit::TextInput{" "});
      w.actions.clear();
      w.frame(kit::FrameInput(std::move(events)));
    };
    const auto answer_comes = [&] {
      w.chat.state.draft.clear();
      w.chat.state.busy = Busy{Busy::Turn{"Thinking", false}};
    };
    for (int i = 0; i < 3; ++i) w.frame();
    ASSERT_EQ(draw_focus(w), box);
    w.frame(kit::FrameInput({kit::TextInput{"cooler"}}));
    ASSERT_TRUE(draw_tab_to(w, draw_send));
    press();
    ASSERT_EQ(w.actions, view::Actions{view::action::Submit{}});
    w.actions.clear();
    answer_comes();  // the window sends it
    w.frame(kit::FrameInput({kit::KeyEvent{key, false}}));
    w.frame(kit::FrameInput({kit::TextInput{"and"}}));
    w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Space}, kit::TextInput{" "}}));
    w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Space, false}, kit::TextInput{"blue"}}));
    w.frame();
    EXPECT_EQ(w.chat.state.draft, "and blue");
    EXPECT_TRUE(w.actions.empty()) << "no Stop";
    EXPECT_EQ(draw_focus(w), box);

    draw_key(w, kit::Key::Tab);
    EXPECT_EQ(draw_focus(w), stop) << "Stop is one Tab away";
    press();
    EXPECT_EQ(w.actions, view::Actions{view::action::Stop{}});
    w.actions.clear();
    w.chat.state.busy.reset();  // stopped at once: Send is back, enabled
    w.frame(kit::FrameInput({kit::KeyEvent{key, false}}));
    w.frame(kit::FrameInput({kit::TextInput{" now"}}));
    draw_settle(w);
    EXPECT_EQ(draw_focus(w), box);
    EXPECT_EQ(w.chat.state.draft, "and blue now");
    w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Enter}}));
    EXPECT_EQ(w.actions, view::Actions{view::action::Submit{}}) << "no second Submit from a Send with the focus";
    EXPECT_EQ(w.chat.state.draft, "and blue now") << "Enter broke no line";

    // The next answer ends by itself while the box has the keyboard.
    answer_comes();
    w.frame(kit::FrameInput({kit::TextInput{"x"}}));
    w.chat.state.busy.reset();
    draw_settle(w);
    w.frame(kit::FrameInput({kit::TextInput{"y"}}));
    EXPECT_EQ(draw_focus(w), box);
    EXPECT_EQ(w.chat.state.draft, "xy");

    // Stop has the focus as the next one ends, the box empty.
    answer_comes();
    draw_settle(w);
    ASSERT_TRUE(draw_tab_to(w, stop));
    w.chat.state.busy.reset();
    draw_settle(w);
    EXPECT_EQ(draw_focus(w), box);
    w.actions.clear();
    w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Space}, kit::TextInput{" "}}));
    w.frame(kit::FrameInput({kit::TextInput{"x"}}));
    EXPECT_TRUE(w.actions.empty()) << "Space marks no points";
    EXPECT_EQ(w.chat.state.draft, " x");
  }
}

// Stop has the focus, with words typed in the box, as the answer ends by
// itself: Send, enabled for the words, comes in Stop's place, but the box
// takes the keyboard. A Space meant for Stop sends nothing, and what is typed
// on goes into the box; Send is one Tab away.
TEST(ViewDraw, AStopWithTheFocusAsTheAnswerEndsHandsTheKeyboardToTheBoxNotToSend) {
  using parvel_ui::l10n::message;
  namespace id = parvel_ui::l10n::id;
  using parvel_ui::state::Busy;
  const std::string box = message(id::chat_hint);
  DrawnWindow w(560, 700);
  w.chat.state.session.transcript = Transcript({state_test::message("warmer"), reply("done")});
  w.chat.state.busy = Busy{Busy::Turn{"Thinking", false}};
  draw_settle(w);
  w.frame(kit::FrameInput({kit::TextInput{"and"}}));
  ASSERT_EQ(w.chat.state.draft, "and");
  ASSERT_TRUE(draw_tab_to(w, message(id::chat_stop)));
  w.chat.state.busy.reset();  // the answer ends
  draw_settle(w);
  EXPECT_EQ(draw_focus(w), box);
  w.actions.clear();
  w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Space}, kit::TextInput{" "}}));
  w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Space, false}, kit::TextInput{"blue"}}));
  w.frame();
  EXPECT_TRUE(w.actions.empty()) << "the Space meant for Stop sent nothing";
  EXPECT_EQ(w.chat.state.draft, "and blue");
  draw_key(w, kit::Key::Tab);
  EXPECT_EQ(draw_focus(w), draw_send) << "Send is one Tab away";
}

// A plain Enter never reaches the box, also in the frame the box takes the
// keyboard: it breaks no line there and sends nothing, and once the box
// holds the keyboard Enter sends as ever.
TEST(ViewDraw, APlainEnterInTheFrameTheBoxTakesTheKeyboardBreaksNoLine) {
  using parvel_ui::l10n::message;
  namespace id = parvel_ui::l10n::id;
  using parvel_ui::state::Busy;
  struct Case {
    const char* name;
    std::string draft;  // in the box once the Enter is done with
    std::function<void(DrawnWindow&)> then;
  };
  const auto enter = [](bool repeat = false) { return kit::KeyEvent{kit::Key::Enter, true, repeat}; };
  const std::vector<Case> cases = {
      {"Send pressed with Enter held down: its repeats", "",
       [&](DrawnWindow& w) {
         draw_settle(w);
         w.frame(kit::FrameInput({kit::TextInput{"cooler"}}));
         ASSERT_TRUE(draw_tab_to(w, draw_send));
         w.actions.clear();
         w.frame(kit::FrameInput({enter()}));
         ASSERT_EQ(w.actions, view::Actions{view::action::Submit{}});
         w.actions.clear();
         w.chat.state.draft.clear();  // the window sends it
         w.chat.state.busy = Busy{Busy::Turn{"Thinking", false}};
         w.frame(kit::FrameInput({enter(true)}));
         w.chat.state.busy.reset();  // answered at once, so that Enter could send
         w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Enter, false}}));
       }},
      {"no photo yet, typing and an Enter in one frame", "abcd",
       [&](DrawnWindow& w) {
         const auto photo = w.chat.state.session.photo;
         w.chat.state.session.photo.reset();
         draw_settle(w);
         w.frame(kit::FrameInput({kit::TextInput{"abc"}, enter()}));
         w.chat.state.session.photo = photo;
         w.frame(kit::FrameInput({kit::TextInput{"d"}}));
       }},
      {"Tab to the box and Enter in one frame", "hi",
       [&](DrawnWindow& w) {
         w.chat.state.draft = "hi";
         draw_settle(w);
         ASSERT_TRUE(draw_tab_to(w, message(id::header_settings)));
         w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Tab}, enter()}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawnWindow w(560, 700);
    w.chat.state.session.transcript = Transcript({state_test::message("warmer"), reply("done")});
    c.then(w);
    draw_settle(w);
    EXPECT_EQ(w.chat.state.draft, c.draft) << "no line break";
    EXPECT_TRUE(w.actions.empty()) << "nothing sent";
    EXPECT_EQ(draw_focus(w), message(id::chat_hint)) << "the box has the keyboard";
    w.frame(kit::FrameInput({kit::TextInput{"!"}}));
    w.frame(kit::FrameInput({enter()}));
    EXPECT_EQ(w.actions, view::Actions{view::action::Submit{}});
    EXPECT_EQ(w.chat.state.draft, c.draft + "!");
  }
}

// Send and Stop clicked with the mouse: the box lets the keyboard go while
// the button is held and takes it back as it is let go; what is typed
// meanwhile lands in the box, after the words sent.
TEST(ViewDraw, WhatIsTypedWhileSendOrStopIsClickedLandsInTheBox) {
  using parvel_ui::l10n::message;
  namespace id = parvel_ui::l10n::id;
  using parvel_ui::state::Busy;
  DrawnWindow w(560, 700);
  w.chat.state.session.transcript = Transcript({state_test::message("warmer"), reply("done")});
  draw_settle(w);
  w.frame(kit::FrameInput({kit::TextInput{"cooler"}}));
  const auto* node = w.h.widget(draw_send);
  ASSERT_NE(node, nullptr);
  const float x = node->x + node->width / 2, y = node->y + node->height / 2;
  w.frame(kit::FrameInput({kit::PointerMove{x, y}}));
  w.actions.clear();
  w.frame(kit::FrameInput({kit::PointerButton{0, true, x, y}, kit::TextInput{"a"}}));
  w.frame(kit::FrameInput({kit::TextInput{"n"}}));
  w.frame(kit::FrameInput({kit::PointerButton{0, false, x, y}, kit::TextInput{"d"}}));
  ASSERT_EQ(w.actions, view::Actions{view::action::Submit{}});
  EXPECT_EQ(w.chat.state.draft, "coolera") << "typed as the press came, before the box let go";
  // The window sends it, the answer comes.
  w.chat.state.draft.clear();
  w.chat.state.busy = Busy{Busy::Turn{"Thinking", false}};
  w.frame(kit::FrameInput({kit::TextInput{" b"}}));
  draw_settle(w);
  EXPECT_EQ(w.chat.state.draft, "nd b");
  EXPECT_EQ(draw_focus(w), message(id::chat_hint));

  w.actions.clear();
  w.frame(kit::FrameInput({kit::PointerButton{0, true, x, y}, kit::TextInput{"l"}}));
  w.frame(kit::FrameInput({kit::TextInput{"u"}}));
  w.frame(kit::FrameInput({kit::PointerButton{0, false, x, y}, kit::TextInput{"e"}}));
  w.frame(kit::FrameInput({kit::TextInput{"!"}}));
  draw_settle(w);
  EXPECT_EQ(w.actions, view::Actions{view::action::Stop{}});
  EXPECT_EQ(w.chat.state.draft, "nd blue!");
  EXPECT_EQ(draw_focus(w), message(id::chat_hint));
}

// Typed while the pointer holds a control that opens something, the words go
// where the keyboard goes as it opens: into the thumbs-down popover's field
// (it takes the keyboard on its first frame), or nowhere (the settings, the
// viewer); they never wait behind it for the box, which has the keyboard
// again once it closes. A thumbs up opens nothing: the box takes them. The
// Space among them presses nothing.
TEST(ViewDraw, WhatIsTypedWhileAControlThatOpensSomethingIsHeldGoesWhereTheKeyboardGoes) {
  using parvel_ui::l10n::message;
  namespace id = parvel_ui::l10n::id;
  const std::string picture = "/chat/after.jpg";
  struct Case {
    const char* name;
    std::string control;
    view::Action opening;
    std::function<void(ChatState&)> open;
    view::Action closing;  // by Escape
    std::function<void(ChatState&)> close;
    bool field;  // what opens has a field for the words
  };
  const std::vector<Case> cases = {
      {"thumbs down", message(id::chat_feedback_bad), view::action::RateDown{},
       [](ChatState& s) { (void)s.rate_down(); }, view::action::CancelFeedback{},
       [](ChatState& s) { s.cancel_feedback(); }, true},
      {"settings", message(id::header_settings), view::action::OpenSettings{SettingsPage::List},
       [](ChatState& s) { s.open_settings(SettingsPage::List); }, view::action::CloseSettings{},
       [](ChatState& s) { s.settings_page.reset(); }, false},
      {"a picture", picture, view::action::OpenImage{picture}, [&](ChatState& s) { s.open_image(picture); },
       view::action::CloseViewer{}, [](ChatState& s) { s.close_viewer(); }, false},
      {"thumbs up", message(id::chat_feedback_good), view::action::RateUp{},
       [](ChatState& s) { (void)s.rate_up(); }, {}, {}, false},
  };
  const auto words = [](DrawnWindow& w) { return w.chat.state.ratings.row->reasons.value_or("(closed)"); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrawnWindow w(560, 700);
    draw_chat_with_picture(w, picture);
    w.chat.state.ratings.row = parvel_ui::state::FeedbackRow{.chat = "chat-1"};
    draw_settle(w);
    const auto* node = w.h.widget(c.control);
    ASSERT_NE(node, nullptr);
    const float x = node->x + node->width / 2, y = node->y + node->height / 2;
    w.frame(kit::FrameInput({kit::PointerMove{x, y}}));
    w.actions.clear();
    w.frame(kit::FrameInput({kit::PointerButton{0, true, x, y}}));
    w.frame(kit::FrameInput({kit::TextInput{"too"}}));
    w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Space, true, false, {}}, kit::TextInput{" "}}));
    w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Space, false, false, {}}, kit::TextInput{"war"}}));
    w.frame(kit::FrameInput({kit::PointerButton{0, false, x, y}, kit::TextInput{"m"}}));
    ASSERT_EQ(w.actions, view::Actions{c.opening});
    c.open(w.chat.state);
    draw_settle(w);
    if (!c.close) {
      EXPECT_EQ(w.chat.state.draft, "too warm");
      continue;
    }
    if (c.field) EXPECT_EQ(words(w), "too warm") << "the field took the words";
    EXPECT_EQ(w.chat.state.draft, "");
    EXPECT_FALSE(kit::typing_held()) << "nothing waits behind it for the box";
    w.frame(kit::FrameInput({kit::TextInput{", and"}}));
    draw_settle(w);
    if (c.field) EXPECT_EQ(words(w), "too warm, and") << "typed on in the field";
    w.actions.clear();
    draw_key(w, kit::Key::Escape);
    ASSERT_EQ(w.actions, view::Actions{c.closing});
    c.close(w.chat.state);
    draw_settle(w);
    EXPECT_EQ(w.chat.state.draft, "") << "Escape dropped the popover's words; none came to the box";
    w.frame(kit::FrameInput({kit::TextInput{"x"}}));
    EXPECT_EQ(w.chat.state.draft, "x") << "the box has the keyboard again";
  }
}

// A press on the strength slider leaves it the arrows, quietly; what is typed
// while it is held and next is the message's: the box takes the keyboard with
// it, and a space typed is a space, not a press of the slider.
TEST(ViewDraw, TypingAfterTheSliderWasDraggedLandsInTheBox) {
  DrawnWindow w(560, 700);
  w.chat.state.session.transcript = Transcript({message("warmer"), step(), reply("done")});
  w.chat.state.slider.row = StrengthRow{strength_at(1.0, 1), 2};
  for (int i = 0; i < 3; ++i) w.frame();
  std::optional<gui::AccessNode> slider;
  for (const auto& node : w.h.kit().access().last_frame())
    if (node.kind == gui::AccessKind::Slider) slider = node;
  ASSERT_TRUE(slider);
  const float x = slider->x + slider->width / 2, y = slider->y + slider->height / 2;
  w.frame(kit::FrameInput({kit::PointerMove{x, y}}));
  w.frame(kit::FrameInput({kit::PointerButton{0, true, x, y}}));
  w.frame(kit::FrameInput({kit::PointerMove{x + 20, y}}));
  w.frame(kit::FrameInput({kit::PointerButton{0, false, x + 20, y}}));
  w.frame(kit::FrameInput({kit::PointerMove{x + 20, y + 200}}));
  w.frame();
  w.actions.clear();
  w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Right, true, false, {}}}));
  ASSERT_EQ(w.actions.size(), 1U);
  EXPECT_TRUE(std::holds_alternative<view::action::KeyStrength>(w.actions.front())) << "the arrows stay with it";
  EXPECT_TRUE(w.chat.state.draft.empty());
  // Typed as the handle is pressed and while it is held, an edit first and a
  // space among the words: nothing is lost, the space presses nothing, and
  // what waited lands as it is let go.
  w.chat.state.draft = "xyz";
  const float at = x + 20;
  const auto space = [](bool down) { return kit::KeyEvent{kit::Key::Space, down, false, {}}; };
  w.frame(kit::FrameInput({kit::PointerMove{at, y}}));
  w.frame(kit::FrameInput({kit::PointerButton{0, true, at, y}}));
  w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Backspace, true, false, {}}}));
  w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Backspace, false, false, {}}, kit::PointerMove{at + 4, y},
                           kit::TextInput{"a"}}));
  w.frame(kit::FrameInput({space(true), kit::TextInput{" "}}));
  w.frame(kit::FrameInput({space(false), kit::PointerMove{at + 6, y}, kit::TextInput{"n"}}));
  EXPECT_FALSE(kit::focus_shown()) << "the space pressed nothing";
  w.frame(kit::FrameInput({kit::PointerButton{0, false, at + 6, y}}));
  w.frame(kit::FrameInput({kit::PointerMove{at + 6, y + 200}}));
  w.frame();
  EXPECT_EQ(w.chat.state.draft, "xya n");
  w.actions.clear();
  w.frame(kit::FrameInput({kit::TextInput{"d"}}));
  w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Space, true, false, {}}, kit::TextInput{" "}}));
  w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Space, false, false, {}}, kit::TextInput{"cooler"}}));
  w.frame();
  EXPECT_EQ(w.chat.state.draft, "xya nd cooler");
  EXPECT_TRUE(w.actions.empty()) << "the space pressed nothing";
  const auto focused = w.h.kit().access().focused();
  ASSERT_EQ(focused.size(), 1U);
  EXPECT_EQ(focused.front()->kind, gui::AccessKind::TextField);
}

// A settings page looks the same with a control focused: the focus look is
// painted over the layout and moves nothing.
TEST(ViewDraw, AFocusedSettingsControlMovesNothing) {
  DrawnWindow w(560, 700);
  w.chat.state.settings_page = SettingsPage::Window;
  for (int i = 0; i < 4; ++i) w.frame();
  const auto layout = [&] {
    std::vector<std::tuple<std::string, float, float, float, float>> out;
    for (const auto& n : w.h.kit().access().last_frame()) out.emplace_back(n.text, n.x, n.y, n.width, n.height);
    return out;
  };
  const auto rest = layout();
  int focused = 0;
  for (int i = 0; i < 12; ++i) {
    w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Tab}}));
    w.frame();
    if (!w.h.kit().access().focused().empty()) ++focused;
    EXPECT_EQ(layout(), rest) << "after " << i + 1 << " presses of Tab";
  }
  EXPECT_GT(focused, 0);
  EXPECT_TRUE(w.actions.empty());
}

// Docked, by keyboard alone: the gear opens the settings, Tab stays in the
// popover, a menu opened there takes the first Escape without choosing, the
// next goes back a page, and the settings closed give the focus back to the
// gear; the confirm dialog's buttons are pressed from the keyboard and
// Escape cancels it; closed, it gives the focus back to the box it came
// over, which takes the typing again, and Escape folds the window with the
// words kept.
TEST(ViewDraw, SettingsAndTheConfirmDialogFromTheKeyboard) {
  DrawnWindow w(560, 700);
  w.chat.state.dock.status.kind = parvel_ui::dock::DockStatus::Docked{};
  const auto focus = [&]() -> std::string {
    const auto nodes = w.h.kit().access().focused();
    return nodes.empty() ? "" : nodes.front()->text;
  };
  // A press and its release; the actions of both frames.
  const auto key = [&](kit::Key k) {
    w.actions.clear();
    w.frame(kit::FrameInput({kit::KeyEvent{k, true, false, {}}}));
    w.frame(kit::FrameInput({kit::KeyEvent{k, false, false, {}}}));
    return w.actions;
  };
  const auto tab_to = [&](const std::string& name) {
    for (int i = 0; i < 30 && focus() != name; ++i) key(kit::Key::Tab);
    return focus() == name;
  };
  const auto settle = [&] {
    for (int i = 0; i < 4; ++i) w.frame();
  };
  using parvel_ui::l10n::message;
  namespace id = parvel_ui::l10n::id;
  const std::string box = message(id::chat_hint);
  settle();

  ASSERT_TRUE(tab_to(message(id::header_settings)));
  EXPECT_EQ(key(kit::Key::Enter), view::Actions{view::action::OpenSettings{SettingsPage::List}});
  w.chat.state.settings_page = SettingsPage::List;
  settle();
  std::set<std::string> reached;
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(key(kit::Key::Tab).empty());
    reached.insert(focus());
  }
  for (const std::string& outside : {box, message(id::header_new_chat), message(id::header_settings)})
    EXPECT_EQ(reached.count(outside), 0U) << outside << " is under the popover";
  ASSERT_TRUE(tab_to(message(id::settings_page_general)));
  EXPECT_EQ(key(kit::Key::Space), view::Actions{view::action::OpenSettings{SettingsPage::General}});
  w.chat.state.settings_page = SettingsPage::General;
  settle();

  const std::string language = message(id::settings_general_language_menu);
  ASSERT_TRUE(tab_to(language));
  EXPECT_TRUE(key(kit::Key::Enter).empty());
  settle();
  ASSERT_NE(focus(), language) << "the menu opened on its entries";
  EXPECT_TRUE(key(kit::Key::Down).empty());
  EXPECT_TRUE(key(kit::Key::Escape).empty()) << "the open menu takes Escape, choosing nothing";
  settle();
  EXPECT_EQ(key(kit::Key::Escape), view::Actions{view::action::SettingsBack{}});
  w.chat.state.settings_page.reset();
  settle();
  EXPECT_EQ(focus(), message(id::header_settings)) << "back on the gear that opened them";
  EXPECT_EQ(key(kit::Key::Space), view::Actions{view::action::OpenSettings{SettingsPage::List}})
      << "and pressed from there again";

  ASSERT_TRUE(tab_to(box));
  w.chat.state.draft = "warmer";
  w.chat.state.confirm = Confirm{Confirm::Revert{2}};
  settle();
  key(kit::Key::Tab);
  EXPECT_EQ(focus(), message(id::chat_confirm_cancel)) << "the row as it reads";
  EXPECT_EQ(key(kit::Key::Space), view::Actions{view::action::AnswerConfirm{false}});
  key(kit::Key::Tab);
  EXPECT_EQ(key(kit::Key::Enter), view::Actions{view::action::AnswerConfirm{true}});
  EXPECT_EQ(key(kit::Key::Escape), view::Actions{view::action::AnswerConfirm{false}});
  w.chat.state.confirm.reset();
  settle();
  EXPECT_EQ(focus(), box);
  w.frame(kit::FrameInput({kit::TextInput{" and brighter"}}));
  EXPECT_EQ(key(kit::Key::Escape), view::Actions{draw_collapse()});
  EXPECT_EQ(w.chat.state.draft, "warmer and brighter");
}

// The gear is known by the same identity in every language, so settings
// whose language changed while they were open give the focus back to it.
TEST(ViewDraw, SettingsClosedInAnotherLanguageGiveTheFocusBackToTheGear) {
  using parvel_ui::l10n::message;
  namespace id = parvel_ui::l10n::id;
  parvel_ui::l10n::set("en");
  DrawnWindow w(560, 700);
  draw_settle(w);
  ASSERT_TRUE(draw_tab_to(w, message(id::header_settings)));
  draw_key(w, kit::Key::Enter);
  w.chat.state.settings_page = SettingsPage::General;
  draw_settle(w);
  ASSERT_TRUE(draw_tab_to(w, message(id::settings_general_language_menu)));
  parvel_ui::l10n::set("de");
  draw_settle(w);
  draw_key(w, kit::Key::Escape);
  w.chat.state.settings_page.reset();
  draw_settle(w);
  EXPECT_EQ(draw_focus(w), message(id::header_settings)) << "the gear, now in German";
  parvel_ui::l10n::set("en");
}

// Tab in the thumbs-down popover runs as its row of buttons reads, Close
// before Send, as the confirm dialog's does.
TEST(ViewDraw, TabInTheThumbsDownPopoverRunsAsItsButtonsRead) {
  using parvel_ui::l10n::message;
  namespace id = parvel_ui::l10n::id;
  const std::string field = message(id::chat_feedback_text_hint);
  DrawnWindow w(560, 700);
  w.chat.state.ratings.row = parvel_ui::state::FeedbackRow{.chat = "chat-1"};
  (void)w.chat.state.rate_down();
  draw_settle(w);
  ASSERT_EQ(draw_focus(w), field);
  std::vector<std::string> order;
  for (int i = 0; i < 3; ++i) {
    draw_key(w, kit::Key::Tab);
    order.push_back(draw_focus(w));
  }
  EXPECT_EQ(order, (std::vector<std::string>{message(id::chat_feedback_close), message(id::chat_feedback_send), field}));
}

// The thumbs-down popover holds Tab among its field and buttons, so neither
// the box nor the chat under it is reached; closed from the keyboard it
// gives the focus back to its thumb, and closed by the pointer it shows no
// focus anywhere but leaves the box the keyboard.
TEST(ViewDraw, TheThumbsDownPopoverKeepsTabInsideAndGivesTheFocusBackToItsThumb) {
  using parvel_ui::l10n::message;
  namespace id = parvel_ui::l10n::id;
  const std::string box = message(id::chat_hint);
  const std::string field = message(id::chat_feedback_text_hint);
  const std::string thumb = message(id::chat_feedback_bad);
  const std::string chosen = message(id::chat_feedback_thanks);
  struct Case {
    const char* name;
    std::function<void(DrawnWindow&)> close;
    view::Action closing;
  };
  const std::vector<Case> cases = {
      {"Escape", [](DrawnWindow& w) { draw_key(w, kit::Key::Escape); }, view::action::CancelFeedback{}},
      {"Enter in the field", [](DrawnWindow& w) { draw_key(w, kit::Key::Enter); }, view::action::SendFeedback{}},
      {"Close pressed from the keyboard",
       [&](DrawnWindow& w) {
         ASSERT_TRUE(draw_tab_to(w, message(id::chat_feedback_close)));
         draw_key(w, kit::Key::Space);
       },
       view::action::CancelFeedback{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrawnWindow w(560, 700);
    w.chat.state.ratings.row = parvel_ui::state::FeedbackRow{.chat = "chat-1"};
    draw_settle(w);
    ASSERT_TRUE(draw_tab_to(w, thumb));
    w.actions.clear();
    draw_key(w, kit::Key::Enter);
    ASSERT_EQ(w.actions, view::Actions{view::action::RateDown{}});
    (void)w.chat.state.rate_down();
    draw_settle(w);
    EXPECT_EQ(draw_focus(w), field) << "the popover's field takes the keyboard";
    std::set<std::string> reached;
    for (int i = 0; i < 6; ++i) {
      draw_key(w, kit::Key::Tab);
      reached.insert(draw_focus(w));
    }
    EXPECT_EQ(reached, (std::set<std::string>{field, message(id::chat_feedback_send), message(id::chat_feedback_close)}))
        << "Tab stays in the popover";
    ASSERT_TRUE(draw_tab_to(w, field));
    w.frame(kit::FrameInput({kit::TextInput{"too warm"}}));
    w.actions.clear();
    c.close(w);
    ASSERT_EQ(w.actions, view::Actions{c.closing});
    if (std::holds_alternative<view::action::SendFeedback>(c.closing)) (void)w.chat.state.send_feedback();
    else w.chat.state.cancel_feedback();
    draw_settle(w);
    EXPECT_EQ(draw_focus(w), chosen) << "back on the thumb, now chosen";
    w.actions.clear();
    draw_key(w, kit::Key::Space);
    EXPECT_EQ(w.actions, view::Actions{view::action::RateDown{}}) << "and pressed from there";
  }

  // Opened and closed by the pointer: no control shows the focus; the box
  // takes the typing.
  DrawnWindow w(560, 700);
  w.chat.state.ratings.row = parvel_ui::state::FeedbackRow{.chat = "chat-1"};
  draw_settle(w);
  draw_click(w, thumb);
  ASSERT_EQ(w.actions, view::Actions{view::action::RateDown{}});
  (void)w.chat.state.rate_down();
  draw_settle(w);
  w.actions.clear();
  draw_click(w, message(id::chat_feedback_close));
  ASSERT_EQ(w.actions, view::Actions{view::action::CancelFeedback{}});
  w.chat.state.cancel_feedback();
  draw_settle(w);
  EXPECT_EQ(draw_focus(w), box);
  w.frame(kit::FrameInput({kit::TextInput{"x"}}));
  EXPECT_EQ(w.chat.state.draft, "x");
}

// A picture opened from the keyboard and its viewer closed with Escape or
// Back pressed there: the focus is back on the picture, shown, and Enter
// opens it again; opened by a click and closed with Escape, the box takes
// the keyboard and no control shows the focus.
TEST(ViewDraw, TheViewerClosedGivesTheFocusBackToThePictureThatOpenedIt) {
  using parvel_ui::l10n::message;
  namespace id = parvel_ui::l10n::id;
  const std::string picture = "/chat/after.jpg";
  const std::string box = message(id::chat_hint);
  struct Case {
    const char* name;
    bool by_key;
    bool back;  // Back pressed from the keyboard, else Escape
    std::string focused;
  };
  const std::vector<Case> cases = {
      {"Escape", true, false, picture},
      {"Back pressed with Enter", true, true, picture},
      {"opened by a click, Escape", false, false, box},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrawnWindow w(560, 700);
    draw_chat_with_picture(w, picture);
    draw_settle(w);
    w.actions.clear();
    if (c.by_key) {
      ASSERT_TRUE(draw_tab_to(w, picture));
      draw_key(w, kit::Key::Enter);
    } else {
      draw_click(w, picture);
    }
    ASSERT_EQ(w.actions, view::Actions{view::action::OpenImage{picture}});
    w.chat.state.viewer = picture;
    draw_settle(w);
    ASSERT_EQ(w.h.widget(picture), nullptr) << "the viewer stands in the chat's place";
    w.actions.clear();
    if (c.back) {
      ASSERT_TRUE(draw_tab_to(w, message(id::viewer_back)));
      draw_key(w, kit::Key::Enter);
    } else {
      draw_key(w, kit::Key::Escape);
    }
    ASSERT_EQ(w.actions, view::Actions{view::action::CloseViewer{}});
    w.chat.state.viewer.reset();
    draw_settle(w);
    EXPECT_EQ(draw_focus(w), c.focused);
    if (c.focused != picture) continue;
    w.actions.clear();
    draw_key(w, kit::Key::Enter);
    EXPECT_EQ(w.actions, view::Actions{view::action::OpenImage{picture}});
  }
}

}  // namespace view_draw_tests

namespace view_draw_tests {

// The header's Revert asks for a confirmation: pressed from the keyboard,
// the dialog closed with Escape or its Cancel gives the focus back to
// Revert; clicked, and the dialog closed by a click, no control shows the
// focus and the box takes the typing. The same for the settings opened and
// closed by the pointer.
TEST(ViewDraw, TheConfirmDialogGivesTheFocusBackToTheButtonThatAskedForIt) {
  using parvel_ui::l10n::message;
  namespace id = parvel_ui::l10n::id;
  const std::string box = message(id::chat_hint);
  const std::string revert = message(id::header_revert);
  const std::string cancel = message(id::chat_confirm_cancel);
  struct Case {
    const char* name;
    bool by_key;
    std::function<void(DrawnWindow&)> close;
    std::string focused;
  };
  const std::vector<Case> cases = {
      {"Escape", true, [](DrawnWindow& w) { draw_key(w, kit::Key::Escape); }, revert},
      {"Cancel pressed from the keyboard", true,
       [&](DrawnWindow& w) {
         ASSERT_TRUE(draw_tab_to(w, cancel));
         draw_key(w, kit::Key::Space);
       },
       revert},
      {"clicked, Cancel clicked", false, [&](DrawnWindow& w) { draw_click(w, cancel); }, box},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrawnWindow w(560, 700);
    draw_settle(w);
    w.actions.clear();
    if (c.by_key) {
      ASSERT_TRUE(draw_tab_to(w, revert));
      draw_key(w, kit::Key::Enter);
    } else {
      draw_click(w, revert);
    }
    ASSERT_EQ(w.actions, view::Actions{view::action::Revert{}});
    w.chat.state.confirm = Confirm{Confirm::Revert{1}};
    draw_settle(w);
    w.actions.clear();
    c.close(w);
    ASSERT_EQ(w.actions, view::Actions{view::action::AnswerConfirm{false}});
    w.chat.state.confirm.reset();
    draw_settle(w);
    EXPECT_EQ(draw_focus(w), c.focused);
    w.actions.clear();
    w.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Space}, kit::TextInput{" "}}));
    w.frame();
    EXPECT_EQ(w.actions, c.focused == revert ? view::Actions{view::action::Revert{}} : view::Actions{});
    EXPECT_EQ(w.chat.state.draft, c.focused == box ? " " : "");
  }

  DrawnWindow w(560, 700);
  draw_settle(w);
  draw_click(w, message(id::header_settings));
  ASSERT_EQ(w.actions, view::Actions{view::action::OpenSettings{SettingsPage::List}});
  w.chat.state.settings_page = SettingsPage::List;
  draw_settle(w);
  w.actions.clear();
  // A click on the chat, outside the popover.
  w.frame(kit::FrameInput({kit::PointerMove{280, 500}}));
  w.frame(kit::FrameInput({kit::PointerButton{0, true, 280, 500}}));
  w.frame(kit::FrameInput({kit::PointerButton{0, false, 280, 500}}));
  ASSERT_EQ(w.actions, view::Actions{view::action::CloseSettings{}});
  w.chat.state.settings_page.reset();
  draw_settle(w);
  EXPECT_EQ(draw_focus(w), box) << "no ring on the gear: the box has the keyboard";
}

}  // namespace view_draw_tests

namespace view_draw_tests {

// A dialog opened from the keyboard whose opener is not to be given back:
// closed by the pointer after typing in its field, or with its opener gone
// (the chat's thumbs gone, Revert disabled once the revert is done). No
// control keeps the focus and the box takes the typing.
TEST(ViewDraw, ADialogClosedByThePointerOrWithItsOpenerGoneLeavesTheBoxTheKeyboard) {
  using parvel_ui::l10n::message;
  namespace id = parvel_ui::l10n::id;
  const std::string box = message(id::chat_hint);
  const std::string thumb = message(id::chat_feedback_bad);
  const auto thumbs_down = [&](DrawnWindow& w) {
    w.chat.state.ratings.row = parvel_ui::state::FeedbackRow{.chat = "chat-1"};
    draw_settle(w);
    ASSERT_TRUE(draw_tab_to(w, thumb));
    draw_key(w, kit::Key::Enter);
    (void)w.chat.state.rate_down();
    draw_settle(w);
    w.frame(kit::FrameInput({kit::TextInput{"too warm"}}));
  };
  struct Case {
    const char* name;
    std::function<void(DrawnWindow&)> open_and_close;
  };
  const std::vector<Case> cases = {
      {"the thumbs-down popover's Close clicked after typing",
       [&](DrawnWindow& w) {
         thumbs_down(w);
         w.actions.clear();
         draw_click(w, message(id::chat_feedback_close));
         ASSERT_EQ(w.actions, view::Actions{view::action::CancelFeedback{}});
         w.chat.state.cancel_feedback();
       }},
      {"the thumbs-down popover gone with its chat",
       [&](DrawnWindow& w) {
         thumbs_down(w);
         w.chat.state.ratings.row.reset();
       }},
      {"the revert confirmed, Revert disabled",
       [&](DrawnWindow& w) {
         ASSERT_TRUE(draw_tab_to(w, message(id::header_revert)));
         draw_key(w, kit::Key::Enter);
         w.chat.state.confirm = Confirm{Confirm::Revert{1}};
         draw_settle(w);
         w.actions.clear();
         ASSERT_TRUE(draw_tab_to(w, message(id::chat_confirm_revert)));
         draw_key(w, kit::Key::Enter);
         ASSERT_EQ(w.actions, view::Actions{view::action::AnswerConfirm{true}});
         w.chat.state.confirm.reset();
         w.chat.state.session.steps = 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrawnWindow w(560, 700);
    draw_settle(w);
    c.open_and_close(w);
    draw_settle(w);
    EXPECT_EQ(draw_focus(w), box);
    w.chat.state.draft.clear();
    w.frame(kit::FrameInput({kit::TextInput{"x"}}));
    EXPECT_EQ(w.chat.state.draft, "x");
  }
}

}  // namespace view_draw_tests

namespace view_draw_tests {

// The keyboard on the strength slider (Tab brought it there), the thumbs down
// under the answer pressed and held while words are typed, from the very
// frame of the press: the box, drawn before the chat's controls take the
// press, neither takes nor drops them; the popover's field has them whole,
// and after Escape the box has none of them but takes what is typed next.
TEST(ViewDraw, TypedOnTheThumbsDownHeldAfterTabReachedTheSliderTheWordsAreThePopovers) {
  namespace id = parvel_ui::l10n::id;
  for (const bool in_the_press : {false, true}) {
    SCOPED_TRACE(in_the_press ? "typed from the frame of the press" : "typed once it is held");
    DrawnWindow w(560, 700);
    w.chat.state.session.transcript = Transcript({message("warmer"), step(), reply("done")});
    w.chat.state.slider.row = parvel_ui::state::StrengthRow{strength_at(1.0, 1), 2};
    w.chat.state.ratings.row = parvel_ui::state::FeedbackRow{.chat = "chat-1"};
    draw_settle(w);
    for (int i = 0; i < 40; ++i) {
      const auto focused = w.h.kit().access().focused();
      if (!focused.empty() && focused.front()->kind == gui::AccessKind::Slider) break;
      draw_key(w, kit::Key::Tab);
    }
    ASSERT_TRUE(kit::focus_shown());
    ASSERT_EQ(w.h.kit().access().focused().front()->kind, gui::AccessKind::Slider);
    const auto* thumb = w.h.widget(parvel_ui::l10n::message(id::chat_feedback_bad));
    ASSERT_NE(thumb, nullptr);
    const float x = thumb->x + thumb->width / 2, y = thumb->y + thumb->height / 2;
    w.frame(kit::FrameInput({kit::PointerMove{x, y}}));
    w.actions.clear();
    if (in_the_press) {
      w.frame(kit::FrameInput({kit::PointerButton{0, true, x, y}, kit::TextInput{"c"}}));
    } else {
      w.frame(kit::FrameInput({kit::PointerButton{0, true, x, y}}));
      w.frame(kit::FrameInput({kit::TextInput{"c"}}));
    }
    w.frame(kit::FrameInput({kit::TextInput{"olours"}}));
    w.frame(kit::FrameInput({kit::PointerButton{0, false, x, y}}));
    ASSERT_EQ(w.actions, view::Actions{view::action::RateDown{}});
    EXPECT_EQ(w.chat.state.draft, "");
    (void)w.chat.state.rate_down();
    draw_settle(w);
    EXPECT_EQ(w.chat.state.ratings.row->reasons.value_or("(closed)"), "colours");
    EXPECT_EQ(w.chat.state.draft, "");
    w.actions.clear();
    draw_key(w, kit::Key::Escape);
    ASSERT_EQ(w.actions, view::Actions{view::action::CancelFeedback{}});
    w.chat.state.cancel_feedback();
    draw_settle(w);
    EXPECT_EQ(w.chat.state.draft, "");
    w.frame(kit::FrameInput({kit::TextInput{"x"}}));
    EXPECT_EQ(w.chat.state.draft, "x");
  }
}

}  // namespace view_draw_tests
