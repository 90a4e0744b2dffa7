// Text helpers of the capture context's reading and wording.
#pragma once

#include <string>

#include "tandel_core/capture/sun.hpp"

namespace tandel_core::capture {

// Pieces of the time and place sentence.
std::string light_phase(const sun::SunPosition& sun);
std::string compass_point(double azimuth);
std::string sun_side(double azimuth, double direction);
std::string duration_text(std::int64_t minutes);

}  // namespace tandel_core::capture
