// The strength slider's arithmetic: every amount moves from its value before
// the edit through its value after it in proportion to the strength (Kelvin in
// mired), rounded to the slider's decimals and held within its range; tone
// curves move point by point. Also the settings of one strength and its texts.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_core/masks/model.hpp"
#include "tandel_core/number_text.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_core/strength.hpp"
#include "detail.hpp"

namespace tandel_core::strength {

namespace {

using detail::TOLERANCE;
// Turns a Group and a strength into settings and texts. target() checks a requested strength and
// cuts it at the ceiling, press() builds the settings and change texts for a move between two
// strengths, and values_text() puts one strength into words. The last two rest on Amount::at() and
// CurveScale::at(), which calculate from the stored before and after values and not from the
// photo's present ones, so repeated moves do not add up rounding errors. Strength 0 is the state
// before the edit, 1 the edit as made.
constexpr double MEGA = 1'000'000;

const AmountTarget::Mask* mask_of(const Amount& amount) { return std::get_if<AmountTarget::Mask>(&amount.target.kind); }
const params::ParamSpec* param_of(const Amount& amount) {
  const auto* global = std::get_if<AmountTarget::Global>(&amount.target.kind);
  return global != nullptr ? global->param : nullptr;
}

// A settings number for a mask slider's stored value.
Value stored_number(double value) {
  // Whole values are written as integers; the bound of 1e15 keeps the cast well within 64 bits.
  if (value == std::trunc(value) && std::abs(value) < 1e15) return Value(static_cast<std::int64_t>(value));
  return Value(detail::round_to(value, 6));
}

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  return fmt::format("{}", fmt::join(items, separator));
}

}  // namespace

// ---- Amounts and curves ----

Valued Amount::at(double s) const {
  double v = 0;
  // Mired is a million divided by Kelvin. From 5000 K (200 mired) to 4000 K (250 mired), strength
  // 0.5 gives 225 mired, about 4444 K. The tests for positive values keep the divisions valid.
  if (temperature && before > 0 && after > 0 && min > 0) {
    const double m = (MEGA / after - MEGA / before) * s + MEGA / before;
    // Few mired mean many Kelvin, so this is the upper end. m can reach zero, as from 5000 K to
    // 10000 K at strength 2, where MEGA / m has no usable result; a value just past the range lets
    // the clamp below set the limit flag.
    if (m <= MEGA / max) v = max + 1;
    else if (m >= MEGA / min) v = min - 1;
    else v = MEGA / m;
  } else {
    v = (after - before) * s + before;
  }
  v = detail::round_to(v, decimals);
  Valued out{v, false};
  if (v > max + TOLERANCE) out = {max, true};
  else if (v < min - TOLERANCE) out = {min, true};
  const double bound = after > before ? max : min;
  // A value exactly on the bound counts as at the limit too, but not at strength 0, where nothing
  // of the edit is applied.
  if (s > TOLERANCE && std::abs(out.value - bound) <= TOLERANCE) out.at_limit = true;
  return out;
}

// The strength at which at() meets the bound the edit moves towards: from 40 to 80 with a maximum
// of 100 it is (100 - 40) / (80 - 40) = 1.5. An amount that did not move has none, which also
// avoids dividing by zero.
std::optional<double> Amount::limit() const {
  if (std::abs(after - before) < TOLERANCE) return std::nullopt;
  const double bound = after > before ? max : min;
  if (temperature && bound > 0 && after > 0 && before > 0)
    return (MEGA / bound - MEGA / before) / (MEGA / after - MEGA / before);
  return (bound - before) / (after - before);
}

std::string Amount::name(std::string_view mask_word) const {
  if (const auto* mask = mask_of(*this)) return fmt::format("{} \"{}\" {}", mask_word, mask->name, mask->slider->name);
  return param_of(*this)->label;
}

std::string Amount::format(params::FileKind kind, double value) const {
  if (mask_of(*this) != nullptr) return masks::format_slider_value(decimals, value);
  return edit::format_value(*param_of(*this), kind, value);
}

CurveScale::Points CurveScale::at(double s) const {
  Points out;
  const std::size_t n = std::min({xs.size(), before.size(), after.size()});
  for (std::size_t i = 0; i < n; ++i) {
    const double b = static_cast<double>(before[i]);
    const auto y = round_saturating((static_cast<double>(after[i]) - b) * s + b);
    // Tested before the clamp: 200 raised to 240 gives 260 at strength 1.5, which marks the edge
    // and is stored as 255.
    if ((after[i] > before[i] && y >= 255) || (after[i] < before[i] && y <= 0)) out.edge = true;
    out.points.emplace_back(xs[i], std::clamp<std::int64_t>(y, 0, 255));
  }
  return out;
}

// One limit for each point that moved; 200 raised to 240 meets 255 at 55 / 40 = 1.375.
std::vector<double> CurveScale::limits() const {
  std::vector<double> out;
  const std::size_t n = std::min(before.size(), after.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (before[i] == after[i]) continue;
    const double bound = after[i] > before[i] ? 255 : 0;
    const double b = static_cast<double>(before[i]);
    out.push_back((bound - b) / (static_cast<double>(after[i]) - b));
  }
  return out;
}

// ---- The group at a strength ----

std::pair<std::uint32_t, double> Group::strength() const {
  // Without a strength step the edit stands as made, at 1.
  if (strengths.empty()) return {id, 1.0};
  const Strength& last = strengths.back().second;
  return {last.group, last.s};
}

namespace {

// The largest limit, when there is any.
std::optional<double> ceiling_of(const Group& group) {
  // The largest limit counts and not the smallest, because the slider still changes something
  // until the last amount has met its bound. Limits of 1.2 and 1.5 give 1.5.
  std::optional<double> top;
  const auto take = [&](double limit) {
    if (std::isnan(limit)) return;
    top = top ? std::max(*top, limit) : limit;
  };
  for (const auto& amount : group.amounts)
    if (auto limit = amount.limit()) take(*limit);
  for (const auto& curve : group.curves)
    for (double limit : curve.limits()) take(limit);
  return top;
}

// Just under the top strength of 2, so a limit that misses 2 by a rounding error does not count as
// a restriction.
constexpr double FULL_RANGE = 1.999999999;

}  // namespace

StrengthState Group::state() const {
  const auto top = ceiling_of(*this);
  const auto [group, s] = strength();
  StrengthState out;
  out.limited = top && *top < FULL_RANGE;
  out.ceiling = top ? std::max(*top, 0.0) : 0.0;
  out.name = name;
  out.turn = turn;
  out.strength = s;
  out.group = group;
  out.id = id;
  return out;
}

std::expected<double, Refusal> Group::target(double requested) const {
  // TOLERANCE admits requests a rounding error outside 0 to 2; NaN and infinity are refused.
  if (!std::isfinite(requested) || requested > 2 + TOLERANCE || requested < -TOLERANCE)
    return std::unexpected(Refusal{Refusal::OutOfRange{requested}});
  double t = std::round(requested * 100) / 100;
  // The cut comes after rounding to whole percent, so the result can lie between two percents: 1.5
  // with a ceiling of 1.375 gives 1.375.
  if (const auto top = ceiling_of(*this); top && *top < FULL_RANGE) t = std::min(t, std::max(*top, 0.0));
  return t;
}

std::expected<edit::ValidEdit, std::string> Group::press(const Value& current, double from, double to) const {
  // from serves only the change texts. The values written follow from to, and each amount is
  // written even when its value does not move.
  edit::ValidEdit out;
  out.settings = Value::object();
  std::optional<Value> corrections;
  for (const Amount& amount : amounts) {
    const double was = amount.at(from).value;
    const Valued now = amount.at(to);
    if (now.at_limit)
      out.notes.push_back(fmt::format("{} at its {} limit", amount.name("Mask"), amount.format(kind, now.value)));
    if (const auto* mask = mask_of(amount)) {
      if (!corrections) {
        // The mask array is sent whole, so it starts as a copy of the photo's present one and only
        // the edit's sliders are replaced; other masks and fields stay as they are now.
        const auto list = current.is_object() ? current.find("MaskGroupBasedCorrections") : current.end();
        corrections = list != current.end() && list->is_array() ? *list : Value::array();
      }
      auto found = std::find_if(corrections->begin(), corrections->end(), [&](const Value& c) {
        if (!c.is_object()) return false;
        const auto id = c.find("CorrectionID");
        return id != c.end() && id->is_string() && id->get_ref<const std::string&>() == mask->id;
      });
      if (found == corrections->end()) return std::unexpected(std::string("a mask of the edit is no longer on the photo"));
      (*found)[std::string(mask->slider->key)] = stored_number(now.value / mask->slider->scale);
    } else {
      const params::ParamSpec& param = *param_of(amount);
      const std::string& key = kind != params::FileKind::Raw && param.nonraw_key ? *param.nonraw_key : param.key;
      out.settings[key] = param.decimals > 0 ? Value(now.value) : Value(static_cast<std::int64_t>(round_saturating(std::trunc(now.value))));
    }
    if (std::abs(was - now.value) > TOLERANCE)
      out.changes.push_back({amount.name("Mask"), amount.format(kind, was), amount.format(kind, now.value)});
  }
  if (corrections) out.settings["MaskGroupBasedCorrections"] = std::move(*corrections);

  for (const CurveScale& curve : curves) {
    const auto was = curve.at(from);
    const auto now = curve.at(to);
    const std::string subject = fmt::format("Tone curve ({})", channel_word(curve.channel));
    if (now.edge) out.notes.push_back(fmt::format("{} at the curve's edge", subject));
    out.settings[std::string(channel_key(curve.channel))] = curve::to_dump(now.points);
    if (was.points != now.points)
      out.changes.push_back({subject, curve::describe(was.points), curve::describe(now.points)});
  }
  return out;
}

bool changes(const Value& current, const Value& send) {
  // Lays the sent keys over the current settings and compares, so a key that is not sent cannot
  // count as a change.
  Value merged = current.is_object() ? current : Value::object();
  if (send.is_object())
    for (const auto& [key, value] : send.items()) merged[key] = value;
  return !revert::differing(current, merged, revert::Scope::Dump).empty();
}

std::string Group::values_text(double s) const {
  std::vector<std::string> globals;
  std::vector<std::pair<std::string, std::vector<std::string>>> masks;
  std::vector<std::string> notes;
  for (const Amount& amount : amounts) {
    const Valued now = amount.at(s);
    const Valued set = amount.at(1.0);
    const std::string item =
        fmt::format("{} (you set {})", amount.format(kind, now.value), amount.format(kind, set.value));
    if (const auto* mask = mask_of(amount)) {
      // Items are gathered under the mask's name, in the order in which the names first appear.
      auto it = std::find_if(masks.begin(), masks.end(), [&](const auto& m) { return m.first == mask->name; });
      if (it == masks.end()) it = masks.insert(masks.end(), {mask->name, {}});
      it->second.push_back(fmt::format("{} {}", mask->slider->name, item));
    } else {
      globals.push_back(fmt::format("{} {}", param_of(amount)->label, item));
    }
    if (now.at_limit)
      notes.push_back(fmt::format("{} at its {} limit", amount.name("mask"), amount.format(kind, now.value)));
  }
  std::vector<std::string> pieces;
  if (!globals.empty()) pieces.push_back(joined(globals, ", "));
  for (const auto& [name, items] : masks) pieces.push_back(fmt::format("mask \"{}\" {}", name, joined(items, ", ")));
  for (const CurveScale& curve : curves)
    pieces.push_back(fmt::format("tone curve ({}) {} (you set {})", channel_word(curve.channel),
                                 curve::describe(curve.at(s).points), curve::describe(curve.at(1.0).points)));
  std::string text = joined(pieces, "; ");
  if (!notes.empty()) text += fmt::format(" ({})", joined(notes, ", "));
  return text;
}

std::string Group::model_line() const {
  // The newest strength record decides, so an s of 1.5 is written as 150 %.
  const double s = strength().second;
  return fmt::format(
      "The photographer set the strength of your edit \"{}\" to {} % with the window's slider (no message was sent "
      "to you). Now: {}.",
      name, round_saturating(s * 100), values_text(s));
}

}  // namespace tandel_core::strength
