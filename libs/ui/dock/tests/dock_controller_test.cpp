// The dock controller on a scripted tracker, a recording chat window and a
// clock the test moves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "dock_double.hpp"
#include "parvel_ui/dock/controller.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

using namespace std::chrono_literals;
using parvel_ui::dock::DockNotice;
using parvel_ui::dock::DockStatus;
using parvel_ui::dock::Side;
using parvel_ui::dock::controller::Controller;
using parvel_ui::dock::geometry::Rect;
using parvel_ui::dock::platform::Stacking;
using parvel_ui::dock::platform::TargetState;
using parvel_ui::dock::platform::TargetWindow;
using parvel_ui::dock::settings::Calibration;
using parvel_ui::dock::settings::DockSettings;
using parvel_ui::dock::settings::Mode;
namespace td = parvel_ui::testing_dock;

// Drives the real Controller through docking, hiding, collapsing, saving and logging without a
// window system or real waiting. A test scripts what the tracker reports, calls step to move the
// clock and run one update, then reads the controller's fields and what the fake window recorded.
// The tracker and window belong to the controller; the rig reaches them through raw pointers. The
// default frame spans x 200 to 1400 and y 100 to 1000, which leaves 520 pt to its right on the
// fake 1920 pt screen.
TargetWindow controller_lightroom(Rect frame = {200, 100, 1200, 900}) {
  TargetWindow w;
  w.id = 7;
  w.top_id = 9;
  w.frame = frame;
  w.on_screen = true;
  return w;
}

// Member order matters: the repaint callback in the wiring holds a reference to doubles, so
// doubles is declared before c and outlives it. For the same reason a rig must not be moved once
// built.
struct ControllerRig {
  std::shared_ptr<td::FakeDockClock> clock = std::make_shared<td::FakeDockClock>();
  td::DockDoubles doubles;
  std::unique_ptr<Controller> c;

  explicit ControllerRig(Mode mode = Mode::Sidecar, std::optional<std::filesystem::path> dir = {}) {
    // Mode and directory go into the wiring before the Controller is built from it. Without a
    // directory, settings_dir stays empty.
    auto wiring = td::dock_fake_wiring(doubles, clock);
    wiring.settings.mode = mode;
    wiring.settings_dir = std::move(dir);
    c = std::make_unique<Controller>(std::move(wiring));
  }
  td::ScriptedTracker& tracker() { return *doubles.tracker; }
  td::FakeDockWindow& window() { return *doubles.window; }
  // A test that changes its TargetWindow afterwards calls this again to put the change into the
  // script.
  void shows(const TargetWindow& w) { tracker().state = TargetState{w}; }
  // The clock moves first, so the time passed to update equals what the controller reads from its
  // own clock. A step of zero runs an update at the present moment.
  void step(std::chrono::nanoseconds by = 0ns) {
    clock->advance(by);
    c->update(clock->at);
  }
};

TEST(DockController, LightroomQuittingWhileDockedHides12SecondsThenFreesWithTheNotice) {
  ControllerRig rig;
  rig.shows(controller_lightroom());
  rig.step();
  ASSERT_EQ(rig.c->status, (DockStatus{DockStatus::Docked{Side::Right, false}}));
  // The window starts at Lightroom's right edge, 200 + 1200 = 1400. Its top is 100 + 92 = 192 and
  // its bottom 1000 - 121 = 879, which gives a height of 687.
  EXPECT_EQ(rig.window().current, (Rect{1400, 192, 340, 687}));

  rig.tracker().state = TargetState{TargetState::NotRunning{}};
  // The grace is counted from this update, the first that finds Lightroom gone, not from the last
  // docked one. The steps after it reach 10, 11 and 12 seconds.
  rig.step(1s);
  EXPECT_TRUE(rig.c->status.is<DockStatus::WaitingForLightroom>());
  EXPECT_FALSE(rig.window().visible);
  EXPECT_TRUE(rig.c->docked);
  rig.step(10s);
  EXPECT_FALSE(rig.window().visible);
  EXPECT_EQ(rig.c->notice, std::nullopt);
  rig.step(1s);  // 11 whole seconds
  EXPECT_TRUE(rig.c->docked);
  rig.step(1s);  // 12
  EXPECT_FALSE(rig.c->docked);
  EXPECT_TRUE(rig.window().visible);
  EXPECT_EQ(rig.c->notice, DockNotice::LightroomClosed);
  EXPECT_TRUE(rig.c->status.is<DockStatus::WaitingForLightroom>());
  // Going on without Lightroom starts no second grace: the window stays free.
  const auto hides = rig.window().count("set_stacking Hidden");
  // Another 21 seconds pass, longer than a whole grace, so a second one would show up in the count
  // of Hidden calls.
  rig.step(1s);
  rig.step(20s);
  EXPECT_EQ(rig.window().count("set_stacking Hidden"), hides);
  EXPECT_TRUE(rig.window().visible);
  EXPECT_EQ(rig.c->notice, DockNotice::LightroomClosed);
}

TEST(DockController, QuittingWhileLightroomIsGoneOnlyHides) {
  ControllerRig rig;
  rig.shows(controller_lightroom());
  rig.step();
  rig.c->quitting = true;
  rig.tracker().state = TargetState{TargetState::NotRunning{}};
  // The first step merely discovers that Lightroom is gone. The second lies 30 seconds after that,
  // well past the 12 that would free the window if quitting were not set.
  rig.step(30s);
  rig.step(30s);
  EXPECT_FALSE(rig.window().visible);
  EXPECT_TRUE(rig.c->docked);
  EXPECT_EQ(rig.c->notice, std::nullopt);
}

TEST(DockController, PermissionIsAskedAgainOnlyAfterMoreThanASecondAndNeverOnceGranted) {
  ControllerRig rig;
  // The answers are used up one per ask: missing, missing, granted. The last one then repeats.
  rig.tracker().missing = {true, true, false};
  rig.shows(controller_lightroom());
  rig.step();
  EXPECT_EQ(rig.tracker().permission_asks, 1);
  EXPECT_TRUE(rig.c->status.is<DockStatus::NeedsPermission>());
  EXPECT_EQ(rig.tracker().pauses, 1);
  // While permission is missing the tracker is paused and its window state is not read at all.
  EXPECT_EQ(rig.tracker().snapshots, 0);
  rig.step(1s);  // one whole second: not yet
  // 1.9 seconds after the first ask. The wait is measured in whole seconds, so this still counts
  // as 1, and the ask comes at 2.0.
  rig.step(900ms);
  EXPECT_EQ(rig.tracker().permission_asks, 1);
  rig.step(100ms);  // two whole seconds
  EXPECT_EQ(rig.tracker().permission_asks, 2);
  rig.step(2s);
  EXPECT_EQ(rig.tracker().permission_asks, 3);
  // The update that gets the grant goes straight on to dock; no further step is needed.
  EXPECT_TRUE(rig.c->status.is<DockStatus::Docked>());
  rig.step(5s);
  rig.c->set_mode(Mode::Overlay);
  // Once permission is granted, forgetting the check does not lead to a new ask, even 5 seconds
  // later.
  rig.c->forget_permission_check();
  rig.step(5s);
  EXPECT_EQ(rig.tracker().permission_asks, 3);
  // Opening the settings makes the next update ask.
  rig.c->open_permission_settings();
  EXPECT_EQ(rig.tracker().settings_opened, 1);
  rig.step();
  EXPECT_EQ(rig.tracker().permission_asks, 4);
}

TEST(DockController, MissingPermissionHidesAWindowHiddenByChoiceElseFreesIt) {
  ControllerRig rig;
  // A single answer repeats for ever, so permission stays missing for the whole test and the
  // choice flag alone makes the difference.
  rig.tracker().missing = {true};
  rig.c->hidden_by_choice = true;
  rig.step();
  EXPECT_FALSE(rig.window().visible);
  rig.c->hidden_by_choice = false;
  rig.step(2s);
  EXPECT_TRUE(rig.window().visible);
  EXPECT_TRUE(rig.c->status.is<DockStatus::NeedsPermission>());
}

TEST(DockController, ClickingIntoLightroomCollapsesOverThePanelsAfterTheHold) {
  ControllerRig rig(Mode::Overlay);
  auto w = controller_lightroom(Rect{0, 100, 1600, 900});
  // The child touches the right edge at 1600 and is wide and tall enough to count as the right
  // column, so the window takes over its rect exactly.
  w.children = {Rect{1300, 150, 300, 700}};
  rig.window().active = true;
  rig.shows(w);
  rig.step();  // shown: the 3-s hold starts
  ASSERT_EQ(rig.c->status, (DockStatus{DockStatus::Docked{Side::Right, true}}));
  EXPECT_TRUE(rig.c->over_panel);
  rig.window().active = false;
  w.active = true;
  rig.shows(w);
  rig.step(1s);  // within the hold
  EXPECT_FALSE(rig.c->collapsed);
  // Focus goes back to the chat window at 2 seconds so that the next click into Lightroom is a
  // fresh change of focus. That click comes at 4 seconds, after the hold has ended at 3.
  rig.window().active = true;
  w.active = false;
  rig.shows(w);
  rig.step(1s);
  rig.window().active = false;
  w.active = true;
  rig.shows(w);
  rig.step(2s);  // past the hold
  EXPECT_TRUE(rig.c->collapsed);
  EXPECT_TRUE(rig.c->tab_shown);
  // The tab hugs the right edge at 1600 - 16 = 1584 and sits 8 pt below the column's top, 150 + 8
  // = 158.
  EXPECT_EQ(rig.window().current, (Rect{1584, 158, 16, 112}));
  // Staying in Lightroom does not trigger again; bringing the window forward
  // shows it whole.
  rig.c->bring_front_at(rig.clock->at);
  EXPECT_FALSE(rig.c->collapsed);
  EXPECT_EQ(rig.window().current, (Rect{1300, 150, 300, 700}));
  EXPECT_EQ(rig.c->stacked, (Stacking{Stacking::Floating{}}));
}

TEST(DockController, TwoSetsWithinHalfASecondWriteTheFileOnce) {
  // The process id keeps test processes running side by side apart. The directory is removed and
  // not created again here, so saving has to create it.
  const auto dir = std::filesystem::temp_directory_path() / ("dock-saves-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  ControllerRig rig(Mode::Sidecar, dir);
  rig.shows(controller_lightroom());
  rig.step();
  rig.c->set_width(400);
  rig.clock->advance(300ms);
  rig.c->set_side(Side::Left);
  // The delay restarts with the second set. That one came at 0.3 s, so at 0.6 s only 0.3 s have
  // passed, and the file appears at 0.8 s.
  rig.step(300ms);  // 0.6 s after the first set
  EXPECT_FALSE(std::filesystem::exists(dir / "dock.json"));
  rig.step(200ms);
  ASSERT_TRUE(std::filesystem::exists(dir / "dock.json"));
  const auto saved = DockSettings::load(dir);
  EXPECT_EQ(saved.width, 400);
  EXPECT_EQ(saved.side, Side::Left);
  // With the file deleted, a write still pending from the first set would bring it back during the
  // next second.
  std::filesystem::remove(dir / "dock.json");
  rig.step(1s);
  EXPECT_FALSE(std::filesystem::exists(dir / "dock.json"));
  std::filesystem::remove_all(dir);
}

TEST(DockController, TheTabNeverBecomesTheFreeFrame) {
  ControllerRig rig(Mode::Free);
  const Rect free{100, 100, 560, 760};
  rig.window().current = free;
  rig.c->collapsed = true;
  rig.shows(controller_lightroom());
  rig.step();
  ASSERT_TRUE(rig.c->tab_shown);
  EXPECT_EQ(rig.window().current->w, 16);
  // Saving while the tab is shown must store the frame from before collapsing. Storing the
  // window's present 16 pt width would leave the user with a sliver after expanding.
  rig.c->save();
  EXPECT_EQ(rig.c->settings.free_frame, free);
  rig.c->set_collapsed(false);
  EXPECT_EQ(rig.window().current, free);
  EXPECT_EQ(rig.c->settings.free_frame, free);

  // A tab-wide window while Lightroom has no window is not remembered either.
  ControllerRig narrow(Mode::Free);
  narrow.window().current = Rect{0, 0, 17, 400};
  narrow.tracker().state = TargetState{TargetState::NoWindow{}};
  narrow.step();
  narrow.c->save();
  EXPECT_EQ(narrow.c->settings.free_frame, std::nullopt);
  narrow.window().current = Rect{0, 0, 18, 400};
  narrow.step();
  // Width 18 is remembered by the update itself, without a save, while 17 was refused even with
  // one.
  EXPECT_EQ(narrow.c->settings.free_frame, (Rect{0, 0, 18, 400}));
}

TEST(DockController, StackingLostByMovingIsReappliedOnceByHidingEveryTime) {
  ControllerRig rig;
  rig.shows(controller_lightroom());
  rig.step();
  ASSERT_EQ(rig.c->stacked, (Stacking{Stacking::Below{7}}));
  // Counts the calls the fake window recorded, so a repeated request for the same stacking shows
  // although the resulting state is equal.
  const auto below = [&] { return rig.window().count("set_stacking Below(7)"); };
  EXPECT_EQ(below(), 1U);
  rig.step(1s);
  EXPECT_EQ(below(), 1U);
  rig.window().placed = false;
  // The first of these steps asks again; the next two must not, although the window still reports
  // itself out of place. A window manager that ignores the request would otherwise be asked on
  // every update.
  rig.step(1s);
  rig.step(1s);
  rig.step(1s);
  EXPECT_EQ(below(), 2U);
  // One update that finds the window in place makes the controller ready to ask again after the
  // next loss.
  rig.window().placed = true;
  rig.step(1s);
  rig.window().placed = false;
  rig.step(1s);
  EXPECT_EQ(below(), 3U);
  for (int i = 0; i < 3; ++i) {
    // Applying a stacking other than Hidden makes the fake visible again, so the loop has to hide
    // it anew in each pass. Three passes bring the count from 3 to 6.
    rig.window().visible = false;
    rig.step(1s);
  }
  EXPECT_EQ(below(), 6U);
}

TEST(DockController, CalibrationGivesWayAtTheEdgeThatMoved) {
  ControllerRig rig;
  rig.c->lightroom = Rect{0, 0, 1200, 700};
  rig.tracker().state = TargetState{TargetState::NoWindow{}};
  rig.c->set_calibration(Calibration{400, 400});
  // Of the 700 pt height 200 must remain for the band. With the top at 400 the bottom gives way to
  // 700 - 400 - 200 = 100.
  EXPECT_EQ(rig.c->settings.calibration, (Calibration{400, 100}));
  rig.c->lightroom = Rect{0, 0, 1200, 700};
  rig.c->settings.calibration = Calibration{100, 400};
  rig.c->set_calibration(Calibration{400, 400});
  // Here the bottom was already 400 and the top was what changed, so the top is cut back to 100
  // instead.
  EXPECT_EQ(rig.c->settings.calibration, (Calibration{100, 400}));
  rig.c->set_calibration(Calibration{-3, 20.5});
  // A negative inset becomes 0, and a half point rounds up to 21.
  EXPECT_EQ(rig.c->settings.calibration, (Calibration{0, 21}));
  rig.c->set_calibration(std::nullopt);
  EXPECT_EQ(rig.c->settings.calibration, std::nullopt);
}

TEST(DockController, WidthIsClampedAndLimitedByTheRoomBeside) {
  ControllerRig rig;
  // With no Lightroom window there is no room beside it to respect, so the fixed limits of 320 and
  // 640 show alone. Not-a-number falls back to 340.
  rig.tracker().state = TargetState{TargetState::NoWindow{}};
  rig.c->set_width(500);
  EXPECT_EQ(rig.c->settings.width, 500);
  rig.c->set_width(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(rig.c->settings.width, 340);
  rig.c->set_width(1000);
  EXPECT_EQ(rig.c->settings.width, 640);
  rig.c->set_width(100.4);
  EXPECT_EQ(rig.c->settings.width, 320);
  // Docked beside on the right with 520 pt to the screen's edge.
  rig.shows(controller_lightroom());
  rig.step();
  ASSERT_EQ(rig.c->status, (DockStatus{DockStatus::Docked{Side::Right, false}}));
  rig.c->set_width(1000);
  // Docked at 1400 on a 1920 pt screen, the room of 520 pt is tighter than the general limit of
  // 640. The new width reaches the window without another step.
  EXPECT_EQ(rig.c->settings.width, 520);
  EXPECT_EQ(rig.window().current, (Rect{1400, 192, 520, 687}));
}

TEST(DockController, UpdatesThatChangeNothingNeitherRepaintNorLog) {
  const auto dir = std::filesystem::temp_directory_path() / ("dock-log-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ControllerRig rig;
  rig.c->log_events_to(dir / "dock.log");
  rig.shows(controller_lightroom());
  rig.step();
  // Taken after docking, so the repaints of the first update do not count against the idle ones.
  const int repaints = rig.doubles.repaints;
  EXPECT_GE(repaints, 1);
  rig.step(1s);
  rig.step(1s);
  EXPECT_EQ(rig.doubles.repaints, repaints);
  const std::string log = tandel_testing::read_file(dir / "dock.log");
  EXPECT_NE(log.find(" started\n"), std::string::npos);
  EXPECT_NE(log.find(" stacking Below(7)\n"), std::string::npos);
  EXPECT_NE(log.find(" Docked { side: Right, inside: false } None\n"), std::string::npos);
  // Each line starts with the Unix time with three decimals.
  const auto first_space = log.find(' ');
  ASSERT_NE(first_space, std::string::npos);
  // In a line such as 1700000000.123 started, the first space is at index 14 and the point at
  // index 10, four before it.
  EXPECT_EQ(log[first_space - 4], '.');
  std::filesystem::remove_all(dir);
}

TEST(DockController, ACollapsedStartShowsTheTabInEveryMode) {
  for (const Mode mode : {Mode::Sidecar, Mode::Overlay, Mode::Free}) {
    ControllerRig rig(mode);
    rig.c->collapsed = true;
    rig.shows(controller_lightroom(Rect{0, 100, 1600, 900}));
    rig.step();
    EXPECT_TRUE(rig.c->tab_shown) << static_cast<int>(mode);
    // No column is reported here, so the tab's top is 100 + 92 + 8 = 200, the same in the three
    // modes.
    EXPECT_EQ(rig.window().current, (Rect{1584, 200, 16, 112})) << static_cast<int>(mode);
  }
}

}  // namespace
