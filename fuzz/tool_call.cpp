// One tool request of the model: the bytes up to the first line break are the
// tool's name, the rest its input (JSON when it reads as JSON, else a JSON
// string of those bytes). Never a crash; the same request gives the same
// answer; every text is valid UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_core/agent/tools.hpp"

namespace {

std::string outcome(std::string_view name, const tandel_base::json::Value& input) {
  auto call = tandel_core::agent::tools::parse(name, input);
  if (!call) return "error: " + call.error();
  return "call: " + tandel_core::agent::tools::summary(*call);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto cut = bytes.find('\n');
  const std::string_view name = bytes.substr(0, cut);
  const std::string_view rest = cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + 1);
  auto input = tandel_base::json::parse(rest);
  const tandel_base::json::Value value =
      input ? std::move(*input) : tandel_base::json::Value(tandel_base::utf8::sanitize(rest));
  const auto first = outcome(name, value);
  if (!tandel_base::utf8::valid(first)) std::abort();
  if (outcome(name, value) != first) std::abort();
  return 0;
}
