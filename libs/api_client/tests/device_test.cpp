// Device sign-in against the stand-in web app: the polling schedule in virtual
// time, the answers that end it, cancelling, revoking, and this computer's name.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

#include "support.hpp"
#include "tandel_api_client/device.hpp"
#include "tandel_base/json.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tandel_testing/web_app.hpp"

namespace tandel_api_client::device {
namespace {

using namespace std::chrono_literals;
using tandel_protocol::DeviceCode;
using tandel_testing::server_peer::Answer;
using tandel_testing::server_peer::ServerPeer;
using tandel_testing::server_peer::WebApp;

// The accepted shape is the prefix and 43 characters. The schedule test also sends tokens with 42
// characters, or with a dot in the last place, and expects both to be refused.
const std::string good_token = "tndl_" + std::string(43, 'T');

DeviceAuth make_auth(const std::string& web, std::shared_ptr<Clock> clock, nanoseconds whole = 30s) {
  DeviceAuth::Setup setup;
  setup.clock = std::move(clock);
  setup.whole_timeout = whole;
  auto a = DeviceAuth::create(web, tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3"), setup);
  // A helper that returns a value cannot use the ASSERT macros, so a failed setup is thrown and
  // ends the test.
  if (!a) throw std::runtime_error(a.error().display());
  return std::move(*a);
}

// The device code "dc_1" appears again in the request bodies that TokenRequestBodyAndDeviceName
// expects; change them together.
DeviceCode code(std::uint64_t interval, std::uint64_t expires_in = 900) {
  DeviceCode c;
  c.device_code = "dc_1";
  c.user_code = "U";
  c.verification_uri = "https://example.com/activate";
  c.interval = interval;
  c.expires_in = expires_in;
  return c;
}

// Each row runs a whole sign-in against its own server and compares the recorded waits, the number
// of token requests and the outcome.
TEST(DeviceAuth, PollsOnTheSchedule) {
  struct Case {
    const char* name;
    std::uint64_t interval, expires_in;
    std::vector<Answer> script;  // then the approved token
    // One wait comes before each request, the first included, so the length of this list is also
    // the number of requests expected.
    std::vector<nanoseconds> waits;
    std::optional<SignInError> error;  // none: the token
    // Turned off only for the deadline row, where the web app must never hand over a token.
    bool approve = true;
  };
  const auto seconds = [](std::initializer_list<int> s) {
    std::vector<nanoseconds> out;
    for (int x : s) out.emplace_back(std::chrono::seconds(x));
    return out;
  };
  // Builds an error answer in the OAuth form; the description is left out of the JSON when none is
  // given.
  const auto oauth = [](int status, const char* error, const char* description = nullptr) {
    std::string body = std::string(R"({"error":")") + error + "\"";
    if (description) body += std::string(R"(,"error_description":")") + description + "\"";
    return Answer::json(status, body + "}");
  };
  // An interval of 0 becomes 1 s and 7200 is held to 3600. Each slow_down adds 5 s for good: 5,
  // 10, 15. A Retry-After of 30 replaces one wait only, then 5 returns. Two closed connections in
  // a row are forgiven and any answer resets the count, so closed, closed, pending, closed, closed
  // still reaches the token on the sixth request. With 12 s to live, waits end at 5 and 10 s, and
  // a third would pass the deadline.
  const std::vector<Case> cases = {
      {"interval 0 is one second", 0, 900, {}, seconds({1}), {}},
      {"interval absent is five", 5, 900, {}, seconds({5}), {}},
      {"interval capped", 7200, 90000, {}, seconds({3600}), {}},
      {"two slow_down", 5, 900, {WebApp::slow_down(), WebApp::slow_down()}, seconds({5, 10, 15}), {}},
      {"429 waits its Retry-After once", 5, 900, {WebApp::too_many("30"), WebApp::pending()}, seconds({5, 30, 5}), {}},
      {"429 without Retry-After", 5, 900, {WebApp::too_many(std::nullopt)}, seconds({5, 5}), {}},
      {"transport failures tolerated twice in a row", 5, 900,
       {WebApp::closed(), WebApp::closed(), WebApp::pending(), WebApp::closed(), WebApp::closed()},
       seconds({5, 5, 5, 5, 5, 5}), {}},
      {"third transport failure ends", 5, 900, {WebApp::closed(), WebApp::closed(), WebApp::closed()},
       seconds({5, 5, 5}), SignInError::unreachable("*")},
      {"expires_in 0 sends nothing", 5, 0, {}, {}, SignInError::of(SignInError::Expired)},
      {"deadline passes", 5, 12, {}, seconds({5, 5}), SignInError::of(SignInError::Expired), false},
      {"expired_token", 5, 900, {oauth(400, "expired_token")}, seconds({5}), SignInError::of(SignInError::Expired)},
      {"access_denied", 5, 900, {oauth(400, "access_denied")}, seconds({5}), SignInError::of(SignInError::Denied)},
      {"invalid_grant", 5, 900, {oauth(400, "invalid_grant")}, seconds({5}), SignInError::of(SignInError::Invalid)},
      {"server error words", 5, 900, {oauth(500, "server_error", "try later")}, seconds({5}),
       SignInError::failed("server_error (try later)")},
      {"empty 502", 5, 900, {Answer::json(502, "")}, seconds({5}), SignInError::failed("HTTP 502")},
      {"42-character token", 5, 900, {WebApp::token("tndl_" + std::string(42, 'a'))}, seconds({5}),
       SignInError::failed("the token it sent is not of the expected shape")},
      {"token with a dot", 5, 900, {WebApp::token("tndl_" + std::string(42, 'a') + ".")}, seconds({5}),
       SignInError::failed("the token it sent is not of the expected shape")},
      {"answer of another shape", 5, 900, {Answer::json(200, "{\n\"token\":}")}, seconds({5}),
       SignInError::failed("an answer of another shape (line 2)")},
      {"redirect refused", 5, 900, {Answer::json(302, "").with("location", "https://elsewhere.example/")},
       seconds({5}), SignInError::failed("HTTP 302")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ServerPeer peer;
    WebApp web(peer);
    if (c.approve) web.approve(good_token, R"({"principal":"p"})");
    // Scripted answers are used up first, in order; the approval takes over after the last one.
    for (const auto& a : c.script) peer.script("/api/device/token", a);
    // Records each wait without sleeping, so even the one-hour row finishes at once.
    auto clock = std::make_shared<testing::VirtualClock>();
    const auto auth = make_auth(peer.url(), clock);
    auto got = auth.wait_for_token(code(c.interval, c.expires_in), "", anthropic::Cancel::never());
    EXPECT_EQ(clock->waits(), c.waits);
    EXPECT_EQ(peer.count("/api/device/token"), c.waits.size());
    if (!c.error) {
      ASSERT_TRUE(got) << got.error().display();
      EXPECT_EQ(got->token, good_token);
      continue;
    }
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().kind, c.error->kind);
    // The star marks a reason whose wording is not fixed; only the kind is compared then.
    if (c.error->why != "*") {
      EXPECT_EQ(got.error().why, c.error->why);
    }
    // No error text carries an answer's body or a token.
    EXPECT_EQ(got.error().display().find("tndl_"), std::string::npos);
  }
}

TEST(DeviceAuth, TokenRequestBodyAndDeviceName) {
  ServerPeer peer;
  WebApp web(peer);
  web.approve(good_token, R"({"principal":"p"})");
  const auto auth = make_auth(peer.url(), std::make_shared<testing::VirtualClock>());
  // The name is sent without its outer blanks, and the blank name in the next call drops the key
  // from the body altogether.
  ASSERT_TRUE(auth.wait_for_token(code(1), "  Studio Mac \n", anthropic::Cancel::never()));
  ASSERT_TRUE(auth.wait_for_token(code(1), "   ", anthropic::Cancel::never()));
  std::vector<std::string> bodies;
  for (const auto& r : peer.requests())
    if (r.path == "/api/device/token") {
      bodies.push_back(r.body);
      EXPECT_EQ(r.header("content-type"), "application/json");
      // The client is named inside the body here, so its usual header must be absent; there is no
      // token yet to authorise with.
      EXPECT_FALSE(r.header("x-ziv-tandel-client"));
      EXPECT_FALSE(r.header("authorization"));
    }
  ASSERT_EQ(bodies.size(), 2u);
  // The whole text is compared, so the order of the keys counts as well as their values.
  EXPECT_EQ(bodies[0],
            R"({"client":{"name":"ziv-tandel-window","version":"1.11.3"},"device_code":"dc_1","device_name":"Studio Mac"})");
  EXPECT_EQ(bodies[1], R"({"client":{"name":"ziv-tandel-window","version":"1.11.3"},"device_code":"dc_1"})");
}

TEST(DeviceAuth, CancelEndsASleepAndARequestWithinATenthOfASecond) {
  ServerPeer peer;
  WebApp web(peer);
  // Gives the time spent past the cancel. The code is valid for a day, so its expiry cannot end
  // the wait first.
  const auto measure = [](const DeviceAuth& auth, std::uint64_t interval) {
    anthropic::Cancel cancel;
    // The thread holds its own copy of the cancel; copies share one state, so cancelling this one
    // ends the call that was given the other.
    std::thread canceller([cancel] {
      std::this_thread::sleep_for(300ms);
      cancel.cancel();
    });
    const auto start = std::chrono::steady_clock::now();
    auto got = auth.wait_for_token(code(interval, 86400), "", cancel);
    const auto took = std::chrono::steady_clock::now() - start;
    canceller.join();
    EXPECT_FALSE(got);
    // The check above does not stop the test, and reading the error of a successful result is
    // undefined, hence the second test.
    if (!got) {
      EXPECT_EQ(got.error().kind, SignInError::Cancelled);
    }
    return took - 300ms;
  };
  // Asleep: the real clock with an hour's interval.
  EXPECT_LT(measure(make_auth(peer.url(), system_clock()), 3600), 100ms);
  // Mid-request: sleeps pass at once, the answer stalls.
  Answer stalled = WebApp::pending();
  stalled.no_head = std::chrono::milliseconds(20000);
  // The head is held back for 20 s, so the call is still waiting for this answer when the cancel
  // comes at 300 ms.
  peer.script("/api/device/token", stalled);
  EXPECT_LT(measure(make_auth(peer.url(), std::make_shared<testing::VirtualClock>()), 1), 100ms);
}

TEST(DeviceAuth, RequestsTheCode) {
  ServerPeer peer;
  WebApp web(peer);
  const auto auth = make_auth(peer.url(), nullptr);
  auto c = auth.request_code();
  ASSERT_TRUE(c) << c.error().display();
  // The page already carries the user code, so the user does not have to type it.
  EXPECT_EQ(c->sign_in_page(), peer.url() + "/activate?code=WDJB-MJHT");
  EXPECT_EQ(peer.requests().back().body, R"({"client":{"name":"ziv-tandel-window","version":"1.11.3"}})");

  // The complete sign-in address is plain http on another host. It is refused although the shorter
  // address beside it is good https.
  peer.script("/api/device/code",
              Answer::json(200, R"({"device_code":"d","user_code":"U","verification_uri":"https://w.example/activate",
                  "verification_uri_complete":"http://other.example/activate","expires_in":9})"));
  c = auth.request_code();
  ASSERT_FALSE(c);
  EXPECT_TRUE(c.error().why.starts_with("the sign-in page: ")) << c.error().why;

  peer.script("/api/device/code", WebApp::too_many("7"));
  c = auth.request_code();
  ASSERT_FALSE(c);
  // The server's Retry-After is kept in the error as a duration, so the caller can tell how long
  // to wait.
  EXPECT_EQ(c.error(), (SignInError{SignInError::TooMany, {}, 7s}));

  peer.script("/api/device/code", Answer::json(200, "[]"));
  EXPECT_EQ(auth.request_code().error(), SignInError::failed("an answer of another shape (line 0)"));

  Answer huge = Answer::json(200, "{}");
  // Set to one byte more than 1 MiB; the error names the size, not the content.
  huge.oversized = (std::size_t{1} << 20) + 1;
  peer.script("/api/device/code", huge);
  EXPECT_EQ(auth.request_code().error(), SignInError::failed("the answer is too large"));

  // Relies on nothing listening on port 1 of this computer, so the connection is refused at once.
  EXPECT_EQ(make_auth("http://127.0.0.1:1", nullptr).request_code().error(), SignInError::unreachable("no connection"));
  // Plain http to another computer is refused when the object is made, before any request could be
  // sent.
  EXPECT_FALSE(DeviceAuth::create("http://example.com", tandel_protocol::ClientInfo::make("a", "b")));
}

TEST(DeviceAuth, JoinsPagesAndRevokes) {
  ServerPeer peer;
  WebApp web(peer);
  // The blanks and both trailing slashes must go while the path "/app" stays; the page below then
  // gets exactly one slash at the join.
  const auto auth = make_auth(" " + peer.url() + "/app// ", nullptr);
  EXPECT_EQ(auth.page("//account/devices"), peer.url() + "/app/account/devices");
  EXPECT_EQ(auth.client_object(), R"({"name":"ziv-tandel-window","version":"1.11.3"})");

  const auto root = make_auth(peer.url(), nullptr);
  peer.add_account(good_token, R"({"principal":"p"})");
  ASSERT_TRUE(root.revoke(good_token));
  const auto revoke = peer.requests().back();
  EXPECT_EQ(revoke.header("authorization"), "Bearer " + good_token);
  // The token travels in the header alone, so the request has neither a body nor a content type.
  EXPECT_TRUE(revoke.body.empty());
  EXPECT_FALSE(revoke.header("content-type"));
  EXPECT_FALSE(peer.has_account(good_token));
  // Unknown to the web app: 401 counts as done.
  EXPECT_TRUE(root.revoke(good_token));
  // The first revoke removed the account, so it is put back; otherwise the answer might be the 401
  // that counts as done.
  peer.add_account(good_token, R"({"principal":"p"})");
  web.set_revoke_status(403);
  auto refused = root.revoke(good_token);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), SignInError::failed("forbidden"));
  // A line break cannot be part of a header value, so this token gives an error of its own and not
  // an answer from the web app.
  EXPECT_EQ(root.revoke("tndl_\nx").error(), SignInError::failed("the token is not a header value"));
}

// ---- This computer's name ------------------------------------------------------

TEST(DeviceName, FallsThroughToTheHostName) {
  tandel_testing::TempDir dir;
  // The outer blanks are there on purpose: the expected name has none, so this shows the trimming
  // too.
  const auto host = tandel_testing::write_script(dir, "hostname", "echo '  studio-host  '");
  const auto missing = (dir.path() / "absent").string();
  struct Case {
    const char* name;
    std::string scutil_body;  // empty: no such program
    std::optional<std::string> expected;
  };
  // The first row answers only to the right arguments, which checks the command line as well. In
  // the others the first program yields no usable name: it is missing, prints blanks, exits with 1
  // despite printing a name, prints a lone byte 0xE9 that is not valid UTF-8, or writes to error
  // output only. Each time the host name is used.
  const Case cases[] = {
      {"computer name", "[ \"$1 $2\" = '--get ComputerName' ] && echo ' Anna’s Mac '", "Anna’s Mac"},
      {"absent", "", "studio-host"},
      {"blank", "printf '  \\n\\t'", "studio-host"},
      {"failing", "echo Name; exit 1", "studio-host"},
      {"not UTF-8", "printf 'Caf\\351'", "studio-host"},
      {"error output only", "echo Name >&2", "studio-host"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The script is written anew under the same name for each row that has one.
    const std::string scutil = c.scutil_body.empty() ? missing : tandel_testing::write_script(dir, "scutil", c.scutil_body);
    EXPECT_EQ(device_name({scutil, host}), c.expected);
  }
  // With neither program present there is no name, and no made-up one takes its place.
  EXPECT_EQ(device_name({missing, missing}), std::nullopt);
  // The byte 0xFF never occurs in UTF-8, so the readable "a" before it does not save the output.
  EXPECT_EQ(unix_device_name(tandel_testing::write_script(dir, "bytes", "printf 'a\\377'"), {}), std::nullopt);
  // 70,000 letters are valid text but too long for a name; the result is none and not a shortened
  // name.
  EXPECT_EQ(unix_device_name(tandel_testing::write_script(dir, "big", "head -c 70000 /dev/zero | tr '\\0' a"), {}), std::nullopt);
}

}  // namespace
}  // namespace tandel_api_client::device
