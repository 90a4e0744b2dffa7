// What the settings text and the differences share: curve channels, the
// full-frame test and the lenient readers of the settings.
#pragma once

#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_core/params/json_member.hpp"
#include "tandel_core/crop.hpp"
#include "tandel_core/curve.hpp"
#include "tandel_core/photo.hpp"

namespace tandel_core::state {

inline const std::array<std::pair<curve::Channel, std::string_view>, 4> CHANNELS{{
    {curve::Channel::Master, "master"},
    {curve::Channel::Red, "red"},
    {curve::Channel::Green, "green"},
    {curve::Channel::Blue, "blue"},
}};

inline bool linear(const std::vector<curve::Point>& points) {
  return points.size() == 2 && points[0] == curve::Point{0, 0} && points[1] == curve::Point{255, 255};
}

inline bool uncropped(const crop::CropRect& c) {
  return std::abs(c.left) < 1e-6 && std::abs(c.top) < 1e-6 && std::abs(c.right - 1) < 1e-6 &&
         std::abs(c.bottom - 1) < 1e-6 && std::abs(c.angle) < 1e-6;
}

using params::detail::is_false;
using params::detail::is_true;
using params::detail::member;
using params::detail::number_of;
using params::detail::text_of;

// The number of elements of a list setting; 0 when absent or not a list.
inline std::size_t list_size(const tandel_base::json::Value* value) {
  return value != nullptr && value->is_array() ? value->size() : 0;
}

inline bool lens_blur_on(const photo::PhotoModel& model) {
  const auto* blur = model.get("LensBlur");
  return blur != nullptr && is_true(member(*blur, "Active"));
}

}  // namespace tandel_core::state
