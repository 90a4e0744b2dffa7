// Random numbers and free names beside a path.
#include "parvel_updater/names.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fmt/format.h>
#include <sys/random.h>
#include <sys/stat.h>

#include "tandel_base/utf8.hpp"

namespace parvel_updater {

// Supplies random 64-bit numbers and uses them for names unlikely to be taken. sibling and new_dir
// try up to 16 random names each, but sibling only picks a free one, while new_dir also makes the
// folder. Paths in messages go through lossy, so text stays valid UTF-8 even when a path is not.
std::uint64_t random() {
  std::uint64_t n = 0;
  auto* p = reinterpret_cast<unsigned char*>(&n);
  std::size_t got = 0;
  while (got < sizeof n) {
    const auto r = ::getrandom(p + got, sizeof n - got, 0);
    if (r > 0) got += static_cast<std::size_t>(r);
    else if (errno != EINTR) std::abort();  // no random source: nothing sensible can follow
  }
  return n;
}

namespace macos {

// Returns the path's bytes unchanged or fails; lossy, which may alter them, serves only the
// message.
std::expected<std::string, std::string> path_str(const std::filesystem::path& path) {
  const auto& s = path.native();
  if (!tandel_base::utf8::valid(s)) return std::unexpected(fmt::format("not a UTF-8 path: {}", lossy(path)));
  return s;
}

std::string lossy(const std::filesystem::path& path) { return tandel_base::utf8::sanitize(path.native()); }

std::expected<std::filesystem::path, std::string> sibling(const std::filesystem::path& path, std::string_view tag) {
  if (!path.has_parent_path()) return std::unexpected(fmt::format("{} has no folder", lossy(path)));
  if (!path.has_filename()) return std::unexpected(fmt::format("{} has no name", lossy(path)));
  const auto name = lossy(path.filename());
  for (int i = 0; i < 16; ++i) {
    // For /a/b.app and the tag "new" this gives /a/.b.app.new- and 16 hex digits: hidden, and in
    // the same folder.
    auto candidate = path.parent_path() / fmt::format(".{}.{}-{:016x}", name, tag, random());
    struct stat st;
    // lstat does not follow links, so a dangling link still counts as taken.
    if (::lstat(candidate.c_str(), &st) != 0) return candidate;
  }
  return std::unexpected(fmt::format("no free name next to {}", lossy(path)));
}

std::expected<std::filesystem::path, std::string> new_dir(const std::filesystem::path& parent,
                                                          std::string_view prefix) {
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
  if (ec) return std::unexpected(fmt::format("{}: {}", lossy(parent), ec.message()));
  for (int i = 0; i < 16; ++i) {
    auto candidate = parent / fmt::format("{}{:016x}", prefix, random());
    // mkdir tests and claims the name in one step. Only EEXIST is worth another name; other errors
    // would recur.
    if (::mkdir(candidate.c_str(), 0777) == 0) return candidate;
    if (errno != EEXIST)
      return std::unexpected(fmt::format("cannot make {}: {}", lossy(candidate), std::strerror(errno)));
  }
  return std::unexpected(fmt::format("no free name in {}", lossy(parent)));
}

}  // namespace macos
}  // namespace parvel_updater
