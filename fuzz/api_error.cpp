// Reading a server error answer never fails and never crashes, whatever the body.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "anthropic/error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  auto e = anthropic::error::ApiError::from_body(500, body, std::nullopt, std::nullopt);
  if (e.error_type.empty() && e.message.size() > body.size() * 3 + 3) std::abort();
  (void)anthropic::error::Error(std::move(e)).display();
  return 0;
}
