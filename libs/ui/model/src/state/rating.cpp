// The rating row under the latest answer: where it stands, whether it can be
// used, and the Rate commands its thumbs and reasons box give.
#include "parvel_ui/state.hpp"
#include "tandel_core/util/text.hpp"

namespace parvel_ui::state {

namespace {

constexpr std::size_t rating_reasons_max = 2000;

// An item made by something after the answer: the rating row stands above it.
bool rating_after_answer(const Item& item) {
  using tandel_core::agent::lines::Caption;
  using tandel_core::agent::lines::Note;
  if (const auto* image = item.as<Item::Image>())
    return std::holds_alternative<Caption::AfterUndo>(image->caption.kind) ||
           std::holds_alternative<Caption::AfterRevert>(image->caption.kind);
  if (const auto* note = item.as<Item::Note>()) {
    const auto& kind = note->note.kind;
    return std::holds_alternative<Note::Undid>(kind) || std::holds_alternative<Note::Reverted>(kind) ||
           std::holds_alternative<Note::Switched>(kind) || std::holds_alternative<Note::HandEdit>(kind) ||
           std::holds_alternative<Note::AnalysisKept>(kind);
  }
  return item.as<Item::Ended>() != nullptr;
}

}  // namespace

std::optional<OfferedFeedback> ChatState::offered_feedback() const {
  if (!ratings.row || (busy && busy->is<Busy::Turn>())) return std::nullopt;
  const auto& items = session.transcript.items();
  std::size_t message = items.size();
  for (std::size_t i = items.size(); i-- > 0;) {
    if (items[i].as<Item::Photographer>()) {
      message = i;
      break;
    }
  }
  if (message == items.size()) return std::nullopt;
  std::size_t before = items.size();
  for (std::size_t i = message + 1; i < items.size(); ++i) {
    if (rating_after_answer(items[i])) {
      before = i;
      break;
    }
  }
  const bool enabled = !busy && session.photo && !session.lost && account.status.may_send();
  return OfferedFeedback{&*ratings.row, before, enabled};
}

std::optional<Command> ChatState::rate_up() {
  const auto offered = offered_feedback();
  if (!offered || !offered->enabled) return std::nullopt;
  ratings.row->reasons.reset();
  if (ratings.row->rated == 0) return std::nullopt;
  ratings.row->rated = 0;
  ratings.row->sent.reset();
  return Command{Command::Rate{ratings.row->chat, std::nullopt, ratings.row->turn, false}};
}

std::optional<Command> ChatState::rate_down() {
  const auto offered = offered_feedback();
  if (!offered || !offered->enabled) return std::nullopt;
  auto& row = *ratings.row;
  if (row.reasons) {
    row.reasons.reset();
    return std::nullopt;
  }
  row.focus = true;
  if (row.rated == 1) {
    row.reasons = row.sent.value_or(std::string());
    return std::nullopt;
  }
  row.reasons = std::string();
  row.rated = 1;
  row.sent.reset();
  return Command{Command::Rate{row.chat, std::nullopt, row.turn, true}};
}

std::optional<Command> ChatState::send_feedback() {
  const auto offered = offered_feedback();
  if (!offered || !offered->enabled || !ratings.row->reasons) return std::nullopt;
  auto& row = *ratings.row;
  const std::string box = std::move(*std::exchange(row.reasons, std::nullopt));
  auto text = tandel_core::util::first_chars(tandel_core::util::trim(box), rating_reasons_max).text;
  if (text.empty() || text == row.sent) return std::nullopt;
  row.rated = 1;
  row.sent = text;
  return Command{Command::Rate{row.chat, std::move(text), row.turn, true}};
}

void ChatState::cancel_feedback() {
  if (ratings.row) ratings.row->reasons.reset();
}

}  // namespace parvel_ui::state
