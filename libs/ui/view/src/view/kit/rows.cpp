// Rows placed from their right edge, narrowed areas and hover texts.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/kit.hpp"

namespace parvel_ui::view::kit {

namespace {
// Steers ImGui's cursor and window edges for layouts it does not offer directly. A RightToLeft row
// registers itself as the thread's current one while it lives, and available_width then answers
// from that row instead of the ui. RightEdge changes the window's right limits for its lifetime.
RightToLeft*& rows_current() {
  thread_local RightToLeft* row = nullptr;
  return row;
}
}  // namespace

RightToLeft::RightToLeft(float left, float right, float top, float height)
    : left_(left), right_(std::max(left, right)), top_(top), height_(height), previous_(rows_current()) {
  rows_current() = this;
}

RightToLeft::~RightToLeft() { rows_current() = previous_; }

RightToLeft* RightToLeft::current() { return rows_current(); }

void RightToLeft::place(float width, float item_height) {
  // Called before the item is drawn. In a row with right 200, top 10 and height 24, a 50 by 17
  // item goes to (150, 13.5), and the next one ends at 150.
  right_ -= width;
  ImGui::SetCursorScreenPos(ImVec2(right_, top_ + (height_ - item_height) / 2));
}

RightEdge::RightEdge(float right) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  work_ = window->WorkRect.Max.x;
  content_ = window->ContentRegionRect.Max.x;
  window->WorkRect.Max.x = right;
  window->ContentRegionRect.Max.x = right;
}

RightEdge::~RightEdge() {
  // The saved edges go back to whichever window is current, so the scope must end in the window it
  // began in.
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  window->WorkRect.Max.x = work_;
  window->ContentRegionRect.Max.x = content_;
}

float available_width(gui::Ui& ui) {
  if (const auto* row = RightToLeft::current()) return row->available();
  return ui.available_width();
}

void vertical_space(float height) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(0, height));
  // Dummy also adds the style's item spacing; resetting the cursor leaves exactly the height asked
  // for.
  ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + height));
}

void tip_when_hovered(gui::Ui& ui, const gui::Response& response, std::string text) {
  if (response.hovered) ui.tooltip(theme::tip(std::move(text)));
}

}  // namespace parvel_ui::view::kit
