// Where the chat window and its tab go around Lightroom's window: the panel
// regions, the band they give, beside or over the panels, and the fallbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/dock/geometry.hpp"
#include "parvel_ui/dock/layout.hpp"
#include "dock/rounding.hpp"

namespace {

using parvel_ui::dock::Side;
using parvel_ui::dock::geometry::Rect;
using parvel_ui::dock::layout::Display;
using parvel_ui::dock::layout::Input;
using parvel_ui::dock::layout::Placement;
using parvel_ui::dock::regions::Regions;
using parvel_ui::dock::settings::Calibration;
using parvel_ui::dock::settings::DockSettings;
using parvel_ui::dock::settings::Mode;
namespace layout = parvel_ui::dock::layout;
namespace regions = parvel_ui::dock::regions;

// Checks the dock's geometry with plain rectangles and no real window. Tables of cases feed
// frames, displays and settings to the layout and region functions, and this helper flattens a
// placement into one string, so that a failed comparison shows the kind, rectangle, side and
// inside or beside at once. Separate tests cover the steps around placement: the tab, clipping to
// a display, room at the sides, the free window's fallback and rounding.
std::string layout_text(const Placement& p) {
  if (std::holds_alternative<Placement::GoFree>(p.kind)) return "GoFree";
  if (std::holds_alternative<Placement::Hide>(p.kind)) return "Hide";
  const auto& placed = std::get<Placement::Placed>(p.kind);
  return parvel_ui::dock::geometry::debug_text(placed.rect) + (placed.side == Side::Left ? " Left" : " Right") +
         (placed.inside ? " inside" : " beside");
}

// The default width of 340 is what the expected rectangles rely on, for example x 1260 as 1600 -
// 340.
DockSettings layout_settings(Mode mode, Side side, std::optional<Calibration> calibration = {}, double width = 340) {
  DockSettings s;
  s.mode = mode;
  s.side = side;
  s.width = width;
  s.calibration = calibration;
  return s;
}

// The first rectangle is the full screen, the second the usable part without the top 25 points.
const Display layout_screen{{0, 0, 1920, 1080}, {0, 25, 1920, 1055}};

TEST(DockLayout, Placements) {
  // Spans y 100 to 1000, so the band without panels runs from 100 + 92 = 192 to 1000 - 121 = 879,
  // which is 687 tall.
  const Rect lr{0, 100, 1600, 900};
  // Ends at y 850. With a filmstrip starting at 880 the band reaches down to 880 and is 730 tall;
  // without one it stops at the column's own end and is 700 tall.
  const Rect right_column{1300, 150, 300, 700};
  struct Case {
    const char* what;
    // Holds the panel regions (left, right, filmstrip), the frame and the full-screen flag, in
    // that order.
    Input input;
    std::vector<Display> displays;
    DockSettings settings;
    std::string want;
  };
  // Neighbouring cases pin the limits. Calibrations of 400 and 301 leave 900 - 701 = 199 and are
  // dropped, while 400 and 300 leave 200 and count. A frame 600 wide hides the window because half
  // of it, 300, is less than 340. In the last case the edges 1600.5 and 1940.5 round to 1601 and
  // 1941, so the width stays 340.
  const std::vector<Case> cases = {
      {"a free window stays free", {{}, lr, false}, {layout_screen}, layout_settings(Mode::Free, Side::Right), "GoFree"},
      {"no panels: the band runs from 92 below the top to 121 above the bottom",
       {{}, lr, false},
       {{{0, 0, 2000, 1200}, {0, 0, 2000, 1200}}},
       layout_settings(Mode::Overlay, Side::Right),
       "Rect { x: 1260.0, y: 192.0, w: 340.0, h: 687.0 } Right inside"},
      {"a calibration leaving 199 pt is ignored",
       {{}, lr, false},
       {{{0, 0, 2000, 1200}, {0, 0, 2000, 1200}}},
       layout_settings(Mode::Overlay, Side::Right, Calibration{400, 301}),
       "Rect { x: 1260.0, y: 192.0, w: 340.0, h: 687.0 } Right inside"},
      {"a calibration leaving 200 pt is used",
       {{}, lr, false},
       {{{0, 0, 2000, 1200}, {0, 0, 2000, 1200}}},
       layout_settings(Mode::Overlay, Side::Right, Calibration{400, 300}),
       "Rect { x: 1260.0, y: 500.0, w: 340.0, h: 200.0 } Right inside"},
      {"over a found column: its x and width, cut at the filmstrip",
       {{{}, right_column, Rect{0, 880, 1600, 120}}, lr, false},
       {{{0, 0, 2000, 1200}, {0, 0, 2000, 1200}}},
       layout_settings(Mode::Overlay, Side::Right),
       "Rect { x: 1300.0, y: 150.0, w: 300.0, h: 730.0 } Right inside"},
      {"the left side borrows the right column's height",
       {{{}, right_column, {}}, lr, false},
       {{{0, 0, 2000, 1200}, {0, 0, 2000, 1200}}},
       layout_settings(Mode::Overlay, Side::Left),
       "Rect { x: 0.0, y: 150.0, w: 340.0, h: 700.0 } Left inside"},
      {"beside on the chosen side",
       {{}, Rect{200, 100, 1200, 900}, false},
       {layout_screen},
       layout_settings(Mode::Sidecar, Side::Right),
       "Rect { x: 1400.0, y: 192.0, w: 340.0, h: 687.0 } Right beside"},
      {"no room on the right: beside on the left",
       {{}, Rect{1000, 100, 920, 900}, false},
       {layout_screen},
       layout_settings(Mode::Sidecar, Side::Right),
       "Rect { x: 660.0, y: 192.0, w: 340.0, h: 687.0 } Left beside"},
      {"no room on either side: over the panels",
       {{}, Rect{0, 100, 1920, 900}, false},
       {layout_screen},
       layout_settings(Mode::Sidecar, Side::Right),
       "Rect { x: 1580.0, y: 192.0, w: 340.0, h: 687.0 } Right inside"},
      {"wider than half of Lightroom's window: hidden",
       {{}, Rect{0, 100, 600, 900}, false},
       {layout_screen},
       layout_settings(Mode::Overlay, Side::Right),
       "Hide"},
      {"Lightroom under 200 pt tall: hidden",
       {{}, Rect{0, 100, 1600, 199}, false},
       {layout_screen},
       layout_settings(Mode::Overlay, Side::Right),
       "Hide"},
      {"a frame that is not a number: hidden",
       {{}, Rect{0, std::numeric_limits<double>::quiet_NaN(), 1600, 900}, false},
       {layout_screen},
       layout_settings(Mode::Sidecar, Side::Right),
       "Hide"},
      {"full screen docks over the panels in free mode, on the whole screen",
       {{}, Rect{0, 0, 1920, 1080}, true},
       {layout_screen},
       layout_settings(Mode::Free, Side::Right),
       "Rect { x: 1580.0, y: 92.0, w: 340.0, h: 867.0 } Right inside"},
      {"no displays: the wanted rect, rounded edge by edge",
       {{}, Rect{0.5, 100.4, 1600, 900}, false},
       {},
       layout_settings(Mode::Sidecar, Side::Right),
       "Rect { x: 1601.0, y: 192.0, w: 340.0, h: 687.0 } Right beside"},
  };
  // The case's description is printed on failure, since the loop gives no other hint of which one
  // failed.
  for (const auto& c : cases) EXPECT_EQ(layout_text(layout::place(c.input, c.displays, c.settings)), c.want) << c.what;
}

TEST(DockLayout, TheTabLies8PointsBelowTheBandsTopOrNowhere) {
  const Rect lr{0, 100, 1600, 900};
  const std::vector<Display> big{{{0, 0, 2000, 1200}, {0, 0, 2000, 1200}}};
  const auto settings = layout_settings(Mode::Overlay, Side::Right);
  // The tab is 16 wide and sits inside the frame's edge: x is 1600 - 16 = 1584 and y is 192 + 8 =
  // 200.
  EXPECT_EQ(layout::tab_place({{}, lr, false}, Side::Right, settings, big), (Rect{1584, 200, 16, 112}));
  // The settings still say right, so the side passed as an argument decides.
  EXPECT_EQ(layout::tab_place({{}, lr, false}, Side::Left, settings, big), (Rect{0, 200, 16, 112}));
  // A filmstrip leaving a band of 198 pt: no tab.
  const Regions strip{{}, {}, Rect{0, 390, 1600, 100}};
  // The band would run from 192 to the strip's top at 390.
  EXPECT_EQ(layout::tab_place({strip, lr, false}, Side::Right, settings, big), std::nullopt);
  // Off every display: no tab.
  EXPECT_EQ(layout::tab_place({{}, Rect{5000, 100, 1600, 900}, false}, Side::Right, settings, big), std::nullopt);
}

TEST(DockLayout, UsableTakesTheTallestHoldingDisplayAndTheLaterOnATie) {
  const Rect want{100, 100, 200, 300};
  // The wanted rectangle covers y 100 to 400, and the displays meet at 250, so each holds 150
  // points of it and the later one wins.
  const std::vector<Display> tie{{{0, 0, 1000, 250}, {0, 0, 1000, 250}}, {{0, 250, 1000, 750}, {0, 250, 1000, 750}}};
  EXPECT_EQ(layout::usable(want, tie), (Rect{100, 250, 200, 150}));
  // With the border at 300 the first display holds 200 points and the second 100, so the order no
  // longer matters.
  const std::vector<Display> taller{{{0, 0, 1000, 300}, {0, 0, 1000, 300}}, {{0, 300, 1000, 750}, {0, 300, 1000, 750}}};
  EXPECT_EQ(layout::usable(want, taller), (Rect{100, 100, 200, 200}));
  // Sticking out sideways by more than 1 pt is not held.
  EXPECT_EQ(layout::usable(Rect{-2, 100, 200, 300}, taller), std::nullopt);
  // Held within the tolerance, and x stays at -1 instead of being moved to the display's edge.
  EXPECT_EQ(layout::usable(Rect{-1, 100, 200, 300}, taller), (Rect{-1, 100, 200, 200}));
  // With no displays known there is nothing to clip to, so the rectangle comes back unchanged.
  EXPECT_EQ(layout::usable(want, {}), want);
}

TEST(DockLayout, RoomBesideLightroom) {
  const std::vector<Display> two{layout_screen, {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}}};
  EXPECT_EQ(layout::room(Rect{300, 100, 1000, 800}, Side::Left, two), 300);
  // The right edge is at 1300, and 1920 - 1300 leaves 620; the second screen's width is not added.
  EXPECT_EQ(layout::room(Rect{300, 100, 1000, 800}, Side::Right, two), 620);
  // Lightroom's right edge on the second screen's left edge: that screen's room.
  EXPECT_EQ(layout::room(Rect{920, 100, 1000, 800}, Side::Right, two), 1280);
  // No screen lies left of x 0, which gives no answer rather than a room of 0.
  EXPECT_EQ(layout::room(Rect{0, 100, 1000, 800}, Side::Left, two), std::nullopt);
  EXPECT_EQ(layout::room(Rect{0, 100, 1000, 800}, Side::Left, {}), std::nullopt);
}

TEST(DockLayout, FreeFallback) {
  const std::vector<Display> laptop{{{0, 0, 1440, 900}, {0, 25, 1440, 875}}};
  // A size larger than the display is cut to its usable part, not to the full screen.
  EXPECT_EQ(layout::free_fallback(layout::Size{2000, 2000}, std::nullopt, laptop), (Rect{0, 25, 1440, 875}));
  // Without a size the window is 560 by 760, centred in the usable part: x is (1440 - 560) / 2 =
  // 440, and y is 25 + (875 - 760) / 2 = 82.5, rounded to 83.
  EXPECT_EQ(layout::free_fallback(std::nullopt, std::nullopt, laptop), (Rect{440, 83, 560, 760}));
  // One infinite side discards the whole size, the valid height of 10 included.
  EXPECT_EQ(layout::free_fallback(layout::Size{std::numeric_limits<double>::infinity(), 10}, std::nullopt, laptop),
            (Rect{440, 83, 560, 760}));
  EXPECT_EQ(layout::free_fallback(std::nullopt, std::nullopt, {}), std::nullopt);
  // The anchor's display by the largest overlap.
  const std::vector<Display> two{laptop[0], {{1440, 0, 1000, 800}, {1440, 0, 1000, 800}}};
  // The anchor covers x 1400 to 1700, 40 points on the first display and 260 on the second, so the
  // window is centred on the second.
  EXPECT_EQ(layout::free_fallback(layout::Size{400, 400}, Rect{1400, 100, 300, 300}, two),
            (Rect{1740, 200, 400, 400}));
}

TEST(DockRegions, ColumnsAndFilmstrip) {
  const Rect lr{0, 100, 1600, 900};
  struct Case {
    const char* what;
    std::vector<Rect> children;
    Regions want;
  };
  // The rejected columns all end at the frame's right edge, 1600, so only their size or top can
  // rule them out. The rejected strip ends at 920, while the frame ends at 1000.
  const std::vector<Case> cases = {
      {"nothing", {}, {}},
      {"both columns and the filmstrip",
       {{0, 150, 250, 700}, {1300, 150, 300, 700}, {0, 880, 1600, 120}},
       {Rect{0, 150, 250, 700}, Rect{1300, 150, 300, 700}, Rect{0, 880, 1600, 120}}},
      {"the widest column wins, and the later on equal widths",
       {{1400, 150, 200, 700}, {1300, 150, 300, 700}, {1301, 160, 299, 700}, {1300, 170, 300, 700}},
       {{}, Rect{1300, 170, 300, 700}, {}}},
      {"too narrow, too wide, too short, or at the very top",
       {{1500, 150, 100, 700}, {700, 150, 900, 700}, {1300, 150, 300, 400}, {1300, 101, 300, 700}},
       {}},
      {"a strip not on the bottom edge is no filmstrip", {{0, 800, 1600, 120}}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(regions::classify(lr, c.children), c.want) << c.what;
}

TEST(DockGeometry, RoundingAndText) {
  using parvel_ui::dock::geometry::debug_text;
  using parvel_ui::dock::geometry::rounded;
  // Edges are rounded, not sizes: top -0.5 becomes -1 and bottom 1.5 becomes 2, so a height of 2
  // grows to 3.
  EXPECT_EQ(rounded(Rect{0.5, -0.5, 10.4, 2}), (Rect{1, -1, 10, 3}));
  // A negative width becomes 0 and the left edge stays.
  EXPECT_EQ(rounded(Rect{3, 3, -5, 1}), (Rect{3, 3, 0, 1}));
  EXPECT_EQ(debug_text(Rect{1, 2, 3.25, 4}), "Rect { x: 1.0, y: 2.0, w: 3.25, h: 4.0 }");
}

// The layout's own rounding gives std::round's answer, the sign of zero included.
TEST(DockGeometry, RoundAwayIsStdRound) {
  const double inf = std::numeric_limits<double>::infinity();
  // Includes values where adding 0.5 and flooring goes wrong: 0.49999999999999994 + 0.5 is 1.0 in
  // double arithmetic, though the right answer is 0. The largest values have no fraction left and
  // must come back unchanged.
  for (const double v : {0.0, -0.0, 0.3, -0.3, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994,
                         -0.49999999999999994, 1e15 + 0.5, -1e15 - 0.5, 4503599627370495.5, 9007199254740993.0, 1e300,
                         -1e300, inf, -inf}) {
    const double got = parvel_ui::dock::geometry::round_away(v);
    EXPECT_EQ(got, std::round(v)) << v;
    // 0.0 and -0.0 compare equal, so the check above can't tell them apart; -0.3 must give -0.0.
    EXPECT_EQ(std::signbit(got), std::signbit(std::round(v))) << v;
  }
  // Tested outside the list because NaN is not equal to itself.
  EXPECT_TRUE(std::isnan(parvel_ui::dock::geometry::round_away(std::nan(""))));
}

}  // namespace
