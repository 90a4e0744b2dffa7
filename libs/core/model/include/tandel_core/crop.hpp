// Crop geometry: Lightroom's crop (four fractions of the unturned sensor frame
// and an angle) against the renders the agent sees (oriented, cropped and
// straightened); shown sizes, aspect and frame words, fitting, placing and
// shrinking crop requests; proposals drawn on renders and Lightroom's own
// re-crops measured and worded. Everything here is a pure function.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_base/text_error.hpp"
#include "tandel_core/image.hpp"

namespace tandel_core::crop {

// What a crop request or a crop picture fails with.
struct ErrorTag;
using Error = tandel_base::TextError<ErrorTag>;

// Lightroom's crop (edges as fractions of the sensor frame, angle in degrees),
// or a crop request (edges as fractions of a shown frame, angle to add).
struct CropRect {
  double left = 0;
  double top = 0;
  double right = 1;
  double bottom = 1;
  double angle = 0;

  bool operator==(const CropRect&) const = default;
};

inline constexpr CropRect FULL_FRAME{0, 0, 1, 1, 0};

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const Size&) const = default;
};

// A photo's crop with its full shown size and orientation.
struct Geometry {
  CropRect crop;
  std::uint32_t width = 0;  // full uncropped size as shown, orientation applied
  std::uint32_t height = 0;
  std::uint8_t orientation = 0;  // quarter turns clockwise, 0 to 3

  // The crop frame's shown width and height in pixels.
  std::pair<double, double> shown_size() const;
  // A point of the shown cropped render to the sensor frame, and back (fractions).
  Point render_to_sensor(Point render) const;
  Point sensor_to_render(Point sensor) const;
  // The crop frame's corners (top-left, top-right, bottom-right, bottom-left)
  // as fractions of the full uncropped render.
  std::array<Point, 4> crop_on_full() const;

  bool operator==(const Geometry&) const = default;
};

// The shown pixel size of `crop` under the geometry's size and orientation.
Size cropped_size(const CropRect& crop, const Geometry& geometry);

struct Aspect {
  enum Kind : std::uint8_t { Free, Original, Ratio };
  Kind kind = Free;
  double w = 0;  // Ratio only
  double h = 0;

  [[nodiscard]] static std::expected<Aspect, Error> parse(std::string_view text);
  bool operator==(const Aspect&) const = default;
};

// Which frame a request's fractions refer to.
class Relative {
 public:
  enum Kind : std::uint8_t { Render, Full };

  constexpr Relative(Kind kind = Render) : kind_(kind) {}
  constexpr operator Kind() const { return kind_; }

  [[nodiscard]] static std::expected<Relative, Error> parse(std::string_view text);

 private:
  Kind kind_;
};

// "3:2", "16:9", "2.35:1", "1:2.35" ...
std::string aspect_label(std::uint32_t width, std::uint32_t height);

// The request shrunk about its centre to the aspect of the frame it refers to.
CropRect fit_aspect(const CropRect& request, const Aspect& aspect, const Geometry& geometry);

// Nothing, or why the request cannot be a crop.
[[nodiscard]] std::expected<void, Error> validate(const CropRect& request);

struct PlacedCrop {
  CropRect crop;  // the five values to send to Lightroom
  Size size;      // the new frame's shown size
  bool operator==(const PlacedCrop&) const = default;
};

struct FittedCrop {
  PlacedCrop placed;
  CropRect request;  // as placed: shrunk or not
  double scale = 1.0;
  bool operator==(const FittedCrop&) const = default;
};

inline constexpr std::string_view PAST_THE_EDGE =
    "the turned frame reaches past the edge of the photo; make it smaller or move it in";

[[nodiscard]] std::expected<PlacedCrop, Error> place(const CropRect& request, const Geometry& geometry);
// As place, shrinking a request that reaches past the photo about its centre.
[[nodiscard]] std::expected<FittedCrop, Error> place_within(const CropRect& request, const Geometry& geometry);

// Renders for proposals: JPEG to 8-bit RGB and back (quality 88).
[[nodiscard]] std::expected<RgbImage, Error> decode(std::span<const std::uint8_t> jpeg);
[[nodiscard]] std::expected<std::vector<std::uint8_t>, Error> encode(const RgbImage& image);

// ---- Proposals and re-crops ------------------------------------------------

// Darkens what lies outside the proposal (fractions of the image, turned by its
// angle about its centre), draws its border and its rule-of-thirds lines.
void draw_proposal(RgbImage& image, const CropRect& proposal);
[[nodiscard]] std::expected<std::vector<std::uint8_t>, Error> overlay(std::span<const std::uint8_t> jpeg,
                                                              const CropRect& proposal);
// On a render of the full photo: the optional proposal, then the current crop's
// outline through `corners` (as Geometry::crop_on_full gives them).
[[nodiscard]] std::expected<std::vector<std::uint8_t>, Error> outline(std::span<const std::uint8_t> jpeg,
                                                              const std::array<Point, 4>& corners,
                                                              const std::optional<CropRect>& proposal = std::nullopt);

// How a crop frame relates to the one before it.
struct Reframe {
  Size before;
  Size after;
  double kept = 1;  // area after / area before
  // Share of the frame before left out on each side, 0 to 1.
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  bool beyond = false;  // the frame after reaches outside the frame before

  bool lost() const;
  std::string sides() const;
  // The sentence for the agent when Lightroom re-cropped by itself.
  static std::string by_lightroom(const Reframe& reframe, std::string_view reason);
};

Reframe reframe(const CropRect& before, const CropRect& after, const Geometry& geometry);

}  // namespace tandel_core::crop
