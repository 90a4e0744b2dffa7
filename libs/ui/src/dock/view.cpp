// The chat state's copy of the docking state.
#include "parvel_ui/dock.hpp"
#include "parvel_ui/dock/controller.hpp"

namespace parvel_ui::dock {

// Fills the view either from a live controller or, without one, from settings alone, as a free
// window neither collapsed nor hidden. refresh leaves calibrating as it was.
void DockView::refresh(const controller::Controller& controller) {
  const auto& from = controller.state;
  filled = true;
  status = from.status;
  collapsed = from.collapsed;
  hidden = std::holds_alternative<DockStatus::Hidden>(from.status.kind);
  closed_notice = from.lightroom_closed;
  settings = from.settings;
}

void DockView::fill_without_controller(const settings::DockSettings& from) {
  filled = true;
  settings = from;
  // Only the view's copy loses its calibration; the settings passed in stay untouched.
  settings.calibration.reset();
  status = DockStatus{DockStatus::Free{}};
  calibrating = false;
  collapsed = false;
  hidden = false;
  closed_notice = false;
}

}  // namespace parvel_ui::dock
