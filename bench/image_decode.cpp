// A 4000 x 3000 JPEG decoded to a 480-pixel thumbnail (scaled decoding, then
// the triangle filter) beside its floor: TurboJPEG's bare full-size decode of
// the same file.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <random>
#include <vector>

#include "parvel_ui/images.hpp"
#include "tandel_core/jpeg.hpp"

namespace {

std::vector<std::uint8_t> photo() {
  tandel_core::RgbImage img{4000, 3000, tandel_core::Pixels(4000u * 3000u * 3)};
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> grain(0, 30);
  for (std::uint32_t y = 0; y < img.height; ++y)
    for (std::uint32_t x = 0; x < img.width; ++x)
      for (int c = 0; c < 3; ++c) img.at(x, y)[c] = static_cast<std::uint8_t>(50 + (x / 7 + y / 5 * c) % 150 + grain(gen));
  return tandel_core::jpeg::encode(img, 90).value();
}

const std::vector<std::uint8_t>& file() {
  static const auto bytes = photo();
  return bytes;
}

void Thumbnail480(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(parvel_ui::images::decode(file(), 480));
}
BENCHMARK(Thumbnail480)->Unit(benchmark::kMillisecond);

void Floor_FullSizeDecode(benchmark::State& state) {
  tjhandle d = tjInitDecompress();
  std::vector<std::uint8_t> out(4000u * 3000u * 3);
  for (auto _ : state) {
    tjDecompress2(d, file().data(), file().size(), out.data(), 4000, 0, 3000, TJPF_RGB, 0);
    benchmark::DoNotOptimize(out.data());
  }
  tjDestroy(d);
}
BENCHMARK(Floor_FullSizeDecode)->Unit(benchmark::kMillisecond);

}  // namespace
