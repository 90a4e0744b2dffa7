// The "update.json" reader on any bytes: every field read or absent, never a
// crash, and the file written from what was read reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "parvel_ui/updates.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using parvel_ui::updates::UpdateFile;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto file = UpdateFile::from_text(text);
  if (UpdateFile::from_text(file.to_text()) != file) std::abort();
  return 0;
}
