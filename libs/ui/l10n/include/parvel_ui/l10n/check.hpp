// The translation check: compares one catalogue with English and lists every
// problem as an English sentence. A locale is offered only when its list is
// empty; the sentences themselves are for translators and tests.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parvel_ui/l10n/syntax.hpp"
#include "tandel_core/lang/language.hpp"

namespace parvel_ui::l10n::check {

using tandel_core::lang::Language;

struct Select {
  std::optional<std::string> variable;  // none when the selector is not a variable
  std::set<std::string> keys;           // identifier keys; number keys left out
};

// What one message or term uses.
struct Shape {
  std::vector<Select> selects;       // in the order met, nested ones after their parent
  std::set<std::string> reads;       // variables referenced
  std::set<std::string> passes;      // variables its comment names with "$"
  std::set<std::string> attributes;  // attribute ids
  std::set<std::string> refers;      // message ids, and term ids with a leading "-"
  std::set<std::string> calls;       // function names
};

// Keyed by message id, or "-" and the term's id.
using Shapes = std::map<std::string, Shape>;

std::pair<Shapes, std::vector<std::string>> shapes(std::span<const std::string_view> sources);
std::vector<std::string> breakable_spaces(std::span<const std::string_view> sources);

struct Categories {
  std::set<std::string> needed;   // of the whole numbers 0 to 1000
  std::set<std::string> allowed;  // needed, "other" and those of a few large numbers
};
Categories categories(Language language);

void walk_inline(const syntax::Inline& in, Shape& shape);
void walk_expression(const syntax::Expression& e, Shape& shape);
std::set<std::string> dollar_names(std::string_view comment);

std::vector<std::string> problems_of(Language language, std::span<const std::string_view> translation,
                                     std::span<const std::string_view> english);

// (tag, complete) for the 17 locales in table order; computed once per process.
const std::vector<std::pair<std::string_view, bool>>& complete();
// What `complete` computes on its first use.
std::vector<std::pair<std::string_view, bool>> completeness();

}  // namespace parvel_ui::l10n::check
