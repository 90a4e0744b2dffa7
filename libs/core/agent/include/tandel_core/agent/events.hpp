// What a running chat session tells the window and what a turn ends with:
// the events of a turn, the progress of its photo work, the points the
// photographer marked and the end of a turn. Plain records, apart from the
// session itself, so that what only reads them need not know the agent.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "anthropic/types.hpp"
#include "tandel_core/agent/lines.hpp"
#include "tandel_core/agent/log.hpp"
#include "tandel_core/failure.hpp"
#include "tandel_protocol/me.hpp"

namespace tandel_core::agent::session {

using Duration = std::chrono::nanoseconds;

// The points the photographer marked on an image of the chat.
struct Points {
  std::string file;
  std::vector<std::pair<double, double>> points;
};

// ---- Events ----

struct Progress {
  struct ReadingPhoto {};
  struct Unchanged {};
  struct Rendering {};
  struct PreviewOutOfDate {};
  struct NoPreview {};
  struct RenderingFullSizeAgain {};
  struct Rendered {
    std::optional<std::string> profile;
    lines::RenderedFrom from;
    double seconds = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
  };
  struct ComputingAiSelection {};
  struct RenderingToMeasure {};
  struct RenderingToCompare {};
  struct RenderingFullSize {};
  struct CropDrawn {
    std::string text;
  };
  using Kind = std::variant<ReadingPhoto, Unchanged, Rendering, PreviewOutOfDate, NoPreview, RenderingFullSizeAgain,
                            Rendered, ComputingAiSelection, RenderingToMeasure, RenderingToCompare, RenderingFullSize,
                            CropDrawn>;
  Kind kind;
};

struct AgentEvent {
  struct Progress {
    session::Progress progress;
  };
  struct ContextPruned {
    std::string reason;
    std::uint64_t image_tokens = 0;
  };
  struct CallStarted {
    std::uint32_t n = 0;
  };
  struct StreamStarted {
    std::uint32_t n = 0;
  };
  struct ReplyText {
    std::string text;
  };
  struct Thinking {
    std::string text;
  };
  struct ToolNamed {
    std::string name;
  };
  struct Resending {
    std::string text;
  };
  struct ToolStarted {
    std::string name;
    std::string summary;
  };
  struct ToolDone {
    std::string name;
    std::string text;
    std::optional<lines::StepLine> line;
    bool ran = false;
  };
  struct CropProposed {
    std::string summary;
    std::string reason;
    std::optional<std::string> overlay;
    bool full_image = false;
  };
  struct Noted {
    lines::Note note;
  };
  struct Measured {
    std::vector<log::Measurement> spots;
    std::optional<std::string> render;
    bool pointed = false;
  };
  struct ImageShown {
    std::string file;
    lines::Caption caption;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
  };
  struct CallFinished {
    anthropic::types::Usage usage;
    std::string stop_reason;
    Duration elapsed{};
    std::uint32_t n = 0;
  };
  struct Restoring {};
  struct Restored {
    std::optional<std::int64_t> selected_photo;
  };
  using Kind = std::variant<Progress, ContextPruned, CallStarted, StreamStarted, ReplyText, Thinking, ToolNamed,
                            Resending, ToolStarted, ToolDone, CropProposed, Noted, Measured, ImageShown, CallFinished,
                            Restoring, Restored>;
  Kind kind;

  template <class K>
  const K* as() const {
    return std::get_if<K>(&kind);
  }

  // The ToolDone of a call that ran.
  static AgentEvent tool_ran(std::string_view name, std::string text, std::optional<lines::StepLine> line = std::nullopt);
  // The ToolDone of a refused call; its step line carries the reason.
  static AgentEvent tool_refused(std::string_view name, std::string reason);
};

// The window's event callback, called on the agent thread in the order things happen.
using Sink = std::function<void(AgentEvent)>;

// ---- How a turn ends ----

struct TurnEnd {
  struct Answered {};
  struct CallCap {};
  struct Cancelled {};
  struct Refused {
    std::optional<std::string> category;
    std::optional<std::string> explanation;
  };
  struct Truncated {
    std::string reason;
  };
  struct Failed {
    failure::Failure failure;
  };
  struct OutOfCredits {
    tandel_protocol::InsufficientCredits record;
  };
  using Kind = std::variant<Answered, CallCap, Cancelled, Refused, Truncated, Failed, OutOfCredits>;
  Kind kind;

  // The turn-end entry's outcome: "answered", "truncated (max_tokens)", "failed (…)".
  std::string label() const;
};

}  // namespace tandel_core::agent::session
