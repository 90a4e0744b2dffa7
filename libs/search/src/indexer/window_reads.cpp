// What the window's search thread reads of the indexer for its snapshots and
// its statistics line.
#include "tandel_search/indexer/indexer.hpp"

namespace tandel_search::indexer {

// Reads from what the indexer already holds, such as the scan, the cached counts and the last
// status, and gives nullopt where there is no progress, wait or catalogue to tell of.
std::optional<std::pair<std::uint64_t, std::uint64_t>> Indexer::reading_progress() const {
  const auto* paging = std::get_if<reading::Paging>(&scan);
  if (!paging) return std::nullopt;
  return std::pair{paging->pass.rows_seen, paging->pass.total};
}

std::optional<std::uint64_t> Indexer::waiting() const {
  if (!refusal || !settings.enabled || !has_work() || not_entitled) return std::nullopt;
  const store::Counts& c = cached_counts;
  if (!last_status) return c.state(store::PhotoState::New);
  // Videos are taken off, stopping at zero: 120 waiting with 20 videos gives 100, and 10 waiting
  // gives 0.
  return last_status->waiting > c.videos ? last_status->waiting - c.videos : 0;
}

std::optional<std::string> Indexer::catalog_id() const {
  if (!catalog) return std::nullopt;
  return catalog->id;
}

std::uint64_t Indexer::renders_at_once_now() {
  // A missing link counts as one render.
  if (!link || !link->renders_at_once()) return 1;
  return renders.at_once(pace().renders_at_once);
}

}  // namespace tandel_search::indexer
