// The window's lock and the request files of the support folder.
#include "parvel_ui/instance.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include <fmt/format.h>

#include "bridge_client/portfile.hpp"
#include "parvel_ui/reports.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"

namespace parvel_ui::instance {

namespace fs = std::filesystem;
namespace json = tandel_base::json;

namespace {

// The request object's fields, read leniently: other keys are ignored, the
// known ones must be there once and of the right type; an array gives them
// in order. Anything else: none.
std::optional<json::Value> instance_request_fields(std::string_view text, std::initializer_list<std::string_view> keys) {
  // The parser lists repeated keys here, because the parsed object alone no longer shows that a
  // key came twice.
  std::vector<json::Repeat> repeats;
  json::ParseOptions options;
  options.repeats = &repeats;
  auto value = json::parse(text, options);
  if (!value) return std::nullopt;
  json::Value fields = json::Value::array();
  if (value->is_array()) {
    // An array must have exactly as many items as there are keys: for photoId and requestedAt,
    // [42, 12.5] passes and [42] does not.
    if (value->size() != keys.size()) return std::nullopt;
    return *value;
  }
  if (!value->is_object()) return std::nullopt;
  for (const auto& repeat : repeats) {
    // An empty pointer means the outermost object; repeats inside nested values do not matter.
    if (!repeat.pointer.empty()) continue;
    for (auto key : keys)
      if (repeat.key == key) return std::nullopt;
  }
  // Values are collected in the order of keys, not of the text, so callers can index them by
  // position for both forms.
  for (auto key : keys) {
    auto found = value->find(key);
    if (found == value->end()) return std::nullopt;
    fields.push_back(*found);
  }
  return fields;
}

std::optional<std::int64_t> instance_as_i64(const json::Value& value) {
  // Unsigned numbers count as integers in this test too, so they are left to the range check
  // below. A number written with a fraction, such as 42.0, gives none.
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    // Anything above 9223372036854775807 would not fit the signed type and is refused rather than
    // wrapped.
    if (n <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(n);
  }
  return std::nullopt;
}

std::optional<double> instance_as_time(const json::Value& value) {
  if (!value.is_number()) return std::nullopt;
  return value.get<double>();
}

// Compact JSON of a number as a double ("12.5", "1.0e12" style kept by the writer).
std::string instance_number_text(double value) { return json::Value(value).dump(); }

// The text of a file that exists and reads as UTF-8; none otherwise.
std::optional<std::string> instance_read_request(const fs::path& path) {
  auto text = tandel_reports::files::read_whole(path);
  if (!text || !tandel_base::utf8::valid(*text)) return std::nullopt;
  return std::move(*text);
}

void instance_remove_quietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

}  // namespace

bool fresh_at(double requested_at, double now) {
  // The age is negative when the stamp lies ahead of this clock. Both limits are exclusive, so a
  // stamp exactly fresh_seconds old, or that far ahead, is already stale.
  const double age = now - requested_at;
  return age < fresh_seconds && age > -fresh_seconds;
}

double now_seconds() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const double seconds = std::chrono::duration<double>(since).count();
  // A system clock set before 1970 reads as zero instead of a negative time.
  return seconds < 0 ? 0 : seconds;
}

std::optional<OpenRequest> OpenRequest::parse(std::string_view text) {
  auto fields = instance_request_fields(text, {"photoId", "requestedAt"});
  if (!fields) return std::nullopt;
  auto id = instance_as_i64((*fields)[0]);
  auto at = instance_as_time((*fields)[1]);
  if (!id || !at) return std::nullopt;
  return OpenRequest{*id, *at};
}

std::string OpenRequest::to_text() const {
  // Doubled braces print as single ones: photo 42 at 12.5 gives {"photoId":42,"requestedAt":12.5}
  // and a line end, which parse() reads back.
  return fmt::format("{{\"photoId\":{},\"requestedAt\":{}}}\n", photo_id, instance_number_text(requested_at));
}

bool OpenRequest::fresh() const { return fresh_at(requested_at, now_seconds()); }

std::optional<StartRequest> StartRequest::parse(std::string_view text) {
  auto fields = instance_request_fields(text, {"requestedAt"});
  if (!fields) return std::nullopt;
  auto at = instance_as_time((*fields)[0]);
  if (!at) return std::nullopt;
  return StartRequest{*at};
}

std::string StartRequest::to_text() const { return fmt::format("{{\"requestedAt\":{}}}\n", instance_number_text(requested_at)); }

bool StartRequest::fresh() const { return fresh_at(requested_at, now_seconds()); }

Lock& Lock::operator=(Lock&& other) noexcept {
  if (this != &other) {
    // Closing the descriptor gives up the lock held through it, so the old lock goes before the
    // new one is taken over.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

Lock::~Lock() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<fs::path> support_dir(const std::optional<fs::path>& port_file) {
  fs::path path;
  if (port_file) {
    path = *port_file;
  } else {
    auto found = bridge_client::portfile::default_path();
    if (!found) return std::nullopt;
    path = *found;
  }
  // A bare file name has no folder to put the lock and request files in, so it gives none.
  if (!path.has_parent_path()) return std::nullopt;
  return path.parent_path();
}

// Another holder is not an error: the caller gets HeldElsewhere, and the error side is kept for a
// folder or lock file that cannot be used.
std::expected<Acquired, tandel_base::IoError> acquire(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return std::unexpected(tandel_base::IoError::from_errno(ec.value()));
  const fs::path lock_path = dir / lock_file;
  // Close-on-exec keeps the descriptor out of programs started from here; one that inherited it
  // would hold the lock after this process ended.
  const int fd = ::open(lock_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return std::unexpected(tandel_base::IoError::last());
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, because close() may change errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Acquired{HeldElsewhere{}};
    return std::unexpected(tandel_base::IoError::from_errno(err));
  }
  Lock lock(fd);
  // Written only once the lock is held, so a process that fails to get it does not overwrite the
  // holder's number. A failed write is logged and the lock kept.
  auto written = reports::write_settings(dir / pid_file, fmt::format("{}\n", ::getpid()));
  if (!written) std::fputs(fmt::format("parvel-window: could not write {}: {}\n", pid_file, written.error().text).c_str(), stderr);
  return Acquired{std::move(lock)};
}

// True only for a fresh start request with no fresh open request beside it. It reads both files
// and leaves them in place for the take and poll functions.
bool second_process(const fs::path& dir) {
  if (auto text = instance_read_request(dir / open_request_file)) {
    if (auto request = OpenRequest::parse(*text); request && request->fresh()) return false;
  }
  auto text = instance_read_request(dir / start_request_file);
  if (!text) return false;
  auto request = StartRequest::parse(*text);
  return request && request->fresh();
}

std::expected<void, tandel_base::IoError> put_request(const fs::path& dir, std::int64_t photo_id) {
  // There is one file for open requests, so a newer request replaces one not yet taken.
  return reports::write_settings(dir / open_request_file, OpenRequest{photo_id, now_seconds()}.to_text());
}

std::optional<OpenRequest> take_request(const fs::path& dir) {
  const fs::path path = dir / open_request_file;
  auto text = instance_read_request(path);
  if (!text) return std::nullopt;
  // Removed before parsing, so a malformed request is dropped rather than met again at the next
  // look. The age is not judged here; the caller has fresh() for that.
  instance_remove_quietly(path);
  return OpenRequest::parse(*text);
}

std::expected<void, tandel_base::IoError> put_start_request(const fs::path& dir) {
  return reports::write_settings(dir / start_request_file, StartRequest{now_seconds()}.to_text());
}

std::optional<double> take_start_request(const fs::path& dir) {
  const fs::path path = dir / start_request_file;
  auto text = instance_read_request(path);
  if (!text) return std::nullopt;
  instance_remove_quietly(path);
  auto request = StartRequest::parse(*text);
  if (!request) return std::nullopt;
  return request->requested_at;
}

std::optional<double> poll_start_request(const fs::path& dir, double min_age) {
  return poll_start_request_at(dir, min_age, now_seconds());
}

// Takes the start request once it is at least min_age seconds old. With min_age 2 and both ages
// within the fresh limit, one aged 0.5 stays for a later poll and one aged 3 is removed and
// returned. Stale ones are returned too, so the caller must judge the time.
std::optional<double> poll_start_request_at(const fs::path& dir, double min_age, double now) {
  const fs::path path = dir / start_request_file;
  auto text = instance_read_request(path);
  if (!text) return std::nullopt;
  auto request = StartRequest::parse(*text);
  if (!request) {
    // Waiting would not make a malformed request readable, so it goes at once.
    instance_remove_quietly(path);
    return std::nullopt;
  }
  const double age = now - request->requested_at;
  // Too young waits in place, unless it is stamped so far ahead that it is stale.
  if (age < min_age && age < fresh_seconds && age > -fresh_seconds) return std::nullopt;
  instance_remove_quietly(path);
  return request->requested_at;
}

bool is_request_argument(std::string_view text) {
  // Both separators are cut at, so "C:\x\Open-Request.json" is compared as "open-request.json".
  const auto cut = text.find_last_of("/\\");
  std::string name(cut == std::string_view::npos ? text : text.substr(cut + 1));
  if (name.empty()) return false;
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // The ending has 13 characters, so the length test asks for at least one before it:
  // "-request.json" alone is refused.
  return name.size() >= 14 && name.ends_with("-request.json");
}

}  // namespace parvel_ui::instance
