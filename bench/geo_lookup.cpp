// The gazetteer: loading the built-in table (beside its floor, inflating the
// same bytes with zlib) and reverse lookups of 100,000 positions (beside the
// floor of one haversine distance per position).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include <zlib.h>

#include "tandel_search/geo.hpp"

// The gzip-packed table is linked into the program between these two symbols, the second lying one
// past the last byte. The load benchmarks both unpack these same bytes, one through the
// gazetteer's parser and one through bare zlib. The lookup benchmarks instead share one list of
// positions, drawn once from the loaded table before their loops start.
extern "C" const unsigned char tandel_places_begin[];
extern "C" const unsigned char tandel_places_end[];

namespace {

namespace geo = tandel_search::geo;

// A view without a copy; the bytes stay in place for the whole run.
std::string_view packed() {
  return {reinterpret_cast<const char*>(tandel_places_begin),
          static_cast<std::size_t>(tandel_places_end - tandel_places_begin)};
}

struct Position {
  double lat, lon;
};

// Four in five near a place of the table (where photos are taken), the rest
// anywhere on the sphere.
const std::vector<Position>& positions() {
  // The fixed seed gives the lookup and its floor the same positions, in the same order, on each
  // run.
  static const std::vector<Position> out = [] {
    const auto& p = geo::places();
    std::mt19937_64 rng(38);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Position> v;
    for (int i = 0; i < 100000; ++i) {
      // Remainders 0 to 3 take a place from the table and 4 takes the sphere: 80,000 positions
      // against 20,000.
      if (i % 5 != 4) {
        const auto& place = p.places[static_cast<std::size_t>(unit(rng) * static_cast<double>(p.places.size()))];
        // Shifts each coordinate by up to 0.2 degrees either way. The clamp keeps it valid at the
        // edges: 89.9 + 0.2 becomes 90.
        v.push_back({std::clamp(place.lat + (unit(rng) - 0.5) * 0.4, -90.0, 90.0),
                     std::clamp(place.lon + (unit(rng) - 0.5) * 0.4, -180.0, 180.0)});
      } else {
        // The arcsine spreads points evenly by area, where an even draw of latitudes would crowd
        // the poles. A draw of 0.5 gives latitude 0, and 0.75 gives 30.
        v.push_back({std::asin(2 * unit(rng) - 1) * 180 / M_PI, unit(rng) * 360 - 180});
      }
    }
    return v;
  }();
  return out;
}

void load_places(benchmark::State& state) {
  for (auto _ : state) {
    auto p = geo::parse_gzip(packed());
    if (!p) state.SkipWithError(p.error().c_str());
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(load_places)->Unit(benchmark::kMillisecond);

void load_floor_inflate(benchmark::State& state) {
  // Allocated once, outside the timing. The unpacked table has to fit in these 8 MiB, or inflate
  // does not reach Z_STREAM_END.
  std::string out(8u << 20, '\0');
  for (auto _ : state) {
    z_stream z{};
    // Adding 16 to the window bits tells zlib to expect a gzip header and trailer.
    inflateInit2(&z, 16 + MAX_WBITS);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed().data()));
    z.avail_in = static_cast<uInt>(packed().size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (inflate(&z, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate");
    inflateEnd(&z);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(load_floor_inflate)->Unit(benchmark::kMillisecond);

void lookup_100k(benchmark::State& state) {
  const auto& pos = positions();
  std::size_t named = 0;
  for (auto _ : state) {
    for (const auto& x : pos) {
      auto r = geo::lookup(x.lat, x.lon);
      // Adds up over all iterations, so the share below divides by iterations times positions.
      named += r && !r->names.empty();
      benchmark::DoNotOptimize(r);
    }
  }
  // The inverted rate is time per lookup: 100,000 lookups in 50 ms show as 500 ns.
  state.counters["ns_per_lookup"] = benchmark::Counter(static_cast<double>(state.iterations() * pos.size()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["named_share"] = static_cast<double>(named) / static_cast<double>(state.iterations() * pos.size());
}
BENCHMARK(lookup_100k)->Unit(benchmark::kMillisecond);

void lookup_floor_one_haversine(benchmark::State& state) {
  const auto& pos = positions();
  for (auto _ : state) {
    double sum = 0;
    for (const auto& x : pos) {
      const double r = M_PI / 180;
      const double a = std::pow(std::sin((x.lat - 40) * r / 2), 2) +
                       std::cos(x.lat * r) * std::cos(40 * r) * std::pow(std::sin((x.lon - 10) * r / 2), 2);
      // Rounding can push the root slightly above 1, where asin would return NaN; min prevents
      // that.
      sum += 12742 * std::asin(std::min(1.0, std::sqrt(a)));
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ns_per_position"] = benchmark::Counter(static_cast<double>(state.iterations() * pos.size()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(lookup_floor_one_haversine)->Unit(benchmark::kMillisecond);

}  // namespace
