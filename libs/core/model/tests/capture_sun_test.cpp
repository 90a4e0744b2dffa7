// Sun position against a published worked example and invariants, and the
// nearest sunrise or sunset search around real crossings.
#include <gtest/gtest.h>

#include "tandel_core/capture/sun.hpp"

namespace {

using tandel_core::capture::DateTime;
using namespace tandel_core::sun;
using std::chrono::seconds;

DateTime at(int y, unsigned mo, unsigned d, unsigned h, unsigned mi, unsigned s = 0) {
  return *DateTime::of(y, mo, d, h, mi, s);
}

TEST(SunPosition, MatchesTheWorkedExampleOfMeeus) {
  // 1992 October 13, 0h: declination -7.785 degrees, equation of time 13.71 minutes.
  const DateTime t = at(1992, 10, 13, 0, 0);
  // At the North Pole the sun's elevation is its declination.
  EXPECT_NEAR(position(t, 90, 0).elevation, -7.785, 0.01);
  // At longitude 0 and midnight UTC the hour angle is equation of time / 4 - 180.
  EXPECT_NEAR((position(t, 0, 0).hour_angle + 180) * 4, 13.71, 0.05);
}

TEST(SunPosition, NoonElevationAndDirections) {
  // Berlin, 21 June 2024, near solar noon (about 11:08 UTC): 90 - 52.52 + 23.44.
  const SunPosition noon = position(at(2024, 6, 21, 11, 8), 52.52, 13.405);
  EXPECT_NEAR(noon.elevation, 60.92, 0.1);
  EXPECT_NEAR(noon.azimuth, 180, 2);
  EXPECT_GT(noon.apparent_elevation, noon.elevation);
  // Morning in the east with a negative hour angle, evening in the west with a positive one.
  const SunPosition morning = position(at(2024, 6, 21, 5, 0), 52.52, 13.405);
  EXPECT_LT(morning.hour_angle, 0);
  EXPECT_GT(morning.azimuth, 45);
  EXPECT_LT(morning.azimuth, 135);
  const SunPosition evening = position(at(2024, 6, 21, 17, 0), 52.52, 13.405);
  EXPECT_GT(evening.hour_angle, 0);
  EXPECT_GT(evening.azimuth, 225);
  EXPECT_LT(evening.azimuth, 315);
}

TEST(SunPosition, HourAngleFollowsSolarTimeAtEveryLongitude) {
  // 09:00 and 15:00 mean solar time at each longitude: the UTC hour shifts by longitude / 15.
  for (double lon : {-179.5, -120.0, -45.0, 0.0, 60.0, 139.7, 179.5}) {
    const auto noon_utc = static_cast<std::int64_t>((12 - lon / 15) * 3600);
    const DateTime day = at(2024, 3, 20, 0, 0);
    const SunPosition am = position(*day.plus_seconds(noon_utc - 3 * 3600), 10, lon);
    const SunPosition pm = position(*day.plus_seconds(noon_utc + 3 * 3600), 10, lon);
    EXPECT_LT(am.hour_angle, 0) << lon;
    EXPECT_GT(pm.hour_angle, 0) << lon;
    EXPECT_GE(am.azimuth, 0);
    EXPECT_LT(pm.azimuth, 360);
  }
}

TEST(SunPosition, AzimuthIs180AtThePoles) {
  for (double lat : {90.0, -90.0}) EXPECT_DOUBLE_EQ(position(at(2024, 6, 21, 12, 0), lat, 0).azimuth, 180);
}

TEST(SunPosition, RefractionLiftsTheSunNearTheHorizon) {
  // Find a moment near sunset in Berlin and compare the two elevations.
  DateTime t = at(2024, 6, 5, 19, 0);
  SunPosition p = position(t, 52.52, 13.405);
  while (p.elevation > 0.5) {
    t = *t.plus_seconds(60);
    p = position(t, 52.52, 13.405);
  }
  EXPECT_NEAR(p.apparent_elevation - p.elevation, 0.45, 0.15);
}

// The first minute from `from` at which the sun's state flips (the later minute of the pair).
DateTime crossing(DateTime from, double lat, double lon) {
  bool up = position(from, lat, lon).elevation > horizon;
  for (;;) {
    DateTime next = *from.plus_seconds(60);
    if ((position(next, lat, lon).elevation > horizon) != up) return next;
    from = next;
  }
}

TEST(SunEvents, WindowEdgesAndTheInstantItself) {
  const double lat = 52.52, lon = 13.405;
  const DateTime sunset = crossing(at(2024, 6, 5, 12, 0), lat, lon);  // down from this minute on
  const auto minutes = [&](std::int64_t m) { return *sunset.plus_seconds(m * 60); };
  const auto three_hours = seconds(10800);

  EXPECT_EQ(nearest_event(minutes(-180), three_hours, lat, lon), (NearestEvent{SunEvent::Sunset, 180}));
  EXPECT_EQ(nearest_event(minutes(-181), three_hours, lat, lon), std::nullopt);
  EXPECT_EQ(nearest_event(minutes(0), three_hours, lat, lon), (NearestEvent{SunEvent::Sunset, 0}));
  EXPECT_EQ(nearest_event(minutes(-1), three_hours, lat, lon), (NearestEvent{SunEvent::Sunset, 1}));
  EXPECT_EQ(nearest_event(minutes(179), three_hours, lat, lon), (NearestEvent{SunEvent::Sunset, -179}));
  EXPECT_EQ(nearest_event(minutes(180), three_hours, lat, lon), std::nullopt);
  // A window that is cut to whole minutes, and one that is negative.
  EXPECT_EQ(nearest_event(minutes(-2), seconds(119), lat, lon), std::nullopt);
  EXPECT_EQ(nearest_event(minutes(-2), seconds(120), lat, lon), (NearestEvent{SunEvent::Sunset, 2}));
  EXPECT_EQ(nearest_event(minutes(0), seconds(-60), lat, lon), std::nullopt);

  const DateTime sunrise = crossing(at(2024, 6, 6, 0, 0), lat, lon);
  EXPECT_EQ(nearest_event(*sunrise.plus_seconds(-600), three_hours, lat, lon), (NearestEvent{SunEvent::Sunrise, 10}));
  EXPECT_EQ(nearest_event(*sunrise.plus_seconds(600), three_hours, lat, lon), (NearestEvent{SunEvent::Sunrise, -10}));
}

TEST(SunEvents, NoneInPolarDayAndNight) {
  // Tromsø at midsummer and midwinter.
  EXPECT_EQ(nearest_event(at(2024, 6, 21, 23, 0), seconds(10800), 69.65, 18.96), std::nullopt);
  EXPECT_EQ(nearest_event(at(2024, 12, 21, 12, 0), seconds(10800), 69.65, 18.96), std::nullopt);
}

TEST(SunEvents, NoneWhenTheSearchLeavesTheDateRange) {
  const DateTime end = at(DateTime::max_year, 12, 31, 23, 0);
  EXPECT_EQ(nearest_event(end, seconds(10800), 0, 0), std::nullopt);
}

}  // namespace
