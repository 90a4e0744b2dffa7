// The unsaved-image store, reading by path and bounded JPEG decoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include "parvel_ui/images.hpp"
#include "tandel_core/jpeg.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace images = parvel_ui::images;

namespace {

// A JPEG of the size with a left-to-right ramp in red and a top-to-bottom one in green.
std::vector<std::uint8_t> jpeg(std::uint32_t w, std::uint32_t h) {
  tandel_core::RgbImage image;
  image.width = w;
  image.height = h;
  image.pixels = tandel_core::Pixels(std::size_t{w} * h * 3);
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) {
      auto* p = image.at(x, y);
      // Dividing by the last index makes the ramp reach 255 at the far edge: with w = 2000, x =
      // 1999 gives 255. The max keeps a side of one pixel from dividing by zero.
      p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1U, w - 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1U, h - 1));
      p[2] = 128;
    }
  return tandel_core::jpeg::encode(image, 90).value();
}

images::Bytes shared(std::vector<std::uint8_t> bytes) {
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

void write(const std::filesystem::path& path, std::string_view text) {
  // The temporary stream is closed at the end of this statement, so the caller can read the file
  // at once.
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(Images, RememberedBytesAreServedUntilTheFileExists) {
  tandel_testing::TempDir dir;
  const auto path = (dir.path() / "render-1.jpg").string();

  images::remember(path, shared({1, 2, 3}));
  images::remember(path, shared({4, 5}));  // the later bytes win
  images::forget_saved();                  // no file yet: kept
  auto got = images::read(path);
  ASSERT_TRUE(got);
  EXPECT_EQ(**got, (std::vector<std::uint8_t>{4, 5}));

  // A reader's copy outlives the entry.
  const auto held = *got;
  write(path, "on disk");
  // `read` looks in the store first, so without this call it would still return {4, 5} although
  // the file now exists.
  images::forget_saved();
  got = images::read(path);
  ASSERT_TRUE(got);
  EXPECT_EQ(std::string((*got)->begin(), (*got)->end()), "on disk");
  EXPECT_EQ(*held, (std::vector<std::uint8_t>{4, 5}));

  // A folder at the path is not a saved file.
  const auto folder = (dir.path() / "not-yet.jpg").string();
  std::filesystem::create_directory(folder);
  images::remember(folder, shared({9}));
  images::forget_saved();
  // Reading the folder itself would fail, so this byte can only come from the kept entry.
  EXPECT_EQ(**images::read(folder), std::vector<std::uint8_t>{9});
}

TEST(Images, MissingFileGivesThePathAndTheSystemsWords) {
  tandel_testing::TempDir dir;
  const auto path = (dir.path() / "gone.jpg").string();
  EXPECT_EQ(images::read(path).error(), path + ": No such file or directory");
  // `decode_file` hands on the error of `read` unchanged and never reaches the decoder.
  EXPECT_EQ(images::decode_file(path, 480).error(), path + ": No such file or directory");
  // Opening a folder read-only succeeds on Linux; the first read fails, so this takes the error
  // path that closes the descriptor.
  EXPECT_EQ(images::read(dir.path().string()).error(), dir.path().string() + ": Is a directory");
}

TEST(Images, DecodedSizes) {
  struct Case {
    std::uint32_t w, h, longest;
    std::uint32_t out_w, out_h;
  };
  // 4000 x 3000 to 480 gives a factor of 0.12 and a target of 480 x 360; the decoder's 1/8 scale
  // yields 500 x 375, which still covers it, and the filter does the rest. With `longest` 0 both
  // sides round to 0 and are raised to 1.
  const Case cases[] = {
      {4000, 3000, 480, 480, 360},
      {4000, 3000, 1568, 1568, 1176},
      {300, 200, 480, 300, 200},  // never enlarged
      {480, 320, 480, 480, 320},
      {1, 10000, 480, 1, 480},  // each side at least 1
      {3000, 4000, 480, 360, 480},
      {1001, 1000, 500, 500, 500},  // 499.5 rounds away from zero
      {640, 480, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " to " << c.longest);
    const auto picture = images::decode(jpeg(c.w, c.h), c.longest);
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ(picture->width, c.out_w);
    EXPECT_EQ(picture->height, c.out_h);
    ASSERT_EQ(picture->rgba.size(), std::size_t{c.out_w} * c.out_h * 4);
    // Sizes that need no filter are decoded straight to RGBA, the others are copied from RGB with
    // the alpha set by hand; both must come out opaque.
    EXPECT_EQ(picture->rgba[3], 255);
    EXPECT_TRUE(picture->view().valid());
  }
}

TEST(Images, ShrunkPictureKeepsItsContent) {
  // The ramps survive scaled decoding and the filter: red grows to the right,
  // green downwards, blue stays.
  const auto picture = images::decode(jpeg(2000, 1500), 200);
  ASSERT_TRUE(picture);
  // The fixed row length of 200 holds because 2000 x 1500 shrinks by 0.1 to 200 x 150.
  const auto px = [&](std::uint32_t x, std::uint32_t y) { return &picture->rgba[(std::size_t{y} * 200 + x) * 4]; };
  // Column 2 is centred on source column 25, where red is about 3, and column 197 on 1975, about
  // 252; the bounds leave room for JPEG loss and filtering.
  EXPECT_LT(px(2, 75)[0], 10);
  EXPECT_GT(px(197, 75)[0], 245);
  EXPECT_NEAR(px(100, 75)[0], 128, 6);
  EXPECT_LT(px(100, 2)[1], 10);
  EXPECT_GT(px(100, 147)[1], 245);
  EXPECT_NEAR(px(100, 75)[2], 128, 4);
}

TEST(Images, OtherBytesFailWithTheDecodersWords) {
  static const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  EXPECT_EQ(images::decode(png, 480).error(), "Not a JPEG file: starts with 0x89 0x50");
  EXPECT_FALSE(images::decode({}, 480));

  // Cut short inside the header.
  auto bytes = jpeg(64, 48);
  bytes.resize(100);
  // The header call itself fails here, whereas pixel data that ends early is only a warning and
  // still gives a picture.
  EXPECT_FALSE(images::decode(bytes, 480));
}

TEST(Images, HeaderAskingForAHugePictureIsRefusedBeforeDecoding) {
  // A progressive frame header of 65000 x 65000 would be buffered whole.
  auto bytes = jpeg(16, 16);
  // Finds the baseline frame header. From its marker at i, the height is at i + 5 and i + 6, the
  // width at i + 7 and i + 8, the component count at i + 9; 0xFDE8 is 65000.
  for (std::size_t i = 2; i + 9 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
      bytes[i + 1] = 0xC2;
      bytes[i + 5] = bytes[i + 7] = 0xFD;
      bytes[i + 6] = bytes[i + 8] = 0xE8;
      break;
    }
  // The buffer check runs before `longest` is used. With three components it counts 65032 x 65032
  // x 3 samples of two bytes, about 25 GB against a limit of 512 MiB.
  const auto got = images::decode(bytes, 0xFFFFFFFF);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), "image too large to decode: 65000x65000");
}

TEST(Images, DecodeFileFromTheStoreOrTheDisk) {
  tandel_testing::TempDir dir;
  const auto unsaved = (dir.path() / "unsaved.jpg").string();
  images::remember(unsaved, shared(jpeg(800, 600)));
  // No file is written at this path, so success means the bytes came from the store.
  const auto from_store = images::decode_file(unsaved, 480);
  ASSERT_TRUE(from_store) << from_store.error();
  EXPECT_EQ(from_store->width, 480U);

  const auto saved = (dir.path() / "saved.jpg").string();
  const auto bytes = jpeg(120, 90);
  // The explicit length matters: JPEG data contains zero bytes, at which a view made from the
  // pointer alone would end.
  write(saved, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const auto from_disk = images::decode_file(saved, 480);
  ASSERT_TRUE(from_disk) << from_disk.error();
  EXPECT_EQ(from_disk->width, 120U);
  EXPECT_EQ(from_disk->height, 90U);
  images::forget_saved();
}

TEST(Images, ReadersKeepTheirBufferWhileTheWriterReplacesIt) {
  tandel_testing::TempDir dir;
  const auto path = (dir.path() / "busy.jpg").string();
  // Stored before the writer starts, so the first read already finds an entry; there is no file to
  // fall back on.
  images::remember(path, shared(std::vector<std::uint8_t>(4096, 1)));
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    // Runs through 2, 4 and so on to 200, then back to 2, so the value never overflows its byte.
    for (std::uint8_t i = 2; !stop; i = static_cast<std::uint8_t>(i % 200 + 2))
      images::remember(path, shared(std::vector<std::uint8_t>(4096, i)));
  });
  for (int n = 0; n < 2000; ++n) {
    const auto got = images::read(path);
    ASSERT_TRUE(got);
    // `got` shares ownership of this buffer, so it stays alive and unchanged when the writer swaps
    // another into the store.
    const auto& bytes = **got;
    ASSERT_EQ(bytes.size(), 4096U);
    // One whole buffer, never a mix.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), bytes.front()), 4096);
  }
  stop = true;
  // The writer uses `stop` and `path` by reference, so it must end before they are destroyed.
  writer.join();
}
