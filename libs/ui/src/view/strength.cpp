// The strength row.
#include "parvel_ui/view/strength.hpp"

namespace parvel_ui::view {

// Nothing is drawn or measured here: the percent is fixed at 100, the width at 60, and the tip
// repeats the edit text.
void strength_row(gui::Ui&, const StrengthInput&, Actions&) {}
void paint_strength(gui::Ui&, const gui::Response&, float) {}
std::string strength_tip(std::string_view edit) { return std::string(edit); }
std::uint32_t strength_percent(double) { return 100; }
std::string strength_text(std::uint32_t) { return {}; }
float strength_slider_width(float, float, float) { return 60; }

}  // namespace parvel_ui::view
