// The chat as the window shows it: a list of rows, kept right while a turn
// streams in (the search watch, the reply filter, a resend cutting back), and
// the same rows rebuilt from a saved chat's session log. The live transcript
// belongs to the UI thread; nothing here blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "tandel_base/json_fwd.hpp"
#include "tandel_core/agent/lines.hpp"
#include "tandel_core/agent/log.hpp"
#include "tandel_core/agent/replies.hpp"
#include "tandel_protocol/me.hpp"

namespace tandel_core::agent::session {
struct AgentEvent;
struct TurnEnd;
}  // namespace tandel_core::agent::session

namespace tandel_core::agent::transcript {

// How a turn ended when it did not simply answer.
struct Ending {
  struct CallCap {};
  struct Cancelled {};
  struct Refused {
    std::optional<std::string> explanation;
  };
  struct Truncated {};
  // One of the server's own failure kinds; no detail is kept.
  struct ServerFailed {};
  struct Failed {
    std::string why;
  };
  struct OutOfCredits {
    std::optional<std::string> top_up_url;
    std::optional<tandel_protocol::OutOfCredits> reason;
  };
  // An older log's outcome that no kind above matches, as it stands.
  struct Logged {
    std::string text;
  };
  using Kind = std::variant<CallCap, Cancelled, Refused, Truncated, ServerFailed, Failed, OutOfCredits, Logged>;
  Kind kind;

  template <class K>
  const K* as() const {
    return std::get_if<K>(&kind);
  }
};

// One row of the chat.
struct Item {
  struct Photographer {
    std::string text;
  };
  struct Reply {
    std::string text;
  };
  struct Suggestions {
    std::vector<std::string> replies;
  };
  struct Edit {
    lines::StepLine line;
    bool applied = false;
  };
  struct Step {
    lines::StepLine line;
  };
  // `file` is relative to the chat folder; sizes 0 when unset.
  struct Image {
    std::string file;
    lines::Caption caption;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
  };
  struct Crop {
    std::string summary;
    std::string reason;
    std::optional<std::string> overlay;
    bool full_image = false;
  };
  struct Measured {
    std::vector<log::Measurement> spots;
    std::optional<std::string> render;
    bool pointed = false;
  };
  struct Note {
    lines::Note note;
  };
  struct Ended {
    Ending ending;
  };
  using Kind = std::variant<Photographer, Reply, Suggestions, Edit, Step, Image, Crop, Measured, Note, Ended>;
  Kind kind;

  template <class K>
  K* as() {
    return std::get_if<K>(&kind);
  }
  template <class K>
  const K* as() const {
    return std::get_if<K>(&kind);
  }

  // `Edit` for the step lines that report an edit, else `Step`.
  static Item of_line(lines::StepLine line);
};

// Tracks the picture sent with the latest message while it is not yet known
// whether the turn is a catalogue search.
struct SearchWatch {
  enum class State : std::uint8_t { Idle, Pending, Shown, Searched };
  State state = State::Idle;
  std::size_t index = 0;
};

class Transcript {
 public:
  Transcript() : Transcript(std::vector<Item>{}) {}
  explicit Transcript(std::vector<Item> items);

  void push(Item item);
  void event(const session::AgentEvent& event);
  // The turn's report arrived: a search that never ran no longer hides its picture.
  void turn_decided();
  bool hides(const Item& item) const;

  const std::vector<Item>& items() const { return items_; }
  const SearchWatch& watch() const { return watch_; }

 private:
  void append(Item item);
  void restore_caption(std::size_t index);

  SearchWatch watch_;
  std::vector<Item> items_;
  replies::ReplyFilter filter_;
  std::size_t call_start_ = 0;
  bool new_reply_ = true;
};

// The ending row of a finished turn; none when it simply answered.
std::optional<Ending> end_text(const session::TurnEnd& end);
// True exactly for "search_photos" and "return_from_search".
bool is_catalog_search(std::string_view name);

// The rows of a saved chat, from its log's entries in order. Files are looked
// up in `folder` when one is given; never fails.
std::vector<Item> from_log(std::span<const log::Entry> entries, const std::optional<std::filesystem::path>& folder);

// Tool-use id -> (tool name, tool input).
using ToolUses = std::unordered_map<std::string, std::pair<std::string, tandel_base::json::Value>>;

namespace legacy {
// Appends the rows of one older-format message's tool results (no step records).
void tool_results(std::vector<Item>& items, std::span<const log::ContentBlock> content, const ToolUses& uses,
                  const std::optional<std::filesystem::path>& folder);
// The texts of a tool result's text blocks, in order.
std::vector<std::string> result_text(std::span<const log::ContentBlock> blocks);
}  // namespace legacy

}  // namespace tandel_core::agent::transcript
