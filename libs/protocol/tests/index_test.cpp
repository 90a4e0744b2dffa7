// The photo-index requests, checks and validators, and the readers of its answers.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_protocol/index.hpp"

namespace tandel_protocol::index {
namespace {

namespace json = tandel_base::json;

// Every request built here carries this client, and the golden bodies further down spell out its
// name and version again, so a change here must be made there as well.
const ReportClient window = ReportClient::make("ziv-tandel-window", "1.11.3");
// Sixty-four lowercase hex digits, which is exactly what the sha256 rule accepts; a case that
// wants a bad digest has to spoil it itself.
const std::string digest(64, 'a');

// Only the key varies. The digest and the jpeg text already pass the checks, so a failing case can
// fail only through the field it set or changed.
UploadItem item(std::string key) { return UploadItem{std::move(key), digest, "/9j/"}; }

// Gives n items with the distinct keys k0 to k(n-1), so the rule against repeated keys stays quiet
// until a case copies a key on purpose. upload(5), for instance, holds k0, k1, k2, k3 and k4. The
// run and call ids keep their default values, and the check still passes with them.
UploadRequest upload(std::size_t n) {
  UploadRequest r;
  r.client = window;
  for (std::size_t i = 0; i < n; ++i) r.items.push_back(item(fmt::format("k{}", i)));
  return r;
}

// Folds both outcomes of a check into one string, so a table can expect "ok" or an exact error
// text in the same column. error() is read only when the check has failed.
std::string error_of(const Check& c) { return c ? std::string("ok") : c.error(); }

TEST(IndexChecks, RulesInOrderWithExactTexts) {
  // Each pair straddles a length limit: 128 bytes is the longest id and 64 the longest cursor, and
  // one more byte must be refused.
  const std::string id128(128, 'x'), id129(129, 'x'), cur64(64, 'c'), cur65(65, 'c');
  const std::string bad_id = "catalog_id must be 1 to 128 of A-Z, a-z, 0-9, _ and -";
  struct Case {
    std::string name;
    Check got;
    std::string want;
  };
  // The request is taken by value, so each case changes its own copy. The change runs first and
  // the check sees the result.
  auto with = [](UploadRequest r, auto f) {
    f(r);
    return r.check();
  };
  // Fills the query by position: catalog, then after, then limit. std::nullopt stands for a
  // parameter the caller did not give, and that passes the check.
  auto query = [](std::string catalog, std::optional<std::string> after, std::optional<std::uint32_t> limit) {
    return ResultsQuery{std::move(catalog), std::move(after), limit}.check();
  };
  // Item numbers in the texts count from 0, and the first bad item is the one named: with k0 to
  // k4, spoiling item 1 and repeating k0 at item 4 reports item 1. Of two equal keys the later one
  // is reported, so k0 again at item 3 names item 3, not item 0. The same character rule is worded
  // with "catalog_id" for request bodies and with "catalog" for the query, because the text names
  // the member at fault.
  const std::vector<Case> cases{
      {"0 items", upload(0).check(), "an upload holds 1 to 25 items, not 0"},
      {"25 items", upload(25).check(), "ok"},
      {"26 items", upload(26).check(), "an upload holds 1 to 25 items, not 26"},
      {"repeated key names the later", with(upload(5), [](auto& r) { r.items[3].key = "k0"; }),
       "item 3: its key is in the upload twice"},
      {"bad key at 1 beats a repeat at 4",
       with(upload(5), [](auto& r) { r.items[1].key = "a.b", r.items[4].key = "k0"; }),
       "item 1: the key must be 1 to 128 of A-Z, a-z, 0-9, _ and -"},
      {"key of 128 bytes", with(upload(1), [&](auto& r) { r.items[0].key = id128; }), "ok"},
      {"key of 129 bytes", with(upload(1), [&](auto& r) { r.items[0].key = id129; }),
       "item 0: the key must be 1 to 128 of A-Z, a-z, 0-9, _ and -"},
      {"upper-case digest", with(upload(2), [](auto& r) { r.items[1].sha256 = std::string(64, 'A'); }),
       "item 1: sha256 must be 64 lowercase hex digits"},
      {"63 digits", with(upload(1), [](auto& r) { r.items[0].sha256.pop_back(); }),
       "item 0: sha256 must be 64 lowercase hex digits"},
      {"65 digits", with(upload(1), [](auto& r) { r.items[0].sha256 += "a"; }),
       "item 0: sha256 must be 64 lowercase hex digits"},
      {"no jpeg", with(upload(4), [](auto& r) { r.items[3].jpeg.clear(); }), "item 3: no jpeg"},
      {"start: valid", StartRunRequest{1, window, "cat-1", 0, false, false}.check(), "ok"},
      {"start: empty id", StartRunRequest{1, window, "", 0, false, false}.check(), bad_id},
      {"start: id of 129", StartRunRequest{1, window, id129, 0, false, false}.check(), bad_id},
      {"ack: \".\" in a cursor", AckRequest{1, window, "cat", "p.1"}.check(), "ok"},
      {"ack: \".\" in an id", AckRequest{1, window, "c.t", "p1"}.check(), bad_id},
      {"ack: cursor of 64", AckRequest{1, window, "cat", cur64}.check(), "ok"},
      {"ack: cursor of 65", AckRequest{1, window, "cat", cur65}.check(), "cursor is not a cursor"},
      {"ack: non-ASCII cursor", AckRequest{1, window, "cat", "caf\xC3\xA9"}.check(), "cursor is not a cursor"},
      {"query: bare", query("cat", std::nullopt, std::nullopt), "ok"},
      {"query: bad catalog", query("c/t", std::nullopt, std::nullopt),
       "catalog must be 1 to 128 of A-Z, a-z, 0-9, _ and -"},
      {"query: after with &", query("cat", "a&b", std::nullopt), "after is not a cursor"},
      {"query: limit 0", query("cat", std::nullopt, 0), "limit must be 1 to 500"},
      {"query: limit 1", query("cat", std::nullopt, 1), "ok"},
      {"query: limit 500", query("cat", "x.y", 500), "ok"},
      {"query: limit 501", query("cat", std::nullopt, 501), "limit must be 1 to 500"},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's name
  // tells which one it was.
  for (const auto& c : cases) EXPECT_EQ(error_of(c.got), c.want) << c.name;
}

TEST(IndexValidators, LookAtBytes) {
  // The two bytes C3 A9 are one UTF-8 letter; neither is in the allowed ASCII set, so the text is
  // refused. "a.b" is in this list because a dot is allowed in cursors but not in ids.
  for (std::string_view bad : {"", "a b", "a/b", "a?b", "a#b", "a%b", "a&b", "\xC3\xA9", "a.b"})
    EXPECT_FALSE(is_valid_id(bad)) << bad;
  EXPECT_TRUE(is_valid_id("Az09-_"));
  // The same characters as in the id above plus a dot, the one character this test shows cursors
  // to allow in addition. A slash is refused in both.
  EXPECT_TRUE(is_valid_cursor("Az09-_."));
  EXPECT_FALSE(is_valid_cursor("a/b"));
  EXPECT_TRUE(is_sha256_hex("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"));
  // The length is still 64; only the sixteenth character, a g, is outside the hex digits. This
  // shows that the characters are tested and not just the length.
  EXPECT_FALSE(is_sha256_hex("0123456789abcdeg0123456789abcdef0123456789abcdef0123456789abcdef"));
}

// Bodies are compared byte for byte, so the order of members, the absence of white space and the
// left-out members are all part of what is fixed here. Reordering the writes in a record breaks
// this test even though the JSON would mean the same.
TEST(IndexRequests, GoldenBodiesAndPaths) {
  const auto run = *tandel_base::Uuid::parse("0f8e4a2c-1b3d-4e5f-8a9b-0c1d2e3f4a5b");
  const auto call = *tandel_base::Uuid::parse("11111111-2222-4333-8444-555555555555");
  // The members that open each of these bodies, without the surrounding braces, so that each
  // expectation can add its own members before closing the object.
  const std::string c = R"("protocol":1,"client":{"name":"ziv-tandel-window","version":"1.11.3"})";
  // write puts its text into a string the caller owns; a new, empty one is used for each body so
  // that nothing from an earlier one remains.
  auto body = [](const auto& r) {
    std::string out;
    r.write(out);
    return out;
  };
  // The last two values are paid_indexing and first_pass_done. While first_pass_done is false the
  // member is left out altogether, not written as false; once it is set, it appears at the end of
  // the body.
  StartRunRequest start{1, window, "cat", 42, true, false};
  EXPECT_EQ(body(start), "{" + c + R"(,"catalog_id":"cat","photos_seen":42,"paid_indexing":true})");
  start.first_pass_done = true;
  EXPECT_EQ(body(start), "{" + c + R"(,"catalog_id":"cat","photos_seen":42,"paid_indexing":true,"first_pass_done":true})");
  // Pausing or resuming needs nothing beyond the common members, since the run is named in the
  // path and not in the body.
  EXPECT_EQ(body(RunActionRequest{1, window}), "{" + c + "}");
  // The run and call ids stand before the items, and the jpeg text goes out unchanged, with its
  // slashes not escaped.
  UploadRequest up{1, window, run, call, {UploadItem{"k1", digest, "/9j/4A=="}}};
  EXPECT_EQ(body(up), "{" + c +
                          R"(,"run_id":"0f8e4a2c-1b3d-4e5f-8a9b-0c1d2e3f4a5b","call_id":"11111111-2222-4333-8444-555555555555",)"
                          R"("items":[{"key":"k1","sha256":")" +
                          digest + R"(","jpeg":"/9j/4A=="}]})");
  EXPECT_EQ(body(AckRequest{1, window, "cat", "c.9"}), "{" + c + R"(,"catalog_id":"cat","cursor":"c.9"})");
  // The id appears in the path in the same lowercase, hyphenated form it was parsed from.
  EXPECT_EQ(pause_path(run), "/v1/index/runs/0f8e4a2c-1b3d-4e5f-8a9b-0c1d2e3f4a5b/pause");
  EXPECT_EQ(resume_path(run), "/v1/index/runs/0f8e4a2c-1b3d-4e5f-8a9b-0c1d2e3f4a5b/resume");
}

// ---- IndexStatus --------------------------------------------------------------------------

const std::string required8 =
    R"("catalog_id":"cat","free_index":{"state":"available"},"paid_indexing":false,"balance_micro_credits":-5,)"
    R"("queued":3,"waiting":0,"micro_credits_per_photo":1000,"estimated_micro_credits":0)";
// The counters run from 1 to 6, each with a different value, so a reader that mixes two of them up
// is caught: photos_deduplicated must come out as 5. The times are the bare words "s" and "u",
// which still read, so they are taken as text and not parsed as dates.
const std::string run_json =
    R"({"run_id":"0f8e4a2c-1b3d-4e5f-8a9b-0c1d2e3f4a5b","state":"paused","free":false,"photos_seen":1,)"
    R"("photos_submitted":2,"photos_described":3,"photos_failed":4,"photos_deduplicated":5,"list_cost_micros":6,)"
    R"("started_at":"s","updated_at":"u","last_upload_at":null})";

// `more` is pasted straight after the last required member, so it must be empty or begin with a
// comma.
std::string status(std::string more) { return "{" + required8 + more + "}"; }

// Pins the defaults of the optional members: a status that does not mention entitlement counts as
// entitled, the reserve is 0, and the run and the reason are absent. The balance is signed, so -5
// must survive reading.
TEST(IndexStatusReading, OnlyTheRequiredMembers) {
  auto s = IndexStatus::from_text(status(""));
  ASSERT_TRUE(s) << s.error().cause;
  EXPECT_FALSE(s->run);
  EXPECT_TRUE(s->entitled);
  EXPECT_FALSE(s->reason);
  EXPECT_EQ(s->reserve_micro_credits, 0);
  EXPECT_TRUE(s->extra.empty());
  EXPECT_EQ(s->balance_micro_credits, -5);
  EXPECT_EQ(s->free_index.state.word, FreeIndexState::Available);
  EXPECT_FALSE(s->free_index.photo_limit);
}

TEST(IndexStatusReading, Table) {
  struct Case {
    std::string name;
    std::string text;
    bool reads;
  };
  // A known member given twice fails the reading, while an unknown one may repeat. Null is
  // accepted for run but not for free_index or entitled. The bad values for queued are built by
  // cutting required8 just before that member; appending a second queued instead would fail as a
  // duplicate and prove nothing about the value. 1.0 is refused although it is a whole number,
  // because it is written as a fraction. White space may follow the object, other text may not.
  const std::vector<Case> cases{
      {"run null", status(R"(,"run":null)"), true},
      {"run object", status(",\"run\":" + run_json), true},
      {"run_id not a UUID", status(R"(,"run":{"run_id":"x"})"), false},
      {"free_index null", R"({"catalog_id":"c","free_index":null,"paid_indexing":false,"balance_micro_credits":0,"queued":0,"waiting":0,"micro_credits_per_photo":0,"estimated_micro_credits":0})", false},
      {"free_index missing", R"({"catalog_id":"c","paid_indexing":false,"balance_micro_credits":0,"queued":0,"waiting":0,"micro_credits_per_photo":0,"estimated_micro_credits":0})", false},
      {"queued twice", status(R"(,"queued":4)"), false},
      {"unknown twice", status(R"(,"note":1,"note":2)"), true},
      {"negative queued", "{" + required8.substr(0, required8.find("\"queued\"")) + R"("queued":-1,"waiting":0,"micro_credits_per_photo":1,"estimated_micro_credits":0})", false},
      {"fraction queued", "{" + required8.substr(0, required8.find("\"queued\"")) + R"("queued":1.0,"waiting":0,"micro_credits_per_photo":1,"estimated_micro_credits":0})", false},
      {"negative reserve", status(R"(,"reserve_micro_credits":-7)"), true},
      {"entitled null", status(R"(,"entitled":null)"), false},
      {"reason as number", status(R"(,"reason":3)"), false},
      {"state twice inside free_index", R"({"catalog_id":"c","free_index":{"state":"used","state":"none"},"paid_indexing":false,"balance_micro_credits":0,"queued":0,"waiting":0,"micro_credits_per_photo":0,"estimated_micro_credits":0})", false},
      {"trailing text", status("") + " x", false},
      {"trailing white space", status("") + " \r\n\t", true},
      {"not an object", "[]", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IndexStatus::from_text(c.text).has_value(), c.reads) << c.name;
}

TEST(IndexStatusReading, WordsDefaultsAndExtra) {
  // note comes twice with different types; the later value replaces the earlier, so extra ends up
  // with one entry holding "two".
  auto s = IndexStatus::from_text(status(",\"run\":" + run_json + R"(,"entitled":false,"reason":"no_plan","note":1,"note":"two")"));
  ASSERT_TRUE(s) << s.error().cause;
  EXPECT_FALSE(s->entitled);
  EXPECT_EQ(s->reason->word, NotEntitled::NoPlan);
  ASSERT_TRUE(s->run);
  EXPECT_EQ(s->run->run_id.to_string(), "0f8e4a2c-1b3d-4e5f-8a9b-0c1d2e3f4a5b");
  EXPECT_EQ(s->run->state.word, RunState::Paused);
  EXPECT_EQ(s->run->photos_deduplicated, 5u);
  // A null last_upload_at reads as absent, not as an error.
  EXPECT_FALSE(s->run->last_upload_at);
  ASSERT_EQ(s->extra.count("note"), 1u);
  EXPECT_EQ(s->extra.at("note"), "two");

  // Words match by exact case, so "Paused" is not the known "paused". An unknown word becomes
  // Other and keeps its own text, so a state this client does not know still reads and can be
  // shown or logged.
  EXPECT_EQ(RunState::from("Paused").word, RunState::Other);
  EXPECT_EQ(RunState::from("Paused").text(), "Paused");
  EXPECT_EQ(RunState::from("stopped_free_used").word, RunState::StoppedFreeUsed);
  EXPECT_EQ(FreeIndexState::from("none").word, FreeIndexState::None);
  // Even an empty word is accepted and lands in Other instead of failing.
  EXPECT_EQ(FreeIndexState::from("").word, FreeIndexState::Other);
  EXPECT_EQ(NotEntitled::from("banned").text(), "banned");
  EXPECT_EQ(ResultState::from("failed").text(), "failed");
}

TEST(IndexReading, ErrorPlaces) {
  auto empty = IndexStatus::from_text("");
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().line, 1u);
  EXPECT_EQ(empty.error().column, 0u);
  // On the second line the quoted name takes 8 characters and the colon is the ninth; the closing
  // brace stands where a value is due, which gives column 9.
  auto bad = AckResponse::from_text("{\n\"cursor\":}");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().line, 2u);
  EXPECT_EQ(bad.error().column, 9u);
}

// ---- Upload answers, results, acknowledgement -----------------------------------------

std::string upload_answer(std::string item) { return R"({"items":[)" + item + R"(],"run_state":"started"})"; }

// The status word picks the alternative of the Answer variant, and the other members are then
// judged by what that alternative needs. The numbers are positions in the variant, so reordering
// its alternatives breaks this table.
TEST(UploadResponseReading, Table) {
  struct Case {
    std::string name;
    std::string text;
    int variant;  // index into Answer, -1 when the answer does not read
  };
  // A known answer must have its result, though the result may be null, and a repeated result
  // fails it; a queued answer ignores the same repeated member. Likewise error is required for
  // failed, while an unknown status passes even with a number as its error. key and status must
  // each appear exactly once, and two equal status members are still refused.
  const std::vector<Case> cases{
      {"queued with a note", upload_answer(R"({"key":"a","status":"queued","note":"hi"})"), 0},
      {"known", upload_answer(R"({"key":"a","status":"known","describe_version":"v1","result":{"caption":"x"}})"), 1},
      {"known, result null", upload_answer(R"({"key":"a","status":"known","describe_version":"v1","result":null})"), 1},
      {"known without result", upload_answer(R"({"key":"a","status":"known","describe_version":"v1"})"), -1},
      {"known, version a number", upload_answer(R"({"key":"a","status":"known","describe_version":1,"result":1})"), -1},
      {"known, result twice", upload_answer(R"({"key":"a","status":"known","describe_version":"v","result":1,"result":2})"), -1},
      {"queued, result twice is ignored", upload_answer(R"({"key":"a","status":"queued","result":1,"result":2})"), 0},
      {"free index used", upload_answer(R"({"key":"a","status":"free_index_used"})"), 2},
      {"insufficient credits", upload_answer(R"({"key":"a","status":"insufficient_credits"})"), 3},
      {"run paused", upload_answer(R"({"key":"a","status":"run_paused"})"), 4},
      {"too large", upload_answer(R"({"key":"a","status":"too_large"})"), 5},
      {"failed", upload_answer(R"({"key":"a","status":"failed","error":"bad"})"), 6},
      {"failed without error", upload_answer(R"({"key":"a","status":"failed"})"), -1},
      {"unknown", upload_answer(R"({"key":"a","status":"unknown","error":3})"), 7},
      {"capitals", upload_answer(R"({"key":"a","status":"QUEUED"})"), 7},
      {"no status", upload_answer(R"({"key":"a"})"), -1},
      {"status twice", upload_answer(R"({"key":"a","status":"queued","status":"queued"})"), -1},
      {"status a number", upload_answer(R"({"key":"a","status":1})"), -1},
      {"no key", upload_answer(R"({"status":"queued"})"), -1},
      {"key twice", upload_answer(R"({"key":"a","key":"b","status":"queued"})"), -1},
  };
  for (const auto& c : cases) {
    auto r = UploadResponse::from_text(c.text);
    // Ends the test at the first row whose outcome is wrong. A row with -1 expects no value, so
    // there is no item to look at.
    ASSERT_EQ(r.has_value(), c.variant >= 0) << c.name;
    if (r) {
      EXPECT_EQ(static_cast<int>(r->items.at(0).answer.index()), c.variant) << c.name;
    }
  }
  auto known = UploadResponse::from_text(upload_answer(R"({"key":"a","status":"known","describe_version":"v1","result":null})"));
  ASSERT_TRUE(known);
  // A null result is kept as a JSON null, which sets it apart from a missing result, for which the
  // answer does not read at all.
  EXPECT_TRUE(std::get<answer::Known>(known->items[0].answer).result.is_null());
  auto failed = UploadResponse::from_text(upload_answer(R"({"key":"a","status":"failed","error":"bad"})"));
  EXPECT_EQ(std::get<answer::Failed>(failed->items[0].answer).error, "bad");

  // run_state is required and must be a string, but an unfamiliar word is no reason to fail.
  EXPECT_TRUE(UploadResponse::from_text(R"({"items":[],"run_state":"Paused"})"));
  EXPECT_FALSE(UploadResponse::from_text(R"({"items":[]})"));
  EXPECT_FALSE(UploadResponse::from_text(R"({"items":[],"run_state":1})"));
  // One bad element fails the whole answer.
  EXPECT_FALSE(UploadResponse::from_text(
      R"({"items":[{"key":"a","status":"queued"},{"key":"b","status":"failed"}],"run_state":"started"})"));
}

TEST(ResultsPageReading, Table) {
  const std::string ok_item = R"({"key":"k","cursor":"c1","state":"succeeded","result":{"a":1}})";
  struct Case {
    std::string name;
    std::string text;
    bool reads;
  };
  // Here result is optional even for a succeeded item, unlike in a known upload answer. The cursor
  // is required on the page itself, even when there are no items, and a repeated cursor fails at
  // either level.
  const std::vector<Case> cases{
      {"empty page", R"({"items":[],"has_more":false,"cursor":"c0"})", true},
      {"no cursor", R"({"items":[],"has_more":false})", false},
      {"has_more an object", R"({"items":[],"has_more":{},"cursor":"c"})", false},
      {"one item", R"({"items":[)" + ok_item + R"(],"has_more":true,"cursor":"c1"})", true},
      {"succeeded without result", R"({"items":[{"key":"k","cursor":"c","state":"succeeded"}],"has_more":false,"cursor":"c"})", true},
      {"state a number", R"({"items":[{"key":"k","cursor":"c","state":1}],"has_more":false,"cursor":"c"})", false},
      {"key a number", R"({"items":[{"key":1,"cursor":"c","state":"failed"}],"has_more":false,"cursor":"c"})", false},
      {"cursor twice in an item", R"({"items":[{"key":"k","cursor":"c","cursor":"d","state":"failed"}],"has_more":false,"cursor":"c"})", false},
      {"cursor twice on the page", R"({"items":[],"has_more":false,"cursor":"c","cursor":"d"})", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ResultsPage::from_text(c.text).has_value(), c.reads) << c.name;

  auto p = ResultsPage::from_text(
      R"({"items":[{"key":"k","cursor":"c1","state":"Done","result":null,"error":null,"x":1}],"has_more":true,"cursor":"c1","y":2})");
  ASSERT_TRUE(p) << p.error().cause;
  // Null reads as absent here, whereas the known upload answer above holds it as a null value.
  EXPECT_FALSE(p->items[0].result);
  EXPECT_EQ(p->items[0].state.word, ResultState::Other);
  // Only x counts as unknown in the item: result and error are members the reader knows, so their
  // nulls are not kept in extra. The page's own y is kept apart from the items' extras.
  EXPECT_EQ(p->items[0].extra.size(), 1u);
  EXPECT_EQ(p->extra.size(), 1u);
  EXPECT_TRUE(p->has_more);
}

TEST(AckResponseReading, KeepsAddedMembers) {
  auto a = AckResponse::from_text(R"({"cursor":"c9","b":[1],"a":null})");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->cursor, "c9");
  // Both added members are kept, including a, whose value is null.
  ASSERT_EQ(a->extra.size(), 2u);
  // extra runs in name order and not in order of arrival: b came first in the text, yet a is first
  // here.
  EXPECT_EQ(a->extra.begin()->first, "a");
  // A repeated cursor is refused even when both values are equal.
  EXPECT_FALSE(AckResponse::from_text(R"({"cursor":"c9","cursor":"c9"})"));
  EXPECT_FALSE(AckResponse::from_text(R"({})"));
}

}  // namespace
}  // namespace tandel_protocol::index
