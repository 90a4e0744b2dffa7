// Child processes of the smoke test: each program runs on its own, with its
// output in a file of the run's folder, and is stopped (SIGTERM, then SIGKILL)
// when its handle goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace smoke {

struct Launch {
  std::string program;
  std::vector<std::string> args;
  std::string argv0;                         // what the process is called; the program when empty
  std::map<std::string, std::string> env;    // set over this process's environment
  std::filesystem::path out;                 // standard output and error go here
};

class Child {
 public:
  Child() = default;
  explicit Child(const Launch& launch);
  ~Child();
  Child(Child&& other) noexcept;
  Child& operator=(Child&& other) noexcept;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Sends the signal; the process is still waited for by `wait_exit` or `stop`.
  void signal(int sig) const;
  // The exit status once the process ended within the time; none when it still
  // runs, -signal when a signal ended it.
  std::optional<int> wait_exit(std::chrono::milliseconds within);
  // SIGTERM, up to 5 s, then SIGKILL.
  void stop();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// The whole of a file; empty when it cannot be read.
std::string read_text(const std::filesystem::path& path);
// The file's first line once it has one, within the time.
std::optional<std::string> first_line(const std::filesystem::path& path, std::chrono::milliseconds within);

// A widget as a window started with PARVEL_LOG_WIDGETS=1 logs it: its place
// inside the window, in points.
struct LoggedWidget {
  int x = 0, y = 0, width = 0, height = 0;
  int kind = 0;  // the runner's number for the kind: 1 a button, 2 an image...
  std::string name;
};
// The enabled widgets of the last list of widgets of the log, in its order.
std::vector<LoggedWidget> logged_widgets(const std::string& log);
// The enabled widget named `name` in the last list of widgets of the log.
std::optional<LoggedWidget> logged_widget(const std::string& log, const std::string& name);
// The names of the widgets with the keyboard focus in the last list of
// widgets of the log (one a window; a text field that names no widget is
// not among them).
std::vector<std::string> logged_focus(const std::string& log);
// How many frames a window started with PARVEL_LOG_FRAMES=1 has logged.
std::size_t logged_frames(const std::string& log);

}  // namespace smoke
