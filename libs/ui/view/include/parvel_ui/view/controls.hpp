// The controls the settings pages are built from: the setting row with its
// title, caption and control, the switch, the drop-down menu, the segmented
// choice, the window-position tiles, the settings-list row, label/value rows,
// section titles and rules, the meter and the paragraph. Painters only: they
// return what the photographer did and the pages decide what it means.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "parvel_ui/dock/settings.hpp"
#include "parvel_ui/gui/text.hpp"
#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/view/kit.hpp"

namespace parvel_ui::view::controls {

// The palette the controls share.
inline constexpr gui::Color border_colour = gui::Color::grey(20);
inline constexpr gui::Color caption_colour = gui::Color::grey(154);
inline constexpr gui::Color label_colour = gui::Color::grey(181);
inline constexpr gui::Color paragraph_colour = gui::Color::grey(208);
inline constexpr gui::Color title_colour = gui::Color::grey(230);
inline constexpr gui::Color switch_on_colour{255, 122, 92, 255};

inline constexpr gui::FontId title_font{gui::Family::Proportional, 13.0F};
inline constexpr gui::FontId medium_font{gui::Family::InterMedium, 12.0F};

namespace detail {
// The row's frame around a control drawn by `control` into the control area.
void row_frame(gui::Ui& ui, bool enabled, std::string_view title, std::optional<std::string_view> caption,
               bool access_enabled, const std::function<void(gui::Ui&)>& control);
}  // namespace detail

// A title and caption on the left and the control on the right, or under
// the text when the control is wider than 45 % of the row. A disabled row
// is faded and its control takes no clicks. Returns the control's result.
template <class Control>
auto row(gui::Ui& ui, bool enabled, std::string_view title, std::optional<std::string_view> caption,
         bool access_enabled, Control&& control) {
  using Result = std::invoke_result_t<Control&, gui::Ui&>;
  if constexpr (std::is_void_v<Result>) {
    detail::row_frame(ui, enabled, title, caption, access_enabled, [&](gui::Ui& inner) { control(inner); });
  } else {
    std::optional<Result> result;
    detail::row_frame(ui, enabled, title, caption, access_enabled,
                      [&](gui::Ui& inner) { result.emplace(control(inner)); });
    return *std::move(result);
  }
}

// Moves the cursor to where an item of this size goes: in a row's control
// area, left of the items placed before it, centred on the area's height
// (else at the cursor); the row counts it in its control's size. Controls
// call it first; a page calls it before an item of its own in a row.
void place(float width, float height);

// An on/off switch, 30 x 17; the caller tests the response for a click.
gui::Response switch_(gui::Ui& ui, bool on, std::string_view label);

// A drop-down of the options; `changed` when an entry other than the
// selected one was chosen this frame. `identity` names it between frames when
// its name changes with what it chooses (the window's language); empty: the
// name does.
struct MenuChoice {
  bool changed = false;
  std::size_t index = 0;
  bool operator==(const MenuChoice&) const = default;
};
MenuChoice menu(gui::Ui& ui, std::string_view name, std::span<const std::string> options, std::size_t selected,
                std::string_view identity = {});
// The menu button's width for these options.
float menu_width(gui::Layouter& layouter, std::span<const std::string> options);

// One option of a segmented choice; an empty tip shows none.
struct Segment {
  std::string label;
  std::string tip;
};
// Segments side by side; the index clicked this frame (the selected one
// too), never the inert one's.
std::optional<std::size_t> segmented_except(gui::Ui& ui, bool enabled, std::span<const Segment> options,
                                            std::size_t selected, std::optional<std::size_t> inert);
// The width of a segmented choice of these labels.
float segmented_width(gui::Layouter& layouter, std::span<const Segment> options);

// The three window-position tiles; the mode whose tile was clicked, none
// when it is the current one.
std::optional<parvel_ui::dock::settings::Mode> position_tiles(gui::Ui& ui, parvel_ui::dock::Side side,
                                                             parvel_ui::dock::settings::Mode mode);
gui::Response position_tile(gui::Ui& ui, parvel_ui::dock::settings::Mode mode, parvel_ui::dock::Side side,
                            bool selected, float width);
// A tile's caption laid out for the tile width: one line when it fits, else
// wrapped and centred.
std::shared_ptr<const gui::Galley> tile_words(gui::Ui& ui, std::string_view caption, gui::Color colour, float width);
// The height of the tiles at this width.
float tile_height(gui::Ui& ui, float width);
// The caption message of a mode's tile.
std::string tile_caption(parvel_ui::dock::settings::Mode mode);

// A row of the settings list: icon, title, one-line summary, chevron.
gui::Response settings_row(gui::Ui& ui, Icon icon, std::string_view title, std::string_view summary,
                           gui::Color summary_colour, bool dot);
// The summary cut to the width: at words, else by characters, else "…".
std::string fit_summary(gui::Layouter& layouter, std::string_view summary, float width);

struct ValueRow {
  std::string label;
  std::string value;
  std::optional<gui::Color> colour;
};
void value_rows(gui::Ui& ui, std::span<const ValueRow> rows);

void section_title(gui::Ui& ui, std::string_view text);
void section_rule(gui::Ui& ui);
// A bar over a track; the fraction is kept within 0 to 1.
void meter(gui::Ui& ui, double fraction);
void paragraph(gui::Ui& ui, std::string_view text);

}  // namespace parvel_ui::view::controls
