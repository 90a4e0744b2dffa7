// Any bytes as a streamed answer, split at points the input itself chooses,
// through the suggested-replies filter. Never a crash; the shown text never
// holds either tag; with no "<" in the answer, what is shown is the answer
// less its trailing white space (and any character cut off at its very end).
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tandel_core/agent/replies.hpp"

using tandel_core::agent::replies::ReplyFilter;

namespace {

// The answer shown whole: trailing white space of whole characters removed.
std::string_view without_trailing_space(std::string_view s) {
  auto end = static_cast<std::int32_t>(s.size());
  while (end > 0) {
    std::int32_t at = end;
    UChar32 c = 0;
    U8_PREV(reinterpret_cast<const std::uint8_t*>(s.data()), 0, at, c);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    end = at;
  }
  return s.substr(0, static_cast<std::size_t>(end));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte seeds the split points; the rest is the answer.
  std::uint32_t seed = data[0] | 1u;
  std::string_view answer(reinterpret_cast<const char*>(data + 1), size - 1);
  ReplyFilter filter;
  std::string shown;
  std::size_t at = 0;
  while (at < answer.size()) {
    seed = seed * 1103515245u + 12345u;
    std::size_t len = (seed >> 16) % 24;
    shown += filter.push(answer.substr(at, len));
    at += std::min(len, answer.size() - at);
  }
  if (shown.find("<suggested_replies>") != std::string::npos) std::abort();
  if (shown.find("</suggested_replies>") != std::string::npos) std::abort();
  if (answer.find('<') == std::string_view::npos) {
    std::string_view expected = without_trailing_space(answer);
    // Only white space before a character cut off at the very end may be held
    // back beyond that (the character may still turn out to be white space).
    if (!expected.starts_with(shown)) std::abort();
    std::string_view rest = expected.substr(shown.size());
    if (!rest.empty()) {
      std::size_t lead = rest.size();
      while (lead > 0 && rest.size() - lead < 3 && (static_cast<std::uint8_t>(rest[lead - 1]) & 0xC0) == 0x80) --lead;
      if (lead == 0 || static_cast<std::uint8_t>(rest[lead - 1]) < 0xC2) std::abort();
      if (!without_trailing_space(rest.substr(0, lead - 1)).empty()) std::abort();
    }
  }
  (void)std::move(filter).finish();
  return 0;
}
