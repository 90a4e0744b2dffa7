// Levelling on synthetic anti-aliased edges with noise, the line records and
// their JSON form, the area check and the overlay picture.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "level/detect.hpp"
#include "tandel_base/json.hpp"
#include "tandel_core/level/line.hpp"

namespace {

using namespace tandel_core;
using namespace tandel_core::level;

constexpr double pi = std::numbers::pi;

// A grey picture from a function giving the brightness at each pixel centre,
// plus a little seeded noise.
template <class F>
RgbImage picture(std::uint32_t w, std::uint32_t h, F&& brightness, int noise = 4, unsigned seed = 7) {
  RgbImage img{w, h, Pixels(std::size_t{w} * h * 3, 0)};
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> jitter(-noise, noise);
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) {
      const double v = brightness(x + 0.5, y + 0.5) + (noise ? jitter(rng) : 0);
      const auto b = static_cast<std::uint8_t>(std::clamp(std::round(v), 0.0, 255.0));
      std::uint8_t* p = img.at(x, y);
      p[0] = p[1] = p[2] = b;
    }
  return img;
}

// Anti-aliased step: dark on one side of the line, bright on the other,
// blended over one pixel by signed distance.
double step(double distance, double dark = 60, double bright = 190) {
  return dark + (bright - dark) * std::clamp(0.5 + distance, 0.0, 1.0);
}

// An edge through (cx, cy) falling to the right by `tilt` degrees; bright below.
RgbImage horizontal_edge(double tilt, std::uint32_t w = 480, std::uint32_t h = 320) {
  const double t = tilt * pi / 180;
  return picture(w, h, [&](double x, double y) {
    return step((y - h / 2.0) * std::cos(t) - (x - w / 2.0) * std::sin(t));
  });
}

// An edge through the centre whose top leans right by `tilt` degrees; bright on the right.
RgbImage vertical_edge(double tilt, std::uint32_t w = 320, std::uint32_t h = 480) {
  const double t = tilt * pi / 180;
  return picture(w, h, [&](double x, double y) {
    return step((x - w / 2.0) * std::cos(t) + (y - h / 2.0) * std::sin(t));
  });
}

const Area whole_image{0, 0, 1, 1};

TEST(LevelFind, HorizontalTiltsWithinTwentyDegrees) {
  for (double tilt : {0.0, 2.5, -2.5, 19.0, -19.0}) {
    const auto lines = find(horizontal_edge(tilt), LineKinds::Horizontal, whole_image);
    ASSERT_EQ(lines.size(), 1u) << tilt;
    EXPECT_EQ(lines[0].direction, Direction::Horizontal);
    EXPECT_NEAR(lines[0].tilt, tilt, 0.1) << tilt;
    EXPECT_LT(lines[0].rms, 0.5);
    EXPECT_NEAR(lines[0].contrast, 130, 15);
    // The left end is the start.
    EXPECT_LT(lines[0].start[0], lines[0].end[0]);
  }
}

TEST(LevelFind, BeyondTwentyDegreesNothing) {
  for (double tilt : {21.0, -21.0, 30.0}) EXPECT_TRUE(find(horizontal_edge(tilt), LineKinds::Horizontal, whole_image).empty()) << tilt;
}

TEST(LevelFind, VerticalTiltSign) {
  for (double tilt : {0.0, 2.5, -2.5, 19.0}) {
    const auto lines = find(vertical_edge(tilt), LineKinds::Vertical, whole_image);
    ASSERT_EQ(lines.size(), 1u) << tilt;
    EXPECT_EQ(lines[0].direction, Direction::Vertical);
    EXPECT_NEAR(lines[0].tilt, tilt, 0.1) << tilt;
    // The top end is the start; a positive tilt puts it to the right of the bottom end.
    EXPECT_LT(lines[0].start[1], lines[0].end[1]);
    if (tilt > 0) {
      EXPECT_GT(lines[0].start[0], lines[0].end[0]);
    }
  }
  // A horizontal pass over a vertical edge finds nothing.
  EXPECT_TRUE(find(vertical_edge(0), LineKinds::Horizontal, whole_image).empty());
}

TEST(LevelFind, CleanStepSpansTheWindow) {
  const RgbImage img = picture(400, 200, [](double, double y) { return y < 100 ? 40.0 : 200.0; }, 0);
  const auto lines = find(img, LineKinds::Both, whole_image);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].tilt, 0);
  EXPECT_NEAR(lines[0].coverage, 1, 0.01);
  EXPECT_DOUBLE_EQ(lines[0].length, 398.0 / 400);
  EXPECT_NEAR(lines[0].start[1], 100.0 / 200, 1.0 / 200);
}

TEST(LevelFind, StripeGivesOneLine) {
  const RgbImage img = picture(480, 320, [](double x, double y) {
    const double d = y - 160 - 0.03 * (x - 240);
    return d > -2 && d < 2 ? 30.0 : 200.0;
  });
  const auto lines = find(img, LineKinds::Horizontal, whole_image);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].tilt, std::atan(0.03) * 180 / pi, 0.1);
}

TEST(LevelFind, ShortEdgeGivesNothing) {
  // 30 pixels of edge in a 480-pixel window: fewer points than 15 % of the span.
  const RgbImage img = picture(480, 320, [](double x, double y) { return x > 200 && x < 230 && y > 160 ? 200.0 : 60.0; });
  EXPECT_TRUE(find(img, LineKinds::Horizontal, whole_image).empty());
}

TEST(LevelFind, SizesAndAreas) {
  EXPECT_TRUE(find(horizontal_edge(0, 15, 400), LineKinds::Both, whole_image).empty());
  EXPECT_TRUE(find(horizontal_edge(0, 16, 16), LineKinds::Both, whole_image).size() <= 2u);  // searched, no crash
  EXPECT_TRUE(find(horizontal_edge(1), LineKinds::Both, Area{0.5, 0, 0.52, 1}).empty());
  EXPECT_TRUE(find(horizontal_edge(1), LineKinds::Both, Area{0, 0, 1, std::nan("")}).empty());
  // The edge is in the middle row; an area over the top third misses it.
  EXPECT_TRUE(find(horizontal_edge(1), LineKinds::Horizontal, Area{0, 0, 1, 0.3}).empty());
  EXPECT_EQ(find(horizontal_edge(1), LineKinds::Horizontal, Area{0, 0.3, 1, 0.7}).size(), 1u);
}

TEST(LevelFind, BothKindsHorizontalFirst) {
  // Four horizontal bands and two vertical bars of similar strength.
  const RgbImage img = picture(600, 600, [](double x, double y) {
    if ((x > 150 && x < 155) || (x > 440 && x < 445)) return 20.0;
    const int band = static_cast<int>(y / 120);
    return band % 2 ? 200.0 : 70.0;
  });
  const auto lines = find(img, LineKinds::Both, whole_image);
  ASSERT_GE(lines.size(), 4u);
  std::size_t h = 0;
  while (h < lines.size() && lines[h].direction == Direction::Horizontal) ++h;
  EXPECT_EQ(h, 3u);
  for (std::size_t i = h; i < lines.size(); ++i) EXPECT_EQ(lines[i].direction, Direction::Vertical);
  EXPECT_EQ(lines.size() - h, 2u);
}

// ---- Fitting ----------------------------------------------------------------

TEST(LevelFit, TotalLeastSquaresAndQuadratic) {
  std::vector<Point> line{{0, 1}, {1, 1.5}, {2, 2}, {3, 2.5}};
  const auto f = fit(line);
  ASSERT_TRUE(f);
  EXPECT_NEAR(f->first, 1, 1e-12);
  EXPECT_NEAR(f->second, 0.5, 1e-12);
  EXPECT_FALSE(fit({{0, 0}, {1, 1}, {2, 2}}));  // 45°
  EXPECT_FALSE(fit({{0, 0}}));

  std::vector<Point> bow;
  for (int x = 0; x < 30; ++x) bow.push_back({double(x), 3 + 0.1 * x + 0.01 * x * x});
  const auto q = Model::quadratic(bow);
  ASSERT_TRUE(q);
  for (const Point& p : bow) EXPECT_NEAR(q->at(p.x), p.y, 1e-9);
  EXPECT_FALSE(Model::quadratic({{5, 1}, {5, 2}, {5, 3}}));  // one column: singular
}

TEST(LevelTrace, BowedEdgeIsRefused) {
  // Horizons bowed by 1 and by 4 pixels over 480: only the first is within max(0.35 %, 2 px).
  for (double bow : {1.0, 4.0}) {
    const Plane plane = luminance(picture(480, 320, [&](double x, double y) {
      const double u = (x - 240) / 240;
      return step(y - 160 - bow * u * u);
    }));
    const Gradients g = gradients(plane);
    const PlaneView view = PlaneView::of(plane);
    const Ctx ctx{view, g, 1, 479, 2, 318, 480, 1.5f};
    const Model curve{240, 240, 159.5, 0, bow};
    const std::vector<Point> points = ctx.collect(curve, 1, 3);
    EXPECT_GT(points.size(), 450u);
    EXPECT_EQ(ctx.refine(points, 1).has_value(), bow < 2) << bow;
  }
}

TEST(LevelTrace, RunsUpToNinePointsAreJudgedStraight) {
  const Plane plane{120, 40, std::vector<float>(4800, 0)};
  const Gradients g = gradients(plane);
  const PlaneView view = PlaneView::of(plane);
  const Ctx ctx{view, g, 1, 119, 2, 38, 100, 1.5f};
  // Points two columns apart on a parabola: a straight line misses them by
  // more than 0.7 pixels, a quadratic not at all.
  const auto curve = [](std::size_t count) {
    std::vector<Point> points;
    for (std::size_t i = 0; i < count; ++i) {
      const double x = 2.0 * i;
      points.push_back({x, 0.05 * (x - 8) * (x - 8)});
    }
    return points;
  };
  EXPECT_TRUE(ctx.runs(curve(9)).empty());
  const auto ten = ctx.runs(curve(10));
  ASSERT_EQ(ten.size(), 1u);
  EXPECT_EQ(ten[0].end, 10u);
  EXPECT_DOUBLE_EQ(ten[0].length, 19);
  // A gap wider than 4 columns cuts a run; a run with too few points for its length is dropped.
  std::vector<Point> gapped{{0, 5}, {4, 5}, {8, 5}, {12, 5}, {17, 5}, {21, 5}};
  EXPECT_TRUE(ctx.runs(gapped).empty());
}

TEST(LevelTrace, WrongPolarityGivesNoPoints) {
  const Plane plane = luminance(horizontal_edge(0, 200, 100));  // bright below
  const Gradients g = gradients(plane);
  const PlaneView view = PlaneView::of(plane);
  const Ctx ctx{view, g, 1, 199, 2, 98, 200, 1.5f};
  EXPECT_GT(ctx.collect(Model::straight(50, 0), 1, 3).size(), 150u);
  EXPECT_TRUE(ctx.collect(Model::straight(50, 0), -1, 3).empty());
}

TEST(LevelThreshold, FloorAndMedian) {
  const Gradients flat{{20, 20, std::vector<float>(400, 0)}, {20, 20, std::vector<float>(400, 0)}};
  EXPECT_FLOAT_EQ(threshold(flat, {1, 19, 2, 18}), 1.5f);
  EXPECT_FLOAT_EQ(threshold(flat, {5, 5, 5, 5}), 1.5f);
  // Magnitude 5 everywhere (gx 3, gy 4): 2.5 times the median.
  const Gradients busy{{20, 20, std::vector<float>(400, 3)}, {20, 20, std::vector<float>(400, 4)}};
  EXPECT_FLOAT_EQ(threshold(busy, {1, 19, 2, 18}), 12.5f);
  // A few strong edges among weak texture: the median decides; the 95th percentile only when far above.
  Gradients mixed{{20, 20, std::vector<float>(400, 0)}, {20, 20, std::vector<float>(400, 1)}};
  for (int i = 0; i < 400; i += 3) mixed.gy.values[i] = 100;
  EXPECT_FLOAT_EQ(threshold(mixed, {0, 20, 0, 20}), 8);
}

TEST(LevelGradients, TransposedViewMatchesATransposedPlane) {
  const Plane plane = luminance(horizontal_edge(7, 64, 48));
  Plane turned{48, 64, std::vector<float>(plane.values.size())};
  for (std::uint32_t y = 0; y < 48; ++y)
    for (std::uint32_t x = 0; x < 64; ++x) turned.values[std::size_t{x} * 48 + y] = plane.at(x, y);
  Gradients from_view;
  gradients(PlaneView::transposed(plane), from_view);
  const Gradients from_plane = gradients(turned);
  EXPECT_EQ(from_view.gx.values, from_plane.gx.values);
  EXPECT_EQ(from_view.gy.values, from_plane.gy.values);
}

// ---- Records --------------------------------------------------------------

TEST(LevelArea, Validation) {
  const struct {
    Area area;
    const char* error;
  } cases[] = {
      {{0.5, 0, 0.52, 1}, "right must be at least 0.05 more than left (left 0.5, right 0.52)"},
      {{1.2, 0, 0.5, 1}, "left must be between 0 and 1, not 1.2"},
      {{0, std::nan(""), 1, 1}, "top is not a number"},
      {{0, 0, 1, INFINITY}, "bottom is not a number"},
      {{0, 0.5, 1, 0.52}, "bottom must be at least 0.05 more than top (top 0.5, bottom 0.52)"},
      {{0, 0, -0.25, 1}, "right must be between 0 and 1, not -0.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.area.validate(), std::unexpected(std::string(c.error))) << c.error;
  EXPECT_TRUE((Area{0, 0, 1, 1}.validate()));
  EXPECT_TRUE((Area{0.2, 0.2, 0.3, 0.3}.validate()));
}

// A side of exactly 0.05 passes wherever it lies, though the difference of the
// two doubles often falls just short of 0.05; a hair less is still refused.
TEST(LevelArea, ExactlyTheSmallestSizeAtAnyOffset) {
  const std::pair<double, double> sides[] = {{0, 0.05},    {0.1, 0.15}, {0.2, 0.25}, {0.45, 0.5},
                                             {0.55, 0.6},  {0.8, 0.85}, {0.85, 0.9}, {0.9, 0.95}, {0.95, 1}};
  for (const auto& [low, high] : sides) {
    EXPECT_TRUE((Area{low, 0, high, 1}.validate())) << low << " to " << high;
    EXPECT_TRUE((Area{0, low, 1, high}.validate())) << low << " to " << high;
    EXPECT_TRUE((Area{low, low, high, high}.validate())) << low << " to " << high;
  }
  EXPECT_EQ((Area{0.1, 0, 0.1499, 1}.validate()),
            std::unexpected(std::string("right must be at least 0.05 more than left (left 0.1, right 0.1499)")));
  EXPECT_EQ((Area{0, 0.85, 1, 0.8999}.validate()),
            std::unexpected(std::string("bottom must be at least 0.05 more than top (top 0.85, bottom 0.8999)")));
}

TEST(LevelJson, RoundTripAndForms) {
  const Line line{Direction::Vertical, {0.1, 0.25}, {0.1000001, 0.9}, -1.75, 0.65, 0.93, 0.41, 87.5};
  const std::string text = line.to_json();
  EXPECT_EQ(text,
            R"({"direction":"vertical","start":[0.1,0.25],"end":[0.1000001,0.9],"tilt":-1.75,"length":0.65,)"
            R"("coverage":0.93,"rms":0.41,"contrast":87.5})");
  EXPECT_EQ(Line::from_json(*tandel_base::json::parse(text)), line);
  const auto list = lines_from_json(*tandel_base::json::parse(lines_to_json(std::vector{line, line})));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 2u);

  const auto read = [](std::string_view t) { return Line::from_json(*tandel_base::json::parse(t)); };
  EXPECT_EQ(read(R"([1,[0.1,0.25],[0.1000001,0.9],-1.75,0.65,0.93,0.41,87.5])"), line);
  EXPECT_EQ(read(R"({"contrast":87.5,"rms":0.41,"extra":true,"coverage":0.93,"length":0.65,"tilt":-1.75,
      "end":[0.1000001,0.9],"start":[0.1,0.25],"direction":"vertical"})"),
            line);
  EXPECT_EQ(read(R"({"direction":"vertical","start":[0,0],"end":[0,0],"tilt":0,"length":0,"coverage":0,"contrast":0})")
                .error()
                .message,
            "missing field `rms`");
  EXPECT_FALSE(read(R"({"direction":"diagonal","start":[0,0],"end":[0,0],"tilt":0,"length":0,"coverage":0,"rms":0,"contrast":0})"));
  EXPECT_FALSE(read(R"({"direction":2,"start":[0,0],"end":[0,0],"tilt":0,"length":0,"coverage":0,"rms":0,"contrast":0})"));
  EXPECT_FALSE(read(R"({"direction":0,"start":[0],"end":[0,0],"tilt":0,"length":0,"coverage":0,"rms":0,"contrast":0})"));
  EXPECT_FALSE(read(R"([0,[0,0],[0,0],0,0,0,0])"));
  EXPECT_FALSE(read(R"("line")"));

  // A non-finite value is written as null and reads back as not a number.
  Line odd = line;
  odd.rms = std::nan("");
  const std::string odd_text = odd.to_json();
  EXPECT_NE(odd_text.find(R"("rms":null)"), std::string::npos);
  const auto back = read(odd_text);
  ASSERT_TRUE(back);
  EXPECT_TRUE(std::isnan(back->rms));
}

// ---- Overlay --------------------------------------------------------------

RgbImage grey(std::uint32_t w, std::uint32_t h) { return picture(w, h, [](double, double) { return 128.0; }, 0); }

TEST(LevelOverlay, SizeAndUnit) {
  const Line line{Direction::Horizontal, {0.1, 0.40}, {0.9, 0.44}, 0, 0.8, 1, 0.2, 50};
  const RgbImage big = overlay(grey(4000, 3000), std::vector{line}, 1024);
  EXPECT_EQ(big.width, 1024u);
  EXPECT_EQ(big.height, 768u);
  const RgbImage small = overlay(grey(600, 400), std::vector{line}, 1024);
  EXPECT_EQ(small.width, 600u);
  EXPECT_EQ(small.height, 400u);
  EXPECT_EQ(overlay(grey(600, 400), {}, 0).pixels, grey(600, 400).pixels);

  // The line in red at its middle; the dashed white reference at the mean y
  // (0.42), drawn from its start.
  const std::uint8_t* reference = big.at(static_cast<std::uint32_t>(0.1 * 1024 + 5), static_cast<std::uint32_t>(std::lround(0.42 * 768 - 0.5)));
  EXPECT_EQ(reference[0], 255);
  EXPECT_EQ(reference[1], 255);
  EXPECT_EQ(reference[2], 255);
  const std::uint8_t* red = big.at(static_cast<std::uint32_t>(0.1 * 1024 + 5), static_cast<std::uint32_t>(std::lround(0.40 * 768 + 0.0025 * 768 * 0.6 - 0.5)));
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[1], 48);
}

TEST(LevelOverlay, SeventhLineIsRedAgain) {
  std::vector<Line> lines;
  for (int i = 0; i < 7; ++i)
    lines.push_back({Direction::Vertical, {(100.5 + 120 * i) / 1024, 0.1}, {(100.5 + 120 * i) / 1024, 0.9}, 0, 0.8, 1, 0.2, 50});
  const RgbImage out = overlay(grey(1024, 512), lines, 1024);
  // Away from the dashed reference's middle column: a pixel 3 right of the centre line.
  for (int i : {0, 6}) {
    const std::uint8_t* p = out.at(static_cast<std::uint32_t>(100 + 120 * i + 3), 256);
    EXPECT_EQ(p[0], 255) << i;
    EXPECT_EQ(p[1], 48) << i;
    EXPECT_EQ(p[2], 48) << i;
  }
}

TEST(LevelStroke, CoverageDashAndClipping) {
  RgbImage img = grey(40, 20);
  stroke(img, {255, 0, 0}, std::nullopt, 5, 10, 35, 10, 1.0);
  EXPECT_EQ(img.at(20, 10)[0], 255);  // on the segment: full
  EXPECT_EQ(img.at(20, 11)[0], 192);  // one pixel off, radius 1: half covered
  EXPECT_EQ(img.at(20, 12)[0], 128);  // outside: untouched
  EXPECT_EQ(img.at(3, 10)[0], 128);   // round end reaches 1.5 px, not 2

  RgbImage dashed = grey(40, 20);
  stroke(dashed, {0, 0, 0}, Dash{4, 4}, 0, 5, 39, 5, 0.5);
  EXPECT_EQ(dashed.at(1, 5)[0], 0);    // in the first dash
  EXPECT_EQ(dashed.at(5, 5)[0], 128);  // in the first gap
  EXPECT_EQ(dashed.at(9, 5)[0], 0);

  RgbImage edge = grey(10, 10);
  stroke(edge, {0, 0, 0}, std::nullopt, -100, -100, 1e300, 5, 2);  // clipped, no crash
  stroke(edge, {0, 0, 0}, std::nullopt, std::nan(""), 0, 5, 5, 2);
}

}  // namespace
