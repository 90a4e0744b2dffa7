// What docking asks of the machine: the tracker that follows Lightroom's main
// window, the chat window it moves, and the UI thread's timers. The controller
// is written against these; the X11 and SDL2 forms are in x11.hpp, doubles in
// the tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "parvel_ui/dock/geometry.hpp"
#include "parvel_ui/dock/layout.hpp"

// Xlib's Above and Below are macros (stack modes); where Xlib came first they
// would rename the stacking's variants.
#ifdef Above
#undef Above
#endif
#ifdef Below
#undef Below
#endif

namespace parvel_ui::dock::platform {

using geometry::Rect;
using Instant = std::chrono::steady_clock::time_point;

// Lightroom's main window and its surroundings, as one snapshot saw them.
struct TargetWindow {
  std::vector<Rect> children;  // the application's other visible windows, front to back
  std::uint64_t id = 0;        // the main window's number in the window list; 0 until matched
  std::uint64_t top_id = 0;    // the application's frontmost visible window (may be `id`)
  Rect frame;
  bool minimized = false;
  bool hidden = false;  // the application is hidden
  bool fullscreen = false;
  bool on_screen = false;
  bool active = false;  // the application is the active one
  bool modal = false;   // never set by this system's trackers
  bool moving = false;  // the button is held and the frame left where it was at the press
  bool operator==(const TargetWindow&) const = default;
};

struct TargetState {
  struct NotRunning {
    bool operator==(const NotRunning&) const = default;
  };
  struct NoWindow {
    bool operator==(const NoWindow&) const = default;
  };
  using Kind = std::variant<NotRunning, NoWindow, TargetWindow>;
  Kind kind = NotRunning{};
  bool operator==(const TargetState&) const = default;

  const TargetWindow* window() const { return std::get_if<TargetWindow>(&kind); }
};

// "NotRunning", "NoWindow" or "Window".
std::string_view variant_name(const TargetState& state);

// Follows another application's main window. It never moves anything; it
// reports, and wakes its listener whenever the window may have changed.
class TargetWindowTracker {
 public:
  virtual ~TargetWindowTracker() = default;
  // True when the permission to follow other applications' windows is MISSING.
  virtual bool permission() = 0;
  virtual void open_permission_settings() = 0;
  virtual TargetState snapshot() = 0;
  // Stops the fast timers; the slow poll goes on.
  virtual void pause() = 0;
  // Replaces the listener; it is called on the UI thread.
  virtual void set_listener(std::function<void()> listener) = 0;
};

// How the chat window is ordered among the others.
struct Stacking {
  struct Normal {
    bool operator==(const Normal&) const = default;
  };
  struct Floating {
    bool operator==(const Floating&) const = default;
  };
  // Next to one of Lightroom's windows, by its number in the window list.
  struct Below {
    std::uint64_t id = 0;
    bool operator==(const Below&) const = default;
  };
  struct Above {
    std::uint64_t id = 0;
    bool operator==(const Above&) const = default;
  };
  struct Hidden {
    bool operator==(const Hidden&) const = default;
  };
  using Kind = std::variant<Normal, Floating, Below, Above, Hidden>;
  Kind kind = Normal{};
  bool operator==(const Stacking&) const = default;
};

// "Normal", "Floating", "Below(7)", "Above(7)", "Hidden".
std::string describe(const Stacking& stacking);

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// The chat window as docking moves, styles, stacks and hides it. Geometry in
// points, top-left origin, the outer frame.
class DockWindow {
 public:
  virtual ~DockWindow() = default;
  // Borderless while docked; the start style again when not. The window keeps its place.
  virtual void set_docked(bool docked) = 0;
  virtual void set_frame(const Rect& frame) = 0;
  virtual std::optional<Rect> frame() = 0;
  virtual void set_stacking(const Stacking& stacking) = 0;
  virtual bool is_visible() = 0;
  virtual bool on_active_space() = 0;
  virtual std::vector<layout::Display> displays() = 0;
  // This program is the active application.
  virtual bool is_active() = 0;
  virtual void bring_front() = 0;
  virtual std::optional<Point> pointer() = 0;
  // Whether the window still holds the stacking.
  virtual bool in_place(const Stacking&) { return true; }
  virtual void conceal_until_drawn() {}
  virtual bool concealing() { return false; }
  // The width crossed 17 pt, between the tab and a full window.
  virtual void shape_changed() {}
  // Whether bringing the tab forward raises the window before re-placing it.
  virtual bool raises_first() { return false; }
  virtual void set_app_hidden(bool hidden) = 0;
};

// The UI thread's clock and timers. Timer callbacks and posted tasks run on the
// UI thread, from the main loop's turn (`tracker::TimerQueue::run_due`).
class Timers {
 public:
  using Id = std::uint64_t;
  virtual ~Timers() = default;
  virtual Instant now() const = 0;
  // Repeats `fire` every `period`, the first time one period from now. Never 0.
  virtual Id start(std::chrono::nanoseconds period, std::function<void()> fire) = 0;
  // Ids already stopped, and 0, are ignored.
  virtual void stop(Id id) = 0;
  // From any thread: runs `task` on the UI thread at the next turn, waking the loop.
  virtual void post(std::function<void()> task) = 0;
};

}  // namespace parvel_ui::dock::platform
