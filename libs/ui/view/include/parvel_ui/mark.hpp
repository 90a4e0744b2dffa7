// The product's four marks, built in as PNG images at 1x and 2x, painted so
// they land on whole device pixels at their exact nominal size.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "parvel_ui/gui/texture.hpp"

namespace parvel_ui::mark {

enum class Mark : std::uint8_t { Greeting, Small, TabWordLeft, TabWordRight };
inline constexpr std::array<Mark, 4> ALL = {Mark::Greeting, Mark::Small, Mark::TabWordLeft, Mark::TabWordRight};

// "Greeting", "Small", "TabWordLeft", "TabWordRight": texture names and messages.
std::string_view name(Mark mark);

struct Size {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const Size&) const = default;
};
// In points; the 1x image has as many pixels, the 2x image twice as many.
Size nominal(Mark mark);

// PNG bytes of each mark, in the order of ALL.
using Table = std::array<std::span<const std::uint8_t>, 4>;
struct Images {
  Table one_x;
  Table two_x;
};
const Images& built_in();

// None when every image decodes (each mark's 1x, then its 2x); else
// "the mark {name} (2x: {true|false}) does not decode: {decoder's text}".
std::optional<std::string> check_all(const Images& images = built_in());

// Pixel size of a mark painted at `pixels_per_point`: the height rounded, the
// width following it so the aspect ratio holds; at least 1 x 1.
Size pixel_size(Mark mark, float pixels_per_point);

struct Point {
  float x = 0;
  float y = 0;
  bool operator==(const Point&) const = default;
};

// Where a mark goes: the whole texture, untinted, into [min, max] in points.
struct Painted {
  gui::TextureId texture;
  Point min;
  Point max;
};

// One texture per mark, remade only when the mark's pixel size changes. Lives
// as long as the GUI context whose textures it holds.
class Painter {
 public:
  explicit Painter(gui::Textures& textures, const Images& images = built_in()) : textures_(textures), images_(images) {}
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // The mark with its top-left corner at `at`, snapped to the pixel grid.
  // Never fails: a mark that does not decode is one transparent pixel.
  Painted paint(Mark mark, Point at, float pixels_per_point);

 private:
  struct Entry {
    Size size;
    gui::TextureId texture;
  };
  gui::Textures& textures_;
  const Images& images_;
  std::array<std::optional<Entry>, 4> cache_;
};

// Paints into the current ImGui window at the display's pixels per point; the
// handle goes to the renderer as its texture id (the OpenGL texture's name).
void paint(Painter& painter, Mark mark, Point at);

}  // namespace parvel_ui::mark
