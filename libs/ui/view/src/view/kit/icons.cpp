// The eleven vector icons and the busy spinner, drawn as ImGui shapes.
// Coordinates are relative to the icon's centre and scaled; strokes keep
// their width (the gear's teeth excepted).
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/view/kit.hpp"
#include "push_paint.hpp"

namespace parvel_ui::view {

namespace {

// Turns an icon and a centre into draw calls on the current window's list. paint_icon_scaled
// builds an IconPen, which carries the list, the faded colour, the centre and the scale, and draws
// most shapes with it directly. Gear, Sliders and Power go on to paint_icon16, whose coordinates
// are first multiplied by grid16_unit. The spinner stands apart: it is a layout item with an id
// and a response, and it takes its motion from ImGui's clock.
constexpr float icon_stroke = 1.5F;
constexpr float grid16_stroke = 1.305F;
// One unit of the 16-unit grid at scale 1.
constexpr float grid16_unit = 0.9195402F;

struct IconPen {
  ImDrawList* list;
  ImU32 colour;
  Point centre;
  float s;

  // With the centre at (10, 10) and a scale of 2, the point (1.4, -3.6) lands at (12.8, 2.8).
  // Radii are multiplied by the scale in ring and disc, but widths are passed on as given.
  ImVec2 at(float x, float y) const { return {centre.x + x * s, centre.y + y * s}; }
  void path(std::initializer_list<std::pair<float, float>> points, float width) const {
    std::vector<ImVec2> p;
    for (auto [x, y] : points) p.push_back(at(x, y));
    list->AddPolyline(p.data(), static_cast<int>(p.size()), colour, ImDrawFlags_None, width);
  }
  void line(float x0, float y0, float x1, float y1, float width) const {
    list->AddLine(at(x0, y0), at(x1, y1), colour, width);
  }
  // A segment count of 0 lets ImGui choose one from the radius.
  void ring(float x, float y, float r, float width) const { list->AddCircle(at(x, y), r * s, colour, 0, width); }
  void disc(float x, float y, float r) const { list->AddCircleFilled(at(x, y), r * s, colour); }
};

void paint_icon16(const IconPen& pen, Icon icon, float scale) {
  const float u = grid16_unit;  // the pen multiplies by the scale
  switch (icon) {
    case Icon::Gear:
      pen.ring(0, 0, 2 * u, grid16_stroke);
      pen.ring(0, 0, 4.3F * u, grid16_stroke);
      for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
        // Eight teeth 45 degrees apart, each running outward from just beyond the 4.3-unit ring.
        // The pen does not scale widths, so the scale is applied to this one here.
        pen.line(4.6F * u * std::cos(a), 4.6F * u * std::sin(a), 6.6F * u * std::cos(a), 6.6F * u * std::sin(a),
                 1.9F * scale);
      }
      break;
    case Icon::Sliders:
      for (float y : {-4 * u, 0.0F, 4 * u}) pen.line(-5.5F * u, y, 5.5F * u, y, grid16_stroke);
      // Each knob shares its y with one of the three tracks above; a track that moves needs its
      // knob moved too.
      pen.disc(-2.2F * u, -4 * u, 1.8F * u);
      pen.disc(2.4F * u, 0, 1.8F * u);
      pen.disc(-u, 4 * u, 1.8F * u);
      break;
    case Icon::Power: {
      pen.line(0, -6.2F * u, 0, -0.4F * u, grid16_stroke);
      std::vector<ImVec2> ring;
      for (int i = 0; i <= 24; ++i) {
        // The y axis points down, so -pi/2 is the top. The arc starts 0.75 radians past it and
        // ends 0.75 short of it, which leaves a gap of 1.5 radians for the upright stroke. 25
        // points make the 24 segments.
        const float a = -std::numbers::pi_v<float> / 2 + 0.75F +
                        static_cast<float>(i) * (2 * std::numbers::pi_v<float> - 1.5F) / 24;
        ring.push_back(pen.at(5.2F * u * std::cos(a), 0.6F * u + 5.2F * u * std::sin(a)));
      }
      pen.list->AddPolyline(ring.data(), static_cast<int>(ring.size()), pen.colour, ImDrawFlags_None, grid16_stroke);
      break;
    }
    default: break;
  }
}

}  // namespace

void paint_icon_scaled(gui::Ui& /*ui*/, Icon icon, gui::Color colour, Point centre, float scale) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  // The colour is faded here, so callers pass it unfaded; otherwise a disabled icon would fade
  // twice.
  const IconPen pen{list, push_paint::u32(colour), centre, scale};
  switch (icon) {
    case Icon::ChevronLeft: pen.path({{1.4F, -3.6F}, {-1.8F, 0}, {1.4F, 3.6F}}, icon_stroke); break;
    case Icon::ChevronRight: pen.path({{-1.4F, -3.6F}, {1.8F, 0}, {-1.4F, 3.6F}}, icon_stroke); break;
    case Icon::Diamond: {
      // The corners go clockwise from the top, the winding ImGui's filled convex shapes expect for
      // their smoothed edges.
      const ImVec2 p[] = {pen.at(0, -4), pen.at(4, 0), pen.at(0, 4), pen.at(-4, 0)};
      list->AddConvexPolyFilled(p, 4, pen.colour);
      break;
    }
    case Icon::CrossSmall:
      pen.line(-2.6F, -2.6F, 2.6F, 2.6F, icon_stroke);
      pen.line(-2.6F, 2.6F, 2.6F, -2.6F, icon_stroke);
      break;
    case Icon::Cross:
      pen.line(-2.8F, -2.8F, 2.8F, 2.8F, icon_stroke);
      pen.line(-2.8F, 2.8F, 2.8F, -2.8F, icon_stroke);
      break;
    case Icon::Person: {
      pen.ring(0, -2.268F, 1.944F, icon_stroke);
      std::vector<ImVec2> shoulders;
      for (int i = 0; i <= 12; ++i) {
        // The angle runs from pi to 2 pi, where the sine is zero or negative, so this is the upper
        // half of an ellipse: from (-4.32, 5.13) over (0, 1.89) to (4.32, 5.13).
        const float a = std::numbers::pi_v<float> * (1 + static_cast<float>(i) / 12);
        shoulders.push_back(pen.at(4.32F * std::cos(a), 5.13F + 3.24F * std::sin(a)));
      }
      list->AddPolyline(shoulders.data(), static_cast<int>(shoulders.size()), pen.colour, ImDrawFlags_None,
                        icon_stroke);
      break;
    }
    case Icon::Panel:
      list->AddRect(pen.at(-5.2F, -4.16F), pen.at(5.2F, 4.16F), pen.colour, 1.0F * scale, ImDrawFlags_None,
                    icon_stroke);
      pen.line(2.08F, -4.16F, 2.08F, 4.16F, icon_stroke);
      break;
    case Icon::Magnifier:
      pen.ring(-0.8F, -0.8F, 2.2F, icon_stroke);
      // The handle starts on the ring itself: its centre at -0.8 plus 2.2 × cos 45° (1.5556) gives
      // 0.7556 on both axes.
      pen.line(0.7556F, 0.7556F, 3.4F, 3.4F, icon_stroke);
      break;
    case Icon::Gear:
    case Icon::Sliders:
    case Icon::Power: paint_icon16(pen, icon, scale); break;
    case Icon::None: break;
  }
}

gui::Response spinner(gui::Ui& ui) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 pos = window->DC.CursorPos;
  const ImRect bb(pos, ImVec2(pos.x + 12, pos.y + 17));
  const ImGuiID id = window->GetID("spinner");
  ImGui::ItemSize(bb);
  gui::Response response;
  response.id = id;
  response.x = pos.x;
  response.y = pos.y;
  response.width = 12;
  response.height = 17;
  // Recorded before the clipping test below, so a spinner scrolled out of view is still listed. A
  // clipped one returns its place and size but is neither hovered nor painted.
  ui.kit().access().record({id, gui::AccessKind::Busy, ui.enabled(), {}, {}, false, pos.x, pos.y, 12, 17});
  if (!ImGui::ItemAdd(bb, id)) return response;
  response.hovered = ImGui::ItemHoverable(bb, id);
  const ImVec2 c((bb.Min.x + bb.Max.x) / 2, (bb.Min.y + bb.Max.y) / 2);
  window->DrawList->AddCircle(c, 5, push_paint::u32(gui::Color::grey(85)), 0, 1.5F);
  const auto t = static_cast<float>(ImGui::GetTime());
  ImVec2 arc[11];
  for (int i = 0; i < 11; ++i) {
    // The arc turns at 5 radians a second, a full turn in about 1.26 seconds. Its 11 points are
    // 0.16 apart and so span 1.6 radians, roughly a quarter of the circle.
    const float a = 5 * t + 0.16F * static_cast<float>(i);
    arc[i] = ImVec2(c.x + 5 * std::cos(a), c.y + 5 * std::sin(a));
  }
  window->DrawList->AddPolyline(arc, 11, push_paint::u32(gui::Color::grey(181)), ImDrawFlags_None, 1.5F);
  return response;
}

}  // namespace parvel_ui::view
