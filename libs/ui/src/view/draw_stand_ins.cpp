// The settings popover, which the frame already calls; it draws nothing until
// the settings pages exist.
#include "parvel_ui/view.hpp"

namespace parvel_ui::view {

namespace settings {
void popover(gui::Ui&, const state::ChatState&, const HeaderDrawn&, Actions&) {}
}  // namespace settings

}  // namespace parvel_ui::view
