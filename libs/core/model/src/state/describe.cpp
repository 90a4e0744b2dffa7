// The photo's settings in plain English for the model: what the photo is, one
// line per Develop panel as Lightroom's sliders show it, curves, masks, AI edits.
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "tandel_base/json.hpp"
#include "tandel_core/capture/capture.hpp"
#include "tandel_core/edit.hpp"
#include "tandel_core/masks/model.hpp"
#include "tandel_core/state.hpp"
#include "state/shared.hpp"

namespace tandel_core::state {
namespace json = tandel_base::json;
using params::Panel;

namespace {

// Both conditions are needed: a model with colour_seen set is not called single-channel, even if
// its present dump has no colour settings.
bool single_channel(const photo::PhotoModel& model) {
  return !model.colour_seen && photo::settings_shape(model.dump) == photo::SettingsShape::NoColour;
}

// Picks the noun by number: 1 gives "1 spot heal", 3 gives "3 spot heals".
std::string counted(std::size_t n, std::string_view one, std::string_view many) {
  return n == 1 ? fmt::format("1 {}", one) : fmt::format("{} {}", n, many);
}

// Builds the opening sentence. info may be null; then the file name, format and pixel sizes are
// left out, and the rest comes from the model alone.
std::string photo_line(const photo::PhotoModel& model, const photo::PhotoInfo* info) {
  std::string line = "Photo: ";
  if (info != nullptr) {
    line += info->is_virtual_copy ? fmt::format("{} (virtual copy)", info->file_name) : info->file_name;
    line += ", ";
  }
  // Raw is tested first, so a single-channel raw is still called raw. For a single-channel
  // rendered file the white balance remark is dropped, since profile_line says that white balance
  // cannot be changed.
  if (model.kind == params::FileKind::Raw) line += "raw";
  else if (single_channel(model)) line += "rendered file (JPEG/TIFF)";
  else line += "rendered file (JPEG/TIFF; white balance is relative)";
  if (info != nullptr && !info->file_format.empty()) line += fmt::format(" ({})", info->file_format);
  if (info != nullptr && info->dimensions) {
    line += fmt::format(", {}x{} px", info->dimensions->width, info->dimensions->height);
  }
  if (!model.orientation()) line += ", mirrored orientation (crops not available)";
  const auto crop = model.crop();
  // The test includes the angle, so a full frame that is only rotated is reported as cropped, with
  // edges 0, 0, 1, 1 and its angle.
  if (uncropped(crop)) {
    line += ", not cropped";
  } else {
    line += fmt::format(", cropped to left {:.3f} top {:.3f} right {:.3f} bottom {:.3f} of the full image", crop.left,
                        crop.top, crop.right, crop.bottom);
    if (std::abs(crop.angle) > 1e-6) {
      // The slider runs opposite to the stored angle and is rounded to the two decimals printed.
      // An angle of 1.234 gives round(-123.4) / 100 = -1.23, told as 1.23° counterclockwise with
      // the slider at -1.23.
      double slider = std::round(-crop.angle * 100.0) / 100.0;
      // An angle of 0.001 passes the test above but rounds to negative zero. That compares equal
      // to 0.0, so the assignment replaces it with the positive one.
      if (slider == 0.0) slider = 0.0;  // never "-0.00"
      line += fmt::format(", angle {:.2f}° (the picture turned {:.2f}° {}; Lightroom's Angle slider shows {:.2f})",
                          crop.angle, std::abs(crop.angle), crop.angle > 0 ? "counterclockwise" : "clockwise", slider);
    }
    if (info != nullptr && info->cropped_dimensions) {
      line += fmt::format(" ({}x{} px)", info->cropped_dimensions->width, info->cropped_dimensions->height);
    }
  }
  return line + ".";
}

// Names the profile and adds the facts that limit which edits are possible. A missing profile
// reads "none" for a single-channel photo and "unknown" otherwise.
std::string profile_line(const photo::PhotoModel& model) {
  const bool single = single_channel(model);
  std::string name = model.profile().value_or(single ? "none" : "unknown");
  std::string amount;
  if (const auto* look = model.look()) {
    const auto found = number_of(member(*look, "Amount"));
    // The amount is a fraction of full strength and is mentioned only when it is not 1: 0.5 adds "
    // at 50 %", while 1.0 or an absent amount adds nothing.
    if (found && std::abs(*found - 1.0) > 1e-9) amount = fmt::format(" at {:.0f} %", *found * 100.0);
  }
  std::string line = fmt::format("Profile: {}{}.", name, amount);
  if (single) {
    line +=
        " No white balance or colour settings: Lightroom gave none for this photo (as for a single-channel photo, "
        "such as a monochrome camera's raw or a greyscale scan), so white balance, the colour profile, the HSL mixer, "
        "the B&W mix, Vibrance, Saturation and calibration cannot be changed.";
  }
  // With no settings to read, the line ends here rather than drawing conclusions from absent keys.
  if (!model.dump.is_object() || model.dump.empty()) return line;
  if (is_true(model.get("ConvertToGrayscale"))) line += " Black and white (no HSL mixer, Vibrance or Saturation).";
  // An absent or non-numeric switch yields an empty optional, which never equals 1.0, so nothing
  // is said about the lens unless the profile is on.
  if (number_of(model.get("LensProfileEnable")) == 1.0) {
    const auto* lens = text_of(model.get("LensProfileName"));
    line += lens != nullptr ? fmt::format(" Lens profile: {}.", *lens)
                            : std::string(" Lens profile corrections on, but no profile was found.");
  }
  if (const auto* version = text_of(model.get("ProcessVersion"))) line += fmt::format(" Process version {}.", *version);
  return line;
}

// Lists edits the model can see but not alter. Empty lists and an empty FilterList object do not
// count; with nothing to list the result is empty and context_lines adds no line.
std::optional<std::string> fixed_line(const photo::PhotoModel& model) {
  std::vector<std::string> items;
  if (const auto n = list_size(model.get("RetouchAreas")); n > 0) items.push_back(counted(n, "spot heal", "spot heals"));
  if (const auto n = list_size(model.get("PointColors")); n > 0) {
    items.push_back(counted(n, "Point Color swatch", "Point Color swatches"));
  }
  if (const auto* filters = model.get("FilterList"); filters != nullptr && filters->is_object() && !filters->empty()) {
    items.emplace_back("AI Denoise or another Enhance result");
  }
  if (lens_blur_on(model)) items.emplace_back("Lens Blur");
  if (items.empty()) return std::nullopt;
  return fmt::format("On the photo but not changeable by you: {}.", fmt::join(items, ", "));
}

// For these four panels settings_lines writes out every available value, defaults included. The
// other panels show just what was changed and end with "others at default".
bool changed_only(Panel panel) {
  return panel != Panel::WhiteBalance && panel != Panel::Tone && panel != Panel::Presence && panel != Panel::Detail;
}

}  // namespace

// The photo line must stay first and always be present: describe_with_masks inserts the capture
// lines right after it.
std::vector<std::string> context_lines(const photo::PhotoModel& model, const photo::PhotoInfo* info) {
  std::vector<std::string> lines{photo_line(model, info), profile_line(model)};
  if (model.ziv16) lines.emplace_back("Lightroom Classic 16: Glow, Projection and colour grading in masks can be set.");
  if (auto fixed = fixed_line(model)) lines.push_back(std::move(*fixed));
  return lines;
}

// Writes one line per panel in the order of PANELS, then a single line for the point curves.
// Panels are skipped when the photo offers none of their parameters, so the text does not suggest
// sliders that cannot be set.
std::vector<std::string> settings_lines(const photo::PhotoModel& model) {
  std::vector<std::string> lines;
  const bool grayscale = is_true(model.get("ConvertToGrayscale"));
  for (const Panel panel : params::PANELS) {
    std::vector<const params::ParamSpec*> specs;
    for (const auto& param_spec : params::all()) {
      if (param_spec.panel != panel || param_spec.kind == params::ParamKind::Treatment) continue;
      if (param_spec.ziv16 && !model.ziv16) continue;
      // No range means the parameter is not available for this photo. Such a parameter is left out
      // entirely, not shown as being at its default.
      if (!model.range(param_spec)) continue;
      specs.push_back(&param_spec);
    }
    if (specs.empty()) continue;
    // The mix parameters may be offered while the photo is in colour, but the panel is listed only
    // once it is converted to black and white.
    if (panel == Panel::BlackAndWhite && !grayscale) continue;
    std::string line = fmt::format("{}: ", params::section_name(panel));
    if (panel == Panel::WhiteBalance) {
      if (const auto* wb = model.get("WhiteBalance"); wb != nullptr && wb->is_string()) {
        line += fmt::format("{}, ", wb->get<std::string>());
      }
      if (model.kind != params::FileKind::Raw) line += "relative to the file (0 = as shot), ";
    }
    std::vector<std::string> items;
    for (const auto* param_spec : specs) {
      const auto value = model.value(*param_spec);
      if (!value) continue;
      if (changed_only(panel)) {
        // Without a known default the value is shown, because it cannot be claimed to be
        // unchanged. With a default of 0, a value of 0 is left out and 25 is listed.
        if (const auto base = model.default_value(*param_spec); base && std::abs(*value - *base) < 1e-9) continue;
      }
      items.push_back(fmt::format("{} {}", param_spec->label, edit::format_value(*param_spec, model.kind, *value)));
    }
    if (items.empty()) line += "all at default";
    else line += fmt::format("{}{}", fmt::join(items, ", "), changed_only(panel) ? "; others at default" : "");
    // The values stay in the line when the panel is off; the remark tells the reader that the
    // numbers come from a panel that is switched off.
    if (model.panel_off(panel)) line += fmt::format(" [the {} panel is switched off]", params::lightroom_panel(panel));
    lines.push_back(std::move(line));
  }

  std::vector<std::string> parts;
  for (const auto& [channel, name] : CHANNELS) {
    const auto points = model.curve(channel);
    // A curve that cannot be read is named as such, so that it is not taken for one of the linear
    // channels, which are left out here.
    if (!points) parts.push_back(fmt::format("{} unreadable", name));
    else if (!linear(*points)) parts.push_back(fmt::format("{} {}", name, curve::describe(*points)));
  }
  std::string curve_line = "Point curve: ";
  curve_line += parts.empty() ? std::string("linear on all channels")
                              : fmt::format("{} (other channels linear)", fmt::join(parts, "; "));
  if (model.extended_curves()) curve_line += " [has more than 16 points: read-only]";
  if (is_false(model.get("EnableToneCurve"))) curve_line += " [the Tone Curve panel is switched off]";
  lines.push_back(std::move(curve_line));
  return lines;
}

// Joins everything into one text: photo, capture, profile and limits, panels, curves, masks, then
// AI status. A null capture adds nothing. Lines are joined by newlines, with none at the end.
std::string describe_with_masks(const photo::PhotoModel& model, const photo::PhotoInfo* info,
                                const capture::Capture* capture, std::span<const std::string> made,
                                const std::optional<crop::Geometry>& geometry) {
  auto lines = context_lines(model, info);
  if (capture != nullptr) {
    auto extra = capture->lines();
    // begin() + 1 relies on context_lines returning at least the photo line; the capture lines
    // land between it and the profile line.
    lines.insert(lines.begin() + 1, std::make_move_iterator(extra.begin()), std::make_move_iterator(extra.end()));
  }
  for (auto& line : settings_lines(model)) lines.push_back(std::move(line));
  for (auto& line : masks::state_lines(model, made, geometry)) lines.push_back(std::move(line));
  if (model.ai && !model.ai->out_of_date().empty()) {
    // The masks are listed again only when some AI result is out of date. One mask with pending AI
    // work is enough to set the flag passed on to the status line.
    bool pending = false;
    for (const auto& mask : masks::list(model, made, geometry)) pending = pending || mask.ai_pending > 0;
    if (auto line = ai_status::state_line(model.ai, pending)) lines.push_back(std::move(*line));
  }
  return fmt::format("{}", fmt::join(lines, "\n"));
}

}  // namespace tandel_core::state
