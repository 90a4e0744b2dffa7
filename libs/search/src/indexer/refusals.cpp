// The server's word on the account and the run: entitlement, the run in force,
// refusals of further uploads, and the once-an-hour report of a refusal storm.
#include <fmt/format.h>

#include <chrono>

#include "tandel_search/indexer/indexer.hpp"

namespace tandel_search::indexer {

namespace {
using namespace std::chrono_literals;
namespace idx = tandel_protocol::index;
// The count must exceed this: the 100th refusal inside the window stays silent and the 101st is
// reported.
constexpr std::size_t storm_refusals = 100;
constexpr Duration storm_window = 3600s;
}  // namespace

// Takes the status by value, brings the entitlement flag up to date first and then the run, and
// keeps the whole answer in last_status. The start, pause, resume and status calls all end here,
// so a rule placed here holds for each of them.
void Indexer::apply_status(idx::IndexStatus status) {
  const Instant now = clock->now();
  status_at = now;
  if (!status.entitled) {
    // Noted only on the change from entitled to not, since the same status comes back at each
    // poll.
    if (!not_entitled) {
      note("photo search comes with a plan, and the account has none: indexing paused, no bridge calls; results "
           "still collected");
    }
    not_entitled = true;
    drop_pending("photo search comes with a plan");
    status_due = now + 600s;
  } else if (not_entitled) {
    not_entitled = false;
    // With entitlement back, a run is asked for anew, and any earlier server wait is cut short by
    // setting it to now.
    start_wanted = true;
    server_wait_until = now;
    note("photo search is available on the account again: indexing goes on");
  }

  if (!status.run) {
    run.reset();
    start_wanted = true;
  } else {
    const idx::RunProgress& progress = *status.run;
    // Has to compare before run is overwritten below; a status repeating the same state text logs
    // nothing.
    if (!run || run->state.text() != progress.state.text()) {
      note(fmt::format("the run is {} (free index {})", progress.state.text(), status.free_index.state.text()));
    }
    run = RunInfo{progress.run_id, progress.state};
    switch (progress.state.word) {
      case idx::RunState::Started:
        // A run in force lifts a refusal, except for lack of credits: that one is lifted in
        // status_step, once the balance covers another photo.
        if (refusal && *refusal != Refusal::NoCredits) refusal.reset();
        break;
      case idx::RunState::Paused: break;
      case idx::RunState::Finished:
      case idx::RunState::StoppedCap:
      case idx::RunState::Abandoned: refuse(Refusal::FreeIndexUsed); break;
      case idx::RunState::StoppedFreeUsed:
      case idx::RunState::Other:
        refuse(status.free_index.state.word == idx::FreeIndexState::OtherCatalog ? Refusal::OtherCatalog
                                                                                 : Refusal::FreeIndexUsed);
        break;
    }
  }
  // Moved last, because progress above is a reference into status.
  last_status = std::move(status);
}

// Records why the server takes no more and drops what was pending. Asking for the status again in
// 300 s is what lets a refusal end, as apply_status or status_step may then clear it.
void Indexer::refuse(Refusal kind) {
  if (refusal != kind) note(fmt::format("the server refuses more: {}", name(kind)));
  refusal = kind;
  status_due = clock->now() + 300s;
  drop_pending("refused");
}

// Only works out which refusal applies and changes nothing. With no status yet it answers
// FreeIndexUsed; with a status but no run, Started stands in, so the free index state decides.
Refusal Indexer::no_free_refusal() const {
  if (!last_status) return Refusal::FreeIndexUsed;
  const idx::RunState::Word word = run ? run->state.word : idx::RunState::Started;
  if (word == idx::RunState::Finished || word == idx::RunState::StoppedCap || word == idx::RunState::Abandoned) {
    return Refusal::FreeIndexUsed;
  }
  return last_status->free_index.state.word == idx::FreeIndexState::OtherCatalog ? Refusal::OtherCatalog
                                                                                  : Refusal::FreeIndexUsed;
}

void Indexer::storm_count(std::uint64_t refused, std::string_view code, Instant now) {
  // One entry for each refused photo, all with the same time: a batch of 40 counts as 40. Entries
  // are appended as time passes, so the oldest are at the front and trimming there is enough.
  refusal_times.insert(refusal_times.end(), refused, now);
  while (!refusal_times.empty() && now - refusal_times.front() > storm_window) refusal_times.pop_front();
  if (refusal_times.size() <= storm_refusals) return;
  // At most one report per window; refusals go on being counted meanwhile.
  if (storm_reported_at && now - *storm_reported_at < storm_window) return;
  storm_reported_at = now;
  if (hooks.report) {
    hooks.report("index_refusal_storm", "the server refused many photo index uploads within an hour",
                 {ReportField{"code", std::string(code)},
                  ReportField{"consecutive", static_cast<std::uint64_t>(refusal_times.size())}});
  }
}

}  // namespace tandel_search::indexer
