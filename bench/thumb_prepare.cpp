// Thumbnail preparation of a Lightroom preview (1024 and 2048 pixels on the
// long side) beside its floor: TurboJPEG's bare decode of the same preview
// plus its bare quality-85 encode of the 512-pixel result.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <map>
#include <random>
#include <vector>

#include "tandel_core/jpeg.hpp"
#include "tandel_core/resample.hpp"
#include "tandel_search/indexer/thumb.hpp"

namespace {

// A photo-like preview: smooth shapes with a little grain, 3:2.
std::vector<std::uint8_t> thumb_bench_preview(std::uint32_t long_side) {
  // Whole-number division: 1024 gives a height of 682 and 2048 gives 1365.
  // Floor_DecodeAndEncode512 repeats this sum for its buffer, so the two must stay alike.
  const std::uint32_t w = long_side, h = long_side * 2 / 3;
  tandel_core::RgbImage img{w, h, tandel_core::Pixels(static_cast<std::size_t>(w) * h * 3)};
  // The fixed seed gives the same grain, and so the same preview, on each run.
  std::mt19937 gen(11);
  std::uniform_int_distribution<int> grain(0, 6);
  // The largest value is 40 + 169 + 6 = 215, so the cast to a byte cannot wrap. The factor c + 1
  // gives each channel its own slope: at x 90, y 40 the first is 60 and the third 80, before
  // grain.
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c)
        img.at(x, y)[c] = static_cast<std::uint8_t>(40 + (x * (c + 1) / 9 + y / 4) % 170 + grain(gen));
  return tandel_core::jpeg::encode(img, 90).value();
}

// Makes each size once and keeps it; an empty entry means not made yet. References into a std::map
// survive later insertions, so callers may hold on to the result.
const std::vector<std::uint8_t>& thumb_bench_file(std::uint32_t long_side) {
  static std::map<std::uint32_t, std::vector<std::uint8_t>> files;
  auto& bytes = files[long_side];
  if (bytes.empty()) bytes = thumb_bench_preview(long_side);
  return bytes;
}

void Prepare(benchmark::State& state) {
  const auto& bytes = thumb_bench_file(static_cast<std::uint32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(tandel_search::indexer::thumb::prepare(bytes));
}
BENCHMARK(Prepare)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void Floor_DecodeAndEncode512(benchmark::State& state) {
  const auto side = static_cast<std::uint32_t>(state.range(0));
  const auto& bytes = thumb_bench_file(side);
  const std::uint32_t w = side, h = side * 2 / 3;
  // The 512-pixel picture the floor encodes, made outside the timing.
  auto decoded = tandel_core::jpeg::decode(bytes).value();
  // The height is rounded to the nearest pixel: 682 becomes 341, and 1365 (341.25) does too.
  auto small = tandel_core::resample::resize(decoded, 512, static_cast<std::uint32_t>(h * 512.0 / w + 0.5),
                                             tandel_core::resample::Filter::Lanczos3);
  // The handles are made once and reused, so setting them up is not part of the floor.
  tjhandle d = tjInitDecompress();
  tjhandle e = tjInitCompress();
  // Room for the full-size picture, three bytes a pixel with no padding; the pitch of 0 passed
  // below means just that.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 3);
  for (auto _ : state) {
    tjDecompress2(d, bytes.data(), bytes.size(), out.data(), static_cast<int>(w), 0, static_cast<int>(h), TJPF_RGB, 0);
    // Starting from null makes TurboJPEG allocate the output itself. That buffer must be freed in
    // each iteration, or every encode would leak one.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(e, small.pixels.data(), static_cast<int>(small.width), 0, static_cast<int>(small.height), TJPF_RGB,
                &jpeg, &size, TJSAMP_420, 85, 0);
    benchmark::DoNotOptimize(out.data());
    benchmark::DoNotOptimize(jpeg);
    tjFree(jpeg);
  }
  tjDestroy(d);
  tjDestroy(e);
}
BENCHMARK(Floor_DecodeAndEncode512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The steps of Prepare one by one, to show where its time goes.
void Step_Decode(benchmark::State& state) {
  const auto& bytes = thumb_bench_file(static_cast<std::uint32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(tandel_core::jpeg::decode(bytes));
}
BENCHMARK(Step_Decode)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void Step_Resize(benchmark::State& state) {
  const auto side = static_cast<std::uint32_t>(state.range(0));
  // Decoded before the loop, so only the resize is timed.
  auto decoded = tandel_core::jpeg::decode(thumb_bench_file(side)).value();
  for (auto _ : state)
    benchmark::DoNotOptimize(tandel_core::resample::resize(decoded, 512, 512 * decoded.height / decoded.width,
                                                           tandel_core::resample::Filter::Lanczos3));
}
BENCHMARK(Step_Resize)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void Step_Encode85(benchmark::State& state) {
  const auto side = static_cast<std::uint32_t>(state.range(0));
  auto decoded = tandel_core::jpeg::decode(thumb_bench_file(side)).value();
  auto small = tandel_core::resample::resize(decoded, 512, 512 * decoded.height / decoded.width,
                                             tandel_core::resample::Filter::Lanczos3);
  for (auto _ : state) benchmark::DoNotOptimize(tandel_search::indexer::thumb::encode(small, 85));
}
// One size is enough: the picture encoded is 512 by 341 whether the preview was 1024 or 2048 wide.
BENCHMARK(Step_Encode85)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
