// The photo-index calls against the stand-in server: addresses, headers,
// retries, quiet reading of answers, the stand-in's free index, and a whole
// index cycle against the spawned server-peer program, which takes its
// figures from the account it serves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <tuple>

#include <fmt/format.h>

#include "spawned_peer.hpp"
#include "support.hpp"
#include "tandel_api_client/index.hpp"
#include "tandel_base/base64.hpp"
#include "tandel_protocol/describe.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_testing/index_service.hpp"
#include "tandel_testing/temp_dir.hpp"


namespace tandel_api_client {
namespace {

using namespace std::chrono_literals;
namespace pi = tandel_protocol::index;
namespace peer_ns = tandel_testing::server_peer;

// Every call in these tests introduces itself with this one value, and the header checks expect it
// as name, slash, version: "ziv-tandel-window/1.11.3". A change here has to be made in those
// expectations too.
const auto report_window = tandel_protocol::ReportClient::make("ziv-tandel-window", "1.11.3");

// A small framed JPEG; the stand-in only checks the frame.
std::string jpeg(std::size_t size, char fill) {
  // FF D8 opens a JPEG and FF D9 closes it. None of the marker bytes is zero, so building the
  // string from a plain literal keeps all of them. The result is size + 6 bytes long, 106 for the
  // default size used by thumb.
  std::string b = "\xFF\xD8\xFF\xE0";
  b.append(size, fill);
  b += "\xFF\xD9";
  return b;
}

// The digest is one character repeated 64 times and is not computed from any bytes. Two photos
// count as the same one when this character is the same, so pass hex digits and use a new one for
// each distinct photo.
std::string hex_digest(char c) { return std::string(64, c); }

// The same character fills the picture and makes its digest, which keeps the two in step: equal
// digit and size give equal bytes, whatever the key. The size is counted before base64, so 300 *
// 1024 gives 307,206 bytes of picture and 409,608 characters in the request.
pi::UploadItem thumb(std::string key, char digest, std::size_t size = 100) {
  return pi::UploadItem{std::move(key), hex_digest(digest), tandel_base::base64::encode(jpeg(size, digest))};
}

// The members are built in the order they are declared, and client needs both peer.url() and
// clock, so it has to stay below them. GoogleTest makes a new fixture for each test, so the
// request log, the recorded waits and the free index start afresh.
struct IndexCalls : ::testing::Test {
  peer_ns::ServerPeer peer;
  std::shared_ptr<testing::VirtualClock> clock = std::make_shared<testing::VirtualClock>();
  Client client = testing::make_client(peer.url(), "tok", clock);
  // The index routes are added once the peer exists. A test that needs other figures calls
  // add_index_service again on the same peer with its own options.
  IndexCalls() { peer_ns::add_index_service(peer); }

  // Gives the requests in the order the peer recorded them, as method, space, target. The target
  // keeps its query string, which is what lets a test check the order of the parameters.
  std::vector<std::string> targets() const {
    std::vector<std::string> out;
    for (const auto& r : peer.requests()) out.push_back(r.method + " " + r.target);
    return out;
  }
  // Throws where a test would use ASSERT_TRUE, because the ASSERT macros return without a value
  // and cannot be used in a function that returns one. GoogleTest reports the exception as a
  // failure of the calling test. The call also leaves a POST to /v1/index/runs in the request log,
  // which tests that look at the log must allow for.
  pi::IndexStatus started(std::string catalog = "cat") {
    auto s = client.start_index_run(pi::StartRunRequest{1, report_window, std::move(catalog), 3, true, false});
    if (!s || !s->run) throw std::runtime_error("no run");
    return *s;
  }
};

TEST_F(IndexCalls, PathsAndQueryOrder) {
  ASSERT_TRUE(client.index_status(report_window, "cat"));
  // With neither cursor nor limit set, both parameters are left out of the address instead of
  // being sent empty.
  ASSERT_TRUE(client.index_results(report_window, pi::ResultsQuery{"cat", std::nullopt, std::nullopt}));
  // The cursor "c.1" contains a dot and is accepted, although a catalog id with a dot is refused
  // in ChecksRunBeforeAnyAddressIsBuilt: the two have different rules.
  ASSERT_TRUE(client.index_results(report_window, pi::ResultsQuery{"cat", "c.1", 7}));
  // Pause and resume carry the run's id in their path, so a run has to be started before either
  // address can be checked.
  const auto run = started().run->run_id;
  ASSERT_TRUE(client.pause_index_run(run, pi::RunActionRequest{1, report_window}));
  ASSERT_TRUE(client.resume_index_run(run, pi::RunActionRequest{1, report_window}));
  ASSERT_TRUE(client.ack_index_results(pi::AckRequest{1, report_window, "cat", "c00000000"}));
  const std::vector<std::string> want{
      "GET /v1/index/status?catalog=cat",
      "GET /v1/index/results?catalog=cat",
      "GET /v1/index/results?catalog=cat&after=c.1&limit=7",
      "POST /v1/index/runs",
      "POST /v1/index/runs/" + run.to_string() + "/pause",
      "POST /v1/index/runs/" + run.to_string() + "/resume",
      "POST /v1/index/ack",
  };
  // Comparing the whole list also catches a call that was sent twice or in another order, not just
  // a wrong address.
  EXPECT_EQ(targets(), want);
  for (const auto& r : peer.requests()) {
    EXPECT_EQ(r.header("x-ziv-tandel-client"), "ziv-tandel-window/1.11.3") << r.target;
    // None of these seven calls carries a call id; the upload, tested next, does.
    EXPECT_FALSE(r.header("x-ziv-tandel-call-id")) << r.target;
  }
}

TEST_F(IndexCalls, UploadCarriesItsCallIdOnEveryTry) {
  pi::UploadRequest up{1, report_window, started().run->run_id, tandel_protocol::new_call_id(), {thumb("a", '1')}};
  // The scripted answer is used up by the first try, and the second try reaches the ordinary index
  // service. It is queued after started() has run and applies to the items path alone.
  peer.script("/v1/index/items", peer_ns::Answer::error(504, "timeout_error", "slow"));
  auto r = client.upload_index_items(up);
  ASSERT_TRUE(r) << r.error().display();
  std::vector<peer_ns::Recorded> uploads;
  // The log also holds the request that started the run, so only the uploads are picked out.
  for (auto& q : peer.requests())
    if (q.path == "/v1/index/items") uploads.push_back(q);
  ASSERT_EQ(uploads.size(), 2u);
  for (const auto& u : uploads) {
    EXPECT_EQ(u.header("x-ziv-tandel-call-id"), up.call_id.to_string());
    // The retry has to repeat the body byte for byte, so that both tries are recognisable as one
    // call. Building the request anew with another call id would fail here.
    EXPECT_EQ(u.body, uploads[0].body);
  }
  // The id travels twice, in the header and inside the body.
  EXPECT_NE(uploads[0].body.find(up.call_id.to_string()), std::string::npos);
  // One failed try gives exactly one wait, of 500 ms, as recorded by the virtual clock.
  EXPECT_EQ(clock->waits(), std::vector<nanoseconds>{500ms});
}

TEST_F(IndexCalls, ChecksRunBeforeAnyAddressIsBuilt) {
  // Each value either has a meaning in an address (& / ? # %), lies outside ASCII, holds a dot, or
  // is empty. "a%41" matters because a decoder further on would read it as "aA".
  for (std::string bad : {"a&b", "a/b", "a?b", "a#b", "a%41", "caf\xC3\xA9", "a.b", ""}) {
    auto s = client.index_status(report_window, bad);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().display(), "unexpected response: the status: not a catalog id");
    // There is no request id because no server has answered.
    EXPECT_FALSE(s.error().request_id());
    // The suffix keeps the cursor bad in every round. Without it the round with "a.b" would send
    // something shaped like the valid cursor "c.1". The slash added for the acknowledgement below
    // does the same.
    EXPECT_FALSE(client.index_results(report_window, pi::ResultsQuery{"cat", bad + "&limit=1", std::nullopt}));
    EXPECT_FALSE(client.ack_index_results(pi::AckRequest{1, report_window, "cat", bad + "/x"}));
    EXPECT_FALSE(client.start_index_run(pi::StartRunRequest{1, report_window, bad, 0, false, false}));
  }
  // Zero is just under the lowest limit allowed, and it is refused instead of being taken as "no
  // limit".
  auto limit = client.index_results(report_window, pi::ResultsQuery{"cat", std::nullopt, 0});
  EXPECT_EQ(limit.error().display(), "unexpected response: the results query: limit must be 1 to 500");
  // The run id here belongs to no started run. That does not matter, since the request must fail
  // before it is sent.
  pi::UploadRequest up{1, report_window, tandel_protocol::new_call_id(), tandel_protocol::new_call_id(),
                       {thumb("a", '1'), thumb("b", '2'), thumb("c", '3'), thumb("d", '4')}};
  // Only the last of four items is spoilt, which shows that the check goes through the whole list
  // and that the message counts from zero: the fourth item is "item 3".
  up.items[3].jpeg.clear();
  EXPECT_EQ(client.upload_index_items(up).error().display(), "unexpected response: the upload: item 3: no jpeg");
  // This is the point of the test: after all the refused calls above, the peer has not seen a
  // single request.
  EXPECT_TRUE(peer.requests().empty());
}

TEST_F(IndexCalls, UnreadableAnswersQuoteNoText) {
  // An empty body with status 200 counts as an unreadable answer, not as an empty status. The
  // request id is added to show that it still reaches the message.
  peer.script("/v1/index/status", peer_ns::Answer::json(200, "").with("request-id", "req_1"));
  auto empty = client.index_status(report_window, "cat");
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().display(),
            "unexpected response: the status: the server's answer does not parse (line 1, column 0) [request-id req_1]");

  const auto run = started().run->run_id;
  // This is well-formed JSON that does not make a valid status, so the failure comes from its
  // content. That is the case where a parser's message might repeat a value it has read.
  const std::string secret = R"({"catalog_id":"secret-text","free_index":null})";
  // The path contains the run's id, so the answer can be scripted only after the run has started.
  peer.script(pi::pause_path(run), peer_ns::Answer::json(200, secret));
  auto paused = client.pause_index_run(run, pi::RunActionRequest{1, report_window});
  ASSERT_FALSE(paused);
  const auto shown = paused.error().display();
  // The check stops before the column number, leaving the exact position open, while the path and
  // the wording are fixed.
  EXPECT_TRUE(shown.starts_with("unexpected response: " + pi::pause_path(run) + ": the server's answer does not parse (line 1, column "))
      << shown;
  EXPECT_EQ(shown.find("secret"), std::string::npos);
}

TEST_F(IndexCalls, ForbiddenIsADefinitiveRefusal) {
  struct Case {
    int status;
    std::string type;
    bool forbidden;
  };
  // The status alone does not decide. A 403 counts as forbidden when its type is "forbidden" or
  // empty, but not when it says "subscription_required", and a 401 does not count at all.
  const std::vector<Case> cases{
      {403, "subscription_required", false},
      {403, "forbidden", true},
      {403, "", true},
      {401, "authentication_error", false},
  };
  for (const auto& c : cases) {
    peer.script("/v1/index/status", peer_ns::Answer::error(c.status, c.type, "no"));
    auto s = client.index_status(report_window, "cat");
    ASSERT_FALSE(s);
    EXPECT_EQ(index::is_forbidden(s.error()), c.forbidden) << c.status << " " << c.type;
  }
  // Only the type is set here, as for an error reported inside a stream. The word "forbidden"
  // without a 403 answer is not enough.
  anthropic::error::ApiError mid_stream;
  mid_stream.error_type = "forbidden";
  EXPECT_FALSE(index::is_forbidden(Error(mid_stream)));
  EXPECT_FALSE(index::is_forbidden(Error(Error::Timeout{std::nullopt, 90s, "response"})));
}

// The free index goes to the first catalogue indexed and takes its photos,
// each counted once, up to the limit; past it, and for another catalogue,
// photos cost credits. What the status says of it at each point.
TEST_F(IndexCalls, FreeIndexTakesOneCatalogUpToItsLimit) {
  // A limit of two lets three small uploads cross it, and the balance covers the photos paid for
  // here: 100,000 - 17,000 = 83,000, then 66,000.
  peer_ns::IndexOptions options;
  options.free_photo_limit = 2;
  options.balance_micro_credits = 100'000;
  options.micro_credits_per_photo = 17'000;
  peer_ns::add_index_service(peer, options);
  // Puts the state, limit, photos used and balance into one tuple, so each step below compares all
  // four and an unexpected change in any of them shows. It throws because ASSERT macros cannot be
  // used in a lambda that returns a value.
  const auto free_index = [&](const std::string& catalog) {
    auto s = client.index_status(report_window, catalog);
    if (!s) throw std::runtime_error(s.error().display());
    return std::tuple{s->free_index.state.word, s->free_index.photo_limit, s->free_index.photos_used,
                      s->balance_micro_credits};
  };
  using S = pi::FreeIndexState;
  using Counts = std::tuple<S::Word, std::optional<std::uint64_t>, std::optional<std::uint64_t>, std::int64_t>;
  EXPECT_EQ(free_index("cat"), (Counts{S::Available, 2, 0, 100'000}));

  const auto run = started("cat").run;
  EXPECT_TRUE(run->free);
  // Starting the run is enough to claim the free index for "cat"; no photo has been uploaded yet
  // and the count is still 0.
  EXPECT_EQ(free_index("cat"), (Counts{S::ThisCatalog, 2, 0, 100'000}));
  EXPECT_EQ(free_index("other"), (Counts{S::OtherCatalog, 2, 0, 100'000}));
  // Each upload gets a new call id, so a photo sent again is a new call and not a retry of the
  // earlier one. Statuses come back in the order of the answer's items.
  const auto upload = [&](const tandel_base::Uuid& id, std::vector<pi::UploadItem> items) {
    auto answer = client.upload_index_items(pi::UploadRequest{1, report_window, id, tandel_protocol::new_call_id(), std::move(items)});
    if (!answer) throw std::runtime_error(answer.error().display());
    std::vector<std::string> statuses;
    for (const auto& item : answer->items)
      statuses.push_back(std::holds_alternative<pi::answer::Queued>(item.answer)  ? "queued"
                         : std::holds_alternative<pi::answer::Known>(item.answer) ? "known"
                                                                                  : "other");
    return statuses;
  };
  // Two photos free, the one uploaded again counted once; the third costs credits.
  EXPECT_EQ(upload(run->run_id, {thumb("a", '1'), thumb("b", '2')}), (std::vector<std::string>{"queued", "queued"}));
  EXPECT_EQ(upload(run->run_id, {thumb("a", '1')}), std::vector<std::string>{"known"});
  // The state turns to Used as soon as the count reaches the limit, 2 of 2, before any photo has
  // been paid for. The repeated photo changed neither the count nor the balance.
  EXPECT_EQ(free_index("cat"), (Counts{S::Used, 2, 2, 100'000}));
  EXPECT_EQ(upload(run->run_id, {thumb("c", '3')}), std::vector<std::string>{"queued"});
  // The third photo takes 17,000 from the balance, while photos_used stays at the limit and does
  // not go on to 3.
  EXPECT_EQ(free_index("cat"), (Counts{S::Used, 2, 2, 83'000}));
  // A run started for the same catalogue after the limit is reached is no longer free, unlike the
  // first one.
  EXPECT_FALSE(started("cat").run->free);

  // Another catalogue pays from its first photo.
  const auto other = started("other").run;
  EXPECT_FALSE(other->free);
  EXPECT_EQ(upload(other->run_id, {thumb("d", '4')}), std::vector<std::string>{"queued"});
  // Once the free index is used up, "other" sees Used, where it saw OtherCatalog while photos were
  // still left.
  EXPECT_EQ(free_index("other"), (Counts{S::Used, 2, 2, 66'000}));
}

// An account with no free index, or one used up before, pays from the first photo.
TEST_F(IndexCalls, FreeIndexAsTheAccountHadIt) {
  struct Case {
    std::string word;
    pi::FreeIndexState::Word state;
    std::optional<std::uint64_t> limit, used;
  };
  // With "none" the limit and the count are absent, not zero. With "used" both are 100,000, and
  // the upload below must leave them so.
  for (const Case& c : {Case{"none", pi::FreeIndexState::None, std::nullopt, std::nullopt},
                        Case{"used", pi::FreeIndexState::Used, 100'000, 100'000}}) {
    peer_ns::IndexOptions options;
    options.free_index_state = c.word;
    // The service is set up again for each case, so the run and the charge of the first case do
    // not carry over into the second.
    peer_ns::add_index_service(peer, options);
    const auto run = started("cat").run;
    EXPECT_FALSE(run->free) << c.word;
    auto answer = client.upload_index_items(
        pi::UploadRequest{1, report_window, run->run_id, tandel_protocol::new_call_id(), {thumb(c.word, 'a')}});
    ASSERT_TRUE(answer) << answer.error().display();
    auto status = client.index_status(report_window, "cat");
    ASSERT_TRUE(status) << status.error().display();
    EXPECT_EQ(status->free_index.state.word, c.state) << c.word;
    EXPECT_EQ(status->free_index.photo_limit, c.limit) << c.word;
    EXPECT_EQ(status->free_index.photos_used, c.used) << c.word;
    // One photo was uploaded, so exactly one price is gone from the starting balance. Both figures
    // come from the options, and the check holds if their defaults change.
    EXPECT_EQ(status->balance_micro_credits, options.balance_micro_credits - options.micro_credits_per_photo) << c.word;
  }
}

// ---- The spawned program -----------------------------------------------------------------

using PeerProgram = testing::SpawnedPeer;

TEST(IndexCycle, ThroughTheSpawnedServerPeer) {
  PeerProgram program;
  // The address is the loopback one with a port, taken from the program itself, so the test does
  // not fix a port.
  ASSERT_TRUE(program.url().starts_with("http://127.0.0.1:")) << program.url();
  auto client = testing::make_client(program.url(), "tok");

  auto status = client.index_status(report_window, "cat");
  ASSERT_TRUE(status) << status.error().display();
  EXPECT_TRUE(status->entitled);
  // Before the first start there is no run at all, which differs from a run that is paused.
  EXPECT_FALSE(status->run);
  EXPECT_EQ(status->free_index.state.word, pi::FreeIndexState::Available);

  auto started = client.start_index_run(pi::StartRunRequest{1, report_window, "cat", 4, true, false});
  ASSERT_TRUE(started) << started.error().display();
  ASSERT_TRUE(started->run);
  const auto run = started->run->run_id;
  EXPECT_EQ(started->run->state.word, pi::RunState::Started);

  // First batch: two described, one too large.
  auto first = client.upload_index_items(pi::UploadRequest{
      1, report_window, run, tandel_protocol::new_call_id(), {thumb("p1", '1'), thumb("p2", '2'), thumb("big", '3', 300 * 1024)}});
  // The call succeeds although one photo is refused: each item has its own answer, and a picture
  // that is too large does not spoil the rest of the batch.
  ASSERT_TRUE(first) << first.error().display();
  ASSERT_EQ(first->items.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<pi::answer::Queued>(first->items[0].answer));
  EXPECT_TRUE(std::holds_alternative<pi::answer::Queued>(first->items[1].answer));
  EXPECT_EQ(first->items[2].key, "big");
  EXPECT_TRUE(std::holds_alternative<pi::answer::TooLarge>(first->items[2].answer));

  // Second batch: the same photo again is known at once, with its description.
  auto second = client.upload_index_items(
      pi::UploadRequest{1, report_window, run, tandel_protocol::new_call_id(), {thumb("p1-copy", '1'), thumb("p3", '4')}});
  ASSERT_TRUE(second) << second.error().display();
  // The photo is recognised by its digest, since the key "p1-copy" is new. Its description comes
  // with the upload's answer.
  const auto* known = std::get_if<pi::answer::Known>(&second->items[0].answer);
  ASSERT_TRUE(known);
  EXPECT_TRUE(tandel_protocol::describe::Description::from_value(known->result));
  EXPECT_TRUE(std::holds_alternative<pi::answer::Queued>(second->items[1].answer));

  // Results by cursor, two at a time.
  auto page1 = client.index_results(report_window, pi::ResultsQuery{"cat", std::nullopt, 2});
  ASSERT_TRUE(page1) << page1.error().display();
  // Five photos have been uploaded, but only three results follow, two on this page and one on the
  // next: the refused photo and the copy already answered take no place.
  ASSERT_EQ(page1->items.size(), 2u);
  EXPECT_TRUE(page1->has_more);
  for (const auto& item : page1->items) {
    ASSERT_TRUE(item.result);
    EXPECT_TRUE(tandel_protocol::describe::Description::from_value(*item.result)) << item.key;
  }
  // The cursor of the first page is passed back as it came; the next page begins after it.
  auto page2 = client.index_results(report_window, pi::ResultsQuery{"cat", page1->cursor, 2});
  ASSERT_TRUE(page2) << page2.error().display();
  ASSERT_EQ(page2->items.size(), 1u);
  EXPECT_EQ(page2->items[0].key, "p3");
  EXPECT_FALSE(page2->has_more);

  auto ack = client.ack_index_results(pi::AckRequest{1, report_window, "cat", page2->cursor});
  ASSERT_TRUE(ack) << ack.error().display();
  EXPECT_EQ(ack->cursor, page2->cursor);
  // Reading from the start, without a cursor, now gives nothing, so acknowledging a cursor removes
  // the results up to it. Acknowledge only what has been stored.
  auto after_ack = client.index_results(report_window, pi::ResultsQuery{"cat", std::nullopt, std::nullopt});
  ASSERT_TRUE(after_ack);
  EXPECT_TRUE(after_ack->items.empty());

  auto paused = client.pause_index_run(run, pi::RunActionRequest{1, report_window});
  ASSERT_TRUE(paused) << paused.error().display();
  EXPECT_EQ(paused->run->state.word, pi::RunState::Paused);
  auto refused = client.upload_index_items(
      pi::UploadRequest{1, report_window, run, tandel_protocol::new_call_id(), {thumb("p4", '5')}});
  // An upload to a paused run is not an error of the call. The refusal is in each item's answer
  // and in run_state, so a caller has to look there.
  ASSERT_TRUE(refused);
  EXPECT_TRUE(std::holds_alternative<pi::answer::RunPaused>(refused->items[0].answer));
  EXPECT_EQ(refused->run_state.word, pi::RunState::Paused);
  auto resumed = client.resume_index_run(run, pi::RunActionRequest{1, report_window});
  ASSERT_TRUE(resumed) << resumed.error().display();
  EXPECT_EQ(resumed->run->state.word, pi::RunState::Started);
  // The free index took the catalogue's photos: p1, p2, p1-copy and p3.
  EXPECT_TRUE(resumed->run->free);
  EXPECT_EQ(resumed->free_index.state.word, pi::FreeIndexState::ThisCatalog);
  // The copy counts because it has a key of its own; in FreeIndexTakesOneCatalogUpToItsLimit a
  // repeat under the same key did not. The photo that was too large and the one sent while paused
  // are not counted.
  EXPECT_EQ(resumed->free_index.photos_used, 4u);
  EXPECT_EQ(resumed->balance_micro_credits, status->balance_micro_credits);
}

// The program serving an account tells one story: the index service has the
// account's credits, price per photo and entitlement; --index-balance and
// --free-index change what a test needs.
TEST(IndexCycle, SpawnedPeerTakesTheAccountsFigures) {
  tandel_testing::TempDir dir;
  const auto account = dir.path() / "me.json";
  // The account file must be complete before the program starts, as its path is handed over on the
  // command line.
  ASSERT_TRUE(tandel_reports::files::write_atomic(
      account, R"({"principal":"p","billing":"packs","balance_micro_credits":250000000,)"
               R"("index_micro_credits_per_photo":17000,"photo_search":false})"));
  struct Case {
    std::vector<std::string> more;
    std::int64_t balance;
    pi::FreeIndexState::Word free;
  };
  // The first case takes the balance from the account file; the second overrides it and the free
  // index with options. The price and the missing entitlement come from the file in both.
  for (const Case& c : {Case{{}, 250'000'000, pi::FreeIndexState::Available},
                        Case{{"--index-balance", "0", "--free-index", "none"}, 0, pi::FreeIndexState::None}}) {
    std::vector<std::string> args{"--token", "tok", "--account", account.string()};
    args.insert(args.end(), c.more.begin(), c.more.end());
    // Each case runs a program of its own, which ends with the round, while the directory with the
    // account file outlives both.
    PeerProgram program(args);
    auto status = testing::make_client(program.url(), "tok").index_status(report_window, "cat");
    ASSERT_TRUE(status) << status.error().display();
    EXPECT_EQ(status->balance_micro_credits, c.balance);
    EXPECT_EQ(status->micro_credits_per_photo, 17'000);
    EXPECT_FALSE(status->entitled);
    EXPECT_EQ(status->free_index.state.word, c.free);
  }
}

}  // namespace
}  // namespace tandel_api_client
