// update.json: lenient reading field by field, the fixed written order,
// read-modify-write keeping the others' fields, the relaunch record taken once
// within ten minutes, the dismissed version and the forced check switch.
#include <gtest/gtest.h>

#include "parvel_ui/updates.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace ud = parvel_ui::updates;
using tandel_testing::TempDir;

// Checks the update state kept in one JSON file, both by parsing text directly and by saving into
// temporary folders. Parsing tests compare whole UpdateFile values, while several save tests
// compare the file's exact bytes, so spacing and the final newline count too. save_dismissed,
// save_relaunch and take_relaunch work on the same file, and the tests call them one after another
// to see what survives. Times are passed in as seconds based on this constant, so the ten-minute
// limit is tested without waiting.
constexpr std::uint64_t kNow = 1'800'000'000;

TEST(UpdateFileRead, FieldsOfTheWrongTypeAreAbsent) {
  struct ReadCase {
    const char* text;
    ud::UpdateFile want;
  };
  ud::UpdateFile full;
  full.dismissed = "1.12.0";
  full.handoff_version = "1.12.1";
  full.handoff_at = 1700000000;
  // The largest 32-bit unsigned value must survive reading and writing. One more, 4294967296 in
  // the second case, has to read as absent and not wrap round to 0.
  full.handoff_failures = 4294967295u;
  full.handoff_counted = true;
  full.relaunch_at = 1700000100;
  full.relaunch_collapsed = false;
  full.relaunch_background = true;
  full.relaunch_at_start = false;
  // The cases with a bad field also carry this valid one, which shows that a wrong type costs only
  // its own field and not the rest of the object.
  ud::UpdateFile only_version;
  only_version.handoff_version = "1.12.1";
  // The first case lists its keys in the reverse of the written order and adds an unknown one. The
  // last four are an array, nothing at all, an unclosed object and a bare string: without a whole
  // object, the result is a default UpdateFile.
  const ReadCase cases[] = {
      {R"({"relaunch_at_start":false,"relaunch_background":true,"relaunch_collapsed":false,"relaunch_at":1700000100,)"
       R"("handoff_counted":true,"handoff_failures":4294967295,"handoff_at":1700000000,"handoff_version":"1.12.1",)"
       R"("dismissed":"1.12.0","later":[1]})",
       full},
      {R"({"handoff_failures":4294967296,"handoff_version":"1.12.1"})", only_version},
      {R"({"handoff_failures":-1,"handoff_at":1.5,"handoff_counted":"true","dismissed":12,"handoff_version":"1.12.1"})",
       only_version},
      {R"({"relaunch_at":-5,"relaunch_collapsed":null,"handoff_version":"1.12.1"})", only_version},
      {"[]", {}},
      {"", {}},
      {R"({"dismissed":"1.12.0")", {}},
      {"\"text\"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ud::UpdateFile::from_text(c.text), c.want);
  }
  // Written back in the fixed order, compact, and without the stranger.
  EXPECT_EQ(full.to_text(),
            R"({"dismissed":"1.12.0","handoff_version":"1.12.1","handoff_at":1700000000,"handoff_failures":4294967295,)"
            R"("handoff_counted":true,"relaunch_at":1700000100,"relaunch_collapsed":false,"relaunch_background":true,)"
            R"("relaunch_at_start":false})"
            "\n");
  // Absent fields are left out altogether and not written as null.
  EXPECT_EQ(ud::UpdateFile{}.to_text(), "{}\n");
}

TEST(UpdateFileRead, MissingOrDamagedFileIsEmpty) {
  TempDir dir;
  EXPECT_EQ(ud::UpdateFile::load(dir.path()), ud::UpdateFile{});
  // The text breaks off inside a string, so there is nothing to keep from it.
  tandel_testing::write_file(dir / "update.json", "{\"dismissed\":\"1.");
  EXPECT_EQ(ud::UpdateFile::load(dir.path()), ud::UpdateFile{});
  // The next save writes a fresh file.
  ASSERT_TRUE(ud::save_dismissed(dir.path(), "1.13.0").has_value());
  EXPECT_EQ(tandel_testing::read_file(dir / "update.json"), "{\"dismissed\":\"1.13.0\"}\n");
}

TEST(UpdateFileRelaunch, TakenOnceWithinTenMinutes) {
  struct AgeCase {
    std::int64_t age;  // seconds since the record, negative: in the future
    bool taken;
  };
  // The limit is inclusive: 600 seconds is still taken, 601 is not. A record one second in the
  // future is refused as well.
  const AgeCase cases[] = {{0, true}, {600, true}, {601, false}, {-1, false}, {86400, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age);
    TempDir dir;
    // Saved first so that the byte comparison below shows two things: the relaunch fields are gone
    // and this one is not.
    ASSERT_TRUE(ud::save_dismissed(dir.path(), "1.12.0").has_value());
    ASSERT_TRUE(ud::save_relaunch(dir.path(), ud::Relaunch{true, false, true}, kNow).has_value());
    auto taken = ud::take_relaunch(dir.path(), kNow + c.age);
    if (c.taken) EXPECT_EQ(taken, (ud::RelaunchState{true, false, true}));
    else EXPECT_FALSE(taken.has_value());
    // Cleared either way, and the dismissed version kept.
    EXPECT_EQ(tandel_testing::read_file(dir / "update.json"), "{\"dismissed\":\"1.12.0\"}\n");
    // Even where the first call returned the record, a second call at the same moment finds none.
    EXPECT_FALSE(ud::take_relaunch(dir.path(), kNow + c.age).has_value());
  }
}

TEST(UpdateFileRelaunch, AbsentFlagsReadFalseAndNoRecordWritesNothing) {
  TempDir dir;
  EXPECT_FALSE(ud::take_relaunch(dir.path(), kNow).has_value());
  // Taking from an empty folder must not leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "update.json"));
  // The time equals kNow, so the record is 5 seconds old and valid. One flag has the wrong type
  // and two are missing; all three read as false without spoiling the record.
  tandel_testing::write_file(dir / "update.json", R"({"relaunch_at":1800000000,"relaunch_background":"yes"})");
  EXPECT_EQ(ud::take_relaunch(dir.path(), kNow + 5), (ud::RelaunchState{false, false, false}));
}

TEST(UpdateFileRelaunch, SaveKeepsTheHandOffRecord) {
  TempDir dir;
  // Neither folder level exists yet.
  const auto support = dir / "new" / "support";
  ud::UpdateFile file;
  file.handoff_version = "1.12.0";
  file.handoff_at = kNow;
  ASSERT_TRUE(file.save(support).has_value());  // makes the folders
  // The later save has to load the file and change only the relaunch fields; writing a fresh one
  // would lose the hand-off version and time.
  ASSERT_TRUE(ud::save_relaunch(support, ud::Relaunch{false, true, false}, kNow + 1).has_value());
  auto back = ud::UpdateFile::load(support);
  EXPECT_EQ(back.handoff_version, "1.12.0");
  EXPECT_EQ(back.handoff_at, kNow);
  EXPECT_EQ(back.relaunch_at, kNow + 1);
  EXPECT_EQ(back.relaunch_background, true);
}

TEST(UpdateFileDismissed, OnlyThreePartVersions) {
  struct DismissedCase {
    const char* stored;
    std::optional<std::string> loaded;
  };
  const DismissedCase cases[] = {
      {"1.12.0", "1.12.0"}, {"1.12", std::nullopt}, {"1.12.0.1", std::nullopt}, {"one.two.three", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    TempDir dir;
    // Saving succeeds for malformed versions too; the three-part check shows only when the value
    // is loaded.
    ASSERT_TRUE(ud::save_dismissed(dir.path(), c.stored).has_value());
    EXPECT_EQ(ud::load_dismissed(dir.path()), c.loaded);
  }
}

TEST(UpdateFileSave, FailureIsReturned) {
  TempDir dir;
  // A regular file stands where a parent folder is needed, so the folders cannot be made.
  tandel_testing::write_file(dir / "plain", "x");
  EXPECT_FALSE(ud::save_dismissed(dir / "plain" / "support", "1.12.0").has_value());
  // Here the target name is itself a folder with something in it, so no file can take its place.
  std::filesystem::create_directories(dir / "s" / "update.json" / "x");
  EXPECT_FALSE(ud::save_relaunch(dir / "s", ud::Relaunch{}, kNow).has_value());
}

TEST(UpdateForced, OnOffOrNothing) {
  struct ForcedCase {
    std::optional<std::string_view> value;
    std::optional<bool> want;
  };
  // Case and surrounding white space are ignored, but a space inside the word is not: "o n" gives
  // no answer, just like an unset value.
  const ForcedCase cases[] = {{std::nullopt, std::nullopt}, {"on", true},         {" On ", true},
                              {"OFF", false},               {"\toff\n", false},   {"", std::nullopt},
                              {"yes", std::nullopt},        {"o n", std::nullopt}, {"1", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ud::forced_by(c.value), c.want) << c.value.value_or("(none)");
  // The same reading rules apply when the value comes from the environment variable.
  tandel_testing::EnvGuard env("ZIV_TANDEL_UPDATE_CHECK", " On ");
  EXPECT_EQ(ud::forced(), true);
}

}  // namespace
