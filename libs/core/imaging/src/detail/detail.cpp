// Close-up views of the full-size image.
#include "tandel_core/detail.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "tandel_core/jpeg.hpp"
#include "tandel_core/json_records.hpp"
#include "tandel_core/resample.hpp"
#include "tandel_core/analysis_text.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_core/colour.hpp"

namespace tandel_core::detail {
namespace {

// Cuts close-up crops out of a full-size JPEG and describes where each one lies in the frame.
// Regions come in as JSON and are checked by validate; decode turns the file into sRGB pixels
// once, and view then crops, scales and encodes one region from those pixels. Neither view nor
// views calls validate, so the caller runs it first. The resulting View keeps the crop in source
// pixels beside the output size, and its text methods work from those numbers alone.
constexpr double crop_at_full_zoom = 102400;  // pixels x percent: 1024 px at 100 %
constexpr std::size_t marker_window = 32;

bool zoom_allowed(std::uint32_t zoom) { return zoom == 50 || zoom == 100 || zoom == 200; }

// Halves away from zero, clamped to 0..max; NaN gives 0.
std::int64_t round_clamped(double v, std::int64_t max) {
  // The negated test catches NaN as well as zero and negatives, since a comparison with NaN is
  // false.
  if (!(v > 0)) return 0;
  const double r = std::round(v);
  // Compared as doubles before the cast, so a huge or infinite value yields max instead of an
  // out-of-range conversion.
  return r >= static_cast<double>(max) ? max : static_cast<std::int64_t>(r);
}

std::string fraction(double part, std::uint32_t whole) {
  // A zero dimension is replaced by 1 to keep the division finite.
  return analysis_text::fixed(part / static_cast<double>(whole == 0 ? 1 : whole), 2);
}

}  // namespace

std::string Region::to_json() const {
  std::string out;
  json::Writer(out)
      .begin_object()
      .member("label", label)
      .member("x", x)
      .member("y", y)
      .member("zoom", zoom)
      .end_object();
  return out;
}

std::expected<Region, json::Error> Region::from_json(const json::Value& value) {
  Region r;
  // The array form is positional: label, x, y, zoom, in the order to_json writes its keys. Ranges
  // are not checked in either form; validate does that.
  if (value.is_array()) {
    auto fields = TANDEL_TRY(json_records::elements(value, 4, 4, "struct Region with 4 elements"));
    r.label = TANDEL_TRY(json::as<std::string>(*fields[0]));
    r.x = TANDEL_TRY(json::as<double>(*fields[1]));
    r.y = TANDEL_TRY(json::as<double>(*fields[2]));
    r.zoom = TANDEL_TRY(json::as<std::uint32_t>(*fields[3]));
    return r;
  }
  auto object = TANDEL_TRY(json::Object::of(value, "struct Region"));
  r.label = TANDEL_TRY(object.required<std::string>("label"));
  r.x = TANDEL_TRY(object.required<double>("x"));
  r.y = TANDEL_TRY(object.required<double>("y"));
  r.zoom = TANDEL_TRY(object.required<std::uint32_t>("zoom"));
  return r;
}

std::string regions_to_json(std::span<const Region> regions) {
  std::string out = "[";
  for (std::size_t i = 0; i < regions.size(); ++i) {
    if (i) out += ',';
    out += regions[i].to_json();
  }
  out += ']';
  return out;
}

std::expected<std::vector<Region>, json::Error> regions_from_json(const json::Value& value) {
  // The first record that fails to read ends the list with its error. The number of regions is not
  // limited here but in validate.
  return json_records::list<Region>(value, &Region::from_json);
}

// Stops at the first problem, testing x, then y, then zoom of one region before the next. Regions
// are numbered from 1 in the messages.
std::expected<void, AnalysisError> validate(std::span<const Region> regions) {
  if (regions.empty() || regions.size() > max_regions)
    return std::unexpected(fmt::format("give 1 to {} regions, not {}", max_regions, regions.size()));
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const Region& r = regions[i];
    for (const auto& [name, value] : {std::pair{"x", r.x}, std::pair{"y", r.y}})
      if (!(std::isfinite(value) && value >= 0 && value <= 1))
        return std::unexpected(fmt::format("region {}: {} {} is not a fraction of the render from 0 to 1", i + 1, name,
                                           analysis_text::plain(value)));
    if (!zoom_allowed(r.zoom))
      return std::unexpected(fmt::format("region {}: zoom {} is not 50, 100 or 200", i + 1, r.zoom));
  }
  return {};
}

std::expected<RgbImage, AnalysisError> decode(std::span<const std::uint8_t> bytes) {
  // Lightroom's file ends at its end-of-image marker; bytes far past it mean a
  // different or damaged file, and none at all a cut-off transfer.
  const auto tail = bytes.subspan(bytes.size() > marker_window ? bytes.size() - marker_window : 0);
  bool marker = false;
  for (std::size_t i = 0; i + 1 < tail.size() && !marker; ++i) marker = tail[i] == 0xFF && tail[i + 1] == 0xD9;
  if (!marker) return std::unexpected(std::string("the full-size image is cut off (no end-of-image marker)"));
  auto image = jpeg::decode(bytes, full_size_memory_limit);
  if (!image) return std::unexpected("the full-size image does not decode: " + image.error().text());
  // Converts the pixels in place using the profile embedded in the original bytes, so crops taken
  // later are already sRGB. The outcome is dropped because only a failure matters here.
  auto converted = colour::to_srgb_in_place(bytes, *image);
  if (!converted) return std::unexpected("the full-size image: " + converted.error().text());
  return std::move(*image);
}

std::expected<View, AnalysisError> view(const RgbImage& image, const Region& region) {
  const auto W = static_cast<std::int64_t>(image.width), H = static_cast<std::int64_t>(image.height);
  if (W == 0 || H == 0) return std::unexpected(std::string("the full-size image is empty"));
  const std::int64_t cx = round_clamped(static_cast<double>(W) * region.x, W);
  const std::int64_t cy = round_clamped(static_cast<double>(H) * region.y, H);
  const std::uint32_t zoom = region.zoom == 0 ? 1 : region.zoom;
  // The side shrinks as zoom grows, so a large enough image gives a 1024 px output at every
  // allowed zoom: 2048 source pixels at 50, 1024 at 100, 512 at 200.
  const auto side = static_cast<std::int64_t>(std::round(crop_at_full_zoom / zoom));
  // Width and height are capped separately, so a small image gives a smaller and possibly
  // non-square crop. It also keeps W - w and H - h from going negative, which the clamps below
  // require.
  const std::int64_t w = std::min(W, side), h = std::min(H, side);
  // Near an edge the crop slides inward instead of shrinking, so the requested point is then off
  // centre. With W = 6000 and w = 1024, x = 0.5 gives left 2488, while x = 1 gives 5488, clamped
  // to 4976.
  const std::int64_t left = std::clamp<std::int64_t>(cx - w / 2, 0, W - w);
  const std::int64_t top = std::clamp<std::int64_t>(cy - h / 2, 0, H - h);
  const auto out_w = static_cast<std::uint32_t>(std::round(static_cast<double>(w) * region.zoom / 100));
  const auto out_h = static_cast<std::uint32_t>(std::round(static_cast<double>(h) * region.zoom / 100));

  const auto L = static_cast<std::uint32_t>(left), T = static_cast<std::uint32_t>(top);
  const auto cw = static_cast<std::uint32_t>(w), ch = static_cast<std::uint32_t>(h);
  RgbImage out;
  if (out_w == cw && out_h == ch) {
    // At 100 % the crop is the picture.
    out.width = cw;
    out.height = ch;
    out.pixels.resize(static_cast<std::size_t>(w * h * 3));
    // Copied row by row because a row of the source is usually longer than a row of the crop.
    for (std::uint32_t row = 0; row < ch; ++row) {
      const std::uint8_t* src = image.at(L, T + row);
      std::copy(src, src + w * 3, out.pixels.data() + static_cast<std::size_t>(row) * cw * 3);
    }
  } else {
    out = resample::resize_area(image, L, T, cw, ch, out_w, out_h, resample::Filter::Lanczos3);
  }

  View v;
  v.label = analysis_text::trim(region.label);
  v.jpeg = TANDEL_TRY(colour::encode(out));
  v.left = static_cast<std::uint32_t>(left);
  v.top = static_cast<std::uint32_t>(top);
  v.width = static_cast<std::uint32_t>(w);
  v.height = static_cast<std::uint32_t>(h);
  v.full_width = image.width;
  v.full_height = image.height;
  v.zoom = region.zoom;
  v.out_width = out_w;
  v.out_height = out_h;
  return v;
}

std::expected<std::vector<View>, AnalysisError> views(const RgbImage& image, std::span<const Region> regions) {
  std::vector<View> out;
  // Views keep the order of the regions; the first failure returns its error and discards the
  // views already made.
  for (const Region& r : regions) out.push_back(TANDEL_TRY(view(image, r)));
  return out;
}

// Any zoom other than 100 or 200 is worded as half size, which relies on validate admitting just
// 50 besides them. The far edges are summed as doubles, so the addition cannot wrap in 32 bits. A
// crop with left 2488 and width 1024 in a 6000 px wide image reads "x 0.41 to 0.59".
std::string View::line(std::size_t number) const {
  const char* phrase = zoom == 100   ? "one pixel of the photo per pixel"
                       : zoom == 200 ? "each pixel of the photo enlarged twice"
                                     : "the photo at half size";
  return fmt::format(
      "{}. \"{}\" at {} %: {}x{} px showing {}x{} px of the {}x{} full image ({}), x {} to {} and y {} to {} of the "
      "frame.",
      number, label, zoom, out_width, out_height, width, height, full_width, full_height, phrase,
      fraction(left, full_width), fraction(static_cast<double>(left) + width, full_width), fraction(top, full_height),
      fraction(static_cast<double>(top) + height, full_height));
}

std::string View::caption() const { return fmt::format("\"{}\" at {} %", label, zoom); }

}  // namespace tandel_core::detail
