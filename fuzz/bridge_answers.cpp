// The readers of the plug-in's answers and preview files: the photo record, the
// apply answer, and the checks every preview passes. Arbitrary input never
// crashes, and a usable preview always has the asked long side.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "tandel_base/json.hpp"
#include "tandel_core/bridge/live.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace bridge = tandel_core::bridge;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto value = tandel_base::json::parse(text)) {
    (void)bridge::parse_info(*value);
    (void)bridge::applied(*value, {});
  }
  if (size >= 2) {
    // The first two bytes pick the asked size (kept small so scaling stays cheap).
    const std::uint32_t asked = 1 + ((data[0] << 8 | data[1]) % 512);
    auto preview = bridge::usable_preview_with(std::span(data + 2, size - 2), asked, data[0] & 1);
    if (preview && std::max(preview->width, preview->height) != asked) std::abort();
  }
  return 0;
}
