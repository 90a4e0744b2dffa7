// posix_spawn with a file for the output and an environment of our own.
#include "processes.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

// Starts child processes, waits for them and ends them, and reads back the text they log. A Child
// owns one process through its pid: -1 means it owns nothing, and a kept exit status means the
// process has been reaped, so no further signal or wait goes to that pid. The log readers take the
// whole text and look at its last list of widgets, so they answer for the newest list logged, not
// for earlier ones.
extern char** environ;

namespace smoke {

Child::Child(const Launch& launch) {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    // Splits at the first '=' only, so "A=b=c" gives A the value "b=c". Entries without one are
    // dropped.
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [name, value] : launch.env) env[name] = value;
  std::vector<std::string> env_entries;
  for (const auto& [name, value] : env) env_entries.push_back(name + "=" + value);
  std::vector<char*> envp;
  // These pointers reach into env_entries, which must not grow or go away before the spawn; args
  // and argv are tied the same way.
  for (auto& entry : env_entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  std::vector<std::string> args = launch.args;
  args.insert(args.begin(), launch.argv0.empty() ? launch.program : launch.argv0);
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = launch.out.empty() ? "/dev/null" : launch.out.string();
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Error output shares the descriptor just opened, so this has to follow the open of 1.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // No PATH search is done here. A failed spawn leaves -1, which turns signal, wait_exit and stop
  // into no-ops.
  if (posix_spawn(&pid_, launch.program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

Child::~Child() { stop(); }

// The source gives up the pid, or its destructor would stop the child that has just moved.
Child::Child(Child&& other) noexcept : pid_(other.pid_), status_(other.status_) { other.pid_ = -1; }

Child& Child::operator=(Child&& other) noexcept {
  if (this != &other) {
    stop();
    pid_ = other.pid_;
    status_ = other.status_;
    other.pid_ = -1;
  }
  return *this;
}

void Child::signal(int sig) const {
  if (pid_ > 0 && !status_) ::kill(pid_, sig);
}

// Polls without blocking; even a zero wait checks once. A normal exit gives its code, a death by
// signal the negative number: 3 for exit(3), -9 for SIGKILL.
std::optional<int> Child::wait_exit(std::chrono::milliseconds within) {
  if (pid_ <= 0) return std::nullopt;
  if (status_) return status_;
  const auto deadline = std::chrono::steady_clock::now() + within;
  for (;;) {
    int status = 0;
    const pid_t got = ::waitpid(pid_, &status, WNOHANG);
    if (got == pid_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
      return status_;
    }
    if (got < 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Can take about ten seconds with a stubborn child: five after SIGTERM, five after SIGKILL.
// Calling it again does nothing.
void Child::stop() {
  if (pid_ <= 0) return;
  if (!status_) {
    ::kill(pid_, SIGTERM);
    if (!wait_exit(std::chrono::seconds(5))) {
      ::kill(pid_, SIGKILL);
      wait_exit(std::chrono::seconds(5));
    }
  }
  pid_ = -1;
}

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::string> first_line(const std::filesystem::path& path, std::chrono::milliseconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  for (;;) {
    const std::string text = read_text(path);
    // A line counts only once its newline is there, so a half-written one is waited for.
    if (const auto end = text.find('\n'); end != std::string::npos) return text.substr(0, end);
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

namespace {
// Where the last list of widgets begins: its first line, "widgets <frame>"
// (not its "widgets end").
std::size_t last_widgets_block(const std::string& log) {
  auto block = log.rfind("widgets ");
  while (block != std::string::npos && block > 0 && log.compare(block, 11, "widgets end") == 0)
    block = log.rfind("widgets ", block - 1);
  return block;
}
}  // namespace

std::vector<std::string> logged_focus(const std::string& log) {
  std::vector<std::string> names;
  const auto block = last_widgets_block(log);
  if (block == std::string::npos) return names;
  for (std::size_t at = block; at < log.size();) {
    const auto end = std::min(log.find('\n', at), log.size());
    const std::string line = log.substr(at, end - at);
    at = end + 1;
    if (line == "widgets end") break;
    if (line.starts_with("focus ")) names.push_back(line.substr(6));
  }
  return names;
}

std::vector<LoggedWidget> logged_widgets(const std::string& log) {
  std::vector<LoggedWidget> widgets;
  const auto block = last_widgets_block(log);
  if (block == std::string::npos) return widgets;
  for (std::size_t at = block; at < log.size();) {
    const auto end = std::min(log.find('\n', at), log.size());
    const std::string line = log.substr(at, end - at);
    at = end + 1;
    if (line == "widgets end") break;
    int kind = 0, enabled = 0, used = 0;
    float x = 0, y = 0, w = 0, h = 0;
    // %n is not counted in the 6. For "widget 2 1 10.5 20 100 30 New chat", used is 26, the name
    // is "New chat" and x is cut to 10. Disabled widgets are left out.
    if (std::sscanf(line.c_str(), "widget %d %d %f %f %f %f %n", &kind, &enabled, &x, &y, &w, &h, &used) == 6 &&
        used > 0 && enabled == 1)
      widgets.push_back(LoggedWidget{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                                     static_cast<int>(h), kind, line.substr(static_cast<std::size_t>(used))});
  }
  return widgets;
}

std::optional<LoggedWidget> logged_widget(const std::string& log, const std::string& name) {
  // With duplicate names the first one listed wins.
  for (auto& widget : logged_widgets(log))
    if (widget.name == name) return std::move(widget);
  return std::nullopt;
}

std::size_t logged_frames(const std::string& log) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = log.find("frame ", at)) != std::string::npos; at += 6)
    if (at == 0 || log[at - 1] == '\n') ++count;
  return count;
}

}  // namespace smoke
