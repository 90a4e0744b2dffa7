// Proves, with nothing but memory, that the photo index works in this build:
// SQLite with its full-text module, the schema, storing a photo and its
// description, stemming, the search statement and the gazetteer.
#pragma once

#include <expected>
#include <string>

namespace tandel_search {

namespace geo {
struct Places;
}

// "SQLite <version>", or "the photo index (<stage>): <why>".
std::expected<std::string, std::string> self_check();
// The same check with positions named from the given gazetteer.
std::expected<std::string, std::string> self_check_with(const geo::Places& gazetteer);

}  // namespace tandel_search
