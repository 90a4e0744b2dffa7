// Slider value checks and tone-curve checks.
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_core/curve.hpp"
#include "tandel_core/number_text.hpp"
#include "tandel_core/slider.hpp"

namespace {

namespace curve = tandel_core::curve;
using tandel_core::edit::Problem;
using tandel_core::slider::Seen;
using tandel_core::slider::Slider;

// Every slider built here is called Contrast, which is why that name heads the expected messages
// whatever range is under test. The range text is what a refusal quotes, so it is made from the
// same limits that are checked.
Slider slider(double min, double max, std::uint8_t decimals) {
  Slider s;
  s.name = "Contrast";
  s.range = fmt::format("{} to {}", min, max);
  // The lambda outlives this call inside the slider, so it holds its own copy of decimals. With 2
  // decimals, 0.33 is written as +0.33.
  s.format = [decimals](double v) { return fmt::format("{:+.{}f}", v, decimals); };
  s.min = min;
  s.max = max;
  s.decimals = decimals;
  return s;
}

TEST(Slider, RoundsToItsDecimalsAndNotesIt) {
  const auto two = slider(-5, 5, 2);
  auto r = two.check(0.333);
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->value, 0.33);
  // The note gives the value as typed in plain form, and the rounded one through the slider's own
  // format with its sign.
  EXPECT_EQ(r->note, "Contrast 0.333 was rounded to +0.33");
  r = two.check(0.33);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->note, std::nullopt);
  EXPECT_DOUBLE_EQ(two.check(-0.005)->value, -0.01);  // halves away from zero
}

TEST(Slider, RangeEdgesAfterRounding) {
  const auto whole = slider(-100, 100, 0);
  // The range is tested on the rounded value: 100.4 becomes 100 and passes with a note, while
  // 100.6 becomes 101 and is refused. The refusal quotes the value given, 100.6, and not 101.
  auto in = whole.check(100.4);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->value, 100);
  EXPECT_TRUE(in->note);
  auto out = whole.check(100.6);
  ASSERT_FALSE(out);
  EXPECT_EQ(out.error(), (Problem{"Contrast", "100.6 is outside the allowed range -100 to 100"}));
  EXPECT_TRUE(whole.check(-100));
  // Halves round away from zero, so -100.5 becomes -101 and falls outside.
  EXPECT_FALSE(whole.check(-100.5));
  // Values far beyond any integer type must still end as a refusal, and the message writes 1e20
  // out in full digits without an exponent.
  EXPECT_FALSE(whole.check(1e300));
  EXPECT_EQ(whole.check(1e20).error().message, "100000000000000000000 is outside the allowed range -100 to 100");
}

TEST(Slider, NonNumbersAreRefusedFirst) {
  const auto whole = slider(-100, 100, 0);
  int rule_calls = 0;
  const auto rule = [&](double, double) -> std::optional<std::string> {
    ++rule_calls;
    return "never";
  };
  // Comparisons with NaN are false, so a plain below-or-above range test would let it through.
  // That is why the number check has to come before both the caller's rule and the range, and the
  // counter shows that the rule was not run.
  for (double x : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    auto r = whole.check_with(x, rule);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message, "the value must be a number");
  }
  EXPECT_EQ(rule_calls, 0);
}

TEST(Slider, CallerRuleRunsAfterRoundingAndBeforeTheRange) {
  const auto onoff = slider(0, 1, 0);
  const auto switch_rule = [](double given, double) -> std::optional<std::string> {
    // The rule looks at the value as given. Judged after rounding, 0.5 would have become 1 and
    // passed as "on".
    if (given == 0 || given == 1) return std::nullopt;
    return fmt::format("{} must be 0 (off) or 1 (on)", tandel_core::plain_number(given));
  };
  auto half = onoff.check_with(0.5, switch_rule);
  ASSERT_FALSE(half);
  EXPECT_EQ(half.error(), (Problem{"Contrast", "0.5 must be 0 (off) or 1 (on)"}));
  EXPECT_TRUE(onoff.check_with(1, switch_rule));
  // The rule receives both values, 0.4 and its rounded 0. Returning nothing hands the value on to
  // the range check, where 0 is within 0 to 1.
  auto rounded_seen = onoff.check_with(0.4, [](double given, double rounded) -> std::optional<std::string> {
    EXPECT_EQ(given, 0.4);
    EXPECT_EQ(rounded, 0);
    return std::nullopt;
  });
  EXPECT_TRUE(rounded_seen);
  EXPECT_EQ(onoff.problem("x"), (Problem{"Contrast", "x"}));
  EXPECT_EQ(onoff.problem("x").display(), "Contrast: x");
}

TEST(Seen, RemembersNamesExactly) {
  Seen seen;
  // The order of these calls matters, since each one also records its name. The lower-case
  // spelling is a different name, so it is the third call that reports a repeat.
  EXPECT_EQ(seen.first("Exposure2012"), std::nullopt);
  EXPECT_EQ(seen.first("exposure2012"), std::nullopt);
  EXPECT_EQ(seen.first("Exposure2012"), (Problem{"Exposure2012", "given more than once in this batch"}));
}

TEST(Channel, Parse) {
  // Blanks and case are ignored, and both RGB and Luminance mean the master curve. A near miss
  // such as "luminosity" gives no channel.
  EXPECT_EQ(curve::Channel::parse("  RGB "), curve::Channel::Master);
  EXPECT_EQ(curve::Channel::parse("Luminance"), curve::Channel::Master);
  EXPECT_EQ(curve::Channel::parse("blue"), curve::Channel::Blue);
  EXPECT_EQ(curve::Channel::parse("luminosity"), std::nullopt);
  EXPECT_EQ(curve::Channel::parse(""), std::nullopt);
}

TEST(Curve, ValidateTable) {
  using P = std::vector<curve::Requested>;
  struct Case {
    P points;
    const char* error;  // null: accepted
  };
  const double nan = std::nan("");
  P sixteen, seventeen;
  // The first sixteen points go to one list and the last, (160, 160), to the other. The insert
  // below then puts the sixteen in front of it, so x still rises and the number of points is the
  // one thing wrong.
  for (int i = 0; i < 17; ++i) (i < 16 ? sixteen : seventeen).push_back({i * 10.0, i * 10.0});
  seventeen.insert(seventeen.begin(), sixteen.begin(), sixteen.end());
  // The range is checked on the values as given, so 255.4 is refused although it would round to
  // 255. It is also reported before the order: (-1, 20) after (0, 0) breaks both rules. The order
  // message shows rounded points, so 10.4 and 10.2 both appear as 10.
  const Case cases[] = {
      {{{0, 0}}, "a curve needs at least 2 points (the linear curve is (0,0) (255,255))"},
      {seventeen, "a curve can have at most 16 points; got 17"},
      {sixteen, nullptr},
      {{{0, 0}, {nan, 3}}, "curve points must be numbers"},
      {{{0, 0}, {-1, 20}, {0, 30}}, "point (-1, 20) is outside 0–255; both coordinates must be in 0–255"},
      {{{0, 0}, {10.4, 20}, {10.2, 30}},
       "x must strictly increase from point to point; (10, 20) is followed by (10, 30)"},
      {{{0, 0}, {255.4, 255}}, "point (255.4, 255) is outside 0–255; both coordinates must be in 0–255"},
  };
  for (const auto& c : cases) {
    auto r = curve::validate(c.points);
    if (c.error == nullptr) {
      // GoogleTest evaluates the streamed text on failure alone, so error() is not read from an
      // accepted curve.
      EXPECT_TRUE(r) << r.error();
    } else {
      ASSERT_FALSE(r) << c.error;
      EXPECT_EQ(r.error(), c.error);
    }
  }
  // 127.6 becomes 128 and 130.2 becomes 130, and the flag tells the caller that the points are not
  // quite those asked for.
  auto rounded = curve::validate(P{{0, 0}, {127.6, 130.2}, {255, 255}});
  ASSERT_TRUE(rounded);
  EXPECT_TRUE(rounded->rounded);
  EXPECT_EQ(curve::describe(rounded->points), "(0,0) (128,130) (255,255)");
  auto exact = curve::validate(P{{0, 0}, {255, 255}});
  ASSERT_TRUE(exact);
  EXPECT_FALSE(exact->rounded);
}

TEST(Curve, FromDumpAndBack) {
  using tandel_base::json::Value;
  using V = std::vector<curve::Point>;
  EXPECT_EQ(curve::from_dump(Value::parse("[0,0,255,255]")), (V{{0, 0}, {255, 255}}));
  EXPECT_EQ(curve::from_dump(Value::parse("[0.5,0,255,255]")), (V{{1, 0}, {255, 255}}));
  // Reading a dump applies no 0 to 255 limit: -0.5 rounds to -1 and -2 stays. Numbers too large
  // for a signed 64-bit integer, here 1e300 and the largest unsigned one, stop at INT64_MAX.
  EXPECT_EQ(curve::from_dump(Value::parse("[-0.5,-2,1e300,18446744073709551615]")),
            (V{{-1, -2}, {INT64_MAX, INT64_MAX}}));
  // An empty list is a curve without points. An odd count, a non-number or something that is not a
  // list gives no curve at all.
  EXPECT_EQ(curve::from_dump(Value::parse("[]")), V{});
  EXPECT_EQ(curve::from_dump(Value::parse("[0,0,255]")), std::nullopt);
  EXPECT_EQ(curve::from_dump(Value::parse(R"([0,"a",255,255])")), std::nullopt);
  EXPECT_EQ(curve::from_dump(Value::parse("{}")), std::nullopt);
  const auto back = curve::to_dump(V{{0, 0}, {128, 140}});
  EXPECT_EQ(tandel_base::json::dump(back), "[0,0,128,140]");
  EXPECT_TRUE(back[0].is_number_integer());
}

TEST(NumberText, PlainNumbersAndSaturation) {
  EXPECT_EQ(tandel_core::plain_number(100.6), "100.6");
  EXPECT_EQ(tandel_core::plain_number(50.0), "50");
  EXPECT_EQ(tandel_core::plain_number(-0.0), "0");
  EXPECT_EQ(tandel_core::plain_number(1e-7), "0.0000001");
  // Converting NaN or an out-of-range double straight to an integer is undefined in C++, so NaN is
  // mapped to 0 and large values to the nearest limit.
  EXPECT_EQ(tandel_core::round_saturating(std::nan("")), 0);
  EXPECT_EQ(tandel_core::round_saturating(-1e300), INT64_MIN);
  EXPECT_EQ(tandel_core::round_saturating(2.5), 3);
  EXPECT_EQ(tandel_core::round_saturating(-2.5), -3);
}

}  // namespace
