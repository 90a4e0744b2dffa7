// Local adjustments: a mask planned from the agent's request, committed as one
// journaled step, rendered before and after, and taken back when it consists
// only of AI selections Lightroom could not compute.
#include <algorithm>

#include "tandel_base/try.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_core/glossary.hpp"
#include "tandel_core/history.hpp"
#include "tandel_core/masks/plan.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::editor {

using tandel_base::map_error;

namespace {

using namespace std::chrono_literals;

constexpr int most_rerenders = 4;

// Whether the after render may simply not be drawn yet. An AI selection can be
// small, so only the changed share counts while one is being computed.
bool no_visible_change(const regions::ChangeMap& map, bool ai_pending) {
  if (ai_pending) return map.share < 0.002;
  return map.share < 0.002 && map.difference < 1.5;
}

// Whether the request keeps something a failed AI computation cannot empty:
// an adding component that is not an AI selection (or not understood).
bool keeps_shape_without_ai(const masks::LocalRequest& request) {
  return std::any_of(request.components.begin(), request.components.end(), [](const masks::Component& c) {
    if (c.subtract) return false;
    auto kind = masks::Kind::parse(c.kind, c.part);
    return !kind || !kind->is_ai();
  });
}

}  // namespace

Result<LocalOutcome> Editor::local(const masks::LocalRequest& request, std::string_view text,
                                   std::optional<Render> before) {
  auto read_now = TANDEL_TRY(read());
  const PhotoModel& model = read_now.first;

  const auto geometry = geometry_of(model);

  const lang::Language language = lightroom_language();
  const masks::LabelFn label = [&](const masks::Kind& kind, std::uint64_t number) -> std::string {
    if (language.id() == lang::Language::En) return std::string(kind.label()) + " " + std::to_string(number);
    // The shared glossary is built on first use, so English never waits for it.
    return masks::label_in(kind, number, glossary ? *glossary : glossary::Glossary::system(), language);
  };

  std::string step_text(util::trim(text));
  if (step_text.empty()) step_text = history::words(language).mask;

  auto plan =
      TANDEL_TRY(map_error(masks::plan_named(model, geometry, request, journal.file.made_masks, step_text, label),
                           refused_request));

  if (!before) {
    if (auto shot = render()) before = std::move(shot->first);
  }

  const bool ai_pending = plan.ai && plan.id.has_value();
  std::optional<std::string_view> compute;
  if (ai_pending) compute = *plan.id;
  auto applied = TANDEL_TRY(commit(model, plan.edit, step_text, compute));

  if (plan.created) {
    if (auto r = journal.record_mask(*plan.created); !r) journal_failed("a new mask's id", r.error());
  }

  LocalOutcome outcome{std::move(applied), std::nullopt, std::nullopt, {}, std::nullopt, std::nullopt};

  std::size_t adding = 0;
  if (ai_pending) {
    for (const auto& part : masks::ai_results(outcome.applied.model, *plan.id)) {
      if (part.subtracted) continue;
      ++adding;
      if (!part.computed) outcome.uncomputed.push_back(part.name);
    }
  }

  if (auto after = render(); !after) {
    outcome.render_failure = after.error().display();
  } else {
    outcome.after_render = std::move(*after);
    if (before) {
      auto map = regions::compare(before->jpeg, outcome.after_render->first.jpeg);
      for (int again = 0; map && no_visible_change(*map, ai_pending) && again < most_rerenders; ++again) {
        clock_->sleep(1s);
        auto next = render();
        if (!next) continue;
        outcome.after_render = std::move(*next);
        map = regions::compare(before->jpeg, outcome.after_render->first.jpeg);
      }
      if (map) outcome.change_map = std::move(*map);
    }
  }

  const bool all_uncomputed = plan.ai && adding > 0 && outcome.uncomputed.size() == adding;
  if (!all_uncomputed || keeps_shape_without_ai(request)) return outcome;

  auto undone = TANDEL_TRY(undo(1, true));
  auto now = TANDEL_TRY(model_for_state());
  outcome.applied.model = std::move(now);
  outcome.restored = std::move(undone);
  outcome.after_render.reset();
  return outcome;
}

}  // namespace tandel_core::editor
