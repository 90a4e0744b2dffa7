// The real parvel-updater as separate processes against the stand-in download
// host, in a temporary home with a signed test app installed. Under root the
// program runs as another user over a home handed to that user.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "parvel_updater/agent.hpp"
#include "parvel_updater/codesign.hpp"
#include "parvel_updater/linux_tools.hpp"
#include "parvel_updater/verify.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tandel_testing/test_apps.hpp"
#include "tandel_testing/update_host.hpp"
#include "tandel_update/status.hpp"

#if TANDEL_UPDATER_TEST_SOURCE
namespace parvel_updater {
namespace {

namespace fs = std::filesystem;
namespace apps = tandel_testing::test_apps;
namespace host = tandel_testing::update_host;
using tandel_testing::read_file;
using tandel_testing::TempDir;
using tandel_testing::write_file;
using tandel_update::status::Outcome;
using tandel_update::status::Status;

// Runs the updater as real child processes and judges it by what it leaves behind: its exit
// status, status.json, the log, the installed app and the plug-in. Each World is one separate
// setup, with a home that holds a signed 1.0.0 app, a download host and the keys for both
// signatures. A test publishes a version, runs the program through updater, or through start and
// finish when things must overlap, and then checks the home. When the tests run as root the
// program runs as other_uid, so files that a test puts into the home must be handed over before
// the next run.
constexpr uid_t other_uid = 65534;
bool as_root() { return ::geteuid() == 0; }

struct Child {
  pid_t pid = -1;
  // Output goes to files and not to pipes, so a child cannot get stuck on a full pipe while the
  // test waits for something else.
  fs::path out, err;
};

struct Result {
  int status = -1;  // exit status; -1: killed
  std::string out, err;
};

// Asks first and looks at the time afterwards, so a condition that already holds returns true at
// once, even with a limit of zero. Otherwise it asks again every 25 ms until the limit has passed.
bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return true;
}

// Field 22 of /proc/<pid>/stat, as the agent host's state file records it.
std::string start_ticks(pid_t pid) {
  const auto stat = read_file(fmt::format("/proc/{}/stat", pid));
  // The second field is the command name in brackets and may itself hold spaces or brackets, so
  // counting starts after the last closing bracket. Skipping it and the space after it leaves
  // field 3 at the front.
  std::string_view rest = std::string_view(stat).substr(stat.rfind(')') + 2);
  // Drops fields 3 to 21, 19 in all, which leaves field 22 at the front.
  for (int field = 3; field < 22; ++field) rest.remove_prefix(rest.find(' ') + 1);
  return std::string(rest.substr(0, rest.find(' ')));
}

// The destructor's body runs before the members go, so the child processes are stopped while the
// download host and the folder still exist. root has to stay the first member, because home is
// made from it.
class World {
 public:
  TempDir root;  // world-readable: the CA and the artifacts
  fs::path home = root / "home";
  apps::Team team = apps::make_team();
  // Signs the published manifest; the team above signs the apps. The program is told about both
  // through its environment.
  host::KeyPair key = host::make_key_pair();
  host::Host download;
  // Children that nobody has waited for yet. finish takes a process out once it has been reaped,
  // and the destructor kills and reaps the rest.
  std::vector<pid_t> spawned;

  World() {
    ::chmod(root.path().c_str(), 0755);
    fs::create_directories(home);
    write_file(root / "ca.pem", download.ca_pem());
    apps::AppRecipe recipe;
    recipe.version = "1.0.0";
    // The installed app carries the real updater as its helper, unlike the published versions,
    // which keep the recipe's small one.
    recipe.helper = PARVEL_UPDATER_PROGRAM;
    const auto app = apps::build_app(home / "Applications", recipe);
    apps::sign_app(app, team, recipe);
    const auto modules = home / "Library/Application Support/Adobe/Lightroom/Modules";
    fs::create_directories(modules);
    // Gives the home an installed plug-in of the same version as the app, so a run has both to
    // update.
    fs::copy(app / "Contents/Resources/Parvel.lrplugin", modules / "Parvel.lrplugin", fs::copy_options::recursive);
    // Comes last so that it covers everything created in the home above.
    hand_over();
  }

  ~World() {
    for (const pid_t p : spawned) {
      ::kill(p, SIGKILL);
      ::waitpid(p, nullptr, 0);
    }
    // An agent that the program itself installed is not a child of this test and so is not in
    // spawned; it is found through its state file instead.
    stop_agent();
  }

  // The home belongs to the user the program runs as.
  void hand_over() {
    if (!as_root()) return;
    ::chown(home.c_str(), other_uid, other_uid);
    // lchown changes a link itself and not what it points to, which matters because an app bundle
    // may hold links.
    for (auto& e : fs::recursive_directory_iterator(home)) ::lchown(e.path().c_str(), other_uid, other_uid);
  }

  // Publishes `version` as serial `serial` on stable.
  void publish(const std::string& version, std::uint64_t serial) {
    apps::AppRecipe recipe;
    recipe.version = version;  // with a small helper: the zip's size rule holds
    // A folder for each serial keeps the artifacts of several releases apart.
    const auto folder = root / fmt::format("release-{}", serial);
    fs::create_directories(folder);
    const auto artifact = apps::make_artifact(folder, recipe, team);
    const std::string path = fmt::format("/mac/{}/Parvel-{}-mac.zip", version, version);
    download.put(path, read_file(artifact.zip));
    nlohmann::ordered_json m = {
        {"schema", 1},
        {"channel", "stable"},
        {"serial", serial},
        {"published_at", "2025-03-01T10:00:00Z"},
        {"mac",
         {{"version", version},
          {"build", serial},
          {"min_macos", "1.0"},
          {"arch", {"arm64", "x86_64"}},
          {"app", {{"url", download.base() + path}, {"sha256", artifact.sha256}, {"size", artifact.size}}}}},
    };
    // Dumped once and used for both the file and its signature, since the signature holds for
    // exactly these bytes; a second dump after a change to m would no longer match.
    const auto text = m.dump();
    download.put("/update/stable.json", text);
    download.put("/update/stable.json.sig", host::sign(key, text));
  }

  std::vector<std::string> environment() const {
    // This is the whole environment of the child, because execve passes on nothing else. Variables
    // set in the shell that runs the tests do not reach the program.
    std::vector<std::string> env = {
        "HOME=" + home.string(),
        "PATH=/usr/bin:/bin",
        "ZIV_TANDEL_UPDATER_TEST_DOWNLOAD_BASE=" + download.base(),
        "ZIV_TANDEL_UPDATER_TEST_KEYS=" + key.table_entry(),
        "ZIV_TANDEL_UPDATER_TEST_CA_FILE=" + (root / "ca.pem").string(),
        "ASAN_OPTIONS=detect_leaks=0",
    };
    for (const auto& [name, value] : apps::team_env(team)) env.push_back(name + "=" + value);
    return env;
  }

  // Starts `program` with `args` as the home's user.
  Child start(const fs::path& program, std::vector<std::string> args, std::vector<std::string> extra_env = {}) {
    // Shared by all Worlds and raised in the first initializer, which is evaluated before the
    // second, so both names get the same number: out-1 goes with err-1.
    static int counter = 0;
    Child c{.out = root / fmt::format("out-{}", ++counter), .err = root / fmt::format("err-{}", counter)};
    std::vector<std::string> argv;
    if (as_root()) {
      // setpriv replaces itself with the program and keeps the process number, so the pid kept in
      // Child is that of the program itself and can be signalled or passed to --relaunch.
      argv = {"/usr/bin/setpriv", fmt::format("--reuid={}", other_uid), fmt::format("--regid={}", other_uid),
              "--clear-groups"};
    }
    argv.push_back(program.string());
    argv.insert(argv.end(), args.begin(), args.end());
    auto env = environment();
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    c.pid = ::fork();
    if (c.pid == 0) {
      // Opened before setpriv gives up root, because root's folder belongs to the test's user and
      // other_uid could not create files there. The program then writes through the descriptors it
      // inherits.
      const int out = ::open(c.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = ::open(c.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(err, 2);
      // These hold pointers into argv and env, so both must stay alive and unchanged until execve.
      // Each list ends with a null pointer, as execve requires, and a failed exec shows up as exit
      // status 127.
      std::vector<char*> a, e;
      for (auto& s : argv) a.push_back(s.data());
      a.push_back(nullptr);
      for (auto& s : env) e.push_back(s.data());
      e.push_back(nullptr);
      ::execve(a[0], a.data(), e.data());
      ::_exit(127);
    }
    spawned.push_back(c.pid);
    return c;
  }

  Result finish(const Child& c, std::chrono::seconds limit = std::chrono::seconds(120)) {
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + limit;
    // waitpid returns 0 as long as the child runs. Once it returns the pid the child has been
    // reaped and status is filled in; after the limit the child is killed and reaped here, so it
    // ends as -1.
    while (::waitpid(c.pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        ::kill(c.pid, SIGKILL);
        ::waitpid(c.pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Once reaped, the number may be given to another process, which the destructor would then
    // kill.
    std::erase(spawned, c.pid);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(c.out), read_file(c.err)};
  }

  Result updater(std::vector<std::string> args, std::vector<std::string> extra_env = {}) {
    return finish(start(PARVEL_UPDATER_PROGRAM, std::move(args), std::move(extra_env)));
  }

  // Makes the agent look loaded, by a stand-in process, so runs do not start a runner of their own.
  void agent_loaded() {
    const auto plist = agent::AgentFiles::in_home(home).plist;
    fs::create_directories(plist.parent_path());
    const pid_t holder = ::fork();
    if (holder == 0) {
      ::execl("/bin/sleep", "sleep", "3600", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    spawned.push_back(holder);
    // Until the exec takes place, cmdline still shows the test program's own command line. Waiting
    // for the new one makes sure that sleep is really running before the state file names it.
    ASSERT_TRUE(wait_for([&] { return read_file(fmt::format("/proc/{}/cmdline", holder)).starts_with("sleep"); }));
    // The start time goes with the process number because numbers are used again: the pair tells
    // this process from a later one with the same number.
    write_file(agent::LinuxAgentHost::state_file(plist), fmt::format("{} {} waiting\n", holder, start_ticks(holder)));
    hand_over();
  }

  void stop_agent() {
    const auto plist = agent::AgentFiles::in_home(home).plist;
    // The state must not lead the test to signal itself, hence the comparison with its own pid.
    if (auto state = agent::LinuxAgentHost::live_state(plist); state && state->pid != ::getpid()) {
      ::kill(state->pid, SIGTERM);
      // Waits up to 10 s for the agent to go, so that it is not still writing to the home while
      // the folder is taken down.
      wait_for([&] { return !agent::LinuxAgentHost::live_state(plist); }, std::chrono::seconds(10));
    }
  }

  Status status() const { return Status::read(home / "Library/Application Support/Parvel/status.json"); }
  std::string log() const { return read_file(home / "Library/Logs/Parvel/updater.log"); }
  std::size_t outcome_lines() const {
    std::size_t n = 0;
    const auto text = log();
    // Counts the log lines in which a time stamp ending in Z is followed by the channel's name, as
    // in the line of a finished run. Moving at on by one keeps the search from finding the same
    // place again.
    for (std::size_t at = 0; (at = text.find("Z stable ", at)) != std::string::npos; ++at) ++n;
    return n;
  }

  void expect_plugin(const std::string& version) {
    const auto modules = home / "Library/Application Support/Adobe/Lightroom/Modules";
    // The quotes are part of the search, so looking for 2.0.0 does not accept 12.0.0.
    EXPECT_NE(read_file(modules / "Parvel.lrplugin/Info.lua").find(fmt::format("\"{}\"", version)), std::string::npos);
    // Anything beside the plug-in counts as a leftover, such as a staged copy or an old version
    // moved aside.
    std::vector<std::string> left;
    for (auto& e : fs::directory_iterator(modules))
      if (e.path().filename() != "Parvel.lrplugin") left.push_back(e.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.size() << " " << (left.empty() ? "" : left[0]);
  }

  // The installed app verifies against the test team and reads `version`.
  void expect_app(const std::string& version) {
    apps::TrustTeam trust(team);
    macos::LinuxTools tools;
    auto verdict = macos::codesign_verify(tools, home / "Applications/Parvel.app");
    ASSERT_TRUE(verdict);
    EXPECT_TRUE(verdict->success) << verdict->std_err;
    // Compares just the beginning, since the file may go on after the version. A text such as
    // 1.0.0 changed would pass here, so the signature check above is what shows that the app is
    // whole.
    EXPECT_EQ(read_file(home / "Applications/Parvel.app/Contents/Resources/version.txt").substr(0, version.size()),
              version);
    std::vector<std::string> left;
    for (auto& e : fs::directory_iterator(home / "Applications"))
      if (e.path().filename() != "Parvel.app") left.push_back(e.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.size() << " " << (left.empty() ? "" : left[0]);
  }
};

TEST(EndToEnd, RunNowInstallsThePublishedVersion) {
  World w;
  w.agent_loaded();
  w.publish("2.0.0", 10);
  auto r = w.updater({"run", "--now"});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto s = w.status();
  EXPECT_EQ(s.last_result, Outcome::installed) << s.last_detail.value_or("");
  EXPECT_EQ(s.window_version, tandel_update::version::Version::parse("2.0.0"));
  EXPECT_EQ(s.plugin_version, tandel_update::version::Version::parse("2.0.0"));
  EXPECT_EQ(w.outcome_lines(), 1u) << w.log();
  // --now echoes the log.
  EXPECT_NE(r.out.find("stable installed: serial 10, 2.0.0 offered"), std::string::npos) << r.out;
  w.expect_app("2.0.0");
  // status prints the file as stored.
  auto shown = w.updater({"status"});
  EXPECT_EQ(shown.status, 0);
  // Compared byte for byte, so status may neither reformat the file nor add a line of its own.
  EXPECT_EQ(shown.out, read_file(w.home / "Library/Application Support/Parvel/status.json"));
}

TEST(EndToEnd, StagedWhileTheWindowRunsThenAppliedAtItsExit) {
  World w;
  w.agent_loaded();
  w.publish("2.0.0", 11);
  auto window = w.start(w.home / "Applications/Parvel.app/Contents/MacOS/parvel-window", {});
  // The window writes this file, so its presence shows that the window is up before the updater
  // looks for it.
  ASSERT_TRUE(wait_for([&] { return fs::exists(w.home / "fake-window.txt"); }));
  auto r = w.updater({"run", "--now"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(w.status().last_result, Outcome::staged) << w.status().last_detail.value_or("");
  EXPECT_EQ(w.status().staged_version, tandel_update::version::Version::parse("2.0.0"));
  // Staging must leave the installed app as it was, whole and still at the old version.
  w.expect_app("1.0.0");

  // Removed so that the file can reappear only through the newly started window, which the wait
  // further down relies on.
  fs::remove(w.home / "fake-window.txt");
  auto apply = w.start(PARVEL_UPDATER_PROGRAM, {"--apply", "--relaunch", std::to_string(window.pid)});
  // Gives --apply time to start while the window is still alive, so that it has a running process
  // to wait for.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::kill(window.pid, SIGTERM);
  (void)w.finish(window);
  // The window was reaped before this. A killed child keeps its process number until its parent
  // waits for it, and --apply could go on seeing it as alive.
  auto applied = w.finish(apply);
  EXPECT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(w.status().last_result, Outcome::installed) << w.log();
  EXPECT_EQ(w.status().staged_version, std::nullopt);
  w.expect_app("2.0.0");
  // The new window was started and reports the new version.
  ASSERT_TRUE(wait_for([&] { return read_file(w.home / "fake-window.txt").starts_with("2.0.0 "); })) << w.log();
  // The record is the version, a space and the process number. The updater started this window, so
  // it is not in spawned and has to be ended by the number it wrote.
  const auto record = read_file(w.home / "fake-window.txt");
  ::kill(std::stoi(record.substr(record.find(' ') + 1)), SIGKILL);
  EXPECT_NE(w.log().find(fmt::format("--apply: the window (process {}) has quit", window.pid)), std::string::npos);
}

TEST(EndToEnd, ConcurrentRunsInstallOnce) {
  World w;
  w.agent_loaded();
  w.publish("2.0.0", 12);
  std::vector<Child> runs;
  // All three are started before any is waited for, so that they can overlap.
  for (int i = 0; i < 3; ++i) runs.push_back(w.start(PARVEL_UPDATER_PROGRAM, {"run", "--now"}));
  for (auto& c : runs) EXPECT_EQ(w.finish(c).status, 0);
  EXPECT_EQ(w.status().last_result, Outcome::installed);
  w.expect_app("2.0.0");
  // Each run either did the work, stopped at the lock, or found nothing to do.
  const auto log = w.log();
  // Which way the runs split depends on timing, but the sum does not: one that installs and two
  // that stop at the lock give 1 + 2, and one that installs, one that later finds nothing new and
  // one that stops give 2 + 1.
  EXPECT_EQ(w.outcome_lines() + [&] {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = log.find("another run is checking; this one stops", at)) != std::string::npos; ++at) ++n;
    return n;
  }(), 3u) << log;
  EXPECT_NE(log.find("stable installed"), std::string::npos);
}

TEST(EndToEnd, AKickDuringACheckGivesExactlyOneMoreRun) {
  World w;
  w.agent_loaded();
  // The same version as the installed one, so neither of the two runs has anything to install and
  // the test is about their number alone.
  w.publish("1.0.0", 13);
  // A check 57 s ago: --check waits 3 s, and the kick lands in that wait.
  Status s;
  s.last_check = static_cast<std::uint64_t>(::time(nullptr)) - 57;
  fs::create_directories(w.home / "Library/Application Support/Parvel");
  ASSERT_TRUE(s.write_atomic(w.home / "Library/Application Support/Parvel/status.json"));
  w.hand_over();
  auto check = w.start(PARVEL_UPDATER_PROGRAM, {"--check"});
  // Long enough for --check to have started, and well short of the end of its 3 s wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  // The agent is only pretended here: whatever kickstart makes of it, the kick file is written.
  (void)w.updater({"kick"});
  EXPECT_EQ(w.finish(check).status, 0);
  // One line for the check itself and one for the run that the kick asked for. Three would mean
  // that the kick was counted twice, one that it was lost.
  EXPECT_EQ(w.outcome_lines(), 2u) << w.log();
  EXPECT_NE(w.log().find("kicked during the run: checking again"), std::string::npos);
  EXPECT_FALSE(fs::exists(w.home / "Library/Application Support/Parvel/Updater/kick"));
}

TEST(EndToEnd, AgentInstallThenKickRecordsARun) {
  World w;
  // agent_loaded is left out on purpose, because here the program has to install and load a real
  // agent itself.
  w.publish("2.0.0", 14);
  auto installed = w.updater({"agent", "install"});
  EXPECT_EQ(installed.status, 0) << installed.err;
  EXPECT_NE(installed.out.find("agent install: wrote "), std::string::npos) << installed.out;
  ASSERT_TRUE(agent::LinuxAgentHost::live_state(agent::AgentFiles::in_home(w.home).plist));
  // Installing a second time must change nothing and say so.
  auto again = w.updater({"agent", "install"});
  EXPECT_NE(again.out.find("agent install: in place and loaded already"), std::string::npos) << again.out;
  // The run at load waits up to 300 s unless kicked.
  auto kicked = w.updater({"kick"});
  EXPECT_EQ(kicked.status, 0) << kicked.err;
  // The run happens in the agent's process and not in the kick command, so its result can only be
  // waited for through status.json.
  ASSERT_TRUE(wait_for([&] { return w.status().last_result.has_value(); }, std::chrono::seconds(60))) << w.log();
  EXPECT_EQ(w.status().last_result, Outcome::installed) << w.log();
  w.stop_agent();
}

TEST(EndToEnd, RepairReinstallsADamagedApp) {
  World w;
  w.agent_loaded();
  w.publish("1.0.0", 15);
  // The text still begins with the right version, so the broken seal is what makes the app
  // damaged. The published version is the installed one, and the result must read as a repair and
  // not as an install.
  write_file(w.home / "Applications/Parvel.app/Contents/Resources/version.txt", "1.0.0 changed\n");
  w.hand_over();
  auto r = w.updater({"run", "--now", "--repair"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(w.status().last_result, Outcome::repaired) << w.log();
  w.expect_app("1.0.0");
}

TEST(EndToEnd, DryRunStatusAndKickWithoutAnAgent) {
  World w;
  w.publish("2.0.0", 16);
  auto missing = w.updater({"status"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.err.starts_with("no status at ")) << missing.err;

  auto dry = w.updater({"run", "--dry-run"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_NE(dry.out.find("dry run, nothing installed: serial 16, 2.0.0 offered; window 2.0.0 would be installed"),
            std::string::npos)
      << dry.out;
  EXPECT_NE(dry.out.find("decision: Decision {"), std::string::npos) << dry.out;
  const std::string lead = "status.json of this dry run: ";
  const auto at = dry.out.find(lead);
  ASSERT_NE(at, std::string::npos);
  // The path runs from the end of the lead text to the end of that line.
  const auto from = at + lead.size();
  const fs::path dry_status = dry.out.substr(from, dry.out.find('\n', from) - from);
  // The dry run's own status says installed, as a real run would, while the checks below show that
  // the home did not change.
  EXPECT_EQ(Status::read(dry_status).last_result, Outcome::installed);
  fs::remove_all(dry_status.parent_path());
  // Nothing real changed, and no agent was loaded.
  EXPECT_FALSE(fs::exists(w.home / "Library/Application Support/Parvel/status.json"));
  EXPECT_FALSE(fs::exists(agent::AgentFiles::in_home(w.home).plist));
  w.expect_app("1.0.0");

  auto kick = w.updater({"kick"});
  EXPECT_EQ(kick.status, 1);
  EXPECT_NE(kick.err.find("(not loaded? agent install)"), std::string::npos) << kick.err;
  // The kick file is written even though the command fails, because no agent was there to be
  // started.
  EXPECT_TRUE(fs::exists(w.home / "Library/Application Support/Parvel/Updater/kick"));
}

TEST(EndToEnd, RootIsRefused) {
  if (!as_root()) GTEST_SKIP() << "not running as root";
  TempDir dir;
  for (const auto& args : {std::vector<std::string>{"run", "--now"}, std::vector<std::string>{"status"}}) {
    // Forks by hand because World::start would give up root, and running as root is the very thing
    // under test.
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::vector<char*> a{const_cast<char*>(PARVEL_UPDATER_PROGRAM)};
      for (auto& s : args) a.push_back(const_cast<char*>(s.c_str()));
      a.push_back(nullptr);
      ::setenv("HOME", dir.path().c_str(), 1);
      ::execv(a[0], a.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 2);
  }
  // The refusal must come before the program creates anything in the home, not even a log or a
  // folder.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(EndToEnd, TheUpdaterKilledAtEachPointLeavesAnAppTheNextRunCompletes) {
  const char* points[] = {"app-staged",   "app-exchanged",    "app-marker",    "app-aside",    "app-in-place",
                          "plugin-staged", "plugin-exchanged", "plugin-marker", "plugin-aside", "plugin-in-place"};
  // The second pass makes the direct exchange unavailable, which sends the install through its
  // fallback steps.
  for (const char* faults : {"", "no-exchange"}) {
    for (const char* point : points) {
      SCOPED_TRACE(fmt::format("{} {}", faults, point));
      // A new World for each of the 20 combinations, so that no damage carries over from one to
      // the next.
      World w;
      w.agent_loaded();
      w.publish("2.0.0", 20);
      auto killed = w.updater({"run", "--now"}, {fmt::format("ZIV_TANDEL_UPDATER_TEST_CRASH={}", point),
                                                  fmt::format("ZIV_TANDEL_UPDATER_TEST_FAULTS={}", faults)});
      // These points belong to the fallback steps. When the exchange works they are not reached,
      // and the first run then simply finishes.
      const bool fallback_point = std::string_view(point).ends_with("marker") ||
                                  std::string_view(point).ends_with("aside") ||
                                  std::string_view(point).ends_with("in-place");
      // Without a fault 4 of the 10 points must kill the run, the staged and exchanged ones of app
      // and plug-in; with no-exchange all 10 must.
      if (*faults || !fallback_point) {
        // finish gives -1 for a process that did not exit by itself.
        EXPECT_EQ(killed.status, -1);
      }
      // Keeps the same fault but sets no crash point, so the recovery has to succeed by the same
      // way of installing that was cut off.
      auto next = w.updater({"run", "--now"}, {fmt::format("ZIV_TANDEL_UPDATER_TEST_FAULTS={}", faults)});
      EXPECT_EQ(next.status, 0) << next.err << w.log();
      // Cut off after the app's exchange, the next run finds only the plug-in, or nothing, left to do.
      const auto result = w.status().last_result;
      EXPECT_TRUE(result == Outcome::installed || result == Outcome::up_to_date) << w.log();
      w.expect_app("2.0.0");
      w.expect_plugin("2.0.0");
    }
  }
}

}  // namespace
}  // namespace parvel_updater
#endif
