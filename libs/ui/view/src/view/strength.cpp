// The strength row: "Strength", a slider of whole percents from 0 to 200 and
// the value, with "Less" and "More" under the slider's ends. The toolkit's
// own slider look is not used: the rail, the orange stretch between 100 and
// the chosen value, the tick at 100 and the handle are painted here.
#include "parvel_ui/view/strength.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/text.hpp"
#include "tandel_core/strength.hpp"
#include "view/kit/push_paint.hpp"

namespace parvel_ui::view {

namespace {

namespace id = parvel_ui::l10n::id;

constexpr gui::FontId strength_font{gui::Family::Proportional, 12.0F};
constexpr gui::FontId strength_caption_font{gui::Family::Proportional, 11.0F};
constexpr gui::Color strength_label_colour = gui::Color::grey(181);
constexpr gui::Color strength_value_colour = gui::Color::grey(154);
constexpr gui::Color strength_accent{255, 122, 92, 255};
// The accent moved 20 percent toward white.
constexpr gui::Color strength_accent_lit{255, 149, 125, 255};
constexpr float strength_row_height = 24.0F;
constexpr float strength_slider_height = 16.0F;
constexpr float strength_spacing = 8.0F;
constexpr std::uint32_t strength_max = 200;
// Half the handle's width, at rest and while pressed.
constexpr float strength_handle_half = 2.0F;
constexpr float strength_handle_half_pressed = 2.5F;
// A grab's offset is remembered in 1/1024 points.
constexpr float strength_grab_unit = 1024.0F;

ImU32 strength_u32(gui::Color c) { return push_paint::u32(c); }

// The percent under the pointer: the track runs 2 points inside each end.
std::uint32_t strength_at(float pointer_x, float x0, float x1) {
  const float width = x1 - x0 - 4;
  if (width <= 0) return 0;
  const float t = std::clamp((pointer_x - (x0 + 2)) / width, 0.0F, 1.0F);
  return static_cast<std::uint32_t>(std::lround(t * static_cast<float>(strength_max)));
}

// Where the handle of a fraction (percent / 200) stands on the track.
float strength_handle_at(float fraction, float x0, float x1) {
  return x0 + 2 + std::clamp(fraction, 0.0F, 1.0F) * (x1 - x0 - 4);
}

gui::Response strength_text_at(gui::Ui& ui, float x, float y, const gui::Job& job) {
  ImGui::SetCursorScreenPos(ImVec2(x, y));
  return ui.label(job, {.truncate = false, .tooltip_on_drop = false});
}

// The arrow presses for the focused slider: taken from the frame so they
// do not move the focus elsewhere. Returns the steps, right ones positive.
int strength_arrow_steps() {
  int steps = 0;
  for (const auto& event : kit::input().events()) {
    const auto* key = std::get_if<kit::KeyEvent>(&event);
    if (!key || !key->pressed || !key->mods.none()) continue;
    if (key->key == kit::Key::Right) ++steps;
    if (key->key == kit::Key::Left) --steps;
  }
  kit::consume_key(kit::Key::Right, {});
  kit::consume_key(kit::Key::Left, {});
  return steps;
}

}  // namespace

std::uint32_t strength_percent(double value) {
  if (!(value > 0)) return 0;  // NaN too
  const double percent = std::round(value * 100.0);
  return percent >= strength_max ? strength_max : static_cast<std::uint32_t>(percent);
}

std::string strength_text(std::uint32_t percent) { return l10n::unbroken(l10n::fmt::percent(percent)); }

float strength_slider_width(float available, float label, float widest) {
  return std::clamp(available - label - widest - 16.0F, 60.0F, 220.0F);
}

std::string strength_tip(std::string_view edit) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!edit.empty() && blank(edit.front())) edit.remove_prefix(1);
  while (!edit.empty() && blank(edit.back())) edit.remove_suffix(1);
  return l10n::message(id::chat_strength_tip, {{"edit", std::string(edit)}});
}

void paint_strength(gui::Ui& ui, const gui::Response& slider, float fraction) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  const float x0 = slider.x;
  const float x1 = slider.x + slider.width;
  const float y0 = slider.y;
  const float y1 = slider.y + slider.height;
  const float left = x0 + 2;
  const float width = x1 - x0 - 4;
  const float cy = (y0 + y1) / 2;
  list->AddRectFilled(ImVec2(x0, cy - 1.5F), ImVec2(x1, cy + 1.5F), strength_u32(gui::Color::grey(72)), 3.0F);
  const float middle = left + width / 2;
  const float handle = strength_handle_at(fraction, x0, x1);
  if (std::abs(handle - middle) > 0.5F) {
    gui::Color stretch = strength_accent;
    stretch.a = 115;
    list->AddRectFilled(ImVec2(std::min(handle, middle), cy - 1.5F), ImVec2(std::max(handle, middle), cy + 1.5F),
                        strength_u32(stretch));
  }
  list->AddLine(ImVec2(middle, y0 + 4), ImVec2(middle, y1 - 4), strength_u32(gui::Color::grey(154)), 1.0F);
  const bool pressed = slider.held || slider.dragged;
  const float a = pressed ? strength_handle_half_pressed : strength_handle_half;
  const bool lit = pressed || (slider.hovered && ui.enabled());
  list->AddRectFilled(ImVec2(handle - a, cy - 9), ImVec2(handle + a, cy + 9),
                      strength_u32(lit ? strength_accent_lit : strength_accent));
}

void strength_row(gui::Ui& ui, const StrengthInput& input, Actions& actions) {
  gui::Layouter& layouter = ui.kit().layouter();
  const std::string label = l10n::message(id::chat_strength);
  const float available = std::max(0.0F, ui.available_width());
  const float label_width = text_width_ctx(layouter, label, strength_font);
  const float widest = text_width_ctx(layouter, strength_text(strength_max), strength_font);
  const float slider_width = strength_slider_width(available, label_width, widest);

  kit::Disabled disabled(ui, !input.enabled);
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImGuiWindow* window = ImGui::GetCurrentWindow();

  // The label, centred on the row's height.
  const auto label_job = gui::Job::simple(label, strength_font, strength_label_colour);
  const float label_height = layouter.layout(label_job)->height;
  strength_text_at(ui, origin.x, origin.y + (strength_row_height - label_height) / 2, label_job);

  // The slider.
  const float x0 = origin.x + label_width + strength_spacing;
  const float y0 = origin.y + (strength_row_height - strength_slider_height) / 2;
  const ImRect bb(ImVec2(x0, y0), ImVec2(x0 + slider_width, y0 + strength_slider_height));
  const ImGuiID slider_id = window->GetID("strength slider");
  const std::uint32_t shown = strength_percent(input.value);
  std::uint32_t v = shown;

  gui::Response response;
  response.id = slider_id;
  response.x = bb.Min.x;
  response.y = bb.Min.y;
  response.width = bb.GetWidth();
  response.height = bb.GetHeight();
  ImGuiContext& g = *GImGui;
  const bool was_active = g.ActiveId == slider_id;
  bool clicked = false;
  bool ended = false;
  // A stop of the focus order: the arrows step it while it has the focus,
  // and Space or Enter is a click on it.
  const kit::Stop key = kit::stop(slider_id, {bb.Min.x, bb.Min.y, bb.GetWidth(), bb.GetHeight()});
  if (ImGui::ItemAdd(bb, slider_id)) {
    bool hovered = false;
    bool held = false;
    clicked = ImGui::ButtonBehavior(bb, slider_id, &hovered, &held);
    // A press on it gives it the arrows (no focus look: the pointer holds it).
    if (held && !was_active) kit::focus(slider_id, false);
    response.hovered = hovered;
    response.held = held;
    response.dragged = held && ImGui::IsMouseDragging(ImGuiMouseButton_Left, 0.0F);
    ended = was_active && g.ActiveId != slider_id;
    const std::uint32_t double_press = kit::id_of("strength double press", slider_id);
    if (held && !was_active && ImGui::GetMouseClickedCount(ImGuiMouseButton_Left) >= 2)
      kit::remember(double_press, 1);
    // A press on the handle (as the press draws it) grabs it where it was
    // pressed: the value keeps still until the pointer moves, then follows its
    // travel. A press on the track elsewhere takes the value under it.
    const std::uint32_t grab = kit::id_of("strength grab", slider_id);
    if (held && !was_active) {
      const float at = strength_handle_at(static_cast<float>(shown) / static_cast<float>(strength_max), bb.Min.x,
                                          bb.Max.x);
      const float off = g.IO.MousePos.x - at;
      kit::remember(grab, std::abs(off) <= strength_handle_half_pressed ? std::lround(off * strength_grab_unit) : 0);
    }
    // While pressed, and in the frame it is let go, the pointer sets the value.
    if (held || ((clicked || ended) && ImGui::IsMouseReleased(ImGuiMouseButton_Left))) {
      const float off = static_cast<float>(kit::recall(grab)) / strength_grab_unit;
      v = strength_at(g.IO.MousePos.x - off, bb.Min.x, bb.Max.x);
    }
    response.focused = key.focused;
    if (response.focused && !held) {
      const int steps = strength_arrow_steps();
      v = static_cast<std::uint32_t>(std::clamp(static_cast<int>(v) + steps, 0, static_cast<int>(strength_max)));
    }
    clicked = clicked || key.activated;
    if (clicked || ended) {
      response.clicked = clicked;
      response.drag_ended = ended && !clicked;
      response.double_clicked = kit::recall(double_press) != 0;
      kit::remember(double_press, 0);
    }
  }
  ui.kit().access().record({slider_id, gui::AccessKind::Slider, ui.enabled(), label, std::to_string(v), false,
                            bb.Min.x, bb.Min.y, bb.GetWidth(), bb.GetHeight()});

  paint_strength(ui, response, static_cast<float>(v) / static_cast<float>(strength_max));
  // The focus look: the 1-point ring of a focused button, around the slider
  // and clear of its handle.
  if (key.focused && key.shown)
    window->DrawList->AddRect(ImVec2(bb.Min.x - 2.5F, bb.Min.y - 2.5F), ImVec2(bb.Max.x + 2.5F, bb.Max.y + 2.5F),
                              strength_u32(gui::Color::grey(154)), 3.0F, 0, 1.0F);
  if (ui.enabled()) {
    if (response.held) {
      kit::set_cursor(ui, gui::Cursor::ClosedHand);
    } else if (response.hovered) {
      kit::set_cursor(ui, gui::Cursor::OpenHand);
      if (input.state) {
        // Above the slider, its left edge at the slider's.
        ImGui::SetNextWindowPos(ImVec2(bb.Min.x, bb.Min.y - 4), ImGuiCond_Always, ImVec2(0, 1));
        ui.tooltip(theme::tip(strength_tip(input.state->name)));
      }
    }
  }

  if (response.clicked || response.drag_ended) {
    if (response.double_clicked) {
      actions.push_back(action::ResetStrength{});
    } else {
      actions.push_back(action::ReleaseStrength{static_cast<double>(v) / 100.0});
    }
  } else if (v != shown) {
    if (response.held) {
      actions.push_back(action::DragStrength{static_cast<double>(v) / 100.0});
    } else if (response.focused) {
      actions.push_back(action::KeyStrength{static_cast<double>(v) / 100.0});
    }
  }

  // The value.
  const auto value_job = gui::Job::simple(strength_text(v), strength_font, strength_value_colour);
  const float value_height = layouter.layout(value_job)->height;
  strength_text_at(ui, bb.Max.x + strength_spacing, origin.y + (strength_row_height - value_height) / 2, value_job);

  // The captions under the slider's ends.
  const float strip = origin.y + strength_row_height;
  const auto less = gui::Job::simple(l10n::message(id::chat_strength_less), strength_caption_font, strength_value_colour);
  const auto more = gui::Job::simple(l10n::message(id::chat_strength_more), strength_caption_font, strength_value_colour);
  strength_text_at(ui, bb.Min.x, strip - 2, less);
  strength_text_at(ui, bb.Max.x - layouter.layout(more)->width, strip - 2, more);

  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy(ImVec2(available, strength_row_height + 13));
}

}  // namespace parvel_ui::view
