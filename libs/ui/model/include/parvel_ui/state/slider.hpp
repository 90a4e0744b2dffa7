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
  std::optional<double> shown;            // the value on show while it differs from the row's
  // The last value asked for that changed nothing on the photo; it stays on
  // show once the slider settles, and the next key press counts from it.
  std::optional<double> resting;
  std::optional<double> sending;          // sent, not answered yet
  std::optional<double> queued;           // to send once the answer comes
  std::optional<double> applied_in_drag;  // answered while the handle was still held
  std::optional<Instant> due;             // when the value on show is asked for
  bool dragging = false;
  bool preview_due = false;  // a fresh preview follows once the slider settles

  // A value is on its way or waits to be asked for.
  bool waiting() const { return sending || queued || due; }
  // Nothing on its way, waiting or held.
  bool settled() const { return !waiting() && !dragging; }
  // Forgets every value on its way and the preview due (the row stays).
  void clear();
  // Drops a resting value, so that a settled row shows its applied strength.
  void forget_rest();
  std::optional<Command> preview_if_due();

  // The actions; `live`: the chat lets the row act now. A value is asked for
  // at once, after a key's or a drag's wait, or on release.
  std::optional<Command> ask(double value, bool live);
  void key(Instant now, double value, bool live);
  void drag(Instant now, double value, bool live);
  std::optional<Command> release(double value, bool live);

  // The worker's answers: the value applied (or not, or found to change
  // nothing on the photo), or refused.
  std::optional<Command> done(bool applied, bool changes_nothing, bool live);
  std::optional<Command> failed();
  // Where the row goes, given the chat's items and where its latest turn began.
  void change(worker::RowChange change, std::span<const Item> items, std::optional<std::size_t> turn_start);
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
