// The point picker's panel under the image while marking: the guidance line
// with Clear all, the column headers and the list of points with their
// readings, or a short explanation before the first point.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/view/action.hpp"

namespace parvel_ui::gui {
class Layouter;
class Ui;
}  // namespace parvel_ui::gui
namespace parvel_ui::state {
class ChatState;
struct Picker;
}  // namespace parvel_ui::state

namespace parvel_ui::view {

// The height of one list row and of the header row, in points.
inline constexpr float picker_row_height = 24;

// The horizontal layout of the points list, measured from a row's left edge,
// so that every row's values line up on the same right edges.
struct ListLayout {
  struct Column {
    std::string header;
    std::vector<float> right;  // each value's right edge
  };
  std::array<Column, 4> columns;  // L, a, b, sRGB (red, green, blue)
  float warnings = 0;             // where a row's warnings start
  float gap = 16;                 // before the sRGB column and the warnings
};

// From every reading of the picker, for a list `available` points wide.
ListLayout list_layout(gui::Layouter& measure, const state::Picker& picker, float available);

// The guidance wordings for `n` points, longest first.
std::vector<std::string> guidance_candidates(std::size_t n);
// The guidance row: the text and, with points, Clear all at its right end.
void guidance(gui::Ui& ui, std::size_t n, Actions& actions);
// The column headers above the list, right-aligned on the last value of each.
void list_header(gui::Ui& ui, const ListLayout& layout);
// One row per point; `image_point` is the point the image has under the
// pointer. Returns the row under the pointer (or whose cross has focus).
std::optional<std::size_t> point_list(gui::Ui& ui, const state::Picker& picker, const ListLayout& layout,
                                      std::optional<std::size_t> image_point, Actions& actions);
// Before the first point: the explanation, and the note that waiting points
// of another image will be replaced.
void picker_empty(gui::Ui& ui, const state::ChatState& state);
// The whole panel, with `rows` list rows in view; returns the row under the
// pointer.
std::optional<std::size_t> picker_panel(gui::Ui& ui, const state::Picker& picker, Actions& actions,
                                        const state::ChatState& state, std::optional<std::size_t> image_point,
                                        int rows);

}  // namespace parvel_ui::view
