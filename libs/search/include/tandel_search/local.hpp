// The agent's photo-search service over the read-only index of the open
// catalogue. The search thread hands the index in and keeps the status
// current; the agent's thread searches, shows and goes back, each only once
// Lightroom has said it has the index's catalogue open. The status lock and
// the index lock are never held together, and neither during a call to
// Lightroom.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "tandel_core/search/photo_search.hpp"
#include "tandel_search/store/index.hpp"

namespace tandel_search::local {

// One status cell shared by copies of the handle.
class StatusHandle {
 public:
  explicit StatusHandle(tandel_core::search::SearchStatus initial);
  void set(const tandel_core::search::SearchStatus& status) const;
  tandel_core::search::SearchStatus get() const;

 private:
  struct Cell {
    std::mutex lock;
    tandel_core::search::SearchStatus status;
  };
  std::shared_ptr<Cell> cell_;
};

// Off, or paused for want of a plan or credits, refuses searches; anything else lets them through.
std::optional<tandel_core::search::SearchError> gate(const tandel_core::search::SearchStatus& status);
// The search error an index failure is shown to the agent as.
tandel_core::search::SearchError search_error_of(const StoreError& error);

class LocalSearch final : public tandel_core::search::PhotoSearch {
 public:
  explicit LocalSearch(StatusHandle status);

  // Set once at start-up, before the service is shared.
  LocalSearch& showing_from(std::optional<std::filesystem::path> settings_folder, std::string collection);
  // Drops the held index (closing it) and keeps the new one, or none.
  void set_index(std::optional<store::Index> index);
  std::optional<std::string> catalog_id() const;
  // One search under the index lock.
  std::expected<tandel_core::search::SearchResult, tandel_core::search::SearchError> search_with(
      const tandel_core::search::Query& query, const tandel_core::search::LocationFields& fields);

  tandel_core::search::SearchStatus status() const override;
  std::expected<tandel_core::search::SearchResult, tandel_core::search::SearchError> search(
      const tandel_core::search::Query& query) override;
  std::expected<tandel_core::search::SearchResult, tandel_core::search::SearchError> search_in(
      const tandel_core::search::BridgeCall& call, const tandel_core::search::Query& query) override;
  std::expected<tandel_core::search::Shown, tandel_core::search::ShowError> show(
      const tandel_core::search::BridgeCall& call, std::span<const std::int64_t> photo_ids, bool pinned_among,
      std::int64_t pinned) override;
  std::expected<std::optional<std::int64_t>, tandel_core::search::ShowError> restore(
      const tandel_core::search::BridgeCall& call) override;
  std::expected<std::optional<tandel_core::search::PhotoEntry>, tandel_core::search::SearchError> description(
      std::int64_t photo_id, std::optional<std::string_view> uuid) override;

 private:
  // Whether the catalogue Lightroom has open is the held index's, as the
  // indexer would recognise it (by its recorded path, or elsewhere by its
  // sample photos), asked of the plug-in now: the index is not replaced while
  // a turn holds the indexer off, so Lightroom may have opened another
  // catalogue meanwhile. The plug-in's failure when it could not be asked.
  std::expected<bool, tandel_core::search::ShowError> lightroom_has(const tandel_core::search::BridgeCall& call,
                                                                    std::string_view id);
  // The held index's catalogue id, once Lightroom has said it has that
  // catalogue open: nothing is shown, and no earlier view kept or taken back,
  // in another catalogue.
  std::expected<std::string, tandel_core::search::ShowError> showing_catalog(
      const tandel_core::search::BridgeCall& call);

  std::optional<std::filesystem::path> settings_folder_;
  std::string collection_;
  StatusHandle status_;
  mutable std::mutex index_lock_;
  std::optional<store::Index> index_;
};

}  // namespace tandel_search::local
