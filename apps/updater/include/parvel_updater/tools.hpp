// The macOS command-line tools the updater judges (sw_vers, open, codesign,
// spctl, ditto, plutil, lsregister, launchctl, pgrep) behind one interface, so
// the judging code and its texts stay whatever answers the call.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace parvel_updater::macos {

// What a tool left. Both texts are UTF-8 with invalid sequences replaced.
struct Output {
  std::string std_out;
  std::string std_err;
  bool success = false;           // exited with status 0
  std::optional<int> code;        // the exit status; none after a signal

  static Output ok(std::string out = {}) { return {std::move(out), {}, true, 0}; }
  static Output failed(std::string err, int code = 1) { return {{}, std::move(err), false, code}; }
};

// The tools' paths as the callers name them.
namespace tool {
inline constexpr std::string_view sw_vers = "/usr/bin/sw_vers";
inline constexpr std::string_view open = "/usr/bin/open";
inline constexpr std::string_view codesign = "/usr/bin/codesign";
inline constexpr std::string_view spctl = "/usr/sbin/spctl";
inline constexpr std::string_view ditto = "/usr/bin/ditto";
inline constexpr std::string_view plutil = "/usr/bin/plutil";
inline constexpr std::string_view lsregister =
    "/System/Library/Frameworks/CoreServices.framework/Frameworks/LaunchServices.framework/Support/lsregister";
inline constexpr std::string_view launchctl = "/bin/launchctl";
inline constexpr std::string_view pgrep = "/usr/bin/pgrep";
}  // namespace tool

// Time limits of the callers, whole seconds.
inline constexpr std::uint64_t tool_limit_s = 120;
inline constexpr std::uint64_t ditto_limit_s = 600;

class Tools {
 public:
  virtual ~Tools() = default;
  // Runs `program` with `args` (an argument vector, never a shell line) within
  // `limit_s` seconds. The error is a text naming the program: it could not be
  // started, or it overran its limit and was stopped.
  virtual std::expected<Output, std::string> run(std::string_view program, std::span<const std::string> args,
                                                 std::uint64_t limit_s) = 0;
};

// The last n lines of `text` that are not blank, each trimmed, joined by " | ".
std::string tail(std::string_view text, std::size_t n);

}  // namespace parvel_updater::macos
