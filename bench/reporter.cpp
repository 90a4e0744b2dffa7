// Filing one report with the flushes on, beside its floor: the bare atomic
// writes it makes (a new report writes its file and "day.json", a repeat
// rewrites one file; each write flushes the file and its folder). Run with
// TMPDIR on the disk to measure (a tmpfs makes flushes free).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "tandel_reports/files.hpp"
#include "tandel_reports/queue.hpp"
#include "tandel_reports/reporter.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

constexpr std::uint64_t start = 1714564800;  // 2024-05-01T12:00:00Z

const tandel_reports::reporter::Context context = {
    {"method", "develop.apply"}, {"code", "INTERNAL"}, {"errno", 28}, {"phase", "after the handshake"}};

// A new report each time: every iteration is a new UTC day, so neither the
// rate limit nor the daily limit holds it back.
void report_new(benchmark::State& state) {
  tandel_testing::TempDir tmp;
  ::setenv("HOME", tmp.path().c_str(), 1);
  tandel_reports::reporter::Reporter r(tmp.path(), "window", "1.11.3", "prod");
  std::uint64_t now = start;
  for (auto _ : state) {
    now += 86400;
    const auto out = r.report_at("plugin_error", "the plug-in failed: could not apply 3 settings to /Users/ann/a.dng",
                                 context, now);
    if (out != tandel_reports::queue::AddOutcome::Written) state.SkipWithError("not written");
  }
}

// A repeat past the rate window on the same day: merged into the stored report.
void report_repeat(benchmark::State& state) {
  tandel_testing::TempDir tmp;
  ::setenv("HOME", tmp.path().c_str(), 1);
  tandel_reports::reporter::Reporter r(tmp.path(), "window", "1.11.3", "prod");
  std::uint64_t now = start - 12 * 3600;  // midnight
  r.report_at("plugin_error", "the plug-in failed", context, now);
  for (auto _ : state) {
    now += 61;
    r.report_at("plugin_error", "the plug-in failed", context, now);
  }
}

// The floor: `writes` bare atomic writes of a report-sized file.
void floor_write_atomic(benchmark::State& state) {
  tandel_testing::TempDir tmp;
  const std::string bytes(400, 'x');
  const std::filesystem::path targets[] = {tmp / "a.json", tmp / "b.json"};
  for (auto _ : state)
    for (int i = 0; i < state.range(0); ++i)
      if (!tandel_reports::files::write_atomic(targets[i], bytes)) state.SkipWithError("write failed");
}

}  // namespace

BENCHMARK(report_new)->Unit(benchmark::kMicrosecond);
BENCHMARK(floor_write_atomic)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(report_repeat)->Unit(benchmark::kMicrosecond);
BENCHMARK(floor_write_atomic)->Arg(1)->Unit(benchmark::kMicrosecond);
