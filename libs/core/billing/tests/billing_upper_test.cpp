// The first character of billing words in upper case.
#include <gtest/gtest.h>

#include "tandel_core/billing/upper_first.hpp"

namespace {

TEST(UpperFirst, FullMappingOfTheFirstCharacterOnly) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"about 17 credits", "About 17 credits"},
      {"About", "About"},
      {"ßtraße", "SStraße"},              // a mapping longer than the character
      {"ǆungla", "Ǆungla"},               // the upper case, not the title case
      {"éclair à", "Éclair à"},
      {"ŉ", "ʼN"},
      {"17 credits", "17 credits"},
      {"日本", "日本"},
      {"\xff\xfe rest", "\xff\xfe rest"},  // not UTF-8: unchanged
      {"ä", "Ä"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(tandel_core::billing::upper_first(in), out) << in;
}

}  // namespace
