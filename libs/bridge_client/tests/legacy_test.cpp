// Adopting the support folder of the earlier product name at start-up.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "bridge_client/portfile.hpp"
#include "bridge_client/process_probe.hpp"
#include "fresh_cell.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/plugin_peer.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace bridge_client::portfile {
namespace {

namespace fs = std::filesystem;
using Kind = LegacyDir::Kind;
using tandel_testing::EnvGuard;

// Gives one fixed answer for whatever name is asked, so the results do not depend on whether
// Lightroom runs on the machine.
class FixedProbe : public ProcessProbe {
 public:
  explicit FixedProbe(bool lightroom) : lightroom_(lightroom) {}
  bool running(std::string_view) const override { return lightroom_; }

 private:
  bool lightroom_;
};

// A home folder with an empty support folder, in which each test creates the former and current
// folders it needs. The order of members matters: the cell is emptied before anything else and
// again last of all, and tmp must exist before HOME and the paths are derived from it.
struct Home {
  FreshCell<OnceCell<fs::path>> in_use{LEGACY_IN_USE};
  tandel_testing::TempDir tmp;
  EnvGuard home{"HOME", tmp.path().string()};
  // Must be unset, because a port file named by this variable makes adoption report Nothing,
  // whatever folders exist.
  EnvGuard port{"ZIV_TANDEL_PORT_FILE", std::nullopt};
  fs::path support = tmp / "Library/Application Support";
  fs::path former = support / "ZiV Tandel";
  fs::path current = support / "Parvel";
  Home() { fs::create_directories(support); }
};

TEST(Legacy, OnlyTheFormerFolderIsMoved) {
  Home h;
  fs::create_directories(h.former);
  tandel_testing::write_file(h.former / "reports.json", "{\"send\":true}");
  const FixedProbe no_lightroom(false);
  auto r = adopt_legacy_support_dir(no_lightroom);
  ASSERT_TRUE(r);
  // The third field stays empty for a move; it names the former folder when both are kept.
  EXPECT_EQ(*r, (LegacyDir{Kind::Moved, h.current, {}}));
  EXPECT_TRUE(fs::exists(h.current / "reports.json"));
  EXPECT_FALSE(fs::exists(h.former));
  EXPECT_EQ(legacy_line("parvel-window", r), "parvel-window: moved the settings folder to " + h.current.string() + "\n");
}

TEST(Legacy, AnEmptyNewFolderIsReplaced) {
  Home h;
  fs::create_directories(h.former);
  // An empty folder under the new name does not block the move. With a file in it the result is
  // BothKept, as the next test shows.
  fs::create_directories(h.current);
  tandel_testing::write_file(h.former / "a", "x");
  auto r = adopt_legacy_support_dir(FixedProbe(false));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->kind, Kind::Moved);
  EXPECT_TRUE(fs::exists(h.current / "a"));
}

// The steps share one Home and build on each other: no folder, both folders, a leftover partial
// folder, then the variable. Their order cannot be changed.
TEST(Legacy, BothKeptHalfwayAndNothing) {
  Home h;
  const FixedProbe probe(false);
  EXPECT_EQ(adopt_legacy_support_dir(probe)->kind, Kind::Nothing);
  // Nothing to report gives no line at all rather than an empty one, so a caller must test the
  // optional before printing.
  EXPECT_EQ(legacy_line("parvel-window", adopt_legacy_support_dir(probe)), std::nullopt);

  fs::create_directories(h.former);
  fs::create_directories(h.current);
  // This file is what makes the current folder count as in use; neither folder is then touched,
  // and the user is told of both.
  tandel_testing::write_file(h.current / "bridge.json", "{}");
  auto both = adopt_legacy_support_dir(probe);
  ASSERT_TRUE(both);
  EXPECT_EQ(*both, (LegacyDir{Kind::BothKept, h.current, h.former}));
  EXPECT_EQ(legacy_line("parvel-window", both),
            "parvel-window: using " + h.current.string() + "; the old settings folder " + h.former.string() +
                " is still there (move anything you miss across by hand)\n");

  // The partial folder takes precedence: both full folders are still there, yet the result changes
  // from BothKept to Halfway.
  fs::create_directories(h.support / "Parvel.partial");
  auto halfway = adopt_legacy_support_dir(probe);
  ASSERT_TRUE(halfway);
  EXPECT_EQ(halfway->kind, Kind::Halfway);
  EXPECT_EQ(legacy_line("parvel-window", halfway),
            "parvel-window: the Lightroom plug-in's move of the settings folder stopped halfway (" +
                (h.support / "Parvel.partial").string() + " is still there); restart Lightroom to finish it\n");

  // The folders are still in the halfway state, but with the port file named by the variable they
  // no longer matter.
  EnvGuard named("ZIV_TANDEL_PORT_FILE", (h.tmp / "bridge.json").string());
  EXPECT_EQ(adopt_legacy_support_dir(probe)->kind, Kind::Nothing);
}

TEST(Legacy, ARunningFormerPluginKeepsItsFolder) {
  Home h;
  fs::create_directories(h.former);
  // A live peer whose port file lies in the former folder. The probe below says that Lightroom is
  // not running, so the plug-in has to be noticed through that file and not by process name.
  tandel_testing::plugin_peer::Peer former_plugin(
      {.home = h.tmp.path(), .port_file = h.former / "bridge.json"});
  auto r = adopt_legacy_support_dir(FixedProbe(false));
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, (LegacyDir{Kind::StillInUse, h.former, {}}));
  EXPECT_TRUE(fs::is_directory(h.former));
  // Adoption also leaves a process-wide record that default_path() follows, so later readers find
  // the running plug-in. Home empties the record when the test ends.
  EXPECT_EQ(default_path(), h.former / "bridge.json");
  EXPECT_EQ(legacy_line("parvel-window", r),
            "parvel-window: the Lightroom plug-in from before the rename is still running; using its settings folder " +
                h.former.string() + " for now (restart Lightroom and its renamed plug-in moves the folder)\n");
}

TEST(Legacy, AStalePortFileWithoutLightroomIsMovedAfterTheProbe) {
  Home h;
  fs::create_directories(h.former);
  // One port that nobody listens on serves for both sockets: the file looks valid, but no plug-in
  // answers behind it.
  std::uint16_t port = tandel_testing::plugin_peer::unused_port();
  tandel_testing::write_file(
      h.former / "bridge.json",
      fmt::format("{{\"commandPort\":{},\"replyPort\":{},\"pluginVersion\":\"2.0.0\",\"protocolVersion\":1,"
                  "\"instanceId\":\"x\",\"startedAt\":\"2024-01-01T00:00:00Z\"}}",
                  port, port));
  const auto start = std::chrono::steady_clock::now();
  auto r = adopt_legacy_support_dir(FixedProbe(false));
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(r);
  EXPECT_EQ(r->kind, Kind::Moved);
  // The lower bound shows that the folder is not moved at the first refused connection, but after
  // about a second; the upper bound keeps start-up from hanging on a stale file.
  EXPECT_GE(took, std::chrono::milliseconds(900));
  EXPECT_LT(took, std::chrono::milliseconds(2500));
}

TEST(Legacy, AFailedMoveIsTold) {
  // The error is passed in directly, with no folder involved. What follows the prefix comes from
  // the error itself, so just the prefix is compared.
  auto line = legacy_line("parvel-window", std::unexpected(tandel_base::IoError::from_errno(EACCES)));
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->starts_with("parvel-window: the old settings folder could not be moved: ")) << *line;
}

}  // namespace
}  // namespace bridge_client::portfile
