// The viewer's zoom ladder, clamping and stored centre.
#include "parvel_ui/zoom.hpp"

#include <algorithm>
#include <array>

namespace parvel_ui::zoom {

namespace {

// Works out where an image lies on screen at a given zoom, and moves that zoom by steps, pans and
// jumps. A View stores a mode, a factor and a centre, the fraction of the image that sits at the
// middle of the area; image_rect turns these into a rectangle, and the moving methods turn a
// clamped rectangle back into a centre. Within 0.1% of the fitted scale the view counts as fitted
// and the stored centre is not used.
constexpr float most = 4.0F;
constexpr std::array<float, 11> ladder = {1.0F / 8, 1.0F / 6, 1.0F / 4, 1.0F / 3, 1.0F / 2, 2.0F / 3,
                                          1.0F,     1.5F,     2.0F,     3.0F,     4.0F};

// The left (or top) edge of an image of on-screen size `size` in the span a0..a1.
float clamp_edge(float edge, float size, float a0, float a1) {
  const float span = a1 - a0;
  // An image larger than the span must cover it: with span 0..100 and size 300 the edge stays
  // within -200..0. A smaller one is centred and `edge` is ignored.
  if (size > span) return std::min(std::max(edge, a0 + span - size), a0);
  return a0 + (span - size) * 0.5F;
}

// The centre after clamping. A zero-sized image (or one squeezed to nothing)
// keeps the middle: dividing by its size would store NaN.
Point centre_of(const Rect& area, float left, float top, float width, float height) {
  if (!(width > 0) || !(height > 0)) return {0.5F, 0.5F};
  return {((area.min_x + area.max_x) * 0.5F - left) / width, ((area.min_y + area.max_y) * 0.5F - top) / height};
}

float largest(const Geometry& g) { return std::max(g.fit(), most); }

}  // namespace

float Geometry::fit() const {
  if (!(image.x > 0)) return 1;
  return (fitted.max_x - fitted.min_x) / image.x;
}

bool View::zoomed(const Geometry& g) const {
  // Without an image width the fit is 1, so the threshold is 1.001 either way.
  return mode == Mode::Zoomed && factor > g.fit() * 1.001F;
}

float View::scale(const Geometry& g) const { return zoomed(g) ? std::max(factor, g.fit()) : g.fit(); }

Rect View::image_rect(const Geometry& g) const {
  if (!zoomed(g)) return g.fitted;
  const float z = std::max(factor, g.fit());
  const float w = g.image.x * z;
  const float h = g.image.y * z;
  const auto& a = g.area;
  const float x = clamp_edge((a.min_x + a.max_x) * 0.5F - centre.x * w, w, a.min_x, a.max_x);
  const float y = clamp_edge((a.min_y + a.max_y) * 0.5F - centre.y * h, h, a.min_y, a.max_y);
  return {x, y, x + w, y + h};
}

void View::pan(const Geometry& g, Point delta) {
  if (!zoomed(g)) return;
  const auto r = image_rect(g);
  const float w = r.max_x - r.min_x;
  const float h = r.max_y - r.min_y;
  const float x = clamp_edge(r.min_x + delta.x, w, g.area.min_x, g.area.max_x);
  const float y = clamp_edge(r.min_y + delta.y, h, g.area.min_y, g.area.max_y);
  centre = centre_of(g.area, x, y, w, h);
}

void View::look_at(const Geometry& g, Point to) {
  if (!zoomed(g)) return;
  centre = to;
  const auto r = image_rect(g);
  const float w = r.max_x - r.min_x;
  const float h = r.max_y - r.min_y;
  const float x = clamp_edge(r.min_x, w, g.area.min_x, g.area.max_x);
  const float y = clamp_edge(r.min_y, h, g.area.min_y, g.area.max_y);
  centre = centre_of(g.area, x, y, w, h);
}

// Rescales so that the image point under `anchor` stays there, as far as clamping allows. A target
// at or below the fit returns to Fit mode.
void View::zoom_to(const Geometry& g, float to, Point anchor) {
  const float f = g.fit();
  to = std::min(to, largest(g));
  if (f * 1.001F >= to) {
    mode = Mode::Fit;
    centre = {0.5F, 0.5F};
    return;
  }
  // Taken before mode and factor change, because image_rect reads both and the anchor's fraction
  // belongs to the old rectangle.
  const auto r = image_rect(g);
  const float rw = r.max_x - r.min_x;
  const float rh = r.max_y - r.min_y;
  // An empty rectangle has no inside: anchor at its middle.
  const Point p{rw > 0 ? (anchor.x - r.min_x) / rw : 0.5F, rh > 0 ? (anchor.y - r.min_y) / rh : 0.5F};
  mode = Mode::Zoomed;
  factor = to;
  const float w = g.image.x * to;
  const float h = g.image.y * to;
  const float x = clamp_edge(anchor.x - p.x * w, w, g.area.min_x, g.area.max_x);
  const float y = clamp_edge(anchor.y - p.y * h, h, g.area.min_y, g.area.max_y);
  centre = centre_of(g.area, x, y, w, h);
}

void View::step(const Geometry& g, bool in) {
  const float f = g.fit();
  const float c = mode == Mode::Zoomed ? std::max(factor, f) : f;
  float to = 0;
  if (in) {
    const float above = c * 1.001F;
    // The last rung is left out of the search, since it equals `most` and is handled below. From a
    // scale of 1, `above` is 1.001 and the next rung is 1.5.
    const auto next = std::find_if(ladder.begin(), ladder.end() - 1, [&](float v) { return v > above; });
    if (next != ladder.end() - 1)
      to = *next;
    else if (above < most)
      to = most;
    else
      to = g.image.x > 0 ? largest(g) : most;
  } else {
    // With a fit of 0.3 and a scale of 1/3 this finds 1/4, which zoom_to turns into Fit. If no
    // rung is lower, `to` stays 0 and ends in Fit too.
    const float below = c * 0.999F;
    for (auto v = ladder.rbegin(); v != ladder.rend(); ++v)
      if (*v < below) {
        to = *v;
        break;
      }
  }
  const auto& a = g.area;
  zoom_to(g, to, {(a.min_x + a.max_x) * 0.5F, (a.min_y + a.max_y) * 0.5F});
}

void ImageView::follow(std::string_view to) {
  // The same path again keeps the zoom and the press; another path, or the first one, clears them.
  if (path && *path == to) return;
  path = std::string(to);
  view = {};
  press = {};
  hovered.reset();
  reading.reset();
}

}  // namespace parvel_ui::zoom
