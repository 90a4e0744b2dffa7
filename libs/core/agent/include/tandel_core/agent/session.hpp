// One chat session with the agent: the pinned photo's editor, the chat's
// session log, the model service it calls, what it remembers between turns
// and the tally of a turn (what a turn tells the window is in events.hpp).
// Everything here runs on the agent thread that owns the session; turns block.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "anthropic/cancel.hpp"
#include "anthropic/types.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/product.hpp"
#include "tandel_core/agent/context.hpp"
#include "tandel_core/agent/events.hpp"
#include "tandel_core/agent/lines.hpp"
#include "tandel_core/agent/log.hpp"
#include "tandel_core/agent/tools.hpp"
#include "tandel_core/detail.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_core/failure.hpp"
#include "tandel_core/lang/language.hpp"
#include "tandel_core/measure.hpp"
#include "tandel_protocol/client_info.hpp"
#include "tandel_protocol/manual.hpp"
#include "tandel_protocol/me.hpp"

namespace tandel_core::agent::model {
class Model;
}
namespace tandel_core::glossary {
class Glossary;
}
namespace tandel_core::search {
class PhotoSearch;
struct SearchError;
struct SearchStatus;
}

namespace tandel_core::agent::session {

using anthropic::types::ContentBlock;
using bridge::Render;
using bridge::RenderSource;
using Clock = bridge::Clock;
using Instant = std::chrono::steady_clock::time_point;
using JsonValue = tandel_base::json::Value;
using failure::Failure;
using failure::FailureKind;

// ---- Settings ----

struct AgentConfig {
  tandel_protocol::ClientInfo client =
      tandel_protocol::ClientInfo::make(tandel_base::product::agent_client, tandel_base::product::version);
  std::optional<std::string> model;
  std::optional<anthropic::types::ThinkingDisplay> thinking_display;
  std::optional<anthropic::types::Effort> effort;
  Duration cache_ttl = std::chrono::seconds(270);
  std::uint64_t image_budget = 40000;
  std::optional<std::filesystem::path> crop_folder;
  // Used instead of the process-wide glossary, and given to the editor.
  std::shared_ptr<const glossary::Glossary> glossary;
  std::uint32_t max_steps = 12;
  std::uint32_t max_resends = 2;

  static AgentConfig defaults() { return AgentConfig{}; }
};

// ---- Memories ----

// The last render the model was given.
struct Seen {
  std::string label;
  ContentBlock block;
  JsonValue settings = JsonValue::object();
};

// ---- Turns ----

struct Turn {
  anthropic::types::Usage usage;
  std::vector<RenderSource> renders;
  Duration model_time{};
  Duration tool_time{};
  double cost = 0;
  std::uint32_t calls = 0;
  std::uint32_t edits_applied = 0;
};

struct TurnReport {
  Turn turn;
  TurnEnd end;
  Duration elapsed{};
};

// ---- Small shared functions ----

// The tag the editor writes into every journal step of turn n: "{session}#{n}".
std::string turn_tag(std::string_view session_id, std::uint64_t n);
std::string effort_name(const anthropic::types::Effort& effort);
// The UTC date "%Y-%m-%d"; none before 1970 or past the calendar's range.
std::optional<std::string> today();
std::optional<std::string> today(std::chrono::sys_seconds now);
// Files what the chat showed for the running tool step into its record.
void record_shown(log::StepRecord& step, const AgentEvent& event);
// Tells the window of a stored image; the files the block names (none: no event).
std::vector<std::string> stored_jpeg(const Sink& sink, const ContentBlock& block, std::vector<std::uint8_t> jpeg,
                                     std::uint32_t width, std::uint32_t height, const lines::Caption& caption);
std::vector<std::string> stored(const Sink& sink, const ContentBlock& block, const Render& render,
                                const lines::Caption& caption);
// The photo-search line of a message; the date only where the line counts indexed photos.
std::string search_line(const search::PhotoSearch& search, const std::optional<std::string>& today);
// A failed read or render of the photo.
Failure failed_on_photo(FailureKind kind, std::string_view what, const editor::EditorError& error);

// ---- Measuring ----

// What render_to_read chose to read.
struct ReadResult {
  Render render;
  std::optional<std::string> note;
  std::optional<ContentBlock> image;  // a fresh render the model has not seen
};

struct Measuring {
  std::vector<log::Measurement> measurements;
  std::vector<ContentBlock> closeups;
  std::optional<std::string> note;
  std::optional<ContentBlock> image;
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  // The measure tool's answer.
  std::vector<ContentBlock> blocks() const;
};

struct CloserViews {
  std::vector<std::string> lines;
  std::vector<std::pair<ContentBlock, detail::View>> views;
};

// ---- Tool answers and their wording ----

// One tool call's answer for the model: one text or a list of blocks, and
// whether the call was refused or failed (the tool_result's is_error).
struct ToolAnswer {
  anthropic::types::ToolResultContent content;
  bool failed = false;
};

// What report_applied is given to show the photo after a step: the render,
// the words of a failed render, or nothing yet (it renders itself).
struct NotRendered {};
using RenderAfter = std::variant<std::pair<Render, stats::ImageStats>, std::string, NotRendered>;

// The help lookup made for one lightroom_manual call: the answer or the error's words.
using HelpLookup = std::expected<tandel_protocol::ManualSearchResponse, std::string>;

// At most five items joined with ", ", then " and {} more".
std::string short_list(const std::vector<std::string>& items);
// A search error worded after `prefix`, the search status telling why there is no index.
std::string refusal(std::string_view prefix, const search::SearchError& error, const search::SearchStatus& status);
std::string search_refusal(const search::SearchError& error, const search::SearchStatus& status);
// The crop tool's words for a crop it placed: size, sides, angle, what it cuts
// away and Lightroom's own crop keys (never a negative zero).
std::string crop_words(const editor::CropOutcome& outcome);
// The chat-folder file of a crop overlay: "crops/{id}.jpg" keeping ASCII letters, digits, "_" and "-".
std::string crop_overlay_file(std::string_view tool_id);

// ---- The session ----

class Agent {
 public:
  using Result = std::expected<void, Failure>;

  // A new chat: writes its session entry first.
  static Agent make(editor::Editor editor, model::Model& model, log::SessionLog log, AgentConfig config);
  // A chat reopened from its log: notes after its last message are still pending.
  static Agent resume(editor::Editor editor, model::Model& model, log::SessionLog log, AgentConfig config);
  static Agent with_log(editor::Editor editor, model::Model& model, log::SessionLog log, AgentConfig config);

  Agent(Agent&&) = default;
  Agent& operator=(Agent&&) = default;

  // ---- Between turns ----
  void note(std::string text);
  editor::Result<editor::RestoreOutcome> undo(std::optional<std::size_t> count, bool discard);
  editor::Result<editor::StrengthOutcome> set_strength(double s);
  std::optional<std::uint64_t> strength_turn(const strength::StrengthState& state) const;
  editor::Result<std::pair<std::string, Render>> snapshot(const lines::Caption& caption);
  editor::Result<std::pair<std::string, bool>> render_now(const lines::Caption& caption);
  editor::Result<std::pair<std::string, Render>> snapshot_of(const lines::Caption& caption,
                                                             const std::optional<JsonValue>& settings, bool render);

  // ---- The photographer's message, the first phase of a turn ----
  Result message(std::string_view text, const std::optional<Points>& points, const Sink& sink, Turn& turn);
  std::optional<std::string> glossary_block() const;
  std::vector<std::string> strength_lines() const;
  void remember_framing(const ContentBlock& block, const JsonValue& settings);

  // ---- Pictures ----
  void rendered(const Sink& sink, Turn& turn, const Render& render);
  ContentBlock message_image(const Sink& sink, Turn& turn, const Render& render);

  // ---- The turn loop and the tools of one answer ----
  using Cancel = anthropic::Cancel;
  using Lookups = std::map<std::string, std::expected<tandel_protocol::ManualSearchResponse, std::string>, std::less<>>;
  // One whole turn: the message, the model calls and their tools, the turn-end entry.
  TurnReport send_with(std::string_view text, const std::optional<Points>& points, const Sink& sink,
                       const Cancel& cancel);
  TurnEnd run(std::string_view text, const std::optional<Points>& points, const Sink& sink, const Cancel& cancel,
              Turn& turn);
  // The request of a step, without its call id.
  tandel_protocol::AgentMessagesRequest request() const;
  void log_or_discard(const anthropic::types::MessageResponse& answer, bool has_tool_use, std::string_view reason);
  static std::vector<ContentBlock> answer_not_run(const anthropic::types::MessageResponse& answer,
                                                  std::string_view sentence);
  std::expected<tandel_protocol::ManualSearchResponse, std::string> look_up_manual(
      std::string_view query, std::optional<std::string_view> language, const Cancel& cancel);
  void tell_render(const Sink& sink);
  // One tool_result per tool_use of the answer, in order, and the step records of the calls that were parsed.
  std::pair<std::vector<ContentBlock>, std::vector<log::StepRecord>> run_tools(
      const anthropic::types::MessageResponse& answer, const Sink& sink, const Cancel& cancel, Turn& turn,
      const Lookups& lookups);

  // ---- Measuring and close-ups ----
  // `framing_text` ends the note when the fresh render's frame moved.
  std::expected<ReadResult, std::string> render_to_read(std::string_view framing_text, const Sink& sink, Turn& turn);
  std::expected<Measuring, std::string> measure_now(std::span<const measure::Spot> spots, bool pointed,
                                                    const Sink& sink, Turn& turn);
  std::string pointed(const Points& points, const JsonValue& settings, std::vector<ContentBlock>& content,
                      const Sink& sink, Turn& turn);
  std::expected<CloserViews, std::string> closer_views(const editor::PhotoModel& settings,
                                                       std::span<const detail::Region> regions);

  // ---- Tools (each sends its own ToolDone through the step's sink) ----
  // The latest render when the photo is unchanged since the model was given it.
  std::optional<Render> render_of_now();
  ToolAnswer run_apply(const tools::ToolCall::ApplyDevelopSettings& call, const Sink& sink, Turn& turn);
  ToolAnswer run_local(const tools::ToolCall::LocalAdjustment& call, const Sink& sink, Turn& turn);
  ToolAnswer report_applied(std::string_view tool, std::optional<std::string> lead, std::vector<std::string> extra,
                            RenderAfter render, editor::ApplyOutcome outcome, const Sink& sink, Turn& turn);
  ToolAnswer not_made(std::string_view tool, bool disk_full, std::string_view reason, const Sink& sink);
  ToolAnswer run_crop(std::string_view tool_id, const tools::ToolCall::Crop& call, const Sink& sink, Turn& turn);
  // The overlay written to the chat folder (and the crop folder); the path to report.
  std::optional<std::string> write_overlay(std::string_view tool_id, std::span<const std::uint8_t> jpeg);
  ToolAnswer run_measure(const tools::ToolCall::Measure& call, const Sink& sink, Turn& turn);
  ToolAnswer run_measure_level(const tools::ToolCall::MeasureLevel& call, const Sink& sink, Turn& turn);
  ToolAnswer run_look_closer(const tools::ToolCall::LookCloser& call, const Sink& sink, Turn& turn);
  ToolAnswer run_find_profiles(const tools::ToolCall::FindProfiles& call, const Sink& sink, Turn& turn);
  ToolAnswer run_search(const tools::ToolCall::SearchPhotos& call, const Sink& sink, Turn& turn);
  ToolAnswer run_return_from_search(const Sink& sink, Turn& turn);
  ToolAnswer run_photo_description(const tools::ToolCall::PhotoDescription& call, const Sink& sink, Turn& turn);
  ToolAnswer run_compare(const Sink& sink, Turn& turn);
  ToolAnswer run_manual(const tools::ToolCall::LightroomManual& call, const HelpLookup& lookup, const Sink& sink);

  model::Model& model() const { return *model_; }

  editor::Editor editor;
  log::SessionLog log;
  AgentConfig config;
  std::string session_id;
  std::shared_ptr<search::PhotoSearch> search;
  std::vector<std::string> pending_notes;
  std::optional<Seen> seen;
  std::optional<Render> last_render;
  std::optional<std::pair<std::string, JsonValue>> latest_image;
  std::map<std::string, JsonValue, std::less<>> framings;
  std::optional<Instant> last_call_start;
  lang::Language lightroom_language;
  bool kept_note_told = false;
  // Tool memories: the crop tool's whole-image view and proposal render, the
  // regions of the latest close-ups, the photo before the agent's first edit.
  std::optional<Render> crop_view;
  std::optional<Render> crop_proposal;
  std::vector<detail::Region> closer_regions;
  std::optional<Render> original_image;
  // The clock of the prompt-cache check and of the turn's times.
  std::shared_ptr<Clock> clock;

  // ---- The tools' memories: each picture with the settings it was made from ----
  struct WholeView {
    editor::FullFrame frame;
    JsonValue settings = JsonValue::object();
  };
  struct ProposalRender {
    Render render;
    JsonValue settings = JsonValue::object();
  };
  // The original's render as added to the session log once.
  struct OriginalImage {
    std::string file;  // the journal render file it came from
    ContentBlock block;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
  };
  std::optional<WholeView> whole_view;
  std::optional<ProposalRender> proposal_render;
  std::optional<OriginalImage> original_kept;

 private:
  Agent(editor::Editor editor, model::Model& model, log::SessionLog log, AgentConfig config);

  // The phase's steps that are not a whole message.
  void prune_check(const Sink& sink);

  // The chat's images as sent, encoded once for all the calls that send them
  // again; forgotten when the log is another chat's.
  mutable context::EncodedImages encoded_images_;
  mutable std::optional<std::filesystem::path> encoded_for_;

  // Help lookups a cancel left running; waited for when the session ends.
  std::vector<std::future<std::expected<tandel_protocol::ManualSearchResponse, std::string>>> abandoned_lookups_;

  model::Model* model_;
};

}  // namespace tandel_core::agent::session
