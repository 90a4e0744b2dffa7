// Finding Lightroom's installation: the running application's path, the usual
// bundle path, then Spotlight by bundle identifier.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <iostream>

#include "tandel_base/utf8.hpp"
#include "tandel_core/glossary/strings.hpp"
#include "tandel_core/util/text.hpp"

// Finds the Lightroom resources folder that holds translation files. Install::find lists
// candidates from the caller's hint and the usual bundle place, and takes the first that has a
// file for some language other than English. If none passes, it starts Spotlight as a child
// process, collects its output through a pipe under a time limit, and checks the applications
// listed there in the same way. The process id and pipe end travel in a Child from start_spotlight
// to run_spotlight, which must reap the one and close the other.
extern char** environ;

namespace tandel_core::glossary {
namespace fs = std::filesystem;

// Builds the path without checking that it exists. A folder name "xx" gives
// "xx.lproj/TranslatedStrings.txt", or "xx/TranslatedStrings.txt" with bare_folders set.
std::optional<fs::path> Install::strings_path(lang::Language language) const {
  if (language == lang::Language::En) return std::nullopt;
  const std::string folder(language.lightroom_folder());
  return resources / (bare_folders ? folder : folder + ".lproj") / "TranslatedStrings.txt";
}

namespace {

bool regular_file(const fs::path& path) {
  std::error_code error;
  // With the error_code overload a missing or unreadable path gives false instead of an exception.
  return fs::is_regular_file(path, error);
}

// One file is enough, so a language may still lack its own file in an accepted installation.
bool accepted(const Install& install) {
  for (const auto language : lang::Language::all()) {
    if (language == lang::Language::En) continue;
    if (const auto path = install.strings_path(language); path && regular_file(*path)) return true;
  }
  return false;
}

bool is_app(const fs::path& path) {
  const std::string ext = path.extension().string();
  // Setting bit 0x20 lowercases an ASCII letter ('A' 0x41 becomes 0x61), so ".APP" matches too.
  // The size test must come first to keep the indexes in range.
  return ext.size() == 4 && ext[0] == '.' && (ext[1] | 0x20) == 'a' && (ext[2] | 0x20) == 'p' && (ext[3] | 0x20) == 'p';
}

// Walks up from the hint itself, and the innermost bundle wins: "/a/X.app/Contents/MacOS/x"
// reaches "/a/X.app" after three steps. The root or an empty path ends the walk.
std::optional<fs::path> enclosing_app(const fs::path& hint) {
  for (fs::path path = hint;; path = path.parent_path()) {
    if (is_app(path)) return path;
    if (!path.has_relative_path() || path.parent_path() == path) return std::nullopt;
  }
}

// Plain numbers with no destructor: whoever receives a Child must wait for the process and close
// the descriptor.
struct Child {
  pid_t pid = -1;
  int out = -1;
};

std::optional<Child> start_spotlight(const fs::path& program) {
  int fds[2];
  // Close-on-exec keeps both pipe ends out of other programs started meanwhile. The dup2 copy on
  // standard output does not carry the flag, so the child keeps that one.
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string path = program.string();
  const std::string query = "kMDItemCFBundleIdentifier == '" + std::string(BUNDLE_ID) + "'";
  char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(query.c_str()), nullptr};
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  // The parent's write end is closed next whatever the outcome; while it stayed open, the reader
  // would never see the end of the pipe.
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return std::nullopt;
  }
  ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  return Child{pid, fds[0]};
}

// Reads what is there without blocking; false once the pipe has reached its end.
bool drain(int fd, std::string& out) {
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      out.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    // Zero bytes means every writer has closed the pipe.
    if (got == 0) return false;
    if (errno == EINTR) continue;
    // An empty but open pipe gives EAGAIN; any other error is treated like the end.
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

// Spotlight's output, or none when it did not end in time. The pipe is drained
// while waiting, so a long answer cannot stall the child until it is killed.
std::optional<std::string> run_spotlight(const fs::path& program) {
  const auto child = start_spotlight(program);
  if (!child) return std::nullopt;
  std::string output;
  bool open = true;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (open) open = drain(child->out, output);
    int status = 0;
    const pid_t done = ::waitpid(child->pid, &status, WNOHANG);
    if (done == child->pid) break;
    // The count is cut to whole seconds, so 2.9 s counts as 2 and goes on, and the limit takes
    // effect at 3 s.
    const auto whole_seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    if (done < 0 || whole_seconds > 2) {
      ::kill(child->pid, SIGKILL);
      // The killed child still has to be waited for, or it would remain as a zombie; a signal may
      // interrupt the wait, hence the loop.
      while (::waitpid(child->pid, &status, 0) < 0 && errno == EINTR) {
      }
      ::close(child->out);
      std::cerr << "glossary: Spotlight did not answer in time; Lightroom not found\n";
      return std::nullopt;
    }
    // Poll wakes early when output arrives. On a finished pipe it would return at once and spin,
    // so then a plain sleep sets the pace.
    if (open) {
      pollfd entry{child->out, POLLIN, 0};
      ::poll(&entry, 1, 25);
    } else {
      ::usleep(25'000);
    }
  }
  // The child has ended; whatever is still in the pipe is the rest of its answer.
  while (open) {
    open = drain(child->out, output);
    if (open) {
      pollfd entry{child->out, POLLIN, 0};
      if (::poll(&entry, 1, 100) <= 0) break;  // a grandchild holding the pipe open
    }
  }
  ::close(child->out);
  // Output that is not UTF-8 counts as an empty answer, not as a failed run.
  if (!tandel_base::utf8::valid(output)) output.clear();
  return output;
}

}  // namespace

// Trimming serves just to detect blank lines; spaces in a path are kept. "/a/X.app\r\n\n/b/Y.app"
// gives two paths.
std::vector<std::string> spotlight_apps(std::string_view output) {
  std::vector<std::string> apps;
  while (!output.empty()) {
    const auto end = output.find('\n');
    std::string_view line = output.substr(0, end);
    output = end == std::string_view::npos ? std::string_view{} : output.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!util::trim(line).empty()) apps.emplace_back(line);
  }
  return apps;
}

std::optional<Install> Install::find(const std::optional<fs::path>& hint, const FindPlaces& places) {
  std::vector<Install> candidates;
  if (hint) {
    if (const auto app = enclosing_app(*hint)) candidates.push_back({*app / "Contents" / "Resources", false});
    // A hint that is a file is taken as lying beside "Resources"; anything else is taken as the
    // folder containing it. Both use the layout without ".lproj".
    if (regular_file(*hint)) {
      if (hint->has_parent_path()) candidates.push_back({hint->parent_path() / "Resources", true});
    } else {
      candidates.push_back({*hint / "Resources", true});
    }
  }
  candidates.push_back({places.bundle / "Contents" / "Resources", false});
  for (const auto& candidate : candidates) {
    if (accepted(candidate)) return candidate;
  }
  // Spotlight comes last because it starts a process and can take about three seconds.
  const auto output = run_spotlight(places.spotlight);
  if (!output) return std::nullopt;
  for (const auto& app : spotlight_apps(*output)) {
    Install candidate{fs::path(app) / "Contents" / "Resources", false};
    if (accepted(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace tandel_core::glossary
