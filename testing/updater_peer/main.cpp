// updater-peer: the stand-in for the updater program in the window's tests.
// It takes the updater's command line ("--check", or "--apply --relaunch PID
// [--activate]"), writes status.json of the production support folder as the
// updater would, and appends one JSON line per run to the file named by
// ZIV_TANDEL_UPDATER_PEER_LOG: its arguments, session, process group, parent
// and where its standard streams lead.
//
// Scripted through the environment:
//   ZIV_TANDEL_UPDATER_PEER_STAGE=X.Y.Z  a check stages this version
//   ZIV_TANDEL_UPDATER_PEER_FAIL=1       an install fails
// After a successful install it starts <own folder>/../MacOS/parvel-window
// when that file is there, as the updater reopens the window.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bridge_client/portfile.hpp"
#include "tandel_base/json.hpp"
#include "tandel_update/status.hpp"
#include "tandel_update/version.hpp"

extern char** environ;

namespace {

std::optional<std::string> env_of(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return std::nullopt;
  return std::string(v);
}

std::string link_of(const std::string& path) {
  std::error_code ec;
  auto target = std::filesystem::read_symlink(path, ec);
  return ec ? std::string("?") : target.string();
}

bool alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

void log_run(const std::vector<std::string>& args, std::optional<pid_t> waited, bool parent_gone) {
  auto log = env_of("ZIV_TANDEL_UPDATER_PEER_LOG");
  if (!log) return;
  std::string line;
  tandel_base::json::Writer w(line);
  w.begin_object();
  w.key("argv").begin_array();
  for (const auto& a : args) w.string(a);
  w.end_array();
  w.member("pid", static_cast<std::int64_t>(::getpid()));
  w.member("sid", static_cast<std::int64_t>(::getsid(0)));
  w.member("pgid", static_cast<std::int64_t>(::getpgid(0)));
  w.member("ppid", static_cast<std::int64_t>(::getppid()));
  w.key("stdio").begin_array();
  for (int fd = 0; fd < 3; ++fd) w.string(link_of("/proc/self/fd/" + std::to_string(fd)));
  w.end_array();
  if (waited) w.member("waited_for", static_cast<std::int64_t>(*waited));
  w.member("parent_gone", parent_gone);
  w.end_object();
  line.push_back('\n');
  // One write of the whole line: runs close together append without mixing.
  int fd = ::open(log->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  [[maybe_unused]] auto n = ::write(fd, line.data(), line.size());
  ::close(fd);
}

std::uint64_t unix_now() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// The window takes no arguments: whether it comes to the front is in the
// relaunch record it wrote before quitting, so "--activate" stays ours.
void relaunch_window(const std::filesystem::path& self) {
  const auto window = self.parent_path() / ".." / "MacOS" / "parvel-window";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(window, ec)) return;
  const std::string program = window.string();
  std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
}

int usage() {
  std::fputs("usage: updater-peer --check | --apply --relaunch PID [--activate]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool check = args.size() == 1 && args[0] == "--check";
  const bool apply = (args.size() == 3 || (args.size() == 4 && args[3] == "--activate")) && args[0] == "--apply" &&
                     args[1] == "--relaunch";
  if (!check && !apply) {
    log_run(args, std::nullopt, false);
    return usage();
  }
  auto support = bridge_client::portfile::support_dir(bridge_client::portfile::Env::Prod);
  if (!support) {
    log_run(args, std::nullopt, false);
    return 1;
  }
  const auto status_path = *support / "status.json";
  auto status = tandel_update::status::Status::read(status_path);

  if (check) {
    log_run(args, std::nullopt, false);
    if (auto stage = env_of("ZIV_TANDEL_UPDATER_PEER_STAGE")) {
      status.staged_version = tandel_update::version::Version::parse(*stage);
      status.record_success(unix_now(), tandel_update::status::Outcome::staged, "staged");
    } else {
      status.record_success(unix_now(), tandel_update::status::Outcome::up_to_date, "up to date");
    }
    std::filesystem::create_directories(*support);
    return status.write_atomic(status_path) ? 0 : 1;
  }

  char* end = nullptr;
  const long pid = std::strtol(args[2].c_str(), &end, 10);
  if (end == args[2].c_str() || *end != '\0' || pid <= 0) return usage();
  // The window quits after starting us; wait for it as the updater does.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (alive(static_cast<pid_t>(pid)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const bool gone = !alive(static_cast<pid_t>(pid));
  log_run(args, static_cast<pid_t>(pid), gone);

  if (env_of("ZIV_TANDEL_UPDATER_PEER_FAIL")) {
    status.record_failure(unix_now(), "install failed");
  } else {
    status.staged_version.reset();
    status.record_success(unix_now(), tandel_update::status::Outcome::installed, "installed");
  }
  std::filesystem::create_directories(*support);
  if (!status.write_atomic(status_path)) return 1;
  if (!env_of("ZIV_TANDEL_UPDATER_PEER_FAIL")) {
    std::error_code ec;
    relaunch_window(std::filesystem::read_symlink("/proc/self/exe", ec));
  }
  return 0;
}
