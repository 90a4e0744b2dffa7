// Close-up views of the full-size image, their requests and the resampler.
#include "tandel_core/detail.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tandel_core/jpeg.hpp"
#include "tandel_core/resample.hpp"
#include "analysis_fixtures.hpp"
#include "tandel_base/json.hpp"

namespace {

using namespace analysis_fixtures;
namespace detail = tandel_core::detail;
namespace json = tandel_base::json;
using detail::Region;

TEST(Detail, Validation) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<Region> regions;
    std::string error;
  };
  // An empty error means the regions are accepted. Positions may be exactly 0 or 1, and messages
  // count regions from 1. NaN needs its own row because it compares false with everything: a check
  // for x < 0 or x > 1 would let it through.
  const std::vector<Case> cases = {
      {{}, "give 1 to 2 regions, not 0"},
      {std::vector<Region>(3, Region{"a", 0.5, 0.5, 100}), "give 1 to 2 regions, not 3"},
      {{{"a", 0.5, 0.5, 100}, {"b", 0.5, 0.5, 150}}, "region 2: zoom 150 is not 50, 100 or 200"},
      {{{"a", 1.0001, 0.5, 100}}, "region 1: x 1.0001 is not a fraction of the render from 0 to 1"},
      {{{"a", 0.5, -0.5, 100}}, "region 1: y -0.5 is not a fraction of the render from 0 to 1"},
      {{{"a", std::nan(""), 0.5, 100}}, "region 1: x NaN is not a fraction of the render from 0 to 1"},
      {{{"a", 0.5, inf, 100}}, "region 1: y inf is not a fraction of the render from 0 to 1"},
      {{{"a", 1, 0, 50}, {"b", 0, 1, 200}}, ""},
  };
  for (const auto& c : cases) {
    auto r = detail::validate(c.regions);
    EXPECT_EQ(r ? std::string() : r.error().text(), c.error);
  }
}

TEST(Detail, RegionJson) {
  const Region eyes{"eyes", 0.5, 1, 100};
  EXPECT_EQ(eyes.to_json(), R"({"label":"eyes","x":0.5,"y":1.0,"zoom":100})");
  EXPECT_EQ(Region::from_json(json::parse(eyes.to_json()).value()).value(), eyes);
  const std::vector<Region> two = {eyes, {"sky", 0.1, 0.2, 50}};
  EXPECT_EQ(detail::regions_from_json(json::parse(detail::regions_to_json(two)).value()).value(), two);

  struct Case {
    std::string text;
    std::string error;
  };
  // A region is read from an object, where unknown keys are ignored, or from an array of exactly
  // four elements. The zoom must be written as an integer: 100.0 and 1e2 are refused although
  // their value is whole, and 4294967296 is one more than 32 bits hold.
  const std::vector<Case> cases = {
      {R"({"label":"a","x":1,"y":0,"zoom":200,"why":"focus"})", ""},
      {R"(["a",0.5,0.5,100])", ""},
      {R"({"label":"a","x":0.5,"y":0.5})", "missing field `zoom`"},
      {R"({"label":"a","x":0.5,"y":0.5,"zoom":100.0})", "invalid type: floating point `100.0`, expected u32"},
      {R"({"label":"a","x":0.5,"y":0.5,"zoom":1e2})", "invalid type: floating point `100.0`, expected u32"},
      {R"({"label":"a","x":0.5,"y":0.5,"zoom":-50})", "invalid value: integer `-50`, expected u32"},
      {R"({"label":"a","x":0.5,"y":0.5,"zoom":4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {R"(["a",0.5,0.5])", "invalid length 3, expected struct Region with 4 elements"},
      {R"(["a",0.5,0.5,100,1])", "invalid length 5, expected fewer elements in array"},
      {R"("a")", "invalid type: string \"a\", expected struct Region"},
  };
  for (const auto& c : cases) {
    auto r = Region::from_json(json::parse(c.text).value());
    EXPECT_EQ(r ? std::string() : r.error().message, c.error) << c.text;
  }
  // The parser itself refuses a repeated key, even with equal values, so this error comes before
  // from_json is reached.
  EXPECT_EQ(json::parse(R"({"label":"a","x":0.5,"x":0.5,"y":0,"zoom":100})").error().message, "duplicate field `x`");
  EXPECT_EQ(detail::regions_from_json(json::parse(R"({"label":"a"})").value()).error().message,
            "invalid type: map, expected a sequence");
}

TEST(Detail, ViewGeometry) {
  const RgbImage img = gradient(1500, 1000);
  struct Case {
    Region region;
    std::uint32_t left, top, width, height, out_width, out_height;
  };
  // In these rows a view is at most 1024 pixels a side. At 200 % that shows 512 source pixels,
  // centred at 750 and 500, so the crop starts at 750 - 256 = 494 and 500 - 256 = 244. At the
  // right edge it is pushed back inside, to 1500 - 512 = 988. At 50 % the whole picture fits and
  // comes out at 750x500.
  const std::vector<Case> cases = {
      {{"whole", 0.5, 0.5, 50}, 0, 0, 1500, 1000, 750, 500},
      {{"centre", 0.5, 0.5, 200}, 494, 244, 512, 512, 1024, 1024},
      {{"left edge", 0, 0.5, 100}, 0, 0, 1024, 1000, 1024, 1000},
      {{"right edge", 1, 0, 200}, 988, 0, 512, 512, 1024, 1024},
  };
  for (const auto& c : cases) {
    const auto v = detail::view(img, c.region).value();
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::array{v.left, v.top, v.width, v.height, v.out_width, v.out_height}),
              (std::array{c.left, c.top, c.width, c.height, c.out_width, c.out_height}))
        << c.region.label;
    EXPECT_EQ(v.full_width, 1500u);
    const auto picture = tandel_core::jpeg::decode(v.jpeg).value();
    EXPECT_EQ(picture.width, v.out_width);
    EXPECT_EQ(picture.height, v.out_height);
  }
  // At 100 % the crop is the picture: its first pixel is the source's.
  const auto same = tandel_core::jpeg::decode(detail::view(img, {"", 1, 1, 100})->jpeg).value();
  // With x at 1 the crop starts at 1500 - 1024 = 476, so its last column, 1023, is source column
  // 1499. The height of 1000 fits whole, so rows are not shifted.
  EXPECT_NEAR(same.at(1023, 999)[0], img.at(1499, 999)[0], 3);
  EXPECT_EQ(detail::view(RgbImage{}, {"", 0.5, 0.5, 100}).error(), "the full-size image is empty");
}

TEST(Detail, ViewsAndTheirTexts) {
  const RgbImage img = gradient(1500, 1000);
  const std::vector<Region> regions = {{"  the eyes ", 0.5, 0.5, 200}, {"sky", 0, 0, 50}};
  const auto views = detail::views(img, regions).value();
  ASSERT_EQ(views.size(), 2u);
  // The argument is the number printed in front. The label loses its outer blanks. The fractions
  // are the crop's edges over the full size: 494 / 1500 = 0.33, 1006 / 1500 = 0.67, 244 / 1000 =
  // 0.24 and 756 / 1000 = 0.76.
  EXPECT_EQ(views[0].line(1),
            "1. \"the eyes\" at 200 %: 1024x1024 px showing 512x512 px of the 1500x1000 full image (each pixel of the "
            "photo enlarged twice), x 0.33 to 0.67 and y 0.24 to 0.76 of the frame.");
  EXPECT_EQ(views[1].line(2),
            "2. \"sky\" at 50 %: 750x500 px showing 1500x1000 px of the 1500x1000 full image (the photo at half size), "
            "x 0.00 to 1.00 and y 0.00 to 1.00 of the frame.");
  EXPECT_EQ(views[0].caption(), "\"the eyes\" at 200 %");
  detail::View at_full = views[0];
  // Only the zoom of the copy changes and its sizes stay those of the 200 % view, so the check
  // looks for the one phrase and not the whole line.
  at_full.zoom = 100;
  EXPECT_NE(at_full.line(1).find("(one pixel of the photo per pixel)"), std::string::npos);
  EXPECT_EQ(detail::views(RgbImage{}, regions).error(), "the full-size image is empty");
}

TEST(Detail, DecodeChecksTheEndMarkerAndConvertsColours) {
  const RgbImage picture = solid(64, 48, {200, 60, 40});
  auto bytes = jpeg_of(picture);
  EXPECT_EQ(detail::decode(bytes).value().width, 64u);

  auto padded = bytes;
  // Some padding after the end marker is accepted: 30 bytes pass, but the 3 more added below put
  // the marker too far from the end to count.
  padded.insert(padded.end(), 30, 0);
  EXPECT_TRUE(detail::decode(padded).has_value());
  padded.insert(padded.end(), 3, 0);
  EXPECT_EQ(detail::decode(padded).error(), "the full-size image is cut off (no end-of-image marker)");
  EXPECT_EQ(detail::decode(std::span(bytes).first(bytes.size() - 1)).error(),
            "the full-size image is cut off (no end-of-image marker)");
  EXPECT_EQ(detail::decode(std::vector<std::uint8_t>{0xFF}).error(),
            "the full-size image is cut off (no end-of-image marker)");
  // This data ends in FF D9 and so passes the end marker check, which leaves the decoder to refuse
  // its first two bytes.
  EXPECT_EQ(detail::decode(std::vector<std::uint8_t>{1, 2, 0xFF, 0xD9}).error(),
            "the full-size image does not decode: Not a JPEG file: starts with 0x01 0x02");

  // A header that claims 65000 x 65000 pixels is refused before anything is allocated.
  auto huge = jpeg_of(solid(16, 16, {1, 2, 3}));
  for (std::size_t i = 2; i + 8 < huge.size(); ++i)
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      // After the baseline frame marker FF C0 come two bytes of length and one of precision, then
      // height and width as big-endian 16-bit numbers. 0xFDE8 is 65000, a size libjpeg's own limit
      // of 65500 lets through. The pixels would take 65000 * 65000 * 3 bytes, over 12 GB. The end
      // marker is untouched, so the earlier check still passes.
      huge[i + 5] = huge[i + 7] = 0xFD;
      huge[i + 6] = huge[i + 8] = 0xE8;
      break;
    }
  const auto refused = detail::decode(huge).error().text();
  EXPECT_TRUE(refused.starts_with("the full-size image does not decode: the picture of 65000x65000 pixels")) << refused;

  const auto wide = jpeg_of(picture, 95, wide_gamut_profile({{"en", "US", L"P3"}}));
  const auto converted = detail::decode(wide).value();
  EXPECT_GT(converted.pixels[0], tandel_core::jpeg::decode(wide)->pixels[0]);
  const std::vector<std::uint8_t> garbage(100, 7);
  EXPECT_TRUE(detail::decode(jpeg_of(picture, 95, garbage))
                  .error().text()
                  .starts_with("the full-size image: cannot read its colour profile: "));
}

// Grey and CMYK full-size images are looked at closely in sRGB, converted
// from their embedded profiles.
TEST(Detail, CloseUpsOfGreyAndCmykPicturesWithTheirProfiles) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> jpeg;
    Rgb expected;
  };
  const Case cases[] = {
      // Level 90 in linear light is 160 in sRGB.
      {"grey", flat_jpeg(600, 400, {90}, grey_profile(L"Linear grey", 1.0)), {160, 160, 160}},
      {"CMYK", flat_jpeg(600, 400, {255, 0, 255, 255}, cmyk_profile(L"Test press")), magenta_ink},
  };
  // At 100 % the 600x400 picture fits in one view, so the width stays 600 and pixel 300, 200 is
  // its middle. decode has already converted the colours, and the view's own JPEG encoding adds a
  // little error.
  for (const auto& c : cases) {
    auto full = detail::decode(c.jpeg);
    ASSERT_TRUE(full) << c.what << ": " << full.error().text();
    auto views = detail::views(*full, std::vector<Region>{{"middle", 0.5, 0.5, 100}});
    ASSERT_TRUE(views) << c.what << ": " << views.error().text();
    const auto close = tandel_core::jpeg::decode((*views)[0].jpeg).value();
    EXPECT_EQ(close.width, 600u) << c.what;
    const auto* p = close.at(300, 200);
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(p[ch], c.expected[ch], 4) << c.what << " channel " << ch;
  }
}

TEST(Resample, FlatStaysFlatAndSizesFollow) {
  using tandel_core::resample::Filter;
  for (Filter f : {Filter::Triangle, Filter::Lanczos3}) {
    // From 37x53 these sizes enlarge both sides, shrink one while enlarging the other, and reduce
    // everything to one pixel. Exact equality holds only if the weights for each output pixel sum
    // to 1, negative Lanczos lobes included.
    for (auto [w, h] : {std::pair{160u, 160u}, std::pair{7u, 300u}, std::pair{1u, 1u}}) {
      const auto out = tandel_core::resample::resize(solid(37, 53, {10, 128, 250}), w, h, f);
      ASSERT_EQ(out.pixels.size(), std::size_t{w} * h * 3);
      for (std::size_t i = 0; i < out.pixels.size(); i += 3) {
        ASSERT_EQ(out.pixels[i], 10);
        ASSERT_EQ(out.pixels[i + 1], 128);
        ASSERT_EQ(out.pixels[i + 2], 250);
      }
    }
  }
  // Halving a gradient keeps it ordered and centred.
  const auto half = tandel_core::resample::resize(gradient(256, 4), 128, 2, Filter::Lanczos3);
  for (std::uint32_t x = 1; x < 128; ++x) EXPECT_GE(half.at(x, 0)[0], half.at(x - 1, 0)[0]);
  // Red equals the column in a gradient 256 wide. Output pixel 64 has its centre at 64.5 * 2 =
  // 129, between source columns 128 and 129, so about 128.5 is due. A shift of a few source pixels
  // would show here.
  EXPECT_NEAR(half.at(64, 0)[0], 128, 2);
}

// The filter weight of a source pixel centre `d` output pixels away, widened
// by the scale when shrinking, as the resampler's header describes it.
double resample_test_kernel(tandel_core::resample::Filter f, double d) {
  d = std::abs(d);
  if (f == tandel_core::resample::Filter::Triangle) return d < 1 ? 1 - d : 0;
  // At 0 the formula below is 0 / 0, while its limit is 1.
  if (d < 1e-12) return 1;
  if (d >= 3) return 0;
  const double px = std::numbers::pi * d;
  return 3 * std::sin(px) * std::sin(px / 3) / (px * px);
}

// Each output pixel straight from the definition, in double and in two
// dimensions at once, with the taps outside the area dropped and the rest
// renormalised.
tandel_core::RgbImage resample_test_direct(const tandel_core::RgbImage& img, std::uint32_t left, std::uint32_t top,
                                           std::uint32_t sw, std::uint32_t sh, std::uint32_t w, std::uint32_t h,
                                           tandel_core::resample::Filter f) {
  const double radius = f == tandel_core::resample::Filter::Triangle ? 1 : 3;
  auto weights = [&](std::uint32_t from, std::uint32_t to, std::uint32_t i) {
    // `scale` is the number of source pixels per output pixel. When shrinking, the kernel widens
    // with it so that no source pixel is skipped; when enlarging it keeps its own width. From 61
    // to 13 the scale is 4.69, so the triangle reaches 4.69 source pixels to each side.
    const double scale = static_cast<double>(from) / to, widen = std::max(scale, 1.0);
    const double centre = (i + 0.5) * scale;
    std::vector<double> out(from, 0.0);
    double sum = 0;
    for (std::uint32_t j = 0; j < from; ++j)
      if (std::abs(j + 0.5 - centre) < radius * widen)
        sum += out[j] = resample_test_kernel(f, (j + 0.5 - centre) / widen);
    // Near an edge part of the kernel falls outside the area, and dividing by the sum of what
    // remains keeps flat colours flat.
    for (double& v : out) v = sum != 0 ? v / sum : 0;
    return out;
  };
  tandel_core::RgbImage out = solid(w, h, {0, 0, 0});
  for (std::uint32_t y = 0; y < h; ++y) {
    const auto wy = weights(sh, h, y);
    for (std::uint32_t x = 0; x < w; ++x) {
      const auto wx = weights(sw, w, x);
      for (int c = 0; c < 3; ++c) {
        double v = 0;
        // Weights are indexed from the area's own corner, and `left` and `top` are added only at
        // the read, so pixels around the area never contribute.
        for (std::uint32_t sy = 0; sy < sh; ++sy)
          for (std::uint32_t sx = 0; sx < sw; ++sx) v += wy[sy] * wx[sx] * img.at(left + sx, top + sy)[c];
        // Lanczos can overshoot at both ends. Clamping comes before the 0.5 is added, so the
        // largest value is 255.5, which truncates to 255.
        out.at(x, y)[c] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5);
      }
    }
  }
  return out;
}

// The fast separable passes against the definition on noise, where a wrong
// tap, a read past the area or past a row's end, or a lost odd pixel shows:
// at most 1 apart (float against double rounding), and rarely that.
TEST(Resample, MatchesTheDirectSumWithinRounding) {
  using tandel_core::resample::Filter;
  struct Case {
    std::uint32_t left, top, sw, sh, w, h;
  };
  const std::vector<Case> cases = {
      {0, 0, 61, 40, 512 / 16, 21},  // shrink, even output width
      {0, 0, 61, 40, 13, 9},         // shrink, odd width
      {0, 0, 9, 7, 23, 16},          // enlarge
      {0, 0, 61, 40, 1, 40},         // one column
      {0, 0, 1, 40, 5, 3},           // from one column
      {17, 9, 30, 21, 11, 12},       // an inner area
      {31, 19, 30, 21, 45, 31},      // an area at the far corner, enlarged
      {1, 0, 60, 40, 30, 10},        // whole halving and quartering: taps repeat every pixel
      {0, 0, 20, 16, 50, 40},        // taps repeat every 5 pixels
  };
  // The picture is exactly 61x40, so the far corner area ends on its last column and row (31 + 30
  // and 19 + 21), and a read past it would leave the picture.
  const auto img = noise(61, 40, 3);
  for (Filter f : {Filter::Triangle, Filter::Lanczos3})
    for (const auto& c : cases) {
      const auto fast = tandel_core::resample::resize_area(img, c.left, c.top, c.sw, c.sh, c.w, c.h, f);
      const auto want = resample_test_direct(img, c.left, c.top, c.sw, c.sh, c.w, c.h, f);
      ASSERT_EQ(fast.pixels.size(), want.pixels.size());
      std::size_t off_by_one = 0;
      for (std::size_t i = 0; i < want.pixels.size(); ++i) {
        const int d = std::abs(fast.pixels[i] - want.pixels[i]);
        ASSERT_LE(d, 1) << "byte " << i << " of " << c.sw << "x" << c.sh << " at " << c.left << "," << c.top
                        << " to " << c.w << "x" << c.h;
        // The assertion above leaves `d` at 0 or 1, so the sum counts the differing bytes. At most
        // one in a hundred may differ.
        off_by_one += d;
      }
      EXPECT_LE(off_by_one * 100, want.pixels.size()) << c.w << "x" << c.h;
    }
}

}  // namespace
