// Docking starts once, when the GUI creates the application. Without a
// native window (another video driver, or tests without a display) there is
// no controller and the program runs without docking.
#include "parvel_ui/dock/start.hpp"

#include <cstdlib>
#include <utility>

#include <SDL2/SDL.h>

#include "parvel_ui/dock/tracker.hpp"
#include "parvel_ui/dock/x11.hpp"
#include "parvel_ui/gui/runner.hpp"

namespace parvel_ui::dock {

StartFlags start_flags(bool started_with_lightroom, bool relaunch_collapsed) {
  return {.silent = started_with_lightroom, .collapsed = started_with_lightroom || relaunch_collapsed};
}

std::shared_ptr<controller::Controller> start(gui::Creation& creation,
                                              std::optional<std::filesystem::path> settings_dir, bool silent,
                                              bool collapsed, tracker::TimerQueue& timers) {
  // The runner makes the chat window's GL context current before it creates
  // the application, so the current GL window is the chat window.
  SDL_Window* native = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GL_GetCurrentWindow() : nullptr;
  if (native == nullptr) return nullptr;
  auto window = sdl::make_dock_window(native);
  if (!window) return nullptr;
  auto tracker = x11::make_tracker(x11::lightroom_bundle, timers);
  if (!tracker) return nullptr;
  controller::Wiring wiring;
  wiring.tracker = std::move(tracker);
  wiring.window = std::move(window);
  wiring.repaint = creation.repaint;
  wiring.clock = [&timers] { return timers.now(); };
  return start_with(std::move(wiring), std::move(settings_dir), silent, collapsed);
}

std::shared_ptr<controller::Controller> start_with(controller::Wiring wiring,
                                                   std::optional<std::filesystem::path> settings_dir, bool silent,
                                                   bool collapsed) {
  wiring.settings = settings_dir ? settings::DockSettings::load(*settings_dir) : settings::DockSettings{};
  wiring.settings_dir = settings_dir;
  auto made = std::make_shared<controller::Controller>(std::move(wiring));
  if (std::getenv("ZIV_TANDEL_DOCK_LOG") != nullptr) {
    made->trace = std::string();
    if (settings_dir) made->log_events_to(*settings_dir / "dock.log");
  }
  // A weak reference: the listener never keeps the controller alive.
  made->tracker().set_listener([weak = std::weak_ptr<controller::Controller>(made)] {
    auto held = weak.lock();
    if (!held) return;
    controller::Controller::Borrow borrow(held.get());
    if (borrow) borrow->update(borrow->now());
  });
  if (silent) made->silent = true;
  if (collapsed) made->collapsed = true;
  made->update(made->now());
  return made;
}

}  // namespace parvel_ui::dock
