// The FTL parser and resolver on any bytes: every message and attribute of the
// text is formatted with fixed arguments, in a language with many plural
// forms, and the translation check reads the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "parvel_ui/l10n/catalogue.hpp"
#include "parvel_ui/l10n/check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace l10n = parvel_ui::l10n;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view sources[] = {text};
  auto [bundle, problems] = l10n::catalogue::bundle(l10n::Language::Pl, sources);
  const l10n::Args args = {{"n", 3}, {"x", "left"}, {"big", l10n::Number{1e300, 2}}, {"id", l10n::Verbatim{-7}}};
  for (const auto& entry : l10n::syntax::parse(text).body) {
    const auto* m = std::get_if<l10n::syntax::Message>(&entry);
    if (!m) continue;
    if (const auto* found = bundle.message(m->id)) {
      if (found->value) (void)bundle.format(*found->value, &args);
      for (const auto& a : found->attributes) (void)bundle.format(a.value, nullptr);
    }
  }
  (void)l10n::check::problems_of(l10n::Language::Ru, sources, sources);
  return 0;
}
