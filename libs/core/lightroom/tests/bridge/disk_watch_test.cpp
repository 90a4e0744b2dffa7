// The low-disk watch, its wording and the reports filed once per process.
#include <map>

#include "bridge/bridge_fixture.hpp"
#include "tandel_base/json.hpp"
#include "tandel_core/bridge/once.hpp"
#include "tandel_core/disk.hpp"
#include "tandel_reports/setting.hpp"

namespace bridge_tests {
namespace {

namespace disk = tandel_core::disk;
using std::filesystem::path;

// Free space and names by folder; counts the looks.
class FakeProbe : public disk::DiskProbe {
 public:
  // Looked up by exact path, so a test has to list the directory that lowest settles on, which may
  // be a parent of the folder passed in.
  std::map<path, std::uint64_t> free;
  std::map<path, std::string> names;
  // Mutable because free_bytes is const; only questions about free space are counted, not those
  // about names.
  mutable int looks = 0;
  std::optional<std::uint64_t> free_bytes(const path& p) const override {
    ++looks;
    auto it = free.find(p);
    // A folder not listed has unknown space, and lowest passes over it.
    if (it == free.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> drive_name(const path& p) const override {
    auto it = names.find(p);
    // Without a name, lowest falls back to the folder's path.
    if (it == names.end()) return std::nullopt;
    return it->second;
  }
};

// The folders are really created, since lowest looks at the file system before it asks the probe.
// tmp comes first because the two paths are built from it.
struct Folders {
  tandel_testing::TempDir tmp;
  path support = tmp / "support";
  path catalog = tmp / "catalog";
  Folders() {
    std::filesystem::create_directories(support);
    std::filesystem::create_directories(catalog);
  }
};

TEST(LowDisk, TheLowestDriveUnderTheThresholdWins) {
  Folders f;
  FakeProbe probe;
  // The catalog folder gets no name on purpose, so the case it wins expects its path.
  probe.names[f.support] = "Macintosh HD";
  struct Case {
    std::uint64_t support, catalog;
    std::optional<disk::LowDisk> want;
  };
  // The first two cases stand on either side of the threshold: 2'000'000'000 bytes are enough, one
  // byte less is low. The next two let each folder win in turn, and the last shows that the first
  // folder keeps a tie.
  const std::vector<Case> cases = {
      {2'000'000'000, 5'000'000'000, std::nullopt},
      {1'999'999'999, 5'000'000'000, disk::LowDisk{"Macintosh HD", 1'999'999'999}},
      {800'000'000, 1'500'000'000, disk::LowDisk{"Macintosh HD", 800'000'000}},
      {1'500'000'000, 800'000'000, disk::LowDisk{f.catalog.string(), 800'000'000}},
      {800'000'000, 800'000'000, disk::LowDisk{"Macintosh HD", 800'000'000}},
  };
  for (const auto& c : cases) {
    probe.free = {{f.support, c.support}, {f.catalog, c.catalog}};
    EXPECT_EQ(disk::lowest({f.support, f.catalog}, probe), c.want) << c.support << " " << c.catalog;
  }
  EXPECT_EQ(disk::lowest({}, probe), std::nullopt);
}

TEST(LowDisk, AMissingFolderIsJudgedByItsNearestExistingParent) {
  Folders f;
  FakeProbe probe;
  probe.free = {{f.catalog, 100'000'000}};
  // Two missing levels are climbed before the catalog folder is found, and its path then serves as
  // the name.
  EXPECT_EQ(disk::lowest({f.catalog / "gone" / "deeper"}, probe), (disk::LowDisk{f.catalog.string(), 100'000'000}));
  // A relative path with no existing part runs out to an empty one, so there is no drive to judge.
  EXPECT_EQ(disk::lowest({path("relative/nowhere")}, probe), std::nullopt);
}

// Times are offsets from a fixed t0, so the interval is tested without waiting; the probe's count
// tells a reused finding from a new look.
TEST(LowDisk, TheFindingIsReusedForItsInterval) {
  Folders f;
  FakeProbe probe;
  probe.free = {{f.support, 900'000'000}};
  disk::DiskWatch watch;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_TRUE(watch.check(t0, {f.support}, probe));
  EXPECT_TRUE(watch.check(t0 + 10s, {f.support}, probe));
  EXPECT_EQ(probe.looks, 1);
  EXPECT_TRUE(watch.check(t0 - 5s, {f.support}, probe));  // a clock read earlier counts as no time
  EXPECT_EQ(probe.looks, 1);
  probe.free = {{f.support, 9'000'000'000}};
  // By 30 seconds the interval is over, so the probe is asked again and the new free space shows;
  // at 10 seconds the old finding still held.
  EXPECT_FALSE(watch.check(t0 + 30s, {f.support}, probe));
  EXPECT_EQ(probe.looks, 2);
  // A finding that nothing is low is reused too, so the count stays at 2.
  EXPECT_FALSE(watch.check(t0 + 31s, {f.support}, probe));
  EXPECT_EQ(probe.looks, 2);
  watch.forget();
  // Only two seconds after the last look, the count still rises, because forget dropped the
  // finding.
  EXPECT_FALSE(watch.check(t0 + 32s, {f.support}, probe));
  EXPECT_EQ(probe.looks, 3);
}

TEST(LowDisk, Wording) {
  // The values lie around the change of unit and show that digits are cut, not rounded: 3.96 GB
  // reads as 3.9.
  const std::vector<std::pair<std::uint64_t, std::string>> texts = {
      {3'960'000'000, "3.9 GB"}, {1'000'000'000, "1.0 GB"}, {999'999'999, "999 MB"}, {1'500'000, "1 MB"}};
  for (const auto& [bytes, want] : texts) EXPECT_EQ(disk::free_text(bytes), want);
  const disk::LowDisk low{"Photos", 1'500'000'000};
  EXPECT_EQ(low.english(false),
            "Your disk \u201cPhotos\u201d is almost full (1.5 GB free). Lightroom can\u2019t make previews of your "
            "photos until there is more room: free some space.");
  EXPECT_TRUE(low.english(true).ends_with("more room: free some space, then try again."));
  EXPECT_EQ(low.english_at_open(),
            "Your disk \u201cPhotos\u201d is almost full (1.5 GB free). Lightroom needs room to make previews of your "
            "photos: free some space before you edit.");
  EXPECT_EQ(disk::Size::of(999'999'999), (disk::Size{disk::Size::Unit::Mb, 999}));
  EXPECT_EQ(disk::Size::of(1'000'000'000), (disk::Size{disk::Size::Unit::TenthsGb, 10}));
}

TEST(OnceReports, AReportHeldBackIsTriedAgain) {
  ReportSink s;
  // With reports switched off nothing is filed, and the flag must stay unset so that the later
  // call can still file one.
  ASSERT_TRUE(tandel_reports::setting::store(s.support.path(), false));
  disk::report_low_disk({"Photos", 1'234'567'890}, "render");
  EXPECT_FALSE(disk::REPORTED.is_set());
  ASSERT_TRUE(tandel_reports::setting::store(s.support.path(), true));
  disk::report_low_disk({"Photos", 1'234'567'890}, "turn");
  EXPECT_TRUE(disk::REPORTED.is_set());
  // The flag is set by now, so this call adds nothing; the checks below find the earlier call's
  // 1234 MB and not 1.
  disk::report_low_disk({"Photos", 1'000'000}, "turn");
  auto reports = s.of_kind("turn_failed");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].message, "a drive Lightroom's previews need is almost full");
  EXPECT_EQ(reports[0].context.at("code"), "disk_full");
  // 1'234'567'890 bytes divided by a million, with the rest cut off.
  EXPECT_EQ(reports[0].context.at("free_mb"), 1234);
  EXPECT_EQ(reports[0].context.at("phase"), "turn");
  // The drive's name is the user's own wording and must not appear anywhere in the report.
  EXPECT_EQ(reports[0].to_json().find("Photos"), std::string::npos);

  tandel_core::editor::report_partial_settings(12, "WB+T", 3, "partial");
  // Differs only in the number of reads, and the 3 checked below shows that the first call's
  // report is the one kept.
  tandel_core::editor::report_partial_settings(12, "WB+T", 4, "partial");
  auto partial = s.of_kind("partial_settings");
  ASSERT_EQ(partial.size(), 1u);
  EXPECT_EQ(partial[0].message, "develop.get gave settings without white balance (12 keys, WB+T); 3 reads, partial");
  EXPECT_EQ(partial[0].context.at("keys"), 12);
  EXPECT_EQ(partial[0].context.at("consecutive"), 3);
}

// Adds nothing to BridgeTest but a suite name for this file's bridge test.
class LowDiskBridgeTest : public BridgeTest {};

TEST_F(LowDiskBridgeTest, TheBridgeLooksAtItsFoldersAndForgets) {
  auto b = make();
  // The real drives of this machine: whatever they hold, asking twice gives the same.
  const auto first = b.low_disk();
  EXPECT_EQ(b.low_disk(), first);
  // A fresh look at real drives may give another answer, so the result after this is not compared.
  b.forget_low_disk();
  (void)b.low_disk();
}

}  // namespace
}  // namespace bridge_tests
