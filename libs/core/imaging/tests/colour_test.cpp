// Colour conversion from embedded profiles, the JPEG decoder's layouts and
// limits, and the encoder of pictures for the model.
#include "tandel_core/colour.hpp"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <thread>

#include "tandel_core/jpeg.hpp"
#include "analysis_fixtures.hpp"

namespace {

using namespace analysis_fixtures;
namespace colour = tandel_core::colour;
using Kind = colour::ColourOutcome::Kind;

// The pixel numbers are stored as given, so with this profile the same numbers stand for P3
// colours.
std::vector<std::uint8_t> p3_jpeg(const RgbImage& img) {
  return jpeg_of(img, 95, wide_gamut_profile({{"en", "US", L"Wide P3 test"}}));
}

TEST(Colour, JpegWithoutProfileIsTakenAsSrgbAndKeptAsIs) {
  const auto bytes = jpeg_of(gradient(64, 48));
  EXPECT_EQ(colour::embedded_profile(bytes).value(), std::nullopt);
  auto result = colour::to_srgb(bytes).value();
  EXPECT_EQ(result.outcome, colour::ColourOutcome::no_profile());
  // Comparing whole files shows that the JPEG is handed back as it came, not decoded and encoded
  // again, which would lose quality.
  EXPECT_EQ(result.jpeg, bytes);
}

TEST(Colour, SrgbProfileIsAlreadySrgbAndNothingChanges) {
  const auto profile = srgb_profile();
  const auto bytes = jpeg_of(gradient(64, 48), 95, profile);
  EXPECT_EQ(colour::embedded_profile(bytes).value(), profile);
  auto result = colour::to_srgb(bytes).value();
  EXPECT_EQ(result.outcome.kind, Kind::AlreadySrgb);
  EXPECT_EQ(result.outcome.profile, "sRGB built-in");
  EXPECT_EQ(result.jpeg, bytes);

  auto image = tandel_core::jpeg::decode(bytes).value();
  const auto before = image.pixels;
  EXPECT_EQ(colour::to_srgb_in_place(bytes, image).value().kind, Kind::AlreadySrgb);
  EXPECT_EQ(image.pixels, before);
}

TEST(Colour, WideGamutProfileIsConverted) {
  const RgbImage picture = solid(32, 32, {200, 60, 40});
  const auto bytes = p3_jpeg(picture);
  auto image = tandel_core::jpeg::decode(bytes).value();
  // decode leaves the stored numbers alone and does not apply the profile, so these are the values
  // before conversion.
  const auto before = image.pixels;
  EXPECT_EQ(colour::to_srgb_in_place(bytes, image).value(), colour::ColourOutcome::converted("Wide P3 test"));
  // A P3 red is more saturated than the same numbers in sRGB: red up, green down.
  EXPECT_GT(image.pixels[0], before[0]);
  EXPECT_LT(image.pixels[1], before[1]);

  auto result = colour::to_srgb(bytes).value();
  EXPECT_EQ(result.outcome.kind, Kind::Converted);
  EXPECT_NE(result.jpeg, bytes);
  // The new JPEG carries no profile and holds the converted colours.
  EXPECT_EQ(colour::embedded_profile(result.jpeg).value(), std::nullopt);
  auto converted = tandel_core::jpeg::decode(result.jpeg).value();
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(converted.pixels[c], image.pixels[c], 3);
}

TEST(Colour, ProfileNames) {
  struct Case {
    const char* what;
    std::vector<Description> descriptions;
    double version;
    std::string name;
  };
  // English wins even when listed second, another language serves when there is no English, blanks
  // at the ends are cut, and a name of nothing but blanks becomes a fixed phrase. Below version 4
  // lcms2 stores the description as the older text type, which the 2.1 row exercises.
  const std::vector<Case> cases = {
      {"English of two", {{"de", "DE", L"Breiter Farbraum"}, {"en", "US", L"Wide gamut"}}, 4.3, "Wide gamut"},
      {"only German", {{"de", "DE", L"Breiter Farbraum"}}, 4.3, "Breiter Farbraum"},
      {"trimmed", {{"en", "US", L"  Wide gamut \t"}}, 4.3, "Wide gamut"},
      {"blank", {{"en", "US", L"   "}}, 4.3, "an unnamed colour profile"},
      {"NULs and blanks", {{"en", "US", std::wstring(L"\0\0 \0", 4)}}, 4.3, "an unnamed colour profile"},
      {"older text description", {{"en", "US", L"Old style"}}, 2.1, "Old style"},
      {"non-ASCII", {{"en", "US", L"Farbraum \u00e9t\u00e9"}}, 4.3, "Farbraum \u00e9t\u00e9"},
  };
  for (const auto& c : cases) {
    auto prepared = colour::prepare(wide_gamut_profile(c.descriptions, c.version)).value();
    // prepare returns a variant, and std::get throws on the wrong alternative, so a failure has to
    // stop the test here.
    ASSERT_TRUE(std::holds_alternative<colour::Conversion>(prepared)) << c.what;
    EXPECT_EQ(std::get<colour::Conversion>(prepared).name, c.name) << c.what;
  }
}

TEST(Colour, Failures) {
  // The PNG signature and the start of its first chunk. The message quotes the first two bytes:
  // 0x89, then 'P', which is 0x50.
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
  EXPECT_EQ(colour::embedded_profile(png).error(), "not a JPEG: Not a JPEG file: starts with 0x89 0x50");
  EXPECT_EQ(colour::to_srgb(png).error(), "not a JPEG: Not a JPEG file: starts with 0x89 0x50");

  // Longer than the 128-byte header of an ICC profile, so the content is refused and not just the
  // length.
  const std::vector<std::uint8_t> garbage(200, 0x42);
  const auto damaged = jpeg_of(solid(8, 8, {1, 2, 3}), 90, garbage);
  const auto error = colour::to_srgb(damaged).error().text();
  EXPECT_TRUE(error.starts_with("cannot read its colour profile: ")) << error;
  EXPECT_GT(error.size(), std::string("cannot read its colour profile: ").size());
  EXPECT_FALSE(colour::prepare(garbage).has_value());

  // A profile of a space that is neither RGB, grey nor CMYK.
  const auto lab = save(cmsCreateLab4Profile(nullptr));
  // A Lab profile can be read, so it gets past the step that stops garbage and fails with another
  // message.
  const auto refused = colour::prepare(lab).error().text();
  EXPECT_TRUE(refused.starts_with("cannot convert from its colour profile (")) << refused;
}

// Grey and CMYK profiles convert the picture's own samples: grey levels and
// ink, which the decoded RGB picture no longer holds as such.
TEST(Colour, GreyAndCmykProfilesConvertThePicturesOwnSamples) {
  const auto linear = grey_profile(L"Linear grey", 1.0);
  const auto srgb_grey = grey_profile(L"sRGB grey", 0);
  const auto press = cmyk_profile(L"Test press");
  struct Case {
    const char* what;
    std::vector<std::uint8_t> jpeg;
    std::string outcome;  // the profile's name after "converted:" or "as is:", or the error
    Rgb expected;         // the converted colour
  };
  // Level 90 in linear light is 160 in sRGB.
  const std::vector<Case> cases = {
      {"grey, linear profile", flat_jpeg(16, 8, {90}, linear), "converted: Linear grey", {160, 160, 160}},
      {"grey, sRGB's curve", flat_jpeg(16, 8, {90}, srgb_grey), "as is: sRGB grey", {90, 90, 90}},
      {"CMYK with Adobe's marker, magenta ink", flat_jpeg(16, 8, {255, 0, 255, 255}, press),
       "converted: Test press", magenta_ink},
      {"CMYK without the marker, magenta ink", flat_jpeg(16, 8, {0, 255, 0, 0}, press, false),
       "converted: Test press", magenta_ink},
      {"CMYK, cyan and yellow ink", flat_jpeg(16, 8, {0, 255, 0, 255}, press), "converted: Test press",
       {0, 165, 0}},
      {"RGB with a grey profile", jpeg_of(solid(16, 8, {200, 60, 40}), 95, linear),
       "cannot convert from Linear grey: the profile is for grey but the picture is RGB", {}},
      {"grey with a CMYK profile", flat_jpeg(16, 8, {90}, press),
       "cannot convert from Test press: the profile is for CMYK but the picture is grey", {}},
  };
  // Grey 90 is 90 / 255 = 0.353 of full light, which sRGB encodes as 1.055 * 0.353^(1/2.4) - 0.055
  // = 0.629, or 160. With Adobe's marker the samples are inverted, so {0, 255, 0, 255} is full
  // cyan and yellow. Those inks multiply channel by channel: 0 * 255, 174 * 242 and 239 * 0, each
  // over 255, give 0, 165 and 0.
  for (const auto& c : cases) {
    auto image = tandel_core::jpeg::decode(c.jpeg).value();
    const auto before = image.pixels;
    const auto outcome = colour::to_srgb_in_place(c.jpeg, image);
    const auto whole = colour::to_srgb(c.jpeg);
    // Both entry points must refuse with the same text. The colour in the row is not looked at
    // here, so it can be empty.
    if (!outcome) {
      EXPECT_EQ(outcome.error().text(), c.outcome) << c.what;
      ASSERT_FALSE(whole) << c.what;
      EXPECT_EQ(whole.error().text(), c.outcome) << c.what;
      continue;
    }
    const bool converted = outcome->kind == Kind::Converted;
    EXPECT_EQ((converted ? "converted: " : "as is: ") + outcome->profile, c.outcome) << c.what;
    // A picture taken as is must keep its exact bytes, which the tolerance of 3 below would not
    // show.
    if (!converted) EXPECT_EQ(image.pixels, before) << c.what;
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(image.pixels[ch], c.expected[ch], 3) << c.what << " channel " << ch;
    // The export's path: the same colours in a new JPEG without a profile.
    ASSERT_TRUE(whole) << c.what << ": " << whole.error().text();
    EXPECT_EQ(whole->outcome, *outcome) << c.what;
    auto again = tandel_core::jpeg::decode(whole->jpeg).value();
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(again.pixels[ch], image.pixels[ch], 3) << c.what;
  }
}

TEST(Colour, ConversionIsSharedAcrossThreads) {
  auto prepared = colour::prepare(wide_gamut_profile({{"en", "US", L"P3"}})).value();
  const auto conversion = std::get<colour::Conversion>(prepared);
  RgbImage expected = noise(64, 64);
  ASSERT_TRUE(conversion.apply(expected).has_value());
  std::vector<RgbImage> images(4, noise(64, 64));
  std::vector<std::thread> threads;
  // One const conversion serves the four threads, while each changes only its own picture. These
  // start out identical to `expected`, because noise has a fixed default seed. The vector has its
  // full size before the first thread starts, so the references stay valid. A failed ASSERT leaves
  // only the lambda, and the test still reaches the joins.
  for (auto& image : images) threads.emplace_back([&] { ASSERT_TRUE(conversion.apply(image).has_value()); });
  for (auto& t : threads) t.join();
  for (const auto& image : images) EXPECT_EQ(image.pixels, expected.pixels);
}

TEST(Colour, EncodeWritesPlainJfif) {
  const auto bytes = colour::encode(gradient(100, 60)).value();
  ASSERT_GT(bytes.size(), 20u);
  // SOI, then APP0 "JFIF"; no APP1 (EXIF) or APP2 (ICC) anywhere in the headers.
  EXPECT_EQ(bytes[2], 0xFF);
  EXPECT_EQ(bytes[3], 0xE0);
  EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 10), "JFIF");
  // Walks the header segment by segment and stops at SOS (FF DA), since the compressed data after
  // it has no lengths to follow.
  for (std::size_t i = 2; i + 1 < bytes.size() && !(bytes[i] == 0xFF && bytes[i + 1] == 0xDA);) {
    ASSERT_EQ(bytes[i], 0xFF);
    EXPECT_NE(bytes[i + 1], 0xE1);
    EXPECT_NE(bytes[i + 1], 0xE2);
    // The length is big-endian and counts its own two bytes but not the marker's. For a JFIF APP0
    // of length 16 the step is 18, from offset 2 to 20.
    i += 2 + (bytes[i + 2] << 8 | bytes[i + 3]);
  }
  auto back = tandel_core::jpeg::decode(bytes).value();
  EXPECT_EQ(back.width, 100u);
  EXPECT_EQ(back.height, 60u);

  // 70000 does not fit the 16 bits JPEG has for a side, and a width of 0 leaves no pixels. Both
  // must come back as error values.
  for (auto [w, h] : {std::pair{70000u, 1u}, std::pair{0u, 10u}}) {
    RgbImage wide{w, h, tandel_core::Pixels(static_cast<std::size_t>(w) * h * 3, 0)};
    const auto error = colour::encode(wide).error().text();
    EXPECT_TRUE(error.starts_with("cannot encode the image: ")) << error;
  }
}

// ---- The decoder -------------------------------------------------------------

TEST(JpegDecode, EveryLayoutBecomesRgb) {
  auto grey =
      tandel_core::jpeg::decode(layout_jpeg(16, 8, 1, JCS_GRAYSCALE, std::vector<std::uint8_t>(128, 90))).value();
  EXPECT_EQ(grey.width, 16u);
  EXPECT_EQ(grey.pixels.size(), 16u * 8 * 3);
  for (auto b : grey.pixels) EXPECT_NEAR(b, 90, 1);

  // libjpeg marks CMYK with Adobe's marker, whose values are inverted (255 = no ink).
  std::vector<std::uint8_t> cmyk;
  for (int i = 0; i < 64; ++i) cmyk.insert(cmyk.end(), {255, 0, 255, 255});  // full magenta ink
  auto magenta = tandel_core::jpeg::decode(layout_jpeg(8, 8, 4, JCS_CMYK, cmyk)).value();
  // No profile is embedded here, so full magenta reads as pure 255, 0, 255 and not as the 236, 0,
  // 140 of the press profile.
  EXPECT_NEAR(magenta.pixels[0], 255, 2);
  EXPECT_NEAR(magenta.pixels[1], 0, 2);
  EXPECT_NEAR(magenta.pixels[2], 255, 2);
}

TEST(JpegDecode, CutOffOrOversizedDataFails) {
  const auto bytes = jpeg_of(noise(64, 64));
  // The cuts leave nothing, half of the SOI marker, part of the header, half of the file, and
  // everything but the end marker. Even the last must fail. libjpeg on its own only warns about a
  // premature end and fills in the rest.
  for (std::size_t keep : {std::size_t{0}, std::size_t{1}, std::size_t{100}, bytes.size() / 2, bytes.size() - 2}) {
    auto r = tandel_core::jpeg::decode(std::span(bytes).first(keep));
    EXPECT_FALSE(r.has_value()) << keep;
  }
  EXPECT_EQ(tandel_core::jpeg::decode(std::span(bytes).first(bytes.size() / 2)).error(), "Premature end of JPEG file");

  // The pixels take 64 * 64 * 3 = 12288 bytes, so this limit is one byte short.
  const auto limited = tandel_core::jpeg::decode(bytes, 64 * 64 * 3 - 1);
  EXPECT_EQ(limited.error(), "the picture of 64x64 pixels needs more than the memory limit of 12287 bytes");
  EXPECT_TRUE(tandel_core::jpeg::decode(bytes, 64 * 64 * 3 + 65536).has_value());
}

}  // namespace
