// Levelling on a 1568-pixel render (both passes) beside its floor: one pass
// over the pixels making the luminance plane.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "tandel_core/level/line.hpp"

namespace {

using namespace tandel_core;

// A textured render with a tilted horizon, a few verticals and noise.
RgbImage render() {
  RgbImage img{1568, 1045, std::vector<std::uint8_t>(1568u * 1045u * 3)};
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> noise(-12, 12);
  for (std::uint32_t y = 0; y < img.height; ++y)
    for (std::uint32_t x = 0; x < img.width; ++x) {
      double v = y < 600 + 0.03 * x ? 170 + 30 * std::sin(x * 0.01) : 70 + 20 * std::sin(y * 0.05);
      if ((x / 200) % 3 == 0 && x % 200 < 12 && y > 500) v = 30;
      v += noise(rng);
      std::uint8_t* p = img.at(x, y);
      p[0] = static_cast<std::uint8_t>(std::clamp(v + 10, 0.0, 255.0));
      p[1] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
      p[2] = static_cast<std::uint8_t>(std::clamp(v - 10, 0.0, 255.0));
    }
  return img;
}

const RgbImage image = render();

void level_find(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(level::find(image, level::LineKinds::Both, level::Area{}));
}

void floor_luminance(benchmark::State& state) {
  std::vector<float> plane(image.pixel_count());
  for (auto _ : state) {
    const std::uint8_t* p = image.pixels.data();
    for (std::size_t i = 0; i < plane.size(); ++i, p += 3) plane[i] = 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
    benchmark::DoNotOptimize(plane.data());
  }
}

// The same with the plane made fresh each time, as a call that returns a plane
// must: on machines where first touches of memory are dear this dominates.
void floor_luminance_fresh(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<float> plane(image.pixel_count());
    const std::uint8_t* p = image.pixels.data();
    for (std::size_t i = 0; i < plane.size(); ++i, p += 3) plane[i] = 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
    benchmark::DoNotOptimize(plane.data());
  }
}

}  // namespace

BENCHMARK(level_find)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_luminance)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_luminance_fresh)->Unit(benchmark::kMillisecond);
