// A drawing area inside the current ImGui window, with the widgets the views
// need beyond ImGui's own: labels from text jobs and tooltips.
#pragma once

#include <cstdint>
#include <string_view>

#include "parvel_ui/gui/text.hpp"

namespace parvel_ui::gui {

class Kit;

struct Response {
  std::uint32_t id = 0;
  float x = 0, y = 0, width = 0, height = 0;  // screen rectangle, points
  bool hovered = false;
  bool clicked = false;  // by the pointer or activated from the keyboard
  bool elided = false;  // the label's own layout dropped text
  bool focused = false;  // has keyboard focus
  bool held = false;     // the pointer is down on it
  bool dragged = false;
  bool drag_ended = false;
  bool double_clicked = false;
};

struct LabelOptions {
  // One row, broken anywhere, within the available width.
  bool truncate = false;
  // Show the whole text on hover when the label's own layout drops text.
  bool tooltip_on_drop = true;
};

class Ui {
 public:
  explicit Ui(Kit& kit) : kit_(&kit) {}

  Kit& kit() { return *kit_; }
  float available_width() const;
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled) { enabled_ = enabled; }
  FontId default_font() const { return font_; }
  void set_default_font(FontId font) { font_ = font; }
  Color text_color() const { return enabled_ ? color_ : Color::grey(140); }
  void set_text_color(Color color) { color_ = color; }

  // A job in the area's default font and text colour.
  Job job(std::string_view text) const { return Job::simple(std::string(text), font_, text_color()); }

  // A label of the job; its whole text goes to the accessibility sink.
  Response label(const Job& job, LabelOptions options = {});
  // A tooltip beside the pointer showing the job wrapped within the kit's
  // tooltip width.
  void tooltip(const Job& job);

 private:
  Kit* kit_;
  bool enabled_ = true;
  FontId font_ = FontId{Family::Proportional, 13.0F};
  Color color_ = Color::grey(208);
};

}  // namespace parvel_ui::gui
