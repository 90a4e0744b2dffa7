// Resizing of 8-bit RGB images with a separable filter: triangle (bilinear)
// and Lanczos of radius 3. When shrinking, the filter is widened by the scale
// so every source pixel contributes; at the edges the taps that fall outside
// are dropped and the rest renormalised.
#pragma once

#include <cstdint>

#include "tandel_core/analysis/image.hpp"

namespace tandel_core::resample {

enum class Filter { Triangle, Lanczos3 };

// A zero width or height gives an empty image of that size.
RgbImage resize(const RgbImage& image, std::uint32_t width, std::uint32_t height, Filter filter);

}  // namespace tandel_core::resample
