// The tools' small wording rules shared with the transcript.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "tandel_core/agent/session.hpp"
#include "tool_kit.hpp"

namespace tandel_core::agent::session {

// Joins lists into short phrases and makes the file name for a crop overlay. Five items or fewer
// are listed whole, while seven give the first five "and 2 more". The two kit functions join
// problems with "; ", one from their display text and one from the bare message.
std::string short_list(const std::vector<std::string>& items) {
  constexpr std::size_t shown = 5;
  if (items.size() <= shown) return fmt::format("{}", fmt::join(items, ", "));
  return fmt::format("{} and {} more", fmt::join(items.begin(), items.begin() + shown, ", "), items.size() - shown);
}

// Keeps ASCII letters, digits, "_" and "-" and drops the rest, so separators and dots in the id
// cannot alter the path: "a/b.1" gives "crops/ab1.jpg".
std::string crop_overlay_file(std::string_view tool_id) {
  std::string kept;
  for (char c : tool_id) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (keep) kept.push_back(c);
  }
  return fmt::format("crops/{}.jpg", kept);
}

namespace kit {

std::string problem_texts(const editor::EditorError::Problems& refused) {
  std::vector<std::string> texts;
  texts.reserve(refused.problems.size());
  for (const auto& p : refused.problems) texts.push_back(p.display());
  return fmt::format("{}", fmt::join(texts, "; "));
}

std::string problem_messages(const editor::EditorError::Problems& refused) {
  std::vector<std::string_view> texts;
  texts.reserve(refused.problems.size());
  for (const auto& p : refused.problems) texts.push_back(p.message);
  return fmt::format("{}", fmt::join(texts, "; "));
}

}  // namespace kit

}  // namespace tandel_core::agent::session
