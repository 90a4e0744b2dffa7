// The worker's message types.
#include "parvel_ui/worker.hpp"
#include "parvel_ui/worker/types.hpp"

#include "tandel_core/prune.hpp"

namespace parvel_ui::worker {

bool Update::is_final() const {
  return std::holds_alternative<Opened>(kind) || std::holds_alternative<OpenFailed>(kind) ||
         std::holds_alternative<TurnDone>(kind) || std::holds_alternative<Undone>(kind) ||
         std::holds_alternative<UndoRefused>(kind) || std::holds_alternative<UndoFailed>(kind) ||
         std::holds_alternative<Rendered>(kind) || std::holds_alternative<RenderFailed>(kind) ||
         std::holds_alternative<ShowDone>(kind) || std::holds_alternative<StrengthDone>(kind) ||
         std::holds_alternative<StrengthFailed>(kind);
}

std::optional<std::string> Chats::prune(const std::filesystem::path& data_dir,
                                        const std::vector<std::filesystem::path>& keep) {
  const auto report = tandel_core::prune::prune(data_dir, keep, std::chrono::system_clock::now());
  const bool removed = report.chats + report.journals + report.unnamed + report.leftovers > 0;
  if (!removed && report.failures.empty() && !report.skipped) return std::nullopt;
  return report.display();
}

}  // namespace parvel_ui::worker
