// Two whole-window views: the dialog that asks before an action that cannot
// be taken back, and the screen shown while the updater takes over.
#pragma once

#include <string>

#include "parvel_ui/view/action.hpp"

namespace parvel_ui::gui {
class Ui;
}
namespace parvel_ui::state {
class ChatState;
struct Confirm;
}  // namespace parvel_ui::state

namespace parvel_ui::view {

// The dialog's title, body and confirm button, in the active language.
struct ConfirmTexts {
  std::string title;
  std::string body;
  std::string yes;
};
ConfirmTexts confirm_texts(const state::Confirm& confirm);

// The dialog's width for a window's content width.
float confirm_width(float content_width);

// The dialog over the window while the chat state holds a confirmation;
// appends at most one `AnswerConfirm` a frame.
void confirm(gui::Ui& ui, const state::ChatState& state, Actions& actions);

// The updating screen's content; appends nothing.
void updating(gui::Ui& ui);

}  // namespace parvel_ui::view
