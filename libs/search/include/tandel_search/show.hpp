// Showing photos in Lightroom as a collection ("search.show") and taking
// Lightroom back to what it showed before the first search
// ("search.restoreSources"). The earlier view is kept in the catalogue's
// "state.json" until the photographer goes back.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "tandel_base/json_fwd.hpp"
#include "tandel_core/bridge/error.hpp"
#include "tandel_core/search/photo_search.hpp"
#include "tandel_search/error.hpp"
#include "tandel_search/state.hpp"

namespace tandel_search::show {

inline constexpr auto call_timeout = std::chrono::seconds(90);

struct Shown {
  std::optional<std::int64_t> selected;
  std::optional<StoreError> keep_error;  // keeping the earlier sources failed
  std::uint64_t added = 0;
  std::uint64_t not_found = 0;
  bool kept = false;  // this show saved the earlier sources
  bool operator==(const Shown&) const = default;
};

struct ShowError {
  struct Bridge {
    tandel_core::bridge::BridgeError error;
    bool operator==(const Bridge&) const = default;
  };
  struct NothingSaved {
    bool operator==(const NothingSaved&) const = default;
  };
  struct Store {
    StoreError error;
    bool operator==(const Store&) const = default;
  };
  std::variant<Bridge, NothingSaved, Store> kind;

  std::string display() const;
  bool operator==(const ShowError&) const = default;
};

std::expected<Shown, ShowError> show(const tandel_core::search::BridgeCall& call,
                                     const std::filesystem::path& settings_folder, std::string_view catalog_id,
                                     std::span<const std::int64_t> photo_ids, std::optional<std::int64_t> select,
                                     std::string_view collection, std::int64_t now);
// The photo Lightroom selected after going back.
std::expected<std::optional<std::int64_t>, ShowError> restore(const tandel_core::search::BridgeCall& call,
                                                              const std::filesystem::path& settings_folder,
                                                              std::string_view catalog_id);

// Parameters, keys in sorted order.
tandel_base::json::Value show_params(std::span<const std::int64_t> photo_ids, std::optional<std::int64_t> select,
                                     std::string_view collection);
tandel_base::json::Value restore_params(const state::SavedSources& saved);

// What is read of a "search.show" answer; missing or mistyped keys give the defaults.
struct ShowAnswer {
  std::optional<state::SavedSources> previous;  // only when "sourceChanged" is true
  std::optional<std::int64_t> selected;
  std::uint64_t added = 0;
  std::uint64_t not_found = 0;
};
ShowAnswer read_show_answer(const tandel_base::json::Value& answer);
// "selectedPhotoId" of a "search.show" or "search.restoreSources" answer.
std::optional<std::int64_t> selected_of(const tandel_base::json::Value& answer);

}  // namespace tandel_search::show
