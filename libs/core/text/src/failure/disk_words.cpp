// The words of a full disk or an exceeded quota in system and plug-in errors.
#include "tandel_core/failure/disk_words.hpp"

#include <fmt/format.h>

#include <string>

#include "tandel_core/util/text.hpp"

namespace tandel_core::failure {
namespace {

// Expects text already in lower case. The number must end where the match ends: "os error 28"
// counts, "os error 280" does not. After such a refusal the search goes on, since a later match
// may still count.
bool has_errno(std::string_view lower, int number) {
  const std::string needle = fmt::format("os error {}", number);
  for (std::size_t at = lower.find(needle); at != std::string_view::npos; at = lower.find(needle, at + 1)) {
    const std::size_t after = at + needle.size();
    if (after == lower.size() || lower[after] < '0' || lower[after] > '9') return true;
  }
  return false;
}

}  // namespace

bool disk_full_words(std::string_view text) {
  const std::string lower = util::to_lower(text);
  if (has_errno(lower, 28) || has_errno(lower, 69)) return true;
  // These are looked for in the lowered text, so a new entry must be written in lower case or it
  // can never match.
  for (std::string_view needle : {"no space left on device", "disc quota exceeded", "disk quota exceeded", "enospc",
                                  "error_disk_full", "error_handle_disk_full", "there is not enough space on the disk"})
    if (lower.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace tandel_core::failure
