/*
 * Checks the update status record: its JSON text, its forgiving reader, its counters and the file
 * it is kept in. Writing is exact, down to field order and final newline, while reading turns what
 * it can't use into defaults instead of failing. The record methods keep the failure count and
 * times that fallback_due later weighs. The file test needs a real directory, since it looks at
 * permissions, leftover temporary files and their ages.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <fstream>

#include "tandel_testing/temp_dir.hpp"
#include "tandel_update/status.hpp"

namespace {

namespace st = tandel_update::status;
using tandel_update::manifest::Channel;
using tandel_update::version::Version;

TEST(Status, ExactFileForms) {
  // Unset fields are written as null, but unset serials are left out, giving {}. low_disk_since is
  // absent altogether until it has a value.
  EXPECT_EQ(st::Status{}.to_json(), R"({
  "window_version": null,
  "plugin_version": null,
  "highest_serial": {},
  "channel": "stable",
  "last_check": null,
  "last_result": null,
  "last_detail": null,
  "failing_since": null,
  "consecutive_failures": 0,
  "staged_version": null,
  "updater_version": null
}
)");
  st::Status s;
  s.window_version = Version{1, 11, 3};
  s.highest_serial.canary = 9;
  s.highest_serial.stable = 4;
  s.channel = Channel::Canary;
  s.last_check = 1700000000;
  s.last_result = st::Outcome::unsigned_;
  s.last_detail = "a \"quoted\" détail";
  s.consecutive_failures = 2;
  s.low_disk_since = 5;
  EXPECT_EQ(s.to_json(), R"({
  "window_version": "1.11.3",
  "plugin_version": null,
  "highest_serial": {
    "stable": 4,
    "canary": 9
  },
  "channel": "canary",
  "last_check": 1700000000,
  "last_result": "unsigned",
  "last_detail": "a \"quoted\" détail",
  "failing_since": null,
  "consecutive_failures": 2,
  "staged_version": null,
  "updater_version": null,
  "low_disk_since": 5
}
)");
  // Reading back what was written must lose nothing, the optional low_disk_since included.
  EXPECT_EQ(st::Status::from_json(s.to_json()), s);
}

// One bad field costs only that field; text that is no JSON object gives a whole default record.
TEST(Status, TolerantReading) {
  struct Row {
    const char* text;
    std::function<bool(const st::Status&)> check;
  };
  // Of a repeated key the last one wins. 4294967296 is one more than 32 bits hold, so it reads as
  // 0 failures, not as a wrapped or clamped number. In highest_serial one value of a wrong type
  // drops both serials, so the good canary 9 goes too, while null just means unset and an unknown
  // name is passed over.
  const Row rows[] = {
      {"null", [](const st::Status& s) { return s == st::Status{}; }},
      {"not json", [](const st::Status& s) { return s == st::Status{}; }},
      {R"({"channel":"beta"})", [](const st::Status& s) { return s.channel == Channel::Stable; }},
      {R"({"channel":"stable","channel":"canary"})", [](const st::Status& s) { return s.channel == Channel::Canary; }},
      {R"({"consecutive_failures":-1})", [](const st::Status& s) { return s.consecutive_failures == 0; }},
      {R"({"consecutive_failures":4294967296})", [](const st::Status& s) { return s.consecutive_failures == 0; }},
      {R"({"last_result":"Failed"})", [](const st::Status& s) { return !s.last_result; }},
      {R"({"last_result":"os_too_old"})", [](const st::Status& s) { return s.last_result == st::Outcome::os_too_old; }},
      {R"({"highest_serial":"5"})", [](const st::Status& s) { return s.highest_serial == st::Serials{}; }},
      {R"({"highest_serial":5})", [](const st::Status& s) { return s.highest_serial == st::Serials{}; }},
      {R"({"highest_serial":{"stable":"3","canary":9}})", [](const st::Status& s) { return s.highest_serial == st::Serials{}; }},
      {R"({"highest_serial":{"stable":null,"canary":9,"x":1}})",
       [](const st::Status& s) { return s.highest_serial == st::Serials{{}, 9}; }},
      {R"({"window_version":"1.2","staged_version":"1.2.3","last_check":-5,"last_detail":3})",
       [](const st::Status& s) {
         // Three bad fields around a good one: staged_version must survive its neighbours.
         return !s.window_version && s.staged_version == Version{1, 2, 3} && !s.last_check && !s.last_detail;
       }},
  };
  for (const auto& row : rows) EXPECT_TRUE(row.check(st::Status::from_json(row.text))) << row.text;
  // Unset serials stay out when written back.
  const auto back = st::Status::from_json(R"({"highest_serial":{"stable":null,"canary":9}})").to_json();
  EXPECT_NE(back.find("\"highest_serial\": {\n    \"canary\": 9\n  },"), std::string::npos) << back;
}

TEST(Status, RecordsAndSerials) {
  st::Status s;
  EXPECT_EQ(s.record_failure(100, "x"), 1u);
  EXPECT_EQ(s.failing_since, 100u);
  EXPECT_EQ(s.last_check, 100u);
  EXPECT_EQ(s.last_result, st::Outcome::failed);
  // The second failure raises the count but keeps failing_since at 100, the start of the run of
  // failures.
  EXPECT_EQ(s.record_failure(200, "y"), 2u);
  EXPECT_EQ(s.failing_since, 100u);
  // A success ends the run: count back to 0 and failing_since unset.
  s.record_success(300, st::Outcome::installed, "ok");
  EXPECT_EQ(s.consecutive_failures, 0u);
  EXPECT_FALSE(s.failing_since);
  // At the top the count must stay put; adding 1 would wrap it to 0 and look like no failure at
  // all.
  s.consecutive_failures = UINT32_MAX;
  s.failing_since = 1;
  EXPECT_EQ(s.record_failure(400, "z"), UINT32_MAX);

  // Stable has seen 9, canary nothing. accept returns the highest serial after the call, so a
  // stable 5 leaves 9, and canary starts at 5 on its own.
  st::Serials serials{9, {}};
  EXPECT_EQ(serials.accept(Channel::Stable, 5), 9u);
  EXPECT_EQ(serials.accept(Channel::Canary, 5), 5u);
  EXPECT_EQ(serials.canary, 5u);
}

TEST(Status, FallbackDue) {
  st::Status s;
  // Without any recorded check the fallback is due at once.
  EXPECT_TRUE(s.fallback_due(1000));
  s.last_check = 1000;
  // The limit itself is not yet due; one second past it is.
  EXPECT_FALSE(s.fallback_due(1000 + 259200));
  EXPECT_TRUE(s.fallback_due(1000 + 259201));
  // The last check, at 1000, is only 258201 seconds back, under the limit, so this is due through
  // the failures alone: they began at 0, 259201 seconds ago. Here 0 is a real time, not an unset
  // one.
  s.consecutive_failures = 3;
  s.failing_since = 0;
  EXPECT_TRUE(s.fallback_due(259201));
  s.consecutive_failures = 0;
  // failing_since is still set, but without counted failures it has no weight.
  EXPECT_FALSE(s.fallback_due(259201));
}

TEST(Status, FilesWrittenReadAndSwept) {
  tandel_testing::TempDir dir;
  const auto path = dir.path() / "status.json";
  EXPECT_EQ(st::Status::read(path), st::Status{});
  st::Status s;
  s.highest_serial.stable = 3;
  ::umask(077);
  // Under this umask a newly created file would lose its group and other bits. The 0644 expected
  // below shows that the mode is set whatever the umask.
  ASSERT_TRUE(s.write_atomic(path));
  ::umask(022);
  EXPECT_EQ(st::Status::read(path), s);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  // Just status.json may remain; a temporary file left by the write would make it 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  const auto now = std::chrono::system_clock::now();
  // Files get their age from the file clock, as last_write_time demands, while the sweep is given
  // system time. now was taken slightly earlier, so the ages seen are a little under those asked
  // for; a second on either side of 600 leaves room for that.
  auto make = [&](const std::string& name, int age) {
    const auto p = dir.path() / name;
    std::ofstream(p) << "x";
    std::filesystem::last_write_time(p, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(age));
    return p;
  };
  const auto old = make(".status.json.1.2.3.tmp", 601);
  const auto young = make(".status.json.1.2.4.tmp", 599);
  const auto other = make(".other.json.1.2.3.tmp", 601);
  std::filesystem::create_directory(dir.path() / ".status.json.1.2.5.tmp");
  // The link points at a file old enough to go, but must be spared itself.
  std::filesystem::create_symlink(old, dir.path() / ".status.json.1.2.6.tmp");
  // Counts what was removed: just the old file with the right name.
  EXPECT_EQ(st::Status::sweep_leftovers(path, now), 1u);
  EXPECT_FALSE(std::filesystem::exists(old));
  EXPECT_TRUE(std::filesystem::exists(young));
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / ".status.json.1.2.5.tmp"));
  // is_symlink looks at the link itself, so it holds although the target is gone by now.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / ".status.json.1.2.6.tmp"));
}

}  // namespace
