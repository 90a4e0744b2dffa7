// The window's clipboard as ImGui asks it (the native runner's is SDL's),
// holding a text of the test's choosing while it lives.
#pragma once

#include <imgui.h>

#include <string>
#include <utility>

#include "parvel_ui/gui/kit.hpp"

namespace view_clipboard {

struct ClipboardDouble {
  std::string held;
  parvel_ui::gui::Kit& kit;
  ClipboardDouble(parvel_ui::gui::Kit& k, std::string text) : held(std::move(text)), kit(k) {
    ImGui::SetCurrentContext(kit.context());
    ImGuiIO& io = ImGui::GetIO();
    io.ClipboardUserData = this;
    io.GetClipboardTextFn = [](void* self) { return static_cast<ClipboardDouble*>(self)->held.c_str(); };
    io.SetClipboardTextFn = [](void* self, const char* text) { static_cast<ClipboardDouble*>(self)->held = text; };
  }
  ~ClipboardDouble() {
    ImGui::SetCurrentContext(kit.context());
    ImGuiIO& io = ImGui::GetIO();
    io.ClipboardUserData = nullptr;
    io.GetClipboardTextFn = nullptr;
    io.SetClipboardTextFn = nullptr;
  }
  ClipboardDouble(const ClipboardDouble&) = delete;
  ClipboardDouble& operator=(const ClipboardDouble&) = delete;
};

}  // namespace view_clipboard
