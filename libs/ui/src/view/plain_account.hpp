// The plain window's account line: Sign in while signed out, the sign-in's
// progress with Cancel, and Sign out (with its confirmation) once signed in.
#pragma once

#include <vector>

#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view.hpp"

namespace parvel_ui::view {

// Whether the account line has anything to show (one row of buttons).
bool plain_account_shown(const state::ChatState& state);
void plain_account(gui::Ui& ui, const state::ChatState& state, std::vector<Action>& actions);

}  // namespace parvel_ui::view
