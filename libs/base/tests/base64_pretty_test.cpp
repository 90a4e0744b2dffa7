/*
 * Checks base64 coding in both directions and the exact text of the indented JSON writer. The
 * base64 cases pair round trips with a table of accepted and refused spellings. The JSON cases
 * compare whole strings, so a change in key order, spacing or number format fails them.
 */
#include <gtest/gtest.h>

#include "tandel_base/base64.hpp"
#include "tandel_base/json.hpp"

namespace {

namespace b64 = tandel_base::base64;
namespace json = tandel_base::json;

TEST(Base64, RoundTripsEveryTailLength) {
  // Lengths 0 to 6 cover each remainder modulo 3, hence no, one or two padding characters. The
  // last string needs its explicit length because it starts with a NUL byte.
  for (const std::string& s : std::initializer_list<std::string>{"", "f", "fo", "foo", "foob", "fooba", "foobar", std::string("\0\xff\x10", 3)}) {
    const auto back = b64::decode(b64::encode(s));
    ASSERT_TRUE(back) << s;
    EXPECT_EQ(*back, s);
  }
  EXPECT_EQ(b64::encode("foobar"), "Zm9vYmFy");
  EXPECT_EQ(b64::encode("fo"), "Zm8=");
}

TEST(Base64, StrictDecoding) {
  struct Case {
    std::string text;
    bool ok;
  };
  const Case cases[] = {
      {"Zm8=", true},
      {" \tZm8=\r\n", true},   // only surrounding white space is ignored
      {"Zm 8=", false},        // inside: refused
      {"Zm8", false},          // padding required
      {"Zg", false},
      {"Zm9=", false},         // unused bits set: a second spelling of "fo"
      {"Zh==", false},
      {"-_8=", false},         // URL-safe alphabet
      {"Zm8=Zm8=", false},     // padding in the middle
      {"Z===", false},
      {"====", false},
      {"", true},
  };
  // The quotes around the printed text make white space visible in a failure message.
  for (const auto& c : cases) EXPECT_EQ(b64::decode(c.text).has_value(), c.ok) << '"' << c.text << '"';
}

// The journal's goldens: the same bytes from the shared writer.
TEST(JsonPretty, JournalShape) {
  // The keys are deliberately out of order here, as the expected text has them sorted at each
  // level.
  const auto v = json::parse(
      R"({"uuid":"AB-12","next":3,"steps":[{"n":1,"sent":{"Exposure2012":0.5,"Contrast2012":20,"Look":{"Name":"Adobe Color","Parameters":{}}},"after":null,"list":[]}]})");
  ASSERT_TRUE(v);
  EXPECT_EQ(json::pretty(*v), R"({
  "next": 3,
  "steps": [
    {
      "after": null,
      "list": [],
      "n": 1,
      "sent": {
        "Contrast2012": 20,
        "Exposure2012": 0.5,
        "Look": {
          "Name": "Adobe Color",
          "Parameters": {}
        }
      }
    }
  ],
  "uuid": "AB-12"
})");
}

TEST(JsonPretty, OrderedKeepsInsertionOrderAndIndentOffset) {
  nlohmann::ordered_json o;
  o["z"] = "é\"\n";
  o["a"] = nlohmann::ordered_json::object();
  // A list of string-first pairs becomes an object; 1.0 must keep its ".0".
  o["m"] = {{"y", -1}, {"b", 1.0}, {"t", true}};
  EXPECT_EQ(json::pretty(o), "{\n  \"z\": \"é\\\"\\n\",\n  \"a\": {},\n  \"m\": {\n    \"y\": -1,\n    \"b\": 1.0,\n    \"t\": true\n  }\n}");
  std::string out;
  // The indent of 2 shows on the items, at four spaces, and on the closing bracket, but not before
  // the opening one.
  json::pretty_to(out, json::Value::array({1, 2}), 2);
  EXPECT_EQ(out, "[\n    1,\n    2\n  ]");
}

}  // namespace
