// What the transcript shows and where: the elements in order (strength row,
// thumbs row, error rows and items at each position), which items are hidden,
// and the explicit gap above each element. No drawing here, so the spacing
// rules are tried without a frame.
#include <cmath>
#include <optional>
#include <type_traits>
#include <variant>

#include "parvel_ui/state.hpp"
#include "parvel_ui/view/transcript.hpp"

namespace parvel_ui::view {

namespace gaps {

namespace {

// Taken off after an element of the class, and before one.
float plan_trail(Class kind) {
  switch (kind) {
    case Class::Line: return 3.5F;
    case Class::Picture: return 0.5F;
    case Class::Answer: return 3.0F;
    default: return 0.0F;
  }
}

float plan_lead(Class kind) {
  switch (kind) {
    case Class::Line:
    case Class::Measurement:
    case Class::Answer: return 2.5F;
    default: return 0.0F;
  }
}

}  // namespace

float round_32(float gap) { return static_cast<float>(std::round(static_cast<double>(gap) * 32.0) / 32.0); }

float before(std::optional<Class> previous, Element next) {
  if (!previous) return 0;
  // An error row counts as a message for what follows it.
  const Class p = *previous == Class::Error ? Class::Message : *previous;
  float gap = 0;
  switch (next.kind) {
    case Class::Strength:
    case Class::Error: gap = 12 - plan_trail(p); break;
    case Class::Thumbs: gap = 8 - plan_trail(p); break;
    default:
      if (next.kind == Class::Measurement && next.own_points && p == Class::Message) {
        gap = 1.5F;
      } else if (next.kind == Class::Line && p == Class::Line) {
        gap = 0;
      } else {
        gap = (next.kind == Class::Message ? 24.0F : 12.0F) - plan_trail(p) - plan_lead(next.kind);
      }
  }
  return round_32(gap);
}

Element element_of(const state::Item& item) {
  return std::visit(
      [](const auto& kind) -> Element {
        using K = std::decay_t<decltype(kind)>;
        using I = state::Item;
        if constexpr (std::is_same_v<K, I::Photographer>) return {Class::Message};
        else if constexpr (std::is_same_v<K, I::Reply>) return {Class::Answer};
        else if constexpr (std::is_same_v<K, I::Suggestions>) return {Class::Replies};
        else if constexpr (std::is_same_v<K, I::Image> || std::is_same_v<K, I::Crop>) return {Class::Picture};
        else if constexpr (std::is_same_v<K, I::Measured>) return {Class::Measurement, kind.pointed};
        else return {Class::Line};  // steps, notes, turn ends
      },
      item.kind);
}

}  // namespace gaps

bool welcome_shown(const state::ChatState& s) {
  return s.session.transcript.items().empty() && s.errors.empty() && s.session.photo.has_value();
}

std::vector<Planned> transcript_plan(const state::ChatState& s) {
  const auto& items = s.session.transcript.items();
  const std::size_t n = items.size();
  const bool turn = s.busy && s.busy->is<state::Busy::Turn>();
  const auto offered = s.offered_feedback();
  // An error row anchored past the end (the chat was cut back under it)
  // stays at the end rather than vanishing.
  auto anchored = [n](const state::ErrorRow& row) { return std::min(row.at, n); };
  bool error_at_end = false;
  for (const auto& row : s.errors) error_at_end |= anchored(row) == n;

  std::vector<Planned> plan;
  std::optional<gaps::Class> previous;
  auto add = [&](Planned::Kind kind, std::size_t index, gaps::Element element) {
    plan.push_back({kind, index, gaps::before(previous, element)});
    previous = element.kind;
  };
  for (std::size_t p = 0; p <= n; ++p) {
    if (s.slider.row && s.slider.row->place == p && !turn) add(Planned::Kind::Strength, 0, {gaps::Class::Strength});
    if (offered && offered->before == p) add(Planned::Kind::Thumbs, 0, {gaps::Class::Thumbs});
    for (std::size_t e = 0; e < s.errors.size(); ++e)
      if (anchored(s.errors[e]) == p) add(Planned::Kind::Error, e, {gaps::Class::Error});
    if (p == n) break;
    const auto& item = items[p];
    if (s.session.transcript.hides(item)) continue;
    if (item.as<state::Item::Suggestions>() && (p + 1 != n || turn || error_at_end)) continue;
    add(Planned::Kind::Item, p, gaps::element_of(item));
  }
  return plan;
}

}  // namespace parvel_ui::view
