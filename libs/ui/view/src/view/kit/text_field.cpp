// The kit's multi-line text field: the frame's input events to the edit,
// the pointer to the caret, focus as ImGui's active id, and the painting of
// the rows, the selection, the composition and the caret.
#include "parvel_ui/view/kit/text_field.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <variant>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/text_edit.hpp"
#include "context_store.hpp"
#include "push_paint.hpp"

namespace parvel_ui::view::kit {

namespace {

struct FieldMemory {
  TextEdit edit;
  std::int64_t focus_asked = -2;  // the pass a focus was asked in
  bool selecting = false;         // a press on the field is being dragged
  std::uint32_t lent_to = 0;      // the area's bar the keyboard went to with a press on it
};

using FieldMemories = std::unordered_map<std::uint32_t, FieldMemory>;

FieldMemory& field_memory(std::uint32_t id) { return context_store<FieldMemories>()[id]; }

// Takes the keyboard as ImGui's own fields do; the arrows, Home, End and the
// page keys stay with the field should ImGui's navigation be on, Tab does not.
void field_take_focus(std::uint32_t id) {
  ImGuiContext& g = *GImGui;
  ImGuiWindow* window = g.CurrentWindow;
  if (g.ActiveId != id) {
    ImGui::SetActiveID(id, window);
    ImGui::SetFocusID(id, window);
    ImGui::FocusWindow(window);
  }
  g.ActiveIdUsingNavDirMask |= (1 << ImGuiDir_Left) | (1 << ImGuiDir_Right) | (1 << ImGuiDir_Up) | (1 << ImGuiDir_Down);
  g.ActiveIdUsingNavInputMask |= (1 << ImGuiNavInput_Cancel);
  g.ActiveIdUsingKeyInputMask |= (ImU64{1} << ImGuiKey_Home) | (ImU64{1} << ImGuiKey_End) |
                                 (ImU64{1} << ImGuiKey_PageUp) | (ImU64{1} << ImGuiKey_PageDown);
  // Having the keyboard does not keep the pointer from other widgets.
  g.ActiveIdAllowOverlap = true;
}

// One key press on the focused field; true when the text changed.
bool field_key(TextEdit& edit, const KeyEvent& key, std::size_t page_rows) {
  const bool shift = key.mods.shift;
  const bool word = key.mods.command || key.mods.option;
  const bool command = key.mods.command && !key.mods.option;
  switch (key.key) {
    case Key::Left: edit.move(word ? Move::WordLeft : Move::Left, shift); return false;
    case Key::Right: edit.move(word ? Move::WordRight : Move::Right, shift); return false;
    case Key::Up: edit.move(Move::Up, shift); return false;
    case Key::Down: edit.move(Move::Down, shift); return false;
    case Key::PageUp: edit.move(Move::PageUp, shift, page_rows); return false;
    case Key::PageDown: edit.move(Move::PageDown, shift, page_rows); return false;
    case Key::Home: edit.move(key.mods.command ? Move::Start : Move::RowStart, shift); return false;
    case Key::End: edit.move(key.mods.command ? Move::End : Move::RowEnd, shift); return false;
    case Key::Backspace: return edit.erase_back(word);
    case Key::Delete: return edit.erase_forward(word);
    case Key::Enter: return !key.mods.command && edit.type("\n");
    case Key::A:
      if (command) edit.select_all();
      return false;
    case Key::C:
      if (command && edit.has_selection()) ImGui::SetClipboardText(edit.selected().c_str());
      return false;
    case Key::X: {
      if (!command || !edit.has_selection()) return false;
      ImGui::SetClipboardText(edit.selected().c_str());
      return !edit.cut().empty();
    }
    case Key::V: {
      if (!command) return false;
      const char* pasted = ImGui::GetClipboardText();
      return pasted != nullptr && edit.paste(pasted);
    }
    case Key::Z:
      if (!command) return false;
      return shift ? edit.redo() : edit.undo();
    default: return false;  // Escape and Tab are the window's
  }
}

// Scrolls the current window so that the band from `top` to `bottom` shows.
// At once, as a drag does, and the frame is laid out again: what was drawn
// already stands where it was.
void field_reveal(gui::Kit& kit, float top, float bottom) {
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  const float view_top = w->InnerClipRect.Min.y;
  const float view_bottom = w->InnerClipRect.Max.y;
  if (view_bottom <= view_top) return;
  float delta = 0;
  if (bottom > view_bottom) delta = bottom - view_bottom;
  if (top - delta < view_top) delta = top - view_top;
  const float next = std::max(0.0F, w->Scroll.y + delta);
  if (std::fabs(next - w->Scroll.y) < 0.5F) return;
  w->Scroll.y = next;
  w->ScrollTarget.y = FLT_MAX;
  kit.request_layout_again();
}

}  // namespace

void focus_text_field(std::uint32_t id) { field_memory(id).focus_asked = static_cast<std::int64_t>(pass()); }

bool text_field_focused(std::uint32_t id) {
  return ImGui::GetCurrentContext() != nullptr && id != 0 && GImGui->ActiveId == id;
}

void release_text_field(std::uint32_t id) {
  if (text_field_focused(id)) ImGui::ClearActiveID();
}

float text_field_height(gui::Ui& ui, std::uint32_t id, const std::string& text, const TextFieldOptions& options) {
  TextEdit& edit = field_memory(id).edit;
  edit.follow(text);
  edit.shape(ui.kit().layouter(), {options.font, push_paint::faded(options.colour), std::max(1.0F, options.width)});
  return std::max(options.min_height, edit.galley().height);
}

TextFieldResponse text_field(gui::Ui& ui, std::uint32_t id, std::string& text, const TextFieldOptions& options) {
  ImGuiContext& g = *GImGui;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  gui::Kit& kit = ui.kit();
  FieldMemory& memory = field_memory(id);
  TextEdit& edit = memory.edit;
  TextFieldResponse out;

  edit.follow(text);
  edit.limit(options.max_characters);
  const float width = std::max(1.0F, options.width);
  edit.shape(kit.layouter(), {options.font, push_paint::faded(options.colour), width});

  // A focus asked for in this pass or the one before; older wishes lapse.
  const auto now = static_cast<std::int64_t>(pass());
  if (memory.focus_asked + 1 >= now && ui.enabled()) field_take_focus(id);
  memory.focus_asked = -2;
  // A drag of the area's bar lends it the keyboard (ImGui's active id): back
  // once the bar lets go, unless something else took it meanwhile.
  if (memory.lent_to != 0 && g.ActiveId != memory.lent_to) {
    if (g.ActiveId == 0 && ui.enabled()) field_take_focus(id);
    memory.lent_to = 0;
  }
  if (!ui.enabled()) release_text_field(id);
  bool focused = g.ActiveId == id;
  if (focused) ImGui::KeepAliveID(id);

  const std::size_t caret_before = edit.caret();
  const std::size_t anchor_before = edit.anchor();
  const std::string composed_before = edit.composition();
  bool changed = false;
  if (focused) {
    const float row = std::max(1.0F, kit.layouter().fonts().row_height(options.font));
    const auto page_rows = static_cast<std::size_t>(std::max(1.0F, std::floor(window->InnerClipRect.GetHeight() / row)));
    // In the order they came: a key while the input method composes is its
    // own; one after its text was chosen, or after it let go, is the field's.
    for (const InputEvent& event : input().events()) {
      if (const auto* typed = std::get_if<TextInput>(&event)) {
        changed = (edit.composing() ? edit.commit(typed->text) : edit.type(typed->text)) || changed;
      } else if (const auto* chosen = std::get_if<Commit>(&event)) {
        changed = edit.commit(chosen->text) || changed;
      } else if (const auto* preedit = std::get_if<Preedit>(&event)) {
        const std::size_t before = edit.text().size();
        edit.compose(preedit->text);
        changed = changed || edit.text().size() != before;
      } else if (const auto* key = std::get_if<KeyEvent>(&event); key && key->pressed && !edit.composing()) {
        changed = field_key(edit, *key, page_rows) || changed;
      } else if (std::holds_alternative<FocusLost>(event)) {
        edit.compose({});  // the input method lets go with the window's focus
      }
    }
  }

  // Painted as laid out here, after this frame's input; held, as the edit
  // may lay the text out anew below.
  const std::shared_ptr<const gui::Galley> shown_rows = edit.shared_galley();
  const gui::Galley& galley = *shown_rows;
  const float height = std::max(options.min_height, galley.height);
  const ImVec2 pos = window->DC.CursorPos;
  const ImRect bb(pos, ImVec2(pos.x + width, pos.y + height));
  ImGui::ItemSize(bb);
  const bool shown = ImGui::ItemAdd(bb, id);

  // The pointer: a press places the caret (Shift extends, a double click
  // takes the word) and gives the field the keyboard; a drag selects; a
  // press elsewhere takes the keyboard away.
  const ImGuiIO& io = g.IO;
  const bool hovered = shown && ui.enabled() && ImGui::ItemHoverable(bb, id);
  if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_TextInput);
  const float local_x = io.MousePos.x - pos.x;
  const float local_y = io.MousePos.y - pos.y;
  if (hovered && io.MouseClicked[0]) {
    const bool extend = focused && io.KeyShift;
    field_take_focus(id);
    focused = true;
    edit.press(local_x, local_y, extend, io.MouseClickedCount[0] == 2);
    memory.selecting = true;
    g.ActiveIdAllowOverlap = false;
  } else if (focused && io.MouseClicked[0] && !hovered) {
    memory.lent_to = floating_bar_at(io.MouseClickedPos[0].x, io.MouseClickedPos[0].y);
    // The bar takes the press as it is drawn, after the field.
    if (memory.lent_to == 0) {
      ImGui::ClearActiveID();
      focused = false;
    }
  }
  if (memory.selecting) {
    if (focused && io.MouseDown[0]) {
      if (io.MouseDelta.x != 0 || io.MouseDelta.y != 0) edit.drag(local_x, local_y);
    } else {
      memory.selecting = false;
      if (focused) g.ActiveIdAllowOverlap = true;
    }
  }

  // A composition never outlives the keyboard: without it no commit comes.
  if (!focused) edit.compose({});
  // Holding the keyboard, it is the widget with the focus (also in the frame
  // it took the keyboard in).
  if (focused) kit.access().add_focused(id);
  if (changed) text = edit.text();
  out.changed = changed;
  out.composing = edit.composing();
  const bool moved = edit.caret() != caret_before || edit.anchor() != anchor_before ||
                     edit.composition() != composed_before;
  const CaretPlace caret = edit.caret_place();
  if (focused && (changed || moved)) field_reveal(kit, pos.y + caret.top, pos.y + caret.bottom);

  // What assistive technology is told: the part that shows.
  const ImRect& clip = window->InnerClipRect;
  const float vx0 = std::max(bb.Min.x, clip.Min.x), vy0 = std::max(bb.Min.y, clip.Min.y);
  const float vx1 = std::min(bb.Max.x, clip.Max.x), vy1 = std::min(bb.Max.y, clip.Max.y);
  kit.access().record({id, gui::AccessKind::TextField, ui.enabled(), std::string(options.name), text, false, vx0, vy0,
                       std::max(0.0F, vx1 - vx0), std::max(0.0F, vy1 - vy0)});

  out.response.id = id;
  out.response.x = pos.x;
  out.response.y = pos.y;
  out.response.width = width;
  out.response.height = height;
  out.response.hovered = hovered;
  out.response.focused = focused;
  out.response.held = memory.selecting;
  if (!shown) return out;

  const auto& style = theme::STYLE;
  ImDrawList* list = window->DrawList;
  if (focused) {
    for (const RowBand& band : edit.selection_bands())
      list->AddRectFilled(ImVec2(pos.x + band.x0, pos.y + band.top), ImVec2(pos.x + band.x1, pos.y + band.bottom),
                          push_paint::u32(style.selection_bg));
  }
  const ImVec4 clip_rect = list->_ClipRectStack.back();
  gui::paint(kit, list, pos.x, pos.y, galley, clip_rect.y, clip_rect.w);
  for (const RowBand& band : edit.composition_bands()) {
    const float y = pos.y + band.bottom - style.ime_underline.width;
    list->AddRectFilled(ImVec2(pos.x + band.x0, y), ImVec2(pos.x + band.x1, y + style.ime_underline.width),
                        push_paint::u32(style.ime_underline.color));
  }
  if (focused) {
    // Steady, not blinking: the window draws no frames while nothing happens.
    const float w = style.text_cursor.width;
    const float x = pos.x + std::clamp(caret.x, 0.0F, std::max(0.0F, width - w));
    list->AddRectFilled(ImVec2(x, pos.y + caret.top), ImVec2(x + w, pos.y + caret.bottom),
                        push_paint::u32(style.text_cursor.color));
    kit.set_text_caret(x, pos.y + caret.top, caret.bottom - caret.top);
  }
  return out;
}

ScrolledField scrolled_text_field(gui::Ui& ui, std::string_view area, std::uint32_t id, std::string& text,
                                  TextFieldOptions options, float max_height, float reach_up) {
  // The width goes with the height it gave: the rows narrow once they
  // outgrow the area at the whole width, and widen once they fit it at the
  // narrower one, so the width never flips between frames where either
  // would do. The height is known before the area measures the rows, so the
  // first frame is right too.
  const auto& look = theme::STYLE;
  const float bar = look.bar_width + look.bar_inner_margin + look.bar_outer_margin;
  const float whole = options.width;
  const std::uint32_t scrolls_key = id_of("scrolls", id);
  const auto rows_at = [&](bool scrolling) {
    options.width = scrolling ? std::max(1.0F, whole - bar) : whole;
    return text_field_height(ui, id, text, options);
  };
  bool scrolls = recall(scrolls_key) != 0;
  float rows = rows_at(scrolls);
  if ((rows > max_height) != scrolls) {
    scrolls = !scrolls;
    rows = rows_at(scrolls);
  }
  remember(scrolls_key, scrolls ? 1 : 0);
  ScrollArea scroll(ui, area,
                    {.stick_to_bottom = true, .shrink_height = true, .max_height = std::min(rows, max_height),
                     .width = whole});
  ScrolledField out;
  out.area = scroll.rect();
  const bool reach = reach_up > 0 && scroll.offset() <= 0;
  if (reach) {
    const Rect& r = out.area;
    ImGui::PushClipRect(ImVec2(r.x, r.y - reach_up), ImVec2(r.right(), r.bottom()), false);
  }
  out.typed = text_field(ui, id, text, options);
  if (reach) ImGui::PopClipRect();
  return out;
}

}  // namespace parvel_ui::view::kit
