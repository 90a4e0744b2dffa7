// Solar position by the NOAA solar-calculator method (after Meeus), with NOAA's
// refraction correction, and a minute-by-minute search for sunrise and sunset.
#include "tandel_core/capture/sun.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tandel_core::sun {
namespace {

// Works out where the sun stands for a UTC instant and a place, and which horizon crossing lies
// closest to that instant. position goes from time to declination and hour angle, and from those
// to elevation and azimuth, with angles in degrees throughout and east longitudes positive.
// nearest_event calls it for whole-minute steps outward from the instant and compares neighbouring
// results. Nothing is kept between calls.
constexpr double deg = std::numbers::pi / 180.0;

double sin_d(double x) { return std::sin(x * deg); }
double cos_d(double x) { return std::cos(x * deg); }
double tan_d(double x) { return std::tan(x * deg); }

// Gives a result from 0 up to m even for negative input, as for instants before 1970, where fmod
// alone would return a negative remainder.
double positive_mod(double x, double m) {
  double r = std::fmod(x, m);
  return r < 0 ? r + m : r;
}

// Refraction in arc-seconds for a geometric elevation in degrees.
double refraction(double e) {
  if (e > 85) return 0;
  if (e > 5) {
    const double t = tan_d(e);
    return 58.1 / t - 0.07 / (t * t * t) + 0.000086 / std::pow(t, 5);
  }
  if (e > -0.575) return 1735 + e * (-518.2 + e * (103.4 + e * (-12.79 + e * 0.711)));
  // The tangent is negative down here, so the minus sign keeps the correction upward.
  return -20.772 / tan_d(e);
}

}  // namespace

SunPosition position(const capture::DateTime& utc, double latitude, double longitude) {
  const double t = static_cast<double>(utc.seconds()) + utc.nanos() / 1e9;
  // Julian date of the instant; zero seconds gives 2440587.5, the start of 1970. The next line
  // turns it into Julian centuries from J2000.
  const double jd = t / 86400 + 2440587.5;
  const double jc = (jd - 2451545) / 36525;

  const double mean_long = positive_mod(280.46646 + jc * (36000.76983 + jc * 0.0003032), 360);
  const double mean_anom = 357.52911 + jc * (35999.05029 - 0.0001537 * jc);
  const double ecc = 0.016708634 - jc * (0.000042037 + 0.0000001267 * jc);
  const double centre = sin_d(mean_anom) * (1.914602 - jc * (0.004817 + 0.000014 * jc)) +
                        sin_d(2 * mean_anom) * (0.019993 - 0.000101 * jc) + sin_d(3 * mean_anom) * 0.000289;
  const double true_long = mean_long + centre;
  const double omega = 125.04 - 1934.136 * jc;
  const double app_long = true_long - 0.00569 - 0.00478 * sin_d(omega);
  const double mean_obliq = 23 + (26 + (21.448 - jc * (46.815 + jc * (0.00059 - jc * 0.001813))) / 60) / 60;
  const double obliq = mean_obliq + 0.00256 * cos_d(omega);
  const double decl = std::asin(sin_d(obliq) * sin_d(app_long)) / deg;
  const double y = tan_d(obliq / 2) * tan_d(obliq / 2);
  const double eq_time =
      4 / deg *
      (y * sin_d(2 * mean_long) - 2 * ecc * sin_d(mean_anom) + 4 * ecc * y * sin_d(mean_anom) * cos_d(2 * mean_long) -
       0.5 * y * y * sin_d(4 * mean_long) - 1.25 * ecc * ecc * sin_d(2 * mean_anom));

  const double minutes = positive_mod(t, 86400) / 60;
  // The sun crosses one degree of longitude in four minutes. Solar noon, minute 720, gives hour
  // angle 0, and mornings come out negative.
  const double solar_time = positive_mod(minutes + eq_time + 4 * longitude, 1440);
  const double hour_angle = solar_time / 4 - 180;

  // Rounding could push the cosine just past 1, and acos would then return NaN.
  const double cos_zenith = std::clamp(
      sin_d(latitude) * sin_d(decl) + cos_d(latitude) * cos_d(decl) * cos_d(hour_angle), -1.0, 1.0);
  const double zenith = std::acos(cos_zenith) / deg;
  const double elevation = 90 - zenith;

  double azimuth = 180;
  const double d = sin_d(zenith) * cos_d(latitude);
  // At a pole, or with the sun straight overhead, the divisor vanishes and the azimuth stays at
  // 180.
  if (std::abs(d) >= 1e-12) {
    const double x = std::clamp((sin_d(latitude) * cos_d(zenith) - sin_d(decl)) / d, -1.0, 1.0);
    const double a = std::acos(x) / deg;
    // acos yields only 0 to 180, measured from south, so the hour angle picks the side: 90 becomes
    // 270 in the afternoon and 90 in the morning.
    azimuth = hour_angle > 0 ? std::fmod(a + 180, 360) : std::fmod(540 - a, 360);
    if (azimuth < 0) azimuth += 360;
  }

  return {elevation + refraction(elevation) / 3600, elevation, azimuth, hour_angle};
}

std::optional<NearestEvent> nearest_event(const capture::DateTime& utc, std::chrono::nanoseconds window,
                                          double latitude, double longitude) {
  const std::int64_t whole_minutes =
      std::chrono::duration_cast<std::chrono::minutes>(std::chrono::duration_cast<std::chrono::seconds>(window))
          .count();
  // Whether the sun is up `m` minutes from the instant; none outside the date range.
  auto up = [&](std::int64_t m) -> std::optional<bool> {
    auto at = utc.plus_seconds(m * 60);
    if (!at) return std::nullopt;
    return position(*at, latitude, longitude).elevation > horizon;
  };
  // Searches both ways at once, the later minute first, so the first change found is the nearest.
  // The minute reported is the later one of the pair that differs: a sunrise between minutes 11
  // and 12 gives 12, one between -12 and -11 gives -11.
  for (std::int64_t k = 0; k <= whole_minutes; ++k) {
    if (k + 1 <= whole_minutes) {
      auto now = up(k), later = up(k + 1);
      if (!now || !later) return std::nullopt;
      if (*now != *later) return NearestEvent{*later ? SunEvent::Sunrise : SunEvent::Sunset, k + 1};
    }
    if (-k - 1 >= -whole_minutes) {
      auto earlier = up(-k - 1), now = up(-k);
      if (!earlier || !now) return std::nullopt;
      if (*earlier != *now) return NearestEvent{*now ? SunEvent::Sunrise : SunEvent::Sunset, -k};
    }
  }
  return std::nullopt;
}

}  // namespace tandel_core::sun
