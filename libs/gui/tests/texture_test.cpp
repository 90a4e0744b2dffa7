// The recording texture double behaves like a texture store: names keep their
// handle across uploads, and refused calls change nothing.
#include <gtest/gtest.h>

#include <vector>

#include "tandel_testing/recording_textures.hpp"

namespace gui = parvel_ui::gui;
using tandel_testing::RecordingTextures;
using Op = RecordingTextures::Op;

TEST(RecordingTextures, NamesHandlesAndRefusals) {
  RecordingTextures textures;
  const std::vector<std::uint8_t> one(4, 255), four(16, 128), short_of(15, 0);
  const auto a = textures.upload("mark", {1, 1, one});
  ASSERT_TRUE(a);
  EXPECT_EQ(textures.upload("mark", {2, 2, four}), a);  // same name, same handle, new pixels
  EXPECT_EQ(textures.size(a), (gui::TextureSize{2, 2}));
  EXPECT_FALSE(textures.upload("bad", {2, 2, short_of}));
  EXPECT_FALSE(textures.find("bad"));
  EXPECT_FALSE(textures.replace(gui::TextureId{99}, {1, 1, one}));
  EXPECT_TRUE(textures.replace(a, {1, 1, one}));
  EXPECT_EQ(textures.live.at(a.value).rgba, one);
  textures.free("mark");
  textures.free(a);  // already gone: ignored
  EXPECT_FALSE(textures.find("mark"));
  EXPECT_TRUE(textures.live.empty());
  EXPECT_EQ(textures.count(Op::Upload), 3U);
  EXPECT_EQ(textures.count(Op::Replace), 2U);
  EXPECT_EQ(textures.count(Op::Free), 1U);
}
