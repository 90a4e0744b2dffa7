// Ratings of the agent's turns: which turn may be rated, the rating record
// queued for the server, and the chat's stored ratings in "feedback.json" in
// its session folder, so a reopened chat shows the rating already given.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_base/io_error.hpp"
#include "tandel_base/uuid.hpp"
#include "tandel_core/agent/log.hpp"
#include "tandel_reports/feedback.hpp"

namespace tandel_core::agent::feedback {

using tandel_reports::feedback::Feedback;
using tandel_reports::feedback::Rating;
using Entries = std::span<const log::Entry>;

inline constexpr std::string_view file_name = "feedback.json";

// One stored rating.
struct Rated {
  tandel_base::Uuid id;  // the queued Feedback's id
  Rating rating = Rating::Up;
  std::vector<std::string> reasons;
  std::optional<std::string> text;
  std::string rated_at;  // "YYYY-MM-DDTHH:MM:SSZ"
  bool operator==(const Rated&) const = default;
};

// A chat's ratings by turn number, one a turn.
class Ratings {
 public:
  // A missing, unreadable or damaged file reads as no ratings and is left as it
  // is: the next save replaces it.
  static Ratings load(const std::filesystem::path& chat_folder);
  std::expected<void, tandel_base::IoError> save(const std::filesystem::path& chat_folder) const;
  // The file's text: pretty JSON, turns in ascending order, a final "\n".
  std::string to_text() const;
  // The ratings a file's text holds; none when anything in it is wrong.
  static std::optional<Ratings> from_text(std::string_view text);

  std::optional<Rated> get(std::uint32_t turn) const;
  // Stores the rating under its turn, replacing any earlier one.
  void set(const Feedback& feedback);

  const std::map<std::uint32_t, Rated>& all() const { return by_turn_; }
  bool operator==(const Ratings&) const = default;

 private:
  std::map<std::uint32_t, Rated> by_turn_;
};

// The entries of turn `turn` (from 1): from its user message that starts the
// turn up to the next such message or the end; none for 0 or past the log.
std::optional<Entries> turn_entries(Entries entries, std::uint32_t turn);
// The server request ids of the turn's calls, in log order: UUIDs only, nil
// skipped, the last 64.
std::vector<tandel_base::Uuid> request_ids(Entries entries, std::uint32_t turn);

struct LatestTurn {
  bool answered = false;
  std::uint32_t turn = 0;  // 0: no turn yet
  bool operator==(const LatestTurn&) const = default;
};
// The latest turn, and whether its last turn end says "answered".
LatestTurn latest_answered(Entries entries);

// The rating record to queue; reasons and text go as given.
Feedback rate(Entries entries, std::string_view session_id, std::uint32_t turn, Rating rating,
              std::vector<std::string> reasons, std::optional<std::string> text, std::uint32_t tools_version,
              std::uint64_t now);

}  // namespace tandel_core::agent::feedback
