// The background indexer of the open catalogue: one record, sixteen timed
// actions and the step loop that runs at most one of them per call. The
// search thread owns it and calls `step_action` again after the wait it
// returns; everything else is reached through the owned interfaces (link to
// the plug-in, index server, machine, clock) and the host's hooks.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "tandel_core/search/records.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_search/error.hpp"
#include "tandel_search/indexer/clock.hpp"
#include "tandel_search/indexer/link.hpp"
#include "tandel_search/indexer/machine.hpp"
#include "tandel_search/indexer/records.hpp"
#include "tandel_search/indexer/server.hpp"
#include "tandel_search/indexer/throttle.hpp"
#include "tandel_search/indexer/thumb.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/settings.hpp"
#include "tandel_search/store/index.hpp"

namespace tandel_search::indexer {

using Instant = clock::Instant;
using Duration = clock::Duration;

// The timed actions, in their debug order (not their priority, which `plan` gives).
enum class Action : std::uint8_t {
  Probe,
  PauseRun,
  ResumeRun,
  StartRun,
  Upload,
  Results,
  Status,
  Connect,
  Poll,
  Module,
  Check,
  Scan,
  Thumb,
  Positions,
  BusyLook,
  Count,
};
std::string_view name(Action action);

// A reading of the whole catalogue, 100 rows a page.
struct FullPass {
  std::vector<std::string> samples;          // uuids that recognise the catalogue later
  std::optional<std::string> scan_id;        // the plug-in's snapshot, after the first page
  std::unordered_set<std::int64_t> seen;     // local ids of rows read
  std::uint64_t offset = 0;
  std::uint64_t total = 0;                   // photos the plug-in announced
  std::uint64_t rows_seen = 0;
  std::uint32_t no_progress = 0;             // pages in a row that did not move on
  bool complete = true;
  Instant started{};
};

// The catalogue reading in progress; one at a time.
namespace reading {
struct Idle {};
struct Paging {
  FullPass pass;
};
// A pass whose pages are all read but whose end could not be stored.
struct Closing {
  std::uint32_t attempt = 0;
  FullPass pass;
};
// All local ids, after a check saw a change.
struct Listing {
  std::uint64_t count = 0;
  std::int64_t max_id = 0;
  std::optional<std::string> scan_id;
  std::uint64_t offset = 0;
  std::vector<std::int64_t> ids;
};
// A comparison with the index whose storing failed.
struct Diffing {
  std::vector<std::int64_t> ids;
  std::uint64_t count = 0;
  std::int64_t max_id = 0;
  std::uint32_t attempt = 0;
};
// The rows of new local ids, 100 at a time.
struct Fetching {
  std::uint32_t attempt = 0;
  std::uint32_t no_progress = 0;
  std::uint64_t count = 0;
  std::int64_t max_id = 0;
  std::deque<std::int64_t> queue;
};
}  // namespace reading
using Scan = std::variant<reading::Idle, reading::Paging, reading::Closing, reading::Listing, reading::Diffing,
                          reading::Fetching>;

// One prepared thumbnail waiting for upload.
struct Pending {
  std::string item_key;
  thumb::Thumb thumb;
  Instant queued_at{};
};

// The last change check that matched the index.
struct CatalogCheckMark {
  std::uint64_t count = 0;
  std::int64_t max_id = 0;
  bool operator==(const CatalogCheckMark&) const = default;
};

// The open catalogue.
struct Catalog {
  std::optional<CatalogCheckMark> last_check;
  std::string id;
  link::CatalogInfo info;
  std::optional<store::Index> index;  // out only while a damaged index is set aside
};

// The server's index run as the indexer knows it.
struct RunInfo {
  tandel_base::Uuid id;
  tandel_protocol::index::RunState state;
};

// One field of a report: a name and a text or a number.
struct ReportField {
  std::string name;
  std::variant<std::string, std::uint64_t> value;
  bool operator==(const ReportField&) const = default;
};

// The host's side: log sentences, reports, and the moment before a damaged index is moved away.
struct Hooks {
  std::function<void(std::string_view sentence)> note;
  std::function<void(std::string_view kind, std::string_view message, std::vector<ReportField> fields)> report;
  std::function<void(std::string_view catalog_id)> before_set_aside;
};

// The waits between the server's descriptions and the next upload. The
// defaults are the product's rhythm; a test of the whole program shortens them
// so that a small catalogue is indexed within a minute of real time.
struct Timings {
  Duration results_after_upload = std::chrono::seconds(90);  // first look for the descriptions of an upload
  Duration results_every = std::chrono::seconds(60);         // while descriptions are awaited
  Duration batch_wait = std::chrono::seconds(60);            // a partial batch waits this long for more
  bool operator==(const Timings&) const = default;
};

struct Options {
  std::optional<std::uint64_t> prepare_limit;  // at most this many thumbnails; none for the window
  std::filesystem::path settings_dir;
  bool own_polls = false;  // the window reports its own polls
  Timings timings;
};

// Counters the window copies into its statistics line; only ever grow.
struct Stats {
  std::uint64_t prepared_count = 0;
  std::uint64_t prepare_failures = 0;
  std::uint64_t upload_calls = 0;
  std::uint64_t queued_answers = 0;
  std::uint64_t known_answers = 0;
  std::uint64_t refused_answers = 0;
  std::uint64_t failed_answers = 0;
  std::uint64_t stored_descriptions = 0;
  std::uint64_t scan_pages = 0;
  std::uint64_t bridge_calls = 0;
  std::uint64_t bridge_failures = 0;
  std::uint64_t server_calls = 0;
  std::uint64_t bytes_sent = 0;
  std::uint64_t slowest_poll_ms = 0;
  std::uint64_t slowest_render_ms = 0;
  bool operator==(const Stats&) const = default;
};

// What one step did and how long the thread may sleep before the next.
struct Step {
  std::optional<Action> ran;
  Duration wait{};
};

// Every JPEG byte the upload queue may hold before preparing stops.
inline constexpr std::uint64_t queue_bytes_limit = 2'097'152;

// The indexer's state. Kept apart from the operations so that the tests can
// look at it through one friend.
struct IndexerState {
  std::optional<std::uint64_t> prepare_limit;
  std::filesystem::path settings_dir;
  bool own_polls = false;
  Timings timings;
  throttle::Renders renders;
  std::optional<std::uint64_t> seen_handshakes;
  // The handshake count of the connection on which Connect last read the
  // open catalogue. An answer that came on any other may be another
  // catalogue's: nothing of it is kept.
  std::optional<std::uint64_t> connected_handshakes;
  std::optional<std::int64_t> selected_photo;
  machine::MemoryWatch memory_watch;
  std::unique_ptr<link::BridgeLink> link;
  std::optional<Catalog> catalog;
  std::optional<tandel_protocol::index::IndexStatus> last_status;
  CatalogCount catalog_count;
  std::unique_ptr<server::IndexServer> server;
  std::deque<Pending> pending;
  throttle::Backoff backoff;
  std::deque<Duration> render_times;
  std::deque<std::int64_t> position_queue;
  std::deque<Instant> refusal_times;
  std::optional<RunInfo> run;
  Scan scan;
  Duration render_wait = std::chrono::seconds(5);
  Duration connect_every = std::chrono::seconds(5);
  Duration server_retry = std::chrono::seconds(30);

  Instant probe_due{};
  Instant server_wait_until{};
  Instant upload_due{};
  Instant results_due{};
  Instant status_due{};
  Instant connect_due{};
  Instant poll_due{};
  Instant module_due{};
  Instant check_due{};
  Instant bridge_due{};
  Instant thumb_due{};
  Instant busy_look_due{};
  Instant count_due{};
  Instant positions_due{};

  std::optional<Instant> status_asked_at;
  std::optional<Instant> renders_waiting_since;
  std::optional<Duration> busy_wait;
  std::uint32_t quick_looks = 0;
  std::optional<Instant> status_at;
  std::optional<Instant> disk_full_until;
  std::optional<Instant> storm_reported_at;
  std::optional<Instant> counts_at;

  std::unique_ptr<machine::Machine> machine;
  std::unique_ptr<clock::Clock> clock;
  Hooks hooks;

  std::unordered_set<std::string> in_flight;
  // The results pages fetched back to back and the cursors they went through,
  // so that a server that never says "no more" cannot keep the indexer paging.
  std::uint32_t results_pages = 0;
  std::unordered_set<std::string> results_cursors;
  std::unordered_set<std::int64_t> positions_read;
  std::size_t batch_size = 25;
  std::uint64_t renders_outstanding = 0;
  store::Counts cached_counts;
  settings::SearchSettings settings;
  std::optional<Refusal> refusal;
  std::uint32_t render_timeouts = 0;

  // Holds from the window.
  bool agent_turn = false;
  bool point_picker = false;
  bool paused_by_you = false;

  bool start_wanted = false;
  bool first_pass_to_tell = false;
  bool status_wanted = false;
  bool reconnect = false;
  bool lightroom_closed = false;
  bool plugin_behind = false;
  bool server_signed_out = false;
  bool sign_out_wanted = false;
  bool not_entitled = false;
  bool buys_credits = false;
  bool positions_off = false;
  bool in_develop = false;
  bool nothing_to_prepare = false;
  bool on_battery = false;
  bool disk_low = false;
  bool results_caught_up = false;
  // The open catalogue's path could not be recorded for a full disk: recording
  // it and `after_open` wait for the end of the disk-full stop.
  bool open_unfinished = false;
  // How the catalogue being opened was known, for the log once it is recorded.
  std::string open_label;

  Stats stats;
};

class Indexer : private IndexerState {
 public:
  Indexer(std::shared_ptr<link::LinkWire> wire, std::unique_ptr<server::IndexServer> server,
          std::unique_ptr<machine::Machine> machine, std::unique_ptr<clock::Clock> clock, Hooks hooks,
          Options options, settings::SearchSettings settings);
  Indexer(Indexer&&) noexcept;
  Indexer& operator=(Indexer&&) noexcept;
  ~Indexer();

  // ---- The step loop and what the window and the agent read ----------------------
  Step step_action();
  tandel_core::search::SearchStatus status();
  store::Counts counts();
  // The reading `status` is made from (refreshed after actions, at most once
  // a second); no query.
  const store::Counts& last_counts() const { return cached_counts; }
  // Reads the counts again now, for `status` and `last_counts` alike.
  void reread_counts() {
    counts_at.reset();
    refresh_counts();
  }
  bool scanned();
  bool has_work() const;
  bool preparing(Instant now);
  void finish();
  const Stats& statistics() const { return stats; }
  bool wants_sign_out() const { return sign_out_wanted; }
  const CatalogCount& catalog_count_state() const { return catalog_count; }

  // ---- What the window's snapshot and statistics line read ---------------------------
  // Rows seen and the total the plug-in announced, while a full pass pages through.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> reading_progress() const;
  // Photos held back by the refusal in force; none without a refusal, with search
  // off, without work, or while the account may not index.
  std::optional<std::uint64_t> waiting() const;
  const std::optional<tandel_protocol::index::IndexStatus>& server_status() const { return last_status; }
  std::optional<Instant> server_status_at() const { return status_at; }
  bool catalog_open() const { return catalog.has_value(); }
  std::optional<std::string> catalog_id() const;
  std::uint64_t in_flight_count() const { return in_flight.size(); }
  std::optional<Refusal> refusal_in_force() const { return refusal; }
  // How many thumbnails Lightroom is asked to render at once at this moment.
  std::uint64_t renders_at_once_now();
  std::uint64_t outstanding_renders() const { return renders_outstanding; }

  // ---- The window's commands ------------------------------------------------------
  void set_holds(bool agent_turn, bool point_picker, bool paused_by_you);
  void set_buys_credits(bool buys);
  void want_count();   // Count at once
  void want_status();  // Status at once
  bool adopt_known();
  void set_settings(const settings::SearchSettings& settings);
  std::uint64_t retry_failed();
  void observe_poll(Duration took, std::optional<std::int64_t> selected);
  std::optional<Duration> median_render() const;

 private:
  friend struct IndexerPeek;  // the tests' view of the state

  // ---- Planning ------------------------------------------------------------------------
  std::vector<std::pair<Action, Instant>> plan(Instant now);
  void run_action(Action action, Instant now);
  void handshake_check();
  // Counts, the rebuild of orphan descriptions and the first-pass rule, after any action.
  void after_action();
  // Lightroom's memory history, the busy look and the poll statistics start over.
  void forget_lightroom();
  // Whether the link's last call was answered on the connection Connect read.
  bool answered_where_connected();
  // An answer that came on another connection was dropped: Connect looks first.
  void answered_elsewhere(Action action);

  // ---- The sixteen actions ----------------------------------------------------------
  void probe(Instant now);
  void pause_run(Instant now);
  void resume_run(Instant now);
  void start_run(Instant now);
  void upload(Instant now);
  void results(Instant now);
  void status_step(Instant now);
  void connect(Instant now);
  void poll(Instant now);
  void module(Instant now);
  void check(Instant now);
  void scan_step(Instant now);
  void thumbnail(Instant now);
  void positions_step(Instant now);
  void busy_look(Instant now);
  void count_catalog(Instant now);

  // ---- Parts of the actions ---------------------------------------------------------
  // Recognises the answered catalogue among the known ones, or makes a new index.
  void identify(const link::CatalogInfo& info, Instant now);
  void scan_paging(reading::Paging paging, Instant now);
  void scan_listing(reading::Listing listing, Instant now);
  void fetch_rows(reading::Fetching fetching, Instant now);
  // A photo's preparation failed with this text; false after a store error (the action ends).
  bool prepare_failed(std::int64_t local_id, std::string_view text, std::int64_t unix);
  // The answers of one upload for the batch sent, in the batch's order.
  void apply_answers(std::span<const Pending> batch, const tandel_protocol::index::UploadResponse& answer,
                     Instant now);

  // ---- Catalogue lifecycle ----------------------------------------------------------
  void open_catalog(std::string_view id, link::CatalogInfo info, std::string_view label, Instant now);
  void after_open(Instant now);
  // Records the open catalogue's path, then `after_open`; a full disk holds
  // both until the stop ends.
  void record_path(Instant now);
  // The rest of an opening that met a full disk, once the stop has ended.
  void finish_open(Instant now);
  void start_full_pass(Instant now);
  void apply_diff(std::vector<std::int64_t> ids, std::uint64_t count, std::int64_t max_id, std::uint32_t attempt,
                  Instant now);
  StoreResult<void> store_rows(std::span<const scan::CatalogRow> rows);
  // `attempt` counts earlier failures to store this pass's end.
  void finish_pass(FullPass pass, std::uint32_t attempt, Instant now);
  void end_scan_if_any();
  void drop_pending(std::string_view reason);
  void refresh_counts();
  std::optional<tandel_core::search::PauseReason> bridge_pause() const;

  // ---- Server status, refusals and storms -------------------------------------------
  void apply_status(tandel_protocol::index::IndexStatus status);
  void refuse(Refusal kind);
  Refusal no_free_refusal() const;
  void storm_count(std::uint64_t refused, std::string_view code, Instant now);

  // ---- Failures ------------------------------------------------------------------------
  void store_failed(const StoreError& error, std::string_view stage);
  void bridge_failed(Action action, const link::LinkError& error, Instant now);
  void server_failed(Action action, const server::ServerError& error, Instant now);
  void finish_failed(Scan reading, const StoreError& error, Instant now);

  // ---- Small helpers -------------------------------------------------------------------
  void note(std::string_view sentence) const;
  // The pacing values of the speed in force (gentle while Lightroom shows Develop).
  throttle::Pace pace() const;
  // The catalogue pace, stretched while Lightroom answers slowly.
  Duration catalog_pace() const;
  Duration thumb_pace() const;
  std::uint64_t pending_bytes() const;
  bool memory_paused() const;
  store::Index* open_index();
};

}  // namespace tandel_search::indexer
