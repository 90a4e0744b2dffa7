// The session log store: a chat's folder with log.jsonl and its images. Every
// entry is appended as soon as it is added; when the disk refuses, the chat
// goes on in memory, the failure is reported once, and the next save writes
// everything unsaved, a half-written line cut away first.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "tandel_base/io_error.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/uuid.hpp"
#include "tandel_core/agent/log.hpp"
#include "tandel_core/util/time.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_reports/reporter.hpp"

namespace tandel_core::agent::log {

namespace fs = std::filesystem;
using tandel_base::IoKind;

namespace {

// Keeps a chat's entries and images in memory and mirrors them to its folder. Adding anything goes
// through start, append or add_image, which change the memory first and then call save(), the
// single path that writes images and log lines. The count saved_ separates entries already on disk
// from those still to be written, and pending_images_ does the same for images. An error ends in
// failed(), which sets paused_; from then on additions stay in memory until resume_saving() clears
// it. Existing chats come back through open(), and latest_for() finds the folder for a photo.
constexpr std::string_view log_name = "log.jsonl";

// An empty string is refused explicitly because all_of is true for an empty range, which would let
// a file named just ".jpg" reach stoull.
bool ascii_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A file descriptor closed when it goes.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// write may take fewer bytes than it was given, so the part it took is dropped from the view and
// the rest is tried again: of 10 bytes with 4 taken, 6 remain. An interrupted call is repeated. On
// an error some of the bytes may already be in the file, and cleaning up is left to the caller.
std::expected<void, IoError> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(IoError::last());
    }
    // Zero bytes written for a non-empty buffer is treated as an error, as the loop could
    // otherwise spin without progress.
    if (n == 0) return std::unexpected(IoError::make(IoKind::write_zero, "failed to write whole buffer"));
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// Replaces whatever the file held. A failure can leave a partial file behind, so both callers
// remove the path when this returns an error.
std::expected<void, IoError> write_file(const fs::path& path, std::string_view bytes) {
  Fd f{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
  if (f.fd < 0) return std::unexpected(IoError::last());
  auto r = write_all(f.fd, bytes);
  if (!r) return r;
  // The close is done by hand because it can report a write error that the destructor would
  // swallow. Taking the descriptor out of f first keeps the destructor from closing the same
  // number a second time.
  int fd = std::exchange(f.fd, -1);
  if (::close(fd) != 0) return std::unexpected(IoError::last());
  return {};
}

// Opens without O_CREAT, so a missing file is an error and isn't created empty.
std::expected<void, IoError> cut(const fs::path& path, std::uint64_t length) {
  Fd f{::open(path.c_str(), O_WRONLY | O_CLOEXEC)};
  if (f.fd < 0) return std::unexpected(IoError::last());
  if (::ftruncate(f.fd, static_cast<off_t>(length)) != 0) return std::unexpected(IoError::last());
  return {};
}

// Claims a folder name that no other chat has. A taken name gets a counter starting at 2, so base
// is followed by base-2 and base-3.
std::expected<fs::path, IoError> make_chat_folder(const fs::path& data_dir, std::int64_t local_id) {
  fs::path sessions = data_dir / "sessions";
  std::error_code ec;
  fs::create_directories(sessions, ec);
  if (ec) return std::unexpected(IoError::from_errno(ec.value()));
  std::string base = fmt::format("{}-{}", util::now_compact(), local_id);
  fs::path folder;
  for (std::uint64_t n = 1;; ++n) {
    std::string name = n == 1 ? base : fmt::format("{}-{}", base, n);
    folder = sessions / name;
    // Plain mkdir is used because it fails with EEXIST on an existing folder, which shows that the
    // name is taken. create_directories would accept the existing folder, and two chats would then
    // share one log.
    if (::mkdir(folder.c_str(), 0777) == 0) break;
    if (errno != EEXIST) return std::unexpected(IoError::last());
  }
  fs::create_directories(folder / "images", ec);
  if (ec) return std::unexpected(IoError::from_errno(ec.value()));
  return folder;
}

// How many files the blocks name, counted as image_files lists them (tool
// results' content included, duplicates kept), without copying the names.
std::uint64_t count_image_files(std::span<const ContentBlock> blocks) {
  std::uint64_t n = 0;
  for (const auto& b : blocks) {
    if (const auto* raw = b.as<anthropic::types::RawBlock>()) {
      const auto& v = raw->value;
      if (!v.is_object()) continue;
      auto type = v.find("type");
      auto file = v.find("file");
      // The whole condition is a bool that adds 0 or 1. The type checks come before get_ref, which
      // throws when the value isn't a string.
      n += type != v.end() && type->is_string() && type->get_ref<const std::string&>() == "image_ref" &&
           file != v.end() && file->is_string();
    } else if (const auto* tr = b.as<anthropic::types::ToolResultBlock>(); tr && tr->content) {
      if (const auto* list = std::get_if<std::vector<ContentBlock>>(&tr->content->kind)) n += count_image_files(*list);
    }
  }
  return n;
}

void report_failure(std::string_view kind, std::string_view message, std::optional<int> err) {
  tandel_reports::reporter::Context context{{"phase", "chat_log"}};
  if (err) context.emplace_back("errno", *err);
  (void)tandel_reports::reporter::report(kind, message, std::move(context));
}

}  // namespace

// Turns a name from the log into a path, but only if chat_file_name accepts it; callers have to
// handle the empty result.
std::optional<fs::path> chat_file(const fs::path& folder, std::string_view name) {
  if (!chat_file_name(name)) return std::nullopt;
  return folder / std::string(name);
}

// Accepts digits under images/ and letters, digits, "_" and "-" under crops/, each with a
// non-empty stem and ".jpg". As neither set contains a dot or a slash, "images/0001.jpg" passes
// while "images/../a.jpg" and "images/.jpg" don't. The names add_image makes have to keep to this
// pattern, or image() couldn't read them back from disk.
bool chat_file_name(std::string_view name) {
  auto is_jpg = [](std::string_view rest, auto ok) {
    if (!rest.ends_with(".jpg")) return false;
    auto stem = rest.substr(0, rest.size() - 4);
    return !stem.empty() && std::all_of(stem.begin(), stem.end(), ok);
  };
  bool good = false;
  if (name.starts_with("images/")) {
    good = is_jpg(name.substr(7), [](char c) { return c >= '0' && c <= '9'; });
  } else if (name.starts_with("crops/")) {
    good = is_jpg(name.substr(6), [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    });
  }
  return good;
}

// Makes only the folders; log.jsonl first appears when save() has an entry to write.
std::expected<SessionLog, IoError> SessionLog::create(const fs::path& data_dir, std::int64_t local_id) {
  auto folder = make_chat_folder(data_dir, local_id);
  if (!folder) return std::unexpected(std::move(folder).error());
  SessionLog log;
  log.folder_ = std::move(*folder);
  return log;
}

// Starts a chat whose folder couldn't be made. The arguments are kept in deferred_ and the log
// begins paused, so entries gather in memory until resume_saving() lets save() try the folder
// again.
SessionLog SessionLog::unsaved(const fs::path& data_dir, std::int64_t local_id, const IoError& error) {
  SessionLog log;
  log.deferred_ = std::make_pair(data_dir, local_id);
  log.failed(error);
  return log;
}

// Line numbers count the non-blank lines. Any line that does not read as an
// entry fails the opening, except the last: a crash while it was written
// leaves it broken, so it is dropped and cut away at the next save. A line
// passed over in silence would take a message out of the conversation or
// shift the turn numbers the undo journal and the ratings are tagged with.
std::expected<SessionLog, IoError> SessionLog::open(const fs::path& folder) {
  auto text = tandel_reports::files::read_whole(folder / log_name);
  if (!text) return std::unexpected(std::move(text).error());
  std::string_view all = *text;

  // The byte offset is kept beside the text because cutting away a broken last line needs its
  // position in the file, blank lines included.
  struct Line {
    std::size_t start;
    std::string_view text;
  };
  std::vector<Line> lines;
  for (std::size_t pos = 0; pos < all.size();) {
    auto nl = all.find('\n', pos);
    std::size_t end = nl != std::string_view::npos ? nl : all.size();
    auto body = all.substr(pos, end - pos);
    if (body.find_first_not_of(" \t\n\f\r") != std::string_view::npos) lines.push_back({pos, body});
    pos = nl != std::string_view::npos ? nl + 1 : all.size();
  }

  SessionLog log;
  log.folder_ = folder;
  log.entries_.reserve(lines.size());
  bool dropped = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto entry = Entry::deserialize(lines[i].text);
    if (entry) {
      log.entries_.push_back(std::move(*entry));
      continue;
    }
    if (i + 1 < lines.size())
      return std::unexpected(IoError::make(
          IoKind::invalid_data, fmt::format("log.jsonl line {}: {}", i + 1, entry.error().display())));
    // Only the offset is noted here; opening leaves the file as it is. The cut waits until save()
    // has a new entry to append.
    log.cut_pending_ = lines[i].start;
    dropped = true;
  }
  // Everything read is already on disk, so the next save begins after these entries.
  log.saved_ = log.entries_.size();

  std::uint64_t named = 0;
  for (const auto& e : log.entries_)
    if (const auto* m = std::get_if<Entry::Message>(&e.kind)) named += count_image_files(m->content);
  std::uint64_t largest = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder / "images", ec), end; !ec && it != end; it.increment(ec)) {
    auto name = it->path().filename().string();
    if (!name.ends_with(".jpg")) continue;
    auto stem = std::string_view(name).substr(0, name.size() - 4);
    // Ten digits are enough for every 32-bit number and can't overflow stoull; values above
    // UINT32_MAX are then left out of the maximum.
    if (!ascii_digits(stem) || stem.size() > 10) continue;
    auto n = std::stoull(std::string(stem));
    if (n <= UINT32_MAX) largest = std::max<std::uint64_t>(largest, n);
  }
  // The next number lies above both the count of images named in the log and the largest number in
  // the folder. With 3 names in the log and 0005.jpg on disk it is 6. The folder matters because
  // an image is written before the entry that names it, and the count still helps when files are
  // missing.
  log.next_image_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::max(named, largest) + 1, UINT32_MAX));
  // A last entry without a line end needs one before anything is appended, or two entries would
  // share a line. After a dropped line it isn't needed, because the cut goes back to the start of
  // that line.
  log.newline_needed_ = !dropped && !all.empty() && all.back() != '\n';
  return log;
}

// Sorts the folder names as text and walks them from the end, returning the first chat whose
// opening entry names the photo. Folders without a regular log file are left out, and one that
// can't be opened or parsed is passed over.
std::optional<fs::path> SessionLog::latest_for(const fs::path& data_dir, std::string_view uuid) {
  std::error_code ec;
  std::vector<std::string> names;
  for (fs::directory_iterator it(data_dir / "sessions", ec), end; !ec && it != end; it.increment(ec)) {
    auto name = it->path().filename().string();
    if (name.starts_with(".")) continue;
    std::error_code e2;
    if (fs::is_regular_file(it->path() / log_name, e2)) names.push_back(std::move(name));
  }
  if (ec && names.empty()) return std::nullopt;
  std::sort(names.begin(), names.end());
  // The quotes belong to the search text, so a uuid that is merely part of a longer string doesn't
  // match.
  std::string quoted = fmt::format("\"{}\"", uuid);
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    fs::path folder = data_dir / "sessions" / *it;
    Fd f{::open((folder / log_name).c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) continue;
    std::string first;
    char buffer[8192];
    bool ended = false;
    // Reads only up to the first newline, so a long log isn't loaded just to see which photo it
    // belongs to. End of file and a read error both stop the loop, and whatever was read is still
    // tried.
    while (!ended) {
      ssize_t n = ::read(f.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      std::string_view chunk(buffer, static_cast<std::size_t>(n));
      auto nl = chunk.find('\n');
      if (nl != std::string_view::npos) {
        chunk = chunk.substr(0, nl);
        ended = true;
      }
      first.append(chunk);
    }
    // Without escapes a string's text is its bytes, so a first line that
    // does not hold the quoted uuid cannot name the photo and need not be parsed.
    if (first.find('\\') == std::string::npos && first.find(quoted) == std::string::npos) continue;
    auto entry = Entry::deserialize(first);
    if (!entry) continue;
    const auto* s = std::get_if<Entry::Session>(&entry->kind);
    if (s && s->photo.uuid == uuid) return folder;
  }
  return std::nullopt;
}

// Must come before any append, because session_id() and latest_for() look for the session in the
// first entry only.
void SessionLog::start(std::string_view model, std::optional<std::string> effort, const photo::PhotoInfo& photo) {
  Entry::Session s;
  s.version = 1;
  s.id = tandel_base::Uuid::v4().to_string();
  s.started = util::now_iso();
  s.model = std::string(model);
  s.effort = std::move(effort);
  s.photo = photo;
  entries_.push_back(Entry{std::move(s)});
  if (!paused_) save();
}

void SessionLog::append(Entry entry) {
  entries_.push_back(std::move(entry));
  if (!paused_) save();
}

// Saves the image before returning the reference, so with saving on, the file is written before
// the caller can append an entry naming it. Numbers are padded to four digits, 7 becoming
// "images/0007.jpg", and grow longer after 9999. The bytes stay in image_bytes_ after the save,
// where image() finds them.
ContentBlock SessionLog::add_image(std::vector<std::uint8_t> jpeg, std::uint32_t width, std::uint32_t height,
                                   std::string_view label) {
  std::string name = fmt::format("images/{:04}.jpg", next_image_);
  if (next_image_ < UINT32_MAX) ++next_image_;
  image_bytes_.insert_or_assign(name, std::move(jpeg));
  pending_images_.push_back(name);
  if (!paused_) save();
  return image_ref(name, width, height, label);
}

// Unlike entries and images, these bytes aren't kept for a later try: when saving is paused or the
// write fails, the caller gets nothing and the file is lost. A failed write also pauses the whole
// log.
std::optional<fs::path> SessionLog::write_extra(std::string_view relative, std::string_view bytes) {
  if (paused_ || !folder_) return std::nullopt;
  auto path = chat_file(*folder_, relative);
  if (!path) return std::nullopt;
  std::error_code ec;
  fs::create_directories(path->parent_path(), ec);
  std::expected<void, IoError> r =
      ec ? std::expected<void, IoError>(std::unexpected(IoError::from_errno(ec.value()))) : write_file(*path, bytes);
  if (!r) {
    fs::remove(*path, ec);
    failed(r.error());
    return std::nullopt;
  }
  return path;
}

// The pause is cleared before saving because a failing save sets it again; clearing it afterwards
// would wipe out that new failure.
void SessionLog::resume_saving() {
  if (!paused_) return;
  paused_.reset();
  save();
}

// Memory comes first, so an image that hasn't reached the disk yet can still be read. Names
// outside the accepted pattern and unreadable files both give an empty result.
std::optional<std::vector<std::uint8_t>> SessionLog::image(std::string_view name) const {
  if (auto it = image_bytes_.find(name); it != image_bytes_.end()) return it->second;
  if (!folder_) return std::nullopt;
  auto path = chat_file(*folder_, name);
  if (!path) return std::nullopt;
  auto bytes = tandel_reports::files::read_whole(*path);
  if (!bytes) return std::nullopt;
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::optional<std::string> SessionLog::session_id() const {
  if (!entries_.empty())
    if (const auto* s = std::get_if<Entry::Session>(&entries_.front().kind); s && s->id) return *s->id;
  if (folder_) {
    auto name = folder_->filename().string();
    // A folder path ending in a slash has an empty filename, so the name is taken from its parent
    // path: "/a/b/" gives "b".
    if (name.empty()) name = folder_->parent_path().filename().string();
    // Invalid UTF-8 is replaced, as the name is shown and sent as text.
    std::string out;
    tandel_base::json::write_string(out, name);
    auto v = tandel_base::json::parse(out);
    if (v && v->is_string()) return v->get<std::string>();
    return name;
  }
  return std::nullopt;
}

// Works in a fixed order: folder, images, then log lines, so no line is written before the images
// queued ahead of it. Each part drops its finished work as it goes, and a later call resumes at
// the piece that failed.
void SessionLog::save() {
  if (deferred_) {
    auto folder = make_chat_folder(deferred_->first, deferred_->second);
    if (!folder) return failed(folder.error());
    folder_ = std::move(*folder);
    deferred_.reset();
  }
  if (!folder_) return;
  while (!pending_images_.empty()) {
    const std::string& name = pending_images_.front();
    fs::path path = *folder_ / name;
    const auto& bytes = image_bytes_.at(name);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    auto r = write_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!r) {
      fs::remove(path, ec);
      return failed(r.error());
    }
    // The image leaves the queue only after its write succeeded. The name above refers to this
    // element, so it mustn't be used after the erase.
    pending_images_.erase(pending_images_.begin());
  }
  if (saved_ == entries_.size()) return;
  if (log_path_.empty()) log_path_ = *folder_ / log_name;
  const fs::path& path = log_path_;
  // The broken tail has to go before anything is appended, or the new entry would be joined to it.
  // The open file and its counted length are dropped as well, since the length no longer holds
  // after the cut.
  if (cut_pending_) {
    log_file_.reset();
    length_.reset();
    auto r = cut(path, *cut_pending_);
    if (!r) return failed(r.error());
    cut_pending_.reset();
  }
  // A file removed or replaced since the last save is opened afresh, as a
  // save that opened it each time would.
  if (log_file_.fd >= 0) {
    struct stat st {};
    if (::fstat(log_file_.fd, &st) != 0 || st.st_nlink == 0) {
      log_file_.reset();
      length_.reset();
    }
  }
  if (log_file_.fd < 0) {
    log_file_.fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (log_file_.fd < 0) return failed(IoError::last());
  }
  const int fd = log_file_.fd;
  // The flag is cleared only once the newline is written, so a failed attempt is repeated by the
  // next save.
  if (newline_needed_) {
    length_.reset();
    auto r = write_all(fd, "\n");
    if (!r) {
      log_file_.reset();
      return failed(r.error());
    }
    newline_needed_ = false;
  }
  // Where the last whole line ends: a failed write is cut back to it. The
  // file is ours alone, so its size is looked at once and then counted.
  if (!length_) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      log_file_.reset();
      return failed(IoError::last());
    }
    length_ = static_cast<std::uint64_t>(st.st_size);
  }
  auto whole = *length_;
  // Unknown again until this save ends well.
  length_.reset();
  std::string& buffer = line_;
  while (saved_ < entries_.size()) {
    buffer.clear();
    entries_[saved_].write_to(buffer);
    buffer.push_back('\n');
    auto r = write_all(fd, buffer);
    if (!r) {
      log_file_.reset();
      // If 30 bytes of a line got out after a whole length of 500, the file is cut from 530 back
      // to 500. When the cut fails too, the offset is remembered and the next save with entries to
      // write starts with it.
      if (!cut(path, whole)) cut_pending_ = whole;
      return failed(r.error());
    }
    whole += buffer.size();
    // Advances only after the full line is written, so a failed entry is written again in full and
    // earlier ones aren't repeated.
    ++saved_;
  }
  length_ = whole;
  // An uncommonly long line does not keep its memory.
  if (buffer.capacity() > 64 * 1024) std::string().swap(buffer);
}

// Sets the descriptor to -1 while closing it, so a second reset does nothing and can't close a
// number that has since been reused.
void SessionLog::OpenFile::reset() {
  if (fd >= 0) ::close(std::exchange(fd, -1));
}

// Only the first failure is reported and stored in notice_, while paused_ is replaced each time
// and so holds the latest reason. Setting paused_ is what stops later additions from trying the
// disk.
void SessionLog::failed(const IoError& error) {
  bool full = tandel_reports::files::is_disk_full(error);
  if (!reported_) {
    reported_ = true;
    auto message = fmt::format("the chat could not be saved: {}", error.display());
    if (reporter_) reporter_("write_failed", message, error.raw);
    else report_failure("write_failed", message, error.raw);
    notice_ = Failure{error.display(), full};
  }
  paused_ = Failure{error.display(), full};
}

}  // namespace tandel_core::agent::log
