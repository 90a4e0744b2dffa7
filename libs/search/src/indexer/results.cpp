// The Results action: the server's descriptions by cursor, stored in the index
// together with the cursor, then acknowledged.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "tandel_search/indexer/indexer.hpp"
#include "tandel_search/store/descriptions.hpp"

namespace tandel_search::indexer {

namespace {
using namespace std::chrono_literals;
constexpr std::uint32_t results_page_limit = 500;

// Pages one back-to-back reading may take: twice what the larger of the index
// and the catalogue fills, plus some, since a fresh index reads again results
// of photos since removed and of earlier description versions.
std::uint64_t results_pages_allowed(std::uint64_t photos) {
  return 10 + 2 * ((photos + results_page_limit - 1) / results_page_limit);
}
}  // namespace

void Indexer::results(Instant now) {
  if (!catalog) return;
  store::Index* index = open_index();
  if (!index) {
    results_due = now + 600s;
    return;
  }
  auto cursor = index->results_cursor();
  if (!cursor) {
    results_due = now + 60s;
    return store_failed(cursor.error(), "results");
  }
  auto page = server->results(catalog->id, *cursor, results_page_limit);
  if (!page) {
    results_due = now + 60s;
    return server_failed(Action::Results, page.error(), now);
  }
  ++stats.server_calls;
  server_retry = 30s;
  auto tally = index->store_results(*page, clock->unix());
  if (!tally) {
    results_due = now + 60s;
    return store_failed(tally.error(), "results");
  }
  counts_at.reset();
  if (!page->items.empty()) {
    for (const auto& item : page->items) in_flight.erase(item.key);
    stats.stored_descriptions += tally->indexed;
    note(fmt::format("results: {} described, {} failed at the server, {} of another version, {} dropped",
                     tally->indexed, tally->failed, tally->unparsed, tally->removed + tally->skipped));
    if (auto ack = server->ack(catalog->id, page->cursor); !ack) {
      note(fmt::format("ack: the server: {}", ack.error().display()));
    } else {
      ++stats.server_calls;
      server_retry = 30s;
    }
  }
  const bool awaited = !in_flight.empty() || cached_counts.state(store::PhotoState::Submitted) > 0;
  if (page->has_more) {
    if (results_cursors.empty()) results_cursors.insert(*cursor);
    ++results_pages;
    const bool repeated = !results_cursors.insert(page->cursor).second;
    const std::uint64_t photos = std::max<std::uint64_t>(
        cached_counts.total, catalog->last_check ? catalog->last_check->count : catalog->info.photo_count);
    if (!repeated && results_pages < results_pages_allowed(photos)) {
      results_due = clock->now() + 500ms;
      return;
    }
    // Not caught up: the reading is cut and tried again from the stored cursor later.
    note(repeated ? fmt::format("results: the server's cursor came back to {}; fetching again later", page->cursor)
                  : fmt::format("results: {} pages in a row and still more; fetching again later", results_pages));
    results_pages = 0;
    results_cursors.clear();
    results_due = now + (awaited ? timings.results_every : Duration{600s});
    return;
  }
  results_pages = 0;
  results_cursors.clear();
  results_caught_up = true;
  results_due = now + (awaited ? timings.results_every : Duration{600s});
}

}  // namespace tandel_search::indexer
