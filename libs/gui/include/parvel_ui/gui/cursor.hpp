// Pointer shapes a view may ask for in a frame; the native runner shows the
// last one asked, or ImGui's own when none was.
#pragma once

#include <cstdint>
#include <vector>

namespace parvel_ui::gui {

enum class Cursor : std::uint8_t {
  Arrow,
  Text,
  Hand,  // pointing hand
  Crosshair,
  ResizeHorizontal,
  ResizeVertical,
  OpenHand,    // drawn here
  ClosedHand,  // drawn here
  ZoomIn,      // drawn here
};

// A cursor drawn here: straight RGBA pixels, row by row, and its hot spot.
struct CursorImage {
  int width = 0;
  int height = 0;
  int hot_x = 0;
  int hot_y = 0;
  std::vector<std::uint8_t> rgba;
};

// The pixels of the cursors drawn here; empty for the system's own shapes.
CursorImage cursor_image(Cursor cursor);

}  // namespace parvel_ui::gui
