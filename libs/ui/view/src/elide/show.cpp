// Drawing an elided label: the cut job as the label, the whole text to
// assistive technology and, when asked, to a hover tooltip.
#include "parvel_ui/elide.hpp"
#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/ui.hpp"

namespace parvel_ui::elide {

gui::Response show(gui::Ui& ui, const gui::Job& job, bool tooltip) {
  auto& kit = ui.kit();
  const auto shorter = cut(kit.layouter(), job, ui.available_width());
  auto response = ui.label(shorter ? *shorter : job, {.truncate = true, .tooltip_on_drop = tooltip});
  if (!shorter) return response;
  kit.access().record({response.id, gui::AccessKind::Label, ui.enabled(), job.text});
  if (tooltip && response.hovered && ui.enabled()) {
    gui::Job whole;
    whole.text = job.text;
    whole.sections = job.sections;
    ui.tooltip(whole);
  }
  return response;
}

gui::Response show(gui::Ui& ui, std::string_view text, bool tooltip) { return show(ui, ui.job(text), tooltip); }

}  // namespace parvel_ui::elide
