#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_reports/queue.hpp"
#include "tandel_reports/reporter.hpp"
#include "tandel_reports/setting.hpp"
#include "tandel_reports/system.hpp"
#include "tandel_reports/time.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace fs = std::filesystem;
namespace reporter = tandel_reports::reporter;
namespace setting = tandel_reports::setting;
namespace system_ = tandel_reports::system;
namespace time_ = tandel_reports::time;
using reporter::Reporter;
using tandel_reports::Report;
using tandel_reports::queue::AddOutcome;
using tandel_reports::queue::Queue;
using tandel_testing::EnvGuard;
using tandel_testing::read_file;
using tandel_testing::TempDir;
using tandel_testing::write_file;

namespace {

const std::uint64_t late = *time_::parse("2024-05-01T23:59:00Z");

struct Fixture {
  TempDir tmp;
  EnvGuard home{"HOME", tmp.path().c_str()};
  EnvGuard reports{"ZIV_TANDEL_REPORTS", std::nullopt};
  Reporter r{tmp.path(), "window", "1.11.3", "prod"};
  std::vector<Report> pending(std::uint64_t now = late + 86400) { return Queue::in_support(tmp.path()).pending(now); }
};

}  // namespace

TEST(Reporter, RepeatsWithinAMinuteAreCountedIntoTheNextReport) {
  Fixture f;
  EXPECT_EQ(f.r.report_at("turn_failed", "read 3 photos", {}, late), AddOutcome::Written);
  EXPECT_EQ(f.r.report_at("turn_failed", "read 4 photos", {}, late + 30), std::nullopt);
  EXPECT_EQ(f.r.report_at("turn_failed", "read 5 photos", {}, late + 59), std::nullopt);
  ASSERT_EQ(f.pending().size(), 1u);
  EXPECT_EQ(f.pending()[0].count, 1u);
  // 60 s after the first, past midnight UTC: a second file standing for three.
  EXPECT_EQ(f.r.report_at("turn_failed", "read 6 photos", {}, late + 60), AddOutcome::Written);
  const auto all = f.pending();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].count, 3u);
  EXPECT_EQ(all[1].message, "read 6 photos");
  // The same day: the queue merges what the rate limit let through.
  EXPECT_EQ(f.r.report_at("turn_failed", "read 7 photos", {}, late + 120), AddOutcome::Merged);
}

TEST(Reporter, RateKeys) {
  Fixture f;
  const std::uint64_t t = late;
  EXPECT_TRUE(f.r.admit("turn_failed", "a 1", std::nullopt, t).first);
  EXPECT_FALSE(f.r.admit("turn_failed", "a 2", std::nullopt, t).first);     // numbers fold
  EXPECT_TRUE(f.r.admit("plugin_error", "a 1", std::nullopt, t).first);     // kinds never share
  EXPECT_TRUE(f.r.admit("panic", "p", std::string_view("x.cpp:1"), t).first);
  EXPECT_TRUE(f.r.admit("panic", "p", std::string_view("x.cpp:2"), t).first);
  EXPECT_FALSE(f.r.admit("panic", "p", std::string_view("x.cpp:2"), t + 1).first);
  // Only a panic's location counts.
  EXPECT_EQ(f.r.report_at("write_failed", "w", {{"location", "a.cpp:1"}}, t), AddOutcome::Written);
  EXPECT_EQ(f.r.report_at("write_failed", "w", {{"location", "b.cpp:1"}}, t), std::nullopt);
  EXPECT_EQ(f.r.report_at("panic", "w", {{"location", "a.cpp:1"}}, t), AddOutcome::Written);
  EXPECT_EQ(f.r.report_at("panic", "w", {{"location", "b.cpp:1"}}, t), AddOutcome::Written);

  // The clock going back admits and restarts the window.
  EXPECT_EQ(f.r.admit("turn_failed", "a 3", std::nullopt, t - 10), (std::pair<bool, std::uint32_t>{true, 2}));
  EXPECT_FALSE(f.r.admit("turn_failed", "a 3", std::nullopt, t + 49).first);

  // The 257th key clears the map: an old key is admitted again at once.
  for (int i = 0; i < 260; ++i) f.r.admit("turn_failed", "k" + std::string(1 + i / 26, char('a' + i % 26)), std::nullopt, t);
  EXPECT_EQ(f.r.admit("turn_failed", "a 4", std::nullopt, t + 1), (std::pair<bool, std::uint32_t>{true, 1}));
}

TEST(Reporter, AmbientValuesAreCarriedAndCleared) {
  Fixture f;
  reporter::ambient("code", "E42");
  reporter::ambient("token", "never");  // not an allowed key
  f.r.report_at("plugin_error", "one", {}, late);
  f.r.report_at("plugin_error", "two", {{"code", "OWN"}, {"size", 7}}, late);
  reporter::ambient("code", std::nullopt);
  f.r.report_at("plugin_error", "three", {}, late);
  const auto all = f.pending(late);
  ASSERT_EQ(all.size(), 3u);
  std::map<std::string, const Report*> by;
  for (const auto& r : all) by[r.message] = &r;
  EXPECT_EQ(by["one"]->context.at("code"), "E42");
  EXPECT_EQ(by["one"]->context.count("token"), 0u);
  EXPECT_EQ(by["two"]->context.at("code"), "OWN");
  EXPECT_EQ(by["two"]->context.at("size"), 7);
  EXPECT_TRUE(by["three"]->context.empty());
}

TEST(Reporter, FailuresAreALineOnStandardError) {
  Fixture f;
  testing::internal::CaptureStderr();
  EXPECT_EQ(f.r.report_at("disk_full", "m", {}, late), std::nullopt);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tandel-reports: a disk_full report was not queued: a report's kind is not of the server's shape\n");
  // Nothing is installed in this test process.
  EXPECT_EQ(reporter::global(), nullptr);
  EXPECT_EQ(reporter::report("turn_failed", "m"), std::nullopt);
}

// Each guard gives the process a reporter of its own, with fresh rate limits,
// ambient values and once-flags, and gives back what it found.
TEST(ScopedReporter, ReplacesTheProcessReporterForItsLife) {
  EnvGuard reports{"ZIV_TANDEL_REPORTS", std::nullopt};
  Reporter* const before = reporter::global();
  static reporter::OnceFlag once;
  const auto once_report = [] {
    reporter::report_once(once, [] { return reporter::report("plugin_error", "once a process"); });
  };
  reporter::ambient("code", "OUTER");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    TempDir tmp;
    EnvGuard home{"HOME", tmp.path().c_str()};
    {
      reporter::ScopedReporter scoped(tmp.path());
      EXPECT_EQ(reporter::global(), &scoped.reporter());
      EXPECT_FALSE(reporter::init(std::make_unique<Reporter>(tmp.path(), "window", "1.11.3", "prod")));
      // The same report each round: a rate limit kept from the last guard would hold it back.
      EXPECT_EQ(reporter::report("turn_failed", "read 3 photos"), AddOutcome::Written);
      EXPECT_EQ(reporter::report("turn_failed", "read 4 photos"), std::nullopt);
      EXPECT_FALSE(once.is_set());
      once_report();
      EXPECT_TRUE(once.is_set());
      once_report();
      {
        TempDir inner_tmp;
        reporter::ScopedReporter inner(inner_tmp.path());
        EXPECT_EQ(reporter::report("turn_failed", "read 5 photos"), AddOutcome::Written);
        EXPECT_EQ(Queue::in_support(inner_tmp.path()).pending(time_::now()).size(), 1u);
      }
      EXPECT_EQ(reporter::global(), &scoped.reporter());
      const auto all = Queue::in_support(tmp.path()).pending(time_::now());
      ASSERT_EQ(all.size(), 2u);
      std::map<std::string, const Report*> by;
      for (const auto& r : all) by[r.kind] = &r;
      EXPECT_EQ(by["plugin_error"]->message, "once a process");
      EXPECT_EQ(by["plugin_error"]->context.count("code"), 0u);  // the outer ambient value stays out
    }
    EXPECT_EQ(reporter::global(), before);
    EXPECT_FALSE(once.is_set());
  }
  reporter::ambient("code", std::nullopt);
}

TEST(Reporter, ReportsCarryTheSystemFactsAndScrubTheHome) {
  Fixture f;
  f.r.report_at("write_failed", "could not write " + f.tmp.path().string() + "/x.json", {}, late);
  const auto all = f.pending(late);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].message, "could not write ~/x.json");
  EXPECT_EQ(all[0].source, "window");
  EXPECT_EQ(all[0].source_version, "1.11.3");
  EXPECT_EQ(all[0].env, "prod");
  EXPECT_EQ(all[0].arch, system_::arch());
  EXPECT_FALSE(all[0].os.empty());
}

TEST(ReportSetting, EnvironmentOverStoredFile) {
  TempDir tmp;
  ASSERT_TRUE(setting::store(tmp.path(), true));
  EXPECT_EQ(read_file(tmp / "reports.json"), "{\"send\":true}\n");
  {
    EnvGuard off("ZIV_TANDEL_REPORTS", " OFF ");
    EXPECT_FALSE(setting::enabled(tmp.path()));
  }
  {
    EnvGuard yes("ZIV_TANDEL_REPORTS", "yes");
    write_file(tmp / "reports.json", "{\"send\":false}");
    EXPECT_FALSE(setting::enabled(tmp.path()));
    EnvGuard on("ZIV_TANDEL_REPORTS", "On");
    EXPECT_TRUE(setting::enabled(tmp.path()));
  }
  const std::pair<std::optional<std::string_view>, std::optional<bool>> env_cases[] = {
      {std::nullopt, std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt}, {"off", false},
      {"\toN\n", true},            {"0", std::nullopt}, {"offline", std::nullopt}};
  for (const auto& [in, want] : env_cases) EXPECT_EQ(setting::from_env(in), want) << in.value_or("<none>");

  const std::pair<std::string, bool> stored_cases[] = {
      {R"({"send":false,"extra":1})", false}, {"{}", true}, {R"({"send":"no"})", true},
      {"not json", true},                     {"[]", true}, {R"({"send":true})", true}};
  for (const auto& [text, want] : stored_cases) {
    write_file(tmp / "reports.json", text);
    EXPECT_EQ(setting::stored(tmp.path()), want) << text;
  }
  fs::remove(tmp / "reports.json");
  EXPECT_TRUE(setting::stored(tmp.path()));
}

TEST(ReportSetting, SwitchingOffEmptiesTheQueue) {
  Fixture f;
  ASSERT_EQ(f.r.report_at("turn_failed", "before", {}, late), AddOutcome::Written);
  ASSERT_TRUE(setting::store(f.tmp.path(), true));
  EXPECT_TRUE(fs::exists(f.tmp / "reports"));  // switching on leaves the queue alone
  ASSERT_TRUE(setting::store(f.tmp.path(), false));
  EXPECT_FALSE(fs::exists(f.tmp / "reports"));
  EXPECT_EQ(read_file(f.tmp / "reports.json"), "{\"send\":false}\n");

  // Off: nothing is queued, and a queue that appears is removed on the next report.
  fs::create_directories(f.tmp / "reports");
  EXPECT_EQ(f.r.report_at("turn_failed", "while off", {}, late), std::nullopt);
  EXPECT_FALSE(fs::exists(f.tmp / "reports"));
  EnvGuard on("ZIV_TANDEL_REPORTS", "on");
  EXPECT_EQ(f.r.report_at("turn_failed", "env on", {}, late), AddOutcome::Written);
}

TEST(SystemFacts, VersionTextsAndHome) {
  const std::string plist_head = "<?xml version=\"1.0\"?>\n<plist><dict>\n<key>ProductName</key><string>macOS</string>\n";
  const auto plist = [&](std::string version) {
    return plist_head + "<key>ProductVersion</key>\n\t<string>" + version + "</string>\n</dict></plist>";
  };
  EXPECT_EQ(system_::product_version(plist("14.5")), "14.5");
  EXPECT_EQ(system_::product_version(plist(" 14.5\n")), "14.5");
  EXPECT_EQ(system_::product_version(plist("14.5 beta")), std::nullopt);
  EXPECT_EQ(system_::product_version(plist("")), std::nullopt);
  EXPECT_EQ(system_::product_version(plist(std::string(17, '1'))), std::nullopt);
  EXPECT_EQ(system_::product_version(plist_head), std::nullopt);

  EXPECT_EQ(system_::os_release_name("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
            "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(system_::os_release_name("NAME='Alpine Linux'\nVERSION_ID=3.19.1\nPRETTY_NAME=\n"), "Alpine Linux 3.19.1");
  EXPECT_EQ(system_::os_release_name("ID=x\n"), std::nullopt);

  for (const auto& [value, want] : std::vector<std::pair<const char*, std::optional<std::string>>>{
           {"/", std::nullopt}, {"a", std::nullopt}, {" / ", std::nullopt}, {"/home/ann", "/home/ann"}}) {
    EnvGuard home("HOME", value);
    EXPECT_EQ(system_::home(), want) << value;
  }
  EnvGuard none("HOME", std::nullopt);
  EXPECT_EQ(system_::home(), std::nullopt);
}
