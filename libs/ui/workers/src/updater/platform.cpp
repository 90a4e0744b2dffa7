// The installed updater beside the window and how it is started: detached, in
// a session of its own, with nothing inherited on its standard streams.
#include "parvel_ui/updater/platform.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "bridge_client/portfile.hpp"
#include "tandel_update/channel.hpp"

// Locates the updater program relative to the running window and starts it as a process of its
// own. find() works out the window's path and the support folder, at() accepts them only if the
// updater is a regular file, and trigger() and hand_off() build a Launch that spawn_detached()
// runs. The child gets this process's environment unchanged through the variable declared here.
extern char** environ;

namespace parvel_ui::updater::platform {

using tandel_base::IoError;

std::optional<std::filesystem::path> updater_beside(const std::filesystem::path& exe) {
  const auto dir = exe.parent_path();
  // "/" is its own parent: no folder holds it.
  if (dir.empty() || exe == exe.root_path()) return std::nullopt;
  // For /opt/parvel/bin/window this gives /opt/parvel/bin/../Helpers/parvel-updater; the dots stay
  // in the path and are resolved when it is opened.
  return dir / ".." / "Helpers" / "parvel-updater";
}

std::optional<Installed> Installed::at(const std::filesystem::path& exe, const std::filesystem::path& support_dir) {
  auto updater = updater_beside(exe);
  if (!updater) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*updater, ec)) return std::nullopt;
  return Installed(std::move(*updater), support_dir / "status.json",
                   switches::FileChannel(tandel_update::channel::mac_channel_file(support_dir)));
}

std::optional<Installed> Installed::find() {
  std::error_code ec;
  // The link names the running binary whatever the working folder or argv[0]. If that file has
  // been replaced, Linux appends " (deleted)" to the name, which does not matter here because only
  // its folder is used.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::nullopt;
  // The updater's files are the production environment's, whatever this window runs in.
  auto support = bridge_client::portfile::support_dir(bridge_client::portfile::Env::Prod);
  if (!support) return std::nullopt;
  return at(exe, *support);
}

Launch Installed::check_launch() const { return Launch{updater_, {"--check"}}; }

Launch Installed::hand_off_launch(std::uint32_t pid, bool front) const {
  Launch launch{updater_, {"--apply", "--relaunch", std::to_string(pid)}};
  if (front) launch.args.emplace_back("--activate");
  return launch;
}

tandel_update::status::Status Installed::read_status() { return tandel_update::status::Status::read(status_); }

std::expected<void, tandel_base::IoError> Installed::trigger() { return spawn_detached(check_launch()); }

std::expected<void, tandel_base::IoError> Installed::hand_off(std::uint32_t pid, bool front) {
  return spawn_detached(hand_off_launch(pid, front));
}

// Success means only that the process was started; its exit status is collected by the waiter
// thread and dropped.
std::expected<void, tandel_base::IoError> spawn_detached(const Launch& launch) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  // The posix_spawn functions return the error number instead of setting errno, so rc is what gets
  // converted, here and below.
  if (int rc = posix_spawn_file_actions_init(&actions); rc != 0) return std::unexpected(IoError::from_errno(rc));
  if (int rc = posix_spawnattr_init(&attr); rc != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return std::unexpected(IoError::from_errno(rc));
  }
  // Declared only after both objects are initialised, as destroying one that is not is undefined;
  // from here on each return releases both.
  struct Cleanup {
    posix_spawn_file_actions_t* a;
    posix_spawnattr_t* t;
    ~Cleanup() {
      posix_spawn_file_actions_destroy(a);
      posix_spawnattr_destroy(t);
    }
  } cleanup{&actions, &attr};

  int rc = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (rc == 0) rc = posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (rc == 0) rc = posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // A session of its own: the updater outlives the window and its terminal.
  if (rc == 0) rc = posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  if (rc != 0) return std::unexpected(IoError::from_errno(rc));

  const std::string program = launch.program.string();
  std::vector<char*> argv;
  // Room for the program name and the closing null besides the arguments, so --check makes three
  // entries. The entries are bare pointers, so program and launch must stay alive until
  // posix_spawn returns.
  argv.reserve(launch.args.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& arg : launch.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  if (rc != 0) return std::unexpected(IoError::from_errno(rc));

  try {
    // A finished child stays a zombie until someone waits for it. The pid is captured by value,
    // because this function has usually returned long before.
    std::thread waiter([pid] {
      pthread_setname_np(pthread_self(), "updater");
      int status = 0;
      // A signal only interrupts the wait, so it is taken up again; another error ends it.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    });
    waiter.detach();
  } catch (const std::system_error&) {
    // Started all the same; only nobody reaps it.
  }
  return {};
}

}  // namespace parvel_ui::updater::platform
