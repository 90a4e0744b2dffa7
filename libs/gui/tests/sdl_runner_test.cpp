// The SDL runner on an Xvfb display of the test's own: it sleeps until asked
// (a repaint from another thread, an instant a frame asked for), draws the
// second window in the same frame, sees close requests and keeps ImGui's
// layout file. Skipped only when Xvfb is not installed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <cfloat>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "parvel_ui/gui/harness.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/runner.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "x_screen.hpp"

namespace gui = parvel_ui::gui;
using namespace std::chrono_literals;

namespace {

// An App whose two frame callbacks are the test's.
struct SdlTestApp final : gui::App {
  std::function<void(gui::Frame&)> on_logic;
  std::function<void(gui::Frame&)> on_ui;
  std::function<void()> on_exit_hook;
  void logic(gui::Frame& f) override {
    if (on_logic) on_logic(f);
  }
  void ui(gui::Frame& f) override {
    if (on_ui) on_ui(f);
  }
  void on_exit() override {
    if (on_exit_hook) on_exit_hook();
  }
  gui::Color clear_color() const override { return gui::Color{20, 40, 90, 255}; }
};

gui::RunOptions sdl_test_options() {
  gui::RunOptions o;
  o.app_name = "Parvel";
  o.window.title = "Parvel test";
  o.window.width = 320;
  o.window.height = 240;
  o.window.position = std::pair{10.0F, 10.0F};
  return o;
}

// Runs the app made by `make` to its end; false when there is no display.
bool sdl_run(const gui::RunOptions& options, const std::function<void(SdlTestApp&, gui::Creation&)>& make) {
  auto result = gui::run_native(options, [&](gui::Creation& creation) {
    gui::TestDisplay::pin_graphics_libraries();
    auto app = std::make_unique<SdlTestApp>();
    make(*app, creation);
    return app;
  });
  EXPECT_TRUE(result) << (result ? "" : result.error().message);
  return result.has_value();
}

std::unique_ptr<gui::TestDisplay> sdl_display() {
  auto display = gui::TestDisplay::start();
  if (!display) ADD_FAILURE() << display.error().message;
  return display ? std::move(*display) : nullptr;
}

SDL_Window* sdl_window_titled(const std::string& title) {
  for (Uint32 id = 1; id < 64; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && title == SDL_GetWindowTitle(w)) return w;
  }
  return nullptr;
}

void sdl_push_close(SDL_Window* w) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = SDL_GetWindowID(w);
  SDL_PushEvent(&e);
}

}  // namespace

TEST(SdlRunner, RepaintFromAnotherThreadWakesTheWait) {
  if (!gui::Harness::display_server_available()) GTEST_SKIP() << "Xvfb is not installed";
  auto display = sdl_display();
  ASSERT_TRUE(display);

  std::atomic<int> frames{0};
  std::atomic<int> signals{0};
  std::atomic<bool> done{false};
  std::thread waker;
  std::vector<std::chrono::milliseconds> delays;
  std::vector<gui::RunnerClock::time_point> signalled;
  std::mutex lock;
  gui::RepaintCallback kept;
  sdl_run(sdl_test_options(), [&](SdlTestApp& app, gui::Creation& creation) {
    gui::RepaintCallback repaint = creation.repaint;
    kept = repaint;
    // Three repaints, 300 ms apart; nothing else asks for a frame.
    waker = std::thread([&, repaint] {
      for (int i = 0; i < 3 && !done; ++i) {
        std::this_thread::sleep_for(300ms);
        {
          std::lock_guard guard(lock);
          signalled.push_back(gui::RunnerClock::now());
        }
        signals.fetch_add(1);
        repaint();
      }
    });
    app.on_ui = [&](gui::Frame& f) {
      ++frames;
      int seen = 0;
      {
        // Each repaint asked for since the last frame; on a loaded machine
        // two can fall before one frame, which then answers both.
        std::lock_guard guard(lock);
        seen = static_cast<int>(signalled.size());
        for (std::size_t i = delays.size(); i < signalled.size(); ++i)
          delays.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(gui::RunnerClock::now() - signalled[i]));
      }
      if (seen == 3) f.send(gui::ViewportCommand::Close);
      // A runner that missed the wake-up still ends, 2 s late.
      f.request_repaint_after(2000ms);
    };
  });
  done = true;
  waker.join();
  // Threads outlive the run and may still call it: nothing happens.
  std::thread(kept).join();
  ASSERT_EQ(delays.size(), 3U);
  for (auto d : delays) EXPECT_LT(d, 1000ms);
  // A first frame or two (window mapping, font atlas) and one per repaint:
  // a runner that polled would have drawn hundreds over 0.9 s.
  EXPECT_GE(frames.load(), 3);
  EXPECT_LE(frames.load(), 12);
}

TEST(SdlRunner, AskedRepaintInstantIsHonouredWithoutBusyLooping) {
  if (!gui::Harness::display_server_available()) GTEST_SKIP() << "Xvfb is not installed";
  auto display = sdl_display();
  ASSERT_TRUE(display);

  std::vector<gui::RunnerClock::time_point> times;
  std::vector<std::uint64_t> numbers;
  sdl_run(sdl_test_options(), [&](SdlTestApp& app, gui::Creation&) {
    app.on_logic = [&](gui::Frame& f) {
      times.push_back(gui::RunnerClock::now());
      numbers.push_back(f.input().frame_number);
    };
    app.on_ui = [&](gui::Frame& f) {
      // The later of two asks does not delay the earlier one.
      f.request_repaint_after(1000ms);
      f.request_repaint_after(100ms);
      if (times.back() - times.front() >= 1000ms) f.send(gui::ViewportCommand::Close);
    };
  });
  ASSERT_GE(times.size(), 2U);
  // About ten frames over a second (fewer on a loaded machine); events of the
  // window's mapping may add a few.
  EXPECT_GE(times.size(), 5U);
  EXPECT_LE(times.size(), 16U);
  for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], i);
  int early = 0;
  for (std::size_t i = 1; i < times.size(); ++i) early += (times[i] - times[i - 1] < 90ms) ? 1 : 0;
  EXPECT_LE(early, 4);
}

TEST(SdlRunner, SecondWindowDrawsInTheSameFrameAndClosesAreSeen) {
  if (!gui::Harness::display_server_available()) GTEST_SKIP() << "Xvfb is not installed";
  auto display = sdl_display();
  ASSERT_TRUE(display);

  int frame = 0;
  bool show_second = true;
  int second_draws = 0;
  int second_close_seen = 0;
  int main_close_seen = 0;
  int exits = 0;
  bool separate_context = false;
  bool shared_atlas = false;
  std::optional<gui::Rect> second_inner;
  std::vector<std::uint8_t> shot;
  sdl_run(sdl_test_options(), [&](SdlTestApp& app, gui::Creation& creation) {
    gui::Kit* kit = &creation.kit;
    app.on_exit_hook = [&] { ++exits; };
    app.on_ui = [&, kit](gui::Frame& f) {
      ++frame;
      ImGuiContext* main_context = ImGui::GetCurrentContext();
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(200, 80));
      ImGui::Begin("Main side");
      ImGui::TextUnformatted("Chat window");
      ImGui::End();
      if (f.input().main.close_requested) {
        // The first close is cancelled (docked windows collapse instead).
        if (++main_close_seen == 1) f.send(gui::ViewportCommand::CancelClose);
      }
      if (show_second) {
        gui::SecondWindow w;
        w.id = "parvel point picker";
        w.options.title = "Picker test";
        w.options.width = 300;
        w.options.height = 200;
        w.options.min_width = 100;
        w.options.min_height = 100;
        w.options.position = std::pair{400.0F, 10.0F};
        f.show_window(w, [&](const gui::ViewportInput& in) {
          ++second_draws;
          separate_context = ImGui::GetCurrentContext() != main_context;
          shared_atlas = ImGui::GetIO().Fonts == kit->context()->IO.Fonts;
          second_inner = in.inner;
          ImGui::SetNextWindowPos(ImVec2(0, 0));
          ImGui::SetNextWindowSize(ImVec2(300, 200));
          ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(200, 30, 30, 255));
          ImGui::Begin("Picker side", nullptr, ImGuiWindowFlags_NoDecoration);
          ImGui::TextUnformatted("Point picker");
          ImGui::End();
          ImGui::PopStyleColor();
          if (in.close_requested) {
            ++second_close_seen;
            show_second = false;
          }
        });
        // The drawing context is the main one again.
        EXPECT_EQ(ImGui::GetCurrentContext(), main_context);
      }
      f.request_repaint_after(50ms);
      if (frame == 6) shot = sdl_screen_shot(720, 260);
      if (frame == 8) sdl_push_close(sdl_window_titled("Picker test"));
      if (frame == 12) {
        EXPECT_EQ(sdl_window_titled("Picker test"), nullptr);
        sdl_push_close(sdl_window_titled("Parvel test"));
      }
      if (frame == 14) sdl_push_close(sdl_window_titled("Parvel test"));
      if (frame > 40) f.send(gui::ViewportCommand::Close);  // a stuck run still ends
    };
  });
  EXPECT_TRUE(separate_context);
  EXPECT_TRUE(shared_atlas);
  ASSERT_TRUE(second_inner);
  EXPECT_EQ(second_inner->w, 300);
  EXPECT_EQ(second_inner->h, 200);
  EXPECT_GE(second_draws, 8);
  EXPECT_EQ(second_close_seen, 1);
  EXPECT_EQ(main_close_seen, 2);
  EXPECT_LT(frame, 20);
  EXPECT_EQ(exits, 1);

  // Both windows reached the screen: the main one's clear colour and the
  // picker's red panel, with text on each.
  ASSERT_EQ(shot.size(), 720U * 260 * 4);
  auto at = [&](int x, int y) {
    const auto* p = &shot[(static_cast<std::size_t>(y) * 720 + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(at(300, 200), (std::array<int, 3>{20, 40, 90}));
  EXPECT_EQ(at(600, 150), (std::array<int, 3>{200, 30, 30}));
  // A look at both windows: build/screens/runner-two-windows.png.
  const auto png = std::filesystem::path(TANDEL_SOURCE_DIR) / "build" / "screens" / "runner-two-windows.png";
  std::error_code ec;
  std::filesystem::create_directories(png.parent_path(), ec);
  EXPECT_TRUE(tandel_reports::files::write_atomic(png, gui::encode_png(shot, 720, 260)));
}

// A click in the second window reaches the views drawing it, and only them;
// the main window's views read their own events again once it has drawn.
TEST(SdlRunner, EachWindowsViewsReadTheirOwnEvents) {
  if (!gui::Harness::display_server_available()) GTEST_SKIP() << "Xvfb is not installed";
  auto display = sdl_display();
  ASSERT_TRUE(display);
  const auto press_in = [](SDL_Window* w, int x) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(w);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = x;
    e.button.y = 20;
    SDL_PushEvent(&e);
  };
  const auto presses_at = [](gui::Kit& kit, std::vector<float>& seen) {
    for (const auto& event : kit.frame_events().events())
      if (const auto* b = std::get_if<gui::PointerButton>(&event); b && b->pressed) seen.push_back(b->x);
  };
  int frame = 0;
  std::vector<float> main_seen, second_seen, main_after;
  sdl_run(sdl_test_options(), [&](SdlTestApp& app, gui::Creation& creation) {
    gui::Kit* kit = &creation.kit;
    app.on_ui = [&, kit](gui::Frame& f) {
      ++frame;
      presses_at(*kit, main_seen);
      gui::SecondWindow w;
      w.id = "parvel point picker";
      w.options.title = "Picker events";
      w.options.width = 200;
      w.options.height = 100;
      w.options.position = std::pair{400.0F, 10.0F};
      f.show_window(w, [&](const gui::ViewportInput&) {
        // The views find the kit through the drawing context, as they do in the main window.
        gui::Kit* current = gui::Kit::current();
        EXPECT_EQ(current, kit);
        if (current) presses_at(*current, second_seen);
      });
      presses_at(*kit, main_after);
      f.request_repaint_after(30ms);
      if (frame == 4) {
        press_in(sdl_window_titled("Picker events"), 77);
        press_in(sdl_window_titled("Parvel test"), 33);
      }
      if (frame > 10) f.send(gui::ViewportCommand::Close);
    };
  });
  EXPECT_EQ(second_seen, std::vector<float>{77});
  EXPECT_EQ(main_seen, std::vector<float>{33});
  EXPECT_EQ(main_after, std::vector<float>{33});
}

// The real button held down over the second window is that window's alone:
// the main window's ImGui context, drawn in the same frames, never sees it
// down (SDL's state of the buttons is shared by every window).
TEST(SdlRunner, APressInOneWindowIsNotSeenByTheOther) {
  if (!gui::Harness::display_server_available()) GTEST_SKIP() << "Xvfb is not installed";
  auto display = sdl_display();
  ASSERT_TRUE(display);
  int frame = 0;
  int main_down = 0, second_down = 0;
  sdl_run(sdl_test_options(), [&](SdlTestApp& app, gui::Creation&) {
    app.on_ui = [&](gui::Frame& f) {
      ++frame;
      if (ImGui::GetIO().MouseDown[0]) ++main_down;
      gui::SecondWindow w;
      w.id = "parvel point picker";
      w.options.title = "Picker press";
      w.options.width = 200;
      w.options.height = 100;
      w.options.position = std::pair{400.0F, 10.0F};
      f.show_window(w, [&](const gui::ViewportInput&) {
        if (ImGui::GetIO().MouseDown[0]) ++second_down;
      });
      // The second window's middle on the screen; held for six frames.
      if (frame == 4) sdl_x_pointer(500, 60, std::nullopt);
      if (frame == 6) sdl_x_pointer(500, 60, true);
      if (frame == 12) sdl_x_pointer(500, 60, false);
      f.request_repaint_after(30ms);
      if (frame >= 16) f.send(gui::ViewportCommand::Close);
    };
  });
  EXPECT_GE(second_down, 3);
  EXPECT_EQ(main_down, 0);
}

// A held drag follows the real pointer in every frame, also in frames that
// bring no move: the pointer stays where the window's last event put it
// (SDL's global pointer, which ImGui's backend polls, stays at the press
// point when the pointer is warped, as remote desktops move it; here every
// move is a warp). With the picker's window open, which SDL gave the
// keyboard focus as it showed, SDL reports the drag to that window; it is
// still the main window's. Once the pointer has gone elsewhere it is off the
// main window (and on the picker's where it went).
TEST(SdlRunner, APointerHeldDownFollowsEveryMoveUntilItLeaves) {
  if (!gui::Harness::display_server_available()) GTEST_SKIP() << "Xvfb is not installed";
  auto display = sdl_display();
  ASSERT_TRUE(display);
  // The main window's client area starts at (10, 10) on the screen, the
  // picker's at (400, 10): no window manager moves them.
  const auto moved_to = [](int k) { return ImVec2(50.0F + 20.0F * static_cast<float>(k), 50.0F + 10.0F * k); };
  for (const bool picker : {false, true}) {
    SCOPED_TRACE(picker ? "the picker's window open" : "the main window alone");
    int frame = 0;
    std::vector<ImVec2> held;  // the main window's pointer in each frame with the button down
    ImVec2 main_last, second_last;
    bool second_down = false;
    sdl_run(sdl_test_options(), [&](SdlTestApp& app, gui::Creation&) {
      app.on_ui = [&](gui::Frame& f) {
        ++frame;
        const ImGuiIO& io = ImGui::GetIO();
        if (io.MouseDown[0]) held.push_back(io.MousePos);
        main_last = io.MousePos;
        if (picker) {
          gui::SecondWindow w;
          w.id = "parvel point picker";
          w.options.title = "Picker pointer";
          w.options.width = 200;
          w.options.height = 100;
          w.options.position = std::pair{400.0F, 10.0F};
          f.show_window(w, [&](const gui::ViewportInput&) {
            second_last = ImGui::GetIO().MousePos;
            second_down = second_down || ImGui::GetIO().MouseDown[0];
          });
        }
        // Pressed at (50, 50), then five moves three frames apart, released.
        const auto at = [](ImVec2 p) { return std::pair{10 + static_cast<int>(p.x), 10 + static_cast<int>(p.y)}; };
        if (frame == 4) sdl_x_warp(at(moved_to(0)).first, at(moved_to(0)).second);
        if (frame == 6) sdl_x_pointer(at(moved_to(0)).first, at(moved_to(0)).second, true);
        for (int k = 1; k <= 5; ++k)
          if (frame == 6 + 3 * k) sdl_x_warp(at(moved_to(k)).first, at(moved_to(k)).second);
        if (frame == 24) sdl_x_pointer(at(moved_to(5)).first, at(moved_to(5)).second, false);
        if (frame == 27) sdl_x_warp(500, 60);
        f.request_repaint_after(30ms);
        if (frame >= 32) f.send(gui::ViewportCommand::Close);
      };
    });
    // Held over some fifteen frames, most of them without an event; the
    // pointer goes only forward along the moves and never back to the press.
    ASSERT_GE(held.size(), 12U);
    EXPECT_EQ(held.front().x, moved_to(0).x);
    int reached = 0;
    for (std::size_t i = 0; i < held.size(); ++i) {
      int k = -1;
      for (int j = 0; j <= 5; ++j)
        if (held[i].x == moved_to(j).x && held[i].y == moved_to(j).y) k = j;
      EXPECT_GE(k, reached) << "frame " << i << " of the drag: the pointer at " << held[i].x << "," << held[i].y;
      reached = std::max(reached, k);
    }
    EXPECT_EQ(reached, 5);
    EXPECT_EQ(held.back().x, moved_to(5).x);
    EXPECT_LE(main_last.x, -FLT_MAX / 2) << "the pointer went off the main window";
    if (picker) {
      EXPECT_FALSE(second_down) << "the drag was never the picker's";
      EXPECT_EQ(second_last.x, 100.0F);
      EXPECT_EQ(second_last.y, 50.0F);
    }
  }
}

// A drag let go outside the window is let go where the release was, also
// when the window has not the keyboard (SDL then does not capture the
// pointer, and the window hears that it left and then only the release):
// ImGui reads the frame's pointer as the place let go (the strength handle
// takes its value there). The frame after it, the pointer is off the window.
TEST(SdlRunner, ADragLetGoOutsideTheWindowIsLetGoWhereTheReleaseWas) {
  if (!gui::Harness::display_server_available()) GTEST_SKIP() << "Xvfb is not installed";
  auto display = sdl_display();
  ASSERT_TRUE(display);
  // The window's client area starts at (10, 10) on the screen and is 320
  // wide: no window manager moves it; the keyboard goes to the root window.
  int frame = 0;
  std::optional<ImVec2> released_at;
  ImVec2 last;
  sdl_run(sdl_test_options(), [&](SdlTestApp& app, gui::Creation&) {
    app.on_ui = [&](gui::Frame& f) {
      ++frame;
      const ImGuiIO& io = ImGui::GetIO();
      if (io.MouseReleased[0]) released_at = io.MousePos;
      last = io.MousePos;
      if (frame == 3) sdl_x_focus_root();
      if (frame == 4) sdl_x_warp(60, 60);
      if (frame == 6) sdl_x_pointer(60, 60, true);
      if (frame == 9) sdl_x_warp(150, 60);
      if (frame == 12) sdl_x_warp(400, 60);
      if (frame == 15) sdl_x_pointer(400, 60, false);
      f.request_repaint_after(30ms);
      if (frame >= 21) f.send(gui::ViewportCommand::Close);
    };
  });
  ASSERT_TRUE(released_at) << "the release reached the window";
  // Uncaptured, SDL keeps the pointer at the window's edge: let go there, on
  // the side it went out, not off the window.
  EXPECT_GE(released_at->x, 319.0F);
  EXPECT_EQ(released_at->y, 50.0F);
  EXPECT_LE(last.x, -FLT_MAX / 2) << "then the pointer is off the window";
}

// A window moved under a still pointer (docking follows Lightroom's window)
// finds the pointer where it now is over it, with no move of the pointer's
// own: what it hovers, and what a click there presses, is what is under the
// pointer (SDL places the click where the pointer last moved, in the window
// as it was then).
TEST(SdlRunner, AWindowMovedUnderAStillPointerFindsItWhereItIs) {
  if (!gui::Harness::display_server_available()) GTEST_SKIP() << "Xvfb is not installed";
  auto display = sdl_display();
  ASSERT_TRUE(display);
  int frame = 0;
  std::vector<ImVec2> seen;
  std::optional<ImVec2> clicked_at, kit_pressed_at, kit_released_at;
  sdl_run(sdl_test_options(), [&](SdlTestApp& app, gui::Creation& creation) {
    gui::Kit* kit = &creation.kit;
    app.on_ui = [&, kit](gui::Frame& f) {
      ++frame;
      const ImGuiIO& io = ImGui::GetIO();
      seen.push_back(io.MousePos);
      if (io.MouseClicked[0]) clicked_at = io.MouseClickedPos[0];
      for (const auto& event : kit->frame_events().events())
        if (const auto* b = std::get_if<gui::PointerButton>(&event))
          (b->pressed ? kit_pressed_at : kit_released_at) = ImVec2(b->x, b->y);
      if (frame == 4) sdl_x_warp(100, 60);
      if (frame == 8) SDL_SetWindowPosition(sdl_window_titled("Parvel test"), 40, 20);
      if (frame == 14) sdl_x_button(true);
      if (frame == 17) sdl_x_button(false);
      f.request_repaint_after(30ms);
      if (frame >= 21) f.send(gui::ViewportCommand::Close);
    };
  });
  ASSERT_GE(seen.size(), 21U);
  EXPECT_EQ(seen[6].x, 90.0F) << "at (10, 10) on the screen";
  EXPECT_EQ(seen[6].y, 50.0F);
  EXPECT_EQ(seen[13].x, 60.0F) << "at (40, 20)";
  EXPECT_EQ(seen[13].y, 40.0F);
  EXPECT_EQ(seen.back().x, 60.0F) << "and there after the click";
  EXPECT_EQ(seen.back().y, 40.0F);
  for (const auto& [what, at] : {std::pair{"ImGui's click", clicked_at}, std::pair{"the kit's press", kit_pressed_at},
                                 std::pair{"the kit's release", kit_released_at}}) {
    ASSERT_TRUE(at) << what;
    EXPECT_EQ(at->x, 60.0F) << what;
    EXPECT_EQ(at->y, 40.0F) << what;
  }
}

// A press and its release that reach the runner together (a quick tap, or a
// frame that took long) still click the button under them at once: ImGui
// looks at the buttons once a frame, so each change gets a frame of its own,
// and nothing else has to ask for one. The pointer itself is elsewhere: the
// events say where they happened.
TEST(SdlRunner, APressAndReleaseBetweenTwoFramesClickAtOnce) {
  if (!gui::Harness::display_server_available()) GTEST_SKIP() << "Xvfb is not installed";
  auto display = sdl_display();
  ASSERT_TRUE(display);
  const auto button_event = [](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(sdl_window_titled("Parvel test"));
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  };
  int frame = 0;
  int clicks = 0;
  std::optional<gui::RunnerClock::time_point> pushed, clicked;
  std::vector<bool> down;  // ImGui's left button, frame by frame from the push on
  sdl_run(sdl_test_options(), [&](SdlTestApp& app, gui::Creation&) {
    app.on_ui = [&](gui::Frame& f) {
      ++frame;
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(320, 240));
      ImGui::Begin("Buttons", nullptr, ImGuiWindowFlags_NoDecoration);
      ImGui::SetCursorScreenPos(ImVec2(40, 40));
      if (ImGui::Button("Press me", ImVec2(100, 40)) && !clicked) {
        ++clicks;
        clicked = gui::RunnerClock::now();
      }
      ImGui::End();
      if (pushed) down.push_back(ImGui::GetIO().MouseDown[0]);
      if (frame == 4) {
        // Both wait in the queue when this frame ends.
        button_event(SDL_MOUSEBUTTONDOWN, 90, 60);
        button_event(SDL_MOUSEBUTTONUP, 90, 60);
        pushed = gui::RunnerClock::now();
      }
      // The first frames settle the window; after the push only a late
      // timer asks, which ends a run that missed the click.
      if (!pushed) f.request_repaint_after(30ms);
      else if (clicked || down.size() >= 4) f.send(gui::ViewportCommand::Close);
      else f.request_repaint_after(1500ms);
    };
  });
  EXPECT_EQ(clicks, 1);
  ASSERT_TRUE(pushed && clicked);
  EXPECT_LT(*clicked - *pushed, 1000ms);
  // Down in one frame, up in the next.
  ASSERT_GE(down.size(), 2U);
  EXPECT_TRUE(down[0]);
  EXPECT_FALSE(down[1]);
}

// A move that reaches the runner together with a press or a release (a
// quick start of a drag, a click let go on the way elsewhere) waits for the
// next frame: ImGui takes the place of a press, and what a release lets go
// over, from the frame's one pointer position, which is where the button went.
TEST(SdlRunner, APressOrReleaseIsSeenWhereItWasWhenAMoveCameWithIt) {
  if (!gui::Harness::display_server_available()) GTEST_SKIP() << "Xvfb is not installed";
  auto display = sdl_display();
  ASSERT_TRUE(display);
  // The window's client area starts at (10, 10) on the screen: no window
  // manager moves it.
  int frame = 0;
  int clicks = 0;
  std::optional<ImVec2> pressed_at;
  std::vector<ImVec2> held;  // the pointer in each frame with the button down
  sdl_run(sdl_test_options(), [&](SdlTestApp& app, gui::Creation&) {
    app.on_ui = [&](gui::Frame& f) {
      ++frame;
      const ImGuiIO& io = ImGui::GetIO();
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(320, 240));
      ImGui::Begin("Buttons", nullptr, ImGuiWindowFlags_NoDecoration);
      ImGui::SetCursorScreenPos(ImVec2(40, 40));
      if (ImGui::Button("Press me", ImVec2(100, 40))) ++clicks;
      ImGui::End();
      if (io.MouseClicked[0]) pressed_at = io.MouseClickedPos[0];
      if (io.MouseDown[0]) held.push_back(io.MousePos);
      // Each pair reaches the runner together, after this frame.
      if (frame == 4) sdl_x_pointer(100, 70, std::nullopt);
      if (frame == 6) {
        sdl_x_pointer(100, 70, true);
        sdl_x_pointer(106, 76, std::nullopt);
      }
      if (frame == 12) {
        sdl_x_pointer(100, 70, false);
        sdl_x_pointer(260, 210, std::nullopt);
      }
      f.request_repaint_after(30ms);
      if (frame >= 18) f.send(gui::ViewportCommand::Close);
    };
  });
  ASSERT_TRUE(pressed_at);
  EXPECT_EQ(pressed_at->x, 90.0F);
  EXPECT_EQ(pressed_at->y, 60.0F);
  ASSERT_FALSE(held.empty());
  EXPECT_EQ(held.front().x, 90.0F) << "the press frame";
  EXPECT_EQ(held.back().x, 96.0F) << "the move after it, in the next frame";
  EXPECT_EQ(clicks, 1) << "let go over the button, then moved away";
}

// After a frame whose layout moved the runner draws on, unasked, until a
// frame lays out as the one before; a layout that never holds still stops
// after a few frames instead of drawing for ever.
TEST(SdlRunner, DrawsOnWhileTheLayoutMovesAndRestsWhenItHolds) {
  if (!gui::Harness::display_server_available()) GTEST_SKIP() << "Xvfb is not installed";
  auto display = sdl_display();
  ASSERT_TRUE(display);
  struct Case {
    const char* what;
    float (*x)(int);  // the probe window's place, k frames after the start
    int low, high;    // frames drawn after the start frame, before the timer's
  };
  const Case cases[] = {
      // Moves in the start frame and the two after it; one more frame shows it still.
      {"never settling", [](int k) { return 10.0F * static_cast<float>(k % 2 + 1); }, 8, 10},
      {"settling", [](int k) { return 10.0F * static_cast<float>(std::min(k, 2) + 1); }, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int frame = 0;
    std::optional<int> start;
    std::optional<gui::RunnerClock::time_point> started;
    int drawn = -1;
    sdl_run(sdl_test_options(), [&](SdlTestApp& app, gui::Creation&) {
      app.on_ui = [&](gui::Frame& f) {
        ++frame;
        if (start && (gui::RunnerClock::now() - *started >= 1400ms || frame - *start > 60)) {
          drawn = frame - *start - 1;
          f.send(gui::ViewportCommand::Close);
        }
        if (!start && frame == 6) {
          // The window settled in the frames before; from here only a timer
          // 1.5 s on asks for a frame (asked again by every frame, as the
          // window's own timers are).
          start = frame;
          started = gui::RunnerClock::now();
        }
        if (!start) f.request_repaint_after(30ms);
        else f.request_repaint_after(std::chrono::ceil<std::chrono::milliseconds>(*started + 1500ms - gui::RunnerClock::now()));
        ImGui::SetNextWindowPos(ImVec2(start ? c.x(frame - *start) : 0.0F, 0));
        ImGui::SetNextWindowSize(ImVec2(100, 80));
        ImGui::Begin("Probe", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::End();
      };
    });
    EXPECT_GE(drawn, c.low);
    EXPECT_LE(drawn, c.high);
  }
}

// A frame whose views ask for their layout again (a size they measured in it
// moves what they drew) is drawn again at once and only that one is shown:
// the screen never holds the half-laid-out frame.
TEST(SdlRunner, AFrameLaidOutAgainIsNotShown) {
  if (!gui::Harness::display_server_available()) GTEST_SKIP() << "Xvfb is not installed";
  auto display = sdl_display();
  ASSERT_TRUE(display);
  int frame = 0;
  std::vector<std::uint8_t> between;  // the screen as the frame after the asking one begins
  sdl_run(sdl_test_options(), [&](SdlTestApp& app, gui::Creation& creation) {
    gui::Kit* kit = &creation.kit;
    app.on_ui = [&, kit](gui::Frame& f) {
      ++frame;
      if (frame == 7) between = sdl_screen_shot(200, 200);
      const ImU32 fill = frame < 6 ? IM_COL32(30, 30, 200, 255) : frame == 6 ? IM_COL32(200, 30, 30, 255)
                                                                             : IM_COL32(30, 200, 30, 255);
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(320, 240));
      ImGui::PushStyleColor(ImGuiCol_WindowBg, fill);
      ImGui::Begin("Filled", nullptr, ImGuiWindowFlags_NoDecoration);
      ImGui::End();
      ImGui::PopStyleColor();
      if (frame == 6) kit->request_layout_again();
      if (frame < 6) f.request_repaint_after(100ms);
      if (frame >= 7) f.send(gui::ViewportCommand::Close);
    };
  });
  ASSERT_EQ(frame, 7);
  ASSERT_EQ(between.size(), 200U * 200 * 4);
  // The window sits at (10, 10): its middle still shows the frame before the asking one.
  const auto* p = &between[(static_cast<std::size_t>(100) * 200 + 100) * 4];
  EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{30, 30, 200}));
}

TEST(SdlRunner, LayoutFileIsSavedOnItsTimerAndAtTheEnd) {
  if (!gui::Harness::display_server_available()) GTEST_SKIP() << "Xvfb is not installed";
  auto display = sdl_display();
  ASSERT_TRUE(display);
  tandel_testing::TempDir dir;
  auto options = sdl_test_options();
  options.ini_folder = dir.path() / "support";
  options.ini_save_seconds = 0.3;
  const auto ini = dir.path() / "support" / "imgui.ini";

  int frame = 0;
  std::optional<int> written_at;
  std::atomic<bool> done{false};
  std::thread poller;
  sdl_run(options, [&](SdlTestApp& app, gui::Creation& creation) {
    // Frames to look at the folder; the save itself must come from the
    // runner's own timer, 0.3 s after the layout changed.
    poller = std::thread([&done, repaint = creation.repaint] {
      while (!done) {
        std::this_thread::sleep_for(200ms);
        repaint();
      }
    });
    app.on_ui = [&](gui::Frame& f) {
      ++frame;
      ImGui::SetNextWindowPos(ImVec2(30, 40), ImGuiCond_FirstUseEver);
      ImGui::Begin("Layout probe");
      ImGui::End();
      if (frame == 2) ImGui::MarkIniSettingsDirty();
      if (!written_at && std::filesystem::exists(ini)) {
        written_at = frame;
        f.send(gui::ViewportCommand::Close);
      }
      if (frame > 30) f.send(gui::ViewportCommand::Close);
    };
  });
  done = true;
  poller.join();
  ASSERT_TRUE(written_at);
  EXPECT_LT(*written_at, 15);
  const std::string text = tandel_testing::read_file(ini);
  EXPECT_NE(text.find("[Window][Layout probe]"), std::string::npos) << text;
  EXPECT_NE(text.find("Pos=30,40"), std::string::npos) << text;

  // The next run starts from the saved layout: a first-use position is not applied again.
  std::optional<ImVec2> pos;
  sdl_run(options, [&](SdlTestApp& app, gui::Creation&) {
    app.on_ui = [&](gui::Frame& f) {
      ImGui::SetNextWindowPos(ImVec2(200, 200), ImGuiCond_FirstUseEver);
      ImGui::Begin("Layout probe");
      pos = ImGui::GetWindowPos();
      ImGui::End();
      f.send(gui::ViewportCommand::Close);
    };
  });
  ASSERT_TRUE(pos);
  EXPECT_EQ(pos->x, 30);
  EXPECT_EQ(pos->y, 40);
}
