// The "search" thread's loop. Every call into the indexer that may fault
// (a command, the factory, adopting known catalogues, a step) is guarded: a
// fault costs the indexer, never the window.
#include "parvel_ui/search/thread.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "parvel_ui/search/hooks.hpp"
#include "tandel_reports/panic.hpp"
#include "tandel_search/store/catalogs.hpp"
#include "tandel_search/store/index.hpp"

namespace parvel_ui::search {

namespace {

using tandel_core::search::SearchStatus;
using namespace std::chrono_literals;

// The pause after a fault before build() may make a new indexer, the longest wait between passes
// without an indexer, and the shortest time between two statistics lines.
constexpr Duration restart_after = 60s;
constexpr Duration idle_wait = 60s;
constexpr Duration stats_every = 300s;

// Joins several lambdas into one object with all their call operators, so that std::visit in
// apply() picks the one matching the command's type.
template <class... F>
struct ThreadVisit : F... {
  using F::operator()...;
};
template <class... F>
ThreadVisit(F...) -> ThreadVisit<F...>;

// Runs one guarded call; false when it faulted.
template <class F>
bool thread_guarded(F&& f) {
  return tandel_reports::panic::catching(std::forward<F>(f)).has_value();
}

}  // namespace

Thread::Thread(ThreadSetup setup)
    : factory_(std::move(setup.factory)),
      commands_(std::move(setup.commands)),
      snapshots_(std::move(setup.snapshots)),
      repaint_(std::move(setup.repaint)),
      stop_(std::move(setup.stop)),
      clock_(setup.clock ? std::move(setup.clock)
                         : std::make_shared<const tandel_search::indexer::clock::RealClock>()),
      write_line_(setup.write_line ? std::move(setup.write_line) : write_error_line),
      dir_(std::move(setup.dir)),
      search_(std::move(setup.search)),
      reopen_(std::make_shared<std::atomic<bool>>(false)),
      status_(std::move(setup.status)),
      settings_(std::move(setup.settings)) {
  // Needs clock_ to be set already. Starting from now makes the first statistics line come a full
  // stats_every after the start.
  stats_at_ = now();
}

Thread::~Thread() = default;

// Each pass leaves in wait_ how long the next may sleep for commands. When the loop ends, the
// indexer gets the chance to finish; this is guarded too, so a fault there cannot escape the
// thread.
void Thread::run() {
  while (pass(wait_)) {
  }
  if (indexer_) {
    (void)thread_guarded([&] { indexer_->finish(); });
    indexer_.reset();
  }
}

// One round: wait for a command or the deadline, apply all that are queued, then build, step and
// publish. The order matters: commands come first so that the step works with current settings and
// holds, and the snapshot comes last so that it shows what the step did. Returns false when the
// command channel is closed or a stop is asked for.
bool Thread::pass(Duration wait) {
  using Wait = worker::Channel<SearchCommand>::Wait;
  Wait why = Wait::Empty;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(wait);
  auto first = commands_.recv_until(deadline, why);
  if (why == Wait::Closed) return false;
  if (first) {
    std::vector<SearchCommand::Kind> batch;
    batch.push_back(std::move(first->kind));
    while (auto more = commands_.try_recv()) batch.push_back(std::move(more->kind));
    for (auto& command : batch) {
      // Each command is guarded by itself. After a fault the rest of the batch is still applied;
      // with no indexer left, those commands just store their values for the next one.
      if (!thread_guarded([&] { apply(std::move(command)); })) crashed();
    }
  }
  if (stop_ && stop_->load()) return false;
  build();
  step();
  keep_read_only_index();
  stats_line();
  send_snapshot();
  return true;
}

// Settings, holds, sign-in and credits are kept in members as well as passed on, because the
// indexer may be absent now and build() sets up a new one from them.
void Thread::apply(SearchCommand::Kind command) {
  std::visit(
      ThreadVisit{
          [&](SearchCommand::Settings& c) {
            settings_ = std::move(c.settings);
            if (indexer_) indexer_->set_settings(settings_);
          },
          [&](SearchCommand::Holds& c) {
            holds_ = c;
            if (indexer_) indexer_->set_holds(c.agent_turn, c.point_picker, c.paused_by_you);
          },
          [&](SearchCommand::SignedIn& c) {
            // A repeated sign-in state must not throw away a running indexer.
            if (c.yes == signed_in_) return;
            signed_in_ = c.yes;
            if (indexer_) {
              // The indexer is taken out of the member before finish() is called, so indexer_ is
              // already empty if that call faults.
              auto old = std::move(indexer_);
              indexer_.reset();
              // Signing out ends the run on the server; a new sign-in just starts over.
              if (!c.yes) old->finish();
            }
            forget_index();
          },
          [&](SearchCommand::Poll& c) {
            // A negative duration counts as 0, since it would turn into a huge number when made
            // unsigned.
            poll_times_.push_back(static_cast<std::uint64_t>(
                std::max<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(c.took).count(), 0)));
            if (indexer_) indexer_->observe_poll(c.took, c.selected);
          },
          [&](SearchCommand::RetryFailed&) {
            if (indexer_) (void)indexer_->retry_failed();
          },
          [&](SearchCommand::StatusNow&) {
            if (indexer_ && indexer_->catalog_open()) indexer_->want_status();
          },
          [&](SearchCommand::BuysCredits& c) {
            buys_credits_ = c.yes;
            if (indexer_) indexer_->set_buys_credits(c.yes);
          },
          [&](SearchCommand::CountNow&) {
            if (indexer_) {
              indexer_->want_count();
            } else {
              // Remembered until build() has an indexer to ask.
              count_wanted_ = true;
            }
          },
      },
      command);
}

// Makes an indexer when there is none, the user is signed in, the crash limit is not reached and
// the pause after a fault is over. It lands in indexer_ only when fully set up, so the other
// methods never see a half-made one.
void Thread::build() {
  if (crashes_ >= crash_limit || !signed_in_ || indexer_) return;
  if (restart_at_ && now() < *restart_at_) return;

  if (settings_.enabled) {
    const auto last = tandel_search::store::last_used_catalog(dir_);
    // Opening migrates the index, which may take a while: say so first.
    if (last && tandel_search::store::Index::needs_update(dir_, last->id)) {
      // Starts from the last snapshot so that the counts already shown stay in place during the
      // update. It is published directly because send_snapshot() runs only after build() has
      // returned.
      Snapshot updating = last_sent_.value_or(Snapshot{});
      updating.status = SearchStatus{SearchStatus::Updating{}};
      updating.crash = CrashState::Running;
      updating.signed_out = false;
      publish(std::move(updating));
    }
  }

  const bool count = std::exchange(count_wanted_, false);
  std::optional<tandel_search::indexer::Indexer> built;
  const WindowHooks hooks{search_, reopen_, write_line_};
  if (!thread_guarded([&] { built.emplace(factory_(hooks.hooks(), settings_)); })) {
    crashed();
    return;
  }
  // A new indexer knows nothing of commands that came before it, so the stored values are handed
  // over before its first step.
  built->set_holds(holds_.agent_turn, holds_.point_picker, holds_.paused_by_you);
  built->set_buys_credits(buys_credits_);
  if (count) built->want_count();
  // A fault here drops the new indexer and counts as a crash, just like one in the factory.
  if (!thread_guarded([&] { (void)built->adopt_known(); })) {
    built.reset();
    crashed();
    return;
  }
  indexer_ = std::move(built);
}

// Runs one action and takes over the wait the indexer asks for. Without an indexer, or after a
// fault in this step, the wait lasts until the restart is due, at most idle_wait: 20 s after a
// crash it is 40 s.
void Thread::step() {
  if (indexer_) {
    tandel_search::indexer::Step next;
    if (thread_guarded([&] { next = indexer_->step_action(); })) {
      wait_ = next.wait;
      // Stays set until snapshot() has read the counts again, even if later steps run nothing.
      counts_behind_ = counts_behind_ || next.ran.has_value();
      return;
    }
    crashed();
  }
  const Instant at = now();
  if (restart_at_ && *restart_at_ > at && crashes_ < crash_limit) {
    wait_ = std::min<Duration>(*restart_at_ - at, idle_wait);
  } else {
    wait_ = idle_wait;
  }
}

// Keeps the search's read-only index on the catalogue the indexer has open. It is reopened when
// the id changes or when before_set_aside raised the flag, and let go when no catalogue is open.
void Thread::keep_read_only_index() {
  // Read and cleared in one operation, so a flag raised at any moment is seen either now or at the
  // next pass.
  const bool raised = reopen_->exchange(false);
  if (!indexer_ || !indexer_->catalog_open()) {
    if (held_catalog_ || raised) forget_index();
    return;
  }
  std::string id = indexer_->catalog_id().value_or(std::string{});
  if (held_catalog_ == id && !raised) return;
  auto opened = tandel_search::store::Index::open_read_only(dir_, id);
  if (!opened) {
    forget_index();  // tried again at the next pass
    return;
  }
  search_->set_index(std::move(*opened));
  held_catalog_ = std::move(id);
}

void Thread::stats_line() {
  const Instant at = now();
  if (at - stats_at_ < stats_every) return;
  const double elapsed = std::chrono::duration<double>(at - stats_at_).count();
  stats_at_ = at;
  // The samples are taken out before the checks below, so those of a period without a line do not
  // run into the next one.
  auto polls = std::exchange(poll_times_, {});
  if (!settings_.enabled || polls.empty() || !indexer_) return;
  std::sort(polls.begin(), polls.end());

  auto& ix = *indexer_;
  const auto counts = ix.counts();
  const auto& stats = ix.statistics();
  const std::uint64_t prepared = stats.prepared_count;
  // prepared_count can be lower than at the last line when a new indexer has taken over; the
  // difference is then 0 instead of wrapping around. For example, 90 new thumbnails in 300 s give
  // 18 a minute.
  const std::uint64_t made = prepared > thumbnails_at_stats_ ? prepared - thumbnails_at_stats_ : 0;
  const double per_minute = static_cast<double>(made) * 60.0 / std::max(elapsed, 1.0);
  thumbnails_at_stats_ = prepared;
  const auto median = ix.median_render();
  // polls is sorted and not empty, so every index used below is under n. With 150 polls the median
  // is entry 75, p90 entry 135 and p99 entry 148.
  const std::size_t n = polls.size();
  const auto over = static_cast<std::uint64_t>(std::count_if(polls.begin(), polls.end(), [](std::uint64_t ms) { return ms > 300; }));
  write_line_(fmt::format(
      "parvel-window: photo index: {} of {} described; {} thumbnails (slowest call {} ms), {} sent; {:.1f} thumbnails "
      "a minute, {} renders at once, {} outstanding in Lightroom, median render {} ms; Lightroom's round trip over "
      "{} polls: median {} ms, p90 {} ms, p99 {} ms, slowest {} ms, {} over 300 ms",
      counts.searchable, counts.total, prepared, stats.slowest_render_ms, stats.queued_answers + stats.known_answers,
      per_minute, ix.renders_at_once_now(), ix.outstanding_renders(),
      median ? std::chrono::duration_cast<std::chrono::milliseconds>(*median).count() : 0, n, polls[n / 2],
      polls[n * 9 / 10], polls[n * 99 / 100], polls.back(), over));
}

// Without an indexer, the last snapshot sent is reused with a new status, so counts and catalogue
// stay on show. Stopped is shown only while signed in after a crash; otherwise the status tells
// whether a sign-in is missing or the index is switched off.
Snapshot Thread::snapshot() {
  if (!indexer_) {
    Snapshot snap = last_sent_.value_or(Snapshot{});
    snap.signed_out = false;
    if (crashes_ > 0 && signed_in_) {
      snap.status = SearchStatus{SearchStatus::Stopped{}};
      snap.crash = crashes_ >= crash_limit ? CrashState::Stopped : CrashState::Restarting;
    } else {
      snap.status = settings_.enabled
                        ? SearchStatus{SearchStatus::NotSignedIn{snap.counts.searchable, snap.counts.total}}
                        : SearchStatus{SearchStatus::Off{}};
      snap.crash = CrashState::Running;
    }
    return snap;
  }
  auto& ix = *indexer_;
  Snapshot snap;
  snap.catalog_id = ix.catalog_id();
  // The status and the rows come from one reading of the counts, the
  // indexer's own, so that the page never says "Up to date." above photos
  // still to send. A count of a large index costs tens of milliseconds once
  // anything was written, and passes come every few milliseconds while
  // indexing: it is read again at most once a second, and once more a second
  // after the last action of a burst.
  const Instant at = now();
  // A different catalogue or a first reading does not wait for the second to pass, as the old
  // numbers would belong to something else.
  if (counts_catalog_ != snap.catalog_id || !counts_read_at_ || (counts_behind_ && at - *counts_read_at_ >= 1s)) {
    ix.reread_counts();
    counts_read_at_ = at;
    counts_catalog_ = snap.catalog_id;
    counts_behind_ = false;
  } else if (counts_behind_) {
    // Shortens the sleep so that the overdue reading is not left to a long wait: 0.3 s after the
    // last reading, the next pass comes within 0.7 s.
    wait_ = std::min<Duration>(wait_, *counts_read_at_ + 1s - at);
  }
  if (const auto reading = ix.reading_progress()) snap.scan = Snapshot::Reading{reading->first, reading->second};
  snap.waiting = ix.waiting();
  if (const auto& server = ix.server_status()) snap.server = ServerView::of(*server);
  snap.catalog_count = ix.catalog_count_state();
  snap.status_at = ix.server_status_at();
  snap.status = ix.status();
  snap.counts = ix.last_counts();
  snap.in_flight = ix.in_flight_count();
  snap.signed_out = ix.wants_sign_out();
  const auto median = ix.median_render();
  snap.rendering_slowly = median && *median > std::chrono::seconds(1);
  snap.crash = CrashState::Running;
  snap.refusal = ix.refusal_in_force();
  return snap;
}

// Passes can come every few milliseconds, so a snapshot equal to the last one is not sent and
// causes no repaint.
void Thread::send_snapshot() {
  Snapshot snap = snapshot();
  if (last_sent_ && *last_sent_ == snap) return;
  publish(std::move(snap));
}

// last_sent_ is set here, so that snapshots sent from build() also count in the comparison. The
// repaint comes after the send, and only if it succeeded, so the window finds the snapshot when it
// wakes.
void Thread::publish(Snapshot snap) {
  status_.set(snap.status);
  last_sent_ = snap;
  if (snapshots_.send(std::move(snap)) && repaint_ && *repaint_) (*repaint_)();
}

// The common path after any fault. It clears what belonged to the lost indexer, including the time
// of the last count so that a new one is read at once, and sets the earliest restart. At
// crash_limit build() makes no more indexers.
void Thread::crashed() {
  indexer_.reset();  // dropped without finishing
  counts_read_at_.reset();
  forget_index();
  ++crashes_;
  restart_at_ = now() + restart_after;
  write_line_(fmt::format("parvel-window: photo index: the indexer stopped on an internal error ({} of {}){}",
                          crashes_, crash_limit,
                          crashes_ < crash_limit ? "; a fresh one in a minute"
                                                 : "; not again until the window is opened again"));
}

// Clearing held_catalog_ along with the index makes keep_read_only_index open it again once a
// catalogue is open.
void Thread::forget_index() {
  if (search_) search_->set_index(std::nullopt);
  held_catalog_.reset();
}

}  // namespace parvel_ui::search
