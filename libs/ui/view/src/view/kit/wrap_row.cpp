// Rows that flow left to right and wrap at their width.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "parvel_ui/view/kit.hpp"

namespace parvel_ui::view::kit {

namespace {
// Handed out by reference so that the constructor and destructor can swap this thread's innermost
// row.
WrapRow*& wrap_rows_current() {
  thread_local WrapRow* row = nullptr;
  return row;
}
}  // namespace

WrapRow::WrapRow(gui::Ui& ui, float spacing_x, float spacing_y, std::optional<float> width)
    : spacing_x_(spacing_x), spacing_y_(spacing_y), previous_(wrap_rows_current()) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  left_ = at.x;
  top_ = at.y;
  right_ = left_ + std::max(0.0F, width.value_or(ui.available_width()));
  x_ = left_;
  line_top_ = top_;
  wrap_rows_current() = this;
}

// Nested rows must end in reverse order, as each puts back the row it found. The block is then
// claimed as one item from its top left.
WrapRow::~WrapRow() {
  wrap_rows_current() = previous_;
  const float bottom = lines_ == 0 ? top_ : line_top_ + line_height_;
  ImGui::SetCursorScreenPos(ImVec2(left_, top_));
  ImGui::Dummy(ImVec2(std::max(0.0F, right_ - left_), bottom - top_));
}

WrapRow* WrapRow::current() { return wrap_rows_current(); }

float WrapRow::available() const { return std::max(0.0F, right_ - x_); }

// Wraps only once x has left the left edge, so an item wider than the row leaves no empty line
// above it. In a row 100 wide with spacing 8, an item of 60 puts the next at 68; one of 40 would
// end at 108 and wraps.
void WrapRow::place(float width, float height) {
  if (lines_ == 0) {
    lines_ = 1;
  } else if (x_ > left_ && x_ + width > right_) {
    line_top_ += line_height_ + spacing_y_;
    line_height_ = 0;
    x_ = left_;
    ++lines_;
  }
  ImGui::SetCursorScreenPos(ImVec2(x_, line_top_));
  x_ += width + spacing_x_;
  line_height_ = std::max(line_height_, height);
}

}  // namespace parvel_ui::view::kit
