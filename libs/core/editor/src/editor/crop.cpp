// Cropping, straightening and reframing the photo: proposals the agent shows,
// crops applied as journaled steps, and the check that Lightroom kept them.
#include <cmath>

#include <fmt/format.h>

#include "tandel_base/try.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_core/history.hpp"

namespace tandel_core::editor {

using tandel_base::map_error;

namespace {

// This tolerance decides whether an angle differs from zero in describe() and from the photo's
// current angle in crop(). Smaller differences are treated as rounding.
constexpr double SAME_ANGLE = 1e-6;
// Edges are fractions of the frame, so this allows 0.6 px on a side of 6000 px. moved_note()
// applies the same number to the angle.
constexpr double KEPT_EDGE = 0.0001;

constexpr std::string_view CONSTRAIN_NOTE =
    "Constrain Crop was turned off so that Lightroom keeps this frame instead of cropping again by itself; if the "
    "frame reaches into blank edges left by a transform, they now show";

// A crop angle as Lightroom's Angle slider shows it: negated, to hundredths, never -0.
double slider_angle(double angle) { return std::round(-angle * 100) / 100 + 0.0; }

// An angle of 1.234 adds "Angle slider -1.23", with the sign the user sees in Lightroom. A crop
// without rotation gets no angle part at all.
std::string describe(double angle, crop::Size size) {
  std::string out = fmt::format("{}x{} px ({})", size.width, size.height, crop::aspect_label(size.width, size.height));
  if (std::abs(angle) > SAME_ANGLE) out += fmt::format(", Angle slider {:.2f}", slider_angle(angle));
  return out;
}

// The angle counts too: a frame that touches all four borders but is rotated is not the whole
// frame.
bool whole_frame(const crop::CropRect& c) {
  return std::abs(c.left) < 1e-6 && std::abs(c.top) < 1e-6 && std::abs(c.right - 1) < 1e-6 &&
         std::abs(c.bottom - 1) < 1e-6 && std::abs(c.angle) < 1e-6;
}

// The note when Lightroom stored another frame than the one sent, if it did.
std::optional<std::string> moved_note(const crop::CropRect& sent, const crop::CropRect& back,
                                      const crop::Geometry& geometry) {
  // Each edge and the angle must match by itself, so one edge that moved by 0.001 is enough to
  // produce the note.
  const bool kept = std::abs(back.left - sent.left) <= KEPT_EDGE && std::abs(back.top - sent.top) <= KEPT_EDGE &&
                    std::abs(back.right - sent.right) <= KEPT_EDGE &&
                    std::abs(back.bottom - sent.bottom) <= KEPT_EDGE && std::abs(back.angle - sent.angle) <= KEPT_EDGE;
  if (kept) return std::nullopt;
  // The comparison starts from the frame that was sent, not from the crop before the step, so the
  // sides named are those lost against the request.
  const auto moved = crop::reframe(sent, back, geometry);
  const std::string cut = moved.lost() ? ", cutting away " + moved.sides() : "";
  return fmt::format(
      "Lightroom did not keep the frame as sent: it moved it to left {:.4f} top {:.4f} right {:.4f} bottom {:.4f} "
      "angle {:.2f} ({}x{} px{})",
      back.left, back.top, back.right, back.bottom, back.angle, moved.after.width, moved.after.height, cut);
}

EditorError crop_refused(const crop::Error& error) { return crop_problem(error.text()); }

}  // namespace

// The five keys are written together, so a frame is never sent with some edges or the angle left
// over from an earlier crop. full_frame() uses the same keys for its temporary view.
Value crop_settings(const crop::CropRect& crop) {
  Value out = Value::object();
  out["CropLeft"] = crop.left;
  out["CropTop"] = crop.top;
  out["CropRight"] = crop.right;
  out["CropBottom"] = crop.bottom;
  out["CropAngle"] = crop.angle;
  return out;
}

// A missing or non-numeric setting counts as off.
bool constrain_crop(const PhotoModel& model) {
  const Value* warp = model.get("CropConstrainToWarp");
  return warp && warp->is_number() && warp->get<double>() == 1.0;
}

Result<CropOutcome> Editor::crop(const crop::CropRect& rect, const crop::Aspect& aspect, bool full_image, bool apply) {
  auto got = TANDEL_TRY(crop_geometry());
  auto& [model, geometry] = got;
  crop::Geometry reference = geometry;
  // With full_image the rectangle is placed against the whole frame instead of the current crop.
  // Only the copy is changed: place_crop() below still needs the geometry with the photo's real
  // crop.
  if (full_image) reference.crop = crop::FULL_FRAME;

  // The raw rectangle is validated before the aspect is fitted, so fit_aspect() and place_within()
  // work only on a rectangle that passed.
  TANDEL_TRY_VOID(map_error(crop::validate(rect), crop_refused));
  const crop::CropRect fitted = crop::fit_aspect(rect, aspect, reference);
  auto placed = TANDEL_TRY(map_error(crop::place_within(fitted, reference), crop_refused));

  std::optional<double> angle;
  // The angle is left empty when the photo keeps its current one, so the history text gets an
  // angle only for a step that changes it.
  if (std::abs(placed.placed.crop.angle - model.crop().angle) > SAME_ANGLE)
    angle = slider_angle(placed.placed.crop.angle);
  const auto language = lightroom_language();
  const std::string text = history::words(language).crop(
      language, crop::aspect_label(placed.placed.size.width, placed.placed.size.height), angle);
  // The fitted rectangle is recorded as the request, while the placed one is what gets sent. The
  // two can differ when place_within() had to adjust the frame.
  auto out = TANDEL_TRY(place_crop(model, geometry, fitted, full_image, placed.placed, apply, text));
  out.scale = placed.scale;
  return out;
}

Result<CropOutcome> Editor::reset_crop() {
  auto got = TANDEL_TRY(crop_geometry());
  auto& [model, geometry] = got;
  // A whole frame with Constrain Crop still on is not refused, because place_crop() then has that
  // setting to turn off.
  if (whole_frame(model.crop()) && !constrain_crop(model))
    return std::unexpected(crop_problem("the photo is not cropped: it already shows the whole image"));
  const crop::PlacedCrop whole{crop::FULL_FRAME, crop::cropped_size(crop::FULL_FRAME, geometry)};
  const auto text = history::words(lightroom_language()).crop_reset;
  return place_crop(model, geometry, crop::FULL_FRAME, true, whole, true, text);
}

// Both crop() and reset_crop() end here. Without apply, the outcome holds the proposal with
// nothing sent to Lightroom and its applied part empty.
Result<CropOutcome> Editor::place_crop(const PhotoModel& model, const crop::Geometry& geometry,
                                       const crop::CropRect& requested, bool full_image,
                                       const crop::PlacedCrop& placed, bool apply, std::string_view text) {
  const crop::CropRect previous = model.crop();
  CropOutcome out{std::nullopt, crop::reframe(previous, placed.crop, geometry), requested, placed, previous,
                  full_image};
  if (!apply) return out;

  edit::ValidEdit step;
  step.settings = crop_settings(placed.crop);
  step.changes.push_back(edit::Change{"Crop", describe(previous.angle, crop::cropped_size(previous, geometry)),
                                      describe(placed.crop.angle, placed.size)});
  // Turning the constraint off travels in the same edit as the frame, so one commit covers both
  // and Lightroom does not recrop between them.
  if (constrain_crop(model)) {
    step.settings["CropConstrainToWarp"] = 0;
    step.changes.push_back(edit::Change{"Constrain Crop", "on", "off"});
    step.notes.emplace_back(CONSTRAIN_NOTE);
  }

  auto applied = TANDEL_TRY(commit(model, step, text, std::nullopt));
  // The check uses the crop in the model that commit() returned. A moved frame adds a note but
  // does not fail the step.
  if (auto note = moved_note(placed.crop, applied.model.crop(), geometry)) applied.notes.push_back(std::move(*note));
  out.applied = std::move(applied);
  return out;
}

}  // namespace tandel_core::editor
