// The window's update manifest, read for either processor and for none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tandel_api_client/updates.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tandel_api_client::updates::Arch;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (auto arch : {std::optional<Arch>(Arch::Arm64), std::optional<Arch>(Arch::X86_64), std::optional<Arch>()}) {
    auto v = tandel_api_client::updates::parse_manifest_for(text, "mac", arch);
    // A version read is plain X.Y.Z and newer than nothing below it.
    if (v && *v && tandel_api_client::updates::is_newer(**v, **v)) std::abort();
  }
  return 0;
}
