// Reading the masks of a settings object: the listing, each component's text,
// the sliders that differ from their default, and the lines for the model.
// Values of the wrong type count as missing; nothing here fails.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "masks/json_access.hpp"
#include "tandel_base/json.hpp"
#include "tandel_core/masks/model.hpp"
#include "tandel_core/photo.hpp"
#include "tandel_core/util/number.hpp"
#include "tandel_core/util/round.hpp"
#include "tandel_core/util/text.hpp"
#include "tandel_base/utf8.hpp"

namespace tandel_core::masks {
namespace {

namespace json = tandel_base::json;

// "LumRange" parts split at runs of white space.
std::vector<std::string_view> white_space_parts(std::string_view text) {
  // The parts are views into text, so they must not outlive it. Leading, trailing and repeated
  // white space yields no empty parts.
  std::vector<std::string_view> parts;
  std::size_t pos = 0, start = 0;
  bool in_word = false;
  while (pos < text.size()) {
    // next() moves pos past the character, so its first byte is noted beforehand. A word then ends
    // before a white-space character of several bytes and not inside it.
    const std::size_t here = pos;
    const bool blank = util::is_white_space(tandel_base::utf8::next(text, pos));
    if (blank && in_word) parts.push_back(text.substr(start, here - start));
    if (!blank && !in_word) start = here;
    in_word = !blank;
  }
  // A word that runs to the end has no white space behind it to close it in the loop.
  if (in_word) parts.push_back(text.substr(start));
  return parts;
}

// Falls back from the exact wording to a more general one as soon as a key is missing or has an
// unexpected form.
std::string range_text(const json::Value& component) {
  const json::Value* range = member(component, "CorrectionRangeMask");
  if (range == nullptr || !range->is_object()) return "range mask";
  const json::Value* type = member(*range, "Type");
  if (is_integer(type, 1)) return "color range";
  if (!is_integer(type, 2)) return "range mask";
  const std::string* lum = text_of(member(*range, "LumRange"));
  if (lum == nullptr) return "luminance range";
  // The four values are the start of the fade, the two limits of full selection and the end of the
  // fade, as add_luminance() writes them. Only the limits are shown: "0.000000 0.200000 0.600000
  // 0.850000" gives "luminance range 0.20–0.60".
  const auto parts = white_space_parts(*lum);
  if (parts.size() != 4) return "luminance range";
  return fmt::format("luminance range {}–{}", short_number(parts[1]), short_number(parts[2]));
}

// Returns an empty string when the place is not known, so that component_text() can append the
// result without a test. A type other than "Mask/Gradient" is read as a box with four edges.
std::string where(const std::optional<crop::Geometry>& geometry, const json::Value& c, std::string_view what) {
  if (!geometry) return {};
  if (what == "Mask/Gradient") {
    const auto zx = number_of(member(c, "ZeroX")), zy = number_of(member(c, "ZeroY"));
    const auto fx = number_of(member(c, "FullX")), fy = number_of(member(c, "FullY"));
    // One missing coordinate drops the whole phrase; half a position would mislead.
    if (!zx || !zy || !fx || !fy) return {};
    const auto full = geometry->sensor_to_render({*fx, *fy});
    const auto zero = geometry->sensor_to_render({*zx, *zy});
    return fmt::format(" (full at {:.2f},{:.2f}, none at {:.2f},{:.2f})", full.x, full.y, zero.x, zero.y);
  }
  const auto l = number_of(member(c, "Left")), t = number_of(member(c, "Top"));
  const auto r = number_of(member(c, "Right")), b = number_of(member(c, "Bottom"));
  if (!l || !t || !r || !b) return {};
  // Only the middle of the box is mapped and shown. Its edges may run along other axes in the
  // render than on the sensor.
  const auto centre = geometry->sensor_to_render({(*l + *r) / 2, (*t + *b) / 2});
  return fmt::format(" (centre {:.2f},{:.2f})", centre.x, centre.y);
}

}  // namespace

// Gives values as shown, that is stored value times scale, in the order of local_sliders(). A
// slider without a stored number counts as being at its default and is left out.
std::vector<std::pair<std::string, double>> sliders_of(const json::Value& correction, bool ziv16) {
  std::vector<std::pair<std::string, double>> out;
  for (const auto& s : local_sliders()) {
    if (s.needs_ziv16 && !ziv16) continue;
    const auto stored = number_of(member(correction, s.key));
    if (!stored) continue;
    // Rounded before the comparison, so a difference too small to be shown is not listed. With
    // scale 100, no decimals and default 0, a stored 0.254 is listed as 25, while 0.004 rounds to
    // 0 and is dropped.
    const double shown = util::round_to(*stored * s.scale, s.decimals, util::Overflow::keep_value);
    if (std::abs(shown - s.default_value) > 1e-9) out.emplace_back(std::string(s.name), shown);
  }
  return out;
}

// "0.200000" becomes "0.20"; a text that is not a number is passed on unchanged.
std::string short_number(std::string_view text) {
  if (const auto n = util::read_number(text)) return fmt::format("{:.2f}", *n);
  return std::string(text);
}

std::string component_text(const json::Value& c, const std::optional<crop::Geometry>& geometry) {
  std::string text;
  const std::string* what = text_of(member(c, "What"));
  if (what == nullptr) {
    text = "?";
  } else if (*what == "Mask/Image") {
    const std::string* name = text_of(member(c, "MaskName"));
    text = name != nullptr ? *name : "";
  } else if (*what == "Mask/Paint" || *what == "Mask/Aggregate") {
    text = "brush";
  } else if (*what == "Mask/RangeMask") {
    text = range_text(c);
  } else if (*what == "Mask/Gradient") {
    text = "linear gradient" + where(geometry, c, *what);
  } else if (*what == "Mask/CircularGradient") {
    text = "radial gradient" + where(geometry, c, *what);
  } else {
    // For types without wording of their own, what follows "Mask/" is shown in lower case; without
    // that marker the whole text is used.
    const auto at = what->find("Mask/");
    text = util::to_lower(at == std::string::npos ? std::string_view(*what) : std::string_view(*what).substr(at + 5));
  }
  // The suffix is added first and the prefix last, so a subtracted and inverted component named
  // "Sky" reads "minus Sky, inverted".
  if (is_true(member(c, "MaskInverted"))) text += ", inverted";
  if (is_integer(member(c, "MaskBlendMode"), 1)) text = "minus " + text;
  return text;
}

std::vector<MaskInfo> list(const photo::PhotoModel& model, std::span<const std::string> made,
                           const std::optional<crop::Geometry>& geometry) {
  std::vector<MaskInfo> out;
  for (const json::Value* correction : corrections(model.dump)) {
    MaskInfo info;
    // The number is the place among the object entries, counted from 1. plan_named() relies on
    // this when it turns a number back into an index for a mask without an id.
    info.number = out.size() + 1;
    if (const std::string* id = text_of(member(*correction, "CorrectionID"))) info.id = *id;
    const std::string* name = text_of(member(*correction, "CorrectionName"));
    info.name = name != nullptr ? *name : fmt::format("Mask {}", info.number);
    // A mask without an id is treated as the photographer's, even if made holds an empty string.
    // The planner then refuses to remove or reshape it.
    info.made_by_app = !info.id.empty() && std::find(made.begin(), made.end(), info.id) != made.end();
    // Only a stored false switches a mask off; a missing or odd value leaves it active.
    info.active = !is_false(member(*correction, "CorrectionActive"));
    if (const json::Value* masks = components_of(*correction)) {
      for (const auto& c : *masks) {
        if (!c.is_object()) continue;
        info.components.push_back(component_text(c, geometry));
        const std::string* what = text_of(member(c, "What"));
        // Counts the AI parts still waiting for a result. state_lines() turns a count above 0 into
        // a note on the mask's line.
        if (what != nullptr && *what == "Mask/Image" && member(c, "MaskDigest") == nullptr) ++info.ai_pending;
      }
    }
    info.sliders = sliders_of(*correction, model.ziv16);
    out.push_back(std::move(info));
  }
  return out;
}

// A mask's line looks like: 1. "Sky" (made by you): Sky + minus brush; no adjustments. The numbers
// are those that find_target() accepts.
std::vector<std::string> state_lines(const photo::PhotoModel& model, std::span<const std::string> made,
                                     const std::optional<crop::Geometry>& geometry) {
  const auto masks = list(model, made, geometry);
  if (masks.empty()) return {"Masks: none."};
  std::vector<std::string> lines;
  lines.push_back(fmt::format("Masks ({}; refer to them by number in local_adjustment):", masks.size()));
  for (const auto& m : masks) {
    std::string components, sliders;
    for (const auto& c : m.components) components += (components.empty() ? "" : " + ") + c;
    for (const auto& [name, value] : m.sliders) sliders += (sliders.empty() ? "" : ", ") + format_slider(name, value);
    if (sliders.empty()) sliders = "no adjustments";
    // The words in brackets state the rule that plan_named() enforces: the shape of a
    // photographer's mask cannot be changed, its sliders can.
    std::string line = fmt::format("{}. \"{}\" ({}): {}; {}", m.number, m.name,
                                   m.made_by_app ? "made by you" : "the photographer's: sliders only", components,
                                   sliders);
    if (!m.active) line += " [switched off]";
    if (m.ai_pending > 0) line += " [AI part not computed yet]";
    lines.push_back(std::move(line));
  }
  // Stands after the masks because it concerns the list as a whole. A missing switch adds no line.
  if (is_false(model.get("EnableMaskGroupBasedCorrections"))) lines.push_back("[masks are switched off in Lightroom]");
  return lines;
}

}  // namespace tandel_core::masks
