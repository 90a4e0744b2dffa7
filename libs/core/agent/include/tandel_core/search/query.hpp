// The query the model writes for a photo search, the lenient reader that turns
// its JSON into a Query, and the checks a query must pass. The words stay data:
// whoever runs a query binds them as parameters, never into a statement's text.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_base/json_fwd.hpp"
#include "tandel_base/text_error.hpp"

namespace tandel_core::search {

// Why a query is refused; shown to the model as it is.
struct QueryErrorTag;
using QueryError = tandel_base::TextError<QueryErrorTag>;

struct Term {
  std::string subject;
  std::vector<std::string> synonyms;
  std::vector<std::string> attributes;
  bool operator==(const Term&) const = default;
};

// A capture-date range, each end a day written "YYYY-MM-DD".
struct DateRange {
  std::optional<std::string> from;
  std::optional<std::string> to;
  bool operator==(const DateRange&) const = default;
};

enum class Flag : std::uint8_t { Picked, Rejected, Unflagged };
std::string_view word(Flag flag);  // "picked", "rejected", "none"

class Label {
 public:
  enum Kind : std::uint8_t { Red, Yellow, Green, Blue, Purple, None };

  constexpr Label(Kind kind = None) : kind_(kind) {}
  constexpr operator Kind() const { return kind_; }

  // Lightroom's name of a colour label, trimmed, in any ASCII case: "red" ...
  // "purple" give those; empty, "gray", "grey" and "none" give no label (None);
  // any other word gives nothing.
  static std::optional<Label> from_lightroom(std::string_view name);
  std::string_view word() const;  // "red" ... "purple", "gray"

 private:
  Kind kind_;
};

inline constexpr std::uint32_t default_limit = 2000;
inline constexpr std::uint32_t most_limit = 5000;
inline constexpr std::size_t most_terms = 12;
inline constexpr std::size_t most_list_words = 12;
inline constexpr std::size_t most_term_words = 16;
inline constexpr std::size_t most_chars = 80;

struct Query {
  std::vector<Term> all;
  std::vector<Term> any;
  std::vector<Term> none;
  std::vector<std::string> text;
  std::optional<DateRange> captured;
  std::optional<std::string> camera;
  std::optional<std::string> lens;
  std::optional<std::uint32_t> rating_min;
  std::optional<Flag> flag;
  std::optional<Label> label;
  std::vector<std::string> keywords;
  std::optional<std::uint32_t> people_min;
  std::optional<std::uint32_t> people_max;
  bool has_text = false;
  std::uint32_t limit = default_limit;
  bool include_related = false;
  std::vector<std::string> place;

  // Reads the model's JSON leniently (values that only mean "no filter" read
  // as none), then checks the query.
  static std::expected<Query, QueryError> from_value(const tandel_base::json::Value& value);
  // The first failure of the checks, in their fixed order.
  std::expected<void, QueryError> check() const;

  bool operator==(const Query&) const = default;
};

// More than `most` entries, or an entry longer than 80 characters.
std::expected<void, QueryError> words(std::string_view name, std::span<const std::string> list, std::size_t most);
// "YYYY-MM-DD" with a month 01-12 and a day 01-31 (the month's length is not checked).
bool is_day(std::string_view text);
// At least one letter or digit of any script.
bool has_word(std::string_view text);

}  // namespace tandel_core::search
