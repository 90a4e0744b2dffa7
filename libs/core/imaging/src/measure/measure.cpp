// Spot readings of an sRGB render and their close-up pictures.
#include "tandel_core/measure.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "measure/figures_text.hpp"
#include "tandel_core/jpeg.hpp"
#include "tandel_core/json_records.hpp"
#include "tandel_core/resample.hpp"
#include "srgb/srgb.hpp"
#include "tandel_core/analysis_text.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_core/colour.hpp"

namespace tandel_core::measure {
namespace {

using analysis_text::fixed;
using analysis_text::plain;

// Measures the colour of small square patches of an sRGB render and words the result as text, JSON
// and an outlined close-up picture. measure validates the spots, then reads each patch and crops a
// picture around it; both steps take their square from patch, so the outline marks exactly the
// pixels measured. Pixels are averaged in linear light, and figures converts that average to Lab,
// sRGB and Lightroom-style percentages. patch and reading do not check coordinates themselves, so
// validate has to come first. The functions at the end are separate and pick out the settings that
// affect framing.
constexpr double default_size = 0.01;
// Sizes are fractions of the long edge: at 4000 pixels the default gives a patch of 40 and the
// maximum one of 400.
constexpr double max_size = 0.1;
constexpr std::size_t label_chars = 40;
constexpr std::uint32_t closeup_side = 160;

// Bradford-adapted sRGB to XYZ (D50), and XYZ (D50) to ProPhoto RGB.
constexpr double M1[3][3] = {
    {0.4360747, 0.3850649, 0.1430804}, {0.2225045, 0.7168786, 0.0606169}, {0.0139322, 0.0971045, 0.7141733}};
constexpr double M2[3][3] = {
    {1.3459433, -0.2556075, -0.0511118}, {-0.5445989, 1.5081674, 0.0205351}, {0, 0, 1.2118127}};
// Equals the row sums of M1, so equal linear channels give the same ratio on all three axes and a
// grey gets a and b of 0. Changing one without the other would tint neutrals.
constexpr double white[3] = {0.96422, 1, 0.82521};

std::array<double, 3> multiply(const double m[3][3], const std::array<double, 3>& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// The CIE Lab curve: a cube root, with a straight segment near black that meets it at the
// threshold. At t = 0 it gives 4/29, which makes L exactly 116 * 4/29 - 16 = 0.
double f(double t) { return t > 0.008856451679035631 ? std::cbrt(t) : t / 0.12841854934601665 + 0.13793103448275862; }

std::array<double, 3> lab_of_linear(const std::array<double, 3>& rgb) {
  const auto xyz = multiply(M1, rgb);
  const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Halves away from zero, saturated to the unsigned 32-bit range; NaN gives 0.
std::uint32_t round_u32(double v) {
  if (!(v > 0)) return 0;
  // Saturation has to precede the cast, because converting a double outside the integer's range is
  // undefined behaviour.
  const double r = std::round(v);
  return r >= 4294967295.0 ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(r);
}

// Negative input becomes 0 through round_u32, so the result lies between 0 and max.
std::uint32_t clamp_round(double v, std::uint32_t max) { return std::min(round_u32(v), max); }

// Names a spot in error messages; a blank label falls back to its position counted from 1.
std::string spot_name(const Spot& spot, std::size_t index) {
  const std::string label = analysis_text::trim(spot.label);
  if (label.empty()) return fmt::format("spot {}", index + 1);
  return fmt::format("\"{}\"", label);
}

// Rounds halves away from zero: -2.5 gives -3, and -0.4 gives 0. The value must be finite and fit
// a long long.
long long whole_number(double v) {
  const double r = std::round(v);
  return r == 0 ? 0 : static_cast<long long>(r);
}

}  // namespace

std::string figures_text(const Figures& f) {
  return fmt::format("Lab {} {} {}; sRGB {} {} {}; Lightroom R {} G {} B {} %", fixed(f.lab[0], 1), fixed(f.lab[1], 1),
                     fixed(f.lab[2], 1), f.srgb[0], f.srgb[1], f.srgb[2], fixed(f.lightroom[0], 1),
                     fixed(f.lightroom[1], 1), fixed(f.lightroom[2], 1));
}

// ---- Spots ------------------------------------------------------------------

std::string Spot::to_json() const {
  std::string out;
  json::Writer(out)
      .begin_object()
      .member("label", label)
      .member("x", x)
      .member("y", y)
      .member("size", size)
      .end_object();
  return out;
}

// Accepts either an array in the order label, x, y and optional size, or an object with those
// keys. Only structure and types are checked here; ranges are left to validate.
std::expected<Spot, json::Error> Spot::from_json(const json::Value& value) {
  static constexpr std::string_view expected = "struct Spot";
  Spot spot;
  if (value.is_array()) {
    auto fields = TANDEL_TRY(json_records::elements(value, 3, 4, "struct Spot with 4 elements"));
    spot.label = TANDEL_TRY(json::as<std::string>(*fields[0]));
    spot.x = TANDEL_TRY(json::as<double>(*fields[1]));
    spot.y = TANDEL_TRY(json::as<double>(*fields[2]));
    if (fields.size() > 3) spot.size = TANDEL_TRY(json::as<double>(*fields[3]));
    return spot;
  }
  auto object = TANDEL_TRY(json::Object::of(value, expected));
  spot.label = TANDEL_TRY(object.required<std::string>("label"));
  spot.x = TANDEL_TRY(object.required<double>("x"));
  spot.y = TANDEL_TRY(object.required<double>("y"));
  // Without this key the size keeps the value a fresh Spot starts with.
  if (const auto* size = object.find("size")) spot.size = TANDEL_TRY(json::as<double>(*size));
  return spot;
}

std::expected<std::vector<Spot>, json::Error> spots_from_json(const json::Value& value) {
  return json_records::list<Spot>(value, &Spot::from_json);
}

// ---- Readings ---------------------------------------------------------------

std::vector<std::string> Reading::warnings() const {
  std::vector<std::string> out;
  if (spread > 6)
    out.push_back(
        fmt::format("UNEVEN (spread ΔE {}): the patch mixes different tones or colours, so the average "
                    "may match nothing in it; aim at a flatter part or use a smaller size",
                    fixed(spread, 1)));
  if (clipped > 0.05)
    out.push_back(
        fmt::format("CLIPPED: {} % of the patch has a channel at pure white or black", fixed(clipped * 100, 0)));
  if (gamut_edge > 0.05)
    out.push_back(
        fmt::format("AT THE EDGE OF sRGB: {} % of the patch is a saturated colour with a channel at 0 or "
                    "255, so it is probably more saturated than sRGB can hold (Lightroom's own readout "
                    "would show more)",
                    fixed(gamut_edge * 100, 0)));
  return out;
}

// Repeats the thresholds and order of warnings, so the two must change together or text and flags
// will disagree. The comparisons are strict: a spread of exactly 6 raises nothing.
std::vector<ReadingFlag> Reading::flags() const {
  std::vector<ReadingFlag> out;
  if (spread > 6) out.push_back(ReadingFlag::Uneven);
  if (clipped > 0.05) out.push_back(ReadingFlag::Clipped);
  if (gamut_edge > 0.05) out.push_back(ReadingFlag::BeyondSrgb);
  return out;
}

std::array<long long, 3> Reading::whole_lab() const {
  return {whole_number(lab[0]), whole_number(lab[1]), whole_number(lab[2])};
}

std::string Reading::describe() const {
  const auto notes = warnings();
  std::string tail;
  // "even" is written only if no warning was raised; a flat but clipped patch gets the clipping
  // note and no spread figure.
  if (notes.empty()) {
    tail = fmt::format("even (spread ΔE {})", fixed(spread, 1));
  } else {
    for (std::size_t i = 0; i < notes.size(); ++i) tail += (i ? "; " : "") + notes[i];
  }
  return fmt::format("at x {}, y {} ({} px patch): {}; {}.", fixed(x, 3), fixed(y, 3), patch,
                     figures_text(Figures{lab, srgb, lightroom}), tail);
}

std::string Reading::short_text() const {
  const auto whole = whole_lab();
  std::string out =
      fmt::format("{}: L {} a {} b {}, sRGB {} {} {}", label, whole[0], whole[1], whole[2], srgb[0], srgb[1], srgb[2]);
  const auto marks = flags();
  if (!marks.empty()) {
    out += " (";
    for (std::size_t i = 0; i < marks.size(); ++i) {
      if (i) out += ", ";
      // The last branch catches whatever is neither Uneven nor Clipped, so a new ReadingFlag would
      // be worded as "beyond sRGB" until it gets its own case.
      out += marks[i] == ReadingFlag::Uneven ? "uneven" : marks[i] == ReadingFlag::Clipped ? "clipped" : "beyond sRGB";
    }
    out += ")";
  }
  return out;
}

// Writes the same keys that from_json requires. Warnings and flags are not stored, since they are
// derived from spread, clipped and gamut_edge.
std::string Reading::to_json() const {
  std::string out;
  json::Writer w(out);
  w.begin_object().member("label", label).member("x", x).member("y", y).member("patch", patch);
  w.key("lab").begin_array().put(lab[0]).put(lab[1]).put(lab[2]).end_array();
  w.key("srgb").begin_array().put(srgb[0]).put(srgb[1]).put(srgb[2]).end_array();
  w.key("lightroom").begin_array().put(lightroom[0]).put(lightroom[1]).put(lightroom[2]).end_array();
  w.member("spread", spread).member("clipped", clipped).member("gamut_edge", gamut_edge).end_object();
  return out;
}

std::expected<Reading, json::Error> Reading::from_json(const json::Value& value) {
  auto object = TANDEL_TRY(json::Object::of(value, "struct Reading"));
  Reading r;
  r.label = TANDEL_TRY(object.required<std::string>("label"));
  r.x = TANDEL_TRY(object.required<double>("x"));
  r.y = TANDEL_TRY(object.required<double>("y"));
  r.patch = TANDEL_TRY(object.required<std::uint32_t>("patch"));
  r.lab = TANDEL_TRY(json_records::triple<double>(object, "lab"));
  r.srgb = TANDEL_TRY(json_records::triple<std::uint8_t>(object, "srgb"));
  r.lightroom = TANDEL_TRY(json_records::triple<double>(object, "lightroom"));
  r.spread = TANDEL_TRY(object.required<double>("spread"));
  r.clipped = TANDEL_TRY(object.required<double>("clipped"));
  r.gamut_edge = TANDEL_TRY(object.required<double>("gamut_edge"));
  return r;
}

// ---- Measuring --------------------------------------------------------------

std::expected<void, AnalysisError> validate(std::span<const Spot> spots) {
  if (spots.empty()) return std::unexpected(std::string("give at least one spot"));
  if (spots.size() > max_spots) return std::unexpected(fmt::format("at most {} spots per call", max_spots));
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const Spot& s = spots[i];
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(s.x >= 0 && s.x <= 1 && s.y >= 0 && s.y <= 1))
      return std::unexpected(fmt::format("{}: x and y must be fractions of the render, 0 to 1 (got {}, {})",
                                         spot_name(s, i), plain(s.x), plain(s.y)));
    // Zero is allowed and means the default size; patch makes the substitution.
    if (!(std::isfinite(s.size) && s.size >= 0 && s.size <= max_size))
      return std::unexpected(fmt::format("{}: size must be 0 (the default, {}) up to {} of the long edge (got {})",
                                         spot_name(s, i), plain(default_size), plain(max_size), plain(s.size)));
  }
  return {};
}

// Converts fractions to a pixel square centred on the spot and shifted inwards at the borders. At
// 4000 x 3000 with the default size, x 0.5 and y 0 give side 40, left 1980 and top 0, because -20
// is clamped.
Patch patch(std::uint32_t width, std::uint32_t height, const Spot& spot) {
  const std::uint32_t longest = std::max(width, height), shortest = std::min(width, height);
  const double s = spot.size > 0 ? spot.size : default_size;
  std::uint32_t side = round_u32(longest * s);
  // The limit to the shorter edge is applied last, so it overrides the minimum of 5 on tiny
  // images. It also keeps width - side and height - side from wrapping below zero.
  side = std::min(std::max(side, 5u), shortest);
  Patch p;
  p.side = side;
  p.left = clamp_round(width * spot.x - side / 2.0, width - side);
  p.top = clamp_round(height * spot.y - side / 2.0, height - side);
  return p;
}

// Expects linear sRGB channels, not encoded bytes.
Figures figures(const std::array<double, 3>& linear) {
  Figures out;
  out.lab = lab_of_linear(linear);
  // Goes through XYZ to ProPhoto primaries, but the percentages below use the sRGB tone curve on
  // those values.
  const auto working = multiply(M2, multiply(M1, linear));
  for (int c = 0; c < 3; ++c) {
    out.srgb[c] = static_cast<std::uint8_t>(std::min(255.0, std::round(srgb::encode(linear[c]) * 255)));
    out.lightroom[c] = srgb::encode(working[c]) * 100;
  }
  return out;
}

// Makes one pass over the patch, summing linear light for the reported colour and keeping a Lab
// value per pixel for the spread. The index matters only for naming an unlabelled spot.
Reading reading(const RgbImage& image, const Spot& spot, std::size_t index) {
  const Patch p = patch(image.width, image.height, spot);
  const auto& linear = srgb::linear_table();
  std::vector<std::array<double, 3>> labs;
  labs.reserve(static_cast<std::size_t>(p.side) * p.side);
  std::array<double, 3> sums{};
  std::size_t clipped = 0, edge = 0;
  for (std::uint32_t y = p.top; y < p.top + p.side; ++y) {
    for (std::uint32_t x = p.left; x < p.left + p.side; ++x) {
      const std::uint8_t* px = image.at(x, y);
      const std::array<double, 3> rgb{linear[px[0]], linear[px[1]], linear[px[2]]};
      labs.push_back(lab_of_linear(rgb));
      // Values one step from 0 or 255 count as being at the limit as well.
      const bool at_limit = std::any_of(px, px + 3, [](std::uint8_t c) { return c <= 1 || c >= 254; });
      if (at_limit) {
        // A wide channel range tells saturated colour from blown or blocked tone: (255, 250, 240)
        // has range 15 and counts as clipped, (255, 40, 10) has 245 and counts as edge. A pixel is
        // never counted in both.
        const int range = std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]});
        (range > 63 ? edge : clipped) += 1;
      }
      for (int c = 0; c < 3; ++c) sums[c] += rgb[c];
    }
  }
  Reading r;
  // An empty image gives a patch of side 0 and no pixels; dividing by 1 then avoids NaN.
  const double n = static_cast<double>(labs.size() == 0 ? 1 : labs.size());
  const auto fig = figures({sums[0] / n, sums[1] / n, sums[2] / n});
  r.lab = fig.lab;
  r.srgb = fig.srgb;
  r.lightroom = fig.lightroom;
  // Not the same as r.lab: Lab is nonlinear, so the mean of the pixels' Lab values differs from
  // the Lab of their mean light. The spread is taken about the former.
  std::array<double, 3> mean_lab{};
  for (const auto& lab : labs)
    for (int c = 0; c < 3; ++c) mean_lab[c] += lab[c];
  for (auto& v : mean_lab) v /= n;
  double squares = 0;
  for (const auto& lab : labs)
    for (int c = 0; c < 3; ++c) squares += (lab[c] - mean_lab[c]) * (lab[c] - mean_lab[c]);
  // Root mean square Lab distance from the mean. Half the pixels at L 40 and half at L 60, with
  // equal a and b, give 10, which is reported as uneven.
  r.spread = std::sqrt(squares / n);
  r.clipped = static_cast<double>(clipped) / n;
  r.gamut_edge = static_cast<double>(edge) / n;
  const std::string label = analysis_text::trim(spot.label);
  r.label = label.empty() ? fmt::format("spot {}", index + 1) : analysis_text::first_chars(label, label_chars);
  r.x = spot.x;
  r.y = spot.y;
  r.patch = p.side;
  return r;
}

std::expected<std::vector<std::uint8_t>, AnalysisError> closeup(const RgbImage& image, const Patch& p) {
  const auto W = static_cast<std::int64_t>(image.width), H = static_cast<std::int64_t>(image.height);
  // The crop is seven patch sides wide, at least 64 pixels, and never more than the shorter edge:
  // a patch of 40 gives 280, one of 5 gives 64.
  const std::int64_t C = std::min(std::min(W, H), std::max<std::int64_t>(64, 7 * static_cast<std::int64_t>(p.side)));
  const std::int64_t cx = p.left + p.side / 2, cy = p.top + p.side / 2;
  // Near a border the crop slides inwards instead of shrinking, so the patch may sit off centre in
  // the picture.
  const std::int64_t crop_left = std::clamp<std::int64_t>(cx - C / 2, 0, std::max<std::int64_t>(W - C, 0));
  const std::int64_t crop_top = std::clamp<std::int64_t>(cy - C / 2, 0, std::max<std::int64_t>(H - C, 0));
  const auto side = static_cast<std::uint32_t>(std::max<std::int64_t>(C, 0));
  RgbImage out =
      resample::resize_area(image, static_cast<std::uint32_t>(crop_left), static_cast<std::uint32_t>(crop_top), side,
                            side, closeup_side, closeup_side, resample::Filter::Triangle);
  if (C > 0) {
    // Scale from crop to picture: with a crop of 280, a patch of 40 is drawn about 23 pixels wide.
    const double k = static_cast<double>(closeup_side) / static_cast<double>(C);
    const auto at = [&](double v) { return static_cast<std::int64_t>(std::round(v * k)); };
    const std::int64_t pl = at(static_cast<double>(p.left - crop_left));
    const std::int64_t pr = at(static_cast<double>(p.left + p.side - crop_left));
    const std::int64_t pt = at(static_cast<double>(p.top - crop_top));
    const std::int64_t pb = at(static_cast<double>(p.top + p.side - crop_top));
    const auto put = [&](std::int64_t x, std::int64_t y, std::uint8_t v) {
      // The outline lies outside the patch, so for a patch touching the edge of the crop parts of
      // it fall off the picture and are skipped.
      if (x < 0 || y < 0 || x >= closeup_side || y >= closeup_side) return;
      std::uint8_t* px = out.at(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
      px[0] = px[1] = px[2] = v;
    };
    const auto square = [&](std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::uint8_t v) {
      for (std::int64_t x = l; x <= r; ++x) put(x, t, v), put(x, b, v);
      for (std::int64_t y = t; y <= b; ++y) put(l, y, v), put(r, y, v);
    };
    // pr and pb are already one past the patch, hence the uneven offsets: both rings surround the
    // patch without covering it. White inside black stays visible on dark and light surroundings
    // alike.
    square(pl - 1, pt - 1, pr, pb, 255);
    square(pl - 2, pt - 2, pr + 1, pb + 1, 0);
  }
  return colour::encode(out);
}

// All or nothing: one bad spot stops the call before any pixel is read, and a failed close-up
// discards the readings already made.
std::expected<std::vector<Measured>, AnalysisError> measure(const RgbImage& image, std::span<const Spot> spots) {
  TANDEL_TRY_VOID(validate(spots));
  std::vector<Measured> out;
  for (std::size_t i = 0; i < spots.size(); ++i) {
    Reading r = reading(image, spots[i], i);
    auto jpeg = TANDEL_TRY(closeup(image, patch(image.width, image.height, spots[i])));
    out.push_back({std::move(r), std::move(jpeg)});
  }
  return out;
}

// Reading of a single spot without a picture; with no label it is called "spot 1".
std::expected<Reading, AnalysisError> read(const RgbImage& image, const Spot& spot) {
  TANDEL_TRY_VOID(validate(std::span(&spot, 1)));
  return reading(image, spot, 0);
}

std::expected<RgbImage, AnalysisError> decode(std::span<const std::uint8_t> bytes) {
  auto image = jpeg::decode(bytes);
  if (!image) return std::unexpected("cannot decode the render: " + image.error().text());
  return std::move(*image);
}

// ---- Frame ------------------------------------------------------------------

bool moves_the_frame(std::string_view key) {
  // Matching is case-sensitive, and the three prefixes take in whole families of keys, so a new
  // setting starting with "Crop" counts without being listed. Other lens keys must be added by
  // name.
  return key.starts_with("Crop") || key.starts_with("Perspective") || key.starts_with("Upright") ||
         key == "orientation" || key == "LensProfileEnable" || key == "LensManualDistortionAmount" ||
         key == "LensProfileDistortionScale";
}

// Copies only the settings that move the frame. Input that is not an object yields an empty
// object, so callers get an object either way.
json::Value framing(const json::Value& settings) {
  json::Value out = json::Value::object();
  if (!settings.is_object()) return out;
  for (const auto& [key, value] : settings.items())
    if (moves_the_frame(key)) out[key] = value;
  return out;
}

}  // namespace tandel_core::measure
