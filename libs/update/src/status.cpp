// status.json: read tolerantly field by field (the window reads what any updater
// version wrote), written exactly in one order through an atomic replace.
#include "tandel_update/status.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <limits>

#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_update/fsutil.hpp"

namespace tandel_update::status {

namespace json = tandel_base::json;

namespace {

// Holds the updater's record of its checks and installs, in memory and on disk. from_json lets a
// field it cannot read fall back without losing the others; accept and the record_ methods change
// only the object, and nothing reaches the disk until write_atomic. sweep_leftovers removes old
// temporary files that interrupted writes left behind. OUTCOMES is indexed by the numeric value of
// Outcome, so its order must follow the enum's.
constexpr std::array<std::string_view, 10> OUTCOMES = {"up_to_date", "arch_unsupported", "unsigned", "os_too_old",
                                                       "low_disk",   "installed",        "repaired", "staged",
                                                       "deferred",   "failed"};

const json::Value* member(const json::Value& o, std::string_view key) {
  const auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

// A missing value and one of the wrong type both come back empty, which is what keeps one bad
// field from spoiling the rest.
std::optional<std::uint64_t> u64(const json::Value* v) {
  if (v == nullptr) return std::nullopt;
  auto r = json::as<std::uint64_t>(*v);
  return r ? std::optional(*r) : std::nullopt;
}

std::optional<Version> version_of(const json::Value* v) {
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return Version::parse(v->get_ref<const std::string&>());
}

// Both serials, or neither when the object cannot be read as Serials.
Serials serials_of(const json::Value* v) {
  // A bad entry discards both: {"stable": 5, "canary": "x"} gives neither serial, not stable 5. An
  // absent or null entry only leaves its own slot empty.
  if (v == nullptr || !v->is_object()) return {};
  Serials s;
  for (auto [key, slot] : {std::pair{"stable", &s.stable}, std::pair{"canary", &s.canary}}) {
    const json::Value* item = member(*v, key);
    if (item == nullptr || item->is_null()) continue;
    auto n = json::as<std::uint64_t>(*item);
    if (!n) return {};
    *slot = *n;
  }
  return s;
}

// An empty optional is written as an explicit null, so the key stays in the file; a Version is
// written as its text.
template <class T>
nlohmann::ordered_json or_null(const std::optional<T>& v) {
  if (!v) return nullptr;
  if constexpr (std::is_same_v<T, Version>) return v->to_string();
  else return *v;
}

// A bare file name has an empty parent, which cannot be opened as a folder; "." names the same
// place.
std::filesystem::path folder_of(const std::filesystem::path& path) {
  auto folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// The result is used only to build and to match temporary names, so the fallback does not change
// which file gets replaced.
std::string name_of(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (name.empty() || !tandel_base::utf8::valid(name)) return "status.json";
  return name;
}

}  // namespace

std::string_view text(Outcome outcome) { return OUTCOMES[static_cast<std::size_t>(outcome)]; }

// A text not in the table gives no outcome, so a result word unknown to this build reads as "no
// result".
std::optional<Outcome> outcome_from_text(std::string_view t) {
  for (std::size_t i = 0; i < OUTCOMES.size(); ++i)
    if (OUTCOMES[i] == t) return static_cast<Outcome>(i);
  return std::nullopt;
}

// The stored serial never goes down: with 7 stored, 5 returns 7 and 9 returns 9. A result above
// the serial passed in thus tells the caller that it is an old one.
std::uint64_t Serials::accept(Channel c, std::uint64_t serial) {
  auto& slot = c == Channel::Stable ? stable : canary;
  slot = slot ? std::max(*slot, serial) : serial;
  return *slot;
}

// A file that is missing or cannot be read gives a default Status, so a first run needs no special
// case.
Status Status::read(const std::filesystem::path& path) {
  auto bytes = tandel_reports::files::read_whole(path);
  if (!bytes) return {};
  return from_json(*bytes);
}

Status Status::from_json(std::string_view bytes) {
  // Repeated keys are let through here, so they do not cost the whole record.
  const auto value = json::parse(bytes, {.allow_duplicates = true});
  if (!value || !value->is_object()) return {};
  const json::Value& o = *value;
  Status s;
  s.window_version = version_of(member(o, "window_version"));
  s.plugin_version = version_of(member(o, "plugin_version"));
  s.highest_serial = serials_of(member(o, "highest_serial"));
  // An unknown channel text becomes Stable; an absent or non-string value leaves the member as
  // constructed.
  if (const auto* c = member(o, "channel"); c != nullptr && c->is_string())
    s.channel = Channel::from_str(c->get_ref<const std::string&>()).value_or(Channel::Stable);
  s.last_check = u64(member(o, "last_check"));
  if (const auto* r = member(o, "last_result"); r != nullptr && r->is_string())
    s.last_result = outcome_from_text(r->get_ref<const std::string&>());
  if (const auto* d = member(o, "last_detail"); d != nullptr && d->is_string())
    s.last_detail = d->get_ref<const std::string&>();
  s.failing_since = u64(member(o, "failing_since"));
  if (const auto* n = member(o, "consecutive_failures")) s.consecutive_failures = json::as<std::uint32_t>(*n).value_or(0);
  s.staged_version = version_of(member(o, "staged_version"));
  s.updater_version = version_of(member(o, "updater_version"));
  s.low_disk_since = u64(member(o, "low_disk_since"));
  return s;
}

std::string Status::to_json() const {
  nlohmann::ordered_json o;
  o["window_version"] = or_null(window_version);
  o["plugin_version"] = or_null(plugin_version);
  auto serials = nlohmann::ordered_json::object();
  // An unset serial is left out, not written as null; serials_of reads both the same way.
  if (highest_serial.stable) serials["stable"] = *highest_serial.stable;
  if (highest_serial.canary) serials["canary"] = *highest_serial.canary;
  o["highest_serial"] = std::move(serials);
  o["channel"] = std::string(channel.text());
  o["last_check"] = or_null(last_check);
  o["last_result"] = last_result ? nlohmann::ordered_json(std::string(text(*last_result))) : nullptr;
  o["last_detail"] = or_null(last_detail);
  o["failing_since"] = or_null(failing_since);
  o["consecutive_failures"] = consecutive_failures;
  o["staged_version"] = or_null(staged_version);
  o["updater_version"] = or_null(updater_version);
  if (low_disk_since) o["low_disk_since"] = *low_disk_since;
  std::string out = json::pretty(o);
  out += '\n';
  return out;
}

std::expected<void, tandel_base::IoError> Status::write_atomic(const std::filesystem::path& path) const {
  const auto folder = folder_of(path);
  // The temporary file goes into the target's own folder, because rename cannot replace a file
  // across file systems.
  auto created = fsutil::create_unique(folder, name_of(path), ".tmp");
  if (!created) return std::unexpected(std::move(created).error());
  // Serves the failures up to and including the rename. Closing again after an earlier close is
  // harmless, as File then holds no descriptor. The error is passed in by value, so the cleanup
  // calls cannot overwrite it through errno.
  auto abandon = [&](tandel_base::IoError e) -> std::expected<void, tandel_base::IoError> {
    (void)created->file.close();
    ::unlink(created->path.c_str());
    return std::unexpected(std::move(e));
  };
  if (auto w = fsutil::write_all(created->file.fd(), to_json()); !w) return abandon(std::move(w).error());
  // The bytes must be on disk before the rename; otherwise a crash could leave the real name on an
  // empty or partial file.
  if (auto f = fsutil::sync(created->file.fd()); !f) return abandon(std::move(f).error());
  if (auto c = created->file.close(); !c) return abandon(std::move(c).error());
  if (::rename(created->path.c_str(), path.c_str()) != 0) return abandon(tandel_base::IoError::last());
  // The new file is already in place here, so an error means only that the rename may not survive
  // a crash, not that the old status is still there.
  return fsutil::sync_folder(folder);
}

void Status::record_success(std::uint64_t now, Outcome outcome, std::string detail) {
  last_check = now;
  last_result = outcome;
  last_detail = std::move(detail);
  failing_since.reset();
  consecutive_failures = 0;
}

std::uint32_t Status::record_failure(std::uint64_t now, std::string detail) {
  last_check = now;
  last_result = Outcome::failed;
  last_detail = std::move(detail);
  // Keeps the start of the streak: failures at 100, 200 and 300 leave failing_since at 100 with a
  // count of 3. A count without a start time, as a damaged file can give, starts from now.
  if (consecutive_failures == 0 || !failing_since) failing_since = now;
  // Stops at the maximum, since wrapping round to 0 would read as "no failures".
  if (consecutive_failures < std::numeric_limits<std::uint32_t>::max()) ++consecutive_failures;
  return consecutive_failures;
}

bool Status::fallback_due(std::uint64_t now) const {
  if (!last_check) return true;
  // Taken in whichever direction is positive, so a clock set back does not wrap the unsigned
  // value: last_check 1000 and now 400 give 600. A last check far in the future therefore makes
  // the fallback due too.
  const std::uint64_t gap = now > *last_check ? now - *last_check : *last_check - now;
  if (gap > fallback_after_seconds) return true;
  // record_failure also moves last_check, so regular checks that keep failing show a small gap.
  // Only the age of the streak reveals them.
  return consecutive_failures != 0 && failing_since && now > *failing_since &&
         now - *failing_since > fallback_after_seconds;
}

std::size_t Status::sweep_leftovers(const std::filesystem::path& path, std::chrono::system_clock::time_point now) {
  const auto folder = folder_of(path);
  const std::string prefix = "." + name_of(path) + ".";
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return 0;
  std::size_t removed = 0;
  // Ten minutes of age spare a temporary file that another process may still be writing.
  const auto limit = now - std::chrono::seconds(600);
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = tandel_base::utf8::sanitize(it->path().filename().string());
    // The length test keeps prefix and suffix from sharing a dot: ".status.json.tmp" has 16
    // characters and matches both ends, but the 13 of the prefix and 4 of ".tmp" need at least 17.
    if (!name.starts_with(prefix) || !name.ends_with(".tmp") || name.size() < prefix.size() + 4) continue;
    struct stat st {};
    // lstat does not follow links, so a symbolic link with a matching name is not a regular file
    // and stays.
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const auto mtime = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    if (mtime >= limit) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace tandel_update::status
