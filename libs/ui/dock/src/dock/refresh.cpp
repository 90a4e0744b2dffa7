// The chat state's dock view refreshed from the controller: the model library
// holds the plain copy, and only docking knows the controller it copies.
#include "parvel_ui/dock.hpp"
#include "parvel_ui/dock/controller.hpp"

namespace parvel_ui::dock {

void refresh(DockView& view, controller::Controller& c) {
  view.present = true;
  view.settings = c.settings;
  view.last_frame = c.last_frame;
  view.lightroom = c.lightroom;
  view.status = c.status;
  view.notice = c.notice;
  view.hidden_by_choice = c.hidden_by_choice;
  view.over_panel = c.over_panel;
  view.pointer.reset();
  if (auto p = c.window().pointer()) view.pointer = Point{p->x, p->y};
  view.lightroom_seen = c.seen.has_value();
  view.lightroom_running = !c.lightroom_gone;
  view.tab_shown = c.collapsed && c.tab_shown;
  if (!view.tab_shown) {
    view.unread = false;
    if (!view.status.is<DockStatus::Docked>()) view.calibrating = false;
  } else {
    view.calibrating = false;
  }
}


}  // namespace parvel_ui::dock
