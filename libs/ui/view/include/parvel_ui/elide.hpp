// One-line labels that end in "…" when the room is short. The cut falls on a
// grapheme boundary (an emoji family, a flag or a letter with its marks is
// kept or dropped whole), white space before the "…" goes, and the "…" takes
// the format of the text it follows. The whole text still reaches assistive
// technology, and a tooltip when the caller asks for one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/gui/text.hpp"

namespace parvel_ui::gui {
class Ui;
struct Response;
}  // namespace parvel_ui::gui

namespace parvel_ui::elide {

// Draws the text as a label within the area's available width, cut when it
// does not fit; with `tooltip` a cut label shows the whole text on hover.
gui::Response show(gui::Ui& ui, const gui::Job& text, bool tooltip);
gui::Response show(gui::Ui& ui, std::string_view text, bool tooltip);

// The shortened job, or none when the text is empty or already fits.
std::optional<gui::Job> cut(gui::Layouter& layouter, const gui::Job& job, float max_width);

// The string as it is when it fits, else shortened with its "…".
std::string cut_str(gui::Layouter& layouter, std::string_view text, gui::FontId font, float max_width);

// True when the job does not fit on one row of that width.
bool too_wide(gui::Layouter& layouter, const gui::Job& job, float max_width);

// The job cut at `position` (a byte offset on a grapheme boundary), with white
// space before the cut removed and "…" appended.
gui::Job shortened(const gui::Job& job, std::size_t position);

// Byte offsets where the text's extended grapheme clusters start, without 0.
std::vector<std::size_t> grapheme_starts(std::string_view text);

}  // namespace parvel_ui::elide
