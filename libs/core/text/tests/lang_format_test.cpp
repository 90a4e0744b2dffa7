// Number, money and date forms of every language.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <limits>

#include "tandel_core/lang/format.hpp"

namespace {

using tandel_core::lang::Language;
namespace format = tandel_core::lang::format;

// Pins the exact text the formatter gives for numbers, percentages, money and dates. One table
// runs the same values through all languages, and the later tests take single rules further: where
// grouping starts, how decimals round, how credits are cut to cents, where the sign goes and how
// dates read. The constants here are the non-ASCII characters the expected texts are built from,
// since they look like a plain space or hyphen in an editor.
constexpr const char* nbsp = "\u00A0";
constexpr const char* nnbsp = "\u202F";
constexpr const char* minus = "\u2212";
constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();

// One language's expected texts. The separator is the one used in long numbers, so Spanish and
// Polish carry one although their 1234 stays whole.
struct Row {
  Language language;
  const char* sep;  // thousands separator; empty where 1234 stays ungrouped
  std::string int_1234, int_12345;
  std::string point;
  std::string percent_50, dollars_1_5, day_2024_03_05;
};

TEST(LangFormat, GoldenTablePerLanguage) {
  const Row rows[] = {
      {Language::En, ",", "1,234", "12,345", ".", "50%", "$1.50", "5 Mar 2024"},
      {Language::De, ".", "1.234", "12.345", ",", "50\u00A0%", "1,50\u00A0$", "5. März 2024"},
      {Language::Es, ".", "1234", "12.345", ",", "50\u00A0%", "1,50\u00A0US$", "5 mar 2024"},
      {Language::Fr, nnbsp, "1\u202F234", "12\u202F345", ",", "50\u202F%", "1,50\u00A0$US", "5 mars 2024"},
      {Language::It, ".", "1.234", "12.345", ",", "50%", "1,50\u00A0USD", "5 mar 2024"},
      {Language::Nl, ".", "1.234", "12.345", ",", "50%", "US$\u00A01,50", "5 mrt 2024"},
      {Language::PtBr, ".", "1.234", "12.345", ",", "50%", "US$\u00A01,50", "5 de mar. de 2024"},
      {Language::Ru, nbsp, "1\u00A0234", "12\u00A0345", ",", "50\u00A0%", "1,50\u00A0$", "5 мар. 2024\u00A0г."},
      {Language::Sv, nbsp, "1\u00A0234", "12\u00A0345", ",", "50\u00A0%", "1,50\u00A0US$", "5 mars 2024"},
      {Language::Nb, nbsp, "1\u00A0234", "12\u00A0345", ",", "50\u00A0%", "USD\u00A01,50", "5. mar. 2024"},
      {Language::Pl, nbsp, "1234", "12\u00A0345", ",", "50%", "1,50\u00A0USD", "5 mar 2024"},
      {Language::Ja, ",", "1,234", "12,345", ".", "50%", "$1.50", "2024年3月5日"},
      {Language::ZhHans, ",", "1,234", "12,345", ".", "50%", "US$1.50", "2024年3月5日"},
      {Language::ZhHant, ",", "1,234", "12,345", ".", "50%", "US$1.50", "2024年3月5日"},
      {Language::Ko, ",", "1,234", "12,345", ".", "50%", "US$1.50", "2024년 3월 5일"},
      {Language::Th, ",", "1,234", "12,345", ".", "50%", "US$1.50", "5 มี.ค. 2567"},
  };
  // A language added without a row here stops the test at once instead of going unchecked.
  ASSERT_EQ(std::size(rows), Language::count);
  for (const Row& r : rows) {
    // Names the language in the failures below, which would otherwise all point at the same lines.
    SCOPED_TRACE(r.language.tag());
    const Language l = r.language;
    EXPECT_EQ(format::integer(l, 0), "0");
    EXPECT_EQ(format::integer(l, 999), "999");
    EXPECT_EQ(format::integer(l, 1234), r.int_1234);
    EXPECT_EQ(format::integer(l, 12345), r.int_12345);
    // The largest unsigned value has 20 digits, so its first group holds two and six separators
    // follow. The repeated {0} puts the row's separator in each gap.
    EXPECT_EQ(format::integer(l, std::numeric_limits<std::uint64_t>::max()),
              fmt::format("18{0}446{0}744{0}073{0}709{0}551{0}615", r.sep));
    // The smallest signed value: its magnitude does not fit the signed type.
    EXPECT_EQ(format::signed_integer(l, int64_min),
              fmt::format("{1}9{0}223{0}372{0}036{0}854{0}775{0}808", r.sep, minus));
    EXPECT_EQ(format::signed_integer(l, -5), fmt::format("{}5", minus));
    // Decimals keep their whole digits together even in languages that write the integer 1234 with
    // a separator.
    EXPECT_EQ(format::decimal(l, 2, -1234.5), fmt::format("{}1234{}50", minus, r.point));
    EXPECT_EQ(format::decimal(l, 0, 1234.5), "1234");  // tie to even, no separator
    EXPECT_EQ(format::percent(l, 50), r.percent_50);
    // Credits count millionths: -9223372036854775808 is -9223372036854.775808, and cutting after
    // two places leaves 77 where rounding would give 78.
    EXPECT_EQ(format::credits(l, int64_min), fmt::format("{}9223372036854{}77", minus, r.point));
    EXPECT_EQ(format::credits(l, 5'000'000), fmt::format("5{}00", r.point));
    EXPECT_EQ(format::dollars(l, 2, 1.5), r.dollars_1_5);
    // Thai dates count years in the Buddhist era, 543 ahead, so 2024 is expected as 2567.
    EXPECT_EQ(format::day(l, {2024, 3, 5}), r.day_2024_03_05);
  }
}

// Spanish and Polish begin grouping at five digits, so 9999 stays whole and 10000 is split, while
// English and French already split 1000. German at 100000 and 1000000 shows that the groups are
// counted from the right and repeat.
TEST(LangFormat, GroupingThresholds) {
  struct Case {
    Language language;
    std::uint64_t n;
    std::string want;
  };
  const Case cases[] = {
      {Language::En, 1000, "1,000"},
      {Language::Es, 1000, "1000"},
      {Language::Es, 9999, "9999"},
      {Language::Es, 10000, "10.000"},
      {Language::Pl, 1000, "1000"},
      {Language::Pl, 10000, "10\u00A0000"},
      {Language::De, 100000, "100.000"},
      {Language::De, 1000000, "1.000.000"},
      {Language::Fr, 1000, "1\u202F000"},
  };
  for (const auto& c : cases) EXPECT_EQ(format::integer(c.language, c.n), c.want) << c.language.tag() << ' ' << c.n;
  EXPECT_EQ(format::signed_integer(Language::En, -1234), fmt::format("{}1,234", minus));
  EXPECT_EQ(format::signed_integer(Language::En, 0), "0");
  // Once past the five-digit threshold, Spanish splits off the leading group too, although it
  // holds a single digit.
  EXPECT_EQ(format::signed_integer(Language::Es, std::numeric_limits<std::int64_t>::max()),
            "9.223.372.036.854.775.807");
  // Percentages take whole percents, not fractions, and group them as integers are grouped.
  EXPECT_EQ(format::percent(Language::En, 12345), "12,345%");
  EXPECT_EQ(format::percent(Language::Fr, 0), "0\u202F%");
}

// Rounding works on the value the double really holds, not on the decimal typed in the source.
// 0.125 is held exactly, so it is a true tie and goes to the even digit, 0.12. 0.005 is held a
// little high, so it is no tie and goes up to 0.01.
TEST(LangFormat, DecimalRoundsTheBinaryValueTiesToEven) {
  struct Case {
    unsigned places;
    double x;
    std::string want;  // in English
  };
  const Case cases[] = {
      {2, 0.125, "0.12"},   // exact tie: even digit
      {2, 0.375, "0.38"},   // exact tie: even digit
      {0, 2.5, "2"},
      {0, 3.5, "4"},
      {0, 0.5, "0"},
      {2, 0.005, "0.01"},   // 0.005 is slightly above the tie in binary
      {2, 1.005, "1.00"},   // and 1.005 slightly below
      {2, -0.004, "0.00"},  // rounds to zero: no sign
      {2, -0.0, "0.00"},
      {2, -0.005, "\u22120.01"},
      {1, 1234.5, "1234.5"},
      {3, 1.0, "1.000"},
      {0, 1e21, "1000000000000000000000"},  // never an exponent
      {2, 123456789.0, "123456789.00"},     // whole digits are not grouped
      {6, 5e-324, "0.000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(format::decimal(Language::En, c.places, c.x), c.want) << c.x;
  EXPECT_EQ(format::decimal(Language::De, 1, 1234.5), "1234,5");
  EXPECT_EQ(format::decimal(Language::De, 0, -7.0), "\u22127");
  // The largest double, about 1.8e308, has 309 whole digits; the point and two decimals add 3. A
  // fixed buffer sized for ordinary numbers would not hold it.
  EXPECT_EQ(format::decimal(Language::En, 2, std::numeric_limits<double>::max()).size(), 309u + 3u);
}

// A cent is 10,000 millionths and what is left over is dropped toward zero: 19999 gives 0.01, and
// -15000 gives one cent below zero, not two. The sign follows the cut amount, so -9999 shows none.
TEST(LangFormat, CreditsTruncateToCents) {
  struct Case {
    std::int64_t micro;
    std::string want;  // in English
  };
  const Case cases[] = {
      {0, "0.00"},
      {1234567, "1.23"},
      {19999, "0.01"},
      {9999, "0.00"},
      {-9999, "0.00"},  // above minus one cent: no sign
      {-10000, "\u22120.01"},
      {-15000, "\u22120.01"},
      {-1'000'000, "\u22121.00"},
      {123'456'789'000'000, "123456789.00"},  // whole dollars are not grouped
      {std::numeric_limits<std::int64_t>::max(), "9223372036854.77"},
  };
  for (const auto& c : cases) EXPECT_EQ(format::credits(Language::En, c.micro), c.want) << c.micro;
  EXPECT_EQ(format::credits(Language::De, 5'000'000), "5,00");
  EXPECT_EQ(format::credits(Language::Fr, -25'500'000), "\u221225,50");
}

// The sign belongs to the number, not to the whole text, so with a leading currency mark it stands
// between mark and digits.
TEST(LangFormat, DollarsPlaceTheSignedAmount) {
  EXPECT_EQ(format::dollars(Language::En, 0, 2.5), "$2");
  EXPECT_EQ(format::dollars(Language::En, 2, -1.5), "$\u22121.50");
  EXPECT_EQ(format::dollars(Language::It, 2, 1.5), "1,50\u00A0USD");
  // The double nearest 0.0125 lies slightly above the tie, so three places give 0,013; a true tie
  // would go to the even 0,012.
  EXPECT_EQ(format::dollars(Language::Nl, 3, 0.0125), "US$\u00A00,013");
  EXPECT_EQ(format::dollars(Language::Ko, 2, 1.5), "US$1.50");
}

// Covers both ends of the year, month names with and without a dot, and years of other than four
// digits: 800 gets no leading zero.
TEST(LangFormat, DaysAcrossTheYear) {
  EXPECT_EQ(format::day(Language::En, {2023, 12, 31}), "31 Dec 2023");
  EXPECT_EQ(format::day(Language::De, {2024, 1, 1}), "1. Jan. 2024");
  EXPECT_EQ(format::day(Language::Pl, {2024, 10, 9}), "9 paź 2024");
  EXPECT_EQ(format::day(Language::Fr, {2024, 8, 15}), "15 août 2024");
  EXPECT_EQ(format::day(Language::Ru, {2024, 5, 9}), "9 мая 2024\u00A0г.");
  EXPECT_EQ(format::day(Language::Th, {1999, 12, 31}), "31 ธ.ค. 2542");
  EXPECT_EQ(format::day(Language::Ja, {2024, 11, 30}), "2024年11月30日");
  EXPECT_EQ(format::day(Language::Ko, {800, 1, 2}), "800년 1월 2일");
  EXPECT_EQ(format::day(Language::En, {12345, 6, 7}), "7 Jun 12345");  // years are not grouped
  // A month outside the calendar does not read past the table.
  EXPECT_EQ(format::day(Language::En, {2024, 13, 1}), "1 13 2024");
}

}  // namespace
