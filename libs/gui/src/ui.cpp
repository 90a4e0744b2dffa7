// Labels and tooltips drawn from text jobs inside the current ImGui window.
#include "parvel_ui/gui/ui.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"

namespace parvel_ui::gui {

// Turns a text job into a galley with the kit's layouter, reserves the galley's size at ImGui's
// cursor and paints it there. A label also leaves an accessibility node; when its text was cut and
// the pointer is over it, the job goes on to the tooltip, which lays it out again at its own
// width. This has to run between ImGui's Begin and End, since it reads the current window.
float Ui::available_width() const { return std::max(0.0F, ImGui::GetContentRegionAvail().x); }

Response Ui::label(const Job& in, LabelOptions options) {
  Job job = in;
  if (options.truncate) {
    job.wrap.max_width = available_width();
    job.wrap.max_rows = 1;
    job.wrap.break_anywhere = true;
  }
  const auto galley = kit_->layouter().layout(job);

  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 pos = window->DC.CursorPos;
  // Labels are not interactive; their id only has to tell this frame's apart.
  ImGuiID id = window->GetID(in.text.data(), in.text.data() + in.text.size());
  // Mixing in the position gives two labels with the same text different ids.
  id = ImHashData(&pos, sizeof pos, id);
  const ImRect bb(pos, ImVec2(pos.x + galley->width, pos.y + galley->height));
  ImGui::ItemSize(bb);

  Response response;
  response.id = id;
  response.x = pos.x;
  response.y = pos.y;
  response.width = galley->width;
  response.height = galley->height;
  response.elided = galley->elided;
  kit_->access().record({id, AccessKind::Label, enabled_, in.text, {}, false, pos.x, pos.y, galley->width, galley->height});
  // A clipped label stops here, with its space already reserved and its node already recorded.
  if (!ImGui::ItemAdd(bb, id)) return response;
  paint(*kit_, window->DrawList, pos.x, pos.y, *galley);
  response.hovered = ImGui::ItemHoverable(bb, id);
  response.clicked = response.hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
  if (galley->elided && options.tooltip_on_drop && response.hovered && enabled_) {
    Job whole = in;
    // Clears wrap limits the caller set as well; tooltip() then sets only the width.
    whole.wrap = Wrap{};
    tooltip(whole);
  }
  return response;
}

void Ui::tooltip(const Job& in) {
  Job job = in;
  job.wrap.max_width = kit_->tooltip_width;
  const auto galley = kit_->layouter().layout(job);
  ImGui::BeginTooltip();
  const ImVec2 pos = ImGui::GetCursorScreenPos();
  paint(*kit_, ImGui::GetWindowDrawList(), pos.x, pos.y, *galley);
  ImGui::Dummy(ImVec2(galley->width, galley->height));
  ImGui::EndTooltip();
}

}  // namespace parvel_ui::gui
