// The on-disk queue of turn ratings in the support folder's "feedback": one
// file per rating, one rating per chat turn, at most 100, 30 days at most.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tandel_base/io_error.hpp"
#include "tandel_reports/feedback.hpp"

namespace tandel_reports::feedback_queue {

inline constexpr std::size_t max_ratings = 100;
inline constexpr std::uint64_t max_age = 2592000;

struct Entry {
  std::filesystem::path path;
  feedback::Feedback feedback;
  std::uint64_t time = 0;  // rated_at in Unix seconds
};

class FeedbackQueue {
 public:
  explicit FeedbackQueue(std::filesystem::path folder) : folder_(std::move(folder)) {}
  static FeedbackQueue in_support(const std::filesystem::path& support) { return FeedbackQueue(support / "feedback"); }
  const std::filesystem::path& folder() const { return folder_; }

  // Cleans and stores the rating in place of earlier ratings of the same turn;
  // returns the rating as stored.
  std::expected<feedback::Feedback, tandel_base::IoError> add(feedback::Feedback feedback,
                                                              std::optional<std::string_view> home,
                                                              std::uint64_t now) const;
  // Every queued rating, oldest first; never fails.
  std::vector<feedback::Feedback> pending(std::uint64_t now) const;
  void remove(std::span<const tandel_base::Uuid> ids) const;
  // Removes every ".json" file; the folder and its lock stay.
  void clear() const;
  std::vector<Entry> entries(std::uint64_t now) const;

 private:
  std::filesystem::path folder_;
};

// Oldest first (by time, ties by path); stable.
std::vector<Entry> sort(std::vector<Entry> entries);

// What `entries` makes of one rating file's bytes: an entry, or none when the
// file is damaged or stale and goes.
std::optional<Entry> read_entry(const std::filesystem::path& path, std::string_view stem, std::string_view bytes,
                                std::uint64_t now);

}  // namespace tandel_reports::feedback_queue
