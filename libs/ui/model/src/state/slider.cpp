// The strength slider under the agent's latest edit: which value is sent
// when, so that a drag or a run of key presses sends few commands and never
// two at once, and when a fresh preview follows; and where its row stands.
#include <algorithm>
#include <cmath>
#include <limits>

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

bool ChatState::slider_live() const {
  return slider.row && slider.row->place <= session.transcript.items().size() && !busy && session.photo &&
         !session.lost && account.status.may_send() && !points.picker;
}

bool ChatState::slider_settled() const {
  return !slider.sending && !slider.queued && !slider.due && !slider.dragging;
}

std::optional<Command> ChatState::preview_if_due() {
  if (!slider.preview_due) return std::nullopt;
  slider.preview_due = false;
  return Command{Command::Preview{}};
}

std::optional<Command> ChatState::ask_strength(double value) {
  if (!slider_live()) {
    slider.shown.reset();
    return std::nullopt;
  }
  // NaN counts as 0 %, like any value below the range.
  const double scaled = std::isnan(value) ? 0.0 : std::clamp(value * 100, 0.0, 200.0);
  const double v = std::round(scaled) / 100;
  slider.shown = v;
  if (slider.sending) {
    slider.queued = slider_same(v, *slider.sending) ? std::nullopt : std::optional<double>(v);
    return std::nullopt;
  }
  if (slider_same(v, slider.row->state.strength)) {
    slider.shown.reset();
    return std::nullopt;
  }
  slider.sending = v;
  return Command{Command::SetStrength{v, step_of(slider.row->state)}};
}

void ChatState::key_strength(Instant now, double value) {
  if (!slider_live()) return;
  slider.shown = value;
  slider.due = now + slider_key_wait;
}

void ChatState::drag_strength(Instant now, double value) {
  if (!slider_live()) return;
  slider.shown = value;
  slider.due = now + slider_drag_wait;
  slider.dragging = true;
}

std::optional<Command> ChatState::release_strength(double value) {
  slider.due.reset();
  const bool dragged = std::exchange(slider.dragging, false);
  const auto applied = std::exchange(slider.applied_in_drag, std::nullopt);
  if (dragged && !slider.sending && !slider.queued && applied && slider_same(*applied, value)) {
    // The drag already applied this value; only the preview is left.
    slider.shown.reset();
    return preview_if_due();
  }
  if (auto command = ask_strength(value)) return command;
  if (slider_settled()) return preview_if_due();
  return std::nullopt;
}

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
