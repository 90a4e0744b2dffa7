// The retry schedule in virtual time against the stand-in server, and the
// answer headers it reads.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support.hpp"
#include "tandel_base/product.hpp"

namespace tandel_api_client {
namespace {

using namespace std::chrono_literals;
using testing::VirtualClock;
using tandel_testing::server_peer::Answer;
using tandel_testing::server_peer::ServerPeer;

// Runs the client's send loop against an in-process server that plays scripted answers, with a
// clock that records waits while no real time passes. Each schedule row gets its own server, clock
// and client; the scripted answers go out first and a fixed 200 after them, so a row shows both
// when the client gives up and when it gets through. The recorded waits are the main evidence, and
// the request count has to agree with them. Later tests cover a port nobody listens on, the header
// readers and the error predicates.
Answer busy(std::optional<std::string> retry = std::nullopt) {
  auto a = Answer::error(409, "call_in_progress", "still working");
  if (retry) a.with("retry-after", *retry);
  return a;
}

// Without `retry` the header is left out altogether, not sent empty.
Answer status(int s, std::optional<std::string> retry = std::nullopt) {
  auto a = Answer::error(s, s == 504 ? "timeout_error" : "api_error", "scripted");
  if (retry) a.with("retry-after", *retry);
  return a;
}

// Takes the vector by value and returns it longer, so calls nest into a schedule:
// repeat(repeat({}, 15, 500ms), 60, 15s) is 15 short waits, then 60 long ones.
std::vector<nanoseconds> repeat(std::vector<nanoseconds> v, std::size_t n, nanoseconds d) {
  v.insert(v.end(), n, d);
  return v;
}

struct Case {
  const char* name;
  std::vector<Answer> answers;  // then 200
  bool call_id;
  std::vector<nanoseconds> waits;
  std::optional<int> failed_status;  // none: success
};

TEST(Send, FollowsTheRetrySchedule) {
  // The first row uses 76 of these 80: after 15 waits of 0.5 s and 59 of 15 s the clock stands at
  // 892.5 s, still under 900, so one more wait follows and the answer at 907.5 s is final. With
  // too few answers the 200 would turn the row into a success.
  std::vector<Answer> busy_forever(80, busy());
  std::vector<Answer> busy_then_short(20, busy());
  // The 21st answer: its 2 s do not shorten the wait, which stays at 15 s once the 15 short waits
  // are used up.
  busy_then_short.push_back(busy("2"));
  const Case cases[] = {
      {"409 without Retry-After until 900 s", busy_forever, false, repeat(repeat({}, 15, 500ms), 60, 15s), 409},
      {"409 Retry-After 60 waits 30 s", {busy("60")}, false, {30s}, std::nullopt},
      {"409 Retry-After 2 after 20 waits waits 15 s", busy_then_short, false, repeat(repeat({}, 15, 500ms), 6, 15s), std::nullopt},
      {"409 of another type is returned at once", {Answer::error(409, "conflict", "x")}, true, {}, 409},
      {"503 Retry-After 10 retried once", {status(503, "10")}, false, {10s}, std::nullopt},
      {"503 twice gives up after one retry", {status(503), status(503)}, false, {500ms}, 503},
      {"503 Retry-After 45 not retried", {status(503, "45")}, false, {}, 503},
      {"429 without Retry-After not retried", {status(429)}, false, {}, 429},
      {"429 Retry-After 1 retried once", {status(429, "1")}, false, {1s}, std::nullopt},
      {"504 with a call id tried 3 times", {status(504), status(504), status(504)}, true, {500ms, 500ms}, 504},
      {"504 without a call id tried once", {status(504)}, false, {}, 504},
      {"400 not retried", {status(400)}, true, {}, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ServerPeer peer;
    for (const auto& a : c.answers) peer.script("/v1/x", a);
    peer.route("GET", "/v1/x", [](const auto&) { return Answer::json(200, "{}"); });
    auto clock = std::make_shared<VirtualClock>();
    auto client = testing::make_client(peer.url(), "tok", clock);
    // One id for the whole row. It decides the 504 rows: three tries with an id, a single one
    // without.
    const auto id = c.call_id ? std::optional(tandel_protocol::new_call_id()) : std::nullopt;
    auto r = client.send("/v1/x", 5s, "w/1", id, nullptr);
    EXPECT_EQ(clock->waits(), c.waits);
    if (c.failed_status) {
      // ASSERT leaves the test here, because error() may only be read on a failed result.
      ASSERT_FALSE(r.has_value());
      const auto* api = r.error().as<Error::Api>();
      ASSERT_NE(api, nullptr) << r.error().display();
      EXPECT_EQ(api->error.status, *c.failed_status);
    } else {
      // GoogleTest evaluates the streamed text only when the check fails, so error() is not
      // touched on a success.
      EXPECT_TRUE(r.has_value()) << r.error().display();
    }
    const auto seen = peer.requests();
    // One request goes out before the first wait and one after each wait.
    EXPECT_EQ(seen.size(), c.waits.size() + 1);
    for (const auto& req : seen) {
      // A retry has to carry the same id as the first try; without an id the header must be
      // absent.
      EXPECT_EQ(req.header("x-ziv-tandel-call-id"), id ? std::optional(id->to_string()) : std::nullopt);
      EXPECT_EQ(req.header("authorization"), "Bearer tok");
      EXPECT_EQ(req.header("x-ziv-tandel-client"), "w/1");
    }
  }
}

// Binds a loopback port without listening and closes it again, which leaves a port number that
// refuses connections.
int refused_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroing leaves the port at 0, which asks the system to pick a free one; getsockname then reads
  // it back.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

TEST(Send, RefusedPortIsTriedTwiceThenUnreachable) {
  auto clock = std::make_shared<VirtualClock>();
  auto client = testing::make_client("http://127.0.0.1:" + std::to_string(refused_port()), std::nullopt, clock);
  auto r = client.send("/v1/me", 5s, "w/1", tandel_protocol::new_call_id(), nullptr);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().is<Error::Unreachable>()) << r.error().display();
  EXPECT_TRUE(r.error().display().starts_with("Parvel's server could not be reached (")) << r.error().display();
  // One wait means two tries: the call id does not bring the third try that a 504 gets.
  EXPECT_EQ(clock->waits(), std::vector<nanoseconds>{500ms});
}

TEST(Headers, RetryAfterAndRequestId) {
  struct Case {
    const char* value;
    std::optional<nanoseconds> expected;
  };
  // Spaces around the number are ignored and long waits are capped at a day, so 100000 becomes
  // 86400 s. "0" is a real wait of zero, distinct from no value, which is the result for negative,
  // date, exponent and non-ASCII input.
  const Case cases[] = {{"1.5", 1500ms}, {" 10 ", 10s}, {"0", 0s}, {"100000", 86400s}, {"-1", std::nullopt},
                        {"Wed, 21 Oct 2015 07:28:00 GMT", std::nullopt}, {"inf", std::nullopt}, {"", std::nullopt},
                        {"1e3", std::nullopt}, {"\x80", std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(retry_after({{"retry-after", c.value}}), c.expected) << c.value;
  EXPECT_FALSE(retry_after({}));
  EXPECT_EQ(request_id({{"request-id", "req_1"}, {"request-id", "req_2"}}), "req_1");
  // An empty request id still counts as present, unlike an empty retry-after.
  EXPECT_EQ(request_id({{"request-id", ""}}), "");
  EXPECT_FALSE(request_id({{"request-id", "r\xc3\xa9"}}));
}

TEST(Errors, PredicatesAndCredits) {
  using anthropic::error::ApiError;
  using anthropic::error::HttpError;
  using anthropic::error::HttpStage;
  const auto api = [](std::optional<std::uint16_t> s, std::string type, std::optional<nanoseconds> ra = std::nullopt) {
    ApiError e;
    e.status = s;
    e.error_type = std::move(type);
    e.retry_after = ra;
    return Error(e);
  };
  const auto conn = [](HttpStage st, bool to) { return Error(Error::Connection{"r", HttpError{st, to, "x"}}); };
  struct Case {
    Error error;
    bool timeout, retry, unreachable;
  };
  // The three predicates are independent: a timeout while awaiting the response satisfies all of
  // them, a failure in the body none. A 429 is worth retrying only with a retry_after, and an
  // error without a status is judged by its type.
  const Case cases[] = {
      {Error(Error::Timeout{std::nullopt, 90s, "response"}), true, false, false},
      {conn(HttpStage::connect, false), false, true, true},
      {conn(HttpStage::response, true), true, true, true},
      {conn(HttpStage::body, false), false, false, false},
      {api(504, "timeout_error"), true, false, false},
      {api(503, "api_error"), false, true, false},
      {api(429, "rate_limit_error"), false, false, false},
      {api(429, "rate_limit_error", 1s), false, true, false},
      {api(std::nullopt, "overloaded_error"), false, true, false},
      {api(std::nullopt, "invalid_request_error"), false, false, false},
      {Error(Error::ServerUrl{"u", "r"}), false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error.display());
    EXPECT_EQ(is_timeout(c.error), c.timeout);
    EXPECT_EQ(should_retry(c.error), c.retry);
    EXPECT_EQ(unreachable(c.error).is<Error::Unreachable>(), c.unreachable);
  }

  // There is no top_up_url here, so the account page of the web app stands in for it; "plan" is
  // not a known member and ends up as the one entry in `extra`.
  auto e = ApiError::from_body(402, R"({"error":{"type":"insufficient_credits","message":"m","balance_micro_credits":-5000,"reason":"paused_limit","plan":"pro"}})",
                               std::nullopt, std::nullopt);
  auto d = insufficient_credits(Error(e));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->balance_micro_credits, -5000);
  EXPECT_EQ(d->top_up_url, std::string(tandel_base::product::web_url) + "/account");
  EXPECT_EQ(d->reason->word, tandel_protocol::OutOfCredits::PausedLimit);
  EXPECT_EQ(d->extra.size(), 1u);
  auto big = ApiError::from_body(402, R"({"error":{"type":"insufficient_credits","message":"m","balance_micro_credits":1e3,"top_up_url":"ftp://x"}})",
                                 std::nullopt, std::nullopt);
  // 1e3 is not written as an integer, so the balance falls back to 0, not 1000.
  EXPECT_EQ(insufficient_credits(Error(big))->balance_micro_credits, 0);
  // Both the 402 status and the type are required; either alone gives nothing.
  EXPECT_FALSE(insufficient_credits(api(402, "other")));
  EXPECT_FALSE(insufficient_credits(api(400, "insufficient_credits")));
}

}  // namespace
}  // namespace tandel_api_client
