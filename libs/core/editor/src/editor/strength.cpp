// The strength slider on the pinned photo: the latest edit's group from the
// journal, what the slider shows, and setting a strength as one more step.
#include <algorithm>

#include <fmt/format.h>

#include "tandel_base/try.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_core/history.hpp"
#include "tandel_core/lang/format.hpp"
#include "tandel_core/number_text.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::editor {

using tandel_base::map_error;

namespace {

// Both the slider's state and a new strength come from one group, which strength_group builds anew
// from the journal at each call. strength_state gives up the reason when there is no group, while
// set_strength returns it. set_strength settles the target, checks that the photo still matches
// the dump saved after the last step, presses the group from its current strength to the target
// and commits the result.
constexpr std::string_view ELLIPSIS = "\u2026";
constexpr std::size_t MAX_BASE_CHARS = 80;

EditorError no_strength(std::string reason) {
  return strength::Refusal{strength::Refusal::NoStrength{std::move(reason)}};
}

}  // namespace

std::expected<strength::Group, strength::Refusal> Editor::strength_group() const {
  const auto load = [this](std::string_view name) { return journal.load_dump(name); };
  return strength::group(journal.file.steps, load, params::FileKind::from_format(photo_.file_format));
}

std::optional<strength::StrengthState> Editor::strength_state() const {
  auto group = strength_group();
  if (!group) return std::nullopt;
  return group->state();
}

std::string Editor::history_name_with_strength(std::string_view name, lang::Language language, double strength) {
  // Clamped at zero before the cast, since a negative value would become a huge unsigned one; 0.5
  // gives 50.
  const auto percent = static_cast<std::uint64_t>(std::max(0LL, round_saturating(strength * 100)));
  const std::string suffix = fmt::format(" \u00B7 {}", lang::format::percent(language, percent));
  std::string_view base = util::trim(name);
  if (base.empty()) base = history::words(language).edit;
  auto [kept, cut] = util::first_chars(base, MAX_BASE_CHARS);
  // A name cut just after an ellipsis does not get a second one.
  if (cut && !kept.ends_with(ELLIPSIS)) kept += ELLIPSIS;
  return history::name("", kept, suffix);
}

Result<StrengthOutcome> Editor::set_strength(double requested) {
  auto group = TANDEL_TRY(strength_group());
  const double current_strength = group.strength().second;
  const double t = TANDEL_TRY(group.target(requested));

  const journal::Step& last = journal.file.steps.back();
  if (!last.after) return std::unexpected(no_strength("the photo after it was not saved"));
  auto after = TANDEL_TRY(map_error(journal.load_dump(*last.after), from_io));

  auto current = TANDEL_TRY(model());
  // Differences that split_analysis sorts into its kept list do not block the change; the others
  // end it with Changed, so edits made since the last step are not pressed over.
  auto split = revert::split_analysis(after, current.dump);
  if (!split.changes.empty()) return std::unexpected(EditorError::Changed{std::move(split.changes)});

  auto edit = group.press(current.dump, current_strength, t);
  if (!edit) return std::unexpected(EditorError::Message{std::move(edit).error()});
  if (!strength::changes(current.dump, edit->settings))
    return std::unexpected(EditorError(strength::Refusal{strength::Refusal::NoChange{}}));

  const std::string name = history_name_with_strength(group.name, lightroom_language(), t);
  // The new step carries the group's own id and turn along with the strength.
  StepTag tag{strength::Strength{t, group.id}.to_value(), group.turn};
  auto outcome = TANDEL_TRY(commit_as(current, *edit, name, std::nullopt, std::move(tag)));

  // Read again after the commit; if no group can be built then, the state from before the commit
  // stands in.
  StrengthOutcome out{strength_state().value_or(group.state()),
                      std::move(outcome),
                      edit->notes,
                      group.values_text(t),
                      t,
                      group.id};
  return out;
}

}  // namespace tandel_core::editor
