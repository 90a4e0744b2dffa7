// One attempt, its limits and cancels, the account call, the model stream and
// the newest versions, against the stand-in server.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include <fmt/format.h>

#include "support.hpp"
#include "tandel_reports/files.hpp"

namespace tandel_api_client {
namespace {

using namespace std::chrono_literals;
using tandel_testing::server_peer::Answer;
using tandel_testing::server_peer::ServerPeer;
using Steady = std::chrono::steady_clock;

// MeAndTheModelStream expects this pair to arrive in one header as "ziv-tandel-window/1.11.3".
const auto window = tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3");

std::string fixture(const char* name) {
  return *tandel_reports::files::read_whole(std::string(TANDEL_ANTHROPIC_FIXTURES) + "/" + name);
}

// Cancels `cancel` after `after`; gives how long the call took past the cancel.
template <class F>
std::chrono::milliseconds cancel_after(const anthropic::Cancel& cancel, std::chrono::milliseconds after, F call) {
  // The thread's destructor joins it when the function returns, so the references it captures stay
  // valid for as long as it runs.
  std::jthread t([&] {
    std::this_thread::sleep_for(after);
    cancel.cancel();
  });
  const auto start = Steady::now();
  call();
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start);
  // Negative when the call returns before the cancel, which would pass an upper limit; the
  // callbacks therefore also check how the call ended.
  return took - after;
}

// Covers parse() and check_url() together through the error text, then the normalised form of an
// address, then how a client joins its base address and an endpoint.
TEST(Client, AddressesAndEndpoints) {
  struct Case {
    const char* url;
    const char* reason;  // empty: accepted
  };
  const Case cases[] = {
      {"http://127.0.0.1", ""},
      {"http://localhost:8080/", ""},
      {"http://LOCALHOST", ""},
      {"http://[::1]:9", ""},
      {"http://127.9.9.9", ""},
      {"https://api.example.com/base", ""},
      {"http://192.0.2.7", "plain http is only for a server on this computer; use https://"},
      {"http://[::2]", "plain http is only for a server on this computer; use https://"},
      {"ftp://192.0.2.7", "the server URL must start with https://"},
      {"mailto:x", "the server URL must start with https://"},
      {"example.com", "relative URL without a base"},
      {"https://user:pw@example.com", "user information is not allowed"},
      {"https://example.com:99999", "invalid port number"},
      {"https://300.1.1.1", "invalid IPv4 address"},
  };
  for (const auto& c : cases) {
    auto r = check_url(c.url);
    if (*c.reason == '\0') {
      EXPECT_TRUE(r) << c.url << ": " << r.error().display();
    } else {
      ASSERT_FALSE(r) << c.url;
      // The message quotes the address exactly as given, password included in the user information
      // row, so the expected text is built from the same string.
      EXPECT_EQ(r.error().display(), fmt::format("server URL \"{}\": {}", c.url, c.reason));
    }
  }
  // Four changes show here: scheme and host in lower case, the default port dropped, and a slash
  // added for the missing path.
  EXPECT_EQ(Url::parse("HTTPS://Host.Example:443")->text(), "https://host.example/");
  // The long IPv6 spelling is shortened, port 80 is dropped as http's default, the query stays and
  // the fragment goes.
  EXPECT_EQ(Url::parse("http://[0:0::1]:80/a?b#c")->text(), "http://[::1]/a?b");
  EXPECT_TRUE(is_loopback_url("http://127.0.0.1:1/"));
  EXPECT_FALSE(is_loopback_url("not a url"));

  // The base keeps its path and loses both trailing slashes, so the endpoint is joined with a
  // single one.
  auto c = testing::make_client("https://host/base//");
  EXPECT_EQ(c.endpoint("/v1/me")->text(), "https://host/base/v1/me");
  EXPECT_EQ(testing::make_client("https://host").endpoint("/v1/me")->text(), "https://host/v1/me");
}

TEST(Client, TokenShapeAndHeaders) {
  ServerPeer peer;
  peer.route("GET", "/v1/x", [](const auto&) { return Answer::json(204, ""); });
  const std::string device = "tndl_" + std::string(43, 'a');
  // The accepted shape is the prefix and 43 characters. One more character fails, and so does a
  // "!" in the last place. A blank token counts as no token at all.
  EXPECT_TRUE(testing::make_client(peer.url(), device).has_device_token());
  EXPECT_FALSE(testing::make_client(peer.url(), device + "a").has_device_token());
  EXPECT_FALSE(testing::make_client(peer.url(), "tndl_" + std::string(42, 'a') + "!").has_device_token());
  EXPECT_FALSE(testing::make_client(peer.url(), "   ").token());

  // Neither token can be sent: the first is blank and the second holds a line break. The request
  // still goes out, just without an authorization header.
  for (auto token : {std::string("   "), std::string("abc\n")}) {
    peer.clear_requests();
    auto c = testing::make_client(peer.url(), token);
    // The call id ends in a control character, so its header is left out as well. With no body
    // given, the method is GET.
    ASSERT_TRUE(c.attempt(*c.endpoint("/v1/x"), 5s, "w/1", "id\x01", nullptr));
    const auto req = peer.requests().at(0);
    EXPECT_FALSE(req.header("authorization"));
    EXPECT_FALSE(req.header("x-ziv-tandel-call-id"));
    EXPECT_EQ(req.method, "GET");
  }
}

TEST(Client, NonSuccessAnswersAreApiErrorsAndNameLatest) {
  ServerPeer peer;
  // The body is 600 plain characters and not an error object, so the error gets the general type
  // "http_error" and the message is cut to the first 500.
  peer.script("/v1/x", Answer{.status = 503, .content_type = "text/plain", .body = std::string(600, 'x')}
                           .with("x-ziv-tandel-latest", "mac=1.12.0-beta.1, windows=1.11.4")
                           .with("request-id", "req_9"));
  auto c = testing::make_client(peer.url());
  auto r = c.attempt(*c.endpoint("/v1/x"), 5s, std::nullopt, std::nullopt, nullptr);
  ASSERT_FALSE(r);
  const auto& e = r.error().as<Error::Api>()->error;
  EXPECT_EQ(e.status, 503);
  EXPECT_EQ(e.error_type, "http_error");
  EXPECT_EQ(e.message, std::string(500, 'x'));
  EXPECT_EQ(e.request_id, "req_9");
  // The record is filled even though the attempt failed, and the "-beta.1" suffix is dropped from
  // the mac version.
  EXPECT_EQ(c.latest()->get(), (Latest{Version{1, 12, 0}, Version{1, 11, 4}}));
  // A copy shares the record; a new client shares it only when told to.
  EXPECT_EQ(c.clone().latest()->get(), c.latest()->get());
  // A client made on its own starts without a record, even for the same server address.
  auto fresh = testing::make_client(peer.url());
  EXPECT_FALSE(fresh.latest()->get());
  EXPECT_TRUE(std::move(fresh).sharing_latest_with(c).latest()->get());
}

// Feeds headers straight to note_latest, so no server is needed, and then tries parse_version on
// its own.
TEST(Client, ParsesLatestAndVersions) {
  struct Case {
    const char* header;
    std::optional<Latest> expected;  // none: record unchanged
  };
  // Set before each row so that an ignored header can be told from one that cleared the record. It
  // holds a mac version only, which the rows naming just windows must remove.
  const Latest before{Version{9, 9, 9}, std::nullopt};
  // A usable header replaces the whole record: "windows=2.0.0" leaves no mac version behind. Names
  // are case-sensitive, and the first readable entry for a name wins, so "mac=x, mac=1.2.3" gives
  // 1.2.3 and a later 9.9.8 is ignored. Blanks around the equals sign are accepted, but an entry
  // without one is skipped.
  const Case cases[] = {
      {"windows=2.0.0", Latest{std::nullopt, Version{2, 0, 0}}},
      {"MAC=1.2.3", std::nullopt},
      {"mac=1.2", std::nullopt},
      {"", std::nullopt},
      {"mac=1.2.3, mac=9.9.8", Latest{Version{1, 2, 3}, std::nullopt}},
      {"mac=x, mac=1.2.3", Latest{Version{1, 2, 3}, std::nullopt}},
      {"mac 1.2.3,windows = 1.0.0+b", Latest{std::nullopt, Version{1, 0, 0}}},
  };
  for (const auto& c : cases) {
    auto client = testing::make_client("http://127.0.0.1:1");
    client.latest()->set(before);
    client.note_latest({{"x-ziv-tandel-latest", c.header}});
    EXPECT_EQ(client.latest()->get(), c.expected.value_or(before)) << c.header;
  }
  using T = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>;
  // Outer blanks and the build suffix are ignored, and leading zeros are accepted.
  EXPECT_EQ(parse_version(" 1.2.3+build7 "), T(1, 2, 3));
  EXPECT_EQ(parse_version("01.2.3"), T(1, 2, 3));
  // The largest 64-bit number still fits; one more is among the refused texts below, so overflow
  // is an error and does not wrap round.
  EXPECT_EQ(parse_version("18446744073709551615.0.0"), T(UINT64_MAX, 0, 0));
  for (const char* bad : {"1.2", "1.2.3.4", "1..3", "v1.2.3", "18446744073709551616.0.0", ""})
    EXPECT_FALSE(parse_version(bad)) << bad;
}

TEST(Client, HeadLimitRedirectsAndCaps) {
  ServerPeer peer, elsewhere;
  auto c = testing::make_client(peer.url(), "secret-token");

  // The answer's head is held back for 10 s against a limit of 1 s, so it is the limit that ends
  // the attempt.
  peer.script("/v1/x", Answer{.no_head = 10s});
  auto slow = c.attempt(*c.endpoint("/v1/x"), 1s, std::nullopt, std::nullopt, nullptr);
  ASSERT_FALSE(slow);
  EXPECT_EQ(slow.error().display(), "no response from Parvel's server within 1 s");

  // The redirect points at a second server that must see no request. Following it could carry the
  // token to another address, so a 302 comes back as an ordinary API error.
  peer.script("/v1/x", Answer::json(302, "").with("location", elsewhere.url() + "/v1/x"));
  auto moved = c.attempt(*c.endpoint("/v1/x"), 5s, std::nullopt, std::nullopt, nullptr);
  ASSERT_FALSE(moved);
  EXPECT_EQ(moved.error().as<Error::Api>()->error.status, 302);
  EXPECT_TRUE(elsewhere.requests().empty());

  // The size is set just above 1 MiB (1,048,576 bytes). The size limit holds for error answers
  // too, and here it is reported in place of the status 500.
  peer.script("/v1/x", Answer{.status = 500, .body = "", .oversized = (std::size_t{1} << 20) + 10});
  auto huge_error = c.attempt(*c.endpoint("/v1/x"), 20s, std::nullopt, std::nullopt, nullptr);
  ASSERT_FALSE(huge_error);
  EXPECT_EQ(huge_error.error().display(), "unexpected response: the answer is too large");

  // The status and the JSON are both good, so only the size can make this call fail.
  peer.script("/v1/me", Answer{.status = 200, .body = R"({"principal":"p"})", .oversized = whole_body_cap});
  auto huge = c.me(window);
  ASSERT_FALSE(huge);
  EXPECT_EQ(huge.error().display(), "unexpected response: the answer is too large");
  // Error texts may be shown or logged, so the token given to the client must not appear in the
  // ones from the time limit, the redirect and the size limit.
  for (const auto* e : {&slow.error(), &moved.error(), &huge.error()})
    EXPECT_EQ(e->display().find("secret-token"), std::string::npos);
}

// A wait can happen in three places: before the answer's head, between two tries, and inside a
// streamed body. Each block stalls one of them far longer than the 100 ms allowed after the
// cancel.
TEST(Client, CancelEndsEveryWaitWithin100ms) {
  ServerPeer peer;
  auto c = testing::make_client(peer.url());
  {
    peer.script("/v1/x", Answer{.no_head = 10s});
    anthropic::Cancel cancel;
    const auto late = cancel_after(cancel, 200ms, [&] { EXPECT_FALSE(c.send("/v1/x", std::nullopt, "w/1", std::nullopt, nullptr, cancel)); });
    EXPECT_LT(late, 100ms) << "stalled head";
  }
  {
    // The server asks for 20 s before the next try, so the cancel at 300 ms falls inside that
    // wait.
    peer.script("/v1/x", Answer::error(503, "api_error", "busy").with("retry-after", "20"));
    anthropic::Cancel cancel;
    const auto late = cancel_after(cancel, 300ms, [&] { EXPECT_FALSE(c.send("/v1/x", std::nullopt, "w/1", std::nullopt, nullptr, cancel)); });
    EXPECT_LT(late, 100ms) << "back-off";
  }
  {
    const auto text = fixture("text_only.sse");
    peer.add_stream("\x01stalled\n" + text);
    tandel_protocol::AgentMessagesRequest request;
    request.client = window;
    anthropic::Cancel cancel;
    auto stream = c.agent_messages(request, cancel);
    ASSERT_TRUE(stream) << stream.error().display();
    // The assertions return from this lambda only, which must therefore return void.
    const auto late = cancel_after(cancel, 200ms, [&] {
      for (;;) {
        auto next = stream->next_event(cancel);
        ASSERT_TRUE(next) << next.error().display();
        // Events from the recording may arrive before the cancel is noticed, so the loop reads on
        // until it gets Cancelled, which comes as a value and not as an error.
        if (std::holds_alternative<anthropic::stream::Cancelled>(*next)) break;
      }
      { auto gone = std::move(*stream); }  // the pump thread is joined here
    });
    EXPECT_LT(late, 100ms) << "body";
  }
}

TEST(Client, MeAndTheModelStream) {
  ServerPeer peer;
  // Only this token has an account, so the later call with "other" is answered with 401.
  peer.add_account("tok", R"({"principal":"ana@example.com","plan":"pro"})");
  auto me = testing::make_client(peer.url(), "tok").me(window);
  ASSERT_TRUE(me) << me.error().display();
  EXPECT_EQ(me->principal, "ana@example.com");
  EXPECT_EQ(peer.requests().back().header("x-ziv-tandel-client"), "ziv-tandel-window/1.11.3");

  auto denied = testing::make_client(peer.url(), "other").me(window);
  ASSERT_FALSE(denied);
  EXPECT_EQ(denied.error().as<Error::Api>()->error.status, 401);

  // A good status with an unreadable body is still an error. Its text ends with the body and the
  // request id; the words between come from the JSON reader, so only the start and end are
  // compared.
  peer.script("/v1/me", Answer::json(200, "not json at all").with("request-id", "req_2"));
  auto bad = testing::make_client(peer.url(), "tok").me(window);
  ASSERT_FALSE(bad);
  EXPECT_TRUE(bad.error().display().starts_with("unexpected response: ")) << bad.error().display();
  EXPECT_TRUE(bad.error().display().ends_with(": not json at all [request-id req_2]")) << bad.error().display();

  peer.add_stream(fixture("text_only.sse"));
  tandel_protocol::AgentMessagesRequest request;
  request.client = window;
  request.session_id = "s1";
  request.call_id = tandel_protocol::new_call_id();
  // The client is a temporary and is gone after this statement, while the stream is read further
  // down. The stream must therefore keep alive whatever it needs.
  auto stream = testing::make_client(peer.url(), "tok").agent_messages(request);
  ASSERT_TRUE(stream) << stream.error().display();
  EXPECT_EQ(stream->request_id(), "req_stream");
  // Finishing uses the stream up, which is why it has to be moved.
  auto answer = std::move(*stream).finish();
  ASSERT_TRUE(answer) << answer.error().display();
  const auto sent = peer.requests().back();
  EXPECT_EQ(sent.header("x-ziv-tandel-call-id"), request.call_id->to_string());
  EXPECT_EQ(sent.header("content-type"), "application/json");
  // The expected body comes from the request's own writer, so this checks that the client sends
  // those bytes unchanged, not that the format is right.
  std::string body;
  request.write(body);
  EXPECT_EQ(sent.body, body);

  // A body cut mid-way is a connection error carrying the request id.
  peer.script("/v1/agent/messages", Answer{.content_type = "text/event-stream", .body = fixture("text_only.sse"),
                                           .break_after = 40}.with("request-id", "req_cut"));
  // Opening still succeeds because the head arrives whole; the break after 40 bytes shows only
  // once the body is read.
  auto cut = testing::make_client(peer.url(), "tok").agent_messages(request);
  ASSERT_TRUE(cut);
  auto broken = std::move(*cut).finish();
  ASSERT_FALSE(broken);
  EXPECT_TRUE(broken.error().is<Error::Connection>()) << broken.error().display();
  EXPECT_EQ(broken.error().request_id(), "req_cut");
}

}  // namespace
}  // namespace tandel_api_client
