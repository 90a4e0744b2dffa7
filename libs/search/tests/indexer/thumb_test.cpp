// Thumbnail preparation on real JPEGs: the checks before decoding, scaling,
// grey and profiled previews, the quality steps and the digest.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdio>
#include <jpeglib.h>

#include "tandel_core/image.hpp"
#include "tandel_core/jpeg.hpp"
#include "tandel_search/indexer/thumb.hpp"

namespace tandel_search::indexer::thumb {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Seed 0 draws a smooth gradient, any other seed repeatable noise from a xorshift generator. Its
// state must not be 0, or it would give zeros for ever, which the large constant prevents for
// small seeds. In the gradient the divisor is kept at 1 or more, so that an image one pixel wide
// or high, such as 1030 x 1, does not divide by zero.
tandel_core::RgbImage thumb_test_pattern(std::uint32_t w, std::uint32_t h, unsigned seed = 0) {
  tandel_core::RgbImage img{w, h, tandel_core::Pixels(static_cast<std::size_t>(w) * h * 3)};
  std::uint32_t state = 2463534242u + seed;
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) {
      auto* p = img.at(x, y);
      if (seed == 0) {
        p[0] = static_cast<std::uint8_t>(x * 255 / std::max(w - 1, 1u));
        p[1] = static_cast<std::uint8_t>(y * 255 / std::max(h - 1, 1u));
        p[2] = 128;
      } else {  // noise: the hardest thing to compress
        for (int c = 0; c < 3; ++c) {
          state ^= state << 13;
          state ^= state >> 17;
          state ^= state << 5;
          p[c] = static_cast<std::uint8_t>(state);
        }
      }
    }
  return img;
}

// An empty `icc` leaves the image untagged.
Bytes thumb_test_jpeg(const tandel_core::RgbImage& img, int quality = 92, std::span<const std::uint8_t> icc = {}) {
  return tandel_core::jpeg::encode(img, quality, icc).value();
}

// Goes to libjpeg directly, because RgbImage holds three channels and could not give a file with a
// single grey one.
Bytes thumb_test_grey_jpeg(std::uint32_t w, std::uint32_t h) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  // The error handler has to be in place before the compressor is created, since creating it can
  // already report an error.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer of size 0, the library allocates and grows the memory itself. The
  // caller owns it afterwards and frees it with free().
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = 1;
  c.in_color_space = JCS_GRAYSCALE;
  // Picks its defaults from the input colour space, so that must be set before this call.
  jpeg_set_defaults(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(w);
  while (c.next_scanline < h) {
    for (std::uint32_t x = 0; x < w; ++x) row[x] = static_cast<unsigned char>((x + c.next_scanline) & 0xFF);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  // Pointer and size are final only once compression has finished, so the copy is taken after that
  // and before the buffer is freed.
  Bytes bytes(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

// Takes over the profile and closes it, so callers must not use `p` again. The first save, with no
// buffer, only asks for the size; the second writes the bytes.
Bytes thumb_test_profile_bytes(cmsHPROFILE p) {
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(p, nullptr, &size);
  Bytes bytes(size);
  cmsSaveProfileToMem(p, bytes.data(), &size);
  cmsCloseProfile(p);
  return bytes;
}

// Wide primaries, so that converting to sRGB visibly changes saturated colours.
Bytes thumb_test_wide_profile() {
  const cmsCIExyY white{0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries{{0.7347, 0.2653, 1.0}, {0.1596, 0.8404, 1.0}, {0.0366, 0.0001, 1.0}};
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  cmsToneCurve* curves[3] = {gamma, gamma, gamma};
  cmsHPROFILE p = cmsCreateRGBProfile(&white, &primaries, curves);
  // The profile keeps its own copy of the curve, so the one shared by all three channels is freed
  // here, once.
  cmsFreeToneCurve(gamma);
  return thumb_test_profile_bytes(p);
}

// Reads the size from the decoded pixels, which checks the width and height reported by prepare()
// against the real file.
std::pair<std::uint32_t, std::uint32_t> thumb_test_size(const Bytes& jpeg) {
  auto img = tandel_core::jpeg::decode(jpeg).value();
  return {img.width, img.height};
}

// The longer side comes down to 512 and the other follows, rounded: 10 * 512 / 513 = 9.98 gives
// 10. For 1030 x 1 the short side would be 0.497 and round to 0, so it is held at 1. 300 x 200
// already fits and stays as it is.
TEST(IndexerThumb, ScalesToFit512AndNeverEnlarges) {
  struct Case {
    std::uint32_t w, h, want_w, want_h;
  } cases[] = {
      {2048, 1024, 512, 256}, {1024, 2048, 256, 512}, {1000, 3, 512, 2},  // 1.536 rounds to 2
      {300, 200, 300, 200},   {512, 512, 512, 512},   {513, 10, 512, 10},  {1030, 1, 512, 1},
  };
  for (const auto& c : cases) {
    auto preview = thumb_test_jpeg(thumb_test_pattern(c.w, c.h));
    auto t = prepare(preview);
    ASSERT_TRUE(t) << c.w << "x" << c.h << ": " << t.error().code;
    EXPECT_EQ(t->width, c.want_w) << c.w << "x" << c.h;
    EXPECT_EQ(t->height, c.want_h) << c.w << "x" << c.h;
    EXPECT_EQ(thumb_test_size(t->jpeg), (std::pair{c.want_w, c.want_h}));
    EXPECT_LE(t->jpeg.size(), most_bytes);
    // The digest is the thumbnail's, not the preview's.
    EXPECT_EQ(t->sha256, sha256_hex(t->jpeg));
    EXPECT_NE(t->sha256, sha256_hex(preview));
  }
}

TEST(IndexerThumb, ChecksBeforeDecoding) {
  auto good = thumb_test_jpeg(thumb_test_pattern(64, 48));
  // The tail cases count their bytes from a closing FF D9, so the test first makes sure there is
  // one.
  ASSERT_EQ(good[good.size() - 2], 0xFF);
  ASSERT_EQ(good[good.size() - 1], 0xD9);

  auto with_tail = [&](std::size_t n) {
    Bytes b = good;
    b.insert(b.end(), n, 0x00);
    return b;
  };
  auto width_zero = good;
  // The frame header: FF C0, length, precision, height (2), width (2).
  for (std::size_t i = 2; i + 8 < width_zero.size(); ++i)
    if (width_zero[i] == 0xFF && width_zero[i + 1] == 0xC0) {
      // With the marker at i, the width is at i + 7 and i + 8. Only these two bytes change, so
      // start and end still look right.
      width_zero[i + 7] = 0;
      width_zero[i + 8] = 0;
      break;
    }
  // Gets past the checks on its start, frame and end, so that only the decoder is left to turn it
  // down.
  Bytes no_scan{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x10, 0x00, 0x10, 0x03, 0x01, 0x22,
                0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xD9};
  // Half the file keeps the frame header but loses the closing FF D9, which makes it cut off. The
  // four bytes of the next case lose the header too and count as no JPEG at all.
  Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  Bytes cut_before_frame(good.begin(), good.begin() + 4);
  // Ends in FF D9, so it can only fail by its first bytes.
  Bytes not_jpeg{'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xD9};

  struct Case {
    const char* what;
    Bytes bytes;
    std::optional<std::string_view> want;  // none: prepared
  } cases[] = {
      {"empty", {}, "not_a_jpeg"},
      {"not starting with FF D8", not_jpeg, "not_a_jpeg"},
      {"frame width 0", width_zero, "not_a_jpeg"},
      {"cut off before the frame header", cut_before_frame, "not_a_jpeg"},
      {"cut off in the middle", cut, "jpeg_cut_off"},
      {"FF D9 then 40 bytes", with_tail(40), "jpeg_cut_off"},
      {"FF D9 then 30 bytes", with_tail(30), std::nullopt},
      {"header and end but no scan", no_scan, "jpeg_does_not_decode"},
  };
  for (const auto& c : cases) {
    auto t = prepare(c.bytes);
    if (c.want) {
      ASSERT_FALSE(t) << c.what;
      EXPECT_EQ(t.error().code, *c.want) << c.what;
    } else {
      EXPECT_TRUE(t) << c.what << ": " << t.error().code;
    }
  }
  // The end marker must lie whole within the last 32 bytes: 30 bytes of tail and the two of FF D9
  // just fit.
  EXPECT_EQ(prepare(with_tail(31)).error().code, "jpeg_cut_off") << "FF D9 then 31 bytes: only the D9 is within the last 32";
}

TEST(IndexerThumb, GreyAndProfiledPreviews) {
  auto grey = prepare(thumb_test_grey_jpeg(600, 300));
  ASSERT_TRUE(grey) << grey.error().code;
  EXPECT_EQ(grey->width, 512u);
  EXPECT_EQ(grey->height, 256u);
  auto px = tandel_core::jpeg::decode(grey->jpeg).value();
  // Equal channels mean grey; the margin of 2 leaves room for JPEG rounding.
  EXPECT_NEAR(px.at(100, 100)[0], px.at(100, 100)[1], 2);
  EXPECT_NEAR(px.at(100, 100)[1], px.at(100, 100)[2], 2);

  // A saturated red tagged with wide primaries comes out as a different sRGB red.
  tandel_core::RgbImage red{64, 64, tandel_core::Pixels(64 * 64 * 3)};
  for (std::size_t i = 0; i < red.pixels.size(); i += 3) {
    red.pixels[i] = 220;
    red.pixels[i + 1] = 30;
    red.pixels[i + 2] = 30;
  }
  // Both previews are made from the same pixels at the same quality, so a difference between the
  // thumbnails can only come from the profile.
  auto plain = prepare(thumb_test_jpeg(red, 95));
  auto tagged = prepare(thumb_test_jpeg(red, 95, thumb_test_wide_profile()));
  ASSERT_TRUE(plain && tagged);
  auto a = tandel_core::jpeg::decode(plain->jpeg).value();
  auto b = tandel_core::jpeg::decode(tagged->jpeg).value();
  EXPECT_NEAR(a.at(32, 32)[0], 220, 4);
  // Adds up the shifts in red and green. More than 10 is beyond the margin of 4 allowed above for
  // compression alone.
  EXPECT_GT(std::abs(int(a.at(32, 32)[1]) - int(b.at(32, 32)[1])) + std::abs(int(a.at(32, 32)[0]) - int(b.at(32, 32)[0])), 10);

  // A profile that does not read.
  Bytes junk(300, 0x5A);
  auto broken = prepare(thumb_test_jpeg(red, 95, junk));
  // An unreadable profile is an error; the photo is not quietly treated as untagged.
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error().code, "colour_profile");
}

// How large noise gets depends on the encoder, so the heights are searched for while the test
// runs. The width of 512 and heights up to 512 avoid scaling, which lets the bytes from encode()
// be compared with those from prepare().
TEST(IndexerThumb, LowerQualityWhenTooLarge) {
  // Noise previews whose decoded pixels first fit the limit at 75, and at 60.
  std::optional<Bytes> fits75, fits60;
  Bytes want75, want60;
  for (std::uint32_t h = 64; h <= 512 && !(fits75 && fits60); h += 8) {
    auto candidate = thumb_test_jpeg(thumb_test_pattern(512, h, 1), 100);
    // The expected bytes are made from the decoded preview, as prepare() sees it, and not from the
    // original noise, which has already lost detail.
    auto decoded = tandel_core::jpeg::decode(candidate).value();
    auto at85 = encode(decoded, 85).value();
    auto at75 = encode(decoded, 75).value();
    auto at60 = encode(decoded, 60).value();
    // Too large at 85 but within the limit at 75: prepare() has to go down exactly one step. The
    // 60 case below needs 75 to fail as well.
    if (!fits75 && at85.size() > most_bytes && at75.size() <= most_bytes) {
      fits75 = candidate;
      want75 = at75;
    }
    if (!fits60 && at75.size() > most_bytes && at60.size() <= most_bytes) {
      fits60 = candidate;
      want60 = at60;
    }
  }
  ASSERT_TRUE(fits75 && fits60) << "no sizes found between the qualities";
  for (const auto& [preview, want] : {std::pair{*fits75, want75}, std::pair{*fits60, want60}}) {
    auto t = prepare(preview);
    ASSERT_TRUE(t) << t.error().code;
    // Equal bytes prove which quality was chosen; a size within the limit alone would not.
    EXPECT_EQ(t->jpeg, want);
    EXPECT_EQ(t->sha256, sha256_hex(want));
  }
}

TEST(IndexerThumb, TooLargeEvenAtTheLowestQuality) {
  // Black and white grey noise at full size: nothing in it for the encoder to drop.
  tandel_core::RgbImage img{side, side, tandel_core::Pixels(static_cast<std::size_t>(side) * side * 3)};
  std::uint32_t state = 88172645u;
  for (std::size_t i = 0; i < img.pixels.size(); i += 3) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // One bit of the state picks black or white, and all three channels get the same value, so the
    // noise is in brightness alone.
    const std::uint8_t v = (state & 0x100) != 0 ? 255 : 0;
    img.pixels[i] = img.pixels[i + 1] = img.pixels[i + 2] = v;
  }
  const Bytes preview = thumb_test_jpeg(img, 100);
  // Makes sure of the premise: if quality 60 fitted, the error expected below would have no cause.
  ASSERT_GT(encode(tandel_core::jpeg::decode(preview).value(), 60).value().size(), most_bytes);
  auto t = prepare(preview);
  ASSERT_FALSE(t);
  EXPECT_EQ(t.error().code, "too_large");
}

TEST(IndexerThumb, DigestIsLowerCaseHex) {
  const std::string abc = "abc";
  EXPECT_EQ(sha256_hex({reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()}),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Empty input is no error and has a digest of its own.
  EXPECT_EQ(sha256_hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace tandel_search::indexer::thumb
