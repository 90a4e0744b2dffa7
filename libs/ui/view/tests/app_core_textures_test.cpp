// The views' texture cache: each thumbnail uploaded once, one viewer image at
// a time (the one it replaces is freed), everything freed when cleared.
#include <gtest/gtest.h>

#include "parvel_ui/view.hpp"
#include "tandel_testing/recording_textures.hpp"

namespace {

using Op = tandel_testing::RecordingTextures::Op;

// Runs the texture cache against a store that records its calls, so the tests can count uploads
// and frees without a graphics device. Pictures are filled with a single byte value, since only
// their size and path matter here. The store is declared before the cache in each test, so it
// outlives the cache that refers to it.
parvel_ui::images::Picture textures_picture(std::uint32_t w, std::uint32_t h) {
  parvel_ui::images::Picture p;
  p.width = w;
  p.height = h;
  p.rgba.assign(static_cast<std::size_t>(w) * h * 4, 200);
  return p;
}

TEST(ViewTextures, ThumbnailsAreUploadedOncePerPath) {
  tandel_testing::RecordingTextures store;
  parvel_ui::view::Textures textures(store);
  const auto a = textures.thumb("/chat/a.jpg", textures_picture(4, 3));
  const auto again = textures.thumb("/chat/a.jpg", textures_picture(4, 3));
  const auto b = textures.thumb("/chat/b.jpg", textures_picture(2, 2));
  EXPECT_TRUE(a);
  EXPECT_EQ(a, again);
  EXPECT_NE(a, b);
  EXPECT_EQ(store.count(Op::Upload), 2U);

  // A picture that cannot be uploaded is not tried again every frame.
  const auto broken = textures.thumb("/chat/c.jpg", parvel_ui::images::Picture{});
  EXPECT_FALSE(broken);
  (void)textures.thumb("/chat/c.jpg", parvel_ui::images::Picture{});
  // The failed attempt counts as the third upload; the second call for the same path adds none.
  EXPECT_EQ(store.count(Op::Upload), 3U);
}

TEST(ViewTextures, OneViewerImageAtATimeAndClearFreesAll) {
  tandel_testing::RecordingTextures store;
  parvel_ui::view::Textures textures(store);
  const auto thumb = textures.thumb("/chat/a.jpg", textures_picture(4, 3));
  const auto first = textures.full_image("/chat/a.jpg", textures_picture(40, 30));
  EXPECT_NE(first, thumb) << "the viewer's image is its own texture";
  EXPECT_EQ(textures.full_image("/chat/a.jpg", textures_picture(40, 30)), first);
  // Stops the test here if no image is held, as the next lines dereference it.
  ASSERT_TRUE(textures.full() && textures.full()->full);
  EXPECT_EQ(textures.full()->full->size, (parvel_ui::gui::TextureSize{40, 30}));
  EXPECT_EQ(store.count(Op::Upload), 3U) << "the thumbnail, then the filtered and the pixel texture";

  const auto second = textures.full_image("/chat/b.jpg", textures_picture(20, 10));
  EXPECT_TRUE(second);
  EXPECT_EQ(store.count(Op::Free), 2U);
  // The last call is an upload, so the old pair was freed before the new image was complete.
  EXPECT_EQ(store.calls.back().op, Op::Upload);
  EXPECT_EQ(textures.full()->path, "/chat/b.jpg");

  textures.clear();
  EXPECT_FALSE(textures.full());
  EXPECT_EQ(textures.thumbs(), 0U);
  // Two from the replaced image, then the thumbnail and the second image's pair.
  EXPECT_EQ(store.count(Op::Free), 5U);
}

}  // namespace
