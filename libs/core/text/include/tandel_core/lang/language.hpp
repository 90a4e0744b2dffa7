// The 16 languages the system speaks: the window's texts, Lightroom's interface
// words and the language sent to the server. One fixed row of facts each.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <fmt/core.h>

namespace tandel_core::lang {

class Language {
 public:
  // In the order the window lists them.
  enum Id : std::uint8_t { En, De, Es, Fr, It, Nl, PtBr, Ru, Sv, Nb, Pl, Ja, ZhHans, ZhHant, Ko, Th };
  static constexpr std::size_t count = 16;

  constexpr Language() = default;  // English, the default
  constexpr Language(Id id) : id_(id) {}

  constexpr Id id() const { return id_; }
  constexpr std::size_t index() const { return id_; }
  static constexpr std::array<Language, count> all() {
    return {En, De, Es, Fr, It, Nl, PtBr, Ru, Sv, Nb, Pl, Ja, ZhHans, ZhHant, Ko, Th};
  }

  // Any locale tag ("pt_BR", "zh-Hant-TW", "de_DE.UTF-8"); none outside the 16.
  static std::optional<Language> from_tag(std::string_view tag);
  // The language Lightroom reports; read like any tag.
  static std::optional<Language> from_lightroom(std::string_view tag);
  // The language text of the bridge handshake; English when absent or unknown.
  static Language from_hello(std::optional<std::string_view> tag);

  std::string_view tag() const;               // BCP 47: "en", "pt-BR", "zh-Hans"
  std::string_view lightroom_folder() const;  // Lightroom's resource folder without ".lproj"
  std::string_view native_name() const;       // "Deutsch"
  std::string_view english_name() const;      // "German"; also the text form
  // 0 English, 1 the other Latin and Cyrillic languages, 2 Japanese, Chinese, Korean, Thai.
  unsigned script_class() const;

  friend constexpr bool operator==(Language, Language) = default;

 private:
  Id id_ = En;
};

}  // namespace tandel_core::lang

template <>
struct fmt::formatter<tandel_core::lang::Language> : fmt::formatter<std::string_view> {
  template <class Context>
  auto format(tandel_core::lang::Language language, Context& ctx) const {
    return fmt::formatter<std::string_view>::format(language.english_name(), ctx);
  }
};
