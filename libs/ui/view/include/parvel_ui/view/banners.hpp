// The framed notices of the chat window: a coloured bar on the left edge, a
// wrapped text and, where the photographer can act, a row of buttons.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "parvel_ui/gui/text.hpp"
#include "parvel_ui/view/action.hpp"

namespace parvel_ui::gui {
class Ui;
}
namespace parvel_ui::mark {
class Painter;
enum class Mark : std::uint8_t;
}  // namespace parvel_ui::mark
namespace parvel_ui::state {
class ChatState;
struct ErrorRow;
}  // namespace parvel_ui::state

namespace parvel_ui::view {

inline constexpr gui::Color banner_fill{70, 70, 70, 255};
inline constexpr gui::Color accent_plain{154, 154, 154, 255};
inline constexpr gui::Color accent_signed_out{217, 164, 65, 255};
inline constexpr gui::Color accent_signed_in{134, 184, 111, 255};
inline constexpr gui::Color accent_error{232, 112, 95, 255};

// One banner around `content`, which is drawn in the banner's inner area.
void banner(gui::Ui& ui, gui::Color fill, gui::Color accent, const std::function<void(gui::Ui&)>& content);
// The same inside an identity scope named `id`: a button's identity comes
// from its label, and banners shown together may offer buttons of the same
// words ("OK", "Cancel", "Done"), each of which must take its own clicks.
void banner(gui::Ui& ui, std::string_view id, gui::Color fill, gui::Color accent,
            const std::function<void(gui::Ui&)>& content);

// The account state's banner and the account note, each with 12 points after.
void account_banners(gui::Ui& ui, const state::ChatState& state, Actions& actions);
void update_banner(gui::Ui& ui, const state::ChatState& state, Actions& actions);
void plugin_banner(gui::Ui& ui, const state::ChatState& state, Actions& actions);
// Only while the picker shows in its own window.
void picking_banner(gui::Ui& ui, const state::ChatState& state, Actions& actions);
// The pending photo switch's banner content.
void pending_switch(gui::Ui& ui, const state::ChatState& state);
// The picker's empty list: `n` points wait on another image.
void points_replaced(gui::Ui& ui, std::size_t n);
// A turn error's text, and whether the transcript's buttons row follows
// (then 8 points of space were already added).
bool turn_error(gui::Ui& ui, const state::ChatState& state, const state::ErrorRow& row);
// The primary-look "Download" button.
void download_button(gui::Ui& ui, Actions& actions);

// The verification address without its leading "https://" and "http://".
std::string shortened_address(std::string_view address);
// The words above the sign-in code: the page when the browser could not be
// opened, else the site it was opened on.
std::string sign_in_words(std::string_view address, bool browser_failed);

// The mark painter the banners draw the app's mark with; without one the
// mark's room stays empty.
void use_marks(mark::Painter* painter);
// The mark with its top-left corner at (x, y), recorded as an image named "mark".
void paint_mark(gui::Ui& ui, mark::Mark mark, float x, float y);

namespace dock {
// The docking views' banners, drawn by the docking subsystem.
void banners(gui::Ui& ui, const state::ChatState& state, Actions& actions);
}  // namespace dock

}  // namespace parvel_ui::view
