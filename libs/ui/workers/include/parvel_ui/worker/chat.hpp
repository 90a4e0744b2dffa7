// The narrow seam between the agent worker and one chat: opening or resuming
// a photo's chat, and what the worker asks of an open chat (a turn, undo,
// renders, strength, the journal's marks, the session log). The window's
// chats are the real agent, editor and session log; tests script them.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tandel_core/agent/session.hpp"
#include "tandel_core/bridge/shared.hpp"
#include "tandel_core/disk.hpp"
#include "tandel_core/journal.hpp"

namespace parvel_ui::account {
class SharedClient;
}

namespace parvel_ui::worker {

namespace session = tandel_core::agent::session;
namespace log = tandel_core::agent::log;
namespace editor = tandel_core::editor;

// The undo journal as the worker watches it.
struct JournalMarks {
  std::uint64_t steps = 0;
  std::optional<std::uint32_t> last_id;
  // When the last step is a strength step: the first step of the edit it
  // scales (a strength step is always numbered after it).
  std::optional<std::uint32_t> last_group;
  bool operator==(const JournalMarks&) const = default;
};

class Chat {
 public:
  virtual ~Chat() = default;

  virtual const tandel_core::photo::PhotoInfo& photo() const = 0;
  virtual std::string session_id() const = 0;
  // The session folder on disk; none while unsaved.
  virtual std::optional<std::filesystem::path> folder() const = 0;
  // The pinned photo's undo-journal folder.
  virtual std::filesystem::path journal_folder() const = 0;
  virtual std::span<const log::Entry> entries() const = 0;
  virtual void append(log::Entry entry) = 0;
  // The log's record that it cannot save, taken once.
  virtual std::optional<log::SessionLog::Failure> take_not_saving() = 0;
  virtual void resume_saving() = 0;
  // Image files the log lists whose bytes it still holds in memory only.
  virtual std::vector<std::pair<std::string, std::vector<std::uint8_t>>> held_images() const = 0;
  virtual void set_search(std::shared_ptr<tandel_core::search::PhotoSearch> search) = 0;
  // The capture date as YYYYMMDD, 0 without one.
  virtual std::uint32_t captured() const = 0;

  // The undo journal.
  virtual JournalMarks journal() const = 0;
  virtual std::vector<std::string> take_journal_problems() = 0;

  // The chat's work, each a blocking call on the "agent" thread.
  virtual session::TurnReport send(std::string_view text, const std::optional<session::Points>& points,
                                   const session::Sink& sink, const anthropic::Cancel& cancel) = 0;
  virtual editor::Result<editor::RestoreOutcome> undo(std::optional<std::size_t> count, bool discard) = 0;
  virtual void snapshot(const tandel_core::agent::lines::Caption& caption) = 0;
  // The render's file, relative to the chat folder.
  virtual editor::Result<std::string> render_now(const tandel_core::agent::lines::Caption& caption) = 0;
  virtual std::optional<tandel_core::strength::StrengthState> strength_state() const = 0;
  virtual std::optional<std::uint64_t> strength_turn(const tandel_core::strength::StrengthState& state) const = 0;
  virtual editor::Result<editor::StrengthOutcome> set_strength(double value) = 0;
  // Lightroom's preview as JPEG bytes; none when it cannot be had.
  virtual std::optional<std::vector<std::uint8_t>> preview(std::uint32_t side) = 0;
  virtual std::optional<tandel_core::disk::LowDisk> low_disk() = 0;
};

// Which photo to open: the selected one, or a given one.
struct Target {
  std::optional<tandel_core::bridge::PhotoRef> photo;  // none: selected in Lightroom now
};

struct Opening {
  std::unique_ptr<Chat> chat;
  bool created = false;  // a new session log was made
  std::optional<tandel_core::journal::Damaged> damaged;  // the photo's undo journal was reset
};

class Chats {
 public:
  virtual ~Chats() = default;
  // Pins the photo and resumes its newest chat (unless `fresh`), else starts a new one.
  virtual std::expected<Opening, tandel_core::failure::Failure> open(const Target& target, bool fresh) = 0;
  // The clean-up of the data folder, keeping the given folders.
  // The clean-up of the data folder, keeping the given folders: what to say
  // about it, none when nothing was removed, failed or skipped.
  virtual std::optional<std::string> prune(const std::filesystem::path& data_dir,
                                           const std::vector<std::filesystem::path>& keep);
};

}  // namespace parvel_ui::worker
