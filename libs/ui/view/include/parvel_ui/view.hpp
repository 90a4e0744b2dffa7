// The chat window's views: one call draws a whole frame from the chat state
// and returns what the photographer asked for, in order. Views never change
// the state's data and never talk to a worker; the App carries the actions out.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/gui/texture.hpp"
#include "parvel_ui/images.hpp"
#include "parvel_ui/picker_window.hpp"
#include "parvel_ui/view/action.hpp"
#include "parvel_ui/view/header.hpp"

namespace parvel_ui::gui {
class Frame;
class Layouter;
class Ui;
struct ViewportInput;
}
namespace parvel_ui::zoom {
struct ImageView;
}
namespace parvel_ui::state {
class ChatState;
}

namespace parvel_ui::view {

// A keyboard focus stop of a transcript element as last drawn, from the
// element's top-left corner.
struct RowStop {
  std::uint32_t id = 0;
  float x = 0, y = 0, width = 0, height = 0;
};

// Heights of the transcript's elements as last drawn, by place in its
// sequence, so that elements out of sight are passed over; their focus stops
// stay in the order. A key tells whether the element is still the one
// measured.
struct RowHeights {
  float width = -1;
  std::vector<std::uint64_t> keys;
  std::vector<float> heights;
  std::vector<std::vector<RowStop>> stops;
};

// The texture cache of one window: the large viewer's full image and the
// thumbnails, each by image path, uploaded once into the runner's store.
class Textures {
 public:
  // Decodes a picture's file to at most `longest` pixels on its longer side.
  using Decoder = std::function<std::expected<images::Picture, std::string>(std::string_view path, std::uint32_t longest)>;

  explicit Textures(gui::Textures& store, Decoder decoder = {});

  // The viewer's image: two textures of one decode, "full:" sampled
  // linearly and "full-pixels:" magnified by nearest neighbour, so that
  // enlarged pixels stay square.
  struct Full {
    gui::TextureId filtered;
    gui::TextureId pixels;
    gui::TextureSize size;
  };
  // The viewer's entry: the path it was made for and its textures; none
  // when that path could not be loaded, so it is not tried again.
  struct FullEntry {
    std::string path;
    std::optional<Full> full;
  };
  const std::optional<FullEntry>& full() const { return full_; }
  // The entry for the path: kept while the path stays; otherwise the file is
  // decoded once (at most `longest` pixels on its longer side), both textures
  // are made from it and the entry they replace is freed.
  const FullEntry& show_full(std::string_view path, std::uint32_t longest = 1568);
  // The same from a picture already decoded.
  const FullEntry& show_full(std::string_view path, const images::Picture& picture);
  // The filtered texture of `show_full(path, picture)`.
  gui::TextureId full_image(std::string_view path, const images::Picture& picture);
  // Frees the viewer's image (the chat shows instead).
  void release_full();
  // The thumbnail under the path; the picture is uploaded the first time.
  gui::TextureId thumb(std::string_view path, const images::Picture& picture);
  std::size_t thumbs() const { return thumbs_.size(); }

  // A thumbnail as cached: its texture, or none when the picture failed to load.
  struct Thumb {
    gui::TextureId id;
    gui::TextureSize size;
  };
  const Thumb* cached(std::string_view path) const;
  // Uploads the picture as the path's thumbnail (replacing a failure marker).
  const Thumb& load(std::string_view path, const images::Picture& picture);
  // Marks the path as failed, so that its file is not tried again.
  void fail(std::string_view path);
  // The path's picture decoded for a thumbnail (480 pixels at most).
  std::expected<images::Picture, std::string> decode(std::string_view path);
  // The picture's size from its file's header, without decoding it; read once.
  std::optional<gui::TextureSize> header_size(std::string_view path);

  // The transcript's element heights.
  RowHeights rows;
  // The header's photo.
  HeaderTexture header;

  // Frees every texture (the window that showed them closed).
  void clear();

 private:
  gui::Textures* store_;
  Decoder decoder_;
  std::optional<FullEntry> full_;
  std::map<std::string, Thumb, std::less<>> thumbs_;
  std::map<std::string, std::optional<gui::TextureSize>, std::less<>> headers_;
};

// One frame of the main window. Of the state it changes only the draft the
// message box edits, the feedback words and, for the frame, the viewer's zoom.
std::vector<Action> draw(gui::Frame& frame, state::ChatState& state, Textures& textures);

// What a frame asks of the runner besides its actions.
struct DrawRepaint {
  bool now = false;
  std::optional<std::chrono::milliseconds> after;
};
// `draw` inside the current window's content area, which stands for the window.
std::vector<Action> draw_window(gui::Ui& ui, state::ChatState& state, Textures& textures, DrawRepaint& repaint);

// The header's width in the column, and whether it is wide and in two rows.
struct HeaderLayout {
  float width = 0;
  bool wide = false;
  bool stacked = false;
};
HeaderLayout header_layout(gui::Layouter& measure, const state::ChatState& state, float available);

// The large viewer's whole form; it borrows the state's zoom for the frame.
void viewer(gui::Ui& ui, const state::ChatState& state, zoom::ImageView& zoom, Textures& textures, Actions& actions);

namespace settings {
// The settings popover under the header's settings button.
void popover(gui::Ui& ui, const state::ChatState& state, const HeaderDrawn& anchor, Actions& actions);
}  // namespace settings

namespace dock {
// The docking chrome: the collapsed tab and the width handles (the strip
// along the docked edge is in dock/chrome.hpp).
void collapsed_tab(gui::Ui& ui, const state::ChatState& state, Actions& actions);
void handles(gui::Ui& ui, const state::ChatState& state, Actions& actions);
}  // namespace dock

// The picker's own window: its actions, whether it stays open, and the frame
// to remember for it (when it moved or was resized).
struct PickerDrawn {
  std::vector<Action> actions;
  bool open = true;
  std::optional<picker_window::Kept> kept;
};
// Draws nothing and asks for another frame until the fonts are ready; lends
// the state's zoom to the viewer for the frame, like `draw`.
PickerDrawn draw_picker(gui::Frame& frame, state::ChatState& state, Textures& textures,
                        const gui::ViewportInput& window);

}  // namespace parvel_ui::view
