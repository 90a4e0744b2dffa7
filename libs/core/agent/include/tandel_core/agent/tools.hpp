// The model's tool calls: the twelve tools it may name, what each accepts, and
// every English text the tools give back: the one-line summary shown while a
// call runs, the answers of the looking and searching tools, and their step
// texts (the step sentences themselves live with the chat record's lines).
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tandel_base/json_fwd.hpp"
#include "tandel_core/agent/lines.hpp"
#include "tandel_core/agent/tool_words.hpp"
#include "tandel_core/detail.hpp"
#include "tandel_core/measure.hpp"
#include "tandel_core/crop.hpp"
#include "tandel_core/edit.hpp"
#include "tandel_core/lang/language.hpp"
#include "tandel_core/level/line.hpp"
#include "tandel_core/masks/plan.hpp"
#include "tandel_core/search/query.hpp"
#include "tandel_core/search/records.hpp"

namespace tandel_protocol {
struct ManualSearchResponse;
}

namespace tandel_core::agent::tools {

enum class CropAction : std::uint8_t { Apply, Propose, FullImage, Reset };

// One tool request of the model, read by `parse`; never written anywhere.
struct ToolCall {
  struct ApplyDevelopSettings {
    std::string description;
    edit::EditRequest edit;  // its description is the same text
  };
  struct Crop {
    crop::Aspect aspect;
    std::string reason;
    double left = 0, top = 0, right = 0, bottom = 0, angle = 0;
    crop::Relative frame;
    CropAction action = CropAction::Propose;
  };
  struct LocalAdjustment {
    std::string description;
    masks::LocalRequest request;
  };
  struct Measure {
    std::vector<measure::Spot> spots;
  };
  struct FindProfiles {
    std::string query;  // exactly as given; may be empty
  };
  struct SearchPhotos {
    std::unique_ptr<search::Query> query;
  };
  struct ReturnFromSearch {};
  struct PhotoDescription {
    std::optional<std::int64_t> photo_id;  // only ids above 0
  };
  struct CompareWithOriginal {};
  struct LightroomManual {
    std::string query;  // trimmed, never empty
  };
  struct LookCloser {
    std::vector<detail::Region> regions;
  };
  struct MeasureLevel {
    level::Area area;
    std::optional<level::Direction> lines;  // none: both
  };
  using Kind = std::variant<ApplyDevelopSettings, Crop, LocalAdjustment, Measure, FindProfiles, SearchPhotos,
                            ReturnFromSearch, PhotoDescription, CompareWithOriginal, LightroomManual, LookCloser,
                            MeasureLevel>;
  Kind kind;
};

// The tool names in the order of ToolCall's kinds.
inline constexpr std::string_view tool_names[] = {
    "apply_develop_settings", "crop",         "local_adjustment",  "measure",
    "find_profiles",          "search_photos", "return_from_search", "photo_description",
    "compare_with_original",  "lightroom_manual", "look_closer",    "measure_level"};

// The call a tool name and input stand for, or the English text for the model
// that says why there is none. Pure.
std::expected<ToolCall, std::string> parse(std::string_view name, const tandel_base::json::Value& input);

// The one line shown while the call runs.
std::string summary(const ToolCall& call);

// What came of showing a search's matches in Lightroom.
using ShowOutcome = std::expected<search::Shown, search::ShowError>;

// The search_photos answer: one compact JSON object, keys in a fixed order.
std::string search_answer(const search::SearchResult& result, const ShowOutcome& shown, std::int64_t pinned);
// The words of a failure to show results or to go back.
std::string show_failure(const search::ShowError& error);
// What the model is told when the catalogue open in Lightroom has no photo
// index here, or not the one photo search holds.
inline constexpr std::string_view not_indexed_words =
    "the catalog open in Lightroom has no photo index on this computer yet (indexing starts once photo search has "
    "read the catalog)";

// The photo_description answers. `lookup` is none when photo search is off.
std::string description_answer(const std::optional<search::PhotoEntry>& lookup, std::int64_t photo_id,
                               std::int64_t pinned);
std::string description_needs_plan(std::int64_t photo_id, std::int64_t pinned);
std::string description_needs_purchase(std::int64_t photo_id, std::int64_t pinned);

// The measure_level answer for the lines found, strongest first.
std::string level_answer(std::span<const level::Line> lines, std::uint32_t width, std::uint32_t height,
                         level::LineKinds which, const level::Area& area);

// The look_closer step text: "Looked closer at \"sky\" at 200 %".
std::string look_closer_line(std::span<const detail::Region> regions);

// The lightroom_manual answer.
std::string manual_answer(std::string_view query, const tandel_protocol::ManualSearchResponse& answer,
                          lang::Language language);

}  // namespace tandel_core::agent::tools
