// The conversation rebuilt from the session log before every model call:
// which entries become messages, stored image references turned into JPEG
// images or a placeholder, which thinking blocks may be sent again, tool calls
// and results paired so the provider accepts them, and the two prompt-cache
// breakpoints. Also the image tokens the current epoch would carry.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "anthropic/types.hpp"
#include "tandel_core/agent/log.hpp"

namespace tandel_core::agent::context {

using anthropic::types::ContentBlock;
using anthropic::types::Message;
using Entries = std::span<const log::Entry>;
using Blocks = std::span<const ContentBlock>;
// A stored image's JPEG bytes by its name relative to the chat folder
// (`SessionLog::image`); nothing when it cannot be had.
using ImageLookup = std::function<std::optional<std::vector<std::uint8_t>>(std::string_view)>;

inline constexpr std::string_view placeholder_text =
    "[An earlier render of the photo was here; removed to keep the conversation short.]";
inline constexpr std::string_view placeholder_with_note =
    "[An earlier render of the photo ({}) was here; removed to keep the conversation short.]";
inline constexpr std::string_view not_run_text = "This tool call was not run.";
// Images are counted in tiles of this many pixels a side.
inline constexpr std::uint64_t tile = 28;

// The Base64 texts of a chat's images, kept from one build to the next: every
// model call sends the same pictures again, and encoding them each time was
// most of a build's work. A build forgets the images it no longer sends.
class EncodedImages {
 public:
  // `name`'s Base64 text, encoded from the lookup's bytes at its first use.
  const std::string* text(std::string_view name, const ImageLookup& lookup);
  void clear() { held_.clear(); }
  std::size_t size() const { return held_.size(); }

 private:
  friend std::vector<Message> build(Entries, const ImageLookup&, EncodedImages*);
  struct Held {
    std::string text;
    bool used = false;
  };
  std::map<std::string, Held, std::less<>> held_;
};

// The conversation for one model call; the same log always gives the same one.
// With `encoded`, images already encoded for an earlier build are taken from it.
std::vector<Message> build(Entries entries, const ImageLookup& lookup, EncodedImages* encoded = nullptr);

// One stored block made ready for sending. An image reference becomes the
// image only when `keep_images` is set, its name is one of the chat's own
// image files and the lookup has its bytes; otherwise the placeholder text.
ContentBlock resolve(const ContentBlock& block, bool keep_images, const ImageLookup& lookup);

// The image tokens of the current epoch (after the last prune entry).
std::uint64_t kept_image_tokens(Entries entries);
// ceil(width / 28) x ceil(height / 28) for each image reference, tool results' lists included.
std::uint64_t block_image_tokens(Blocks blocks);
// Whether a message of the current epoch references `file`.
bool kept_at_next_turn(Entries entries, std::string_view file);
// The ids of the tool calls among the blocks, in order.
std::vector<std::string> tool_use_ids(Blocks blocks);
// Drops tool results without their call (and repeats), answers calls without
// a result as not run, and puts every user message's tool results first.
void repair_tool_pairs(std::vector<Message>& messages);

}  // namespace tandel_core::agent::context
