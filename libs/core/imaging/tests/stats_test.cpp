// Render statistics, the luminance sample and the blank-white test.
#include "tandel_core/stats.hpp"

#include <gtest/gtest.h>

#include "analysis_fixtures.hpp"

namespace {

using namespace analysis_fixtures;
namespace stats = tandel_core::stats;

// `count` grey pixels of `value` first, the rest `rest`, in one row.
RgbImage greys(std::uint32_t total, std::uint32_t count, std::uint8_t value, std::uint8_t rest) {
  RgbImage img = solid(total, 1, {rest, rest, rest});
  fill(img, 0, 0, count, 1, {value, value, value});
  return img;
}

TEST(Stats, SampleStepThinsPicturesAboveOneMillionPixels) {
  // Odd columns black, even ones white: a sample of every other column sees only white.
  for (auto [width, mean] : {std::pair{1000u, 127.5}, std::pair{1001u, 255.0}}) {
    RgbImage img = solid(width, 1000, {255, 255, 255});
    for (std::uint32_t x = 1; x < width; x += 2) fill(img, x, 0, x + 1, 1000, {0, 0, 0});
    EXPECT_NEAR(stats::luma(img)->mean, mean, 0.06) << width;
  }
}

TEST(Stats, BlankWhite) {
  struct Case {
    const char* what;
    RgbImage image;
    bool blank;
  };
  const std::vector<Case> cases = {
      {"all white", solid(40, 30, {255, 255, 255}), true},
      {"mean exactly 250", solid(40, 30, {250, 250, 250}), true},
      {"mean 249", solid(40, 30, {249, 249, 249}), false},
      {"mid grey", solid(40, 30, {128, 128, 128}), false},
      // 9 of 1000 pixels far below: std dev about 2.45, p1 = p99 = 252.
      {"faint noise, narrow percentiles", greys(1000, 9, 226, 252), true},
      // 11 of 1000 below: std dev about 2.50, p1 228 and p99 252.
      {"faint noise, wide percentiles", greys(1000, 11, 228, 252), false},
      // std dev 1.5 or less passes whatever the percentiles.
      {"slight noise", greys(1000, 100, 250, 253), true},
  };
  for (const auto& c : cases) EXPECT_EQ(stats::blank(c.image).has_value(), c.blank) << c.what;

  const auto narrow = *stats::luma(greys(1000, 9, 226, 252));
  EXPECT_GT(narrow.std_dev, 1.5);
  EXPECT_LE(narrow.std_dev, 3);
  EXPECT_EQ(narrow.p1, 252);
  const auto wide = *stats::luma(greys(1000, 11, 228, 252));
  EXPECT_GT(wide.std_dev, 1.5);
  EXPECT_EQ(wide.p1, 228);
  EXPECT_EQ(wide.p99, 252);

  const auto white = *stats::blank(solid(10, 10, {255, 255, 255}));
  EXPECT_EQ(white.display(), "luma mean 255.0, std dev 0.00, p1 255, p99 255");
  EXPECT_EQ((stats::Blank{254.6, 0.41, 253, 255}.display()), "luma mean 254.6, std dev 0.41, p1 253, p99 255");

  EXPECT_FALSE(stats::luma(RgbImage{0, 10, {}}).has_value());
  EXPECT_FALSE(stats::blank(RgbImage{10, 0, {}}).has_value());
}

TEST(Stats, PercentileTargetsRoundUp) {
  // 1 % of 150 pixels is 1.5, so two dark pixels are needed; of 100 pixels one.
  EXPECT_EQ(stats::luma(greys(150, 1, 0, 255))->p1, 255);
  EXPECT_EQ(stats::luma(greys(150, 2, 0, 255))->p1, 0);
  EXPECT_EQ(stats::luma(greys(100, 1, 0, 255))->p1, 0);
  EXPECT_EQ(stats::luma(greys(100, 1, 0, 255))->p99, 255);
}

TEST(Stats, ComputeOfWhiteRender) {
  const auto s = stats::compute(jpeg_of(solid(16, 8, {255, 255, 255}))).value();
  EXPECT_EQ(s.summary(),
            "Image statistics of this 16x8 render (8-bit sRGB, 0-255): luminance p1 255 p5 255 p25 255 median 255 "
            "p75 255 p95 255 p99 255, mean 255. Clipped (% of pixels) shadows R 0 G 0 B 0, highlights R 100.0 G "
            "100.0 B 100.0. Channel means R 255 G 255 B 255. Mean saturation 0%.");
  EXPECT_EQ(s.saturation, 0);
}

TEST(Stats, ComputeOfSplitAndColouredPixels) {
  RgbImage img = split(100, 10);
  const auto s = stats::compute_image(img);
  EXPECT_DOUBLE_EQ(s.shadows[0], 0.5);
  EXPECT_DOUBLE_EQ(s.highlights[2], 0.5);
  EXPECT_EQ(s.percentiles, (std::array<std::uint8_t, 7>{0, 0, 0, 0, 255, 255, 255}));
  EXPECT_DOUBLE_EQ(s.mean, 127.5);

  // Saturation: (max - min) / max, a black pixel adding 0.
  RgbImage colours = solid(2, 1, {0, 0, 0});
  fill(colours, 1, 0, 2, 1, {200, 100, 50});
  const auto c = stats::compute_image(colours);
  EXPECT_DOUBLE_EQ(c.saturation, 0.75 / 2);
  EXPECT_DOUBLE_EQ(c.channel_means[0], 100);
  EXPECT_DOUBLE_EQ(c.mean, (0.2126 * 200 + 0.7152 * 100 + 0.0722 * 50) / 2);

  const auto decoded = stats::compute(jpeg_of(split(64, 16), 100)).value();
  EXPECT_EQ(decoded.width, 64u);
  EXPECT_EQ(decoded.height, 16u);
  EXPECT_NEAR(decoded.shadows[1], 0.5, 0.05);
}

TEST(Stats, Percent) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "0"}, {0.0004, "<0.1"}, {0.001, "0.1"}, {0.123, "12.3"}, {1, "100.0"}};
  for (const auto& [share, text] : cases) EXPECT_EQ(stats::percent(share), text) << share;
}

TEST(Stats, ComputeRefusesWhatIsNotAJpeg) {
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
  EXPECT_EQ(stats::compute(png).error(), "cannot decode the preview: Not a JPEG file: starts with 0x89 0x50");
}

}  // namespace

namespace {

// The one-pass statistics against a plain reading of the definitions, on
// noise (every value occurs) and on a gradient with long runs of equal bins.
TEST(Stats, FastPassMatchesTheDefinitions) {
  for (const RgbImage& img : {noise(103, 37), gradient(300, 41), split(64, 9)}) {
    const auto s = stats::compute_image(img);
    std::array<std::uint64_t, 256> histogram{};
    std::array<double, 3> low{}, high{}, sums{};
    double y_sum = 0, saturation = 0;
    for (std::size_t i = 0; i < img.pixel_count(); ++i) {
      const std::uint8_t* p = &img.pixels[i * 3];
      const double y = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
      // Exact halves round up; the double sum may land just below one.
      const auto n = 2126 * p[0] + 7152 * p[1] + 722 * p[2];
      ++histogram[std::min(255, (n + 5000) / 10000)];
      y_sum += y;
      for (int c = 0; c < 3; ++c) {
        low[c] += p[c] < 2;
        high[c] += p[c] >= 254;
        sums[c] += p[c];
      }
      const int mx = std::max({p[0], p[1], p[2]}), mn = std::min({p[0], p[1], p[2]});
      if (mx > 0) saturation += static_cast<double>(mx - mn) / mx;
    }
    const double n = static_cast<double>(img.pixel_count());
    EXPECT_NEAR(s.mean, y_sum / n, 1e-9);
    EXPECT_NEAR(s.saturation, saturation / n, 1e-6);
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(s.shadows[c], low[c] / n);
      EXPECT_EQ(s.highlights[c], high[c] / n);
      EXPECT_EQ(s.channel_means[c], sums[c] / n);
    }
    const std::array<std::uint64_t, 7> qs{1, 5, 25, 50, 75, 95, 99};
    for (std::size_t k = 0; k < 7; ++k) {
      const std::uint64_t target = (img.pixel_count() * qs[k] + 99) / 100;
      std::uint64_t cumulative = 0;
      int bin = 0;
      while ((cumulative += histogram[bin]) < target) ++bin;
      EXPECT_EQ(s.percentiles[k], bin) << qs[k];
    }
  }
}

}  // namespace
