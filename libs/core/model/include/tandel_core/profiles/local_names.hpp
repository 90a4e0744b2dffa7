// Profile and group names as the photographer's Lightroom shows them, rebuilt
// from the glossary's translation strings; the glossary block and the profile
// search both read them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_core/lang/language.hpp"

namespace tandel_core::glossary {
class Strings;
}

namespace tandel_core::profiles {

class LocalNames {
 public:
  static LocalNames make(const glossary::Strings& strings, lang::Language language);

  std::optional<std::string> group(std::string_view english) const;
  std::optional<std::string> localize(std::string_view english) const;

  std::string language;                                    // English name of the language
  std::vector<std::pair<std::string, std::string>> groups;  // normalized English, translation
  std::vector<std::pair<std::string, std::string>> parts;
  std::map<std::string, std::string> names;
};

}  // namespace tandel_core::profiles
