// The pieces of the one error style: a component's text error and mapping an
// error on its way up.
#include <gtest/gtest.h>

#include <expected>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "tandel_base/text_error.hpp"
#include "tandel_base/try.hpp"

namespace {

// Declared only and never defined: each tag just makes its TextError a type of its own.
struct ParseTag;
struct OtherTag;
using ParseError = tandel_base::TextError<ParseTag>;
using OtherError = tandel_base::TextError<OtherTag>;

std::expected<int, ParseError> digit(char c) {
  // The text becomes a ParseError by implicit conversion from the string.
  if (c < '0' || c > '9') return std::unexpected(fmt::format("`{}` is not a digit", c));
  return c - '0';
}

struct Wrapped {
  std::string why;
};
// Takes the bare error, not the expected, which is the shape `map_error` calls.
Wrapped wrap(ParseError e) { return Wrapped{"wrapped: " + e.text()}; }

std::expected<int, Wrapped> sum(char a, char b) {
  // The error is mapped before the try because `sum` returns Wrapped, not ParseError. A failure
  // leaves `sum` here, so the second digit is then never looked at.
  const int x = TANDEL_TRY(tandel_base::map_error(digit(a), wrap));
  const int y = TANDEL_TRY(tandel_base::map_error(digit(b), wrap));
  return x + y;
}

std::expected<void, ParseError> check(char c) {
  // Drops the digit and passes on only the error, whose type already matches.
  TANDEL_TRY_VOID(digit(c));
  return {};
}

TEST(TextError, ComparesShowsAndFormatsAsItsText) {
  const auto bad = digit('x');
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error(), "`x` is not a digit");
  EXPECT_EQ(bad.error(), std::string("`x` is not a digit"));
  EXPECT_NE(bad.error(), "x");
  EXPECT_EQ(bad.error(), ParseError("`x` is not a digit"));
  EXPECT_EQ(bad.error().message(), bad.error().text());
  EXPECT_EQ(fmt::format("[{}]", bad.error()), "[`x` is not a digit]");
  std::ostringstream shown;
  shown << bad.error();
  EXPECT_EQ(shown.str(), "`x` is not a digit");
  // Both types are built from text, yet one must not turn into the other without a mapping in
  // between.
  static_assert(!std::is_convertible_v<ParseError, OtherError>, "components' errors do not mix");
}

TEST(MapError, MapsOnlyTheErrorAndTryReturnsEarly) {
  EXPECT_EQ(sum('2', '3'), 5);
  const auto first = sum('a', '3');
  ASSERT_FALSE(first);
  EXPECT_EQ(first.error().why, "wrapped: `a` is not a digit");
  const auto second = sum('1', 'b');
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error().why, "wrapped: `b` is not a digit");

  EXPECT_TRUE(check('7'));
  EXPECT_EQ(check('?').error(), "`?` is not a digit");
  // The void case has no value to carry over, so `wrap` must not be needed for it.
  const auto nothing = tandel_base::map_error(std::expected<void, ParseError>{}, wrap);
  EXPECT_TRUE(nothing);
}

}  // namespace
