// posix_spawn with the child's descriptors set up by file actions, so nothing
// runs between fork and exec in this multi-threaded process.
#include "spawn.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

// Starts a program by its path, with no input, and blocks until it ends. run first drains the
// captured output and then calls waitpid, because a child facing a full pipe could not finish. The
// raw wait status goes into Finished, and succeeded and describe decode it.
extern char** environ;

namespace tandel_api_client::spawn {

std::expected<Finished, std::string> run(const std::string& program, const std::vector<std::string>& args,
                                         std::optional<std::size_t> capture) {
  int pipe_fds[2] = {-1, -1};
  // Close-on-exec keeps both pipe ends out of the child; the copy made by dup2 on descriptor 1
  // does not inherit the flag.
  if (capture && ::pipe2(pipe_fds, O_CLOEXEC) != 0) return std::unexpected(std::string(std::strerror(errno)));

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (capture) posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  else posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  std::vector<char*> argv;
  // By convention the program is its own first argument. The pointers refer to the caller's
  // strings, which stay alive during the spawn.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held a write end open, the read loop would never see the end of the output.
  if (capture) ::close(pipe_fds[1]);
  // posix_spawn returns its error number instead of setting errno.
  if (rc != 0) {
    if (capture) ::close(pipe_fds[0]);
    return std::unexpected(std::string(std::strerror(rc)));
  }

  Finished f;
  if (capture) {
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(pipe_fds[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      // With a cap of 5000, a read of 4096 fits and leaves room for 904; a next read of 1000 adds
      // 904 and sets overflowed. Output of exactly 5000 bytes is no overflow.
      const auto room = *capture - f.output.size();
      if (static_cast<std::size_t>(n) > room) {
        f.output.append(buf, room);
        f.overflowed = true;
        break;  // closing the pipe ends a chatty child with SIGPIPE
      }
      f.output.append(buf, static_cast<std::size_t>(n));
    }
    ::close(pipe_fds[0]);
  }
  int status = 0;
  for (;;) {
    if (::waitpid(pid, &status, 0) >= 0) break;
    if (errno != EINTR) return std::unexpected(std::string(std::strerror(errno)));
  }
  f.wait_status = status;
  return f;
}

// A child killed by a signal is no success, and that includes SIGPIPE after an overflow.
bool succeeded(int wait_status) { return WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0; }

std::string describe(int wait_status) {
  if (WIFEXITED(wait_status)) return fmt::format("exit status: {}", WEXITSTATUS(wait_status));
  if (WIFSIGNALED(wait_status)) return fmt::format("signal: {}", WTERMSIG(wait_status));
  return fmt::format("wait status {}", wait_status);
}

}  // namespace tandel_api_client::spawn
