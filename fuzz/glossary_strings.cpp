// Parsing a translation file and cleaning every value for display never fails
// and never crashes, whatever the bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tandel_base/utf8.hpp"
#include "tandel_core/glossary/strings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = tandel_base::utf8::sanitize(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto strings = tandel_core::glossary::Strings::parse(text);
  for (const auto& [key, value] : strings.entries()) {
    if (!key.starts_with("$$$/")) std::abort();
    const auto shown = strings.display(key);
    if (!shown || !tandel_base::utf8::valid(*shown)) std::abort();
  }
  (void)tandel_core::glossary::display(text);
  return 0;
}
