// The client against the spawned server-peer program, and over HTTPS with a
// CA made for the test.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include <fmt/format.h>

#include "spawned_peer.hpp"
#include "support.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_api_client {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using PeerProgram = testing::SpawnedPeer;

TEST(PeerProgram, ServesAccountsRetriesAndStreams) {
  tandel_testing::TempDir dir;
  const fs::path account = dir.path() / "me.json", streams = dir.path() / "streams";
  fs::create_directories(streams);
  ASSERT_TRUE(tandel_reports::files::write_atomic(account, R"({"principal":"p","billing":"packs"})"));
  const auto sse = *tandel_reports::files::read_whole(std::string(TANDEL_ANTHROPIC_FIXTURES) + "/text_only.sse");
  // The two files hold the same events. The first stream is read to its end, and the second, named
  // as stalled, stays open after them so that there is something to cancel.
  ASSERT_TRUE(tandel_reports::files::write_atomic(streams / "1.sse", sse));
  ASSERT_TRUE(tandel_reports::files::write_atomic(streams / "2.stalled.sse", sse));

  // The script makes the first request for the account fail with 503, so the call to me() below
  // has to get through by retrying.
  PeerProgram peer({"--streams", streams.string(), "--token", "tok", "--account", account.string(), "--script",
                    "/v1/me=503"});
  ASSERT_TRUE(peer.url().starts_with("http://127.0.0.1:")) << peer.url();
  auto clock = std::make_shared<testing::VirtualClock>();
  auto client = testing::make_client(peer.url(), "tok", clock);
  const auto window = tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3");

  auto me = client.me(window);  // a 503, then the account
  ASSERT_TRUE(me) << me.error().display();
  EXPECT_EQ(me->billing().word, tandel_protocol::Billing::Packs);
  // Exactly one retry took place, after a wait of 500 ms recorded by the virtual clock.
  EXPECT_EQ(clock->waits(), std::vector<nanoseconds>{500ms});

  tandel_protocol::AgentMessagesRequest request;
  request.client = window;
  auto whole = client.agent_messages(request);
  ASSERT_TRUE(whole) << whole.error().display();
  // finish() is called on a moved value: it uses up the stream, which must not be read afterwards.
  auto answer = std::move(*whole).finish();
  ASSERT_TRUE(answer) << answer.error().display();

  anthropic::Cancel cancel;
  auto stalled = client.agent_messages(request, cancel);
  ASSERT_TRUE(stalled) << stalled.error().display();
  // Written by the cancelling thread and read by this one, hence atomic.
  std::atomic<std::chrono::steady_clock::time_point> cancelled_at{};
  std::jthread t([&] {
    // The pause gives the loop below time to read the events that do arrive and then block on the
    // stalled stream, so the cancel has to wake a waiting read. The time is stored before cancel()
    // so that the measured span covers all of the cancelling.
    std::this_thread::sleep_for(200ms);
    cancelled_at = std::chrono::steady_clock::now();
    cancel.cancel();
  });
  // Ordinary events are passed over until the stream reports the cancel. It arrives as an event,
  // not as an error, so the assertion holds for every round.
  for (;;) {
    auto next = stalled->next_event(cancel);
    ASSERT_TRUE(next) << next.error().display();
    if (std::holds_alternative<anthropic::stream::Cancelled>(*next)) break;
  }
  { auto gone = std::move(*stalled); }  // the pump thread is joined here
  // Taken after the stream is destroyed, so joining its thread counts towards the 100 ms, and
  // before t.join(), which does not.
  const auto ended = std::chrono::steady_clock::now();
  t.join();
  EXPECT_LT(ended - cancelled_at.load(), 100ms);
  EXPECT_TRUE(cancel.is_cancelled());
}

// The command goes through the shell, which the redirections and the && in the commands below rely
// on. Any exit status but 0 counts as failure.
bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

// A CA and a certificate for 127.0.0.1 signed by it, made with the openssl command.
fs::path make_ca(const fs::path& dir, const std::string& name, bool with_server) {
  // The files are named after the CA, so several can share one directory. The server's files have
  // fixed names, and a second call with with_server would overwrite them.
  const auto d = dir.string();
  EXPECT_TRUE(run(fmt::format("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN={0} -keyout {1}/{0}.key "
                              "-out {1}/{0}.pem >/dev/null 2>&1", name, d)));
  // The address is put in as a subjectAltName of type IP, because a client that connects to a bare
  // IP address checks it there. The steps are joined with &&, so a failed one stops the rest and
  // the expectation fails.
  if (with_server) {
    EXPECT_TRUE(run(fmt::format("openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout {0}/server.key "
                                "-out {0}/server.csr >/dev/null 2>&1 && printf 'subjectAltName=IP:127.0.0.1' > {0}/ext && "
                                "openssl x509 -req -in {0}/server.csr -CA {0}/{1}.pem -CAkey {0}/{1}.key -CAcreateserial "
                                "-days 2 -extfile {0}/ext -out {0}/server.pem >/dev/null 2>&1", d, name)));
  }
  return dir / (name + ".pem");
}

TEST(Https, TrustsOnlyTheGivenCa) {
  tandel_testing::TempDir dir;
  const auto ca = make_ca(dir.path(), "ca", true);
  // This CA has signed nothing the server uses; it is a valid CA, merely the wrong one.
  const auto other = make_ca(dir.path(), "other", false);
  httplib::SSLServer server((dir.path() / "server.pem").c_str(), (dir.path() / "server.key").c_str());
  ASSERT_TRUE(server.is_valid());
  server.Get("/v1/me", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"principal":"tls"})", "application/json");
  });
  // Binding first makes the port known before the listening thread starts, and leaves the choice
  // of a free port to the system.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::jthread t([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(1ms);
  const auto url = "https://127.0.0.1:" + std::to_string(port);
  const auto window = tandel_protocol::ClientInfo::make("w", "1");

  // The two clients differ only in the CA file they are given, so the different outcomes can come
  // from nothing else.
  auto trusted = Client::create(url, std::nullopt, {}, Client::Setup{ca, std::make_shared<testing::VirtualClock>()});
  ASSERT_TRUE(trusted);
  auto me = trusted->me(window);
  EXPECT_TRUE(me) << me.error().display();

  auto untrusted = Client::create(url, std::nullopt, {}, Client::Setup{other, std::make_shared<testing::VirtualClock>()});
  auto refused = untrusted->me(window);
  ASSERT_FALSE(refused);
  // A certificate that cannot be verified is reported as Unreachable, like a server that cannot be
  // reached, since no HTTP answer ever came.
  EXPECT_TRUE(refused.error().is<Error::Unreachable>()) << refused.error().display();
  // listen_after_bind() returns only once the server is stopped, so stopping has to come before
  // the join.
  server.stop();
  t.join();
}

}  // namespace
}  // namespace tandel_api_client
