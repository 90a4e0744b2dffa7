// The chat window's views: one call draws a whole frame from the chat state
// and returns what the photographer asked for, in order. Views never change
// the state's data and never talk to a worker; the App carries the actions out.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/gui/texture.hpp"
#include "parvel_ui/images.hpp"
#include "parvel_ui/picker_window.hpp"
#include "parvel_ui/view/action.hpp"

namespace parvel_ui::gui {
class Frame;
struct ViewportInput;
}
namespace parvel_ui::state {
class ChatState;
}

namespace parvel_ui::view {

// The texture cache of one window: the large viewer's full image and the
// thumbnails, each by image path, uploaded once into the runner's store.
class Textures {
 public:
  explicit Textures(gui::Textures& store) : store_(&store) {}

  struct Full {
    std::string path;
    gui::TextureId id;
    gui::TextureSize size;
  };
  // The viewer's image, replaced when another path is shown.
  const std::optional<Full>& full() const { return full_; }
  gui::TextureId full_image(std::string_view path, const images::Picture& picture);
  // The thumbnail under the path; the picture is uploaded the first time.
  gui::TextureId thumb(std::string_view path, const images::Picture& picture);
  std::size_t thumbs() const { return thumbs_.size(); }
  // Frees every texture (the window that showed them closed).
  void clear();

 private:
  gui::Textures* store_;
  std::optional<Full> full_;
  std::map<std::string, gui::TextureId, std::less<>> thumbs_;
};

// One frame of the main window. Of the state it changes only the draft the
// message box edits.
std::vector<Action> draw(gui::Frame& frame, state::ChatState& state, Textures& textures);

// The picker's own window: its actions, whether it stays open, and the frame
// to remember for it (when it moved or was resized).
struct PickerDrawn {
  std::vector<Action> actions;
  bool open = true;
  std::optional<picker_window::Kept> kept;
};
PickerDrawn draw_picker(gui::Frame& frame, const state::ChatState& state, Textures& textures,
                        const gui::ViewportInput& window);

}  // namespace parvel_ui::view
