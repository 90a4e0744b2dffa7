// A window for tests and screenshots: a hidden SDL2 window with an OpenGL 3
// context on an Xvfb display the harness starts itself (Mesa's software GL),
// drawing the kit's frames into an off-screen image that can be saved as PNG.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/texture.hpp"
#include "parvel_ui/gui/ui.hpp"

namespace parvel_ui::gui {

struct HarnessError {
  std::string message;
};

class Harness {
 public:
  // Whether an Xvfb program is on the PATH.
  static bool display_server_available();
  // Starts Xvfb, the window and its GL context; width and height in pixels.
  static std::expected<std::unique_ptr<Harness>, HarnessError> start(int width, int height);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Kit& kit();
  Textures& textures();

  // Draws frames of `draw` inside one full-window area, at least two and more
  // while the kit wants a repaint or the layout still moves (a few at most),
  // then keeps the last frame's pixels.
  std::expected<void, HarnessError> frame(const std::function<void(Ui&)>& draw, Color background = Color::grey(51));
  // The last frame: RGBA rows, top first.
  const std::vector<std::uint8_t>& pixels() const;
  int width() const;
  int height() const;
  std::expected<void, HarnessError> save_png(const std::filesystem::path& path) const;

  struct Impl;

 private:
  explicit Harness(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// An Xvfb display of its own for the object's life, set as DISPLAY (with
// Mesa's software GL), for tests that open real windows themselves.
class TestDisplay {
 public:
  static std::expected<std::unique_ptr<TestDisplay>, HarnessError> start();
  ~TestDisplay();
  TestDisplay(const TestDisplay&) = delete;
  TestDisplay& operator=(const TestDisplay&) = delete;
  const std::string& name() const;
  // Call while a GL context exists: keeps the graphics libraries loaded so
  // their leaks stay matched by the suppression list.
  static void pin_graphics_libraries();

  struct Impl;

 private:
  explicit TestDisplay(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// PNG bytes of RGBA rows, top first.
std::string encode_png(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace parvel_ui::gui
