// The chat state's session: the photo the chat is about, the chat's folder
// and transcript, the photo's undo steps and the pictures the chat shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/state/names.hpp"

namespace parvel_ui::state {

struct Session {
  std::optional<PhotoInfo> photo;
  std::optional<std::string> folder;  // none while the chat is unsaved
  std::uint64_t steps = 0;            // steps in the photo's undo journal
  std::uint32_t captured = 0;         // capture date; 0 without capture context
  Transcript transcript;
  std::optional<std::size_t> turn_start;  // the latest sent message's position
  Picture preview;
  std::map<std::string, Picture, std::less<>> images;
  bool lost = false;    // the chat's photo is not reachable in Lightroom any more
  bool reopen = false;  // the next selection report opens a chat even for this photo

  // The photo's chat as the worker opened it; the preview stays for the same photo.
  void open(worker::Update::Opened opened);
  // The photographer's message, where the turn it starts begins.
  void start_turn(const std::string& text);
  void push(std::vector<Item> items);
  // The photo is out of reach; the next selection report opens its chat again.
  void lose();
  // A picture the chat shows, which is the preview as well.
  void show(std::string path, Picture picture);

  // Lightroom reports another photo under the chat photo's id.
  bool replaced_by(const PhotoInfo& seen) const;
  // Whether an item shows the image, and the image the latest such item shows.
  bool shows(std::string_view path) const;
  std::optional<std::string> latest_image() const;
};

}  // namespace parvel_ui::state
