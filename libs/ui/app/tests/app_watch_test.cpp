// The App following Lightroom Classic: a quiet window closes when Lightroom
// quits, a busy one stays and tells the dock, and a process that still exists
// is never taken for a quit.
#include <cerrno>
#include <deque>

#include <gtest/gtest.h>

#include "app/quit_exit.hpp"
#include "app_core_fixture.hpp"
#include "dock_double.hpp"

namespace {

using namespace app_core_fixture;
namespace st = parvel_ui::state;
namespace lr = parvel_ui::lightroom;

std::atomic<int> watch_exits{0};
void watch_record_exit(int) { ++watch_exits; }
const bool watch_exit_recorded = (app::set_quit_exit(&watch_record_exit), true);

struct WatchedLightroom final : lr::System {
  mutable std::deque<lr::Answer> answers;
  int errno_answer = ESRCH;
  lr::Answer lightroom() const override {
    if (answers.empty()) return lr::NotRunning{};
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
  int signal_zero(std::int64_t) const override { return errno_answer; }
};

struct WatchRig {
  std::shared_ptr<WatchedLightroom> lightroom = std::make_shared<WatchedLightroom>();
  std::shared_ptr<parvel_ui::testing_dock::RecordingController> dock;
  std::unique_ptr<AppRig> rig;

  explicit WatchRig(bool with_dock) {
    app::AppSetup setup;
    setup.lightroom = lightroom;
    if (with_dock) {
      dock = std::make_shared<parvel_ui::testing_dock::RecordingController>();
      setup.dock = dock;
    }
    rig = std::make_unique<AppRig>(std::move(setup));
    rig->app().state.busy.reset();  // the first chat has opened
  }
  // One frame 2 s after the last, with Lightroom answering `answer`.
  void check(lr::Answer answer) {
    lightroom->answers = {answer};
    rig->clock->advance(2s);
    rig->frame();
  }
};

TEST(AppWatch, AQuietWindowClosesWhenLightroomIsGone) {
  WatchRig w(false);
  testing::internal::CaptureStderr();
  w.check(lr::Running{4242});
  w.check(lr::NotRunning{});
  w.check(lr::NotRunning{});
  EXPECT_FALSE(w.rig->app().quitting);
  w.check(lr::NotRunning{});
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(w.rig->app().quitting);
  EXPECT_EQ(w.rig->runner.last().commands, std::vector<gui::ViewportCommand>{gui::ViewportCommand::Close});
  EXPECT_EQ(said,
            "parvel-window: Lightroom Classic answered not running; checking again\n"
            "parvel-window: Lightroom Classic quit (3 \"not running\" answers over 4 s, and process 4242 is gone), "
            "nothing under way: closing\n");
}

TEST(AppWatch, ABusyWindowStaysTellsTheDockAndWaitsForLightroomAgain) {
  WatchRig w(true);
  auto& app = w.rig->app();
  app.state.draft = "make it warmer";  // unsent words keep it open
  w.check(lr::Running{4242});
  w.check(lr::NotRunning{});
  w.check(lr::NotRunning{});
  const int updates_before = static_cast<int>(std::count(w.dock->calls.begin(), w.dock->calls.end(), "update"));
  testing::internal::CaptureStderr();
  w.check(lr::NotRunning{});
  EXPECT_NE(testing::internal::GetCapturedStderr().find("staying open for what is under way or unsent"),
            std::string::npos);
  EXPECT_FALSE(app.quitting);
  EXPECT_TRUE(w.dock->lightroom_closed);
  EXPECT_FALSE(app.lightroom_closed_due);
  EXPECT_GT(std::count(w.dock->calls.begin(), w.dock->calls.end(), "update"), updates_before);
  EXPECT_GE(w.dock->doubles->repaints, 1);

  // The watch was reset: with the words gone, more "not running" answers do not close it.
  app.state.draft.clear();
  for (int i = 0; i < 5; ++i) w.check(lr::NotRunning{});
  EXPECT_FALSE(app.quitting);
  // Lightroom runs and quits again: now the quiet window follows it.
  w.check(lr::Running{5151});
  for (int i = 0; i < 3; ++i) w.check(lr::NotRunning{});
  EXPECT_TRUE(app.quitting);
}

// Words typed while no photo shows land in the message box as its text: they
// are unsent words the photographer sees, so the window stays for them as it
// does for any draft. Cleared there, the window follows Lightroom out again.
TEST(AppWatch, WordsTypedWithoutAPhotoShowInTheBoxAndKeepTheWindowOpen) {
  WatchRig w(false);
  auto& app = w.rig->app();
  app.state.session.photo.reset();
  w.check(lr::Running{4242});
  const auto type = [&](std::vector<gui::InputEvent> events) {
    gui::FrameInput typed;
    typed.main.focused = true;
    typed.main.inner = gui::Rect{0, 0, 560, 760};
    typed.events = std::move(events);
    w.rig->runner.frame(typed);
    w.rig->frame();
  };
  type({gui::TextInput{"make it warmer"}});
  ASSERT_EQ(app.state.draft, "make it warmer") << "shown in the box";
  ASSERT_FALSE(app.at_rest());
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) w.check(lr::NotRunning{});
  EXPECT_NE(testing::internal::GetCapturedStderr().find("staying open for what is under way or unsent"),
            std::string::npos);
  EXPECT_FALSE(app.quitting);

  type({gui::KeyEvent{gui::Key::A, true, false, gui::Mods{.command = true}}});
  type({gui::KeyEvent{gui::Key::Backspace, true, false, {}}});
  ASSERT_EQ(app.state.draft, "") << "cleared in the box";
  w.check(lr::Running{5151});
  for (int i = 0; i < 3; ++i) w.check(lr::NotRunning{});
  EXPECT_TRUE(app.quitting);
}

TEST(AppWatch, ABorrowedDockIsToldOnceItIsFree) {
  WatchRig w(true);
  auto& app = w.rig->app();
  app.state.draft = "x";
  w.check(lr::Running{4242});
  w.check(lr::NotRunning{});
  w.check(lr::NotRunning{});
  {
    parvel_ui::dock::controller::Controller::Borrow held(w.dock.get());
    w.check(lr::NotRunning{});
    EXPECT_TRUE(app.lightroom_closed_due);
    EXPECT_FALSE(w.dock->lightroom_closed);
  }
  w.rig->frame();
  EXPECT_FALSE(app.lightroom_closed_due);
  EXPECT_TRUE(w.dock->lightroom_closed);
}

TEST(AppWatch, AProcessThatStillExistsIsNotAQuitAndIsSaidOnce) {
  WatchRig w(false);
  w.lightroom->errno_answer = EPERM;
  w.check(lr::Running{4242});
  testing::internal::CaptureStderr();
  for (int i = 0; i < 6; ++i) w.check(lr::NotRunning{});
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(w.rig->app().quitting);
  const std::string line =
      "parvel-window: Lightroom Classic answered not running, but its process 4242 runs: not a quit\n";
  ASSERT_NE(said.find(line), std::string::npos);
  EXPECT_EQ(said.find(line), said.rfind(line));
}

TEST(AppWatch, ChecksEveryTwoSecondsAndAtOnceWhenTheDockSawLightroomGo) {
  WatchRig w(true);
  w.check(lr::Running{4242});
  EXPECT_EQ(w.rig->runner.last().repaint_after, 2000ms);
  // A second later nothing is asked.
  w.lightroom->answers = {lr::NotRunning{}};
  w.rig->clock->advance(1s);
  w.rig->frame();
  EXPECT_EQ(w.lightroom->answers.size(), 1U);
  w.dock->lightroom_gone = true;
  w.rig->frame();
  EXPECT_TRUE(w.lightroom->answers.empty());
}

}  // namespace
