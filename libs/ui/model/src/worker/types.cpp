// The worker's message types: which updates answer a command.
#include "parvel_ui/worker/types.hpp"

namespace parvel_ui::worker {

// Tells whether an update ends the answer to a command: true when the variant holds one of the
// alternatives listed here, false for the rest, so a new alternative counts as not final until it
// is added.
bool Update::is_final() const {
  return std::holds_alternative<Opened>(kind) || std::holds_alternative<OpenFailed>(kind) ||
         std::holds_alternative<TurnDone>(kind) || std::holds_alternative<Undone>(kind) ||
         std::holds_alternative<UndoRefused>(kind) || std::holds_alternative<UndoFailed>(kind) ||
         std::holds_alternative<Rendered>(kind) || std::holds_alternative<RenderFailed>(kind) ||
         std::holds_alternative<ShowDone>(kind) || std::holds_alternative<StrengthDone>(kind) ||
         std::holds_alternative<StrengthFailed>(kind);
}

}  // namespace parvel_ui::worker
