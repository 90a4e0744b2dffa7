// Where every failure of the indexer ends: the index, the plug-in, the server
// and the end of a catalogue reading. Each moves due times, notes, and files a
// report where one is due; nothing goes further up.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "tandel_search/indexer/indexer.hpp"

namespace tandel_search::indexer {

namespace {
using namespace std::chrono_literals;
constexpr std::string_view not_entitled_sentence =
    "photo search comes with a plan, and the account has none: indexing paused, no bridge calls; results still "
    "collected";
}  // namespace

// Sorts index errors by how far they reach: a full disk stops nearly all work, an unusable index
// is replaced, the rest only delay bridge work. Callers must fetch open_index() again afterwards,
// because the index they held may have been moved away.
void Indexer::store_failed(const StoreError& error, std::string_view stage) {
  const Instant now = clock->now();
  switch (error.kind) {
    case StoreError::DiskFull: {
      const std::optional<std::uint64_t> free = machine->free_bytes(settings_dir);
      // Reported once per stop: while the stop is set, a further failure only moves its end. The
      // free space is in decimal megabytes, so 1,500,000,000 bytes are reported as 1500.
      if (!disk_full_until) {
        std::vector<ReportField> fields{ReportField{"phase", std::string(stage)}};
        if (free) fields.push_back(ReportField{"free_mb", *free / 1'000'000});
        if (hooks.report) hooks.report("index_disk_full", "the disk is full: the photo index stopped", std::move(fields));
        note("the disk is full: indexing stopped, nothing half written");
      }
      disk_full_until = now + 600s;
      return;
    }
    case StoreError::Damaged:
    case StoreError::TooNew: {
      // An error met before an index is open ends here; the caller has set its own retry time.
      if (!catalog || !catalog->index) return;
      // Taken out of the catalogue first, so open_index() gives null until the replacement is in
      // place and nothing writes to the damaged one meanwhile.
      store::Index damaged = std::move(*catalog->index);
      catalog->index.reset();
      pending.clear();  // their photos are in the index being set aside
      if (hooks.before_set_aside) hooks.before_set_aside(catalog->id);
      if (hooks.report) {
        hooks.report("index_damaged", "the photo index was damaged and set aside",
                     {ReportField{"phase", std::string(stage)}, ReportField{"code", std::string("damaged")}});
      }
      auto fresh = store::Index::set_aside_damaged(std::move(damaged));
      if (!fresh) {
        note(fmt::format("the damaged index could not be set aside: {}", fresh.error().display()));
        // Without an index the catalogue is of no use; letting it go brings plan back to Connect.
        catalog.reset();
        scan = reading::Idle{};
        connect_due = now + 60s;
        return;
      }
      note("the index was damaged: set aside; rebuilding from the server");
      catalog->index = std::move(fresh->index);
      catalog->last_check.reset();
      // The replacement is treated like a freshly opened index: results are collected from the
      // start and a run is asked for again.
      after_open(now);
      return;
    }
    case StoreError::Busy:
      note(fmt::format("the index ({}) is busy: tried again shortly", stage));
      // This holds back Scan and Thumb only; uploads and results have due times of their own and
      // go on.
      bridge_due = now + 2s;
      return;
    default:
      note(fmt::format("the index ({}): {}", stage, error.display()));
      bridge_due = now + 30s;
      return;
  }
}

// Chooses the delay by how much the failure says: a bad answer concerns only the action that got
// it, while an old plug-in or an unreachable Lightroom sends all later bridge work back to
// Connect.
void Indexer::bridge_failed(Action action, const link::LinkError& error, Instant now) {
  using Kind = link::LinkError::Kind;
  // The action's own due time; Scan and Thumb share the bridge's.
  const auto own_due = [this, action]() -> Instant& {
    switch (action) {
      case Action::Probe: return probe_due;
      // The run actions have no due time of their own; plan times them by the server wait.
      case Action::PauseRun:
      case Action::ResumeRun:
      case Action::StartRun: return server_wait_until;
      case Action::Upload: return upload_due;
      case Action::Results: return results_due;
      case Action::Status: return status_due;
      case Action::Connect: return connect_due;
      case Action::Poll: return poll_due;
      case Action::Module: return module_due;
      case Action::Check: return check_due;
      case Action::Scan:
      case Action::Thumb: return bridge_due;
      // Must match the choice made in plan, which times Positions by the bridge while ids are
      // queued and by its own due time otherwise. Moving the other one would leave the action due
      // at once.
      case Action::Positions: return position_queue.empty() ? positions_due : bridge_due;
      case Action::BusyLook: return busy_look_due;
      case Action::Count: return count_due;
    }
    return bridge_due;
  };
  switch (error.kind) {
    case Kind::Busy: {
      ++stats.bridge_failures;
      const bool own = action == Action::Connect || action == Action::Poll || action == Action::Module ||
                       action == Action::Check || action == Action::Positions;
      (own ? own_due() : bridge_due) = now + 500ms;
      return;
    }
    case Kind::UnknownMethod:
      if (!plugin_behind) note("the plug-in is older than this program: restart Lightroom");
      // Plan offers Connect in place of other bridge work while this is set, and connect clears it
      // at the first answer. The note is therefore written once per spell.
      plugin_behind = true;
      connect_due = now + 300s;
      return;
    case Kind::Plugin:
    case Kind::BadReply:
      note(fmt::format("{}: the bridge answered {}", name(action), error.display()));
      own_due() = now + 30s;
      return;
    case Kind::Unreachable:
    case Kind::Timeout:
      if (!lightroom_closed) note(fmt::format("Lightroom not reached ({}); waiting", error.display()));
      lightroom_closed = true;
      connect_due = now + connect_every;
      // The wait used is the one before doubling: from 5 s the gaps run 5, 10, 20, 40, then 60 s
      // for as long as Lightroom stays away. An answer sets it back to 5 s.
      connect_every = std::min<Duration>(2 * connect_every, 60s);
      return;
  }
}

// Turns a server error into the flags and due times plan reads. Errors about the account empty the
// upload queue, since nothing can be sent; the others keep it and only wait.
void Indexer::server_failed(Action action, const server::ServerError& error, Instant now) {
  using Kind = server::ServerError::Kind;
  note(fmt::format("{}: the server: {}", name(action), error.display()));
  switch (error.kind) {
    case Kind::SignedOut:
    case Kind::NotSignedInDevice:
      server_signed_out = true;
      // Both kinds stop the server work, but only this one also raises the wish to sign out.
      if (error.kind == Kind::SignedOut) sign_out_wanted = true;
      drop_pending("signed out");
      return;
    case Kind::PlanRequired:
      if (!not_entitled) note(not_entitled_sentence);
      not_entitled = true;
      status_at = now;
      drop_pending("photo search comes with a plan");
      // Plan goes on offering Status while the account is not entitled and search is on, so the
      // question is asked again without any upload.
      status_due = now + 600s;
      return;
    case Kind::Wait:
      // Held to an hour and saturated, so a bad header cannot park the indexer for good.
      server_wait_until = server::due_after(now, error.wait);
      return;
    case Kind::TooLarge:
    // Repeating the same request at once would bring the same refusal. A refused upload does not
    // delay results, but a refused run action moves the server wait, which holds all server
    // actions back.
    case Kind::Refused: {
      switch (action) {
        case Action::PauseRun:
        case Action::ResumeRun:
        case Action::StartRun: server_wait_until = now + 600s; return;
        case Action::Upload: upload_due = now + 600s; return;
        case Action::Results: results_due = now + 600s; return;
        case Action::Status: status_due = now + 600s; return;
        default: return;  // only the server actions call the server
      }
    }
    case Kind::NoSuchRun:
      // Forgetting the run stops uploads to it; the short wait keeps StartRun from following in
      // the same instant.
      run.reset();
      start_wanted = true;
      server_wait_until = now + 5s;
      return;
    case Kind::Unavailable:
      // Waits first, then doubles: from 60 s the waits are 60, 120, 240, 480 and then 600 s.
      server_wait_until = now + server_retry;
      server_retry = std::min<Duration>(2 * server_retry, 600s);
      return;
  }
}

// Takes back a reading whose result could not be stored. What was read stays in the value handed
// over, so another try needs no new reading from Lightroom, until three counted failures end it.
void Indexer::finish_failed(Scan taken, const StoreError& error, Instant now) {
  if (error.kind == StoreError::Damaged || error.kind == StoreError::TooNew) {
    scan = reading::Idle{};
    store_failed(error, "scan_end");
    return;
  }
  const bool busy = error.kind == StoreError::Busy;
  std::uint32_t attempts = 0;
  std::visit(
      [&](auto& r) {
        // Only the kinds of reading that carry an attempt count are ever given up. A busy index is
        // not counted, since it says nothing about the reading.
        if constexpr (requires { r.attempt; }) {
          if (!busy) ++r.attempt;
          attempts = r.attempt;
        }
      },
      taken);
  if (error.kind == StoreError::DiskFull) store_failed(error, "scan_end");
  // Counting from 0, the failures make 1, 2 and 3, so the third one ends the reading.
  if (attempts > 2) {
    if (std::holds_alternative<reading::Closing>(taken)) {
      note(fmt::format("the end of the pass could not be stored ({}): a new pass later", error.display()));
      start_full_pass(now);
      // Must follow start_full_pass, which makes the bridge due at once and would undo this delay.
      bridge_due = now + 600s;
    } else {
      note(fmt::format("the catalog's change could not be stored ({}): read again at the next check",
                       error.display()));
      // The check's mark was not moved, so the next check finds the same change and lists it
      // again.
      scan = reading::Idle{};
    }
    return;
  }
  scan = std::move(taken);
  // A full disk has already stopped the work through store_failed and needs no second delay here.
  if (error.kind != StoreError::DiskFull) {
    note(fmt::format("the index (scan_end): {}; tried again", error.display()));
    bridge_due = now + (busy ? 2s : 30s);
  }
}

}  // namespace tandel_search::indexer
