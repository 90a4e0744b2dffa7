#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "tandel_base/json.hpp"
#include "tandel_reports/queue.hpp"
#include "tandel_reports/reporter.hpp"
#include "tandel_reports/settings_file.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace reporter = tandel_reports::reporter;
using tandel_reports::queue::Queue;
using tandel_testing::EnvGuard;
using tandel_testing::read_file;
using tandel_testing::TempDir;

TEST(WriteSettings, WritesTheBytesAndLeavesNoTemporaryFile) {
  TempDir tmp;
  ASSERT_TRUE(tandel_reports::write_settings(tmp / "language.json", "{\"choice\": \"de\"}\n"));
  ASSERT_TRUE(tandel_reports::write_settings(tmp / "language.json", "{}\n"));
  EXPECT_EQ(read_file(tmp / "language.json"), "{}\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 1);
}

TEST(WriteSettings, AFailureIsReturnedAndReportedOncePerFileNameAndRun) {
  TempDir tmp;
  EnvGuard home{"HOME", tmp.path().c_str()};
  EnvGuard reports{"ZIV_TANDEL_REPORTS", std::nullopt};
  const auto support = tmp / "support";
  std::filesystem::create_directories(support);
  reporter::ScopedReporter scoped(support);
  // The folder the file should go into does not exist.
  const auto missing = tmp / "gone";
  for (int i = 0; i < 3; ++i) {
    auto r = tandel_reports::write_settings(missing / "language.json", "{}\n");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().raw, ENOENT);
  }
  ASSERT_FALSE(tandel_reports::write_settings(missing / "update-settings.json", "{}\n"));

  auto pending = Queue::in_support(support).pending(static_cast<std::uint64_t>(std::time(nullptr)));
  ASSERT_EQ(pending.size(), 2u);
  std::set<std::string> messages;
  for (const auto& report : pending) {
    EXPECT_EQ(report.kind, "write_failed");
    EXPECT_EQ(report.context.at("phase"), "settings");
    EXPECT_EQ(report.context.at("errno"), ENOENT);
    messages.insert(report.message.substr(0, report.message.find(':')));
  }
  EXPECT_EQ(messages, (std::set<std::string>{"language.json could not be written", "update-settings.json could not be written"}));
}
