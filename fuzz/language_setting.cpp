// The "language.json" reader on any bytes: a setting, never a crash, and a
// setting read back from its own file form is the same setting.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "parvel_ui/l10n/setting.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using parvel_ui::l10n::setting::LanguageSetting;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto setting = LanguageSetting::parse(text);
  if (LanguageSetting::parse(setting.to_json()) != setting) std::abort();
  return 0;
}
