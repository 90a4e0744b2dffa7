// For benchmarks that time whole samples themselves (a frame, a window's
// open): the samples go to Google Benchmark as manual iteration times, with
// their minimum and median as counters.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace timed_samples {

inline std::vector<double> sorted(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples;
}

// False (the run skipped) when there is nothing to report.
inline bool report(benchmark::State& bench, const std::vector<double>& samples) {
  if (samples.empty()) {
    bench.SkipWithError("no samples");
    return false;
  }
  std::size_t i = 0;
  for (auto _ : bench) bench.SetIterationTime(samples[i++ % samples.size()]);
  const std::vector<double> in_order = sorted(samples);
  bench.counters["min_ms"] = in_order.front() * 1000;
  bench.counters["median_ms"] = in_order[in_order.size() / 2] * 1000;
  return true;
}

}  // namespace timed_samples
