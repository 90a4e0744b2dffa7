// The text of an error row and the status line left of the Stop button.
#include "parvel_ui/environment.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/state/wording.hpp"

namespace parvel_ui::state {
namespace {

namespace id = l10n::id;

// Inherits from all the lambdas it is given and exposes their call operators as one overload set,
// so std::visit picks the lambda by the type the variant holds.
template <class... F>
struct RowsVisit : F... {
  using F::operator()...;
};
// Lets the template arguments be deduced from the lambdas in the braces, since their types cannot
// be written out.
template <class... F>
RowsVisit(F...) -> RowsVisit<F...>;

}  // namespace

// Each kind needs a lambda that accepts it, so a new kind without one fails to compile.
std::string ErrorText::words() const {
  return std::visit(
      RowsVisit{
          [](const Text& t) { return t.text; },
          [](const OtherPhoto&) { return l10n::message(id::error_other_photo); },
          [](const NeedsUpdate&) { return l10n::message(id::error_needs_update); },
          [](const Failed& f) {
            // Both conditions must hold for the packs wording. An out of credits failure without
            // packs gets the fixed sentence from plain_error.
            if (f.packs && f.failure.kind == FailureKind::OutOfCredits) {
              return packs_words(tandel_protocol::OutOfCredits{tandel_protocol::OutOfCredits::NoAutoReload, {}},
                                 nullptr, environment::web_host(), true);
            }
            return plain_error(f.failure);
          },
          [](const ActionFailed& f) {
            // Undo is the fallback: an action other than Snapshot or Strength is worded as a
            // failed undo.
            const std::string_view which = f.action == FailedAction::Snapshot ? id::error_snapshot_failed
                                           : f.action == FailedAction::Strength ? id::error_strength_failed
                                                                                : id::error_undo_failed;
            return l10n::message(which, {{"error", plain_error(f.failure)}});
          },
          [](const OutOfCredits& o) { return out_of_credits(o.details, o.credits ? &*o.credits : nullptr); },
      },
      kind);
}

// The order of the checks is the priority: stopping hides the waiting time, and the waiting time
// hides the turn's own words.
std::optional<std::string> ChatState::status_at(Instant now) const {
  if (!busy) return std::nullopt;
  if (const auto* turn = std::get_if<Busy::Turn>(&busy->kind)) {
    if (turn->stopping) return l10n::message(id::state_stopping);
    if (call_started) {
      // A now that is not after the start counts as zero, so the wait is never negative.
      const auto waited = now > *call_started ? std::chrono::duration_cast<std::chrono::seconds>(now - *call_started)
                                              : std::chrono::seconds{0};
      // The cast drops fractions, so 9.9 seconds is 9 and still shows the turn's words; the count
      // appears from 10.
      if (waited.count() >= 10) return l10n::message(id::state_waiting, {{"seconds", waited.count()}});
    }
    return turn->words;
  }
  if (busy->is<Busy::Opening>()) return l10n::message(id::state_opening);
  if (busy->is<Busy::Restoring>()) return l10n::message(id::state_restoring);
  // Reached by any busy kind not tested above.
  return l10n::message(id::state_rendering);
}

}  // namespace parvel_ui::state
