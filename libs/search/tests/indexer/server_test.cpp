// The index server over the real API client against the stand-in server: the
// client record in every request, and each failure as the indexer's kind.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>

#include "tandel_base/base64.hpp"
#include "tandel_base/json.hpp"
#include "tandel_catalog_gen/catalog_gen.hpp"
#include "tandel_search/indexer/server.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tandel_testing/index_service.hpp"
#include "tandel_testing/server_peer.hpp"

namespace tandel_search::indexer::server {
namespace {

using namespace std::chrono_literals;
using tandel_testing::server_peer::Answer;
using tandel_testing::server_peer::ServerPeer;
namespace pi = tandel_protocol::index;

// The client sends this token and EveryCallCarriesItsClientRecord registers its account under it,
// so both ends have to use this one constant.
const std::string server_test_token = "tndl_" + std::string(43, 'a');

// Retries are off for failures and timeouts alike, so one call meets one scripted answer and its
// error comes straight back. With a retry, a scripted 503 could be asked again and the test would
// judge a later answer.
tandel_api_client::Client server_test_client(const std::string& url) {
  tandel_api_client::ClientPolicy policy;
  policy.retries = 0;
  policy.timeout_retries = 0;
  policy.retry_delay = 1ms;
  policy.call_timeout = 5s;
  return tandel_api_client::Client::create(url, server_test_token, policy).value();
}

// The wait is shown in whole seconds, cut and not rounded: 12700 ms reads as 12 s.
TEST(IndexerServerError, DisplayTexts) {
  struct Case {
    ServerError e;
    const char* text;
  } cases[] = {
      {ServerError::signed_out(), "signed out"},
      {ServerError::not_signed_in_device(), "not a signed-in device"},
      {ServerError::plan_required(), "photo search comes with a plan"},
      {ServerError::wait_for(12700ms), "asked to wait 12 s"},
      {ServerError::too_large(), "too large"},
      {ServerError::refused(), "refused"},
      {ServerError::no_such_run(), "no such run"},
      {ServerError::unavailable("http"), "unavailable (http)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.e.display(), c.text);
}

// A 403 is split by its error type: subscription_required means a plan is needed, while another
// type, or a body that is not JSON, means the device is not signed in. A 503 becomes a wait if it
// carries Retry-After (1.5 gives 1500 ms) and is unavailable("http") without it. A 200 whose JSON
// breaks off is unavailable("reply"), so a bad body is told apart from a bad status.
TEST(IndexerServerError, AnswersThroughTheClient) {
  ServerPeer peer;
  tandel_testing::server_peer::add_index_service(peer);
  ApiServer server(server_test_client(peer.url()), "ziv-tandel-window", "1.11.3");
  struct Case {
    Answer answer;
    ServerError want;
  } cases[] = {
      {Answer::error(401, "authentication_error", "who"), ServerError::signed_out()},
      {Answer::error(403, "subscription_required", "plan"), ServerError::plan_required()},
      {Answer::error(403, "permission_error", "no"), ServerError::not_signed_in_device()},
      {Answer::json(403, "not json"), ServerError::not_signed_in_device()},
      {Answer::error(429, "rate_limit_error", "slow").with("retry-after", "7"), ServerError::wait_for(7s)},
      {Answer::error(503, "overloaded_error", "busy").with("retry-after", "1.5"), ServerError::wait_for(1500ms)},
      {Answer::error(413, "request_too_large", "big"), ServerError::too_large()},
      {Answer::error(400, "invalid_request_error", "bad"), ServerError::refused()},
      {Answer::error(404, "not_found_error", "gone"), ServerError::no_such_run()},
      {Answer::error(503, "overloaded_error", "busy"), ServerError::unavailable("http")},
      {Answer::error(500, "api_error", "oops"), ServerError::unavailable("http")},
      {Answer::json(200, "{\"catalog_id\": 5"), ServerError::unavailable("reply")},
  };
  // Each answer is scripted just before the one status call that takes it, so the cases do not run
  // into each other.
  for (const auto& c : cases) {
    peer.script("/v1/index/status", c.answer);
    auto r = server.status("cat-1");
    // Stops the test here, because error() may not be read from a result that succeeded.
    ASSERT_FALSE(r) << c.want.display();
    EXPECT_EQ(r.error(), c.want) << r.error().display();
  }
  // A long Retry-After is held to an hour (the client itself allows a day).
  peer.script("/v1/index/status", Answer::error(429, "rate_limit_error", "slow").with("retry-after", "86400"));
  // 86400 s is a full day, and the wait that reaches the indexer is 3600 s.
  EXPECT_EQ(server.status("cat-1").error(), ServerError::wait_for(1h));
}

// Two ways to get no answer, told apart by the reason text: nothing listens on the port, or a
// server accepts the call and stays silent past the time limit.
TEST(IndexerServerError, NoAnswer) {
  int port = 0;
  {
    // The inner block ends this peer before the call is made. Its port number is copied out first
    // and then points at a server that is gone.
    ServerPeer gone;
    port = gone.port();
  }
  ApiServer unreachable(server_test_client("http://127.0.0.1:" + std::to_string(port)), "w", "1");
  EXPECT_EQ(unreachable.status("cat-1").error(), ServerError::unavailable("unreachable"));

  ServerPeer peer;
  Answer stalled = Answer::json(200, "{}");
  // The silence is ten times the 300 ms call limit, so the client gives up well before an answer
  // could arrive.
  stalled.no_head = 3s;
  peer.script("/v1/index/status", stalled);
  // Needs a policy of its own: the 5 s call limit of server_test_client would outlast the 3 s
  // silence, and the call would get its answer.
  tandel_api_client::ClientPolicy policy;
  policy.retries = 0;
  policy.timeout_retries = 0;
  policy.call_timeout = 300ms;
  policy.idle_timeout = 300ms;
  ApiServer slow(tandel_api_client::Client::create(peer.url(), server_test_token, policy).value(), "w", "1");
  EXPECT_EQ(slow.status("cat-1").error(), ServerError::unavailable("timeout"));
}

// A wait is held between 0 and one hour before it is added: -5 s gives now itself, and 1000 h
// gives now + 1 h.
TEST(IndexerServerError, WaitsAreHeldAndSaturate) {
  auto now = std::chrono::steady_clock::time_point{} + 10s;
  EXPECT_EQ(due_after(now, 5s), now + 5s);
  EXPECT_EQ(due_after(now, -5s), now);
  EXPECT_EQ(due_after(now, 1000h), now + 1h);
  // One second short of the largest time point. Adding 10 s plainly would overflow the tick count,
  // so the sum has to stop at max().
  auto late = std::chrono::steady_clock::time_point::max() - 1s;
  EXPECT_EQ(due_after(late, 10s), std::chrono::steady_clock::time_point::max());
}

// Makes each kind of call first and then goes through the requests the peer recorded. A call added
// to the sequence is covered by the loop at the end without further work.
TEST(IndexerApiServer, EveryCallCarriesItsClientRecord) {
  ServerPeer peer;
  tandel_testing::server_peer::add_index_service(peer);
  peer.add_account(server_test_token, R"({"account":{"id":"a"}})");
  ApiServer server(server_test_client(peer.url()), "ziv-tandel-window", "1.11.3");
  EXPECT_EQ(server.client().name, "ziv-tandel-window");

  auto status = server.status("cat-1");
  ASSERT_TRUE(status) << status.error().display();
  pi::StartRunRequest start;
  // A wrong client on purpose: the server object has to put its own record in its place, and the
  // loop below looks for this name in each POST body.
  start.client = {"someone-else", "0.0.1"};
  start.catalog_id = "cat-1";
  start.photos_seen = 3;
  auto started = server.start_run(start);
  ASSERT_TRUE(started) << started.error().display();
  ASSERT_TRUE(started->run.has_value());
  auto paused = server.pause_run(started->run->run_id);
  ASSERT_TRUE(paused) << paused.error().display();
  auto resumed = server.resume_run(started->run->run_id);
  ASSERT_TRUE(resumed) << resumed.error().display();
  // A fresh random id belongs to no run, so the service's own 404 has to come back as no_such_run.
  EXPECT_EQ(server.pause_run(tandel_base::Uuid::v4()).error(), ServerError::no_such_run());
  auto page = server.results("cat-1", "0", 50);
  ASSERT_TRUE(page) << page.error().display();
  // Nothing was uploaded, so the page may bring no cursor; "0", the starting point, is then
  // acknowledged instead.
  auto acked = server.ack("cat-1", page->cursor.empty() ? "0" : page->cursor);
  EXPECT_TRUE(acked) << acked.error().display();

  // Without this flag the query checks below would pass unnoticed if no results request had been
  // recorded.
  bool saw_results = false;
  for (const auto& r : peer.requests()) {
    if (r.method == "POST") {
      EXPECT_NE(r.body.find(R"("name":"ziv-tandel-window")"), std::string::npos) << r.path << " " << r.body;
      EXPECT_EQ(r.body.find("someone-else"), std::string::npos) << r.path;
    }
    if (r.path == "/v1/index/results") {
      saw_results = true;
      // The query is looked for in target, since path is compared without it.
      EXPECT_NE(r.target.find("after=0"), std::string::npos) << r.target;
      EXPECT_NE(r.target.find("limit=50"), std::string::npos) << r.target;
    }
  }
  EXPECT_TRUE(saw_results);
}

}  // namespace
}  // namespace tandel_search::indexer::server

namespace tandel_search::indexer::server {
namespace {

// The stand-in service describes each photo of a generated catalogue with the
// catalogue's own description, found by item key, and a fresh index reads
// every result again from cursor "0".
TEST(IndexerApiServer, StandInDescribesPhotosByItemKey) {
  tandel_testing::TempDir dir;
  // The fixed seed gives the same photos on each run.
  auto photos = tandel_catalog_gen::generate({.photos = 12, .seed = 9});
  // The descriptions must be on disk before the service is given their path.
  ASSERT_TRUE(tandel_catalog_gen::write_descriptions(photos, dir / "descriptions.jsonl"));
  ServerPeer peer;
  tandel_testing::server_peer::IndexOptions options;
  options.descriptions = dir / "descriptions.jsonl";
  tandel_testing::server_peer::add_index_service(peer, options);
  ApiServer server(server_test_client(peer.url()), "ziv-tandel-window", "1.11.3");

  pi::StartRunRequest start;
  start.catalog_id = "cat-9";
  auto started = server.start_run(start);
  ASSERT_TRUE(started && started->run);

  pi::UploadRequest upload;
  upload.run_id = started->run->run_id;
  upload.call_id = tandel_base::Uuid::v4();
  std::map<std::string, std::string> want;  // key → description
  int n = 0;
  for (const auto& p : photos) {
    // Photos without a uuid or description have no key or no expected text. They are left out,
    // which is why fewer than 12 may be uploaded and at least 5 are demanded below.
    if (!p.uuid || !p.description) continue;
    const std::string key = scan::item_key("cat-9", *p.uuid);
    EXPECT_EQ(key, tandel_testing::server_peer::item_key("cat-9", *p.uuid));
    // Distinct little JPEG-framed bytes per photo.
    const std::string jpeg = "\xFF\xD8\xFF\xE0" + std::to_string(n++) + "\xFF\xD9";
    // n has already moved on: the first photo has 0 in its bytes and 1, padded to 64 hex digits,
    // as its digest. What counts is that no two photos share either.
    upload.items.push_back({key, fmt::format("{:064x}", n), tandel_base::base64::encode(jpeg)});
    want[key] = *p.description;
  }
  ASSERT_GE(want.size(), 5u);
  auto answer = server.upload(upload);
  ASSERT_TRUE(answer) << answer.error().display();
  for (const auto& item : answer->items)
    EXPECT_TRUE(std::holds_alternative<pi::answer::Queued>(item.answer)) << item.key;

  // Reports with ADD_FAILURE and returns an empty cursor, because an ASSERT macro returns void and
  // cannot be used in a lambda that returns a string.
  auto check_all = [&](std::string_view after) -> std::string {
    auto page = server.results("cat-9", after, 500);
    if (!page) {
      ADD_FAILURE() << page.error().display();
      return {};
    }
    // The limit of 500 is far above the 12 photos, so one page has to hold them all.
    EXPECT_FALSE(page->has_more);
    EXPECT_EQ(page->items.size(), want.size());
    for (const auto& item : page->items) {
      EXPECT_TRUE(item.result.has_value() && *item.result == *tandel_base::json::parse(want.at(item.key))) << item.key;
      EXPECT_EQ(item.describe_version, "v4");
    }
    return page->cursor;
  };
  std::string cursor = check_all("0");
  ASSERT_TRUE(server.ack("cat-9", cursor));
  // Reading on from the acknowledged cursor gives nothing, while the read from "0" after it still
  // finds each result: an acknowledgement does not remove them.
  auto after_ack = server.results("cat-9", cursor, 500);
  ASSERT_TRUE(after_ack);
  EXPECT_TRUE(after_ack->items.empty());
  check_all("0");  // a fresh index reads everything again
}

}  // namespace
}  // namespace tandel_search::indexer::server
