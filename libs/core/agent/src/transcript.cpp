// The live transcript: the rows of a running turn built from its events on the
// UI thread, with the search watch that keeps the message's picture out of
// sight while the turn may still turn out to be a catalogue search.
#include "tandel_core/agent/transcript.hpp"

#include "overloaded.hpp"
#include "tandel_core/agent/session.hpp"

namespace tandel_core::agent::transcript {

namespace {

using State = SearchWatch::State;
using lines::Caption;
using lines::StepLine;

// Search handling switches a message picture between these two captions, so both count here. Rows
// with other captions are left alone by the code that relabels.
bool is_message_caption(const Caption& caption) {
  return std::holds_alternative<Caption::WithYourMessage>(caption.kind) ||
         std::holds_alternative<Caption::SentWithASearch>(caption.kind);
}

// The stop reasons of a call that finished the way the model meant to.
bool finished_cleanly(std::string_view stop) {
  // Another stop, such as "max_tokens", makes CallFinished put a searched picture's caption back.
  return stop == "tool_use" || stop == "end_turn" || stop == "stop_sequence";
}

}  // namespace

// Sorts a line into an Edit row or a Step row. The kind is tested before the line is moved,
// because the moved-from line can't be relied on afterwards.
Item Item::of_line(StepLine line) {
  bool applied = std::holds_alternative<StepLine::Applied>(line.kind);
  if (applied || std::holds_alternative<StepLine::NotApplied>(line.kind) ||
      std::holds_alternative<StepLine::NotMeasured>(line.kind) || std::holds_alternative<StepLine::Failed>(line.kind)) {
    return Item{Edit{std::move(line), applied}};
  }
  return Item{Step{std::move(line)}};
}

bool is_catalog_search(std::string_view name) { return name == "search_photos" || name == "return_from_search"; }

// The size is taken from items_, since the parameter has already been moved from; this needs
// items_ to be declared before call_start_. Restored rows then lie before call_start_, where a
// resend doesn't erase them.
Transcript::Transcript(std::vector<Item> items) : items_(std::move(items)), call_start_(items_.size()) {}

// Setting new_reply_ makes later reply text open its own row below this one instead of growing an
// earlier reply.
void Transcript::push(Item item) {
  items_.push_back(std::move(item));
  new_reply_ = true;
}

void Transcript::append(Item item) { push(std::move(item)); }

// Does nothing when the index is past the end or the row there is not a message picture, so a
// stale index is tolerated.
void Transcript::restore_caption(std::size_t index) {
  if (index >= items_.size()) return;
  auto* image = items_[index].as<Item::Image>();
  if (image != nullptr && is_message_caption(image->caption)) image->caption = Caption{Caption::WithYourMessage{}};
}

// The caption goes back before the watch is cleared, because the clearing loses the index.
void Transcript::turn_decided() {
  if (watch_.state == State::Searched) restore_caption(watch_.index);
  watch_ = SearchWatch{};
}

// A search caption hides a picture whatever the watch says. While the watch is pending, the match
// is by file, so an earlier row with the same picture is hidden along with the watched one.
bool Transcript::hides(const Item& item) const {
  const auto* image = item.as<Item::Image>();
  if (image == nullptr) return false;
  if (std::holds_alternative<Caption::SentWithASearch>(image->caption.kind)) return true;
  if (watch_.state != State::Pending || watch_.index >= items_.size()) return false;
  const auto* watched = items_[watch_.index].as<Item::Image>();
  return watched != nullptr && watched->file == image->file;
}

void Transcript::event(const session::AgentEvent& event) {
  using E = session::AgentEvent;
  // The generic last handler swallows event kinds without a row, so a newly added kind compiles
  // here and shows nothing until it gets a handler.
  std::visit(
      detail::overloaded{
          [&](const E::CallStarted&) {
            // Rows from this index on belong to the call and are dropped if it is resent.
            call_start_ = items_.size();
            new_reply_ = true;
            filter_ = replies::ReplyFilter{};
          },
          [&](const E::ReplyText& e) {
            // Text arriving ends the hiding even when the filter holds all of it back. A search
            // tool named later can still move Shown to Searched.
            if (watch_.state == State::Pending) watch_.state = State::Shown;
            std::string shown = filter_.push(e.text);
            if (shown.empty()) return;
            auto* last = items_.empty() ? nullptr : items_.back().as<Item::Reply>();
            // "Hel" then "lo" gives one row "Hello"; a row pushed or a call started in between
            // gives two.
            if (last != nullptr && !new_reply_) {
              last->text += shown;
            } else {
              items_.push_back(Item{Item::Reply{std::move(shown)}});
              new_reply_ = false;
            }
          },
          [&](const E::ToolNamed& e) {
            filter_.discarded = true;
            if (is_catalog_search(e.name)) {
              // Only an undecided or shown picture can become a search picture; an idle watch has
              // no picture to relabel.
              if (watch_.state == State::Pending || watch_.state == State::Shown) {
                if (watch_.index < items_.size()) {
                  auto* image = items_[watch_.index].as<Item::Image>();
                  if (image != nullptr && is_message_caption(image->caption)) {
                    image->caption = Caption{Caption::SentWithASearch{}};
                  }
                }
                watch_.state = State::Searched;
              }
            } else if (watch_.state == State::Pending) {
              watch_.state = State::Shown;
            }
          },
          [&](const E::Resending&) {
            // With call_start_ at 5 and 8 rows, rows 5 to 7 go. The filter restarts too, since the
            // reply will stream again from its beginning.
            if (call_start_ <= items_.size()) {
              items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(call_start_), items_.end());
            }
            new_reply_ = true;
            filter_ = replies::ReplyFilter{};
            // The caption is restored while the state still says Searched. The watch then returns
            // to pending, because the resent call decides afresh.
            if (watch_.state == State::Searched) restore_caption(watch_.index);
            if (watch_.state != State::Idle) watch_.state = State::Pending;
          },
          [&](const E::ToolDone& e) {
            if (e.line) append(Item::of_line(*e.line));
          },
          [&](const E::CropProposed& e) {
            append(Item{Item::Crop{e.summary, e.reason, e.overlay, e.full_image}});
          },
          [&](const E::Noted& e) { append(Item{Item::Note{e.note}}); },
          [&](const E::Measured& e) { append(Item{Item::Measured{e.spots, e.render, e.pointed}}); },
          [&](const E::ImageShown& e) {
            if (std::holds_alternative<Caption::WithYourMessage>(e.caption.kind)) {
              // An earlier picture must be settled before its index is overwritten. The new index
              // is the one the append below will fill: with 4 rows present, it is 4.
              if (watch_.state == State::Searched) restore_caption(watch_.index);
              watch_ = SearchWatch{State::Pending, items_.size()};
            }
            append(Item{Item::Image{e.file, e.caption, e.width, e.height}});
          },
          [&](const E::CallFinished& e) {
            // A call cut short doesn't count as a search, so its picture comes back. After a clean
            // stop the search caption stays and keeps the picture hidden.
            if (!finished_cleanly(e.stop_reason) && watch_.state == State::Searched) restore_caption(watch_.index);
            watch_ = SearchWatch{};
            replies::ReplyFilter done = std::exchange(filter_, replies::ReplyFilter{});
            // A "tool_use" stop gives no suggestions, as the turn goes on with the tool's result.
            if (e.stop_reason == "end_turn" || e.stop_reason == "stop_sequence") {
              auto suggestions = std::move(done).finish();
              if (!suggestions.empty()) append(Item{Item::Suggestions{std::move(suggestions)}});
            }
          },
          [](const auto&) {},
      },
      event.kind);
}

std::optional<Ending> end_text(const session::TurnEnd& end) {
  using T = session::TurnEnd;
  // An answered turn has no ending row to show, hence the empty result.
  return std::visit(detail::overloaded{
                        [](const T::Answered&) -> std::optional<Ending> { return std::nullopt; },
                        [](const T::CallCap&) -> std::optional<Ending> { return Ending{Ending::CallCap{}}; },
                        [](const T::Cancelled&) -> std::optional<Ending> { return Ending{Ending::Cancelled{}}; },
                        [](const T::Refused& r) -> std::optional<Ending> {
                          return Ending{Ending::Refused{r.explanation}};
                        },
                        [](const T::Truncated&) -> std::optional<Ending> { return Ending{Ending::Truncated{}}; },
                        [](const T::Failed& f) -> std::optional<Ending> {
                          // Server failures leave out the detail; other failures carry it.
                          if (failure::is_server_kind(f.failure.kind)) return Ending{Ending::ServerFailed{}};
                          return Ending{Ending::Failed{f.failure.detail}};
                        },
                        [](const T::OutOfCredits& o) -> std::optional<Ending> {
                          return Ending{Ending::OutOfCredits{o.record.top_up_url, o.record.reason}};
                        },
                    },
                    end.kind);
}

}  // namespace tandel_core::agent::transcript
