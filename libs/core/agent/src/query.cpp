// The model's photo-search query: a lenient reader (values that only mean "no
// filter" read as none) and the checks with their exact messages.
#include <fmt/format.h>
#include <unicode/uchar.h>

#include <array>
#include <limits>

#include "schema.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_core/search/query.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::search {
namespace {

namespace schema = agent::schema;
using schema::Error;
using Value = tandel_base::json::Value;

constexpr std::uint32_t u32_max = std::numeric_limits<std::uint32_t>::max();

// Folds A to Z and leaves other bytes alone, so multi-byte UTF-8 characters pass through unchanged
// and the result does not depend on the locale.
std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// null gives an empty list.
template <class T, class F>
std::expected<std::vector<T>, Error> list_or_null(const Value& v, F read) {
  if (v.is_null()) return std::vector<T>{};
  return schema::list<T>(v, read);
}

// Adds no test for blank entries. Query::check refuses those later for text, keywords and place,
// while synonyms and attributes are only held to a count and a length.
std::expected<std::vector<std::string>, Error> text_list(const Value& v) {
  return list_or_null<std::string>(v, schema::text);
}

// null or a blank string gives none; another string is kept as written.
std::expected<std::optional<std::string>, Error> blank_as_none(const Value& v) {
  if (v.is_null()) return std::optional<std::string>{};
  if (!v.is_string()) return std::unexpected(schema::invalid_type(v, "a string"));
  const auto& s = v.get_ref<const std::string&>();
  if (util::trim(s).empty()) return std::optional<std::string>{};
  return std::optional<std::string>(s);
}

// Whether the subject holds a real word is settled later, in check_terms.
std::expected<Term, Error> read_term(const Value& v) {
  Term t;
  TANDEL_TRY_VOID(schema::record(v, "Term",
                                 {{"subject", true, schema::into(t.subject, schema::text)},
                                  {"synonyms", false, schema::into(t.synonyms, text_list)},
                                  {"attributes", false, schema::into(t.attributes, text_list)}},
                                 true));
  return t;
}

// Null, a blank string and a record with two blank ends all give no range. One open end is fine:
// from "2024-05-01" with to "" keeps only from. The dates are still plain text here; Query::check
// tests their form and order.
std::expected<std::optional<DateRange>, Error> read_range(const Value& v) {
  if (v.is_null()) return std::optional<DateRange>{};
  if (v.is_string() && util::trim(v.get_ref<const std::string&>()).empty()) return std::optional<DateRange>{};
  // Arrays are let through as well as objects, and schema::record deals with both. Other types get
  // their error here, under the name of the struct.
  if (!v.is_object() && !v.is_array()) return std::unexpected(schema::invalid_type(v, "struct DateRange"));
  DateRange r;
  TANDEL_TRY_VOID(schema::record(
      v, "DateRange", {{"from", false, schema::into(r.from, blank_as_none)}, {"to", false, schema::into(r.to, blank_as_none)}},
      true));
  if (!r.from && !r.to) return std::optional<DateRange>{};
  return std::optional<DateRange>(std::move(r));
}

// null or 0 gives none.
std::expected<std::optional<std::uint32_t>, Error> zero_as_none(const Value& v) {
  if (v.is_null()) return std::optional<std::uint32_t>{};
  auto n = tandel_base::json::as<std::uint32_t>(v);
  if (!n) return std::unexpected(std::move(n).error());
  // Has to become none here, because Query::check refuses a rating_min below 1 once one is
  // present.
  if (*n == 0) return std::optional<std::uint32_t>{};
  return std::optional<std::uint32_t>(*n);
}

// A whole number of either sign, or a refusal.
std::expected<std::int64_t, Error> whole(const Value& v) {
  // is_number_integer is also true for unsigned numbers, so this branch must come first. Read
  // directly as a signed number, 9223372036854775808 would turn negative and negative_as_none
  // would drop it; here it is capped at the largest int64 instead.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? std::numeric_limits<std::int64_t>::max()
                                                                                     : static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  // A floating-point number ends here too, even one without a fraction such as 2.0.
  return std::unexpected(schema::invalid_type(v, "i64"));
}

// Needs n to be zero or more: 4294967296 is capped at 4294967295, but -1 would wrap round to that
// same value. Both callers deal with negative numbers first.
std::uint32_t saturate(std::int64_t n) { return n > std::int64_t{u32_max} ? u32_max : static_cast<std::uint32_t>(n); }

// null or a negative number gives none.
std::expected<std::optional<std::uint32_t>, Error> negative_as_none(const Value& v) {
  if (v.is_null()) return std::optional<std::uint32_t>{};
  auto n = TANDEL_TRY(whole(v));
  // Zero is kept, unlike in zero_as_none, because a people_max of 0 is a real filter: photos with
  // nobody in them.
  if (n < 0) return std::optional<std::uint32_t>{};
  return std::optional<std::uint32_t>(saturate(n));
}

// Null and 0 both mean the default. A negative number must not, so it becomes 0, which
// Query::check refuses as below 1: -5 is reported as out of range rather than replaced in silence.
std::expected<std::uint32_t, Error> read_limit(const Value& v) {
  if (v.is_null()) return default_limit;
  auto n = TANDEL_TRY(whole(v));
  if (n == 0) return default_limit;
  if (n < 0) return std::uint32_t{0};  // refused by the check
  return saturate(n);
}

std::expected<bool, Error> null_as_false(const Value& v) {
  if (v.is_null()) return false;
  return schema::boolean(v);
}

// null, a blank or "any" gives none; other words in any ASCII case.
template <class T, std::size_t N>
std::expected<std::optional<T>, Error> any_as_none(const Value& v, const std::array<std::pair<std::string_view, T>, N>& table) {
  if (v.is_null()) return std::optional<T>{};
  if (!v.is_string()) return std::unexpected(schema::invalid_type(v, "a string"));
  auto trimmed = util::trim(v.get_ref<const std::string&>());
  if (trimmed.empty() || util::ascii_iequals(trimmed, "any")) return std::optional<T>{};
  // The table's names are in lower case, so one folded copy is enough for plain comparisons: "
  // Picked " matches "picked".
  auto lower = ascii_lower(trimmed);
  for (const auto& [name, value] : table)
    if (name == lower) return std::optional<T>(value);
  std::string listed;
  for (std::size_t i = 0; i < N; ++i) listed += fmt::format("{}`{}`", i == 0 ? "" : ", ", table[i].first);
  std::string shown;
  // write_string gives a quoted JSON string with its escapes, and the substr below takes off the
  // outer quotes. Odd characters in the model's word thus stay readable inside the backticks. The
  // word appears trimmed and in lower case.
  tandel_base::json::write_string(shown, lower);
  return std::unexpected(Error{fmt::format("unknown variant `{}`, expected one of {}", shown.substr(1, shown.size() - 2), listed)});
}

// "none" is a real filter here, for photos without a flag; it is "any" that means no filter. Both
// "none" and "unflagged" give Flag::Unflagged.
constexpr std::array<std::pair<std::string_view, Flag>, 4> flag_words{
    {{"picked", Flag::Picked}, {"rejected", Flag::Rejected}, {"none", Flag::Unflagged}, {"unflagged", Flag::Unflagged}}};
constexpr std::array<std::pair<std::string_view, Label>, 7> label_words{{{"red", Label::Red},
                                                                          {"yellow", Label::Yellow},
                                                                          {"green", Label::Green},
                                                                          {"blue", Label::Blue},
                                                                          {"purple", Label::Purple},
                                                                          {"gray", Label::None},
                                                                          {"none", Label::None}}};

// Ties each key to a member and to the reader that decides what its null or blank means. Limits
// and conflicts between fields are left to Query::check, so the result is not ready for use on its
// own.
std::expected<Query, Error> read_query(const Value& v) {
  Query q;
  auto terms = [](const Value& x) { return list_or_null<Term>(x, read_term); };
  TANDEL_TRY_VOID(schema::record(
      v, "Query",
      {
          {"all", false, schema::into(q.all, terms)},
          {"any", false, schema::into(q.any, terms)},
          {"none", false, schema::into(q.none, terms)},
          {"text", false, schema::into(q.text, text_list)},
          {"captured", false, schema::into(q.captured, read_range)},
          {"camera", false, schema::into(q.camera, blank_as_none)},
          {"lens", false, schema::into(q.lens, blank_as_none)},
          {"rating_min", false, schema::into(q.rating_min, zero_as_none)},
          {"flag", false, schema::into(q.flag, [](const Value& x) { return any_as_none(x, flag_words); })},
          {"label", false, schema::into(q.label, [](const Value& x) { return any_as_none(x, label_words); })},
          {"keywords", false, schema::into(q.keywords, text_list)},
          {"people_min", false, schema::into(q.people_min, zero_as_none)},
          {"people_max", false, schema::into(q.people_max, negative_as_none)},
          {"has_text", false, schema::into(q.has_text, null_as_false)},
          {"limit", false, schema::into(q.limit, read_limit)},
          {"include_related", false, schema::into(q.include_related, null_as_false)},
          {"place", false, schema::into(q.place, text_list)},
      },
      true));
  return q;
}

std::expected<void, QueryError> fail(std::string message) { return std::unexpected(QueryError(std::move(message))); }

// `name` is the field the terms came from and goes into the messages. A subject made of
// punctuation alone counts as missing, and that is tested before its length.
std::expected<void, QueryError> check_terms(std::string_view name, const std::vector<Term>& terms) {
  if (terms.size() > most_terms) return fail(fmt::format("{} holds at most {} terms", name, most_terms));
  for (const auto& t : terms) {
    if (!has_word(t.subject)) return fail(fmt::format("every term in {} needs a subject", name));
    if (tandel_base::utf8::length(t.subject) > most_chars)
      return fail(fmt::format("{}: a word or phrase is at most {} characters", name, most_chars));
    TANDEL_TRY_VOID(words(name, t.synonyms, most_term_words));
    TANDEL_TRY_VOID(words(name, t.attributes, most_term_words));
  }
  return {};
}

}  // namespace

// Unflagged is written as "none", which flag_words reads back to the same flag.
std::string_view word(Flag flag) {
  switch (flag) {
    case Flag::Picked: return "picked";
    case Flag::Rejected: return "rejected";
    case Flag::Unflagged: return "none";
  }
  return {};
}

// Tells two outcomes apart: a blank name is a known label, None, while an unknown name gives
// nullopt. So " Grey " gives None and "teal" gives nullopt.
std::optional<Label> Label::from_lightroom(std::string_view name) {
  auto t = util::trim(name);
  if (t.empty()) return Label(None);
  for (auto [word, label] : std::array<std::pair<std::string_view, Label>, 8>{{{"gray", None},
                                                                              {"grey", None},
                                                                              {"none", None},
                                                                              {"red", Red},
                                                                              {"yellow", Yellow},
                                                                              {"green", Green},
                                                                              {"blue", Blue},
                                                                              {"purple", Purple}}})
    if (util::ascii_iequals(t, word)) return label;
  return std::nullopt;
}

// None is written as "gray", a word that label_words reads back as None.
std::string_view Label::word() const {
  switch (kind_) {
    case Red: return "red";
    case Yellow: return "yellow";
    case Green: return "green";
    case Blue: return "blue";
    case Purple: return "purple";
    case None: return "gray";
  }
  return {};
}

// Both limits are inclusive. Blank entries pass, so callers that need real words must also use
// has_word.
std::expected<void, QueryError> words(std::string_view name, std::span<const std::string> list, std::size_t most) {
  if (list.size() > most) return fail(fmt::format("{}: at most {} words in a list", name, most));
  for (const auto& entry : list)
    if (tandel_base::utf8::length(entry) > most_chars)
      return fail(fmt::format("{}: a word or phrase is at most {} characters", name, most_chars));
  return {};
}

bool is_day(std::string_view t) {
  // The length test comes first, since the fixed positions read here and below are valid only for
  // ten bytes.
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
  constexpr std::size_t digits[] = {0, 1, 2, 3, 5, 6, 8, 9};
  for (auto i : digits)
    if (t[i] < '0' || t[i] > '9') return false;
  int month = (t[5] - '0') * 10 + (t[6] - '0');
  int day = (t[8] - '0') * 10 + (t[9] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// True once one letter or number of any script turns up, so "½" counts and "?!" does not. ASCII is
// decided without ICU, and U+FFFD, the replacement character, never counts.
bool has_word(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = tandel_base::utf8::next(text, pos);
    if (c < 0x80) {
      if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
      continue;
    }
    const auto u = static_cast<UChar32>(c);
    if (c == 0xFFFD) continue;
    if (u_isUAlphabetic(u)) return true;
    const auto type = u_charType(u);
    if (type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER) return true;
  }
  return false;
}

// A reading error gets a prefix about the schema, while an error from check is passed on with its
// own text.
std::expected<Query, QueryError> Query::from_value(const Value& value) {
  auto read = read_query(value);
  if (!read) return std::unexpected(QueryError("the search query does not fit the schema: " + read.error().message));
  TANDEL_TRY_VOID(read->check());
  return std::move(*read);
}

std::expected<void, QueryError> Query::check() const {
  TANDEL_TRY_VOID(check_terms("all", all));
  TANDEL_TRY_VOID(check_terms("any", any));
  TANDEL_TRY_VOID(check_terms("none", none));
  TANDEL_TRY_VOID(words("text", text, most_list_words));
  TANDEL_TRY_VOID(words("keywords", keywords, most_list_words));
  TANDEL_TRY_VOID(words("place", place, most_list_words));
  // words has covered count and length; this loop adds that an entry needs a letter or a number.
  // Camera and lens need no such test after reading, as blank_as_none has removed blank ones.
  for (const auto* list : {&text, &keywords, &place})
    for (const auto& entry : *list)
      if (!has_word(entry)) return fail("text, keywords and place entries must not be empty");
  // Views the one string as a list of length one, without a copy, so that words can apply the same
  // length limit.
  if (camera) TANDEL_TRY_VOID(words("camera", std::span(&*camera, 1), 1));
  if (lens) TANDEL_TRY_VOID(words("lens", std::span(&*lens, 1), 1));
  if (captured) {
    if (captured->from && !is_day(*captured->from)) return fail("captured.from must be a date as YYYY-MM-DD");
    if (captured->to && !is_day(*captured->to)) return fail("captured.to must be a date as YYYY-MM-DD");
    // Comparing the texts gives date order because is_day has already fixed the width and the zero
    // padding: "2024-09-30" sorts before "2024-10-01". The same day at both ends is allowed.
    if (captured->from && captured->to && *captured->from > *captured->to)
      return fail("captured.from is after captured.to");
  }
  if (rating_min && (*rating_min < 1 || *rating_min > 5)) return fail("rating_min is 0 (none) or 1 to 5");
  if (people_min && people_max && *people_min > *people_max) return fail("people_min is above people_max");
  if (limit < 1 || limit > most_limit) return fail(fmt::format("limit is 1 to {}", most_limit));
  // Optionals count by presence, not by value, so a people_max of 0 is a filter. limit and
  // include_related are left out on purpose of this test: alone, they do not make a query.
  const bool filtered = !keywords.empty() || (captured && (captured->from || captured->to)) || camera || lens ||
                        rating_min || flag || label || people_min || people_max || has_text || !place.empty();
  if (all.empty() && any.empty() && text.empty() && none.empty() && !filtered)
    return fail("the query is empty: give a term in all or any, text, or a filter");
  return {};
}

}  // namespace tandel_core::search
