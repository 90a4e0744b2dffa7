// Reading the capture context from the plug-in's metadata, the camera clock,
// and combining time and place into local time and light.
#include "tandel_core/capture/capture.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "tandel_base/json.hpp"
#include "tandel_core/analysis_text.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::capture {

namespace json = tandel_base::json;

namespace {

const json::Value* member(const json::Value& map, std::string_view key) {
  // A reply part that is no object counts as one without the key, so callers need not check its
  // type first.
  if (!map.is_object()) return nullptr;
  auto it = map.find(key);
  return it == map.end() ? nullptr : &*it;
}

// Text that is blank after trimming counts as absent, so the fields filled from here are never
// empty strings.
std::optional<std::string> text_of(const json::Value& map, std::string_view key) {
  const json::Value* v = member(map, key);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  std::string t = analysis_text::trim(v->get_ref<const std::string&>());
  if (t.empty()) return std::nullopt;
  return t;
}

// Takes the null that member gives for an absent key, so the two calls can be nested. Integers are
// converted to double.
std::optional<double> number_of(const json::Value* v) {
  if (v == nullptr || !v->is_number()) return std::nullopt;
  return v->get<double>();
}

// For quantities where zero or less means nothing was recorded; contrast finite, which keeps zero
// and negative values such as an exposure bias of -0.67.
std::optional<double> positive(const json::Value& map, std::string_view key) {
  auto n = number_of(member(map, key));
  if (!n || !std::isfinite(*n) || *n <= 0) return std::nullopt;
  return n;
}

std::optional<double> finite(const json::Value& map, std::string_view key) {
  auto n = number_of(member(map, key));
  if (!n || !std::isfinite(*n)) return std::nullopt;
  return n;
}

// An optional sign, then one or more digits, as a 32-bit integer.
std::optional<std::int32_t> int32_of(std::string_view s) {
  if (!s.empty() && s[0] == '+') {
    s.remove_prefix(1);
    // from_chars takes no plus sign, hence the removal above, but it does take a minus; without
    // this test "+-5" would read as -5.
    if (s.starts_with('-')) return std::nullopt;
  }
  if (s.empty() || s == "-") return std::nullopt;
  std::int32_t n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // Refuses values beyond 32 bits and leftover characters, as in "5x".
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return n;
}

// Reads `count_min` to `count_max` digits at `pos`.
std::optional<std::uint32_t> digits(std::string_view s, std::size_t& pos, std::size_t count_min, std::size_t count_max) {
  std::uint32_t n = 0;
  std::size_t k = 0;
  // Stops after count_max digits and leaves the rest for the next expect to refuse: a month "123"
  // reads 12, then fails on the "3". Callers ask for at most six digits, so n cannot overflow.
  while (pos < s.size() && k < count_max && s[pos] >= '0' && s[pos] <= '9') {
    n = n * 10 + static_cast<std::uint32_t>(s[pos] - '0');
    ++pos;
    ++k;
  }
  if (k < count_min) return std::nullopt;
  return n;
}

// Moves pos only on a match.
bool expect(std::string_view s, std::size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

// "YYYY-MM-DDTHH:MM:SS[.fraction]" or "YYYY-MM-DDTHH:MM".
std::optional<DateTime> parse_local(std::string_view s) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) negative = s[pos++] == '-';
  // One digit is enough for each field, so "2024-6-1T9:05" is read like its zero-padded form.
  auto year = digits(s, pos, 1, 6);
  if (!year || !expect(s, pos, '-')) return std::nullopt;
  auto month = digits(s, pos, 1, 2);
  if (!month || !expect(s, pos, '-')) return std::nullopt;
  auto day = digits(s, pos, 1, 2);
  if (!day || !expect(s, pos, 'T')) return std::nullopt;
  auto hour = digits(s, pos, 1, 2);
  if (!hour || !expect(s, pos, ':')) return std::nullopt;
  auto minute = digits(s, pos, 1, 2);
  if (!minute) return std::nullopt;
  std::uint32_t second = 0, nanos = 0;
  if (pos < s.size()) {
    if (!expect(s, pos, ':')) return std::nullopt;
    auto sec = digits(s, pos, 1, 2);
    if (!sec) return std::nullopt;
    second = *sec;
    if (pos < s.size()) {
      if (!expect(s, pos, '.')) return std::nullopt;
      std::size_t k = 0;
      while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        // Digits past the ninth are still checked and counted but no longer added, which keeps
        // nanos below one billion.
        if (k < 9) nanos = nanos * 10 + static_cast<std::uint32_t>(s[pos] - '0');
        ++k;
        ++pos;
      }
      if (k == 0 || pos != s.size()) return std::nullopt;
      // Scales a short fraction to nanoseconds: ".25" gives 25 with k at 2, and seven more tens
      // make 250000000.
      for (; k < 9; ++k) nanos *= 10;
    }
  }
  const auto y = static_cast<std::int32_t>(*year) * (negative ? -1 : 1);
  // The digits were only counted so far; the calendar limits, such as 30 February or second 60,
  // are refused here.
  return DateTime::of(y, *month, *day, *hour, *minute, second, nanos);
}

}  // namespace

// Cuts the zone suffix off first, because parse_local accepts nothing after the seconds. A text
// without a suffix gives a clock whose offset is empty.
std::optional<CaptureClock> parse_clock(std::string_view text) {
  const std::string trimmed = analysis_text::trim(text);
  std::string_view t = trimmed;
  std::optional<std::int32_t> offset;
  if (t.ends_with('Z')) {
    t.remove_suffix(1);
    offset = 0;
  } else {
    const std::size_t tee = t.find('T');
    if (tee == std::string_view::npos) return std::nullopt;
    const std::size_t sign = t.find_last_of("+-");
    // The date has hyphens of its own, so only a sign after the "T" starts an offset.
    if (sign != std::string_view::npos && sign > tee) {
      const std::string_view rest = t.substr(sign + 1);
      const std::size_t colon = rest.find(':');
      // Without a colon, substr takes the whole rest: "+05" is five hours and zero minutes.
      auto hours = int32_of(rest.substr(0, colon));
      auto minutes = colon == std::string_view::npos ? std::optional<std::int32_t>(0) : int32_of(rest.substr(colon + 1));
      if (!hours || !minutes) return std::nullopt;
      // Computed in 64 bits, since hours may be any 32-bit number and the product would overflow.
      std::int64_t seconds = std::int64_t{*hours} * 3600 + std::int64_t{*minutes} * 60;
      // The sign covers hours and minutes together: "-03:30" is 12600 seconds, then -12600.
      if (t[sign] == '-') seconds = -seconds;
      // An offset of a day or more is dropped, yet the local time is kept; an unreadable one
      // refuses the whole clock above.
      if (seconds >= -86399 && seconds <= 86399) offset = static_cast<std::int32_t>(seconds);
      t = t.substr(0, sign);
    }
  }
  auto local = parse_local(t);
  if (!local) return std::nullopt;
  return CaptureClock{*local, offset};
}

Capture Capture::from_metadata(const json::Value& raw, const json::Value& formatted) {
  Capture c;
  auto make = text_of(formatted, "cameraMake");
  auto model = text_of(formatted, "cameraModel");
  if (make && model)
    c.camera = util::to_lower(*model).starts_with(util::to_lower(*make)) ? *model : *make + " " + *model;
  else if (make)
    c.camera = make;
  else
    c.camera = model;
  c.lens = text_of(formatted, "lens");
  c.title = text_of(formatted, "title");
  c.caption = text_of(formatted, "caption");
  // Kept from the narrowest place to the widest; missing levels leave no gap.
  for (std::string_view key : {"location", "city", "stateProvince", "country"})
    if (auto t = text_of(formatted, key)) c.place.push_back(std::move(*t));

  if (const json::Value* v = member(raw, "dateTimeOriginalISO8601"); v != nullptr && v->is_string())
    c.clock = parse_clock(v->get_ref<const std::string&>());

  if (const json::Value* gps = member(raw, "gps"); gps != nullptr && gps->is_object()) {
    auto lat = number_of(member(*gps, "latitude"));
    auto lon = number_of(member(*gps, "longitude"));
    // Exactly 0, 0 counts as no position; a single zero, on the equator or the prime meridian, is
    // kept.
    if (lat && lon && std::isfinite(*lat) && std::isfinite(*lon) && std::abs(*lat) <= 90 && std::abs(*lon) <= 180 &&
        !(*lat == 0 && *lon == 0))
      c.gps = std::pair{*lat, *lon};
  }

  c.focal_length = positive(raw, "focalLength");
  c.focal_length_35mm = positive(raw, "focalLength35mm");
  c.shutter_speed = positive(raw, "shutterSpeed");
  c.aperture = positive(raw, "aperture");
  c.iso = positive(raw, "isoSpeedRating");
  c.exposure_bias = finite(raw, "exposureBias");
  c.direction = finite(raw, "gpsImgDirection");
  if (const json::Value* v = member(raw, "flash"); v != nullptr && v->is_boolean()) c.flash = v->get<bool>();
  if (const json::Value* v = member(raw, "keywords"); v != nullptr && v->is_array())
    for (const json::Value& k : *v)
      if (k.is_string())
        if (std::string t = analysis_text::trim(k.get_ref<const std::string&>()); !t.empty())
          c.keywords.push_back(std::move(t));
  return c;
}

std::optional<Light> Capture::light() const {
  if (!gps || !clock) return std::nullopt;
  const auto [lat, lon] = *gps;
  Zone zone = Zone::of(lat, lon);
  // A recorded offset wins: 12:00 at +02:00 is 10:00 UTC. Without one, the clock is taken as the
  // local time of the zone at the GPS position.
  auto utc = clock->offset ? clock->local.plus_seconds(-*clock->offset) : zone.instant(clock->local);
  if (!utc) return std::nullopt;
  // Local time is that of the place, not the camera: 12:00 recorded at +00:00, where the zone is
  // nine hours ahead, becomes 21:00.
  auto local = utc->plus_seconds(zone.offset_at(*utc));
  if (!local) return std::nullopt;
  // The zone is moved out here, so its last use must stay above. The sun calls get UTC; 10800
  // seconds is three hours.
  return Light{std::move(zone), sun::nearest_event(*utc, std::chrono::seconds(10800), lat, lon),
               sun::position(*utc, lat, lon), *utc, *local};
}

std::optional<Date> Capture::date() const {
  // The day at the place comes first and can differ from the camera's own day, which serves when
  // light() gives nothing.
  if (auto l = light()) return l->local.date();
  if (clock) return clock->local.date();
  return std::nullopt;
}

}  // namespace tandel_core::capture
