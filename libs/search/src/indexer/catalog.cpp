// The catalogue as a whole: reaching Lightroom and tying its open catalogue to
// an index (by path, by a sample of its photos, or a new one), the cheap check
// for changes, and the count for the enable page.
#include <fmt/format.h>

#include <chrono>

#include "tandel_search/indexer/indexer.hpp"
#include "tandel_search/store/catalogs.hpp"

namespace tandel_search::indexer {

namespace {

using namespace std::chrono_literals;

}  // namespace

// Asks the bridge which catalogue is open. The due time moves before the call, so no outcome
// leaves Connect due again at once. The same path keeps the index and its run; another path drops
// all that hangs on the old catalogue before identify picks an index.
void Indexer::connect(Instant now) {
  connect_due = now + connect_every;
  ++stats.bridge_calls;
  auto info = link->info();
  if (!info) return bridge_failed(Action::Connect, info.error(), now);

  if (lightroom_closed || plugin_behind) note("Lightroom reached");
  plugin_behind = false;
  reconnect = false;
  lightroom_closed = false;
  connect_every = 5s;

  // The count of the connection that answered, not the count now: a
  // reconnection by another caller right after the answer is still to be seen.
  const std::uint64_t count = link->wire().answered_handshakes().value_or(link->wire().handshakes_now());
  // Another count, or none seen before, means another connection: memory readings and poll times
  // taken over the old one no longer apply.
  if (seen_handshakes != count) forget_lightroom();
  seen_handshakes = count;
  connected_handshakes = count;

  // Same catalogue: only its details are refreshed. Its photos may have changed while the
  // connection was away, so the check is due at once.
  if (catalog && catalog->info.path == info->path) {
    catalog->info = std::move(*info);
    start_wanted = true;
    check_due = now;
    return;
  }
  if (catalog) note("Lightroom has another catalog open: switching indexes");

  // Order matters here: drop_pending gives its keys back to the index still open, and the scan can
  // only be ended while the reading holds its id.
  drop_pending("catalog switch");
  in_flight.clear();
  end_scan_if_any();
  scan = reading::Idle{};
  catalog.reset();
  run.reset();
  refusal.reset();
  last_status.reset();

  identify(*info, now);
}

// Tries the cheap match first: a path costs no bridge call, a sample of photos one call per known
// catalogue. The first match wins, and a new index is made only when nothing matches.
void Indexer::identify(const link::CatalogInfo& info, Instant now) {
  const std::vector<store::KnownCatalog> known = store::known_catalogs(settings_dir);
  for (const store::KnownCatalog& k : known) {
    if (k.last_path && *k.last_path == info.path) return open_catalog(k.id, info, "its path", now);
  }

  for (const store::KnownCatalog& k : known) {
    if (k.samples.empty()) continue;
    ++stats.bridge_calls;
    auto rows = link->rows_by_id(store::recognising_ids(k));
    if (!rows) return bridge_failed(Action::Connect, rows.error(), now);
    // Rows read after a reconnection may be another catalogue's than the path's.
    if (!answered_where_connected()) return answered_elsewhere(Action::Connect);
    if (store::recognised_by(k, rows->rows)) return open_catalog(k.id, info, "its photos", now);
  }

  auto created = store::Index::create(settings_dir, info.path);
  if (!created) {
    // No catalogue is set at this point, so plan keeps offering Connect, a minute from now at the
    // earliest.
    connect_due = now + 60s;
    return store_failed(created.error(), "create");
  }
  note("a new catalog: a new index");
  Catalog fresh;
  fresh.id = created->id;
  fresh.info = info;
  fresh.index = std::move(*created);
  catalog = std::move(fresh);
  after_open(now);
}

void Indexer::check(Instant now) {
  check_due = now + 600s;
  ++stats.bridge_calls;
  auto answer = link->check();
  if (!answer) return bridge_failed(Action::Check, answer.error(), now);
  if (!catalog) return;
  if (!answered_where_connected()) return answered_elsewhere(Action::Check);

  const std::uint64_t c = answer->photo_count;
  const std::int64_t x = answer->max_photo_id;
  store::Index* index = open_index();
  bool changed = false;
  if (catalog->last_check) {
    changed = catalog->last_check->count != c || catalog->last_check->max_id != x;
  } else {
    // Without a mark, as after a full pass, the index itself is compared. A count that cannot be
    // read stands as 0, so 0 against 1200 photos counts as changed.
    std::uint64_t photos = 0;
    std::int64_t largest = 0;
    if (index) {
      photos = index->photo_count().value_or(0);
      largest = index->max_local_id().value_or(std::nullopt).value_or(0);
    }
    changed = photos != c || largest != x;
  }
  // A flag that cannot be read counts as complete, so a failed read alone starts no listing.
  const bool incomplete = index && !index->pass_complete().value_or(true);

  if (!catalog->last_check || catalog->last_check->count != c) start_wanted = true;
  if (changed || incomplete) {
    note(fmt::format("the catalog changed ({} photos, largest id {}): reading what changed", c, x));
    scan = reading::Listing{c, x, std::nullopt, 0, {}};
    bridge_due = now;
    return;
  }
  // Marked only when there is nothing to read. A reading cut short leaves the old mark, and the
  // next check sees the change again.
  catalog->last_check = CatalogCheckMark{c, x};
}

// Counted and Failed both end the wish, so plan stops offering Count. Only a busy bridge leaves it
// wanted.
void Indexer::count_catalog(Instant now) {
  auto info = link->info();
  if (info) {
    note(fmt::format("counted the catalog for the enable page: {} photos", info->photo_count));
    catalog_count = CatalogCount{CatalogCount::Counted, info->photo_count};
    return;
  }
  if (info.error().kind == link::LinkError::Kind::Busy) {
    count_due = now + 500ms;
    return;
  }
  note(fmt::format("could not count the catalog ({})", info.error().display()));
  catalog_count = CatalogCount{CatalogCount::Failed, 0};
}

}  // namespace tandel_search::indexer
