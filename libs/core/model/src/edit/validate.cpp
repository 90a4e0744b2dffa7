// The check of one edit batch against the photo's settings, the parameter
// catalogue and the slider ranges: accepted whole or refused with every
// problem, in the order of the steps below.
#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "batch.hpp"
#include "tandel_core/number_text.hpp"
#include "tandel_core/slider.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::edit {

namespace json = tandel_base::json;
using detail::Batch;
using params::ParamKind;
using params::ParamSpec;
using params::Unavailable;

namespace {

// Checks an edit request in a fixed series of steps that share one Batch of settings, changes,
// notes and problems. validate_with first settles whether the photo will end up black and white,
// then handles the profile, the adjustments in request order, the Upright reset, the rising
// groups, the white balance and the curves. The order matters because later steps read the
// settings that earlier ones wrote. A step that finds a problem records it and the others still
// run, so one answer can list several. A single problem rejects the whole batch, and so does a
// batch that changes nothing.
constexpr double TOLERANCE = 1e-9;

// Gives an empty suffix when nothing is close. Three suggestions read as "A", "B" or "C": the loop
// stops before the last one, which the final format adds after "or".
std::string suggestion_suffix(std::string_view name) {
  const auto near = params::suggestions(name);
  if (near.empty()) return "";
  std::vector<std::string> quoted;
  for (auto label : near) quoted.push_back(fmt::format("\"{}\"", label));
  if (quoted.size() == 1) return fmt::format("; did you mean {}?", quoted[0]);
  std::string head = quoted[0];
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) head += ", " + quoted[i];
  return fmt::format("; did you mean {} or {}?", head, quoted.back());
}

std::string unavailable_text(Unavailable reason, const ParamSpec& param_spec) {
  switch (reason) {
    case Unavailable::IsBlackAndWhite:
      return "not available: this photo is black and white, so it has no HSL mixer, Vibrance or Saturation";
    case Unavailable::NotBlackAndWhite:
      return "not available: the B&W mix exists only for a black and white photo; set \"Black and White\" to 1 in the "
             "same batch";
    case Unavailable::NoColourSettings:
      return "not available: Lightroom gave no white balance or colour settings for this photo (as for a "
             "single-channel photo, such as a monochrome camera's raw or a greyscale scan), so white balance, the "
             "HSL mixer, the B&W mix, Vibrance, Saturation and calibration cannot be changed";
    case Unavailable::NeedsLightroom16:
      return fmt::format(
          "not available: {} needs Lightroom Classic 16, which this Lightroom is not (or its Parvel plug-in is older)",
          param_spec.label);
    default:
      return "not available on this photo";
  }
}

// A resolved profile outranks the last Black and White adjustment, which outranks the photo's
// present state. This is worked out before the adjustments are walked, since a B&W mix slider may
// stand ahead of the Black and White that makes it available.
bool target_black_and_white(const photo::PhotoModel& model, const EditRequest& request, const Context& context) {
  if (request.profile() && context.profile_lookup)
    if (const auto* choice = std::get_if<ProfileChoice>(&*context.profile_lookup)) return choice->monochrome;
  for (auto it = request.adjustments.rbegin(); it != request.adjustments.rend(); ++it) {
    const ParamSpec* param_spec = params::find(it->name);
    if (param_spec != nullptr && param_spec->kind == ParamKind::Treatment) return it->value >= 0.5;
  }
  return detail::is_true(model.get("ConvertToGrayscale"));
}

// Whether a lens-profile scale may be set now; a problem when not.
std::optional<std::string> lens_scale_refusal(const photo::PhotoModel& model, const EditRequest& request) {
  // Empty means the batch does not mention the switch, which differs from turning it off; the
  // present state then fills in.
  std::optional<bool> enable_after;
  for (const auto& a : request.adjustments) {
    const ParamSpec* param_spec = params::find(a.name);
    if (param_spec != nullptr && param_spec->key == "LensProfileEnable") {
      enable_after = a.value >= 0.5;
      break;
    }
  }
  const auto dump_enable = model.number("LensProfileEnable");
  const bool enable_now = dump_enable && *dump_enable == 1;
  if (!enable_after) enable_after = enable_now;
  const bool has_profile = model.get("LensProfileName") != nullptr;
  // The scales need corrections that are already on, stay on after this batch and have a profile
  // reported by Lightroom. Turning the switch on in the same batch is not enough, because whether
  // a profile is found shows only in the settings read afterwards.
  if (*enable_after && enable_now && has_profile) return std::nullopt;
  if (enable_now && !has_profile)
    return "not available: Lightroom found no lens profile for this lens, so there is nothing to scale";
  return "not available yet: turn on Enable Profile Corrections in one batch; once Lightroom has found a profile for "
         "the lens, set this in a later batch";
}

std::string range_text(const ParamSpec& param_spec, const params::Range& range, params::FileKind kind) {
  // The inner braces take the number of decimals, so with two decimals a range of -5 to 5 reads
  // "-5.00 to 5.00".
  const std::string text =
      fmt::format("{:.{}f} to {:.{}f}", range.min, param_spec.decimals, range.max, param_spec.decimals);
  if (param_spec.label == "Temp" && kind == params::FileKind::Raw) return text + " K";
  return text;
}

// "0 Off, 1 Auto, …": a choice's options as the agent may give them.
std::string choice_list(const ParamSpec& param_spec) {
  std::string out;
  for (std::size_t i = 0; i < param_spec.options.size(); ++i) {
    if (i > 0) out += ", ";
    // Numbering starts at param_spec.first, not at zero, to match the values kind_rule accepts.
    out += fmt::format("{} {}", param_spec.first + i, param_spec.options[i]);
  }
  return out;
}

// What the slider check adds for on/off and choice parameters: Lightroom
// stores them as numbers, but a value between two states (or past the last
// option) must be refused rather than rounded into a state the agent did not
// name.
slider::Rule kind_rule(const ParamSpec& param_spec, const params::Range& bounds) {
  switch (param_spec.kind) {
    case ParamKind::Slider:
      // An empty rule leaves a plain slider to the range and rounding check alone.
      return nullptr;
    case ParamKind::Switch:
    case ParamKind::Treatment:
      return [](double given, double) -> std::optional<std::string> {
        // Tests the value as given, not the rounded one, so 0.6 is refused instead of becoming
        // "on".
        if (given == 0 || given == 1) return std::nullopt;
        return fmt::format("{} must be 0 (off) or 1 (on)", plain_number(given));
      };
    case ParamKind::Choice:
      // The rule keeps a reference to param_spec but its own copy of bounds, so the spec must
      // outlive the rule.
      return [&param_spec, bounds](double given, double rounded) -> std::optional<std::string> {
        const double first = param_spec.first;
        // The end is exclusive: six options starting at 0 allow 0 to 5. A value of 2.4 fails
        // because it differs from its rounded form.
        const double end = first + static_cast<double>(param_spec.options.size());
        const bool whole = std::abs(rounded - given) <= TOLERANCE && rounded == std::round(rounded);
        if (whole && rounded >= first && rounded < end && rounded >= bounds.min - TOLERANCE &&
            rounded <= bounds.max + TOLERANCE)
          return std::nullopt;
        return fmt::format("{} is not one of {}", plain_number(given), choice_list(param_spec));
      };
  }
  return nullptr;
}

void panel_note(const photo::PhotoModel& model, const ParamSpec& param_spec, Batch& batch) {
  if (!model.panel_off(param_spec.panel)) return;
  std::string note = fmt::format(
      "the {} panel is switched off in Lightroom, so {} has no visible effect until the photographer turns it on",
      params::lightroom_panel(param_spec.panel), params::section_name(param_spec.panel));
  // The text depends only on the panel, so several sliders from one switched-off panel give a
  // single note.
  if (std::find(batch.notes.begin(), batch.notes.end(), note) == batch.notes.end())
    batch.notes.push_back(std::move(note));
}

void adjustment_step(const photo::PhotoModel& model, const EditRequest& request, const Context& context,
                     bool target_grey, const Adjustment& adjustment, slider::Seen& seen, Batch& batch) {
  // profile_step has already dealt with this name, and it must not reach the lookup below, which
  // would treat it like an ordinary parameter.
  if (params::normalize(adjustment.name) == params::normalize("Profile Amount")) return;
  const ParamSpec* param_spec = params::find(adjustment.name);
  if (param_spec == nullptr) {
    batch.problems.push_back(
        Problem{adjustment.name, fmt::format("not an adjustment you can change{}", suggestion_suffix(adjustment.name))});
    return;
  }
  // Repeats are recognised by the catalogue label, not by the name as typed, so two spellings of
  // one parameter count as the same. upright_reset later reads the same record.
  if (auto problem = seen.first(param_spec->label)) {
    batch.problems.push_back(std::move(*problem));
    return;
  }
  auto range = model.range(*param_spec);
  bool overridden = false;
  // Some parameters are unavailable only because of the present treatment. If this batch switches
  // it, they are let through: a B&W mix slider on a colour photo passes when Black and White 1 is
  // in the batch.
  if (!range && ((range.error() == Unavailable::IsBlackAndWhite && !target_grey) ||
                 (range.error() == Unavailable::NotBlackAndWhite && target_grey)))
    overridden = true;
  // This test comes before the general availability check, so that the agent gets the specific
  // advice about lens profiles.
  if (param_spec->key.starts_with("LensProfile") && param_spec->key.ends_with("Scale")) {
    if (auto refusal = lens_scale_refusal(model, request)) {
      batch.problems.push_back(Problem{param_spec->label, std::move(*refusal)});
      return;
    }
  }
  if (!range && !overridden) {
    batch.problems.push_back(Problem{param_spec->label, unavailable_text(range.error(), *param_spec)});
    return;
  }
  params::Range bounds;
  if (range) {
    bounds = *range;
  } else {
    const auto& ranges = params::Ranges::embedded();
    // The model gives no range for a parameter its present treatment excludes, so the bounds come
    // from the built-in table for the file kind.
    const auto& table = model.kind == params::FileKind::Raw ? ranges.raw : ranges.jpeg;
    const auto it = table.find(param_spec->control);
    if (it == table.end()) {
      batch.problems.push_back(Problem{param_spec->label, "not available on this photo"});
      return;
    }
    bounds = it->second;
  }
  const params::FileKind kind = model.kind;
  slider::Slider check{range_text(*param_spec, bounds, kind), param_spec->label,
                       [param_spec, kind](double v) { return format_value(*param_spec, kind, v); }, bounds.min, bounds.max,
                       param_spec->decimals};
  auto checked = check.check_with(adjustment.value, kind_rule(*param_spec, bounds));
  if (!checked) {
    batch.problems.push_back(std::move(checked).error());
    return;
  }
  if (checked->note) batch.notes.push_back(*checked->note);
  const double value = checked->value;
  // An overridden parameter has no usable present value. It is sent without comparison and its old
  // value is shown as "?".
  const auto current = overridden ? std::nullopt : model.value(*param_spec);
  // A value already in effect becomes a note, not a change. If that holds for the whole batch,
  // validate_with refuses it as having nothing to change.
  if (!overridden && current && std::abs(*current - value) <= TOLERANCE) {
    batch.notes.push_back(fmt::format("{} was already {}", param_spec->label, format_value(*param_spec, kind, *current)));
    return;
  }
  if (param_spec->kind == ParamKind::Treatment) {
    // The treatment writes its own settings and change, or its problem, into the batch, so the
    // general path below must not add a second entry.
    detail::treatment_rule(model, request, context, *param_spec, value, current, batch);
    return;
  }
  panel_note(model, *param_spec, batch);
  batch.settings[model.key_of(*param_spec)] = detail::number_value(value, param_spec->decimals);
  batch.changes.push_back(
      Change{param_spec->label, current ? format_value(*param_spec, kind, *current) : "?", format_value(*param_spec, kind, value)});
}

// Runs after the adjustments, because it acts only if PerspectiveUpright made it into the settings
// and needs to know which Transform sliders the request named.
void upright_reset(const photo::PhotoModel& model, const slider::Seen& seen, Batch& batch) {
  if (batch.settings.find("PerspectiveUpright") == batch.settings.end()) return;
  std::vector<std::string> reset;
  for (const ParamSpec& param_spec : params::catalogue()) {
    if (param_spec.panel != params::Panel::Transform || param_spec.kind != ParamKind::Slider) continue;
    // A slider named in the request keeps what the request gave it and is not reset.
    if (std::find(seen.names.begin(), seen.names.end(), param_spec.label) != seen.names.end()) continue;
    const auto current = model.value(param_spec);
    // Scale rests at 100, the other Transform sliders at 0. Sliders already there are skipped and
    // do not show up in the note.
    const double neutral = param_spec.key == "PerspectiveScale" ? 100 : 0;
    if (!current || std::abs(*current - neutral) <= TOLERANCE) continue;
    batch.settings[param_spec.key] = detail::number_value(neutral, param_spec.decimals);
    batch.changes.push_back(
        Change{param_spec.label, format_value(param_spec, model.kind, *current), format_value(param_spec, model.kind, neutral)});
    reset.push_back(param_spec.label);
  }
  if (reset.empty()) return;
  std::string labels;
  for (std::size_t i = 0; i < reset.size(); ++i) labels += (i > 0 ? ", " : "") + reset[i];
  batch.notes.push_back(fmt::format(
      "Upright resets the Transform sliders, as Lightroom's panel does ({} back to neutral); set them in a later batch "
      "to fine-tune on top of Upright",
      labels));
}

void ordered_groups(const photo::PhotoModel& model, Batch& batch) {
  static constexpr std::array<std::array<std::string_view, 3>, 3> GROUPS{{
      {"Parametric Shadows Split", "Parametric Midtones Split", "Parametric Highlights Split"},
      {"Defringe Purple Hue Low", "Defringe Purple Hue High", ""},
      {"Defringe Green Hue Low", "Defringe Green Hue High", ""},
  }};
  for (const auto& group : GROUPS) {
    std::vector<std::pair<const ParamSpec*, double>> members;
    bool touched = false;
    bool complete = true;
    for (auto label : group) {
      if (label.empty()) continue;
      const ParamSpec* param_spec = params::find(label);
      // The lookup may settle on a parameter with another label. The group is then left unchecked,
      // as comparing the wrong sliders would give a false problem.
      if (param_spec == nullptr || param_spec->label != label) {
        complete = false;
        break;
      }
      const std::string& key = model.key_of(*param_spec);
      const json::Value* sent = detail::member(batch.settings, key);
      touched = touched || sent != nullptr;
      // Values sent in this batch take precedence over the photo's. With splits at 25, 50 and 75,
      // sending 60 for shadows gives 60, 50, 75, which is refused although only one of them was
      // sent.
      const auto value = detail::number_of(sent != nullptr ? sent : model.get(key));
      if (!value) {
        complete = false;
        break;
      }
      members.emplace_back(param_spec, *value);
    }
    // A group the batch does not touch is left alone, so a photo that is already out of order does
    // not block unrelated edits.
    if (!touched || !complete) continue;
    bool rising = true;
    // Strictly rising: two equal neighbours are refused as well.
    for (std::size_t i = 0; i + 1 < members.size(); ++i) rising = rising && members[i].second < members[i + 1].second;
    if (rising) continue;
    std::string listed;
    for (std::size_t i = 0; i < members.size(); ++i)
      listed += fmt::format("{}{} {}", i > 0 ? ", " : "", members[i].first->label, plain_number(members[i].second));
    batch.problems.push_back(
        Problem{members.front().first->label, fmt::format("these must increase from first to last, but would be {}", listed)});
  }
}

}  // namespace

// A name of nothing but blanks counts as no profile, so callers can test the result alone.
std::optional<std::string> EditRequest::profile() const {
  if (!profile_name) return std::nullopt;
  const auto trimmed = util::trim(*profile_name);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::expected<ValidEdit, std::vector<Problem>> validate_with(const photo::PhotoModel& model,
                                                             const EditRequest& request, const Context& context) {
  Batch batch;
  const bool target_grey = target_black_and_white(model, request, context);
  if (request.adjustments.empty() && request.curves.empty() && !request.profile())
    batch.problems.push_back(Problem{"batch", "no adjustments, curves or profile were given"});
  detail::profile_step(model, request, context, target_grey, batch);
  slider::Seen seen;
  for (const auto& adjustment : request.adjustments)
    adjustment_step(model, request, context, target_grey, adjustment, seen, batch);
  upright_reset(model, seen, batch);
  ordered_groups(model, batch);
  // Changing temperature or tint by hand goes with a white balance of "Custom". It is written
  // once, for the first key found, and only if the photo is not on "Custom" already; it adds no
  // entry to the changes.
  for (auto key : {"Temperature", "Tint", "IncrementalTemperature", "IncrementalTint"}) {
    if (batch.settings.find(key) == batch.settings.end()) continue;
    const json::Value* wb = model.get("WhiteBalance");
    if (wb == nullptr || !wb->is_string() || wb->get<std::string>() != "Custom") batch.settings["WhiteBalance"] = "Custom";
    break;
  }
  detail::curve_step(model, request.curves, batch);
  // Problems are returned before the test for changes, so a refused value is not reported as being
  // already in effect.
  if (!batch.problems.empty()) return std::unexpected(std::move(batch.problems));
  if (batch.changes.empty())
    return std::unexpected(std::vector<Problem>{
        Problem{"batch", "every value given is already in effect, so there is nothing to change"}});
  return ValidEdit{std::move(batch.changes), std::move(batch.settings), std::move(batch.notes)};
}

std::string describe_problems(const std::vector<Problem>& problems) {
  std::string out = "Nothing was applied; the batch was rejected:\n";
  for (const auto& p : problems) out += fmt::format("- {}\n", p.display());
  out += "Send one corrected batch with every adjustment you still want.";
  return out;
}

}  // namespace tandel_core::edit
