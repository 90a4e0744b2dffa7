// Zoom and pan of the large image viewer: the state of one shown image and all
// its arithmetic. The viewer measures its area and the fitted rectangle and
// calls these; every operation keeps the image covering the area on an axis
// where it is larger, and centred where it is smaller.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "tandel_core/measure.hpp"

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
  // The scale on screen: the larger of factor and fit while zoomed, else the fit.
  float scale(const Geometry& g) const;
  Rect image_rect(const Geometry& g) const;
  void pan(const Geometry& g, Point delta);
  void step(const Geometry& g, bool in);
  void look_at(const Geometry& g, Point centre);
  void zoom_to(const Geometry& g, float factor, Point anchor);

  bool operator==(const View&) const = default;
};

// A position as 64-bit fractions of the image's width and height.
struct Fraction {
  double x = 0;
  double y = 0;
  bool operator==(const Fraction&) const = default;
};

// A press on the image that becomes a click or a pan.
struct Pan {
  bool dragging = false;
  bool space = false;  // Space was held at the press
  Point start;
  Point last;
  bool operator==(const Pan&) const = default;
};
// A press on a marked point that moves it.
struct PointDrag {
  std::size_t index = 0;
  Point pointer;
  Fraction start;  // the point's position at the press
  Fraction grab;   // the point's position minus the pointer's, in fractions of the image rectangle
  bool operator==(const PointDrag&) const = default;
};
// The press in progress: none, a pan or a point being moved.
using Press = std::variant<std::monostate, Pan, PointDrag>;

// The live reading under the pointer, kept for the patch it was read from
// so that it is read again only when the patch changes.
struct ReadingCache {
  tandel_core::measure::Patch patch;
  std::optional<tandel_core::measure::Reading> reading;  // none: the patch gave no reading
  bool operator==(const ReadingCache&) const = default;
};

struct ImageView {
  std::optional<std::string> path;
  View view;
  Press press;
  std::optional<std::size_t> hovered;  // the marked point under the pointer
  std::optional<ReadingCache> reading;  // none: nothing cached

  // Zoom, pan, press and notes stay while the same image stays open; another
  // resets them.
  void follow(std::string_view path);
};

}  // namespace parvel_ui::zoom
