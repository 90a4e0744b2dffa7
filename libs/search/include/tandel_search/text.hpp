// The one shape of text on both sides of every full-text match: documents
// written into the index and the query expressions built for a search. The
// tokenizer folds accents and stems; these functions only lower-case, unify
// a few British spellings and keep the list separator word out of the data.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel_search::text {

// Put between the items of a list held in one column, so a phrase cannot
// match across two items.
inline constexpr std::string_view separator = "qxsepqx";

// Alphabetic, or a number of category Nd, Nl or No.
bool is_alphanumeric(char32_t c);
// The Unicode White_Space property.
bool is_white_space(char32_t c);
// U+0300 to U+036F.
bool is_combining_mark(char32_t c);
// White space taken from both ends.
std::string_view trim(std::string_view text);
// Full Unicode lower-casing (final sigma included).
std::string lower(std::string_view text);

std::string normalize(std::string_view text);
bool could_be_separator(std::string_view word);
std::string without_separator(std::string_view text);
bool has_word(std::string_view text);
std::optional<std::string> phrase(std::string_view text);
std::vector<std::string> compound_forms(std::string_view text);
std::vector<std::string> with_compound_forms(const std::vector<std::string>& items);
std::optional<std::string> any_of(const std::vector<std::string>& items);
std::string joined(const std::vector<std::string>& items);

}  // namespace tandel_search::text
