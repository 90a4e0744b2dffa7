// Lightroom's own wording of its interface terms, by language.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tandel_core/lang/language.hpp"

namespace tandel_core::glossary {

class Glossary {
 public:
  // The process-wide glossary.
  static const Glossary& global();

  // Lightroom's text for one of the glossary's keys in a language, trimmed; none
  // when the key, the language's translation file or the string is not there.
  std::optional<std::string> lookup(lang::Language language, std::string_view key) const;
};

}  // namespace tandel_core::glossary
