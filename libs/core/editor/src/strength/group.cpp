// Finding the agent's latest edit in the undo journal and turning what it
// changed into amounts that the strength slider can scale, or the one reason
// why it cannot.
#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_core/history.hpp"
#include "tandel_core/masks/model.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_core/strength.hpp"
#include "tandel_core/params/json_member.hpp"
#include "detail.hpp"

namespace tandel_core::strength {

namespace {

using params::detail::member;
using params::FileKind;

// Builds the Group that the slider arithmetic works on. group() takes the last run of ordinary
// steps in the journal, loads the settings dumps before and after each of them and puts every step
// through a row of checks; then it compares the first dump before with the last dump after. A key
// that differs goes to curve_scale, mask_amounts or global_amount, which add something scalable or
// give a reason. A caller gets either a complete group or one refusal, never a partial group.
constexpr std::string_view NO_EDITS = "Parvel has made no edits to this photo";

// Keys a step may send whatever they hold: their effect is judged from the settings.
constexpr std::array<std::string_view, 7> ALWAYS_ACCEPTED{
    "WhiteBalance",         "ToneCurvePV2012",          "ToneCurveName2012",          "ToneCurvePV2012Red",
    "ToneCurvePV2012Green", "ToneCurvePV2012Blue",      "MaskGroupBasedCorrections"};

// The position in this array is the channel number: 0 master, 1 red, 2 green, 3 blue.
// CHANNEL_WORDS has to keep the same order.
constexpr std::array<std::string_view, 4> CURVE_KEYS{"ToneCurvePV2012", "ToneCurvePV2012Red", "ToneCurvePV2012Green",
                                                     "ToneCurvePV2012Blue"};
constexpr std::array<std::string_view, 4> CHANNEL_WORDS{"master", "red", "green", "blue"};

// The reason ends the sentence that Refusal::display() builds, after a colon, so it is written
// without a full stop.
Refusal refuse(std::string reason) { return Refusal{Refusal::NoStrength{std::move(reason)}}; }

std::string unreadable(const tandel_base::IoError& error) {
  return fmt::format("its saved settings could not be read ({})", error.text);
}

std::optional<std::uint8_t> curve_channel(std::string_view key) {
  for (std::size_t i = 0; i < CURVE_KEYS.size(); ++i)
    if (CURVE_KEYS[i] == key) return static_cast<std::uint8_t>(i);
  return std::nullopt;
}

const std::vector<curve::Point>& straight_line() {
  static const std::vector<curve::Point> line{{0, 0}, {255, 255}};
  return line;
}

// Pairs the points of one channel before and after the edit so that each can be scaled in height
// only. This needs equal x positions, or a straight line before, which can be read at any x.
// Otherwise, and when a dump cannot be read as a curve, the result is the one reason prepared
// here.
std::expected<CurveScale, std::string> curve_scale(std::uint8_t channel, const Value& before, const Value& after) {
  const std::string sideways = fmt::format("its tone curve ({}) moved points sideways", channel_word(channel));
  const auto read = [&](const Value& settings) -> std::optional<std::vector<curve::Point>> {
    const Value* v = member(settings, channel_key(channel));
    if (v == nullptr) return straight_line();
    return curve::from_dump(*v);
  };
  const auto was = read(before);
  const auto now = read(after);
  if (!was || !now) return std::unexpected(sideways);
  CurveScale out;
  out.channel = channel;
  for (const auto& [x, y] : *now) {
    out.xs.push_back(x);
    out.after.push_back(y);
  }
  // Sizes are compared first because std::equal reads as many points from now as was has.
  const bool same_xs = was->size() == now->size() &&
                       std::equal(was->begin(), was->end(), now->begin(),
                                  [](const curve::Point& a, const curve::Point& b) { return a.first == b.first; });
  // Example of the second branch: a straight line before and (0,0), (128,150), (255,255) after
  // give before 0, 128, 255 and after 0, 150, 255.
  if (same_xs) {
    for (const auto& point : *was) out.before.push_back(point.second);
  } else if (*was == straight_line()) {
    out.before = out.xs;  // the straight line read at the after curve's positions
  } else {
    return std::unexpected(sideways);
  }
  return out;
}

// The corrections of a settings dump: the objects of its mask array.
std::vector<const Value*> corrections_of(const Value& settings) {
  std::vector<const Value*> out;
  const Value* list = member(settings, "MaskGroupBasedCorrections");
  if (list == nullptr || !list->is_array()) return out;
  for (const Value& item : *list)
    if (item.is_object()) out.push_back(&item);
  return out;
}

// The pointer leads into the correction itself and is valid only as long as that JSON value is.
const std::string* id_of(const Value& correction) {
  const Value* id = member(correction, "CorrectionID");
  return id != nullptr && id->is_string() ? &id->get_ref<const std::string&>() : nullptr;
}

const Value* with_id(const std::vector<const Value*>& corrections, const std::string& id) {
  for (const Value* c : corrections)
    if (const std::string* other = id_of(*c); other != nullptr && *other == id) return c;
  return nullptr;
}

// A correction without its slider values, as one-key settings for the comparison.
Value shape_of(const Value& correction) {
  Value copy = correction;
  // Slider values are what the strength scales, so they must not count as a change of shape.
  for (const auto& slider : masks::local_sliders()) copy.erase(std::string(slider.key));
  Value out = Value::object();
  out["Correction"] = std::move(copy);
  return out;
}

// A slider's shown value in a correction, or its default.
double shown(const Value& correction, const masks::LocalSlider& slider) {
  const Value* v = member(correction, slider.key);
  if (v == nullptr || !v->is_number()) return slider.default_value;
  // The result is in slider units: with a scale of 100, a stored 0.25 is shown as 25.
  // Group::press() divides by the same scale when it writes back.
  return detail::round_to(v->get<double>() * slider.scale, slider.decimals);
}

// Grading hues and blending keep what the edit set.
bool kept_as_set(std::string_view key) {
  return key.starts_with("LocalColorGrade") && (key.ends_with("Hue") || key.ends_with("Blending"));
}

// A key that is absent or not a number counts as its default; without a default the result is
// empty and global_amount gives a reason.
std::optional<double> number_or_default(const Value& settings, std::string_view key) {
  const Value* v = member(settings, key);
  if (v != nullptr && v->is_number()) return v->get<double>();
  return revert::lightroom_16_default(key);
}

}  // namespace

// A channel above 3 falls back to the master entry, so at() does not throw.
std::string_view channel_word(std::uint8_t channel) { return CHANNEL_WORDS.at(channel < 4 ? channel : 0); }
std::string_view channel_key(std::uint8_t channel) { return CURVE_KEYS.at(channel < 4 ? channel : 0); }

std::string what_key(std::string_view key) {
  if (key == "Look") return "the profile";
  if (key.starts_with("Crop")) return "the crop";
  return std::string(key);
}

// Photos that are not raw may store a parameter under another key, and then only that key matches.
// The pointer is kept in AmountTarget::Global, so the parameter table has to outlive each group.
const params::ParamSpec* spec_for(std::string_view key, FileKind kind) {
  for (const auto& p : params::all()) {
    const std::string& stored = kind != FileKind::Raw && p.nonraw_key ? *p.nonraw_key : p.key;
    if (stored == key) return &p;
  }
  return nullptr;
}

// Builds one scalable amount from a single setting. It fails when either side has neither a number
// nor a default, or when the control has no range, since Amount::at() needs one to hold the value.
std::expected<Amount, std::string> global_amount(const params::ParamSpec& param, std::string_view key, FileKind kind,
                                                 const Value& before, const Value& after) {
  const auto was = number_or_default(before, key);
  const auto now = number_or_default(after, key);
  if (!was || !now) return std::unexpected(fmt::format("{} is not on the photo both before and after it", param.label));
  const auto& ranges = params::Ranges::embedded();
  const auto& table = kind == FileKind::Raw ? ranges.raw : ranges.jpeg;
  const auto range = table.find(param.control);
  if (range == table.end()) return std::unexpected(fmt::format("{} has no captured range", param.label));
  Amount out;
  out.target.kind = AmountTarget::Global{&param};
  out.before = *was;
  out.after = *now;
  out.min = range->second.min;
  out.max = range->second.max;
  // Raw temperatures are scaled in mired by Amount::at(); on other files the setting moves in
  // plain proportion.
  out.temperature = key == "Temperature" && kind == FileKind::Raw;
  out.decimals = param.decimals;
  return out;
}

// Returns a reason on failure and nothing on success. Amounts may already have been added when it
// fails, so the caller has to drop the list, as group() does.
std::optional<std::string> mask_amounts(const Value& before, const Value& after, std::vector<Amount>& amounts) {
  const auto was = corrections_of(before);
  const auto now = corrections_of(after);
  for (const Value* c : was) {
    const std::string* id = id_of(*c);
    // Masks are matched by id, so one without an id before the edit counts as removed.
    if (id == nullptr || with_id(now, *id) == nullptr) return "it removed a mask";
  }
  const auto& local = params::Ranges::embedded().local;
  for (const Value* c : now) {
    const std::string* id = id_of(*c);
    if (id == nullptr) return "a mask has no id";
    const Value* old = with_id(was, *id);
    // Only slider values can be scaled, so any other difference in a mask rules out the edit. A
    // mask that is new in this edit has no old version and passes.
    if (old != nullptr && !revert::differing(shape_of(*old), shape_of(*c), revert::Scope::Dump).empty())
      return "it changed a mask's shape, name or switch";
    const Value* name = member(*c, "CorrectionName");
    const std::string display =
        name != nullptr && name->is_string() ? history::strip_history_prefix(name->get_ref<const std::string&>()) : "mask";
    for (const auto& slider : masks::local_sliders()) {
      const double value_after = shown(*c, slider);
      // A slider of a new mask starts from its default, so strength 0 returns the scaled sliders
      // to their defaults but leaves the mask in place.
      const double value_before = old != nullptr ? shown(*old, slider) : slider.default_value;
      // The range is looked up only after this test, so a slider without a range matters only when
      // the edit moved it.
      if (std::abs(value_after - value_before) < detail::TOLERANCE || kept_as_set(slider.key)) continue;
      const auto range = local.find(slider.local_name);
      if (range == local.end()) return fmt::format("the mask slider {} has no captured range", slider.name);
      Amount amount;
      amount.target.kind = AmountTarget::Mask{*id, display, &slider};
      amount.before = value_before;
      amount.after = value_after;
      amount.min = range->second.min;
      amount.max = range->second.max;
      amount.decimals = slider.decimals;
      amounts.push_back(std::move(amount));
    }
  }
  return std::nullopt;
}

std::expected<Group, Refusal> group(std::span<const journal::Step> steps, const Loader& load, FileKind photo_kind) {
  const auto anchor_at = std::find_if(steps.rbegin(), steps.rend(), [](const auto& s) { return !s.strength; });
  if (anchor_at == steps.rend()) return std::unexpected(refuse(std::string(NO_EDITS)));
  // From reverse iterator to index: with five steps and the anchor second from the end, rend minus
  // anchor_at is 4 and the index is 3.
  const std::size_t anchor = static_cast<std::size_t>(steps.rend() - anchor_at) - 1;

  // Steps of one agent turn make one edit; a step without a turn stands alone.
  std::size_t first = anchor;
  // With turns 6, 7, 7 and the anchor at index 2, first becomes 1. A strength step in between also
  // ends the run.
  if (const auto& turn = steps[anchor].turn) {
    while (first > 0 && !steps[first - 1].strength && steps[first - 1].turn == turn) --first;
  }

  Group out;
  // The anchor is the last step without a strength, so each step behind it has one and the
  // dereference is valid. Its record must name the first step of this edit.
  for (std::size_t i = anchor + 1; i < steps.size(); ++i) {
    auto record = Strength::from_json(*steps[i].strength);
    if (!record || record->group != steps[first].n)
      return std::unexpected(refuse("its strength steps belong to another edit"));
    out.strengths.emplace_back(steps[i].n, *record);
  }

  std::vector<Value> befores;
  std::vector<Value> afters;
  for (std::size_t i = first; i <= anchor; ++i) {
    const journal::Step& step = steps[i];
    if (revert::analyses(step.sent)) return std::unexpected(refuse("it switched Upright or lens profile corrections"));
    auto before = load(step.before);
    if (!before) return std::unexpected(refuse(unreadable(before.error())));
    FileKind kind = FileKind::from_dump(*before);
    if (kind == FileKind::Unknown) kind = photo_kind;
    if (kind == FileKind::Unknown) return std::unexpected(refuse("its saved settings are not a photo's develop settings"));
    // The keys sent are checked as well as the differences further down: a refused parameter rules
    // out the edit even if its value came out unchanged.
    if (step.sent.is_object()) {
      for (const auto& [key, value] : step.sent.items()) {
        if (std::find(ALWAYS_ACCEPTED.begin(), ALWAYS_ACCEPTED.end(), key) != ALWAYS_ACCEPTED.end()) continue;
        const params::ParamSpec* param = spec_for(key, kind);
        if (param == nullptr) return std::unexpected(refuse(fmt::format("it changed {}", what_key(key))));
        if (param->strength_role() == params::StrengthRole::Refuse)
          return std::unexpected(refuse(fmt::format("it changed {}", param->label)));
      }
    }
    if (!step.after) return std::unexpected(refuse("the photo after it was not saved"));
    auto after = load(*step.after);
    if (!after) return std::unexpected(refuse(unreadable(after.error())));
    befores.push_back(std::move(*before));
    afters.push_back(std::move(*after));
    if (i == first) out.kind = kind;
  }

  // Each step has to start from the state that the previous one left. Otherwise the net difference
  // would include changes from outside the edit, and scaling would move them too.
  for (std::size_t i = 1; i < befores.size(); ++i)
    if (!revert::differing(afters[i - 1], befores[i], revert::Scope::Dump).empty())
      return std::unexpected(refuse("the photo was changed by hand between its steps"));

  const Value& before = befores.front();
  const Value& after = afters.back();
  // Only the net change counts: a slider that one step moved and a later step put back gives no
  // amount.
  for (const std::string& key : revert::differing(before, after, revert::Scope::Dump)) {
    // These two are passed over without an amount, so an edit that differs in nothing else ends in
    // the last refusal below.
    if (key == "WhiteBalance" || key == "ToneCurveName2012") continue;
    if (const auto channel = curve_channel(key)) {
      auto scale = curve_scale(*channel, before, after);
      if (!scale) return std::unexpected(refuse(std::move(scale).error()));
      out.curves.push_back(std::move(*scale));
      continue;
    }
    if (key == "MaskGroupBasedCorrections") {
      if (auto reason = mask_amounts(before, after, out.amounts)) return std::unexpected(refuse(std::move(*reason)));
      continue;
    }
    const params::ParamSpec* param = spec_for(key, out.kind);
    if (param == nullptr) return std::unexpected(refuse(fmt::format("it changed {}", what_key(key))));
    switch (param->strength_role()) {
      // Goes on to the next key without an amount, so the strength does not touch this setting.
      case params::StrengthRole::Set:
        continue;
      case params::StrengthRole::Refuse:
        return std::unexpected(refuse(fmt::format("it changed {}", param->label)));
      case params::StrengthRole::Scale:
        break;
    }
    auto amount = global_amount(*param, key, out.kind, before, after);
    if (!amount) return std::unexpected(refuse(std::move(amount).error()));
    out.amounts.push_back(std::move(*amount));
  }

  if (out.amounts.empty() && out.curves.empty())
    return std::unexpected(refuse("it changed nothing that has an amount"));
  out.name = history::strip_history_prefix(steps[first].name);
  out.turn = steps[anchor].turn;
  // Strength records refer to the edit by this number, which the check of record->group above
  // relies on.
  out.id = steps[first].n;
  return out;
}

}  // namespace tandel_core::strength
