// The viewer image's geometry: the fit rectangle with its whole-number cap
// and its narrowing to the column, degenerate sizes, when the overview
// shows, and when the pixel texture is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "parvel_ui/view/viewer_image.hpp"

namespace view = parvel_ui::view;
namespace zoom = parvel_ui::zoom;

namespace {

// A central panel R whose inner rectangle I is `iw` x `ih`.
view::ImageAreas geometry_with_inner(float iw, float ih) {
  return view::image_areas({0, 0, iw + 32, ih + 32 + view::image_strip_height});
}

float geometry_width(const zoom::Rect& r) { return r.max_x - r.min_x; }
float geometry_height(const zoom::Rect& r) { return r.max_y - r.min_y; }

}  // namespace

TEST(ViewerImageGeometry, AreasLeaveTheStripAndTheMargin) {
  const auto a = view::image_areas({10, 20, 510, 620});
  EXPECT_EQ(a.area, (zoom::Rect{10, 20, 510, 596}));
  EXPECT_EQ(a.strip, (zoom::Rect{10, 596, 510, 620}));
  EXPECT_EQ(a.inner, (zoom::Rect{26, 36, 494, 580}));
}

TEST(ViewerImageGeometry, FitRectangle) {
  struct Case {
    std::string_view what;
    view::ImageAreas areas;
    zoom::Point image;
    float width, height;
  };
  const Case cases[] = {
      {"a small image is enlarged by a whole factor at most", geometry_with_inner(400, 400), {160, 160}, 320, 320},
      {"a large one is shrunk to the inner area", geometry_with_inner(400, 400), {2000, 1000}, 400, 200},
      {"an image of 220 pixels is enlarged twice", geometry_with_inner(600, 600), {220, 100}, 440, 200},
      {"one over 220 pixels is never enlarged", geometry_with_inner(600, 600), {221, 100}, 221, 100},
      // R 500 wide: I is 468 and the column 440.
      {"15 points over the column is narrowed to it", view::image_areas({0, 0, 500, 900}), {455, 300}, 440,
       300 * 440.0F / 455},
      {"24 or more over it is not", view::image_areas({0, 0, 500, 900}), {936, 400}, 468, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto f = view::fit_rect(c.areas, c.image);
    EXPECT_NEAR(geometry_width(f), c.width, 0.01);
    EXPECT_NEAR(geometry_height(f), c.height, 0.01);
    // Centred on I.
    EXPECT_NEAR(f.min_x + f.max_x, c.areas.inner.min_x + c.areas.inner.max_x, 0.01);
    EXPECT_NEAR(f.min_y + f.max_y, c.areas.inner.min_y + c.areas.inner.max_y, 0.01);
  }
}

TEST(ViewerImageGeometry, NothingIsNarrowedInAPanelUpTo464Wide) {
  for (float width = 40; width <= 464; width += 8) {
    const auto areas = view::image_areas({0, 0, width, 2000});
    for (float pixels : {100.0F, 300.0F, 437.0F, 1000.0F, 5000.0F}) {
      const auto f = view::fit_rect(areas, {pixels, pixels / 3});
      EXPECT_LE(geometry_width(f), std::min(width - 24, 440.0F) + 0.001F) << width << " " << pixels;
      // Unnarrowed: the image's own aspect at the inner width or a whole factor.
      EXPECT_NEAR(geometry_width(f) / geometry_height(f), 3.0F, 0.01) << width << " " << pixels;
    }
  }
}

TEST(ViewerImageGeometry, DegenerateSizesGiveAnEmptyRectangle) {
  struct Case {
    std::string_view what;
    zoom::Rect whole;
    zoom::Point image;
  };
  const Case cases[] = {
      {"a window narrower than the margins", {0, 0, 20, 400}, {100, 100}},
      {"a window lower than the strip and the margins", {0, 0, 400, 50}, {100, 100}},
      {"an empty window", {0, 0, 0, 0}, {100, 100}},
      {"no pixels", {0, 0, 400, 400}, {0, 0}},
      {"a line of pixels with no height", {0, 0, 400, 400}, {100, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto areas = view::image_areas(c.whole);
    for (const auto& r : {areas.area, areas.inner, areas.strip}) {
      EXPECT_GE(geometry_width(r), 0);
      EXPECT_GE(geometry_height(r), 0);
    }
    const auto f = view::fit_rect(areas, c.image);
    EXPECT_EQ(geometry_width(f), 0);
    EXPECT_EQ(geometry_height(f), 0);
    EXPECT_FALSE(std::isnan(f.min_x) || std::isnan(f.min_y));
    // The zoom operations on it stay finite.
    zoom::View v;
    const auto g = view::image_geometry(areas, c.image);
    v.zoom_to(g, 2, {10, 10});
    const auto r = v.image_rect(g);
    EXPECT_FALSE(std::isnan(r.min_x) || std::isnan(r.max_y) || std::isnan(v.centre.x));
  }
}

TEST(ViewerImageGeometry, OverviewOnlyWhileTheImageLeavesTheArea) {
  // I is 400 x 400; a 2000 x 2000 image fits at 0.2.
  const auto areas = geometry_with_inner(400, 400);
  const auto g = view::image_geometry(areas, {2000, 2000});
  zoom::View v;
  EXPECT_FALSE(view::overview_rect(v, g)) << "in Fit";
  // Zoomed a little: 420 points, still inside A (432).
  v.zoom_to(g, 0.21F, {216, 216});
  ASSERT_TRUE(v.zoomed(g));
  EXPECT_FALSE(view::overview_rect(v, g));
  v.zoom_to(g, 1, {216, 216});
  const auto o = view::overview_rect(v, g);
  ASSERT_TRUE(o);
  EXPECT_EQ(*o, (zoom::Rect{432 - 8 - 96, 432 - 8 - 96, 432 - 8, 432 - 8}));

  // A wide image: 96 points wide, its height to scale.
  const auto wide = view::image_geometry(areas, {3000, 1000});
  zoom::View w;
  w.zoom_to(wide, 1, {216, 216});
  const auto ow = view::overview_rect(w, wide);
  ASSERT_TRUE(ow);
  EXPECT_FLOAT_EQ(geometry_width(*ow), 96);
  EXPECT_FLOAT_EQ(geometry_height(*ow), 32);
}

TEST(ViewerImageGeometry, PixelTexture) {
  // 800 x 800 pixels in a 400-point area: the fit is 0.5.
  const auto g = view::image_geometry(geometry_with_inner(400, 400), {800, 800});
  zoom::View fit;
  zoom::View one;
  one.zoom_to(g, 1, {0, 0});
  zoom::View half_again;  // zoomed to 0.75: q 1.5 on a display of 2
  half_again.zoom_to(g, 0.75F, {0, 0});
  zoom::View close;  // q 2.04 on a display of 2
  close.zoom_to(g, 1.02F, {0, 0});
  zoom::View near_one;  // q 0.98 on a display of 1, zoomed
  near_one.zoom_to(g, 0.98F, {0, 0});
  struct Case {
    std::string_view what;
    const zoom::View& view;
    float ppp;
    bool pixels;
  };
  const Case cases[] = {
      {"1:1 on a display of 2 (q = 2)", one, 2, true},
      {"1:1 on a display of 1 (q = 1)", one, 1, true},
      {"Fit at 0.5 on a display of 2 (q = 1): never in Fit", fit, 2, false},
      {"Fit at 0.5 on a display of 1", fit, 1, false},
      {"q = 1.5", half_again, 2, false},
      {"q just over 2", close, 2, true},
      {"q 0.98, zoomed", near_one, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(view::pixel_texture(c.view, g, c.ppp), c.pixels);
  }
}
