// The plain window's account line, drawn with the footer. Every text comes
// from the catalogue, so it follows the photographer's language.
#include "plain_account.hpp"

#include <imgui.h>

#include <string>

#include "parvel_ui/l10n.hpp"

namespace parvel_ui::view {

namespace {

namespace account_id = parvel_ui::l10n::id;

// Draws the account row from the chat state and turns each click into an action appended to the
// caller's list, leaving the state untouched. One check tells whether there is a row, and the
// painter picks the matching branch. Buttons come first on the row, and this helper puts the grey
// text after them, leaving the text colour at grey 208.
void account_line_text(gui::Ui& ui, const std::string& text) {
  ui.set_text_color(gui::Color::grey(170));
  ui.label(ui.job(l10n::unbroken(text)));
  ui.set_text_color(gui::Color::grey(208));
}

bool account_button(const std::string& label) { return ImGui::SmallButton(label.c_str()); }

}  // namespace

// Must name the same cases as the branches of plain_account, or a row is announced that draws
// nothing.
bool plain_account_shown(const state::ChatState& state) {
  return (state.confirm && state.confirm->is<state::Confirm::SignOut>()) ||
         state.account.is<state::Account::SignedOut>() || state.account.is<state::Account::SigningIn>() ||
         state.account.is<state::Account::SignedIn>();
}

void plain_account(gui::Ui& ui, const state::ChatState& state, std::vector<Action>& actions) {
  // Button ids come from their labels, so this scope keeps them apart from equal labels elsewhere
  // in the window.
  ImGui::PushID("##account");
  // The sign-out question replaces the line until it is answered.
  if (state.confirm && state.confirm->is<state::Confirm::SignOut>()) {
    if (account_button(l10n::message(account_id::chat_confirm_sign_out))) actions.push_back(action::AnswerConfirm{true});
    ImGui::SameLine();
    if (account_button(l10n::message(account_id::chat_confirm_cancel))) actions.push_back(action::AnswerConfirm{false});
    ImGui::SameLine();
    account_line_text(ui, l10n::message(account_id::chat_confirm_sign_out_title));
  } else if (const auto* out = std::get_if<state::Account::SignedOut>(&state.account.kind)) {
    if (account_button(l10n::message(account_id::chat_sign_in))) actions.push_back(action::SignIn{});
    ImGui::SameLine();
    // The reason is shown only when the state carries a note.
    account_line_text(ui, out->note ? l10n::message(account_id::chat_signed_out_why, {{"why", *out->note}})
                                    : l10n::message(account_id::chat_signed_out));
  } else if (state.account.is<state::Account::SigningIn>()) {
    if (account_button(l10n::message(account_id::chat_cancel))) actions.push_back(action::CancelSignIn{});
    ImGui::SameLine();
    if (account_button(l10n::message(account_id::chat_sign_in_open_again))) actions.push_back(action::OpenSignInAgain{});
    ImGui::SameLine();
    account_line_text(ui, l10n::message(account_id::chat_sign_in_waiting));
  } else if (state.account.is<state::Account::SignedIn>()) {
    // Same label as the confirming button, but this click only asks.
    if (account_button(l10n::message(account_id::chat_confirm_sign_out))) actions.push_back(action::AskSignOut{});
  }
  // Each branch must reach this line, so an early return above would unbalance the id stack.
  ImGui::PopID();
}

}  // namespace parvel_ui::view
