// A FontSource double: every character is `advance` points wide (times the
// font size over 10, so sizes differ), except those given their own width;
// a row is `row_height` points high. Header-only: link parvel_gui.
#pragma once

#include <map>

#include "parvel_ui/gui/text.hpp"

namespace tandel_testing {

class FixedAdvanceFonts : public parvel_ui::gui::FontSource {
 public:
  explicit FixedAdvanceFonts(float advance = 10.0F, float row_height = 16.0F)
      : advance_(advance), row_height_(row_height) {}

  // Width at size 10; scaled like every other character.
  FixedAdvanceFonts& width_of(char32_t c, float width) {
    widths_[c] = width;
    return *this;
  }
  FixedAdvanceFonts& pixels_per_point(float ppp) {
    ppp_ = ppp;
    return *this;
  }

  float advance(parvel_ui::gui::FontId font, char32_t c) override {
    auto it = widths_.find(c);
    const float base = it == widths_.end() ? advance_ : it->second;
    return base * font.size / 10.0F;
  }
  float row_height(parvel_ui::gui::FontId font) override { return row_height_ * font.size / 10.0F; }
  float pixels_per_point() const override { return ppp_; }

 private:
  float advance_;
  float row_height_;
  float ppp_ = 1.0F;
  std::map<char32_t, float> widths_;
};

}  // namespace tandel_testing
