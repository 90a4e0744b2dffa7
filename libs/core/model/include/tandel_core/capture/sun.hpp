// The sun's place in the sky for one UTC instant and place, and the nearest
// sunrise or sunset around an instant. Pure functions; no state.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "tandel_core/capture/datetime.hpp"

namespace tandel_core::sun {

struct SunPosition {
  double apparent_elevation = 0;  // degrees, with atmospheric refraction
  double elevation = 0;           // degrees, geometric, of the sun's centre
  double azimuth = 0;             // degrees clockwise from true north, [0, 360)
  double hour_angle = 0;          // degrees, [-180, 180]; negative before solar noon
};

enum class SunEvent { Sunrise, Sunset };

struct NearestEvent {
  SunEvent event = SunEvent::Sunrise;
  std::int64_t minutes = 0;  // from the instant to the event; > 0 when it comes after
  bool operator==(const NearestEvent&) const = default;
};

// The geometric elevation at or below which the sun counts as down.
inline constexpr double horizon = -0.833;

// `utc` is a UTC date and time; latitude and longitude in degrees, north and east positive.
SunPosition position(const capture::DateTime& utc, double latitude, double longitude);

// The sunrise or sunset nearest to `utc` within `window` either side, in whole
// minutes; at equal distance the one after the instant wins.
std::optional<NearestEvent> nearest_event(const capture::DateTime& utc, std::chrono::nanoseconds window,
                                          double latitude, double longitude);

}  // namespace tandel_core::sun
