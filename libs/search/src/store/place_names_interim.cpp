// Stands in for the gazetteer until it is merged: no place is ever near.
// The gazetteer's lookup replaces this file.
#include "store/place_names.hpp"

namespace tandel_search::store {

std::vector<std::string> place_names_at(double, double) { return {}; }

}  // namespace tandel_search::store
