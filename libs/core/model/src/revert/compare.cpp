// Comparing develop-settings dumps as a photographer would, and planning the
// settings that bring a photo back to an earlier dump.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "tandel_base/json.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_core/params/json_member.hpp"

namespace tandel_core::revert {

namespace json = tandel_base::json;
using json::Value;
using params::detail::member;
using params::detail::number_of;
using params::detail::text_of;

namespace {

// Keys that may turn up inside a mask correction on one side only. added_by_lightroom expects 0
// for them, except LocalColorGradeBlending, which it tests for 50 before this list is searched.
constexpr std::array<std::string_view, 14> CORRECTION_GRADING{
    "LocalColorGradeShadowHue",    "LocalColorGradeShadowSat",    "LocalColorGradeShadowLum",
    "LocalColorGradeMidtoneHue",   "LocalColorGradeMidtoneSat",   "LocalColorGradeMidtoneLum",
    "LocalColorGradeHighlightHue", "LocalColorGradeHighlightSat", "LocalColorGradeHighlightLum",
    "LocalColorGradeGlobalHue",    "LocalColorGradeGlobalSat",    "LocalColorGradeGlobalLum",
    "LocalColorGradeBalance",      "LocalColorGradeBlending"};

constexpr std::array<std::string_view, 4> EXTENDED_CURVES{"ExtendedToneCurvePV2012", "ExtendedToneCurvePV2012Red",
                                                          "ExtendedToneCurvePV2012Green",
                                                          "ExtendedToneCurvePV2012Blue"};

// Ties result keys to the setting that governs them. The array holds exactly six keys; a shorter
// list would leave empty names at the end, and switch_of would then match an empty key.
struct Governed {
  std::string_view switch_key;
  std::array<std::string_view, 6> keys;
};

constexpr std::array<Governed, 2> ANALYSIS{{
    {"PerspectiveUpright",
     {"UprightTransform_0", "UprightTransform_1", "UprightTransform_2", "UprightTransform_3", "UprightTransform_4",
      "UprightTransform_5"}},
    {"LensProfileEnable",
     {"LensProfileName", "LensProfileDigest", "LensProfileFilename", "LensProfileIsEmbedded",
      "LensProfileDistortionScale", "LensProfileVignettingScale"}},
}};

bool empty_container(const Value* v) { return v != nullptr && (v->is_array() || v->is_object()) && v->empty(); }

bool is_correction(const Value& v) {
  const std::string* what = text_of(member(v, "What"));
  return what != nullptr && *what == "Correction";
}

// Gives the governing switch of a result key, or nothing for other keys. The switch keys
// themselves are not governed: "PerspectiveUpright" returns nothing, "UprightTransform_3" returns
// "PerspectiveUpright".
std::optional<std::string_view> switch_of(std::string_view key) {
  for (const auto& g : ANALYSIS)
    if (std::find(g.keys.begin(), g.keys.end(), key) != g.keys.end()) return g.switch_key;
  return std::nullopt;
}

// Look parameters as compared: no table data, no "Version", no empty entries.
Value comparable_parameters(const Value& look) {
  Value out = Value::object();
  const Value* p = member(look, "Parameters");
  // Missing or malformed parameters become an empty object, so a look without "Parameters"
  // compares equal to one whose parameters are all filtered out below.
  if (p == nullptr || !p->is_object()) return out;
  for (const auto& [key, value] : p->items()) {
    if (key.starts_with("Table_") || key == "Version") continue;
    if ((value.is_string() && value.get_ref<const std::string&>().empty()) || empty_container(&value)) continue;
    out[key] = value;
  }
  return out;
}

}  // namespace

bool is_lightroom_16_default(std::string_view key, const Value& value) {
  const auto d = lightroom_16_default(key);
  // A key without a listed default, or a value that is not a number, never counts as default. The
  // type test must come before the numeric read.
  return d && value.is_number() && std::abs(value.get<double>() - *d) < 1e-6;
}

// Decides whether a key found on one side only may be ignored. differing calls it just for that
// case; a key present on both sides is always compared by value. The scope matters because the
// neutral values differ between a whole dump and a mask correction.
bool added_by_lightroom(Scope scope, std::string_view key, const Value& value) {
  switch (scope) {
    case Scope::Dump:
      return is_lightroom_16_default(key, value);
    case Scope::Correction: {
      // These two are ignored whatever their value, unlike the grading keys below, which must hold
      // their neutral number.
      if (key == "CorrectionReferenceX" || key == "CorrectionReferenceY") return true;
      double expected = 0;
      if (key == "LocalColorGradeBlending") expected = 50;
      else if (key != "LocalGlow" &&
               std::find(CORRECTION_GRADING.begin(), CORRECTION_GRADING.end(), key) == CORRECTION_GRADING.end())
        return false;
      return value.is_number() && std::abs(value.get<double>() - expected) <= 1e-9;
    }
    case Scope::Plain:
      return false;
  }
  return false;
}

// Compares two values leniently; a null pointer means the key is absent. Absent equals an empty
// list or object, but not 0, false or an empty string. Objects go back through differing, so
// nested values get the same leniency.
bool same(const Value* a, const Value* b) {
  if (a == nullptr && b == nullptr) return true;
  if (a == nullptr) return empty_container(b);
  if (b == nullptr) return empty_container(a);
  // Integer and floating forms of one number match, as do values less than 1e-6 apart: 0.5 equals
  // 0.5000001, but not 0.50001.
  if (a->is_number()) return b->is_number() && std::abs(a->get<double>() - b->get<double>()) < 1e-6;
  if (a->is_array()) {
    if (b->is_array()) {
      // Order and length count in lists: the same elements in another order are a difference.
      if (a->size() != b->size()) return false;
      for (std::size_t i = 0; i < a->size(); ++i)
        if (!same(&(*a)[i], &(*b)[i])) return false;
      return true;
    }
    // An empty list and an empty object are treated as the same "nothing"; once either has
    // content, the differing types make them unequal.
    return b->is_object() && a->empty() && b->empty();
  }
  if (a->is_object()) {
    if (b->is_array()) return a->empty() && b->empty();
    if (!b->is_object()) return false;
    // One side marked as a correction is enough to apply the correction rules to both. Those rules
    // reach this object's own keys; nested objects have their scope chosen afresh.
    const Scope scope = is_correction(*a) || is_correction(*b) ? Scope::Correction : Scope::Plain;
    return differing(*a, *b, scope).empty();
  }
  return json::equal(*a, *b);
}

// Returns the sorted names of top-level keys whose values differ. A side that is not an object
// contributes no keys.
std::vector<std::string> differing(const Value& a, const Value& b, Scope scope) {
  std::vector<std::string> keys;
  if (a.is_object())
    for (const auto& [k, v] : a.items()) keys.push_back(k);
  if (b.is_object())
    for (const auto& [k, v] : b.items()) keys.push_back(k);
  std::sort(keys.begin(), keys.end());
  // std::unique removes only adjacent repeats, so the sort above has to come first. Callers also
  // receive their keys in this order.
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<std::string> out;
  for (const std::string& k : keys) {
    const Value* va = member(a, k);
    const Value* vb = member(b, k);
    // A one-sided key is first checked against the known additions; if it is not one of them it
    // still reaches same, which forgives an empty container.
    if ((va == nullptr) != (vb == nullptr)) {
      if (added_by_lightroom(scope, k, va != nullptr ? *va : *vb)) continue;
    } else if (k == "Look" && va != nullptr) {
      // A look on both sides is judged by same_look rather than same, so extra fields in it do not
      // count. A look on one side only falls through to the general comparison.
      if (!same_look(*va, *vb)) out.push_back(k);
      continue;
    }
    if (!same(va, vb)) out.push_back(k);
  }
  return out;
}

std::vector<std::string> changed_keys(const Value& a, const Value& b) { return differing(a, b, Scope::Dump); }

// Two looks match when identity, strength and filtered parameters match. "UUID" and "Name" must
// each be present on both sides or on neither, and equal exactly.
bool same_look(const Value& a, const Value& b) {
  for (std::string_view key : {"UUID", "Name"}) {
    const Value* va = member(a, key);
    const Value* vb = member(b, key);
    if ((va == nullptr) != (vb == nullptr)) return false;
    if (va != nullptr && !json::equal(*va, *vb)) return false;
  }
  // An absent amount means full strength, so a look without "Amount" equals one with 1.0, while
  // 0.8 against absent is a difference.
  auto amount = [](const Value& look) { return number_of(member(look, "Amount")).value_or(1.0); };
  if (std::abs(amount(a) - amount(b)) > 1e-6) return false;
  return differing(comparable_parameters(a), comparable_parameters(b), Scope::Plain).empty();
}

bool analyses(const Value& settings) {
  return member(settings, "PerspectiveUpright") != nullptr || member(settings, "LensProfileEnable") != nullptr;
}

// Separates real changes from analysis results that merely appeared. A result key goes to kept
// only if the reference lacks it and its switch is unchanged: with PerspectiveUpright 1 on both
// sides, a new UprightTransform_0 is kept; if the switch went from 0 to 1, it is a change.
Split split_analysis(const Value& reference, const Value& current) {
  Split out;
  for (std::string& k : differing(reference, current, Scope::Dump)) {
    const auto governing = switch_of(k);
    if (member(reference, k) == nullptr && governing &&
        same(member(reference, *governing), member(current, *governing)))
      out.kept.push_back(std::move(k));
    else
      out.changes.push_back(std::move(k));
  }
  return out;
}

// Builds an ordered list of settings to apply, plus notes on what they cannot undo. Keys absent
// from a set stay as they are on the photo, so whatever must disappear needs an explicit value.
RestorePlan restore_plan(const Value& before, const Value& current) {
  RestorePlan plan;
  const bool current_extended = std::any_of(EXTENDED_CURVES.begin(), EXTENDED_CURVES.end(),
                                            [&](auto k) { return member(current, k) != nullptr; });
  const bool before_extended = std::any_of(EXTENDED_CURVES.begin(), EXTENDED_CURVES.end(),
                                           [&](auto k) { return member(before, k) != nullptr; });
  if (current_extended && !before_extended) {
    const Value* plain = member(before, "ToneCurvePV2012");
    Value set = Value::object();
    set["ExtendedToneCurvePV2012"] = plain != nullptr ? *plain : Value::array({0, 0, 255, 255});
    plan.sets.push_back(std::move(set));
  }
  Value main = before.is_object() ? before : Value::object();
  // An explicit empty list is what clears masks made since; leaving the key out would keep them.
  if (member(main, "MaskGroupBasedCorrections") == nullptr) main["MaskGroupBasedCorrections"] = Value::array();
  for (const auto& d : LIGHTROOM_16_DEFAULTS) {
    const Value* now = member(current, d.key);
    // A Lightroom 16 setting that was absent before and has since moved off its default is written
    // back to that default. One still at its default needs no entry.
    if (now != nullptr && member(before, d.key) == nullptr && !is_lightroom_16_default(d.key, *now))
      main[std::string(d.key)] = d.value;
  }
  if (member(current, "RetouchAreas") != nullptr && member(before, "RetouchAreas") == nullptr)
    plan.notes.emplace_back(
        "spot heals added since cannot be removed this way; delete them in ZiV's Remove tool");
  std::vector<std::string> left;
  if (current.is_object())
    for (const auto& [k, v] : current.items()) {
      // Keys in main are restored already, and spot heals have their own note. The next test drops
      // keys needing no mention: untouched defaults, extended curves and analysis results. What
      // remains is reported to the user.
      if (member(main, k) != nullptr || k == "MaskGroupBasedCorrections" || k == "RetouchAreas") continue;
      if (is_lightroom_16_default(k, v) || k.starts_with("ExtendedToneCurve") || switch_of(k)) continue;
      left.push_back(k);
    }
  if (!left.empty())
    plan.notes.push_back(fmt::format("keys added since that a restore leaves as they are: {}", fmt::join(left, ", ")));
  plan.sets.push_back(std::move(main));
  return plan;
}

// Works on a copy, so the caller's settings keep their tables. Anything not shaped as Look, then
// Parameters, comes back unchanged.
Value without_table_data(const Value& settings) {
  Value out = settings;
  if (!out.is_object()) return out;
  const auto look = out.find("Look");
  if (look == out.end() || !look->is_object()) return out;
  const auto parameters = look->find("Parameters");
  if (parameters == look->end() || !parameters->is_object()) return out;
  // Erasing invalidates the iterator, so the loop continues from the one erase returns and steps
  // forward itself only when the entry stays.
  for (auto it = parameters->begin(); it != parameters->end();)
    it = it.key().starts_with("Table_") ? parameters->erase(it) : std::next(it);
  return out;
}

}  // namespace tandel_core::revert
