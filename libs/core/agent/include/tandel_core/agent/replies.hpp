// The suggested-replies filter: takes one model answer as it streams and
// passes on only what the photographer may see, keeping back anything that
// could still turn out to be the start of the "<suggested_replies>" block and
// turning that block's lines into at most four short suggestions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tandel_core::agent::replies {

inline constexpr std::string_view open_tag = "<suggested_replies>";
inline constexpr std::string_view close_tag = "</suggested_replies>";
inline constexpr std::size_t max_suggestions = 4;
inline constexpr std::size_t max_suggestion_length = 80;  // scalar values

struct ReplyFilter {
  // Outside a block: trailing white space and a possible start of the opening
  // tag; inside a block: everything after the opening tag.
  std::string held;
  std::vector<std::string> suggestions;
  std::uint32_t blocks = 0;
  bool in_block = false;
  bool shown_any = false;
  bool after_block = false;
  // Set by the filter (text after a block, a second or nested block) and by the
  // owner when the answer names a tool: no suggestions are offered.
  bool discarded = false;

  // The text to append to what the photographer sees, possibly empty.
  std::string push(std::string_view chunk);
  // A stretch known to lie outside any block, as it is to be appended.
  std::string show(std::string_view text);
  // The suggestions of a clean trailing block of a tool-free answer, else none.
  // Whatever is still held is dropped.
  std::vector<std::string> finish() &&;

 private:
  // How far into `held` the closing tag has been looked for already.
  std::size_t scanned_ = 0;
};

// The lines of a block turned into suggestions (at most four, cleaned up).
std::vector<std::string> parse_suggestions(std::string_view content);

}  // namespace tandel_core::agent::replies
