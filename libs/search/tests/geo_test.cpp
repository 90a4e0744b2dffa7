// The gazetteer: reading the table, the reverse lookup on small tables that
// show each rule, and the table the program carries.
#include "tandel_search/geo.hpp"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

namespace geo = tandel_search::geo;
using geo::PlaceNames;

// Rows of a tiny table; see each test for what the places are for.
constexpr const char* tiny =
    "C\tFJ\tFiji\n"
    "C\tDE\tGermany\n"
    "C\tAQ\tAntarctica\n"
    "A\tDE.02\tBavaria\n"
    "A\tDE.07\tNorth Rhine-Westphalia\r\n"
    "P\t-89.9500\t10.0000\tSouth Camp\tAQ\t\t0\n"
    "P\t10.0000\t179.7000\tWest Isle\tFJ\t\t0\n"
    "P\t10.0000\t-179.9500\tEast Isle\tFJ\t\t0\n"
    "P\t20.5000\t30.0625\tTie East\tFJ\t\t0\n"
    "P\t20.5000\t29.9375\tTie West\tFJ\t\t0\n"
    "P\t20.5000\t40.2500\tSame First\tFJ\t\t0\n"
    "P\t20.5000\t40.2500\tSame Second\tFJ\t\t1\n"
    "P\t49.7500\t10.0000\tBigtown\tDE\t02\t1\n"
    "P\t50.1000\t12.0000\tOtherbig\tDE\t07\t1\n"
    "P\t50.1350\t12.0000\tHamlet\tDE\t07\t0\n"
    "P\t50.2248\t10.0000\tFarvillage\tDE\t02\t0\n"
    "P\t60.0000\t20.0000\tLonely\tDE\t\t0\n"
    "P\t88.5000\t6.0000\tPole Station\tAQ\t\t0\n";

// Parsed on first use and shared by the tests, which only read it. A mistake in the table throws
// with the parser's message.
const geo::Places& tiny_places() {
  static const geo::Places p = [] {
    auto r = geo::parse(tiny);
    if (!r) throw std::runtime_error(r.error());
    return std::move(*r);
  }();
  return p;
}

// Great-circle distance in kilometres by the haversine formula, with 12742 as twice an Earth
// radius of 6371 km. One degree of latitude comes to about 111.2 km, so 0.2248 degrees is 25 km.
double km(double lat1, double lon1, double lat2, double lon2) {
  const double r = M_PI / 180;
  const double a = std::pow(std::sin((lat2 - lat1) * r / 2), 2) +
                   std::cos(lat1 * r) * std::cos(lat2 * r) * std::pow(std::sin((lon2 - lon1) * r / 2), 2);
  return 12742 * std::asin(std::sqrt(a));
}

TEST(GeoParse, ReadsRowsAndGrid) {
  const auto& p = tiny_places();
  ASSERT_EQ(p.places.size(), 13u);
  EXPECT_EQ(p.countries, (std::vector<std::string>{"Fiji", "Germany", "Antarctica"}));
  // The second region's row ends in a carriage return and a line feed, and neither may end up in
  // the name.
  EXPECT_EQ(p.regions, (std::vector<std::string>{"Bavaria", "North Rhine-Westphalia"}));
  // Places keep the file's order, so index 7 is the eighth `P` row. Its country and region are
  // indexes into the two lists above: 1 is Germany, 0 is Bavaria.
  const auto& big = p.places[7];
  EXPECT_EQ(big.name, "Bigtown");
  EXPECT_FLOAT_EQ(big.lat, 49.75f);
  EXPECT_EQ(big.country, 1);
  EXPECT_EQ(big.region, 0);
  EXPECT_TRUE(big.major);
  // A blank region field needs a value of its own, because 0 is already a real region.
  EXPECT_EQ(p.places[0].region, geo::no_region);
  // East Isle (-179.95) sits in the last-but-wrapped cell -180, row 10.
  const auto cell = geo::Grid::cell(10, -180);
  // A cell's members run from `start[cell]` up to `start[cell + 1]`, and each member is an index
  // into `places`; 2 is East Isle. West Isle, at 179.7, lies in another column, so this cell holds
  // one place.
  ASSERT_EQ(p.grid.start[cell + 1] - p.grid.start[cell], 1u);
  EXPECT_EQ(p.grid.members[p.grid.start[cell]], 2u);
}

TEST(GeoParse, FirstProblemInTheLoadersWords) {
  // A message is the problem, a colon and the whole offending row, except for text that is not
  // UTF-8. Parsing is strict: a trailing blank in a number, a lower-case row letter, an empty row
  // in the middle or one field too many each refuse the table.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"C\tDE\tGermany\nP\tx\t1\tA\tDE\t\t0\n", "bad latitude: P\tx\t1\tA\tDE\t\t0"},
      {"C\tDE\tGermany\nP\t1\t\tA\tDE\t\t0\n", "bad longitude: P\t1\t\tA\tDE\t\t0"},
      {"C\tDE\tGermany\nP\t1\t2 \tA\tDE\t\t0\n", "bad longitude: P\t1\t2 \tA\tDE\t\t0"},
      {"P\t1\t2\tA\tDE\t\t0\n", "unknown country: P\t1\t2\tA\tDE\t\t0"},
      {"C\tDE\tGermany\nA\tFR.01\tX\nP\t1\t2\tA\tDE\t01\t0\n", "unknown state: P\t1\t2\tA\tDE\t01\t0"},
      // The region is resolved with the place's own country.
      {"C\tDE\tGermany\nC\tFR\tFrance\nA\tFR.01\tX\nP\t1\t2\tA\tDE\t01\t0\n", "unknown state: P\t1\t2\tA\tDE\t01\t0"},
      {"C\tDE\n", "unreadable line: C\tDE"},
      {"c\tDE\tGermany\n", "unreadable line: c\tDE\tGermany"},
      {"C\tDE\tGermany\n\nC\tFR\tFrance\n", "unreadable line: "},
      {"C\tDE\tGermany\nP\t1\t2\tA\tDE\t\t0\textra\n", "unreadable line: P\t1\t2\tA\tDE\t\t0\textra"},
      {"C\tDE\tGer\xff\n", "not UTF-8 text"},
  };
  for (const auto& c : cases) {
    auto r = geo::parse(c.text);
    ASSERT_FALSE(r.has_value()) << c.text;
    EXPECT_EQ(r.error(), c.error);
  }
  // No final line feed and an empty table are both fine.
  EXPECT_TRUE(geo::parse("C\tDE\tGermany").has_value());
  EXPECT_TRUE(geo::parse("").has_value());
}

TEST(GeoParse, GzipStream) {
  std::string text(tiny);
  // `compressBound` allows for zlib's own small wrapper; the extra 64 bytes leave room for the
  // larger gzip header and trailer, so one `deflate` call can finish.
  std::string gz(compressBound(static_cast<uLong>(text.size())) + 64, '\0');
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip wrapper instead of its own.
  ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  z.next_in = reinterpret_cast<Bytef*>(text.data());
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(gz.data());
  z.avail_out = static_cast<uInt>(gz.size());
  ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  // Cuts off the unused zero bytes, which would otherwise follow the end of the stream.
  gz.resize(z.total_out);
  deflateEnd(&z);

  auto p = geo::parse_gzip(gz);
  ASSERT_TRUE(p.has_value()) << p.error();
  EXPECT_EQ(p->places.size(), 13u);
  // A gzip trailer is 8 bytes long, so losing 9 also cuts into the compressed data. The next check
  // passes plain text, which has no gzip header.
  EXPECT_FALSE(geo::parse_gzip(gz.substr(0, gz.size() - 9)).has_value());
  EXPECT_FALSE(geo::parse_gzip(text).has_value());
}

TEST(GeoLookup, RulesOnATinyTable) {
  const auto& p = tiny_places();
  // The nearest place is named within 20 km, the nearest major one within 30 km, and beyond 100 km
  // there is no answer. At 50, 10 Farvillage is 25 km off and goes unnamed, while Bigtown at 27.8
  // km is named. In the western tie both places are exactly 0.0625 degrees away, and the one
  // listed later wins because its cell lies further west.
  const struct {
    const char* what;
    double lat, lon;
    std::optional<PlaceNames> out;
  } cases[] = {
      {"the null island", 0, 0, std::nullopt},
      {"latitude past the pole", 91, 10, std::nullopt},
      {"longitude past the antimeridian", 10, 180.5, std::nullopt},
      {"not a number", NAN, 10, std::nullopt},
      {"nothing within 100 km", 30, 30, std::nullopt},
      {"cells wrap at the antimeridian", 10, 179.95, PlaceNames{{"East Isle"}, std::nullopt, "Fiji"}},
      {"the western cell wins a tie", 20.5, 30, PlaceNames{{"Tie West"}, std::nullopt, "Fiji"}},
      // A major place listed after an equally near one is still the nearest major.
      {"file order wins a tie", 20.5, 40.3125, PlaceNames{{"Same First", "Same Second"}, std::nullopt, "Fiji"}},
      {"nearest 25 km, major 28 km", 50, 10, PlaceNames{{"Bigtown"}, "Bavaria", "Germany"}},
      {"the nearest is the major place: named once", 50, 12, PlaceNames{{"Otherbig"}, "North Rhine-Westphalia", "Germany"}},
      {"nearest beyond 20 km, no major", 59.8, 20, PlaceNames{{}, std::nullopt, "Germany"}},
      {"near the pole the row widens", 88.5, 0, PlaceNames{{"Pole Station"}, std::nullopt, "Antarctica"}},
      {"the south pole is a position", -90, 0, PlaceNames{{"South Camp"}, std::nullopt, "Antarctica"}},
  };
  for (const auto& c : cases) EXPECT_EQ(geo::lookup_in(p, c.lat, c.lon), c.out) << c.what;

  // The distances the cases above rely on.
  EXPECT_NEAR(km(50, 10, 50.2248, 10), 25, 0.1);
  EXPECT_NEAR(km(50, 10, 49.75, 10), 27.8, 0.1);
  // West Isle is about 27 km away, too far to be named. A lookup that did not wrap to East Isle,
  // about 11 km off across the line, would therefore return Fiji without a name.
  EXPECT_GT(km(10, 179.95, 10, 179.7), 20);
  // Six degrees of longitude shrink to about 17.5 km at this latitude, so a search of only the
  // neighbouring one-degree columns would miss the station.
  EXPECT_LT(km(88.5, 0, 88.5, 6), 20);
}

// The village passes the 20 km rule and the town the 30 km rule, so both names come back, the
// nearest first. The rows leave the region field blank, hence no region.
TEST(GeoLookup, VillageAndMajorTownBothNamedVillageFirst) {
  auto p = geo::parse(
      "C\tIT\tItaly\n"
      "P\t45.1350\t9.0000\tBorgo\tIT\t\t0\n"
      "P\t44.7750\t9.0000\tCitta\tIT\t\t1\n");
  ASSERT_TRUE(p.has_value());
  // 15 km to the village, 25 km to the town.
  EXPECT_EQ(geo::lookup_in(*p, 45, 9), (PlaceNames{{"Borgo", "Citta"}, std::nullopt, "Italy"}));
  // The nearest place is itself the nearest major one: named once.
  EXPECT_EQ(geo::lookup_in(*p, 44.8, 9), (PlaceNames{{"Citta"}, std::nullopt, "Italy"}));
}

TEST(GeoWords, FoldsAndSplits) {
  // Accents go and letters become lower case, in Greek too, where the final sigma keeps its form.
  // Blanks, hyphens, underscores and signs split words without leaving empty ones, and a number is
  // a word of its own.
  const struct {
    const char* in;
    std::vector<std::string> out;
  } cases[] = {
      {"Saint-Étienne", {"saint", "etienne"}},
      {"Zürich", {"zurich"}},
      {"", {}},
      {"New  York!", {"new", "york"}},
      {"ÅLESUND", {"alesund"}},
      {"Hà Nội", {"ha", "noi"}},
      {"Sankt Pölten 2", {"sankt", "polten", "2"}},
      {"Ὀδυσσεύς", {"οδυσσευς"}},
      {"São_Paulo", {"sao", "paulo"}},
  };
  for (const auto& c : cases) EXPECT_EQ(geo::words(c.in), c.out) << c.in;
}

TEST(GeoBuiltIn, TheShippedTable) {
  const auto& p = geo::places();
  EXPECT_GT(p.places.size(), 100000u);
  // An exact count, so a new table with more or fewer countries needs this number changed with it.
  EXPECT_EQ(p.countries.size(), 246u);
  EXPECT_EQ(&p, &geo::places());  // loaded once

  auto lisbon = geo::lookup(38.7223, -9.1393);
  ASSERT_TRUE(lisbon.has_value());
  ASSERT_FALSE(lisbon->names.empty());
  EXPECT_EQ(lisbon->names[0], "Lisbon");
  EXPECT_EQ(lisbon->country, "Portugal");

  auto pristina = geo::lookup(42.6629, 21.1655);
  ASSERT_TRUE(pristina.has_value());
  EXPECT_EQ(pristina->country, "Kosovo");

  EXPECT_EQ(geo::lookup(0, 0), std::nullopt);
  // The position itself is valid, as the tiny table's South Camp shows; here the answer is empty
  // because no listed place is within reach.
  EXPECT_EQ(geo::lookup(-90, 0), std::nullopt);
  EXPECT_EQ(geo::lookup(91, 10), std::nullopt);
  EXPECT_EQ(geo::lookup(30, -40), std::nullopt);  // mid-Atlantic

  // Places come south to north.
  for (std::size_t i = 1; i < p.places.size(); ++i) ASSERT_LE(p.places[i - 1].lat, p.places[i].lat) << i;
}

// The lookup's rules applied to every place of the table, in file order.
std::optional<PlaceNames> full_scan(const geo::Places& p, double lat, double lon) {
  std::optional<std::size_t> nearest, major;
  double dn = 0, dm = 0;
  for (std::size_t i = 0; i < p.places.size(); ++i) {
    const double d = km(lat, lon, p.places[i].lat, p.places[i].lon);
    // The strict comparison keeps the earlier place on a tie, for the nearest and the major one
    // alike.
    if (!nearest || d < dn) nearest = i, dn = d;
    if (p.places[i].major && (!major || d < dm)) major = i, dm = d;
  }
  if (!nearest || dn > 100) return std::nullopt;
  PlaceNames out;
  if (dn <= 20) out.names.push_back(p.places[*nearest].name);
  // Compares names, not indexes, so a major place with the same name as the nearest is not listed
  // twice.
  if (major && dm <= 30 && (out.names.empty() || out.names[0] != p.places[*major].name))
    out.names.push_back(p.places[*major].name);
  // Region and country come from the nearest place even when it is too far to be named and only
  // the major one is.
  if (p.places[*nearest].region != geo::no_region) out.region = p.regions[p.places[*nearest].region];
  out.country = p.countries[p.places[*nearest].country];
  return out;
}

TEST(GeoBuiltIn, GridLookupFindsWhatAFullScanFinds) {
  const auto& p = geo::places();
  std::uint64_t state = 38;
  const auto unit = [&] {
    // A linear congruential step in unsigned 64-bit arithmetic, where overflow simply wraps. With
    // the fixed seed every run checks the same positions.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The top 53 bits scaled by 2 to the power -53 give a value from 0 up to but not including 1,
    // so the index computed from it below stays inside the table.
    return static_cast<double>(state >> 11) * 0x1.0p-53;
  };
  for (int i = 0; i < 400; ++i) {
    const auto& near = p.places[static_cast<std::size_t>(unit() * static_cast<double>(p.places.size()))];
    // Moves up to 0.75 degrees from a listed place, about 83 km north or south, so samples can
    // fall on either side of the 20 and 30 km limits. Places beyond the clamp are sampled at
    // latitude 70 or -70.
    const double lat = std::clamp(near.lat + (unit() - 0.5) * 1.5, -70.0, 70.0);
    const double lon = std::clamp(near.lon + (unit() - 0.5) * 1.5, -180.0, 180.0);
    ASSERT_EQ(geo::lookup(lat, lon), full_scan(p, lat, lon)) << lat << ", " << lon;
  }
}

}  // namespace
