// The search views' model.
#include "parvel_ui/search.hpp"

#include <utility>

namespace parvel_ui::search {

void SearchView::take(Snapshot s, Instant now) {
  snapshot = std::move(s);
  taken_at = now;
}

}  // namespace parvel_ui::search
