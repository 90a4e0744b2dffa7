// The photo-index service: the requests the window sends (with the checks
// that run before anything goes out, and the validators of ids, digests and
// cursors), and the answers it reads back. Answers are read strictly about the
// members the window needs and leniently about the rest: unknown members are
// kept in `extra` (a repeat keeps its last value), unknown words become `Other`
// or `Unknown`.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "tandel_base/uuid.hpp"
#include "tandel_protocol/client_info.hpp"

namespace tandel_protocol::index {

// ---- Validators (bytes, not characters) ------------------------------------------

// 1 to 128 bytes of A-Z, a-z, 0-9, "-", "_".
bool is_valid_id(std::string_view text);
// 64 bytes of 0-9, a-f.
bool is_sha256_hex(std::string_view text);
// 1 to 64 bytes of A-Z, a-z, 0-9, "-", ".", "_".
bool is_valid_cursor(std::string_view text);

inline constexpr std::size_t most_upload_items = 25;
inline constexpr std::uint32_t most_results_limit = 500;

// A failed check: the English text of the rule broken.
using Check = std::expected<void, std::string>;

// ---- Requests ----------------------------------------------------------------------

struct StartRunRequest {
  std::uint32_t protocol = 1;
  ReportClient client;
  std::string catalog_id;
  std::uint64_t photos_seen = 0;
  bool paid_indexing = false;
  bool first_pass_done = false;  // written only when true

  Check check() const;
  void write(std::string& out) const;
};

// Pause or resume; the run is named by the path.
struct RunActionRequest {
  std::uint32_t protocol = 1;
  ReportClient client;

  void write(std::string& out) const;
};

struct UploadItem {
  std::string key;
  std::string sha256;  // of the JPEG, lowercase hex
  std::string jpeg;    // Base64, standard alphabet, padded
};

struct UploadRequest {
  std::uint32_t protocol = 1;
  ReportClient client;
  tandel_base::Uuid run_id;
  tandel_base::Uuid call_id;  // also sent as the call-id header
  std::vector<UploadItem> items;

  Check check() const;
  void write(std::string& out) const;
};

struct AckRequest {
  std::uint32_t protocol = 1;
  ReportClient client;
  std::string catalog_id;
  std::string cursor;

  Check check() const;
  void write(std::string& out) const;
};

// The query of GET "/v1/index/results"; never a body.
struct ResultsQuery {
  std::string catalog;
  std::optional<std::string> after;
  std::optional<std::uint32_t> limit;

  Check check() const;
};

// "/v1/index/runs/<uuid>/pause" and ".../resume".
std::string pause_path(const tandel_base::Uuid& run_id);
std::string resume_path(const tandel_base::Uuid& run_id);

// ---- Word enumerations: exact words, anything else kept as it came ----------------

struct RunState {
  enum Word { Started, Paused, Finished, StoppedCap, StoppedFreeUsed, Abandoned, Other };
  Word word = Other;
  std::string other;

  static RunState from(std::string text);
  std::string_view text() const;
  bool operator==(const RunState&) const = default;
};

struct FreeIndexState {
  enum Word { Available, ThisCatalog, OtherCatalog, Used, None, Other };
  Word word = Other;
  std::string other;

  static FreeIndexState from(std::string text);
  std::string_view text() const;
  bool operator==(const FreeIndexState&) const = default;
};

struct NotEntitled {
  enum Word { NoPlan, Other };
  Word word = Other;
  std::string other;

  static NotEntitled from(std::string text);
  std::string_view text() const;
  bool operator==(const NotEntitled&) const = default;
};

struct ResultState {
  enum Word { Succeeded, Failed, Other };
  Word word = Other;
  std::string other;

  static ResultState from(std::string text);
  std::string_view text() const;
  bool operator==(const ResultState&) const = default;
};

// ---- Answers ---------------------------------------------------------------------------

// Why an answer does not read: the cause (for tests and logs of our own) and
// where reading stopped (line from 1; column counts the bytes read on that
// line, 0 before the first).
struct ReadError {
  std::string cause;
  std::size_t line = 1;
  std::size_t column = 0;
};

struct RunProgress {
  tandel_base::Uuid run_id;
  RunState state;
  bool free = false;
  std::uint64_t photos_seen = 0;
  std::uint64_t photos_submitted = 0;
  std::uint64_t photos_described = 0;
  std::uint64_t photos_failed = 0;
  std::uint64_t photos_deduplicated = 0;
  std::uint64_t list_cost_micros = 0;
  std::string started_at;
  std::string updated_at;
  std::optional<std::string> last_upload_at;
  std::optional<std::string> finished_at;
  Extra extra;
};

struct FreeIndex {
  FreeIndexState state;
  std::optional<std::uint64_t> photo_limit;
  std::optional<std::uint64_t> photos_used;
  Extra extra;
};

struct IndexStatus {
  std::string catalog_id;
  std::optional<RunProgress> run;
  FreeIndex free_index;
  bool paid_indexing = false;
  std::int64_t balance_micro_credits = 0;
  std::uint64_t queued = 0;
  std::uint64_t waiting = 0;
  std::int64_t micro_credits_per_photo = 0;
  std::int64_t estimated_micro_credits = 0;
  bool entitled = true;  // absent reads as true
  std::optional<NotEntitled> reason;
  std::int64_t reserve_micro_credits = 0;
  Extra extra;

  static std::expected<IndexStatus, ReadError> from_text(std::string_view text);
};

// The server's verdict on one uploaded thumbnail, picked by "status".
namespace answer {
struct Queued {};
struct Known {
  std::string describe_version;
  tandel_base::json::Value result;  // as it came, null included
};
struct FreeIndexUsed {};
struct InsufficientCredits {};
struct RunPaused {};
struct TooLarge {};
struct Failed {
  std::string error;
};
struct Unknown {};
}  // namespace answer

using Answer = std::variant<answer::Queued, answer::Known, answer::FreeIndexUsed, answer::InsufficientCredits,
                            answer::RunPaused, answer::TooLarge, answer::Failed, answer::Unknown>;

struct ItemAnswer {
  std::string key;
  Answer answer;
};

struct UploadResponse {
  std::vector<ItemAnswer> items;
  RunState run_state;
  Extra extra;

  static std::expected<UploadResponse, ReadError> from_text(std::string_view text);
};

struct ResultItem {
  std::string key;
  std::string cursor;
  ResultState state;
  std::optional<std::string> describe_version;
  std::optional<tandel_base::json::Value> result;  // JSON null reads as none
  std::optional<std::string> error;
  Extra extra;
};

struct ResultsPage {
  std::vector<ResultItem> items;
  bool has_more = false;
  std::string cursor;
  Extra extra;

  static std::expected<ResultsPage, ReadError> from_text(std::string_view text);
};

struct AckResponse {
  std::string cursor;
  Extra extra;

  static std::expected<AckResponse, ReadError> from_text(std::string_view text);
};

}  // namespace tandel_protocol::index
