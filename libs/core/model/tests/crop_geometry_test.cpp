// Crop geometry: points between render and sensor, shown sizes, aspect and
// frame words, ratio names, fitting, checking, placing and shrinking requests.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "tandel_core/crop.hpp"

namespace {

using namespace tandel_core::crop;

// w and h are the size of the full image as shown, after the orientation is applied. A 6000x4000
// sensor frame turned a quarter is therefore passed as 4000, 6000, 1, while crop stays in sensor
// fractions.
Geometry geometry(CropRect crop, std::uint32_t w, std::uint32_t h, std::uint8_t orientation) {
  return Geometry{crop, w, h, orientation};
}

TEST(CropGeometry, RenderToSensorAndBackIsTheIdentity) {
  // The fixed seed draws the same points on every run with a given standard library, so a failure
  // can be repeated.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(0, 1);
  // The angles have both signs and run from none through 0.001 to 44.9, just inside the 45 degree
  // limit. The round trip is thus tested where a turn hardly shows and where it mixes the two axes
  // most.
  const CropRect crops[] = {FULL_FRAME, {0.1, 0.2, 0.8, 0.9, 0}, {0.2, 0.1, 0.9, 0.7, 10}, {0.15, 0.2, 0.7, 0.85, -7.5},
                            {0.3, 0.3, 0.6, 0.6, 44.9}, {0.25, 0.25, 0.75, 0.75, 0.001}};
  for (std::uint8_t o = 0; o < 4; ++o) {
    for (const auto& crop : crops) {
      const Geometry g = geometry(crop, 6000, 4000, o);
      for (int i = 0; i < 50; ++i) {
        // Braces evaluate their items from left to right, so x is drawn before y and the sequence
        // of points stays fixed.
        const Point p{unit(rng), unit(rng)};
        const Point back = g.sensor_to_render(g.render_to_sensor(p));
        // The orientation is cast to int because a std::uint8_t is streamed as a character, and 0
        // to 3 would print as control codes.
        ASSERT_NEAR(back.x, p.x, 1e-9) << int(o) << " angle " << crop.angle;
        ASSERT_NEAR(back.y, p.y, 1e-9) << int(o) << " angle " << crop.angle;
      }
    }
  }
}

TEST(CropGeometry, FullFrameAppliesOnlyTheOrientation) {
  struct Case {
    std::uint8_t orientation;
    Point render;
    Point sensor;
  };
  // Orientation 1 sends render (x, y) to sensor (y, 1 - x): (0.25, 0.5) gives (0.5, 0.75). Its
  // three points do not lie on one line, so together they tell a quarter turn from a mirrored map
  // that happens to agree on two corners.
  const Case cases[] = {
      {0, {0, 0}, {0, 0}}, {1, {0, 0}, {0, 1}}, {2, {0, 0}, {1, 1}}, {3, {0, 0}, {1, 0}},
      {1, {1, 0}, {0, 0}}, {1, {0.25, 0.5}, {0.5, 0.75}},
  };
  for (const auto& c : cases) {
    const Geometry g = geometry(FULL_FRAME, 6000, 4000, c.orientation);
    const Point s = g.render_to_sensor(c.render);
    EXPECT_NEAR(s.x, c.sensor.x, 1e-12) << int(c.orientation);
    EXPECT_NEAR(s.y, c.sensor.y, 1e-12) << int(c.orientation);
    // The stored width and height are already the shown ones, so an uncropped photo reports
    // 6000x4000 under each of the orientations, with no further swap.
    const auto [w, h] = g.shown_size();
    EXPECT_NEAR(w, 6000, 1e-9);
    EXPECT_NEAR(h, 4000, 1e-9);
    EXPECT_EQ(cropped_size(FULL_FRAME, g), (Size{6000, 4000}));
  }
}

TEST(CropGeometry, TurnedCropUsesTheFramesOwnSides) {
  const CropRect crop{0.1, 0.1, 0.9, 0.9, 10};
  const Geometry g = geometry(FULL_FRAME, 6000, 4000, 0);
  // The factor is pi / 180, since the crop angle is in degrees and std::cos takes radians.
  const double c = std::cos(10 * 0.017453292519943295), s = std::sin(10 * 0.017453292519943295);
  // The rectangle's left/top and right/bottom are two opposite corners of the turned frame. The
  // diagonal between them is 0.8 * 6000 = 4800 by 0.8 * 4000 = 3200 pixels, and projecting it on
  // the turned axes gives the sides: a is about 5282.75 and b about 2317.87, so the expected size
  // is 5283x2318. Using 4800x3200 directly would ignore the turn.
  const double a = 4800 * c + 3200 * s, b = 3200 * c - 4800 * s;
  const Size size = cropped_size(crop, g);
  EXPECT_EQ(size.width, static_cast<std::uint32_t>(std::lround(a)));
  EXPECT_EQ(size.height, static_cast<std::uint32_t>(std::lround(b)));
  // Turned a quarter, the sides swap.
  EXPECT_EQ(cropped_size(crop, geometry(FULL_FRAME, 4000, 6000, 1)), (Size{size.height, size.width}));
}

TEST(CropGeometry, CroppedSizeSaturatesAndNeverSeesNaN) {
  // At 80 degrees the height would be 4000 * cos 80 - 6000 * sin 80, about -5214, which must
  // become 0 and not wrap to a huge unsigned number.
  EXPECT_EQ(cropped_size({0, 0, 1, 1, 80}, geometry(FULL_FRAME, 6000, 4000, 0)).height, 0u);  // B < 0
  // 1e9 * 6000 is far above the largest 32-bit value, so the width stops at that maximum.
  EXPECT_EQ(cropped_size({0, 0, 1e9, 1, 0}, geometry(FULL_FRAME, 6000, 4000, 0)).width, 4294967295u);
  // Converting a NaN to an integer is undefined in C++, so it has to be caught before the cast;
  // the agreed result is 0.
  EXPECT_EQ(cropped_size({0, 0, NAN, 1, 0}, geometry(FULL_FRAME, 6000, 4000, 0)).width, 0u);
  // With both sizes zero, turning pixels back into fractions would divide by zero. The checks
  // below ask for finite coordinates in both directions and leave open which point comes back.
  const Geometry empty = geometry({0.1, 0.1, 0.9, 0.9, 5}, 0, 0, 1);
  const Point p = empty.render_to_sensor({0.5, 0.5});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  const Point q = empty.sensor_to_render({0.5, 0.5});
  EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
}

TEST(CropGeometry, CropOnFullTracesTheTurnedFrame) {
  const Geometry plain = geometry({0.1, 0.2, 0.6, 0.7, 0}, 6000, 4000, 0);
  const auto corners = plain.crop_on_full();
  // The corners run clockwise from the render's top-left: top-left, top-right, bottom-right,
  // bottom-left. Code that joins them in sequence depends on this order, as any other would cross
  // the outline over itself.
  const Point expected[] = {{0.1, 0.2}, {0.6, 0.2}, {0.6, 0.7}, {0.1, 0.7}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-12);
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-12);
  }
  // Orientation 1: the render's top-left is the crop's bottom-left sensor corner,
  // shown at (1 - 0.7, 0.1) of the full render.
  const auto turned = geometry({0.1, 0.2, 0.6, 0.7, 0}, 4000, 6000, 1).crop_on_full();
  // Going back from the sensor, (x, y) is shown at (1 - y, x), so the sensor corner (0.1, 0.7)
  // gives (0.3, 0.1).
  EXPECT_NEAR(turned[0].x, 0.3, 1e-12);
  EXPECT_NEAR(turned[0].y, 0.1, 1e-12);
}

TEST(CropAspect, ParsesWordsAndRatios) {
  struct Case {
    const char* text;
    Aspect expected;
  };
  // The separator may be a colon, a slash or an x in either case, with spaces around it, and the
  // numbers stay as typed, so 16:9 is kept as 16 and 9. Blank text counts as a choice, Free, and
  // is not an error.
  const Case ok[] = {
      {"4:5", {Aspect::Ratio, 4, 5}},   {"4 x 5", {Aspect::Ratio, 4, 5}}, {"4/5", {Aspect::Ratio, 4, 5}},
      {"4X5", {Aspect::Ratio, 4, 5}},   {" 16:9 ", {Aspect::Ratio, 16, 9}}, {"2.35:1", {Aspect::Ratio, 2.35, 1}},
      {"AS SHOT", {Aspect::Original}},  {"as-shot", {Aspect::Original}}, {"Original", {Aspect::Original}},
      {"   ", {Aspect::Free}},           {"", {Aspect::Free}},           {"None", {Aspect::Free}},
      {"any", {Aspect::Free}},
  };
  for (const auto& c : ok) {
    const auto a = Aspect::parse(c.text);
    // This has to be an ASSERT, because reading *a when parsing failed would be undefined.
    ASSERT_TRUE(a.has_value()) << c.text;
    EXPECT_EQ(*a, c.expected) << c.text;
  }
  // 20:1 and 1:20 are well formed but too elongated to be accepted. "inf" and "nan" are listed
  // because common number parsers read them as valid doubles.
  for (const char* bad : {"0:5", "20:1", "1:20", "1:2:3", "wide", "-4:5", "inf:1", "nan:1", "4:", "x"}) {
    const auto a = Aspect::parse(bad);
    ASSERT_FALSE(a.has_value()) << bad;
  }
  // The message quotes the text as it was typed, keeping the spaces and capitals, and escapes the
  // inner quote mark.
  EXPECT_EQ(Aspect::parse(" Wide\"").error(), "aspect \" Wide\\\"\" is not \"free\", \"original\" or a ratio like \"4:5\"");
}

TEST(CropAspect, ParsesFrameWords) {
  // Blank text falls back to Render, so a request that names no frame is read against the current
  // render.
  EXPECT_EQ(*Relative::parse(""), Relative::Render);
  EXPECT_EQ(*Relative::parse(" Render "), Relative::Render);
  EXPECT_EQ(*Relative::parse("FULL image"), Relative::Full);
  EXPECT_EQ(*Relative::parse("full frame"), Relative::Full);
  // Unlike the aspect message, this one quotes the word after trimming and lower-casing.
  EXPECT_EQ(Relative::parse(" Whole ").error(), "frame \"whole\" is not \"render\" or \"full\"");
}

TEST(CropAspect, NamesRatios) {
  struct Case {
    std::uint32_t w, h;
    const char* label;
  };
  // A close miss still gets the common name: 1000x669 is 1.495, about 0.35 % off 3:2, while
  // 1000x660 is 1.515, about 1 % off, and falls back to two decimals. The zero sizes act as if the
  // side were 1, which gives 1:1 and 1000.00:1 without dividing by zero.
  const Case cases[] = {
      {0, 0, "1:1"},       {3000, 2000, "3:2"},   {1000, 669, "3:2"},    {2350, 1000, "2.35:1"},
      {1000, 2350, "1:2.35"}, {6500, 2400, "65:24"}, {1920, 1080, "16:9"}, {1080, 1920, "9:16"},
      {4000, 5000, "4:5"}, {1000, 0, "1000.00:1"}, {7000, 5000, "7:5"},  {1000, 660, "1.52:1"},
  };
  for (const auto& c : cases) EXPECT_EQ(aspect_label(c.w, c.h), c.label) << c.w << "x" << c.h;
}

TEST(CropAspect, FitsAboutTheCentre) {
  const Geometry g = geometry(FULL_FRAME, 3000, 2000, 0);
  const CropRect square = fit_aspect(FULL_FRAME, {Aspect::Ratio, 1, 1}, g);
  // The largest square is 2000 pixels, two thirds of the 3000 pixel width, which leaves a sixth on
  // either side.
  EXPECT_NEAR(square.left, 1.0 / 6, 1e-12);
  EXPECT_NEAR(square.right, 5.0 / 6, 1e-12);
  EXPECT_NEAR(square.top, 0, 1e-12);
  EXPECT_NEAR(square.bottom, 1, 1e-12);
  // A tall ratio keeps the width and cuts the height.
  const CropRect tall = fit_aspect({0.2, 0.1, 0.4, 0.9, 3}, {Aspect::Ratio, 1, 2}, g);
  EXPECT_NEAR(tall.left, 0.2, 1e-12);
  // The request is 0.2 * 3000 = 600 pixels wide, so a 1:2 frame is 1200 high. That is 0.6 of the
  // height and still inside the requested 0.8.
  EXPECT_NEAR((tall.bottom - tall.top) * 2000, 2 * 600, 1e-9);
  EXPECT_NEAR((tall.top + tall.bottom) / 2, 0.5, 1e-12);
  EXPECT_EQ(tall.angle, 3);
  // Original is the full photo's shape, here 3:2, fitted inside a square request.
  const CropRect original = fit_aspect({0.25, 0, 0.75, 0.75, 0}, {Aspect::Original}, g);
  // The request is 1500x1500 pixels although its fractions differ, so a 3:2 frame inside it is
  // 1500x1000. The ratio has to be taken in pixels, not in fractions.
  EXPECT_NEAR((original.right - original.left) * 3000 / ((original.bottom - original.top) * 2000), 1.5, 1e-9);
  // Free returns the request untouched, hence the exact comparison.
  EXPECT_EQ(fit_aspect({0.1, 0.2, 0.3, 0.4, 0}, {Aspect::Free}, g), (CropRect{0.1, 0.2, 0.3, 0.4, 0}));
  // Nothing to fit on a degenerate request.
  EXPECT_EQ(fit_aspect({0.5, 0.5, 0.5, 0.6, 0}, {Aspect::Ratio, 1, 1}, g), (CropRect{0.5, 0.5, 0.5, 0.6, 0}));
}

TEST(CropPlace, ValidateLimits) {
  struct Case {
    CropRect r;
    const char* error;  // null: accepted
  };
  // One message comes back even when several values are wrong: with left = -0.1 and bottom = 1.2
  // only left is named. The slack that lets a side of 0.05 through despite floating-point error
  // must stay below 0.0001, since 0.0499 is refused.
  const Case cases[] = {
      {{0, 0, 1, 1, 45}, nullptr},
      {{0, 0, 1, 1, -45}, nullptr},
      {{0, 0, 1, 1, 45.5}, "angle = 45.5 is outside -45 to 45 degrees"},
      {{0, 0, 0.05, 1, 0}, nullptr},
      // Exactly 0.05 away from the edge too, where the difference of the doubles falls just short.
      {{0.1, 0.85, 0.15, 0.9, 0}, nullptr},
      {{0.8, 0.55, 0.85, 0.6, 0}, nullptr},
      {{0.9, 0.2, 0.95, 0.25, 0}, nullptr},
      {{0.1, 0, 0.1499, 1, 0},
       "left must be less than right and top less than bottom, and each side at least 0.05 of the image"},
      {{0, 0, 0.0499, 1, 0},
       "left must be less than right and top less than bottom, and each side at least 0.05 of the image"},
      {{0.5, 0, 0.2, 1, 0},
       "left must be less than right and top less than bottom, and each side at least 0.05 of the image"},
      {{-0.1, 0, 1, 1.2, 0}, "left = -0.1 is outside 0 to 1 (fractions of the image)"},
      {{0, 0, 1, 1.2, 0}, "bottom = 1.2 is outside 0 to 1 (fractions of the image)"},
      {{0, NAN, 1, 1, 0}, "left, top, right, bottom and angle must be numbers"},
      {{0, 0, 1, 1, INFINITY}, "left, top, right, bottom and angle must be numbers"},
  };
  for (const auto& c : cases) {
    const auto v = validate(c.r);
    // The streamed v.error() is evaluated only if the expectation fails, so it is not read from a
    // result that holds a value.
    if (c.error == nullptr) EXPECT_TRUE(v.has_value()) << v.error();
    else {
      ASSERT_FALSE(v.has_value()) << c.error;
      EXPECT_EQ(v.error(), c.error);
    }
  }
}

TEST(CropPlace, PlacesOnTheSensorAndRounds) {
  // Unturned, upright: the request's fractions come back, the size in pixels.
  const auto placed = place({0.1, 0.2, 0.7, 0.9, 0}, geometry(FULL_FRAME, 6000, 4000, 0));
  ASSERT_TRUE(placed.has_value()) << placed.error();
  // Exact equality works because place rounds its fractions, which removes the tiny errors of the
  // trip through sensor coordinates.
  EXPECT_EQ(placed->crop, (CropRect{0.1, 0.2, 0.7, 0.9, 0}));
  EXPECT_EQ(placed->size, (Size{3600, 2800}));
  // Turned a quarter: the shown left edge is the sensor's bottom.
  const auto turned = place({0, 0, 0.5, 1, 0}, geometry(FULL_FRAME, 4000, 6000, 1));
  ASSERT_TRUE(turned.has_value()) << turned.error();
  // Render x from 0 to 0.5 becomes sensor y from 1 down to 0.5, so the left half of the shown
  // photo is the lower half of the sensor. The size stays in shown pixels, 2000x6000.
  EXPECT_EQ(turned->crop, (CropRect{0, 0.5, 1, 1, 0}));
  EXPECT_EQ(turned->size, (Size{2000, 6000}));
  // A request inside an already cropped render lands inside the crop.
  const auto nested = place({0.5, 0.5, 1, 1, 0}, geometry({0.2, 0.2, 0.6, 0.6, 0}, 6000, 4000, 0));
  ASSERT_TRUE(nested.has_value());
  // The current crop starts at 0.2 and spans 0.4, so the request's 0.5 lands at 0.2 + 0.5 * 0.4 =
  // 0.4.
  EXPECT_EQ(nested->crop, (CropRect{0.4, 0.4, 0.6, 0.6, 0}));
  // Six decimals and two for the angle.
  const auto fine = place({1.0 / 3, 0, 2.0 / 3, 1, 0.123456}, geometry(FULL_FRAME, 6000, 4000, 0));
  ASSERT_FALSE(fine.has_value());  // turned, the full-height frame reaches past the edge
  const auto small = place({1.0 / 3, 0.25, 2.0 / 3, 0.75, 0.125}, geometry(FULL_FRAME, 6000, 4000, 0));
  ASSERT_TRUE(small.has_value());
  // 0.125 is exact in binary, so this is a true tie and shows that halves round away from zero.
  EXPECT_EQ(small->crop.angle, 0.13);
  EXPECT_NEAR(small->crop.left * 1e6, std::round(small->crop.left * 1e6), 1e-6);
}

TEST(CropPlace, RefusesAnglesAndFramesPastTheEdge) {
  const auto angle = place({0.2, 0.2, 0.8, 0.8, 20}, geometry({0.1, 0.1, 0.9, 0.9, 30}, 6000, 4000, 0));
  ASSERT_FALSE(angle.has_value());
  // The angles add up, 30 already on the photo plus 20 requested. Each is allowed alone, so the
  // limit has to be checked again on the sum.
  EXPECT_EQ(angle.error(), "the angle would become 50.0° in Lightroom, outside -45 to 45");
  const auto edge = place({0, 0, 1, 1, 5}, geometry(FULL_FRAME, 6000, 4000, 0));
  ASSERT_FALSE(edge.has_value());
  EXPECT_EQ(edge.error(), PAST_THE_EDGE);
  // The request is validated before it is placed, so a bad fraction is named itself instead of
  // being reported as a frame past the edge.
  EXPECT_EQ(place({0, 0, 2, 1, 0}, geometry(FULL_FRAME, 6000, 4000, 0)).error(),
            "right = 2 is outside 0 to 1 (fractions of the image)");
}

TEST(CropPlace, PlaceWithinShrinksToWhatFits) {
  const Geometry g = geometry(FULL_FRAME, 6000, 4000, 0);
  const auto fits = place_within({0.2, 0.2, 0.8, 0.8, 0}, g);
  ASSERT_TRUE(fits.has_value());
  // A request that fits is returned unscaled, so callers can compare the scale with exactly 1 to
  // see whether anything was shrunk.
  EXPECT_EQ(fits->scale, 1.0);
  EXPECT_EQ(fits->request, (CropRect{0.2, 0.2, 0.8, 0.8, 0}));

  // A turned full frame fits only when shrunk; the scale is rounded down to 4 decimals
  // and the scaled request is the one placed.
  const auto shrunk = place_within({0, 0, 1, 1, 10}, g);
  ASSERT_TRUE(shrunk.has_value()) << shrunk.error();
  EXPECT_LT(shrunk->scale, 1.0);
  EXPECT_GT(shrunk->scale, 0.7);
  EXPECT_EQ(shrunk->scale, std::floor(shrunk->scale * 1e4) / 1e4);
  // The frame shrinks about its own centre, here 0.5, so half of the scale lies on either side.
  EXPECT_NEAR(shrunk->request.left, 0.5 - shrunk->scale / 2, 1e-12);
  EXPECT_NEAR(shrunk->request.bottom, 0.5 + shrunk->scale / 2, 1e-12);
  EXPECT_TRUE(place(shrunk->request, g).has_value());
  // Just above the found scale no longer fits.
  const double s = shrunk->scale + 2e-4;
  EXPECT_FALSE(place({0.5 - s / 2, 0.5 - s / 2, 0.5 + s / 2, 0.5 + s / 2, 10}, g).has_value());

  // Off to one side, at 45 degrees, a strip would need a scale below 0.05.
  const auto hopeless = place_within({0.0, 0.0, 1, 0.05, 45}, geometry(FULL_FRAME, 60000, 400, 0));
  // Even at 0.05 the strip is 3000 pixels long, and at 45 degrees it spans about 2121 pixels of
  // height in an image of 400.
  ASSERT_FALSE(hopeless.has_value());
  EXPECT_EQ(hopeless.error(), PAST_THE_EDGE);
  // Other failures come back as they are.
  EXPECT_EQ(place_within({0, 0, 1, 1, 50}, g).error(), "angle = 50 is outside -45 to 45 degrees");
}

}  // namespace
