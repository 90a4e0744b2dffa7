// Time zones by position (places on both sides of borders, islands by the date
// line, open sea) and wall-clock times through the system's tzdata.
#include <gtest/gtest.h>

#include <cmath>

#include <zlib.h>

#include "tandel_core/capture/zone.hpp"

namespace {

using namespace tandel_core::capture;

struct Place {
  const char* name;
  double lat, lon;
  const char* zone;  // nullptr: open sea
};

TEST(ZoneOf, KnownPlacesAndSea) {
  const Place places[] = {
      {"El Paso", 31.7587, -106.4869, "America/Denver"},
      {"Ciudad Juárez", 31.6904, -106.4245, "America/Ciudad_Juarez"},
      {"Kaliningrad", 54.7104, 20.4522, "Europe/Kaliningrad"},
      {"Vilnius", 54.6872, 25.2797, "Europe/Vilnius"},
      {"Lord Howe Island", -31.5553, 159.0821, "Australia/Lord_Howe"},
      {"Kiritimati", 1.8721, -157.4278, "Pacific/Kiritimati"},
      {"Apia", -13.8333, -171.7667, "Pacific/Apia"},
      {"Pago Pago", -14.2794, -170.7009, "Pacific/Pago_Pago"},
      {"Suva", -18.1416, 178.4419, "Pacific/Fiji"},
      {"Berlin", 52.52, 13.405, "Europe/Berlin"},
      {"Tokyo", 35.6762, 139.6503, "Asia/Tokyo"},
      {"New York", 40.7128, -74.006, "America/New_York"},
      {"Kolkata", 22.5726, 88.3639, "Asia/Kolkata"},
      {"Strasbourg", 48.5734, 7.7521, "Europe/Paris"},
      {"Kehl", 48.5729, 7.8157, "Europe/Berlin"},
  };
  for (const Place& p : places) {
    const Zone z = Zone::of(p.lat, p.lon);
    EXPECT_EQ(z.describe(), p.zone) << p.name;
    EXPECT_TRUE(std::holds_alternative<Zone::Named>(z.kind())) << p.name;
  }
}

TEST(ZoneOf, OpenSeaGetsTheNauticalZone) {
  const struct {
    double lat, lon;
    std::int32_t hours;
    const char* text;
  } cases[] = {
      {30, -40, -3, "at sea, nautical zone UTC-03:00"},
      {0, -37.5, -3, "at sea, nautical zone UTC-03:00"},  // -2.5 rounds away from zero
      {-40, 100, 7, "at sea, nautical zone UTC+07:00"},
      {-45, 0.5, 0, "at sea, nautical zone UTC+00:00"},
      {90, 10, 1, "at sea, nautical zone UTC+01:00"},  // the North Pole
  };
  for (const auto& c : cases) {
    const Zone z = Zone::of(c.lat, c.lon);
    EXPECT_EQ(z, Zone::fixed(c.hours * 3600)) << c.lat << "," << c.lon;
    EXPECT_EQ(z.describe(), c.text);
  }
}

TEST(ZoneOf, BadInputGivesAFixedZone) {
  EXPECT_EQ(Zone::of(std::nan(""), 10), Zone::fixed(3600));
  EXPECT_EQ(Zone::of(10, std::nan("")), Zone::fixed(0));
  EXPECT_EQ(Zone::of(10, 500), Zone::fixed(12 * 3600));
}

TEST(ZoneTree, RefusesDamagedData) {
  EXPECT_FALSE(ZoneTree::load("not deflated"));
  // A well-formed stream of the wrong content.
  std::string plain = "TZQ2";
  plain.append(6, '\0');
  std::string packed(compressBound(plain.size()), '\0');
  uLongf size = packed.size();
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
                     plain.size()),
            Z_OK);
  packed.resize(size);
  EXPECT_FALSE(ZoneTree::load(packed));
  EXPECT_TRUE(ZoneTree::load());
}

TEST(OffsetText, SignHoursMinutes) {
  EXPECT_EQ(offset_text(0), "+00:00");
  EXPECT_EQ(offset_text(19800), "+05:30");
  EXPECT_EQ(offset_text(-10800), "-03:00");
  EXPECT_EQ(offset_text(-86399), "-23:59");
}

DateTime at(int y, unsigned mo, unsigned d, unsigned h, unsigned mi) { return *DateTime::of(y, mo, d, h, mi, 0); }

TEST(ZoneInstant, GapsFoldsAndFixedZones) {
  const Zone berlin = *Zone::named("Europe/Berlin");
  const Zone new_york = *Zone::named("America/New_York");
  const Zone lord_howe = *Zone::named("Australia/Lord_Howe");
  const struct {
    const Zone* zone;
    DateTime local;
    DateTime utc;
  } cases[] = {
      {&berlin, at(2024, 6, 5, 14, 0), at(2024, 6, 5, 12, 0)},
      {&berlin, at(2024, 3, 31, 2, 30), at(2024, 3, 31, 1, 30)},   // gap: taken as 03:30 CEST
      {&berlin, at(2024, 10, 27, 2, 30), at(2024, 10, 27, 0, 30)},  // fold: the earlier, CEST
      {&new_york, at(2024, 3, 10, 2, 30), at(2024, 3, 10, 7, 30)},  // gap: 03:30 EDT
      {&new_york, at(2024, 11, 3, 1, 30), at(2024, 11, 3, 5, 30)},  // fold: the earlier, EDT
      {&lord_howe, at(2024, 10, 6, 2, 15), at(2024, 10, 5, 16, 15)},  // half-hour gap: 03:15 at +11
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.zone->instant(c.local), c.utc) << c.zone->describe() << " " << c.local.day_and_time();
  }
  EXPECT_EQ(Zone::fixed(-3 * 3600).instant(at(2024, 1, 1, 22, 0)), at(2024, 1, 2, 1, 0));
  EXPECT_EQ(Zone::fixed(3600).instant(*DateTime::of(DateTime::min_year, 1, 1, 0, 0, 0)), std::nullopt);
}

TEST(ZoneOffset, InForceAtTheInstant) {
  const Zone berlin = *Zone::named("Europe/Berlin");
  EXPECT_EQ(berlin.offset_at(at(2024, 1, 15, 12, 0)), 3600);
  EXPECT_EQ(berlin.offset_at(at(2024, 7, 15, 12, 0)), 7200);
  EXPECT_EQ(Zone::fixed(-7200).offset_at(at(2024, 7, 15, 12, 0)), -7200);
  EXPECT_EQ(Zone::named("Nowhere/Atlantis"), std::nullopt);
}

}  // namespace
