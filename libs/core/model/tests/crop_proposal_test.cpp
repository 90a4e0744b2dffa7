// Crop proposals drawn on renders, the current crop's outline, and re-crops.
#include <cmath>

#include <gtest/gtest.h>

#include "tandel_core/jpeg.hpp"
#include "tandel_core/crop.hpp"

namespace {

using namespace tandel_core::crop;
using tandel_core::RgbImage;
using Rgb = std::array<std::uint8_t, 3>;

RgbImage solid(std::uint32_t w, std::uint32_t h, Rgb c) {
  RgbImage img{w, h, {}};
  // The cast comes before the multiplication, so that where std::size_t is wider than 32 bits the
  // product of the two sizes cannot wrap.
  for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i) img.pixels.insert(img.pixels.end(), c.begin(), c.end());
  return img;
}

Rgb pixel_at(const RgbImage& img, std::uint32_t x, std::uint32_t y) {
  const auto* p = img.at(x, y);
  return {p[0], p[1], p[2]};
}

constexpr Rgb GREY{100, 100, 100};
// DARK is 0.35 of GREY, the colour expected outside a proposal. The value holds for a GREY base
// alone, so changing GREY means changing this too.
constexpr Rgb DARK{35, 35, 35};
// Halfway from 100 to 255 is 177.5, and the lower whole number is expected. Like DARK, it depends
// on GREY.
constexpr Rgb LIGHT{177, 177, 177};
constexpr Rgb BORDER{255, 212, 0};

TEST(CropProposal, WholeImageDrawsBorderAndThirds) {
  RgbImage img = solid(40, 20, GREY);  // L = 2, thin half-width 1
  draw_proposal(img, FULL_FRAME);
  struct Case {
    std::uint32_t x, y;
    Rgb expected;
  };
  // The border covers two pixels, so (1, 10) is on it and (2, 2) is not. The thirds fall at 40 / 3
  // = 13.3 and 26.7 across and at 6.7 and 13.3 down, which gives columns 13 and 26 and rows 6 and
  // 13. Where a third meets the border, the border wins.
  const Case cases[] = {
      {0, 0, BORDER},  {1, 10, BORDER}, {39, 19, BORDER}, {20, 18, BORDER},  // along the four edges
      {2, 2, GREY},    {20, 10, GREY},  {6, 3, GREY},                         // inside, off the lines
      {13, 10, LIGHT}, {26, 10, LIGHT}, {6, 6, LIGHT},   {6, 13, LIGHT},     // the thirds
      {13, 0, BORDER},                                                        // a third on the border
  };
  for (const auto& c : cases) EXPECT_EQ(pixel_at(img, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(CropProposal, DarkensOutsideAndTurnsWithTheAngle) {
  RgbImage plain = solid(200, 100, GREY);
  // On 200x100 this frame runs from 20 to 180 across and from 10 to 90 down, with its border drawn
  // inward from (20, 10).
  draw_proposal(plain, {0.1, 0.1, 0.9, 0.9, 0});
  EXPECT_EQ(pixel_at(plain, 0, 0), DARK);
  EXPECT_EQ(pixel_at(plain, 199, 99), DARK);
  EXPECT_EQ(pixel_at(plain, 20, 10), BORDER);
  EXPECT_EQ(pixel_at(plain, 21, 11), BORDER);
  EXPECT_EQ(pixel_at(plain, 100, 50), GREY);

  // Drawing changes the image in place, so the turned case needs a fresh one.
  RgbImage turned = solid(200, 100, GREY);
  draw_proposal(turned, {0.1, 0.1, 0.9, 0.9, 10});
  EXPECT_EQ(pixel_at(turned, 21, 11), DARK);     // inside the unturned frame, outside the turned one
  EXPECT_EQ(pixel_at(turned, 100, 50), GREY);
  // Turned clockwise on screen, the frame's top edge dips on the right: its border
  // at the middle column sits where it was, lower on the right, higher on the left.
  EXPECT_EQ(pixel_at(turned, 100, 10), BORDER);
  // The frame turns about its centre (100, 50). Its top edge crosses the middle column at 50 - 40
  // / cos 10, about 9.4, and 50 pixels to the right it is 50 * tan 10 = 8.8 lower, at about 18.2.
  // Row 18 is therefore border, and row 10 in that column is already outside.
  EXPECT_EQ(pixel_at(turned, 150, 18), BORDER);
  EXPECT_EQ(pixel_at(turned, 150, 10), DARK);
}

TEST(CropProposal, LineWidthFollowsTheImageSize) {
  RgbImage img = solid(1200, 800, GREY);  // L = 3
  draw_proposal(img, FULL_FRAME);
  // Three pixels of border cover columns 0 to 2 and rows 797 to 799. Both probes keep clear of the
  // thirds, which are at 400 and 800 across and near 267 and 533 down.
  EXPECT_EQ(pixel_at(img, 2, 400), BORDER);
  EXPECT_EQ(pixel_at(img, 3, 400), GREY);
  EXPECT_EQ(pixel_at(img, 600, 797), BORDER);
  EXPECT_EQ(pixel_at(img, 600, 796), GREY);
}

TEST(CropProposal, DegenerateProposalsNeverFault) {
  struct Case {
    const char* name;
    CropRect proposal;
    bool untouched;     // every pixel stays grey
    bool all_darkened;  // nothing lies inside the proposal
  };
  // A NaN leaves the image as it was. A point has no inside, so the whole image is darkened and no
  // border appears. For the infinite side the test fixes no picture and asks only for valid
  // colours and an unchanged buffer size.
  const Case cases[] = {
      {"not a number", {NAN, 0, 1, 1, 0}, true, false},
      {"infinite side, huge angle", {0, 0, INFINITY, 1, 1e300}, false, false},
      {"a point", {0.5, 0.5, 0.5, 0.5, 0}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RgbImage img = solid(8, 8, GREY);
    draw_proposal(img, c.proposal);
    ASSERT_EQ(img.width, 8u);
    ASSERT_EQ(img.height, 8u);
    ASSERT_EQ(img.pixels.size(), 8u * 8 * 3);
    for (std::uint32_t y = 0; y < 8; ++y)
      for (std::uint32_t x = 0; x < 8; ++x) {
        const Rgb p = pixel_at(img, x, y);
        // A pixel may hold one of the four plain colours and nothing else, so a blend done twice
        // or a shifted channel shows up here.
        EXPECT_TRUE(p == GREY || p == DARK || p == LIGHT || p == BORDER)
            << x << "," << y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
        if (c.untouched) {
          EXPECT_EQ(p, GREY) << x << "," << y;
        }
        if (c.all_darkened) {
          EXPECT_EQ(p, DARK) << x << "," << y;
        }
      }
  }
  // A default image has no pixels at all, so drawing must return without reading or writing one.
  RgbImage empty;
  draw_proposal(empty, FULL_FRAME);
  EXPECT_EQ(empty.width, 0u);
  EXPECT_EQ(empty.height, 0u);
  EXPECT_TRUE(empty.pixels.empty());
}

std::vector<std::uint8_t> jpeg_of(const RgbImage& img) { return tandel_core::jpeg::encode(img, 95).value(); }

TEST(CropProposal, OverlayAndOutlineGoThroughJpeg) {
  const auto bytes = jpeg_of(solid(300, 200, GREY));
  const auto drawn = overlay(bytes, {0.25, 0.25, 0.75, 0.75, 0});
  ASSERT_TRUE(drawn.has_value()) << drawn.error();
  const auto img = decode(*drawn);
  ASSERT_TRUE(img.has_value());
  EXPECT_EQ(img->width, 300u);
  // JPEG is lossy, so colours are compared within a few levels after the round trip. (10, 10) lies
  // outside the proposal and the next probe at its centre, away from the thirds.
  EXPECT_NEAR(pixel_at(*img, 10, 10)[0], 35, 3);
  EXPECT_NEAR(pixel_at(*img, 150, 100)[0], 100, 3);

  // The outline on a 1800-pixel render is 6 pixels thick, cyan.
  const auto big = jpeg_of(solid(1800, 900, {0, 0, 0}));
  const std::array<Point, 4> corners{{{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}, {0.2, 0.8}}};
  const auto outlined = outline(big, corners);
  ASSERT_TRUE(outlined.has_value());
  const auto out = decode(*outlined).value();
  // The top side runs along y = 0.2 * 900 = 180 from x = 360 to 1440, so this probe sits in the
  // middle of the line.
  const Rgb on_line = pixel_at(out, 900, 180);
  EXPECT_LT(on_line[0], 40);
  // A thin coloured line suffers more from JPEG than a flat area, so the tolerance here is wider.
  EXPECT_NEAR(on_line[1], 220, 30);
  EXPECT_NEAR(on_line[2], 255, 30);
  EXPECT_LT(pixel_at(out, 900, 450)[1], 20);
  // Half of the six-pixel line reaches to about row 183, so row 190 must be black again; a thicker
  // line would fail here.
  EXPECT_LT(pixel_at(out, 900, 190)[1], 20);

  const CropRect proposal{0, 0, 0.5, 1, 0};
  const auto both = decode(outline(big, corners, proposal).value()).value();
  EXPECT_NEAR(pixel_at(both, 1500, 450)[1], 0, 5);             // darkened black stays black
  // x = 1200 is outside the proposal, which ends at 900, yet on the outline's top side, so the
  // probe can tell which of the two was drawn last.
  EXPECT_NEAR(pixel_at(both, 1200, 180)[1], 220, 30);          // the outline is drawn over the darkening
}

TEST(CropProposal, UndecodableRenderIsRefused) {
  const std::vector<std::uint8_t> junk{'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'};
  const auto drawn = overlay(junk, FULL_FRAME);
  ASSERT_FALSE(drawn.has_value());
  EXPECT_TRUE(drawn.error().text().starts_with("cannot decode the render: ")) << drawn.error();
  // Being longer than the prefix shows that the decoder's own reason follows it.
  EXPECT_GT(drawn.error().text().size(), std::string("cannot decode the render: ").size());
  EXPECT_FALSE(outline(junk, {}).has_value());
  // An image without pixels cannot be encoded, and the error says which step failed.
  EXPECT_TRUE(encode(RgbImage{}).error().text().starts_with("cannot encode the overlay: "));
}

TEST(CropReframe, SameCropKeepsEverything) {
  for (std::uint8_t o = 0; o < 4; ++o) {
    const Geometry g{FULL_FRAME, 6000, 4000, o};
    const CropRect crop{0.1, 0.15, 0.85, 0.9, 7};
    const Reframe r = reframe(crop, crop, g);
    // Turning by 7 degrees and back may leave tiny remainders, so the sides are held under 0.005,
    // the share from which a cut counts as lost, instead of to exact zero.
    EXPECT_LT(r.left, 0.005);
    EXPECT_LT(r.top, 0.005);
    EXPECT_LT(r.right, 0.005);
    EXPECT_LT(r.bottom, 0.005);
    EXPECT_NEAR(r.kept, 1, 1e-12);
    EXPECT_FALSE(r.beyond);
    EXPECT_FALSE(r.lost());
    EXPECT_EQ(r.sides(), "nothing");
    EXPECT_EQ(r.before, r.after);
  }
}

TEST(CropReframe, MeasuresAndWordsTheSidesCut) {
  const Geometry g{FULL_FRAME, 1000, 1000, 0};
  const Reframe middle = reframe(FULL_FRAME, {0.1, 0, 0.9, 1, 0}, g);
  EXPECT_NEAR(middle.left, 0.1, 1e-12);
  EXPECT_NEAR(middle.right, 0.1, 1e-12);
  EXPECT_NEAR(middle.kept, 0.8, 1e-12);
  // Sides are named in the order left, top, right, bottom, and uncut sides are left out.
  EXPECT_EQ(middle.sides(), "10 % of the width on the left and 10 % of the width on the right");
  EXPECT_EQ(middle.before, (Size{1000, 1000}));
  EXPECT_EQ(middle.after, (Size{800, 1000}));
  EXPECT_EQ(Reframe::by_lightroom(middle, "after the transform changed"),
            "Lightroom cropped the photo by itself (after the transform changed): the frame went from 1000x1000 to "
            "800x1000 px, keeping 80 % of the area it had; it cut away 10 % of the width on the left and 10 % of the "
            "width on the right. The crop tool's reset brings back the whole image, and a crop in full-image fractions "
            "can choose another frame");

  const Reframe three = reframe(FULL_FRAME, {0.04, 0.02, 0.96, 1, 0}, g);
  EXPECT_EQ(three.sides(), "4 % of the width on the left, 2 % of the height at the top and 4 % of the width on the right");

  const Reframe tiny = reframe(FULL_FRAME, {0.004, 0, 1, 1, 0}, g);
  EXPECT_FALSE(tiny.lost());
  EXPECT_EQ(tiny.sides(), "nothing");
  // Half a percent is the smallest cut that is reported; 0.004 above was not. The rounded
  // percentage is not pinned, only the end of the text.
  const Reframe half_percent = reframe(FULL_FRAME, {0.005, 0, 1, 1, 0}, g);
  EXPECT_TRUE(half_percent.lost());
  EXPECT_TRUE(half_percent.sides().ends_with("% of the width on the left")) << half_percent.sides();

  const Reframe larger = reframe({0.2, 0.2, 0.8, 0.8, 0}, FULL_FRAME, g);
  EXPECT_TRUE(larger.beyond);
  // Where the new frame reaches further out than the old one, the cut is held at 0 instead of
  // going negative, and beyond carries that information.
  EXPECT_EQ(larger.left, 0);
  EXPECT_EQ(larger.bottom, 0);
  EXPECT_FALSE(larger.lost());
}

TEST(CropReframe, TurnedPhotoMeasuresAlongTheShownFrame) {
  // Orientation 1: the sensor's top is the render's right side.
  const Geometry g{FULL_FRAME, 4000, 6000, 1};
  const Reframe r = reframe(FULL_FRAME, {0, 0.1, 1, 1, 0}, g);
  // Sensor y = 0.1 is shown at x = 1 - 0.1 = 0.9, so the cut is on the right, and the width drops
  // from 4000 to 3600.
  EXPECT_NEAR(r.right, 0.1, 1e-12);
  EXPECT_NEAR(r.left, 0, 1e-12);
  EXPECT_EQ(r.after, (Size{3600, 6000}));
}

}  // namespace
