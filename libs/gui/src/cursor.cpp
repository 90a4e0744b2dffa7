// The cursors drawn here, 24 x 24: white shapes with a black outline, made
// of round-ended strokes and discs so they read at any screen density.
#include "parvel_ui/gui/cursor.hpp"

#include <algorithm>
#include <cmath>

namespace parvel_ui::gui {

namespace {

constexpr int cursor_side = 24;
constexpr float cursor_outline = 1.0F;

// A stroke from a to b with round ends, `r` wide on each side.
struct CursorStroke {
  float ax, ay, bx, by, r;
};

float cursor_distance(const CursorStroke& s, float px, float py) {
  const float dx = s.bx - s.ax, dy = s.by - s.ay;
  const float len2 = dx * dx + dy * dy;
  const float t = len2 > 0 ? std::clamp(((px - s.ax) * dx + (py - s.ay) * dy) / len2, 0.0F, 1.0F) : 0.0F;
  const float qx = s.ax + t * dx - px, qy = s.ay + t * dy - py;
  return std::sqrt(qx * qx + qy * qy) - s.r;
}

void cursor_set(CursorImage& image, int x, int y, std::uint8_t grey, float alpha) {
  auto* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
  p[0] = p[1] = p[2] = grey;
  p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0F, 1.0F) * 255));
}

// The union of `body` in white with a black outline, then `marks` in black
// over it.
CursorImage cursor_paint(std::initializer_list<CursorStroke> body, std::initializer_list<CursorStroke> marks, int hot_x,
                         int hot_y) {
  CursorImage image{cursor_side, cursor_side, hot_x, hot_y,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(cursor_side * cursor_side * 4), 0)};
  for (int y = 0; y < cursor_side; ++y) {
    for (int x = 0; x < cursor_side; ++x) {
      const float px = static_cast<float>(x) + 0.5F, py = static_cast<float>(y) + 0.5F;
      float d = INFINITY;
      for (const auto& s : body) d = std::min(d, cursor_distance(s, px, py));
      float mark = INFINITY;
      for (const auto& s : marks) mark = std::min(mark, cursor_distance(s, px, py));
      if (mark <= 0.0F) {
        cursor_set(image, x, y, 0, 1.0F);
      } else if (d <= -0.5F) {
        cursor_set(image, x, y, 255, 1.0F);
      } else if (d <= cursor_outline) {
        // The outline's outer edge fades over half a pixel.
        cursor_set(image, x, y, 0, cursor_outline + 0.5F - d);
      }
    }
  }
  return image;
}

}  // namespace

CursorImage cursor_image(Cursor cursor) {
  switch (cursor) {
    case Cursor::OpenHand:
      return cursor_paint({{8, 14, 16, 17, 4.5F},    // palm
                           {8, 13, 6.5F, 5, 1.2F}, {11.5F, 12, 11, 3.5F, 1.2F},
                           {15, 12, 15.5F, 4.5F, 1.2F}, {18, 14, 19.5F, 8, 1.2F},  // fingers
                           {6, 16, 3, 12, 1.4F}},                                 // thumb
                          {}, 12, 12);
    case Cursor::ClosedHand:
      return cursor_paint({{8, 14, 16, 17, 4.5F},  // palm
                           {8, 11, 17, 11, 2.2F},  // knuckles
                           {6.5F, 15, 5, 13, 1.4F}},
                          {{10.5F, 9.5F, 10.5F, 12, 0.6F}, {13.5F, 9.5F, 13.5F, 12, 0.6F}, {16.5F, 9.5F, 16.5F, 12, 0.6F}}, 12, 12);
    case Cursor::ZoomIn:
      return cursor_paint({{9.5F, 9.5F, 9.5F, 9.5F, 7}, {14.5F, 14.5F, 21, 21, 2}},
                          {{9.5F, 6, 9.5F, 13, 0.8F}, {6, 9.5F, 13, 9.5F, 0.8F}}, 10, 10);
    default: return {};
  }
}

}  // namespace parvel_ui::gui
