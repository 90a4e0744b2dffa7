// The tools as this Linux machine answers them. Each stands in for its macOS
// namesake with the same arguments and the same kind of answer; nothing goes
// through a shell.
#include "parvel_updater/linux_tools.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <fmt/format.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "parvel_updater/codesign.hpp"
#include "parvel_updater/extract.hpp"
#include "parvel_updater/output_within.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"

namespace parvel_updater::macos {

namespace fs = std::filesystem;

namespace {

// Answers macOS tool command lines on Linux. LinuxTools::run picks a branch by program name, and a
// branch that reads arguments checks their shape before it acts, ending here with code 2 when it
// does not know them. A tool that ran and said no is an Output that failed; a program name not
// handled at all is an unexpected string. Signature questions go to codesign::check, property
// lists to libplist, and opening the window to spawn_window, while launchctl and folder copies are
// passed to handlers_, which may be unset.
std::expected<Output, std::string> unsupported(std::string_view program, std::span<const std::string> args) {
  std::string shown;
  for (const auto& a : args) shown += " " + a;
  return Output::failed(fmt::format("{}: arguments not understood here:{}", program, shown), 2);
}

std::expected<Output, std::string> codesign_tool(std::span<const std::string> args) {
  // --verify --deep --strict -R =<requirement> <path>
  if (args.size() != 6 || args[0] != "--verify" || args[3] != "-R" || !args[4].starts_with("="))
    return unsupported(tool::codesign, args);
  // The leading "=" marks a requirement written inline and is not part of it, so "=abc" is parsed
  // as "abc".
  const auto requirement = codesign::parse_requirement(std::string_view(args[4]).substr(1));
  if (!requirement) return Output::failed("codesign: the requirement cannot be read", 2);
  const fs::path bundle = args[5];
  // Unlike spctl_tool, this passes a requirement, so the bundle has to meet it as well as pass the
  // check itself.
  auto checked = codesign::check(bundle, &requirement.value());
  if (!checked) return Output::failed(checked.error(), 1);
  Output o = Output::ok();
  // The success text goes to std_err and names the path twice, once for each thing confirmed.
  o.std_err = fmt::format("{0}: valid on disk\n{0}: satisfies its Designated Requirement\n", args[5]);
  return o;
}

std::expected<Output, std::string> spctl_tool(std::span<const std::string> args) {
  // -a -vv -t exec <path>
  if (args.size() != 5 || args[0] != "-a" || args[2] != "-t" || args[3] != "exec") return unsupported(tool::spctl, args);
  const auto& path = args[4];
  // No requirement here: the question is who signed the app, which the record's identity answers
  // below.
  auto record = codesign::check(fs::path(path), nullptr);
  if (!record) return Output::failed(fmt::format("{}: rejected\n{}\n", path, record.error()), 3);
  const auto& id = record->identity;
  const auto origin = fmt::format("origin=Developer ID Application: {} ({})", id.signer, id.team);
  Output o;
  // A signature that checks out is not enough. Without notarization the answer is still a failure
  // with code 3, the same code as a failed check, so only the text tells the two apart.
  if (id.notarized) {
    o = Output::ok();
    o.std_err = fmt::format("{}: accepted\nsource=Notarized Developer ID\n{}\n", path, origin);
  } else {
    o = Output::failed(fmt::format("{}: rejected\nsource=Unnotarized Developer ID\n{}\n", path, origin), 3);
  }
  return o;
}

std::expected<Output, std::string> plutil_tool(std::span<const std::string> args) {
  // -convert xml1 -o - <path>
  if (args.size() != 5 || args[0] != "-convert" || args[1] != "xml1" || args[2] != "-o" || args[3] != "-")
    return unsupported(tool::plutil, args);
  auto bytes = tandel_reports::files::read_whole(args[4]);
  if (!bytes) return Output::failed(fmt::format("{}: {}", args[4], bytes.error().display()), 1);
  // This is the one-argument function defined below, not libplist's function of the same name.
  auto xml = plist_to_xml(*bytes);
  if (!xml) return Output::failed(fmt::format("{}: Property List error: not a property list", args[4]), 1);
  return Output::ok(std::move(*xml));
}

}  // namespace

std::string os_release_version(std::string_view text) {
  std::size_t pos = 0;
  // The bound is <= because pos equals the size after a final newline; that last pass sees an
  // empty line and leaves by the break.
  while (pos <= text.size()) {
    const auto nl = text.find('\n', pos);
    auto line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // Matched at the start of a line, so a key that merely ends in VERSION_ID is passed over. The
    // first match wins.
    if (line.starts_with("VERSION_ID=")) {
      line.remove_prefix(11);
      // Quotes go only as a matching pair: "24.04" in quotes gives 24.04. The size test keeps a
      // lone quote from counting as both ends, which would make size - 2 wrap round.
      if (line.size() >= 2 && (line.front() == '"' || line.front() == '\'') && line.back() == line.front())
        line = line.substr(1, line.size() - 2);
      return std::string(line);
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  // Empty stands for no such line; run treats an empty value the same way and reports a failure.
  return {};
}

std::optional<std::string> plist_to_xml(std::string_view bytes) {
  // libplist takes a 32-bit length, so a larger input would be cut short by the cast below.
  if (bytes.size() > UINT32_MAX) return std::nullopt;
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
  if (!root) return std::nullopt;
  char* xml = nullptr;
  std::uint32_t len = 0;
  ::plist_to_xml(root, &xml, &len);
  plist_free(root);
  if (!xml) return std::nullopt;
  // Copied by length before libplist's buffer is freed; the string returned owns its own bytes.
  std::string out(xml, len);
  plist_to_xml_free(xml);
  return out;
}

// Starts the window through two forks and learns from a pipe whether exec worked. Both ends are
// close-on-exec: a successful exec closes the window's write end and the parent reads end of file,
// while a failed one sends its errno through first.
std::expected<void, std::string> spawn_window(const fs::path& app) {
  const fs::path exe = app / "Contents/MacOS/parvel-window";
  const std::string exe_text = exe.string();
  char* const argv[] = {const_cast<char*>(exe_text.c_str()), nullptr};
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return std::unexpected(std::string(std::strerror(errno)));
  const pid_t middle = ::fork();
  if (middle < 0) {
    // Saved first, since the two closes may overwrite errno.
    const int e = errno;
    ::close(report[0]);
    ::close(report[1]);
    return std::unexpected(std::string(std::strerror(e)));
  }
  if (middle == 0) {
    // A session of its own, and a grandchild, so the window outlives the
    // updater and never becomes its zombie.
    ::setsid();
    const pid_t window = ::fork();
    // The middle process leaves at once, and its exit status tells the parent whether the second
    // fork worked.
    if (window != 0) ::_exit(window < 0 ? 1 : 0);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    // A signal mask survives exec, so whatever the updater had blocked is unblocked before the
    // window starts.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execv(exe_text.c_str(), argv);
    const int e = errno;
    (void)!::write(report[1], &e, sizeof e);
    ::_exit(127);
  }
  ::close(report[1]);
  // Reaps the middle process, which exits without waiting for the window, so this wait is short.
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  int e = 0;
  ssize_t n;
  // Our own write end must be closed by now, or this read would never see end of file.
  while ((n = ::read(report[0], &e, sizeof e)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  // A whole int arrives only when execv failed. With nothing read, the status checked next still
  // catches a failed second fork, which writes nothing to the pipe.
  if (n == static_cast<ssize_t>(sizeof e)) return std::unexpected(fmt::format("{}: {}", exe_text, std::strerror(e)));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::unexpected(std::string("cannot start a process"));
  return {};
}

std::expected<Output, std::string> LinuxTools::run(std::string_view program, std::span<const std::string> args,
                                                   std::uint64_t limit_s) {
  if (program == tool::sw_vers) {
    if (args.size() != 1 || args[0] != "-productVersion") return unsupported(program, args);
    auto text = tandel_reports::files::read_whole(os_release_);
    if (!text) return Output::failed(fmt::format("{}: {}", os_release_.string(), text.error().display()), 1);
    auto version = os_release_version(*text);
    if (version.empty()) return Output::failed(fmt::format("{}: no VERSION_ID", os_release_.string()), 1);
    // The newline makes it look like a tool's printed line; os_version trims it off again.
    return Output::ok(tandel_base::utf8::sanitize(version) + "\n");
  }
  if (program == tool::open) {
    // Either a path alone or -g and a path, so args.back() is the path in both. The -g is accepted
    // but changes nothing about the start.
    if (args.empty() || args.size() > 2 || (args.size() == 2 && args[0] != "-g")) return unsupported(program, args);
    auto started = spawn_window(args.back());
    if (!started) return Output::failed(fmt::format("{}: {}", args.back(), started.error()), 1);
    return Output::ok();
  }
  if (program == tool::codesign) return codesign_tool(args);
  if (program == tool::spctl) return spctl_tool(args);
  if (program == tool::ditto) {
    if (args.size() == 4 && args[0] == "-x" && args[1] == "-k") {
      auto done = extract_zip(args[2], args[3]);
      if (!done) return Output::failed(done.error() + "\n", 1);
      return Output::ok();
    }
    if (args.size() == 2) {
      if (!handlers_.folder_copy) return Output::failed("ditto: folder copy is not available here", 1);
      return handlers_.folder_copy(args, limit_s);
    }
    return unsupported(program, args);
  }
  if (program == tool::plutil) return plutil_tool(args);
  if (program == tool::lsregister) return Output::ok();  // no Launch Services here
  if (program == tool::launchctl) {
    if (!handlers_.launchctl) return Output::failed("launchctl: no agent host here", 1);
    return handlers_.launchctl(args, limit_s);
  }
  // The one tool here run as a real child process, under the caller's time limit.
  if (program == tool::pgrep) return output_within(program, args, limit_s);
  return std::unexpected(fmt::format("{}: {}", program, std::strerror(ENOENT)));
}

}  // namespace parvel_updater::macos
