// The "reports" thread against the stand-in server, in time the test moves:
// passes and their sizes, what the server's answers do to the queues, when
// the next pass comes, and the switches that stop sending.
#include <gtest/gtest.h>

#include "parvel_ui/reports.hpp"
#include "reports_fixture.hpp"
#include "tandel_base/json.hpp"
#include "tandel_protocol/client_info.hpp"
#include "tandel_reports/setting.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/report_service.hpp"
#include "tandel_testing/server_peer.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace parvel_ui::reports {
namespace {

using namespace std::chrono_literals;
using testing::HandClock;
using Outcome = Sent::Outcome;
namespace peer_ns = tandel_testing::server_peer;

// A failure to make the client is thrown, which gtest reports as a failed test, so callers can use
// the result unchecked. Signed out means the client is made without a token.
std::optional<tandel_api_client::Client> sender_client(const std::string& url, bool signed_in) {
  std::optional<std::string> token;
  if (signed_in) token = std::string(testing::reports_token);
  auto client = tandel_api_client::Client::create(url, token);
  if (!client) throw std::runtime_error(client.error().display());
  return std::move(*client);
}

// The messages of the reports in one recorded request, in order.
std::vector<std::string> sent_messages(const peer_ns::Recorded& request) {
  // A body that is not JSON gives an empty list, so the caller's comparison of sizes or messages
  // fails instead of this helper throwing.
  std::vector<std::string> out;
  const auto body = tandel_base::json::parse(request.body);
  if (!body) return out;
  for (const auto& r : (*body)["reports"]) out.push_back(r["message"].get<std::string>());
  return out;
}

class ReportSending : public ::testing::Test {
 protected:
  ReportSending() { peer_ns::add_report_service(peer); }
  // The thread is stopped before the members go, because it works with the folder, the clock and
  // the server address they hold. A test that never started the sender, or has reset it, has
  // nothing to stop.
  ~ReportSending() override {
    if (sender) sender->stop();
  }

  void start(bool signed_in = true, bool any_server = true) {
    // The client is in place before the thread exists, so even the first pass finds it. Tests that
    // call `shared.set` later replace it while the thread runs.
    shared.set(sender_client(peer.url(), signed_in));
    auto net = net::Net::make();
    ASSERT_TRUE(net);
    auto spawned = ReportSender::spawn(SenderSetup{
        .support = dir.path(),
        .server = peer.url(),
        .client = tandel_protocol::ReportClient::make("ziv-tandel-window", "1.11.3"),
        .shared = shared,
        .net = *net,
        .any_server = any_server,
        .clock = clock,
    });
    ASSERT_TRUE(spawned);
    sender.emplace(std::move(*spawned));
  }

  // The limit of 10 s is on the computer's own clock, not the hand-moved one, so a pass that never
  // comes ends in an exception and a failed test instead of a hang.
  static Sent next(ReportSender::Receiver& receiver) {
    worker::Channel<Sent>::Wait why{};
    auto sent = receiver.recv_until(std::chrono::steady_clock::now() + 10s, why);
    if (!sent) throw std::runtime_error("no pass came");
    return *sent;
  }
  // Reports and ratings come through separate receivers, so a test may read the two results of one
  // wake-up in either order.
  Sent next_reports() { return next(sender->reports_sent()); }
  Sent next_ratings() { return next(sender->ratings_sent()); }

  // Lets the thread reach its next wait and moves time to its end.
  void run_due() { clock->advance(clock->asleep()); }
  // Once the thread waits, does `step`; the wait the thread then takes.
  template <class Step>
  std::chrono::nanoseconds then(Step step) {
    (void)clock->asleep();
    // The count of waits is read before the step and handed to `asleep`, so that the answer is a
    // wait begun after the step. Without it the wait the thread was already in could be returned.
    const auto before = clock->sleeps();
    step();
    return clock->asleep(before);
  }
  std::chrono::nanoseconds kick() {
    return then([&] { sender->wake(); });
  }

  tandel_testing::TempDir dir;
  tandel_testing::EnvGuard reports_env{"ZIV_TANDEL_REPORTS", std::nullopt};
  peer_ns::ServerPeer peer;
  std::shared_ptr<HandClock> clock = std::make_shared<HandClock>();
  account::SharedClient shared{std::nullopt};
  // Declared last and so destroyed first, while the clock, the peer and the folder it was given
  // still exist.
  std::optional<ReportSender> sender;
};

// The 45 reports go as 20, 20 and 5. The second field of `Sent` says that more is queued, and
// while it is true the next pass follows after 30 s. The last pass has it false.
TEST_F(ReportSending, BacklogGoesInPassesOfTwentyHalfAMinuteApart) {
  testing::put_reports(dir.path(), 45);
  start();
  EXPECT_EQ(clock->asleep(), 15s);
  clock->advance(15s);
  // A pass over an empty queue still sends a result, so a test can wait for it instead of guessing
  // that nothing happened.
  EXPECT_EQ(next_ratings(), (Sent{Outcome::Nothing, false, 0}));
  EXPECT_EQ(next_reports(), (Sent{Outcome::Delivered, true, 20}));
  EXPECT_EQ(testing::queued_reports(dir.path()), 25u);

  EXPECT_EQ(clock->asleep(), 30s);
  clock->advance(30s);
  EXPECT_EQ(next_reports(), (Sent{Outcome::Delivered, true, 20}));
  EXPECT_EQ(clock->asleep(), 30s);
  clock->advance(30s);
  EXPECT_EQ(next_reports(), (Sent{Outcome::Delivered, false, 5}));
  EXPECT_EQ(testing::queued_reports(dir.path()), 0u);

  const auto requests = peer.requests();
  ASSERT_EQ(requests.size(), 3u);
  const auto first = sent_messages(requests[0]);
  ASSERT_EQ(first.size(), 20u);
  EXPECT_EQ(first.front(), "fault 0");  // oldest first
  EXPECT_EQ(sent_messages(requests[2]).back(), "fault 44");
  EXPECT_EQ(requests[0].header("authorization"), "Bearer " + std::string(testing::reports_token));

  // Nothing waits: no pass until a kick, however long.
  (void)then([&] { clock->advance(2h); });
  EXPECT_EQ(peer.count("/v1/report"), 3u);
}

// What one answer to a pass of 20 (of 25 queued) does: the queue after it,
// and whether the rest follows 30 s later without a kick.
struct AnswerCase {
  int status;
  Outcome outcome;
  // Of 25 queued, a refusal drops the 20 that were in the pass and leaves 5. A failure leaves all
  // 25.
  std::size_t left;
  bool goes_on;
};

// gtest finds this function by its name and the argument's namespace, and shows the status in a
// failure message instead of the struct's raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << "status " << c.status; }

class ReportAnswers : public ReportSending, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ReportAnswers, QueueKeepsWhatTheServerDidNotTakeOrRefuse) {
  const AnswerCase c = GetParam();
  testing::put_reports(dir.path(), 25);
  // Only the first request gets this answer. Later ones fall back to the service set up in the
  // fixture, which is why the second pass is delivered in the cases that go on.
  peer.script("/v1/report", peer_ns::Answer::error(c.status, "api_error", "scripted"));
  start();
  run_due();
  // The flag for more is true even when the pass failed, since 5 reports lie beyond the cut of 20.
  // It is the outcome that decides whether the 30 s wait follows.
  EXPECT_EQ(next_reports(), (Sent{c.outcome, true, 20}));
  EXPECT_EQ(testing::queued_reports(dir.path()), c.left);
  if (c.goes_on) {
    EXPECT_EQ(clock->asleep(), 30s);
    clock->advance(30s);
    EXPECT_EQ(next_reports(), (Sent{Outcome::Delivered, false, 5}));
    EXPECT_EQ(testing::queued_reports(dir.path()), 0u);
  } else {
    // After a failure nothing more is tried in this run without a kick.
    (void)then([&] { clock->advance(2h); });
    EXPECT_EQ(peer.count("/v1/report"), 1u);
    EXPECT_EQ(testing::queued_reports(dir.path()), 25u);
  }
}

// 401 and 429 count as failures although they are 4xx codes: they speak of the sign-in and the
// request rate, not of the reports, so the same reports can still be taken later. 413 and 400 turn
// down the request itself.
INSTANTIATE_TEST_SUITE_P(Statuses, ReportAnswers,
                         ::testing::Values(AnswerCase{413, Outcome::Refused, 5, true},
                                           AnswerCase{400, Outcome::Refused, 5, true},
                                           AnswerCase{500, Outcome::Failed, 25, false},
                                           AnswerCase{401, Outcome::Failed, 25, false},
                                           AnswerCase{429, Outcome::Failed, 25, false}));

TEST_F(ReportSending, EveryFailedPassKeepsEveryFile) {
  // This second call replaces the fixture's answers, so each request fails for the whole test and
  // not just the first, as a scripted answer would do.
  peer_ns::add_report_service(peer, {.report = 500, .feedback = 503});
  testing::put_reports(dir.path(), 3);
  testing::put_rating(dir.path(), 1);
  start();
  run_due();
  EXPECT_EQ(next_ratings(), (Sent{Outcome::Failed, false, 1}));
  EXPECT_EQ(next_reports(), (Sent{Outcome::Failed, false, 3}));
  // 11 minutes is past the 10 minute hold after a failure, so the one wait that the kick brings
  // ends in both a ratings pass and a report pass.
  clock->advance(11min);
  clock->advance(kick());
  EXPECT_EQ(next_ratings().outcome, Outcome::Failed);
  EXPECT_EQ(next_reports().outcome, Outcome::Failed);
  EXPECT_EQ(testing::queued_reports(dir.path()), 3u);
  EXPECT_EQ(testing::queued_ratings(dir.path()), 1u);
}

// A kick after a failure never brings the next try closer than 10 minutes
// after it; later, the kick's own 5 s.
struct KickCase {
  std::chrono::seconds kick_after;
  // Counted from the kick. In the first case the kick comes 120 s after the failure, ratings go 5
  // s later, and 475 s more make 120 + 5 + 475 = 600 s.
  std::vector<std::chrono::seconds> waits;  // the thread's waits until the report pass
};

void PrintTo(const KickCase& c, std::ostream* os) { *os << "kick after " << c.kick_after.count() << " s"; }

class KickAfterFailure : public ReportSending, public ::testing::WithParamInterface<KickCase> {};

TEST_P(KickAfterFailure, NextReportPass) {
  const KickCase c = GetParam();
  testing::put_reports(dir.path(), 2);
  peer.script("/v1/report", peer_ns::Answer::error(503, "overloaded_error", "busy"));
  start();
  run_due();
  EXPECT_EQ(next_reports().outcome, Outcome::Failed);
  EXPECT_EQ(next_ratings().outcome, Outcome::Nothing);

  (void)clock->asleep();
  clock->advance(c.kick_after);
  const auto before = clock->sleeps();
  sender->wake();
  for (std::size_t i = 0; i < c.waits.size(); ++i) {
    // Wait number i after the kick is asked for by count, so a wait that has already ended is not
    // read twice.
    const auto wait = clock->asleep(before + i);
    EXPECT_EQ(wait, c.waits[i]) << "wait " << i;
    // Checked before time moves: only the failed request has arrived so far. In the first case
    // this also shows that the wake-up for ratings at 125 s did not take the reports along.
    EXPECT_EQ(peer.count("/v1/report"), 1u);
    clock->advance(wait);
  }
  EXPECT_EQ(next_reports(), (Sent{Outcome::Delivered, false, 2}));
}

INSTANTIATE_TEST_SUITE_P(Kicks, KickAfterFailure,
                         ::testing::Values(
                             // ratings 5 s after the kick, reports at 600 s after the failure
                             KickCase{120s, {5s, 475s}}, KickCase{660s, {5s}}));

// The setting covers reports alone. Their queue is removed unsent and the pass says Nothing, while
// ratings go one to a pass, so two of them need two passes 30 s apart.
TEST_F(ReportSending, ReportsOffEmptiesTheirQueueButRatingsStillGo) {
  ASSERT_TRUE(tandel_reports::setting::store(dir.path(), false));
  testing::put_reports(dir.path(), 3);
  testing::put_rating(dir.path(), 1);
  testing::put_rating(dir.path(), 2);
  start();
  run_due();
  EXPECT_EQ(next_ratings(), (Sent{Outcome::Delivered, true, 1}));
  EXPECT_EQ(next_reports(), (Sent{Outcome::Nothing, false, 0}));
  EXPECT_FALSE(std::filesystem::exists(dir / "reports"));
  EXPECT_EQ(clock->asleep(), 30s);
  clock->advance(30s);
  EXPECT_EQ(next_ratings(), (Sent{Outcome::Delivered, false, 1}));
  EXPECT_EQ(testing::queued_ratings(dir.path()), 0u);
  EXPECT_EQ(peer.count("/v1/report"), 0u);
  EXPECT_EQ(peer.count("/v1/feedback"), 2u);
}

// Each pass carries one rating, so the two scripted answers meet the two ratings in turn: 413
// drops the first, 502 leaves the second in the queue.
TEST_F(ReportSending, RefusedRatingIsDroppedFailedOneKept) {
  testing::put_rating(dir.path(), 1);
  testing::put_rating(dir.path(), 2);
  peer.script("/v1/feedback", peer_ns::Answer::error(413, "request_too_large", "too large"));
  peer.script("/v1/feedback", peer_ns::Answer::error(502, "api_error", "bad gateway"));
  start();
  run_due();
  EXPECT_EQ(next_ratings(), (Sent{Outcome::Refused, true, 1}));
  EXPECT_EQ(testing::queued_ratings(dir.path()), 1u);
  run_due();
  EXPECT_EQ(next_ratings(), (Sent{Outcome::Failed, false, 1}));
  EXPECT_EQ(testing::queued_ratings(dir.path()), 1u);
}

TEST_F(ReportSending, SignedOutSendsNothingUntilSignedIn) {
  testing::put_reports(dir.path(), 2);
  testing::put_rating(dir.path(), 1);
  start(/*signed_in=*/false);
  run_due();
  EXPECT_EQ(next_ratings().outcome, Outcome::Nothing);
  EXPECT_EQ(next_reports().outcome, Outcome::Nothing);
  EXPECT_EQ(peer.requests().size(), 0u);
  EXPECT_EQ(testing::queued_reports(dir.path()), 2u);

  shared.set(sender_client(peer.url(), true));
  // A pass that sent nothing for want of a sign-in is not a failure, so the kick waits its usual 5
  // s and not the rest of 10 minutes.
  EXPECT_EQ(kick(), 5s);
  clock->advance(5s);
  EXPECT_EQ(next_ratings(), (Sent{Outcome::Delivered, false, 1}));
  EXPECT_EQ(next_reports(), (Sent{Outcome::Delivered, false, 2}));
}

TEST_F(ReportSending, WithoutAnyServerAllowedOnlyThisComputerReceives) {
  testing::put_reports(dir.path(), 1);
  start(true, /*any_server=*/false);
  // The client in use decides, not the address the sender was started with.
  shared.set(sender_client("https://reports.example.com", true));
  // The thread is still in its first wait, as time moves only by hand, so its first pass already
  // sees the client set above.
  run_due();
  EXPECT_EQ(next_reports().outcome, Outcome::Nothing);
  EXPECT_EQ(testing::queued_reports(dir.path()), 1u);

  shared.set(sender_client(peer.url(), true));
  clock->advance(kick());
  EXPECT_EQ(next_reports(), (Sent{Outcome::Delivered, false, 1}));
}

TEST_F(ReportSending, OversizedHeadIsDroppedAndTheRestGoes) {
  // Escaped control characters make this report's JSON larger than any pass.
  auto big = testing::queued_report(2000, std::string(1000, '\x02'));
  big.context["backtrace"] = std::string(8192, '\x01');
  for (const char* key : {"code", "keys", "phase", "method", "module", "thread", "location", "lightroom"})
    big.context[key] = std::string(200, '\x03');
  ASSERT_GT(big.to_json().size(), 65536u - 512u);
  testing::put_report(dir.path(), big);
  testing::put_reports(dir.path(), 2);
  start();
  run_due();
  // The dropped report is not in the count of 2, and it gets no request of its own. Left in the
  // queue, it would block the reports behind it.
  EXPECT_EQ(next_reports(), (Sent{Outcome::Delivered, false, 2}));
  EXPECT_EQ(testing::queued_reports(dir.path()), 0u);
  const auto requests = peer.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(sent_messages(requests[0]), (std::vector<std::string>{"fault 0", "fault 1"}));
}

TEST_F(ReportSending, DroppingTheHandleEndsTheThread) {
  start();
  (void)clock->asleep();
  // The clock is not moved here, so stopping has to break off the wait the thread is in.
  sender->stop();  // returns only once the thread has ended
  sender.reset();
  EXPECT_EQ(peer.requests().size(), 0u);
}

TEST(ReportBatch, CutsAtTwentyOrAtTheByteBudget) {
  std::vector<tandel_reports::Report> small;
  for (int i = 0; i < 25; ++i) small.push_back(testing::queued_report(100));
  const Batch twenty = batch(small);
  EXPECT_EQ(twenty.reports.size(), 20u);
  EXPECT_TRUE(twenty.more);
  EXPECT_EQ(twenty.reports.front().id, small.front().id);

  // Exactly 20 reports fill a batch with nothing left over, so `more` must be false. A true here
  // would cause one more pass with nothing to send.
  const Batch all = batch(std::vector(small.begin(), small.begin() + 20));
  EXPECT_EQ(all.reports.size(), 20u);
  EXPECT_FALSE(all.more);

  const Batch none = batch({});
  EXPECT_TRUE(none.reports.empty());
  EXPECT_FALSE(none.more);

  // The budget is 64 KiB with 512 bytes for the envelope and one per report:
  // four reports of 16 255 bytes fill it exactly, one more byte each leaves three.
  for (const auto& [size, taken] : {std::pair<std::size_t, std::size_t>{16255, 4}, {16256, 3}}) {
    std::vector<tandel_reports::Report> large;
    for (int i = 0; i < 5; ++i) {
      auto r = testing::queued_report(100, "");
      // The empty report is measured first and the message fills up the difference. An 'x' is not
      // escaped, so each adds exactly one byte.
      r.message = std::string(size - r.to_json().size(), 'x');
      ASSERT_EQ(r.to_json().size(), size);
      large.push_back(std::move(r));
    }
    // With the extra byte per report, 4 × 16256 = 65024 is just 65536 − 512, while 4 × 16257 =
    // 65028 is over. Five reports are offered, so some remain in both cases.
    const Batch budget = batch(large);
    EXPECT_EQ(budget.reports.size(), taken) << size;
    EXPECT_TRUE(budget.more);
  }
}

}  // namespace
}  // namespace parvel_ui::reports
