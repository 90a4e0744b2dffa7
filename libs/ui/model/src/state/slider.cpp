// The strength slider under the agent's latest edit: which value is sent
// when, so that a drag or a run of key presses sends few commands and never
// two at once, and when a fresh preview follows; and where its row stands.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "parvel_ui/state.hpp"

namespace parvel_ui::state {

namespace {

constexpr auto slider_drag_wait = std::chrono::milliseconds(300);
constexpr auto slider_key_wait = std::chrono::milliseconds(400);

bool slider_same(double a, double b) { return slider_percent(a) == slider_percent(b); }

bool slider_is_message(const Item& item) { return item.as<Item::Photographer>() != nullptr; }

bool slider_applied_edit(const Item& item) {
  const auto* edit = item.as<Item::Edit>();
  return edit && edit->applied;
}

}  // namespace

std::uint32_t slider_percent(double value) {
  const double percent = std::round(value * 100);  // half away from zero
  if (!(percent > 0)) return 0;                     // negative values and NaN
  if (percent >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
    return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(percent);
}

void Slider::clear() {
  shown.reset();
  resting.reset();
  sending.reset();
  queued.reset();
  applied_in_drag.reset();
  due.reset();
  dragging = false;
  preview_due = false;
}

void Slider::forget_rest() {
  if (!std::exchange(resting, std::nullopt)) return;
  if (settled()) shown.reset();
}

std::optional<Command> Slider::preview_if_due() {
  if (!preview_due) return std::nullopt;
  preview_due = false;
  return Command{Command::Preview{}};
}

std::optional<Command> Slider::ask(double value, bool live) {
  const auto rest = std::exchange(resting, std::nullopt);
  if (!live) {
    shown.reset();
    return std::nullopt;
  }
  // NaN counts as 0 %, like any value below the range.
  const double scaled = std::isnan(value) ? 0.0 : std::clamp(value * 100, 0.0, 200.0);
  const double v = std::round(scaled) / 100;
  shown = v;
  if (sending) {
    queued = slider_same(v, *sending) ? std::nullopt : std::optional<double>(v);
    return std::nullopt;
  }
  if (slider_same(v, row->state.strength)) {
    shown.reset();
    return std::nullopt;
  }
  if (rest && slider_same(v, *rest)) {
    // Asked for again, it would change nothing again.
    resting = rest;
    return std::nullopt;
  }
  sending = v;
  return Command{Command::SetStrength{v, step_of(row->state)}};
}

void Slider::key(Instant now, double value, bool live) {
  if (!live) return;
  shown = value;
  due = now + slider_key_wait;
}

void Slider::drag(Instant now, double value, bool live) {
  if (!live) return;
  shown = value;
  due = now + slider_drag_wait;
  dragging = true;
}

std::optional<Command> Slider::release(double value, bool live) {
  due.reset();
  const bool dragged = std::exchange(dragging, false);
  const auto applied = std::exchange(applied_in_drag, std::nullopt);
  if (dragged && !sending && !queued && applied && slider_same(*applied, value)) {
    // The drag already asked for this value; only the preview is left.
    shown = resting;
    return preview_if_due();
  }
  if (auto command = ask(value, live)) return command;
  if (settled()) return preview_if_due();
  return std::nullopt;
}

std::optional<Command> Slider::done(bool applied, bool changes_nothing, bool live) {
  const auto was = std::exchange(sending, std::nullopt);
  if (dragging && was) applied_in_drag = was;
  if (applied) preview_due = true;
  // The photo looks the same at this value as at the applied one, so the
  // slider may well stay there: snapping back would undo every key press.
  // Past its ceiling the edit goes no further, so it stays at the ceiling.
  resting.reset();
  if (changes_nothing && was && row) {
    const double rest = row->state.limited ? std::min(*was, row->state.ceiling) : *was;
    if (!slider_same(rest, row->state.strength)) resting = rest;
  }
  if (queued) {
    const double next = *std::exchange(queued, std::nullopt);
    if (auto command = ask(next, live)) return command;
  }
  if (!settled()) return std::nullopt;
  shown = resting;
  return preview_if_due();
}

std::optional<Command> Slider::failed() {
  queued.reset();
  resting.reset();
  const auto was = std::exchange(sending, std::nullopt);
  if (dragging) {
    if (was) applied_in_drag = was;
    return std::nullopt;
  }
  shown.reset();
  if (!due) return preview_if_due();
  return std::nullopt;
}

void Slider::change(worker::RowChange change, std::span<const Item> items, std::optional<std::size_t> turn_start) {
  using R = worker::RowChange;
  if (!std::holds_alternative<R::Refresh>(change.kind)) clear();
  if (auto* c = std::get_if<R::Place>(&change.kind)) {
    row = StrengthRow{std::move(c->state), c->place};
  } else if (auto* c = std::get_if<R::Latest>(&change.kind)) {
    if (!turn_start) return row.reset();
    row = StrengthRow{std::move(c->state), edit_end(items, turn_start)};
  } else if (auto* c = std::get_if<R::Refresh>(&change.kind)) {
    if (!row) return;
    if (step_of(row->state) == step_of(c->state)) {
      row->state = std::move(c->state);
      // A resting value was read against the photo as it was before (an undo).
      forget_rest();
      return;
    }
    row.reset();
    clear();
  } else {
    row.reset();  // Hide
  }
}

// ---- The chat state's slider actions ----

bool ChatState::slider_live() const {
  return slider.row && slider.row->place <= session.transcript.items().size() && !busy && session.photo &&
         !session.lost && account.status.may_send() && !points.picker;
}

std::optional<Command> ChatState::ask_strength(double value) { return slider.ask(value, slider_live()); }

void ChatState::key_strength(Instant now, double value) { slider.key(now, value, slider_live()); }

void ChatState::drag_strength(Instant now, double value) { slider.drag(now, value, slider_live()); }

std::optional<Command> ChatState::release_strength(double value) { return slider.release(value, slider_live()); }

std::optional<Command> ChatState::reset_strength() { return release_strength(1.0); }

std::size_t edit_end(std::span<const Item> items, std::optional<std::size_t> start) {
  const std::size_t from = start.value_or(0);
  if (from >= items.size()) return items.size();
  std::size_t end = from + 1;
  while (end < items.size() && !slider_is_message(items[end])) ++end;
  for (std::size_t i = end; i-- > from;) {
    if (!slider_applied_edit(items[i])) continue;
    // Under the edit's picture when one follows it inside the turn.
    if (i + 1 < end && items[i + 1].as<Item::Image>()) return i + 2;
    return i + 1;
  }
  for (std::size_t i = end; i-- > from;) {
    const auto& item = items[i];
    if (item.as<Item::Reply>() || item.as<Item::Edit>() || item.as<Item::Step>()) return i + 1;
  }
  return end;
}

std::optional<std::size_t> strength_place(std::span<const Item> items, std::size_t n) {
  if (n == 0) return std::nullopt;
  std::size_t seen = 0;
  std::optional<std::size_t> start;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!slider_is_message(items[i])) continue;
    if (++seen == n) {
      start = i;
      break;
    }
  }
  if (!start) return std::nullopt;
  // Past the n-th message's turn, an applied edit makes this slider stale.
  std::size_t next = *start + 1;
  while (next < items.size() && !slider_is_message(items[next])) ++next;
  for (std::size_t i = next; i < items.size(); ++i)
    if (slider_applied_edit(items[i])) return std::nullopt;
  return edit_end(items, start);
}

}  // namespace parvel_ui::state
