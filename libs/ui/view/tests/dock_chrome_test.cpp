// The dock's chrome in the headless harness: the tabs' own press and release
// logic, the handles' values and the banners' buttons.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>
#include <vector>

#include "parvel_ui/dock/chrome.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "state_fixture.hpp"

namespace {

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;
namespace l10n = parvel_ui::l10n;
namespace da = parvel_ui::view::dock_action;
using parvel_ui::dock::DockStatus;
using parvel_ui::dock::Side;

// The docked window beside Lightroom on the right: the strip on the left.
struct ChromeRig {
  state_test::Chat chat;
  kit::Headless h{440, 600};
  view::Actions actions;

  ChromeRig() {
    auto& d = chat.state.dock;
    d.present = true;
    d.status = DockStatus{DockStatus::Docked{Side::Right, false}};
    d.last_frame = parvel_ui::dock::geometry::Rect{1400, 192, 440, 600};
    d.lightroom = parvel_ui::dock::geometry::Rect{200, 100, 1200, 900};
  }
  void strip(kit::FrameInput input = {}, float seconds = 1.0F / 60.0F) {
    h.frame(std::move(input), [&](gui::Ui& ui) { view::dock::edge_strip(ui, chat.state, actions); }, seconds);
  }
  void whole(kit::FrameInput input = {}, float seconds = 1.0F / 60.0F) {
    h.frame(std::move(input), [&](gui::Ui& ui) { view::dock::collapsed_tab(ui, chat.state, actions); }, seconds);
  }
  std::size_t count(const view::DockAction& wanted) const {
    std::size_t n = 0;
    for (const auto& a : actions)
      if (const auto* dock = std::get_if<view::action::Dock>(&a); dock != nullptr && dock->action == wanted) ++n;
    return n;
  }
};

kit::FrameInput chrome_events(std::vector<kit::InputEvent> events) { return kit::FrameInput(std::move(events)); }
kit::InputEvent chrome_move(float x, float y) { return gui::PointerMove{x, y}; }
kit::InputEvent chrome_press(float x, float y) { return gui::PointerButton{0, true, x, y}; }
kit::InputEvent chrome_release(float x, float y) { return gui::PointerButton{0, false, x, y}; }

TEST(DockChrome, APressAndReleaseInOneFrameCollapseOnce) {
  ChromeRig rig;
  rig.strip();
  // The strip's tab: 8 pt below the strip's top on the left edge.
  rig.strip(chrome_events({chrome_move(8, 40), chrome_press(8, 40), chrome_release(8, 40)}));
  rig.strip(chrome_events({chrome_move(8, 41)}));
  EXPECT_EQ(rig.count(da::Collapse{}), 1U);
  EXPECT_EQ(rig.actions.size(), 1U);
}

TEST(DockChrome, APressOverFramesClicksOnRelease) {
  ChromeRig rig;
  rig.strip(chrome_events({chrome_move(8, 40)}));
  rig.strip(chrome_events({chrome_press(8, 40)}));
  rig.strip();
  EXPECT_TRUE(rig.actions.empty());
  rig.strip(chrome_events({chrome_release(8, 40)}));
  EXPECT_EQ(rig.count(da::Collapse{}), 1U);
}

TEST(DockChrome, PressingThenLeavingOrEscapeDoesNothing) {
  {
    ChromeRig rig;
    rig.strip(chrome_events({chrome_move(8, 40), chrome_press(8, 40)}));
    rig.strip(chrome_events({chrome_move(200, 300)}));
    rig.strip(chrome_events({chrome_release(200, 300)}));
    EXPECT_TRUE(rig.actions.empty());
  }
  {
    ChromeRig rig;
    rig.strip(chrome_events({chrome_move(8, 40), chrome_press(8, 40)}));
    rig.strip(chrome_events({gui::KeyEvent{gui::Key::Escape, true, false, {}}}));
    rig.strip(chrome_events({chrome_release(8, 40)}));
    EXPECT_TRUE(rig.actions.empty());
  }
  {
    // A press that began off the tab and is released on it.
    ChromeRig rig;
    rig.strip(chrome_events({chrome_move(200, 300), chrome_press(200, 300)}));
    rig.strip(chrome_events({chrome_move(8, 40), chrome_release(8, 40)}));
    EXPECT_TRUE(rig.actions.empty());
  }
}

TEST(DockChrome, ADoubleClickOnTheCollapsedTabShowsOnceAndDoesNotCollapseAgain) {
  ChromeRig rig;
  rig.chat.state.dock.tab_shown = true;
  rig.whole(chrome_events({chrome_move(200, 300)}));
  rig.whole(chrome_events({chrome_press(200, 300), chrome_release(200, 300)}));
  EXPECT_EQ(rig.count(da::BringFront{}), 1U);
  // The window is whole at once; the second click of the double click lands
  // on the strip's tab within 0.3 s.
  rig.chat.state.dock.tab_shown = false;
  rig.strip(chrome_events({chrome_move(8, 40), chrome_press(8, 40), chrome_release(8, 40)}), 0.1F);
  EXPECT_EQ(rig.count(da::Collapse{}), 0U);
  // Later clicks act again.
  rig.strip({}, 0.5F);
  rig.strip(chrome_events({chrome_press(8, 40), chrome_release(8, 40)}));
  EXPECT_EQ(rig.count(da::Collapse{}), 1U);
}

// How many vertices of the headless window's draw list wear the colour.
std::size_t chrome_vertices_of(ImU32 colour) {
  const ImGuiWindow* w = ImGui::FindWindowByName("headless");
  std::size_t n = 0;
  if (w)
    for (const ImDrawVert& v : w->DrawList->VtxBuffer) n += v.col == colour ? 1 : 0;
  return n;
}

// From the keyboard each tab is a stop that shows where the focus is, with a
// focused button's light border, and Space or Enter presses it.
TEST(DockChrome, TheTabsWearTheFocusLookAndTakeSpace) {
  constexpr ImU32 ring = IM_COL32(154, 154, 154, 255);
  const kit::InputEvent tab = gui::KeyEvent{gui::Key::Tab, true, false, {}};
  const kit::InputEvent space = gui::KeyEvent{gui::Key::Space, true, false, {}};
  {
    SCOPED_TRACE("the strip's tab");
    ChromeRig rig;
    rig.strip();
    const std::size_t resting = chrome_vertices_of(ring);
    rig.strip(chrome_events({tab}));
    EXPECT_GT(chrome_vertices_of(ring), resting);
    EXPECT_TRUE(rig.actions.empty());
    rig.strip(chrome_events({space}));
    EXPECT_EQ(rig.count(da::Collapse{}), 1U);
  }
  {
    SCOPED_TRACE("the collapsed tab");
    ChromeRig rig;
    rig.chat.state.dock.tab_shown = true;
    rig.whole();
    const std::size_t resting = chrome_vertices_of(ring);
    rig.whole(chrome_events({tab}));
    EXPECT_GT(chrome_vertices_of(ring), resting);
    rig.whole(chrome_events({gui::KeyEvent{gui::Key::Enter, true, false, {}}}));
    EXPECT_EQ(rig.count(da::BringFront{}), 1U);
  }
}

TEST(DockChrome, TheCollapsedTabSaysWhatIsGoingOn) {
  ChromeRig rig;
  rig.whole();
  EXPECT_TRUE(rig.h.widget(l10n::message(l10n::id::tab_show)));
  rig.chat.state.dock.unread = true;
  rig.whole();
  EXPECT_TRUE(rig.h.widget(l10n::message(l10n::id::tab_show_unread)));
}

TEST(DockChrome, TheStripShowsOnlyWhileDocked) {
  ChromeRig rig;
  rig.strip();
  EXPECT_TRUE(rig.h.widget(l10n::message(l10n::id::tab_collapse)));
  rig.chat.state.dock.status = DockStatus{DockStatus::Free{}};
  rig.strip();
  EXPECT_FALSE(rig.h.widget(l10n::message(l10n::id::tab_collapse)));
}

TEST(DockChrome, HandleDragsPushWidthAndCalibration) {
  ChromeRig rig;
  const auto draw = [&](kit::FrameInput input) {
    rig.h.frame(std::move(input), [&](gui::Ui& ui) { view::dock::handles(ui, rig.chat.state, rig.actions); });
  };
  // Beside on the right: the width handle is the right edge, away from Lightroom.
  draw(chrome_events({chrome_move(437, 300)}));
  draw(chrome_events({chrome_press(437, 300)}));
  draw(chrome_events({chrome_move(477, 300)}));
  ASSERT_FALSE(rig.actions.empty());
  // 477 in the window is 1877 on the screen: 477 pt from the window's left edge.
  EXPECT_EQ(rig.actions.back(), (view::Action{view::action::Dock{da::SetWidth{477}}}));
  draw(chrome_events({chrome_release(477, 300)}));
  rig.actions.clear();

  // Calibrating without a stored calibration: the top handle's first drag
  // keeps the bottom at the window's current distance from Lightroom's bottom.
  rig.chat.state.dock.calibrating = true;
  draw(chrome_events({chrome_move(200, 4)}));
  draw(chrome_events({chrome_press(200, 4)}));
  draw(chrome_events({chrome_move(200, 10)}));
  ASSERT_FALSE(rig.actions.empty());
  // Pointer at 192 + 10 = 202 on the screen, Lightroom's top 100; its bottom
  // 1000 less the window's bottom 792.
  EXPECT_EQ(rig.actions.back(), (view::Action{view::action::Dock{da::SetCalibration{102, 208}}}));
}

TEST(DockChrome, NoWidthHandleOverAFoundPanelColumn) {
  ChromeRig rig;
  rig.chat.state.dock.status = DockStatus{DockStatus::Docked{Side::Right, true}};
  rig.chat.state.dock.over_panel = true;
  const auto draw = [&](kit::FrameInput input) {
    rig.h.frame(std::move(input), [&](gui::Ui& ui) { view::dock::handles(ui, rig.chat.state, rig.actions); });
  };
  for (const float x : {3.0F, 437.0F}) {
    draw(chrome_events({chrome_move(x, 300)}));
    draw(chrome_events({chrome_press(x, 300)}));
    draw(chrome_events({chrome_move(x + 20, 300)}));
    draw(chrome_events({chrome_release(x + 20, 300)}));
  }
  EXPECT_TRUE(rig.actions.empty());
}

TEST(DockChrome, BannersPushTheirActions) {
  struct Case {
    const char* what;
    std::function<void(parvel_ui::dock::DockView&)> set;
    std::string button;
    std::vector<view::DockAction> want;
  };
  const std::vector<Case> cases = {
      {"permission, open",
       [](auto& d) { d.status = DockStatus{DockStatus::NeedsPermission{}}; },
       l10n::message(l10n::id::dock_permission_open),
       {da::OpenPermissionSettings{}}},
      {"permission, free",
       [](auto& d) { d.status = DockStatus{DockStatus::NeedsPermission{}}; },
       l10n::message(l10n::id::dock_permission_free),
       {da::SetMode{parvel_ui::dock::settings::Mode::Free}}},
      {"permission, not now",
       [](auto& d) { d.status = DockStatus{DockStatus::NeedsPermission{}}; },
       l10n::message(l10n::id::dock_permission_not_now),
       {da::Hide{}}},
      {"closed",
       [](auto& d) { d.notice = parvel_ui::dock::DockNotice::LightroomClosed; },
       l10n::message(l10n::id::dock_closed_ok),
       {da::AcknowledgeClosed{}}},
      {"calibrating, done",
       [](auto& d) { d.calibrating = true; },
       l10n::message(l10n::id::dock_calibrating_done),
       {da::EndCalibration{}}},
      {"calibrating, reset",
       [](auto& d) { d.calibrating = true; },
       l10n::message(l10n::id::dock_calibrating_reset),
       {da::ResetCalibration{}, da::EndCalibration{}}},
  };
  for (const auto& c : cases) {
    ChromeRig rig;
    c.set(rig.chat.state.dock);
    const auto draw = [&](gui::Ui& ui) { view::dock::banners(ui, rig.chat.state, rig.actions); };
    // A click finds its button in what the last frame drew.
    rig.h.frame({}, draw);
    rig.h.frame({}, draw);
    ASSERT_TRUE(rig.h.click(c.button, draw)) << c.what;
    std::vector<view::Action> want;
    for (const auto& a : c.want) want.emplace_back(view::action::Dock{a});
    EXPECT_EQ(rig.actions, want) << c.what;
  }
}

}  // namespace
