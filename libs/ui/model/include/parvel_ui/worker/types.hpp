// What the window's UI thread and its agent worker say to each other: the
// commands the UI sends to the "agent" thread, the updates the worker threads
// send back, and the worker's configuration. Every value owns its data.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "parvel_ui/images.hpp"
#include "tandel_core/agent/session.hpp"
#include "tandel_core/agent/transcript.hpp"
#include "tandel_core/bridge/shared.hpp"
#include "tandel_core/failure.hpp"
#include "tandel_core/photo.hpp"
#include "tandel_core/strength.hpp"

namespace tandel_core::search {
class PhotoSearch;
}
namespace parvel_ui::net {
class Net;
}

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

// ---- Configuration ----

// The worker's waits; tests shrink them.
struct Timings {
  std::chrono::milliseconds idle_slice{10'000};  // the agent's wait before the first clean-up
  std::chrono::milliseconds poll{2'000};          // between two reads of Lightroom's selection
  std::chrono::milliseconds requests{300};        // between two looks for request files
};

// Shows search results in Lightroom and goes back from them; the search
// library's routines in the window, a script in tests. Each runs with the
// bridge locked.
class Shower {
 public:
  virtual ~Shower() = default;
  struct Show {
    std::filesystem::path support_dir;
    std::string catalog;
    std::vector<std::int64_t> photo_ids;
    std::optional<std::int64_t> selected;
    std::string collection;
    std::int64_t now = 0;
  };
  // The photo Lightroom reports selected, or the error's display text.
  using Result = std::expected<std::optional<std::int64_t>, std::string>;
  virtual Result show(const tandel_core::bridge::RequestFn& request, const Show& show) = 0;
  virtual Result restore(const tandel_core::bridge::RequestFn& request, const std::filesystem::path& support_dir,
                         const std::string& catalog) = 0;
};

class Chats;

struct WorkerConfig {
  std::filesystem::path data_dir;
  tandel_core::agent::session::AgentConfig agent;
  std::optional<std::filesystem::path> queue_dir;    // none: ratings are never queued
  std::optional<std::filesystem::path> support_dir;  // none: no "requests" thread
  std::shared_ptr<net::Net> runtime;
  std::shared_ptr<tandel_core::search::PhotoSearch> search;
  // None: the search library's own show and restore.
  std::shared_ptr<Shower> shower;
  // None: real chats (the editor, session log and agent of each photo).
  std::shared_ptr<Chats> chats;
  // Where the slider row of a turn goes among the items (the chat state's
  // rule); none: no row is placed when a chat opens.
  std::function<std::optional<std::size_t>(const std::vector<Item>&, std::uint64_t turn)> strength_place;
  Timings timings;
};

}  // namespace parvel_ui::worker
