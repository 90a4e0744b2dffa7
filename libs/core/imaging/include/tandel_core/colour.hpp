// Colour conversion to sRGB from a JPEG's embedded ICC profile, and the one
// JPEG encoder of the pictures made for the model and the chat record.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "tandel_core/image.hpp"

namespace tandel_core::colour {

// What happened to a picture's colours.
struct ColourOutcome {
  enum class Kind { NoProfile, AlreadySrgb, Converted };
  Kind kind = Kind::NoProfile;
  std::string profile;  // the profile's name; empty with NoProfile

  static ColourOutcome no_profile() { return {}; }
  static ColourOutcome already_srgb(std::string name) { return {Kind::AlreadySrgb, std::move(name)}; }
  static ColourOutcome converted(std::string name) { return {Kind::Converted, std::move(name)}; }
  bool operator==(const ColourOutcome&) const = default;
};

struct Transform;  // the colour library's transform with its context

// A prepared conversion from one embedded profile to sRGB. The transform is
// immutable and shared, so a Conversion may move between threads and be used
// from several at once.
struct Conversion {
  std::string name;
  std::shared_ptr<const Transform> transform;

  // Converts the image's pixels in place; on failure the pixels are not to be
  // trusted. `jpeg` is the picture the image was decoded from: a grey or CMYK
  // profile converts its own samples, which the RGB image no longer holds.
  [[nodiscard]] std::expected<void, AnalysisError> apply(RgbImage& image,
                                                         std::span<const std::uint8_t> jpeg = {}) const;
};

// The embedded ICC profile's bytes, nothing when the JPEG carries none.
[[nodiscard]] std::expected<std::optional<std::vector<std::uint8_t>>, AnalysisError> embedded_profile(
    std::span<const std::uint8_t> jpeg);

// NoProfile or AlreadySrgb when nothing needs doing, else a Conversion.
[[nodiscard]] std::expected<std::variant<ColourOutcome, Conversion>, AnalysisError> prepare(
    const std::optional<std::vector<std::uint8_t>>& profile);

// Converts `image`, the decoded pixels of `jpeg`, in place from the JPEG's profile.
[[nodiscard]] std::expected<ColourOutcome, AnalysisError> to_srgb_in_place(std::span<const std::uint8_t> jpeg, RgbImage& image);

struct Srgb {
  std::vector<std::uint8_t> jpeg;  // the very bytes given unless Converted
  ColourOutcome outcome;
};
[[nodiscard]] std::expected<Srgb, AnalysisError> to_srgb(std::vector<std::uint8_t> jpeg);

// Baseline JPEG, quality 90, JFIF, no profile or EXIF data.
[[nodiscard]] std::expected<std::vector<std::uint8_t>, AnalysisError> encode(const RgbImage& image);

}  // namespace tandel_core::colour
