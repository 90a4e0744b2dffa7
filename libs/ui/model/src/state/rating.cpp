// The rating row under the latest answer: where it stands, whether it can be
// used, and the Rate commands its thumbs and reasons box give; and the chat
// state's rating actions.
#include "parvel_ui/state.hpp"
#include "tandel_core/util/text.hpp"

namespace parvel_ui::state {

namespace {

// Applies to the text after trimming, so blanks around it don't use up the allowance.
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

// A fresh row replaces the old one whole, so an open reasons box or reasons sent for the previous
// answer don't carry over.
void Ratings::offer(std::optional<worker::Rateable> rateable) {
  if (!rateable) return row.reset();
  auto& r = *rateable;
  row = FeedbackRow{std::move(r.chat), std::move(r.text), std::nullopt, false, r.turn, r.rated};
}

// Finds the latest Photographer item from the end, then the first later item that
// rating_after_answer() accepts; the row goes above that one. With [Photographer, Reply, Note
// Undid] the message is at 0 and the row stands before index 2. Without such an item the place is
// items.size(), the end of the transcript.
std::optional<OfferedFeedback> Ratings::offered(std::span<const Item> items, bool turn_running, bool enabled) const {
  if (!row || turn_running) return std::nullopt;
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
  // Points into this object's own row, so the result must not outlive a reset or replacement of
  // that row.
  return OfferedFeedback{&*row, before, enabled};
}

// A true usable must mean that row is set, since row is read without a check. rating_usable()
// ensures this, because offered() gives nothing without a row. A rated of 0 is thumbs up and 1 is
// thumbs down.
std::optional<Command> Ratings::rate_up(bool usable) {
  if (!usable) return std::nullopt;
  row->reasons.reset();
  if (row->rated == 0) return std::nullopt;
  row->rated = 0;
  // The reasons belonged to the down rating. Forgetting them lets the same text be sent again
  // after another thumbs down.
  row->sent.reset();
  return Command{Command::Rate{row->chat, std::nullopt, row->turn, false}};
}

// Works as a toggle for the reasons box. A Rate command goes out just when the rating turns to 1;
// opening the box again on an answer already rated down brings back the reasons last sent.
std::optional<Command> Ratings::rate_down(bool usable) {
  if (!usable) return std::nullopt;
  auto& r = *row;
  if (r.reasons) {
    r.reasons.reset();
    return std::nullopt;
  }
  r.focus = true;
  if (r.rated == 1) {
    r.reasons = r.sent.value_or(std::string());
    return std::nullopt;
  }
  r.reasons = std::string();
  r.rated = 1;
  r.sent.reset();
  return Command{Command::Rate{r.chat, std::nullopt, r.turn, true}};
}

std::optional<Command> Ratings::send(bool usable) {
  if (!usable || !row->reasons) return std::nullopt;
  auto& r = *row;
  // Empties the optional as well as taking its text, so the box closes even when nothing is sent
  // below.
  const std::string box = std::move(*std::exchange(r.reasons, std::nullopt));
  auto text = tandel_core::util::first_chars(tandel_core::util::trim(box), rating_reasons_max).text;
  if (text.empty() || text == r.sent) return std::nullopt;
  r.rated = 1;
  // Must come before the command, which moves text away.
  r.sent = text;
  return Command{Command::Rate{r.chat, std::move(text), r.turn, true}};
}

void Ratings::cancel() {
  if (row) row->reasons.reset();
}

// ---- The chat state's rating row ----

std::optional<OfferedFeedback> ChatState::offered_feedback() const {
  // A false value still leaves the row in place, unlike a running turn, which removes it.
  const bool enabled = !busy && session.photo && !session.lost && account.may_send();
  return ratings.offered(session.transcript.items(), busy && busy->is<Busy::Turn>(), enabled);
}

bool ChatState::rating_usable() const {
  const auto offered = offered_feedback();
  return offered && offered->enabled;
}

std::optional<Command> ChatState::rate_up() { return ratings.rate_up(rating_usable()); }

std::optional<Command> ChatState::rate_down() { return ratings.rate_down(rating_usable()); }

std::optional<Command> ChatState::send_feedback() { return ratings.send(rating_usable()); }

void ChatState::cancel_feedback() { ratings.cancel(); }

}  // namespace parvel_ui::state
