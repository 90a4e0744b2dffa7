// The glossary. Lightroom's translation files are not read yet, so every lookup
// finds nothing and callers use their English words.
#include "tandel_core/glossary.hpp"

namespace tandel_core::glossary {

const Glossary& Glossary::global() {
  static const Glossary glossary;
  return glossary;
}

std::optional<std::string> Glossary::lookup(lang::Language, std::string_view) const { return std::nullopt; }

}  // namespace tandel_core::glossary
