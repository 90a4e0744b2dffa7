// The port-file reader: never crashes, and a file it accepts has two listening ports.
#include <cstdlib>

#include "bridge_client/portfile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto file = bridge_client::portfile::parse(text);
  if (file && (file->command_port == 0 || file->reply_port == 0)) std::abort();
  if (!file && file.error().empty()) std::abort();
  return 0;
}
