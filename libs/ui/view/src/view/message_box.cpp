// The message box: a growing multi-line field in a dark frame, with Send (or
// Stop while an answer comes) beside it. A plain Enter sends and never
// reaches the field; Shift+Enter breaks the line through the field itself;
// an Enter that confirms an input-method candidate does neither.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/l10n/ids.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view/footer.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/text.hpp"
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

bool message_modal_open(const state::ChatState& s) {
  if (s.settings_page || s.confirm) return true;
  const auto offered = s.offered_feedback();
  return offered && offered->enabled && offered->row && offered->row->reasons.has_value();
}

int message_resize(ImGuiInputTextCallbackData* data) {
  // The text grows with what is typed or pasted; nothing is ever cut.
  if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
    auto* text = static_cast<std::string*>(data->UserData);
    text->resize(static_cast<std::size_t>(data->BufTextLen));
    data->Buf = text->data();
  }
  return 0;
}

// Characters typed in a frame where the field only took the keyboard (ImGui
// drops what a field receives in its first active frame) or was about to
// take it, handed to the field in the next frame so no keystroke is lost.
struct MessageHeldCharacters {
  std::int64_t pass = -2;
  std::vector<ImWchar> chars;
};

MessageHeldCharacters& message_held_characters() {
  thread_local std::map<const ImGuiContext*, MessageHeldCharacters> held;
  return held[GImGui];
}

std::string message_hint_words(const state::ChatState& s) {
  if (!s.account.status.may_send()) return l10n::message(l10n::id::chat_hint_signed_out);
  if (!s.session.photo) return l10n::message(l10n::id::chat_hint_waiting);
  return l10n::message(l10n::id::chat_hint);
}

bool message_send_enabled(const state::ChatState& s) {
  const bool blank = std::all_of(s.draft.begin(), s.draft.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  return !s.busy && s.session.photo && !s.session.lost && s.account.status.may_send() && !s.points.picker &&
         !s.slider_live() && !blank;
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
  const ImGuiID field = message_field_id();
  const bool modal = message_modal_open(s);
  // A stop of the keyboard focus order, before Send.
  const kit::FieldFocus keys = kit::field_stop(field, g.ActiveId == field);
  if (keys == kit::FieldFocus::Leave) ImGui::ClearActiveID();
  const bool focused = g.ActiveId == field;
  bool enter = false;
  // An active field shows its own copy of the text, and writes it back at the
  // next keystroke: when the draft changed outside it (emptied by sending, or
  // filled by the agent's answer), the field lets go and picks the draft up
  // again when the focus comes back.
  if (focused) {
    const ImGuiInputTextState* field_state = ImGui::GetInputTextState(field);
    if (field_state && static_cast<std::size_t>(field_state->CurLenA) != s.draft.size()) ImGui::ClearActiveID();
  }
  const bool still_focused = g.ActiveId == field;
  if (modal && still_focused) {
    ImGui::ClearActiveID();  // the dialog or popover takes the keys
  } else if (!modal && still_focused) {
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

  ImGui::PushFont(kit.font(message_font));
  const float line = ImGui::GetTextLineHeight();
  const auto lines = static_cast<float>(1 + std::count(s.draft.begin(), s.draft.end(), '\n'));
  const float inner = std::max(16.0F, std::min(lines * line, message_max_height - 2 * message_margin_y));
  const float height = inner + 2 * message_margin_y;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 pos = window->DC.CursorPos;
  push_paint::frame(window->DrawList, pos.x, pos.y, pos.x + box, pos.y + height, message_fill, 1.0F, message_stroke,
                    {3, 3, 3, 3});

  // A focus request takes effect in the next pass; asking again meanwhile
  // would take the focus once more after a modal opened.
  const std::uint32_t asked_at = kit::id_of("focus-asked", field);
  const auto pass = static_cast<std::int64_t>(kit::pass());
  bool asking = false;
  const bool free = keys == kit::FieldFocus::Free && s.session.photo && !modal && !still_focused &&
                    g.ActiveId == 0 && !s.viewer;
  if ((free || keys == kit::FieldFocus::Take) && kit::recall(asked_at, -2) + 1 != pass) {
    ImGui::SetKeyboardFocusHere();
    kit::remember(asked_at, pass);
    asking = true;
  }
  ImGuiIO& io = ImGui::GetIO();
  MessageHeldCharacters& held = message_held_characters();
  if (held.pass + 1 == pass && !modal) {
    // Before this frame's own characters, in the order they were typed.
    for (auto it = held.chars.rbegin(); it != held.chars.rend(); ++it)
      io.InputQueueCharacters.insert(io.InputQueueCharacters.begin(), *it);
  }
  held.chars.clear();
  // What the field may drop: ImGui empties the queue in the frame a field
  // becomes active without taking the characters.
  const std::vector<ImWchar> queued(io.InputQueueCharacters.begin(), io.InputQueueCharacters.end());
  const std::size_t draft_before = s.draft.size();
  const ImVec2 text_at(pos.x + message_margin_x, pos.y + message_margin_y);
  ImGui::SetCursorScreenPos(text_at);
  ImGui::PushStyleColor(ImGuiCol_Text, push_paint::u32(message_text));
  ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0F);
  ImGui::InputTextMultiline("##message", s.draft.data(), s.draft.capacity() + 1,
                            ImVec2(std::max(1.0F, box - 2 * message_margin_x), inner),
                            ImGuiInputTextFlags_CallbackResize, message_resize, &s.draft);
  const bool taking = asking || (g.ActiveId == field && g.ActiveIdIsJustActivated);
  if (taking && !queued.empty() && s.draft.size() == draft_before) {
    held.pass = pass;
    held.chars = queued;
    io.InputQueueCharacters.resize(0);
    kit.request_layout_again();  // the next frame comes at once, not at the next key
  }
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor(2);
  ImGui::PopFont();
  if (s.draft.empty()) {
    const std::string hint = fit_one_line(kit.layouter(), message_hint_words(s), message_font, box - 19);
    const auto galley = kit.layouter().layout(gui::Job::simple(hint, message_font, push_paint::faded(message_hint)));
    gui::paint(kit, window->DrawList, text_at.x, text_at.y, *galley);
  }

  // Send or Stop: B wide, 24 high, bottom-aligned with the box, 8 to its right.
  const float x = pos.x + box;
  const float y = pos.y + height;
  ImGui::SetCursorScreenPos(ImVec2(x + message_gap, y - 24));
  const bool turn = s.busy && s.busy->is<state::Busy::Turn>();
  const bool enabled = turn ? !std::get<state::Busy::Turn>(s.busy->kind).stopping : message_send_enabled(s);
  {
    kit::Disabled disabled(ui, !enabled);
    kit::PushColours colours(gui::Color::grey(0x5e), gui::Color::grey(0x76), gui::Color::grey(0x52), message_text);
    const Push push{.label = turn ? stop : send, .min_size = {button, 24}};
    const bool clicked = push.ui(ui).clicked && enabled;
    if (turn) {
      asked.stop = clicked;
    } else {
      asked.submit = clicked;
    }
  }
  ImGui::SetCursorScreenPos(pos);
  ImGui::Dummy(ImVec2(box + message_gap + button, height));
  asked.submit = asked.submit || enter;
  return asked;
}

}  // namespace parvel_ui::view
