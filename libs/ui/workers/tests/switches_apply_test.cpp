// The update switches and the channel file: the matrix of switch changes, the
// put-back when one of the two writes fails, and lenient reading.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "parvel_ui/updater/switches.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace sw = parvel_ui::updater::switches;
using sw::ChannelRead;
using tandel_base::IoError;
using tandel_testing::TempDir;

// A channel file whose writes or removals can be made to fail.
class FlakyChannelStore final : public sw::ChannelStore {
 public:
  // Without a failure flag set, every call goes through to a real channel file, so the tests can
  // check what is on disk.
  explicit FlakyChannelStore(std::filesystem::path path) : file_(std::move(path)) {}
  ChannelRead read() const override { return file_.read(); }
  std::expected<void, IoError> write(std::string_view channel) override {
    // Counted before the failure is decided, so writes is the number of attempts. A failed attempt
    // leaves the file as it was.
    ++writes;
    if (fail_write) return std::unexpected(IoError::make(tandel_base::IoKind::storage_full, "disk full"));
    return file_.write(channel);
  }
  std::expected<void, IoError> remove() override {
    ++removes;
    if (fail_remove) return std::unexpected(IoError::make(tandel_base::IoKind::permission_denied, "denied"));
    return file_.remove();
  }
  bool fail_write = false;
  bool fail_remove = false;
  int writes = 0;
  int removes = 0;

 private:
  sw::FileChannel file_;
};

// The paths are built from dir and from support, so the order of the members matters. Nothing
// below dir is created until given() is called or the tested code writes.
struct SwitchFolders {
  TempDir dir;
  std::filesystem::path support = dir / "support";
  std::filesystem::path channel = dir / "updater-support" / "Updater" / "channel";
  std::filesystem::path settings = support / "update-settings.json";

  // An absent text leaves even the folder missing, so the tested code has to cope with creating
  // it.
  void given(std::optional<std::string> channel_text, std::optional<std::string> settings_text) const {
    if (channel_text) {
      std::filesystem::create_directories(channel.parent_path());
      tandel_testing::write_file(channel, *channel_text);
    }
    if (settings_text) {
      std::filesystem::create_directories(support);
      tandel_testing::write_file(settings, *settings_text);
    }
  }
  // No value means no file, which the tests tell apart from an empty one.
  std::optional<std::string> channel_now() const {
    if (!std::filesystem::exists(channel)) return std::nullopt;
    return tandel_testing::read_file(channel);
  }
  std::optional<std::string> settings_now() const {
    if (!std::filesystem::exists(settings)) return std::nullopt;
    return tandel_testing::read_file(settings);
  }
};

// The channel texts hold the file's exact bytes, line end included. settings_after is written
// without its line end, which the loop adds.
struct MatrixCase {
  const char* name;
  std::optional<std::string> channel_before;
  std::optional<std::string> settings_before;
  bool check;
  bool install;
  std::optional<std::string> channel_after;
  std::string settings_after;
  // In the matrix the first flag follows check, the second is true only when check and install are
  // both on, and the third follows install.
  sw::AppliedSwitches applied;
};

// The channel file names a channel only while both switches are on; otherwise it says off, and the
// settings remember what it said before. From canary with install turned off, the file becomes off
// and channel_before_off becomes canary. Turning install on again writes canary back and drops the
// memory.
TEST(SwitchesApply, MatrixOfChanges) {
  // When the file already says off, the memory is left alone, or off would replace canary as the
  // thing to return to. With no usable memory, turning on removes the file instead of guessing a
  // channel. The memory must match exactly, so Canary does not count, while an unknown word in the
  // channel file itself is taken as stable.
  const MatrixCase cases[] = {
      {"install off remembers canary", "canary\n", std::nullopt, true, false, "off\n",
       R"({"check":true,"install":false,"channel_before_off":"canary"})", {true, false, false}},
      {"install on again restores canary", "off\n", R"({"check":true,"install":false,"channel_before_off":"canary"})",
       true, true, "canary\n", R"({"check":true,"install":true})", {true, true, true}},
      {"no file: off remembers nothing", std::nullopt, std::nullopt, true, false, "off\n",
       R"({"check":true,"install":false})", {true, false, false}},
      {"no memory: on again removes the file", "off\n", R"({"check":true,"install":false})", true, true, std::nullopt,
       R"({"check":true,"install":true})", {true, true, true}},
      {"between off states the memory stays", "off\n",
       R"({"check":false,"install":true,"channel_before_off":"canary"})", false, false, "off\n",
       R"({"check":false,"install":false,"channel_before_off":"canary"})", {false, false, false}},
      {"check off shows install on", "stable\n", std::nullopt, false, true, "off\n",
       R"({"check":false,"install":true,"channel_before_off":"stable"})", {false, false, true}},
      {"both on already: only the settings", "canary\n", std::nullopt, true, true, "canary\n",
       R"({"check":true,"install":true})", {true, true, true}},
      {"a capitalised memory is not a channel", "off\n", R"({"check":false,"channel_before_off":"Canary"})", true,
       true, std::nullopt, R"({"check":true,"install":true})", {true, true, true}},
      {"a byte-order mark is skipped", "off\n", "\xEF\xBB\xBF{\"channel_before_off\":\"stable\"}", true, true,
       "stable\n", R"({"check":true,"install":true})", {true, true, true}},
      {"any other word is stable", "Stable\n", std::nullopt, true, false, "off\n",
       R"({"check":true,"install":false,"channel_before_off":"stable"})", {true, false, false}},
      {"a damaged settings file counts as none", "off\n", "{\"check\":tru", true, true, std::nullopt,
       R"({"check":true,"install":true})", {true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SwitchFolders f;
    f.given(c.channel_before, c.settings_before);
    sw::FileChannel store(f.channel);
    auto applied = sw::apply(c.check, c.install, &store, f.support);
    ASSERT_TRUE(applied.has_value()) << applied.error().text;
    EXPECT_EQ(*applied, c.applied);
    EXPECT_EQ(f.channel_now(), c.channel_after);
    EXPECT_EQ(f.settings_now(), c.settings_after + "\n");
  }
}

// Turning off saves the settings first and the channel second. When the second write fails the
// first is undone, and since there were no settings before, that means removing the file.
TEST(SwitchesApply, ChannelWriteFailureAfterFirstSaveRemovesTheSettings) {
  SwitchFolders f;
  f.given("canary\n", std::nullopt);
  FlakyChannelStore store(f.channel);
  store.fail_write = true;
  auto applied = sw::apply(true, false, &store, f.support);
  ASSERT_FALSE(applied.has_value());
  EXPECT_EQ(applied.error().text, "disk full");
  EXPECT_EQ(f.settings_now(), std::nullopt);
  EXPECT_EQ(f.channel_now(), "canary\n");
}

// As above, but with earlier settings, which have to come back byte for byte, line end included.
TEST(SwitchesApply, ChannelWriteFailurePutsTheOldSettingsBack) {
  SwitchFolders f;
  const std::string old = R"({"check":true,"install":true})";
  f.given("stable\n", old + "\n");
  FlakyChannelStore store(f.channel);
  store.fail_write = true;
  ASSERT_FALSE(sw::apply(false, true, &store, f.support).has_value());
  EXPECT_EQ(f.settings_now(), old + "\n");
  EXPECT_EQ(f.channel_now(), "stable\n");
}

// Turning on goes the other way round, channel first. With no memory that step is a removal; when
// it fails, the settings have not been touched yet.
TEST(SwitchesApply, RestoreFailureChangesNothing) {
  SwitchFolders f;
  const std::string old = R"({"check":true,"install":false})";
  f.given("off\n", old + "\n");
  FlakyChannelStore store(f.channel);
  store.fail_remove = true;
  auto applied = sw::apply(true, true, &store, f.support);
  ASSERT_FALSE(applied.has_value());
  EXPECT_EQ(applied.error().text, "denied");
  EXPECT_EQ(f.settings_now(), old + "\n");
  EXPECT_EQ(f.channel_now(), "off\n");
}

TEST(SwitchesApply, SettingsFailureAfterRestorePutsOffBack) {
  SwitchFolders f;
  f.given("off\n", std::nullopt);
  // A folder where the settings file should be: the atomic replace cannot land.
  std::filesystem::create_directories(f.settings / "blocker");
  FlakyChannelStore store(f.channel);
  auto applied = sw::apply(true, true, &store, f.support);
  ASSERT_FALSE(applied.has_value());
  // Shows that the channel file really was removed and then written again. Without this count, a
  // version that stopped before the removal would pass as well.
  EXPECT_EQ(store.removes, 1);
  EXPECT_EQ(f.channel_now(), "off\n");
}

// Both switches go off, so the settings are saved first. That save fails on the folder in its
// place, and the channel is not even tried.
TEST(SwitchesApply, SettingsFailureLeavesTheChannelAlone) {
  SwitchFolders f;
  f.given("canary\n", std::nullopt);
  std::filesystem::create_directories(f.settings / "blocker");
  FlakyChannelStore store(f.channel);
  ASSERT_FALSE(sw::apply(false, false, &store, f.support).has_value());
  EXPECT_EQ(store.writes, 0);
  EXPECT_EQ(f.channel_now(), "canary\n");
}

// A null store means there is no channel to switch. The request for install is then ignored:
// install stays false as stored and the remembered canary is kept, while check changes.
TEST(SwitchesApply, WithoutAnUpdaterOnlyCheckIsStored) {
  SwitchFolders f;
  f.given(std::nullopt, R"({"check":true,"install":false,"channel_before_off":"canary"})");
  auto applied = sw::apply(false, true, nullptr, f.support);
  ASSERT_TRUE(applied.has_value());
  EXPECT_EQ(*applied, (sw::AppliedSwitches{false, false, false}));
  EXPECT_EQ(f.settings_now(), std::string(R"({"check":false,"install":false,"channel_before_off":"canary"})") + "\n");

  SwitchFolders fresh;
  ASSERT_TRUE(sw::apply(true, false, nullptr, fresh.support).has_value());
  // Nothing was stored before, so no install key is made up from the argument.
  EXPECT_EQ(fresh.settings_now(), std::string(R"({"check":true})") + "\n");
}

// A field of the wrong type or with an unknown value is dropped by itself and the others are kept.
// Text that is not a JSON object gives no value, which differs from an object with no usable
// field: that gives empty switches.
TEST(SwitchesLoad, ReadsFieldByField) {
  struct LoadCase {
    const char* text;
    std::optional<sw::UpdateSwitches> want;
  };
  // The initialisers put the remembered channel first, then check, then install, unlike the order
  // in the file. The match is exact here too, so " stable" with its leading space is dropped.
  const LoadCase cases[] = {
      {"{}", sw::UpdateSwitches{}},
      {R"({"check":false,"install":true,"channel_before_off":"canary","other":1})",
       sw::UpdateSwitches{"canary", false, true}},
      {R"({"check":"yes","install":1,"channel_before_off":"beta"})", sw::UpdateSwitches{}},
      {R"({"check":true,"channel_before_off":" stable"})", sw::UpdateSwitches{std::nullopt, true, std::nullopt}},
      {"[true]", std::nullopt},
      {"", std::nullopt},
      {"not json", std::nullopt},
      {"\xEF\xBB\xBF{\"install\":false}", sw::UpdateSwitches{std::nullopt, std::nullopt, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(sw::from_text(c.text), c.want);
  }
  // An existing folder without a settings file reads as no value, not as an error.
  TempDir none;
  EXPECT_EQ(sw::load(none.path()), std::nullopt);
}

// Unset fields are left out of the text, and the keys follow the file's own order, not that of the
// struct.
TEST(SwitchesLoad, StoreWritesTheFixedOrder) {
  EXPECT_EQ(sw::to_text({}), "{}\n");
  EXPECT_EQ(sw::to_text(sw::UpdateSwitches{"stable", true, false}),
            std::string(R"({"check":true,"install":false,"channel_before_off":"stable"})") + "\n");
  TempDir dir;
  const auto support = dir / "a" / "b";
  // Neither a nor b exists yet; store has to create both.
  ASSERT_TRUE(sw::store(support, sw::UpdateSwitches{std::nullopt, false, std::nullopt}).has_value());
  EXPECT_EQ(sw::load(support), (sw::UpdateSwitches{std::nullopt, false, std::nullopt}));
}

// put() takes what read() returns, so an earlier state can be put back whatever it was: a channel
// is written by name, Off as the word off, and Missing by removing the file.
TEST(ChannelFile, ReadWriteRemove) {
  TempDir dir;
  sw::FileChannel file(dir / "Updater" / "channel");
  EXPECT_EQ(file.read().kind, ChannelRead::Missing);
  EXPECT_TRUE(file.remove().has_value());  // nothing there is fine
  // The Updater folder does not exist before this first write.
  ASSERT_TRUE(file.put(ChannelRead{ChannelRead::On, tandel_update::manifest::Channel::Canary}).has_value());
  EXPECT_EQ(tandel_testing::read_file(file.path()), "canary\n");
  EXPECT_EQ(file.read(), (ChannelRead{ChannelRead::On, tandel_update::manifest::Channel::Canary}));
  ASSERT_TRUE(file.put(ChannelRead{ChannelRead::Off, {}}).has_value());
  EXPECT_EQ(tandel_testing::read_file(file.path()), "off\n");
  EXPECT_EQ(file.read().kind, ChannelRead::Off);
  // A default ChannelRead is the missing state, so this removes the file.
  ASSERT_TRUE(file.put(ChannelRead{}).has_value());
  EXPECT_FALSE(std::filesystem::exists(file.path()));
  // A folder in the way cannot be removed as a file.
  std::filesystem::create_directories(file.path() / "x");
  // The folder is not empty, so removing it fails, and the failure is reported. Reading is lenient
  // and treats the same folder as no channel file.
  EXPECT_FALSE(file.remove().has_value());
  EXPECT_EQ(file.read().kind, ChannelRead::Missing);
}

}  // namespace
