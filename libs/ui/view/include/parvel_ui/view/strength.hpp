// The strength row: a slider from 0 to 200 percent over the agent's latest
// edit. It only reports what the photographer did; the chat state debounces
// the movements and the worker applies the chosen strength.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "parvel_ui/view/action.hpp"

namespace parvel_ui::gui {
class Ui;
struct Response;
}  // namespace parvel_ui::gui
namespace tandel_core::strength {
struct StrengthState;
}

namespace parvel_ui::view {

struct StrengthInput {
  const tandel_core::strength::StrengthState* state = nullptr;  // its edit name is read
  double value = 1.0;  // the fraction to show (1.0 is 100 percent)
  bool enabled = true;
};

// The label, the slider, the value text and the captions under it; appends
// `DragStrength`, `ReleaseStrength`, `KeyStrength` or `ResetStrength`.
void strength_row(gui::Ui& ui, const StrengthInput& input, Actions& actions);

// Paints the slider over the rectangle the slider's interaction occupies;
// `fraction` is the percent / 200.
void paint_strength(gui::Ui& ui, const gui::Response& slider, float fraction);

// The slider's tooltip for the edit's name.
std::string strength_tip(std::string_view edit);

// The whole percent a fraction shows at: rounded, within 0 to 200.
std::uint32_t strength_percent(double value);
// The percent as the active language writes it, with no-break spaces.
std::string strength_text(std::uint32_t percent);
// The slider's width beside its label and widest value text.
float strength_slider_width(float available, float label, float widest);

}  // namespace parvel_ui::view
