// The indexer's record, its planning and the step loop: which action is due,
// running it, the checks after it, and the small queries the window reads.
#include "tandel_search/indexer/indexer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace tandel_search::indexer {

namespace {

using namespace std::chrono_literals;
using tandel_core::search::Activity;
using tandel_core::search::PauseReason;
using tandel_core::search::SearchStatus;
using tandel_protocol::index::RunState;

// However far off the next due time is, the loop looks again after this long, so changes from
// outside are noticed.
constexpr Duration longest_wait = 5s;
// Keeps the loop from spinning when an action is still overdue after a step.
constexpr Duration shortest_wait = 1ms;

}  // namespace

std::string_view name(Action action) {
  switch (action) {
    case Action::Probe: return "Probe";
    case Action::PauseRun: return "PauseRun";
    case Action::ResumeRun: return "ResumeRun";
    case Action::StartRun: return "StartRun";
    case Action::Upload: return "Upload";
    case Action::Results: return "Results";
    case Action::Status: return "Status";
    case Action::Connect: return "Connect";
    case Action::Poll: return "Poll";
    case Action::Module: return "Module";
    case Action::Check: return "Check";
    case Action::Scan: return "Scan";
    case Action::Thumb: return "Thumb";
    case Action::Positions: return "Positions";
    case Action::BusyLook: return "BusyLook";
    case Action::Count: return "Count";
  }
  return "Unknown";
}

std::string_view name(Refusal refusal) {
  switch (refusal) {
    case Refusal::FreeIndexUsed: return "FreeIndexUsed";
    case Refusal::OtherCatalog: return "OtherCatalog";
    case Refusal::NoCredits: return "NoCredits";
  }
  return "Unknown";
}

Indexer::Indexer(std::shared_ptr<link::LinkWire> wire, std::unique_ptr<server::IndexServer> server_in,
                 std::unique_ptr<machine::Machine> machine_in, std::unique_ptr<clock::Clock> clock_in, Hooks hooks_in,
                 Options options, settings::SearchSettings settings_in) {
  prepare_limit = options.prepare_limit;
  settings_dir = std::move(options.settings_dir);
  own_polls = options.own_polls;
  timings = options.timings;
  link = std::make_unique<link::BridgeLink>(std::move(wire));
  server = std::move(server_in);
  machine = std::move(machine_in);
  clock = std::move(clock_in);
  hooks = std::move(hooks_in);
  settings = settings_in;
  // With all due times equal at the start, the order of plan's list alone decides what runs first.
  const Instant now = clock->now();
  for (Instant* due : {&probe_due, &server_wait_until, &upload_due, &results_due, &status_due, &connect_due,
                       &poll_due, &module_due, &check_due, &bridge_due, &thumb_due, &busy_look_due, &count_due,
                       &positions_due}) {
    *due = now;
  }
}

Indexer::Indexer(Indexer&&) noexcept = default;
Indexer& Indexer::operator=(Indexer&&) noexcept = default;
Indexer::~Indexer() = default;

// ---- Small helpers ---------------------------------------------------------------------

void Indexer::note(std::string_view sentence) const {
  if (hooks.note) hooks.note(sentence);
}

// Worked out at each use, so a new speed setting or a change of in_develop counts from the next
// call on.
throttle::Pace Indexer::pace() const {
  return throttle::Pace::of(settings.speed, in_develop);
}

Duration Indexer::catalog_pace() const { return backoff.apply(pace().catalog); }

Duration Indexer::thumb_pace() const { return backoff.apply(pace().thumbnail); }

std::uint64_t Indexer::pending_bytes() const {
  std::uint64_t sum = 0;
  for (const Pending& p : pending) sum += p.thumb.jpeg.size();
  return sum;
}

bool Indexer::memory_paused() const { return memory_watch.paused; }

// Null without a catalogue or without its index. The pointer reaches into catalog, so it must not
// be kept across anything that replaces the catalogue or sets its index aside.
store::Index* Indexer::open_index() {
  if (!catalog || !catalog->index) return nullptr;
  return &*catalog->index;
}

// Drops what was learnt about one Lightroom connection. Pauses for its memory or its busyness end
// with it, since the readings behind them no longer describe what is running.
void Indexer::forget_lightroom() {
  memory_watch.first_seen.reset();
  memory_watch.base_known = false;
  memory_watch.paused = false;
  busy_wait.reset();
  backoff.forget_polls();
}

// ---- Planning ----------------------------------------------------------------------------

std::vector<std::pair<Action, Instant>> Indexer::plan(Instant now) {
  // Lists what may run now, the most important first. step_action takes the first entry that is
  // due, so the position decides, not the time: an overdue Upload goes before a Thumb that has
  // waited longer. A step calls this twice, so it must change nothing.
  std::vector<std::pair<Action, Instant>> out;
  const auto after_wait = [this](Instant due) { return std::max(due, server_wait_until); };

  out.emplace_back(Action::Probe, probe_due);
  // Placed before the returns below, so the photos can be counted with search off or the account
  // signed out.
  if (catalog_count.kind == CatalogCount::Wanted && !agent_turn && !point_picker) {
    out.emplace_back(Action::Count, count_due);
  }
  // Without a signed-in account or room on the disk no result could be sent or stored, so only the
  // entries above remain.
  if (server_signed_out || disk_full_until) return out;

  const bool enabled = settings.enabled;
  if (enabled && busy_wait) out.emplace_back(Action::BusyLook, busy_look_due);

  if (catalog) {
    if (run) {
      // Offered with search off as well, because the run would otherwise stay started on the
      // server.
      if ((!enabled || not_entitled) && run->state.word == RunState::Started) {
        out.emplace_back(Action::PauseRun, after_wait(server_wait_until));
      }
      // A wanted StartRun takes the place of resuming, so the two are never offered together.
      if (enabled && !not_entitled && run->state.word == RunState::Paused && !start_wanted) {
        out.emplace_back(Action::ResumeRun, after_wait(server_wait_until));
      }
    }
    if (enabled && !not_entitled && start_wanted) out.emplace_back(Action::StartRun, server_wait_until);
    // Pause by the photographer holds the queued thumbnails too: each upload is paid for.
    // So does a reconnection not yet confirmed by Connect: the queue may hold
    // renders of another catalogue under this one's keys.
    if (enabled && run && run->state.word == RunState::Started && !refusal && !start_wanted && !not_entitled &&
        !paused_by_you && !reconnect && !pending.empty()) {
      // A full queue goes at once, and so does a partial one when no more thumbnails are being
      // made. Otherwise the oldest sets the time: queued at 100 s with a batch wait of 20 s, it
      // goes at 120 s.
      const bool full = pending.size() >= batch_size || pending_bytes() >= queue_bytes_limit;
      const Instant batch = (full || !preparing(now)) ? now : pending.front().queued_at + timings.batch_wait;
      out.emplace_back(Action::Upload, std::max({upload_due, server_wait_until, batch}));
    }
    // Asked for even with search off or no run known, so descriptions already ordered still
    // arrive.
    out.emplace_back(Action::Results, after_wait(results_due));
    if ((enabled && (refusal || not_entitled)) || status_wanted) {
      out.emplace_back(Action::Status, after_wait(status_due));
    }
  }

  // What follows is the bridge work; the server actions above go on under most pauses.
  if (!enabled || not_entitled || paused_by_you) return out;
  const bool held = agent_turn || point_picker || disk_low || memory_paused() ||
                    (settings.pause_on_battery && on_battery);
  if (held || busy_wait) {
    // Waiting out a busy Lightroom still allows polls, which go on measuring it; a hold allows no
    // poll either.
    if (!held && busy_wait && own_polls && catalog) out.emplace_back(Action::Poll, poll_due);
    return out;
  }
  // Each of these means it is not certain which catalogue would answer, or whether one would, so
  // Connect replaces all that follows.
  if (!catalog || reconnect || lightroom_closed || plugin_behind) {
    out.emplace_back(Action::Connect, connect_due);
    return out;
  }
  if (own_polls) out.emplace_back(Action::Poll, poll_due);
  out.emplace_back(Action::Module, module_due);
  // Until a reading ends, the index does not match the catalogue, so checks, thumbnails and
  // positions wait for it. Polls and Module stay ahead of it.
  if (!std::holds_alternative<reading::Idle>(scan)) {
    out.emplace_back(Action::Scan, bridge_due);
    return out;
  }
  const bool is_scanned = scanned();
  if (is_scanned) out.emplace_back(Action::Check, check_due);
  if (preparing(now)) out.emplace_back(Action::Thumb, std::max(bridge_due, thumb_due));
  if (is_scanned && !positions_off && renders_outstanding == 0) {
    out.emplace_back(Action::Positions, position_queue.empty() ? positions_due : bridge_due);
  }
  return out;
}

void Indexer::run_action(Action action, Instant now) {
  switch (action) {
    case Action::Probe: return probe(now);
    case Action::PauseRun: return pause_run(now);
    case Action::ResumeRun: return resume_run(now);
    case Action::StartRun: return start_run(now);
    case Action::Upload: return upload(now);
    case Action::Results: return results(now);
    case Action::Status: return status_step(now);
    case Action::Connect: return connect(now);
    case Action::Poll: return poll(now);
    case Action::Module: return module(now);
    case Action::Check: return check(now);
    case Action::Scan: return scan_step(now);
    case Action::Thumb: return thumbnail(now);
    case Action::Positions: return positions_step(now);
    case Action::BusyLook: return busy_look(now);
    case Action::Count: return count_catalog(now);
  }
}

// Runs at most one action, then works out how long the caller may wait before the next step.
Step Indexer::step_action() {
  Instant now = clock->now();
  // Lifted before planning, since plan offers hardly anything while the stop is set. An opening it
  // interrupted goes on first, so no action meets a half-opened index.
  if (disk_full_until && now >= *disk_full_until) {
    disk_full_until.reset();
    if (open_unfinished) finish_open(now);
  }

  std::optional<Action> ran;
  for (const auto& [action, due] : plan(now)) {
    if (due <= now) {
      ran = action;
      break;
    }
  }
  if (ran) {
    run_action(*ran, now);
    handshake_check();
    after_action();
  }

  // Planned anew with a fresh time, as the action took time and moved due times. Next work in 800
  // ms gives a wait of 800 ms, work in 40 s gives 5 s, overdue work 1 ms.
  now = clock->now();
  Duration wait = longest_wait;
  for (const auto& [action, due] : plan(now)) {
    wait = std::min(wait, due > now ? Duration(due - now) : Duration::zero());
  }
  wait = std::clamp(wait, Duration(shortest_wait), Duration(longest_wait));
  return Step{ran, wait};
}

// Looks for a reconnection after each action. One that is found clears the position state and sets
// reconnect, which holds uploads and bridge work until Connect has confirmed the catalogue.
void Indexer::handshake_check() {
  // Read without the bridge's lock: a chat that holds the bridge through a
  // long turn must neither hide a reconnection nor stall the uploads.
  const std::uint64_t count = link->wire().handshakes_now();
  if (seen_handshakes && *seen_handshakes != count) {
    forget_lightroom();
    positions_off = false;
    position_queue.clear();
    positions_read.clear();
    positions_due = clock->now();
    if (catalog) reconnect = true;
  }
  seen_handshakes = count;
}

// True only when the last answer came over the very connection Connect confirmed. If either count
// is unknown the answer is no, and the caller drops what it read instead of storing it under the
// wrong catalogue.
bool Indexer::answered_where_connected() {
  const std::optional<std::uint64_t> on = link->wire().answered_handshakes();
  return on && connected_handshakes && *on == *connected_handshakes;
}

void Indexer::answered_elsewhere(Action action) {
  note(fmt::format("{}: answered after Lightroom reconnected: nothing kept", name(action)));
  // Connect comes first, at its own pace, so a connection that keeps
  // reconnecting costs a call per Connect, not a spin.
  if (catalog) reconnect = true;
}

// Follow-up work that depends on the index as a whole: finishing a rebuild and noticing the end of
// the first pass. Both wait until the catalogue is fully read and no reading is under way; a flag
// that cannot be read counts as not yet.
void Indexer::after_action() {
  refresh_counts();
  store::Index* index = open_index();
  if (!index) return;
  const bool idle = std::holds_alternative<reading::Idle>(scan);
  const bool whole = index->scanned().value_or(false) && index->pass_complete().value_or(false);

  // In a rebuild, descriptions come from the server and photos from Lightroom. Only when both are
  // complete does a description without a photo mean that the photo is gone. The flag is cleared
  // after the pruning, so a failure leaves both for a later action.
  if (whole && idle && results_caught_up && index->needs_rebuild().value_or(false)) {
    auto pruned = index->prune_orphan_descriptions();
    if (!pruned) {
      store_failed(pruned.error(), "rebuild");
    } else if (auto cleared = index->clear_needs_rebuild(); !cleared) {
      store_failed(cleared.error(), "rebuild");
    } else {
      note(fmt::format("rebuilt: {} descriptions of photos gone dropped", *pruned));
    }
  }

  index = open_index();  // a failure above may have set the index aside
  if (!index || !whole || !idle) return;
  const auto done = index->first_pass_done();
  // A failed read is treated like a pass already told, and the last flag keeps the news from being
  // raised twice.
  if (!done || *done || first_pass_to_tell) return;
  const auto no_waiting = [](const store::Counts& c) {
    return c.state(store::PhotoState::New) == 0 && c.state(store::PhotoState::Prepared) == 0;
  };
  if (!run || run->state.word != RunState::Started || refusal || !pending.empty()) return;
  // The cached counts may be a second old, so they only spare the costlier fresh count below,
  // which decides. An empty index has no first pass to tell of.
  if (!no_waiting(cached_counts) || cached_counts.total == 0) return;
  if (!no_waiting(counts())) return;
  start_wanted = true;
  first_pass_to_tell = true;
  note("first full pass done: telling the server");
}

// ---- What the window and the agent read ----------------------------------------------

SearchStatus Indexer::status() {
  // The first condition that holds is the one shown, so the order below is part of the behaviour.
  // The numbers come from the cached counts, which spares the index a count at each call.
  if (!settings.enabled) return SearchStatus{SearchStatus::Off{}};
  const store::Counts& c = cached_counts;
  if (server_signed_out) return SearchStatus{SearchStatus::NotSignedIn{c.searchable, c.total}};
  const auto on = [&c](Activity activity, std::uint64_t first = 0, std::uint64_t second = 0) {
    return SearchStatus{SearchStatus::On{activity, first, second, c.searchable, c.total}};
  };
  if (not_entitled) {
    return on(Activity::paused(buys_credits ? PauseReason::NeedsPurchase : PauseReason::NeedsPlan));
  }
  if (plugin_behind) return SearchStatus{SearchStatus::RestartNeeded{}};
  if (!catalog) return SearchStatus{SearchStatus::NotRead{}};

  std::uint64_t waiting = c.state(store::PhotoState::New);
  if (last_status) {
    // The server's number replaces the local one once known, less the videos and never below zero:
    // 120 waiting with 20 videos shows 100, and 15 waiting shows 0.
    waiting = last_status->waiting > c.videos ? last_status->waiting - c.videos : 0;
  }
  if (disk_full_until) return on(Activity{Activity::DiskFull});
  if (store::Index* index = open_index(); index && index->needs_rebuild().value_or(false)) {
    return on(Activity{Activity::Rebuilding});
  }

  // The reasons up to LightroomBusy stand in the same order as in bridge_pause; a new one belongs
  // in both, and in plan.
  std::optional<PauseReason> reason;
  if (paused_by_you) {
    reason = PauseReason::ByPhotographer;
  } else if (agent_turn) {
    reason = PauseReason::AgentTurn;
  } else if (point_picker) {
    reason = PauseReason::PointPicker;
  } else if (settings.pause_on_battery && on_battery) {
    reason = PauseReason::OnBattery;
  } else if (disk_low) {
    reason = PauseReason::LowDisk;
  } else if (memory_paused()) {
    reason = PauseReason::LightroomMemory;
  } else if (busy_wait) {
    reason = PauseReason::LightroomBusy;
  } else if (lightroom_closed) {
    reason = PauseReason::LightroomClosed;
  } else if (clock->now() < server_wait_until) {
    reason = PauseReason::ServerWait;
  }
  if (reason) return on(Activity::paused(*reason));

  // Only a full pass shows progress. Other readings fall through and appear as Indexing or
  // UpToDate.
  if (const auto* paging = std::get_if<reading::Paging>(&scan)) {
    return on(Activity{Activity::Reading}, paging->pass.rows_seen, paging->pass.total);
  }
  const bool work = has_work();
  // A refusal is shown only while photos are left to send; with none it makes no difference to the
  // photographer.
  if (refusal && work) {
    switch (*refusal) {
      case Refusal::FreeIndexUsed: return on(Activity{Activity::FreeIndexUsed}, waiting);
      case Refusal::OtherCatalog: return on(Activity{Activity::OtherCatalog}, waiting);
      case Refusal::NoCredits: return on(Activity{Activity::NoCredits}, waiting);
    }
  }
  return on(Activity{work ? Activity::Indexing : Activity::UpToDate});
}

bool Indexer::has_work() const {
  return cached_counts.state(store::PhotoState::New) > 0 || cached_counts.state(store::PhotoState::Prepared) > 0 ||
         !pending.empty();
}

// Says whether another thumbnail is worth rendering: there must be a started run to send it to, a
// finished reading behind it and room in the queue. Plan also uses a no as the sign to send a
// partial batch at once.
bool Indexer::preparing(Instant now) {
  if (!run || run->state.word != RunState::Started || refusal || start_wanted || not_entitled) return false;
  store::Index* index = open_index();
  if (!index || !index->scanned().value_or(false)) return false;
  if (!std::holds_alternative<reading::Idle>(scan)) return false;
  if (prepare_limit && stats.prepared_count >= *prepare_limit) return false;
  if (pending.size() >= batch_size || pending_bytes() >= queue_bytes_limit) return false;
  // Having found nothing to prepare is not final; once thumb_due has passed, another look is
  // allowed.
  return !nothing_to_prepare || now >= thumb_due;
}

// Counts afresh, falling back on the last counts when there is no index or it cannot be read.
store::Counts Indexer::counts() {
  if (store::Index* index = open_index()) {
    if (auto fresh = index->counts()) return *fresh;
  }
  return cached_counts;
}

bool Indexer::scanned() {
  store::Index* index = open_index();
  return index && index->scanned().value_or(false);
}

void Indexer::finish() {
  // With search off no bridge call is made, so an open scan is ended only when it is on. This must
  // come before the reading is replaced, which would lose the scan's id.
  if (settings.enabled) end_scan_if_any();
  scan = reading::Idle{};
  drop_pending("stopping");
  // Catches photos still marked as prepared whose thumbnails are no longer in the queue.
  if (store::Index* index = open_index()) (void)index->reset_prepared();
  reread_counts();
}

// ---- The window's commands -----------------------------------------------------------

void Indexer::set_holds(bool agent, bool picker, bool by_you) {
  // The three differ in plan: the agent and the picker hold only bridge work, while the
  // photographer's own pause holds uploads too.
  agent_turn = agent;
  point_picker = picker;
  paused_by_you = by_you;
}

void Indexer::set_buys_credits(bool buys) { buys_credits = buys; }

void Indexer::want_count() {
  catalog_count = CatalogCount{CatalogCount::Wanted, 0};
  count_due = clock->now();
}

void Indexer::want_status() {
  // Has Status planned even with search off; a running server wait still delays it.
  status_wanted = true;
  status_due = clock->now();
}

}  // namespace tandel_search::indexer
