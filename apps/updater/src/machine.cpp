// The updater's queries of the machine.
#include "parvel_updater/machine.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "parvel_updater/home.hpp"
#include "parvel_updater/names.hpp"
#include "parvel_updater/verify.hpp"
#include "tandel_reports/disk.hpp"
#include "tandel_reports/files.hpp"
#include "text.hpp"

namespace parvel_updater::macos {

namespace fs = std::filesystem;
using tandel_update::version::OsVersion;
using tandel_update::version::Version;

namespace {


// Answers questions about the machine and acts on the updater's window. Version, signature and
// Lightroom queries go through Tools, while process and disk queries use system calls or helpers
// directly. Failures come back as text, apart from the version readers, which fold an unreadable
// version into a default Version. wait_for_exit and end_hung_window belong together: the first
// records the process's start in a Handoff, and the second refuses to act without it.
bool present(const fs::path& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

}  // namespace

std::expected<Home, std::string> Home::from_env() {
  // An empty or relative HOME is passed over in favour of the user database.
  if (const char* h = std::getenv("HOME"); h && *h && fs::path(h).is_absolute()) return Home{h};
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  // getpwuid_r returns 0 even when the user has no entry, so found has to be checked too. Its
  // strings live in buf.
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
      fs::path(found->pw_dir).is_absolute())
    return Home{found->pw_dir};
  return std::unexpected(std::string("no home folder: HOME is not set and the user has none"));
}

std::expected<OsVersion, std::string> os_version(Tools& tools) {
  const std::vector<std::string> args = {"-productVersion"};
  auto out = tools.run(tool::sw_vers, args, tool_limit_s);
  if (!out) return std::unexpected(out.error());
  auto v = OsVersion::from_str(trim(out->std_out));
  if (!v) return std::unexpected(fmt::format("sw_vers: {}", v.error().message()));
  return *v;
}

// Three outcomes: nullopt when nothing is at the path, a default Version when something is there
// but its version cannot be read, and otherwise the version. A damaged app is thus not taken for a
// missing one.
std::optional<Version> bundle_version(Tools& tools, const fs::path& app) {
  if (!present(app)) return std::nullopt;
  auto xml = read_plist_xml(tools, app / "Contents/Info.plist");
  if (!xml) return Version{};
  auto shown = plist_string(*xml, "CFBundleShortVersionString");
  if (!shown) return Version{};
  return Version::parse(trim(*shown)).value_or(Version{});
}

std::optional<Version> plugin_folder_version(const fs::path& plugin) {
  if (!present(plugin)) return std::nullopt;
  // An unreadable Info.lua becomes empty text, so the folder still counts as present.
  const auto lua = tandel_reports::files::read_whole(plugin / "Info.lua").value_or(std::string());
  return parse_info_lua_version(lua).value_or(Version{});
}

std::expected<bool, std::string> window_running(const fs::path& window_exe) {
  auto found = processes_at(window_exe);
  if (!found) return std::unexpected(found.error());
  return !found->empty();
}

std::expected<bool, std::string> lightroom_running(Tools& tools) {
  // -U keeps to this user's processes and -f matches the whole command line. The ending "( |$)"
  // allows arguments after the program name but not a longer name.
  const std::vector<std::string> args = {
      "-U", std::to_string(::getuid()), "-f",
      "^/.*/Adobe Lightroom Classic\\.app/Contents/MacOS/Adobe Lightroom Classic( |$)"};
  // Bounded: a pgrep that hangs must not hold the run lock for ever.
  auto out = tools.run(tool::pgrep, args, tool_limit_s);
  if (!out) return std::unexpected(out.error());
  if (out->code == 0) return true;
  // pgrep exits 1 when nothing matched, which is an answer. Other codes, or none after a signal,
  // become an error rather than "not running".
  if (out->code == 1) return false;
  std::string list = "[";
  for (std::size_t i = 0; i < args.size(); ++i) list += (i ? ", " : "") + tandel_update::quoted(args[i]);
  list += "]";
  return std::unexpected(fmt::format("pgrep {} exited {}", list,
                                     out->code ? fmt::format("Some({})", *out->code) : std::string("None")));
}

std::expected<bool, std::string> window_broken(Tools& tools, const fs::path& app) {
  auto out = codesign_verify(tools, app);
  if (!out) return std::unexpected(out.error());
  // Broken means codesign ran and refused; being unable to run it is an error, handled above.
  return !out->success;
}

bool wait_for_exit(std::uint32_t pid, std::chrono::milliseconds limit, std::optional<Handoff>& handoff) {
  // A larger value would turn negative as a pid_t, and kill takes negative numbers as process
  // groups.
  if (pid > static_cast<std::uint32_t>(INT32_MAX)) return false;
  // Recorded only while the handoff is empty, so a later call cannot replace the process first
  // seen.
  if (!handoff)
    if (auto start = process_start(pid)) handoff = Handoff{pid, *start};
  const auto begun = std::chrono::steady_clock::now();
  for (;;) {
    // Signal 0 only probes. ESRCH means the process is gone; EPERM means it exists but belongs to
    // someone else, so waiting goes on.
    if (::kill(static_cast<pid_t>(pid), 0) != 0) {
      if (errno == ESRCH) return true;
      if (errno != EPERM) return false;
    }
    // Checked after the probe, so even a zero limit looks once. A limit of 1000 ms means about
    // four sleeps.
    if (std::chrono::steady_clock::now() - begun >= limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
}

std::expected<std::string, std::string> end_hung_window(const std::optional<Handoff>& handoff, std::uint32_t pid,
                                                        const fs::path& window_exe) {
  if (!handoff || handoff->pid != pid)
    return std::unexpected(fmt::format("process {} was not seen when the hand-off began: not ended", pid));
  // The recorded start goes along with the pid and path, because a pid alone may have been reused
  // since.
  auto killed = kill_exact(pid, window_exe, handoff->start);
  if (!killed) return std::unexpected(killed.error());
  return fmt::format("ended process {} ({}), hung in its exit", pid, lossy(window_exe));
}

std::expected<std::string, std::string> start_window(Tools& tools, const fs::path& app, bool activate) {
  std::error_code ec;
  if (!fs::is_directory(app, ec)) return std::unexpected(fmt::format("no {}", lossy(app)));
  auto p = path_str(app);
  if (!p) return std::unexpected(p.error());
  std::vector<std::string> args;
  // -g opens the app without bringing it to the front.
  if (!activate) args.push_back("-g");
  args.push_back(*p);
  const std::string word = activate ? "open" : "open -g";
  auto out = tools.run(tool::open, args, tool_limit_s);
  if (!out) return std::unexpected(out.error());
  if (!out->success) return std::unexpected(fmt::format("{} {}: {}", word, *p, tail(out->std_err, 2)));
  return fmt::format("{} ({})", *p, word);
}

std::expected<std::uint64_t, std::string> free_bytes(const fs::path& path) {
  auto n = tandel_reports::disk::free_bytes(path);
  if (!n) return std::unexpected(fmt::format("free space on {}: {}", lossy(path), n.error().display()));
  return *n;
}

}  // namespace parvel_updater::macos
