// The chat window's bottom: the message box with its Send or Stop button.
// The box edits the chat state's message text in place; Enter and Send ask
// for the same thing, Stop stops the running turn.
#pragma once

#include <cstdint>

#include "parvel_ui/view/action.hpp"

namespace parvel_ui::gui {
class Ui;
}
namespace parvel_ui::state {
class ChatState;
}

namespace parvel_ui::view {

// What the message box was asked for in a frame.
struct MessageBoxAsked {
  bool submit = false;
  bool stop = false;
};

// Draws the box and its button; the frame's requests come back.
MessageBoxAsked message_box_asked(gui::Ui& ui, state::ChatState& state);

// The box and its button, appending `Submit` (Enter or Send) or `Stop`.
void message_box(gui::Ui& ui, state::ChatState& state, Actions& actions);

// The text field's identity in the current window.
std::uint32_t message_field_id();

}  // namespace parvel_ui::view
