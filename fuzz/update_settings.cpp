// The "update-settings.json" reader on any bytes: switches or none, never a
// crash; a remembered channel is always one the updater knows; what is read
// is written and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "parvel_ui/updater/switches.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace sw = parvel_ui::updater::switches;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto switches = sw::from_text(text);
  if (!switches) return 0;
  if (switches->channel_before_off && *switches->channel_before_off != "stable" &&
      *switches->channel_before_off != "canary")
    std::abort();
  if (sw::from_text(sw::to_text(*switches)) != switches) std::abort();
  return 0;
}
