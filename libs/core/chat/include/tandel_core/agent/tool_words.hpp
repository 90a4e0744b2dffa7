// The small wording helpers of the tool answers that the chat record's
// sentences share: tilt words, line colour names, the level and close-up texts.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "tandel_core/detail.hpp"
#include "tandel_core/level/line.hpp"

namespace tandel_core::agent::tools {

// "red", "yellow", "cyan", "magenta", "lime", "orange", then "white" from the seventh line on.
std::string_view line_colour(std::size_t index);
// "is level", "leans right by 1.2°", ... with the tilt's size at `decimals` places.
std::string tilt_words(const level::Line& line, int decimals);
// "Measured the straight lines: red is level; yellow leans left by 0.4°"
std::string level_line(std::span<const level::Line> lines);
// "\"sky\" at 200 % and \"face\" at 100 %"
std::string closer_targets(std::span<const detail::Region> regions);

}  // namespace tandel_core::agent::tools
