// The check of one preview from Lightroom (header, marker, decode, colour,
// scaling to 1024 pixels, blank test, re-encode) beside its floor: the bare
// decode of the same file and the encode of a picture of the scaled size.
#include <benchmark/benchmark.h>

#include <random>

#include "tandel_core/colour.hpp"
#include "tandel_core/detail.hpp"
#include "tandel_core/bridge/live.hpp"

namespace {

std::vector<std::uint8_t> preview_file() {
  tandel_core::RgbImage img{1600, 1067, tandel_core::Pixels(1600u * 1067u * 3)};
  std::mt19937 gen(5);
  std::uniform_int_distribution<int> grain(0, 40);
  for (std::uint32_t y = 0; y < img.height; ++y)
    for (std::uint32_t x = 0; x < img.width; ++x)
      for (int c = 0; c < 3; ++c) img.at(x, y)[c] = static_cast<std::uint8_t>(60 + (x + y * c) % 120 + grain(gen));
  return tandel_core::colour::encode(img).value();
}

const std::vector<std::uint8_t>& file() {
  static const auto bytes = preview_file();
  return bytes;
}

void PreviewCheck(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tandel_core::bridge::usable_preview_with(file(), 1024, false));
}
BENCHMARK(PreviewCheck)->Unit(benchmark::kMillisecond);

void Floor_DecodeAndEncode(benchmark::State& state) {
  const tandel_core::RgbImage small{1024, 683, tandel_core::Pixels(1024u * 683u * 3, 128)};
  for (auto _ : state) {
    benchmark::DoNotOptimize(tandel_core::detail::decode(file()));
    benchmark::DoNotOptimize(tandel_core::colour::encode(small));
  }
}
BENCHMARK(Floor_DecodeAndEncode)->Unit(benchmark::kMillisecond);

}  // namespace
