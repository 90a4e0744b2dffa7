// The rating queue.
#include "tandel_reports/feedback_queue.hpp"

#include <cstdio>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_reports/lock.hpp"
#include "tandel_reports/time.hpp"
#include "walk.hpp"

namespace tandel_reports::feedback_queue {

namespace fs = std::filesystem;
using feedback::Feedback;
using tandel_base::IoError;
using tandel_base::IoKind;

// Keeps ratings as one JSON file each, named after the rating's id, in a single folder. add cleans
// a rating, takes the folder lock, writes the new file, and only then deletes the ratings it
// replaces and those over the limit. pending reads the same files back through read_entry and
// returns them in sorted order.
std::vector<Entry> sort(std::vector<Entry> entries) {
  detail::sort_oldest(entries);
  return entries;
}

std::optional<Entry> read_entry(const fs::path& path, std::string_view stem, std::string_view bytes,
                                std::uint64_t now) {
  auto f = Feedback::from_json(bytes);
  if (!f) return std::nullopt;
  const auto time = time::parse(f->rated_at);
  // An entry exactly max_age old is still accepted.
  if (!time || detail::age(now, *time) > max_age) return std::nullopt;
  // add names the file after the id, so a file whose name and content disagree, such as a renamed
  // copy, is not taken as an entry.
  if (f->id.to_string() != stem) return std::nullopt;
  return Entry{path, std::move(*f), *time};
}

std::vector<Entry> FeedbackQueue::entries(std::uint64_t now) const {
  return detail::read_entries(folder_, now, read_entry);
}

std::expected<Feedback, IoError> FeedbackQueue::add(Feedback f, std::optional<std::string_view> home,
                                                    std::uint64_t now) const {
  if (auto refused = feedback::clean(f, home, now)) return std::unexpected(IoError::make(IoKind::invalid_input, *refused));
  // Taken after clean, so a refused rating never waits for the lock. It is held until the function
  // returns, which keeps the listing, the write and the deletions in one locked step.
  const auto held = TANDEL_TRY(detail::lock_to_change(folder_, "the feedback queue is busy"));

  auto entries = this->entries(now);
  const fs::path path = folder_ / fmt::format("{}.json", f.id.to_string());
  // The new rating is on disk before the ones it replaces go, so a failed
  // write loses nothing.
  TANDEL_TRY(detail::write_record(path, f));

  std::erase_if(entries, [&](const Entry& e) {
    // Same id, same file: the write above already replaced its content, so only the stale list
    // entry goes. Deleting the file here would lose the new rating.
    if (e.path == path) return true;
    // Past this test the entry rates the same turn of the same session under another id. Its file
    // is deleted, which leaves one rating per turn.
    if (e.feedback.session_id != f.session_id || e.feedback.turn != f.turn || e.feedback.id == f.id) return false;
    std::error_code ec;
    fs::remove(e.path, ec);
    return true;
  });
  entries.push_back(Entry{path, f, time::parse(f.rated_at).value_or(now)});
  entries = sort(std::move(entries));
  // Written as a sum because size() - max_ratings would wrap around for a short list. With two
  // entries too many, i takes 0 and 1, the front of the sorted list.
  for (std::size_t i = 0; i + max_ratings < entries.size(); ++i) {
    std::error_code ec;
    fs::remove(entries[i].path, ec);
  }
  return f;
}

std::vector<Feedback> FeedbackQueue::pending(std::uint64_t now) const {
  const auto held = detail::lock_to_read(folder_);
  // An empty result can therefore also mean that the lock was not obtained.
  if (!held) return {};
  std::vector<Feedback> out;
  for (auto& e : sort(entries(now))) out.push_back(std::move(e.feedback));
  return out;
}

void FeedbackQueue::remove(std::span<const tandel_base::Uuid> ids) const { detail::remove_ids(folder_, ids); }

void FeedbackQueue::clear() const {
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) return;
  const auto held = lock::lock_existing(folder_);
  fs::directory_iterator it(folder_, ec);
  if (ec) return;
  // Paths are collected first because deleting files during a directory walk leaves it unspecified
  // what the walk still sees.
  std::vector<fs::path> targets;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    // Goes by extension alone, so ratings that read_entry would reject are deleted too, while
    // ".lock" and ".tmp" files stay.
    if (it->path().extension() == ".json") targets.push_back(it->path());
  }
  for (const auto& p : targets) {
    // remove returns false without an error when the file is already gone; only real failures are
    // printed.
    if (!fs::remove(p, ec) && ec)
      std::fprintf(stderr, "tandel-reports: could not remove the queued rating %s: %s\n", p.c_str(),
                   IoError::from_errno(ec.value()).display().c_str());
  }
}

}  // namespace tandel_reports::feedback_queue
