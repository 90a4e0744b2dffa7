// The zone-by-position lookup: loading the built-in tree beside inflating its
// bytes (the floor), and one lookup beside one read of a table. Offsets and
// wall-clock times before and after 2037 (where the footer rule takes over)
// beside the C library's localtime_r and mktime for the same zone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

#include <zlib.h>

#include "tandel_core/capture/zone.hpp"

extern "C" const unsigned char tandel_timezones_begin[];
extern "C" const unsigned char tandel_timezones_end[];

namespace {

using namespace tandel_core::capture;

constexpr std::size_t position_count = 100000;

struct Positions {
  std::vector<std::pair<double, double>> list;
  Positions() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> lat(-60, 75), lon(-180, 180);
    for (std::size_t i = 0; i < position_count; ++i) list.emplace_back(lat(rng), lon(rng));
  }
};
const Positions positions;

void zone_tree_load(benchmark::State& state) {
  for (auto _ : state) {
    auto tree = ZoneTree::load();
    benchmark::DoNotOptimize(tree);
  }
}

// Floor of loading: inflating the same bytes into a buffer of the right size.
void floor_inflate(benchmark::State& state) {
  std::vector<unsigned char> out(96u << 20);
  for (auto _ : state) {
    uLongf size = out.size();
    benchmark::DoNotOptimize(uncompress(out.data(), &size, tandel_timezones_begin,
                                        static_cast<uLong>(tandel_timezones_end - tandel_timezones_begin)));
  }
}

void zone_tree_find(benchmark::State& state) {
  const ZoneTree& tree = ZoneTree::builtin();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [lat, lon] = positions.list[i++ % position_count];
    benchmark::DoNotOptimize(tree.find(lat, lon));
  }
}

// Zone::of adds the lookup of the name's rules.
void zone_of(benchmark::State& state) {
  (void)Zone::of(52.52, 13.405);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [lat, lon] = positions.list[i++ % position_count];
    benchmark::DoNotOptimize(Zone::of(lat, lon));
  }
}

// Floor of a lookup: a cell's index computed from the position and read from a table.
void floor_table_cell(benchmark::State& state) {
  std::vector<std::uint32_t> cells(1024 * 512, 1);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [lat, lon] = positions.list[i++ % position_count];
    const auto u = static_cast<std::size_t>(1024 * (180 + lon) / 360.00000000000006);
    const auto v = static_cast<std::size_t>(512 * (90 - lat) / 180.00000000000003);
    benchmark::DoNotOptimize(cells[v * 1024 + u]);
  }
}

// Instants spread over one year starting at the argument's year.
std::vector<DateTime> year_of_instants(std::int32_t year) {
  std::vector<DateTime> out;
  const auto start = DateTime::of(year, 1, 1, 0, 0, 0);
  for (int i = 0; i < 1024; ++i) out.push_back(*start->plus_seconds(std::int64_t{i} * 30817));
  return out;
}

void zone_offset_at(benchmark::State& state) {
  const Zone zone = *Zone::named("America/New_York");
  const auto instants = year_of_instants(static_cast<std::int32_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(zone.offset_at(instants[i++ & 1023]));
}

void zone_instant(benchmark::State& state) {
  const Zone zone = *Zone::named("America/New_York");
  const auto instants = year_of_instants(static_cast<std::int32_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(zone.instant(instants[i++ & 1023]));
}

// Floors: the C library reading the same zone file (it too applies the footer).
void floor_localtime(benchmark::State& state) {
  setenv("TZ", "America/New_York", 1);
  tzset();
  const auto instants = year_of_instants(static_cast<std::int32_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    const std::time_t t = instants[i++ & 1023].seconds();
    std::tm tm{};
    benchmark::DoNotOptimize(localtime_r(&t, &tm));
  }
}

void floor_mktime(benchmark::State& state) {
  setenv("TZ", "America/New_York", 1);
  tzset();
  const auto instants = year_of_instants(static_cast<std::int32_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    const std::time_t t = instants[i++ & 1023].seconds();
    std::tm tm{};
    gmtime_r(&t, &tm);
    tm.tm_isdst = -1;
    benchmark::DoNotOptimize(mktime(&tm));
  }
}

}  // namespace

BENCHMARK(zone_tree_load)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_inflate)->Unit(benchmark::kMillisecond);
BENCHMARK(zone_tree_find);
BENCHMARK(zone_of);
BENCHMARK(floor_table_cell);
BENCHMARK(zone_offset_at)->Arg(2024)->Arg(2050);
BENCHMARK(floor_localtime)->Arg(2024)->Arg(2050);
BENCHMARK(zone_instant)->Arg(2024)->Arg(2050);
BENCHMARK(floor_mktime)->Arg(2024)->Arg(2050);
