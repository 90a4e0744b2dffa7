// State the kit keeps per ImGui context (each of the program's windows has
// its own), made at its first use and dropped with its context: a context
// made anew at the same address (the picker's window opened again) starts
// afresh.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <unordered_map>

namespace parvel_ui::view::kit {

// The current context's T, on this thread; one store per type.
template <class T>
T& context_store() {
  thread_local std::unordered_map<const ImGuiContext*, T> stores;
  ImGuiContext* context = ImGui::GetCurrentContext();
  auto [it, fresh] = stores.try_emplace(context);
  if (fresh) {
    ImGuiContextHook hook;
    hook.Type = ImGuiContextHookType_Shutdown;
    hook.Callback = [](ImGuiContext* ended, ImGuiContextHook*) { stores.erase(ended); };
    ImGui::AddContextHook(context, &hook);
  }
  return it->second;
}

}  // namespace parvel_ui::view::kit
