// The chat window's bottom: the message box with its Send or Stop button.
// The box edits the chat state's message text in place; Enter and Send ask
// for the same thing, Stop stops the running turn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "parvel_ui/view/action.hpp"

namespace parvel_ui::gui {
class Ui;
}
namespace parvel_ui::state {
class ChatState;
}
namespace parvel_ui::search {
struct SearchView;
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

// The whole bottom panel: banners, the message box, and the row under it.
void footer(gui::Ui& ui, state::ChatState& state, Actions& actions);
// The busy line with its spinner, in the row's right-to-left region.
void status_line(gui::Ui& ui, const state::ChatState& state, std::string_view text);
// The build's or server's tag at the row's right edge, when there is one.
void server_tag(gui::Ui& ui, const state::ChatState& state);
// The cost and credits figure; `reserve` is what the search line will take.
void cost_and_credits(gui::Ui& ui, const state::ChatState& state, float reserve);

// The points control's wordings for `n` waiting points, longest first.
std::vector<std::string> points_choices(std::size_t n);
// The width the points control needs at its shortest.
float points_shortest(gui::Ui& ui, std::size_t n);
// "Mark points", or the waiting points with the cross that drops them.
void points_control(gui::Ui& ui, const state::ChatState& state, Actions& actions);

namespace search {

struct Line {
  struct Words {
    std::string text;
    std::string tip;
  };
  struct IconOnly {
    std::string tip;
  };
  std::variant<Words, IconOnly> kind;
};

// The photo index's state in the search line's wordings, longest first; none
// until the window has an indexer.
std::vector<std::string> footer_words(const parvel_ui::search::SearchView& view);
// The longest search line that fits beside the row's other items, or none.
std::optional<Line> footer_choice(gui::Ui& ui, const state::ChatState& state);
std::optional<Line> footer_choice(gui::Ui& ui, const state::ChatState& state, const std::vector<std::string>& words);
// The width the line takes in the row, with its spacing.
float reserve(gui::Ui& ui, const std::optional<Line>& line);
void footer_line(gui::Ui& ui, const Line& line, Actions& actions);

}  // namespace search

}  // namespace parvel_ui::view
