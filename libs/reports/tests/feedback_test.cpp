/*
 * Checks ratings on their way from JSON through cleaning to the queue folder. The first tests work
 * in memory on the JSON form and on clean(), which changes the rating in place and returns an
 * error text, or none on success. The queue tests use a temporary folder and look both at what
 * pending() returns and at which files are left on disk. The current time is passed in as a
 * number, so age limits and order do not depend on the clock.
 */
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_reports/feedback.hpp"
#include "tandel_reports/feedback_queue.hpp"
#include "tandel_reports/time.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace fs = std::filesystem;
namespace feedback = tandel_reports::feedback;
namespace time_ = tandel_reports::time;
using feedback::Feedback;
using feedback::Rating;
using tandel_base::IoKind;
using tandel_base::Uuid;
using tandel_reports::feedback_queue::FeedbackQueue;
using tandel_testing::read_file;
using tandel_testing::TempDir;
using tandel_testing::write_file;

namespace {

const std::uint64_t feedback_noon = *time_::parse("2024-05-01T12:00:00Z");

// Each call draws a new id, so two samples for the same session and turn are different ratings
// with different file names. The defaults form a rating that clean() accepts.
Feedback feedback_sample(std::string session = "chat-1", std::uint32_t turn = 1, std::uint64_t at = feedback_noon) {
  Feedback f;
  f.id = Uuid::v4();
  f.session_id = std::move(session);
  f.turn = turn;
  f.rating = Rating::Down;
  f.tools_version = 10;
  f.rated_at = time_::rfc3339(at);
  return f;
}

std::size_t json_files(const fs::path& dir) {
  std::size_t n = 0;
  // Adds the comparison as 0 or 1. The queue's ".lock" is not counted, as a name that only starts
  // with a dot has no extension.
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().extension() == ".json";
  return n;
}

}  // namespace

TEST(Feedback, JsonFormAndStrictReader) {
  Feedback f = feedback_sample();
  // Fixed ids replace the random ones, because the JSON text is compared character by character,
  // including field order and the written-out null.
  f.id = *Uuid::parse("67e55044-10b1-426f-9247-bb680e5fe0c8");
  f.request_ids = {*Uuid::parse("00000000-0000-4000-8000-000000000001")};
  f.reasons = {"too_strong"};
  const std::string base =
      R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","session_id":"chat-1","turn":1,)"
      R"("request_ids":["00000000-0000-4000-8000-000000000001"],"rating":"down","reasons":["too_strong"],)"
      R"("text":null,"tools_version":10,"rated_at":"2024-05-01T12:00:00Z"})";
  EXPECT_EQ(f.to_json(), base);
  EXPECT_EQ(Feedback::from_json(base), f);

  // Leaves out `reasons` and `text`, which the reader must take as empty and none; the refused
  // cases below show that `rated_at` has no such default.
  const std::string minimal =
      R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","session_id":"s","turn":2,"request_ids":[],"rating":"up",)"
      R"("tools_version":10,"rated_at":"2024-05-01T12:00:00Z"})";
  auto read = Feedback::from_json(minimal);
  ASSERT_TRUE(read) << read.error().display();
  EXPECT_TRUE(read->reasons.empty());
  EXPECT_FALSE(read->text);

  // Pairs of input and a fragment of the expected message. The first input also lacks most fields,
  // so the unknown field must be reported ahead of the missing ones.
  const std::pair<std::string, std::string> refused[] = {
      {R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","extra":1})", "unknown field `extra`"},
      {R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","session_id":"s","turn":2,"request_ids":[],"rating":"meh",)"
       R"("tools_version":10,"rated_at":"x"})",
       "unknown variant `meh`, expected `up` or `down`"},
      {R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","session_id":"s","turn":2,"request_ids":[],"rating":"up",)"
       R"("tools_version":10})",
       "missing field `rated_at`"},
      {R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","session_id":"s","turn":-1,"request_ids":[],"rating":"up",)"
       R"("tools_version":10,"rated_at":"x"})",
       "invalid value"},
  };
  for (const auto& [text, error] : refused) {
    const auto r = Feedback::from_json(text);
    ASSERT_FALSE(r) << text;
    EXPECT_NE(r.error().display().find(error), std::string::npos) << r.error().display();
  }
}

TEST(Feedback, CleanBoundsAndCuts) {
  // An up rating loses its reasons, blank text becomes none, a nil id is replaced by a new one,
  // and a time that cannot be read becomes the `now` passed in.
  Feedback up = feedback_sample();
  up.rating = Rating::Up;
  up.reasons = {"too_strong"};
  up.text = "   \n ";
  up.id = Uuid{};
  up.rated_at = "yesterday";
  ASSERT_EQ(feedback::clean(up, std::nullopt, feedback_noon), std::nullopt);
  EXPECT_TRUE(up.reasons.empty());
  EXPECT_FALSE(up.text);
  EXPECT_FALSE(up.id.is_nil());
  EXPECT_EQ(up.rated_at, "2024-05-01T12:00:00Z");

  Feedback down = feedback_sample();
  // The repeated and the unknown reason must go while the first-seen order of the others stays.
  down.reasons = {"too_strong", "other", "too_strong", "made_up"};
  down.text = std::string(2500, 'x');
  for (int i = 0; i < 70; ++i) down.request_ids.push_back(Uuid::v4());
  const auto last = down.request_ids.back();
  // Of 70 ids the last 64 are kept, so the first survivor has index 70 - 64 = 6.
  const auto first_kept = down.request_ids[6];
  ASSERT_EQ(feedback::clean(down, std::nullopt, feedback_noon), std::nullopt);
  EXPECT_EQ(down.reasons, (std::vector<std::string>{"too_strong", "other"}));
  // The cut text is 1999 characters plus the ellipsis, 2000 in all.
  EXPECT_EQ(*down.text, std::string(1999, 'x') + "\u2026");
  ASSERT_EQ(down.request_ids.size(), 64u);
  EXPECT_EQ(down.request_ids.front(), first_kept);
  EXPECT_EQ(down.request_ids.back(), last);

  Feedback home = feedback_sample();
  // One text for three changes: outer spaces are trimmed, the home folder becomes "~", and the
  // token is masked.
  home.text = "  see /Users/ann/Pictures and tndl_abc  ";
  ASSERT_EQ(feedback::clean(home, "/Users/ann", feedback_noon), std::nullopt);
  EXPECT_EQ(*home.text, "see ~/Pictures and <token>");

  // The bounds from outside: 65 characters where 64 pass, a space, a dot and an empty id, then
  // turns 0 and 100001.
  const std::pair<Feedback, std::string> refused[] = {
      {feedback_sample(std::string(65, 'a')), "a rating's session_id is not of the server's shape"},
      {feedback_sample("chat 1"), "a rating's session_id is not of the server's shape"},
      {feedback_sample("chat.1"), "a rating's session_id is not of the server's shape"},
      {feedback_sample(""), "a rating's session_id is not of the server's shape"},
      {feedback_sample("chat", 0), "a rating's turn is not of the server's shape"},
      {feedback_sample("chat", 100001), "a rating's turn is not of the server's shape"},
  };
  // Takes each pair by copy, since clean() needs a rating it can change and the table is const.
  for (auto [f, error] : refused) EXPECT_EQ(feedback::clean(f, std::nullopt, feedback_noon), error);
  EXPECT_TRUE(feedback::session_id_ok(std::string(64, 'A')));
  EXPECT_TRUE(feedback::session_id_ok("a_b-9"));
}

TEST(FeedbackQueue, OneRatingPerTurnAndTheNewestHundred) {
  TempDir tmp;
  const FeedbackQueue q = FeedbackQueue::in_support(tmp.path());
  const Feedback first = feedback_sample("chat", 3);
  ASSERT_TRUE(q.add(first, std::nullopt, feedback_noon));
  // Same session and turn but a new id, so replacing the earlier rating means removing a file with
  // another name, not overwriting one.
  Feedback again = feedback_sample("chat", 3, feedback_noon + 5);
  again.rating = Rating::Up;
  const auto stored = q.add(again, std::nullopt, feedback_noon + 5);
  ASSERT_TRUE(stored);
  // add() returns the rating as it was stored, and the file must hold exactly that JSON and a line
  // break.
  EXPECT_EQ(read_file(q.folder() / (again.id.to_string() + ".json")), stored->to_json() + "\n");
  EXPECT_FALSE(fs::exists(q.folder() / (first.id.to_string() + ".json")));
  EXPECT_EQ(q.pending(feedback_noon + 5), std::vector<Feedback>{*stored});

  const auto refused = q.add(feedback_sample("chat", 0), std::nullopt, feedback_noon);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, IoKind::invalid_input);

  // Turns 10 to 109 add 100 ratings to the one for turn 3, 101 in all, so one must go. That one
  // was rated at noon + 5, before the noon + 10 of turn 10.
  for (std::uint32_t turn = 10; turn < 110; ++turn) ASSERT_TRUE(q.add(feedback_sample("chat", turn, feedback_noon + turn), std::nullopt, feedback_noon + 200));
  const auto all = q.pending(feedback_noon + 200);
  ASSERT_EQ(all.size(), 100u);
  EXPECT_EQ(all.front().turn, 10u);  // the turn-3 rating was the oldest
  EXPECT_EQ(all.back().turn, 109u);
}

TEST(FeedbackQueue, AFailedWriteKeepsTheEarlierRating) {
  TempDir tmp;
  const FeedbackQueue q(tmp / "feedback");
  const Feedback first = feedback_sample("chat", 3);
  ASSERT_TRUE(q.add(first, std::nullopt, feedback_noon));
  // A folder in the new rating's place makes its write fail.
  const Feedback second = feedback_sample("chat", 3);
  // The child "x" keeps the folder from being empty, so it can be neither replaced by a file nor
  // removed by a plain delete.
  fs::create_directories(q.folder() / (second.id.to_string() + ".json") / "x");
  const auto failed = q.add(second, std::nullopt, feedback_noon);
  ASSERT_FALSE(failed);
  // The earlier rating may be removed only after the new one is written; otherwise this failure
  // would lose both.
  const auto left = q.pending(feedback_noon);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].id, first.id);
}

TEST(FeedbackQueue, DamagedAndStaleFilesGoAndClearKeepsTheLock) {
  TempDir tmp;
  const FeedbackQueue q(tmp / "feedback");
  fs::create_directories(q.folder());
  const auto put = [&](const Feedback& f, std::string text) {
    write_file(q.folder() / (f.id.to_string() + ".json"), text);
  };
  const Feedback extra = feedback_sample("a");
  std::string text = extra.to_json();
  // Swaps the closing brace for one more field: the text stays valid JSON, and only the strict
  // reader's rule on unknown fields can refuse it.
  put(extra, text.substr(0, text.size() - 1) + ",\"more\":1}");
  // 31 days must be too old and the 29 days of `recent` still good, which holds the age limit
  // between the two.
  const Feedback old = feedback_sample("b", 1, feedback_noon - 31 * 86400);
  put(old, old.to_json());
  const Feedback recent = feedback_sample("c", 1, feedback_noon - 29 * 86400);
  put(recent, recent.to_json());
  const Feedback bare = feedback_sample("d");
  nlohmann::json v = nlohmann::json::parse(bare.to_json());
  // Removes the keys altogether, unlike a null value; this file must survive.
  v.erase("reasons");
  v.erase("text");
  put(bare, v.dump());
  // The content is good, but the file name is a different UUID, and the queue must refuse an entry
  // whose name and id disagree.
  write_file(q.folder() / (Uuid::v4().to_string() + ".json"), bare.to_json());  // name differs from the id

  const auto all = q.pending(feedback_noon);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].session_id, "c");
  EXPECT_EQ(all[1].session_id, "d");
  // Five files were written and two remain: pending() also deletes what it refuses. The order
  // above is oldest first.
  EXPECT_EQ(json_files(q.folder()), 2u);

  // clear() must do its work without printing anything.
  testing::internal::CaptureStderr();
  q.clear();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(json_files(q.folder()), 0u);
  EXPECT_TRUE(fs::exists(q.folder() / ".lock"));
  const Uuid none[] = {Uuid::v4()};
  // Neither removing from nor reading a missing queue may create its folder.
  FeedbackQueue(tmp / "missing").remove(none);
  EXPECT_TRUE(FeedbackQueue(tmp / "missing").pending(feedback_noon).empty());
  EXPECT_FALSE(fs::exists(tmp / "missing"));
}
