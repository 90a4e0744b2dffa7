// Views the frame already calls whose own subsystems draw them later: the
// docking chrome and the settings popover. Until then they draw nothing.
#include "parvel_ui/view.hpp"

namespace parvel_ui::view {

namespace dock {
void collapsed_tab(gui::Ui&, const state::ChatState&, Actions&) {}
void edge_strip(gui::Ui&, const state::ChatState&, Actions&) {}
void handles(gui::Ui&, const state::ChatState&, Actions&) {}
}  // namespace dock

namespace settings {
void popover(gui::Ui&, const state::ChatState&, const HeaderDrawn&, Actions&) {}
}  // namespace settings

}  // namespace parvel_ui::view
