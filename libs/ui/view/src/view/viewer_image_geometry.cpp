// The viewer image's geometry: its areas, the fit rectangle, the overview
// and the choice of texture. Pure arithmetic on points; a degenerate size
// gives an empty rectangle, never a negative or NaN one.
#include <algorithm>
#include <cmath>

#include "parvel_ui/view/viewer_image.hpp"

namespace parvel_ui::view {

namespace {

// The rectangle shrunk by `by` on every side, or its centre when too small.
zoom::Rect geometry_shrunk(const zoom::Rect& r, float by) {
  const float cx = (r.min_x + r.max_x) * 0.5F;
  const float cy = (r.min_y + r.max_y) * 0.5F;
  zoom::Rect out{r.min_x + by, r.min_y + by, r.max_x - by, r.max_y - by};
  if (!(out.max_x >= out.min_x)) out.min_x = out.max_x = cx;
  if (!(out.max_y >= out.min_y)) out.min_y = out.max_y = cy;
  return out;
}

bool geometry_inside(const zoom::Rect& inner, const zoom::Rect& outer) {
  // A rounding step of slack: an image exactly as large as the area is inside.
  constexpr float slack = 0.001F;
  return inner.min_x >= outer.min_x - slack && inner.min_y >= outer.min_y - slack &&
         inner.max_x <= outer.max_x + slack && inner.max_y <= outer.max_y + slack;
}

}  // namespace

ImageAreas image_areas(const zoom::Rect& whole) {
  ImageAreas a;
  a.whole = whole;
  a.area = whole;
  a.area.max_y = std::max(whole.min_y, whole.max_y - image_strip_height);
  a.strip = {whole.min_x, a.area.max_y, whole.max_x, std::max(whole.max_y, a.area.max_y)};
  a.inner = geometry_shrunk(a.area, image_margin);
  return a;
}

zoom::Rect fit_rect(const ImageAreas& areas, zoom::Point size) {
  const zoom::Rect& in = areas.inner;
  const float cx = (in.min_x + in.max_x) * 0.5F;
  const float cy = (in.min_y + in.max_y) * 0.5F;
  const zoom::Rect empty{cx, cy, cx, cy};
  const float iw = in.max_x - in.min_x;
  const float ih = in.max_y - in.min_y;
  if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y) || !(iw > 0) || !(ih > 0))
    return empty;
  // A small image is enlarged by a whole factor at most; one over 220 pixels never.
  const float cap = std::max(1.0F, std::floor(440.0F / std::max(size.x, size.y)));
  const float s = std::min({iw / size.x, ih / size.y, cap});
  float w = size.x * s;
  float h = size.y * s;
  // A width just over the column is narrowed to it, so the image lines up
  // with the column's edges; one well over it keeps its size.
  const float column = std::min(areas.whole.max_x - areas.whole.min_x - 24.0F, 440.0F);
  if (column > 0 && w > column && w - column < 24.0F) {
    h *= column / w;
    w = column;
  }
  if (!(w > 0) || !(h > 0)) return empty;
  return {cx - w * 0.5F, cy - h * 0.5F, cx + w * 0.5F, cy + h * 0.5F};
}

zoom::Geometry image_geometry(const ImageAreas& areas, zoom::Point size) {
  return {areas.area, fit_rect(areas, size), size};
}

std::optional<zoom::Rect> overview_rect(const zoom::View& view, const zoom::Geometry& geometry) {
  const zoom::Point size = geometry.image;
  if (!view.zoomed(geometry) || !(size.x > 0) || !(size.y > 0)) return std::nullopt;
  if (geometry_inside(view.image_rect(geometry), geometry.area)) return std::nullopt;
  const float s = 96.0F / std::max(size.x, size.y);
  const float w = size.x * s;
  const float h = size.y * s;
  const float right = geometry.area.max_x - 8.0F;
  const float bottom = geometry.area.max_y - 8.0F;
  return zoom::Rect{right - w, bottom - h, right, bottom};
}

bool pixel_texture(const zoom::View& view, const zoom::Geometry& geometry, float pixels_per_point) {
  if (!view.zoomed(geometry)) return false;
  const float q = view.scale(geometry) * pixels_per_point;
  return q >= 1.999F || (q >= 0.95F && std::abs(q - std::round(q)) <= 0.05F);
}

}  // namespace parvel_ui::view
