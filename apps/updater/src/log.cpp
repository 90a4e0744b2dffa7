// Log lines with rotation past 1 MiB, the truncation of launchd's output file,
// and the "update_failed" reports of failed runs and a disk full for a day.
#include "parvel_updater/log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include <fmt/format.h>

#include "tandel_base/product.hpp"
#include "tandel_reports/reporter.hpp"
#include "tandel_reports/time.hpp"

namespace parvel_updater {

namespace log {

// Keeps a log and files failure reports, two halves that share no state. Log::line gets its text
// from format_line, which puts the time first and folds newlines into " | ", so one message stays
// one line. On the other side run_failed and low_disk build a message and context, and both end in
// file, which makes a Reporter for the folder holding the status file. Failed opens, writes and
// reports are ignored, so callers hear nothing of them.
std::string format_line(std::uint64_t now, std::string_view message) {
  std::string out = tandel_reports::time::rfc3339(now);
  out += ' ';
  for (const char c : message) {
    if (c == '\n') out += " | ";
    else out += c;
  }
  out += '\n';
  return out;
}

void Log::line(std::uint64_t now, std::string_view message) const {
  const std::string text = format_line(now, message);
  if (echo) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
  struct stat st {};
  // The size is tested before the write, so a file may pass the limit by its last line. The rename
  // replaces an earlier .old, so one old file is kept at most.
  if (::stat(path.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) > rotate_above) {
    std::filesystem::path old = path;
    old += ".old";
    (void)::rename(path.c_str(), old.c_str());
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  // One write, so lines of processes logging at once never interleave.
  (void)!::write(fd, text.data(), text.size());
  ::close(fd);
}

void truncate_if_large(const std::filesystem::path& path, std::uint64_t limit) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || static_cast<std::uint64_t>(st.st_size) <= limit) return;
  // No O_CREAT, and the file is emptied in place, so a process holding it open keeps writing to
  // the same file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::ftruncate(fd, 0);
  ::close(fd);
}

}  // namespace log

namespace reports {

namespace {

void file(const std::filesystem::path& status_path, std::string_view message,
          tandel_reports::reporter::Context context, std::uint64_t now) {
  const auto folder = status_path.parent_path();
  // A bare file name has no parent folder, and then nothing is reported.
  if (folder.empty()) return;
  tandel_reports::reporter::Reporter reporter(folder, "updater", std::string(tandel_base::product::version), "prod");
  (void)reporter.report_at("update_failed", message, std::move(context), now);
}

}  // namespace

std::string low_disk_duration(std::uint64_t seconds) {
  // Below two full days it says "a day"; above, days are rounded down, so 259199 seconds gives "2
  // days".
  if (seconds < 172800) return "a day";
  return fmt::format("{} days", seconds / 86400);
}

std::optional<std::uint64_t> free_mb_in(std::string_view detail) {
  const auto at = detail.find(" MB free");
  if (at == std::string_view::npos) return std::nullopt;
  // Walks back over the digits just before the match: "only 512 MB free" gives 512.
  std::size_t start = at;
  while (start > 0 && detail[start - 1] >= '0' && detail[start - 1] <= '9') --start;
  if (start == at) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = start; i < at; ++i) {
    const auto digit = static_cast<std::uint64_t>(detail[i] - '0');
    // Tests before multiplying, so a number too large for 64 bits gives no value instead of a
    // wrapped one.
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

void run_failed(const std::filesystem::path& status_path, std::string_view step, std::string_view detail,
                std::uint32_t consecutive, std::uint64_t now) {
  file(status_path, detail, {{"phase", std::string(step)}, {"consecutive", consecutive}}, now);
}

void low_disk(const std::filesystem::path& status_path, std::string_view detail, std::uint64_t seconds,
              std::uint64_t now) {
  tandel_reports::reporter::Context context{{"phase", "low_disk"}};
  // Without a readable number the report still goes out, just without free_mb.
  if (auto mb = free_mb_in(detail)) context.emplace_back("free_mb", *mb);
  file(status_path,
       fmt::format("too little free space to download an update for {}: {}", low_disk_duration(seconds), detail),
       std::move(context), now);
}

}  // namespace reports
}  // namespace parvel_updater
