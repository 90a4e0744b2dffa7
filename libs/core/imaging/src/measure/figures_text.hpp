// "Lab {} {} {}; sRGB {} {} {}; Lightroom R {} G {} B {} %": the figures of a
// colour as the readings and the change map word them.
#pragma once

#include <string>

#include "tandel_core/measure.hpp"

namespace tandel_core::measure {
std::string figures_text(const Figures& figures);
}
