// Photo search as the chat state holds it for the search views: the settings,
// whether a search service is attached, and the indexer's last snapshot; and
// the window's handle of the "search" thread.
#pragma once

#include <optional>

#include "parvel_ui/search/snapshot.hpp"
#include "parvel_ui/search/worker.hpp"
#include "tandel_search/settings.hpp"

namespace parvel_ui::search {

struct SearchView {
  tandel_search::settings::SearchSettings settings;
  bool asking_paid = false;  // the paid-indexing question is open
  bool attached = false;     // a search service is wired in
  std::optional<Snapshot> snapshot;
  std::optional<Instant> taken_at;

  // Keeps the snapshot for the views.
  void take(Snapshot snapshot, Instant now);
};

}  // namespace parvel_ui::search
