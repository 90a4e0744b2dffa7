// What the settings text and the differences share: curve channels and the
// full-frame test.
#pragma once

#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_core/crop.hpp"
#include "tandel_core/curve.hpp"

namespace tandel_core::state {

// Names the curve channels in a fixed order and recognises untouched settings: a straight tone
// curve and a full-frame crop without rotation.
inline const std::array<std::pair<curve::Channel, std::string_view>, 4> CHANNELS{{
    {curve::Channel::Master, "master"},
    {curve::Channel::Red, "red"},
    {curve::Channel::Green, "green"},
    {curve::Channel::Blue, "blue"},
}};

// Only the two exact end points count; a straight curve with an extra point in between is not
// linear here.
inline bool linear(const std::vector<curve::Point>& points) {
  return points.size() == 2 && points[0] == curve::Point{0, 0} && points[1] == curve::Point{255, 255};
}

inline bool uncropped(const crop::CropRect& c) {
  return std::abs(c.left) < 1e-6 && std::abs(c.top) < 1e-6 && std::abs(c.right - 1) < 1e-6 &&
         std::abs(c.bottom - 1) < 1e-6 && std::abs(c.angle) < 1e-6;
}

}  // namespace tandel_core::state
