// Reading the provider's JSON: an answer, a block, a usage. A block always
// writes back equal to what was read, and its written text reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "anthropic/types.hpp"
#include "tandel_base/json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace json = tandel_base::json;
  using namespace anthropic::types;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto value = json::parse(text);
  if (!value) return 0;

  if (auto answer = MessageResponse::from_json(*value)) (void)answer->text();

  const ContentBlock block = ContentBlock::from_value(*value);
  (void)block.kind();
  if (!json::equal(block.to_value(), *value)) std::abort();
  const std::string written = block.to_json();
  auto again = json::parse(written);
  if (!again || ContentBlock::from_value(std::move(*again)).to_json() != written) std::abort();
  ContentBlock marked = block;
  marked.set_cache_control(CacheControl::ephemeral());

  if (auto usage = Usage::from_json(*value)) {
    usage->apply_delta(*value);
    if (Usage::from_text(usage->to_json()).value().to_json() != usage->to_json()) std::abort();
  }
  return 0;
}
