// The Linux machine watch: power supplies on a sysfs tree of our own, and
// Lightroom's memory on a procfs tree of our own and on a real child process
// started under Lightroom's name.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tandel_search/indexer/machine.hpp"
#include "tandel_testing/temp_dir.hpp"

// POSIX leaves it to the program to declare this; the spawn below passes it on, so the child runs
// with the test's own environment.
extern char** environ;

namespace tandel_search::indexer::machine {
namespace {

using tandel_testing::TempDir;
using tandel_testing::write_file;

// One entry of the power supply tree; a null status or online means that file is not written at
// all.
struct Supply {
  const char* name;
  const char* type;
  const char* status;  // Battery
  const char* online;  // Mains, USB
};

// The root is created even for an empty list, so "no supply at all" is an existing but empty
// folder. A folder that does not exist is checked separately.
void machine_test_supplies(const std::filesystem::path& root, std::initializer_list<Supply> supplies) {
  std::filesystem::create_directories(root);
  for (const auto& s : supplies) {
    auto dir = root / s.name;
    std::filesystem::create_directories(dir);
    write_file(dir / "type", std::string(s.type) + "\n");
    if (s.status) write_file(dir / "status", std::string(s.status) + "\n");
    if (s.online) write_file(dir / "online", std::string(s.online) + "\n");
  }
}

// The answer has three values: nullopt when there is nothing to judge by, true only for a
// discharging battery with no other supply online, and false for the rest. An online supply
// outweighs the battery's "Discharging".
TEST(IndexerRealMachine, BatteryFromPowerSupplies) {
  struct Case {
    const char* what;
    std::initializer_list<Supply> supplies;
    std::optional<bool> want;
  };
  const Case cases[] = {
      {"no supply at all", {}, std::nullopt},
      {"discharging battery alone", {{"BAT0", "Battery", "Discharging", nullptr}}, true},
      {"discharging battery, mains offline",
       {{"BAT0", "Battery", "Discharging", nullptr}, {"AC", "Mains", nullptr, "0"}},
       true},
      {"discharging battery, mains online",
       {{"BAT0", "Battery", "Discharging", nullptr}, {"AC", "Mains", nullptr, "1"}},
       false},
      {"discharging battery, USB online",
       {{"BAT0", "Battery", "Discharging", nullptr}, {"usb", "USB", nullptr, "1"}},
       false},
      {"charging battery", {{"BAT0", "Battery", "Charging", nullptr}}, false},
      {"full battery", {{"BAT0", "Battery", "Full", nullptr}}, false},
      {"desktop on mains", {{"AC", "Mains", nullptr, "1"}}, false},
      {"a supply of another type",
       {{"hidpp", "Wireless", nullptr, nullptr}},
       false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    machine_test_supplies(dir / "power_supply", c.supplies);
    RealMachine m(dir / "power_supply", dir / "proc");
    EXPECT_EQ(m.on_battery(), c.want) << c.what;
  }
  RealMachine missing("/nonexistent/power_supply", "/nonexistent/proc");
  EXPECT_EQ(missing.on_battery(), std::nullopt);
}

// Writes a process entry the way procfs shows it: each argument in cmdline ends in a NUL.
// Lightroom's path contains spaces, so only the NUL can mark where argv0 stops. Calling it again
// for the same pid overwrites both files.
void machine_test_process(const std::filesystem::path& proc, int pid, std::string_view argv0,
                          std::string_view status) {
  auto dir = proc / std::to_string(pid);
  std::filesystem::create_directories(dir);
  std::string cmdline(argv0);
  cmdline.push_back('\0');
  cmdline += "-psn_0";
  cmdline.push_back('\0');
  write_file(dir / "cmdline", cmdline);
  write_file(dir / "status", status);
}

// One RealMachine is kept throughout while the tree changes under it, so each call has to read the
// tree afresh.
TEST(IndexerRealMachine, LightroomMemoryFromProc) {
  const std::string lr = "/Applications/Adobe Lightroom Classic/Adobe Lightroom Classic.app/Contents/MacOS/Adobe Lightroom Classic";
  TempDir dir;
  auto proc = dir / "proc";
  RealMachine m(dir / "ps", proc);
  EXPECT_EQ(m.lightroom_rss(), std::nullopt) << "no /proc";
  // Two near misses, one with the right last name but no app bundle path, one with a suffix after
  // the full path. Both have a VmRSS, so a match that is too loose would return a size instead of
  // nullopt.
  machine_test_process(proc, 7, "/usr/bin/Adobe Lightroom Classic", "Name:\tx\nVmRSS:\t  100 kB\n");
  machine_test_process(proc, 30, lr + ".bak", "VmRSS:\t  200 kB\n");
  write_file(proc / "self", "not a process");
  std::filesystem::create_directories(proc / "sys");
  EXPECT_EQ(m.lightroom_rss(), std::nullopt) << "no process by that name";

  // VmPeak comes first with another number, so the size must be found by its key and not by its
  // place.
  machine_test_process(proc, 120, lr, "Name:\tAdobe Lightroom\nVmPeak:\t 9999 kB\nVmRSS:\t  4194304 kB\n");
  // As text "120" sorts before "99", so the ids must be compared as numbers. 1024 kB gives 1024 *
  // 1024 = 1048576 bytes; process 120 would give 4 GiB.
  machine_test_process(proc, 99, lr, "Name:\tAdobe Lightroom\nVmRSS:\t  1024 kB\n");
  // The first process in id order (99 before 120, whatever the listing order).
  EXPECT_EQ(m.lightroom_rss(), 1024u * 1024u);
  // Process 120 still has a valid size here, so nullopt shows that the search does not move on to
  // a later match.
  machine_test_process(proc, 99, lr, "Name:\tzombie\n");
  EXPECT_EQ(m.lightroom_rss(), std::nullopt) << "the first match decides, and it has no resident size";
  machine_test_process(proc, 99, lr, "VmRSS:\t  lots kB\n");
  EXPECT_EQ(m.lightroom_rss(), std::nullopt);
}

TEST(IndexerRealMachine, ChildStartedUnderLightroomsName) {
  const std::string name = "/tmp/Adobe Lightroom Classic.app/Contents/MacOS/Adobe Lightroom Classic";
  // exec -a sets argv[0] while the program stays sleep, and keeps the pid that was spawned. The
  // single quotes hold the name with its spaces together.
  const std::string script = "exec -a '" + name + "' sleep 30";
  const char* argv[] = {"bash", "-c", script.c_str(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawnp(&pid, "bash", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
  // Wait (bounded) until bash has replaced itself.
  auto cmdline = std::filesystem::path("/proc") / std::to_string(pid) / "cmdline";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool renamed = false;
  // Until the exec, cmdline still shows bash's own arguments. A prefix is compared because a NUL
  // and sleep's "30" follow the name.
  while (!renamed && std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(cmdline, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    renamed = text.starts_with(name);
    if (!renamed) std::this_thread::yield();
  }
  RealMachine m;
  auto rss = m.lightroom_rss();
  // The child is killed and reaped before any ASSERT, since a failing one returns at once and
  // would leave it running. Without waitpid it would stay in /proc as a zombie during the last
  // check.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(renamed);
  ASSERT_TRUE(rss.has_value());
  EXPECT_GT(*rss, 0u);
  // The kernel reports the size in kB, so the value in bytes is a multiple of 1024.
  EXPECT_EQ(*rss % 1024, 0u);
  EXPECT_EQ(RealMachine().lightroom_rss(), std::nullopt) << "gone once it quit";
}

TEST(IndexerRealMachine, FreeBytesOfAFolder) {
  TempDir dir;
  RealMachine m;
  auto free = m.free_bytes(dir.path());
  ASSERT_TRUE(free.has_value());
  EXPECT_GT(*free, 0u);
  EXPECT_EQ(m.free_bytes("/nonexistent/folder/for/sure"), std::nullopt);
}

}  // namespace
}  // namespace tandel_search::indexer::machine
