// The translation check of every built-in catalogue (it delays the window's
// first frame) beside parsing each catalogue text once (the floor).
#include <benchmark/benchmark.h>

#include "parvel_ui/l10n/catalogue.hpp"
#include "parvel_ui/l10n/check.hpp"

namespace {

namespace l10n = parvel_ui::l10n;

void check_complete(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(l10n::check::completeness());
  std::size_t present = 0;
  for (const auto& row : l10n::LOCALES) present += !row.sources.empty();
  state.SetLabel(std::to_string(present) + " catalogues");
}

void floor_parse_once(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& row : l10n::LOCALES)
      for (auto text : row.sources) benchmark::DoNotOptimize(l10n::syntax::parse(text));
}

}  // namespace

BENCHMARK(check_complete)->Unit(benchmark::kMicrosecond);
BENCHMARK(floor_parse_once)->Unit(benchmark::kMicrosecond);
