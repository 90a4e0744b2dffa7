// Tone curves in an edit batch: checked per channel, sent as the flat arrays
// Lightroom stores, with the curve name kept consistent.
#include <array>
#include <fmt/format.h>

#include "batch.hpp"
#include "tandel_core/curve.hpp"

namespace tandel_core::edit::detail {

namespace json = tandel_base::json;

namespace {

// Checks the curve edits of a batch one by one, puts the accepted ones into its settings and then
// brings the curve name into line. A refused edit becomes a problem and does not stop the others,
// and a curve that is already in place yields only a note. The name is settled last, because it
// depends on all four channels as they will stand after the batch. The tables share one index, the
// channel's kind, so their order must stay master, red, green, blue.
constexpr std::array<std::string_view, 4> PLAIN{"ToneCurvePV2012", "ToneCurvePV2012Red", "ToneCurvePV2012Green",
                                                "ToneCurvePV2012Blue"};
constexpr std::array<std::string_view, 4> EXTENDED{"ExtendedToneCurvePV2012", "ExtendedToneCurvePV2012Red",
                                                   "ExtendedToneCurvePV2012Green", "ExtendedToneCurvePV2012Blue"};
constexpr std::array<std::string_view, 4> CHANNEL_WORD{"master", "red", "green", "blue"};

std::optional<std::vector<curve::Point>> read(const json::Value* v) {
  if (v == nullptr) return std::nullopt;
  return curve::from_dump(*v);
}

// Exactly the two end points count as linear; a curve with a further point on the diagonal does
// not, and makes the name "Custom".
bool linear(const std::vector<curve::Point>& points) {
  return points.size() == 2 && points[0] == curve::Point{0, 0} && points[1] == curve::Point{255, 255};
}

}  // namespace

void curve_step(const photo::PhotoModel& model, const std::vector<CurveEdit>& curves, Batch& batch) {
  bool seen[4] = {false, false, false, false};
  bool changed = false;
  bool extended = false;
  // One extended curve on any channel is enough to block edits to all four.
  for (auto key : EXTENDED) extended = extended || model.get(key) != nullptr;
  for (const CurveEdit& edit : curves) {
    std::string subject = fmt::format("Tone curve ({})", edit.channel);
    const auto channel = curve::Channel::parse(edit.channel);
    if (!channel) {
      batch.problems.push_back(Problem{subject, "the channel must be master, red, green or blue"});
      continue;
    }
    const std::size_t c = static_cast<std::size_t>(curve::Channel::Kind(*channel));
    // From here on messages use the fixed channel word instead of the spelling in the request.
    subject = fmt::format("Tone curve ({})", CHANNEL_WORD[c]);
    if (seen[c]) {
      batch.problems.push_back(Problem{subject, "given more than once in this batch"});
      continue;
    }
    // Marked before the remaining checks, so a second edit of the channel is refused even when the
    // first one fails below.
    seen[c] = true;
    if (extended) {
      batch.problems.push_back(Problem{subject,
                                       "the tone curves on this photo have more than 16 points (set by hand in "
                                       "Lightroom), and curves like that cannot be changed from here"});
      continue;
    }
    auto valid = curve::validate(edit.points);
    if (!valid) {
      batch.problems.push_back(Problem{subject, std::move(valid).error().text()});
      continue;
    }
    if (valid->rounded) batch.notes.emplace_back(curve::ROUNDED_NOTE);
    const json::Value* current_value = model.get(EXTENDED[c]);
    if (current_value == nullptr) current_value = model.get(PLAIN[c]);
    const auto current = read(current_value);
    // A stored curve that is missing or cannot be read never counts as equal; the edit is then
    // sent, and the change shows "?" as its old value.
    if (current && *current == valid->points) {
      batch.notes.push_back(fmt::format("{} was already {}", subject, curve::describe(valid->points)));
      continue;
    }
    batch.settings[std::string(PLAIN[c])] = curve::to_dump(valid->points);
    batch.changes.push_back(
        Change{subject, current ? curve::describe(*current) : "?", curve::describe(valid->points)});
    changed = true;
  }
  // With no curve accepted, the stored name is left alone, even if it disagrees with the curves.
  if (!changed) return;
  if (is_false(model.get("EnableToneCurve")))
    batch.notes.emplace_back(
        "the Tone Curve panel is switched off in Lightroom, so curves have no visible effect until the photographer "
        "turns it on");
  std::string name = "Linear";
  for (std::size_t c = 0; c < 4; ++c) {
    // A curve set in this batch takes precedence over the photo's own. Setting red to linear while
    // the master stays bent therefore still gives "Custom"; a channel without a readable curve
    // does not count against "Linear".
    const json::Value* effective = member(batch.settings, PLAIN[c]);
    if (effective == nullptr) effective = model.get(EXTENDED[c]);
    if (effective == nullptr) effective = model.get(PLAIN[c]);
    const auto points = read(effective);
    if (points && !linear(*points)) {
      name = "Custom";
      break;
    }
  }
  const json::Value* current_name = model.get("ToneCurveName2012");
  // The name is sent only when it differs; a missing name or one that is not a string is written.
  if (current_name != nullptr && current_name->is_string() && current_name->get<std::string>() == name) return;
  batch.settings["ToneCurveName2012"] = name;
}

}  // namespace tandel_core::edit::detail
