// check_spctl over arbitrary assessment texts: no crash, and nothing is
// accepted without an ": accepted" line and a zero exit.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "parvel_updater/verify.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool ok = data[0] & 1;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool accepted = parvel_updater::macos::check_spctl(text, ok).has_value();
  if (accepted && (!ok || text.find(": accepted") == std::string_view::npos)) std::abort();
  return 0;
}
