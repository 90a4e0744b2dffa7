// The before/after change map.
#include "tandel_core/regions.hpp"

#include <gtest/gtest.h>

#include "regions/change_map.hpp"
#include "analysis_fixtures.hpp"

namespace {

using namespace analysis_fixtures;
namespace regions = tandel_core::regions;

// Checks the before/after comparison, which averages both pictures over 8-pixel blocks and counts
// a block as changed once a channel's mean has moved by 4 levels. Tests of exact numbers hand
// pixels straight to compare_images or blocks, since JPEG coding could shift levels; compare adds
// the decoding and its errors. Shares and bounds are fractions of the frame, so expected values
// follow from counting blocks.
TEST(ChangeMap, IdenticalRendersChangedNowhere) {
  const auto bytes = jpeg_of(gradient(120, 80));
  // The same bytes decode to the same pixels, so JPEG loss cancels out and the zeros below can be
  // exact.
  const auto map = regions::compare(bytes, bytes).value();
  EXPECT_EQ(map.share, 0);
  EXPECT_FALSE(map.bounds);
  EXPECT_FALSE(map.colours);
  EXPECT_EQ(map.difference, 0);
  EXPECT_EQ(map.summary(),
            "Where the picture changed: nowhere visible (0.00 % of the frame moved by 4 levels or more, in 8 px "
            "blocks).");
}

TEST(ChangeMap, ThresholdIsFourLevelsInAnyChannel) {
  const RgbImage before = solid(16, 8, {100, 100, 100});
  RgbImage after = before;
  fill(after, 0, 0, 8, 8, {104, 100, 100});  // exactly 4 in R
  // Second block: 63 of 64 pixels up by 4, one by 3, in every channel: 3.984375.
  fill(after, 8, 0, 16, 8, {104, 104, 104});
  // Must follow the fill above, whose pixel it overwrites: the ends are exclusive, so this is one
  // pixel, and the block mean rises by (63 * 4 + 3) / 64.
  fill(after, 8, 0, 9, 1, {103, 103, 103});
  const auto map = regions::compare_images(before, after).value();
  EXPECT_EQ(map.share, 0.5);
  // Averaged over the changed block alone, whereas difference below averages both blocks and all
  // three channels, hence the division by 6.
  EXPECT_EQ(map.rgb, (std::array<double, 3>{4, 0, 0}));
  EXPECT_DOUBLE_EQ(map.luminance, 0.2126 * 4);
  EXPECT_DOUBLE_EQ(map.difference, (4 + 3 * 3.984375) / 6);
  EXPECT_EQ(map.bounds, (regions::Bounds{0, 0, 0.5, 1}));
}

TEST(ChangeMap, BlockGridCoversPartialBlocks) {
  RgbImage img = solid(1000, 667, {0, 0, 0});
  fill(img, 0, 664, 1000, 667, {240, 120, 60});
  const auto grid = regions::blocks(img);
  // 1000 / 8 is exactly 125, while 667 / 8 = 83.375 rounds up to 84 rows.
  EXPECT_EQ(grid.cols, 125u);
  EXPECT_EQ(grid.rows, 84u);
  // The bottom row of blocks holds 3 pixel rows, all coloured.
  EXPECT_EQ(grid.means.back(), (std::array<double, 3>{240, 120, 60}));
  // The sRGB curve undone for 240 / 255.
  EXPECT_NEAR(grid.linear.back()[0], 0.871367, 1e-6);
  EXPECT_EQ(grid.means[0], (std::array<double, 3>{0, 0, 0}));
}

TEST(ChangeMap, OneChangedBlockInTheMiddle) {
  const RgbImage before = solid(80, 80, {50, 50, 50});
  RgbImage after = before;
  // Block column 5, row 5 of 10. Luminance moves by 0.2126 * 10 - 0.0722 * 10 = 1.404.
  fill(after, 40, 40, 48, 48, {60, 50, 40});
  const auto map = regions::compare_images(before, after).value();
  EXPECT_DOUBLE_EQ(map.share, 0.01);
  EXPECT_EQ(map.bounds, (regions::Bounds{0.5, 0.5, 0.6, 0.6}));
  // Luminance and shares are printed in full; the 10 x 10 grid puts 9 blocks in the centre third.
  EXPECT_EQ(map.summary(),
            "Where the picture changed (areas that moved by 4 levels or more): 1 % of the frame, within x 0.50–0.60, "
            "y 0.50–0.60 of the render; mean change there: luminance +1.4040000000000004, R +10 G +0 B -10 levels. By "
            "thirds, top row first (share changed, luminance change): 0 %, 0 %, 0 % / 0 %, 11.11111111111111 % "
            "+1.4040000000000004, 0 % / 0 %, 0 %, 0 %. Average colour of the changed area (Lab D50, sRGB, "
            "Lightroom's RGB %): before Lab 20.8 0.0 0.0; sRGB 50 50 50; Lightroom R 19.6 G 19.6 B 19.6 %; after Lab "
            "21.7 3.3 8.1; sRGB 60 50 40; Lightroom R 21.3 G 19.9 B 16.4 %.");
}

TEST(ChangeMap, SparseThirdReadsZeroAndStrayBlocksAreLeftOut) {
  // 480 x 480: 60 x 60 blocks, 400 per third.
  const RgbImage before = solid(480, 480, {80, 80, 80});
  RgbImage after = before;
  fill(after, 0, 0, 160, 160, {120, 120, 120});      // the whole top-left third
  fill(after, 240, 240, 248, 248, {120, 120, 120});  // one block of the centre third (0.25 %)
  const auto map = regions::compare_images(before, after).value();
  EXPECT_EQ(map.thirds[0].share, 1);
  // The field keeps the exact share; the summary below prints this 0.25 % as 0 %, without a
  // luminance change.
  EXPECT_EQ(map.thirds[4].share, 1.0 / 400);
  EXPECT_NE(
      map.summary().find("(share changed, luminance change): 100 % +39.99999999999999, 0 %, 0 % / 0 %, 0 %, 0 % / 0 %"),
      std::string::npos)
      << map.summary();
  // The one stray block lies past the 99th percentile of changed columns and rows.
  EXPECT_DOUBLE_EQ(map.bounds->right, 20.0 / 60);
  EXPECT_DOUBLE_EQ(map.bounds->bottom, 20.0 / 60);
}

TEST(ChangeMap, Failures) {
  const auto a = jpeg_of(solid(1024, 683, {1, 2, 3}), 50);
  const auto b = jpeg_of(solid(1024, 684, {1, 2, 3}), 50);
  EXPECT_EQ(regions::compare(a, b).error(),
            "the renders differ in size ((1024, 683) and (1024, 684)), so they cannot be compared");
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_TRUE(regions::compare(png, a).error().text().starts_with("cannot decode a render: "))
      << regions::compare(png, a).error();
  // The sizes differ here too, yet the decoding error is the one reported. By default libjpeg
  // merely warns about a cut-off file and fills in the rest.
  EXPECT_EQ(regions::compare(a, std::span(b).first(b.size() / 2)).error(),
            "cannot decode a render: Premature end of JPEG file");
}

}  // namespace
