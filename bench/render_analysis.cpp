// The analysis of a render (decode, conversion to sRGB, statistics, blank
// test) beside libjpeg-turbo's bare decode of the same file (its floor), and
// the close-up views of a 24-megapixel image beside the bare encode of the
// two pictures they make.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cmath>
#include <memory>
#include <random>

#include "tandel_core/colour.hpp"
#include "tandel_core/detail.hpp"
#include "tandel_core/measure.hpp"
#include "tandel_core/stats.hpp"

namespace {

using tandel_core::RgbImage;

// A smooth scene with fine grain, so the JPEG has the detail of a photo.
RgbImage scene(std::uint32_t w, std::uint32_t h) {
  RgbImage img{w, h, tandel_core::Pixels(static_cast<std::size_t>(w) * h * 3)};
  std::mt19937 gen(11);
  std::uniform_int_distribution<int> grain(-6, 6);
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) {
      const double u = static_cast<double>(x) / w, v = static_cast<double>(y) / h;
      const double base[3] = {120 + 90 * std::sin(6 * u + 2 * v), 110 + 80 * std::cos(4 * v - 3 * u),
                              100 + 70 * std::sin(9 * u * v + 1)};
      for (int c = 0; c < 3; ++c)
        img.at(x, y)[c] = static_cast<std::uint8_t>(std::clamp(base[c] + grain(gen), 0.0, 255.0));
    }
  return img;
}

// Encoded with turbojpeg at quality 90, with the given ICC profile embedded by a
// re-encode through the project's encoder when one is asked for.
std::vector<std::uint8_t> jpeg(const RgbImage& img) {
  auto bytes = tandel_core::colour::encode(img);
  return std::move(bytes).value();
}

struct Render {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

const std::vector<std::uint8_t>& render_1568() {
  static const auto bytes = jpeg(scene(1568, 1045));
  return bytes;
}
const std::vector<std::uint8_t>& image_24mp() {
  static const auto bytes = jpeg(scene(6000, 4000));
  return bytes;
}

void analysis(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
  for (auto _ : state) {
    auto image = tandel_core::measure::decode(bytes).value();
    auto outcome = tandel_core::colour::to_srgb_in_place(bytes, image).value();
    auto stats = tandel_core::stats::compute_image(image);
    auto blank = tandel_core::stats::blank(image);
    benchmark::DoNotOptimize(outcome);
    benchmark::DoNotOptimize(stats);
    benchmark::DoNotOptimize(blank);
  }
}

void floor_decode(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
  tjhandle handle = tjInitDecompress();
  int w = 0, h = 0, sub = 0, space = 0;
  tjDecompressHeader3(handle, bytes.data(), bytes.size(), &w, &h, &sub, &space);
  std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 3);
  for (auto _ : state) {
    tjDecompress2(handle, bytes.data(), bytes.size(), out.data(), w, 0, h, TJPF_RGB, 0);
    benchmark::DoNotOptimize(out.data());
  }
  tjDestroy(handle);
}

void analysis_1568(benchmark::State& s) { analysis(s, render_1568()); }
void floor_decode_1568(benchmark::State& s) { floor_decode(s, render_1568()); }
void analysis_24mp(benchmark::State& s) { analysis(s, image_24mp()); }
void floor_decode_24mp(benchmark::State& s) { floor_decode(s, image_24mp()); }

const RgbImage& decoded_24mp() {
  static const RgbImage image = tandel_core::detail::decode(image_24mp()).value();
  return image;
}

void views_24mp(benchmark::State& state) {
  const std::vector<tandel_core::detail::Region> regions = {{"eyes", 0.4, 0.3, 50}, {"grain", 0.7, 0.6, 200}};
  (void)decoded_24mp();  // decoded once, outside the timing
  for (auto _ : state) benchmark::DoNotOptimize(tandel_core::detail::views(decoded_24mp(), regions).value());
}

void floor_encode_two_views(benchmark::State& state) {
  const RgbImage picture = scene(1024, 1024);
  tjhandle handle = tjInitCompress();
  for (auto _ : state) {
    for (int i = 0; i < 2; ++i) {
      unsigned char* out = nullptr;
      unsigned long size = 0;
      tjCompress2(handle, picture.pixels.data(), 1024, 0, 1024, TJPF_RGB, &out, &size, TJSAMP_420, 90, 0);
      tjFree(out);
    }
  }
  tjDestroy(handle);
}

}  // namespace

BENCHMARK(analysis_1568)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_decode_1568)->Unit(benchmark::kMillisecond);
BENCHMARK(analysis_24mp)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_decode_24mp)->Unit(benchmark::kMillisecond);
BENCHMARK(views_24mp)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_encode_two_views)->Unit(benchmark::kMillisecond);

namespace {
// The project's decode alone, to split the analysis's cost from the decoder's.
void decode_only_1568(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tandel_core::measure::decode(render_1568()).value());
}
}  // namespace
BENCHMARK(decode_only_1568)->Unit(benchmark::kMillisecond);

namespace {
// The bare decode into a new buffer each time, as any decode that hands back
// a new image must: the first touch of fresh pages is part of its cost.
void floor_decode_fresh_buffer(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
  tjhandle handle = tjInitDecompress();
  int w = 0, h = 0, sub = 0, space = 0;
  tjDecompressHeader3(handle, bytes.data(), bytes.size(), &w, &h, &sub, &space);
  for (auto _ : state) {
    std::unique_ptr<unsigned char[]> out(new unsigned char[static_cast<std::size_t>(w) * h * 3]);
    tjDecompress2(handle, bytes.data(), bytes.size(), out.get(), w, 0, h, TJPF_RGB, 0);
    benchmark::DoNotOptimize(out.get());
  }
  tjDestroy(handle);
}
void floor_decode_fresh_buffer_1568(benchmark::State& s) { floor_decode_fresh_buffer(s, render_1568()); }
void floor_decode_fresh_buffer_24mp(benchmark::State& s) { floor_decode_fresh_buffer(s, image_24mp()); }
}  // namespace
BENCHMARK(floor_decode_fresh_buffer_1568)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_decode_fresh_buffer_24mp)->Unit(benchmark::kMillisecond);
