// Docking requests: on the dock controller, or, before one exists, on the
// deferred docking, which only remembers the mode.
#include <cstdio>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "parvel_ui/app.hpp"
#include "parvel_ui/dock/controller.hpp"
#include "parvel_ui/dock/deferred.hpp"
#include "parvel_ui/start.hpp"

namespace parvel_ui::app {

namespace {

// Makes one visitor out of the handlers. Each docking request needs a handler in the visit below,
// even an empty one for those dealt with earlier, or the visit does not compile.
template <class... F>
struct DockOverload : F... {
  using F::operator()...;
};
template <class... F>
DockOverload(F...) -> DockOverload<F...>;

}  // namespace

void App::dock_action(view::DockAction action) {
  namespace d = view::dock_action;
  // From here the name view means the dock's view state and hides the namespace, so the alias d
  // has to be declared before it.
  auto& view = state.dock;
  // These act on the chat state first, with or without a controller.
  if (std::holds_alternative<d::Calibrate>(action)) {
    view.calibrating = true;
    state.settings_page.reset();
  } else if (std::holds_alternative<d::EndCalibration>(action)) {
    view.calibrating = false;
  } else if (std::holds_alternative<d::Collapse>(action)) {
    view.calibrating = false;
    state.settings_page.reset();
  }
  if (const auto* start = std::get_if<d::SetStartWithLightroom>(&action)) {
    // Needs no controller, so it is finished here and returns; its handler in the visit is empty
    // for that reason. The view keeps the new value even if saving fails.
    view.start_with_lightroom = start->on;
    if (support_dir) {
      if (auto saved = start::save(*support_dir, start->on); !saved)
        std::fputs(fmt::format("parvel-window: could not save the Start with Lightroom setting: {}\n",
                               saved.error().text)
                       .c_str(),
                   stderr);
    }
    return;
  }
  // Before a controller exists, the deferred docking takes the request and its settings are copied
  // back for the views. Quit is handled separately, because it must work with neither of them.
  if (!dock) {
    if (deferred_dock) {
      deferred_dock->act(action);
      fill_dock_from_deferred();
    }
    if (std::holds_alternative<d::Quit>(action)) quit_requested = true;
    return;
  }
  // The controller is reached through a borrow, which comes back empty while it is already in use,
  // so a request made from inside its own listener can't re-enter it.
  dock::controller::Controller::Borrow controller(dock.get());
  if (!controller) return;  // in use by its own listener: skipped this frame
  // Read once before the visit, for the handler that needs the time.
  const auto at = now();
  std::visit(DockOverload{
                 [&](d::SetMode& x) { controller->set_mode(x.mode); },
                 [&](d::SetSide& x) { controller->set_side(x.side); },
                 [&](d::SetWidth& x) { controller->set_width(x.points); },
                 [&](d::Calibrate&) {
                   // Starts from where the window sits now.
                   if (!controller->settings.calibration && controller->last_frame && controller->lightroom) {
                     // Top and bottom are the gaps between the two windows' edges. With Lightroom
                     // at y 0 and height 1000, and the chat at y 40 and height 930, top is 40 - 0
                     // = 40 and bottom is 1000 - 970 = 30. A calibration already set is kept, and
                     // without both frames nothing is set.
                     const auto& lr = *controller->lightroom;
                     const auto& chat = *controller->last_frame;
                     controller->set_calibration(
                         dock::settings::Calibration{chat.y - lr.y, (lr.y + lr.h) - (chat.y + chat.h)});
                   }
                 },
                 [&](d::SetCalibration& x) {
                   controller->set_calibration(dock::settings::Calibration{x.top, x.bottom});
                 },
                 [&](d::ResetCalibration&) { controller->set_calibration(std::nullopt); },
                 [&](d::EndCalibration&) {},
                 [&](d::OpenPermissionSettings&) { controller->open_permission_settings(); },
                 [&](d::AcknowledgeClosed&) { controller->dismiss_notice(); },
                 [&](d::Collapse&) { controller->set_collapsed(true); },
                 [&](d::BringFront&) { controller->bring_front_at(at); },
                 [&](d::SetAutoCollapse& x) { controller->set_auto_collapse(x.on); },
                 [&](d::Quit&) { quit_requested = true; },
                 [&](d::Hide&) { controller->hide_by_choice(); },
                 [&](d::SetStartWithLightroom&) {},
             },
             action);
  // Copies the controller's result into the view after the request has run, so the next line
  // judges the new state: once the window is a tab or hidden, an open settings page is closed.
  dock::refresh(view, *controller);
  if (view.tab_shown || view.hidden_by_choice) state.settings_page.reset();
}

}  // namespace parvel_ui::app
