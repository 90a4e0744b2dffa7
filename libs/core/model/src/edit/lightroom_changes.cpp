// What Lightroom changed by itself after an edit: other sliders, the crop, the
// lens profile and Upright, as notes for the agent.
#include <cmath>

#include <fmt/format.h>

#include "batch.hpp"
#include "tandel_core/crop.hpp"

namespace tandel_core::edit {

namespace json = tandel_base::json;

// Compares the settings from before and after a batch and describes what moved without being asked
// for. Catalogue parameters come first, then the crop through crop_changed_by_lightroom, then the
// lens profile and Upright, whose notes depend on what the batch sent and what the photo reports
// afterwards. The notes keep that order, and the list is empty when there is nothing to tell.
std::vector<std::string> changed_by_lightroom(const photo::PhotoModel& before, const photo::PhotoModel& after,
                                              const json::Value& sent, const crop::Geometry* geometry) {
  std::vector<std::string> notes;
  for (const params::ParamSpec& param_spec : params::all()) {
    if (param_spec.ziv16 && !after.ziv16) continue;
    if (param_spec.kind == params::ParamKind::Treatment) continue;
    // A key the batch sent was asked for, so it gets no note here even if it ended on another
    // value. The key is looked up through the model after the edit.
    if (detail::member(sent, after.key_of(param_spec)) != nullptr) continue;
    const auto a = before.value(param_spec);
    const auto b = after.value(param_spec);
    // A parameter with no value on either side cannot be compared and is skipped; 0.5 against
    // 0.5000001 counts as equal.
    if (!a || !b || std::abs(*a - *b) <= 1e-6) continue;
    notes.push_back(fmt::format("Lightroom also changed {} from {} to {}", param_spec.label,
                                format_value(param_spec, before.kind, *a), format_value(param_spec, after.kind, *b)));
  }
  if (auto note = crop_changed_by_lightroom(before, after, sent, geometry)) notes.push_back(std::move(*note));
  if (const auto enable = detail::number_of(detail::member(sent, "LensProfileEnable")); enable && *enable == 1) {
    if (const std::string* name = detail::text_of(after.get("LensProfileName")))
      notes.push_back(fmt::format("Lightroom applied the lens profile \"{}\"", *name));
    else
      notes.emplace_back(
          "Lightroom found no lens profile for this lens (converted DNGs often carry built-in corrections instead), "
          "so profile corrections change nothing here");
  }
  if (const json::Value* upright = detail::member(sent, "PerspectiveUpright");
      upright != nullptr && upright->is_number_integer()) {
    // Signed and unsigned integers are read by their own type, since a large unsigned value would
    // not fit the signed one. Mode 0 gets no note.
    const bool positive = upright->is_number_unsigned() ? upright->get<std::uint64_t>() >= 1
                                                        : upright->get<std::int64_t>() >= 1;
    if (positive) {
      const std::string key = upright->is_number_unsigned()
                                  ? fmt::format("UprightTransform_{}", upright->get<std::uint64_t>())
                                  : fmt::format("UprightTransform_{}", upright->get<std::int64_t>());
      if (after.get(key) == nullptr)
        notes.emplace_back("Lightroom did not report an Upright transform for this mode yet; check the render");
    }
  }
  return notes;
}

std::optional<std::string> crop_changed_by_lightroom(const photo::PhotoModel& before, const photo::PhotoModel& after,
                                                     const json::Value& sent, const crop::Geometry* geometry) {
  // A sent crop key such as CropLeft makes the new crop the batch's own. CropConstrainToWarp alone
  // does not, because that switch can move the crop as a side effect.
  if (sent.is_object())
    for (const auto& [key, value] : sent.items())
      if (key.size() >= 4 && key.starts_with("Crop") && key != "CropConstrainToWarp") return std::nullopt;
  const crop::CropRect a = before.crop();
  const crop::CropRect b = after.crop();
  // The four sides and the angle share this tolerance: 0.1 to 0.10005 is unchanged, 0.1 to 0.1002
  // is a change.
  const double tol = 0.0001;
  if (std::abs(a.left - b.left) <= tol && std::abs(a.top - b.top) <= tol && std::abs(a.right - b.right) <= tol &&
      std::abs(a.bottom - b.bottom) <= tol && std::abs(a.angle - b.angle) <= tol)
    return std::nullopt;
  const auto constrain = after.number("CropConstrainToWarp");
  const std::string cause = constrain && *constrain == 1
                                ? "Constrain Crop is on, and it keeps the blank edges of the transform out of the frame"
                                : "after the transform changed";
  // Without the geometry there are no pixel sizes to quote, so the note gives only the cause and
  // the way back.
  if (geometry == nullptr)
    return fmt::format("Lightroom changed the crop by itself ({}); the crop tool's reset brings back the whole image",
                       cause);
  const crop::Reframe reframe = crop::reframe(a, b, *geometry);
  if (reframe.lost()) return crop::Reframe::by_lightroom(reframe, cause);
  return fmt::format("Lightroom changed the crop by itself ({}): the frame went from {}x{} to {}x{} px", cause,
                     reframe.before.width, reframe.before.height, reframe.after.width, reframe.after.height);
}

}  // namespace tandel_core::edit
