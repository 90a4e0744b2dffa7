// The built-in gazetteer (countries, first-level regions and populated
// places, from data/places.tsv.gz) and the reverse lookup that names the
// places around a GPS position, with no network service.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel_search::geo {

inline constexpr std::uint16_t no_region = 0xffff;

struct Place {
  std::string name;
  float lat = 0;
  float lon = 0;
  std::uint16_t country = 0;
  std::uint16_t region = no_region;
  bool major = false;
};

// One-degree cells: latitude cell = floor(latitude), longitude cell =
// floor(longitude) wrapped into -180 ... 179.
struct Grid {
  static constexpr int lat_min = -91;  // the rows a lookup may visit
  static constexpr int lat_max = 91;
  static constexpr int rows = lat_max - lat_min + 1;
  static constexpr int columns = 360;
  // Places of cell c are members[start[c] ... start[c + 1]), in file order.
  std::vector<std::uint32_t> start;
  std::vector<std::uint32_t> members;
  // Each member's position as a point on the unit sphere, beside it: the
  // straight-line distance orders places as the great-circle one does, with
  // no trigonometry per place.
  struct Point {
    double x, y, z;
  };
  std::vector<Point> points;

  static std::size_t cell(int lat_cell, int lon_cell) {
    return static_cast<std::size_t>(lat_cell - lat_min) * columns + static_cast<std::size_t>(lon_cell + 180);
  }
};

struct Places {
  std::vector<Place> places;  // file order; a place's number is its position
  std::vector<std::string> countries;
  std::vector<std::string> regions;
  Grid grid;
};

struct PlaceNames {
  std::vector<std::string> names;  // 0 to 2, nearest first
  std::optional<std::string> region;
  std::string country;
  bool operator==(const PlaceNames&) const = default;
};

// The gazetteer text (tab-separated C, A and P rows); the first problem in
// the wording of the loader ("bad latitude: {line}", "unknown country: {line}" ...).
std::expected<Places, std::string> parse(std::string_view text);
// The same from the gzip stream the program carries.
std::expected<Places, std::string> parse_gzip(std::string_view bytes);

// The built-in gazetteer, inflated and read on first use. A problem with it is
// a defect of the build and stops the program.
const Places& places();

// While one lives, `lookup` on this thread reads the given gazetteer in
// place of the built-in one (the self-check proves a gazetteer this way).
class UsingGazetteer {
 public:
  explicit UsingGazetteer(const Places& gazetteer);
  ~UsingGazetteer();
  UsingGazetteer(const UsingGazetteer&) = delete;
  UsingGazetteer& operator=(const UsingGazetteer&) = delete;

 private:
  const Places* previous_;
};

// The names around a position, or none when the position is rejected or
// nothing lies within 100 km.
std::optional<PlaceNames> lookup(double lat, double lon);
std::optional<PlaceNames> lookup_in(const Places& places, double lat, double lon);

// Place-name words: accents dropped, lower-cased, split at everything that is
// not a letter or digit.
std::vector<std::string> words(std::string_view text);

}  // namespace tandel_search::geo
