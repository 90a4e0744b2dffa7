// Settings writes and failed commands as the error reports they file.
#include <gtest/gtest.h>

#include "parvel_ui/reports/filing.hpp"
#include "tandel_reports/queue.hpp"
#include "tandel_reports/reporter.hpp"
#include "tandel_reports/time.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace parvel_ui::reports {
namespace {

// Opens the queue by folder, so a test must pass the same folder it gave its ScopedReporter.
std::vector<tandel_reports::Report> filed_reports(const std::filesystem::path& support) {
  return tandel_reports::queue::Queue::in_support(support).pending(tandel_reports::time::now());
}

TEST(SettingsWrite, WritesTheFileWholeAndFilesNothing) {
  tandel_testing::TempDir dir;
  tandel_reports::reporter::ScopedReporter reporter(dir.path());
  ASSERT_TRUE(write_settings(dir / "dock.json", R"({"docked":true})"));
  EXPECT_EQ(tandel_testing::read_file(dir / "dock.json"), R"({"docked":true})");
  // The second text is shorter on purpose: overwriting in place without truncating would leave the
  // tail of the first.
  ASSERT_TRUE(write_settings(dir / "dock.json", "{}"));
  EXPECT_EQ(tandel_testing::read_file(dir / "dock.json"), "{}");
  EXPECT_TRUE(filed_reports(dir.path()).empty());
}

TEST(SettingsWrite, EachFailingFileNameIsReportedOnce) {
  tandel_testing::TempDir dir;
  tandel_reports::reporter::ScopedReporter reporter(dir.path());
  // This folder is never created, so every write below it fails with ENOENT.
  const auto missing = dir / "gone";
  const auto first = write_settings(missing / "dock.json", "{}");
  ASSERT_FALSE(first);
  EXPECT_EQ(first.error().raw, ENOENT);
  // The repeated name still returns its error but adds no report, while update.json is a new name
  // and gets its own: three failures, two reports.
  EXPECT_FALSE(write_settings(missing / "dock.json", "{}"));
  EXPECT_FALSE(write_settings(missing / "update.json", "{}"));

  auto filed = filed_reports(dir.path());
  ASSERT_EQ(filed.size(), 2u);
  // Sorting by message puts dock.json before update.json, so the checks do not depend on the
  // queue's order.
  std::sort(filed.begin(), filed.end(), [](const auto& a, const auto& b) { return a.message < b.message; });
  EXPECT_EQ(filed[0].kind, "write_failed");
  EXPECT_TRUE(filed[0].message.starts_with("dock.json could not be written: ")) << filed[0].message;
  EXPECT_TRUE(filed[1].message.starts_with("update.json could not be written: ")) << filed[1].message;
  EXPECT_EQ(filed[0].context.at("phase"), "settings");
  EXPECT_EQ(filed[0].context.at("errno"), ENOENT);
}

TEST(SettingsWrite, NoReporterFilesNothingAndStillReturnsTheError) {
  tandel_testing::TempDir dir;
  // No reporter is alive yet, so the error can only be seen in the returned value.
  EXPECT_FALSE(write_settings(dir / "gone" / "start.json", "{}"));
  {
    // Reported once a reporter runs: the earlier failure did not use up the name.
    tandel_reports::reporter::ScopedReporter reporter(dir.path());
    EXPECT_FALSE(write_settings(dir / "gone" / "start.json", "{}"));
    EXPECT_EQ(filed_reports(dir.path()).size(), 1u);
  }
}

TEST(CommandFailed, FilesOnlyWhatIsWorthReporting) {
  tandel_testing::TempDir dir;
  tandel_reports::reporter::ScopedReporter reporter(dir.path());
  tandel_core::failure::Failure worth;
  worth.detail = "the plug-in answered with nonsense";
  worth.kind = tandel_core::failure::FailureKind::Other;
  // Checked first so that a missing report below points to `command_failed` and not to the failure
  // chosen here.
  ASSERT_TRUE(worth.reportable());
  command_failed("snapshot", worth);
  // This failure is dropped by the `reportable` check; were it filed too, the queue would hold two
  // reports.
  command_failed("strength", tandel_core::failure::Failure::no_photo_open());

  const auto filed = filed_reports(dir.path());
  // Stops the test on a wrong count, since the lines below index the first report.
  ASSERT_EQ(filed.size(), 1u);
  EXPECT_EQ(filed[0].kind, "turn_failed");
  EXPECT_EQ(filed[0].message, "the plug-in answered with nonsense");
  EXPECT_EQ(filed[0].context.at("phase"), "snapshot");
}

}  // namespace
}  // namespace parvel_ui::reports
