// Where the chat window and its tab go around Lightroom's window: the panel
// regions, the band they give, beside or over the panels, and the fallbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "parvel_ui/dock/geometry.hpp"
#include "parvel_ui/dock/layout.hpp"
#include "parvel_ui/dock/rounding.hpp"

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

// Checks the layout in two ways. Tables of hand-computed scenes compare placements, written out as
// text here, with expected strings or rects. A random test then draws frames, child windows,
// displays and settings from one seeded generator and requires the real classify, place, tab_place
// and usable to agree bit for bit with the simple versions in plain_dock. Those versions build on
// each other: classify finds the columns and filmstrip, band turns them into a top and bottom,
// usable cuts a wanted rect to a display, and place and tab_place combine these. A change of a
// layout rule therefore has to be made in plain_dock as well.
std::string layout_text(const Placement& p) {
  if (std::holds_alternative<Placement::GoFree>(p.kind)) return "GoFree";
  if (std::holds_alternative<Placement::Hide>(p.kind)) return "Hide";
  const auto& placed = std::get<Placement::Placed>(p.kind);
  return parvel_ui::dock::geometry::debug_text(placed.rect) + (placed.side == Side::Left ? " Left" : " Right") +
         (placed.inside ? " inside" : " beside");
}

// Fields not passed in keep the defaults of DockSettings. The width of 340 used here is the one
// the expected rects are computed with.
DockSettings layout_settings(Mode mode, Side side, std::optional<Calibration> calibration = {}, double width = 340) {
  DockSettings s;
  s.mode = mode;
  s.side = side;
  s.width = width;
  s.calibration = calibration;
  return s;
}

// The whole frame comes first, then the visible part, which lacks the top 25 pt.
const Display layout_screen{{0, 0, 1920, 1080}, {0, 25, 1920, 1055}};

TEST(DockLayout, Placements) {
  // Spans y 100 to 1000. Without panels or calibration the band is 192 to 879, so 687 is the
  // height in many of the expected rects.
  const Rect lr{0, 100, 1600, 900};
  const Rect right_column{1300, 150, 300, 700};
  struct Case {
    const char* what;
    Input input;
    std::vector<Display> displays;
    DockSettings settings;
    std::string want;
  };
  // An input lists the regions, then Lightroom's frame, then whether it is full screen. Some of
  // the sums: calibration 400 and 300 leaves 900 - 700 = 200, just enough; the filmstrip at 880
  // ends the band below a column from 150, giving 730; full screen gives 92 to 1080 - 121 = 959,
  // so 867. Without displays the left edge 1600.5 rounds to 1601 and the right edge 1940.5 to
  // 1941, which keeps the width at 340.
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
  for (const auto& c : cases) EXPECT_EQ(layout_text(layout::place(c.input, c.displays, c.settings)), c.want) << c.what;
}

// The layout worked out the plain way (std::round, optionals, every band
// again), to hold the per-event code to the same answers bit for bit.
namespace plain_dock {

using parvel_ui::dock::settings::DockSettings;

// Comparisons with not-a-number are false, so a child with such a value in a tested field is
// passed over.
Regions classify(const Rect& frame, const std::vector<Rect>& children) {
  Regions found;
  for (const Rect& c : children) {
    // For a frame of 1600 by 900 at y 100, a column must be at least 450 tall, 120 to 800 wide and
    // start below y 102. The upper width limit keeps a child that fills the window from counting
    // as a panel.
    if (c.h >= 0.5 * frame.h && c.w >= 120 && c.w <= 0.5 * frame.w && c.y > frame.y + 2) {
      // Using >= lets the later of two equally wide columns win, which the real code must
      // reproduce.
      if (std::fabs(c.right() - frame.right()) <= 2 && (!found.right || c.w >= found.right->w)) found.right = c;
      if (std::fabs(c.x - frame.x) <= 2 && (!found.left || c.w >= found.left->w)) found.left = c;
    }
    // For the same frame a filmstrip is at least 1440 wide, under 360 tall and ends within 2 pt of
    // y 1000. The tallest wins, and the later on a tie.
    if (c.w >= 0.9 * frame.w && c.h < 0.4 * frame.h && std::fabs(c.bottom() - frame.bottom()) <= 2 &&
        (!found.filmstrip || c.h >= found.filmstrip->h))
      found.filmstrip = c;
  }
  return found;
}

// Gives the top and bottom in screen coordinates. A calibration comes first, then the panel
// column, then fixed insets. The result may reach outside the frame or be upside down; callers
// clamp it and test the height.
std::pair<double, double> band(const Input& input, Side side, const DockSettings& settings) {
  const Rect& f = input.frame;
  // Insets that leave less than least_band are ignored as a whole, not trimmed. In a frame 900
  // tall, 400 and 301 leave 199 and fall through to the panels.
  if (settings.calibration && f.h - settings.calibration->top - settings.calibration->bottom >= layout::least_band)
    return {f.y + settings.calibration->top, f.bottom() - settings.calibration->bottom};
  const auto& own = side == Side::Left ? input.regions.left : input.regions.right;
  const auto& other = side == Side::Left ? input.regions.right : input.regions.left;
  // A side without a column borrows the other side's height, so the window keeps the same top and
  // bottom when it changes sides. The x and width are not borrowed; place looks those up for its
  // own side.
  const auto& column = own ? own : other;
  const auto& strip = input.regions.filmstrip;
  // The filmstrip's top replaces the column's bottom even where it lies lower, as with a column
  // ending at 850 and a strip at 880.
  if (column) return {column->y, strip ? strip->y : column->bottom()};
  return {f.y + 92, strip ? strip->y : f.bottom() - 121};
}

// Looks for the display that holds the rect sideways and shows most of its height, and cuts the
// rect to that height. The x and width come back unchanged. With no displays known, the wish is
// returned as it is.
std::optional<Rect> usable(const Rect& want, const std::vector<Display>& displays, bool whole) {
  if (displays.empty()) return want;
  std::optional<Rect> best;
  for (const Display& d : displays) {
    const Rect v = whole ? d.frame : d.visible;
    // One point of slack on both sides absorbs fractional window edges. Written as a negated test,
    // so a display or rect with not-a-number is skipped.
    if (!(v.x - 1 <= want.x && want.right() <= v.right() + 1)) continue;
    // std::max and std::min return their first argument when the values compare equal or one is
    // not a number. The order of the arguments therefore decides the bits of the result, and
    // swapping them can break the comparison with the real code.
    const double top = std::max(want.y, v.y);
    const double height = std::min(want.bottom(), v.bottom()) - top;
    // A rect touching the display with no height is dropped. The >= gives a tie to the later
    // display.
    if (height > 0 && (!best || height >= best->h)) best = Rect{want.x, top, want.w, height};
  }
  return best;
}

// Rounds the edges and takes the size from them, so rects that share an edge still touch
// afterwards. With x 0.5 and w 10.4 the edges become 1 and 11, and the width 10. A negative size
// becomes 0.
Rect rounded_plainly(const Rect& r) {
  const double left = std::round(r.x), top = std::round(r.y);
  return {left, top, std::max(0.0, std::round(r.x + r.w) - left), std::max(0.0, std::round(r.y + r.h) - top)};
}

// Tries the possibilities in order: left free, hidden for an unusable frame, beside the window in
// sidecar mode, over the panels, and hidden if that does not fit either. Full screen skips the
// free and beside steps, since it leaves no room next to the window.
Placement place(const Input& input, const std::vector<Display>& displays, const DockSettings& settings) {
  const Rect& f = input.frame;
  if (settings.mode == Mode::Free && !input.fullscreen) return {Placement::GoFree{}};
  // Filters out infinite and not-a-number frames before any arithmetic, along with frames too low
  // for the smallest band.
  if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(f.w) || !std::isfinite(f.h) ||
      f.h < layout::least_band || f.w <= 0)
    return {Placement::Hide{}};
  if (settings.mode == Mode::Sidecar && !input.fullscreen) {
    const Side other = settings.side == Side::Left ? Side::Right : Side::Left;
    // The chosen side goes first. The band is worked out anew for the other side, because the two
    // columns can have different heights.
    for (const Side side : {settings.side, other}) {
      const auto [top, bottom] = band(input, side, settings);
      const Rect want{side == Side::Right ? f.right() : f.x - settings.width, top, settings.width, bottom - top};
      // The width has to fit as it is; a window without enough room on one side is not narrowed
      // here but tried on the other.
      if (auto got = usable(want, displays, false); got && got->h >= layout::least_band)
        return {Placement::Placed{rounded_plainly(*got), side, false}};
    }
  }
  // From here on just the chosen side counts, even when the loop above has tried both.
  const Side side = settings.side;
  const auto [band_top, band_bottom] = band(input, side, settings);
  const auto& column = side == Side::Left ? input.regions.left : input.regions.right;
  // Over a found column the window covers it exactly, and the width setting applies only where no
  // column was found.
  const double width = column ? column->w : settings.width;
  const double x = column ? column->x : side == Side::Left ? f.x : f.right() - width;
  // A window over more than half of Lightroom would hide the photo. In a frame 600 wide, 340
  // exceeds 300 and the window is hidden.
  if (width > 0.5 * f.w) return {Placement::Hide{}};
  // A column or filmstrip can reach past Lightroom's frame, so the band is cut to it before
  // displays are considered.
  const double top = std::max(band_top, f.y);
  const Rect want{x, top, width, std::min(band_bottom, f.bottom()) - top};
  // In full screen the display's whole frame counts, otherwise just its visible part.
  if (auto got = usable(want, displays, input.fullscreen); got && got->h >= layout::least_band)
    return {Placement::Placed{rounded_plainly(*got), side, true}};
  return {Placement::Hide{}};
}

// The tab lies at Lightroom's own edge inside the frame, whatever the mode. It uses the same band
// as the window, but ignores the column's x and width.
std::optional<Rect> tab_place(const Input& input, Side side, const DockSettings& settings,
                              const std::vector<Display>& displays) {
  const Rect& f = input.frame;
  const auto [band_top, band_bottom] = band(input, side, settings);
  const double top = std::max(f.y, band_top);
  const Rect want{side == Side::Left ? f.x : f.right() - layout::tab_width, top, layout::tab_width,
                  std::min(band_bottom, f.bottom()) - top};
  const auto got = usable(want, displays, input.fullscreen);
  // The tab needs the full 200 pt band although it takes up just 8 + 112 = 120. The negated form
  // also turns away a height that is not a number, which can come through when there are no
  // displays.
  if (!got || !(got->h >= layout::least_band)) return std::nullopt;
  // On the right, the edge is rounded and not x, so the tab ends on the window's rounded edge.
  // With the edge at 0.5 this gives 1 - 16 = -15, while rounding x itself, -15.5, would give -16.
  const double x = side == Side::Left ? std::round(got->x) : std::round(got->right()) - layout::tab_width;
  return Rect{x, std::round(got->y) + 8, layout::tab_width, layout::tab_height};
}

}  // namespace plain_dock

// Bit for bit, so that a NaN or the sign of a zero counts too.
bool same_bits(const Rect& a, const Rect& b) {
  // Plain == would call two equal not-a-number values different and 0.0 and -0.0 the same.
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.w) == bits(b.w) && bits(a.h) == bits(b.h);
}

bool same_bits(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  // Two empty values are equal. The values are compared just when a has one, and the first test
  // then ensures that b has one too.
  return a.has_value() == b.has_value() && (!a || same_bits(*a, *b));
}

bool same_bits(const Placement& a, const Placement& b) {
  if (a.kind.index() != b.kind.index()) return false;
  const auto* pa = std::get_if<Placement::Placed>(&a.kind);
  const auto* pb = std::get_if<Placement::Placed>(&b.kind);
  // Free and hidden placements carry nothing further to compare, so the index test settles them.
  // Since the indices match, a non-null pa means pb is set as well.
  return !pa || (pa->side == pb->side && pa->inside == pb->inside && same_bits(pa->rect, pb->rect));
}

// Random scenes drawn near the layout's limits (columns within 2 pt of an
// edge, heights around half the window, displays touching the window's
// edges, bands around 200 pt), with a few non-finite values.
struct RandomDockScene {
  // One generator feeds everything, so a draw added or removed anywhere changes the scenes after
  // it. The standard leaves the distributions' algorithms open, so another standard library can
  // produce other scenes from the same seed.
  std::mt19937_64 rng;

  explicit RandomDockScene(std::uint64_t seed) : rng(seed) {}

  double pick(double lo, double hi) {
    // Whole and half points make the ties and limits likely.
    return std::round(std::uniform_real_distribution<double>(lo, hi)(rng) * 2) / 2;
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
  // Up to 3 pt either way reaches both sides of the layout's tolerances of 1 and 2 pt.
  double near(double v) { return v + pick(-3, 3); }
  // Replaces about one value in fifty. A rect passes four values through here, so about 8 percent
  // of such rects (1 - 0.98^4) contain at least one.
  double odd(double v) {
    if (!chance(0.02)) return v;
    const double odd_values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(), -0.0, 0.25, 1e300};
    return odd_values[std::uniform_int_distribution<int>(0, 5)(rng)];
  }
  // Values in braces are evaluated from left to right, unlike function arguments, so the order of
  // the draws is fixed.
  Rect rect(Rect r) { return {odd(r.x), odd(r.y), odd(r.w), odd(r.h)}; }

  // Heights start at 150, below the limit of 200, so some scenes have to be hidden for being too
  // low.
  Rect frame() { return rect({pick(-1500, 2500), pick(-100, 900), pick(0, 2400), pick(150, 1300)}); }

  std::vector<Rect> children(const Rect& f) {
    std::vector<Rect> out;
    const int n = std::uniform_int_distribution<int>(0, 8)(rng);
    for (int i = 0; i < n; ++i) {
      // Half of the widths lie near 120 or near half the frame, the two limits a column's width is
      // tested against. The heights below do the same around half the frame's height.
      const double w = chance(0.5) ? near(chance(0.5) ? 120 : 0.5 * f.w) : pick(50, 600);
      const double h = chance(0.5) ? near(0.5 * f.h) : pick(50, f.h);
      // Places the child as a left column, a right column, a filmstrip or anywhere inside the
      // frame. The first three are off by up to 3 pt, so some miss the 2 pt tolerance.
      switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
        case 0: out.push_back(rect({near(f.x), near(f.y + 2 + pick(0, 60)), w, h})); break;
        // The jitter is applied to the right edge and the width taken off afterwards, because the
        // right edge is what classify compares.
        case 1: out.push_back(rect({near(f.right()) - w, near(f.y + 2 + pick(0, 60)), w, h})); break;
        case 2: {
          // Heights near 0.4 and widths near 0.9 of the frame straddle the two size limits of a
          // filmstrip.
          const double sh = chance(0.5) ? near(0.4 * f.h) : pick(20, 200);
          out.push_back(rect({near(f.x), near(f.bottom()) - sh, chance(0.5) ? near(0.9 * f.w) : pick(0, f.w), sh}));
          break;
        }
        default: out.push_back(rect({pick(f.x, f.right()), pick(f.y, f.bottom()), w, h}));
      }
    }
    return out;
  }

  std::vector<Display> displays(const Rect& f) {
    std::vector<Display> out;
    // Zero is included, so the case without any display is covered too.
    const int n = std::uniform_int_distribution<int>(0, 3)(rng);
    for (int i = 0; i < n; ++i) {
      Rect whole{pick(-2000, 2000), pick(-200, 400), pick(300, 3000), pick(300, 1600)};
      // Often a screen edge at one of the window's edges, give or take a point.
      if (chance(0.3)) whole.x = near(f.right());
      // The three placements are drawn independently, and a later one overrides an earlier one.
      if (chance(0.3)) whole.x = near(f.x) - whole.w;
      if (chance(0.3)) whole.x = near(f.x);
      Rect visible = whole;
      if (chance(0.5)) {
        visible.y += pick(0, 40);
        visible.h -= pick(0, 120);
      }
      // Odd values go into the visible part alone; the whole frame stays finite.
      out.push_back({whole, rect(visible)});
      // A screen right below it: a rect across the seam may be held equally by both.
      if (chance(0.2)) out.push_back({{whole.x, whole.bottom(), whole.w, whole.h}, {whole.x, whole.bottom(), whole.w, whole.h}});
    }
    return out;
  }

  // Often straddling a seam between two screens, by the same height on each side.
  Rect probe(const Rect& f, const std::vector<Display>& displays) {
    // Heights here can be negative, which must give no rect when there are displays to hold it.
    if (displays.empty() || chance(0.5)) return rect({near(f.right()), pick(-100, 900), pick(10, 400), pick(-50, 900)});
    const Rect& v = displays[std::uniform_int_distribution<std::size_t>(0, displays.size() - 1)(rng)].visible;
    const double half = pick(1, 300);
    // The rect lies half above and half below the display's bottom edge. With a second screen
    // directly underneath, both can show the same height, which tests the rule for ties.
    return {near(v.x), v.bottom() - half, pick(10, 400), 2 * half};
  }

  DockSettings settings(const Rect& f) {
    DockSettings s;
    s.mode = static_cast<Mode>(std::uniform_int_distribution<int>(0, 2)(rng));
    s.side = chance(0.5) ? Side::Left : Side::Right;
    // These cover a plain width, one that needs rounding, one that is often too wide, and one near
    // the limit of half the frame.
    const double widths[] = {100, 340, 333.5, 1000, near(0.5 * f.w)};
    s.width = widths[std::uniform_int_distribution<int>(0, 4)(rng)];
    if (chance(0.3)) {
      const double top = pick(0, 300);
      // The first choice leaves a band of 197 to 203 pt, on both sides of the 200 a calibration
      // must leave.
      s.calibration = Calibration{top, chance(0.5) ? near(f.h - top - 200) : pick(0, 300)};
    }
    return s;
  }
};

TEST(DockLayout, SameAnswersAsThePlainComputationOnRandomScenes) {
  // Scenes follow from each other, so a failing round is reached again by running from the start
  // with this seed, not by starting at that round.
  RandomDockScene scene(20261217);
  for (int round = 0; round < 20000; ++round) {
    const Rect f = scene.frame();
    const auto children = scene.children(f);
    const auto displays = scene.displays(f);
    const auto settings = scene.settings(f);
    const Regions found = regions::classify(f, children);
    const Regions plain_found = plain_dock::classify(f, children);
    // Compared before the layout, since the same regions go into both versions of place below. A
    // later failure then points at the layout and not at the search for panels.
    ASSERT_TRUE(same_bits(found.left, plain_found.left) && same_bits(found.right, plain_found.right) &&
                same_bits(found.filmstrip, plain_found.filmstrip))
        << "round " << round;
    const Input input{found, f, scene.chance(0.2)};
    ASSERT_TRUE(same_bits(layout::place(input, displays, settings), plain_dock::place(input, displays, settings)))
        << "round " << round << ": " << layout_text(layout::place(input, displays, settings)) << " vs "
        << layout_text(plain_dock::place(input, displays, settings));
    // Both sides are tried whatever the settings say, because tab_place takes the side as an
    // argument of its own.
    for (const Side side : {Side::Left, Side::Right})
      ASSERT_TRUE(same_bits(layout::tab_place(input, side, settings, displays),
                            plain_dock::tab_place(input, side, settings, displays)))
          << "round " << round;
    const Rect want = scene.probe(f, displays);
    // Without a third argument the real function works on the visible parts, which is what false
    // selects in the plain one.
    ASSERT_TRUE(same_bits(layout::usable(want, displays), plain_dock::usable(want, displays, false)))
        << "round " << round;
  }
}

TEST(DockLayout, TheTabLies8PointsBelowTheBandsTopOrNowhere) {
  const Rect lr{0, 100, 1600, 900};
  const std::vector<Display> big{{{0, 0, 2000, 1200}, {0, 0, 2000, 1200}}};
  const auto settings = layout_settings(Mode::Overlay, Side::Right);
  // The band starts at 100 + 92 = 192, so the tab's top is 200. On the right its x is 1600 - 16 =
  // 1584.
  EXPECT_EQ(layout::tab_place({{}, lr, false}, Side::Right, settings, big), (Rect{1584, 200, 16, 112}));
  EXPECT_EQ(layout::tab_place({{}, lr, false}, Side::Left, settings, big), (Rect{0, 200, 16, 112}));
  // A filmstrip leaving a band of 198 pt: no tab.
  const Regions strip{{}, {}, Rect{0, 390, 1600, 100}};
  // The band runs from 192 to the strip's top at 390, 2 pt short of the smallest allowed.
  EXPECT_EQ(layout::tab_place({strip, lr, false}, Side::Right, settings, big), std::nullopt);
  // Off every display: no tab.
  EXPECT_EQ(layout::tab_place({{}, Rect{5000, 100, 1600, 900}, false}, Side::Right, settings, big), std::nullopt);
}

TEST(DockLayout, UsableTakesTheTallestHoldingDisplayAndTheLaterOnATie) {
  const Rect want{100, 100, 200, 300};
  const std::vector<Display> tie{{{0, 0, 1000, 250}, {0, 0, 1000, 250}}, {{0, 250, 1000, 750}, {0, 250, 1000, 750}}};
  // The rect spans y 100 to 400 and the seam is at 250, so both screens show 150 pt and the later
  // one is taken.
  EXPECT_EQ(layout::usable(want, tie), (Rect{100, 250, 200, 150}));
  const std::vector<Display> taller{{{0, 0, 1000, 300}, {0, 0, 1000, 300}}, {{0, 300, 1000, 750}, {0, 300, 1000, 750}}};
  // With the seam at 300 the first screen shows 200 pt and the second 100, so the order no longer
  // matters.
  EXPECT_EQ(layout::usable(want, taller), (Rect{100, 100, 200, 200}));
  // Sticking out sideways by more than 1 pt is not held.
  EXPECT_EQ(layout::usable(Rect{-2, 100, 200, 300}, taller), std::nullopt);
  // The point that sticks out is tolerated but not cut off: x stays at -1.
  EXPECT_EQ(layout::usable(Rect{-1, 100, 200, 300}, taller), (Rect{-1, 100, 200, 200}));
  EXPECT_EQ(layout::usable(want, {}), want);
}

TEST(DockLayout, RoomBesideLightroom) {
  const std::vector<Display> two{layout_screen, {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}}};
  // From the screen's left edge at 0 to the window at 300; on the right, from 1300 to 1920.
  EXPECT_EQ(layout::room(Rect{300, 100, 1000, 800}, Side::Left, two), 300);
  EXPECT_EQ(layout::room(Rect{300, 100, 1000, 800}, Side::Right, two), 620);
  // Lightroom's right edge on the second screen's left edge: that screen's room.
  EXPECT_EQ(layout::room(Rect{920, 100, 1000, 800}, Side::Right, two), 1280);
  // A window flush with the outer edge gives no value at all instead of a room of 0.
  EXPECT_EQ(layout::room(Rect{0, 100, 1000, 800}, Side::Left, two), std::nullopt);
  EXPECT_EQ(layout::room(Rect{0, 100, 1000, 800}, Side::Left, {}), std::nullopt);
}

TEST(DockLayout, FreeFallback) {
  const std::vector<Display> laptop{{{0, 0, 1440, 900}, {0, 25, 1440, 875}}};
  // A size larger than the display is cut to the visible part, which starts at y 25.
  EXPECT_EQ(layout::free_fallback(layout::Size{2000, 2000}, std::nullopt, laptop), (Rect{0, 25, 1440, 875}));
  // The default 560 by 760 is centred in the visible part: x is (1440 - 560) / 2 = 440 and y is 25
  // + (875 - 760) / 2 = 82.5, rounded to 83. A size that is not finite falls back to the same
  // default.
  EXPECT_EQ(layout::free_fallback(std::nullopt, std::nullopt, laptop), (Rect{440, 83, 560, 760}));
  EXPECT_EQ(layout::free_fallback(layout::Size{std::numeric_limits<double>::infinity(), 10}, std::nullopt, laptop),
            (Rect{440, 83, 560, 760}));
  EXPECT_EQ(layout::free_fallback(std::nullopt, std::nullopt, {}), std::nullopt);
  // The anchor's display by the largest overlap.
  const std::vector<Display> two{laptop[0], {{1440, 0, 1000, 800}, {1440, 0, 1000, 800}}};
  // The anchor covers 40 pt of the first display's width and 260 of the second's. Centred on the
  // second, x is 1440 + (1000 - 400) / 2 = 1740 and y is 200.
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
  // The refused columns each break one limit for this frame: 100 is under 120, 900 over 800, 400
  // under 450, and a top of 101 is not below 102. The refused strip ends at 920 instead of 1000.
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
  // Vertically the edges -0.5 and 1.5 round away from zero to -1 and 2, so a height of 2 becomes
  // 3.
  EXPECT_EQ(rounded(Rect{0.5, -0.5, 10.4, 2}), (Rect{1, -1, 10, 3}));
  // The right edge of -2 lies left of x 3, and the width is held at 0 instead of going negative.
  EXPECT_EQ(rounded(Rect{3, 3, -5, 1}), (Rect{3, 3, 0, 1}));
  EXPECT_EQ(debug_text(Rect{1, 2, 3.25, 4}), "Rect { x: 1.0, y: 2.0, w: 3.25, h: 4.0 }");
}

// The layout's own rounding gives std::round's answer, the sign of zero included.
TEST(DockGeometry, RoundAwayIsStdRound) {
  const double inf = std::numeric_limits<double>::infinity();
  // 0.49999999999999994 is the largest double below 0.5. Adding 0.5 to it gives exactly 1, so
  // rounding by floor(v + 0.5) would fail here. 2.5 tells rounding away from zero, 3, from
  // rounding to even, 2. The large values lie where doubles have few or no fraction bits left.
  for (const double v : {0.0, -0.0, 0.3, -0.3, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994,
                         -0.49999999999999994, 1e15 + 0.5, -1e15 - 0.5, 4503599627370495.5, 9007199254740993.0, 1e300,
                         -1e300, inf, -inf}) {
    const double got = parvel_ui::dock::geometry::round_away(v);
    EXPECT_EQ(got, std::round(v)) << v;
    // The comparison above treats 0.0 and -0.0 as equal, so the sign is checked apart: -0.3 has to
    // round to -0.0.
    EXPECT_EQ(std::signbit(got), std::signbit(std::round(v))) << v;
  }
  // Tested outside the loop because not-a-number is not equal even to itself.
  EXPECT_TRUE(std::isnan(parvel_ui::dock::geometry::round_away(std::nan(""))));
}

}  // namespace
