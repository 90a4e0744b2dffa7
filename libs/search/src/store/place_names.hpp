// The names stored for a position: the gazetteer's place names, then the
// region, then the country; empty when no place is near.
#pragma once

#include <string>
#include <vector>

namespace tandel_search::store {

std::vector<std::string> place_names_at(double latitude, double longitude);

}  // namespace tandel_search::store
