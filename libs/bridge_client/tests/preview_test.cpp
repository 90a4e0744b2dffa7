/*
 * Exercises preview::take_expecting on real files in a temporary directory, and jpeg::dimensions
 * on byte strings built by hand. A take either returns the file's bytes and removes it, or returns
 * an error, and the tests then look at the disk: a refused path must still be there, while a file
 * of the wrong size must be gone. The request time passed to each take is compared with the file's
 * modification time, so files are written, and dated back where the age matters, before the call.
 */
#include "bridge_client/preview.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "bridge_client/jpeg.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace bridge_client {
namespace {

using tandel_testing::TempDir;
using tandel_testing::write_file;
namespace fs = std::filesystem;
using std::chrono::system_clock;

system_clock::time_point now() { return system_clock::now(); }

// Dates the file's modification time `age` before now.
void date_back(const fs::path& file, system_clock::duration age) {
  const auto when = std::chrono::duration_cast<std::chrono::nanoseconds>((now() - age).time_since_epoch());
  // The first entry is the access time, left as it is by UTIME_OMIT; the second is the
  // modification time, split into whole seconds and the rest, so 1'700'000'000'250'000'000 ns
  // becomes 1'700'000'000 s and 250'000'000 ns.
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(when.count() / 1'000'000'000),
                                              static_cast<long>(when.count() % 1'000'000'000)}};
  // A failed ASSERT leaves only this helper, which must return void for it; the calling test
  // carries on.
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST(TakeExpecting, ReadsDeletesAndChecksTheSize) {
  TempDir tmp;
  const auto file = tmp / "render.jpg";
  write_file(file, std::string(1000, 'j'));
  auto taken = preview::take_expecting(file, 1000, now());
  ASSERT_TRUE(taken.has_value()) << taken.error().display();
  EXPECT_EQ(taken->size(), 1000u);
  EXPECT_FALSE(fs::exists(file));

  write_file(file, std::string(10, 'j'));
  EXPECT_EQ(preview::take_expecting(file, std::nullopt, now()).value().size(), 10u);

  // One size above and one below the real 1000, so neither a short nor an overlong file passes.
  // The take removes the file even on a mismatch, hence the fresh write in each round, and the
  // upper-case extension gets as far as the size check.
  for (std::uint64_t expected : {1200u, 999u}) {
    write_file(tmp / "short.JPEG", std::string(1000, 'j'));
    auto wrong = preview::take_expecting(tmp / "short.JPEG", expected, now());
    ASSERT_FALSE(wrong.has_value());
    EXPECT_EQ(wrong.error().kind, tandel_base::IoKind::invalid_data);
    EXPECT_EQ(wrong.error().display(), fmt::format("the preview file has 1000 bytes, not the {} the reply said", expected));
    EXPECT_FALSE(fs::exists(tmp / "short.JPEG"));
  }

  auto gone = preview::take_expecting(tmp / "gone.jpg", std::nullopt, now());
  ASSERT_FALSE(gone.has_value());
  EXPECT_EQ(gone.error().kind, tandel_base::IoKind::not_found);
}

// Paths the plug-in must not make the window read or delete.
TEST(TakeExpecting, RefusesOtherPathsAndLeavesThemAlone) {
  TempDir tmp;
  write_file(tmp / "secret.txt", "keep");
  write_file(tmp / "photo.jpg", "keep");
  // The link's own name passes the extension rule, so only a check of the link itself, not of its
  // target, can refuse it.
  fs::create_symlink(tmp / "secret.txt", tmp / "link.jpg");
  fs::create_directory(tmp / "folder.jpg");
  // Opening a pipe that has no writer blocks a plain read-only open, so a take that did so would
  // hang here.
  ASSERT_EQ(::mkfifo((tmp / "pipe.jpg").c_str(), 0600), 0);
  // Names the existing photo.jpg, which leaves the form of the path as the only ground for
  // refusal.
  const fs::path relative = fs::relative(tmp / "photo.jpg", fs::current_path());

  struct Case {
    fs::path path;
    std::string text;
  };
  const Case cases[] = {
      {tmp / "link.jpg", "not a regular file"},
      {tmp / "pipe.jpg", "not a regular file"},
      {tmp / "folder.jpg", "not a regular file"},
      {tmp / "secret.txt", "not a .jpg or .jpeg file"},
      {relative, "not an absolute path"},
  };
  for (const auto& c : cases) {
    auto r = preview::take_expecting(c.path, std::nullopt, now());
    ASSERT_FALSE(r.has_value()) << c.path;
    EXPECT_EQ(r.error().display(), c.text) << c.path;
    // symlink_status does not follow the link, so this shows that the link itself survived; its
    // target is checked after the loop.
    EXPECT_TRUE(fs::exists(fs::symlink_status(c.path))) << c.path;
  }
  EXPECT_EQ(tandel_testing::read_file(tmp / "secret.txt"), "keep");
  EXPECT_TRUE(fs::exists(tmp / "photo.jpg"));

  if (::getuid() == 0) {  // only root can give a file away
    write_file(tmp / "theirs.jpg", "x");
    ASSERT_EQ(::chown((tmp / "theirs.jpg").c_str(), 65534, 65534), 0);
    auto r = preview::take_expecting(tmp / "theirs.jpg", std::nullopt, now());
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().display(), "the file belongs to another user");
    EXPECT_TRUE(fs::exists(tmp / "theirs.jpg"));
  }
}

// A path to a file older than the request (the photo's own JPEG, say) is
// neither read nor deleted; a file made just before it, within the slack, is.
TEST(TakeExpecting, TakesOnlyAFileMadeForTheRequest) {
  using namespace std::chrono_literals;
  TempDir tmp;
  struct Case {
    system_clock::duration age;  // of the file, before the request
    bool taken;
  };
  // Together these put the slack at 1.5 s or more but under 3 s. The negative age dates the file
  // one second after the request, which is accepted too.
  const Case cases[] = {{24h, false}, {3s, false}, {1500ms, true}, {0s, true}, {-1s, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age.count());
    const auto file = tmp / "IMG_0001.jpg";
    write_file(file, "the photograph");
    const auto requested_at = now();
    // Must follow the write, which sets the modification time itself. The helper reads the clock
    // again, slightly after requested_at, so the file is a touch younger than the stated age and a
    // case exactly on the slack's edge could go either way.
    date_back(file, c.age);
    auto r = preview::take_expecting(file, std::nullopt, requested_at);
    if (c.taken) {
      ASSERT_TRUE(r.has_value()) << r.error().display();
      EXPECT_EQ(*r, "the photograph");
      EXPECT_FALSE(fs::exists(file));
    } else {
      ASSERT_FALSE(r.has_value());
      EXPECT_EQ(r.error().display(), "the file is older than the request, so it was not made for it");
      EXPECT_EQ(tandel_testing::read_file(file), "the photograph");
    }
  }
}

TEST(TakeExpecting, ReadsNoMoreThanAnnounced) {
  TempDir tmp;
  write_file(tmp / "big.jpg", std::string(1 << 20, 'j'));
  // The error has to name the full 1 << 20 bytes, so a count taken from a read capped near ten
  // would fail here.
  auto r = preview::take_expecting(tmp / "big.jpg", 10, now());
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().display(), "the preview file has 1048576 bytes, not the 10 the reply said");
  EXPECT_FALSE(fs::exists(tmp / "big.jpg"));
}

// Takes ints because values above 0x7F do not fit a signed char without a cast, and keeps zero
// bytes, at which a string built from a plain literal would end.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int x : b) s.push_back(static_cast<char>(x));
  return s;
}

TEST(JpegDimensions, WalksToTheFrameHeader) {
  const std::string soi = bytes({0xFF, 0xD8});
  // A segment's length counts its own two bytes but not the marker: 0x0010 is 16, leaving 14 bytes
  // of payload.
  const std::string app0 = bytes({0xFF, 0xE0, 0x00, 0x10}) + std::string(14, 'a');
  const std::string dqt = bytes({0xFF, 0xDB, 0x00, 0x04, 0x00, 0x01});
  const std::string dht = bytes({0xFF, 0xC4, 0x00, 0x06, 0x01, 0x02, 0x03, 0x04});
  // Height comes before width, high byte first: 640 by 480 gives 01 E0 02 80. The length claims 17
  // bytes but only 8 of them follow the marker, so the size must be readable without the whole
  // segment.
  const auto frame = [](int marker, int w, int h) {
    return bytes({0xFF, marker, 0x00, 0x11, 0x08, h >> 8, h & 0xFF, w >> 8, w & 0xFF, 0x03});
  };
  const std::string sos = bytes({0xFF, 0xDA, 0x00, 0x02});
  using Size = std::optional<std::pair<std::uint16_t, std::uint16_t>>;
  struct Case {
    std::string name;
    std::string data;
    Size size;
  };
  const std::string baseline = soi + app0 + dqt + frame(0xC0, 640, 480) + sos;
  // The cut case keeps 8 bytes of the frame, ending after the width's high byte. In the scan case
  // a frame does follow, but the walk must stop at the scan marker.
  const Case cases[] = {
      {"baseline", baseline, Size({640, 480})},
      {"progressive", soi + app0 + frame(0xC2, 6000, 4000) + sos, Size({6000, 4000})},
      {"huffman table first", soi + dht + frame(0xC0, 17, 9), Size({17, 9})},
      {"fill bytes", soi + bytes({0xFF, 0xFF, 0xFF}) + frame(0xC1, 2, 3), Size({2, 3})},
      {"cut inside the frame", (soi + app0 + frame(0xC0, 640, 480)).substr(0, soi.size() + app0.size() + 8), std::nullopt},
      {"scan without frame", soi + app0 + sos + frame(0xC0, 1, 1), std::nullopt},
      {"png", bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), std::nullopt},
      {"short", bytes({0xFF, 0xD8, 0xFF}), std::nullopt},
      {"segment past the end", soi + bytes({0xFF, 0xE1, 0xFF, 0xFF}), std::nullopt},
      {"not a marker", soi + "xx" + frame(0xC0, 1, 1), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(jpeg::dimensions(c.data), c.size) << c.name;
}

}  // namespace
}  // namespace bridge_client
