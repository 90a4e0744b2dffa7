// The "start.json" reader on any bytes: a setting or none, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "parvel_ui/start.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto setting = parvel_ui::start::parse(text)) {
    const std::string_view written = *setting ? "{\"withLightroom\":true}\n" : "{\"withLightroom\":false}\n";
    if (parvel_ui::start::parse(written) != setting) std::abort();
  }
  return 0;
}
