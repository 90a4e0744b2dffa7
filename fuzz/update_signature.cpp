// signature::open on a manifest and a signature file split from one input at the first NUL.
#include <cstdint>
#include <string_view>

#include "tandel_update/signature.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const auto cut = all.find('\0');
  const auto manifest = all.substr(0, cut);
  const auto signature = cut == std::string_view::npos ? std::string_view{} : all.substr(cut + 1);
  if (auto r = tandel_update::signature::open(manifest, signature, tandel_update::manifest::Channel::Stable); !r)
    (void)r.error().display();
  return 0;
}
