// The App's side of docking: starting it with the window, and turning the
// tracker's timers from the frame loop (the loop sleeps no longer than the
// nearest timer).
#include <algorithm>
#include <chrono>

#include "parvel_ui/app.hpp"
#include "parvel_ui/dock/start.hpp"
#include "parvel_ui/dock/tracker.hpp"

namespace parvel_ui::app {

void App::start_docking(gui::Creation& creation, const std::optional<updates::Relaunch>& relaunch) {
  if (dock) return;
  // A window the plug-in opened as Lightroom started, or one relaunched as
  // the tab, starts as the tab; a background relaunch keeps out of sight.
  const bool collapsed = started_with_lightroom == true || (relaunch && relaunch->collapsed);
  const bool silent = relaunch && relaunch->background && !collapsed;
  auto timers = std::make_shared<dock::tracker::TimerQueue>(creation.repaint);
  auto started = dock::start(creation, support_dir, silent, collapsed, *timers);
  if (!started) return;
  dock_timers = std::move(timers);
  dock = std::move(started);
}

void App::turn_dock_timers(gui::Frame& frame) {
  if (!dock_timers) return;
  dock_timers->run_due();
  if (const auto due = dock_timers->next_due()) {
    const auto wait = std::max(*due - dock_timers->now(), dock::platform::Instant::duration::zero());
    frame.request_repaint_after(std::chrono::ceil<std::chrono::milliseconds>(wait));
  }
}

}  // namespace parvel_ui::app
