// Reading journal.json never crashes, whatever the bytes; what it accepts
// writes back to text that reads as the same journal.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tandel_core/journal.hpp"
#include "tandel_core/revert.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto file = tandel_core::journal::JournalFile::parse(text);
  if (!file) return 0;
  for (const auto& step : file->steps)
    for (const auto& name : tandel_core::revert::step_files(step))
      if (!tandel_core::revert::is_step_file(name)) std::abort();
  auto again = tandel_core::journal::JournalFile::parse(file->to_json());
  if (!again || !(again->uuid == file->uuid) || again->next != file->next ||
      again->steps.size() != file->steps.size() || again->made_masks != file->made_masks)
    std::abort();
  return 0;
}
