// Where the picker's own window opens: where it was last, kept inside a
// display that is still there; else over Lightroom's usable area; else centred
// on the chat window's display.
#include <algorithm>
#include <cmath>

#include "parvel_ui/picker_window.hpp"

namespace parvel_ui::picker_window {

namespace {

// Both sides must be tested: frames apart in both directions give two negative lengths, whose
// product would look like a real overlap. Touching edges count as none.
double overlap_area(const Frame& a, const Frame& b) {
  const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Zero inside the frame, otherwise the squared distance to its nearest edge or corner. The root is
// not needed because results are only compared.
double distance_squared(double px, double py, const Frame& r) {
  const double dx = px < r.x ? r.x - px : (px > r.x + r.w ? px - (r.x + r.w) : 0);
  const double dy = py < r.y ? r.y - py : (py > r.y + r.h ? py - (r.y + r.h) : 0);
  return dx * dx + dy * dy;
}

// Rounds the corners, half away from zero; the size never goes negative.
Frame rounded(const Frame& f) {
  // Rounding the corners keeps the far edge in place: x 0.4 and width 10.2 end at 10.6, so the
  // frame runs from 0 to 11, where rounding the width alone would give 10.
  const double x0 = std::round(f.x);
  const double y0 = std::round(f.y);
  const double x1 = std::round(f.x + f.w);
  const double y1 = std::round(f.y + f.h);
  return Frame{x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

// At least the smallest size, then inside the display holding most of it.
Frame fit_into_display(Frame f, const std::vector<Frame>& displays) {
  // Growing comes before the cut to the display, so on a display smaller than the minimum the
  // display wins.
  f.w = std::max(f.w, min_width);
  f.h = std::max(f.h, min_height);
  if (const auto display = best_display(f, displays)) {
    f.w = std::min(f.w, display->w);
    f.h = std::min(f.h, display->h);
    // With a display from 0 to 1440, a window 1000 wide at x = 900 moves to 440. The width was cut
    // first, so the left edge still fits.
    f.x = std::max(std::min(f.x, display->x + display->w - f.w), display->x);
    f.y = std::max(std::min(f.y, display->y + display->h - f.h), display->y);
  }
  return f;
}

}  // namespace

// The largest overlap wins, and >= gives a tie to the later display. Without an overlap the
// display nearest the centre is taken, where < keeps the earlier one on a tie. Only an empty list
// gives nullopt.
std::optional<Frame> best_display(const Frame& rect, const std::vector<Frame>& displays) {
  if (displays.empty()) return std::nullopt;
  const Frame* best = nullptr;
  double best_area = 0;
  for (const auto& display : displays) {
    const double area = overlap_area(rect, display);
    if (area > 0 && area >= best_area) {
      best = &display;
      best_area = area;
    }
  }
  if (best != nullptr) return *best;
  const double cx = rect.x + rect.w / 2;
  const double cy = rect.y + rect.h / 2;
  best = &displays.front();
  double best_distance = distance_squared(cx, cy, *best);
  for (const auto& display : displays) {
    const double d = distance_squared(cx, cy, display);
    if (d < best_distance) {
      best = &display;
      best_distance = d;
    }
  }
  return *best;
}

Frame place(const Placement& input) {
  if (input.kept && std::isfinite(input.kept->w) && std::isfinite(input.kept->h)) {
    return rounded(fit_into_display(*input.kept, input.displays));
  }
  if (input.lightroom) {
    const auto& area = *input.lightroom;
    double left = area.frame.x;
    double top = area.frame.y;
    double right = area.frame.x + area.frame.w;
    double bottom = area.frame.y + area.frame.h;
    // The optional edges can only shrink the frame. If less than the smallest window remains, the
    // choice falls through to the centred placement.
    if (area.left) left = std::max(left, *area.left);
    if (area.top) top = std::max(top, *area.top);
    if (area.right) right = std::min(right, *area.right);
    if (area.bottom) bottom = std::min(bottom, *area.bottom);
    if (right - left >= min_width && bottom - top >= min_height) {
      return rounded(fit_into_display(Frame{left, top, right - left, bottom - top}, input.displays));
    }
  }
  std::optional<Frame> display;
  if (input.chat) display = best_display(*input.chat, input.displays);
  if (!display && !input.displays.empty()) display = input.displays.front();
  // Used only when no display is known.
  const Frame d = display.value_or(Frame{0, 0, 1440, 900});
  // Three quarters of the display, capped, but not under the minimum unless the display itself is
  // smaller. For 1440 by 900 that is 1080 by 675 at x = 180, provided the minimums are no larger.
  const double w = std::max(std::min(d.w, min_width), std::min(d.w * 0.75, 1400.0));
  const double h = std::max(std::min(d.h, min_height), std::min(d.h * 0.75, 1050.0));
  return rounded(Frame{d.x + (d.w - w) / 2, d.y + (d.h - h) / 2, w, h});
}

}  // namespace parvel_ui::picker_window
