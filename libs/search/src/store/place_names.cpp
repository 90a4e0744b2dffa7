// The names stored for a position, from the built-in gazetteer.
#include "store/place_names.hpp"

#include "tandel_search/geo.hpp"

namespace tandel_search::store {

std::vector<std::string> place_names_at(double latitude, double longitude) {
  auto found = geo::lookup(latitude, longitude);
  if (!found) return {};
  std::vector<std::string> names = std::move(found->names);
  if (found->region) names.push_back(std::move(*found->region));
  names.push_back(std::move(found->country));
  return names;
}

}  // namespace tandel_search::store
