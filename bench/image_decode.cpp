// A 4000 x 3000 JPEG decoded to a 480-pixel thumbnail (scaled decoding, then
// the triangle filter) beside its floor: TurboJPEG's bare full-size decode of
// the same file. Two files: a noisy one the size of a camera's JPEG (about
// 3.6 MB, where entropy decoding, which no scale skips, dominates) and a
// smooth one (about 1 MB).
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <map>
#include <random>
#include <vector>

#include "parvel_ui/images.hpp"
#include "tandel_core/jpeg.hpp"

namespace {

std::vector<std::uint8_t> photo(int grain) {
  tandel_core::RgbImage img{4000, 3000, tandel_core::Pixels(4000u * 3000u * 3)};
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> noise(0, grain);
  for (std::uint32_t y = 0; y < img.height; ++y)
    for (std::uint32_t x = 0; x < img.width; ++x)
      for (int c = 0; c < 3; ++c) img.at(x, y)[c] = static_cast<std::uint8_t>(50 + (x / 7 + y / 5 * c) % 150 + noise(gen));
  return tandel_core::jpeg::encode(img, 90).value();
}

const std::vector<std::uint8_t>& file(int grain) {
  static std::map<int, std::vector<std::uint8_t>> files;
  auto& bytes = files[grain];
  if (bytes.empty()) bytes = photo(grain);
  return bytes;
}

void Thumbnail480(benchmark::State& state) {
  const auto& bytes = file(static_cast<int>(state.range(0)));  // made outside the timing
  for (auto _ : state) benchmark::DoNotOptimize(parvel_ui::images::decode(bytes, 480));
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(Thumbnail480)->Arg(30)->Arg(4)->Unit(benchmark::kMillisecond);

void Floor_FullSizeDecode(benchmark::State& state) {
  const auto& bytes = file(static_cast<int>(state.range(0)));
  tjhandle d = tjInitDecompress();
  std::vector<std::uint8_t> out(4000u * 3000u * 3);
  for (auto _ : state) {
    tjDecompress2(d, bytes.data(), bytes.size(), out.data(), 4000, 0, 3000, TJPF_RGB, 0);
    benchmark::DoNotOptimize(out.data());
  }
  tjDestroy(d);
}
BENCHMARK(Floor_FullSizeDecode)->Arg(30)->Arg(4)->Unit(benchmark::kMillisecond);

// Not a floor but the bound: TurboJPEG's bare decode at 1/8 scale, which
// still entropy-decodes every coefficient.
void Bound_EighthScaleDecode(benchmark::State& state) {
  const auto& bytes = file(static_cast<int>(state.range(0)));
  tjhandle d = tjInitDecompress();
  std::vector<std::uint8_t> out(500u * 375u * 3);
  for (auto _ : state) {
    tjDecompress2(d, bytes.data(), bytes.size(), out.data(), 500, 0, 375, TJPF_RGB, 0);
    benchmark::DoNotOptimize(out.data());
  }
  tjDestroy(d);
}
BENCHMARK(Bound_EighthScaleDecode)->Arg(30)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
