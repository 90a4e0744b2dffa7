// The message box: a field in a dark frame that wraps what is typed at its
// width (short of the scroll bar while it scrolls) and grows with its rows up
// to a scrolling height, with Send (or Stop while an answer comes) beside
// it. A plain Enter sends and never reaches the field; Shift+Enter breaks
// the line through the field itself; an Enter that confirms an input-method
// candidate does neither. Escape is never the field's: it keeps its meaning
// for the window and the text stays.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/l10n/ids.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/footer.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/text_field.hpp"
#include "parvel_ui/view/text.hpp"
#include "tandel_core/util/text.hpp"
#include "kit/push_paint.hpp"

namespace parvel_ui::view {

namespace {

constexpr gui::FontId message_font{gui::Family::Proportional, 13.0F};
constexpr gui::Color message_text = gui::Color::grey(0xe6);
constexpr gui::Color message_hint = gui::Color::grey(0x9a);
constexpr gui::Color message_fill = gui::Color::grey(0x22);
constexpr gui::Color message_stroke = gui::Color::grey(0x14);
constexpr float message_max_height = 110.0F;
constexpr float message_margin_x = 8.0F;
constexpr float message_margin_y = 3.0F;
constexpr float message_gap = 8.0F;
constexpr float message_min_row = 16.0F;

bool message_modal_open(const state::ChatState& s) {
  if (s.settings_page || s.confirm) return true;
  const auto offered = s.offered_feedback();
  return offered && offered->enabled && offered->row && offered->row->reasons.has_value();
}

std::string message_hint_words(const state::ChatState& s) {
  if (!s.account.status.may_send()) return l10n::message(l10n::id::chat_hint_signed_out);
  if (!s.session.photo) return l10n::message(l10n::id::chat_hint_waiting);
  return l10n::message(l10n::id::chat_hint);
}

// The chat may send (the chat state's send rule), the strength slider is not
// active (no change in flight or waiting, no drag), and there is text once
// trimmed as sending trims it (an input method's wide space is white space).
bool message_send_enabled(const state::ChatState& s) {
  return s.may_send() && s.slider.settled() && !tandel_core::util::trim(s.draft).empty();
}

// This frame brings typed text or an input method's composition.
bool message_typed() {
  const auto& events = kit::input().events();
  return std::any_of(events.begin(), events.end(), [](const kit::InputEvent& e) {
    return std::holds_alternative<kit::TextInput>(e) || std::holds_alternative<kit::Preedit>(e) ||
           std::holds_alternative<kit::Commit>(e);
  });
}

// This frame pastes (Command with V): words as much as typed ones.
bool message_pasted() {
  const auto& events = kit::input().events();
  return std::any_of(events.begin(), events.end(), [](const kit::InputEvent& e) {
    const auto* k = std::get_if<kit::KeyEvent>(&e);
    return k != nullptr && k->pressed && k->key == kit::Key::V && k->mods.command;
  });
}

}  // namespace

void message_box(gui::Ui& ui, state::ChatState& s, Actions& actions) {
  const MessageBoxAsked asked = message_box_asked(ui, s);
  if (asked.stop) actions.emplace_back(action::Stop{});
  if (asked.submit) actions.emplace_back(action::Submit{});
}

std::uint32_t message_field_id() { return ImGui::GetID("##message"); }

MessageBoxAsked message_box_asked(gui::Ui& ui, state::ChatState& s) {
  MessageBoxAsked asked;
  ImGuiContext& g = *GImGui;
  gui::Kit& kit = ui.kit();
  const std::uint32_t field = message_field_id();
  const bool modal = message_modal_open(s);
  // A stop of the keyboard focus order, before Send.
  const kit::FieldFocus keys = kit::field_stop(field, kit::text_field_focused(field));
  if (keys == kit::FieldFocus::Leave) kit::release_text_field(field);
  const bool focused = kit::text_field_focused(field);
  bool enter = false;
  if (modal && focused) {
    kit::release_text_field(field);  // the dialog or popover takes the keys
  } else if (!modal && focused) {
    const bool composing_now = composing(field);
    // Runs even while composing, so a plain Enter never reaches the field.
    const bool plain_enter = consume_plain_enter();
    enter = plain_enter && !composing_now;
  }

  const std::string send = l10n::message(l10n::id::chat_send);
  const std::string stop = l10n::message(l10n::id::chat_stop);
  const float ws = text_width_ctx(kit.layouter(), send, push_font);
  const float wt = text_width_ctx(kit.layouter(), stop, push_font);
  const float button = std::max(std::ceil(wt + 16), std::max(std::ceil(ws + 16), 64.0F));
  const float box = std::max(0.0F, ui.available_width() - button - message_gap);

  // The photographer can type as soon as a photo shows and no control holds
  // the keyboard focus, or when Tab brings the focus here; taken at once, so
  // what is typed in this very frame lands in the field. A control that
  // holds the focus only quietly (the strength slider the pointer pressed
  // keeps the arrows) gives it up to typing: what is typed is the message's,
  // and so is what was typed while it was held. Without a photo the box
  // takes the keyboard only for typing, which so shows as the box's text
  // (it is not sent until the photo shows, and it can be cleared); so does
  // a paste.
  const bool typing = message_typed() || message_pasted() || kit::typing_held();
  const bool quietly_elsewhere = keys == kit::FieldFocus::Elsewhere && !kit::focus_shown();
  const bool quiet = quietly_elsewhere && typing;
  // A control the pointer held was let go in this frame before the box was
  // drawn (one in the header): what was typed meanwhile waits a frame more,
  // for the field that what its click opens gives the keyboard.
  const bool let_go = g.ActiveId == 0 && g.ActiveIdPreviousFrame != 0 && g.ActiveIdPreviousFrame != field && typing;
  // The pointer is pressed in this frame: a control in the chat, drawn after
  // the box, takes the press later in the frame, so the box takes nothing yet
  // and what is typed waits as it does for a control held.
  const bool pressing = ImGui::IsMouseClicked(ImGuiMouseButton_Left);
  const bool free = (keys == kit::FieldFocus::Free || quiet) && (s.session.photo || typing) && !modal &&
                    !kit::text_field_focused(field) && g.ActiveId == 0 && !let_go && !pressing && !s.viewer;
  if (free) kit::focus(field, false);
  if (free || keys == kit::FieldFocus::Take) kit::focus_text_field(field);
  // Taking the keyboard in this frame (by itself, by Tab, or handed it by
  // Send or Stop), it is drawn with this frame's keys: a plain Enter that
  // came before it held them neither sends nor breaks the line.
  if (!modal && !focused && (free || keys == kit::FieldFocus::Take || keys == kit::FieldFocus::Held))
    consume_plain_enter();
  // What is typed while it would take the keyboard but for a control the
  // pointer holds (Send clicked lets the box go until the button is let go)
  // waits (it is not sent, and Enter is not kept); once the box holds the
  // keyboard, what waited comes first. A Space typed meanwhile is the
  // message's, not a press of the control held.
  if ((keys == kit::FieldFocus::Free || quietly_elsewhere) && (g.ActiveId != 0 || let_go || pressing) && !modal &&
      !kit::text_field_focused(field) && !s.viewer) {
    kit::hold_typing();
    if (message_typed()) kit::consume_key(kit::Key::Space, {});
  } else if (free || keys == kit::FieldFocus::Take || kit::text_field_focused(field))
    kit::give_held_typing();

  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 pos = window->DC.CursorPos;
  const ImVec2 text_at(pos.x + message_margin_x, pos.y + message_margin_y);
  const float field_width = std::max(1.0F, box - 2 * message_margin_x);
  const std::string hint = message_hint_words(s);
  float inner = message_min_row;
  bool composing_shown = false;
  kit::TextFieldOptions options{
      .font = message_font, .colour = message_text, .width = field_width, .min_height = message_min_row, .name = hint};
  ImGui::SetCursorScreenPos(text_at);
  {
    // At most the box's height less its margins; scrolled to the top, the
    // first row's tall glyphs may reach into the margin.
    const auto scrolled = kit::scrolled_text_field(ui, "message scroll", field, s.draft, options,
                                                   message_max_height - 2 * message_margin_y, message_margin_y);
    inner = scrolled.area.h;
    composing_shown = scrolled.typed.composing;
  }
  const float height = inner + 2 * message_margin_y;
  // Painted into the box's own window, under the scroll area's rows.
  push_paint::frame(window->DrawList, pos.x, pos.y, pos.x + box, pos.y + height, message_fill, 1.0F, message_stroke,
                    {3, 3, 3, 3});
  if (s.draft.empty() && !composing_shown) {
    const std::string cut = fit_one_line(kit.layouter(), hint, message_font, box - 19);
    const auto galley = kit.layouter().layout(gui::Job::simple(cut, message_font, push_paint::faded(message_hint)));
    gui::paint(kit, window->DrawList, text_at.x, text_at.y, *galley);
  }

  // Send or Stop: B wide, 24 high, bottom-aligned with the box, 8 to its right.
  const float x = pos.x + box;
  const float y = pos.y + height;
  ImGui::SetCursorScreenPos(ImVec2(x + message_gap, y - 24));
  const bool turn = s.busy && s.busy->is<state::Busy::Turn>();
  const bool enabled = turn ? !std::get<state::Busy::Turn>(s.busy->kind).stopping : message_send_enabled(s);
  {
    // Stop had the focus as the turn ended by itself: Send comes in its
    // place, enabled for what was typed meanwhile, and the next Space, meant
    // for Stop, would send it. The box takes the keyboard; Send is one Tab
    // away.
    if (!turn && kit::focused() == window->GetID(stop.data(), stop.data() + stop.size())) {
      kit::focus(field, false);
      kit::focus_text_field(field);
    }
    kit::Disabled disabled(ui, !enabled);
    kit::PushColours colours(gui::Color::grey(0x5e), gui::Color::grey(0x76), gui::Color::grey(0x52), message_text);
    const Push push{.label = turn ? stop : send, .min_size = {button, 24}};
    const gui::Response pressed = push.ui(ui);
    const bool clicked = pressed.clicked && enabled;
    if (turn) {
      asked.stop = clicked;
    } else {
      asked.submit = clicked;
    }
    // Pressed from the keyboard, Send (or Stop) gives the keyboard back to
    // the box: what is typed next is the next message, and the button drawn
    // in its place is one Tab away, not pressed by the next Space.
    if (clicked && pressed.focused) {
      kit::focus(field, false);
      kit::focus_text_field(field);
    }
  }
  ImGui::SetCursorScreenPos(pos);
  ImGui::Dummy(ImVec2(box + message_gap + button, height));
  asked.submit = asked.submit || enter;
  return asked;
}

}  // namespace parvel_ui::view
