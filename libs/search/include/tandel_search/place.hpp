// Asking Lightroom which photos carry a place name in their own location
// fields ("catalog.find"), so a search for a place also finds the photos the
// photographer placed there. The place words travel as JSON values only.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "tandel_base/json_fwd.hpp"
#include "tandel_core/search/photo_search.hpp"

namespace tandel_search::place {

using IdSet = std::unordered_set<std::int64_t>;

// Photos whose location fields hold the words of any of the places; blank
// places are skipped.
tandel_base::json::Value named(std::span<const std::string> places);
// Photos with any location field filled in.
tandel_base::json::Value with_place_name();
// The ids "catalog.find" answers for the description, or the code why not:
// "no_connection", "lightroom_refused", "older_plugin", "bridge_error", "bad_answer".
std::expected<IdSet, std::string_view> find(const tandel_core::search::BridgeCall& call,
                                            const tandel_base::json::Value& description);
// The ids of a "catalog.find" answer, or "bad_answer".
std::expected<IdSet, std::string_view> ids_of_answer(const tandel_base::json::Value& answer);
// Fills the located ids of a looked-up outcome; a failed second lookup leaves
// them empty. Other forms come back untouched, with no call.
tandel_core::search::LocationFields with_place_names(const tandel_core::search::BridgeCall& call,
                                                     tandel_core::search::LocationFields fields);

}  // namespace tandel_search::place
