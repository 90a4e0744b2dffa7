// Where the chat window and its tab go around Lightroom's window. Pure: the
// controller calls these on every docking step and applies the answers.
#include "parvel_ui/dock/layout.hpp"

#include "dock/rounding.hpp"

#include <algorithm>
#include <cmath>

namespace parvel_ui::dock::regions {

// Works out rectangles for the chat window and its tab from Lightroom's frame, its panels and the
// displays. classify picks the side columns and the bottom strip out of the child windows; place
// and tab_place read such regions from their Input. Both take a vertical band from panel_band,
// clip it to the frame and then to one display through usable_in, and give up when less than
// least_band is left. room and free_fallback look only at rectangles and displays, not at the
// panels.
Regions classify(const Rect& frame, std::span<const Rect> children) {
  // Runs on every tracker event over all of Lightroom's child windows: the
  // limits are worked out once, and the winners are kept as indices and
  // copied once at the end.
  const double least_h = 0.5 * frame.h, most_w = 0.5 * frame.w, below_top = frame.y + 2;
  const double strip_w = 0.9 * frame.w, strip_h = 0.4 * frame.h;
  const double right = frame.right(), bottom = frame.bottom();
  constexpr std::size_t none = static_cast<std::size_t>(-1);
  std::size_t left_at = none, right_at = none, strip_at = none;
  // On equal values the later child wins, hence >=.
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Rect& c = children[i];
    // A side column is at least half the frame's height, between 120 and half the frame's width,
    // and starts more than 2 below its top. In a 1600 x 1000 frame at y 0 that means 500 or more
    // high and 120 to 800 wide.
    if (c.h >= least_h && c.w >= 120 && c.w <= most_w && c.y > below_top) {
      if (std::fabs(c.right() - right) <= 2 && (right_at == none || c.w >= children[right_at].w)) right_at = i;
      if (std::fabs(c.x - frame.x) <= 2 && (left_at == none || c.w >= children[left_at].w)) left_at = i;
    }
    // Needing 90% of the width keeps the strip apart from the columns, which may have at most
    // half. Of several, the tallest wins.
    if (c.w >= strip_w && c.h < strip_h && std::fabs(c.bottom() - bottom) <= 2 &&
        (strip_at == none || c.h >= children[strip_at].h))
      strip_at = i;
  }
  Regions found;
  if (left_at != none) found.left = children[left_at];
  if (right_at != none) found.right = children[right_at];
  if (strip_at != none) found.filmstrip = children[strip_at];
  return found;
}

}  // namespace parvel_ui::dock::regions

namespace parvel_ui::dock::layout {

namespace {

// Both values are y positions in the frame's coordinates, not a top and a height.
struct LayoutBand {
  double top = 0;
  double bottom = 0;
};

LayoutBand panel_band(const Input& input, Side side, const settings::DockSettings& settings) {
  const Rect& f = input.frame;
  if (settings.calibration) {
    const auto& cal = *settings.calibration;
    // The calibration holds distances from the frame's edges, so it moves with the window. When
    // the frame is too short for it, the detected panels decide instead.
    if (f.h - cal.top - cal.bottom >= least_band) return {f.y + cal.top, f.bottom() - cal.bottom};
  }
  // If the wanted side has no column, the opposite one lends its top and bottom.
  const auto& own = side == Side::Left ? input.regions.left : input.regions.right;
  const auto& other = side == Side::Left ? input.regions.right : input.regions.left;
  const auto& column = own ? own : other;
  if (column) return {column->y, input.regions.filmstrip ? input.regions.filmstrip->y : column->bottom()};
  // With no column on either side, fixed margins stand in: a frame at y 0 and 1000 high, without a
  // filmstrip, gives 92 to 879.
  return {f.y + 92, input.regions.filmstrip ? input.regions.filmstrip->y : f.bottom() - 121};
}

bool all_finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// The part of `want` one display holds; `whole` reads each display's whole
// frame in place of its visible rect (Lightroom in full screen), so no copy
// of the display list is made.
std::optional<Rect> usable_in(const Rect& want, std::span<const Display> displays, bool whole) {
  if (displays.empty()) return want;
  std::optional<Rect> best;
  for (const Display& d : displays) {
    const Rect& v = whole ? d.frame : d.visible;
    // The width is never cut: a display must hold it whole, give or take 1, so a rectangle
    // straddling two displays side by side fits neither. Only the height is trimmed.
    if (!(v.x - 1 <= want.x && want.right() <= v.right() + 1)) continue;
    const double top = std::max(want.y, v.y);
    const double height = std::min(want.bottom(), v.bottom()) - top;
    // Written as a negation so that a NaN height is skipped too.
    if (!(height > 0)) continue;
    if (!best || height >= best->h) best = Rect{want.x, top, want.w, height};
  }
  return best;
}

}  // namespace

std::optional<Rect> usable(const Rect& want, std::span<const Display> displays) {
  return usable_in(want, displays, false);
}

Placement place(const Input& input, std::span<const Display> displays, const settings::DockSettings& settings) {
  const Rect& f = input.frame;
  // Full screen overrides both Free and Sidecar, so in those modes the window goes over a panel
  // instead.
  if (settings.mode == settings::Mode::Free && !input.fullscreen) return {Placement::GoFree{}};
  // Finiteness is tested on its own, because the comparisons after it are false for NaN and would
  // let it through.
  if (!all_finite(f) || f.h < least_band || f.w <= 0) return {Placement::Hide{}};
  if (settings.mode == settings::Mode::Sidecar && !input.fullscreen) {
    const double width = settings.width;
    const Side other = settings.side == Side::Left ? Side::Right : Side::Left;
    // The chosen side comes first, then the opposite one. If neither has room beside the frame,
    // the code below places the window inside it.
    for (const Side side : {settings.side, other}) {
      const LayoutBand band = panel_band(input, side, settings);
      const Rect want{side == Side::Right ? f.right() : f.x - width, band.top, width, band.bottom - band.top};
      if (auto got = usable(want, displays); got && got->h >= least_band)
        return {Placement::Placed{geometry::rounded(*got), side, false}};
    }
  }
  const Side side = settings.side;
  const LayoutBand band = panel_band(input, side, settings);
  const auto& column = side == Side::Left ? input.regions.left : input.regions.right;
  double x = 0;
  double width = 0;
  if (column) {
    x = column->x;
    width = column->w;
  } else {
    width = settings.width;
    x = side == Side::Left ? f.x : f.right() - width;
  }
  // This can also hide a window with no column to cover: a set width of 560 is too much for a
  // frame 1000 wide.
  if (width > 0.5 * f.w) return {Placement::Hide{}};
  const double top = std::max(band.top, f.y);
  const Rect want{x, top, width, std::min(band.bottom, f.bottom()) - top};
  if (auto got = usable_in(want, displays, input.fullscreen); got && got->h >= least_band)
    return {Placement::Placed{geometry::rounded(*got), side, true}};
  return {Placement::Hide{}};
}

std::optional<Rect> tab_place(const Input& input, Side side, const settings::DockSettings& settings,
                              std::span<const Display> displays) {
  const Rect& f = input.frame;
  const LayoutBand band = panel_band(input, side, settings);
  const double x = side == Side::Left ? f.x : f.right() - tab_width;
  const double top = std::max(f.y, band.top);
  const Rect want{x, top, tab_width, std::min(band.bottom, f.bottom()) - top};
  const auto got = usable_in(want, displays, input.fullscreen);
  if (!got || !(got->h >= least_band)) return std::nullopt;
  // On the right the edge is rounded before the width is taken off, so the tab ends exactly on the
  // rounded edge.
  const double tab_x = side == Side::Left ? geometry::round_away(got->x) : geometry::round_away(got->right()) - tab_width;
  return Rect{tab_x, geometry::round_away(got->y) + 8, tab_width, tab_height};
}

// The widest free space between the frame's edge and the display's edge on that side. A frame
// starting at 300 on a display starting at 0 has 300 on its left; one flush with the display's
// edge gives nullopt, not 0. Vertical position plays no part.
std::optional<double> room(const Rect& frame, Side side, std::span<const Display> displays) {
  std::optional<double> best;
  for (const Display& d : displays) {
    const Rect& v = d.visible;
    double space = 0;
    if (side == Side::Left) {
      if (!(v.x < frame.x && frame.x <= v.right() + 1)) continue;
      space = frame.x - v.x;
    } else {
      const double edge = frame.right();
      if (!(v.x - 1 <= edge && edge < v.right())) continue;
      space = v.right() - edge;
    }
    if (!best || space > *best) best = space;
  }
  return best;
}

std::optional<Rect> free_fallback(std::optional<Size> preferred, std::optional<Rect> anchor,
                                  std::span<const Display> displays) {
  if (displays.empty()) return std::nullopt;
  const Display* chosen = &displays.front();
  if (anchor && displays.size() > 1) {
    // Starts below zero, so the first display is taken even without overlap, and ties keep the
    // earlier one.
    double best_area = -1;
    for (const Display& d : displays) {
      const Rect& v = d.visible;
      // Clamped at zero, or two negative overlaps would multiply into a positive area.
      const double w = std::max(0.0, std::min(v.right(), anchor->right()) - std::max(v.x, anchor->x));
      const double h = std::max(0.0, std::min(v.bottom(), anchor->bottom()) - std::max(v.y, anchor->y));
      if (w * h > best_area) {
        best_area = w * h;
        chosen = &d;
      }
    }
  }
  const Rect& v = chosen->visible;
  Size size{560, 760};
  if (preferred && std::isfinite(preferred->w) && std::isfinite(preferred->h)) size = *preferred;
  size.w = std::min(size.w, v.w);
  size.h = std::min(size.h, v.h);
  // Centred on the display: 560 x 760 on 1920 x 1080 at the origin lands at 680, 160.
  return Rect{std::round(v.x + (v.w - size.w) / 2), std::round(v.y + (v.h - size.h) / 2), size.w, size.h};
}

}  // namespace parvel_ui::dock::layout
