// The X11 runs' docking loop.
#include "follower.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

namespace dock_stage {

using parvel_ui::dock::platform::Stacking;
using parvel_ui::dock::platform::TargetState;
namespace layout = parvel_ui::dock::layout;
namespace regions = parvel_ui::dock::regions;

Follower::Follower(SDL_Window* window, parvel_ui::dock::settings::DockSettings chosen)
    : chosen_(chosen),
      wake_event_(SDL_RegisterEvents(1)),
      timers_([event = wake_event_] {
        SDL_Event e{};
        e.type = event;
        SDL_PushEvent(&e);
      }),
      tracker_(parvel_ui::dock::x11::make_tracker(parvel_ui::dock::x11::lightroom_bundle, timers_)),
      mover_(parvel_ui::dock::sdl::make_dock_window(window)) {
  if (tracker_) tracker_->set_listener([this] { dirty_ = true; });
}

Follower::~Follower() {
  tracker_.reset();
  mover_.reset();
}

void Follower::turn() {
  int wait_ms = 20;
  if (const auto next = timers_.next_due()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*next - timers_.now()).count();
    wait_ms = static_cast<int>(std::clamp<long long>(left, 0, 20));
  }
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, wait_ms) != 0) {
    while (SDL_PollEvent(&e) != 0) {
    }
  }
  timers_.run_due();
  if (dirty_ && tracker_ && mover_) {
    dirty_ = false;
    step();
  }
}

void Follower::step() {
  const TargetState state = tracker_->snapshot();
  const auto now = std::chrono::steady_clock::now();
  if (std::holds_alternative<TargetState::NotRunning>(state.kind) && docked_) {
    if (!gone_since_) gone_since_ = now;
    if (now - *gone_since_ < grace) {
      mover_->set_stacking(Stacking{Stacking::Hidden{}});
      return;
    }
    mover_->set_docked(false);
    docked_ = false;
    const auto displays = mover_->displays();
    if (const auto free = layout::free_fallback(std::nullopt, std::nullopt, displays)) mover_->set_frame(*free);
    mover_->set_stacking(Stacking{Stacking::Normal{}});
    return;
  }
  gone_since_.reset();
  const auto* w = state.window();
  if (w == nullptr) return;
  if (!w->on_screen || w->minimized || w->hidden) {
    mover_->set_stacking(Stacking{Stacking::Hidden{}});
    return;
  }
  const auto displays = mover_->displays();
  const layout::Input input{regions::classify(w->frame, w->children), w->frame, w->fullscreen};
  const auto placement = layout::place(input, displays, chosen_);
  const auto* placed = std::get_if<layout::Placement::Placed>(&placement.kind);
  if (placed == nullptr) {
    mover_->set_stacking(Stacking{Stacking::Hidden{}});
    return;
  }
  if (!docked_) {
    mover_->set_docked(true);
    docked_ = true;
  }
  const auto frame = mover_->frame();
  if (!frame || !parvel_ui::dock::geometry::near(*frame, placed->rect)) mover_->set_frame(placed->rect);
  mover_->set_stacking(w->moving ? Stacking{Stacking::Hidden{}} : Stacking{Stacking::Above{w->top_id}});
}

}  // namespace dock_stage
