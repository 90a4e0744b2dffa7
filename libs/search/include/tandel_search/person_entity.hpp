// People in a description as searchable entities: "elderly man with a cane"
// becomes the entity "man" with the attributes "elderly" and "with a cane",
// so a search for a man finds people the way it finds described subjects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tandel_search::store {

struct PersonEntity {
  std::string name;  // one word, in the case of the input
  std::vector<std::string> attributes;
  bool operator==(const PersonEntity&) const = default;
};

// Zero or more entities of one text of a description's people list.
std::vector<PersonEntity> person_entity(std::string_view text);

}  // namespace tandel_search::store
