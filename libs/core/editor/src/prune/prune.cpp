// The clean-up of the agent data folder. Nothing here follows a symbolic link:
// a link is never an item, and removing one removes the link only.
#include <algorithm>
#include <cerrno>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "tandel_base/io_error.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_core/journal.hpp"
#include "tandel_core/prune.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_reports/files.hpp"

namespace tandel_core::prune {

namespace fs = std::filesystem;
using tandel_base::IoError;

namespace {

// Prunes a data folder in three stages: list() measures the chat and journal folders, decide()
// turns that listing into a plan without removing anything, and prune_with() carries the plan out
// under a file lock. An item is first renamed with the prefix below and then deleted, so an
// interrupted deletion leaves a folder that the next run finds as a leftover. Problems met while
// listing and failed removals are gathered as texts in the report, and the run goes on with the
// rest.
constexpr std::string_view DELETING = ".deleting-";

// Empty on any failure, a missing path included. A link is described as itself, so a link to a
// folder fails the S_ISDIR tests of the callers.
std::optional<struct stat> lstat_of(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return st;
}

Time mtime(const struct stat& st) {
  return Time(std::chrono::duration_cast<Time::duration>(std::chrono::seconds(st.st_mtim.tv_sec) +
                                                         std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
}

std::string error_text(const std::error_code& ec) { return IoError::from_errno(ec.value()).display(); }

// A time in the future counts as age zero, so with a positive grace period such an item is not yet
// eligible.
std::chrono::nanoseconds age(Time now, Time modified) {
  return modified > now ? std::chrono::nanoseconds(0) : std::chrono::nanoseconds(now - modified);
}

// A path made canonical where it exists, so two spellings of one folder compare equal.
fs::path canonical_form(const fs::path& path) {
  std::error_code ec;
  fs::path out = fs::weakly_canonical(path, ec);
  return ec ? path.lexically_normal() : out;
}

// A name as text, any bytes that are not UTF-8 replaced.
std::string lossy(const fs::path& name) { return tandel_base::utf8::sanitize(name.string()); }

// Gives 0 where a plain unsigned subtraction would wrap to a huge number: 3 less 5 is 0.
std::uint64_t saturating_sub(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : 0; }

// Removes a folder tree without following links; the error of the first failure.
std::optional<std::string> remove_tree(const fs::path& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) return error_text(ec);
  return std::nullopt;
}

// 1 MB here is 1024 * 1024 bytes: 1572864 bytes print as 1.5 MB.
std::string mb(std::uint64_t bytes) { return fmt::format("{:.1f} MB", static_cast<double>(bytes) / 1048576.0); }

}  // namespace

// Gives the real subfolders of one folder in path order. Names with a leading dot are never items;
// those with the deletion prefix go to listing.leftovers for another attempt.
std::vector<fs::path> folders(const fs::path& folder, Listing& listing) {
  std::vector<fs::path> out;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    // A folder that does not exist has simply nothing to prune; other failures to open it are
    // reported.
    if (ec != std::errc::no_such_file_or_directory)
      listing.problems.push_back(fmt::format("read {}: {}", folder.string(), error_text(ec)));
    return out;
  }
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const fs::path path = it->path();
    const auto st = lstat_of(path);
    if (!st || !S_ISDIR(st->st_mode)) continue;
    const std::string name = path.filename().string();
    if (name.size() > 9 && name.starts_with(DELETING)) {
      listing.leftovers.push_back(path);
      continue;
    }
    if (name.starts_with(".")) continue;
    out.push_back(path);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Adds up sizes and finds the newest file time, going down into subfolders. Folders add neither a
// size nor a time of their own, so a tree without files gives size 0 and no newest time. A link
// counts with its own size and is not entered.
Tree tree(const fs::path& folder, std::vector<std::string>& problems) {
  Tree out;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    problems.push_back(fmt::format("read {}: {}", folder.string(), error_text(ec)));
    return out;
  }
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const auto st = lstat_of(it->path());
    if (!st) continue;
    if (S_ISDIR(st->st_mode)) {
      const Tree sub = tree(it->path(), problems);
      out.size += sub.size;
      if (sub.newest && (!out.newest || *sub.newest > *out.newest)) out.newest = sub.newest;
      continue;
    }
    out.size += static_cast<std::uint64_t>(st->st_size);
    const Time t = mtime(*st);
    if (!out.newest || t > *out.newest) out.newest = t;
  }
  return out;
}

// Finds the files directly in one photo folder that can go on their own: temporary files, and step
// files that no journal step names. Without a list of referenced names no step file is judged
// stray; with an empty list each of them is.
std::vector<Orphan> unnamed(const fs::path& folder, const std::optional<std::vector<std::string>>& referenced) {
  std::vector<Orphan> out;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return out;
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const std::string name = lossy(it->path().filename());
    const bool stray_step = referenced && revert::is_step_file(name) &&
                            std::find(referenced->begin(), referenced->end(), name) == referenced->end();
    if (!stray_step && !tandel_reports::files::is_temporary(name)) continue;
    const auto st = lstat_of(it->path());
    if (!st || !S_ISREG(st->st_mode)) continue;
    out.push_back(Orphan{it->path(), mtime(*st), static_cast<std::uint64_t>(st->st_size)});
  }
  std::sort(out.begin(), out.end(), [](const Orphan& a, const Orphan& b) { return a.path < b.path; });
  return out;
}

Listing list(const fs::path& data_dir) {
  Listing listing;
  for (const fs::path& chat : folders(data_dir / "sessions", listing)) {
    const Tree t = tree(chat, listing.problems);
    // A chat's age is that of its log; the folder's own time stands in when there is no log.
    auto st = lstat_of(chat / "log.jsonl");
    if (!st) st = lstat_of(chat);
    if (!st) {
      listing.problems.push_back(fmt::format("no modification time for {}", chat.string()));
      continue;
    }
    listing.items.push_back(Item{chat, mtime(*st), t.size, Kind::Chat});
  }
  for (const fs::path& photo : folders(data_dir / journal::PHOTOS_FOLDER, listing)) {
    const Tree t = tree(photo, listing.problems);
    // A journal folder is as old as the newest file anywhere inside it, or as the folder itself
    // when it holds no files.
    std::optional<Time> modified = t.newest;
    if (!modified)
      if (const auto st = lstat_of(photo)) modified = mtime(*st);
    if (!modified) {
      listing.problems.push_back(fmt::format("no modification time for {}", photo.string()));
      continue;
    }
    std::optional<std::vector<std::string>> referenced;
    // Only a regular journal file is read; a link there is not the journal.
    if (const auto st = lstat_of(photo / journal::JOURNAL_FILE); st && S_ISREG(st->st_mode)) {
      if (const auto text = tandel_reports::files::read_whole(photo / journal::JOURNAL_FILE))
        if (auto file = journal::JournalFile::parse(*text)) {
          // From here on the list exists even if the journal has no steps, which differs from a
          // journal that could not be parsed.
          referenced.emplace();
          for (const auto& step : file->steps)
            for (auto& name : revert::step_files(step)) referenced->push_back(std::move(name));
        }
    }
    for (Orphan& o : unnamed(photo, referenced)) listing.orphans.push_back(std::move(o));
    listing.items.push_back(Item{photo, *modified, t.size, Kind::Journal});
  }
  return listing;
}

// Chooses what goes: first the eligible items past the age limit, then orphans past the grace
// period, then as many further eligible items as the size limit demands. Leftovers pass through
// unconditionally.
Plan decide(const Listing& listing, const std::vector<fs::path>& keep, Time now, const Policy& policy) {
  std::set<fs::path> kept;
  for (const auto& k : keep) kept.insert(canonical_form(k));
  Plan plan;
  for (const Item& item : listing.items) plan.total += item.size;
  plan.left = plan.total;
  std::vector<bool> planned(listing.items.size(), false);
  std::set<fs::path> removed;
  std::vector<bool> eligible(listing.items.size(), false);
  for (std::size_t i = 0; i < listing.items.size(); ++i) {
    const Item& item = listing.items[i];
    // Both reasons for removal need this: the folder is not in the keep list and its time is at
    // least the grace period ago.
    eligible[i] = !kept.contains(canonical_form(item.path)) && age(now, item.modified) >= policy.grace;
    if (eligible[i] && age(now, item.modified) > policy.max_age) {
      plan.removals.push_back(Removal{item, Why::TooOld});
      plan.left = saturating_sub(plan.left, item.size);
      removed.insert(item.path);
      planned[i] = true;
    }
  }
  std::uint64_t orphan_bytes = 0;
  // An orphan inside a folder already planned for removal goes with it, and is left out so that
  // its bytes are not counted twice. The keep list is not asked here; for orphans the grace period
  // decides.
  for (const Orphan& o : listing.orphans)
    if (age(now, o.modified) >= policy.grace && !removed.contains(o.path.parent_path())) {
      plan.orphans.push_back(o);
      orphan_bytes += o.size;
    }
  plan.left = saturating_sub(plan.left, orphan_bytes);
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < listing.items.size(); ++i)
    if (eligible[i] && !planned[i]) candidates.push_back(i);
  std::stable_sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
    const Item& x = listing.items[a];
    const Item& y = listing.items[b];
    // Eligible chats go before the first journal, and within a kind the oldest goes first. Equal
    // times keep the order of the listing.
    if (x.kind != y.kind) return x.kind == Kind::Chat;
    return x.modified < y.modified;
  });
  for (std::size_t i : candidates) {
    if (plan.left <= policy.max_bytes) break;
    const Item& item = listing.items[i];
    std::uint64_t inside = 0;
    // The folder's size includes its orphans, whose bytes are already off plan.left. With 100
    // bytes in total and a journal of 50 holding an orphan of 10, left is 90; removing the journal
    // takes off the other 40 and gives 50. The orphan leaves its own list since the folder takes
    // it along.
    std::erase_if(plan.orphans, [&](const Orphan& o) {
      if (o.path.parent_path() != item.path) return false;
      inside += o.size;
      return true;
    });
    plan.left = saturating_sub(plan.left, saturating_sub(item.size, inside));
    plan.removals.push_back(Removal{item, Why::OverLimit});
  }
  plan.leftovers = listing.leftovers;
  return plan;
}

PruneReport prune(const fs::path& data_dir, const std::vector<fs::path>& keep, Time now) {
  return prune_with(data_dir, keep, now, Policy{});
}

PruneReport prune_with(const fs::path& data_dir, const std::vector<fs::path>& keep, Time now, const Policy& policy) {
  PruneReport report;
  std::error_code ec;
  if (!fs::is_directory(data_dir, ec)) return report;
  const fs::path lock_path = data_dir / "prune.lock";
  // O_NOFOLLOW makes the open fail if the lock name is a link. The file stays in place after the
  // run: deleting it could let two runs lock two different files under one name.
  const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    report.skipped = fmt::format("cannot take {}: {}", "prune.lock", IoError::last().display());
    return report;
  }
  // The attempt does not wait: a run that finds the lock taken gives up and says so in skipped.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    report.skipped = err == EWOULDBLOCK ? "another prune holds the lock"
                                        : fmt::format("cannot take {}: {}", "prune.lock", IoError::from_errno(err).display());
    return report;
  }
  const Listing listing = list(data_dir);
  const Plan plan = decide(listing, keep, now, policy);
  report.failures = listing.problems;
  report.left = plan.left;
  auto failed = [&](const fs::path& path, const std::string& why) {
    report.failures.push_back(fmt::format("remove {}: {}", path.string(), why));
  };
  // Leftovers are counted as folders, but their bytes are in neither freed nor left.
  for (const fs::path& leftover : plan.leftovers) {
    if (auto error = remove_tree(leftover)) failed(leftover, *error);
    else ++report.leftovers;
  }
  for (const Orphan& orphan : plan.orphans) {
    if (::unlink(orphan.path.c_str()) != 0) {
      failed(orphan.path, IoError::last().display());
      continue;
    }
    ++report.unnamed;
    report.freed += orphan.size;
  }
  for (const Removal& removal : plan.removals) {
    const fs::path& path = removal.item.path;
    if (!path.has_parent_path() || !path.has_filename()) {
      failed(path, "not a folder in a folder");
      continue;
    }
    // For example, sessions/a1 becomes sessions/.deleting-a1. The parent stays the same, so the
    // rename needs no copying, and from then on folders() no longer lists the half-deleted folder
    // as an item.
    const fs::path temporary = path.parent_path() / (std::string(DELETING) + lossy(path.filename()));
    // rename cannot replace a folder that has content, so an earlier remnant under this name has
    // to go first.
    if (lstat_of(temporary)) {
      if (auto error = remove_tree(temporary)) {
        failed(path, *error);
        continue;
      }
    }
    if (::rename(path.c_str(), temporary.c_str()) != 0) {
      failed(path, IoError::last().display());
      continue;
    }
    if (auto error = remove_tree(temporary)) {
      failed(path, *error);
      continue;
    }
    if (removal.item.kind == Kind::Chat) ++report.chats;
    else ++report.journals;
    report.freed += removal.item.size;
  }
  ::close(fd);
  return report;
}

std::string PruneReport::display() const {
  if (skipped) return fmt::format("skipped: {}", *skipped);
  std::vector<std::string> parts;
  auto part = [&](std::uint64_t n, std::string_view one, std::string_view many) {
    if (n > 0) parts.push_back(fmt::format("{} {}", n, n == 1 ? one : many));
  };
  part(chats, "chat", "chats");
  part(journals, "undo journal", "undo journals");
  part(unnamed, "unnamed dump file", "unnamed dump files");
  part(leftovers, "leftover folder", "leftover folders");
  std::string list;
  if (parts.empty()) list = "nothing";
  else if (parts.size() == 1) list = parts[0];
  else {
    std::string head = parts[0];
    // Commas join the parts before the last, as in "2 chats, 1 undo journal and 3 leftover
    // folders".
    for (std::size_t i = 1; i + 1 < parts.size(); ++i) head += ", " + parts[i];
    list = fmt::format("{} and {}", head, parts.back());
  }
  std::string out = fmt::format("removed {}, {} freed, {} left", list, mb(freed), mb(left));
  if (!failures.empty()) {
    out += "; could not: ";
    for (std::size_t i = 0; i < failures.size(); ++i) out += (i > 0 ? "; " : "") + failures[i];
  }
  return out;
}

}  // namespace tandel_core::prune
