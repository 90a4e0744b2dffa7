// Mask requests planned into Lightroom's local corrections: the target found
// by number or name, components built, sliders checked against their local
// ranges, and every reason for a refusal collected in the order found. The
// settings passed in are never changed.
#include "tandel_core/masks/plan.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "tandel_base/quoted.hpp"
#include "masks/json_access.hpp"
#include "tandel_core/photo.hpp"
#include "tandel_core/ranges.hpp"
#include "tandel_core/slider.hpp"
#include "tandel_core/util/round.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::masks {
namespace {

namespace json = tandel_base::json;
using Problems = std::vector<edit::Problem>;

// new_correction() writes each of these, so a new mask has a number even for sliders nobody asked
// for. The array's size must match the list: a slot too many would become an empty key.
constexpr std::array<std::string_view, 25> LOCAL_DEFAULT_KEYS{
    "LocalBlacks2012",   "LocalBrightness",     "LocalClarity",        "LocalClarity2012",
    "LocalContrast",     "LocalContrast2012",   "LocalCurveRefineSaturation", "LocalDefringe",
    "LocalDehaze",       "LocalExposure",       "LocalExposure2012",   "LocalGrain",
    "LocalHighlights2012", "LocalHue",          "LocalLuminanceNoise", "LocalMoire",
    "LocalSaturation",   "LocalShadows2012",    "LocalSharpness",      "LocalTemperature",
    "LocalTexture",      "LocalTint",           "LocalToningHue",      "LocalToningSaturation",
    "LocalWhites2012",
};

// These words are put into slider names such as "Grading Shadows Hue", so they must be spelled as
// in the slider table.
constexpr std::array<std::string_view, 4> GRADING_ZONES{"Shadows", "Midtones", "Highlights", "Global"};

// A whole value below 1e15 as an integer, anything else to 6 decimals as a float.
json::Value settings_number(double v) {
  // The size test comes first because it also turns away infinity and NaN, for which the cast
  // would be undefined. Below 1e15 a double holds whole numbers exactly. 3.0 is stored as 3, and
  // 0.25 stays a float.
  if (std::abs(v) < 1e15 && v == std::trunc(v)) return json::Value(static_cast<std::int64_t>(v));
  return json::Value(util::round_to(v, 6, util::Overflow::keep_value));
}

std::string joined(const std::vector<std::string>& texts, std::string_view separator) {
  std::string out;
  for (const auto& t : texts) {
    if (!out.empty()) out += separator;
    out += t;
  }
  return out;
}

// -0.0 compares equal to 0, so a negative zero is written without its sign.
std::string fixed(double value, std::uint8_t decimals) {
  return fmt::format("{:.{}f}", value == 0 ? 0.0 : value, decimals);
}

// "2", "+2", "#2" and "##2" name mask 2; "-2", "+" and "two" do not.
std::optional<std::uint64_t> mask_number(std::string_view text) {
  while (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // At most one plus, and only after the hashes: "#+2" is accepted, "+#2" is not.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // Each character has to be a digit, since from_chars would otherwise stop quietly at the first
  // other one and read "2nd" as 2.
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  std::uint64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // A run of digits too long for 64 bits ends here and is then looked up as a name.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// The pointer leads into masks, so that vector must stay unchanged and alive while the result is
// used.
std::expected<const MaskInfo*, edit::Problem> find_target(const std::vector<MaskInfo>& masks, std::string_view given) {
  const std::string_view text = util::trim(given);
  // A number that fits wins over a name. One that fits no mask goes on to the names, so a mask
  // called "2024" can still be found.
  if (const auto n = mask_number(text)) {
    for (const auto& m : masks)
      if (m.number == *n) return &m;
  }
  const MaskInfo* found = nullptr;
  std::size_t matches = 0;
  for (const auto& m : masks) {
    if (!util::ascii_iequals(m.name, text)) continue;
    found = &m;
    ++matches;
  }
  // Two masks with the same name are not chosen between; the refusal asks for the number, which is
  // unique.
  if (matches == 1) return found;
  if (masks.empty()) return std::unexpected(problem("mask", "this photo has no masks; use action create"));
  return std::unexpected(problem("mask", fmt::format("no mask {}; give its number from the state (1 to {})",
                                                     tandel_base::quoted_form(text), masks.size())));
}

// The correction has no "CorrectionMasks" yet; plan_named() adds them once the components are
// built.
json::Value new_correction(std::string_view description) {
  json::Value c = json::Value::object();
  c["What"] = "Correction";
  c["CorrectionActive"] = true;
  c["CorrectionAmount"] = 1;
  c["CorrectionID"] = uuid();
  c["CorrectionName"] = mask_name(description);
  c["CorrectionSyncID"] = uuid_v4();
  // The one key whose neutral value is 100; the others start at 0.
  for (const auto key : LOCAL_DEFAULT_KEYS) c[std::string(key)] = key == "LocalCurveRefineSaturation" ? 100 : 0;
  return c;
}

// The shown value of a slider in a correction, rounded to its decimals, or its default.
double current_value(const json::Value& correction, const LocalSlider& s) {
  // Uses the same scale and rounding as sliders_of(), so the "before" value of a change agrees
  // with the listing. The result is in shown units, not in stored ones.
  if (const auto stored = number_of(member(correction, s.key)))
    return util::round_to(*stored * s.scale, s.decimals, util::Overflow::keep_value);
  return s.default_value;
}

}  // namespace

// Case and surrounding white space do not matter. Words outside these lists, the empty text
// included, are refused.
std::expected<Action, Error> Action::parse(std::string_view text) {
  const std::string t = util::to_lower(util::trim(text));
  if (t == "new" || t == "create") return Action{Create};
  if (t == "edit" || t == "adjust" || t == "change") return Action{Adjust};
  if (t == "remove" || t == "delete") return Action{Remove};
  return std::unexpected(fmt::format("action {} is not create, adjust or remove", tandel_base::quoted_form(t)));
}

// Works on copies and returns either a finished edit or the reasons against it. An unknown target
// or a forbidden removal ends the call at once; later problems are gathered so that the caller can
// mend them together.
std::expected<MaskEdit, Problems> plan_named(const photo::PhotoModel& model,
                                             const std::optional<crop::Geometry>& geometry,
                                             const LocalRequest& request, std::span<const std::string> made,
                                             std::string_view description, const LabelFn& label) {
  // 1. The working list and the listing it is found by.
  std::vector<json::Value> working;
  // Filtered and ordered by the same corrections() call that list() uses, so mask number n is
  // working[n - 1]. Entries that are not objects do not reach the resulting settings.
  for (const json::Value* c : corrections(model.dump)) working.push_back(*c);
  const std::vector<MaskInfo> masks = list(model, made, geometry);
  Problems problems;
  std::vector<std::string> notes;
  std::vector<edit::Change> changes;
  slider::Seen seen;

  // 2. The target.
  const MaskInfo* target = nullptr;
  // For a new mask request.mask is not read.
  if (request.action != Action::Create) {
    auto found = find_target(masks, request.mask);
    if (!found) return std::unexpected(Problems{std::move(found).error()});
    // Points into masks, which is const and lives until the function returns.
    target = *found;
  }

  // Captures working by reference and so sees it as it stands at the call: call it after the last
  // change to the list. The result holds the complete list, untouched masks included.
  auto result_settings = [&] {
    json::Value settings = json::Value::object();
    settings["MaskGroupBasedCorrections"] = json::Value(working);
    return settings;
  };

  // 3. Remove.
  if (request.action == Action::Remove) {
    if (!target->made_by_app)
      return std::unexpected(Problems{problem(
          "mask", fmt::format("mask {} \"{}\" was made by the photographer, and you may not remove it; you may change "
                              "its sliders if they ask",
                              target->number, target->name))});
    // made_by_app implies a non-empty id, so corrections without an id cannot match here. Those
    // that share the id go together.
    std::erase_if(working, [&](const json::Value& c) { return text_equals(member(c, "CorrectionID"), target->id); });
    if (!request.components.empty() || !request.adjustments.empty())
      notes.emplace_back("the components and adjustments given were ignored: the mask was removed");
    changes.push_back(edit::Change{fmt::format("Mask {} \"{}\"", target->number, target->name),
                                   joined(target->components, " + "), "removed"});
    MaskEdit out;
    out.edit.changes = std::move(changes);
    out.edit.notes = std::move(notes);
    out.edit.settings = result_settings();
    out.name = target->name;
    return out;
  }

  // 4 and 5. The correction to change: a copy of the target's, or a new one.
  json::Value correction;
  std::optional<std::size_t> position;  // where an adjusted correction goes back
  if (request.action == Action::Adjust) {
    // Only noted, not returned, so that wrong sliders are reported in the same answer. The problem
    // also keeps the components from being built in step 7.
    if (!request.components.empty() && !target->made_by_app)
      problems.push_back(problem(
          "components", fmt::format("mask {} \"{}\" was made by the photographer: you may change its sliders but not "
                                    "its shape; send components as an empty list",
                                    target->number, target->name)));
    // A correction without an id is found by its place in the list, so that
    // another correction that also lacks one is never touched.
    if (!target->id.empty()) {
      const auto it = std::find_if(working.begin(), working.end(), [&](const json::Value& c) {
        return text_equals(member(c, "CorrectionID"), target->id);
      });
      if (it != working.end()) position = static_cast<std::size_t>(it - working.begin());
    }
    // list() numbers the masks from 1 to working.size(), so position is set by now and can be
    // dereferenced below. The index is one less than the number.
    if (!position && target->number >= 1 && target->number <= working.size()) position = target->number - 1;
    // A copy: working stays as it was until step 13, so a refusal on the way leaves nothing to
    // undo.
    correction = working.at(*position);
  } else {
    correction = new_correction(description);
  }

  // 6. The mask's name.
  const std::string* correction_name = text_of(member(correction, "CorrectionName"));
  // Copied, because correction is moved into the list further down. An unnamed mask gives an empty
  // name here, not the "Mask 3" of the listing.
  const std::string name = correction_name != nullptr ? *correction_name : "";

  // 7. Components.
  bool ai = false;
  // For an adjustment, an empty list means that the shape stays as it is.
  if (request.components.empty()) {
    if (request.action == Action::Create)
      problems.push_back(problem("components", "a new mask needs at least one component (subject, sky, linear, ...)"));
  } else if (problems.empty()) {
    json::Value built = json::Value::array();
    for (std::size_t i = 0; i < request.components.size(); ++i) {
      auto component = build_component(request.components[i], i, geometry, model, label);
      if (!component) {
        problems.push_back(problem(fmt::format("component {}", i + 1), component.error().text()));
        // Goes on with the next component, so that each faulty one is named.
        continue;
      }
      // Set only by components built in this request; a change of sliders alone leaves it false,
      // even on a mask with AI parts.
      if (component->second.is_ai()) ai = true;
      built.push_back(std::move(component->first));
    }
    if (request.components.front().subtract)
      problems.push_back(problem("components", "the first component cannot be subtracted; list what to select first"));
    // Components are replaced as a whole list, not merged with the old ones, and only if none was
    // refused.
    if (problems.empty()) {
      // The wording is taken from the built components, so it has to be gathered before they are
      // moved into the correction.
      std::vector<std::string> texts;
      for (const auto& c : built)
        if (c.is_object()) texts.push_back(component_text(c, geometry));
      correction["CorrectionMasks"] = std::move(built);
      changes.push_back(edit::Change{"Mask",
                                     request.action == Action::Create ? "none" : joined(target->components, " + "),
                                     joined(texts, " + ")});
    }
  }

  // 8. Adjustments.
  bool slider_changed = false;
  for (const auto& [given, asked] : request.adjustments) {
    const LocalSlider* s = find_slider(given);
    if (s == nullptr) {
      std::vector<std::string> names;
      for (const auto n : offered_names(model.ziv16)) names.emplace_back(n);
      problems.push_back(problem(given, fmt::format("not a mask slider; they are {}", joined(names, ", "))));
      continue;
    }
    // Counted under the table's name and not the given one, so two spellings that find the same
    // slider are still a repeat. Counting comes before the checks below, so a repeat is reported
    // even if the first use was refused.
    if (auto twice = seen.first(s->name)) {
      problems.push_back(std::move(*twice));
      continue;
    }
    if (s->needs_ziv16 && !model.ziv16) {
      problems.push_back(problem(
          s->name, fmt::format("not available: {} needs Lightroom Classic 16, which this Lightroom is not (or its "
                               "Parvel plug-in is older)",
                               s->name)));
      continue;
    }
    // A slider has three names: local_name finds its range, key is where its value is stored, and
    // name is what messages show.
    const auto& local = params::Ranges::embedded().local;
    const auto range = local.find(s->local_name);
    if (range == local.end()) {
      problems.push_back(problem(s->name, "no captured range"));
      continue;
    }
    const std::uint8_t decimals = s->decimals;
    // The range, the text and the check work in shown units with the slider's own decimals.
    // Scaling to the stored value follows only after the check.
    slider::Slider check{
        fmt::format("{} to {}", fixed(range->second.min, decimals), fixed(range->second.max, decimals)),
        std::string(s->name),
        [decimals](double v) { return fixed(v, decimals); },
        range->second.min,
        range->second.max,
        decimals,
    };
    auto checked = check.check(asked);
    if (!checked) {
      problems.push_back(std::move(checked).error());
      continue;
    }
    if (checked->note) notes.push_back(std::move(*checked->note));
    const double value = checked->value;
    const double current = current_value(correction, *s);
    // Reported for an adjustment only. In a new mask a value equal to the start value is passed
    // over silently, and if nothing else changes, step 10 refuses the mask.
    if (std::abs(current - value) < TOLERANCE) {
      if (request.action == Action::Adjust) notes.push_back(fmt::format("{} was already {}", s->name, fixed(value, decimals)));
      continue;
    }
    // The first slider of this group that changes fills in the missing keys of the whole group
    // with their defaults, so the group is stored complete. Keys already present keep their
    // values.
    if (s->needs_ziv16) {
      for (const auto& other : local_sliders())
        if (other.needs_ziv16 && member(correction, other.key) == nullptr)
          correction[std::string(other.key)] = settings_number(other.default_value / other.scale);
    }
    // Shown units back to stored ones: with a scale of 100, a value of 25 is stored as 0.25. Must
    // follow the filling above, which may have put the default under this same key.
    correction[std::string(s->key)] = settings_number(value / s->scale);
    changes.push_back(edit::Change{std::string(s->name), format_slider_value(decimals, current),
                                   format_slider_value(decimals, value)});
    slider_changed = true;
  }

  // 9. A grading hue does nothing without its saturation.
  for (const auto zone : GRADING_ZONES) {
    const std::string hue = fmt::format("Grading {} Hue", zone);
    // Looks only at hues changed in this request, so an old hue without saturation brings no note.
    if (std::none_of(changes.begin(), changes.end(), [&](const edit::Change& c) { return c.subject == hue; })) continue;
    const LocalSlider* sat = find_slider(fmt::format("Grading {} Saturation", zone));
    // Read from the correction after the last adjustment, so a saturation given in the same
    // request counts whichever of the two came first.
    const auto stored = sat != nullptr ? number_of(member(correction, sat->key)) : std::nullopt;
    if (!stored || std::abs(*stored * sat->scale) <= TOLERANCE)
      notes.push_back(fmt::format("Grading {} Hue does nothing while Grading {} Saturation is 0", zone, zone));
  }

  // 10 to 12. Refusals.
  if (request.action == Action::Create && problems.empty() && !slider_changed)
    problems.push_back(problem("adjustments", "a new mask needs at least one slider that is not 0, or it changes nothing"));
  // Nothing has been written to working so far, so the collected changes and notes are simply
  // dropped.
  if (!problems.empty()) return std::unexpected(std::move(problems));
  // Only an adjustment can get here without changes; a new mask without a changed slider was
  // refused above.
  if (changes.empty())
    return std::unexpected(
        Problems{problem("batch", "every value given is already in effect, so there is nothing to change")});

  // 13. The result.
  const std::string* id_text = text_of(member(correction, "CorrectionID"));
  // Has to be copied before the move below, since id_text points into correction.
  std::string id = id_text != nullptr ? *id_text : "";
  // An adjusted mask returns to its old place, so the numbers of the others stay the same; a new
  // one goes to the end.
  if (position) working[*position] = std::move(correction);
  else working.push_back(std::move(correction));
  if (is_false(model.get("EnableMaskGroupBasedCorrections")))
    notes.emplace_back(
        "masks are switched off in Lightroom, so this has no visible effect until the photographer turns them on");
  MaskEdit out;
  out.edit.changes = std::move(changes);
  out.edit.notes = std::move(notes);
  out.edit.settings = result_settings();
  out.name = name;
  // Takes its copy before id is moved on the next line. For an adjustment it stays unset, which
  // tells the caller that no mask was added.
  if (request.action == Action::Create) out.created = id;
  out.id = std::move(id);
  out.ai = ai;
  return out;
}

}  // namespace tandel_core::masks
