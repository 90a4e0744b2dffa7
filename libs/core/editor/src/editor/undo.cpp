// Undoing the agent's latest steps from the journal's step files.
#include <algorithm>

#include "tandel_core/regions.hpp"
#include "tandel_base/try.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_core/history.hpp"
#include "tandel_core/revert.hpp"

namespace tandel_core::editor {

using tandel_base::map_error;

std::optional<AnalysisKept> RestoreOutcome::kept_note() const {
  if (kept.empty()) return std::nullopt;
  AnalysisKept note;
  for (const auto& key : kept) {
    if (key.starts_with("Upright")) note.upright = true;
    if (key.starts_with("LensProfile")) note.lens_profile = true;
  }
  return note;
}

Result<RestoreOutcome> Editor::undo(std::optional<std::size_t> count, bool discard) {
  const std::vector<journal::Step> steps = journal.file.steps;
  if (steps.empty()) return std::unexpected(EditorError::NothingToUndo{});
  std::size_t k = steps.size();
  if (count) k = std::clamp<std::size_t>(*count, 1, steps.size());
  const journal::Step& earliest = steps[steps.size() - k];
  const journal::Step& last = steps.back();

  // Takes the undone steps out of the journal once Lightroom is where they began.
  auto done = [&](RestoreOutcome outcome) {
    if (auto popped = journal.pop(k); !popped) journal_failed("the undone steps", popped.error());
    for (std::size_t i = 0; i < k; ++i) outcome.undone.push_back(steps[steps.size() - 1 - i].name);
    return outcome;
  };

  auto current = TANDEL_TRY(develop_get());
  auto before = TANDEL_TRY(map_error(journal.load_dump(earliest.before), from_io));

  // The photo is already as it was before these steps: Lightroom never took
  // them (an apply that got no answer), they cancel out, or they were taken
  // back by hand. A restore would only add a History step that changes
  // nothing, so none is sent, and nothing is left to call a change since.
  if (revert::changed_keys(before, current).empty()) return done(RestoreOutcome{});

  if (!discard && last.after) {
    auto after = TANDEL_TRY(map_error(journal.load_dump(*last.after), from_io));
    auto split = revert::split_analysis(after, current);
    if (!split.changes.empty()) return std::unexpected(EditorError::Changed{std::move(split.changes)});
  }

  auto plan = revert::restore_plan(before, current);

  const auto& words = history::words(lightroom_language());
  const std::string name = count == std::size_t{1} ? words.undo(strip_history_prefix(last.name))
                                                   : history::name("", words.revert, "");
  for (const auto& set : plan.sets) {
    if (auto r = refused()) return std::unexpected(from_bridge(std::move(*r)));
    TANDEL_TRY_VOID(map_error(checked(bridge_->develop_apply(photo_.photo_ref(), set, name)), from_bridge));
  }
  auto back = TANDEL_TRY(develop_get());

  auto split = revert::split_analysis(before, back);
  RestoreOutcome outcome;
  outcome.kept = std::move(split.kept);
  outcome.differing = std::move(split.changes);

  if (!outcome.kept.empty()) {
    bool looks_same = false;
    if (earliest.render) {
      if (auto old = journal.load_render(*earliest.render)) {
        if (auto now = preview(render_side)) {
          const auto* bytes = reinterpret_cast<const std::uint8_t*>(old->data());
          auto map = regions::compare(std::span(bytes, old->size()), now->jpeg);
          looks_same = map && map->share < 0.002 && map->difference < 1;
        }
      }
    }
    if (!looks_same) {
      outcome.differing.insert(outcome.differing.end(), outcome.kept.begin(), outcome.kept.end());
      std::sort(outcome.differing.begin(), outcome.differing.end());
      outcome.kept.clear();
    }
  }

  outcome.notes = std::move(plan.notes);
  outcome.applies = plan.sets.size();
  return done(std::move(outcome));
}

}  // namespace tandel_core::editor
