// The strict reader beside plain nlohmann parsing (its floor) on a 1 MB
// document shaped like the system's traffic: objects of settings and texts.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "tandel_base/json.hpp"

namespace {

// Adds whole objects until the text reaches 1 MiB, so it overshoots by less than one object, plus
// the closing bracket.
std::string document() {
  std::string out = "[";
  for (int i = 0; out.size() < (1u << 20); ++i) {
    if (i) out += ",";
    out += fmt::format(
        R"({{"photoId":{},"uuid":"67e55044-10b1-426f-9247-{:012}","fileName":"IMG_{}.CR3","Exposure2012":{:.2f},)"
        R"("Temperature":{},"ToneCurvePV2012":[0,0,64,60,128,131,255,255],"isVirtualCopy":false,)"
        R"("caption":"A walk by the river at dusk, \u00e9t\u00e9 \"{}\""}})",
        i, i, i, (i % 400) / 100.0 - 2, 5000 + i % 3000, i);
  }
  return out + "]";
}

const std::string& doc() {
  static const std::string d = document();
  return d;
}

void strict_reader(benchmark::State& state) {
  for (auto _ : state) {
    auto v = tandel_base::json::parse(doc());
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc().size()));
}

void floor_nlohmann_parse(benchmark::State& state) {
  for (auto _ : state) {
    auto v = nlohmann::json::parse(doc());
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc().size()));
}

// Parsing happens before the loop, so only writing is timed.
void compact_writer(benchmark::State& state) {
  const auto v = *tandel_base::json::parse(doc());
  for (auto _ : state) benchmark::DoNotOptimize(tandel_base::json::dump(v));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc().size()));
}

void floor_nlohmann_dump(benchmark::State& state) {
  const auto v = nlohmann::json::parse(doc());
  for (auto _ : state) benchmark::DoNotOptimize(v.dump());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc().size()));
}

}  // namespace

BENCHMARK(strict_reader)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_nlohmann_parse)->Unit(benchmark::kMillisecond);
BENCHMARK(compact_writer)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_nlohmann_dump)->Unit(benchmark::kMillisecond);
