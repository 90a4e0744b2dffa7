// Applying the agent's edit request: resolve its profile, check it, commit it,
// and take it back when Lightroom dropped the profile's table.
#include <fmt/format.h>

#include "tandel_base/try.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_core/profiles.hpp"
#include "tandel_core/util/text.hpp"
#include "tandel_core/params/json_member.hpp"

namespace tandel_core::editor {

using tandel_base::map_error;

namespace {

using params::detail::is_true;
using params::detail::member;

// The name ends up in the message about a lost table, so a Look whose "Name" is missing or not
// text gives "?" instead of failing.
std::string look_name(const Value& look) {
  const Value* name = member(look, "Name");
  return name && name->is_string() ? name->get<std::string>() : "?";
}

// The "original" profile as a choice, read from its Look.
edit::ProfileChoice choice_of(const Value& look) {
  // A Look without a numeric "Amount" counts as full amount, 1.0, and one without "Parameters" as
  // not grayscale. The whole Look is carried along in the choice, so going back to it needs no
  // installed profile.
  const Value* parameters = member(look, "Parameters");
  const Value* amount = member(look, "Amount");
  return edit::ProfileChoice{
      look_name(look), look, amount && amount->is_number() ? amount->get<double>() : 1.0,
      is_true(parameters ? member(*parameters, "ConvertToGrayscale") : nullptr), is_true(member(look, "SupportsAmount"))};
}

}  // namespace

// Compares the Look that was sent with the one read back and gives its name when Lightroom did not
// keep it; none when no Look was sent or it was kept. Kept means that the UUIDs agree and each
// table key sent is present again. Only the presence of a table is tested, not its contents: a
// sent "RGBTable" that comes back under the same UUID but without that key counts as lost.
std::optional<std::string> lost_table(const Value& sent, const Value& after) {
  const Value* look = member(sent, "Look");
  if (!look) return std::nullopt;
  const Value* sent_uuid = member(*look, "UUID");
  const Value* sent_params = member(*look, "Parameters");
  constexpr std::string_view tables[] = {"LookTable", "RGBTable"};
  bool uuids_agree = false;
  bool tables_kept = true;
  if (const Value* stored = member(after, "Look")) {
    const Value* stored_uuid = member(*stored, "UUID");
    // Two Looks that both lack a UUID agree; a UUID on one side only does not.
    if (!stored_uuid) uuids_agree = sent_uuid == nullptr;
    else uuids_agree = sent_uuid && tandel_base::json::equal(*sent_uuid, *stored_uuid);
    const Value* stored_params = member(*stored, "Parameters");
    for (auto table : tables) {
      if (sent_params && member(*sent_params, table) && !(stored_params && member(*stored_params, table)))
        tables_kept = false;
    }
  } else {
    // With no Look read back, the sent one still counts as kept if it had neither a UUID nor a
    // table, as there was nothing to lose.
    uuids_agree = sent_uuid == nullptr;
    for (auto table : tables) {
      if (sent_params && member(*sent_params, table)) tables_kept = false;
    }
  }
  if (uuids_agree && tables_kept) return std::nullopt;
  return look_name(*look);
}

Result<ApplyOutcome> Editor::apply(const edit::EditRequest& request, std::string_view text) {
  auto before = TANDEL_TRY(model());

  edit::Context context;
  const auto& steps = journal.file.steps;
  // Searches the before dumps from the newest step back for the last state that was explicitly in
  // colour and had a Look, for validate_with to use. Dumps that cannot be read are passed over,
  // and colour_look stays unset when none fits.
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    auto dump = journal.load_dump(step->before);
    if (!dump) continue;
    const Value* grey = member(*dump, "ConvertToGrayscale");
    const Value* look = member(*dump, "Look");
    if (grey && grey->is_boolean() && !grey->get<bool>() && look) {
      context.colour_look = *look;
      break;
    }
  }

  if (auto name = request.profile()) {
    const Value* current = before.look();
    // "original" means the Look before the first journaled step, not the one before the latest.
    // The current Look stands in when there are no steps, or when the first dump is unreadable or
    // holds no Look.
    if (util::ascii_iequals(*name, "original")) {
      std::optional<Value> original;
      if (!steps.empty()) {
        if (auto first = journal.load_dump(steps.front().before)) {
          if (const Value* look = member(*first, "Look")) original = *look;
        }
      }
      if (!original && current) original = *current;
      if (original) context.profile_lookup = choice_of(*original);
      else context.profile_lookup = std::string("this photo has no profile table");
    } else {
      std::optional<std::string> uuid;
      if (const Value* u = current ? member(*current, "UUID") : nullptr; u && u->is_string())
        uuid = u->get<std::string>();
      auto found = profiles::find(profiles::installed(), *name, uuid);
      // A profile that cannot be used does not end the call here: the reason goes into
      // profile_lookup in place of a choice, and validate_with receives it together with the rest
      // of the request.
      if (auto* refusal = std::get_if<std::string>(&found)) {
        context.profile_lookup = std::move(*refusal);
      } else {
        const profiles::Profile& profile = *std::get<const profiles::Profile*>(found);
        auto look = profiles::look(profile, current, 1.0);
        if (!look) {
          context.profile_lookup = std::move(look).error();
        } else {
          context.profile_lookup =
              edit::ProfileChoice{profile.name, std::move(*look), 1.0, profile.grayscale, profile.supports_amount};
        }
      }
    }
  }

  // Up to this point nothing was journaled or sent, so a refused request leaves no step behind.
  auto valid = TANDEL_TRY(map_error(edit::validate_with(before, request, context), refused_request));

  auto outcome = commit(before, valid, text, std::nullopt);
  if (!outcome) return outcome;

  const auto geometry = geometry_of(before);
  auto own = edit::changed_by_lightroom(before, outcome->model, outcome->settings, geometry ? &*geometry : nullptr);
  outcome->notes.insert(outcome->notes.end(), own.begin(), own.end());

  // Runs after commit because only the settings read back show whether the table survived. The
  // step is by then the newest in the journal, so undoing one step takes back exactly this edit;
  // if that undo fails, its error is returned in place of the message below.
  if (auto lost = lost_table(outcome->settings, outcome->model.dump)) {
    TANDEL_TRY_VOID(undo(1, true));
    return std::unexpected(EditorError::Message{
        fmt::format("Lightroom did not keep the table of the profile \"{}\" (it may be made for another camera), so "
                    "the step was undone and the photo is as it was",
                    *lost)});
  }
  return outcome;
}

}  // namespace tandel_core::editor
