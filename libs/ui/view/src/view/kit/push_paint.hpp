// Painting helpers shared by the kit's widgets: colours faded by the
// disabled scope's opacity, and a framed rectangle with per-corner rounding.
#pragma once

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "parvel_ui/gui/text.hpp"
#include "parvel_ui/theme.hpp"

namespace parvel_ui::view::push_paint {

// The colour with its opacity times the current style's (a disabled area's is lower).
inline gui::Color faded(gui::Color c) {
  const float alpha = ImGui::GetCurrentContext() ? ImGui::GetStyle().Alpha : 1.0F;
  c.a = static_cast<std::uint8_t>(std::clamp(static_cast<float>(c.a) * alpha + 0.5F, 0.0F, 255.0F));
  return c;
}

inline ImU32 u32(gui::Color c) {
  c = faded(c);
  return IM_COL32(c.r, c.g, c.b, c.a);
}

// Corners in the order top-left, top-right, bottom-left, bottom-right; ImGui
// rounds every corner alike, so the largest radius serves the rounded ones.
inline void frame(ImDrawList* list, float x0, float y0, float x1, float y1, gui::Color fill, float border_width,
                  gui::Color border, std::array<std::uint8_t, 4> corners) {
  const float radius = *std::max_element(corners.begin(), corners.end());
  ImDrawFlags flags = 0;
  if (corners[0]) flags |= ImDrawFlags_RoundCornersTopLeft;
  if (corners[1]) flags |= ImDrawFlags_RoundCornersTopRight;
  if (corners[2]) flags |= ImDrawFlags_RoundCornersBottomLeft;
  if (corners[3]) flags |= ImDrawFlags_RoundCornersBottomRight;
  if (flags == 0) flags = ImDrawFlags_RoundCornersNone;
  list->AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), u32(fill), radius, flags);
  if (border_width > 0) {
    // Drawn inside the edge.
    const float h = border_width / 2;
    list->AddRect(ImVec2(x0 + h, y0 + h), ImVec2(x1 - h, y1 - h), u32(border), std::max(0.0F, radius - h), flags,
                  border_width);
  }
}

// A button's look in the theme: pressed, hovered, or at rest; a keyboard
// focus not being pressed wears a light border.
inline theme::WidgetState button_look(bool focused, bool held, bool clicked, bool hovered) {
  const auto& style = theme::STYLE;
  theme::WidgetState look = style.inactive;
  if (focused && !held) {
    look = hovered ? style.hovered : style.inactive;
    look.border = {1.0F, gui::Color::grey(154)};
  } else if (held || clicked) {
    look = style.active;
  } else if (hovered) {
    look = style.hovered;
  }
  return look;
}

}  // namespace parvel_ui::view::push_paint
