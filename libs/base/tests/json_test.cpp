/*
 * Pins down the JSON layer from text to typed records and back. Texts go through the strict
 * parser, whose refusals are compared word for word with their line and column, and accepted
 * values are then compared, dumped, or read as C++ types. The typed readers work on values already
 * parsed, so their messages carry no position, while parse errors gain one through `display`. The
 * record tests run the whole chain: parse, view as an object, check the field names, then read the
 * fields.
 */
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"

namespace json = tandel_base::json;

namespace {

// Gives "ok" for an accepted text, so a case that should have been refused shows up as an ordinary
// mismatch with its expected error.
std::string parse_error(std::string_view text) {
  auto r = json::parse(text);
  return r ? std::string("ok") : r.error().display();
}

}  // namespace

TEST(JsonParse, RefusalsCarryTheirTextAndPlace) {
  struct Case {
    std::string_view text;
    std::string_view error;
  };
  // Lines and columns count from 1. In `{"a":1,"a":2}` the second key's opening quote is the 8th
  // byte, hence column 8. Input that ends too early is placed one past its last byte: `[1,2` has
  // four, so column 5. A number out of range is placed at its start instead, so `1e999` gives
  // column 1.
  const Case cases[] = {
      {"", "EOF while parsing a value at line 1 column 1"},
      {"  ", "EOF while parsing a value at line 1 column 3"},
      {"{\"a\":1,\"a\":2}", "duplicate field `a` at line 1 column 8"},
      {"{\"a\":1}\n x", "trailing characters at line 2 column 2"},
      {"[1,2", "EOF while parsing a list at line 1 column 5"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
      {"01", "invalid number at line 1 column 2"},
      {"-", "EOF while parsing a value at line 1 column 2"},
      {"1.", "EOF while parsing a value at line 1 column 3"},
      {"1e", "EOF while parsing a value at line 1 column 3"},
      {"1e999", "number out of range at line 1 column 1"},
      {"tru", "EOF while parsing a value at line 1 column 4"},
      {"trux", "expected ident at line 1 column 4"},
      {"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"\"\\x\"", "invalid escape at line 1 column 3"},
      {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 2"},
      {"\"\\ud800\"", "unexpected end of hex escape at line 1 column 8"},
      {"\"\xff\"", "invalid unicode code point at line 1 column 2"},
      {"\"\xed\xa0\x80\"", "invalid unicode code point at line 1 column 2"},
      {"\"abc", "EOF while parsing a string at line 1 column 5"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_error(c.text), c.error) << c.text;
}

TEST(JsonParse, DepthLimitIs128) {
  // Builds n opening and n closing brackets. With 129 of them the error falls on the 129th opening
  // bracket, the first one past the limit, so the column equals the depth.
  const auto nested = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
  EXPECT_TRUE(json::parse(nested(128)).has_value());
  EXPECT_EQ(parse_error(nested(129)), "recursion limit exceeded at line 1 column 129");
  // Far past the limit must not exhaust the stack.
  EXPECT_FALSE(json::parse(std::string(100000, '[')).has_value());
}

TEST(JsonParse, NumbersKeepTheirKind) {
  // The second number is the largest unsigned 64-bit value and the fourth is one more, so it can
  // only be kept as a float. The third is the smallest signed value.
  auto v = json::parse(R"([0, 18446744073709551615, -9223372036854775808, 18446744073709551616, 1.0, -0.0, 1e-400])");
  ASSERT_TRUE(v) << v.error().display();
  const auto& a = *v;
  EXPECT_TRUE(a[0].is_number_unsigned());
  EXPECT_EQ(a[1].get<std::uint64_t>(), UINT64_MAX);
  EXPECT_TRUE(a[2].is_number_integer());
  EXPECT_EQ(a[2].get<std::int64_t>(), INT64_MIN);
  EXPECT_TRUE(a[3].is_number_float());  // beyond 64 bits
  EXPECT_TRUE(a[4].is_number_float());
  EXPECT_TRUE(a[6].is_number_float());
  // Too small for a double, it becomes zero and is accepted, whereas the too large `1e999` is
  // refused.
  EXPECT_EQ(a[6].get<double>(), 0.0);
}

TEST(JsonParse, StringsAndEscapes) {
  auto v = json::parse(R"("a\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00 ü")");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->get<std::string>(), "a\"\\/\b\f\n\r\t\u00e9\U0001F600 \u00fc");
}

TEST(JsonParse, DuplicatesMayBeAllowed) {
  auto v = json::parse(R"({"a":1,"a":2})", {.allow_duplicates = true});
  ASSERT_TRUE(v);
  // The later value replaces the earlier one.
  EXPECT_EQ((*v)["a"], 2);
}

TEST(JsonEqual, WholeNumbersAreNeverFloats) {
  // Dereferences without a check, so it may be given only text that parses.
  const auto p = [](std::string_view t) { return *json::parse(t); };
  EXPECT_FALSE(json::equal(p("1"), p("1.0")));
  EXPECT_TRUE(json::equal(p("1"), json::Value(1)));  // signed 1 and unsigned 1
  // As 64-bit patterns the two are the same, so the comparison has to take the sign into account.
  EXPECT_FALSE(json::equal(p("-1"), json::Value(UINT64_MAX)));
  EXPECT_TRUE(json::equal(p(R"({"a":[1,{"b":null}]})"), p(R"({ "a" : [ 1 , { "b" : null } ] })")));
  EXPECT_FALSE(json::equal(p(R"({"a":[1]})"), p(R"({"a":[1.0]})")));
  EXPECT_FALSE(json::equal(p(R"({"a":1})"), p(R"({"b":1})")));
}

TEST(JsonWrite, CompactByteOrderedAndSafe) {
  auto v = json::parse(R"({"b":1,"a":[true,null,-2,1.5,2.0],"é":"x\u0001\"","B":{}})");
  ASSERT_TRUE(v);
  // Keys come out in byte order, not input order: B (0x42), a (0x61), b (0x62), then é, which
  // starts with 0xC3. `2.0` keeps its fraction, since written as `2` it would read back as a whole
  // number and no longer be equal.
  EXPECT_EQ(json::dump(*v), "{\"B\":{},\"a\":[true,null,-2,1.5,2.0],\"b\":1,\"\xC3\xA9\":\"x\\u0001\\\"\"}");
  // The stray byte is written as U+FFFD, so the output stays valid UTF-8.
  EXPECT_EQ(json::dump(json::Value(std::string("bad\xff"))), "\"bad\xEF\xBF\xBD\"");
  // JSON has no way to write a NaN.
  EXPECT_EQ(json::dump(json::Value(std::nan(""))), "null");
  // What the writer writes, the reader reads back equal.
  auto back = json::parse(json::dump(*v));
  ASSERT_TRUE(back);
  EXPECT_TRUE(json::equal(*back, *v));
}

TEST(JsonWrite, WriterKeepsTheCallersOrder) {
  std::string out;
  json::Writer w(out);
  // The writer puts in the commas and colons itself and appends to `out`. Unlike `dump`, it does
  // not sort: z stays ahead of a.
  w.begin_object().member("z", 1).member("a", "x").key("list").begin_array().put(true).put(-3).put(0.5).end_array();
  w.key("o").begin_object().end_object().end_object();
  EXPECT_EQ(out, R"({"z":1,"a":"x","list":[true,-3,0.5],"o":{}})");
}

TEST(JsonRead, TypedErrorTexts) {
  const auto p = [](std::string_view t) { return *json::parse(t); };
  struct Case {
    std::string error;
    std::string expected;
  };
  // Every read here must fail, because `error()` is taken without a check. A whole number outside
  // the range is an invalid value (4294967296 is one past the u32 maximum), while a fraction is
  // already the wrong type.
  const Case cases[] = {
      {json::as<std::uint32_t>(p("4294967296")).error().message, "invalid value: integer `4294967296`, expected u32"},
      {json::as<std::uint32_t>(p("-1")).error().message, "invalid value: integer `-1`, expected u32"},
      {json::as<std::uint32_t>(p("1.5")).error().message, "invalid type: floating point `1.5`, expected u32"},
      {json::as<std::int64_t>(p("\"x\"")).error().message, "invalid type: string \"x\", expected i64"},
      {json::as<std::string>(p("null")).error().message, "invalid type: unit value, expected a string"},
      {json::as<std::string>(p("true")).error().message, "invalid type: boolean `true`, expected a string"},
      {json::as<bool>(p("[]")).error().message, "invalid type: sequence, expected a boolean"},
      {json::as<double>(p("{}")).error().message, "invalid type: map, expected f64"},
      {json::missing_field("ok").message, "missing field `ok`"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error, c.expected);
  EXPECT_EQ(*json::as<std::uint32_t>(p("4294967295")), 4294967295u);
  // A whole number may be read as a float, though not the other way round.
  EXPECT_EQ(*json::as<double>(p("3")), 3.0);
}

namespace {
struct Point {
  std::int32_t x = 0;
  std::optional<std::string> label;
};

// Each step returns its error at once, so the order decides which one is reported: a repeated key
// fails in the parse, then a non-object, then an unknown field, and only then a missing or
// mistyped one.
std::expected<Point, json::Error> read_point(std::string_view text) {
  const auto value = TANDEL_TRY(json::parse(text));
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct Point"));
  // `note` is allowed but not read, so a text may carry it without effect.
  TANDEL_TRY_VOID(obj.only({"x", "label", "note"}));
  Point p;
  p.x = TANDEL_TRY(obj.required<std::int32_t>("x"));
  p.label = TANDEL_TRY(obj.optional<std::string>("label"));
  return p;
}
}  // namespace

TEST(JsonRead, RecordsThroughObject) {
  EXPECT_EQ(read_point(R"({"x":3})")->x, 3);
  EXPECT_EQ(read_point(R"({"x":3,"label":"a"})")->label, "a");
  // An explicit null counts as no label, not as a type error.
  EXPECT_EQ(read_point(R"({"x":3,"label":null})")->label, std::nullopt);
  EXPECT_EQ(read_point(R"({})").error().message, "missing field `x`");
  EXPECT_EQ(read_point(R"({"x":1,"y":2})").error().message,
            "unknown field `y`, expected one of `x`, `label`, `note`");
  EXPECT_EQ(read_point(R"([1])").error().message, "invalid type: sequence, expected struct Point");
  // The parser refuses this before any field is read, so the error has a place to show.
  EXPECT_EQ(read_point(R"({"x":1,"x":1})").error().display(), "duplicate field `x` at line 1 column 8");
}
