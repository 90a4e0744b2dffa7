// The sign-in and sign-out against server-peer running as a program of its own,
// driven as a window test drives it: a scripted token sequence on its command
// line, the approval and the call counts through its control routes.
#include "account_support.hpp"
#include "tandel_api_client/http.hpp"
#include "tandel_base/json.hpp"
#include "tandel_testing/server_peer_process.hpp"

namespace account_test {
namespace {

using parvel_ui::account::Account;
using A = parvel_ui::account::AccountUpdate;
namespace http = tandel_api_client::http;

// Fails by throwing, because ASSERT macros need a function that returns void; the test framework
// reports the exception as a failed test. Anything but a 200 counts as a failure, and at most 1
// MiB (1 << 20 bytes) of the answer is read.
std::string spawned_call(const std::string& url, std::optional<std::string> body) {
  auto session = http::Session::make({});
  if (!session) throw std::runtime_error("no session");
  http::Request request;
  request.url = url;
  if (body) {
    request.headers.push_back({"content-type", "application/json"});
    request.body = std::make_shared<const std::string>(std::move(*body));
  }
  auto response = (*session)->send(request, anthropic::Cancel::never());
  if (!response || response->status() != 200) throw std::runtime_error("control call failed: " + url);
  auto text = response->read_all(1 << 20, anthropic::Cancel::never());
  if (!text) throw std::runtime_error("control answer unread");
  return *text;
}

// Zero also stands for an unreadable answer or a route that is not listed, so a check against zero
// would prove little. The test below compares with 4 and 1.
std::uint64_t spawned_count(const std::string& base, std::string_view route) {
  auto counts = tandel_base::json::parse(spawned_call(base + "/test/counts", std::nullopt));
  if (!counts || !counts->is_object()) return 0;
  return counts->value(std::string(route), std::uint64_t{0});
}

TEST(SignInSpawned, AScriptedSequenceThenTheApprovalThenOneRevoke) {
  tandel_testing::ServerPeerProcess server(TANDEL_SERVER_PEER, {"--token-script", "too_many:30,slow_down,closed"});
  ASSERT_FALSE(server.url().empty());
  const std::string token = device_token_of('s');
  // The approval is in place before the sign-in starts; the scripted answers are still served
  // first, so the token comes with the fourth poll.
  spawned_call(server.url() + "/test/approve",
               R"({"token":")" + token + R"(","account":)" + me_json("me@example.com", 9'000'000) + "}");

  tandel_testing::TempDir dir;
  auto clock = std::make_shared<TestClock>(true);
  BrowserRecorder browser;
  auto setup = account_setup_at(server.url(), clock, dir / "server.json", browser.opener());
  Account account(std::move(setup));
  auto log = UpdateLog::make();
  ASSERT_TRUE(account.sign_in(log.out, anthropic::Cancel()));
  const auto updates = log.drain();
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_TRUE(updates[0].is<A::Code>());
  const auto* done = updates[1].as<A::SignedIn>();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->email, "me@example.com");
  ASSERT_TRUE(done->credits);
  EXPECT_EQ(done->credits->balance_micro_credits, 9'000'000);
  // 429 waits 30 s once; slow_down makes 10 s the interval from then on.
  std::vector<nanoseconds> expected{5s, 30s, 10s, 10s};
  // 5 s, then the 429; 30 s, then slow_down; 10 s, then the dropped connection; 10 s, then the
  // token. Four waits, four polls.
  EXPECT_EQ(clock->waits(), expected);
  EXPECT_EQ(spawned_count(server.url(), "token"), 4u);

  const auto out = account.sign_out();
  ASSERT_TRUE(out.is<A::SignedOut>());
  EXPECT_FALSE(out.as<A::SignedOut>()->note);
  // The token was in the account and in server.json, yet one revoke is sent.
  EXPECT_EQ(spawned_count(server.url(), "revoke"), 1u);
  // Last, since the counts are asked of the running program.
  EXPECT_TRUE(server.stop());
}

}  // namespace
}  // namespace account_test
