// A catalogue's index through its life in the indexer: opened or adopted, read
// in full passes or by changes, its rows stored, the upload queue dropped,
// counts refreshed, failed photos retried, settings and poll times taken in.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "tandel_search/indexer/indexer.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/store/catalogs.hpp"

namespace tandel_search::indexer {

namespace {

using namespace std::chrono_literals;
using tandel_core::search::PauseReason;

// The word a report carries for an index set aside while opening.
std::string_view lifecycle_damage_code(StoreError::Kind kind) {
  switch (kind) {
    case StoreError::DiskFull: return "disk_full";
    case StoreError::Damaged: return "damaged";
    case StoreError::TooNew: return "newer";
    default: return "other";
  }
}

}  // namespace

// Makes the index with this id the current one. A damaged index does not have to fail the opening:
// Index::open can set it aside and still hand back one to use, which is only reported. The rest of
// the opening goes on in record_path.
void Indexer::open_catalog(std::string_view id, link::CatalogInfo info, std::string_view label, Instant now) {
  auto opened = store::Index::open(settings_dir, id);
  if (!opened) {
    connect_due = now + 60s;
    return store_failed(opened.error(), "open");
  }
  if (opened->set_aside) {
    if (hooks.report) {
      hooks.report("index_damaged", "the photo index was damaged and set aside",
                   {ReportField{"phase", std::string("open")},
                    ReportField{"code", std::string(lifecycle_damage_code(opened->set_aside->reason.kind))}});
    }
    note("the index was damaged: set aside; rebuilding from the server");
  }
  Catalog next;
  next.id = std::string(id);
  next.info = std::move(info);
  next.index = std::move(opened->index);
  // Set before record_path, which writes through it and whose failures need an index here to set
  // aside.
  catalog = std::move(next);
  open_label = std::string(label);
  record_path(now);
}

// Stores where the catalogue lies now, so identify can match it next time without a bridge call.
// Only when that write succeeds does the opening go on to after_open; each kind of failure leaves
// the catalogue in a different state.
void Indexer::record_path(Instant now) {
  auto recorded = catalog->index->set_last_path(catalog->info.path);
  if (!recorded) {
    const StoreError::Kind kind = recorded.error().kind;
    if (kind == StoreError::DiskFull) {
      // Nothing runs during the stop; the opening goes on when it ends.
      store_failed(recorded.error(), "open");
      open_unfinished = true;
    } else if (kind == StoreError::Damaged) {
      // store_failed swaps in a new index and runs after_open for it, so only the path is left to
      // write.
      store_failed(recorded.error(), "open");
      if (store::Index* index = open_index()) (void)index->set_last_path(catalog->info.path);
    } else {
      // With the catalogue let go, plan offers Connect again and the whole opening is repeated.
      catalog.reset();
      scan = reading::Idle{};
      connect_due = now + 60s;
      store_failed(recorded.error(), "open");
    }
    return;
  }
  note(fmt::format("catalog known by {}", open_label));
  after_open(now);
}

void Indexer::finish_open(Instant now) {
  // Cleared before record_path, which sets it again if the disk is still full.
  open_unfinished = false;
  if (!open_index()) return;
  record_path(now);
  // An adopted catalogue, or one the plug-in reconnected under during the
  // stop, starts its run once Connect has confirmed Lightroom has it open.
  if (reconnect) start_wanted = false;
}

// Puts run, results and preparation back to their start for an index just opened or replaced, then
// chooses how to bring it up to date. Callers that must not start a run yet have to clear
// start_wanted afterwards.
void Indexer::after_open(Instant now) {
  open_unfinished = false;
  results_caught_up = false;
  results_pages = 0;
  results_cursors.clear();
  run.reset();
  start_wanted = true;
  nothing_to_prepare = false;
  results_due = now;
  module_due = now;
  poll_due = now;
  store::Index* index = open_index();
  if (!index) return;
  (void)index->reset_prepared();  // the upload queue lived only in memory
  const auto was_scanned = index->scanned();
  const auto rebuild = index->needs_rebuild();
  // Read without regard to the age of the last counts, which may be another catalogue's.
  reread_counts();
  // An index read before needs only the cheap check. One never read, under rebuild, or whose
  // scanned flag cannot be read gets a full pass.
  if (was_scanned.value_or(false) && !rebuild.value_or(false)) {
    check_due = now;
  } else {
    start_full_pass(now);
  }
}

// Opens the index used last without asking Lightroom, so its photos can be searched and its
// results collected before a connection exists. Gives false when a catalogue is already set, none
// is known or the opening fails.
bool Indexer::adopt_known() {
  if (catalog) return false;
  const std::optional<store::KnownCatalog> known = store::last_used_catalog(settings_dir);
  if (!known || !known->last_path) return false;
  const Instant now = clock->now();
  open_catalog(known->id, link::CatalogInfo{*known->last_path, 0}, "this computer's last", now);
  if (!catalog) return false;
  // The details were made up with a count of 0; the index's own number stands in until Connect
  // brings Lightroom's.
  if (store::Index* index = open_index()) catalog->info.photo_count = index->photo_count().value_or(0);
  // Undoes the wish after_open has just set: Lightroom may have another catalogue open by now. The
  // reconnect flag below sends plan to Connect, which asks for the run once it knows.
  start_wanted = false;
  status_wanted = true;
  reconnect = true;
  status_due = now;
  return true;
}

// Replaces the current reading and makes the bridge due at once, so a caller that wants a delay
// must set it after this call.
void Indexer::start_full_pass(Instant now) {
  FullPass pass;
  pass.started = now;
  scan = reading::Paging{std::move(pass)};
  bridge_due = now;
  note("a full pass over the catalog starts");
}

void Indexer::apply_diff(std::vector<std::int64_t> ids, std::uint64_t count, std::int64_t max_id,
                         std::uint32_t attempt, Instant now) {
  // Compares the ids Lightroom listed with those in the index. With 1, 2, 4 listed and 1, 2, 3
  // stored, photo 3 is removed at once and photo 4 is queued, since its row still has to be
  // fetched.
  store::Index* index = open_index();
  if (!index) return;
  // Moves the ids into the reading kept for another try, so each use must return straight away.
  const auto diff_failed = [&](const StoreError& error) {
    finish_failed(reading::Diffing{std::move(ids), count, max_id, attempt}, error, now);
  };
  auto known = index->local_ids();
  if (!known) return diff_failed(known.error());
  const std::unordered_set<std::int64_t> listed(ids.begin(), ids.end());
  std::vector<std::int64_t> gone;
  for (std::int64_t id : *known) {
    if (!listed.contains(id)) gone.push_back(id);
  }
  if (auto removed = index->remove_photos(gone); !removed) return diff_failed(removed.error());

  const std::unordered_set<std::int64_t> had(known->begin(), known->end());
  std::deque<std::int64_t> fresh;
  for (std::int64_t id : ids) {
    if (!had.contains(id)) fresh.push_back(id);
  }
  counts_at.reset();  // photos gone
  note(fmt::format("the catalog's change: {} new, {} gone", fresh.size(), gone.size()));
  // With nothing to fetch the change is fully stored and may be marked as seen. Otherwise the
  // count and largest id travel on with the fetching, and the mark stays as it was.
  if (fresh.empty()) {
    if (auto complete = index->set_pass_complete(); !complete) {
      store_failed(complete.error(), "diff");
    } else if (catalog) {
      catalog->last_check = CatalogCheckMark{count, max_id};
    }
  } else {
    reading::Fetching fetching;
    fetching.count = count;
    fetching.max_id = max_id;
    fetching.queue = std::move(fresh);
    scan = std::move(fetching);
  }
  nothing_to_prepare = false;
  bridge_due = now + catalog_pace();
}

// Rows that cannot be turned into a photo are left out. No index or no usable row counts as
// success, so one odd row does not stop a reading.
StoreResult<void> Indexer::store_rows(std::span<const scan::CatalogRow> rows) {
  store::Index* index = open_index();
  if (!index) return {};
  std::vector<scan::ScannedPhoto> photos;
  photos.reserve(rows.size());
  for (const scan::CatalogRow& row : rows) {
    if (auto photo = scan::to_scanned(row, scan::utc_offset)) photos.push_back(std::move(*photo));
  }
  if (photos.empty()) return {};
  return index->upsert_photos(photos);
}

// Ends a full pass: closes the scan, removes photos that were not met and records how far the
// index can be relied on. A store error hands the pass to finish_failed, which may bring it back
// here.
void Indexer::finish_pass(FullPass pass, std::uint32_t attempt, Instant now) {
  if (pass.scan_id) {
    ++stats.bridge_calls;
    (void)link->end_scan(*pass.scan_id);
    // Cleared so that another try after a store error does not end the same scan twice.
    pass.scan_id.reset();
  }
  // Photos spread over the pass, by which identify can recognise this catalogue after it was moved
  // to another path.
  const std::vector<std::string> sample = store::spread(pass.samples, store::sample_size);
  store::Index* index = open_index();
  if (!index) return;
  const auto pass_failed = [&](const StoreError& error) {
    finish_failed(reading::Closing{attempt, std::move(pass)}, error, now);
  };
  std::vector<std::int64_t> gone;
  // Only a complete pass proves that an unseen photo is gone. An incomplete one may simply have
  // missed it, so nothing is removed and neither the sample nor the complete mark is written.
  if (pass.complete) {
    auto known = index->local_ids();
    if (!known) return pass_failed(known.error());
    for (std::int64_t id : *known) {
      if (!pass.seen.contains(id)) gone.push_back(id);
    }
  }
  if (auto removed = index->remove_photos(gone); !removed) return pass_failed(removed.error());
  if (pass.complete) {
    if (auto r = index->set_sample_uuids(sample); !r) return pass_failed(r.error());
    if (auto r = index->set_pass_complete(); !r) return pass_failed(r.error());
  }
  // Last of the writes: a failure before it leaves a new index unscanned, and after_open would
  // then read it in full again.
  if (auto r = index->set_scanned(); !r) return pass_failed(r.error());

  // The status leaves Reading for what the counts say: they must be the
  // pass's, not a reading from before it stored its rows.
  counts_at.reset();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - pass.started).count();
  note(fmt::format("the full pass is done{}: {} rows of {} in {} s, {} gone", pass.complete ? "" : " (incomplete)",
                   pass.rows_seen, pass.total, seconds, gone.size()));
  // Without a mark, the next check compares Lightroom with what the pass really stored.
  if (catalog) catalog->last_check.reset();
  start_wanted = true;
  nothing_to_prepare = false;
  // After an incomplete pass the check is due at once, so what was missed can be listed without
  // waiting ten minutes.
  check_due = pass.complete ? now + 600s : now;
  bridge_due = now + catalog_pace();
}

// Takes the id out of the reading as it ends the scan, so a second call does nothing. The answer
// is ignored, because the reading is being given up either way. Call it before replacing scan.
void Indexer::end_scan_if_any() {
  std::optional<std::string> id;
  if (auto* paging = std::get_if<reading::Paging>(&scan)) {
    id = std::exchange(paging->pass.scan_id, std::nullopt);
  } else if (auto* listing = std::get_if<reading::Listing>(&scan)) {
    id = std::exchange(listing->scan_id, std::nullopt);
  }
  if (!id) return;
  ++stats.bridge_calls;
  (void)link->end_scan(*id);
}

// Empties the upload queue and tells the index that these photos are no longer prepared, so they
// are rendered again later. It must run while the catalogue they came from is still the open one.
void Indexer::drop_pending(std::string_view reason) {
  if (pending.empty()) return;
  std::vector<std::string> keys;
  keys.reserve(pending.size());
  for (Pending& p : pending) keys.push_back(std::move(p.item_key));
  pending.clear();
  if (store::Index* index = open_index()) (void)index->unprepare(keys);
  note(fmt::format("{} thumbnails not sent ({}); made again later", keys.size(), reason));
}

void Indexer::refresh_counts() {
  store::Index* index = open_index();
  if (!index) return;
  const Instant now = clock->now();
  // At most one count a second: after a count at 10.0 s a call at 10.6 s is skipped and one at
  // 11.0 s counts. Code that changes many photos resets counts_at to force the next one.
  if (counts_at && now - *counts_at < 1s) return;
  if (auto fresh = index->counts()) {
    cached_counts = *fresh;
    counts_at = now;
  }
}

// Works with the system's time in seconds, not the steady clock of the due times. When photos come
// due again, both the flag and the due time are reset, as either could hold the rendering back.
std::uint64_t Indexer::retry_failed() {
  store::Index* index = open_index();
  if (!index) return 0;
  auto due = index->retry_failed(clock->unix());
  if (!due) {
    store_failed(due.error(), "retry");
    return 0;
  }
  if (*due > 0) {
    nothing_to_prepare = false;
    thumb_due = clock->now();
    reread_counts();
    note(fmt::format("{} failed photos to be tried again", *due));
  }
  return *due;
}

void Indexer::set_settings(const settings::SearchSettings& next) {
  // The old values are kept before the assignment, since what follows acts only on changes.
  const bool was_enabled = settings.enabled;
  const bool was_paid = settings.paid_indexing;
  settings = next;
  const Instant now = clock->now();
  if (was_enabled && !next.enabled) {
    drop_pending("search turned off");
    // The reading is dropped without ending its scan, as search that is off makes no bridge calls.
    scan = reading::Idle{};
    note("search turned off: no bridge calls; results still collected");
  } else if (!was_enabled && next.enabled) {
    start_wanted = true;
    check_due = now;
    note("search turned on");
    if (not_entitled) status_due = now;
    if (store::Index* index = open_index()) {
      const bool unread = !index->scanned().value_or(false);
      const bool rebuild = index->needs_rebuild().value_or(false);
      // A first reading or rebuild cut short by turning search off starts over here; an index
      // already read gets only the check made due above.
      if ((unread || rebuild) && std::holds_alternative<reading::Idle>(scan)) start_full_pass(now);
    }
  }
  if (was_paid != next.paid_indexing) {
    start_wanted = true;
    // Paid indexing can change the answer to the other refusals, so they are asked again. Being
    // out of credits does not depend on this switch and stays.
    if (refusal && *refusal != Refusal::NoCredits) refusal.reset();
  }
}

// Feeds each poll's time to the backoff and sets the busy wait when Lightroom is slow for reasons
// of its own. Once that wait is set, or with no work to hold back, the time is only recorded.
void Indexer::observe_poll(Duration took, std::optional<std::int64_t> selected) {
  backoff.observe(took);
  selected_photo = selected;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
  stats.slowest_poll_ms = std::max<std::uint64_t>(stats.slowest_poll_ms, ms > 0 ? static_cast<std::uint64_t>(ms) : 0);
  if (busy_wait) return;
  const bool work = cached_counts.state(store::PhotoState::New) > 0 ||
                    cached_counts.state(store::PhotoState::Prepared) > 0 || !pending.empty() ||
                    !std::holds_alternative<reading::Idle>(scan);
  if (!work) return;
  // A render of ours under way could itself explain slow polls, and fewer than ten say too little,
  // so neither case starts the wait.
  if (!settings.enabled || renders_outstanding != 0 || backoff.polls() < 10 || !backoff.slow()) return;
  busy_wait = 120s;
  quick_looks = 0;
  // Plan offers BusyLook at this time; until then rendering and reading stay out of its list.
  busy_look_due = clock->now() + 120s;
  const std::optional<Duration> p90 = backoff.p90();
  note(fmt::format(
      "Lightroom is busy on its own (the polls' p90 {} ms, none of our renders outstanding): indexing idles, looking "
      "again in {} s",
      p90 ? std::chrono::duration_cast<std::chrono::milliseconds>(*p90).count() : 0, 120));
}

std::optional<Duration> Indexer::median_render() const {
  if (render_times.empty()) return std::nullopt;
  // Sorted in a copy, so render_times keeps its own order. With an even number the upper middle is
  // taken: 1, 2, 3 and 4 s give 3 s.
  std::vector<Duration> sorted(render_times.begin(), render_times.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted[sorted.size() / 2];
}

// Gives the first reason bridge work is held, or nothing. A closed Lightroom and a server wait are
// left out, though status() shows them as pauses too.
std::optional<PauseReason> Indexer::bridge_pause() const {
  if (not_entitled) return buys_credits ? PauseReason::NeedsPurchase : PauseReason::NeedsPlan;
  if (paused_by_you) return PauseReason::ByPhotographer;
  if (agent_turn) return PauseReason::AgentTurn;
  if (point_picker) return PauseReason::PointPicker;
  if (settings.pause_on_battery && on_battery) return PauseReason::OnBattery;
  if (disk_low) return PauseReason::LowDisk;
  if (memory_paused()) return PauseReason::LightroomMemory;
  if (busy_wait) return PauseReason::LightroomBusy;
  return std::nullopt;
}

}  // namespace tandel_search::indexer
