// Spot readings: validation, patch geometry, the colour figures, the texts,
// the close-up picture, the JSON records and the frame-moving settings.
#include "tandel_core/measure.hpp"

#include <gtest/gtest.h>

#include "tandel_core/jpeg.hpp"
#include "analysis_fixtures.hpp"
#include "tandel_base/json.hpp"

namespace {

using namespace analysis_fixtures;
namespace measure = tandel_core::measure;
namespace json = tandel_base::json;
using measure::Spot;

// Pins the exact refusal texts. Seven spots that also have bad coordinates report only the count,
// so that check comes before the look at single spots. A spot is named by its trimmed label in
// quotes, or by its one-based position when the label is empty.
TEST(Measure, Validation) {
  const double nan = std::nan("");
  struct Case {
    std::vector<Spot> spots;
    std::string error;  // empty: valid
  };
  // The last row holds the accepted limits: x and y of exactly 0 or 1, size of exactly 0.1, and a
  // negative zero size, which compares equal to 0. The row with fifty x's shows that the error
  // quotes a label at full length, while a reading cuts it to 40 characters.
  const std::vector<Case> cases = {
      {{}, "give at least one spot"},
      {std::vector<Spot>(7, Spot{"a", 2, 2, 5}), "at most 6 spots per call"},
      {{{"", 1.2, 0.5, 0}}, "spot 1: x and y must be fractions of the render, 0 to 1 (got 1.2, 0.5)"},
      {{{" sky ", 1.2, 0.5, 0}}, "\"sky\": x and y must be fractions of the render, 0 to 1 (got 1.2, 0.5)"},
      {{{"a", 0.5, 0.5, 0}, {"", nan, 0, 0}}, "spot 2: x and y must be fractions of the render, 0 to 1 (got NaN, 0)"},
      {{{"", 0.5, 0.5, 0.2}}, "spot 1: size must be 0 (the default, 0.01) up to 0.1 of the long edge (got 0.2)"},
      {{{"", 0.5, 0.5, nan}}, "spot 1: size must be 0 (the default, 0.01) up to 0.1 of the long edge (got NaN)"},
      {{{"", 0.5, 0.5, -0.01}}, "spot 1: size must be 0 (the default, 0.01) up to 0.1 of the long edge (got -0.01)"},
      {{{std::string(50, 'x'), 2, 0, 0}},
       "\"" + std::string(50, 'x') + "\": x and y must be fractions of the render, 0 to 1 (got 2, 0)"},
      {{{"", 0, 1, 0}, {"", 1, 0, 0.1}, {"", 0.5, 0.5, -0.0}}, ""},
  };
  for (const auto& c : cases) {
    // A valid list maps to the empty string, so one comparison covers both outcomes.
    auto r = measure::validate(c.spots);
    EXPECT_EQ(r ? std::string() : r.error().text(), c.error);
  }
}

// The side is the size times the long edge, rounded: 2048 * 0.01 = 20.48 gives 20. The square is
// centred on the spot, then moved inside the picture, so at x = y = 1 it starts at 2048 - 20 =
// 2028 and 1365 - 20 = 1345.
TEST(Measure, PatchGeometry) {
  EXPECT_EQ(measure::patch(2048, 1365, {"", 0, 0, 0}), (measure::Patch{20, 0, 0}));
  EXPECT_EQ(measure::patch(2048, 1365, {"", 1, 1, 0}), (measure::Patch{20, 2028, 1345}));
  // 204.8 rounds to a side of 205. Centred, the left is 1024 - 102.5 = 921.5, rounded to 922, and
  // the top is 682.5 - 102.5 = 580.
  EXPECT_EQ(measure::patch(2048, 1365, {"", 0.5, 0.5, 0.1}), (measure::Patch{205, 922, 580}));
  // One percent of 40 pixels would be less than one pixel, so the side is raised to the minimum of
  // 5. In the 3 by 3 picture below, the picture's own size wins over that minimum.
  EXPECT_EQ(measure::patch(40, 30, {"", 0.5, 0.5, 0}).side, 5u);
  EXPECT_EQ(measure::patch(3, 3, {"", 0.5, 0.5, 0}), (measure::Patch{3, 0, 0}));
}

TEST(Measure, ReferenceColours) {
  const auto white = measure::reading(solid(100, 100, {255, 255, 255}), {"", 0.5, 0.5, 0}, 0);
  EXPECT_NEAR(white.lab[0], 100, 0.01);
  EXPECT_NEAR(white.lab[1], 0, 0.01);
  EXPECT_NEAR(white.lab[2], 0, 0.01);
  EXPECT_EQ(white.srgb, (std::array<std::uint8_t, 3>{255, 255, 255}));
  for (double v : white.lightroom) EXPECT_NEAR(v, 100, 0.01);
  // White counts as clipped and not as gamut edge. Pure red further down is the reverse, although
  // it too has channels at 0 and 255: a saturated colour at the limits goes to gamut_edge alone,
  // so the two shares don't report the same pixel twice.
  EXPECT_EQ(white.clipped, 1.0);
  EXPECT_EQ(white.gamut_edge, 0.0);

  const auto red = measure::reading(solid(100, 100, {255, 0, 0}), {"", 0.5, 0.5, 0}, 0);
  EXPECT_NEAR(red.lab[0], 54.3, 0.05);
  EXPECT_NEAR(red.lab[1], 80.8, 0.05);
  EXPECT_NEAR(red.lab[2], 69.9, 0.05);
  // Pure sRGB red has clearly non-zero second and third figures here, so these percentages belong
  // to a wider colour space than sRGB and can't be had by scaling the srgb bytes.
  EXPECT_NEAR(red.lightroom[0], 75.4, 0.05);
  EXPECT_NEAR(red.lightroom[1], 34.6, 0.05);
  EXPECT_NEAR(red.lightroom[2], 13.8, 0.05);
  EXPECT_EQ(red.gamut_edge, 1.0);
  EXPECT_EQ(red.clipped, 0.0);
  EXPECT_EQ(red.flags(), std::vector<measure::ReadingFlag>{measure::ReadingFlag::BeyondSrgb});

  // Half black, half white: the mean of light, not of Lab; every pixel 50 ΔE from the mean L*.
  RgbImage half = split(20, 20);
  // A tenth of 20 pixels is only 2, so the minimum side of 5 applies. An odd side can't divide
  // evenly between black and white, which is why the exact figures are checked on the 100-pixel
  // picture, with a side of 10.
  const auto mixed = measure::reading(half, {"", 0.5, 0.5, 0.1}, 2);
  EXPECT_EQ(mixed.patch, 5u);
  const auto wide = measure::reading(split(100, 100), {"", 0.5, 0.5, 0.1}, 2);
  EXPECT_EQ(wide.patch, 10u);
  EXPECT_NEAR(wide.spread, 50, 1e-6);
  EXPECT_EQ(wide.clipped, 1.0);
  // Half the light encodes to 188 in sRGB and to L* 76. The spread is measured from the mean of
  // the pixels' L* instead, (0 + 100) / 2 = 50, so it can't be derived from the lab field.
  EXPECT_EQ(wide.srgb, (std::array<std::uint8_t, 3>{188, 188, 188}));
  EXPECT_EQ(wide.flags(),
            (std::vector<measure::ReadingFlag>{measure::ReadingFlag::Uneven, measure::ReadingFlag::Clipped}));
  // The last argument of reading is a zero-based index, used for the name only when the label is
  // empty: 2 becomes "spot 3".
  EXPECT_EQ(wide.label, "spot 3");
  EXPECT_EQ(wide.short_text(), "spot 3: L 76 a 0 b 0, sRGB 188 188 188 (uneven, clipped)");
}

TEST(Measure, Texts) {
  const auto r = measure::reading(solid(2048, 1365, {142, 178, 224}), {"  sky  ", 0.412, 0.3, 0}, 0);
  EXPECT_EQ(r.label, "sky");
  EXPECT_EQ(r.describe(),
            "at x 0.412, y 0.300 (20 px patch): Lab 71.2 -4.1 -27.4; sRGB 142 178 224; Lightroom R 66.1 G 69.2 B 85.5 "
            "%; even (spread ΔE 0.0).");
  EXPECT_EQ(r.short_text(), "sky: L 71 a -4 b -27, sRGB 142 178 224");
  EXPECT_EQ(r.whole_lab(), (std::array<long long, 3>{71, -4, -27}));

  measure::Reading flagged = r;
  // Both values lie exactly halfway between two printed forms and are exact in binary, so they
  // show that ties go to the even digit: 7.25 prints as 7.2, and 12.5 % as 12 %.
  flagged.spread = 7.25;
  flagged.clipped = 0.125;
  flagged.gamut_edge = 0.5;
  EXPECT_EQ(flagged.describe(),
            "at x 0.412, y 0.300 (20 px patch): Lab 71.2 -4.1 -27.4; sRGB 142 178 224; Lightroom R 66.1 G 69.2 B 85.5 "
            "%; UNEVEN (spread ΔE 7.2): the patch mixes different tones or colours, so the average may match nothing "
            "in it; aim at a flatter part or use a smaller size; CLIPPED: 12 % of the patch has a channel at pure "
            "white or black; AT THE EDGE OF sRGB: 50 % of the patch is a saturated colour with a channel at 0 or 255, "
            "so it is probably more saturated than sRGB can hold (Lightroom's own readout would show more).");
  // Thresholds are strict.
  flagged.spread = 6;
  flagged.clipped = 0.05;
  flagged.gamut_edge = 0.05;
  EXPECT_TRUE(flagged.flags().empty());
  // whole_lab rounds halves away from zero, unlike the even rounding in describe: 0.5 becomes 1
  // and -0.5 becomes -1.
  flagged.lab = {-0.4, 0.5, -0.5};
  EXPECT_EQ(flagged.whole_lab(), (std::array<long long, 3>{0, 1, -1}));

  const auto long_label = measure::reading(solid(10, 10, {1, 2, 3}), {std::string(50, 'y'), 0, 0, 0}, 0);
  EXPECT_EQ(long_label.label, std::string(40, 'y'));
}

// Takes the path from picture to readings with JPEG close-ups, then the error paths. The pixel
// checks use wide margins because JPEG is lossy and smears the one-pixel outline into its
// neighbours.
TEST(Measure, MeasureGivesReadingsAndCloseups) {
  const RgbImage img = solid(200, 200, {128, 128, 128});
  const std::vector<Spot> spots = {{"", 0.5, 0.5, 0}, {"corner", 1, 1, 0}};
  auto measured = measure::measure(img, spots).value();
  ASSERT_EQ(measured.size(), 2u);
  EXPECT_EQ(measured[1].reading.label, "corner");
  // The corner patch is 5 px at (195, 195); its 64 px crop is shifted in to
  // start at 136, so at 2.5x the patch spans 148..160 and only its left and
  // top outline are inside the picture.
  auto picture = tandel_core::jpeg::decode(measured[1].jpeg).value();
  ASSERT_EQ(picture.width, 160u);
  ASSERT_EQ(picture.height, 160u);
  EXPECT_GT(picture.at(147, 155)[0], 190);  // white column pl - 1
  EXPECT_LT(picture.at(146, 155)[0], 70);   // black column pl - 2
  EXPECT_GT(picture.at(155, 147)[0], 190);  // white row pt - 1
  EXPECT_NEAR(picture.at(60, 60)[0], 128, 4);
  EXPECT_NEAR(picture.at(155, 155)[0], 128, 12);

  // One bad spot fails the whole call, with the same text that validate gives.
  EXPECT_EQ(measure::measure(img, std::vector<Spot>{{"", 3, 0, 0}}).error(),
            "spot 1: x and y must be fractions of the render, 0 to 1 (got 3, 0)");
  EXPECT_EQ(measure::read(img, {"", 0.5, 0.5, 0}).value().label, "spot 1");
  EXPECT_EQ(measure::decode(std::vector<std::uint8_t>{1, 2, 3}).error(),
            "cannot decode the render: Not a JPEG file: starts with 0x01 0x02");
  EXPECT_EQ(measure::decode(jpeg_of(img)).value().width, 200u);
}

TEST(Measure, ReadingJson) {
  const auto r = measure::reading(solid(50, 50, {255, 0, 0}), {"red", 0.25, 1, 0}, 0);
  const std::string text = r.to_json();
  // Whole doubles keep a decimal part, so y is written as 1.0, while the integer patch is written
  // as 5. The field order is part of the expected text.
  EXPECT_TRUE(text.starts_with(R"({"label":"red","x":0.25,"y":1.0,"patch":5,"lab":[)")) << text;
  EXPECT_NE(text.find(R"("srgb":[255,0,0],"lightroom":[)"), std::string::npos) << text;
  auto back = measure::Reading::from_json(json::parse(text).value()).value();
  EXPECT_EQ(back, r);

  struct Case {
    std::string text;
    std::string error;
  };
  // The fields have no braces, so a row can append another key before closing the object.
  const std::string ok =
      R"("label":"a","x":0,"y":0,"patch":5,"lab":[1,2,3],"srgb":[1,2,3],"lightroom":[1,2,3],"spread":0,"clipped":0,"gamut_edge":0)";
  const std::vector<Case> cases = {
      {"{" + ok + R"(,"extra":1})", ""},
      {R"({"label":"a"})", "missing field `x`"},
      {"[1]", "invalid type: sequence, expected struct Reading"},
      {"{" + ok + R"(,"srgb":[1,2]})", "duplicate field `srgb` at line 1 column 123"},
  };
  // The duplicate key is refused by the parser, before from_json runs. Column 123 is the opening
  // quote of the second srgb key: one brace, 120 characters of fields and a comma come before it.
  // The bare array is refused as well, since a Reading, unlike a Spot, has no positional form.
  for (const auto& c : cases) {
    auto value = json::parse(c.text);
    std::string error;
    if (!value)
      error = value.error().display();
    else if (auto read = measure::Reading::from_json(*value); !read)
      error = read.error().display();
    EXPECT_EQ(error, c.error) << c.text;
  }
  auto short_lab = json::parse(
      R"({"label":"a","x":0,"y":0,"patch":5,"lab":[1,2],"srgb":[1,2,3],"lightroom":[1,2,3],"spread":0,"clipped":0,"gamut_edge":0})");
  EXPECT_EQ(measure::Reading::from_json(*short_lab).error().message, "invalid length 2, expected an array of length 3");
  auto big = json::parse(
      R"({"label":"a","x":0,"y":0,"patch":5,"lab":[1,2,3],"srgb":[1,2,300],"lightroom":[1,2,3],"spread":0,"clipped":0,"gamut_edge":0})");
  EXPECT_EQ(measure::Reading::from_json(*big).error().message, "invalid value: integer `300`, expected u8");
}

// A spot may be an object or an array in field order. Size may be left out of either and becomes
// 0, the default; unknown keys are ignored, but a number given as a string is refused.
TEST(Measure, SpotJson) {
  struct Case {
    std::string text;
    std::string error;
    Spot spot;
  };
  const std::vector<Case> cases = {
      {R"({"label":"sky","x":0.5,"y":1,"size":0.05,"note":"ignored"})", "", {"sky", 0.5, 1, 0.05}},
      {R"({"label":"sky","x":0,"y":1})", "", {"sky", 0, 1, 0}},
      {R"(["sky",0.5,1])", "", {"sky", 0.5, 1, 0}},
      {R"(["sky",0.5,1,0.1])", "", {"sky", 0.5, 1, 0.1}},
      {R"(["sky",0.5])", "invalid length 2, expected struct Spot with 4 elements", {}},
      {R"(["sky",0.5,1,0.1,9])", "invalid length 5, expected fewer elements in array", {}},
      {R"({"x":0.5,"y":1})", "missing field `label`", {}},
      {R"({"label":"sky","x":"0.5","y":1})", "invalid type: string \"0.5\", expected f64", {}},
      {R"("sky")", "invalid type: string \"sky\", expected struct Spot", {}},
  };
  for (const auto& c : cases) {
    auto spot = Spot::from_json(json::parse(c.text).value());
    if (c.error.empty()) {
      // The assertion ends the test before the lines below read a spot that isn't there. The error
      // is read only if the assertion fails.
      ASSERT_TRUE(spot.has_value()) << c.text << ": " << spot.error().message;
      EXPECT_EQ(spot->label, c.spot.label);
      EXPECT_EQ(spot->x, c.spot.x);
      EXPECT_EQ(spot->y, c.spot.y);
      EXPECT_EQ(spot->size, c.spot.size);
    } else {
      EXPECT_EQ(spot ? "" : spot.error().message, c.error) << c.text;
    }
  }
  EXPECT_EQ(measure::spots_from_json(json::parse(R"([["a",0,0],{"label":"b","x":1,"y":1}])").value())->size(), 2u);
  EXPECT_EQ(measure::spots_from_json(json::parse("{}").value()).error().message,
            "invalid type: map, expected a sequence");
  EXPECT_EQ(json::parse(R"({"label":"a","label":"b","x":0,"y":0})").error().message, "duplicate field `label`");
  const Spot spot{"sky", 0.5, 1, 0};
  // Size is written even when it is 0, although reading doesn't require it.
  EXPECT_EQ(spot.to_json(), R"({"label":"sky","x":0.5,"y":1.0,"size":0.0})");
}

// Keys match by exact case: "orientation" counts, "Orientation" and "cropTop" don't. Among the
// lens profile keys, distortion counts because it shifts pixels, while vignetting only changes
// brightness.
TEST(Measure, FrameMovingSettings) {
  for (const char* key : {"CropTop", "CropAngle", "PerspectiveVertical", "UprightTransform_0", "orientation",
                          "LensProfileEnable", "LensManualDistortionAmount", "LensProfileDistortionScale"})
    EXPECT_TRUE(measure::moves_the_frame(key)) << key;
  for (const char* key : {"LensProfileVignettingScale", "Exposure2012", "cropTop", "Orientation"})
    EXPECT_FALSE(measure::moves_the_frame(key)) << key;

  // A matching key is kept even when its value is 0, as CropLeft shows. The output is in key
  // order, not input order, with capitals before small letters.
  const auto settings = json::parse(R"({"Exposure2012":0.5,"orientation":"AB","CropTop":0.1,"CropLeft":0})").value();
  EXPECT_EQ(json::dump(measure::framing(settings)), R"({"CropLeft":0,"CropTop":0.1,"orientation":"AB"})");
  EXPECT_EQ(json::dump(measure::framing(json::parse("[1]").value())), "{}");
}

}  // namespace

#include "tandel_core/analysis_text.hpp"

namespace {

TEST(AnalysisText, NumberForms) {
  using namespace tandel_core::analysis_text;
  // plain writes the shortest digits that read back as the same double, without an exponent. That
  // is why 0.1 + 0.2 shows its trailing 4.
  const std::vector<std::pair<double, std::string>> plains = {{1, "1"},
                                                              {0.25, "0.25"},
                                                              {1e-5, "0.00001"},
                                                              {1.5e20, "150000000000000000000"},
                                                              {-2.5e-7, "-0.00000025"},
                                                              {0.1 + 0.2, "0.30000000000000004"},
                                                              {std::numeric_limits<double>::infinity(), "inf"}};
  for (const auto& [x, text] : plains) EXPECT_EQ(plain(x), text);
  EXPECT_EQ(signed_plain(0), "+0");
  EXPECT_EQ(signed_plain(2.5), "+2.5");
  EXPECT_EQ(signed_plain(-1), "-1");
  // fixed sends an exact tie to the even digit, so 0.125 gives 0.12, whereas whole rounds 2.5 away
  // from zero to 3. Both drop the minus sign when the result rounds to zero.
  EXPECT_EQ(fixed(0.125, 2), "0.12");
  EXPECT_EQ(fixed(-0.04, 1), "0.0");
  EXPECT_EQ(whole(-0.4), "0");
  EXPECT_EQ(whole(2.5), "3");
  // trim also removes the no-break space, which is outside ASCII, and leaves inner spaces alone.
  EXPECT_EQ(trim("\u00a0 a b \t"), "a b");
  // The limit counts characters, not bytes: each é takes two bytes in UTF-8, so two characters
  // keep four bytes and none is cut in half.
  EXPECT_EQ(first_chars("\u00e9\u00e9\u00e9", 2), "\u00e9\u00e9");
}

}  // namespace
