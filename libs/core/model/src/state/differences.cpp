// What changed between an earlier and a later state of the photo, one English
// line per change. Values compare by the text Lightroom would show.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_core/edit.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_core/state.hpp"
#include "state/shared.hpp"

namespace tandel_core::state {
namespace {

// Gives the value as display text, or nothing when the photo does not offer the parameter or has
// no value for it. differences turns that into "not available".
std::optional<std::string> shown(const photo::PhotoModel& model, const params::ParamSpec& param_spec) {
  if (!model.range(param_spec)) return std::nullopt;
  const auto value = model.value(param_spec);
  if (!value) return std::nullopt;
  return edit::format_value(param_spec, model.kind, *value);
}

std::string curve_text(const std::optional<std::vector<curve::Point>>& points) {
  if (!points) return "unreadable";
  if (linear(*points)) return "linear";
  return curve::describe(*points);
}

// The text is also what differences compares, so its rounding sets the sensitivity: left edges of
// 0.1001 and 0.1004 both read 0.100 and give no crop line.
std::string crop_text(const crop::CropRect& c) {
  if (uncropped(c)) return "not cropped";
  std::string text = fmt::format("left {:.3f} top {:.3f} right {:.3f} bottom {:.3f}", c.left, c.top, c.right, c.bottom);
  if (std::abs(c.angle) > 1e-6) text += fmt::format(" angle {:.2f}°", c.angle);
  return text;
}

bool grayscale(const photo::PhotoModel& model) { return is_true(model.get("ConvertToGrayscale")); }

// An absent key counts as 0, so the first mask on a photo reads "0 → 1".
std::size_t count(const photo::PhotoModel& model, std::string_view key) { return list_size(model.get(key)); }

std::string_view blur_state(const photo::PhotoModel& model) { return lens_blur_on(model) ? "on" : "off"; }


}  // namespace

std::vector<std::string> differences(const photo::PhotoModel& earlier_own, const photo::PhotoModel& later) {
  // Both sides offer the same Lightroom-16-only parameters.
  photo::PhotoModel earlier = earlier_own;
  // The flag is set on a copy, leaving the caller's earlier model as it was.
  earlier.ziv16 = later.ziv16;
  std::vector<std::string> lines;

  for (const auto& param_spec : params::all()) {
    // The treatment is skipped here because the black and white line further down reports it.
    if (param_spec.kind == params::ParamKind::Treatment || (param_spec.ziv16 && !later.ziv16)) continue;
    if (!earlier.range(param_spec) && !later.range(param_spec)) continue;
    const auto before = shown(earlier, param_spec);
    const auto after = shown(later, param_spec);
    // Comparing the display texts hides changes too small to show. If just one side has a value
    // there is still a line, with "not available" for the other.
    if ((!before && !after) || before == after) continue;
    lines.push_back(fmt::format("{} {} → {}", param_spec.label, before.value_or("not available"),
                                after.value_or("not available")));
  }

  const auto profile_before = earlier.profile();
  const auto profile_after = later.profile();
  if (profile_before != profile_after) {
    lines.push_back(fmt::format("Profile {} → {}", profile_before.value_or("unknown"), profile_after.value_or("unknown")));
  }

  if (grayscale(earlier) != grayscale(later)) {
    lines.push_back(grayscale(later) ? "colour → black and white" : "black and white → colour");
  }

  for (const auto& [channel, name] : CHANNELS) {
    const auto before = earlier.curve(channel);
    const auto after = later.curve(channel);
    // Curves are compared by their points, not their text. Two unreadable curves count as equal
    // and give no line; unreadable against linear does.
    if (before == after) continue;
    lines.push_back(fmt::format("Point curve {} {} → {}", name, curve_text(before), curve_text(after)));
  }

  const auto crop_before = crop_text(earlier.crop());
  const auto crop_after = crop_text(later.crop());
  if (crop_before != crop_after) lines.push_back(fmt::format("Crop {} → {}", crop_before, crop_after));

  // The remaining edits have no slider text, so they are found by comparing the raw dumps. The
  // Dump scope ignores Lightroom 16 keys that appear on one side at their default.
  const auto keys = revert::differing(earlier.dump, later.dump, revert::Scope::Dump);
  const auto differs = [&](std::string_view key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
  if (differs("MaskGroupBasedCorrections")) {
    // The counts alone may not show the change: editing one of two masks gives "2 → 2", which is
    // why the wording allows for changed masks.
    lines.push_back(fmt::format("Masks: {} → {} (made, changed or removed since)",
                                count(earlier, "MaskGroupBasedCorrections"), count(later, "MaskGroupBasedCorrections")));
  }
  if (differs("RetouchAreas")) {
    lines.push_back(fmt::format("Spot removal: {} → {} spots (added, changed or removed since)",
                                count(earlier, "RetouchAreas"), count(later, "RetouchAreas")));
  }
  if (differs("LensBlur")) {
    // The states can match here too: a new blur setting with the effect still active reads "on →
    // on (or changed)".
    lines.push_back(fmt::format("Lens Blur: {} → {} (or changed)", blur_state(earlier), blur_state(later)));
  }
  // Only the fact of a change is reported, since the comparison does not tell which of the three
  // it was.
  if (differs("FilterList")) lines.emplace_back("AI Denoise or another Enhance result: added, changed or removed");
  if (differs("PointColors")) {
    lines.push_back(fmt::format("Point Color: {} → {} swatches (or changed)", count(earlier, "PointColors"),
                                count(later, "PointColors")));
  }
  return lines;
}

}  // namespace tandel_core::state
