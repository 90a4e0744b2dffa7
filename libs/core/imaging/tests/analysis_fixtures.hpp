// Pictures made in the tests: solid colours, gradients, split frames, noise,
// and JPEGs of them, with or without an embedded ICC profile.
#pragma once

#include <lcms2.h>

#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "tandel_core/jpeg.hpp"
#include "tandel_core/image.hpp"

namespace analysis_fixtures {

using tandel_core::RgbImage;
using Rgb = std::array<std::uint8_t, 3>;

inline RgbImage solid(std::uint32_t w, std::uint32_t h, Rgb c) {
  RgbImage img{w, h, {}};
  img.pixels.reserve(static_cast<std::size_t>(w) * h * 3);
  for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i)
    img.pixels.insert(img.pixels.end(), c.begin(), c.end());
  return img;
}

inline void fill(RgbImage& img, std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1, Rgb c) {
  for (std::uint32_t y = y0; y < y1; ++y)
    for (std::uint32_t x = x0; x < x1; ++x) {
      auto* p = img.at(x, y);
      p[0] = c[0], p[1] = c[1], p[2] = c[2];
    }
}

// Left half black, right half white.
inline RgbImage split(std::uint32_t w, std::uint32_t h) {
  RgbImage img = solid(w, h, {0, 0, 0});
  fill(img, w / 2, 0, w, h, {255, 255, 255});
  return img;
}

inline RgbImage gradient(std::uint32_t w, std::uint32_t h) {
  RgbImage img = solid(w, h, {0, 0, 0});
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) {
      auto* p = img.at(x, y);
      p[0] = static_cast<std::uint8_t>(x * 255 / (w > 1 ? w - 1 : 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (h > 1 ? h - 1 : 1));
      p[2] = 128;
    }
  return img;
}

inline RgbImage noise(std::uint32_t w, std::uint32_t h, unsigned seed = 7) {
  std::mt19937 gen(seed);
  RgbImage img{w, h, tandel_core::Pixels(static_cast<std::size_t>(w) * h * 3)};
  for (auto& b : img.pixels) b = static_cast<std::uint8_t>(gen());
  return img;
}

inline std::vector<std::uint8_t> jpeg_of(const RgbImage& img, int quality = 95,
                                         std::span<const std::uint8_t> icc = {}) {
  return tandel_core::jpeg::encode(img, quality, icc).value();
}

inline std::vector<std::uint8_t> save(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::vector<std::uint8_t> bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

struct Description {
  const char* language;
  const char* country;
  std::wstring text;
};

// A Display P3-like profile (P3 primaries, D65 white, gamma 2.2) with the given descriptions.
inline std::vector<std::uint8_t> wide_gamut_profile(const std::vector<Description>& descriptions,
                                                    double version = 4.3) {
  const cmsCIExyY white{0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries{{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  cmsToneCurve* curves[3] = {gamma, gamma, gamma};
  cmsHPROFILE p = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(gamma);
  cmsSetProfileVersion(p, version);
  cmsMLU* mlu = cmsMLUalloc(nullptr, 2);
  for (const auto& d : descriptions) cmsMLUsetWide(mlu, d.language, d.country, d.text.c_str());
  cmsWriteTag(p, cmsSigProfileDescriptionTag, mlu);
  cmsMLUfree(mlu);
  return save(p);
}

inline std::vector<std::uint8_t> srgb_profile() { return save(cmsCreate_sRGBProfile()); }

}  // namespace analysis_fixtures
