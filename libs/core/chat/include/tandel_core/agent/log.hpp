// The session log: one chat's entries, one JSON line each in log.jsonl, and
// the store that appends them and reads a chat back.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "anthropic/types.hpp"
#include "tandel_base/io_error.hpp"
#include "tandel_core/agent/lines.hpp"
#include "tandel_core/measure.hpp"
#include "tandel_core/failure.hpp"
#include "tandel_core/photo.hpp"

namespace tandel_core::agent::log {

using JsonError = tandel_base::json::Error;
using JsonValue = tandel_base::json::Value;
using anthropic::types::ContentBlock;

struct StepShown {
  struct Line {
    lines::StepLine line;
  };
  struct Image {
    std::string file;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    lines::Caption caption;
  };
  struct Crop {
    std::string summary;
    bool full_image = false;
  };
  std::variant<Line, Image, Crop> kind;

  static std::expected<StepShown, JsonError> deserialize(const JsonValue& value);
};

struct StepRecord {
  std::string id;
  std::vector<StepShown> shown;
};

struct Measurement {
  measure::Reading reading;
  std::string closeup;
};

struct Entry {
  struct Session {
    std::uint32_t version = 1;
    std::optional<std::string> id;
    std::string started;
    std::string model;
    std::optional<std::string> effort;
    tandel_core::photo::PhotoInfo photo;
  };
  struct Message {
    anthropic::types::Role role = anthropic::types::Role::User;
    bool turn_start = false;
    std::vector<ContentBlock> content;
    std::optional<std::vector<StepRecord>> steps;
  };
  struct Call {
    std::uint32_t n = 0;
    std::string model;
    anthropic::types::Usage usage;
    std::optional<std::string> stop_reason;
    std::uint64_t elapsed_ms = 0;
    std::optional<std::uint64_t> first_text_ms;
    std::optional<std::string> request_id;
    std::optional<double> cost;
  };
  struct Discarded {
    std::string reason;
    std::string partial_text;
  };
  struct Note {
    std::string text;
  };
  struct Shown {
    std::string text;
    std::optional<std::string> image;
    std::optional<lines::Note> note;
    std::optional<lines::Caption> caption;
  };
  struct Measured {
    std::optional<std::string> render;
    std::vector<Measurement> spots;
    bool pointed = false;
  };
  struct Framing {
    std::string file;
    std::map<std::string, JsonValue, std::less<>> keys;
  };
  struct Prune {
    std::string reason;
    std::uint64_t image_tokens = 0;
  };
  struct Strength {
    std::int64_t photo_id = 0;
    std::uint32_t group = 0;
    std::uint32_t step = 0;
    double s = 0;
    std::string history_name;
  };
  struct TurnEnd {
    std::string outcome;
    std::optional<tandel_core::failure::FailureKind> failure;
    std::uint32_t calls = 0;
    std::uint64_t elapsed_ms = 0;
    double cost = 0;
  };
  using Kind = std::variant<Session, Message, Call, Discarded, Note, Shown, Measured, Framing, Prune, Strength, TurnEnd>;
  Kind kind;

  // One line of log.jsonl (without its "\n").
  static std::expected<Entry, JsonError> deserialize(std::string_view line);
  // The compact line, members in their fixed order (no "\n").
  std::string to_json() const;
  void write_to(std::string& out) const;

  // The shown entry of a notice: its sentence and the note itself.
  static Entry note_shown(const lines::Note& note);
};

// The content block that stands for a stored image.
ContentBlock image_ref(std::string_view file, std::uint32_t width, std::uint32_t height, std::string_view note);

struct ImageRef {
  std::string file;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::string note;
};
std::optional<ImageRef> as_image_ref(const ContentBlock& block);
// Every image_ref file in the blocks, tool results' content included, duplicates kept.
std::vector<std::string> image_files(std::span<const ContentBlock> blocks);

// The one gate to a chat's own files: "images/<digits>.jpg" or
// "crops/<letters, digits, _ or ->.jpg" inside `folder`; anything else is none.
std::optional<std::filesystem::path> chat_file(const std::filesystem::path& folder, std::string_view name);
// The same rule on the name alone.
bool chat_file_name(std::string_view name);

using tandel_base::IoError;

class SessionLog {
 public:
  // Files the one report of a log's first write failure (kind, message, errno).
  using Reporter = std::function<void(std::string_view kind, std::string_view message, std::optional<int> err)>;

  static std::expected<SessionLog, IoError> create(const std::filesystem::path& data_dir, std::int64_t local_id);
  static SessionLog unsaved(const std::filesystem::path& data_dir, std::int64_t local_id, const IoError& error);
  static std::expected<SessionLog, IoError> open(const std::filesystem::path& folder);
  static std::optional<std::filesystem::path> latest_for(const std::filesystem::path& data_dir, std::string_view uuid);

  void start(std::string_view model, std::optional<std::string> effort, const photo::PhotoInfo& photo);
  void append(Entry entry);
  ContentBlock add_image(std::vector<std::uint8_t> jpeg, std::uint32_t width, std::uint32_t height,
                         std::string_view label);
  std::optional<std::filesystem::path> write_extra(std::string_view relative, std::string_view bytes);
  void resume_saving();

  const std::vector<Entry>& entries() const { return entries_; }
  const std::optional<std::filesystem::path>& folder() const { return folder_; }
  std::optional<std::vector<std::uint8_t>> image(std::string_view name) const;
  std::optional<std::string> session_id() const;

  struct Failure {
    std::string text;
    bool disk_full = false;
  };
  const std::optional<Failure>& paused() const { return paused_; }
  // The first failure, once: the agent tells the photographer.
  std::optional<Failure> take_failure_notice() { return std::exchange(notice_, std::nullopt); }
  std::uint32_t next_image() const { return next_image_; }

  // Test seam: where the failure report goes (the report queue by default).
  void set_reporter(Reporter reporter) { reporter_ = std::move(reporter); }

 private:
  SessionLog() = default;
  void save();
  void failed(const IoError& error);

  std::vector<Entry> entries_;
  std::size_t saved_ = 0;
  std::optional<std::filesystem::path> folder_;
  std::optional<std::pair<std::filesystem::path, std::int64_t>> deferred_;  // data folder, local id
  std::uint32_t next_image_ = 1;
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> image_bytes_;
  std::vector<std::string> pending_images_;
  std::optional<std::uint64_t> cut_pending_;
  bool newline_needed_ = false;
  std::optional<Failure> paused_;
  std::optional<Failure> notice_;
  bool reported_ = false;
  Reporter reporter_;
  std::string line_;  // kept between saves so a line is written without reallocating
  std::filesystem::path log_path_;
  std::optional<std::uint64_t> length_;  // log.jsonl's size after the last good save

  // log.jsonl kept open between saves: a turn appends many lines, and opening
  // the file for each costs more than the line itself.
  class OpenFile {
   public:
    OpenFile() = default;
    OpenFile(OpenFile&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    OpenFile& operator=(OpenFile&& other) noexcept {
      if (this != &other) {
        reset();
        fd = std::exchange(other.fd, -1);
      }
      return *this;
    }
    ~OpenFile() { reset(); }
    void reset();
    int fd = -1;
  };
  OpenFile log_file_;
};

}  // namespace tandel_core::agent::log
