// The agent's photo-search service.
#include "tandel_search/local.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "tandel_base/json.hpp"
#include "tandel_search/place.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/show.hpp"
#include "tandel_search/store/catalogs.hpp"

namespace tandel_search::local {

namespace cs = tandel_core::search;
using tandel_base::json::Value;

namespace {

// Answers searches, shows photos in Lightroom and reads descriptions, over an index that
// set_index() can swap or remove between calls. index_lock_ guards that index and is not held
// while Lightroom is asked, so a slow Lightroom does not hold up other users of the index. A
// method that needs both copies what it wants under the lock, lets go, calls, and locks again.
// Searches and descriptions pass gate() first; show() and restore() instead require that the
// index's own catalogue is open.
constexpr auto info_timeout = std::chrono::seconds(15);
constexpr auto rows_timeout = std::chrono::seconds(20);

// True for empty text as well. The unsigned char parameter matters: isspace is undefined for the
// negative values a plain char can hold.
bool blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

cs::ShowError coded(std::string reason) { return cs::ShowError{cs::ShowError::Unavailable{std::move(reason)}}; }

// A bridge error keeps its message and code; any kind other than that and nothing saved becomes
// state_not_kept.
cs::ShowError show_error_of(const show::ShowError& error) {
  if (std::holds_alternative<show::ShowError::NothingSaved>(error.kind)) return cs::ShowError{cs::ShowError::NothingToRestore{}};
  if (auto* b = std::get_if<show::ShowError::Bridge>(&error.kind))
    return cs::ShowError{cs::ShowError::Lightroom{b->error.message, b->error.code}};
  return coded("state_not_kept");
}

cs::ShowError lightroom_failed(const tandel_core::bridge::BridgeError& error) {
  return cs::ShowError{cs::ShowError::Lightroom{error.message, error.code}};
}

cs::ShowError other_catalog() { return coded("other_catalog"); }

}  // namespace

// The cell is held by a shared_ptr, so copies of a handle share one status and one lock.
StatusHandle::StatusHandle(cs::SearchStatus initial) : cell_(std::make_shared<Cell>()) {
  cell_->status = std::move(initial);
}

void StatusHandle::set(const cs::SearchStatus& status) const {
  std::lock_guard guard(cell_->lock);
  cell_->status = status;
}

// Returns a copy, because a reference would be read after the lock has been let go.
cs::SearchStatus StatusHandle::get() const {
  std::lock_guard guard(cell_->lock);
  return cell_->status;
}

// Only search being off and the two pauses for a plan or a purchase refuse. When indexing is
// paused for another reason, what is already indexed can still be searched.
std::optional<cs::SearchError> gate(const cs::SearchStatus& status) {
  if (std::holds_alternative<cs::SearchStatus::Off>(status.kind)) return cs::SearchError{cs::SearchError::Off{}};
  if (auto* on = std::get_if<cs::SearchStatus::On>(&status.kind); on && on->activity.kind == cs::Activity::Paused) {
    if (on->activity.reason == cs::PauseReason::NeedsPlan) return cs::SearchError{cs::SearchError::NeedsPlan{}};
    if (on->activity.reason == cs::PauseReason::NeedsPurchase) return cs::SearchError{cs::SearchError::NeedsPurchase{}};
  }
  return std::nullopt;
}

cs::SearchError search_error_of(const StoreError& error) {
  switch (error.kind) {
    case StoreError::DiskFull: return {cs::SearchError::DiskFull{}};
    case StoreError::Damaged:
    case StoreError::TooNew: return {cs::SearchError::Damaged{}};
    case StoreError::NeedsUpdate: return {cs::SearchError::IndexFailed{"index_needs_update"}};
    case StoreError::Busy: return {cs::SearchError::IndexFailed{"busy"}};
    case StoreError::NotACatalogId: return {cs::SearchError::NoIndex{}};
    case StoreError::Invalid: return {cs::SearchError::IndexFailed{"invalid"}};
    case StoreError::Io: return {cs::SearchError::IndexFailed{"io"}};
    case StoreError::Sqlite: break;
  }
  // Reached by Sqlite, and by a value outside the listed kinds.
  return {cs::SearchError::IndexFailed{"sqlite"}};
}

LocalSearch::LocalSearch(StatusHandle status) : status_(std::move(status)) {}

// Without a settings folder, show() and restore() answer no_settings_folder. Returns itself so
// that calls can be chained.
LocalSearch& LocalSearch::showing_from(std::optional<std::filesystem::path> settings_folder, std::string collection) {
  settings_folder_ = std::move(settings_folder);
  collection_ = std::move(collection);
  return *this;
}

void LocalSearch::set_index(std::optional<store::Index> index) {
  std::optional<store::Index> old;
  {
    std::lock_guard guard(index_lock_);
    // Moved out under the lock, so no search is still using the old index when it closes.
    old.swap(index_);
    index_ = std::move(index);
  }
  // `old` closes here, outside the lock.
}

std::optional<std::string> LocalSearch::catalog_id() const {
  std::lock_guard guard(index_lock_);
  if (!index_) return std::nullopt;
  return index_->id;
}

// Tells whether the catalogue open in Lightroom is the one behind index id. It tries the cheapest
// evidence first: the same path, then another index recorded at that path, then photos sampled
// from the held index. An error means that Lightroom could not be asked or named no catalogue,
// which callers must keep apart from false.
std::expected<bool, cs::ShowError> LocalSearch::lightroom_has(const cs::BridgeCall& call, std::string_view id) {
  store::KnownCatalog held;
  {
    std::lock_guard guard(index_lock_);
    // The index may have been swapped since the caller read id, so it is compared again under the
    // lock.
    if (!index_ || index_->id != id) return false;
    held.id = index_->id;
    store::read_recorded(index_->conn, held);
  }
  // An index that recorded no path falls back on the one found through the settings folder.
  if (!held.last_path && settings_folder_) held.last_path = store::catalog_file_path(*settings_folder_, held.id);
  auto info = call("catalog.info", Value::object(), info_timeout);
  if (!info) return std::unexpected(lightroom_failed(info.error()));
  // A reply that is not an object gives end() too, so the next test covers both a wrong shape and
  // a missing path.
  const auto named = info->is_object() ? info->find("path") : info->end();
  if (named == info->end() || !named->is_string() || named->get_ref<const std::string&>().empty()) {
    return std::unexpected(cs::ShowError{cs::ShowError::Lightroom{"catalog.info named no catalog", std::nullopt}});
  }
  const std::string& path = named->get_ref<const std::string&>();
  if (held.last_path == path) return true;
  // The catalogue moved, or another one is open: another index recorded at
  // this path is the one the indexer opens; otherwise the held index's photos
  // tell, as when the indexer connects.
  if (settings_folder_) {
    for (const store::KnownCatalog& known : store::known_catalogs(*settings_folder_)) {
      if (known.id != held.id && known.last_path == path) return false;
    }
  }
  // Without samples nothing can show that a catalogue at another path is the same one, so the
  // answer is no.
  if (held.samples.empty()) return false;
  auto rows = call("catalog.photos", Value{{"photoIds", store::recognising_ids(held)}, {"timeout", 10}}, rows_timeout);
  if (!rows) return std::unexpected(lightroom_failed(rows.error()));
  // Stays empty when the reply has no rows, so recognised_by() then judges on no photos at all.
  std::vector<scan::CatalogRow> read;
  if (rows->is_object()) {
    if (auto it = rows->find("rows"); it != rows->end()) read = scan::rows_of(*it);
  }
  return store::recognised_by(held, read);
}

std::expected<cs::SearchResult, cs::SearchError> LocalSearch::search_with(const cs::Query& query,
                                                                          const cs::LocationFields& fields) {
  // Held for the whole search, so set_index() waits and cannot swap the index in the middle of a
  // query.
  std::lock_guard guard(index_lock_);
  if (!index_) return std::unexpected(cs::SearchError{cs::SearchError::NoIndex{}});
  return index_->search_placed(query, fields);
}

cs::SearchStatus LocalSearch::status() const { return status_.get(); }

std::expected<cs::SearchResult, cs::SearchError> LocalSearch::search(const cs::Query& query) {
  if (auto refused = gate(status_.get())) return std::unexpected(*refused);
  // No bridge call is at hand here, so the index is told that places were not looked up.
  return search_with(query, cs::LocationFields{cs::LocationFields::NotLookedUp{}});
}

std::expected<cs::SearchResult, cs::SearchError> LocalSearch::search_in(const cs::BridgeCall& call,
                                                                        const cs::Query& query) {
  if (auto refused = gate(status_.get())) return std::unexpected(*refused);
  // Checked before Lightroom is asked, so a malformed query costs no bridge calls.
  if (auto checked = query.check(); !checked) return std::unexpected(cs::SearchError{cs::SearchError::Query{checked.error()}});
  // Lightroom with another catalogue open has not had its photos indexed yet.
  // When it cannot be asked, the index answers as before, and nothing is
  // shown without asking again.
  if (auto id = catalog_id()) {
    if (auto open = lightroom_has(call, *id); open && !*open) {
      return std::unexpected(cs::SearchError{cs::SearchError::NoIndex{}});
    }
  }
  // Lightroom is asked before the index lock is taken.
  cs::LocationFields fields{cs::LocationFields::NotLookedUp{}};
  // Place names made only of spaces count as none and cost no lookup.
  if (std::any_of(query.place.begin(), query.place.end(), [](const std::string& p) { return !blank(p); })) {
    auto found = place::find(call, place::named(query.place));
    // A failed lookup does not end the search: the reason travels in fields and the index is still
    // asked.
    if (found) fields.kind = cs::LocationFields::LookedUp{std::move(*found), std::nullopt};
    else fields.kind = cs::LocationFields::Failed{std::string(found.error())};
  }
  auto first = search_with(query, fields);
  if (!first) return first;
  // Few matches that a place cut down: ask which photos have any place name,
  // so the answer can say how many of the others have none.
  bool looked_up = std::holds_alternative<cs::LocationFields::LookedUp>(fields.kind);
  // With 2 matches here and 40 without the place, the search is repeated. With 6 or more matches,
  // or 2 of 2, the first answer stands.
  if (looked_up && first->place && first->count < 6 && first->place->matches_ignoring_the_place > first->count) {
    auto widened = place::with_place_names(call, std::move(fields));
    // fields has been moved from by now, so only widened may be used. The lock was let go between
    // the two searches, so this one looks for the index afresh.
    return search_with(query, widened);
  }
  return first;
}

// The shared precondition of show() and restore(). Lightroom is asked last, after the settings
// folder and the index are known to be there. Both callers dereference settings_folder_ without a
// test of their own, relying on the first check here.
std::expected<std::string, cs::ShowError> LocalSearch::showing_catalog(const cs::BridgeCall& call) {
  if (!settings_folder_) return std::unexpected(coded("no_settings_folder"));
  auto id = catalog_id();
  if (!id) return std::unexpected(coded("no_index"));
  auto open = lightroom_has(call, *id);
  if (!open) return std::unexpected(open.error());
  if (!*open) return std::unexpected(other_catalog());
  return std::move(*id);
}

std::expected<cs::Shown, cs::ShowError> LocalSearch::show(const cs::BridgeCall& call,
                                                          std::span<const std::int64_t> photo_ids, bool pinned_among,
                                                          std::int64_t pinned) {
  auto id = showing_catalog(call);
  if (!id) return std::unexpected(id.error());
  std::optional<std::int64_t> select;
  // pinned counts only when pinned_among is true; otherwise its value is ignored.
  if (pinned_among) select = pinned;
  auto shown = show::show(call, *settings_folder_, *id, photo_ids, select, collection_, store::unix_now());
  if (!shown) return std::unexpected(show_error_of(shown.error()));
  // Whether the earlier sources were kept is the window's concern, not the agent's.
  return cs::Shown{shown->added, shown->not_found, collection_, shown->selected};
}

std::expected<std::optional<std::int64_t>, cs::ShowError> LocalSearch::restore(const cs::BridgeCall& call) {
  auto id = showing_catalog(call);
  if (!id) return std::unexpected(id.error());
  auto restored = show::restore(call, *settings_folder_, *id);
  if (!restored) return std::unexpected(show_error_of(restored.error()));
  return *restored;
}

std::expected<std::optional<cs::PhotoEntry>, cs::SearchError> LocalSearch::description(
    std::int64_t photo_id, std::optional<std::string_view> uuid) {
  // The same gate as for a search, so descriptions are not given out while search is off or waits
  // for a plan or purchase.
  if (auto refused = gate(status_.get())) return std::unexpected(*refused);
  std::optional<std::string> expected;
  if (uuid) expected = std::string(*uuid);
  // Held until the entry has been read, so the index cannot be swapped out from under the lookup.
  std::lock_guard guard(index_lock_);
  if (!index_) return std::unexpected(cs::SearchError{cs::SearchError::NoIndex{}});
  auto entry = index_->photo_entry(photo_id, expected);
  if (!entry) return std::unexpected(search_error_of(entry.error()));
  return std::optional<cs::PhotoEntry>(std::move(*entry));
}

}  // namespace tandel_search::local
