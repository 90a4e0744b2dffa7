// The indexing state of a photo, the counts of an index and the preparation
// queue's record; the small values that the indexer, the search thread and the
// window's wording read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tandel_search::store {

enum class PhotoState : std::uint8_t { New, Prepared, Submitted, Described, Failed, Skipped };

std::string_view word(PhotoState state);
// Exactly one of the six lower-case words.
std::optional<PhotoState> parse_state(std::string_view text);

struct ToPrepare {
  std::int64_t local_id = 0;
  std::string item_key;
  bool operator==(const ToPrepare&) const = default;
};

struct Counts {
  std::array<std::uint64_t, 6> by_state{};  // in the order of PhotoState
  std::uint64_t total = 0;                  // every state but Skipped
  std::uint64_t searchable = 0;             // described with a usable description
  std::uint64_t unparsed = 0;               // described, description waiting to be parsed
  std::uint64_t videos = 0;

  std::uint64_t state(PhotoState s) const { return by_state[static_cast<std::size_t>(s)]; }
  bool operator==(const Counts&) const = default;
};

// A short code of any error text: its ASCII letters, digits, "-", ".", ":" and
// "_", at most 64 of them; "failed" when none.
std::string error_code(std::string_view text);

}  // namespace tandel_search::store
