// The zone-by-position lookup: loading the built-in tree beside inflating its
// bytes (the floor), and one lookup beside one read of a root cell.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include <zlib.h>

#include "tandel_core/capture/zone.hpp"

namespace tandel_core::capture::detail {
extern const unsigned char timezones_data[];
extern const std::size_t timezones_size;
}  // namespace tandel_core::capture::detail

namespace {

using namespace tandel_core::capture;

struct Positions {
  std::vector<std::pair<double, double>> list;
  Positions() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> lat(-60, 75), lon(-180, 180);
    for (int i = 0; i < 4096; ++i) list.emplace_back(lat(rng), lon(rng));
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
  using namespace tandel_core::capture::detail;
  std::vector<unsigned char> out(16u << 20);
  for (auto _ : state) {
    uLongf size = out.size();
    benchmark::DoNotOptimize(uncompress(out.data(), &size, timezones_data, timezones_size));
  }
}

void zone_tree_find(benchmark::State& state) {
  const ZoneTree& tree = ZoneTree::builtin();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [lat, lon] = positions.list[i++ & 4095];
    benchmark::DoNotOptimize(tree.find(lat, lon));
  }
}

// Zone::of adds the time-zone database's lookup of the name.
void zone_of(benchmark::State& state) {
  (void)Zone::of(52.52, 13.405);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [lat, lon] = positions.list[i++ & 4095];
    benchmark::DoNotOptimize(Zone::of(lat, lon));
  }
}

// Floor of a lookup: the root cell's index computed and read from a table.
void floor_root_cell(benchmark::State& state) {
  std::vector<std::uint32_t> cells(48 * 24, 1);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [lat, lon] = positions.list[i++ & 4095];
    const auto u = static_cast<std::size_t>(48 * (180 + lon) / 360.00000000000006);
    const auto v = static_cast<std::size_t>(24 * (90 - lat) / 180.00000000000003);
    benchmark::DoNotOptimize(cells[v * 48 + u]);
  }
}

}  // namespace

BENCHMARK(zone_tree_load)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_inflate)->Unit(benchmark::kMillisecond);
BENCHMARK(zone_tree_find);
BENCHMARK(zone_of);
BENCHMARK(floor_root_cell);
