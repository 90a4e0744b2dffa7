// Frame input handed to ImGui, keys consumed by views, the input method's
// composition state, disabled scopes and per-id memory.
#include <imgui.h>
#include <imgui_internal.h>

#include <map>
#include <utility>
#include <variant>
#include <vector>

#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/view/kit.hpp"
#include "context_store.hpp"

namespace parvel_ui::view {

namespace kit {

namespace {

FrameInput*& current_input() {
  thread_local FrameInput* input = nullptr;
  return input;
}

using gui::scancode;

// Text, and the keys that edit where typing goes on (at its end): a plain
// Enter sends and was never meant for the text, and the arrows and Tab move
// elsewhere when no field has the keyboard.
bool input_is_typing(const InputEvent& event) {
  if (std::holds_alternative<TextInput>(event) || std::holds_alternative<Commit>(event) ||
      std::holds_alternative<Preedit>(event))
    return true;
  const auto* k = std::get_if<KeyEvent>(&event);
  if (k == nullptr || !k->pressed) return false;
  switch (k->key) {
    case Key::Backspace:
    case Key::Delete: return true;
    case Key::Enter: return k->mods == Mods{.shift = true};  // a line break
    case Key::A:
    case Key::V:
    case Key::X:
    case Key::Z: return k->mods.command;
    default: return false;
  }
}

// The typing kept with the current context.
struct HeldTyping {
  std::vector<InputEvent> events;
};

void install_key_map(ImGuiIO& io) {
  if (io.KeyMap[ImGuiKey_Enter] >= 0) return;  // the backend's
  const std::pair<ImGuiKey_, Key> map[] = {
      {ImGuiKey_LeftArrow, Key::Left},  {ImGuiKey_RightArrow, Key::Right},
      {ImGuiKey_UpArrow, Key::Up},      {ImGuiKey_DownArrow, Key::Down}, {ImGuiKey_PageUp, Key::PageUp},
      {ImGuiKey_PageDown, Key::PageDown}, {ImGuiKey_Home, Key::Home},    {ImGuiKey_End, Key::End},
      {ImGuiKey_Delete, Key::Delete},   {ImGuiKey_Backspace, Key::Backspace}, {ImGuiKey_Space, Key::Space},
      {ImGuiKey_Enter, Key::Enter},     {ImGuiKey_Escape, Key::Escape},  {ImGuiKey_A, Key::A},
      {ImGuiKey_C, Key::C},             {ImGuiKey_V, Key::V},            {ImGuiKey_X, Key::X},
      {ImGuiKey_Z, Key::Z},
  };
  // Tab stays unmapped: the kit's focus order has it (gui::hide_tab).
  for (auto [imgui_key, key] : map) io.KeyMap[imgui_key] = scancode(key);
}

}  // namespace

InputScope::InputScope(gui::Kit& kit, FrameInput& input) : previous_(current_input()) {
  current_input() = &input;
  ImGui::SetCurrentContext(kit.context());
  ImGuiIO& io = ImGui::GetIO();
  install_key_map(io);
  for (const auto& event : input.events()) {
    if (const auto* k = std::get_if<KeyEvent>(&event)) {
      io.KeysDown[scancode(k->key)] = k->pressed;
      io.KeyShift = k->mods.shift;
      io.KeyCtrl = k->mods.command;
      io.KeyAlt = k->mods.option;
    } else if (const auto* m = std::get_if<PointerMove>(&event)) {
      io.MousePos = ImVec2(m->x, m->y);
    } else if (const auto* b = std::get_if<PointerButton>(&event)) {
      io.MousePos = ImVec2(b->x, b->y);
      if (b->button >= 0 && b->button < 5) io.MouseDown[b->button] = b->pressed;
    } else if (std::holds_alternative<FocusLost>(event)) {
      io.AddFocusEvent(false);
    } else if (const auto* w = std::get_if<Wheel>(&event)) {
      // ImGui scrolls in lines; a page is taken as ten, a line as 20 points.
      const float per = w->unit == WheelUnit::Lines ? 1.0F : w->unit == WheelUnit::Pages ? 10.0F : 1.0F / 20.0F;
      io.MouseWheel += w->dy * per;
      io.MouseWheelH += w->dx * per;
    } else if (const auto* t = std::get_if<TextInput>(&event)) {
      io.AddInputCharactersUTF8(t->text.c_str());
    } else if (const auto* c = std::get_if<Commit>(&event)) {
      io.AddInputCharactersUTF8(c->text.c_str());
    }
  }
}

InputScope::~InputScope() { current_input() = previous_; }

FrameInput& input() {
  if (FrameInput* in = current_input()) return *in;
  // The native runner's events, when it lent them to the kit.
  if (gui::Kit* kit = gui::Kit::current(); kit && kit->has_frame_events()) return kit->frame_events();
  thread_local FrameInput empty;
  empty = FrameInput{};
  return empty;
}

bool consume_key(Key key, Mods mods) {
  if (!input().consume_key(key, mods)) return false;
  if (ImGui::GetCurrentContext()) {
    // Down but not newly pressed: ImGui's widgets never see this press.
    ImGuiIO& io = ImGui::GetIO();
    const auto release = [&io](int code) {
      if (code < 0 || code >= IM_ARRAYSIZE(io.KeysDown)) return;
      io.KeysDown[code] = false;
      io.KeysDownDuration[code] = -1.0F;
      io.KeysDownDurationPrev[code] = -1.0F;
    };
    release(scancode(key));
    // The backend keeps the keypad's Enter apart; the frame's events call
    // both Enter, so both are taken.
    if (key == Key::Enter) release(io.KeyMap[ImGuiKey_KeyPadEnter]);
  }
  return true;
}

void hold_typing() {
  if (ImGui::GetCurrentContext() == nullptr) return;
  auto& held = context_store<HeldTyping>().events;
  for (const auto& event : input().events())
    if (input_is_typing(event)) held.push_back(event);
}

bool give_held_typing() {
  if (ImGui::GetCurrentContext() == nullptr) return false;
  auto& held = context_store<HeldTyping>().events;
  if (held.empty()) return false;
  input().prepend(std::exchange(held, {}));
  return true;
}

void drop_held_typing() {
  if (ImGui::GetCurrentContext() != nullptr) context_store<HeldTyping>().events.clear();
}

bool typing_held() {
  return ImGui::GetCurrentContext() != nullptr && !context_store<HeldTyping>().events.empty();
}

Disabled::Disabled(gui::Ui& ui, bool disabled) : ui_(&ui), disabled_(disabled), was_enabled_(ui.enabled()) {
  if (!disabled_) return;
  ImGui::BeginDisabled(true);
  ui.set_enabled(false);
}

Disabled::~Disabled() {
  if (!disabled_) return;
  ImGui::EndDisabled();
  ui_->set_enabled(was_enabled_);
}

std::uint64_t pass() {
  return ImGui::GetCurrentContext() ? static_cast<std::uint64_t>(ImGui::GetFrameCount()) : 0;
}

std::uint32_t id_of(std::string_view name, std::uint32_t seed) {
  return ImHashStr(name.data(), name.size(), seed);
}

namespace {
std::map<std::pair<const void*, std::uint32_t>, std::int64_t>& memory() {
  thread_local std::map<std::pair<const void*, std::uint32_t>, std::int64_t> held;
  return held;
}
}  // namespace

std::int64_t recall(std::uint32_t id, std::int64_t otherwise) {
  auto it = memory().find({ImGui::GetCurrentContext(), id});
  return it == memory().end() ? otherwise : it->second;
}

void remember(std::uint32_t id, std::int64_t value) { memory()[{ImGui::GetCurrentContext(), id}] = value; }

}  // namespace kit

bool composing(std::uint32_t field) {
  const std::uint32_t key = kit::id_of("ime-composing", field);
  const auto p = static_cast<std::int64_t>(kit::pass());
  // Stored as pass × 2 + composing flag.
  const std::int64_t stored = kit::recall(key, -1);
  const bool was = stored >= 0 && (stored & 1) != 0 && (stored >> 1) + 1 == p;
  bool saw = false;
  bool now = was;
  for (const auto& event : kit::input().events()) {
    if (const auto* pre = std::get_if<kit::Preedit>(&event)) {
      saw = saw || was || !pre->text.empty();
      now = !pre->text.empty();
    } else if (const auto* commit = std::get_if<kit::Commit>(&event)) {
      saw = saw || was || !commit->text.empty();
      now = false;
    }
  }
  kit::remember(key, p * 2 + (now ? 1 : 0));
  return was || saw;
}

bool consume_plain_enter() { return kit::consume_key(kit::Key::Enter, kit::Mods{}); }

}  // namespace parvel_ui::view
