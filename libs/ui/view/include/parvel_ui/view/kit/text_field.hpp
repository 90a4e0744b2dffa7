// The kit's multi-line text field. It edits a string the caller keeps (the
// chat state's message text) in place, wraps it at the field's width with
// the transcript's line breaking, and grows a row at a time; inside a scroll
// area it keeps the caret in view. Keys, typed text, the input method's
// composition (drawn underlined at the caret) and the pointer come from the
// frame's input events (view/kit/input.hpp); the clipboard is ImGui's.
//
//   Left, Right           a grapheme cluster (Command or Option: a word)
//   Up, Down              a row as shown; Page Up and Page Down a page
//   Home, End             the row's ends (Command: the text's)
//   Shift + a move        extends the selection
//   Backspace, Delete     a cluster, or the selection (Command or Option: a word)
//   Enter                 a line break (Command+Enter does nothing here)
//   Command+A, C, X, V    select all, copy, cut, paste
//   Command+Z             undo; Command+Shift+Z redo
//
// Escape, Tab and Shift+Tab are never taken: they stay in the frame's input
// for the window. While the input method composes, keys are its own; the
// frame's events are taken in the order they came, so a key after a chosen
// candidate is the field's.
//
// Keyboard focus is ImGui's active id, as with ImGui's own fields: the field
// holds it while it has the keyboard, and other widgets stay clickable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "parvel_ui/gui/text.hpp"
#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/view/kit/areas.hpp"

namespace parvel_ui::view::kit {

struct TextFieldOptions {
  gui::FontId font{gui::Family::Proportional, 13.0F};
  gui::Color colour = gui::Color::grey(230);
  float width = 0;        // the rows wrap within it
  float min_height = 0;   // never lower, even empty
  std::string_view name;  // what assistive technology calls it
  std::size_t max_characters = 0;  // 0: no limit (TextEdit::limit)
};

struct TextFieldResponse {
  gui::Response response;  // the whole field, rows scrolled away included
  bool changed = false;    // the text was edited in this frame
  bool composing = false;  // the input method's text shows at the caret
};

// Draws the field at the cursor with the identity `id` (the caller's, so it
// is the same inside and outside a scroll area), editing `text`.
TextFieldResponse text_field(gui::Ui& ui, std::uint32_t id, std::string& text, const TextFieldOptions& options);

// The field's height for the text as it stands (before what this frame's
// input types), for an area that must be sized before the field is drawn.
float text_field_height(gui::Ui& ui, std::uint32_t id, const std::string& text, const TextFieldOptions& options);

// The field in a vertical scroll area (`area` its id) as tall as its rows up
// to `max_height`, held at its end as they grow. While the rows scroll they
// wrap short of the area's floating bar, which would cover their right edge.
// Scrolled to its top, the area's clip reaches `reach_up` points higher, for
// a first row whose tall glyphs stand in the frame's margin above it.
struct ScrolledField {
  TextFieldResponse typed;
  Rect area;
};
ScrolledField scrolled_text_field(gui::Ui& ui, std::string_view area, std::uint32_t id, std::string& text,
                                  TextFieldOptions options, float max_height, float reach_up = 0);

// Gives the field the keyboard as it is drawn next (in this frame, or the
// next one when it was drawn already); it takes what is typed in that frame.
void focus_text_field(std::uint32_t id);
// The field has the keyboard.
bool text_field_focused(std::uint32_t id);
// Takes the keyboard from the field, when it has it.
void release_text_field(std::uint32_t id);

}  // namespace parvel_ui::view::kit
