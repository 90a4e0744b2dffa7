// The strength slider under the agent's latest edit: where its row stands,
// the value it shows, and which value is sent when, so that a drag or a run
// of key presses sends few commands and never two at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "parvel_ui/state/names.hpp"

namespace parvel_ui::state {

// The undo-journal step a slider state belongs to (states compare by it alone).
inline std::uint32_t step_of(const StrengthState& state) { return state.id; }

// The strength slider's row: the state under the agent's latest edit and
// the transcript position after which the row stands.
struct StrengthRow {
  StrengthState state;
  std::size_t place = 0;
};

struct Slider {
  std::optional<StrengthRow> row;
  std::optional<double> shown;
  std::optional<double> sending;
  std::optional<double> queued;
  std::optional<double> applied_in_drag;
  std::optional<Instant> due;
  bool dragging = false;
  bool preview_due = false;
};

// Where the slider row of the n-th photographer message (from 1) stands;
// none when a later turn applied an edit.
std::optional<std::size_t> strength_place(std::span<const Item> items, std::size_t n);
// The position after which the slider row stands for the turn beginning at
// `start` (none: at the first item).
std::size_t edit_end(std::span<const Item> items, std::optional<std::size_t> start);
// Two slider values are the same when they round to the same whole percent.
std::uint32_t slider_percent(double value);

}  // namespace parvel_ui::state
