// The native runner the window's application runs on, and what the
// application sees of it. The application is written against `App` and
// `Frame`; `run_native` drives it with SDL2, OpenGL 3 and ImGui's backends,
// and `RecordingRunner` drives it without a display for tests.
//
// A frame is `App::logic` then `App::ui`, both on the UI thread. Nothing is
// drawn continuously: a frame follows input, a call of the repaint callback
// (from any thread) or an instant the application asked for.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/gui/input.hpp"
#include "parvel_ui/gui/text.hpp"

namespace parvel_ui::gui {

class Kit;
class Textures;

using RunnerClock = std::chrono::steady_clock;

// In points, top-left origin, screen coordinates.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// A window's options when it is created.
struct WindowOptions {
  std::string title;
  float width = 560.0F;  // inner size, points
  float height = 760.0F;
  float min_width = 320.0F;
  float min_height = 300.0F;
  // Outer top-left corner; the system places the window when absent.
  std::optional<std::pair<float, float>> position;
  // False in a background start: the window opens without taking the focus.
  bool active = true;
  bool resizable = true;
};

struct RunOptions {
  std::string app_name;
  std::string program = "parvel-window";  // begins diagnostic lines
  WindowOptions window;
  // Where ImGui keeps window positions and widget state ("imgui.ini"); kept
  // only in memory when absent.
  std::optional<std::filesystem::path> ini_folder;
  double ini_save_seconds = 30.0;
};

// What the toolkit knows of one native window in this frame.
struct ViewportInput {
  bool close_requested = false;
  std::optional<bool> focused;
  std::optional<bool> minimized;
  std::optional<Rect> outer;
  std::optional<Rect> inner;
};

struct FrameInput {
  std::uint64_t frame_number = 0;  // frames drawn before this one
  float pixels_per_point = 1.0F;
  ViewportInput main;
  // A key, text, paste, pointer-button or wheel event arrived for the window.
  bool user_activity = false;
  // The system asked the program to end (a termination signal, a logout).
  // Unlike the close button's close it cannot be cancelled: the run ends
  // after this frame.
  bool quit_requested = false;
  // The main window's input events since the last frame, in order; the kit
  // lends them to the views.
  std::vector<InputEvent> events;
};

enum class ViewportCommand { Close, CancelClose, Focus, Unminimize, RequestAttention };

// The second native window, drawn inside the same frame as the main one.
struct SecondWindow {
  std::string id;  // one window per id
  WindowOptions options;
};

// Thread-safe: asks the runner for a new frame as soon as possible.
using RepaintCallback = std::function<void()>;

class Frame {
 public:
  virtual ~Frame() = default;
  virtual const FrameInput& input() const = 0;
  virtual Kit& kit() = 0;
  // Repaint at once after this frame, or no later than after `delay`.
  virtual void request_repaint() = 0;
  virtual void request_repaint_after(std::chrono::milliseconds delay) = 0;
  virtual void send(ViewportCommand command) = 0;
  // False when extra windows can open as native windows of their own.
  virtual bool embeds_viewports() const = 0;
  // Shows the second window in this frame (it closes in a frame that does
  // not show it); `draw` runs at once inside it with its own input.
  virtual void show_window(const SecondWindow& window, const std::function<void(const ViewportInput&)>& draw) = 0;
  // Commands for the second window of that id, carried out after this frame.
  virtual void send_to(const std::string& id, ViewportCommand command) = 0;
};

class App {
 public:
  virtual ~App() = default;
  virtual void logic(Frame& frame) = 0;
  virtual void ui(Frame& frame) = 0;
  // Work due between frames on the UI thread (timers): whether it needs a
  // frame drawn, and when it wants to be called again.
  struct Idle {
    bool draw = false;
    std::optional<RunnerClock::time_point> next;
  };
  virtual Idle idle() { return {}; }
  // The run ends; last chance to save.
  virtual void on_exit() {}
  virtual Color clear_color() const { return Color{8, 8, 8, 180}; }
};

// What the creator gets: the main window's kit and textures, and the repaint
// callback to hand to threads.
struct Creation {
  Kit& kit;
  Textures& textures;
  RepaintCallback repaint;
  // Wakes the loop for `App::idle` without drawing a frame (none: `repaint`).
  RepaintCallback wake = nullptr;
};

using Creator = std::function<std::unique_ptr<App>(Creation&)>;

struct RunError {
  std::string message;
};

// Runs until the main window closes. Blocks the calling thread, which becomes
// the UI thread.
std::expected<void, RunError> run_native(const RunOptions& options, const Creator& creator);

// Drives an App frame by frame without a display, recording what it asked.
class RecordingRunner {
 public:
  // `textures` (a double) must outlive the runner.
  explicit RecordingRunner(Textures& textures, bool embeds_viewports = false);
  ~RecordingRunner();
  RecordingRunner(const RecordingRunner&) = delete;
  RecordingRunner& operator=(const RecordingRunner&) = delete;

  // Calls the creator; the repaint callback counts its calls.
  void create(const Creator& creator);
  App* app();
  Kit& kit();
  Textures& textures();

  // One frame with the given input (its frame number is the runner's own).
  // False when the frame ended the run (a close not cancelled, or Close).
  bool frame(FrameInput input = {});
  // Inputs for the second window of that id in the next frames.
  void set_window_input(const std::string& id, ViewportInput input);
  // Ends the run as a closing window does.
  void exit();

  struct Record {
    std::vector<ViewportCommand> commands;  // main window, this frame
    std::vector<std::pair<std::string, ViewportCommand>> window_commands;
    std::vector<SecondWindow> windows;  // shown this frame
    bool repaint = false;
    std::optional<std::chrono::milliseconds> repaint_after;  // the earliest
  };
  const Record& last() const;
  std::uint64_t frames() const;
  std::uint64_t repaint_calls() const;
  bool running() const;
  // Windows open now, by id.
  std::vector<std::string> open_windows() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace parvel_ui::gui
