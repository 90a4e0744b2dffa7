// The X11 runs' docking loop around the real controller.
#include "follower.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "parvel_ui/dock/start.hpp"
#include "parvel_ui/dock/x11.hpp"

namespace dock_stage {

namespace dock = parvel_ui::dock;

// The wake callback copies the event number, so wake_event_ has to be declared before timers_; the
// pushed event ends a wait in turn() early.
Follower::Follower(SDL_Window* window, dock::settings::DockSettings chosen,
                   std::optional<std::filesystem::path> settings_dir)
    : wake_event_(SDL_RegisterEvents(1)), timers_([event = wake_event_] {
        SDL_Event e{};
        e.type = event;
        SDL_PushEvent(&e);
      }) {
  auto tracker = dock::x11::make_tracker(dock::x11::lightroom_bundle, timers_);
  auto mover = window != nullptr ? dock::sdl::make_dock_window(window) : nullptr;
  // Leaves controller_ null, which ready() reports; controller() dereferences it unchecked.
  if (!tracker || !mover) return;
  dock::controller::Wiring wiring;
  wiring.tracker = std::move(tracker);
  wiring.window = std::move(mover);
  // Reads skipped_ on each call, so a skip() counts from the next reading.
  wiring.clock = [this] { return timers_.now() + skipped_; };
  if (settings_dir) {
    if (auto saved = dock::settings::DockSettings::save(chosen, *settings_dir); !saved) {
      std::fprintf(stderr, "dock_stage: cannot write dock.json: %s\n", saved.error().text.c_str());
      return;
    }
    controller_ = dock::start_with(std::move(wiring), settings_dir, false, false);
  } else {
    controller_ = dock::start_with(std::move(wiring), std::nullopt, false, false);
    // The start had no folder to read settings from, so they are set afterwards and applied by an
    // update at once.
    controller_->settings = chosen;
    controller_->update(controller_->now());
  }
}

// The controller's clock reads timers_ and skipped_, so it is let go while both still exist.
Follower::~Follower() { controller_.reset(); }

void Follower::turn() {
  int wait_ms = 20;
  if (const auto next = timers_.next_due()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*next - timers_.now()).count();
    // An overdue timer gives 0, one due in 7.9 ms gives 7, one in 300 ms gives 20.
    wait_ms = static_cast<int>(std::clamp<long long>(left, 0, 20));
  }
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, wait_ms) != 0) {
    while (SDL_PollEvent(&e) != 0) {
    }
  }
  timers_.run_due();
}

}  // namespace dock_stage
