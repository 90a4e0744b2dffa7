// Manifest::parse on any bytes: an error text or a validated manifest, never a crash.
#include <cstdint>
#include <string_view>

#include "tandel_update/manifest.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (auto m = tandel_update::manifest::Manifest::parse(bytes)) {
    (void)m->offer(tandel_update::arch::PlatformKind::Mac);
    (void)m->offer(tandel_update::arch::PlatformKind::Windows);
  }
  return 0;
}
