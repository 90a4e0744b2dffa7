// One step of the catalogue reading in progress: a page of a full pass, a page
// of local ids after a change, or the rows of new photos. Every branch puts
// back what is still to be read.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "tandel_search/indexer/indexer.hpp"

namespace tandel_search::indexer {

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t row_page = 100;
constexpr std::uint32_t id_page = 10'000;
constexpr std::size_t rows_per_fetch = 100;
// Stuck answers in a row before giving up: the first two are asked again, the third ends the
// attempt.
constexpr std::uint32_t no_progress_limit = 3;
constexpr std::string_view scan_expired = "SCAN_NOT_FOUND";

// After a page that did not move on: max(pace, 5 s), doubled for each such page before.
Duration scan_no_progress_wait(Duration pace, std::uint32_t count) {
  // The count starts at 1. With a pace of 2 s the base is 5 s, so the waits are 5 s and then 10 s;
  // with a pace of 8 s they are 8 s and 16 s. The shift is capped at 16 to keep the multiplication
  // in bounds.
  const Duration base = std::max<Duration>(pace, 5s);
  return base * (std::uint64_t{1} << std::min<std::uint32_t>(count - 1, 16));
}

// The text is compared only for errors of the plug-in kind, so the same words in another kind of
// error don't restart a reading.
bool scan_snapshot_expired(const link::LinkError& error) {
  return error.kind == link::LinkError::Kind::Plugin && error.text == scan_expired;
}

}  // namespace

// Takes the state out and leaves Idle behind, then hands it to the handler for its kind. A handler
// that returns without setting scan again has therefore ended the reading; one that wants to go on
// must move its state back.
void Indexer::scan_step(Instant now) {
  ++stats.bridge_calls;
  Scan taken = std::exchange(scan, reading::Idle{});
  if (auto* paging = std::get_if<reading::Paging>(&taken)) return scan_paging(std::move(*paging), now);
  // The pages of this pass are already read; only its finish is tried again, with the attempt
  // count carried along.
  if (auto* closing = std::get_if<reading::Closing>(&taken)) {
    return finish_pass(std::move(closing->pass), closing->attempt, now);
  }
  if (auto* listing = std::get_if<reading::Listing>(&taken)) return scan_listing(std::move(*listing), now);
  if (auto* diffing = std::get_if<reading::Diffing>(&taken)) {
    return apply_diff(std::move(diffing->ids), diffing->count, diffing->max_id, diffing->attempt, now);
  }
  if (auto* fetching = std::get_if<reading::Fetching>(&taken)) return fetch_rows(std::move(*fetching), now);
}

// Reads and stores one page of a full pass. pass is a reference into paging, so it must not be
// used once paging has been moved back into scan.
void Indexer::scan_paging(reading::Paging paging, Instant now) {
  FullPass& pass = paging.pass;
  auto page = link->page(pass.scan_id, pass.offset, row_page, false);
  if (!page) {
    if (scan_snapshot_expired(page.error())) {
      note("the scan's snapshot expired: the pass starts again");
      // Offsets belong to the lost snapshot, so the pass is not put back; a new one begins from
      // scratch.
      return start_full_pass(now);
    }
    scan = std::move(paging);
    return bridge_failed(Action::Scan, page.error(), now);
  }
  // The page is dropped before any row is stored, and the unchanged offset asks for it again after
  // the pace.
  if (!answered_where_connected()) {
    scan = std::move(paging);
    bridge_due = clock->now() + catalog_pace();
    return answered_elsewhere(Action::Scan);
  }
  ++stats.scan_pages;
  // The total comes from the first page alone, while scan_id is still unset, so this must stay
  // above the next line. A fixed total keeps the sampling step the same over the whole pass.
  if (!pass.scan_id) pass.total = page->total;
  pass.scan_id = page->scan;

  // Seen ids and samples are taken only once the page is stored, so that a
  // page read again after a failed store is not counted twice.
  const std::uint64_t step = std::max<std::uint64_t>(pass.total / 200, 1);
  std::vector<std::int64_t> seen;
  std::vector<std::string> samples;
  for (std::size_t i = 0; i < page->rows.size(); ++i) {
    const scan::CatalogRow& row = page->rows[i];
    // Rows that are missing or have no uuid are still passed to store_rows below, but don't count
    // as seen.
    if (row.missing || !row.uuid) continue;
    seen.push_back(row.photo_id);
    // Adding the page offset gives the position in the whole pass, so sampling runs evenly across
    // pages. A total of 1000 gives a step of 5: positions 0, 5, 10 and so on, about 200 samples.
    // Below 400 the step is 1 and each seen row is a sample. A skipped row is not replaced by its
    // neighbour.
    if ((i + page->offset) % step == 0) samples.push_back(*row.uuid);
  }
  if (auto stored = store_rows(page->rows); !stored) {
    scan = std::move(paging);
    return store_failed(stored.error(), "scan");
  }
  pass.seen.insert(seen.begin(), seen.end());
  std::move(samples.begin(), samples.end(), std::back_inserter(pass.samples));
  pass.rows_seen += page->rows.size();

  if (page->done) {
    pass.offset = page->next_offset;
    pass.no_progress = 0;
    // A pass that saw no photo of a catalogue said to hold some removes nothing.
    if (pass.seen.empty() && pass.total > 0) pass.complete = false;
    return finish_pass(std::move(pass), 0, now);
  }
  // Not done, yet the next offset is no further on: going ahead would read the same page forever.
  if (page->next_offset <= pass.offset) {
    ++pass.no_progress;
    if (pass.no_progress < no_progress_limit) {
      note("a scan page made no progress: asked again later");
      // Copied out before the move, since pass lives inside paging.
      const std::uint32_t count = pass.no_progress;
      scan = std::move(paging);
      bridge_due = clock->now() + scan_no_progress_wait(catalog_pace(), count);
      return;
    }
    note("scan pages made no progress: the pass ends incomplete, nothing removed");
    // What was read is still handed to finish_pass, but marked incomplete, because photos on the
    // unread pages would otherwise look removed.
    pass.complete = false;
    return finish_pass(std::move(pass), 0, now);
  }
  // Only stuck pages in a row count towards the limit.
  pass.no_progress = 0;
  pass.offset = page->next_offset;
  scan = std::move(paging);
  bridge_due = clock->now() + catalog_pace();
}

// Gathers the catalogue's local ids page by page, storing nothing on the way. Only the full list
// goes to apply_diff, since a partial one would make the unread photos look removed.
void Indexer::scan_listing(reading::Listing listing, Instant now) {
  auto page = link->page(listing.scan_id, listing.offset, id_page, true);
  if (!page) {
    if (scan_snapshot_expired(page.error())) {
      // Starts the listing over with the same count and highest id, but without the ids gathered
      // so far, so that ids of two snapshots are never mixed.
      scan = reading::Listing{listing.count, listing.max_id, std::nullopt, 0, {}};
      bridge_due = clock->now() + catalog_pace();
      return;
    }
    scan = std::move(listing);
    return bridge_failed(Action::Scan, page.error(), now);
  }
  if (!answered_where_connected()) {
    scan = std::move(listing);
    bridge_due = clock->now() + catalog_pace();
    return answered_elsewhere(Action::Scan);
  }
  ++stats.scan_pages;
  listing.ids.insert(listing.ids.end(), page->photo_ids.begin(), page->photo_ids.end());

  if (page->done) {
    ++stats.bridge_calls;
    (void)link->end_scan(page->scan);
    if (listing.ids.empty() && listing.count > 0) {
      // Taking an empty listing at its word would remove every photo and its paid description.
      note(fmt::format("the catalog's local ids came back empty while it holds {} photos: nothing removed; read "
                       "again at the next check",
                       listing.count));
      bridge_due = clock->now() + catalog_pace();
      return;
    }
    return apply_diff(std::move(listing.ids), listing.count, listing.max_id, 0, now);
  }
  // Stricter than the full pass: one stuck page drops the listing. scan stays Idle and nothing has
  // been applied yet.
  if (page->next_offset <= listing.offset) {
    ++stats.bridge_calls;
    (void)link->end_scan(page->scan);
    note("a page of local ids made no progress: the change is read again later");
    bridge_due = clock->now() + catalog_pace();
    return;
  }
  listing.scan_id = page->scan;
  listing.offset = page->next_offset;
  scan = std::move(listing);
  bridge_due = clock->now() + catalog_pace();
}

// Takes up to 100 ids off the front of the queue and stores their rows. Ids leave the queue for
// good only once they are answered and stored; each failure puts them back first.
void Indexer::fetch_rows(reading::Fetching fetching, Instant now) {
  std::vector<std::int64_t> asked;
  while (!fetching.queue.empty() && asked.size() < rows_per_fetch) {
    asked.push_back(fetching.queue.front());
    fetching.queue.pop_front();
  }
  // Puts ids back at the front in their old order: with 4, 5 queued, returning 1, 2, 3 gives 1, 2,
  // 3, 4, 5. It holds fetching by reference, so call it before fetching is moved.
  const auto put_back = [&fetching](std::span<const std::int64_t> ids) {
    fetching.queue.insert(fetching.queue.begin(), ids.begin(), ids.end());
  };

  auto answer = link->rows_by_id(asked);
  if (!answer) {
    put_back(asked);
    scan = std::move(fetching);
    return bridge_failed(Action::Scan, answer.error(), now);
  }
  if (!answered_where_connected()) {
    put_back(asked);
    scan = std::move(fetching);
    bridge_due = clock->now() + catalog_pace();
    return answered_elsewhere(Action::Scan);
  }
  if (auto stored = store_rows(answer->rows); !stored) {
    put_back(asked);
    return finish_failed(Scan{std::move(fetching)}, stored.error(), now);
  }
  counts_at.reset();  // new photos wait: the status is no longer up to date

  // A partial answer leaves some ids open. If 1 to 5 were asked, rows came for 1 and 2 and 3 was
  // not found, then 4 and 5 go back to the front. An id reported as not found counts as answered,
  // or it would be asked for without end.
  if (answer->partial) {
    std::unordered_set<std::int64_t> answered(answer->not_found.begin(), answer->not_found.end());
    for (const scan::CatalogRow& row : answer->rows) answered.insert(row.photo_id);
    std::vector<std::int64_t> unanswered;
    for (std::int64_t id : asked) {
      if (!answered.contains(id)) unanswered.push_back(id);
    }
    put_back(unanswered);
    // Not one id was answered. After the third such answer in a row scan stays Idle, the queue is
    // dropped and last_check keeps its old mark.
    if (!asked.empty() && unanswered.size() == asked.size()) {
      ++fetching.no_progress;
      if (fetching.no_progress < no_progress_limit) {
        const std::uint32_t count = fetching.no_progress;
        scan = std::move(fetching);
        bridge_due = clock->now() + scan_no_progress_wait(catalog_pace(), count);
      } else {
        note("new photos' rows made no progress: read again at the next check");
      }
      return;
    }
  }

  fetching.no_progress = 0;
  if (!fetching.queue.empty()) {
    scan = std::move(fetching);
  } else if (store::Index* index = open_index()) {
    // The mark in last_check moves only after the index has recorded the pass as complete; if that
    // write fails, the old mark stays.
    if (auto done = index->set_pass_complete(); !done) {
      store_failed(done.error(), "diff");
    } else if (catalog) {
      catalog->last_check = CatalogCheckMark{fetching.count, fetching.max_id};
    }
  } else if (catalog) {
    catalog->last_check = CatalogCheckMark{fetching.count, fetching.max_id};
  }
  bridge_due = clock->now() + catalog_pace();
}

}  // namespace tandel_search::indexer
