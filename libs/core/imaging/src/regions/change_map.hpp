// The change map of two decoded renders: the pass of regions::compare after decoding.
#pragma once

#include <expected>
#include <string>

#include "tandel_core/regions.hpp"

namespace tandel_core::regions {
std::expected<ChangeMap, AnalysisError> compare_images(const RgbImage& before, const RgbImage& after);
}
