// Starting docking when the window program's GUI is created: the controller
// on the chat window and a tracker of Lightroom Classic's window.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "parvel_ui/dock/controller.hpp"

namespace parvel_ui::gui {
struct Creation;
}

namespace parvel_ui::dock::tracker {
class TimerQueue;
}

namespace parvel_ui::dock {

// How docking starts, from how the window itself was started. Out of sight
// until the photographer asks for the window (silent) only when Lightroom
// started it; as the tab then too, or when a relaunch asks for the tab. A
// relaunch in the background only keeps the window from taking the focus,
// which is not docking's business.
struct StartFlags {
  bool silent = false;
  bool collapsed = false;
  bool operator==(const StartFlags&) const = default;
};
StartFlags start_flags(bool started_with_lightroom, bool relaunch_collapsed);

// The chat window's native handle taken from the GUI (none without one: no
// docking for the run). The tracker's timers run on `timers`, which the main
// loop turns and which must outlive the controller.
std::shared_ptr<controller::Controller> start(gui::Creation& creation,
                                              std::optional<std::filesystem::path> settings_dir, bool silent,
                                              bool collapsed, tracker::TimerQueue& timers);

// The steps after the platform's objects exist: settings, the event log when
// `ZIV_TANDEL_DOCK_LOG` is set, the listener, the start flags and a first update.
std::shared_ptr<controller::Controller> start_with(controller::Wiring wiring,
                                                   std::optional<std::filesystem::path> settings_dir, bool silent,
                                                   bool collapsed);

}  // namespace parvel_ui::dock
