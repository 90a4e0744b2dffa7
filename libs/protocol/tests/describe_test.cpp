// The thumbnail description: strict reading, the limits at their edges, the
// writer's escaping, and write-then-read.
#include <gtest/gtest.h>

#include <functional>

#include "tandel_base/json.hpp"
#include "tandel_protocol/describe.hpp"

namespace tandel_protocol::describe {
namespace {

namespace json = tandel_base::json;

// The base for the tests below. It passes check as it stands, so a test that changes one part
// knows which part caused the result.
Description valid() {
  Description d;
  d.caption = "A dog on a beach";
  d.subjects = {Subject{"dog", {"brown"}, 1}};
  d.scene = {"beach"};
  d.people = People{2, {"children"}};
  d.activities = {"running"};
  d.text = {"EXIT"};
  d.style = {"candid"};
  d.time_of_day = TimeOfDay::GoldenHour;
  d.weather = Weather::PartlyCloudy;
  d.terms = {"sea"};
  return d;
}

// The count is of copies, not bytes: 300 copies of a four-byte character make 1200 bytes.
std::string repeat(std::string_view s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

// Turns the outcome into one string, "ok" or the part named by the error, so that passing and
// failing cases fit the same table.
std::string result_of(const Description& d) {
  auto r = d.check();
  return r ? std::string("ok") : std::string(r.error().part);
}

// Limits are tried at the last accepted value and, for most, one past it. Some cases break several
// rules at once to pin the order of the checks: eleven subjects with blank names and huge counts
// must be reported as "subjects", so the list's length is tested before its entries.
TEST(DescriptionCheck, LimitsAtEachBoundary) {
  struct Case {
    std::string name;
    std::function<void(Description&)> change;
    std::string want;
  };
  const std::vector<std::string> ten(10, "x"), eleven(11, "x");
  // Lengths are counted in characters, so 300 four-byte ones pass, and spaces around a full
  // caption count towards its limit. Blank means blank by Unicode, which takes in the ideographic
  // and no-break spaces.
  const std::vector<Case> cases{
      {"valid", [](auto&) {}, "ok"},
      {"caption 300", [](auto& d) { d.caption = std::string(300, 'c'); }, "ok"},
      {"caption 301", [](auto& d) { d.caption = std::string(301, 'c'); }, "the caption"},
      {"caption 300 with spaces around", [](auto& d) { d.caption = " " + std::string(300, 'c') + " "; }, "the caption"},
      {"caption of 300 four-byte characters", [](auto& d) { d.caption = repeat("\xF0\x9F\x98\x80", 300); }, "ok"},
      {"caption blank by Unicode", [](auto& d) { d.caption = " \t\xE3\x80\x80\xC2\xA0"; }, "the caption"},
      {"caption blank beats the rest", [](auto& d) { d.caption = "  ", d.people.count = 10001; }, "the caption"},
      {"10 subjects", [](auto& d) { d.subjects.assign(10, Subject{"s", {}, 0}); }, "ok"},
      {"11 subjects", [](auto& d) { d.subjects.assign(11, Subject{"", {}, 99999}); }, "subjects"},
      {"blank name in the second", [](auto& d) { d.subjects.assign(10, Subject{"s", {}, 0}), d.subjects[1].name = " "; },
       "a subject's name"},
      {"name 64", [](auto& d) { d.subjects[0].name = std::string(64, 'n'); }, "ok"},
      {"name 65", [](auto& d) { d.subjects[0].name = std::string(65, 'n'); }, "a subject's name"},
      {"7 attributes", [](auto& d) { d.subjects[0].attributes.assign(7, "a"); }, "a subject's attributes"},
      {"attribute of 65", [](auto& d) { d.subjects[0].attributes = {std::string(65, 'a')}; }, "a subject's attributes"},
      {"count 10000", [](auto& d) { d.subjects[0].count = 10000; }, "ok"},
      {"count 10001", [](auto& d) { d.subjects[0].count = 10001; }, "a subject's count"},
      {"people 10001 before scene", [](auto& d) { d.people.count = 10001, d.scene.assign(9, "s"); }, "people.count"},
      {"9 scene", [](auto& d) { d.scene.assign(9, "s"); }, "scene"},
      {"blank described", [](auto& d) { d.people.described = {""}; }, "people.described"},
      {"9 activities", [](auto& d) { d.activities.assign(9, "a"); }, "activities"},
      {"text 120", [](auto& d) { d.text = {std::string(120, 't')}; }, "ok"},
      {"text 121", [](auto& d) { d.text = {std::string(121, 't')}; }, "text"},
      {"13 texts", [](auto& d) { d.text.assign(13, "t"); }, "text"},
      {"9 styles", [](auto& d) { d.style.assign(9, "s"); }, "style"},
      {"20 terms", [](auto& d) { d.terms.assign(20, "t"); }, "ok"},
      {"21 terms", [](auto& d) { d.terms.assign(21, "t"); }, "terms"},
      {"empty lists", [](auto& d) { d.subjects.clear(), d.scene.clear(), d.terms.clear(), d.people = People{}; }, "ok"},
      // Every list full of long four-byte words: within every count limit, past 12000 bytes.
      {"JSON past 12000 bytes",
       [](auto& d) {
         // The caption gives 1200 bytes, the terms 20 * 256 = 5120 and the three lists of eight
         // 2048 each. That is 12464 bytes before any quotes or member names, so only the total
         // size can fail.
         d.caption = repeat("\xF0\x9F\x98\x80", 300);
         d.terms.assign(20, repeat("\xF0\x9F\x98\x80", 64));
         d.scene.assign(8, repeat("\xF0\x9F\x98\x80", 64));
         d.style.assign(8, repeat("\xF0\x9F\x98\x80", 64));
         d.activities.assign(8, repeat("\xF0\x9F\x98\x80", 64));
       },
       "its JSON's size"},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh description, so no change leaks into the next one.
    Description d = valid();
    c.change(d);
    EXPECT_EQ(result_of(d), c.want) << c.name;
  }
}

TEST(DescriptionCheck, SizeLimitIsInclusive) {
  // Bulk of two-byte words within every count limit, then the caption tunes
  // the size to the byte.
  Description d = valid();
  // A caption of one byte holds the place, and the sum further down counts on that single byte.
  d.caption = "c";
  // Ten subjects open ten attribute lists of six entries, 60 more places to fill. Without them the
  // text and terms alone could not come near 12000 bytes.
  d.subjects.assign(10, Subject{"s", {}, 0});
  struct Fill {
    std::vector<std::string>* list;
    std::size_t most;
    std::size_t chars;
  };
  // The fills point at lists inside d, so d.subjects must already have its final size here.
  // Resizing it later could leave the attribute pointers dangling.
  std::vector<Fill> fills{{&d.text, 12, 120}, {&d.terms, 20, 64}};
  for (auto& s : d.subjects) fills.push_back({&s.attributes, 6, 64});
  // Clearing empties the lists but leaves the vectors in place, so the pointers taken above still
  // hold.
  d.terms.clear();
  d.text.clear();
  // A word costs two bytes a character, and the 10 more than covers its quotes and comma. Each
  // list is filled until it is full or the next word could pass 11850, which leaves at least 150
  // bytes for the caption to make up.
  for (const auto& f : fills)
    while (f.list->size() < f.most && d.to_json().size() + 2 * f.chars + 10 <= 11850)
      f.list->push_back(repeat("\xC3\xA9", f.chars));
  const std::size_t size = d.to_json().size();
  // The smallest word is reckoned at 138 bytes, so filling stops above 11712. A size over 11710
  // also keeps the caption needed below its own limit of 300.
  ASSERT_GT(size, 11710u);
  // The 1 is the placeholder caption being replaced. At a size of 11800 the new caption has 201
  // characters, which adds 200 bytes and lands on 12000.
  d.caption = std::string(1 + 12000 - size, 'c');
  ASSERT_EQ(d.to_json().size(), 12000u);
  EXPECT_EQ(result_of(d), "ok");
  d.caption += "c";
  // Shows that the caption is still within its own limit, so the refusal that follows can only
  // come from the size.
  ASSERT_LE(d.caption.size(), 300u);
  EXPECT_EQ(result_of(d), "its JSON's size");
}

// Each case makes one change to a good document. All must give the unreadable error, which is kept
// apart from the one for a value that reads well but breaks a limit.
TEST(DescriptionRead, UnreadableValues) {
  const std::string good = valid().to_json();
  // Parses the good text again on each call, so a case gets its own copy and edits do not add up.
  auto with = [&](const std::function<void(json::Value&)>& f) {
    auto v = *json::parse(good);
    f(v);
    return v;
  };
  const std::vector<std::pair<std::string, json::Value>> cases{
      {"no terms", with([](auto& v) { v.erase("terms"); })},
      {"terms null", with([](auto& v) { v["terms"] = nullptr; })},
      {"one more member", with([](auto& v) { v["extra"] = 1; })},
      {"time of day capitalised", with([](auto& v) { v["time_of_day"] = "Dawn"; })},
      {"time of day outside its list", with([](auto& v) { v["time_of_day"] = "noon"; })},
      {"weather cloudy", with([](auto& v) { v["weather"] = "cloudy"; })},
      {"count negative", with([](auto& v) { v["people"]["count"] = -1; })},
      {"count past 32 bits", with([](auto& v) { v["people"]["count"] = 4294967296u; })},
      {"count a fraction", with([](auto& v) { v["people"]["count"] = 1.0; })},
      {"subject with an extra member", with([](auto& v) { v["subjects"][0]["x"] = 1; })},
      {"subject without count", with([](auto& v) { v["subjects"][0].erase("count"); })},
      {"a term a number", with([](auto& v) { v["terms"][0] = 1; })},
      {"not an object", json::Value::array()},
  };
  for (const auto& [name, value] : cases)
    EXPECT_EQ(Description::from_value(value).error(), DescribeError::unreadable()) << name;
  // The word "unknown" belongs to both lists and reads well, unlike "noon" or "cloudy" in the
  // cases above.
  auto unknowns = with([](auto& v) { v["time_of_day"] = "unknown", v["weather"] = "unknown"; });
  EXPECT_TRUE(Description::from_value(unknowns));
  // A blank caption has the right type, so it gets past reading and is refused by the limits. This
  // shows that from_value applies those too and names the part.
  EXPECT_EQ(Description::from_value(with([](auto& v) { v["caption"] = " "; })).error(),
            DescribeError::rejected("the caption"));
}

TEST(DescriptionWrite, OrderEscapingAndRoundTrip) {
  Description d = valid();
  // Mixes what must be escaped with what must not. The quote, the backslash and the control
  // characters change, while the slash, the byte 7F and the two-byte letter go out as they are.
  d.caption = "q\" b\\ / \x7F \xC3\xA9 \b\f\n\r\t \x01\x1f";
  const std::string out = d.to_json();
  EXPECT_EQ(out.substr(0, out.find(",\"subjects\"")),
            "{\"caption\":\"q\\\" b\\\\ / \x7F \xC3\xA9 \\b\\f\\n\\r\\t \\u0001\\u001f\"");
  EXPECT_NE(out.find(R"("subjects":[{"name":"dog","attributes":["brown"],"count":1}])"), std::string::npos);
  EXPECT_NE(out.find(R"("people":{"count":2,"described":["children"]})"), std::string::npos);
  // The closing brace in the pattern pins terms as the last member of the document.
  EXPECT_NE(out.find(R"("time_of_day":"golden hour","weather":"partly cloudy","terms":["sea"]})"), std::string::npos);
  // Reading the text back must give an equal description, which covers the escapes and the two
  // enum words in both directions.
  auto back = Description::from_value(*json::parse(out));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, d);
}

}  // namespace
}  // namespace tandel_protocol::describe
