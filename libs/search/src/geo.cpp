// The gazetteer: reading the built-in place table into a one-degree grid, and
// the reverse lookup over the cells around a position.
#include "tandel_search/geo.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <numbers>
#include <unordered_map>

#include <fmt/format.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <zlib.h>

#include "tandel_base/utf8.hpp"
#include "tandel_search/text.hpp"

// The packed table, included by the generated places_data.cpp.
extern "C" const unsigned char tandel_places_begin[];
// One past the last packed byte; places() gets the table's length by subtracting the two
// addresses.
extern "C" const unsigned char tandel_places_end[];

namespace tandel_search::geo {

namespace {

// With the diameter, a distance d spans the half angle d / diameter_km, which both chord_of_km and
// the haversine below work with.
constexpr double diameter_km = 12742.0;

std::optional<double> read_double(std::string_view s) {
  // from_chars takes no leading plus, so one is removed; "+-1" and "++1" keep theirs and are
  // refused.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole field must be used up: "1.5x" gives none.
  if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

int lat_cell(double lat) {
  if (std::isnan(lat)) return 0;
  // Rounds down rather than towards zero, so -0.5 belongs to cell -1. The clamp comes before the
  // cast because converting an out-of-range double to int is undefined.
  return static_cast<int>(std::clamp(std::floor(lat), -32768.0, 32767.0));
}

int lon_cell(double lon) {
  if (!std::isfinite(lon)) return 0;
  // Brings any finite longitude into -180 to 179: 180.0 gives -180, and 190.5 gives 370, then 10,
  // then -170. fmod keeps the sign of its input, hence the correction on the next line.
  double m = std::fmod(std::floor(lon) + 180.0, 360.0);
  if (m < 0) m += 360.0;
  return static_cast<int>(m) - 180;
}

// A position as a vector on the unit sphere, so that the distance between two of them is the
// chord.
Grid::Point point(double lat, double lon) {
  constexpr double rad = std::numbers::pi / 180;
  const double c = std::cos(lat * rad);
  return {c * std::cos(lon * rad), c * std::sin(lon * rad), std::sin(lat * rad)};
}

// The straight line through the sphere for a great-circle distance.
double chord_of_km(double km) { return 2 * std::sin(km / diameter_km); }

// The second modulo handles negative remainders: -181 gives -1, then 359, then 179.
int wrap(int lon_cell) { return ((lon_cell + 180) % 360 + 360) % 360 - 180; }

// Keeps empty fields, which parse needs for a place without a state. An empty line gives one empty
// field, which parse refuses. The views point into the caller's text.
std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

std::expected<std::string, std::string> gunzip(std::string_view in) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib accept a gzip wrapper only.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return std::unexpected("zlib could not start");
  std::string out;
  out.resize(std::max<std::size_t>(in.size() * 4, 1 << 16));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  int rc = Z_OK;
  while (rc == Z_OK) {
    // Doubles a full buffer before each call. The output pointer is then worked out afresh, as
    // resizing may move the buffer.
    if (z.total_out == out.size()) out.resize(out.size() * 2);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + z.total_out);
    z.avail_out = static_cast<uInt>(out.size() - z.total_out);
    rc = ::inflate(&z, Z_NO_FLUSH);
    // No progress with room to write and no input left means a truncated stream; rc stays an error
    // and is refused below.
    if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
    if (rc == Z_BUF_ERROR) rc = Z_OK;  // the output was full
  }
  out.resize(z.total_out);
  inflateEnd(&z);
  if (rc != Z_STREAM_END) return std::unexpected("not a complete gzip stream");
  return out;
}

}  // namespace

// Reads tab-separated lines: "C" and "A" name a country or a state by code, "P" is a place. A
// place finds its codes in the maps filled so far, so "C" and "A" lines must come before the
// places that use them. The first bad line ends the whole reading.
std::expected<Places, std::string> parse(std::string_view text) {
  if (!tandel_base::utf8::valid(text)) return std::unexpected("not UTF-8 text");
  Places out;
  std::unordered_map<std::string, std::uint16_t> country_of;
  std::unordered_map<std::string, std::uint16_t> region_of;
  std::vector<std::size_t> cell_of;  // per place; SIZE_MAX when no lookup can reach it
  const std::size_t cells = static_cast<std::size_t>(Grid::rows) * Grid::columns;

  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const auto f = fields_of(line);
    if (f.size() == 7 && f[0] == "P") {
      const auto lat = read_double(f[1]);
      if (!lat) return std::unexpected(fmt::format("bad latitude: {}", line));
      const auto lon = read_double(f[2]);
      if (!lon) return std::unexpected(fmt::format("bad longitude: {}", line));
      const auto c = country_of.find(std::string(f[4]));
      if (c == country_of.end()) return std::unexpected(fmt::format("unknown country: {}", line));
      std::uint16_t region = no_region;
      if (!f[5].empty()) {
        // States are keyed by country and state code together, so "AU" and "02" look for an "A"
        // line with the code "AU.02".
        const auto r = region_of.find(fmt::format("{}.{}", f[4], f[5]));
        if (r == region_of.end()) return std::unexpected(fmt::format("unknown state: {}", line));
        region = r->second;
      }
      const int row = lat_cell(*lat);
      // Pushed in step with out.places, as the sort below uses one index for both. A place outside
      // the grid's rows stays in the list but enters no cell.
      cell_of.push_back(row < Grid::lat_min || row > Grid::lat_max ? SIZE_MAX : Grid::cell(row, lon_cell(*lon)));
      out.places.push_back(Place{std::string(f[3]), static_cast<float>(*lat), static_cast<float>(*lon), c->second,
                                 region, f[6] == "1"});
    } else if (f.size() == 3 && (f[0] == "C" || f[0] == "A")) {
      auto& names = f[0] == "C" ? out.countries : out.regions;
      auto& index = f[0] == "C" ? country_of : region_of;
      // Region number 65,535 means "none".
      if (names.size() >= no_region) return std::unexpected(fmt::format("unreadable line: {}", line));
      // A repeated code points later places to the new name; earlier places keep their number,
      // since the old name stays in the list.
      index.insert_or_assign(std::string(f[1]), static_cast<std::uint16_t>(names.size()));
      names.emplace_back(f[2]);
    } else {
      return std::unexpected(fmt::format("unreadable line: {}", line));
    }
  }

  // Counting sort keeps each cell's places in file order.
  auto& g = out.grid;
  g.start.assign(cells + 1, 0);
  for (const std::size_t c : cell_of) {
    // Counting one slot ahead lets the running sum give each cell's first member. Counts of 2, 0
    // and 3 give starts 0, 2, 2, 5, so cell 1 is the empty range from 2 to 2.
    if (c != SIZE_MAX) ++g.start[c + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) g.start[c + 1] += g.start[c];
  g.members.resize(g.start[cells]);
  // A moving copy of the starts; g.start itself must stay intact for the lookup.
  std::vector<std::uint32_t> fill(g.start.begin(), g.start.end() - 1);
  for (std::size_t i = 0; i < cell_of.size(); ++i) {
    if (cell_of[i] != SIZE_MAX) g.members[fill[cell_of[i]]++] = static_cast<std::uint32_t>(i);
  }
  // Runs parallel to g.members, not to out.places, so the lookup can test a chord without touching
  // the place.
  g.points.reserve(g.members.size());
  for (const std::uint32_t m : g.members) {
    const auto& p = out.places[m];
    g.points.push_back(point(static_cast<double>(p.lat), static_cast<double>(p.lon)));
  }
  return out;
}

std::expected<Places, std::string> parse_gzip(std::string_view bytes) {
  auto text = gunzip(bytes);
  if (!text) return std::unexpected(text.error());
  return parse(*text);
}

const Places& places() {
  static std::once_flag once;
  static Places loaded;
  // The first caller unpacks the table while concurrent callers wait. A table that cannot be read
  // ends the program.
  std::call_once(once, [] {
    auto p = parse_gzip(std::string_view(reinterpret_cast<const char*>(tandel_places_begin),
                                         static_cast<std::size_t>(tandel_places_end - tandel_places_begin)));
    if (!p) {
      std::fprintf(stderr, "data/places.tsv.gz is well formed: %s\n", p.error().c_str());
      std::abort();
    }
    loaded = std::move(*p);
  });
  return loaded;
}

namespace {
// Per thread; null means the built-in table.
thread_local const Places* gazetteer_in_use = nullptr;
}

// Keeps only the address, so the gazetteer must outlive this object. Saving the previous one
// allows nesting, provided the objects end in reverse order on the same thread.
UsingGazetteer::UsingGazetteer(const Places& gazetteer) : previous_(gazetteer_in_use) { gazetteer_in_use = &gazetteer; }
UsingGazetteer::~UsingGazetteer() { gazetteer_in_use = previous_; }

std::optional<PlaceNames> lookup(double lat, double lon) {
  // Written as negated comparisons so that NaN is refused as well.
  if (!(std::fabs(lat) <= 90) || !(std::fabs(lon) <= 180) || (lat == 0 && lon == 0)) return std::nullopt;
  return lookup_in(gazetteer_in_use ? *gazetteer_in_use : places(), lat, lon);
}

// The nearest place within 100 km supplies region and country, but its name only within 20 km; a
// major place within 30 km adds its own. With the nearest at 25 km and a major one at 28 km, only
// the major name is given, with the nearest one's region and country.
std::optional<PlaceNames> lookup_in(const Places& places, double lat, double lon) {
  if (!(std::fabs(lat) <= 90) || !(std::fabs(lon) <= 180) || (lat == 0 && lon == 0)) return std::nullopt;
  constexpr double rad = std::numbers::pi / 180;
  const double phi1 = lat * rad;
  const double cos1 = std::cos(phi1);
  // Columns narrow towards the poles, so more are searched on each side: 1 / 0.342 at 70 degrees
  // gives 3. The floor of 0.05 holds k to 20. One row is about 111 km high, so one on each side
  // covers the 100 km limit.
  const int k = static_cast<int>(std::min(std::ceil(1.0 / std::max(cos1, 0.05)), 180.0));
  const int c_lat = lat_cell(lat);
  const int c_lon = lon_cell(lon);

  // Places are compared by the haversine distance. The chord (cheap, and in
  // the same order) only rules out places that cannot be as near as the
  // kept one, with a margin far above its rounding, so ties and limits come
  // out exactly as the haversine gives them. Nothing beyond 100 km (30 km
  // for a major place) can be named, so nothing farther is kept.
  constexpr double margin = 1e-9;
  struct Best {
    std::uint32_t place = UINT32_MAX;
    double d = 0;
    double reach;  // chord within which a place may be as near
  } nearest{UINT32_MAX, 0, chord_of_km(100) + margin}, major{UINT32_MAX, 0, chord_of_km(30) + margin};
  const Grid::Point q = point(lat, lon);
  const auto haversine = [&](const Place& p) {
    const double phi2 = static_cast<double>(p.lat) * rad;
    const double s_lat = std::sin((phi2 - phi1) / 2);
    const double s_lon = std::sin((static_cast<double>(p.lon) - lon) * rad / 2);
    const double a = s_lat * s_lat + cos1 * std::cos(phi2) * s_lon * s_lon;
    // Rounding can push the root just above 1, where asin would give NaN.
    return diameter_km * std::asin(std::min(1.0, std::sqrt(a)));
  };
  const auto keep = [&](Best& best, std::uint32_t i, double d, double chord) {
    // Only a strictly nearer place replaces the kept one, so on a tie the first visited wins,
    // which within a cell is the first in the file.
    if (best.place != UINT32_MAX && !(d < best.d)) return;
    best.place = i;
    best.d = d;
    best.reach = chord + margin;
  };
  const auto& g = places.grid;
  for (int dy = -1; dy <= 1; ++dy) {
    const int row = c_lat + dy;
    if (row < Grid::lat_min || row > Grid::lat_max) continue;
    for (int dx = -k; dx <= k; ++dx) {
      // Wrapping continues the search across the 180th meridian: from column 179 the next is -180.
      const std::size_t cell = Grid::cell(row, wrap(c_lon + dx));
      for (std::uint32_t m = g.start[cell]; m < g.start[cell + 1]; ++m) {
        const auto& pt = g.points[m];
        const double ex = pt.x - q.x, ey = pt.y - q.y, ez = pt.z - q.z;
        const double c2 = ex * ex + ey * ey + ez * ez;
        // Skipped only when out of reach for both: a place too far to be the nearest may still be
        // the major one.
        if (c2 > nearest.reach * nearest.reach && c2 > major.reach * major.reach) continue;
        const std::uint32_t i = g.members[m];
        const Place& p = places.places[i];
        const bool near = c2 <= nearest.reach * nearest.reach;
        const bool near_major = p.major && c2 <= major.reach * major.reach;
        if (!near && !near_major) continue;
        const double d = haversine(p);
        const double chord = std::sqrt(c2);
        if (near) keep(nearest, i, d, chord);
        if (near_major) keep(major, i, d, chord);
      }
    }
  }
  // The limit is checked again on the true distance, because the margin lets in places slightly
  // beyond it.
  if (nearest.place == UINT32_MAX || nearest.d > 100) return std::nullopt;

  const Place& n = places.places[nearest.place];
  PlaceNames out;
  if (nearest.d <= 20) out.names.push_back(n.name);
  if (major.place != UINT32_MAX && major.d <= 30) {
    const std::string& name = places.places[major.place].name;
    // The nearest place may itself be the major one, or share its name.
    if (std::find(out.names.begin(), out.names.end(), name) == out.names.end()) out.names.push_back(name);
  }
  if (n.region != no_region) out.region = places.regions[n.region];
  out.country = places.countries[n.country];
  return out;
}

// Splits text into accent-free lower-case words: "Zürich-West" gives "zurich" and "west".
// Decomposition must come first, as it separates the marks that the next loop drops; if it fails,
// the text goes on undecomposed.
std::vector<std::string> words(std::string_view input) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  auto u = icu::UnicodeString::fromUTF8(input);
  icu::UnicodeString decomposed = U_SUCCESS(status) ? nfd->normalize(u, status) : u;
  if (U_FAILURE(status)) decomposed = u;
  std::string bytes;
  decomposed.toUTF8String(bytes);
  std::string kept;
  kept.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    const char32_t c = tandel_base::utf8::next(bytes, pos);
    if (!text::is_combining_mark(c)) tandel_base::utf8::append(kept, c);
  }
  const std::string low = text::lower(kept);
  std::vector<std::string> out;
  std::string word;
  for (std::size_t pos = 0; pos < low.size();) {
    const char32_t c = tandel_base::utf8::next(low, pos);
    if (text::is_alphanumeric(c)) {
      tandel_base::utf8::append(word, c);
    } else if (!word.empty()) {
      out.push_back(std::move(word));
      // A moved-from string has unspecified content, so it is emptied before the next word.
      word.clear();
    }
  }
  // The last word has no separator after it to push it.
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

}  // namespace tandel_search::geo
