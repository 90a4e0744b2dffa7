// The chat state's session: the photo the chat is about, the chat's folder
// and transcript, the photo's undo steps and the pictures the chat shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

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
};

}  // namespace parvel_ui::state
