// What the window's UI thread and its agent worker say to each other: the
// commands the UI sends to the "agent" thread and the updates the worker
// threads send back (the worker's configuration is in worker/config.hpp).
// Every value owns its data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "parvel_ui/images.hpp"
#include "tandel_core/agent/events.hpp"
#include "tandel_core/agent/transcript.hpp"
#include "tandel_core/failure.hpp"
#include "tandel_core/photo.hpp"
#include "tandel_core/strength.hpp"

namespace parvel_ui::worker {

using tandel_core::photo::PhotoInfo;
using tandel_core::agent::session::AgentEvent;
using tandel_core::agent::session::Points;
using tandel_core::agent::session::TurnEnd;
using tandel_core::agent::transcript::Item;
using tandel_core::failure::Failure;
using tandel_core::strength::StrengthState;

// ---- Commands: UI to "agent", carried out strictly in order ----

struct Command {
  struct Open {
    std::optional<std::int64_t> photo;  // none: the photo selected in Lightroom now
    bool fresh = false;                 // a new chat instead of the photo's latest
  };
  struct Send {
    std::string text;
    std::optional<Points> points;
  };
  struct Undo {
    bool revert = false;   // back to before the agent's first step
    bool discard = false;  // even though Lightroom's settings changed since
  };
  struct RenderNow {};
  struct ShowResults {
    std::optional<std::int64_t> selected;
    std::string catalog;
    std::vector<std::int64_t> photo_ids;
  };
  struct GoBack {
    std::string catalog;
  };
  struct SetStrength {
    double value = 1.0;
    std::uint32_t step = 0;  // the journal step the slider belongs to
  };
  struct Preview {};
  struct Rate {
    std::string chat;  // the rated chat's session id
    std::optional<std::string> text;
    std::uint32_t turn = 0;
    bool down = false;
  };
  using Kind = std::variant<Open, Send, Undo, RenderNow, ShowResults, GoBack, SetStrength, Preview, Rate>;
  Kind kind;

  template <class K>
  const K* as() const {
    return std::get_if<K>(&kind);
  }
};

// ---- What the strength slider's row should do ----

struct RowChange {
  struct Place {
    StrengthState state;
    std::size_t place = 0;  // the transcript position of the row
  };
  struct Latest {
    StrengthState state;
  };
  struct Refresh {
    StrengthState state;
  };
  struct Hide {};
  using Kind = std::variant<Place, Latest, Refresh, Hide>;
  Kind kind;

  template <class K>
  const K* as() const {
    return std::get_if<K>(&kind);
  }
};

// The answer the rating row offers.
struct Rateable {
  std::string chat;  // the session id
  std::optional<std::string> text;
  std::uint32_t turn = 0;
  std::uint8_t rated = 2;  // 0 up, 1 down, 2 not rated yet
  bool operator==(const Rateable&) const = default;
};

// ---- Updates: the worker threads to the UI ----

struct Update {
  struct Opened {
    PhotoInfo photo;
    std::vector<Item> items;
    std::optional<std::string> folder;  // none while the chat is unsaved
    std::uint64_t steps = 0;
    std::uint32_t captured = 0;  // the capture date, 0 without one
  };
  struct OpenFailed {
    std::optional<std::int64_t> photo;
    Failure failure;
  };
  struct Event {
    AgentEvent event;
  };
  struct ShownImage {
    std::string path;
    images::Picture image;
  };
  struct Thumbnail {
    std::string path;
    images::Picture image;
  };
  struct Preview {
    images::Picture image;
  };
  struct TurnDone {
    std::string text;
    TurnEnd end;
    double cost = 0;
    std::uint64_t steps = 0;
  };
  struct Undone {
    std::vector<Item> items;
    std::uint64_t steps = 0;
  };
  struct UndoRefused {
    std::vector<std::string> keys;
    bool revert = false;
  };
  struct UndoFailed {
    Failure failure;
  };
  struct Rendered {
    std::vector<Item> items;
    std::string image;
  };
  struct RenderFailed {
    Failure failure;
  };
  struct Selection {
    std::variant<PhotoInfo, Failure> photo;
  };
  struct OpenRequest {
    std::int64_t photo = 0;
  };
  struct StartRequest {};
  struct ShowStarted {};
  struct ShowDone {
    std::optional<std::int64_t> selected;
    std::optional<std::string> error;
  };
  struct Strength {
    RowChange change;
  };
  struct StrengthDone {
    std::vector<Item> items;
    std::uint64_t steps = 0;
    bool applied = false;
    // Not applied because the photo already looks so at that strength: the
    // value is as true a reading of the photo as the applied one.
    bool changes_nothing = false;
  };
  struct StrengthFailed {
    Failure failure;
  };
  struct Rateable {
    std::optional<worker::Rateable> rateable;
  };
  struct Rated {
    std::uint32_t turn = 0;
    bool down = false;
  };
  struct LightroomLanguage {
    std::optional<std::string> language;
  };
  using Kind = std::variant<Opened, OpenFailed, Event, ShownImage, Thumbnail, Preview, TurnDone, Undone, UndoRefused,
                            UndoFailed, Rendered, RenderFailed, Selection, OpenRequest, StartRequest, ShowStarted,
                            ShowDone, Strength, StrengthDone, StrengthFailed, Rateable, Rated, LightroomLanguage>;
  Kind kind;

  template <class K>
  const K* as() const {
    return std::get_if<K>(&kind);
  }
  template <class K>
  K* as() {
    return std::get_if<K>(&kind);
  }

  // Whether this update answers a command.
  bool is_final() const;
};

}  // namespace parvel_ui::worker
