// The built-in locales and one locale's catalogue made ready for lookup, with
// its English fallback.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/l10n/bundle.hpp"
#include "tandel_core/lang/language.hpp"

namespace parvel_ui::l10n {

using tandel_core::lang::Language;

struct Locale {
  std::string_view tag;
  // The FTL texts of the catalogue: one, or none when the build had no
  // catalogue for this tag (then it is never complete, so never offered).
  std::span<const std::string_view> sources;
  Language language;
  bool pseudo = false;

  // Exact, case-sensitive match with one of the 17 tags.
  static const Locale* find(std::string_view tag);
};

// "en" (row 0, also the default), "en-XA" (pseudo), then the 15 translations,
// in the order of Language. Generated at build time from libs/ui/l10n/locales.
extern const std::array<Locale, 17> LOCALES;

class Catalogue {
 public:
  // The locale's bundle and, unless it is "en", the English one from row 0.
  static std::shared_ptr<const Catalogue> for_locale(const Locale& row);
  // The same with other English sources (tests, benchmarks).
  static std::shared_ptr<const Catalogue> build(const Locale& row, std::span<const std::string_view> english);

  // The message in this locale, else in English; the Thai break rule applied.
  std::optional<std::string> get(std::string_view id) const { return get(id, nullptr); }
  std::optional<std::string> get(std::string_view id, const Args& args) const { return get(id, &args); }
  std::optional<std::string> get(std::string_view id, const Args* args) const;
  // `get`, or the id itself.
  std::string format(std::string_view id) const { return format(id, nullptr); }
  std::string format(std::string_view id, const Args& args) const { return format(id, &args); }
  std::string format(std::string_view id, const Args* args) const;

  const Locale& locale() const { return *locale_; }
  Language language() const { return locale_->language; }
  const Bundle& bundle() const { return bundle_; }
  const Bundle* english() const { return english_ ? &*english_ : nullptr; }

  Catalogue(const Locale& row, Bundle bundle, std::optional<Bundle> english)
      : bundle_(std::move(bundle)), english_(std::move(english)), locale_(&row) {}

 private:
  Bundle bundle_;
  std::optional<Bundle> english_;
  const Locale* locale_;
};

namespace catalogue {

// The bundle's language identifier: "zh" for both Chinese, "pt" for
// Portuguese (Brazil), else the language's tag.
std::string_view identifier(Language language);

// The bundle of one language from its texts, and the problems met (parse
// errors and repeated ids, as debug texts).
std::pair<Bundle, std::vector<std::string>> bundle(Language language, std::span<const std::string_view> sources);

// The message's value with the arguments, through `unbroken`; none when the
// bundle lacks the message or it has no value.
std::optional<std::string> format_in(const Bundle& bundle, std::string_view id, const Args* args);

// The number formatter of a language's bundles: whole numbers up to 9e15 in
// magnitude in the language's grouping, with U+2212 before a negative one.
Bundle::NumberFormatter integers(Language language);

}  // namespace catalogue

}  // namespace parvel_ui::l10n
