// Resizing of 8-bit RGB images with a separable filter: triangle (bilinear)
// and Lanczos of radius 3. When shrinking, the filter is widened by the scale
// so every source pixel contributes; at the edges the taps that fall outside
// are dropped and the rest renormalised.
#pragma once

#include <cstdint>

#include "tandel_core/image.hpp"

namespace tandel_core::resample {

enum class Filter { Triangle, Lanczos3 };

// A zero width or height gives an empty image of that size.
RgbImage resize(const RgbImage& image, std::uint32_t width, std::uint32_t height, Filter filter);

// The rectangle at (left, top) of `width` x `height` source pixels (inside the
// image) resized to `out_width` x `out_height`, without copying it out first.
RgbImage resize_area(const RgbImage& image, std::uint32_t left, std::uint32_t top, std::uint32_t width,
                     std::uint32_t height, std::uint32_t out_width, std::uint32_t out_height, Filter filter);

}  // namespace tandel_core::resample
