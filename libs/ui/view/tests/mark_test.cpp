// The product marks: pixel sizes at 1, 1.5 and 2 pixels per point, the
// texture each paint makes, the snapped origin, and damaged image data.
#include <gtest/gtest.h>
#include <imgui.h>
#include <png.h>

#include "parvel_ui/mark.hpp"
#include "tandel_testing/recording_textures.hpp"

namespace mark = parvel_ui::mark;
using mark::Mark;
using tandel_testing::RecordingTextures;

TEST(Marks, BuiltInImagesDecodeAtTheirSizes) {
  // An empty result means that every image decoded; otherwise the result is a message naming the
  // image, as DamagedImages checks.
  EXPECT_EQ(mark::check_all(), std::nullopt);
  for (const auto m : mark::ALL) {
    EXPECT_EQ(mark::pixel_size(m, 1), mark::nominal(m)) << mark::name(m);
    EXPECT_EQ(mark::pixel_size(m, 2), (mark::Size{mark::nominal(m).width * 2, mark::nominal(m).height * 2}));
  }
}

TEST(Marks, PaintedSizesAndTextures) {
  struct Case {
    Mark mark;
    float scale;
    mark::Size pixels;
    std::string_view texture;
  };
  // The height is scaled and rounded, and the width then follows from the nominal proportions. At
  // 0.001 the Greeting's height is 40 x 0.001 = 0.04, which would round to nothing, so both sides
  // are held at one pixel. The texture name carries the final pixel size, not the scale.
  const Case cases[] = {
      {Mark::Greeting, 1, {43, 40}, "mark:Greeting:43x40"},
      {Mark::Greeting, 2, {86, 80}, "mark:Greeting:86x80"},
      // 43 x 60 / 40 = 64.5 rounds away from zero.
      {Mark::Greeting, 1.5F, {65, 60}, "mark:Greeting:65x60"},
      // 35 x 48 / 32 = 52.5 rounds up too.
      {Mark::Small, 1.5F, {53, 48}, "mark:Small:53x48"},
      {Mark::TabWordLeft, 1, {12, 70}, "mark:TabWordLeft:12x70"},
      {Mark::TabWordRight, 2, {24, 140}, "mark:TabWordRight:24x140"},
      {Mark::TabWordRight, 1.5F, {18, 105}, "mark:TabWordRight:18x105"},
      // A tiny scale still has a pixel.
      {Mark::Greeting, 0.001F, {1, 1}, "mark:Greeting:1x1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.texture));
    // A new recorder for each case keeps the count of live textures at one. It is declared before
    // the painter so that it is destroyed after it.
    RecordingTextures textures;
    mark::Painter painter(textures);
    const auto painted = painter.paint(c.mark, {0, 0}, c.scale);
    // The first live texture is dereferenced next, so an empty map has to stop the test.
    ASSERT_EQ(textures.live.size(), 1U);
    const auto& t = textures.live.begin()->second;
    EXPECT_EQ(t.name, c.texture);
    EXPECT_EQ((mark::Size{t.width, t.height}), c.pixels);
    EXPECT_EQ(painted.texture.value, textures.live.begin()->first);
    // The returned rectangle is in points and is derived from the rounded pixels, not from the
    // nominal size. The Greeting at 1.5 is 65 / 1.5 = 43.33 points wide rather than 43, so each
    // texture pixel covers exactly one screen pixel.
    EXPECT_FLOAT_EQ(painted.max.x - painted.min.x, static_cast<float>(c.pixels.width) / c.scale);
    EXPECT_FLOAT_EQ(painted.max.y - painted.min.y, static_cast<float>(c.pixels.height) / c.scale);
  }
}

TEST(Marks, WholeScalesUseTheImagesPixelForPixel) {
  // Each painter gets its own recorder, so the first live texture in each is known to be the one
  // its painter made.
  RecordingTextures one, two;
  mark::Painter at_one(one), at_two(two);
  at_one.paint(Mark::TabWordLeft, {0, 0}, 1);
  at_two.paint(Mark::Greeting, {0, 0}, 2);
  // The paletted 1x word mark comes out as plain RGBA with its transparency.
  const auto& word = one.live.begin()->second.rgba;
  ASSERT_EQ(word.size(), 12U * 70 * 4);
  EXPECT_EQ(word[3], 0);  // the top-left corner is clear
  // A clear corner and an opaque pixel are both required, so losing the palette's transparency
  // fails the test whether the result is all opaque or all clear.
  bool some_opaque = false;
  // Starting at 3 and stepping by 4 visits only the alpha bytes.
  for (std::size_t i = 3; i < word.size(); i += 4) some_opaque |= word[i] == 255;
  EXPECT_TRUE(some_opaque);
  EXPECT_EQ(two.live.begin()->second.rgba.size(), 86U * 80 * 4);
}

TEST(Marks, ResampledEdgesStayGreyNotDark) {
  // A 2x Greeting whose left half is opaque grey 208 and whose right half is
  // transparent black. Resampled on premultiplied colour, the half-covered
  // pixels at the border keep the grey instead of darkening towards black
  // (the filter may ring a little brighter).
  std::vector<std::uint8_t> rgba(86 * 80 * 4, 0);
  for (std::size_t y = 0; y < 80; ++y)
    for (std::size_t x = 0; x < 43; ++x) {
      // Rows are 86 pixels of 4 bytes with no padding, so the last grey column, x = 42, starts at
      // byte 168 of its row.
      auto* p = &rgba[(y * 86 + x) * 4];
      p[0] = p[1] = p[2] = 208;
      p[3] = 255;
    }
  // libpng's simplified interface needs the structure zeroed, with the version set, before the
  // first call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 86;
  image.height = 80;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer this call only reports the needed size, and the second call writes the data. A
  // row stride of 0 tells libpng that the rows are tightly packed.
  ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
  std::vector<std::uint8_t> png(size);
  ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr));
  // The set is copied, so replacing one image affects this test only. Entry 0 is the Greeting.
  auto images = mark::built_in();
  images.two_x[0] = png;

  RecordingTextures textures;
  mark::Painter painter(textures, images);
  // At 1.5 the 86 source columns become 65, so the border at column 43 lands at 43 x 65 / 86 =
  // 32.5, in the middle of an output pixel. That guarantees a partly covered column to examine.
  painter.paint(Mark::Greeting, {0, 0}, 1.5F);
  const auto& out = textures.live.begin()->second;
  ASSERT_EQ(out.width, 65U);
  int edge_pixels = 0;
  for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
    const int alpha = out.rgba[i + 3];
    // Dividing by a small alpha magnifies rounding. At alpha 16, half a step of error in the
    // premultiplied colour becomes 0.5 x 255 / 16, about 8 levels, which is the distance from 208
    // down to the limit of 200.
    if (alpha < 16) continue;  // nearly clear: rounding dominates
    edge_pixels += alpha < 240 ? 1 : 0;
    // Red alone is enough, because the source has equal red, green and blue.
    EXPECT_GE(out.rgba[i], 200) << "pixel " << i / 4 << " alpha " << alpha;
  }
  // Opaque pixels would pass the grey check even with a wrong filter, so the test counts only if
  // some partly covered pixels were seen.
  EXPECT_GT(edge_pixels, 0);
}

TEST(Marks, OriginSnapsToThePixelGrid) {
  struct Case {
    float scale;
    mark::Point at;
    mark::Point min;
  };
  // The point is scaled to pixels, rounded and scaled back. At 2, 10.3 becomes 20.6, then 21, then
  // 10.5, while 20.7 becomes 41.4, then 41, then 20.5. At 1.5 the products are 15.45 and 31.05,
  // which round to 15 and 31.
  const Case cases[] = {
      {2, {10.3F, 20.7F}, {10.5F, 20.5F}},
      {1, {10.3F, 20.7F}, {10, 21}},
      {1.5F, {10.3F, 20.7F}, {15.0F / 1.5F, 31.0F / 1.5F}},
  };
  for (const auto& c : cases) {
    RecordingTextures textures;
    mark::Painter painter(textures);
    const auto painted = painter.paint(Mark::Small, c.at, c.scale);
    EXPECT_FLOAT_EQ(painted.min.x, c.min.x) << c.scale;
    EXPECT_FLOAT_EQ(painted.min.y, c.min.y) << c.scale;
  }
}

TEST(Marks, OneTextureUntilTheSizeChanges) {
  RecordingTextures textures;
  mark::Painter painter(textures);
  const auto first = painter.paint(Mark::Greeting, {0, 0}, 2);
  // Only the position differs from the first paint, and position is not part of what decides
  // whether a texture can be reused.
  const auto second = painter.paint(Mark::Greeting, {5, 5}, 2);
  EXPECT_EQ(first.texture, second.texture);
  EXPECT_EQ(textures.count(RecordingTextures::Op::Upload), 1U);

  // Another scale replaces it; another mark has its own.
  painter.paint(Mark::Greeting, {0, 0}, 1);
  painter.paint(Mark::Small, {0, 0}, 1);
  // The uploads are the Greeting at 2, the Greeting at 1 and Small at 1. The one free is the 86x80
  // Greeting, dropped when its replacement was made, which leaves one texture for each mark.
  EXPECT_EQ(textures.count(RecordingTextures::Op::Upload), 3U);
  EXPECT_EQ(textures.count(RecordingTextures::Op::Free), 1U);
  EXPECT_EQ(textures.live.size(), 2U);
}

TEST(Marks, DamagedImages) {
  const auto& good = mark::built_in();
  static const std::uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'};

  // A copy, so the built-in set stays intact for the second half of the test. Entry 1 is Small and
  // entry 3 is TabWordRight; the messages must name the mark and say which of its two images
  // failed.
  auto bad_two = good;
  bad_two.two_x[1] = junk;
  const auto two = mark::check_all(bad_two);
  ASSERT_TRUE(two);
  EXPECT_TRUE(two->starts_with("the mark Small (2x: true) does not decode: ")) << *two;

  auto bad_one = good;
  bad_one.one_x[3] = junk;
  const auto one = mark::check_all(bad_one);
  ASSERT_TRUE(one);
  EXPECT_TRUE(one->starts_with("the mark TabWordRight (2x: false) does not decode: ")) << *one;

  // Painting still works: one transparent pixel stretched over the mark's place.
  RecordingTextures textures;
  mark::Painter painter(textures, bad_one);
  // Scale 1 is what selects the damaged 1x image.
  const auto painted = painter.paint(Mark::TabWordRight, {0, 0}, 1);
  const auto& t = textures.live.begin()->second;
  EXPECT_EQ(t.rgba, (std::vector<std::uint8_t>{0, 0, 0, 0}));
  // The name still carries the size the mark should have had, although the texture holds a single
  // pixel. The rectangle keeps its full 70 points as well, so a damaged image does not shift the
  // layout.
  EXPECT_EQ(t.name, "mark:TabWordRight:12x70");
  EXPECT_FLOAT_EQ(painted.max.y - painted.min.y, 70);
}

TEST(Marks, PaintedIntoTheCurrentWindow) {
  ImGuiContext* context = ImGui::CreateContext();
  auto& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = {400, 300};
  // The free paint function takes no scale. It follows the framebuffer scale, which is why the
  // 86x80 texture is expected below.
  io.DisplayFramebufferScale = {2, 2};
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // Asking for the pixels builds the font atlas, which ImGui requires before NewFrame when no
  // backend does it.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  RecordingTextures textures;
  {
    mark::Painter painter(textures);
    ImGui::NewFrame();
    ImGui::Begin("marks");
    mark::paint(painter, Mark::Greeting, {10.3F, 20.7F});
    // The list belongs to the current window, so it has to be fetched between Begin and End.
    const auto* list = ImGui::GetWindowDrawList();
    const auto id = textures.find("mark:Greeting:86x80");
    ASSERT_TRUE(id);
    bool drawn = false;
    for (const auto& cmd : list->CmdBuffer)
      drawn |= cmd.TextureId == reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id->value));
    EXPECT_TRUE(drawn);
    // The quad's top-left corner is the snapped point.
    const auto& corner = list->VtxBuffer[list->VtxBuffer.Size - 4].pos;
    // An image quad adds four vertices starting with its top-left corner, so the fourth from the
    // end is that corner of the last quad. At scale 2, 10.3 is pixel 20.6, which rounds to 21 and
    // gives 10.5 points.
    EXPECT_FLOAT_EQ(corner.x, 10.5F);
    EXPECT_FLOAT_EQ(corner.y, 20.5F);
    ImGui::End();
    ImGui::EndFrame();
  }
  ImGui::DestroyContext(context);
}
