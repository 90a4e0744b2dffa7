// Time zones by position (places on both sides of borders, islands by the date
// line, open sea) and wall-clock times through the system's tzdata.
#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <filesystem>
#include <set>

#include <zlib.h>

#include "capture/zone_rules.hpp"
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
      // Zones that keep today's clocks of a neighbour but not its history.
      {"Vevay", 38.7478, -85.0672, "America/Indiana/Vevay"},
      {"Center, North Dakota", 47.1164, -101.2996, "America/North_Dakota/Center"},
      {"New Salem", 46.845, -101.411, "America/North_Dakota/New_Salem"},
      {"Beulah", 47.2633, -101.7779, "America/North_Dakota/Beulah"},
      {"Metlakatla", 55.1292, -131.5722, "America/Metlakatla"},
      {"Palmer Station", -64.7743, -64.0531, "Antarctica/Palmer"},
      // Either side of the date line between the Diomedes, the border at about
      // 168.9769 W on this parallel; the points lie some 70 m from it.
      {"Little Diomede", 65.7580, -168.9530, "America/Nome"},
      {"Little Diomede, west of it", 65.76, -168.9755, "America/Nome"},
      {"Big Diomede, east of it", 65.76, -168.9785, "Asia/Anadyr"},
      {"Big Diomede", 65.7800, -169.0600, "Asia/Anadyr"},
      // Territorial waters belong to the land.
      {"Amsterdam Island", -37.83, 77.55, "Indian/Kerguelen"},
      {"10 km off Amsterdam Island", -37.83, 77.68, "Indian/Kerguelen"},
      {"Monaco", 43.7384, 7.4246, "Europe/Monaco"},
      {"Queen Maud Land", -80, -10, "Etc/UTC"},  // the boundary data's own zone there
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
      {-37.8, 83.3, 6, "at sea, nautical zone UTC+06:00"},  // 450 km from Amsterdam Island
      {-55, 172.5, 12, "at sea, nautical zone UTC+12:00"},  // the Southern Ocean south of New Zealand
      {-59, 172.5, 12, "at sea, nautical zone UTC+12:00"},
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

std::string deflate(const std::string& plain) {
  std::string packed(compressBound(plain.size()), '\0');
  uLongf size = packed.size();
  EXPECT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
                     plain.size()),
            Z_OK);
  packed.resize(size);
  return packed;
}

// A packed tree with the zones "Etc/Unknown" and "Europe/Berlin" and the given
// node count and 16-bit entries.
std::string tree(std::uint32_t nodes, std::initializer_list<std::uint16_t> entries) {
  std::string plain = "TZQ3";
  plain += '\x02';
  plain += '\0';
  plain += std::string("Etc/Unknown") + '\0' + "Europe/Berlin" + '\0';
  for (int i = 0; i < 4; ++i) plain += static_cast<char>(nodes >> (8 * i));
  for (std::uint16_t e : entries) {
    plain += static_cast<char>(e & 0xff);
    plain += static_cast<char>(e >> 8);
  }
  return deflate(plain);
}

TEST(ZoneTree, ReadsSmallTreesAndRefusesDamagedOnes) {
  // Root: north-west Berlin, north-east a node (all sea), south sea.
  auto two = ZoneTree::load(tree(2, {1, 0xffff, 0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(two);
  EXPECT_EQ(two->find(45, -90), "Europe/Berlin");
  EXPECT_EQ(two->find(45, 90), std::nullopt);
  EXPECT_EQ(two->find(-45, -90), std::nullopt);

  const struct {
    const char* what;
    std::string data;
  } damaged[] = {
      {"not deflated", "not deflated"},
      {"another magic", deflate(std::string("TZQ2") + std::string(6, '\0'))},
      {"a zone past the list", tree(1, {1, 2, 0, 0})},
      {"a node past the table", tree(1, {1, 0xffff, 0, 0})},
      {"a node pointing back at itself", tree(2, {0, 0, 0, 0, 0xffff, 0, 0, 0})},
      {"entries missing", tree(2, {1, 0xffff, 0, 0})},
      {"no nodes", tree(0, {})},
  };
  for (const auto& d : damaged) EXPECT_FALSE(ZoneTree::load(d.data)) << d.what;
  EXPECT_TRUE(ZoneTree::load());
}

// Every zone of the boundary data comes back somewhere: a quarter-degree scan finds
// all but the smallest, which must answer at a place of their own.
TEST(ZoneTree, EveryZoneOfTheBoundaryDataIsReturned) {
  const ZoneTree& t = ZoneTree::builtin();
  // The boundary data holds 419 zones (Etc/UTC in parts of Antarctica among
  // them); the tree keeps them all, after open sea.
  ASSERT_EQ(t.zones().size(), 420u);
  EXPECT_EQ(t.zones().front(), "Etc/Unknown");

  std::set<std::string, std::less<>> found;
  for (int v = -359; v < 360; ++v)
    for (int u = -720; u < 720; ++u)
      if (auto z = t.find(v / 4.0 + 0.125, u / 4.0 + 0.125)) found.emplace(*z);
  const struct {
    const char* zone;
    double lat, lon;
  } small[] = {
      {"Europe/Monaco", 43.7384, 7.4246},     {"Europe/San_Marino", 43.9424, 12.4578},
      {"Europe/Gibraltar", 36.1408, -5.3536}, {"Asia/Macau", 22.1987, 113.5439},
      {"Europe/Vaduz", 47.141, 9.5209},       {"Europe/Andorra", 42.5063, 1.5218},
      {"Europe/Luxembourg", 49.6116, 6.1319}, {"Asia/Bahrain", 26.0667, 50.5577},
      {"Europe/Vatican", 41.9029, 12.4534},   {"Europe/Busingen", 47.6967, 8.6906},
      {"Asia/Gaza", 31.5017, 34.4668},
  };
  for (const auto& s : small)
    if (!found.contains(s.zone)) {
      EXPECT_EQ(t.find(s.lat, s.lon), s.zone);
      found.emplace(s.zone);
    }
  std::vector<std::string> missing;
  for (const std::string& z : t.zones() | std::views::drop(1))
    if (!found.contains(z)) missing.push_back(z);
  EXPECT_TRUE(missing.empty()) << fmt::format("{}", fmt::join(missing, " "));
  // Every name the tree holds is one the system's zone files know.
  for (const std::string& z : t.zones() | std::views::drop(1)) EXPECT_TRUE(Zone::named(z)) << z;
}

TEST(OffsetText, SignHoursMinutes) {
  EXPECT_EQ(offset_text(0), "+00:00");
  EXPECT_EQ(offset_text(19800), "+05:30");
  EXPECT_EQ(offset_text(-10800), "-03:00");
  EXPECT_EQ(offset_text(-86399), "-23:59");
}

DateTime zone_time(int y, unsigned mo, unsigned d, unsigned h, unsigned mi) { return *DateTime::of(y, mo, d, h, mi, 0); }

TEST(ZoneInstant, GapsFoldsAndFixedZones) {
  const Zone berlin = *Zone::named("Europe/Berlin");
  const Zone new_york = *Zone::named("America/New_York");
  const Zone lord_howe = *Zone::named("Australia/Lord_Howe");
  const struct {
    const Zone* zone;
    DateTime local;
    DateTime utc;
  } cases[] = {
      {&berlin, zone_time(2024, 6, 5, 14, 0), zone_time(2024, 6, 5, 12, 0)},
      {&berlin, zone_time(2024, 3, 31, 2, 30), zone_time(2024, 3, 31, 1, 30)},   // gap: taken as 03:30 CEST
      {&berlin, zone_time(2024, 10, 27, 2, 30), zone_time(2024, 10, 27, 0, 30)},  // fold: the earlier, CEST
      {&new_york, zone_time(2024, 3, 10, 2, 30), zone_time(2024, 3, 10, 7, 30)},  // gap: 03:30 EDT
      {&new_york, zone_time(2024, 11, 3, 1, 30), zone_time(2024, 11, 3, 5, 30)},  // fold: the earlier, EDT
      {&lord_howe, zone_time(2024, 10, 6, 2, 15), zone_time(2024, 10, 5, 16, 15)},  // half-hour gap: 03:15 at +11
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.zone->instant(c.local), c.utc) << c.zone->describe() << " " << c.local.day_and_time();
  }
  EXPECT_EQ(Zone::fixed(-3 * 3600).instant(zone_time(2024, 1, 1, 22, 0)), zone_time(2024, 1, 2, 1, 0));
  EXPECT_EQ(Zone::fixed(3600).instant(*DateTime::of(DateTime::min_year, 1, 1, 0, 0, 0)), std::nullopt);
}

TEST(ZoneOffset, InForceAtTheInstant) {
  const Zone berlin = *Zone::named("Europe/Berlin");
  EXPECT_EQ(berlin.offset_at(zone_time(2024, 1, 15, 12, 0)), 3600);
  EXPECT_EQ(berlin.offset_at(zone_time(2024, 7, 15, 12, 0)), 7200);
  EXPECT_EQ(Zone::fixed(-7200).offset_at(zone_time(2024, 7, 15, 12, 0)), -7200);
  EXPECT_EQ(Zone::named("Nowhere/Atlantis"), std::nullopt);
  // Names reaching outside the zone folder are no zones.
  for (const char* bad : {"../zoneinfo/Europe/Berlin", "/etc/localtime", "Europe/./Berlin", "", "Europe//Berlin"})
    EXPECT_EQ(Zone::named(bad), std::nullopt) << bad;
}

// After the last transition a compiled file lists (2037 at most), the footer
// rule gives the offsets: summer time goes on in every later year.
TEST(ZoneOffset, AfterTheLastListedTransition) {
  const struct {
    const char* zone;
    DateTime utc;
    std::int32_t offset;
  } cases[] = {
      {"America/New_York", zone_time(2038, 7, 1, 12, 0), -4 * 3600},
      {"America/New_York", zone_time(2100, 7, 1, 12, 0), -4 * 3600},
      {"America/New_York", zone_time(2100, 1, 1, 12, 0), -5 * 3600},
      {"America/New_York", zone_time(2040, 3, 11, 6, 59), -5 * 3600},  // 01:59 EST, the second Sunday of March
      {"America/New_York", zone_time(2040, 3, 11, 7, 0), -4 * 3600},   // 03:00 EDT
      {"America/New_York", zone_time(2040, 11, 4, 5, 59), -4 * 3600},  // 01:59 EDT, the first Sunday of November
      {"America/New_York", zone_time(2040, 11, 4, 6, 0), -5 * 3600},   // 01:00 EST
      {"Australia/Sydney", zone_time(2040, 7, 1, 0, 0), 10 * 3600},
      {"Australia/Sydney", zone_time(2040, 1, 1, 0, 0), 11 * 3600},
      {"Europe/Berlin", zone_time(2050, 7, 15, 12, 0), 2 * 3600},
      {"Europe/Berlin", zone_time(2050, 12, 15, 12, 0), 3600},
      {"Europe/Berlin", zone_time(9999, 7, 15, 12, 0), 2 * 3600},
      {"America/Santiago", zone_time(2045, 1, 15, 12, 0), -3 * 3600},
      {"America/Santiago", zone_time(2045, 7, 15, 12, 0), -4 * 3600},
      {"Australia/Lord_Howe", zone_time(2045, 1, 15, 12, 0), 11 * 3600},  // half an hour of summer time
      {"Australia/Lord_Howe", zone_time(2045, 7, 15, 12, 0), 10 * 3600 + 1800},
      {"Asia/Tokyo", zone_time(2045, 7, 15, 12, 0), 9 * 3600},
      {"America/Nuuk", zone_time(2045, 7, 15, 12, 0), -1 * 3600},  // summer time from -02 since 2024
  };
  for (const auto& c : cases) {
    const auto zone = Zone::named(c.zone);
    ASSERT_TRUE(zone) << c.zone;
    EXPECT_EQ(zone->offset_at(c.utc), c.offset) << c.zone << " " << c.utc.day_and_time();
  }
  // Wall-clock times after 2037 follow the same rules, gaps and folds included.
  const Zone new_york = *Zone::named("America/New_York");
  const Zone sydney = *Zone::named("Australia/Sydney");
  EXPECT_EQ(new_york.instant(zone_time(2038, 7, 1, 12, 0)), zone_time(2038, 7, 1, 16, 0));
  EXPECT_EQ(new_york.instant(zone_time(2040, 3, 11, 2, 30)), zone_time(2040, 3, 11, 7, 30));  // gap: 03:30 EDT
  EXPECT_EQ(new_york.instant(zone_time(2040, 11, 4, 1, 30)), zone_time(2040, 11, 4, 5, 30));  // fold: the earlier, EDT
  EXPECT_EQ(sydney.instant(zone_time(2040, 7, 1, 10, 0)), zone_time(2040, 7, 1, 0, 0));
  // A photo of 2005 in Vevay, Indiana: no summer time there until 2006.
  const Zone vevay = Zone::of(38.7478, -85.0672);
  EXPECT_EQ(vevay.instant(zone_time(2005, 7, 1, 12, 0)), zone_time(2005, 7, 1, 17, 0));
  EXPECT_EQ(new_york.instant(zone_time(2005, 7, 1, 12, 0)), zone_time(2005, 7, 1, 16, 0));
}

// The footer rule alone must give what zic listed for the years both cover:
// for every zone of the tree, each transition from 2025 to the last listed one.
TEST(ZoneOffset, FooterRulesAgreeWithTheListedTransitions) {
  int checked = 0;
  for (const std::string& name : ZoneTree::builtin().zones() | std::views::drop(1)) {
    // Morocco's and Palestine's files list their Ramadan changes into the 2080s;
    // the footer says only what follows those.
    if (name == "Africa/Casablanca" || name == "Africa/El_Aaiun" || name == "Asia/Gaza" || name == "Asia/Hebron")
      continue;
    const ZoneRules* rules = ZoneRules::find(name);
    ASSERT_NE(rules, nullptr) << name;
    const auto& footer = rules->footer();
    ASSERT_TRUE(footer) << name;
    const auto last = rules->last_transition();
    const std::int64_t from = 1735689600;  // 2025-01-01
    if (!last || *last <= from) continue;
    // Both sides of every listed transition from 2025 on.
    ASSERT_EQ(footer->offset_at(*last), rules->offset_at(*last)) << name;
    for (std::int64_t t = from; t < *last;) {
      const auto change = footer->next_change(t);
      if (!change) break;  // no summer time: one offset throughout
      const std::int64_t next = *change;
      ASSERT_EQ(footer->offset_at(next - 1), rules->offset_at(next - 1)) << name << " at " << next - 1;
      ASSERT_EQ(footer->offset_at(next), rules->offset_at(next)) << name << " at " << next;
      t = next;
      ++checked;
    }
  }
  EXPECT_GT(checked, 1000);
}

TEST(PosixRule, ReadsTheForms) {
  const struct {
    const char* text;
    bool ok;
    std::int32_t std_offset;
    std::optional<std::int32_t> dst_offset;
  } cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0", true, -5 * 3600, -4 * 3600},
      {"<+0330>-3:30", true, 3 * 3600 + 1800, std::nullopt},
      {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", true, -3 * 3600, -2 * 3600},
      {"IST-1GMT0,M10.5.0,M3.5.0/1", true, 3600, 0},  // negative summer time
      {"EST5EDT,0/0,J365/25", true, -5 * 3600, -4 * 3600},  // summer time all year
      {"EST5EDT", true, -5 * 3600, -4 * 3600},            // the default rule
      {"UTC0", true, 0, std::nullopt},
      {"", false, 0, std::nullopt},
      {"E5", false, 0, std::nullopt},
      {"EST5EDT,M13.1.0,M11.1.0", false, 0, std::nullopt},
      {"EST5EDT,M3.2.0", false, 0, std::nullopt},
      {"EST5EDT,M3.2.0,M11.1.0x", false, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto r = PosixRule::parse(c.text);
    EXPECT_EQ(r.has_value(), c.ok) << c.text;
    if (!r || !c.ok) continue;
    EXPECT_EQ(r->std_offset, c.std_offset) << c.text;
    EXPECT_EQ(r->dst_offset, c.dst_offset) << c.text;
  }
  // Summer time all year: always the summer offset.
  const auto all_year = PosixRule::parse("EST5EDT,0/0,J365/25");
  for (std::int64_t t : {2208988800LL, 2224627200LL, 2240524800LL - 1}) EXPECT_EQ(all_year->offset_at(t), -4 * 3600);
  // Damaged zone files are no zones.
  EXPECT_FALSE(ZoneRules::parse(""));
  EXPECT_FALSE(ZoneRules::parse("TZif2" + std::string(50, '\0')));
}

}  // namespace
