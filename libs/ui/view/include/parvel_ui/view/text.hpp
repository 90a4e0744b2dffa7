// The one way texts are made typographic and fitted to a width. Measuring
// goes through a layouter (the kit's, over real fonts; a fixed-advance one in
// tests), so every routine here runs without a frame.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "parvel_ui/gui/text.hpp"

namespace parvel_ui::view {

// Curly quotes and minus signs: a straight quote or apostrophe opens after
// white space, "(" or at the start and closes elsewhere; a hyphen before a
// digit at an opening place becomes U+2212. Invalid UTF-8 comes out as U+FFFD.
std::string prose(std::string_view text);
// `prose`, then the last parenthesised list held together item by item
// (spaces inside an item become no-break spaces), so it breaks only between items.
std::string typeset(std::string_view text);

// Every "..." as "…" (status texts come with three dots).
std::string with_ellipses(std::string_view text);

// The one-line, unwrapped width of the text in the font.
float text_width_ctx(gui::Layouter& measure, std::string_view text, gui::FontId font);
// Whether the job, laid out with its own settings, is at most `max_width` wide.
bool fits(gui::Layouter& measure, const gui::Job& job, float max_width);
// The width of the digit "6" in 12-point proportional text: the number column
// of the numbered lists.
float list_lead(gui::Layouter& measure);

// The text as it is when it fits on one line; else the most words that fit
// followed by "…" (trailing commas dropped); else the text cut at a grapheme.
std::string fit_one_line(gui::Layouter& measure, std::string_view text, gui::FontId font, float max_width);
// As fit_one_line, but a shortened text never leaves a curly quote open.
std::string fit_quoted(gui::Layouter& measure, std::string_view text, gui::FontId font, float max_width);
// The first candidate (longest first) whose one-line width fits; the last
// when none does; "" for no candidates.
std::string_view widest_fitting(gui::Layouter& measure, std::span<const std::string> candidates, gui::FontId font,
                                float max_width);

}  // namespace parvel_ui::view
