// The thumbnail description from any JSON value: it reads or fails, and one
// that passes its check writes and reads back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tandel_base/json.hpp"
#include "tandel_protocol/describe.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace d = tandel_protocol::describe;
  auto value = tandel_base::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!value) return 0;
  auto description = d::Description::from_value(std::move(*value));
  if (!description) return 0;
  auto written = tandel_base::json::parse(description->to_json());
  if (!written) std::abort();
  auto back = d::Description::from_value(std::move(*written));
  if (!back || !(*back == *description)) std::abort();
  return 0;
}
