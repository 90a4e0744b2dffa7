// Signing in end to end against the spawned server-peer program: the code, the
// sign-in page in German, polling in virtual time, server.json, the account
// call with the new token, and the revoke.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "support.hpp"
#include "spawned_peer.hpp"
#include "tandel_api_client/device.hpp"
#include "tandel_api_client/settings.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_api_client {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using Spawned = testing::SpawnedPeer;

// Walks through a whole sign-in against a server in its own process: request a code, build the
// page address, poll until approval, store the token, read it back, use it and revoke it. Each
// step feeds the next, so the checks that guard a later dereference are ASSERTs. Polling runs on a
// virtual clock, while the requests and files are real.
TEST(SignInProgram, SignsInStoresTheTokenAndRevokesIt) {
  tandel_testing::TempDir dir;
  const fs::path account = dir.path() / "me.json", server_json = dir.path() / "server.json";
  ASSERT_TRUE(tandel_reports::files::write_atomic(account, R"({"principal":"user_1","email":"a@example.com"})"));
  // After the prefix come 20 + 2 + 21 = 43 characters, with both "-" and "_" among them.
  const std::string token = "tndl_" + std::string(20, 'Q') + "-_" + std::string(21, '7');
  // The account file must be written before this, as the program gets its path at start. The
  // script delays the approval by three answers.
  Spawned peer({"--approve", token, "--account", account.string(), "--token-script", "pending,pending,slow_down"});
  ASSERT_TRUE(peer.url().starts_with("http://127.0.0.1:")) << peer.url();
  const auto window = tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3");

  auto clock = std::make_shared<testing::VirtualClock>();
  device::DeviceAuth::Setup setup;
  setup.clock = clock;
  auto auth = device::DeviceAuth::create(peer.url(), window, setup);
  ASSERT_TRUE(auth) << auth.error().display();
  auto code = auth->request_code();
  ASSERT_TRUE(code) << code.error().display();

  std::vector<std::string> opened;
  const device::Opener recorder = [&](const std::string& a) -> std::expected<void, std::string> {
    opened.push_back(a);
    return {};
  };
  ASSERT_TRUE(recorder(device::with_lang(code->sign_in_page(), "de")));
  // The page address already has a query, so the language is joined with "&".
  EXPECT_EQ(opened, std::vector<std::string>{peer.url() + "/activate?code=WDJB-MJHT&lang=de"});

  auto got = auth->wait_for_token(*code, device::device_name().value_or(""), anthropic::Cancel::never());
  ASSERT_TRUE(got) << got.error().display();
  EXPECT_EQ(got->token, token);
  // A wait comes before each poll, the first included. Two pending answers keep the 5 s; slow_down
  // adds 5 s, so the fourth poll comes after 10 s.
  EXPECT_EQ(clock->waits(), (std::vector<nanoseconds>{5s, 5s, 5s, 10s}));

  const auto connection = settings::Connection::resolve(peer.url(), std::nullopt, std::nullopt, peer.url(), std::nullopt);
  settings::ServerSettings record;
  connection.store(record, got->token);
  ASSERT_TRUE(record.write(server_json));
  struct stat st {};
  ASSERT_EQ(::stat(server_json.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  auto stored = settings::ServerSettings::read(server_json);
  // The outer result tells of a read error, the inner one whether there is a record.
  ASSERT_TRUE(stored && *stored);
  EXPECT_EQ((*stored)->token, token);

  // Only the stored record is passed, so the calls below depend on what went through the file.
  auto signed_in = settings::Connection::resolve(std::nullopt, std::nullopt, std::nullopt, std::nullopt, *stored);
  auto client = signed_in.client();
  ASSERT_TRUE(client) << client.error().display();
  EXPECT_TRUE(client->has_device_token());
  auto me = client->me(window);
  ASSERT_TRUE(me) << me.error().display();
  EXPECT_EQ(me->principal, "user_1");

  ASSERT_TRUE(auth->revoke(token));
  // The same client still sends the revoked token, so the 401 is the server's decision.
  auto refused = client->me(window);
  ASSERT_FALSE(refused);
  const auto* api = refused.error().as<Error::Api>();
  ASSERT_NE(api, nullptr) << refused.error().display();
  EXPECT_EQ(api->error.status, 401);
}

}  // namespace
}  // namespace tandel_api_client
