// Photo search's price for the open catalogue and whether it needs a plan,
// from the account's credits and the indexer's last snapshot.
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state/account_view.hpp"
#include "parvel_ui/state/billing.hpp"

namespace parvel_ui::state {
namespace {

namespace id = l10n::id;
using search::FreeState;

// The pointer refers into the caller's SearchView, so it must not be kept beyond that object or
// past a change of its snapshot. Null means the snapshot carries no server view.
const search::ServerView* search_status(const search::SearchView& search) {
  return search.snapshot.server ? &*search.snapshot.server : nullptr;
}

// Counts the free photos still usable for this catalogue. An available free index gives the full
// limit, one already tied to this catalogue gives what remains of it, and no status or any other
// state gives 0.
std::uint64_t search_free_photos(const search::ServerView* status) {
  if (!status) return 0;
  const std::uint64_t limit = status->free_limit.value_or(0);
  switch (status->free_state.word) {
    case FreeState::Available: return limit;
    case FreeState::ThisCatalog: {
      const std::uint64_t used = status->free_used.value_or(0);
      // The values are unsigned, so subtracting without this test would wrap to a huge count: a
      // limit of 1 000 with 1 200 used must give 0.
      return limit > used ? limit - used : 0;
    }
    default: return 0;
  }
}

// The server's price comes first, then the account's, then the built-in default. Only positive
// prices count, so a zero from either source falls through to the next.
std::int64_t search_price(const AccountView& account, const search::ServerView* status) {
  if (status && status->price_per_photo > 0) return status->price_per_photo;
  if (account.credits && account.credits->index_micro_credits_per_photo.value_or(0) > 0)
    return *account.credits->index_micro_credits_per_photo;
  return billing::default_price_micro_credits;
}

}  // namespace

// Gives a cost only for accounts on credit packs with real, not estimated, credits and a finished
// catalogue count. An empty result means "cannot say", not "free"; enable_rows_packs shows a
// waiting or failure text for it.
std::optional<tandel_core::billing::IndexCost> AccountView::enable_cost(const search::SearchView& search) const {
  if (!credits || credits_estimated || credits->billing.word != tandel_protocol::Billing::Packs)
    return std::nullopt;
  if (search.snapshot.catalog_count.kind != search::CatalogCount::Counted) return std::nullopt;
  const search::ServerView* status = search_status(search);
  // A positive reserve from the server wins; otherwise it is worked out from the account's
  // auto-reload settings.
  const std::int64_t reserve = status && status->reserve > 0
                                   ? status->reserve
                                   : tandel_core::billing::reserve_of(credits->auto_reload);
  // Free photos and price come from the same helpers enable_rows_packs uses, so the total agrees
  // with the price per thousand shown beside it.
  return tandel_core::billing::index_cost(search.snapshot.catalog_count.photos, search_free_photos(status),
                                          search_price(*this, status), credits->balance_micro_credits, reserve,
                                          credits->auto_reload);
}

// Builds label and text pairs in display order: the fixed points, the price, then the catalogue
// and credits rows.
std::vector<std::pair<std::string, std::string>> AccountView::enable_rows_packs(const search::SearchView& search,
                                                                                const Clock& clock) const {
  const search::ServerView* status = search_status(search);
  std::vector<std::pair<std::string, std::string>> rows;
  // What indexing sends, where and when; "Included" only while a free index is left.
  const std::pair<std::string_view, std::string_view> points[] = {
      {id::search_enable_sent, id::search_enable_sent_words},
      {id::search_enable_goes, id::search_enable_goes_words},
      {id::search_enable_kept, id::search_enable_kept_words},
      {id::search_enable_included, id::search_enable_included_words},
      {id::search_enable_runs, id::search_enable_runs_words},
  };
  const bool included = search_free_photos(status) > 0;
  for (const auto& [label, words] : points) {
    if (label == id::search_enable_included && !included) continue;
    rows.emplace_back(l10n::message(label), l10n::message(words));
  }
  rows.emplace_back(l10n::message(id::billing_row_price), billing::per_thousand_sentence(search_price(*this, status)));
  // An account that still needs a plan sees the price but no total or balance row.
  if (search_needs_plan(search, clock)) return rows;
  if (const auto cost = enable_cost(search)) {
    rows.emplace_back(l10n::message(id::billing_row_catalog), billing::catalog_words(*cost));
    rows.emplace_back(l10n::message(id::billing_row_credits), billing::credits_line(*cost));
  } else {
    // Only a failed count is reported as not counted; a cost missing for another reason reads as
    // still counting.
    const bool not_open =
        search.snapshot.catalog_count.kind == search::CatalogCount::Failed;
    rows.emplace_back(l10n::message(id::billing_row_catalog),
                      l10n::message(not_open ? id::billing_catalog_not_counted : id::billing_catalog_counting));
  }
  return rows;
}

// Weighs two answers about entitlement, one from the account's credits and one from the indexer's
// status, and lets the more recent one decide. Where only one of them is known, that one decides
// alone.
bool AccountView::search_needs_plan(const search::SearchView& search, const Clock& clock) const {
  std::optional<bool> account_entitled;
  Instant account_time{};
  // Estimated credits give no answer at all, so account_entitled stays empty and the indexer's
  // word counts.
  if (credits && !credits_estimated) {
    account_entitled = credits->photo_search
                           ? *credits->photo_search
                           : tandel_protocol::photo_search_entitled(credits->plan, credits->period_end,
                                                                     credits->gift_balance_micro_credits);
    // Credits without a time of their own are dated now, which makes them outrank a status
    // received earlier.
    account_time = credits_at ? *credits_at : clock();
  }
  const search::ServerView* status = search_status(search);
  const bool paused = search::waits_for_account(search.snapshot.status);
  bool server_entitled = false;
  // While the indexer waits for the account its entitled flag is not read and counts as false, so
  // only newer account data, or a status without a time, can let the account's yes through.
  if (paused) {
    if (!account_entitled) return true;
  } else {
    // With neither a server view nor account data nothing is known, and no plan is asked for.
    if (!status) return account_entitled ? !*account_entitled : false;
    server_entitled = status->entitled;
    if (!account_entitled) return !server_entitled;
  }
  const std::optional<Instant> status_time = search.snapshot.status_at;
  // Both branches above have returned if account_entitled is empty, so it can be read here. The
  // comparison is strict: credits from 10:05 beat a status from 10:00, but at equal times the
  // indexer decides.
  if (!status_time || account_time > *status_time) return !*account_entitled;
  return !server_entitled;
}

}  // namespace parvel_ui::state
