// The device sign-in against the stand-in web app, in virtual time: how the
// polling answers move the waits, which failures end it and how they are
// worded, what is saved, and that a cancelled sign-in says nothing.
#include <sys/stat.h>

#include <thread>

#include "account_support.hpp"
#include "tandel_api_client/settings.hpp"
#include "tandel_reports/feedback_queue.hpp"

namespace account_test {
namespace {

namespace peer_ns = tandel_testing::server_peer;
using parvel_ui::account::Account;
using parvel_ui::account::AccountUpdate;
using peer_ns::WebApp;
using A = AccountUpdate;

// Each case builds its own rig, so scripted answers, saved files and recorded waits do not leak
// into the next one. The peer is declared before the web app because the web app is constructed on
// it. The members are wired together in setup(), so a change to the clock has to come before that
// call.
struct SignInRig {
  peer_ns::ServerPeer peer;
  WebApp web{peer};
  tandel_testing::TempDir dir;
  std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(true);
  BrowserRecorder browser;
  UpdateLog log = UpdateLog::make();

  std::filesystem::path server_json() const { return dir / "server.json"; }
  // A false with_folder passes no settings path at all, which is a different case from a path that
  // cannot be written. The clock pointer is handed over here, so replacing rig.clock afterwards
  // would leave the account on the old one.
  parvel_ui::account::AccountSetup setup(bool with_folder = true, std::optional<std::string> token = std::nullopt) {
    return account_setup(peer, clock, with_folder ? std::optional(server_json()) : std::nullopt, browser.opener(),
                         std::move(token));
  }
  // The waits between polls, in whole seconds.
  std::vector<long> poll_waits() const {
    // The cast cuts fractions off, so a wait of 5.9 s would read as 5. The clock keeps every wait
    // in order, which lets a test compare the whole sequence.
    std::vector<long> out;
    for (auto w : clock->waits()) out.push_back(static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(w).count()));
    return out;
  }
};

// Null stands both for no update at all and for a last update of another kind, so callers assert
// on the result before reading words. The pointer refers into the vector, which therefore has to
// stay alive in the caller.
const A::SignInFailed* failure_of(const std::vector<A>& updates) {
  return updates.empty() ? nullptr : updates.back().as<A::SignInFailed>();
}

// A wait comes before each poll, the first included. Here 5 s pass, the scripted pending answer is
// used up, another 5 s pass, and the second poll gets the approved token. That makes the waits {5,
// 5}.
TEST(SignInFlow, ApprovalSavesTheTokenPrivatelyAndSwapsTheClient) {
  SignInRig rig;
  const std::string token = device_token_of('a');
  rig.peer.script("/api/device/token", WebApp::pending());
  rig.web.approve(token, me_json("me@example.com", 7'000'000));
  auto setup = rig.setup();
  // Taken before setup is moved into the account. It reaches the same client holder, so the end of
  // the test can see that the signed-in client has replaced the one without a token.
  auto shared = setup.client;
  Account account(std::move(setup));
  ASSERT_TRUE(account.sign_in(rig.log.out, anthropic::Cancel()));

  const auto updates = rig.log.drain();
  // One update for the code and one for the result. The pending poll in between sends nothing to
  // the window.
  ASSERT_EQ(updates.size(), 2u);
  const auto* code = updates[0].as<A::Code>();
  ASSERT_TRUE(code);
  EXPECT_EQ(code->user_code, "WDJB-MJHT");
  EXPECT_FALSE(code->browser_error);
  EXPECT_EQ(rig.browser.opened(), std::vector<std::string>{code->page});
  const auto* done = updates[1].as<A::SignedIn>();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->email, "me@example.com");
  EXPECT_EQ(done->device, "Studio Mac");
  EXPECT_FALSE(done->warning);
  ASSERT_TRUE(done->credits);
  EXPECT_EQ(done->credits->balance_micro_credits, 7'000'000);
  ASSERT_TRUE(done->signed_in_at);
  EXPECT_EQ(rig.poll_waits(), (std::vector<long>{5, 5}));

  // The poll named this computer.
  const auto polls = rig.peer.requests();
  const auto poll = std::find_if(polls.begin(), polls.end(), [](const auto& r) { return r.path == "/api/device/token"; });
  ASSERT_NE(poll, polls.end());
  EXPECT_NE(poll->body.find("\"device_name\":\"Test Mac\""), std::string::npos);

  // Two layers: the outer one says whether reading worked, the inner one whether there were
  // settings to read. Both are checked before the fields are used.
  auto saved = tandel_api_client::settings::ServerSettings::read(rig.server_json());
  ASSERT_TRUE(saved && *saved);
  EXPECT_EQ((*saved)->token, token);
  EXPECT_EQ((*saved)->server, rig.peer.url());
  EXPECT_EQ((*saved)->web, rig.peer.url());
  ASSERT_TRUE((*saved)->signed_in_at);
  // The file and the update have to name the same moment, to the second; two separate readings of
  // the time could differ.
  EXPECT_EQ(tandel_api_client::settings::unix_seconds(*(*saved)->signed_in_at),
            static_cast<std::int64_t>(*done->signed_in_at));
  struct stat st {};
  ASSERT_EQ(::stat(rig.server_json().c_str(), &st), 0);
  // The mask drops the file type bits that stat puts in the same field. What is left must be read
  // and write for the owner and nothing for group or others, since the file holds the token.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The token has to arrive in the shared client and in the account itself; the two are asked
  // separately.
  EXPECT_EQ(shared.get()->token(), token);
  EXPECT_EQ(account.token(), token);
}

// Every scripted answer costs one poll and every poll costs one wait before it, so an approved
// case has one wait more than it has scripted answers. The extra one is for the poll that fetches
// the token.
TEST(SignInFlow, ThePollingAnswersSetTheWaits) {
  struct Case {
    const char* name;
    std::vector<peer_ns::Answer> answers;
    // Seconds before each poll, starting with the 5 s before the first.
    std::vector<long> waits;
    bool approved;
  };
  // In the first case the interval goes 5, then 5 + 5 = 10, then 10 + 5 = 15, and the pending
  // answer leaves it at 15. A 429 replaces a single wait and leaves the interval alone: 30 is
  // followed by 5 again. With a Retry-After of 2 the longer of 2 and 5 is taken. Dropped
  // connections are counted in a row: the third ends the sign-in, while a pending answer between
  // two pairs sets the count back.
  const Case cases[] = {
      {"two slow_down answers raise 5 s to 15 s for good",
       {WebApp::slow_down(), WebApp::slow_down(), WebApp::pending()},
       {5, 10, 15, 15},
       true},
      {"a 429 waits its Retry-After once",
       {WebApp::too_many("30"), WebApp::pending()},
       {5, 30, 5},
       true},
      {"a 429 shorter than the interval waits the interval",
       {WebApp::too_many("2")},
       {5, 5},
       true},
      {"two dropped connections in a row are forgiven",
       {WebApp::closed(), WebApp::closed(), WebApp::pending()},
       {5, 5, 5, 5},
       true},
      {"three dropped connections in a row are not",
       {WebApp::closed(), WebApp::closed(), WebApp::closed()},
       {5, 5, 5},
       false},
      {"a pending answer starts the count of failures again",
       {WebApp::closed(), WebApp::closed(), WebApp::pending(), WebApp::closed(), WebApp::closed()},
       {5, 5, 5, 5, 5, 5},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignInRig rig;
    for (const auto& a : c.answers) rig.peer.script("/api/device/token", a);
    // Scripted answers are used before this approval is seen. In the case with three drops the
    // sign-in ends before it gets that far.
    rig.web.approve(device_token_of('b'), me_json("me@example.com", 1));
    Account account(rig.setup());
    ASSERT_TRUE(account.sign_in(rig.log.out, anthropic::Cancel()));
    const auto updates = rig.log.drain();
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates.back().is<A::SignedIn>(), c.approved);
    if (!c.approved) {
      const auto* failed = failure_of(updates);
      ASSERT_TRUE(failed);
      EXPECT_NE(failed->words.find("could not be reached"), std::string::npos) << failed->words;
    }
    EXPECT_EQ(rig.poll_waits(), c.waits);
  }
}

// A single answer to the first poll has to end the sign-in. No approval is set up, so success
// cannot hide a failure that was passed over. The words are compared whole because they are shown
// to the user as they are.
TEST(SignInFlow, FailuresAreWordedAndSaveNothing) {
  struct Case {
    const char* name;
    peer_ns::Answer answer;
    std::string_view words;
  };
  const Case cases[] = {
      {"a token of another shape", WebApp::token("not-a-device-token"),
       "The sign-in failed: the token it sent is not of the expected shape."},
      {"an answer of another shape", peer_ns::Answer::json(200, "[1,"), "The sign-in failed: an answer of another shape (line 1)."},
      // The server's own full stop is not doubled.
      {"an error of the server's own", peer_ns::Answer::json(400, R"({"error":"the server is tired."})"),
       "The sign-in failed: the server is tired."},
      {"expired", WebApp::oauth(400, "expired_token"), "The sign-in code expired before it was approved. Sign in again for a new code."},
      {"denied", WebApp::oauth(400, "access_denied"), "The sign-in was not approved."},
      {"invalid", WebApp::oauth(400, "invalid_grant"), "The sign-in code was not accepted. Sign in again for a new code."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignInRig rig;
    rig.peer.script("/api/device/token", c.answer);
    Account account(rig.setup());
    ASSERT_TRUE(account.sign_in(rig.log.out, anthropic::Cancel()));
    const auto updates = rig.log.drain();
    const auto* failed = failure_of(updates);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->words, c.words);
    // The file must not exist at all, not even without a token in it.
    EXPECT_FALSE(std::filesystem::exists(rig.server_json()));
    EXPECT_FALSE(account.token());
  }
}

// A server that never approves must not keep the sign-in polling. The limit is the expires_in of
// the code answer, here 12 s with an interval of 5 s.
TEST(SignInFlow, TheCodesLifetimeBoundsThePolling) {
  SignInRig rig;
  // The peer's address is known only at run time, so it is spliced in between two raw strings.
  rig.peer.script("/api/device/code",
                  peer_ns::Answer::json(200, R"({"device_code":"dc","user_code":"AB","verification_uri":")" +
                                                 rig.peer.url() + R"(/activate","expires_in":12,"interval":5})"));
  Account account(rig.setup());
  ASSERT_TRUE(account.sign_in(rig.log.out, anthropic::Cancel()));
  const auto updates = rig.log.drain();
  const auto* failed = failure_of(updates);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->words, "The sign-in code expired before it was approved. Sign in again for a new code.");
  // 5 and 10 s are before the end at 12 s; the next wait would pass it.
  EXPECT_EQ(rig.poll_waits(), (std::vector<long>{5, 5}));
  // The polls come at 5 s and 10 s. The next would come at 15 s, past the 12 s, and the remaining
  // 2 s are not used for an early extra poll.
  EXPECT_EQ(rig.peer.count("/api/device/token"), 2u);
}

// These failures come before there is a code to show, so the window gets the failure as its one
// update.
TEST(SignInFlow, ACodeRequestRefusedOrOutOfReachIsWorded) {
  struct Case {
    const char* name;
    peer_ns::Answer answer;
    // Looked for inside the message, not compared with all of it, because some messages carry
    // details that vary.
    std::string_view words;
  };
  // A wait is given in whole minutes, rounded up: 61 s becomes 2 minutes, so nobody is told to
  // come back too early. The ftp address is turned down before it can reach the browser.
  const Case cases[] = {
      {"429 with a wait", WebApp::too_many("61"), "in 2 minutes"},
      {"429 without a wait", WebApp::too_many(std::nullopt),
       "Too many sign-in codes were asked for from this address; try again later."},
      {"a sign-in page that is not https", peer_ns::Answer::json(200, R"({"device_code":"dc","user_code":"AB","verification_uri":"ftp://x/a","expires_in":60,"interval":5})"),
       "The sign-in failed: the sign-in page: "},
      {"a dropped connection", WebApp::closed(), "could not be reached"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignInRig rig;
    rig.peer.script("/api/device/code", c.answer);
    Account account(rig.setup());
    ASSERT_TRUE(account.sign_in(rig.log.out, anthropic::Cancel()));
    const auto updates = rig.log.drain();
    ASSERT_EQ(updates.size(), 1u);
    const auto* failed = failure_of(updates);
    ASSERT_TRUE(failed);
    EXPECT_NE(failed->words.find(c.words), std::string::npos) << failed->words;
    // The browser may be opened only after a usable code answer.
    EXPECT_TRUE(rig.browser.opened().empty());
  }
}

// A browser that does not open is no reason to stop. The error travels with the code, the user can
// open the page by hand, and polling goes on to the approval.
TEST(SignInFlow, ABrowserThatFailsIsReportedWithTheCode) {
  SignInRig rig;
  rig.web.approve(device_token_of('c'), me_json("me@example.com", 1));
  auto setup = rig.setup();
  // Both overrides have to be made before setup is moved into the account.
  setup.open = rig.browser.opener("xdg-open is missing");
  setup.language = [] { return std::string("de"); };
  Account account(std::move(setup));
  ASSERT_TRUE(account.sign_in(rig.log.out, anthropic::Cancel()));
  const auto updates = rig.log.drain();
  const auto* code = updates.at(0).as<A::Code>();
  ASSERT_TRUE(code);
  EXPECT_EQ(code->browser_error, "xdg-open is missing");
  // The page to open adds the code and the language to the address. The plain verification_uri
  // stays beside it, short enough to type by hand.
  EXPECT_EQ(code->page, rig.peer.url() + "/activate?code=WDJB-MJHT&lang=de");
  EXPECT_EQ(code->verification_uri, rig.peer.url() + "/activate");
  EXPECT_TRUE(updates.back().is<A::SignedIn>());
}

// The token is accepted in shape, but the server then refuses it. The sign-in has to take back
// what it did: revoke the token, drop it from the account and the shared client, and leave none in
// the file.
TEST(SignInFlow, AFreshTokenTheServerRefusesIsUndone) {
  SignInRig rig;
  const std::string token = device_token_of('d');
  rig.peer.script("/api/device/token", WebApp::token(token));  // approved, but the server never learns it
  auto setup = rig.setup();
  auto shared = setup.client;
  // The revoke route knows only accounts of the peer.
  rig.peer.add_account("tndl_other", "{}");
  Account account(std::move(setup));
  // Capturing covers just the sign-in, the stretch in which the token could reach the error
  // output.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(account.sign_in(rig.log.out, anthropic::Cancel()));
  const std::string err = testing::internal::GetCapturedStderr();
  // The first five characters are left out of the search, so it looks for the distinctive rest of
  // the token and also finds it where it is printed without its beginning.
  EXPECT_EQ(err.find(token.substr(5)), std::string::npos) << "the token is never printed";
  const auto updates = rig.log.drain();
  const auto* failed = failure_of(updates);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->words.find(token.substr(5)), std::string::npos);
  EXPECT_EQ(failed->words, "Parvel's server (" + rig.peer.url() + ") does not accept the sign-in from " + rig.peer.url() + ".");
  EXPECT_EQ(rig.peer.count("/api/device/revoke"), 1u);
  EXPECT_FALSE(account.token());
  EXPECT_FALSE(shared.get()->token());
  auto saved = tandel_api_client::settings::ServerSettings::read(rig.server_json());
  ASSERT_TRUE(saved);
  // Either no settings or settings without a token will do; what counts is that the refused token
  // is not read back at the next start.
  EXPECT_TRUE(!*saved || !(*saved)->token);
}

// A 500 on /v1/me says nothing about the token, unlike the refusal in the test before. The sign-in
// therefore stands, with the credits left empty and recheck set on the account.
TEST(SignInFlow, AnAccountThatCannotBeReadYetStillSignsInAndAsksForARecheck) {
  SignInRig rig;
  rig.web.approve(device_token_of('e'), me_json("me@example.com", 1));
  rig.peer.script("/v1/me", peer_ns::Answer::error(500, "api_error", "busy"));
  rig.peer.script("/v1/me", peer_ns::Answer::error(500, "api_error", "busy"));
  auto setup = rig.setup();
  // With retries the client could use up both scripted errors and reach the good answer behind
  // them, and the missing credits would not be seen.
  setup.policy.retries = 0;
  Account account(std::move(setup));
  ASSERT_TRUE(account.sign_in(rig.log.out, anthropic::Cancel()));
  const auto updates = rig.log.drain();
  const auto* done = updates.back().as<A::SignedIn>();
  ASSERT_TRUE(done);
  EXPECT_FALSE(done->credits);
  EXPECT_FALSE(done->email);  // the stand-in's token answer carries no e-mail
  EXPECT_EQ(done->device, "Studio Mac");
  EXPECT_TRUE(account.recheck);
}

// Having nowhere to save is a warning on a successful sign-in, not a failure. The time of signing
// in is still reported, although no file holds it.
TEST(SignInFlow, WithoutAFolderTheSignInLastsThisRunAndSaysSo) {
  SignInRig rig;
  rig.web.approve(device_token_of('f'), me_json("me@example.com", 1));
  Account account(rig.setup(false));
  ASSERT_TRUE(account.sign_in(rig.log.out, anthropic::Cancel()));
  const auto updates = rig.log.drain();
  const auto* done = updates.back().as<A::SignedIn>();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->warning,
            "The sign-in could not be saved (Parvel has no settings folder here); it lasts until Parvel closes.");
  EXPECT_TRUE(done->signed_in_at);
}

TEST(SignInFlow, AFolderThatCannotBeWrittenGivesTheNotSavedWarning) {
  SignInRig rig;
  rig.web.approve(device_token_of('g'), me_json("me@example.com", 1));
  Account account(rig.setup(false));
  auto setup = rig.setup();
  setup.settings_path = rig.dir / "missing" / "deeper" / "server.json";
  // A plain file stands where a parent folder is needed, so the folders below it cannot be made.
  // Unlike taking away write permission, this also works when the tests run as root.
  tandel_testing::write_file(rig.dir / "missing", "a file where a folder should be");
  Account blocked(std::move(setup));
  ASSERT_TRUE(blocked.sign_in(rig.log.out, anthropic::Cancel()));
  const auto updates = rig.log.drain();
  const auto* done = updates.back().as<A::SignedIn>();
  ASSERT_TRUE(done);
  ASSERT_TRUE(done->warning);
  // Only the start is fixed; the reason in the brackets depends on the system.
  EXPECT_TRUE(done->warning->starts_with("The sign-in could not be saved (")) << *done->warning;
  // The token stays in memory although the save failed, so this run is signed in.
  EXPECT_EQ(blocked.token(), device_token_of('g'));
}

// Both halves cancel from a second thread because sign_in blocks this one. A cancelled sign-in
// still returns true; false is the answer when nobody takes the updates.
TEST(SignInFlow, ACancelEndsItWithoutAWord) {
  // In the code request: the web app holds its answer.
  {
    SignInRig rig;
    peer_ns::Answer held = peer_ns::Answer::json(200, "{}");
    // The answer is held back for 20 s, far longer than the 5 s allowed below, so an early return
    // can come only from the cancel.
    held.no_head = std::chrono::milliseconds(20'000);
    rig.peer.script("/api/device/code", held);
    Account account(rig.setup());
    anthropic::Cancel cancel;
    std::thread later([&] {
      std::this_thread::sleep_for(200ms);
      cancel.cancel();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(account.sign_in(rig.log.out, cancel));
    // The thread uses cancel by reference, so it has to end before this block does. The check on
    // sign_in is an EXPECT for the same reason: an ASSERT would leave the test with the thread
    // still joinable, which ends the program.
    later.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(rig.log.drain().empty());
  }
  // In a wait between polls.
  {
    SignInRig rig;
    // This clock does not run through its waits by itself, so the sign-in stays in the first one
    // until it is cancelled. It has to be in place before rig.setup() hands it on.
    rig.clock = std::make_shared<TestClock>(false);
    Account account(rig.setup());
    anthropic::Cancel cancel;
    std::thread later([&] {
      // Waits for the first wait to be entered instead of sleeping, so the cancel cannot come too
      // early.
      rig.clock->wait_entries(1);
      cancel.cancel();
    });
    EXPECT_TRUE(account.sign_in(rig.log.out, cancel));
    later.join();
    const auto updates = rig.log.drain();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_TRUE(updates[0].is<A::Code>());
    // The cancel came in the wait before the first poll, so that poll must not be sent any more.
    EXPECT_EQ(rig.peer.count("/api/device/token"), 0u);
  }
}

// The code is the first update, and it already finds no receiver. The sign-in stops there, before
// any poll, even though an approval is ready.
TEST(SignInFlow, AnUpdateNobodyTakesEndsTheSignIn) {
  SignInRig rig;
  rig.web.approve(device_token_of('h'), me_json("me@example.com", 1));
  Account account(rig.setup());
  rig.log.receiver = parvel_ui::account::UpdateChannel::Receiver();  // the window is gone
  EXPECT_FALSE(account.sign_in(rig.log.out, anthropic::Cancel()));
  EXPECT_EQ(rig.peer.count("/api/device/token"), 0u);
}

// The token is both in the file and in the running account. The two are compared before revoking,
// so the server is asked once.
TEST(SignOut, ATokenHeldTwiceIsRevokedOnceAndTheRatingsAreCleared) {
  SignInRig rig;
  const std::string token = device_token_of('i');
  rig.peer.add_account(token, me_json("me@example.com", 1));
  tandel_api_client::settings::ServerSettings file;
  file.server = rig.peer.url();
  file.token = token;
  ASSERT_TRUE(file.write(rig.server_json()));
  const auto ratings = rig.dir / "feedback";
  std::filesystem::create_directories(ratings);
  tandel_testing::write_file(ratings / "one.json", "{}");

  auto setup = rig.setup(true, token);
  auto shared = setup.client;
  Account account(std::move(setup));
  const auto update = account.sign_out();
  const auto* out = update.as<A::SignedOut>();
  ASSERT_TRUE(out);
  // The text after << is evaluated only when the check fails, that is when there is a note, so the
  // empty case is not dereferenced.
  EXPECT_FALSE(out->note) << *out->note;
  EXPECT_EQ(rig.peer.count("/api/device/revoke"), 1u);
  EXPECT_FALSE(rig.peer.has_account(token));
  auto left = tandel_api_client::settings::ServerSettings::read(rig.server_json());
  // The file stays and keeps its server address; the token and the sign-in time are what goes.
  ASSERT_TRUE(left && *left);
  EXPECT_FALSE((*left)->token);
  EXPECT_FALSE((*left)->signed_in_at);
  EXPECT_EQ((*left)->server, rig.peer.url());
  EXPECT_FALSE(shared.get()->token());
  EXPECT_FALSE(std::filesystem::exists(ratings / "one.json"));
}

// A token without the device token's shape may be in use elsewhere, so signing out here must not
// end it for others. The ratings kept on this computer are still removed.
TEST(SignOut, ASharedTokenIsNeverRevoked) {
  SignInRig rig;
  // The peer knows this token, so a revoke would have an account to act on.
  rig.peer.add_account("shared-developer-token", me_json("dev@example.com", 1));
  const auto ratings = rig.dir / "feedback";
  std::filesystem::create_directories(ratings);
  tandel_testing::write_file(ratings / "one.json", "{}");
  Account account(rig.setup(true, "shared-developer-token"));
  const auto update = account.sign_out();
  EXPECT_FALSE(update.as<A::SignedOut>()->note);
  EXPECT_EQ(rig.peer.count("/api/device/revoke"), 0u);
  EXPECT_FALSE(std::filesystem::exists(ratings / "one.json"));
}

// The server refuses the revoke with 403. The local sign-out goes ahead all the same, and the note
// gives the server's reason and the page where the user can finish the job.
TEST(SignOut, WhatCouldNotBeDoneIsListedInOneNote) {
  SignInRig rig;
  const std::string token = device_token_of('j');
  rig.peer.add_account(token, "{}");
  rig.web.set_revoke_status(403);
  Account account(rig.setup(false, token));
  const auto update = account.sign_out();
  const auto* out = update.as<A::SignedOut>();
  ASSERT_TRUE(out && out->note);
  const std::string& note = *out->note;
  EXPECT_TRUE(note.starts_with("Signed out here. The sign-in was not revoked on ")) << note;
  EXPECT_NE(note.find("(The sign-in failed: forbidden)"), std::string::npos) << note;
  EXPECT_TRUE(note.ends_with("sign this computer out at " + rig.peer.url() + "/account/devices.")) << note;
  EXPECT_FALSE(account.token());
}

}  // namespace
}  // namespace account_test
