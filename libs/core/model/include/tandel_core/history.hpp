// Names of the steps this program adds to Lightroom's History panel: the
// product prefix, Lightroom's interface language, at most 200 bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tandel_core/lang/language.hpp"

namespace tandel_core::history {

inline constexpr std::string_view PRODUCT_PREFIX = "Parvel: ";
inline constexpr std::size_t MAX_NAME_BYTES = 200;

// "Parvel: " + prefix + text + suffix, cut inside the text (ending in "…") when
// longer than 200 bytes. Never fails.
std::string name(std::string_view prefix, std::string_view text, std::string_view suffix);

// The History-step words of one language.
struct Words {
  std::string_view edit;
  std::string_view mask;
  std::string_view undo_template;  // "{}" marks the undone step's text
  std::string_view revert;
  std::string_view whole_view;
  std::string_view crop_restored;
  std::string_view crop_word;
  std::string_view angle;  // with its leading separator
  std::string_view crop_reset;

  // The name of a one-step undo; a long step text is cut inside the quotes.
  std::string undo(std::string_view step) const;
  // The text of a crop step: crop word, aspect label and, when given, the angle.
  std::string crop(lang::Language language, std::string_view aspect, std::optional<double> angle) const;
};

const Words& words(lang::Language language);

// A step's text without the product's prefix (or its former one); the bare
// "Parvel edit" is "edit".
std::string strip_history_prefix(std::string_view name);

}  // namespace tandel_core::history
