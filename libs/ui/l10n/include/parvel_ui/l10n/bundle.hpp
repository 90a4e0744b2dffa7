// One language's messages made ready for formatting: the resolver of the FTL
// subset the window uses. Selections on numbers take a number key of equal
// value, then the CLDR plural category of the bundle's language, then the
// default. No isolation marks and no functions; a formatting error renders
// inline ("{$x}", "{id}", "{NAME()}") and the text goes on.
//
// A bundle is immutable once built and may format on several threads at once.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "parvel_ui/l10n/syntax.hpp"

namespace parvel_ui::l10n {

// A number argument or literal; `fraction_digits` is the least number of
// decimals it shows (a literal "1.50" has 2).
struct Number {
  double value = 0;
  int fraction_digits = 0;
};

// Plain decimal digits ("-" before a negative number, no grouping), for ids,
// years and sizes in pixels.
struct Verbatim {
  std::int64_t value;
  std::string text() const;
};

// A message argument: text, passed on unchanged, or a number, formatted for
// the bundle's language and used for plural selection.
class Value {
 public:
  Value(std::string_view text) : v_(std::string(text)) {}
  Value(const char* text) : v_(std::string(text)) {}
  Value(std::string text) : v_(std::move(text)) {}
  Value(Number n) : v_(n) {}
  Value(Verbatim v) : v_(v.text()) {}
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  Value(T n) : v_(Number{static_cast<double>(n), 0}) {}

  const std::string* text() const { return std::get_if<std::string>(&v_); }
  const Number* number() const { return std::get_if<Number>(&v_); }

 private:
  std::variant<std::string, Number> v_;
};

// Named arguments of one call; names are the variables' names without "$".
class Args {
 public:
  Args() = default;
  Args(std::initializer_list<std::pair<std::string_view, Value>> items) : items_(items) {}
  void add(std::string_view name, Value value) { items_.emplace_back(name, std::move(value)); }
  const Value* find(std::string_view name) const;
  const std::vector<std::pair<std::string_view, Value>>& items() const { return items_; }
  std::vector<std::pair<std::string_view, Value>>& items() { return items_; }

 private:
  std::vector<std::pair<std::string_view, Value>> items_;
};

// CLDR cardinal plural categories of one language identifier.
class PluralRules {
 public:
  // "en", "de", "zh", "pt" ...; none when ICU has no rules for it.
  static std::optional<PluralRules> for_language(std::string_view identifier);
  // "zero", "one", "two", "few", "many" or "other".
  std::string_view select(const Number& n) const;

 private:
  struct Impl;
  std::shared_ptr<const Impl> impl_;
};

class Bundle {
 public:
  // Shows a number in the bundle's language; none leaves it to the runtime's
  // own plain form.
  using NumberFormatter = std::function<std::optional<std::string>(const Number&)>;

  // Stops the program when ICU knows no plural rules for the identifier; the
  // identifiers are built in.
  explicit Bundle(std::string_view identifier);

  void set_formatter(NumberFormatter formatter) { formatter_ = std::move(formatter); }
  // Adds the resource's messages and terms; an id already present keeps its
  // first definition and each later one is returned as a problem text.
  std::vector<std::string> add(syntax::Resource resource);

  const syntax::Message* message(std::string_view id) const;
  const syntax::Term* term(std::string_view id) const;
  // The pattern with the arguments; errors (when asked for) are added in the
  // order met, while the text is still produced.
  std::string format(const syntax::Pattern& pattern, const Args* args,
                     std::vector<std::string>* errors = nullptr) const;
  // The runtime's own plain form of a number, without the formatter.
  static std::string plain(const Number& n);

  const PluralRules& plurals() const { return plurals_; }
  const std::string& identifier() const { return identifier_; }

 private:
  friend struct Resolver;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::string identifier_;
  PluralRules plurals_;
  NumberFormatter formatter_;
  std::vector<std::unique_ptr<syntax::Resource>> resources_;
  std::unordered_map<std::string, const syntax::Message*, Hash, std::equal_to<>> messages_;
  std::unordered_map<std::string, const syntax::Term*, Hash, std::equal_to<>> terms_;
};

}  // namespace parvel_ui::l10n
