// Status::from_json never fails, and what it writes reads back as itself.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tandel_update/status.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto s = tandel_update::status::Status::from_json(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!(tandel_update::status::Status::from_json(s.to_json()) == s)) std::abort();
  return 0;
}
