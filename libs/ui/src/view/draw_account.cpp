// The account line under the footer while signed in: Sign out, which asks
// through the confirm dialog. It stands in until Settings › Account shows in
// the settings popover.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/kit.hpp"

namespace parvel_ui::view {

void account_line(gui::Ui& ui, const state::ChatState& state, Actions& actions) {
  if (!state.account.is<state::Account::SignedIn>()) return;
  const float available = ui.available_width();
  const float width = std::min(std::max(available - 24, 0.0F), 440.0F);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::SetCursorScreenPos(ImVec2(at.x + std::floor((available - width) / 2), at.y + 8));
  const std::string label = l10n::message(l10n::id::chat_confirm_sign_out);
  ImGui::PushID("account line");
  if (Push{.label = label}.ui(ui).clicked) actions.push_back(action::AskSignOut{});
  ImGui::PopID();
}

}  // namespace parvel_ui::view
