// Reading a results page of 500 items near the description size limit into
// `ResultsPage` and each `Description`, beside its floor: the bare strict JSON
// parse of the same bytes.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_protocol/describe.hpp"
#include "tandel_protocol/index.hpp"

namespace {

namespace d = tandel_protocol::describe;

// Fills the fields close to their limits and lets the protocol's own writer turn them into JSON.
// Ten subjects with six attributes of 60 characters alone make 3,600 characters. The number n
// changes only the caption, so the items differ but weigh nearly the same.
std::string description_json(std::size_t n) {
  d::Description x;
  x.caption = fmt::format("Photo {} {}", n, std::string(280, 'c'));
  for (int i = 0; i < 10; ++i)
    x.subjects.push_back(d::Subject{fmt::format("subject {}", i), std::vector<std::string>(6, std::string(60, 'a')), 2});
  x.scene.assign(8, std::string(60, 's'));
  x.people = d::People{3, std::vector<std::string>(8, std::string(60, 'p'))};
  x.activities.assign(8, std::string(60, 'v'));
  x.text.assign(12, std::string(118, 't'));
  x.style.assign(8, std::string(60, 'y'));
  x.time_of_day = d::TimeOfDay::Dusk;
  x.weather = d::Weather::Fog;
  x.terms.assign(20, std::string(60, 'e'));
  return x.to_json();
}

// Joins the 500 items once and keeps the text, so the reader and its floor get identical bytes.
const std::string& page() {
  static const std::string text = [] {
    std::string out = R"({"items":[)";
    for (std::size_t i = 0; i < 500; ++i) {
      if (i > 0) out += ',';
      // fmt turns the doubled braces into single ones. The cursor is padded to eight digits: item
      // 42 gets c00000042.
      out += fmt::format(R"({{"key":"photo-{}","cursor":"c{:08}","state":"succeeded","describe_version":"v3","result":{}}})",
                         i, i, description_json(i));
    }
    // The page's cursor equals that of the last item, number 499, and has to change with the item
    // count.
    out += R"(],"has_more":true,"cursor":"c00000499"})";
    return out;
  }();
  return text;
}

void results_page_read(benchmark::State& state) {
  for (auto _ : state) {
    auto p = tandel_protocol::index::ResultsPage::from_text(page());
    if (!p) state.SkipWithError(p.error().cause.c_str());
    std::size_t ok = 0;
    // Moves each result out of the page, which works because every iteration parses a page of its
    // own.
    for (auto& item : p->items) ok += d::Description::from_value(std::move(*item.result)).has_value();
    if (ok != 500) state.SkipWithError("a description did not read");
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page().size()));
  state.counters["bytes"] = static_cast<double>(page().size());
}
BENCHMARK(results_page_read)->Unit(benchmark::kMillisecond);

void results_page_floor(benchmark::State& state) {
  for (auto _ : state) {
    auto v = tandel_base::json::parse(page());
    benchmark::DoNotOptimize(v);
  }
  // Both benchmarks report bytes per second over the same text, so their rates compare directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page().size()));
}
BENCHMARK(results_page_floor)->Unit(benchmark::kMillisecond);

}  // namespace
