// The window tracker over a scripted backend and a clock the test moves: the
// path each snapshot takes, the main window's choice, the child windows, the
// held button, re-attaching, and the timers that wake the dock.
#include <gtest/gtest.h>

#include <memory>

#include "dock_tracker_double.hpp"
#include "parvel_ui/dock/tracker.hpp"
#include "parvel_ui/dock/window.hpp"

namespace parvel_ui::dock::tracker {
namespace {

using namespace std::chrono_literals;
using platform::TargetState;
using platform::TargetWindow;
using testing::ScriptedBackend;
using testing::ScriptedWindow;

// Most cases build a TrackerRig, change the scripted backend's plain fields, move `now` and take a
// snapshot, then compare the result and the backend's counters. The counters tell which path a
// snapshot took: `running_calls` grows on a full read, `window_calls` on a lookup of one window,
// `windows_of_calls` on a read of the application's list. The backend keeps the application's
// windows and the window list as separate data, so a case changes both halves or calls `move()`.
// The last cases check the timer queue, the coordinate flip and the debug texts without a rig.
constexpr std::int32_t tracked_pid = 42;
constexpr Element main_id = 7;
constexpr Element panel_id = 8;
constexpr Rect main_frame{100, 100, 1200, 800};
// Lies within the main frame, 950 right of and 40 below its origin; the shifted child frames
// expected further down keep that offset.
constexpr Rect panel_frame{1050, 140, 250, 700};

// Layer and alpha keep Listed's defaults, which the tests count on as a visible window at the
// normal level.
Listed tracked_entry(Element number, Rect bounds, bool on_screen = true) {
  Listed l;
  l.number = number;
  l.bounds = bounds;
  l.pid = tracked_pid;
  l.on_screen = on_screen;
  return l;
}

// Member order matters: the tracker is declared last and so destroyed first, while the queue and
// the clock it uses still exist. The clock and the listener capture `this`, so a rig must stay
// where it was built.
struct TrackerRig {
  Instant now = Instant{} + 100h;
  TimerQueue timers{{}, [this] { return now; }};
  // Borrowed: the tracker receives the owning pointer, so this must not be used once the tracker
  // is reset.
  ScriptedBackend* backend = nullptr;
  std::unique_ptr<Tracker> tracker;
  int woken = 0;

  TrackerRig() {
    auto b = std::make_unique<ScriptedBackend>();
    // Taken before the move below, which leaves `b` empty.
    backend = b.get();
    backend->pid = tracked_pid;
    backend->app_windows = {ScriptedWindow{main_id, true, false, false, main_frame},
                            ScriptedWindow{panel_id, false, false, false, panel_frame}};
    // Front to back, so the panel is the top window. The indices cross: `list[1]` is the main
    // window here, while in `app_windows` it is `[0]`.
    backend->list = {tracked_entry(panel_id, panel_frame), tracked_entry(main_id, main_frame)};
    tracker = std::make_unique<Tracker>("com.example.app", std::move(b), timers);
    tracker->set_listener([this] { ++woken; });
  }

  // Takes a new snapshot at each call, so it changes the counters and the tracker's state. Without
  // a window it records a failure and returns an empty value, because gtest's fatal assertions
  // cannot be used in a function that returns one.
  TargetWindow window() {
    const TargetState s = tracker->snapshot();
    EXPECT_NE(s.window(), nullptr) << platform::variant_name(s);
    return s.window() != nullptr ? *s.window() : TargetWindow{};
  }
  // Moves the clock and fires what is due. Cases that add to `now` directly leave the timers
  // unfired, so `woken` does not change through them.
  void pass(std::chrono::nanoseconds d) {
    now += d;
    timers.run_due();
  }
};

TEST(DockTracker, FirstSnapshotReadsTheApplicationThenTheWindowListServesUntil250Ms) {
  TrackerRig rig;
  const TargetWindow first = rig.window();
  EXPECT_EQ(rig.backend->running_calls, 1);
  EXPECT_EQ(first.frame, main_frame);
  EXPECT_EQ(first.id, main_id);
  EXPECT_EQ(first.top_id, panel_id);
  EXPECT_EQ(first.children, std::vector<Rect>{panel_frame});
  EXPECT_TRUE(first.on_screen);
  EXPECT_FALSE(first.modal);

  // Within 250 ms only the window list is asked, for the one window.
  rig.now += 249ms;
  // Kept as a base, so the check below counts the quick snapshot's lookup alone.
  const int window_calls = rig.backend->window_calls;
  const TargetWindow quick = rig.window();
  EXPECT_EQ(rig.backend->running_calls, 1);
  EXPECT_EQ(rig.backend->window_calls, window_calls + 1);
  EXPECT_EQ(quick, first);

  // 249 + 1 = 250 ms since the full read: the limit itself already counts as expired, and the
  // quick snapshot in between did not restart it.
  rig.now += 1ms;
  rig.window();
  EXPECT_EQ(rig.backend->running_calls, 2);
}

TEST(DockTracker, OtherNoticesForceAFullReadUnlessTheButtonIsHeld) {
  TrackerRig rig;
  rig.window();
  // The clock stands still here, so the second full read comes from the notice and not from the
  // 250 ms limit.
  rig.backend->notice(Notice::ApplicationActivated, 0);
  rig.window();
  EXPECT_EQ(rig.backend->running_calls, 2);

  rig.backend->button = true;
  rig.backend->notice(Notice::ApplicationDeactivated, 0);
  rig.window();
  EXPECT_EQ(rig.backend->running_calls, 2) << "a held button keeps the quick path";

  // Within 300 ms of the last held snapshot the quick path goes on, even late.
  rig.backend->app_active = true;
  rig.window();  // held and active: held_at is set
  rig.backend->button = false;
  // The last full read is now 299 ms old, past the 250 ms limit, so it is the held snapshot that
  // still keeps the quick path.
  rig.now += 299ms;
  rig.window();
  EXPECT_EQ(rig.backend->running_calls, 2);
  // 599 ms since the held snapshot and 300 ms since the quick one, so the grace period is over by
  // either count.
  rig.now += 300ms;
  rig.window();
  EXPECT_EQ(rig.backend->running_calls, 3);
}

TEST(DockTracker, MainWindowChangeAlwaysTakesTheFullPath) {
  TrackerRig rig;
  rig.window();
  // The held button that put off the deactivation notice in the case before must not put off this
  // one.
  rig.backend->button = true;
  rig.backend->notice(Notice::MainWindowChanged, main_id);
  rig.window();
  EXPECT_EQ(rig.backend->running_calls, 2);
}

TEST(DockTracker, MainWindowIsTheLargestStandardOrMinimisedOneLaterWinningTies) {
  // An empty `main` means that no window is expected.
  struct Case {
    const char* name;
    std::vector<ScriptedWindow> windows;
    std::optional<Element> main;
  };
  const Rect small{0, 0, 400, 300};
  const Rect big{0, 0, 800, 600};
  const Rect same{10, 10, 600, 400};
  // 400 x 600 and 600 x 400 both give 240000, a true tie between different shapes.
  const Rect turned{10, 10, 400, 600};
  // The last row guards the clamping of sizes: -900 x -900 would multiply to 810000 and win, but
  // counted as 0 it ties with the empty frame and the later window is taken.
  const std::vector<Case> cases{
      {"largest wins", {{1, true, false, false, small}, {2, true, false, false, big}}, 2},
      {"equal areas: the later", {{1, true, false, false, same}, {2, true, false, false, turned}}, 2},
      {"a palette is no candidate", {{1, false, false, false, big}, {2, true, false, false, small}}, 2},
      {"a minimised non-standard one is", {{1, false, true, false, big}, {2, true, false, false, small}}, 1},
      {"an unreadable frame is no candidate", {{1, true, false, false, std::nullopt}, {2, true, false, false, small}}, 2},
      {"only a palette: no window", {{1, false, false, false, big}}, std::nullopt},
      {"negative sizes count 0", {{1, true, false, false, Rect{0, 0, -900, -900}}, {2, true, false, false, Rect{}}}, 2},
  };
  for (const auto& c : cases) {
    TrackerRig rig;
    rig.backend->app_windows = c.windows;
    // With an empty list, the choice and the frame can come from the application's windows alone.
    rig.backend->list.clear();
    const TargetState s = rig.tracker->snapshot();
    if (!c.main) {
      // Index 1 is the state without a window; index 0 is what a snapshot gives when the
      // application is not running.
      EXPECT_EQ(s.kind.index(), 1U) << c.name;
      EXPECT_TRUE(rig.backend->watched.empty()) << c.name;
      continue;
    }
    ASSERT_NE(s.window(), nullptr) << c.name;
    // The choice is read from the watched set, which must hold the main window and nothing else.
    EXPECT_EQ(rig.backend->watched, std::set<Element>{*c.main}) << c.name;
  }
}

TEST(DockTracker, AMinimisedMainWindowStaysTheMainWindow) {
  TrackerRig rig;
  rig.window();
  rig.backend->app_windows[0].minimized = true;
  rig.backend->list[1].on_screen = false;
  rig.backend->notice(Notice::WindowMiniaturized, main_id);
  // Far short of 250 ms, so the minimised state must show without waiting for the next timed read.
  rig.now += 1ms;
  const TargetWindow w = rig.window();
  EXPECT_TRUE(w.minimized);
  EXPECT_EQ(w.frame, main_frame);
  EXPECT_EQ(rig.backend->watched, std::set<Element>{main_id});

  // Brought back, it is chosen again and both lists are read anew.
  rig.backend->app_windows[0].minimized = false;
  rig.backend->list[1].on_screen = true;
  const int reads = rig.backend->windows_of_calls;
  rig.backend->notice(Notice::WindowDeminiaturized, main_id);
  const TargetWindow back = rig.window();
  EXPECT_FALSE(back.minimized);
  EXPECT_TRUE(back.on_screen);
  EXPECT_EQ(rig.backend->windows_of_calls, reads + 1);
}

TEST(DockTracker, NoticesWakeTheListenerExceptAnotherWindowsMove) {
  TrackerRig rig;
  rig.window();
  const int woken = rig.woken;
  rig.backend->notice(Notice::Moved, panel_id);
  EXPECT_EQ(rig.woken, woken);
  rig.backend->notice(Notice::Moved, main_id);
  EXPECT_EQ(rig.woken, woken + 1);

  // Its own resize only wakes; another window's resize re-reads the list.
  int reads = rig.backend->windows_of_calls;
  rig.backend->notice(Notice::Resized, main_id);
  rig.window();
  EXPECT_EQ(rig.backend->windows_of_calls, reads);
  rig.backend->notice(Notice::Resized, panel_id);
  // Three wakes since the base: the main window's move, its resize and the panel's resize.
  EXPECT_EQ(rig.woken, woken + 3);
  rig.window();
  EXPECT_EQ(rig.backend->windows_of_calls, reads + 1);
  EXPECT_EQ(rig.backend->running_calls, 1) << "a resize alone keeps the quick path";
}

TEST(DockTracker, ChildrenFollowTheMainWindowAndAreReadAgainOnAResizeAfter33Ms) {
  TrackerRig rig;
  rig.window();
  const int reads = rig.backend->windows_of_calls;

  // A move on the quick path shifts the known children; the list is not read.
  const Rect moved{150, 120, 1200, 800};
  // The application's half still holds the old frame, so getting `moved` back shows that the quick
  // path takes the frame from the window list.
  rig.backend->list[1].bounds = moved;
  rig.now += 10ms;
  TargetWindow w = rig.window();
  EXPECT_EQ(w.frame, moved);
  // The main window went 50 right and 20 down, so the panel goes from (1050, 140) to (1100, 160).
  EXPECT_EQ(w.children, (std::vector<Rect>{Rect{1100, 160, 250, 700}}));
  EXPECT_EQ(rig.backend->windows_of_calls, reads);

  // A resize within 33 ms of the last read keeps the shifted children...
  const Rect wider{150, 120, 1300, 800};
  rig.backend->list[1].bounds = wider;
  rig.backend->list[0].bounds = Rect{1200, 160, 250, 700};
  // 20 ms since the children were last read.
  rig.now += 10ms;
  w = rig.window();
  EXPECT_EQ(rig.backend->windows_of_calls, reads);
  // ...and once 33 ms have passed since, they are read.
  rig.now += 33ms;
  w = rig.window();
  EXPECT_EQ(rig.backend->windows_of_calls, reads + 1);
  EXPECT_EQ(w.children, (std::vector<Rect>{Rect{1200, 160, 250, 700}}));
}

TEST(DockTracker, WindowListRulesForChildrenAndTheTopWindow) {
  TrackerRig rig;
  Listed floating = tracked_entry(20, Rect{0, 0, 50, 50});
  floating.layer = 3;
  Listed clear = tracked_entry(21, Rect{0, 0, 60, 60});
  clear.alpha = 0;
  Listed away = tracked_entry(22, Rect{0, 0, 70, 70}, false);
  // Within the matching tolerance of the main frame, but its area is 959520 against 960000, so the
  // main window wins and this one becomes a child.
  Listed near_copy = tracked_entry(23, Rect{100.4, 100, 1200, 799.6});  // smaller, also matches
  Listed other = tracked_entry(24, Rect{5, 5, 80, 80});
  // The double's `windows_of` filters by pid, so this entry is dropped before the tracker sees it.
  other.pid = 7;
  rig.backend->list = {floating, clear, away, near_copy, tracked_entry(main_id, main_frame), other,
                       tracked_entry(panel_id, panel_frame)};
  const TargetWindow w = rig.window();
  EXPECT_EQ(w.id, main_id) << "the larger of two matches";
  EXPECT_EQ(w.top_id, 23U) << "first visible entry at the normal level";
  EXPECT_EQ(w.children, (std::vector<Rect>{near_copy.bounds, panel_frame}));
}

TEST(DockTracker, AWindowThatLeftTheListGivesNoWindow) {
  TrackerRig rig;
  rig.window();
  // Both sources have to fail: other cases show that the application's frame or the list's bounds
  // alone is enough to give a window.
  rig.backend->list.clear();
  rig.backend->app_windows[0].frame.reset();  // the application cannot read it either
  rig.now += 300ms;
  EXPECT_EQ(rig.tracker->snapshot().kind.index(), 1U);
}

TEST(DockTracker, AnUnreadableFrameFallsBackToTheListsBoundsOfTheLastResult) {
  TrackerRig rig;
  rig.window();
  rig.backend->app_windows[0].frame.reset();
  const Rect moved{130, 100, 1200, 800};
  rig.backend->list[1].bounds = moved;
  rig.now += 300ms;
  const TargetWindow w = rig.window();
  EXPECT_EQ(w.frame, moved);
  // The panel's own entry still says 1050; 1080 comes from shifting the known child by the main
  // window's 30.
  EXPECT_EQ(w.children, (std::vector<Rect>{Rect{1080, 140, 250, 700}}));
}

TEST(DockTracker, ReattachesWhenTheApplicationRestartsAndDetachesWhenItQuits) {
  TrackerRig rig;
  rig.window();
  EXPECT_EQ(rig.tracker->attached_pid(), tracked_pid);

  rig.backend->pid.reset();
  rig.now += 300ms;
  EXPECT_EQ(rig.tracker->snapshot().kind.index(), 0U);
  EXPECT_EQ(rig.tracker->attached_pid(), std::nullopt);
  EXPECT_EQ(rig.backend->detaches, 1);
  // The double's `detach` leaves this set alone, so it is empty because the tracker unwatched the
  // window itself.
  EXPECT_TRUE(rig.backend->watched.empty());

  rig.backend->pid = 43;
  // The list is filtered by pid, so entries left at the old one would not be found after the
  // restart.
  for (auto& l : rig.backend->list) l.pid = 43;
  rig.now += 300ms;
  const TargetWindow w = rig.window();
  EXPECT_EQ(rig.tracker->attached_pid(), 43);
  EXPECT_EQ(rig.backend->attaches, 2);
  EXPECT_EQ(w.frame, main_frame);
}

TEST(DockTracker, AFailedAttachGivesNoWindowAndIsTriedAgain) {
  TrackerRig rig;
  rig.backend->attach_works = false;
  EXPECT_EQ(rig.tracker->snapshot().kind.index(), 1U);
  rig.backend->attach_works = true;
  rig.window();
  // The double counts failed attempts too. The clock has not moved, so the retry came with the
  // very next snapshot.
  EXPECT_EQ(rig.backend->attaches, 2);
}

TEST(DockTracker, AttachmentMadeWithoutPermissionIsRenewedOnceGranted) {
  TrackerRig rig;
  rig.backend->is_trusted = false;
  // `permission()` is true while the permission is missing, not while it is granted.
  EXPECT_TRUE(rig.tracker->permission());
  rig.window();
  rig.now += 300ms;
  rig.window();
  // The second full read keeps the attachment, since attaching again while still untrusted would
  // gain nothing.
  EXPECT_EQ(rig.backend->attaches, 1);
  rig.backend->is_trusted = true;
  EXPECT_FALSE(rig.tracker->permission());
  rig.now += 300ms;
  rig.window();
  EXPECT_EQ(rig.backend->attaches, 2);
}

TEST(DockTracker, PermissionSettingsOpenOnlyWhenThePromptDoesNotGrant) {
  TrackerRig rig;
  rig.tracker->open_permission_settings();
  EXPECT_EQ(rig.backend->prompts, 1);
  EXPECT_EQ(rig.backend->panes_opened, 1);
  // `is_trusted` stays true throughout, so the prompt's answer decides whether the pane opens.
  rig.backend->prompt_answer = true;
  rig.tracker->open_permission_settings();
  EXPECT_EQ(rig.backend->panes_opened, 1);
}

TEST(DockTracker, MovingWhileTheButtonIsHeldAndTheWindowLeftItsPlace) {
  TrackerRig rig;
  rig.window();
  rig.backend->button = true;
  // The first snapshot with the button down sets the frame that later ones are compared with.
  EXPECT_FALSE(rig.window().moving) << "the press itself";
  EXPECT_FALSE(rig.tracker->held_running()) << "neither active nor moving";

  Rect to = main_frame;
  // A single point away from the place of the press is enough.
  to.x += 1;
  rig.backend->move(main_id, to);
  rig.now += 5ms;
  TargetWindow w = rig.window();
  EXPECT_TRUE(w.moving);
  EXPECT_EQ(w.frame, to);
  EXPECT_TRUE(rig.tracker->held_running());

  // Back where it was at the press: not moving any more.
  rig.backend->move(main_id, main_frame);
  rig.now += 5ms;
  EXPECT_FALSE(rig.window().moving);

  rig.backend->move(main_id, to);
  rig.now += 5ms;
  EXPECT_TRUE(rig.window().moving);
  rig.backend->button = false;
  rig.now += 5ms;
  EXPECT_FALSE(rig.window().moving);
  EXPECT_FALSE(rig.tracker->held_running());

  // A fresh press starts from the frame at that press.
  rig.backend->button = true;
  rig.now += 5ms;
  EXPECT_FALSE(rig.window().moving);
}

TEST(DockTracker, TimersRunWhileTheyShouldAndWakeTheListener) {
  TrackerRig rig;
  EXPECT_TRUE(rig.tracker->poll_running());
  EXPECT_EQ(rig.timers.running(), 1U);
  rig.pass(249ms);
  EXPECT_EQ(rig.woken, 0);
  rig.pass(1ms);
  EXPECT_EQ(rig.woken, 1);

  rig.window();
  EXPECT_FALSE(rig.tracker->fast_running()) << "not moved yet";
  Rect to = main_frame;
  to.y += 40;
  rig.backend->move(main_id, to);
  rig.now += 1ms;
  const Instant moved_at = rig.now;
  rig.window();
  EXPECT_TRUE(rig.tracker->fast_running());
  const int before = rig.woken;
  // The poll is not due again before 500 ms and the clock is at 268 ms, so the one wake is the
  // fast timer's.
  rig.pass(17ms);
  EXPECT_EQ(rig.woken, before + 1);

  // The fast timer stops at the first snapshot 3 s after the last move.
  rig.now = moved_at + 2999ms;
  rig.window();
  EXPECT_TRUE(rig.tracker->fast_running());
  // Exactly 3000 ms after the move, where the timer must already stop.
  rig.now += 1ms;
  rig.window();
  EXPECT_FALSE(rig.tracker->fast_running());

  // Held while active; pause stops the fast and held timers, not the poll.
  rig.backend->button = true;
  rig.backend->app_active = true;
  // Going back to the old place is a move as well, so it starts the fast timer again.
  rig.backend->move(main_id, main_frame);
  rig.now += 1ms;
  rig.window();
  EXPECT_TRUE(rig.tracker->held_running());
  EXPECT_TRUE(rig.tracker->fast_running());
  rig.tracker->pause();
  EXPECT_FALSE(rig.tracker->held_running());
  EXPECT_FALSE(rig.tracker->fast_running());
  EXPECT_TRUE(rig.tracker->poll_running());

  // Nothing of the tracker stays on the queue when it goes.
  rig.window();
  // The poll outlived the pause, so the count of 0 shows that destroying the tracker stops its
  // timers.
  rig.tracker.reset();
  EXPECT_EQ(rig.timers.running(), 0U);
}

TEST(DockTracker, NotRunningStopsTheHeldTimer) {
  TrackerRig rig;
  rig.backend->button = true;
  rig.backend->app_active = true;
  rig.window();
  EXPECT_TRUE(rig.tracker->held_running());
  rig.backend->pid.reset();
  // Released, and 400 ms on, the snapshot is past both the held grace of 300 ms and the 250 ms
  // limit, so it reads the application in full and finds it gone.
  rig.backend->button = false;
  rig.now += 400ms;
  EXPECT_EQ(rig.tracker->snapshot().kind.index(), 0U);
  EXPECT_FALSE(rig.tracker->held_running());
}

TEST(DockTracker, AListenerReplacedFromInsideItselfIsNotCalledAgain) {
  TrackerRig rig;
  int second = 0;
  rig.tracker->set_listener([&] {
    ++rig.woken;
    // Replaces the function that is still running; the new listener must wait for the next poll
    // instead of being called in the same pass.
    rig.tracker->set_listener([&] { ++second; });
  });
  rig.pass(250ms);
  rig.pass(250ms);
  EXPECT_EQ(rig.woken, 1);
  EXPECT_EQ(second, 1);
}

TEST(DockTimerQueue, DueTimersFireOnceAPassAndStopsTakeEffectAtOnce) {
  Instant now{};
  std::vector<std::string> fired;
  TimerQueue q({}, [&] { return now; });
  const auto a = q.start(10ms, [&] { fired.push_back("a"); });
  // Declared before `start`, because the callback needs the id that `start` returns and reads it
  // by reference when it fires.
  platform::Timers::Id b = 0;
  b = q.start(10ms, [&] {
    fired.push_back("b");
    q.stop(b);
  });
  // Fires after `a` has had its turn in the same pass, so `a` is still recorded once before it is
  // stopped.
  q.start(10ms, [&] { q.stop(a); });
  EXPECT_EQ(q.next_due(), now + 10ms);
  now += 35ms;  // three periods late: each fires once
  q.run_due();
  EXPECT_EQ(fired.size(), 2U);
  EXPECT_EQ(q.running(), 1U);
  // The missed turns at 20 and 30 ms are dropped and the 10 ms rhythm is kept: the next is 40, not
  // 35 + 10 = 45.
  EXPECT_EQ(q.next_due(), Instant{} + 40ms);
  // Ids that name no running timer must be ignored; 0 is also what `b` holds before `start`
  // returns.
  q.stop(0);
  q.stop(12345);
}

TEST(DockTimerQueue, PostedTasksRunOnTheLoopsTurnAndWakeIt) {
  int wakes = 0, ran = 0;
  TimerQueue q([&] { ++wakes; });
  // Joining first makes the counters readable without a race, and shows that the wake belongs to
  // the post while the task itself waits for `run_due`.
  std::thread([&] { q.post([&] { ++ran; }); }).join();
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(ran, 0);
  // No timer was started, so the due time stems from the waiting task alone.
  EXPECT_TRUE(q.next_due().has_value());
  q.run_due();
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(q.next_due().has_value());
}

TEST(DockWindowFlip, BottomLeftAndTopLeftOriginsConvertThroughThePrimaryHeight) {
  struct Case {
    Rect in;
    double height;
    Rect out;
  };
  // The new y is height - y - the rectangle's own height: 900 - 0 - 50 = 850, and 900 - 850 - 50 =
  // 0 on the way back.
  const std::vector<Case> cases{
      {{0, 0, 100, 50}, 900, {0, 850, 100, 50}},
      {{10, 850, 100, 50}, 900, {10, 0, 100, 50}},
      // A secondary screen above the primary one lies at negative y.
      {{0, 900, 1440, 900}, 900, {0, -900, 1440, 900}},
      {{5, 5, 10, 10}, 0, {5, -15, 10, 10}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(window::flip(c.in, c.height), c.out);
    EXPECT_EQ(window::flip(c.out, c.height), c.in) << "the same formula goes back";
  }
  // A point has no height to subtract: 900 - 100 = 800.
  EXPECT_EQ(window::flip(platform::Point{3, 100}, 900), (platform::Point{3, 800}));
}

}  // namespace
}  // namespace parvel_ui::dock::tracker

namespace parvel_ui::dock::platform {
namespace {

TEST(DockPlatformTexts, StackingAndStateDebugTextsAsTheEventLogPrintsThem) {
  // The largest unsigned 64-bit number must print in full; passed through a signed type it would
  // come out as -1.
  const std::vector<std::pair<Stacking, std::string>> stackings{
      {Stacking{Stacking::Normal{}}, "Normal"},
      {Stacking{Stacking::Floating{}}, "Floating"},
      {Stacking{Stacking::Below{7}}, "Below(7)"},
      {Stacking{Stacking::Above{18446744073709551615ULL}}, "Above(18446744073709551615)"},
      {Stacking{Stacking::Hidden{}}, "Hidden"},
  };
  for (const auto& [s, text] : stackings) EXPECT_EQ(describe(s), text);
  // Equality has to compare the kind as well as the number: the same 7 below and above differs,
  // and so do 7 and 8 within one kind.
  EXPECT_NE((Stacking{Stacking::Below{7}}), (Stacking{Stacking::Above{7}}));
  EXPECT_NE((Stacking{Stacking::Below{7}}), (Stacking{Stacking::Below{8}}));
  EXPECT_EQ(variant_name(TargetState{TargetState::NotRunning{}}), "NotRunning");
  EXPECT_EQ(variant_name(TargetState{TargetState::NoWindow{}}), "NoWindow");
  EXPECT_EQ(variant_name(TargetState{TargetWindow{}}), "Window");
}

}  // namespace
}  // namespace parvel_ui::dock::platform
