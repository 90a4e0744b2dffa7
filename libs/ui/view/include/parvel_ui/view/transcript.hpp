// The chat's scrolling middle: the welcome screen of an empty chat, then the
// items, error rows, the strength row and the thumbs row in their places,
// each after an explicit gap. Long chats paint only the rows that meet the
// visible area; thumbnails are decoded the first time their row shows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/view/action.hpp"
#include "parvel_ui/view/feedback.hpp"
#include "parvel_ui/view/spots.hpp"

namespace parvel_ui::gui {
class Ui;
}
namespace parvel_ui::state {
class ChatState;
}
namespace tandel_core::agent::transcript {
struct Item;
}
namespace tandel_core::agent::log {
struct Measurement;
}

namespace parvel_ui::view {

class Textures;

// A drawn picture's screen rectangle.
struct ThumbRect {
  float x = 0, y = 0, width = 0, height = 0;
};


namespace gaps {

// What an element of the transcript counts as for the space before the next.
enum class Class : std::uint8_t { Message, Line, Picture, Measurement, Answer, Replies, Strength, Thumbs, Error };

struct Element {
  Class kind = Class::Message;
  bool own_points = false;  // a measurement of the photographer's own points
};

// The space before `next` when `previous` was drawn just before it (none:
// nothing drawn yet), rounded to 1/32 point.
float before(std::optional<Class> previous, Element next);
// Rounded to the nearest 1/32 point, halves away from zero.
float round_32(float gap);
// The class an item is spaced as.
Element element_of(const tandel_core::agent::transcript::Item& item);

}  // namespace gaps

// One element of the transcript's sequence, in drawing order.
struct Planned {
  enum class Kind : std::uint8_t { Strength, Thumbs, Error, Item };
  Kind kind = Kind::Item;
  std::size_t index = 0;  // the item's or the error row's index
  float gap = 0;          // space above it
};

// The transcript's elements after the top gap (the welcome aside): which are
// shown, in order, with the gap above each.
std::vector<Planned> transcript_plan(const state::ChatState& state);
// Whether the welcome screen shows: an empty chat on a known photo.
bool welcome_shown(const state::ChatState& state);

// The whole scroll area, drawn into the current window's remaining room.
std::optional<feedback::Anchor> transcript(gui::Ui& ui, const state::ChatState& state, Textures& textures,
                                          Actions& actions);
// One item.
void row(gui::Ui& ui, const state::ChatState& state, const tandel_core::agent::transcript::Item& item,
         Textures& textures, Actions& actions);
void welcome(gui::Ui& ui, bool accepts, Actions& actions);
// The six welcome suggestions in the active language.
std::array<std::string, 6> suggestions();
void reply_buttons(gui::Ui& ui, std::span<const std::string> replies, bool accepts, Actions& actions);
// One clickable picture `height` high (narrower when the column is); none when
// it could not be loaded.
std::optional<ThumbRect> thumb_sized(gui::Ui& ui, const state::ChatState& state, std::string_view path,
                                     Textures& textures, float height, Actions& actions);
// The size a picture of `width` x `height` pixels is shown at.
ThumbRect thumb_size(std::uint32_t width, std::uint32_t height, float row_height, float available);
void mark_line(gui::Ui& ui, LineMark mark, std::string_view text);
// The text a marked line shows: one final full stop dropped from a single sentence.
std::string line_text(std::string_view text);
void measure_row(gui::Ui& ui, const state::ChatState& state, const std::optional<std::string>& image,
                 std::span<const tandel_core::agent::log::Measurement> spots, Textures& textures, Actions& actions,
                 bool own_points);
std::string crop_title(bool whole);

}  // namespace parvel_ui::view
