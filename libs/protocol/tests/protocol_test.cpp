// Request bodies in their exact wire form, the account record's reading rules
// and the account's entitlement and dates.
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_protocol/client_info.hpp"
#include "tandel_protocol/me.hpp"

namespace tandel_protocol {
namespace {

// Works for any record whose write takes a string to fill; starting from an empty string makes the
// result exactly that record's body.
std::string written(const auto& record) {
  std::string out;
  record.write(out);
  return out;
}

TEST(ClientInfo, WritesNameVersionThenSortedExtraAndHeader) {
  auto c = ClientInfo::make("ziv-tandel-window", "1.11.3");
  EXPECT_EQ(written(c), R"({"name":"ziv-tandel-window","version":"1.11.3"})");
  EXPECT_EQ(c.header(), "ziv-tandel-window/1.11.3");
  // zeta is added before alpha but must be written after it, so the added members follow name and
  // version sorted by name, whatever the order of insertion.
  c.extra.emplace("zeta", 1);
  c.extra.emplace("alpha", "a");
  EXPECT_EQ(written(c), R"({"name":"ziv-tandel-window","version":"1.11.3","alpha":"a","zeta":1})");
  EXPECT_EQ(written(ReportClient::make("r", "2")), R"({"name":"r","version":"2"})");
  EXPECT_EQ(ReportClient::make("r", "2").header(), "r/2");
}

// Compares whole bodies, first with hardly anything set and then with the optional members filled
// in, so both the omissions and the fixed order of members are covered.
TEST(AgentMessagesRequest, LeavesOutAbsentMembersAndKeepsOrder) {
  // protocol 1 and tools_version 10 are never set here; they come from the record's own defaults,
  // so a new default must be carried into the expected texts below. messages is written even when
  // empty, as [], while other unset members disappear.
  AgentMessagesRequest r;
  r.client = ClientInfo::make("w", "1");
  r.session_id = "s";
  EXPECT_EQ(written(r), R"({"protocol":1,"client":{"name":"w","version":"1"},"tools_version":10,"session_id":"s","messages":[]})");

  r.photo_id = "42";
  r.call_id = tandel_base::Uuid::parse("0f8fad5b-d9cb-469f-a165-70867728950e");
  r.reply_suggestions = true;
  r.language = "de";
  // The hints are a group only in memory. On the wire, model, effort and thinking_display stand at
  // the top level after language, followed by the extra members in name order.
  r.hints.model = "m";
  r.hints.effort = anthropic::types::Effort(anthropic::types::Effort::High);
  r.hints.thinking_display = anthropic::types::ThinkingDisplay(anthropic::types::ThinkingDisplay::Omitted);
  r.extra.emplace("z", true);
  r.extra.emplace("a", 0);
  EXPECT_EQ(written(r),
            R"({"protocol":1,"client":{"name":"w","version":"1"},"tools_version":10,"session_id":"s","photo_id":"42",)"
            R"("call_id":"0f8fad5b-d9cb-469f-a165-70867728950e","messages":[],"reply_suggestions":true,"language":"de",)"
            R"("model":"m","effort":"high","thinking_display":"omitted","a":0,"z":true})");
  // Two calls in a row must give different ids, so an id is not fixed or shared between requests.
  EXPECT_NE(new_call_id(), new_call_id());
}

TEST(MeResponse, ReadsTheRecordStrictlyAboutWhatTheWindowNeeds) {
  struct Case {
    const char* text;
    const char* error;  // empty: reads
  };
  // principal is the only member a record must have, but an optional object that is present must
  // be complete: a device without a name fails the whole record. The two large numbers are each
  // one past their range: 9223372036854775807 is the largest signed 64-bit value, and 4294967295
  // the largest unsigned 32-bit one.
  const Case cases[] = {
      {R"({"principal":"p"})", ""},
      {R"({"email":"e"})", "missing field `principal`"},
      {R"({"principal":null})", "invalid type: unit value, expected a string"},
      {R"({"principal":"p","principal":"q"})", "duplicate field `principal`"},
      {R"({"principal":"p","device":{"id":"d"}})", "missing field `name`"},
      {R"({"principal":"p","device":[]})", "invalid type: sequence, expected struct MeDevice"},
      {R"({"principal":"p","auto_reload":{"state":"on","threshold_micro_credits":1,"reloads_this_month":0}})",
       "missing field `limit`"},
      {R"({"principal":"p","balance_micro_credits":9223372036854775808})", "invalid value"},
      {R"({"principal":"p","auto_reload":{"state":"on","threshold_micro_credits":1,"reloads_this_month":0,"limit":4294967296}})",
       "invalid value"},
      {R"({"principal":"p"} x)", "trailing"},
      {R"([])", "expected struct MeResponse"},
  };
  for (const auto& c : cases) {
    auto me = MeResponse::from_text(c.text);
    if (*c.error == '\0') {
      // The streamed text is evaluated only when the expectation fails, so error() is not called
      // on a record that did read.
      EXPECT_TRUE(me.has_value()) << c.text << ": " << me.error().display();
    } else {
      ASSERT_FALSE(me.has_value()) << c.text;
      // "trailing" marks the row where only the failure itself is checked and not the wording of
      // the message.
      if (std::string_view(c.error) != "trailing") {
        // Looks for the expected words anywhere in the message, so text around them may change
        // freely.
        EXPECT_NE(me.error().message.find(c.error), std::string::npos) << c.text << ": " << me.error().message;
      }
    }
  }
}

TEST(MeResponse, KeepsUnknownMembersAndWordsAndDefaultsBillingToPlans) {
  auto only = MeResponse::from_text(R"({"principal":"p"})");
  ASSERT_TRUE(only);
  EXPECT_FALSE(only->email);
  EXPECT_TRUE(only->extra.empty());
  // With no billing member the answer is Plans; a null further down gives the same. An unfamiliar
  // word such as "credits" does not fall back to Plans but stays Other with its text.
  EXPECT_EQ(only->billing().word, Billing::Plans);

  auto me = MeResponse::from_text(
      R"({"principal":"p","billing":"credits","future":[1,{"x":null}],"device":{"id":"d","name":"n","os":"mac"},)"
      R"("auto_reload":{"state":"frozen","threshold_micro_credits":-5,"reloads_this_month":2,"limit":3,"limit_cents":null}})");
  ASSERT_TRUE(me) << me.error().display();
  EXPECT_EQ(me->billing(), (Billing{Billing::Other, "credits"}));
  EXPECT_EQ(me->extra.count("future"), 1u);
  // Unknown members stay with the object they came in: os is found in the device's extra, and
  // future in the record's own.
  EXPECT_EQ(me->device->extra.count("os"), 1u);
  EXPECT_EQ(me->auto_reload->state, (AutoReloadState{AutoReloadState::Other, "frozen"}));
  EXPECT_EQ(me->auto_reload->threshold_micro_credits, -5);
  EXPECT_FALSE(me->auto_reload->limit_cents);

  EXPECT_EQ(MeResponse::from_text(R"({"principal":"p","billing":"packs"})")->billing().word, Billing::Packs);
  EXPECT_EQ(MeResponse::from_text(R"({"principal":"p","billing":null})")->billing().word, Billing::Plans);
}

TEST(Account, PlanNamesDatesAndEntitlement) {
  // Known plan ids get a display name; an unknown one comes back unchanged, so there is always
  // something to show.
  EXPECT_EQ(plan_name("pro"), "Pro");
  EXPECT_EQ(plan_name("basic"), "Basic");
  EXPECT_EQ(plan_name("team"), "team");

  EXPECT_EQ(unix_seconds("1970-01-01T00:00:00Z"), 0);
  EXPECT_EQ(unix_seconds("2024-05-01T00:00:00Z"), 1714521600);
  // February 2024 has 29 days, so day 31 runs two days over and lands on 2 March. The day is not
  // checked against the length of its month.
  EXPECT_EQ(unix_seconds("2024-02-31T00:00:00Z"), unix_seconds("2024-03-02T00:00:00Z"));  // counts on
  // Only one shape is read: a capital T, a capital Z and hours below 24. An offset of +00:00 names
  // the same instant as Z but is still refused, which the entitlement cases below rely on.
  for (const char* bad : {"2024-05-01T00:00:00+00:00", "2024-13-01T00:00:00Z", "2024-05-01 00:00:00Z",
                          "2024-05-01T24:00:00Z", "2024-05-0xT00:00:00Z", "2024-05-01T00:00:00z", ""})
    EXPECT_FALSE(unix_seconds(bad)) << bad;

  const std::optional<std::string> pro = "pro", none, empty = "";
  const std::optional<std::string> end = "2024-05-01T00:00:00Z", other_shape = "2024-05-01T00:00:00+00:00";
  // Dereferences without a test, so it must be given only times in the accepted shape.
  const auto at = [](const char* t) { return *unix_seconds(t); };
  struct Case {
    std::optional<std::string> plan, period_end;
    std::int64_t balance, now;
    bool entitled;
  };
  // A plan lasts three days beyond its period end: with an end of 1 May 00:00, the last second of
  // 3 May still counts and 4 May 00:00 does not. An end that is missing or cannot be read never
  // expires the plan. Without a plan, and an empty name counts as none, the balance must be above
  // 0, so 1 is enough while 0 and -3 are not.
  const Case cases[] = {
      {pro, end, 0, at("2024-05-03T23:59:59Z"), true},
      {pro, end, 0, at("2024-05-04T00:00:00Z"), false},
      {pro, other_shape, 0, at("2030-01-01T00:00:00Z"), true},
      {pro, none, 0, at("2030-01-01T00:00:00Z"), true},
      {none, none, 1, 0, true},
      {none, none, 0, 0, false},
      {none, end, -3, 0, false},
      {empty, end, 0, 0, false},
      {empty, none, 5, 0, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(photo_search_entitled_at(c.plan, c.period_end, c.balance, c.now), c.entitled)
        << c.plan.value_or("-") << " " << c.period_end.value_or("-") << " " << c.balance << " " << c.now;
}

}  // namespace
}  // namespace tandel_protocol
