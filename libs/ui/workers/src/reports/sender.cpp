// The "reports" thread: sends the queued error reports and ratings in small
// passes, a start delay after launch, soon after a kick from the app, every
// half minute while a backlog remains, and never again soon after a failure.
#include <algorithm>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "anthropic/cancel.hpp"
#include "parvel_ui/reports.hpp"
#include "tandel_api_client/client.hpp"
#include "tandel_api_client/url.hpp"
#include "tandel_protocol/reports.hpp"
#include "tandel_reports/feedback_queue.hpp"
#include "tandel_reports/queue.hpp"
#include "tandel_reports/setting.hpp"
#include "tandel_reports/time.hpp"

namespace parvel_ui::reports {

namespace {

using Clock = tandel_api_client::Clock;
using Instant = std::chrono::steady_clock::time_point;
using Outcome = Sent::Outcome;

// The limits batch() keeps for one request. The byte count starts at envelope_bytes and each
// report adds its JSON size plus 1, so a report of 65,023 bytes still fits alone (512 + 65,023 + 1
// = 65,536) and one of 65,024 bytes does not.
constexpr std::size_t pass_reports = 20;
constexpr std::size_t pass_bytes = 65536;
constexpr std::size_t envelope_bytes = 512;
// A wait without a deadline still wakes now and then; nothing is due then.
constexpr std::chrono::hours idle_wait{1};

// True for the answers after which sending the same content again is pointless: the passes then
// remove the items from the queue as if delivered. With any other error, among them one that
// carries no API answer, the items stay queued.
bool dropped_by_server(const tandel_api_client::Error& error) {
  const auto* api = error.as<tandel_api_client::Error::Api>();
  return api != nullptr && (api->error.status == 400 || api->error.status == 413);
}

}  // namespace

// Shared by the ReportSender and its thread, so it lives on when the sender is destroyed first and
// the thread is detached. The mutex guards the two flags. The flag is set before `wake` is
// cancelled, so a thread woken from its sleep finds the reason when it takes the lock.
struct ReportSender::Kick {
  std::mutex mutex;
  bool kicked = false;
  bool closed = false;
  anthropic::Cancel wake;
  std::thread thread;

  void send_kick() {
    {
      std::lock_guard lock(mutex);
      kicked = true;
    }
    wake.cancel();
  }
  void close() {
    {
      std::lock_guard lock(mutex);
      closed = true;
    }
    wake.cancel();
  }
};

namespace {

// One kind's schedule.
struct Schedule {
  // Empty means nothing is scheduled, and then only a kick sets a time again.
  std::optional<Instant> due;
  // The earliest time a kick may schedule a pass. It starts at the thread's start time, so it
  // holds nothing back until a first failure moves it.
  Instant not_before;

  // Sets the next pass from the result of the last one. A refusal counts as progress, since the
  // refused items have left the queue, so a backlog goes on after backlog_gap. A failure leaves
  // `due` empty even with more waiting: the next kick brings the retry, no earlier than
  // failure_pause from now.
  void after(const Sent& sent, Instant now, const SenderSetup& setup) {
    if ((sent.outcome == Outcome::Delivered || sent.outcome == Outcome::Refused) && sent.more) {
      due = now + setup.backlog_gap;
    } else {
      due.reset();
    }
    if (sent.outcome == Outcome::Failed) not_before = now + setup.failure_pause;
  }
};

class Thread {
 public:
  // Takes over the setup and the sending ends of both result channels, so run() needs nothing from
  // the ReportSender object itself.
  Thread(SenderSetup setup, std::shared_ptr<ReportSender::Kick> kick, worker::Channel<Sent>::Sender reports,
         worker::Channel<Sent>::Sender ratings)
      : setup_(std::move(setup)),
        kick_(std::move(kick)),
        reports_(std::move(reports)),
        ratings_(std::move(ratings)) {}

  void run() {
    Clock& clock = *setup_.clock;
    const Instant start = clock.now();
    Schedule reports{start + setup_.first_delay, start};
    Schedule ratings{start + setup_.first_delay, start};
    for (;;) {
      bool kicked = false;
      {
        // Flags are read and `wake` is reset under one lock. A kick that sets its flag before this
        // block is seen here; one that comes later cancels `wake` after the reset, so the sleep
        // below ends at once. With the reset outside the lock, a cancel could be wiped out and its
        // kick left waiting for the time-out.
        std::unique_lock lock(kick_->mutex);
        if (kick_->closed) return;
        kicked = std::exchange(kick_->kicked, false);
        kick_->wake.reset();
      }
      if (kicked) {
        // Soon, but never sooner than a failure allows.
        const Instant now = clock.now();
        // Replaces whatever time was set, be it the first delay, a backlog gap or nothing. With a
        // kick delay of 5 s and a failure pause that has 40 s left, the pass is due in 40 s;
        // without a failure, in 5 s.
        reports.due = std::max(now + setup_.kick_delay, reports.not_before);
        ratings.due = std::max(now + setup_.kick_delay, ratings.not_before);
        continue;
      }
      const std::optional<Instant> next = earliest(reports.due, ratings.due);
      const Instant now = clock.now();
      if (!next || *next > now) {
        const auto wait = next ? std::chrono::duration_cast<std::chrono::nanoseconds>(*next - now)
                               : std::chrono::nanoseconds(idle_wait);
        clock.sleep(wait, kick_->wake);
        continue;  // a kick, a close or the time-out: look again
      }
      // Ratings first, then reports, each when due.
      if (ratings.due && *ratings.due <= clock.now()) {
        const Sent sent = rating_pass(setup_);
        // The time is taken after the pass, so the gap or pause runs from its end, however long
        // the request took.
        ratings.after(sent, clock.now(), setup_);
        ratings_.send(sent);
      }
      if (reports.due && *reports.due <= clock.now()) {
        const Sent sent = report_pass(setup_);
        reports.after(sent, clock.now(), setup_);
        reports_.send(sent);
      }
    }
  }

 private:
  // An empty time stands for "not scheduled" and must not win over a real one; the result is empty
  // only if both are.
  static std::optional<Instant> earliest(std::optional<Instant> a, std::optional<Instant> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
  }

  SenderSetup setup_;
  std::shared_ptr<ReportSender::Kick> kick_;
  worker::Channel<Sent>::Sender reports_;
  worker::Channel<Sent>::Sender ratings_;
};

// A copy of the current client when it may send: signed in with this device
// and, unless any server is allowed, on this computer.
std::optional<tandel_api_client::Client> sending_client(const SenderSetup& setup) {
  // Working on a copy lets a pass keep one client to its end even if the app puts another in
  // `shared` meanwhile.
  auto client = setup.shared.get();
  if (!client || !client->has_device_token()) return std::nullopt;
  // The client's own address, not the one the sender was started with: the
  // client may have been replaced since.
  if (!setup.any_server && !tandel_api_client::is_loopback_url(client->base_url().text())) return std::nullopt;
  return client;
}

}  // namespace

// Sends one rating per call, the head of the queue, and reports through `more` whether others
// wait, from which Schedule::after plans the next pass. The rating is removed only once the server
// has accepted or refused it; on any other error it stays for a later pass.
Sent rating_pass(const SenderSetup& setup) {
  const auto client = sending_client(setup);
  if (!client) return {};
  const auto queue = tandel_reports::feedback_queue::FeedbackQueue::in_support(setup.support);
  auto pending = queue.pending(tandel_reports::time::now());
  if (pending.empty()) return {};
  const bool more = pending.size() > 1;
  tandel_protocol::FeedbackRequest request;
  request.client = setup.client;
  request.feedback = std::move(pending.front());
  const tandel_base::Uuid id = request.feedback.id;
  // The request and client are captured by reference; that holds because block_on returns only
  // with the answer, while both are still on this stack.
  auto answer = setup.net->block_on([&] { return client->feedback(request); });
  if (answer) {
    queue.remove(std::span(&id, 1));
    fmt::print(stderr, "parvel-window: sent a rating\n");
    return {Outcome::Delivered, more, 1};
  }
  if (dropped_by_server(answer.error())) {
    queue.remove(std::span(&id, 1));
    fmt::print(stderr, "parvel-window: the server refused a rating, dropped: {}\n", answer.error().display());
    return {Outcome::Refused, more, 1};
  }
  fmt::print(stderr, "parvel-window: a rating not sent, tried again later: {}\n", answer.error().display());
  return {Outcome::Failed, more, 1};
}

// Sends the longest run of reports from the head of the queue that batch() allows. As with
// ratings, an accepted or refused batch leaves the queue as a whole and a failed one stays.
Sent report_pass(const SenderSetup& setup) {
  const auto queue = tandel_reports::queue::Queue::in_support(setup.support);
  // Checked before the client, so turning the setting off empties the queue even while signed out,
  // and old reports are not sent if it is turned on again.
  if (!tandel_reports::setting::enabled(setup.support)) {
    std::error_code ignored;
    if (std::filesystem::exists(queue.folder(), ignored)) queue.clear();
    return {};
  }
  const auto client = sending_client(setup);
  if (!client) return {};
  auto pending = queue.pending(tandel_reports::time::now());
  // batch() takes its argument by value, so `pending` stays whole here and its front is still the
  // head report that the loop may have to drop.
  Batch pass = batch(pending);
  // A head report too big for any pass would hold back the whole queue
  // until it expires, and the server would refuse it: drop it and go on.
  while (pass.reports.empty() && pass.more) {
    const tandel_base::Uuid head = pending.front().id;
    queue.remove(std::span(&head, 1));
    fmt::print(stderr, "parvel-window: an error report too large to send, dropped\n");
    pending.erase(pending.begin());
    pass = batch(pending);
  }
  if (pass.reports.empty()) return {};
  // The ids are collected before the reports are moved into the request, because they are needed
  // after the answer to remove exactly what was sent.
  std::vector<tandel_base::Uuid> ids;
  ids.reserve(pass.reports.size());
  for (const auto& report : pass.reports) ids.push_back(report.id);
  const auto count = static_cast<std::uint32_t>(ids.size());
  tandel_protocol::ReportRequest request;
  request.client = setup.client;
  request.reports = std::move(pass.reports);
  auto answer = setup.net->block_on([&] { return client->report(request); });
  if (answer) {
    queue.remove(ids);
    fmt::print(stderr, "parvel-window: sent {} error report(s)\n", count);
    return {Outcome::Delivered, pass.more, count};
  }
  if (dropped_by_server(answer.error())) {
    queue.remove(ids);
    fmt::print(stderr, "parvel-window: the server refused {} error report(s), dropped: {}\n", count,
               answer.error().display());
    return {Outcome::Refused, pass.more, count};
  }
  fmt::print(stderr, "parvel-window: error reports not sent, tried again later: {}\n", answer.error().display());
  return {Outcome::Failed, pass.more, count};
}

// Takes reports from the front, in order, until the count or byte limit is met, and skips none.
// With reports of 10,000 bytes, six make 512 + 6 × 10,001 = 60,518 and a seventh would make
// 70,519, so six are returned and `more` is true.
Batch batch(std::vector<tandel_reports::Report> pending) {
  Batch out;
  std::size_t budget = envelope_bytes;
  std::size_t taken = 0;
  for (; taken < pending.size(); ++taken) {
    if (taken == pass_reports) break;
    std::size_t size = 0;
    try {
      size = pending[taken].to_json().size();
    } catch (const std::exception&) {
      break;  // cannot be written: counts as unlimited
    }
    budget += size + 1;
    if (budget > pass_bytes) break;
  }
  // `taken` is the index of the first report left out, so this is true exactly when the loop
  // stopped early.
  out.more = taken < pending.size();
  pending.resize(taken);
  out.reports = std::move(pending);
  return out;
}

// Makes both channels and starts the thread, which holds its own shares of the body and the Kick.
// If the system cannot create a thread, the caller gets an IoError and no sender.
std::expected<ReportSender, tandel_base::IoError> ReportSender::spawn(SenderSetup setup) {
  if (!setup.clock) setup.clock = tandel_api_client::system_clock();
  auto kick = std::make_shared<Kick>();
  auto [reports_in, reports_out] = worker::Channel<Sent>::make();
  auto [ratings_in, ratings_out] = worker::Channel<Sent>::make();
  auto body = std::make_shared<Thread>(std::move(setup), kick, std::move(reports_in), std::move(ratings_in));
  try {
    kick->thread = std::thread([body] {
      pthread_setname_np(pthread_self(), "reports");
      body->run();
    });
  } catch (const std::system_error& e) {
    return std::unexpected(tandel_base::IoError::from_errno(e.code().value()));
  }
  return ReportSender(std::move(kick), std::move(reports_out), std::move(ratings_out));
}

ReportSender::ReportSender(std::shared_ptr<Kick> kick, Receiver reports, Receiver ratings)
    : kick_(std::move(kick)), reports_(std::move(reports)), ratings_(std::move(ratings)) {}

ReportSender::ReportSender(ReportSender&&) noexcept = default;
// The sender being replaced is closed and detached, as in the destructor, before its Kick is let
// go: destroying a std::thread that is still joinable would end the program.
ReportSender& ReportSender::operator=(ReportSender&& other) noexcept {
  if (this != &other) {
    if (kick_) {
      kick_->close();
      if (kick_->thread.joinable()) kick_->thread.detach();
    }
    kick_ = std::move(other.kick_);
    reports_ = std::move(other.reports_);
    ratings_ = std::move(other.ratings_);
  }
  return *this;
}

ReportSender::~ReportSender() {
  if (!kick_) return;
  kick_->close();
  // Quitting must not wait for a pass in flight; the thread owns what it uses.
  if (kick_->thread.joinable()) kick_->thread.detach();
}

// Does nothing on a moved-from sender, whose kick_ is null; close, stop and the destructor's work
// are guarded likewise.
void ReportSender::wake() const {
  if (kick_) kick_->send_kick();
}

// Unlike the destructor, this waits for the thread, including a pass in flight. Afterwards the
// thread is no longer joinable, so a second stop() or the destructor has nothing left to wait for
// or detach.
void ReportSender::stop() {
  if (!kick_) return;
  kick_->close();
  if (kick_->thread.joinable()) kick_->thread.join();
}

namespace {
// Takes what has arrived so far without waiting; an empty channel gives an empty list.
std::vector<Sent> drain_all(ReportSender::Receiver& receiver) {
  std::vector<Sent> out;
  while (auto sent = receiver.try_recv()) out.push_back(*sent);
  return out;
}
}  // namespace

std::vector<Sent> ReportSender::drain_reports() { return drain_all(reports_); }
std::vector<Sent> ReportSender::drain_ratings() { return drain_all(ratings_); }

}  // namespace parvel_ui::reports
