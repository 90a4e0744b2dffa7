// The runner double the application's tests drive: a close goes ahead unless
// cancelled in the same frame, the exit hook runs once, repaints are
// recorded, and the second window draws only when windows are not embedded.
#include <gtest/gtest.h>

#include <thread>

#include "parvel_ui/gui/runner.hpp"
#include "tandel_testing/recording_textures.hpp"

namespace gui = parvel_ui::gui;

namespace {

// Drives a RecordingRunner with an app whose drawing each test swaps between frames through on_ui.
// The runner creates the app, each call to frame() feeds it one input, and runner.last() then
// shows what that frame asked for. The app counts its own logic and exit calls, so a test can tell
// whether a frame reached it after the run ended.
struct ScriptedApp final : gui::App {
  std::function<void(gui::Frame&)> on_ui;
  int exits = 0;
  int logic_calls = 0;
  std::vector<std::uint64_t> frame_numbers;
  void logic(gui::Frame& frame) override {
    ++logic_calls;
    frame_numbers.push_back(frame.input().frame_number);
  }
  void ui(gui::Frame& frame) override {
    if (on_ui) on_ui(frame);
  }
  void on_exit() override { ++exits; }
};

// The returned pointer is borrowed: ownership moves to the runner through the factory's return
// value. The tests read it after the run has ended, so the runner has to keep the app alive past
// its exit.
ScriptedApp* recording_start(gui::RecordingRunner& runner, gui::RepaintCallback* repaint = nullptr) {
  ScriptedApp* made = nullptr;
  runner.create([&](gui::Creation& creation) {
    if (repaint) *repaint = creation.repaint;
    auto app = std::make_unique<ScriptedApp>();
    made = app.get();
    return app;
  });
  return made;
}

gui::FrameInput recording_close_asked() {
  gui::FrameInput in;
  in.main.close_requested = true;
  return in;
}

}  // namespace

TEST(RecordingRunner, CloseGoesAheadUnlessCancelledAndExitRunsOnce) {
  tandel_testing::RecordingTextures textures;
  gui::RecordingRunner runner(textures);
  ScriptedApp* app = recording_start(runner);
  ASSERT_NE(app, nullptr);

  // Cancelled in the frame that saw it: the run goes on.
  app->on_ui = [](gui::Frame& f) {
    if (f.input().main.close_requested) f.send(gui::ViewportCommand::CancelClose);
  };
  EXPECT_TRUE(runner.frame(recording_close_asked()));
  EXPECT_EQ(runner.last().commands, std::vector{gui::ViewportCommand::CancelClose});
  EXPECT_EQ(app->exits, 0);

  // Not cancelled: the run ends and the exit hook runs once, later frames do nothing.
  app->on_ui = nullptr;
  EXPECT_FALSE(runner.frame(recording_close_asked()));
  EXPECT_FALSE(runner.running());
  EXPECT_EQ(app->exits, 1);
  EXPECT_FALSE(runner.frame());
  runner.exit();
  EXPECT_EQ(app->exits, 1);
  // Only the two close frames reached logic(): the frame asked for after the end added no number,
  // and numbering starts at 0.
  EXPECT_EQ(app->frame_numbers, (std::vector<std::uint64_t>{0, 1}));
}

TEST(RecordingRunner, CloseCommandEndsTheRunAndRepaintsAreRecorded) {
  tandel_testing::RecordingTextures textures;
  gui::RecordingRunner runner(textures);
  gui::RepaintCallback repaint;
  ScriptedApp* app = recording_start(runner, &repaint);
  ASSERT_TRUE(repaint);

  // The callback has to work from another thread as well as this one. Joining first means both
  // calls are counted before the check.
  std::thread([repaint] { repaint(); }).join();
  repaint();
  EXPECT_EQ(runner.repaint_calls(), 2U);

  // The shortest delay wins whatever the order: 2000, 100, then 500 ms leaves 100, so neither the
  // first nor the last request decides.
  app->on_ui = [](gui::Frame& f) {
    f.request_repaint_after(std::chrono::milliseconds(2000));
    f.request_repaint_after(std::chrono::milliseconds(100));
    f.request_repaint_after(std::chrono::milliseconds(500));
  };
  EXPECT_TRUE(runner.frame());
  EXPECT_EQ(runner.last().repaint_after, std::chrono::milliseconds(100));
  EXPECT_FALSE(runner.last().repaint);

  // Each frame's record starts empty.
  app->on_ui = [](gui::Frame& f) { f.request_repaint(); };
  EXPECT_TRUE(runner.frame());
  EXPECT_TRUE(runner.last().repaint);
  EXPECT_FALSE(runner.last().repaint_after);

  // Here the input asks for no close; the app's own command ends the run within the same frame.
  app->on_ui = [](gui::Frame& f) { f.send(gui::ViewportCommand::Close); };
  EXPECT_FALSE(runner.frame());
  EXPECT_EQ(app->exits, 1);
}

TEST(RecordingRunner, SecondWindowDrawsWithItsOwnInputOnlyWhenNotEmbedded) {
  // The same script runs both ways, so every difference in the checks below comes from the embeds
  // flag alone.
  for (const bool embeds : {false, true}) {
    SCOPED_TRACE(embeds);
    tandel_testing::RecordingTextures textures;
    gui::RecordingRunner runner(textures, embeds);
    ScriptedApp* app = recording_start(runner);
    int draws = 0;
    bool saw_close = false;
    bool show = true;
    app->on_ui = [&](gui::Frame& f) {
      EXPECT_EQ(f.embeds_viewports(), embeds);
      if (!show) return;
      gui::SecondWindow w;
      w.id = "picker";
      w.options.title = "Picker";
      f.show_window(w, [&](const gui::ViewportInput& in) {
        ++draws;
        saw_close = in.close_requested;
      });
      f.send_to("picker", gui::ViewportCommand::Focus);
    };
    gui::ViewportInput closing;
    closing.close_requested = true;
    // Set before the frame, because the window's draw callback reads its input while that frame
    // runs.
    runner.set_window_input("picker", closing);
    EXPECT_TRUE(runner.frame());
    // The request to show the window and the command sent to it are recorded in both modes; only
    // the drawing and the list of open windows depend on embedding.
    ASSERT_EQ(runner.last().windows.size(), 1U);
    EXPECT_EQ(runner.last().windows[0].options.title, "Picker");
    EXPECT_EQ(runner.last().window_commands.size(), 1U);
    EXPECT_EQ(draws, embeds ? 0 : 1);
    // The main window's input has no close request, so seeing one proves the callback got the
    // input set for "picker".
    EXPECT_EQ(saw_close, !embeds);
    EXPECT_EQ(runner.open_windows(), embeds ? std::vector<std::string>{} : std::vector<std::string>{"picker"});

    // A frame that does not show it closes it.
    show = false;
    EXPECT_TRUE(runner.frame());
    EXPECT_TRUE(runner.open_windows().empty());
  }
}
