// output_within: one child, its two outputs read as they come (so a chatty
// child never blocks on a full pipe), a time limit, and a bounded wait for
// output that a process left behind keeps open.
#include "parvel_updater/output_within.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tandel_base/utf8.hpp"
#include "fd.hpp"

extern char** environ;

namespace parvel_updater::macos {

namespace {

using Clock = std::chrono::steady_clock;

struct Pipe {
  Fd read, write;
};

std::expected<Pipe, int> make_pipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::unexpected(errno);
  Pipe p;
  p.read.fd = fds[0];
  p.write.fd = fds[1];
  ::fcntl(p.read.fd, F_SETFL, ::fcntl(p.read.fd, F_GETFL) | O_NONBLOCK);
  return p;
}

// Reads what is there now; false once the pipe is at its end or broken.
bool drain(Fd& fd, std::string& into) {
  char buf[65536];
  for (;;) {
    const auto n = ::read(fd.fd, buf, sizeof buf);
    if (n > 0) {
      into.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    fd.reset();  // end of the pipe, or a read error: keep what was read
    return false;
  }
}

// Waits up to `wait` for either pipe to have something, then reads both.
void pump(Fd& out, Fd& err, std::string& out_text, std::string& err_text, std::chrono::milliseconds wait) {
  pollfd fds[2];
  nfds_t n = 0;
  if (out.fd >= 0) fds[n++] = {out.fd, POLLIN, 0};
  if (err.fd >= 0) fds[n++] = {err.fd, POLLIN, 0};
  if (n == 0) {
    std::this_thread::sleep_for(wait);
    return;
  }
  const int r = ::poll(fds, n, static_cast<int>(wait.count()));
  if (r <= 0) return;
  if (out.fd >= 0) drain(out, out_text);
  if (err.fd >= 0) drain(err, err_text);
}

}  // namespace

std::expected<Output, std::string> output_within(std::string_view program, std::span<const std::string> args,
                                                 std::uint64_t limit_s, std::chrono::milliseconds drain_limit) {
  const std::string prog(program);
  auto fail = [&](int e) { return std::unexpected(fmt::format("{}: {}", prog, std::strerror(e))); };

  auto out_pipe = make_pipe();
  if (!out_pipe) return fail(out_pipe.error());
  auto err_pipe = make_pipe();
  if (!err_pipe) return fail(err_pipe.error());

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe->write.fd, 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe->write.fd, 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // A group of its own, so an overrun is stopped with everything it started.
  posix_spawnattr_setpgroup(&attr, 0);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(prog.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, prog.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  out_pipe->write.reset();
  err_pipe->write.reset();
  if (rc != 0) return fail(rc);

  std::string out_text, err_text;
  const auto start = Clock::now();
  const auto limit = std::chrono::seconds(limit_s);
  int status = 0;
  for (;;) {
    const pid_t w = ::waitpid(pid, &status, WNOHANG);
    if (w == pid) break;
    if (w < 0 && errno != EINTR) {
      const int e = errno;
      ::kill(-pid, SIGKILL);
      return fail(e);
    }
    if (Clock::now() - start > limit) {
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return std::unexpected(fmt::format("{}: still running after {} s; stopped", prog, limit_s));
    }
    pump(out_pipe->read, err_pipe->read, out_text, err_text, std::chrono::milliseconds(100));
  }

  // The child is gone; what it left running may still hold the pipes open.
  const auto deadline = Clock::now() + drain_limit;
  while (out_pipe->read.fd >= 0 || err_pipe->read.fd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pump(out_pipe->read, err_pipe->read, out_text, err_text, std::min(left, std::chrono::milliseconds(100)));
  }

  Output o;
  o.std_out = tandel_base::utf8::sanitize(out_text);
  o.std_err = tandel_base::utf8::sanitize(err_text);
  if (WIFEXITED(status)) o.code = WEXITSTATUS(status);
  o.success = o.code == 0;
  return o;
}

}  // namespace parvel_updater::macos
