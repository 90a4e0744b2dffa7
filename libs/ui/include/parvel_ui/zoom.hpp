// Zoom and pan of the large image viewer: the state of one shown image and all
// its arithmetic. The viewer measures its area and the fitted rectangle and
// calls these; every operation keeps the image covering the area on an axis
// where it is larger, and centred where it is smaller.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace parvel_ui::zoom {

struct Point {
  float x = 0;
  float y = 0;
  bool operator==(const Point&) const = default;
};

// In points: min x, min y, max x, max y.
struct Rect {
  float min_x = 0;
  float min_y = 0;
  float max_x = 0;
  float max_y = 0;
  bool operator==(const Rect&) const = default;
};

struct Geometry {
  Rect area;          // the viewer's rectangle on screen
  Rect fitted;        // where the whole image sits in Fit mode
  Point image{0, 0};  // the image's size in pixels

  // Fitted width per image pixel; 1 without an image width.
  float fit() const;
};

struct View {
  enum class Mode { Fit, Zoomed };
  Mode mode = Mode::Fit;
  float factor = 1;              // screen points per image pixel when Zoomed
  Point centre{0.5F, 0.5F};      // image point at the middle of the area, as fractions

  // Zoomed and above the fit by more than a rounding step.
  bool zoomed(const Geometry& g) const;
  Rect image_rect(const Geometry& g) const;
  void pan(const Geometry& g, Point delta);
  void step(const Geometry& g, bool in);
  void look_at(const Geometry& g, Point centre);
  void zoom_to(const Geometry& g, float factor, Point anchor);

  bool operator==(const View&) const = default;
};

// What the viewer keeps per image beside the zoom; cleared when the image changes.
struct ViewerState {
  std::optional<std::string> loaded;  // the picture it has made a texture of
  std::optional<Point> drag_from;
  bool operator==(const ViewerState&) const = default;
};

struct ImageView {
  std::optional<std::string> path;
  View view;
  ViewerState viewer;

  // Zoom and pan stay while the same image stays open; another resets them.
  void follow(std::string_view path);
};

}  // namespace parvel_ui::zoom
