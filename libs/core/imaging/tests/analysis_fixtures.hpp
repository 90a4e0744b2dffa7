// Pictures made in the tests: solid colours, gradients, split frames, noise,
// and JPEGs of them, with or without an embedded ICC profile.
#pragma once

#include <cstdio>  // before jpeglib.h, which needs FILE

#include <jpeglib.h>
#include <lcms2.h>

#include <array>
#include <cstdint>
#include <cstdlib>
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

inline void describe(cmsHPROFILE p, const wchar_t* name) {
  cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
  cmsMLUsetWide(mlu, "en", "US", name);
  cmsWriteTag(p, cmsSigProfileDescriptionTag, mlu);
  cmsMLUfree(mlu);
}

// A grey profile (D50 white) with a tone curve: `gamma`, or sRGB's own curve when 0.
inline std::vector<std::uint8_t> grey_profile(const wchar_t* name, double gamma) {
  const double srgb_curve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  cmsToneCurve* curve = gamma > 0 ? cmsBuildGamma(nullptr, gamma) : cmsBuildParametricToneCurve(nullptr, 4, srgb_curve);
  cmsHPROFILE p = cmsCreateGrayProfile(cmsD50_xyY(), curve);
  cmsFreeToneCurve(curve);
  describe(p, name);
  return save(p);
}

// A CMYK printing profile whose inks print as these sRGB colours, and black
// as black: each ink filters the paper white by its own colour.
inline constexpr Rgb cyan_ink{0, 174, 239}, magenta_ink{236, 0, 140}, yellow_ink{255, 242, 0};

inline std::vector<std::uint8_t> cmyk_profile(const wchar_t* name) {
  cmsHPROFILE p = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(p, 4.3);
  cmsSetDeviceClass(p, cmsSigOutputClass);
  cmsSetColorSpace(p, cmsSigCmykData);
  cmsSetPCS(p, cmsSigLabData);
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM to_lab = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_16, INTENT_RELATIVE_COLORIMETRIC, 0);
  cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 9, 4, 3, nullptr);
  cmsStageSampleCLut16bit(
      clut,
      [](const cmsUInt16Number in[], cmsUInt16Number out[], void* transform) -> cmsInt32Number {
        const Rgb inks[3] = {cyan_ink, magenta_ink, yellow_ink};
        double rgb[3] = {1, 1, 1};
        for (int i = 0; i < 3; ++i)
          for (int c = 0; c < 3; ++c) rgb[c] *= 1 - in[i] / 65535.0 * (1 - inks[i][c] / 255.0);
        for (double& v : rgb) v *= 1 - in[3] / 65535.0;
        cmsDoTransform(static_cast<cmsHTRANSFORM>(transform), rgb, out, 1);
        return TRUE;
      },
      to_lab, 0);
  // The shape a version 4 table is saved in: curves, the grid, curves.
  cmsPipeline* lut = cmsPipelineAlloc(nullptr, 4, 3);
  cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, 4, nullptr));
  cmsPipelineInsertStage(lut, cmsAT_END, clut);
  cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
  cmsWriteTag(p, cmsSigAToB0Tag, lut);
  cmsWriteTag(p, cmsSigMediaWhitePointTag, cmsD50_XYZ());
  describe(p, name);
  cmsPipelineFree(lut);
  cmsDeleteTransform(to_lab);
  cmsCloseProfile(lab);
  cmsCloseProfile(srgb);
  return save(p);
}

// A JPEG of another layout (grey, CMYK), written with libjpeg directly, with
// an embedded profile when one is given. libjpeg marks CMYK with Adobe's
// marker, whose readers take the values inverted (255 = no ink); without the
// marker they are plain ink.
inline std::vector<std::uint8_t> layout_jpeg(std::uint32_t w, std::uint32_t h, int components, J_COLOR_SPACE space,
                                             std::vector<std::uint8_t> pixels, std::span<const std::uint8_t> icc = {},
                                             bool adobe_marker = true) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = components;
  cinfo.in_color_space = space;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  if (space == JCS_CMYK) cinfo.write_Adobe_marker = adobe_marker ? TRUE : FALSE;
  jpeg_start_compress(&cinfo, TRUE);
  if (!icc.empty()) jpeg_write_icc_profile(&cinfo, icc.data(), static_cast<unsigned>(icc.size()));
  while (cinfo.next_scanline < h) {
    JSAMPROW row = pixels.data() + static_cast<std::size_t>(cinfo.next_scanline) * w * components;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<std::uint8_t> bytes(out, out + size);
  std::free(out);
  return bytes;
}

// A flat picture of one sample value per channel, in the given layout.
inline std::vector<std::uint8_t> flat_jpeg(std::uint32_t w, std::uint32_t h, std::vector<std::uint8_t> sample,
                                           std::span<const std::uint8_t> icc = {}, bool adobe_marker = true) {
  const int components = static_cast<int>(sample.size());
  const J_COLOR_SPACE space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
  std::vector<std::uint8_t> pixels;
  for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i) pixels.insert(pixels.end(), sample.begin(), sample.end());
  return layout_jpeg(w, h, components, space, std::move(pixels), icc, adobe_marker);
}

}  // namespace analysis_fixtures
