// The report queue: cleaning, merging, the daily limit, bounds and clean-up.
#include "tandel_reports/queue.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <fmt/format.h>

#include "chars.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_reports/lock.hpp"
#include "tandel_reports/scrub.hpp"
#include "tandel_reports/time.hpp"
#include "walk.hpp"

namespace tandel_reports::queue {

namespace fs = std::filesystem;
namespace json = tandel_base::json;
namespace utf8 = tandel_base::utf8;
using tandel_base::IoKind;

// Keeps the same test for three callers: clean() drops a key that fails it, context_ok() refuses
// the report, and the reporter ignores an ambient value set under it.
bool allowed_key(std::string_view key) {
  return std::find(allowed_keys.begin(), allowed_keys.end(), key) != allowed_keys.end();
}

// Whole days since the epoch are turned into a calendar date, so second 86399 gives 1970-01-01 and
// second 86400 gives 1970-01-02. Equal strings mean the same UTC day, which is how add() groups
// repeats and notices a new day.
std::string utc_date(std::uint64_t seconds) {
  const auto d = time::civil(static_cast<std::int64_t>(seconds / 86400));
  return fmt::format("{:04}-{:02}-{:02}", d.year, d.month, d.day);
}

// ---- Folding and keys ------------------------------------------------------

std::string fold(std::string_view text) {
  // Works on decoded characters because the curly quotes take several bytes in UTF-8.
  const std::u32string s = utf8::decode(text);
  std::u32string out;
  out.reserve(s.size());
  const auto closing = [&](std::size_t open, char32_t close) { return s.find(close, open + 1); };
  for (std::size_t i = 0; i < s.size();) {
    const char32_t c = s[i];
    // A whole run of digits becomes one mark, so "port 80" and "port 8080" both fold to "port #".
    if (c >= '0' && c <= '9') {
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
      out.push_back('#');
      continue;
    }
    char32_t close = 0;
    // Each opening quote names the character that must close it. A straight apostrophe opens only
    // at the start or after a character that is not alphanumeric, so in "can't open 'a.txt'" the
    // one in "can't" is kept as text and the result is "can't open" followed by an empty pair of
    // double quotes.
    if (c == '"') close = '"';
    else if (c == U'\u2018') close = U'\u2019';
    else if (c == U'\u201C') close = U'\u201D';
    else if (c == '\'' && (i == 0 || !detail::is_alnum(s[i - 1]))) close = '\'';
    if (close != 0) {
      // An opening quote with no partner falls through and is copied like other text, so the rest
      // of the message still counts towards the key.
      if (const auto end = closing(i, close); end != std::u32string::npos) {
        // All quote styles fold to the same empty pair, so neither the quoted text nor the kind of
        // quote separates two messages.
        out += U"\"\"";
        i = end + 1;
        continue;
      }
    }
    out.push_back(c);
    ++i;
  }
  return utf8::encode(out);
}

// Two reports with equal keys on the same UTC day are one entry in the queue. The message is
// compared folded, and the location takes part only for a panic, where it must be a string;
// otherwise it stays empty. Computed on a cleaned report, so it matches the keys of entries read
// back from disk.
Key key(const Report& r) {
  Key k{r.kind, r.source, r.source_version, fold(r.message), {}};
  if (r.kind == "panic") {
    if (const auto it = r.context.find("location"); it != r.context.end() && it->second.is_string())
      k.location = it->second.get<std::string>();
  }
  return k;
}

// ---- Cleaning and the server's shape -------------------------------------

namespace {

// The home folder has to go first: scrub() would rewrite the user name inside the path, and the
// home folder would then no longer match.
std::string scrubbed(std::string_view text, std::optional<std::string_view> home) {
  return scrub::scrub(home ? scrub::home(text, *home) : std::string(text));
}

bool os_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view(" .()_-,").find(c) != std::string_view::npos;
}

// Upper case is refused here, which is why clean() lowers ASCII letters before it filters with
// this test.
bool arch_char(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

bool digits(std::string_view s, std::size_t min, std::size_t max) {
  if (s.size() < min || s.size() > max) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Accepts three dot-separated numbers of 1 to 19 digits, with an optional tail that starts at the
// first '-' or '+'. The tail is held only to the character set and the total length of 32.
bool version_ok(std::string_view v) {
  if (v.empty() || v.size() > 32) return false;
  for (char c : v)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
          c == '.'))
      return false;
  std::string_view core = v.substr(0, v.find_first_of("-+"));
  for (int piece = 0; piece < 3; ++piece) {
    const auto dot = core.find('.');
    if ((piece < 2) != (dot != std::string_view::npos)) return false;
    if (!digits(core.substr(0, dot), 1, 19)) return false;
    core = dot == std::string_view::npos ? std::string_view{} : core.substr(dot + 1);
  }
  return true;
}

bool context_ok(const std::map<std::string, json::Value>& context) {
  if (context.size() > 16) return false;
  for (const auto& [k, v] : context) {
    if (!allowed_key(k)) return false;
    if (v.is_number_integer()) continue;
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    // The backtrace is limited in bytes and every other string in characters. clean() cuts with
    // the same two units, so its output passes here.
    if (k == "backtrace" ? s.size() > backtrace_bytes : utf8::length(s) > context_chars) return false;
  }
  return true;
}

std::string refusal(std::string_view field) { return fmt::format("a report's {} is not of the server's shape", field); }

}  // namespace

// Returns nothing when the report may be sent and the reason when it may not, so a true result
// means refusal. It changes nothing, and it runs both on new reports at the end of clean() and on
// files read back by read_entry().
std::optional<std::string> sendable(const Report& r) {
  if (r.id.is_nil()) return refusal("id");
  if (r.source != "window" && r.source != "updater") return refusal("source");
  if (!version_ok(r.source_version)) return refusal("source_version");
  if (std::find(kinds.begin(), kinds.end(), r.kind) == kinds.end()) return refusal("kind");
  if (utf8::length(r.message) > message_chars) return refusal("message");
  if (!time::parse(r.occurred_at)) return refusal("occurred_at");
  if (r.count < 1 || r.count > max_count) return refusal("count");
  if (r.os.empty() || r.os.size() > 64 || !std::all_of(r.os.begin(), r.os.end(), os_char)) return refusal("os");
  if (r.arch.empty() || r.arch.size() > 16 || !std::all_of(r.arch.begin(), r.arch.end(), arch_char))
    return refusal("arch");
  if (r.env != "dev" && r.env != "prod") return refusal("env");
  if (!context_ok(r.context)) return refusal("context");
  return std::nullopt;
}

// Repairs in place what can be repaired, then lets sendable() judge the result. Source, version,
// kind and env are left as they are, so a bad value there comes back as a refusal.
std::optional<std::string> clean(Report& r, std::optional<std::string_view> home, std::uint64_t now) {
  // Scrubbing comes before cutting; a cut made first could split a token or an address so that the
  // remaining half is no longer recognised.
  r.message = scrub::cut(scrubbed(r.message, home), message_chars);

  std::map<std::string, json::Value> context;
  for (auto& [k, v] : r.context) {
    if (!allowed_key(k)) continue;
    // Integers are kept as they are and strings are scrubbed and cut. Values of other types are
    // left out, since context_ok() would refuse the whole report for them.
    if (v.is_number_integer()) {
      context.emplace(k, std::move(v));
    } else if (v.is_string()) {
      const auto text = scrubbed(v.get_ref<const std::string&>(), home);
      context.emplace(k, k == "backtrace" ? scrub::cut_bytes(text, backtrace_bytes) : scrub::cut(text, context_chars));
    }
  }
  r.context = std::move(context);

  std::string os;
  // Works byte by byte, so each byte of a non-ASCII character is dropped and the 64-byte limit
  // cannot split one.
  for (char c : scrub::scrub(r.os))
    if (os_char(c) && os.size() < 64) os.push_back(c);
  // Trimming comes after the filter, because removing characters can leave spaces at the ends. If
  // nothing remains, the placeholder keeps sendable() from refusing an empty value.
  r.os = detail::trim(os);
  if (r.os.empty()) r.os = "unknown";

  std::string arch;
  for (char c : r.arch) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (arch_char(c) && arch.size() < 16) arch.push_back(c);
  }
  r.arch = arch.empty() ? "unknown" : arch;

  // Brings the count into the range sendable() demands, 1 to max_count.
  if (r.count == 0) r.count = 1;
  r.count = std::min(r.count, max_count);
  if (!time::parse(r.occurred_at)) r.occurred_at = time::rfc3339(now);
  if (r.id.is_nil()) r.id = tandel_base::Uuid::v4();
  return sendable(r);
}

// ---- Files -------------------------------------------------------------

std::expected<std::uint64_t, IoError> write(const fs::path& path, const Report& report) {
  return detail::write_record(path, report);
}

// Turns one queue file into an entry, or into nothing if it does not parse, is older than max_age,
// is not sendable or has the wrong name. The checks are repeated on reading because the file may
// have changed since it was written.
std::optional<Entry> read_entry(const fs::path& path, std::string_view stem, std::string_view bytes,
                                std::uint64_t now) {
  auto report = Report::from_json(bytes);
  if (!report) return std::nullopt;
  const auto time = time::parse(report->occurred_at);
  if (!time || detail::age(now, *time) > max_age) return std::nullopt;
  if (sendable(*report)) return std::nullopt;
  // add() names each file after the report's id, so a copy under another name is not taken as a
  // second report.
  if (report->id.to_string() != stem) return std::nullopt;
  return Entry{path, std::move(*report), bytes.size(), *time};
}

// Takes no lock itself; add() and pending() hold one around the call.
std::vector<Entry> Queue::entries(std::uint64_t now) const { return detail::read_entries(folder_, now, read_entry); }

// Deletes the oldest files until both the file count and the total size are within bounds. Takes
// its list by value because it sorts it.
void bound(std::vector<Entry> entries) {
  detail::sort_oldest(entries);
  std::uint64_t total = 0;
  for (const auto& e : entries) total += e.size;
  std::size_t left = entries.size();
  for (const auto& e : entries) {
    // Both limits must hold before the loop stops, so a queue with few but large files is still
    // trimmed.
    if (left <= max_files && total <= max_bytes) break;
    std::error_code ec;
    fs::remove(e.path, ec);
    --left;
    total -= e.size;
  }
}

// Has no error result: if the file is missing, unreadable or malformed, the caller gets a default
// Day. A missing "dropped" counts as 0, while "day" and "new" are required.
Day Queue::read_day(const fs::path& folder) {
  const auto parsed = [&]() -> std::expected<Day, json::Error> {
    const auto text = detail::read_whole(folder / "day.json");
    if (!text) return std::unexpected(json::Error{"unreadable"});
    const auto value = TANDEL_TRY(json::parse(*text));
    const auto obj = TANDEL_TRY(json::Object::of(value, "struct Day"));
    Day day;
    day.day = TANDEL_TRY(obj.required<std::string>("day"));
    day.new_files = TANDEL_TRY(obj.required<std::uint32_t>("new"));
    day.dropped = TANDEL_TRY(obj.optional<std::uint32_t>("dropped")).value_or(0);
    return day;
  }();
  return parsed.value_or(Day{});
}

// A failed write is ignored, so trouble with the counter does not fail a report that is already
// stored.
void Queue::write_day(const fs::path& folder, const Day& day) {
  std::string text;
  json::Writer(text)
      .begin_object()
      .member("day", day.day)
      .member("new", day.new_files)
      .member("dropped", day.dropped)
      .end_object();
  (void)files::write_atomic(folder / "day.json", text);
}

// Cleans the report, then under the change lock either merges it into an entry of the same day and
// key, drops it at the daily limit, or writes a new file and trims the queue.
std::expected<AddOutcome, IoError> Queue::add(Report report, std::optional<std::string_view> home,
                                              std::uint64_t now) const {
  // Done before the lock is taken, so scrubbing a long text does not hold up others who need the
  // queue.
  if (auto refused = clean(report, home, now)) return std::unexpected(IoError::make(IoKind::invalid_input, *refused));
  const auto held = TANDEL_TRY(detail::lock_to_change(folder_, "the report queue is busy"));

  auto entries = this->entries(now);
  const std::string today = utc_date(now);
  const Key k = key(report);

  // Points into entries, so the vector must not grow or shrink while this is in use.
  Entry* same = nullptr;
  for (auto& e : entries)
    if (utc_date(e.time) == today && key(e.report) == k) same = &e;
  if (same != nullptr) {
    // Added in 64 bits because two 32-bit counts can overflow; the sum is then capped at
    // max_count.
    const std::uint64_t sum = std::uint64_t{same->report.count} + report.count;
    same->report.count = static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, max_count));
    TANDEL_TRY(write(same->path, same->report));
    // The stored report keeps its id, time and text, and only its count grows. The daily counter
    // is not touched, so repeats of a stored report are still counted after the limit is reached.
    return AddOutcome::Merged;
  }

  Day day = read_day(folder_);
  // The counters belong to one UTC day; a stored date other than today starts them again from
  // zero.
  if (day.day != today) day = Day{today, 0, 0};
  if (day.new_files >= daily_limit) {
    // Stops at the largest value instead of wrapping round to 0.
    if (day.dropped < std::numeric_limits<std::uint32_t>::max()) ++day.dropped;
    write_day(folder_, day);
    return AddOutcome::Dropped;
  }

  const fs::path path = folder_ / fmt::format("{}.json", report.id.to_string());
  // The file is written before the counter goes up, so a failed write returns early without using
  // up part of the daily limit.
  const auto size = TANDEL_TRY(write(path, report));
  ++day.new_files;
  write_day(folder_, day);
  // Must be read before the report is moved into the entry below.
  const std::uint64_t time = time::parse(report.occurred_at).value_or(now);
  // Writing over an existing file leaves its old entry in the list; without this the file would be
  // counted twice in bound().
  std::erase_if(entries, [&](const Entry& e) { return e.path == path; });
  entries.push_back(Entry{path, std::move(report), size, time});
  bound(std::move(entries));
  return AddOutcome::Written;
}

// Returns the usable reports, oldest first. If the read lock cannot be had the result is empty,
// which a caller cannot tell from an empty queue.
std::vector<Report> Queue::pending(std::uint64_t now) const {
  const auto held = detail::lock_to_read(folder_);
  if (!held) return {};
  auto entries = this->entries(now);
  detail::sort_oldest(entries);
  std::vector<Report> out;
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back(std::move(e.report));
  return out;
}

void Queue::remove(std::span<const tandel_base::Uuid> ids) const { detail::remove_ids(folder_, ids); }

void Queue::clear() const {
  std::error_code ec;
  fs::remove_all(folder_, ec);
  if (ec && ec != std::errc::no_such_file_or_directory)
    std::fprintf(stderr, "tandel-reports: could not empty the report queue %s: %s\n", folder_.c_str(),
                 IoError::from_errno(ec.value()).display().c_str());
}

}  // namespace tandel_reports::queue
