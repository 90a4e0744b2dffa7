// Recording a journal step (300 KB settings dump before, 1 MB render) beside its
// floor: the bare atomic writes of the same bytes.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "tandel_core/journal.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace json = tandel_base::json;

json::Value big_dump() {
  json::Value dump = json::Value::object();
  for (int i = 0; dump.empty() || tandel_core::journal::pretty(dump).size() < 300'000; i += 100)
    for (int k = i; k < i + 100; ++k) dump[fmt::format("Key{:05}", k)] = k % 3 == 0 ? json::Value(k * 0.25)
                                                                      : json::Value(fmt::format("value {}", k));
  return dump;
}

const json::Value& dump() {
  static const json::Value d = big_dump();
  return d;
}

const std::string& render() {
  static const std::string r(1'000'000, '\xAB');
  return r;
}

void BM_RecordStep(benchmark::State& state) {
  tandel_testing::TempDir dir;
  auto journal = *tandel_core::journal::Journal::open(dir.path(), "BENCH");
  const json::Value sent = json::parse(R"({"Exposure2012":0.5})").value();
  for (auto _ : state) {
    auto n = journal.record_tagged("Parvel: edit", 1, dump(), sent);
    auto r = journal.record_render(render());
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(r);
    state.PauseTiming();
    (void)journal.pop(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RecordStep)->Unit(benchmark::kMillisecond);

// The floor: the same bytes through the same atomic writes (the before dump,
// journal.json, the render, journal.json again), with no journal around them.
void BM_BareWrites(benchmark::State& state) {
  tandel_testing::TempDir dir;
  const std::string text = tandel_core::journal::pretty(dump());
  tandel_testing::TempDir scratch;
  auto journal = *tandel_core::journal::Journal::open(scratch.path(), "BENCH");
  (void)journal.record_tagged("Parvel: edit", 1, json::Value::object(), json::parse(R"({"Exposure2012":0.5})").value());
  const std::string first = journal.file.to_json();
  (void)journal.record_render("x");
  const std::string second = journal.file.to_json();
  for (auto _ : state) {
    auto a = tandel_reports::files::write_atomic(dir / "0001-before.json", text);
    auto b = tandel_reports::files::write_atomic(dir / "journal.json", first);
    auto c = tandel_reports::files::write_atomic(dir / "0001-before.jpg", render());
    auto d = tandel_reports::files::write_atomic(dir / "journal.json", second);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(c);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_BareWrites)->Unit(benchmark::kMillisecond);

// The two large files alone, for scale: what the step costs beyond its own two journal saves.
void BM_BareDumpAndRender(benchmark::State& state) {
  tandel_testing::TempDir dir;
  const std::string text = tandel_core::journal::pretty(dump());
  for (auto _ : state) {
    auto a = tandel_reports::files::write_atomic(dir / "0001-before.json", text);
    auto b = tandel_reports::files::write_atomic(dir / "0001-before.jpg", render());
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_BareDumpAndRender)->Unit(benchmark::kMillisecond);

// Writing the 300 KB dump in the pretty form, in memory.
void BM_PrettyDump(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tandel_core::journal::pretty(dump()));
}
BENCHMARK(BM_PrettyDump)->Unit(benchmark::kMillisecond);

}  // namespace
