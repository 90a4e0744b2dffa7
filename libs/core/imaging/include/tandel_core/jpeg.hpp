// JPEG decoding and encoding on libjpeg, with the embedded ICC profile.
//
// Decoding is bounded: the output size (width x height x 3) and the decoder's
// own working memory are checked against a limit before anything large is
// allocated, and a datastream that ends early is a failure, not a grey tail.
// Failures are the decoder's own message; callers put their words in front.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tandel_core/image.hpp"

namespace tandel_core::jpeg {

inline constexpr std::size_t default_memory_limit = std::size_t{512} << 20;

// Any layout (grey, YCbCr, RGB, CMYK, YCCK) to 8-bit RGB.
[[nodiscard]] std::expected<RgbImage, AnalysisError> decode(std::span<const std::uint8_t> bytes,
                                            std::size_t memory_limit = default_memory_limit);

// The decoder's own samples, as a colour profile of the picture's own space reads them.
struct Samples {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t channels = 0;  // 1 grey, 3 RGB, 4 CMYK ink (0 = none, whatever the file's convention)
  Pixels bytes;
};

// Grey and CMYK (or YCCK) pictures as they are stored; every other layout as 8-bit RGB.
[[nodiscard]] std::expected<Samples, AnalysisError> decode_samples(std::span<const std::uint8_t> bytes,
                                                                   std::size_t memory_limit = default_memory_limit);

struct IccFailure {
  bool header = false;  // the bytes did not open as a JPEG at all
  std::string message;
};

// The "ICC_PROFILE" APP2 segments joined in sequence order; nothing when there are none.
[[nodiscard]] std::expected<std::optional<std::vector<std::uint8_t>>, IccFailure> icc_profile(std::span<const std::uint8_t> bytes);

// Baseline JPEG with the standard tables for `quality` and a JFIF header; an
// ICC profile is embedded only when given. Width and height must be 1 to 65535.
[[nodiscard]] std::expected<std::vector<std::uint8_t>, AnalysisError> encode(const RgbImage& image, int quality,
                                                             std::span<const std::uint8_t> icc = {});

}  // namespace tandel_core::jpeg
