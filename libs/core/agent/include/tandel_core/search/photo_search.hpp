// The agent's one way to the photographer's catalogue: searching the photo
// index, showing results in Lightroom and going back, and reading what the
// index holds about a photo. The window's search service implements it.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "tandel_base/json_fwd.hpp"
#include "tandel_core/bridge/error.hpp"
#include "tandel_core/search/query.hpp"
#include "tandel_core/search/records.hpp"

namespace tandel_core::search {

// One blocking call to the plug-in: method, parameter object, time-out.
using BridgeCall = std::function<std::expected<tandel_base::json::Value, bridge::BridgeError>(
    std::string_view method, const tandel_base::json::Value& params, std::chrono::milliseconds timeout)>;

// Called from the agent thread while the search thread works; an
// implementation locks what it shares.
class PhotoSearch {
 public:
  virtual ~PhotoSearch() = default;

  // A copy of the current status.
  virtual SearchStatus status() const = 0;
  // Runs the query as given: no checks, no place lookup in Lightroom.
  virtual std::expected<SearchResult, SearchError> search(const Query& query) = 0;
  // Checks the query, looks its place words up in Lightroom's location fields, then searches.
  virtual std::expected<SearchResult, SearchError> search_in(const BridgeCall& call, const Query& query) = 0;
  // Shows the photos in Lightroom as a collection.
  virtual std::expected<Shown, ShowError> show(const BridgeCall& call, std::span<const std::int64_t> photo_ids,
                                               bool pinned_among, std::int64_t pinned) = 0;
  // Lightroom shows what it showed before the last search; the photo it selected then.
  virtual std::expected<std::optional<std::int64_t>, ShowError> restore(const BridgeCall& call) = 0;
  // What the index holds for the photo.
  virtual std::expected<std::optional<PhotoEntry>, SearchError> description(std::int64_t photo_id,
                                                                            std::optional<std::string_view> uuid) = 0;
};

}  // namespace tandel_core::search
