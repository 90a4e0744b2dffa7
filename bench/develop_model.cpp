// The first use of the built-in tables: parsing the ranges text and building
// the catalogue, beside their floor, the bare JSON parse of the same text.
#include <benchmark/benchmark.h>

#include "tandel_base/json.hpp"
#include "tandel_core/params.hpp"
#include "tandel_core/photo.hpp"
#include "tandel_core/ranges.hpp"

namespace {

namespace params = tandel_core::params;

// What Ranges::embedded costs on its first call.
void ranges_first_use(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(params::Ranges::parse(params::embedded_ranges_text()));
}

// What all() costs on its first call.
void catalogue_first_use(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(params::build_catalogue());
}

// Everything a first range look-up builds: ranges, catalogue, one default object.
void first_range_lookup(benchmark::State& state) {
  for (auto _ : state) {
    auto ranges = params::Ranges::parse(params::embedded_ranges_text());
    auto all = params::build_catalogue();
    auto defaults = tandel_base::json::parse(tandel_base::json::dump(tandel_core::photo::defaults::raw()));
    benchmark::DoNotOptimize(ranges);
    benchmark::DoNotOptimize(all);
    benchmark::DoNotOptimize(defaults);
  }
}

void floor_json_parse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(params::embedded_ranges_text()));
}

void find_by_alias(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(params::find("  Convert to Grayscale "));
}

void suggestions_for_typo(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(params::suggestions("sharpning amout"));
}

}  // namespace

BENCHMARK(ranges_first_use)->Unit(benchmark::kMicrosecond);
BENCHMARK(catalogue_first_use)->Unit(benchmark::kMicrosecond);
BENCHMARK(first_range_lookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(floor_json_parse)->Unit(benchmark::kMicrosecond);
BENCHMARK(find_by_alias)->Unit(benchmark::kMicrosecond);
BENCHMARK(suggestions_for_typo)->Unit(benchmark::kMicrosecond);
