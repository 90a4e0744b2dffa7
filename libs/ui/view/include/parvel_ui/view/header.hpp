// The chat window's header: which photo the chat is about, whether Lightroom
// is connected, and the chat's commands (new chat, undo and revert, settings).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/gui/texture.hpp"
#include "parvel_ui/view/action.hpp"
#include "parvel_ui/zoom.hpp"

namespace parvel_ui::gui {
class Ui;
}
namespace parvel_ui::images {
struct Picture;
}
namespace parvel_ui::state {
class ChatState;
enum class SettingsPage;
}  // namespace parvel_ui::state

namespace parvel_ui::view {

// The header's photo texture. Only the current preview's texture is kept:
// a new preview frees the one before. The window keeps one for its life.
class HeaderTexture {
 public:
  explicit HeaderTexture(gui::Textures& store) : store_(&store) {}
  ~HeaderTexture() { release(); }
  HeaderTexture(const HeaderTexture&) = delete;
  HeaderTexture& operator=(const HeaderTexture&) = delete;

  // The preview's texture, uploaded the first time it is asked for.
  gui::TextureId get(const std::shared_ptr<const images::Picture>& preview);
  // Frees the texture held.
  void release();
  gui::TextureId held() const { return id_; }

 private:
  gui::Textures* store_;
  // Held so that its address, the key's identity, is not reused meanwhile.
  std::shared_ptr<const images::Picture> shown_;
  gui::TextureId id_;
};

struct HeaderPlace {
  float width = 0;  // the panel's available width
  bool wide = false;     // at least 420 points: room for the thumbnail in one row
  bool stacked = false;  // two rows
};

// The place for an available width: wide when the column is at least 420.
HeaderPlace header_place(float available, bool stacked);

// What the header reports back: its own content rectangle and the settings
// button's, the anchor of the settings popover.
struct HeaderDrawn {
  zoom::Rect header;
  zoom::Rect settings;
};

HeaderDrawn header(gui::Ui& ui, const HeaderPlace& place, const state::ChatState& state, Actions& actions,
                   HeaderTexture& texture);
// The photo's name with its details, and the connection line.
void header_text(gui::Ui& ui, const state::ChatState& state);
// The 48 x 32 thumbnail box.
void header_thumb(gui::Ui& ui, const state::ChatState& state, HeaderTexture& texture);
void new_chat_button(gui::Ui& ui, const state::ChatState& state, Actions& actions);
void undo_revert(gui::Ui& ui, const state::ChatState& state, Actions& actions);
// The settings button; its rectangle is returned.
zoom::Rect settings_buttons(gui::Ui& ui, const state::ChatState& state, Actions& actions);

// The column's width for the available width: 24 less, within 0 to 440.
float header_column(float available);
// The first line's detail wordings after the name, longest first.
std::vector<std::string> header_details(const state::ChatState& state);
// The first line's tooltip; none without a photo.
std::optional<std::string> header_tip(const state::ChatState& state);
// The settings pages that need a look, in order (Window, Search).
std::vector<state::SettingsPage> pages_needing_look(const state::ChatState& state);
// The settings button's tooltip.
std::string settings_tip(const state::ChatState& state);

}  // namespace parvel_ui::view
