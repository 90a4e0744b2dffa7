// The strict JSON reader: never crashes, and what it reads writes back to a
// text that reads as an equal value.
#include <cstdlib>

#include "tandel_base/json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace json = tandel_base::json;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto value = json::parse(text);
  if (!value) return 0;
  const std::string written = json::dump(*value);
  auto again = json::parse(written);
  if (!again || !json::equal(*value, *again) || json::dump(*again) != written) std::abort();
  return 0;
}
