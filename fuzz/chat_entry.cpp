// One session-log line as an Entry: an entry or an error, never a crash; an
// entry that reads, once written, reads back to the same line.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tandel_core/agent/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tandel_core::agent::log::Entry;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto entry = Entry::deserialize(text);
  if (!entry) {
    if (entry.error().message.empty()) std::abort();
    return 0;
  }
  auto line = entry->to_json();
  auto again = Entry::deserialize(line);
  if (!again || again->to_json() != line) std::abort();
  return 0;
}
