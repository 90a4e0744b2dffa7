// The account thread through its handle, in virtual time: the credits
// debounce, the re-check of an account out of reach, sign-ins cancelled by
// later requests, and the pages opened for the photographer.
#include <filesystem>
#include <thread>

#include "account_support.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace account_test {
namespace {

namespace peer_ns = tandel_testing::server_peer;
using parvel_ui::account::AccountRequest;
using parvel_ui::account::AccountUpdate;
using parvel_ui::account::AccountWorker;
using R = AccountRequest;
using A = AccountUpdate;

struct WorkerRig {
  peer_ns::ServerPeer peer;
  peer_ns::WebApp web{peer};
  tandel_testing::TempDir dir;
  std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(false);
  BrowserRecorder browser;

  // German replaces the "en" of account_setup, so that a page opened in the photographer's
  // language shows in its address. The opener keeps a pointer to `browser`, so the rig must
  // outlive the thread; the tests join before it goes.
  AccountWorker spawn(std::optional<std::string> token = std::nullopt) {
    auto setup = account_setup(peer, clock, dir / "server.json", browser.opener(), std::move(token));
    setup.language = [] { return std::string("de"); };
    return AccountWorker::spawn(std::move(setup), nullptr);
  }
};

// Waits in real time, at most 10 s, whatever the virtual clock says. An empty result means that no
// update came.
std::optional<A> worker_next(AccountWorker& worker) {
  return worker.recv_until(std::chrono::steady_clock::now() + 10s);
}

// Sends a request and waits until the thread sleeps again.
void worker_request_and_settle(WorkerRig& rig, AccountWorker& worker, AccountRequest request) {
  // Read before the request is sent. Read afterwards, the count could already include the new
  // sleep, and the wait for one more would run out.
  const auto n = rig.clock->entries();
  worker.request(std::move(request));
  ASSERT_TRUE(rig.clock->wait_entries(n + 1));
}

// The requests come at 0, 500 and 1000 ms of virtual time. Each restarts the wait of 1500 ms, so
// the single fetch is due at 2500 ms.
TEST(AccountWorker, ThreeCreditRequestsLeadToOneFetchAfterTheLast) {
  WorkerRig rig;
  const std::string token = device_token_of('a');
  rig.peer.add_account(token, me_json("me@example.com", 42));
  auto worker = rig.spawn(token);
  worker_request_and_settle(rig, worker, R{R::RefreshCredits{}});
  rig.clock->advance(500ms);  // short of the deadline: the thread sleeps on
  worker_request_and_settle(rig, worker, R{R::RefreshCredits{}});
  rig.clock->advance(500ms);  // short of the deadline: the thread sleeps on
  worker_request_and_settle(rig, worker, R{R::RefreshCredits{}});
  // Brings the clock to 2400 ms, 100 ms short of the fetch. The real pause that follows gives a
  // fetch made too early the time to reach the server and be counted.
  rig.clock->advance(1400ms);
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(rig.peer.count("/v1/me"), 0u);
  rig.clock->advance(100ms);
  const auto update = worker_next(worker);
  ASSERT_TRUE(update);
  const auto* credits = update->as<A::Credits>();
  ASSERT_TRUE(credits && credits->credits);
  EXPECT_EQ(credits->credits->balance_micro_credits, 42);
  // One call for three requests: the first two deadlines, at 1500 and 2000 ms, had passed without
  // a fetch.
  EXPECT_EQ(rig.peer.count("/v1/me"), 1u);
  EXPECT_EQ(rig.clock->elapsed(), 2500ms);
  worker.join();
}

// The check calls /v1/me itself, so the fetch that was waiting has nothing left to bring.
TEST(AccountWorker, ACheckThatSucceedsDropsThePendingCreditsFetch) {
  WorkerRig rig;
  const std::string token = device_token_of('b');
  rig.peer.add_account(token, me_json("me@example.com", 1));
  auto worker = rig.spawn(token);
  worker_request_and_settle(rig, worker, R{R::RefreshCredits{}});
  worker.request(R{R::Check{}});
  const auto checked = worker_next(worker);
  ASSERT_TRUE(checked && checked->is<A::Checked>());
  // Far beyond the 1500 ms of the debounce, so a fetch still pending would fall due now, send an
  // update and raise the count to 2.
  rig.clock->advance(5s);
  EXPECT_FALSE(worker.recv_until(std::chrono::steady_clock::now() + 300ms));
  EXPECT_EQ(rig.peer.count("/v1/me"), 1u);
  worker.join();
}

TEST(AccountWorker, AnAccountOutOfReachIsCheckedEveryTenSeconds) {
  WorkerRig rig;
  auto setup = account_setup(rig.peer, rig.clock, std::nullopt, rig.browser.opener());
  // Without retries each check fails at once. The client is given the same clock, and its retry
  // waits would otherwise mix with the sleeps counted below.
  setup.policy.retries = 0;
  setup.policy.timeout_retries = 0;
  auto client = tandel_api_client::Client::create("http://127.0.0.1:1", std::nullopt, setup.policy, setup.client_setup);
  ASSERT_TRUE(client);
  // Swaps in a client for a loopback port where no server is expected, so that each check ends as
  // Unreachable. The peer only served to build the setup.
  setup.client.set(std::move(*client));
  auto worker = AccountWorker::spawn(std::move(setup), nullptr);
  worker.request(R{R::Check{}});
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const auto update = worker_next(worker);
    ASSERT_TRUE(update && update->is<A::Unreachable>());
    EXPECT_FALSE(update->as<A::Unreachable>()->words.empty());
    // Each round adds one sleep: round 0 waits for the first, round 2 for the third. Only then is
    // waits().back() the pause of this round, and only then does the advance end it.
    ASSERT_TRUE(rig.clock->wait_entries(static_cast<std::size_t>(round) + 1));
    ASSERT_EQ(rig.clock->waits().back(), 10s);
    // Ends the pause. The next round's update comes from the thread's own re-check, as Check was
    // requested only once.
    rig.clock->advance(10s);
  }
  worker.join();
}

TEST(AccountWorker, AnswersOfTheAccountCheck) {
  struct Case {
    const char* name;
    std::optional<std::string> token;
    std::string principal;  // empty: the server refuses
  };
  const Case cases[] = {
      {"signed in", device_token_of('c'), "user:1"},
      {"refused", device_token_of('d'), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorkerRig rig;
    // A token the server has no account for is refused, which is the second case. The principal
    // and the device name expected below are the fixed ones of me_json.
    if (!c.principal.empty()) rig.peer.add_account(*c.token, me_json("me@example.com", 3));
    auto worker = rig.spawn(c.token);
    worker.request(R{R::Check{}});
    const auto update = worker_next(worker);
    ASSERT_TRUE(update);
    if (c.principal.empty()) {
      EXPECT_TRUE(update->is<A::Unauthorized>());
    } else {
      const auto* checked = update->as<A::Checked>();
      ASSERT_TRUE(checked);
      EXPECT_EQ(checked->principal, c.principal);
      EXPECT_EQ(checked->device, "Studio Mac");
      ASSERT_TRUE(checked->credits);
      EXPECT_EQ(checked->credits->balance_micro_credits, 3);
    }
    worker.join();
  }
}

// The first sign-in is left waiting for approval when the second arrives. Had its cancellation
// sent a failure, that would be the next update instead of the second code.
TEST(AccountWorker, ASecondSignInCancelsTheFirstWhichSaysNothing) {
  WorkerRig rig;
  auto worker = rig.spawn();
  worker.request(R{R::CancelSignIn{}});  // nothing runs: nothing happens
  worker.request(R{R::SignIn{}});
  const auto first = worker_next(worker);
  ASSERT_TRUE(first && first->is<A::Code>());
  ASSERT_TRUE(rig.clock->wait_entries(1));  // the first waits for approval
  worker.request(R{R::SignIn{}});
  const auto second = worker_next(worker);
  ASSERT_TRUE(second && second->is<A::Code>());
  EXPECT_EQ(rig.peer.count("/api/device/code"), 2u);
  // The token is asked for only after a wait on the virtual clock, which this test never advances.
  EXPECT_EQ(rig.peer.count("/api/device/token"), 0u);
  // Cancelled from the UI side: no failure follows.
  worker.request(R{R::CancelSignIn{}});
  // The 300 ms are real time, enough for a stray failure to show up.
  EXPECT_FALSE(worker.recv_until(std::chrono::steady_clock::now() + 300ms));
  worker.join();
}

TEST(AccountWorker, DroppingTheWorkerStopsASignInWithoutAWord) {
  WorkerRig rig;
  std::optional<AccountWorker> worker = rig.spawn();
  worker->request(R{R::SignIn{}});
  ASSERT_TRUE(worker_next(*worker));
  ASSERT_TRUE(rig.clock->wait_entries(1));
  // Measured in real time. The sleep cannot end by itself because the virtual clock stands still,
  // so a quick join shows that stopping the worker cancels it.
  const auto start = std::chrono::steady_clock::now();
  worker->join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  // The thread has ended by now, so whatever it sent is already in the channel and no waiting is
  // needed.
  EXPECT_FALSE(worker->try_recv());
  EXPECT_EQ(rig.peer.count("/api/device/token"), 0u);
}

TEST(AccountWorker, SignOutCancelsTheSignInAndSaysSignedOut) {
  WorkerRig rig;
  auto worker = rig.spawn();
  worker.request(R{R::SignIn{}});
  ASSERT_TRUE(worker_next(worker));
  ASSERT_TRUE(rig.clock->wait_entries(1));
  worker.request(R{R::SignOut{}});
  // The very next update has to be SignedOut, so the cancelled sign-in put nothing before it.
  const auto update = worker_next(worker);
  ASSERT_TRUE(update);
  const auto* out = update->as<A::SignedOut>();
  ASSERT_TRUE(out);
  EXPECT_FALSE(out->note);
  worker.join();
}

// With a device token the server is asked for a sign-in link, except for the sign-up page. When no
// link can be used, the plain page under "/de" opens instead.
TEST(AccountWorker, PagesOpenInThePhotographersLanguageSignedInWhenPossible) {
  struct Case {
    const char* name;
    bool device_token;
    std::string_view path;
    std::optional<std::string> foreign_link;
    std::string opened;  // after the peer's address
    std::size_t link_calls;
    std::string line;  // part of the line on standard error, or empty for none
  };
  // The last case makes the server hand out a link on another host. It is asked once, the link is
  // turned down, and the plain page opens with the reason on standard error.
  const Case cases[] = {
      {"no device token", false, "/pricing", std::nullopt, "/de/pricing", 0, ""},
      {"a device token", true, "/pricing", std::nullopt, "/link/" + std::string(43, 'a') + "?lang=de", 1, ""},
      {"a sign-up page never asks", true, "/sign-up", std::nullopt, "/de/sign-up", 0, ""},
      {"a link elsewhere", true, "/account", "https://elsewhere.example/link/" + std::string(43, 'a'), "/de/account", 1,
       "the server's link is not a sign-in link on "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorkerRig rig;
    rig.web.set_foreign_link(c.foreign_link);
    // "shared" is a token without the "tndl_" form of a device token, so the first case covers a
    // worker that has a token and still asks for no link.
    const std::optional<std::string> token =
        c.device_token ? std::optional(device_token_of('e')) : std::optional<std::string>("shared");
    auto worker = rig.spawn(token);
    // The capture is process-wide and so includes what the worker's thread writes. It starts
    // before the request, or an early line could be missed.
    testing::internal::CaptureStderr();
    worker.request(R{R::OpenPage{c.path}});
    ASSERT_TRUE(rig.browser.wait_opened(1));
    std::this_thread::sleep_for(500ms);  // the line is written after the opener returns
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rig.browser.opened().at(0), rig.peer.url() + c.opened);
    EXPECT_EQ(rig.peer.count("/v1/web-link"), c.link_calls);
    // The expected address is cut at "?". "/de/account" has none, so find() gives npos and substr
    // keeps all of it.
    if (c.line.empty()) EXPECT_EQ(err, "");
    else EXPECT_NE(err.find("parvel-window: opened " + rig.peer.url() + c.opened.substr(0, c.opened.find('?')) +
                            " without signing in: " + c.line), std::string::npos) << err;
    worker.join();
  }
}

TEST(AccountWorker, AnUnreadableWebLinkAnswerNeverShowsItsText) {
  WorkerRig rig;
  const std::string secret = rig.peer.url() + "/link/" + std::string(43, 's');
  // The JSON breaks off after "expires_in":, with a complete link already in it. The parse error
  // must not quote that link into the log.
  rig.peer.script("/v1/web-link", peer_ns::Answer::json(200, R"({"url":")" + secret + R"(", "expires_in":)"));
  auto worker = rig.spawn(device_token_of('f'));
  testing::internal::CaptureStderr();
  worker.request(R{R::OpenPage{"/account"}});
  ASSERT_TRUE(rig.browser.wait_opened(1));
  std::this_thread::sleep_for(500ms);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rig.browser.opened().at(0), rig.peer.url() + "/de/account");
  EXPECT_NE(err.find("without signing in: "), std::string::npos) << err;
  // The message still has to say where parsing failed, and the next check makes sure the 43
  // letters of the link are absent.
  EXPECT_NE(err.find("line 1"), std::string::npos) << err;
  EXPECT_EQ(err.find(std::string(43, 's')), std::string::npos) << err;
  worker.join();
}

// An address on the web app's own host gains the language, joined with "&" because it already has
// a query. One on another host is left untouched.
TEST(AccountWorker, AnAddressOpensAsItIsWithoutAServerCall) {
  WorkerRig rig;
  auto worker = rig.spawn(device_token_of('g'));
  worker.request(R{R::OpenAddress{rig.peer.url() + "/activate?code=AB"}});
  worker.request(R{R::OpenAddress{"https://elsewhere.example/x"}});
  ASSERT_TRUE(rig.browser.wait_opened(2));
  auto opened = rig.browser.opened();
  // Both lists are sorted, so the test does not depend on which address was opened first.
  std::sort(opened.begin(), opened.end());
  std::vector<std::string> expected{rig.peer.url() + "/activate?code=AB&lang=de", "https://elsewhere.example/x"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(opened, expected);
  EXPECT_EQ(rig.peer.requests().size(), 0u);
  worker.join();
}

// As the sign-in does: the window is told the address to open by hand, the
// plain page rather than a one-time link, and the log is told neither.
TEST(AccountWorker, APageTheBrowserCannotOpenComesBackToShow) {
  // Each case fills either page or address_path; an empty page selects OpenAddress further down.
  struct Case {
    const char* name;
    std::string_view page;     // a page of the web app, or else
    std::string address_path;  // an address on the peer, opened as it is
    std::string shown;         // after the peer's address
  };
  const Case cases[] = {
      {"sign up", "/sign-up", "", "/de/sign-up"},
      {"buy credits, signed in through a link", "/pricing", "", "/de/pricing"},
      {"an error's credits link", "", "/credits?x=1", "/de/credits?x=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorkerRig rig;
    // The opener still records the address before it reports the error, so the failure is the
    // browser's and not a refusal to call it.
    auto setup = account_setup(rig.peer, rig.clock, rig.dir / "server.json", rig.browser.opener("xdg-open exited with 3"),
                               device_token_of('h'));
    setup.language = [] { return std::string("de"); };
    auto worker = AccountWorker::spawn(std::move(setup), nullptr);
    testing::internal::CaptureStderr();
    worker.request(c.page.empty() ? R{R::OpenAddress{rig.peer.url() + c.address_path}} : R{R::OpenPage{c.page}});
    std::optional<A> update;
    // Passes over other updates until the expected one. If none comes within 10 s the loop ends
    // with an empty update, which the ASSERT below reports.
    while ((update = worker_next(worker)) && !update->is<A::PageNotOpened>()) {
    }
    // Read without a pause, so the check relies on the line being written before the update is
    // sent.
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(update);
    // For "/pricing" the signed-in worker asks the browser to open a link, yet the address to show
    // is the plain "/de/pricing".
    EXPECT_EQ(update->as<A::PageNotOpened>()->address, rig.peer.url() + c.shown);
    EXPECT_NE(err.find("parvel-window: the browser could not be asked to open a page: xdg-open exited with 3"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find(rig.peer.url()), std::string::npos) << err;
    worker.join();
  }

  // An address the browser is not to be given is not offered by hand either.
  WorkerRig rig;
  auto worker = AccountWorker::spawn(
      account_setup(rig.peer, rig.clock, std::nullopt, rig.browser.opener("xdg-open exited with 3")), nullptr);
  worker.request(R{R::OpenAddress{"http://elsewhere.example/credits"}});
  EXPECT_FALSE(worker.recv_until(std::chrono::steady_clock::now() + 1s));
  // The opener was not called at all, so the missing update is not merely a browser error left
  // unreported.
  EXPECT_TRUE(rig.browser.opened().empty());
  worker.join();
}

TEST(AccountBrowser, TheFirstExecutableOpenerOnAbsolutePathDirectories) {
  namespace fs = std::filesystem;
  tandel_testing::TempDir dir;
  // An ASSERT in here leaves only the lambda, not the test. The permissions are set last, after
  // the file has been written.
  const auto opener_in = [&](const std::string& name, fs::perms perms) {
    fs::create_directories(dir / name);
    const fs::path file = dir / name / "xdg-open";
    ASSERT_TRUE(tandel_reports::files::write_atomic(file, "#!/bin/sh\n").has_value());
    fs::permissions(file, perms);
  };
  opener_in("plain", fs::perms::owner_read | fs::perms::owner_write);
  opener_in("first", fs::perms::owner_all);
  opener_in("second", fs::perms::owner_all);
  // A folder normally carries execute bits as well, so a check of those bits alone would take it
  // for an opener.
  fs::create_directories(dir / "folder" / "xdg-open");
  const std::string root = dir.path().string();
  // A relative directory would let the working folder supply the opener.
  const std::string relative = fs::relative(dir / "second", fs::current_path()).string();
  struct BrowserCase {
    const char* what;
    std::optional<std::string> path;
    std::string opener;
  };
  // PATH is passed in as a value, so the environment is left alone. "first" and "second" are both
  // executable, which makes the order of the entries decide, and the fixed path under /usr/bin is
  // the answer when no entry fits.
  const BrowserCase cases[] = {
      {"no PATH", std::nullopt, "/usr/bin/xdg-open"},
      {"empty", "", "/usr/bin/xdg-open"},
      {"not executable, a folder, then one", root + "/plain:" + root + "/folder:" + root + "/first:" + root + "/second",
       root + "/first/xdg-open"},
      {"empty entries skipped", "::" + root + "/second:", root + "/second/xdg-open"},
      {"relative entry skipped", relative + ":" + root + "/first", root + "/first/xdg-open"},
      {"none found", root + "/plain:/nonexistent", "/usr/bin/xdg-open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parvel_ui::account::browser_on_path(c.path), c.opener);
  }
}

// Two requests are equal when they are of the same kind and carry the same text. Check has no
// text, so its kind is enough, and letter case counts: "/a" does not match "/A".
TEST(AccountRequests, EqualityLooksAtTheTexts) {
  const std::vector<R> list{R{R::Check{}}, R{R::OpenPage{"/pricing"}}, R{R::OpenAddress{"https://x/a"}}};
  EXPECT_TRUE(R::slice_contains(list, R{R::OpenPage{"/pricing"}}));
  EXPECT_FALSE(R::slice_contains(list, R{R::OpenPage{"/account"}}));
  EXPECT_TRUE(R::slice_contains(list, R{R::OpenAddress{"https://x/a"}}));
  EXPECT_FALSE(R::slice_contains(list, R{R::OpenAddress{"https://x/A"}}));
  EXPECT_FALSE(R::slice_contains(list, R{R::RefreshCredits{}}));
  EXPECT_TRUE(R::slice_contains(list, R{R::Check{}}));
}

}  // namespace
}  // namespace account_test
