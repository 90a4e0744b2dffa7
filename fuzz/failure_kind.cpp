// The failure-kind reader on any bytes: a kind or an error, never a crash, and
// a kind read back from its own JSON form is the same kind. The text tests of
// the vocabulary run over the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tandel_base/json.hpp"
#include "tandel_core/failure.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace failure = tandel_core::failure;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto kind = failure::kind_from_text(text)) {
    const auto again = failure::kind_from_text(tandel_base::json::dump(failure::to_json(*kind)));
    if (!again || *again != *kind) std::abort();
  } else if (kind.error().message.empty()) {
    std::abort();
  }
  (void)failure::disk_full_words(text);
  (void)failure::legacy::from_the_server(text);
  (void)failure::plugin_newer(text);
  return 0;
}
