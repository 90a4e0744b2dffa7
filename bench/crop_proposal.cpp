// Drawing a crop proposal on a 24-megapixel render (6000 x 4000; it must stay
// under 300 ms), beside its floor: one pass that maps every byte through a
// table, the least a darkening of the whole image needs.
#include <array>

#include <benchmark/benchmark.h>

#include "tandel_core/crop.hpp"

namespace {

tandel_core::RgbImage render() {
  tandel_core::RgbImage img{6000, 4000, {}};
  img.pixels.resize(std::size_t{6000} * 4000 * 3);
  for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<std::uint8_t>(i * 31 % 251);
  return img;
}

void draw_proposal(benchmark::State& state) {
  auto img = render();
  const tandel_core::crop::CropRect proposal{0.1, 0.08, 0.9, 0.85, static_cast<double>(state.range(0))};
  for (auto _ : state) {
    tandel_core::crop::draw_proposal(img, proposal);
    benchmark::DoNotOptimize(img.pixels.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * img.pixels.size()));
}

void floor_table_pass(benchmark::State& state) {
  auto img = render();
  std::array<std::uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i * 0.35);
  for (auto _ : state) {
    for (auto& b : img.pixels) b = table[b];
    benchmark::DoNotOptimize(img.pixels.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * img.pixels.size()));
}

}  // namespace

BENCHMARK(draw_proposal)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_table_pass)->Unit(benchmark::kMillisecond);
