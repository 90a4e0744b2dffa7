// A FontSource double: every character is `advance` points wide (times the
// font size over 10, so sizes differ), except those given their own width;
// a row is `row_height` points high. Header-only: link tandel_gui_doubles.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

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

  // Offer the ASCII table for the font asked (off by default, so the one
  // call per text is what a caller meets); `long_way` characters get no entry.
  FixedAdvanceFonts& ascii_table(bool on, std::u32string_view long_way = {}) {
    ascii_on_ = on;
    long_way_ = std::u32string(long_way);
    return *this;
  }
  const float* ascii_advances(parvel_ui::gui::FontId font) override {
    if (!ascii_on_) return nullptr;
    for (char32_t c = 0; c < 128; ++c) {
      ascii_[c] = long_way_.find(c) == std::u32string::npos ? advance(font, c) : -1.0F;
    }
    return ascii_.data();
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
  bool ascii_on_ = false;
  std::u32string long_way_;
  std::array<float, 128> ascii_{};
};

}  // namespace tandel_testing
