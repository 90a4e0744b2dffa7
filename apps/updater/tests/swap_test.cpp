// Install by bundle swap: exchange and fallback, the repair of a cut-off
// fallback, the folder copy, and the updater killed at each point of an install.
#include "parvel_updater/swap.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "bundle_fixture.hpp"
#include "parvel_updater/names.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace parvel_updater::swap {
namespace {

using tandel_testing::EnvGuard;
using tandel_testing::read_file;
using tandel_testing::TempDir;
using tandel_testing::write_file;
using testing::leftovers;
using testing::make_bundle;
using testing::tree_digest;

// Exercises the bundle swap on real folders in temporary directories. Switches in this environment
// variable force the rename fallback, the copy across volumes and failed moves, and a second
// variable names a point at which an install is killed. Digests of the old and new bundles are
// taken beforehand, so afterwards each target must match one of them completely. Home sets up such
// an installation, and its next_run() does the repair that has to follow an interrupted install
// before the result is judged.
constexpr const char* faults_var = "ZIV_TANDEL_UPDATER_TEST_FAULTS";
// Set in a forked child, so the test process itself keeps running when the point is reached.
constexpr const char* crash_var = "ZIV_TANDEL_UPDATER_TEST_CRASH";

mode_t mode_of(const fs::path& p) {
  // Zeroed first, so a path that lstat cannot read gives mode 0. lstat also means that a link is
  // not followed.
  struct stat st {};
  ::lstat(p.c_str(), &st);
  // Keeps the setuid, setgid and sticky bits beside the permissions; the copy test depends on
  // seeing them.
  return st.st_mode & 07777;
}

// The home of one install: an installed app and plug-in, and a verified new app.
struct Home {
  TempDir dir;
  // The app and the plug-in lie in different folders, so each has its own marker and leftovers to
  // check.
  Targets targets{dir / "Applications/Parvel.app", dir / "Modules/Parvel.lrplugin"};
  fs::path verified = dir / "work/extract-1/Parvel.app";
  // Digests from before any install, as the verified bundle may be gone from its place afterwards.
  std::string old_app, new_app, old_plugin, new_plugin;
  // Counts the calls of the forget_verified hook. One is expected per install, whether it succeeds
  // or refuses.
  int forgotten = 0;
  bool window_open = false;
  std::optional<std::string> copy_verdict;  // a refusal of the copy across volumes

  explicit Home(bool plugin_installed = true) {
    make_bundle(targets.app, "1.0.0");
    // Created even without a plug-in, so that a first plug-in install finds its folder.
    fs::create_directories(targets.plugin.parent_path());
    // The installed plug-in is a copy of the one inside the old app, so both have the same
    // version.
    if (plugin_installed) fs::copy(targets.app / "Contents/Resources/Parvel.lrplugin", targets.plugin,
                                   fs::copy_options::recursive);
    make_bundle(verified, "2.0.0");
    old_app = tree_digest(targets.app);
    new_app = tree_digest(verified);
    // Without an installed plug-in this is the digest of a missing folder, so "old" then means
    // still absent.
    old_plugin = tree_digest(targets.plugin);
    new_plugin = tree_digest(verified / "Contents/Resources/Parvel.lrplugin");
  }

  // The hooks hold a pointer to this Home, so it must outlive the install and stay where it is.
  InstallHooks hooks() {
    return {
        .window_running = [this]() -> std::expected<bool, std::string> { return window_open; },
        .verify_copy = [this](const fs::path&) -> std::expected<void, std::string> {
          if (copy_verdict) return std::unexpected(*copy_verdict);
          return {};
        },
        .forget_verified = [this] { ++forgotten; },
    };
  }

  // What the next run does before it looks at versions or installs.
  void next_run() {
    for (const auto* t : {&targets.app, &targets.plugin}) {
      // Goes first: it puts a missing target back from its aside copy. With the target there,
      // remove_leftovers may delete the aside copies that it otherwise keeps.
      restore_aside(*t);
      remove_leftovers(*t);
    }
  }

  // App and plug-in are judged separately, so a new app beside an old plug-in passes. A mixture of
  // old and new files inside one bundle does not.
  void expect_whole_and_clean(const std::string& why) {
    const auto app = tree_digest(targets.app);
    EXPECT_TRUE(app == old_app || app == new_app) << why << "\n" << app;
    const auto plugin = tree_digest(targets.plugin);
    EXPECT_TRUE(plugin == old_plugin || plugin == new_plugin) << why << "\n" << plugin;
    // The list includes the swap marker, so a marker left behind fails here as well.
    EXPECT_EQ(leftovers(targets.app.parent_path(), "Parvel.app"), std::vector<std::string>{}) << why;
    EXPECT_EQ(leftovers(targets.plugin.parent_path(), "Parvel.lrplugin"), std::vector<std::string>{}) << why;
  }
};

TEST(Swap, ExchangeAndFallbackLeaveTheNewInPlaceAndTheOldWhereTheyAnswer) {
  for (const bool fallback : {false, true}) {
    SCOPED_TRACE(fallback ? "fallback" : "exchange");
    // Without the switch the two bundles are exchanged in one step; "no-exchange" forces the way
    // by renames, with a marker and an aside copy.
    EnvGuard faults(faults_var, fallback ? std::optional<std::string>("no-exchange") : std::nullopt);
    TempDir dir;
    make_bundle(dir / "Parvel.app", "1.0.0");
    make_bundle(dir / ".Parvel.app.new-1", "2.0.0");
    const auto old_digest = tree_digest(dir / "Parvel.app");
    const auto new_digest = tree_digest(dir / ".Parvel.app.new-1");

    auto old = exchange_or_replace(dir / ".Parvel.app.new-1", dir / "Parvel.app");
    ASSERT_TRUE(old) << old.error();
    EXPECT_EQ(tree_digest(dir / "Parvel.app"), new_digest);
    // The result is the path at which the old bundle now lies, and the caller has to use it. After
    // an exchange that is the name the new bundle had, after the fallback a fresh ".old-" name.
    EXPECT_EQ(tree_digest(*old), old_digest);
    EXPECT_EQ(old->filename().string().starts_with(fallback ? ".Parvel.app.old-" : ".Parvel.app.new-"), true);
    // The fallback writes this marker while it renames and must take it away once the new bundle
    // is in place.
    EXPECT_FALSE(fs::exists(dir / ".Parvel.app.swap"));
  }
}

TEST(Swap, ExchangeErrorsOtherThanUnsupportedFail) {
  TempDir dir;
  make_bundle(dir / "Parvel.app", "1.0.0");
  // A missing source is a real error. It must not be taken for a file system without exchange,
  // which would start the renames and move the installed app aside.
  auto r = exchange_or_replace(dir / "missing", dir / "Parvel.app");
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().starts_with(fmt::format("cannot swap {} into {}: ", (dir / "missing").string(),
                                                (dir / "Parvel.app").string())))
      << r.error();
}

// The marker is accepted if, trimmed of white space, it is a bare file name that starts with the
// target's own aside prefix. Otherwise nothing is moved.
TEST(Swap, RestoreAsideMovesBackOnlyWhatTheMarkerRightlyNames) {
  struct Case {
    const char* name;
    bool target_there;
    std::string marker;  // empty: no marker
    bool aside_back;     // the aside copy is at the target afterwards
    // False in every row: a marker is dropped when it was used, when the target is back, and when
    // its content is refused. The next test has the case where it stays.
    bool marker_left;
  };
  const Case cases[] = {
      {"cut off between the renames", false, ".Parvel.app.old-00000000000000aa\n", true, false},
      {"marker with white space", false, "  .Parvel.app.old-00000000000000aa \n", true, false},
      {"target back already", true, ".Parvel.app.old-00000000000000aa\n", false, false},
      {"marker with a slash", false, "../x/.Parvel.app.old-00000000000000aa\n", false, false},
      {"marker naming another target", false, ".Other.app.old-00000000000000aa\n", false, false},
      {"no marker", false, "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto target = dir / "Parvel.app";
    make_bundle(dir / ".Parvel.app.old-00000000000000aa", "1.0.0");
    // A real bundle, so the marker that names it is refused because of its name and not because
    // nothing is there.
    make_bundle(dir / ".Other.app.old-00000000000000aa", "1.0.0");
    if (c.target_there) make_bundle(target, "2.0.0");
    if (!c.marker.empty()) write_file(dir / ".Parvel.app.swap", c.marker);
    restore_aside(target);
    if (c.aside_back) {
      // The aside copy was built as 1.0.0 and a present target as 2.0.0, so the version in the
      // digest tells which one is there.
      EXPECT_NE(tree_digest(target).find("1.0.0"), std::string::npos);
      EXPECT_FALSE(fs::exists(dir / ".Parvel.app.old-00000000000000aa"));
    } else {
      EXPECT_TRUE(fs::exists(dir / ".Parvel.app.old-00000000000000aa"));
      EXPECT_EQ(fs::exists(target), c.target_there);
    }
    EXPECT_EQ(fs::exists(dir / ".Parvel.app.swap"), c.marker_left);
    EXPECT_TRUE(fs::exists(dir / ".Other.app.old-00000000000000aa"));
  }
}

TEST(Swap, RestoreAsideKeepsTheMarkerWhenTheMoveBackFails) {
  TempDir dir;
  // The named aside copy is gone: nothing to move, so nothing may forget it.
  write_file(dir / ".Parvel.app.swap", ".Parvel.app.old-00000000000000aa\n");
  // The target is missing too, so the marker is the last trace of where the old bundle went.
  restore_aside(dir / "Parvel.app");
  EXPECT_TRUE(fs::exists(dir / ".Parvel.app.swap"));
}

TEST(Swap, LeftoversGoButAnAsideCopyStaysWhileTheTargetIsMissing) {
  TempDir dir;
  // Covers the two kinds that are cleaned up, the marker, an unknown suffix, and a name unrelated
  // to the target.
  for (const auto* n : {".Parvel.app.new-1", ".Parvel.app.old-2", ".Parvel.app.swap", ".Parvel.app.x", "keep"})
    fs::create_directories(dir / n);
  // No target yet: ".new-" goes, but ".old-" may be the last whole copy and stays until the target
  // exists.
  remove_leftovers(dir / "Parvel.app");
  EXPECT_EQ(leftovers(dir.path(), "Parvel.app"),
            (std::vector<std::string>{".Parvel.app.old-2", ".Parvel.app.swap", ".Parvel.app.x"}));
  make_bundle(dir / "Parvel.app", "1.0.0");
  remove_leftovers(dir / "Parvel.app");
  // The marker stays even now. Clearing it is left to restore_aside, which is why next_run() calls
  // both.
  EXPECT_EQ(leftovers(dir.path(), "Parvel.app"), (std::vector<std::string>{".Parvel.app.swap", ".Parvel.app.x"}));
  EXPECT_TRUE(fs::exists(dir / "keep"));
}

TEST(Swap, NamesBesideATarget) {
  EXPECT_EQ(swap_marker("/a/Parvel.app").value(), fs::path("/a/.Parvel.app.swap"));
  // A bare name has no parent folder, so there is no place beside it for a marker.
  EXPECT_EQ(swap_marker("Parvel.app").error(), "Parvel.app has no folder");
  EXPECT_EQ(macos::sibling("Parvel.app", "new").error(), "Parvel.app has no folder");
  EXPECT_EQ(macos::sibling("/a/", "new").error(), "/a/ has no name");
  TempDir dir;
  auto s = macos::sibling(dir / "Parvel.app", "old");
  ASSERT_TRUE(s);
  const auto name = s->filename().string();
  // The prefix has 16 characters and 16 hex digits follow, 32 in all; the search below therefore
  // starts at index 16.
  ASSERT_EQ(name.size(), std::string(".Parvel.app.old-").size() + 16);
  EXPECT_TRUE(name.starts_with(".Parvel.app.old-"));
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 16), std::string::npos);
}

TEST(Swap, WriteFileAtomic) {
  TempDir dir;
  // The folders a/b do not exist yet, so the write has to create them.
  const auto path = dir / "a/b/.Parvel.app.swap";
  ASSERT_TRUE(write_file_atomic(path, "x\n", 0600));
  EXPECT_EQ(read_file(path), "x\n");
  EXPECT_EQ(mode_of(path), 0600u);
  // Writes over an existing file, which must end up with the new content alone.
  ASSERT_TRUE(write_file_atomic(path, "y\n", 0644));
  EXPECT_EQ(read_file(path), "y\n");
  EXPECT_EQ(write_file_atomic("name", "x", 0600).error(), "name has no folder");
  // A plain file where a folder is needed. The error names the folder that could not be made, not
  // the file to be written.
  write_file(dir / "file", "");
  auto r = write_file_atomic(dir / "file/sub/x", "x", 0600);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().starts_with((dir / "file/sub").string() + ": ")) << r.error();
}

TEST(Swap, DittoCopiesLinksAsLinksAndDropsSetuid) {
  TempDir dir;
  const auto src = dir / "src";
  fs::create_directories(src / "sub");
  write_file(src / "sub/tool", "tool");
  ::chmod((src / "sub/tool").c_str(), 06755);
  write_file(dir / "outside", "secret");
  // Points out of the source folder. The copy must hold the link itself and not the content of the
  // file behind it.
  fs::create_symlink("../outside", src / "out");
  fs::create_symlink("sub/tool", src / "in");
  ::chmod((src / "sub").c_str(), 0750);

  // The parent folder "a" is missing and has to be made by the copy.
  ASSERT_TRUE(ditto(src, dir / "a/dst"));
  // The source has mode 06755. The copy loses setuid and setgid, and the remaining 0755 stays as
  // it was.
  EXPECT_EQ(mode_of(dir / "a/dst/sub/tool"), 0755u);
  EXPECT_EQ(mode_of(dir / "a/dst/sub"), 0750u);
  EXPECT_TRUE(fs::is_symlink(dir / "a/dst/out"));
  EXPECT_EQ(fs::read_symlink(dir / "a/dst/out"), fs::path("../outside"));
  EXPECT_EQ(fs::read_symlink(dir / "a/dst/in"), fs::path("sub/tool"));
  EXPECT_EQ(read_file(dir / "a/dst/sub/tool"), "tool");
}

TEST(Swap, DittoRefusesAFifoAndLeavesNoHalfCopy) {
  TempDir dir;
  fs::create_directories(dir / "src");
  // An ordinary file beside the pipe, which may already be copied when the pipe is met. The whole
  // destination must be gone afterwards.
  write_file(dir / "src/a", "a");
  ASSERT_EQ(::mkfifo((dir / "src/pipe").c_str(), 0600), 0);
  auto r = ditto(dir / "src", dir / "dst");
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().starts_with(fmt::format("ditto {} {}: ", (dir / "src").string(), (dir / "dst").string())));
  EXPECT_FALSE(fs::exists(dir / "dst"));
}

TEST(Install, PutsTheAppAndPlugInInPlace) {
  struct Case {
    const char* name;
    Scope scope;
    bool plugin_installed;
    // Which of the two targets should match the new digest; the other must still match the old
    // one.
    bool app_new, plugin_new;
  };
  const Case cases[] = {
      {"window only", Scope::WindowOnly, true, true, false},
      {"plug-in only", Scope::PluginOnly, true, false, true},
      {"both", Scope::Both, true, true, true},
      {"both, no plug-in yet", Scope::Both, false, true, true},
  };
  for (const bool fallback : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(fmt::format("{} {}", c.name, fallback ? "fallback" : "exchange"));
      EnvGuard faults(faults_var, fallback ? std::optional<std::string>("no-exchange") : std::nullopt);
      Home h(c.plugin_installed);
      auto r = install(h.verified, c.scope, h.targets, h.hooks());
      ASSERT_TRUE(r) << r.error();
      // False means that the installer did not refuse on account of the window.
      EXPECT_FALSE(*r);
      EXPECT_EQ(tree_digest(h.targets.app), c.app_new ? h.new_app : h.old_app);
      EXPECT_EQ(tree_digest(h.targets.plugin), c.plugin_new ? h.new_plugin : h.old_plugin);
      EXPECT_EQ(h.forgotten, 1);
      h.expect_whole_and_clean(c.name);
    }
  }
}

TEST(Install, RefusesWhileTheWindowRunsAndWhenTheAppWasRemoved) {
  {
    Home h;
    h.window_open = true;
    auto r = install(h.verified, Scope::Both, h.targets, h.hooks());
    ASSERT_TRUE(r);
    // An open window is a successful result holding true, not an error, so a caller has to look at
    // the value as well.
    EXPECT_TRUE(*r);
    EXPECT_EQ(h.forgotten, 1);
    EXPECT_EQ(tree_digest(h.targets.app), h.old_app);
    // A plug-in alone does not ask about the window.
    Home p;
    p.window_open = true;
    // Comparing the result itself with false also fails if it holds an error.
    EXPECT_EQ(install(p.verified, Scope::PluginOnly, p.targets, p.hooks()), false);
  }
  {
    Home h;
    // A missing app means it was uninstalled. The install must not bring it back, and must leave
    // the plug-in alone too, though the scope is Both.
    fs::remove_all(h.targets.app);
    auto r = install(h.verified, Scope::Both, h.targets, h.hooks());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), fmt::format("{} is not there (removed: an uninstall); nothing swapped in",
                                     h.targets.app.string()));
    EXPECT_FALSE(fs::exists(h.targets.app));
    EXPECT_EQ(tree_digest(h.targets.plugin), h.old_plugin);
    EXPECT_EQ(h.forgotten, 1);
  }
  {
    Home h;
    // The plug-in folder still exists; without its Info.lua it does not count as a plug-in.
    fs::remove(h.verified / "Contents/Resources/Parvel.lrplugin/Info.lua");
    auto r = install(h.verified, Scope::PluginOnly, h.targets, h.hooks());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), fmt::format("no plug-in at {}", (h.verified / "Contents/Resources/Parvel.lrplugin").string()));
  }
}

TEST(Install, ACopyAcrossVolumesIsCheckedBeforeTheExchange) {
  // Makes the install treat the work folder as lying on another volume, where a rename is
  // impossible, although both are in one temporary folder.
  EnvGuard faults(faults_var, "exdev");
  {
    Home h;
    auto r = install(h.verified, Scope::WindowOnly, h.targets, h.hooks());
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(tree_digest(h.targets.app), h.new_app);
    h.expect_whole_and_clean("copied");
  }
  {
    Home h;
    h.copy_verdict = "the copy of the app made across volumes does not verify: bad";
    auto r = install(h.verified, Scope::WindowOnly, h.targets, h.hooks());
    ASSERT_FALSE(r);
    // The hook's refusal is passed on unchanged, and the copy that was refused is removed again.
    EXPECT_EQ(r.error(), *h.copy_verdict);
    EXPECT_EQ(tree_digest(h.targets.app), h.old_app);
    h.expect_whole_and_clean("refused copy");
  }
}

TEST(Install, AFailedMoveInWhoseMoveBackFailsKeepsTheMarkerForTheNextRun) {
  Home h;
  {
    // Confined to this block, so that next_run() below works without the faults. All three are
    // needed: the fallback, its second rename failing, and the attempt to undo the first one
    // failing.
    EnvGuard faults(faults_var, "no-exchange,fail-move-in,fail-move-back");
    auto r = install(h.verified, Scope::WindowOnly, h.targets, h.hooks());
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().starts_with(fmt::format("cannot move the new one into {}: ", h.targets.app.string())));
  }
  // The one state in which no app is in place. The marker and the aside copy are what the next run
  // restores it from.
  EXPECT_FALSE(fs::exists(h.targets.app));
  EXPECT_TRUE(fs::exists(h.targets.app.parent_path() / ".Parvel.app.swap"));
  h.next_run();
  EXPECT_EQ(tree_digest(h.targets.app), h.old_app);
  h.expect_whole_and_clean("restored");
  EXPECT_FALSE(fs::exists(h.targets.app.parent_path() / ".Parvel.app.swap"));
}

TEST(Install, AFailedMoveInPutsTheOldBack) {
  Home h;
  EnvGuard faults(faults_var, "no-exchange,fail-move-in");
  // Here the undo works, so the install itself leaves the old app in place and no next run is
  // needed.
  ASSERT_FALSE(install(h.verified, Scope::WindowOnly, h.targets, h.hooks()));
  EXPECT_EQ(tree_digest(h.targets.app), h.old_app);
  h.expect_whole_and_clean("moved back");
  EXPECT_FALSE(fs::exists(h.targets.app.parent_path() / ".Parvel.app.swap"));
}

#if TANDEL_UPDATER_TEST_SOURCE
// Runs the install in a child that the seams may SIGKILL; true when it was killed.
bool install_in_child(Home& h, Scope scope, const char* faults, const char* point) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Set after the fork, so the environment of the test process does not change.
    if (faults != nullptr) ::setenv(faults_var, faults, 1);
    else ::unsetenv(faults_var);
    if (point != nullptr) ::setenv(crash_var, point, 1);
    // The child works on its own copy of Home, so its `forgotten` count does not reach the parent.
    // It leaves by _exit, which skips destructors; otherwise it would delete the temporary folder
    // that the parent goes on to inspect.
    auto r = install(h.verified, scope, h.targets, h.hooks());
    ::_exit(r ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) {
    // A child that was not killed must have completed its install.
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(InstallCrash, EachPointLeavesAWholeBundleAndTheNextRunCleansUp) {
  // The same five steps for the app and then for the plug-in. The app is finished before the
  // plug-in starts, which app_done below builds on.
  const char* points[] = {"app-staged",    "app-exchanged",    "app-marker",   "app-aside",
                          "app-in-place",  "plugin-staged",    "plugin-exchanged", "plugin-marker",
                          "plugin-aside",  "plugin-in-place"};
  // The cast gives both elements one type; a bare nullptr beside a string would not compile in
  // this list.
  for (const char* faults : {static_cast<const char*>(nullptr), "no-exchange"}) {
    for (const char* point : points) {
      const std::string why = fmt::format("{} {}", faults ? "fallback" : "exchange", point);
      SCOPED_TRACE(why);
      Home h;
      const bool killed = install_in_child(h, Scope::Both, faults, point);
      // These steps exist in the rename fallback alone. With an exchange their points are not
      // reached and the install runs to its end, while the staged and exchanged points are reached
      // either way.
      const bool fallback_point = std::string_view(point).ends_with("marker") ||
                                  std::string_view(point).ends_with("aside") ||
                                  std::string_view(point).ends_with("in-place");
      EXPECT_EQ(killed, faults != nullptr || !fallback_point);
      h.next_run();
      h.expect_whole_and_clean(why);
      // Once the app's exchange is done the new app stays; before, the old one.
      const bool app_done = std::string_view(point).starts_with("plugin") ||
                            std::string_view(point) == "app-exchanged" || std::string_view(point) == "app-in-place";
      EXPECT_EQ(tree_digest(h.targets.app), (app_done || !killed) ? h.new_app : h.old_app);
      // And the next install completes.
      make_bundle(h.verified, "2.0.0");
      // The verified app is built again just before, since the killed install may already have
      // moved it away.
      ASSERT_TRUE(install(h.verified, Scope::Both, h.targets, h.hooks()));
      EXPECT_EQ(tree_digest(h.targets.app), h.new_app);
      EXPECT_EQ(tree_digest(h.targets.plugin), h.new_plugin);
    }
  }
}

TEST(InstallCrash, RandomKillsOverFiftyInstalls) {
  // The seed is fixed, but the delays are also scaled by the measured time, so the kills do not
  // hit the same spots on every machine.
  std::mt19937 rng(20261216);
  Home h;
  // How long one install takes here, to spread the kills over it.
  auto started = std::chrono::steady_clock::now();
  // Must run to its end: it gives the time to spread the kills over, and leaves 2.0.0 installed
  // for the first round.
  ASSERT_FALSE(install_in_child(h, Scope::Both, "no-exchange", nullptr));
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  int killed = 0;
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    // A killed child may or may not have used up the verified app, so what is left is cleared
    // before the next one is built.
    fs::remove_all(h.verified);
    // Alternate releases: the verified app is whichever is not installed.
    make_bundle(h.verified, tree_digest(h.targets.app) == h.old_app ? "2.0.0" : "1.0.0");
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Even rounds take the rename fallback, odd ones whatever the environment gives.
      if (i % 2 == 0) ::setenv(faults_var, "no-exchange", 1);
      (void)install(h.verified, Scope::Both, h.targets, h.hooks());
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<long>(0, std::max<long>(1, span.count() + 2000))(rng)));
    ::kill(pid, SIGKILL);
    // The child is waited for before the repair, so the two do not work on the folders together.
    // If it had finished before the kill, it stays a zombie until this wait, so the signal could
    // not hit another process.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The delay can exceed the measured time by up to 2000 microseconds, so some children finish
    // and are not counted.
    killed += WIFSIGNALED(status) ? 1 : 0;
    h.next_run();
    // Versions alternate, so "old" and "new" here are the two releases by digest, in whichever
    // order they were installed.
    h.expect_whole_and_clean(fmt::format("kill {}", i));
  }
  // If every child had finished in time, the rounds would have shown nothing about interrupted
  // installs.
  EXPECT_GT(killed, 0);
}
#endif

}  // namespace
}  // namespace parvel_updater::swap
