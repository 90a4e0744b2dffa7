// The thumbnail that is uploaded for description: the plug-in's preview JPEG
// checked, decoded within bounds, made sRGB, scaled to fit 512 pixels and
// encoded within 128 KiB, with its SHA-256 digest.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tandel_core {
struct RgbImage;
}

namespace tandel_search::indexer::thumb {

inline constexpr std::uint32_t side = 512;
inline constexpr std::size_t most_bytes = 131072;

// One fixed code, stored as the photo's preparation error.
struct PrepareError {
  std::string_view code;  // "not_a_jpeg", "jpeg_cut_off", "jpeg_does_not_decode", "colour_profile", "jpeg_encode", "too_large"
  std::string_view display() const { return code; }
  bool operator==(const PrepareError&) const = default;
};

struct Thumb {
  std::vector<std::uint8_t> jpeg;
  std::string sha256;  // of `jpeg`, lower-case hex
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const Thumb&) const = default;
};

[[nodiscard]] std::expected<Thumb, PrepareError> prepare(std::span<const std::uint8_t> jpeg);
// Quality 1 to 100.
[[nodiscard]] std::expected<std::vector<std::uint8_t>, PrepareError> encode(const tandel_core::RgbImage& image,
                                                                            int quality);
std::string sha256_hex(std::span<const std::uint8_t> bytes);

}  // namespace tandel_search::indexer::thumb
