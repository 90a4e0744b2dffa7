// Turn ratings: the turn runs of a log, the request ids, which turn may be
// rated, and the chat's feedback.json on disk.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>

#include "tandel_core/agent/feedback.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace fb = tandel_core::agent::feedback;
using tandel_core::agent::log::Entry;
using tandel_reports::feedback::Rating;

// An entry with turn_start false stands for a tool result: it has the user role but belongs to the
// turn already running.
Entry user(bool turn_start) {
  Entry::Message m;
  m.role = anthropic::types::Role::User;
  m.turn_start = turn_start;
  return Entry{m};
}
// The flag is set here against the role, so that a reader that looked at turn_start alone would
// count a turn too many and cut turn 1 of the first log at this entry.
Entry assistant() {
  Entry::Message m;
  m.role = anthropic::types::Role::Assistant;
  m.turn_start = true;  // only a user message starts a turn
  return Entry{m};
}
Entry call(std::optional<std::string> request_id) {
  Entry::Call c;
  c.request_id = std::move(request_id);
  return Entry{c};
}
Entry turn_end(std::string outcome) {
  Entry::TurnEnd t;
  t.outcome = std::move(outcome);
  return Entry{t};
}

// The number fills the last twelve places in hexadecimal, so 70 ends in 46. The fixed part carries
// version 4 and a valid variant digit, which makes the text a well-formed UUID.
std::string uuid_text(unsigned n) { return fmt::format("00000000-0000-4000-8000-{:012x}", n); }

TEST(TurnRatings, TurnRunsAndRequestIds) {
  // The note sits at index 0 so that turn 1 does not begin where the log does: its run is indexes
  // 1 to 9, and turn 2 has indexes 10 and 11.
  const std::vector<Entry> log = {
      Entry{Entry::Note{"before any turn"}},
      user(true),                             // turn 1
      call(uuid_text(1)),
      call("not-a-uuid"),
      call("00000000-0000-0000-0000-000000000000"),
      call(std::nullopt),
      assistant(),
      user(false),                            // a tool result: still turn 1
      call(uuid_text(2)),
      turn_end("answered"),
      user(true),                             // turn 2
      turn_end("cancelled"),
  };
  auto one = fb::turn_entries(log, 1);
  ASSERT_TRUE(one);
  // Comparing addresses shows that the run is a view into the log and not a copy, so the log must
  // outlive it and stay unchanged while it is used.
  EXPECT_EQ(one->data(), &log[1]);
  EXPECT_EQ(one->size(), 9u);
  auto two = fb::turn_entries(log, 2);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->size(), 2u);
  // Turns count from 1. Zero and a number past the last turn both give no run.
  EXPECT_FALSE(fb::turn_entries(log, 0));
  EXPECT_FALSE(fb::turn_entries(log, 3));

  // Turn 1 has five calls, but the malformed id, the nil UUID and the missing id are skipped. The
  // two that remain keep the order of the log.
  auto ids = fb::request_ids(log, 1);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0].to_string(), uuid_text(1));
  EXPECT_EQ(ids[1].to_string(), uuid_text(2));
  // For a turn the log does not have, the list is empty; there is no separate error to handle.
  EXPECT_TRUE(fb::request_ids(log, 3).empty());

  // At most 64 ids are kept, and the newest win: of 70 calls the first 70 - 64 = 6 are dropped, so
  // the list runs from 7 to 70.
  std::vector<Entry> many = {user(true)};
  for (unsigned i = 1; i <= 70; ++i) many.push_back(call(uuid_text(i)));
  ids = fb::request_ids(many, 1);
  ASSERT_EQ(ids.size(), 64u);
  EXPECT_EQ(ids.front().to_string(), uuid_text(7));
  EXPECT_EQ(ids.back().to_string(), uuid_text(70));
}

TEST(TurnRatings, LatestAnswered) {
  // The expected pair is whether the latest turn ended as answered, then that turn's number, with
  // 0 when the log has no turn.
  struct Row {
    std::string_view what;
    std::vector<Entry> log;
    fb::LatestTurn latest;
  };
  // The last turn_end inside the latest turn decides. An answered turn 1 does not help a turn 2
  // that has no end yet, and within one turn a later end overrides an earlier one in either
  // direction.
  const std::vector<Row> rows = {
      {"no turn", {Entry{Entry::Note{"x"}}, assistant()}, {false, 0}},
      {"still running", {user(true), turn_end("answered"), user(true), call(uuid_text(1))}, {false, 2}},
      {"answered after an earlier failure", {user(true), turn_end("failed"), turn_end("answered")}, {true, 1}},
      {"cancelled after an earlier answer", {user(true), turn_end("answered"), turn_end("cancelled")}, {false, 1}},
      {"outcome compared exactly", {user(true), turn_end("Answered")}, {false, 1}},
  };
  for (const auto& row : rows) EXPECT_EQ(fb::latest_answered(row.log), row.latest) << row.what;
}

TEST(TurnRatings, RateBuildsTheRecord) {
  const std::vector<Entry> log = {user(true), call(uuid_text(5)), turn_end("answered")};
  auto f = fb::rate(log, "chat-1", 1, Rating::Down, {"too_strong"}, std::string(" too much "), 10, 1700000000);
  EXPECT_FALSE(f.id.is_nil());
  EXPECT_EQ(f.session_id, "chat-1");
  EXPECT_EQ(f.turn, 1u);
  ASSERT_EQ(f.request_ids.size(), 1u);
  EXPECT_EQ(f.request_ids[0].to_string(), uuid_text(5));
  EXPECT_EQ(f.reasons, std::vector<std::string>{"too_strong"});
  // The text keeps its outer spaces; rate does not trim it.
  EXPECT_EQ(f.text, " too much ");
  EXPECT_EQ(f.tools_version, 10u);
  EXPECT_EQ(f.rated_at, "2023-11-14T22:13:20Z");
  // Rating the same turn again gives a new id, so an id names one rating and not the turn.
  EXPECT_NE(fb::rate(log, "chat-1", 1, Rating::Up, {}, {}, 10, 0).id, f.id);
}

TEST(TurnRatings, FileRoundTripAndOrder) {
  tandel_testing::TempDir dir;
  // A folder without the file loads as no ratings, which is the normal state of a chat nobody has
  // rated.
  EXPECT_TRUE(fb::Ratings::load(dir.path()).all().empty());

  const std::vector<Entry> log = {user(true)};
  fb::Ratings ratings;
  auto ten = fb::rate(log, "s", 10, Rating::Up, {}, std::nullopt, 10, 0);
  auto two = fb::rate(log, "s", 2, Rating::Down, {"too_slow", "other"}, std::string("slow \"and\" ünclear"), 10, 60);
  // Turn 10 is set before turn 2 so that the file shows numeric order: insertion order would put
  // 10 first, and so would sorting the keys as text.
  ratings.set(ten);
  ratings.set(two);
  ASSERT_TRUE(ratings.save(dir.path()));
  auto text = tandel_reports::files::read_whole(dir.path() / "feedback.json");
  ASSERT_TRUE(text);
  // Only these fields reach the disk: session, request ids and tools version are left out, and the
  // turn is the key. Empty reasons and an absent text drop their keys, quotes are escaped and ü is
  // written as it is.
  EXPECT_EQ(*text, "{\n"
                   "  \"2\": {\n"
                   "    \"id\": \"" + two.id.to_string() + "\",\n"
                   "    \"rating\": \"down\",\n"
                   "    \"reasons\": [\n"
                   "      \"too_slow\",\n"
                   "      \"other\"\n"
                   "    ],\n"
                   "    \"text\": \"slow \\\"and\\\" ünclear\",\n"
                   "    \"rated_at\": \"1970-01-01T00:01:00Z\"\n"
                   "  },\n"
                   "  \"10\": {\n"
                   "    \"id\": \"" + ten.id.to_string() + "\",\n"
                   "    \"rating\": \"up\",\n"
                   "    \"rated_at\": \"1970-01-01T00:00:00Z\"\n"
                   "  }\n"
                   "}\n");
  auto back = fb::Ratings::load(dir.path());
  // Equality after the reload shows that Ratings itself holds nothing the file would lose.
  EXPECT_EQ(back, ratings);
  ASSERT_TRUE(back.get(10));
  EXPECT_TRUE(back.get(10)->reasons.empty());
  EXPECT_FALSE(back.get(10)->text);
  EXPECT_FALSE(back.get(3));

  // A second rating of a turn replaces the first whole.
  auto again = fb::rate(log, "s", 2, Rating::Up, {}, std::nullopt, 10, 120);
  back.set(again);
  EXPECT_EQ(back.all().size(), 2u);
  // The reasons and the text of the earlier rating are gone, not merged into the new one.
  EXPECT_EQ(*back.get(2), (fb::Rated{again.id, Rating::Up, {}, std::nullopt, "1970-01-01T00:02:00Z"}));

  EXPECT_EQ(fb::Ratings{}.to_text(), "{}\n");
}

TEST(TurnRatings, DamagedFileLoadsEmptyAndIsReplaced) {
  // A valid id is shared by the samples so that each fails for its own flaw and not for a bad id.
  const std::string id = "\"id\":\"" + uuid_text(1) + "\"";
  // A flaw in one entry makes the whole file load as empty. The number 4294967296 is 2^32, one
  // more than a 32-bit turn can hold.
  const std::string damaged[] = {
      "not json",
      "[]",
      "{\"1\":{" + id + ",\"rating\":\"up\"}}",                                  // no rated_at
      "{\"x\":{" + id + ",\"rating\":\"up\",\"rated_at\":\"t\"}}",               // key not a number
      "{\"4294967296\":{" + id + ",\"rating\":\"up\",\"rated_at\":\"t\"}}",      // past 32 bits
      "{\"-1\":{" + id + ",\"rating\":\"up\",\"rated_at\":\"t\"}}",
      "{\"1\":{\"id\":\"abc\",\"rating\":\"up\",\"rated_at\":\"t\"}}",           // id not a UUID
      "{\"1\":{" + id + ",\"rating\":\"meh\",\"rated_at\":\"t\"}}",
      "{\"1\":{" + id + ",\"rating\":\"up\",\"rated_at\":\"t\",\"reasons\":\"x\"}}",
      "{\"1\":{" + id + ",\"rating\":\"up\",\"rated_at\":\"t\"},\"1\":{}}",      // member given twice
  };
  for (const auto& text : damaged) {
    tandel_testing::TempDir dir;
    { std::ofstream(dir.path() / "feedback.json") << text; }
    // The stream above was a temporary, closed at the end of its statement, so the text is on disk
    // before this load.
    auto loaded = fb::Ratings::load(dir.path());
    EXPECT_TRUE(loaded.all().empty()) << text;
    auto f = fb::rate({}, "s", 1, Rating::Up, {}, std::nullopt, 10, 0);
    loaded.set(f);
    ASSERT_TRUE(loaded.save(dir.path()));
    // The save has to overwrite the damaged file completely; any leftover would make this second
    // load differ.
    EXPECT_EQ(fb::Ratings::load(dir.path()), loaded) << text;
  }
  // Unknown keys of an entry are ignored; a null text is no text.
  auto kept = fb::Ratings::from_text("{\"7\":{" + id + ",\"rating\":\"down\",\"rated_at\":\"t\",\"text\":null,\"mood\":1}}");
  // The rated_at value "t" is accepted, so the time is kept as plain text and not checked as a
  // date.
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->get(7)->rating, Rating::Down);
  EXPECT_FALSE(kept->get(7)->text);
}

TEST(TurnRatings, SaveFailureIsReported) {
  tandel_testing::TempDir dir;
  fb::Ratings ratings;
  // Save does not create missing parent folders; it returns false, and the caller has to look at
  // the result.
  EXPECT_FALSE(ratings.save(dir.path() / "missing" / "folder"));
}

}  // namespace
