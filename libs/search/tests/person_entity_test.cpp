// People texts turned into person entities.
#include "tandel_search/person_entity.hpp"

#include <gtest/gtest.h>

namespace {

using tandel_search::store::person_entity;
using tandel_search::store::PersonEntity;
using Entities = std::vector<PersonEntity>;

// Runs each text in a table through person_entity and compares the whole returned list, so the
// order of the entities counts too. An empty list means that no person was read from the text. For
// instance, "an a the man" gives a plain "man", since leading articles are dropped, while "mother
// child" gives two entities, each with the other as its attribute.
TEST(PersonEntity, NamesAndAttributes) {
  const struct {
    const char* in;
    Entities out;
  } cases[] = {
      {"elderly man with a cane, wearing a hat", {{"man", {"elderly", "with a cane", "wearing a hat"}}}},
      {"two women sitting on a bench", {{"women", {"two", "sitting on a bench"}}}},
      {"a blurred figure in the background", {{"figure", {"blurred", "in the background"}}}},
      {"mother child", {{"mother", {"child"}}, {"child", {"mother"}}}},
      {"a dog", {{"dog", {}}}},
      {"partial arm", {}},
      {"the", {}},
      {"tall young smiling bearded man", {}},
      {"", {}},
      {"Man, red jacket, , smiling", {{"Man", {"red jacket", "smiling"}}}},
      {"The Bride", {{"Bride", {}}}},
      {"young BOY", {{"BOY", {"young"}}}},
      {"a red kite on a string", {{"kite", {"red", "on a string"}}}},
      {"person holding a cup", {{"person", {"holding a cup"}}}},
      {"holding a cup", {}},
      {"man  in\u00a0a   boat", {{"man", {"in a boat"}}}},
      {"an a the man", {{"man", {}}}},
      {"the blue big old red car", {}},
      {"  , only extras", {}},
      {"seated dog", {}},
  };
  // The input is printed on a mismatch, because the cases share this one assertion.
  for (const auto& c : cases) EXPECT_EQ(person_entity(c.in), c.out) << c.in;
}

}  // namespace
