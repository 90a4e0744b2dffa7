// Views drawn without a display for tests: the window's real fonts and theme,
// a fixed display size, ImGui's Render() without a renderer, scripted input,
// and the widget recorder to find and click widgets by name.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/view/kit/input.hpp"

namespace parvel_ui::view::kit {

class Headless {
 public:
  using Draw = std::function<void(gui::Ui&)>;

  explicit Headless(float width = 560, float height = 760);
  ~Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  // One frame of `draw` inside a borderless window over the whole display.
  // Time advances by `seconds`.
  void frame(FrameInput input, const Draw& draw, float seconds = 1.0F / 60.0F);
  void frame(const Draw& draw) { frame(FrameInput{}, draw); }

  // Moves the pointer to the widget's centre, presses and releases over
  // three frames; false when the last frame has no widget of that name.
  bool click(std::string_view name, const Draw& draw);

  gui::Kit& kit() { return *kit_; }
  const gui::AccessNode* widget(std::string_view name) const { return kit_->access().find(name); }
  double time() const;

 private:
  std::unique_ptr<gui::Kit> kit_;
  float width_;
  float height_;
};

}  // namespace parvel_ui::view::kit
