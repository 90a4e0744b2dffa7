// Marked points: the point picker open over the large viewer, with the colour
// readings taken at its points, and the points kept for the next message.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parvel_ui/state/names.hpp"

namespace parvel_ui::state {

inline constexpr std::size_t max_points = 6;

// The point picker open over the large viewer.
struct Picker {
  std::string path;
  std::vector<std::pair<double, double>> points;  // fractions of width and height
  std::vector<Reading> readings;                  // one per point, or none at all
  MeasurePicture image;                           // none when it could not be read

  void add(double x, double y);
  // The reading labelled `label` at (x, y); none without an image.
  static std::optional<Reading> read(std::string_view label, const MeasurePicture& image, double x, double y);
};

struct MarkedPoints {
  std::optional<Picker> picker;
  std::vector<std::pair<double, double>> kept;  // for the next message
  std::optional<std::string> kept_image;        // the image they were marked on
  bool on_render = false;                       // the picker opens on the render under way

  // Opens the picker on the image, with the points kept for it.
  void open(std::string_view path);
  void move_point(std::size_t index, double x, double y);
  void unmark(std::size_t index);
  void clear_points();
  // Closes the picker; its points are kept for the next message (none: the
  // image's kept points go too).
  void close();
  // The kept points, taken for the message that goes now.
  std::optional<Points> take_kept();
  void forget_kept();
};

}  // namespace parvel_ui::state
