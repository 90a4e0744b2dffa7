// A small docking loop for the X11 runs, standing in for the dock controller:
// the real tracker and mover, the UI thread's timers, and a step that places
// the window beside a visible Lightroom window (layout::place), hides it
// while Lightroom's window is not shown, and frees it once Lightroom has been
// gone for the controller's grace.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "parvel_ui/dock/layout.hpp"
#include "parvel_ui/dock/x11.hpp"

struct SDL_Window;

namespace dock_stage {

class Follower {
 public:
  static constexpr auto grace = std::chrono::seconds(12);

  Follower(SDL_Window* window, parvel_ui::dock::settings::DockSettings chosen);
  ~Follower();
  Follower(const Follower&) = delete;
  Follower& operator=(const Follower&) = delete;

  bool ready() const { return tracker_ != nullptr && mover_ != nullptr; }

  // Turns the loop until `done` holds or the time is up.
  template <class Done>
  bool run_until(Done done, std::chrono::steady_clock::duration within) {
    const auto until = std::chrono::steady_clock::now() + within;
    dirty_ = true;
    while (std::chrono::steady_clock::now() < until) {
      turn();
      if (done()) return true;
    }
    return false;
  }
  // One turn: SDL's events (up to the next timer, at most 20 ms), the timers,
  // and a docking step when the tracker asked for one.
  void turn();

 private:
  void step();

  parvel_ui::dock::settings::DockSettings chosen_;
  unsigned wake_event_;
  parvel_ui::dock::tracker::TimerQueue timers_;
  std::unique_ptr<parvel_ui::dock::platform::TargetWindowTracker> tracker_;
  std::unique_ptr<parvel_ui::dock::platform::DockWindow> mover_;
  bool dirty_ = true;
  bool docked_ = false;
  std::optional<std::chrono::steady_clock::time_point> gone_since_;
};

}  // namespace dock_stage
