// Starting docking on doubles, the view model's copy of the controller, and
// the caption under the Window page's position tiles.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "dock_double.hpp"
#include "parvel_ui/dock.hpp"
#include "parvel_ui/dock/start.hpp"
#include "parvel_ui/l10n.hpp"

namespace {

using parvel_ui::dock::DockStatus;
using parvel_ui::dock::DockView;
using parvel_ui::dock::Side;
using parvel_ui::dock::settings::Mode;
namespace td = parvel_ui::testing_dock;
namespace l10n = parvel_ui::l10n;

// The variable must be set before start_with runs and the capture must surround that call, because
// the echo goes to stderr while docking starts. With no folder given, the trace still exists and
// the first status still reaches stderr.
TEST(DockStart, TheEchoWithoutAFolderWritesNoLogAndTheListenerHoldsNoReference) {
  ::setenv("ZIV_TANDEL_DOCK_LOG", "1", 1);
  td::DockDoubles doubles;
  auto clock = std::make_shared<td::FakeDockClock>();
  testing::internal::CaptureStderr();
  auto controller = parvel_ui::dock::start_with(td::dock_fake_wiring(doubles, clock), std::nullopt, false, true);
  const std::string said = testing::internal::GetCapturedStderr();
  ::unsetenv("ZIV_TANDEL_DOCK_LOG");
  ASSERT_TRUE(controller);
  EXPECT_TRUE(controller->trace.has_value());
  EXPECT_TRUE(controller->collapsed);
  EXPECT_NE(said.find("dock: NotRunning\n"), std::string::npos) << said;
  // Starting takes one snapshot by itself; the counts below build on it.
  EXPECT_EQ(doubles.tracker->snapshots, 1);

  // The listener runs a step, skips one while the controller is in use, and
  // does nothing once the controller is gone.
  ASSERT_TRUE(doubles.tracker->listener);
  // Calling the stored listener by hand stands in for the tracker reporting a change. The snapshot
  // count shows whether a step ran: it goes from 1 to 2 here and stays at 2 while the controller
  // is borrowed.
  doubles.tracker->listener();
  EXPECT_EQ(doubles.tracker->snapshots, 2);
  {
    // The inner scope ends the borrow before the controller is reset further down.
    parvel_ui::dock::controller::Controller::Borrow held(controller.get());
    doubles.tracker->listener();
  }
  EXPECT_EQ(doubles.tracker->snapshots, 2);
  // A copy, so the call after the reset does not depend on what the tracker still holds. If the
  // listener owned the controller, reset() would not destroy it; if it kept a plain pointer, the
  // last call would touch freed memory.
  auto listener = doubles.tracker->listener;
  controller.reset();
  listener();
}

TEST(DockStart, WithAFolderTheLogIsWrittenThereAndTheSettingsRead) {
  const auto dir = std::filesystem::temp_directory_path() / ("dock-start-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  parvel_ui::dock::settings::DockSettings kept;
  // Overlay differs from the default mode, Free, so finding it on the controller proves that the
  // file was read. It has to be saved before start_with, which reads it.
  kept.mode = Mode::Overlay;
  ASSERT_TRUE(parvel_ui::dock::settings::DockSettings::save(kept, dir));
  ::setenv("ZIV_TANDEL_DOCK_LOG", "", 1);
  td::DockDoubles doubles;
  // Captured only to keep anything written to stderr out of the test output; the text is not
  // checked.
  testing::internal::CaptureStderr();
  auto controller = parvel_ui::dock::start_with(td::dock_fake_wiring(doubles), dir, true, false);
  (void)testing::internal::GetCapturedStderr();
  ::unsetenv("ZIV_TANDEL_DOCK_LOG");
  EXPECT_EQ(controller->settings.mode, Mode::Overlay);
  EXPECT_TRUE(controller->silent);
  EXPECT_TRUE(std::filesystem::exists(dir / "dock.log"));
  std::filesystem::remove_all(dir);
}

// Out of sight only when Lightroom started the window; a relaunch in the
// background is no reason to hide, and asks for the tab only when it says so.
TEST(DockStart, OnlyAStartByLightroomKeepsTheWindowOutOfSight) {
  // The rows cover all four combinations of the two inputs. silent follows by_lightroom alone,
  // while collapsed is set when either input is: a relaunch as the tab gives collapsed without
  // silent, and the window still shows.
  struct Case {
    const char* name;
    bool by_lightroom;
    bool relaunch_collapsed;
    parvel_ui::dock::StartFlags flags;
    bool shown;  // a free window while Lightroom does not run
  };
  const Case cases[] = {
      {"started by hand, or relaunched behind", false, false, {.silent = false, .collapsed = false}, true},
      {"relaunched as the tab", false, true, {.silent = false, .collapsed = true}, true},
      {"started by Lightroom", true, false, {.silent = true, .collapsed = true}, false},
      {"started by Lightroom, relaunched as the tab", true, true, {.silent = true, .collapsed = true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto flags = parvel_ui::dock::start_flags(c.by_lightroom, c.relaunch_collapsed);
    EXPECT_EQ(flags, c.flags);
    td::DockDoubles doubles;
    // The computed flags go straight into a start, so the test covers both how they are derived
    // and what they do to the window.
    auto controller = parvel_ui::dock::start_with(td::dock_fake_wiring(doubles), std::nullopt, flags.silent, flags.collapsed);
    ASSERT_TRUE(controller);
    // The visibility expected below is stated for a free window. Without a folder the settings are
    // the defaults, and this stops the test should the default mode ever change.
    ASSERT_EQ(controller->settings.mode, Mode::Free);
    EXPECT_EQ(doubles.window->visible, c.shown);
  }
}

TEST(DockView, RefreshCopiesTheControllerAndClearsWhatNoLongerApplies) {
  td::RecordingController controller;
  // The second value tells whether the window sits inside Lightroom's window (true) or beside it
  // (false).
  controller.status = DockStatus{DockStatus::Docked{Side::Left, false}};
  controller.collapsed = true;
  controller.tab_shown = true;
  controller.lightroom_gone = true;
  controller.doubles->window->where = parvel_ui::dock::platform::Point{3, 4};
  DockView view;
  // Both flags are set beforehand because the test is about which of them refresh() clears: unread
  // stays while the controller is collapsed, calibrating does not.
  view.calibrating = true;
  view.unread = true;
  parvel_ui::dock::refresh(view, controller);
  EXPECT_TRUE(view.present);
  EXPECT_TRUE(view.tab_shown);
  EXPECT_TRUE(view.unread);
  EXPECT_FALSE(view.calibrating);  // not while the tab shows
  // The view holds the opposite sense of the controller's lightroom_gone.
  EXPECT_FALSE(view.lightroom_running);
  EXPECT_EQ(view.pointer, (parvel_ui::dock::Point{3, 4}));
  // Of the controller's fields only collapsed changes here, so that alone makes refresh() clear
  // unread and leave calibrating on. calibrating is set again because the first refresh cleared
  // it.
  controller.collapsed = false;
  view.calibrating = true;
  parvel_ui::dock::refresh(view, controller);
  EXPECT_FALSE(view.unread);
  EXPECT_TRUE(view.calibrating);  // docked, whole
  // Calibrating needs a docked window, so leaving the dock clears it although the controller is
  // not collapsed.
  controller.status = DockStatus{DockStatus::Free{}};
  parvel_ui::dock::refresh(view, controller);
  EXPECT_FALSE(view.calibrating);
}

TEST(DockView, PositionCaption) {
  // Builds the two-part caption from a sentence on what the position means and one on what happens
  // next. Expected texts come from the same message table as the real ones, so rewording a message
  // does not break the test.
  const auto caption = [](const std::string& meaning, const std::string& then) {
    return l10n::message(l10n::id::settings_window_caption, {{"meaning", meaning}, {"then", then}});
  };
  const auto m = [](std::string_view id) { return l10n::message(id); };
  const auto side = [](std::string_view id, const char* s) { return l10n::message(id, {{"side", std::string(s)}}); };
  struct Case {
    const char* what;
    Mode mode;
    Side side;
    bool auto_collapse;
    DockStatus status;
    std::string want;
  };
  namespace id = l10n::id;
  // The rows follow the choice of sentences. Docked on a side other than the chosen one, the
  // caption is a single sentence naming the actual side: "left" where the setting says right.
  // Inside the window, an overlay adds the click hint only with auto-collapse on, and a sidecar
  // says that it covers the panels for now. When not docked, the status picks the second sentence,
  // so Free and NeedsPermission differ there and share the first.
  const std::vector<Case> cases = {
      {"sidecar, docked beside", Mode::Sidecar, Side::Right, true, DockStatus{DockStatus::Docked{Side::Right, false}},
       caption(side(id::settings_window_means_sidecar, "right"), m(id::settings_window_drag))},
      {"beside on the other side: that sentence alone", Mode::Sidecar, Side::Right, true,
       DockStatus{DockStatus::Docked{Side::Left, false}}, side(id::settings_window_other_side, "left")},
      {"overlay inside without auto-collapse: the meaning alone", Mode::Overlay, Side::Left, false,
       DockStatus{DockStatus::Docked{Side::Left, true}}, side(id::settings_window_means_overlay, "left")},
      {"overlay inside", Mode::Overlay, Side::Left, true, DockStatus{DockStatus::Docked{Side::Left, true}},
       caption(side(id::settings_window_means_overlay, "left"), m(id::settings_window_click_collapses))},
      {"sidecar pushed over the panels", Mode::Sidecar, Side::Right, true,
       DockStatus{DockStatus::Docked{Side::Right, true}},
       caption(side(id::settings_window_means_sidecar, "right"), m(id::settings_window_covers_for_now))},
      {"free", Mode::Free, Side::Right, true, DockStatus{DockStatus::Free{}},
       caption(m(id::settings_window_means_free), m(id::settings_window_close_becomes_tab))},
      {"free, no permission", Mode::Free, Side::Right, true, DockStatus{DockStatus::NeedsPermission{}},
       caption(m(id::settings_window_means_free), m(id::settings_window_tab_needs_permission))},
      {"sidecar, waiting", Mode::Sidecar, Side::Right, true, DockStatus{DockStatus::WaitingForLightroom{}},
       caption(side(id::settings_window_means_sidecar, "right"), m(id::settings_window_waiting))},
  };
  for (const auto& c : cases) {
    // A fresh view for each row, with just these four fields set, so nothing carries over from the
    // row before.
    DockView view;
    view.settings.mode = c.mode;
    view.settings.side = c.side;
    view.settings.auto_collapse = c.auto_collapse;
    view.status = c.status;
    EXPECT_EQ(view.position_caption(), c.want) << c.what;
  }
}

}  // namespace
