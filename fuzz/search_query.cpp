// The model's photo-search query: a query or a refusal, never a crash; a
// refusal is one valid UTF-8 text; a query that reads passes its checks again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_core/search/query.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto value = tandel_base::json::parse(text);
  if (!value) return 0;
  auto query = tandel_core::search::Query::from_value(*value);
  if (!query) {
    const auto& message = query.error().text();
    if (message.empty() || !tandel_base::utf8::valid(message)) std::abort();
    auto again = tandel_core::search::Query::from_value(*value);
    if (again || again.error() != query.error()) std::abort();
    return 0;
  }
  if (!query->check()) std::abort();
  if (query->limit < 1 || query->limit > tandel_core::search::most_limit) std::abort();
  return 0;
}
