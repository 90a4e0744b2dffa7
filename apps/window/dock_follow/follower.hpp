// The X11 runs' docking: the real dock controller on the real X11 tracker
// and SDL2 mover, turned the way the window program's main loop turns it
// (SDL's events up to the tracker's next timer, then the timers). The
// controller's clock can be moved on, so that the grace after Lightroom quits
// passes without waiting it out.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "parvel_ui/dock/controller.hpp"
#include "parvel_ui/dock/tracker.hpp"

struct SDL_Window;

namespace dock_stage {

class Follower {
 public:
  // With `settings_dir`, `chosen` is saved there as "dock.json" and read back
  // by the start, as the window program does; otherwise it is handed over.
  Follower(SDL_Window* window, parvel_ui::dock::settings::DockSettings chosen,
           std::optional<std::filesystem::path> settings_dir = std::nullopt);
  ~Follower();
  Follower(const Follower&) = delete;
  Follower& operator=(const Follower&) = delete;

  bool ready() const { return controller_ != nullptr; }
  parvel_ui::dock::controller::Controller& controller() { return *controller_; }

  // Turns the loop until `done` holds or the time is up.
  template <class Done>
  bool run_until(Done done, std::chrono::steady_clock::duration within) {
    const auto until = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < until) {
      turn();
      if (done()) return true;
    }
    return false;
  }
  // One turn: SDL's events (up to the next timer, at most 20 ms), then the
  // timers, whose tracker tasks run the controller's update.
  void turn();
  // Moves the controller's clock on; the timers keep the real time.
  void skip(std::chrono::steady_clock::duration by) { skipped_ += by; }

 private:
  unsigned wake_event_;
  parvel_ui::dock::tracker::TimerQueue timers_;
  std::chrono::steady_clock::duration skipped_{};
  std::shared_ptr<parvel_ui::dock::controller::Controller> controller_;
};

}  // namespace dock_stage
