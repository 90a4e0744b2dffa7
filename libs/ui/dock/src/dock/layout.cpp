// Where the chat window and its tab go around Lightroom's window. Pure: the
// controller calls these on every docking step and applies the answers.
#include "parvel_ui/dock/layout.hpp"

#include "parvel_ui/dock/rounding.hpp"

#include <algorithm>
#include <cmath>

namespace parvel_ui::dock::regions {

namespace {

std::optional<Rect> classify_pick(const Rect* found) {
  if (found) return *found;
  return std::nullopt;
}

}  // namespace

Regions classify(const Rect& frame, std::span<const Rect> children) {
  // Runs on every tracker event over all of Lightroom's child windows: the
  // limits are worked out once, the winners are kept as pointers and copied
  // once at the end (no cleared result written over).
  const double least_h = 0.5 * frame.h, most_w = 0.5 * frame.w, below_top = frame.y + 2;
  const double strip_w = 0.9 * frame.w, strip_h = 0.4 * frame.h;
  const double right = frame.right(), bottom = frame.bottom();
  const Rect* left_at = nullptr;
  const Rect* right_at = nullptr;
  const Rect* strip_at = nullptr;
  for (const Rect& c : children) {
    // Most children are neither tall enough for a column nor wide enough for
    // the strip: they are passed by before anything else is read.
    const bool tall = c.h >= least_h;
    const bool wide = c.w >= strip_w;
    if (!tall && !wide) [[likely]]
      continue;
    // On equal values the later child wins, hence >=.
    if (tall && c.w >= 120 && c.w <= most_w && c.y > below_top) {
      if (std::fabs(c.right() - right) <= 2 && (!right_at || c.w >= right_at->w)) right_at = &c;
      if (std::fabs(c.x - frame.x) <= 2 && (!left_at || c.w >= left_at->w)) left_at = &c;
    }
    if (wide && c.h < strip_h && std::fabs(c.bottom() - bottom) <= 2 && (!strip_at || c.h >= strip_at->h))
      strip_at = &c;
  }
  return Regions{classify_pick(left_at), classify_pick(right_at), classify_pick(strip_at)};
}

}  // namespace parvel_ui::dock::regions

namespace parvel_ui::dock::layout {

namespace {

struct LayoutBand {
  double top = 0;
  double bottom = 0;
};

inline LayoutBand panel_band(const Input& input, Side side, const settings::DockSettings& settings) {
  const Rect& f = input.frame;
  if (settings.calibration) {
    const auto& cal = *settings.calibration;
    if (f.h - cal.top - cal.bottom >= least_band) return {f.y + cal.top, f.bottom() - cal.bottom};
  }
  const auto& own = side == Side::Left ? input.regions.left : input.regions.right;
  const auto& other = side == Side::Left ? input.regions.right : input.regions.left;
  const auto& column = own ? own : other;
  if (column) return {column->y, input.regions.filmstrip ? input.regions.filmstrip->y : column->bottom()};
  return {f.y + 92, input.regions.filmstrip ? input.regions.filmstrip->y : f.bottom() - 121};
}

bool all_finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// What one display holds of a wanted rect: it keeps the wanted x and
// width, so only its top and height are answered. Returned in registers (an
// optional here made callers wait on a stalled store). `h == 0` means no
// display holds it, as whatever is held is taller than 0; with no displays
// at all the wanted rect is taken as it is.
struct Held {
  double top = 0;
  double h = 0;
};

// `whole` reads each display's whole frame in place of its visible rect
// (Lightroom in full screen), so no copy of the display list is made.
inline Held held_in(const Rect& want, std::span<const Display> displays, bool whole) {
  if (displays.empty()) return {want.y, want.h};
  Held best;
  const double left = want.x, right = want.right(), bottom = want.bottom();
  for (const Display& d : displays) {
    const Rect& v = whole ? d.frame : d.visible;
    if (!(v.x - 1 <= left && right <= v.right() + 1)) continue;
    const double top = std::max(want.y, v.y);
    const double height = std::min(bottom, v.bottom()) - top;
    // Ties go to the later display.
    if (height > 0 && height >= best.h) best = {top, height};
  }
  return best;
}

// The chat window at what the display holds of `want`, written into `out`.
inline void placed_at(Placement& out, const Rect& want, const Held& got, Side side, bool inside) {
  auto& placed = out.kind.emplace<Placement::Placed>();
  placed.rect = geometry::rounded_edges(Rect{want.x, got.top, want.w, got.h});
  placed.side = side;
  placed.inside = inside;
}

}  // namespace

std::optional<Rect> usable(const Rect& want, std::span<const Display> displays) {
  if (displays.empty()) return want;
  const Held got = held_in(want, displays, false);
  if (got.h > 0) return Rect{want.x, got.top, want.w, got.h};
  return std::nullopt;
}

Placement place(const Input& input, std::span<const Display> displays, const settings::DockSettings& settings) {
  // One answer object written in place: a placement built aside and copied
  // made the caller wait on partly overlapping stores.
  Placement out;
  const Rect& f = input.frame;
  if (settings.mode == settings::Mode::Free && !input.fullscreen) return out;
  if (!all_finite(f) || f.h < least_band || f.w <= 0) {
    out.kind.emplace<Placement::Hide>();
    return out;
  }
  const Side side = settings.side;
  const LayoutBand band = panel_band(input, side, settings);
  if (settings.mode == settings::Mode::Sidecar && !input.fullscreen) {
    const double width = settings.width;
    const auto beside = [&](Side at, const LayoutBand& b) {
      const Rect want{at == Side::Right ? f.right() : f.x - width, b.top, width, b.bottom - b.top};
      const Held got = held_in(want, displays, false);
      if (!(got.h >= least_band)) return false;
      placed_at(out, want, got, at, false);
      return true;
    };
    if (beside(side, band)) return out;
    const Side other = side == Side::Left ? Side::Right : Side::Left;
    if (beside(other, panel_band(input, other, settings))) return out;
  }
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
  if (width > 0.5 * f.w) {
    out.kind.emplace<Placement::Hide>();
    return out;
  }
  const double top = std::max(band.top, f.y);
  const Rect want{x, top, width, std::min(band.bottom, f.bottom()) - top};
  const Held got = held_in(want, displays, input.fullscreen);
  if (got.h >= least_band) {
    placed_at(out, want, got, side, true);
  } else {
    out.kind.emplace<Placement::Hide>();
  }
  return out;
}

std::optional<Rect> tab_place(const Input& input, Side side, const settings::DockSettings& settings,
                              std::span<const Display> displays) {
  std::optional<Rect> out;
  const Rect& f = input.frame;
  const LayoutBand band = panel_band(input, side, settings);
  const double x = side == Side::Left ? f.x : f.right() - tab_width;
  const double top = std::max(f.y, band.top);
  const Rect want{x, top, tab_width, std::min(band.bottom, f.bottom()) - top};
  const Held got = held_in(want, displays, input.fullscreen);
  if (!(got.h >= least_band)) return out;
  const double tab_x =
      side == Side::Left ? geometry::round_away(want.x) : geometry::round_away(want.x + want.w) - tab_width;
  out.emplace(tab_x, geometry::round_away(got.top) + 8, tab_width, tab_height);
  return out;
}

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
    double best_area = -1;
    for (const Display& d : displays) {
      const Rect& v = d.visible;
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
  return Rect{std::round(v.x + (v.w - size.w) / 2), std::round(v.y + (v.h - size.h) / 2), size.w, size.h};
}

}  // namespace parvel_ui::dock::layout
