// The server's index run: starting it, pausing and resuming it, and asking for
// its status, which carries the account's entitlement and credits.
#include <fmt/format.h>

#include <chrono>
#include <limits>

#include "tandel_search/indexer/indexer.hpp"

namespace tandel_search::indexer {

namespace {

using namespace std::chrono_literals;
namespace idx = tandel_protocol::index;

// Adds without wrapping. Overflow needs both operands of the same sign, so the sign of b tells
// which end to stop at: the maximum plus 5 stays the maximum.
std::int64_t run_saturating_sum(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out)) {
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return out;
}

// False too when the status carries no run.
bool run_in_state(const idx::IndexStatus& status, idx::RunState::Word word) {
  return status.run && status.run->state.word == word;
}

}  // namespace

// Asks the server for a run and hands its answer to apply_status. On failure start_wanted and
// first_pass_to_tell stay as they were, so a later try sends the same request.
void Indexer::start_run(Instant now) {
  if (!catalog) return;
  // The flag in memory counts first; without it the index is asked, and an index that can't be
  // opened or read counts as no first pass done.
  bool first_pass = first_pass_to_tell;
  if (!first_pass) {
    if (store::Index* index = open_index()) first_pass = index->first_pass_done().value_or(false);
  }
  idx::StartRunRequest request;
  request.client = server->client();
  request.catalog_id = catalog->id;
  request.photos_seen = catalog->last_check ? catalog->last_check->count : catalog->info.photo_count;
  request.first_pass_done = first_pass;
  request.paid_indexing = settings.paid_indexing;
  auto answer = server->start_run(std::move(request));
  if (!answer) return server_failed(Action::StartRun, answer.error(), now);
  ++stats.server_calls;
  server_retry = 30s;
  // Cleared before apply_status, which sets it again if the answer carries no run.
  start_wanted = false;
  if (first_pass_to_tell) {
    // Written to the index only after the server has answered, so that a failed call can't leave
    // the first pass marked as told.
    first_pass_to_tell = false;
    if (store::Index* index = open_index()) {
      if (auto done = index->set_first_pass_done(); !done) store_failed(done.error(), "first_pass");
    }
  }
  apply_status(std::move(*answer));
}

void Indexer::pause_run(Instant now) {
  if (!run) return;
  auto answer = server->pause_run(run->id);
  if (!answer) return server_failed(Action::PauseRun, answer.error(), now);
  ++stats.server_calls;
  server_retry = 30s;
  note(not_entitled ? "the run is paused on the server (photo search comes with a plan)"
                    : "the run is paused on the server (search is off)");
  // Tested before the answer is moved away below. A run still Started after the pause was accepted
  // sets the server wait a minute ahead, instead of asking again at once.
  if (run_in_state(*answer, idx::RunState::Started)) server_wait_until = now + 60s;
  apply_status(std::move(*answer));
}

void Indexer::resume_run(Instant now) {
  if (!run) return;
  auto answer = server->resume_run(run->id);
  if (!answer) return server_failed(Action::ResumeRun, answer.error(), now);
  ++stats.server_calls;
  server_retry = 30s;
  // The mirror of pause_run: a run still Paused after the resume also waits a minute.
  if (run_in_state(*answer, idx::RunState::Paused)) server_wait_until = now + 60s;
  apply_status(std::move(*answer));
}

void Indexer::status_step(Instant now) {
  // Set before anything can return, so a missing catalogue or a failed call still leaves a next
  // time. apply_status may replace it with its own.
  status_due = now + 300s;
  status_wanted = false;
  if (!catalog) return;
  auto answer = server->status(catalog->id);
  if (!answer) return server_failed(Action::Status, answer.error(), now);
  server_retry = 30s;
  ++stats.server_calls;
  // The balance must exceed the reserve plus one photo's price: with a reserve of 1000 and a price
  // of 200, 1200 keeps the refusal and 1201 lifts it. The sum saturates, so huge values can't wrap
  // to a negative limit.
  if (refusal == Refusal::NoCredits &&
      answer->balance_micro_credits >
          run_saturating_sum(answer->reserve_micro_credits, answer->micro_credits_per_photo)) {
    note("credits again: indexing goes on");
    refusal.reset();
  }
  // Both flags are taken now because the next call moves the answer away.
  const bool ended = answer->run && !run_in_state(*answer, idx::RunState::Started) &&
                     !run_in_state(*answer, idx::RunState::Paused);
  const bool free_available = answer->free_index.state.word == idx::FreeIndexState::Available;
  apply_status(std::move(*answer));
  // Comes after apply_status, which has just refused on account of the ended run. The refusal
  // stays until a new run is reported as Started.
  if (ended && free_available) {
    note("a free index is available: starting the run again");
    start_wanted = true;
  }
}

}  // namespace tandel_search::indexer
