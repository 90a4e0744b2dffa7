// Spot markers' badges placed where they cover no other spot, the point
// under the pointer with and without patch squares, and the line marks.
#include <gtest/gtest.h>

#include <imgui.h>

#include <optional>
#include <vector>

#include "parvel_ui/state.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/spots.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;
namespace zoom = parvel_ui::zoom;

namespace {

// The badges `paint_spots` would place, from a drawn frame.
std::vector<zoom::Rect> spots_badges(const zoom::Rect& image, const std::vector<view::SpotAt>& spots, bool points,
                                     const std::optional<view::SpotOptions>& options) {
  // Three frames are drawn because text sizes settle over the first ones; each frame overwrites
  // `badges`, so only the last placement is returned.
  kit::Headless h(800, 800);
  std::vector<zoom::Rect> badges;
  for (int i = 0; i < 3; ++i) h.frame([&](gui::Ui& ui) { badges = view::spot_badges(ui, image, spots, points, options); });
  return badges;
}

// Only the clip is set here. The other two options stay empty, and a test that wants a highlight
// sets it on the returned copy.
view::SpotOptions spots_large(const zoom::Rect& clip) { return view::SpotOptions{std::nullopt, clip, std::nullopt}; }

// Whether any vertex of the last frame has this colour.
bool spots_painted(ImU32 colour) {
  // Reads the current ImGui context, so the caller's Headless must still be alive and have drawn a
  // frame; with no draw data the answer is false.
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data) return false;
  // The match is exact, alpha included, so vertices of the same hue faded to transparent at a
  // smoothed edge do not count.
  for (int i = 0; i < data->CmdListsCount; ++i)
    for (const auto& v : data->CmdLists[i]->VtxBuffer)
      if (v.col == colour) return true;
  return false;
}

}  // namespace

// The spot lands at x = 100 + 0.5 * 400 = 300 and y = 100 + 0.5 * 300 = 250, the two bounds
// checked below. Both passes, without options and with the image as clip, must choose the same
// side.
TEST(ViewSpots, SingleSpotBadgeAboveRight) {
  const zoom::Rect image{100, 100, 500, 400};
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large);
    const auto options = large ? std::optional(spots_large(image)) : std::nullopt;
    const auto badges = spots_badges(image, {{0.5, 0.5}}, false, options);
    ASSERT_EQ(badges.size(), 1u);
    EXPECT_GT(badges[0].min_x, 300.0F);
    EXPECT_LT(badges[0].max_y, 250.0F);
  }
}

// With the spot at (300, 300), a badge on the right would have only 6 points before the clip ends
// at 306, so it has to change sides although the image itself goes on to 600.
TEST(ViewSpots, BadgeAtTheClipEdgeGoesAboveLeft) {
  const zoom::Rect image{0, 0, 600, 600};
  const zoom::Rect clip{0, 0, 306, 600};  // the spot sits 6 points from the clip's right edge
  const auto badges = spots_badges(image, {{0.5, 0.5}}, false, spots_large(clip));
  ASSERT_EQ(badges.size(), 1u);
  EXPECT_LT(badges[0].max_x, 300.0F) << "left of the spot";
  EXPECT_LT(badges[0].max_y, 300.0F) << "above it";
  EXPECT_LE(badges[0].max_x, clip.max_x - 2);
}

TEST(ViewSpots, TwoRingSpotsTwentyApartKeepTheirBadgesOffEachOther) {
  const zoom::Rect image{0, 0, 800, 800};
  // 390 and 410 on one line.
  const auto badges = spots_badges(image, {{390.0 / 800, 0.5}, {410.0 / 800, 0.5}}, false, spots_large(image));
  ASSERT_EQ(badges.size(), 2u);
  EXPECT_LT(badges[0].max_x, 390.0F) << "the left spot's badge goes above left";
  EXPECT_LT(badges[0].max_y, 400.0F);
  EXPECT_GT(badges[1].min_x, 410.0F) << "the right spot's above right";
  EXPECT_LT(badges[1].max_y, 400.0F);
}

// The same diamond is placed twice and only the highlight differs, so the comparison shows that
// the badge moves further right and up without fixing either distance.
TEST(ViewSpots, HighlightedDiamondPushesItsBadgeOut) {
  const zoom::Rect image{0, 0, 800, 800};
  const auto plain = spots_badges(image, {{0.5, 0.5}}, true, spots_large(image));
  auto highlighted = spots_large(image);
  // The highlight is an index into the spots, here the only one.
  highlighted.highlight = 0;
  const auto big = spots_badges(image, {{0.5, 0.5}}, true, highlighted);
  ASSERT_EQ(plain.size(), 1u);
  ASSERT_EQ(big.size(), 1u);
  EXPECT_GT(big[0].min_x, plain[0].min_x);
  EXPECT_LT(big[0].max_y, plain[0].max_y);
}

TEST(ViewSpots, TwoDigitBadgeIsWider) {
  const zoom::Rect image{0, 0, 800, 800};
  std::vector<view::SpotAt> spots;
  // The spots run from x = 40 to x = 688, 72 points apart, which leaves each badge room of its
  // own.
  for (int i = 0; i < 10; ++i) spots.push_back({0.05 + 0.09 * i, 0.5});
  const auto badges = spots_badges(image, spots, false, std::nullopt);
  ASSERT_EQ(badges.size(), 10u);
  // Labels count from 1, so index 9 shows "10" and index 8 shows "9".
  EXPECT_GT(badges[9].max_x - badges[9].min_x, badges[8].max_x - badges[8].min_x);
}

TEST(ViewSpots, HitPointWithSquaresAndWithout) {
  const zoom::Rect image{0, 0, 100, 100};
  // The points land at (20, 20) and (80, 80), each the centre of its square, which reaches 10
  // points to every side.
  const std::vector<view::SpotAt> points = {{0.2, 0.2}, {0.8, 0.8}};
  const std::optional<std::vector<zoom::Rect>> squares = std::vector<zoom::Rect>{{10, 10, 30, 30}, {70, 70, 90, 90}};
  struct Case {
    zoom::Point at;
    bool with_squares;
    std::optional<std::size_t> hit;
  };
  // With squares, (33, 20) hits although it is 13 points from the spot, too far for the plain
  // distance rule; the square's slack lies between 3 and 5 points. Without squares, 9 points hit
  // and 11 miss.
  const std::vector<Case> cases = {
      {{33, 20}, true, 0},             // 3 points outside the square
      {{35, 20}, true, std::nullopt},  // 5 points outside
      {{80, 84}, true, 1},
      {{29, 20}, false, 0},  // 9 points from the point itself
      {{31, 20}, false, std::nullopt},
      {{50, 50}, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y << " squares " << c.with_squares);
    EXPECT_EQ(view::hit_point(points, image, c.with_squares ? squares : std::nullopt, c.at), c.hit);
  }
}

TEST(ViewSpots, OverlappingSquaresNearerCentreThenLowerIndex) {
  const zoom::Rect image{0, 0, 100, 100};
  const std::vector<view::SpotAt> points = {{0.3, 0.5}, {0.5, 0.5}, {0.7, 0.5}};
  const std::optional<std::vector<zoom::Rect>> squares =
      std::vector<zoom::Rect>{{20, 40, 60, 60}, {40, 40, 80, 60}, {60, 40, 80, 60}};
  // Squares 0 and 1 both hold x = 50, with centres at 40 and 60, each 10 away. The second spot
  // lies exactly under the pointer and still loses, so distance is taken from the square's centre,
  // not from the spot.
  EXPECT_EQ(view::hit_point(points, image, squares, {50, 50}), 0u) << "equal distance: the lower index";
  // Centre 60 is 2 away, against 18 for centre 40. The third square starts 2 points further on,
  // within the slack, but its centre at 70 is 12 away.
  EXPECT_EQ(view::hit_point(points, image, squares, {58, 50}), 1u) << "the nearer centre";
  // Beyond the squares' list the 10-point rule is used.
  const std::optional<std::vector<zoom::Rect>> one = std::vector<zoom::Rect>{{0, 0, 5, 5}};
  // The list has a square for spot 0 only. Spot 2 at (70, 50) is about 2.8 points from the pointer
  // and is found by distance.
  EXPECT_EQ(view::hit_point(points, image, one, {72, 52}), 2u);
}

TEST(ViewSpots, NoPatchSquaresWithoutThePickersImageOrWhenTiny) {
  parvel_ui::state::Picker picker;
  picker.path = "/tmp/a.jpg";
  const std::vector<view::SpotAt> points = {{0.5, 0.5}};
  // A path alone is not enough: without the decoded image there is no pixel size to scale the
  // patch by.
  EXPECT_FALSE(view::patch_squares(picker, {0, 0, 400, 300}, points));

  auto image = std::make_shared<tandel_core::RgbImage>();
  image->width = 400;
  image->height = 300;
  // Three bytes a pixel, matching the width and height set above.
  image->pixels.resize(400 * 300 * 3);
  picker.image = image;
  // The default patch is 5 pixels: 80 points at 16x, 5 points at 1x.
  const auto big = view::patch_squares(picker, {0, 0, 6400, 4800}, points);
  ASSERT_TRUE(big);
  ASSERT_EQ(big->size(), 1u);
  EXPECT_NEAR((*big)[0].max_x - (*big)[0].min_x, 80.0F, 0.01F);
  // The tolerance of 16 points is one image pixel at this zoom, so the square may sit on whole
  // pixels instead of exactly on the spot.
  EXPECT_NEAR(((*big)[0].min_x + (*big)[0].max_x) / 2, 3200.0F, 16.0F);
  // The image is present now, so the missing result comes from the size alone.
  EXPECT_FALSE(view::patch_squares(picker, {0, 0, 400, 300}, points));
}

TEST(ViewSpots, UnknownMarkKindPaintsTheCheck) {
  kit::Headless h(200, 200);
  const ImU32 check = IM_COL32(0x86, 0xb8, 0x6f, 255);
  const ImU32 amber = IM_COL32(0xd9, 0xa4, 0x41, 255);
  struct Case {
    std::uint8_t kind;
    ImU32 colour;
  };
  for (const Case c : {Case{0, check}, Case{9, check}, Case{255, check}, Case{1, amber}, Case{3, amber}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // One mark a frame: the draw data read below is replaced each time, so a colour from the
    // previous case cannot linger.
    h.frame([&](gui::Ui& ui) { view::paint_mark(ui, static_cast<view::LineMark>(c.kind), {100, 100}); });
    EXPECT_TRUE(spots_painted(c.colour));
    // The other colour must be absent too, so a mark that painted both would fail.
    EXPECT_FALSE(spots_painted(c.colour == check ? amber : check));
  }
}
