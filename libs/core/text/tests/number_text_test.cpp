// The one plain-number writer, in both styles its callers' texts rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "tandel_core/number_text.hpp"

namespace {

using tandel_core::NumberStyle;
using tandel_core::plain_number;

// Checks the plain-number writer in its two styles. A table sets the expected texts side by side,
// with the rows where the styles part at its end, and a second test requires that the text of
// either style reads back as the same double without an exponent.
struct Case {
  double value;
  std::string settings;
  std::string figures;
};

// The double nearest 1e23 is exactly 99999999999999991611392. The settings style writes that value
// out, while the figures style writes the short form filled up with zeros; both read back as the
// same double.
TEST(PlainNumber, StylesAgreeOnOrdinaryNumbersAndDifferOnlyWhereTheirTextsDo) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {1, "1", "1"},
      {50.0, "50", "50"},
      {-2.5, "-2.5", "-2.5"},
      {0.1, "0.1", "0.1"},
      {1e-7, "0.0000001", "0.0000001"},
      {-1.5e-9, "-0.0000000015", "-0.0000000015"},
      {1e16, "10000000000000000", "10000000000000000"},
      {inf, "inf", "inf"},
      {-inf, "-inf", "-inf"},
      // Where they differ: each keeps its own.
      {0.0, "0", "0"},
      {-0.0, "0", "-0"},
      {nan, "nan", "NaN"},
      {1e23, "99999999999999991611392", "100000000000000000000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plain_number(c.value, NumberStyle::settings), c.settings) << c.settings;
    EXPECT_EQ(plain_number(c.value, NumberStyle::figures), c.figures) << c.figures;
  }
  EXPECT_EQ(plain_number(1e23), "99999999999999991611392");  // settings is the default
}

TEST(PlainNumber, EveryFormReadsBackAsTheSameValue) {
  for (double v : {1e-300, 123456789.125, 3.0e21, -7.25e-5, 0.3, 1.7976931348623157e308}) {
    for (auto style : {NumberStyle::settings, NumberStyle::figures}) {
      const std::string text = plain_number(v, style);
      EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
      // Exact equality is intended: a text one digit too short would read back as a neighbouring
      // double.
      EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
    }
  }
}

}  // namespace
