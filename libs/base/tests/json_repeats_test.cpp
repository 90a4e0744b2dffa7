// The parse mode that lists repeated members instead of refusing them.
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"

namespace tandel_base::json {
namespace {

TEST(JsonRepeats, ListedWithTheirObjectAndLastValueKept) {
  std::vector<Repeat> repeats;
  ParseOptions options;
  options.repeats = &repeats;
  auto v = parse(R"({"a":1,"a":2,"items":[{"k":1},{"k":1,"k":3,"x/y~":{"z":0,"z":1}}],"b":{"c":0}})", options);
  ASSERT_TRUE(v) << v.error().display();
  EXPECT_EQ((*v)["a"], 2);
  EXPECT_EQ((*v)["items"][1]["k"], 3);
  const std::vector<Repeat> want{{"", "a"}, {"/items/1", "k"}, {"/items/1/x~1y~0", "z"}};
  EXPECT_EQ(repeats, want);
  // The strict parse still refuses them.
  EXPECT_FALSE(parse(R"({"a":1,"a":2})"));
}

}  // namespace
}  // namespace tandel_base::json
