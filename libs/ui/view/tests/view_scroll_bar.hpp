// A scroll area's handle as the theme has it, measured from what is drawn:
// 4 points wide at rest, 6 under the pointer and while dragged, and a press
// anywhere across those 6 points grabs it (the content follows the drag
// from where it was, without a jump). For any area the views scroll.
#pragma once

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"

namespace view_bar {

namespace kit = parvel_ui::view::kit;

// The window of the last frame whose name holds `part` (a child window's
// name is its parent's, a slash and its own).
inline ImGuiWindow* window_holding(parvel_ui::gui::Kit& kit, std::string_view part) {
  ImGui::SetCurrentContext(kit.context());
  for (ImGuiWindow* w : GImGui->Windows) {
    if (w->WasActive && std::string_view(w->Name).find(part) != std::string_view::npos) return w;
  }
  return nullptr;
}

struct Handle {
  float left = 0, right = 0, top = 0, bottom = 0;
  float width() const { return right - left; }
};

// The handle drawn in the window: the untextured shape in one of the
// handle's fills (at rest, hovered or dragged) near its right edge. Its
// opaque vertices stand half a point inside the edge (anti-aliasing's
// fringe lies outside them).
inline std::optional<Handle> drawn_handle(parvel_ui::gui::Kit& kit, std::string_view part, float clear_right = 0) {
  ImGuiWindow* w = window_holding(kit, part);
  if (w == nullptr || w->DrawList == nullptr) return std::nullopt;
  const auto& t = parvel_ui::theme::STYLE;
  const auto u32 = [](parvel_ui::gui::Color c) { return IM_COL32(c.r, c.g, c.b, 255); };
  const ImU32 fills[] = {u32(t.inactive.bg_fill), u32(t.hovered.bg_fill), u32(t.active.bg_fill)};
  const ImDrawList& list = *w->DrawList;
  const ImVec2 white = list._Data->TexUvWhitePixel;
  const float from = w->InnerRect.Max.x - std::max(clear_right, 3.0F) - 9;
  std::optional<Handle> out;
  for (const ImDrawVert& v : list.VtxBuffer) {
    if (v.uv.x != white.x || v.uv.y != white.y || v.pos.x < from) continue;
    if (std::find(std::begin(fills), std::end(fills), v.col) == std::end(fills)) continue;
    if (!out) out = Handle{v.pos.x, v.pos.x, v.pos.y, v.pos.y};
    out->left = std::min(out->left, v.pos.x);
    out->right = std::max(out->right, v.pos.x);
    out->top = std::min(out->top, v.pos.y);
    out->bottom = std::max(out->bottom, v.pos.y);
  }
  if (out) {
    out->left -= 0.5F;
    out->right += 0.5F;
    out->top -= 0.5F;
    out->bottom += 0.5F;
  }
  return out;
}

inline float scrolled(parvel_ui::gui::Kit& kit, std::string_view part) {
  ImGuiWindow* w = window_holding(kit, part);
  return w ? w->Scroll.y : -1.0F;
}

// Drives the area (the window named by `part`, drawn by `draw`, scrolled to
// its end and with more than a handle's travel to scroll) through rest,
// hover, presses across the handle's width and drags. `clear_right`: the
// points of the area's right edge the bar ends short of, when more than its
// margin of 3.
inline void expect_theme_handle(kit::Headless& h, const kit::Headless::Draw& draw, std::string_view part,
                                float clear_right = 0) {
  const auto frame = [&](std::vector<kit::InputEvent> events) { h.frame(kit::FrameInput(std::move(events)), draw); };
  frame({kit::PointerMove{1, 1}});
  frame({});
  const std::optional<Handle> rest = drawn_handle(h.kit(), part, clear_right);
  ASSERT_TRUE(rest) << "no handle drawn in " << part;
  EXPECT_NEAR(rest->width(), 4, 0.01) << "at rest";
  ImGuiWindow* w = window_holding(h.kit(), part);
  ASSERT_NE(w, nullptr);
  const float edge = w->InnerRect.Max.x - std::max(clear_right, 3.0F);
  EXPECT_NEAR(rest->right, edge, 0.01) << "inside the area's edge";
  const float room = w->ScrollMax.y;
  const float travel = w->InnerRect.GetHeight() - (rest->bottom - rest->top);
  ASSERT_GT(room, 0);
  ASSERT_GT(travel, 20) << "the drags below need room to move the handle";

  for (const float x : {edge - 5.5F, edge - 3.0F, edge - 0.5F}) {
    SCOPED_TRACE(x);
    const float y = (rest->top + rest->bottom) / 2;
    frame({kit::PointerMove{x, y}});
    frame({});
    const std::optional<Handle> hovered = drawn_handle(h.kit(), part, clear_right);
    ASSERT_TRUE(hovered);
    EXPECT_NEAR(hovered->width(), 6, 0.01) << "under the pointer";
    EXPECT_NEAR(hovered->right, edge, 0.01);

    const float before = scrolled(h.kit(), part);
    frame({kit::PointerButton{0, true, x, y}});
    EXPECT_FLOAT_EQ(scrolled(h.kit(), part), before) << "a press on the handle keeps the content where it is";
    frame({kit::PointerMove{x, y - 10}});
    frame({});
    const std::optional<Handle> dragged = drawn_handle(h.kit(), part, clear_right);
    ASSERT_TRUE(dragged);
    EXPECT_NEAR(dragged->width(), 6, 0.01) << "while dragged";
    EXPECT_NEAR(dragged->top, rest->top - 10, 0.01) << "the handle follows the pointer";
    EXPECT_NEAR(scrolled(h.kit(), part), before - 10 * room / travel, 0.5) << "the content follows the handle";
    // Back to the end, and let go.
    frame({kit::PointerMove{x, y + 100}});
    frame({kit::PointerButton{0, false, x, y + 100}});
    frame({kit::PointerMove{1, 1}});
    frame({});
    EXPECT_NEAR(scrolled(h.kit(), part), before, 0.5);
  }
}

}  // namespace view_bar
