// Following Lightroom Classic: the watch's checks every 2 s, and what the
// window does when Lightroom quits: closes when nothing is under way, else
// stays and tells the dock.
#include <algorithm>
#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "parvel_ui/app.hpp"
#include "parvel_ui/dock/controller.hpp"

namespace parvel_ui::app {

namespace {

void watch_line(const std::string& line) { std::fputs(line.c_str(), stderr); }

}  // namespace

void App::watch_step(gui::Frame& frame, Instant at) {
  if (lightroom.seen_running && !lightroom.missing_since) {
    // The dock saw Lightroom's window go: check at once rather than in 2 s.
    if (dock::controller::Controller::Borrow held{dock.get()}) {
      if (std::holds_alternative<dock::DockStatus::WaitingForLightroom>(held->status.kind) || held->lightroom_gone)
        lightroom.next_check.reset();
    }
  }
  if (!lightroom.next_check || at >= *lightroom.next_check) {
    const auto& system = lightroom_system ? *lightroom_system : lightroom::system();
    const auto result = lightroom.check(system, at);
    if (std::holds_alternative<lightroom::check::FirstMiss>(result)) {
      watch_line("parvel-window: Lightroom Classic answered not running; checking again\n");
    } else if (const auto* still = std::get_if<lightroom::check::StillRunning>(&result)) {
      watch_line(fmt::format(
          "parvel-window: Lightroom Classic answered not running, but its process {} runs: not a quit\n", still->pid));
    } else if (const auto* gone = std::get_if<lightroom::check::Quit>(&result)) {
      if (lightroom_quit(frame, gone->reason, at)) return;
    }
  }
  if (lightroom.next_check)
    frame.request_repaint_after(
        std::chrono::ceil<std::chrono::milliseconds>(std::max(*lightroom.next_check - at, Instant::duration::zero())));
}

bool App::lightroom_quit(gui::Frame& frame, std::string_view reason, Instant at) {
  if (auto_update && !auto_update->channel_off())
    auto_update->start_check(at, "Lightroom Classic quit: a deferred plug-in can install");
  if (quiet()) {
    watch_line(fmt::format("parvel-window: Lightroom Classic quit ({}), nothing under way: closing\n", reason));
    quit(frame);
    return true;
  }
  watch_line(
      fmt::format("parvel-window: Lightroom Classic quit ({}); staying open for what is under way or unsent\n", reason));
  lightroom_closed_due = true;
  lightroom_closed_step(frame, at);
  return false;
}

// Repeated each frame while a borrowed controller keeps the dock from being told.
void App::lightroom_closed_step(gui::Frame& /*frame*/, Instant at) {
  if (!lightroom_closed_due) return;
  if (!dock) {
    lightroom_closed_due = false;
    return;
  }
  dock::controller::Controller::Borrow held{dock.get()};
  if (!held) return;
  if (!held->lightroom_closed) {
    held->lightroom_closed = true;
    held->update(at);
    held->ask_repaint();
  }
  lightroom_closed_due = false;
}

}  // namespace parvel_ui::app
