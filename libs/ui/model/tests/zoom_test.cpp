// The viewer's zoom on a 4000 x 3000 image in an 800 x 600 area (fit 0.2).
#include <gtest/gtest.h>

#include <cmath>

#include "parvel_ui/zoom.hpp"

using parvel_ui::zoom::Geometry;
using parvel_ui::zoom::ImageView;
using parvel_ui::zoom::Point;
using parvel_ui::zoom::Rect;
using parvel_ui::zoom::View;

namespace {

// Applies steps, pans, zooms and look-ats to a View and compares the mode, factor, image rectangle
// and centre that come out. The centre is the fraction of the image lying at the middle of the
// area, so on this photo a zoomed image's left edge is 400 - centre.x * 4000 * factor. The table
// and the ImageView test share this geometry, while the narrow and empty images bring their own.
// The last test covers what ImageView keeps or drops as its path changes.
const Geometry photo{{0, 0, 800, 600}, {0, 0, 800, 600}, {4000, 3000}};

View zoomed_at(float factor, Point centre = {0.5F, 0.5F}) {
  View v;
  v.mode = View::Mode::Zoomed;
  v.factor = factor;
  v.centre = centre;
  return v;
}

// A hundredth of a pixel absorbs float rounding in the rectangle. Centres are fractions, where
// 0.01 would be 40 image pixels across 4000, so the tests hold them to 1e-5 instead.
void expect_rect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.min_x, want.min_x, 0.01);
  EXPECT_NEAR(got.min_y, want.min_y, 0.01);
  EXPECT_NEAR(got.max_x, want.max_x, 0.01);
  EXPECT_NEAR(got.max_y, want.max_y, 0.01);
}

}  // namespace

TEST(Zoom, LargeImageExamples) {
  struct Case {
    std::string_view what;
    View start;
    std::function<void(View&)> act;
    View::Mode mode;
    float factor;  // when zoomed
    Rect rect;
    Point centre;
  };
  // The rectangles follow from centre and factor: at 1/4 the photo is 1000 x 750, so its left edge
  // is 400 - 500 = -100. At factor 1 the centre stays within 0.1 to 0.9, because half the area is
  // 400 of 4000 pixels; that is why looking at {1, 1} ends at 0.9.
  const Case cases[] = {
      {"step in from fit", View{}, [](View& v) { v.step(photo, true); }, View::Mode::Zoomed, 0.25F,
       {-100, -75, 900, 675}, {0.5F, 0.5F}},
      {"step out from 1/4 to 1/6, below the fit", zoomed_at(0.25F), [](View& v) { v.step(photo, false); },
       View::Mode::Fit, 0, {0, 0, 800, 600}, {0.5F, 0.5F}},
      {"zoom to 1 at the top-left corner", View{}, [](View& v) { v.zoom_to(photo, 1, {0, 0}); }, View::Mode::Zoomed,
       1, {0, 0, 4000, 3000}, {0.1F, 0.1F}},
      {"pan right at the left edge", zoomed_at(1, {0.1F, 0.1F}), [](View& v) { v.pan(photo, {50, 0}); },
       View::Mode::Zoomed, 1, {0, 0, 4000, 3000}, {0.1F, 0.1F}},
      {"pan left and down", zoomed_at(1, {0.1F, 0.1F}), [](View& v) { v.pan(photo, {-400, 100}); },
       View::Mode::Zoomed, 1, {-400, 0, 3600, 3000}, {0.2F, 0.1F}},
      {"zoom to 10 is lowered to 4", View{}, [](View& v) { v.zoom_to(photo, 10, {400, 300}); }, View::Mode::Zoomed,
       4, {-7600, -5700, 8400, 6300}, {0.5F, 0.5F}},
      {"look at the bottom-right corner", zoomed_at(1), [](View& v) { v.look_at(photo, {1, 1}); }, View::Mode::Zoomed,
       1, {-3200, -2400, 800, 600}, {0.9F, 0.9F}},
      {"pan in fit", View{}, [](View& v) { v.pan(photo, {50, 50}); }, View::Mode::Fit, 0, {0, 0, 800, 600},
       {0.5F, 0.5F}},
      {"look at in fit", View{}, [](View& v) { v.look_at(photo, {1, 1}); }, View::Mode::Fit, 0, {0, 0, 800, 600},
       {0.5F, 0.5F}},
      {"step in past 3 reaches 4, then stays", zoomed_at(3), [](View& v) { v.step(photo, true), v.step(photo, true); },
       View::Mode::Zoomed, 4, {-7600, -5700, 8400, 6300}, {0.5F, 0.5F}},
      {"step out from 4 to 3", zoomed_at(4), [](View& v) { v.step(photo, false); }, View::Mode::Zoomed, 3,
       {-5600, -4200, 6400, 4800}, {0.5F, 0.5F}},
      {"zoom merely equal to the fit counts as fit", View{}, [](View& v) { v.zoom_to(photo, 0.2002F, {0, 0}); },
       View::Mode::Fit, 0, {0, 0, 800, 600}, {0.5F, 0.5F}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The table is const and the act changes its view, so each row works on a copy.
    View v = c.start;
    c.act(v);
    EXPECT_EQ(v.mode, c.mode);
    // Rows that end in fit carry 0 as a filler, so the factor is compared only when zoomed.
    if (c.mode == View::Mode::Zoomed) EXPECT_FLOAT_EQ(v.factor, c.factor);
    expect_rect(v.image_rect(photo), c.rect);
    EXPECT_NEAR(v.centre.x, c.centre.x, 1e-5);
    EXPECT_NEAR(v.centre.y, c.centre.y, 1e-5);
  }
}

TEST(Zoom, NarrowImageStaysCentredWhilePanningVertically) {
  // 400 x 3000 at factor 1 in an 800 x 600 area: narrower, taller.
  const Geometry tall{{0, 0, 800, 600}, {360, 0, 440, 600}, {400, 3000}};
  View v = zoomed_at(1);
  // The image is 400 wide in an area of 800, so the 120 sideways must have no effect and the left
  // edge stays at (800 - 400) / 2 = 200. Upwards, 500 of 3000 pixels move the centre from 0.5 to
  // 0.667.
  v.pan(tall, {120, -500});
  const auto r = v.image_rect(tall);
  EXPECT_FLOAT_EQ(r.min_x, 200);
  EXPECT_FLOAT_EQ(r.max_x, 600);
  EXPECT_FLOAT_EQ(r.min_y, -1700);
  EXPECT_NEAR(v.centre.y, 2000.0 / 3000, 1e-5);
}

TEST(Zoom, ZeroSizedImageKeepsTheMiddle) {
  // No pixels: the fit is 1 and nothing has a size to divide by.
  const Geometry empty{{0, 0, 800, 600}, {400, 300, 400, 300}, {0, 0}};
  View v;
  v.zoom_to(empty, 2, {100, 100});
  v.step(empty, true);
  v.pan(empty, {10, 10});
  v.look_at(empty, {1, 1});
  EXPECT_FALSE(std::isnan(v.centre.x) || std::isnan(v.centre.y));
  EXPECT_EQ(v.centre, (Point{0.5F, 0.5F}));

  // A sliver: wide but zero pixels high.
  const Geometry sliver{{0, 0, 800, 600}, {0, 300, 800, 300}, {4000, 0}};
  View s;
  // One zero side is enough to keep both coordinates in the middle: the width alone would have
  // given a centre.x of 0.1.
  s.zoom_to(sliver, 1, {0, 300});
  EXPECT_EQ(s.centre, (Point{0.5F, 0.5F}));
}

TEST(Zoom, FollowingTheSameImageKeepsTheZoom) {
  ImageView iv;
  iv.follow("/chat/a.jpg");
  iv.view.zoom_to(photo, 1, {0, 0});
  // Press, hover and reading are filled first, so that the change of path has something to clear.
  iv.press = parvel_ui::zoom::Pan{true, false, {1, 1}, {5, 5}};
  iv.hovered = 2;
  iv.reading = parvel_ui::zoom::ReadingCache{};
  iv.follow("/chat/a.jpg");
  EXPECT_EQ(iv.view.mode, View::Mode::Zoomed);
  EXPECT_EQ(iv.hovered, 2U);
  EXPECT_TRUE(iv.reading);
  iv.follow("/chat/b.jpg");
  EXPECT_EQ(iv.path, "/chat/b.jpg");
  EXPECT_EQ(iv.view, View{});
  EXPECT_TRUE(std::holds_alternative<std::monostate>(iv.press));
  EXPECT_EQ(iv.hovered, std::nullopt);
  EXPECT_EQ(iv.reading, std::nullopt);
}
