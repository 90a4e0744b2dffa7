// Settings › Account: where the window stands with the server, who is signed
// in on which device, the credits left and the account's facts, the web
// app's account pages, and Sign out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/view/action.hpp"

namespace parvel_ui::gui {
class Ui;
}
namespace parvel_ui::state {
class ChatState;
struct AccountRow;
}  // namespace parvel_ui::state

namespace parvel_ui::view::account {

// The page for the account's current state.
void page(gui::Ui& ui, const state::ChatState& state, Actions& actions);
// The product's small mark beside a one-line title and an optional caption.
void identity(gui::Ui& ui, std::string_view title, std::optional<std::string_view> caption);
// One grey caption paragraph.
void caption(gui::Ui& ui, std::string_view text);
// Account (or Buy or Get credits) and Devices.
void web_pages(gui::Ui& ui, const state::ChatState& state, Actions& actions);
// The body while signed in.
void signed_in(gui::Ui& ui, const state::ChatState& state, Actions& actions);

// The credits line cut around the amount's first occurrence in its text;
// without one, the amount comes first and the whole text after it.
struct CreditsLine {
  std::string before;
  std::string amount;
  std::string after;
  bool operator==(const CreditsLine&) const = default;
};
CreditsLine credits_line(std::string_view text, std::string_view amount);

// The identity block's title and caption while signed in, from the rows.
struct SignedInIdentity {
  std::string title;
  std::optional<std::string> caption;
};
SignedInIdentity signed_in_identity(const std::vector<state::AccountRow>& rows);

}  // namespace parvel_ui::view::account
