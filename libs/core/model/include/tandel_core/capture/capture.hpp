// The capture context of a photo: camera and exposure, capture time, place,
// time zone and light, read from the plug-in's "photo.metadata" answer, and the
// sentences that tell the model about it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_base/json_fwd.hpp"
#include "tandel_core/capture/datetime.hpp"
#include "tandel_core/capture/sun.hpp"
#include "tandel_core/capture/zone.hpp"

namespace tandel_core::capture {

// The capture time as the camera wrote it.
struct CaptureClock {
  DateTime local;                     // date and time of day, no zone
  std::optional<std::int32_t> offset;  // seconds east of UTC, within ±86399
  bool operator==(const CaptureClock&) const = default;
};

// What the capture time and place give together.
struct Light {
  Zone zone;
  std::optional<sun::NearestEvent> event;
  sun::SunPosition sun;
  DateTime utc;
  DateTime local;
};

struct Capture {
  std::optional<double> focal_length;       // mm
  std::optional<double> focal_length_35mm;  // mm
  std::optional<double> shutter_speed;      // seconds
  std::optional<double> aperture;           // f-number
  std::optional<double> iso;
  std::optional<double> exposure_bias;      // EV
  std::optional<std::pair<double, double>> gps;  // latitude, longitude in degrees
  std::optional<double> direction;          // compass bearing the camera faced
  std::vector<std::string> place;
  std::vector<std::string> keywords;
  std::optional<std::string> camera;
  std::optional<std::string> lens;
  std::optional<std::string> title;
  std::optional<std::string> caption;
  std::optional<CaptureClock> clock;
  std::optional<bool> flash;

  // From the "raw" and "formatted" maps of the plug-in's metadata answer. What
  // cannot be read is left absent; never fails.
  static Capture from_metadata(const tandel_base::json::Value& raw, const tandel_base::json::Value& formatted);

  // Time zone, UTC and local time, sun and nearest sunrise or sunset; needs
  // both a position and a clock.
  std::optional<Light> light() const;
  // The local date at the place of capture, else the camera clock's date.
  std::optional<Date> date() const;

  // One to three sentences for the model: camera (when known), time and place
  // (always), content (keywords, title, caption; when any).
  std::vector<std::string> lines() const;
};

// The camera's "dateTimeOriginalISO8601" text; none when it cannot be read.
std::optional<CaptureClock> parse_clock(std::string_view text);

// `value` with `decimals` decimals, trailing zeros and point removed: 8.0 → "8".
std::string trim_number(int decimals, double value);
// "1/250 s", "0.4 s", "2 s".
std::string shutter_text(double seconds);
// White space runs made one blank, trimmed, cut to 160 characters plus "…".
std::string cut(std::string_view text);

}  // namespace tandel_core::capture
