// The App's side of docking: starting it with the window, and turning the
// tracker's timers between frames (the loop sleeps no longer than the
// nearest timer, and draws only when the dock's view changed).
#include <algorithm>
#include <chrono>

#include "parvel_ui/app.hpp"
#include "parvel_ui/dock/start.hpp"
#include "parvel_ui/dock/tracker.hpp"

namespace parvel_ui::app {

void App::start_docking(gui::Creation& creation, const std::optional<updates::Relaunch>& relaunch) {
  if (dock) return;
  // A relaunched window comes back where it was: shown, or as the tab it was.
  const auto flags = dock::start_flags(started_with_lightroom == true, relaunch && relaunch->collapsed);
  // Tasks the tracker's threads post wake the loop; a frame follows only
  // when they changed what the views show.
  auto timers = std::make_shared<dock::tracker::TimerQueue>(creation.wake ? creation.wake : creation.repaint);
  auto started = dock::start(creation, support_dir, flags.silent, flags.collapsed, *timers);
  if (!started) return;
  dock_timers = std::move(timers);
  dock = std::move(started);
}

gui::App::Idle App::idle() {
  Idle idle;
  if (!dock_timers) return idle;
  dock_timers->run_due();
  if (dock::controller::Controller::Borrow held{dock.get()}) {
    dock::DockView seen = state.dock;
    dock::refresh(seen, *held);
    idle.draw = !(seen == state.dock);
  }
  if (const auto due = dock_timers->next_due()) {
    const auto wait = std::max(*due - dock_timers->now(), dock::platform::Instant::duration::zero());
    idle.next = gui::RunnerClock::now() + std::chrono::ceil<std::chrono::milliseconds>(wait);
  }
  return idle;
}

void App::turn_dock_timers(gui::Frame& /*frame*/) {
  // The runner calls `idle` between frames up to the nearest timer; a frame
  // drawn meanwhile runs what fell due.
  if (dock_timers) dock_timers->run_due();
}

}  // namespace parvel_ui::app
