// Atomic file writes: temporary file, full write, flush, rename, flush folder.
#include "tandel_reports/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include <fmt/format.h>

#include "tandel_base/utf8.hpp"

namespace tandel_reports::files {

namespace {

// Reads whole files and replaces files so that readers see either the old content or the new.
// write_atomic fills a temporary file beside the target, flushes it, renames it over the target
// and then flushes the folder. Temporary names combine the process id, a clock fraction and this
// shared counter, and is_temporary recognises the names that temporary_name builds. Flush problems
// that do not undo a write are printed once per process.
std::atomic<std::uint64_t> COUNTER{0};
std::atomic<bool> SAID{false};
// -1 means the real clock is used. The signed 64-bit type holds every 32-bit value besides that
// marker.
std::atomic<std::int64_t> FIXED_NANOS{-1};  // tests only

void note_unflushed(const IoError& error) {
  if (SAID.exchange(true)) return;
  std::fprintf(stderr, "tandel-reports: a file was written but could not be flushed to disk: %s\n",
               error.display().c_str());
}

// fsync, repeated while interrupted.
std::optional<IoError> flush(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return IoError::last();
  }
  return std::nullopt;
}

// These kinds are taken to mean that the file cannot be flushed at all, so write_atomic carries on
// with a note. Any other flush error abandons the write.
bool cannot_flush(const IoError& e) {
  return e.kind == tandel_base::IoKind::unsupported || e.kind == tandel_base::IoKind::invalid_input;
}

std::uint32_t subsecond_nanos() {
  if (const auto fixed = FIXED_NANOS.load(); fixed >= 0) return static_cast<std::uint32_t>(fixed);
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  // A clock set before 1970 would give a negative remainder, which the unsigned cast would turn
  // into a huge number.
  if (since.count() < 0) return 0;
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() %
                                    1'000'000'000);
}

}  // namespace

std::expected<std::string, IoError> read_whole(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(IoError::last());
  std::string out;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved before close, which may overwrite errno. Whatever was read so far is dropped.
      IoError e = IoError::last();
      ::close(fd);
      return std::unexpected(std::move(e));
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

// For "a.json", pid 12, nanos 5 and counter 0 this gives ".a.json.12.5.0.tmp". is_temporary takes
// this layout apart, so the two must change together.
std::string temporary_name(std::string_view file_name, long pid, std::uint32_t nanos, std::uint64_t counter) {
  return fmt::format(".{}.{}.{}.{}.tmp", file_name, pid, nanos, counter);
}

// The suffix is appended as it is, so the caller supplies its dot.
std::string next_temporary_name(std::string_view file_name, std::string_view suffix) {
  return fmt::format(".{}.{}.{}.{}{}", file_name, static_cast<long>(::getpid()), subsecond_nanos(), COUNTER.fetch_add(1),
                     suffix);
}

std::expected<void, IoError> write_atomic(const std::filesystem::path& target, std::string_view bytes,
                                          std::optional<mode_t> mode) {
  // The temporary file must lie in the target's folder because rename does not work across file
  // systems. A bare file name has an empty parent, which stands for the current folder.
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string name = target.filename().string();
  name = name.empty() ? std::string("file") : tandel_base::utf8::sanitize(name);

  int fd = -1;
  std::filesystem::path temp;
  // Only a name that is already taken leads to another try, and each try draws a new counter
  // value. O_EXCL makes open fail rather than reuse an existing file.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = folder / temporary_name(name, static_cast<long>(::getpid()), subsecond_nanos(), COUNTER.fetch_add(1));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode.value_or(0666));
    if (fd < 0 && errno != EEXIST) return std::unexpected(IoError::last());
  }
  if (fd < 0) return std::unexpected(IoError::make(tandel_base::IoKind::already_exists, "no free temporary name"));
  // The umask applies at creation; an explicit mode is the one the caller wants.
  if (mode) ::fchmod(fd, *mode);

  // Takes the error by value, so it is captured before close and unlink can change errno.
  auto abandon = [&](IoError e) -> std::expected<void, IoError> {
    ::close(fd);
    ::unlink(temp.c_str());
    return std::unexpected(std::move(e));
  };

  std::size_t done = 0;
  // write may accept only part of the data: if 4 of 10 bytes go through, the next round starts at
  // byte 4 with 6 left.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon(IoError::last());
    }
    if (n == 0) return abandon(IoError::make(tandel_base::IoKind::write_zero, "failed to write whole buffer"));
    done += static_cast<std::size_t>(n);
  }

  // Must come before the rename; otherwise a crash could leave the target's name on a file whose
  // data never reached the disk.
  if (auto e = flush(fd)) {
    if (!cannot_flush(*e)) return abandon(std::move(*e));
    note_unflushed(*e);
  }

  if (::rename(temp.c_str(), target.c_str()) != 0) return abandon(IoError::last());
  ::close(fd);

  // The rename itself lasts through a crash only once the folder is flushed. The new content is
  // already in place here, so failures are noted and the call still succeeds.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    note_unflushed(IoError::last());
    return {};
  }
  if (auto e = flush(dir)) note_unflushed(*e);
  ::close(dir);
  return {};
}

bool is_disk_full(const IoError& error) {
  using tandel_base::IoKind;
  if (error.kind == IoKind::storage_full || error.kind == IoKind::quota_exceeded) return true;
  return error.raw && (*error.raw == ENOSPC || *error.raw == EDQUOT);
}

bool is_temporary(std::string_view name) {
  // The length check also keeps size() - 5 below from wrapping: ".tmp" alone has only four
  // characters.
  if (name.size() < 5 || name.front() != '.' || !name.ends_with(".tmp")) return false;
  std::string_view middle = name.substr(1, name.size() - 5);
  // Split at the last three dots: file name (may hold dots), pid, nanos, counter.
  std::string_view numbers[3];
  // Working from the right lets the file name keep its dots: "a.json.12.5.0" yields "0", "5", "12"
  // and leaves "a.json".
  for (int i = 2; i >= 0; --i) {
    const auto dot = middle.rfind('.');
    if (dot == std::string_view::npos) return false;
    numbers[i] = middle.substr(dot + 1);
    middle = middle.substr(0, dot);
  }
  if (middle.empty()) return false;
  for (auto n : numbers) {
    if (n.empty()) return false;
    for (char c : n)
      if (c < '0' || c > '9') return false;
  }
  return true;
}

namespace testing {
std::uint64_t peek_counter() { return COUNTER.load(); }
void fix_nanos(std::optional<std::uint32_t> nanos) { FIXED_NANOS.store(nanos ? static_cast<std::int64_t>(*nanos) : -1); }
}  // namespace testing

}  // namespace tandel_reports::files
