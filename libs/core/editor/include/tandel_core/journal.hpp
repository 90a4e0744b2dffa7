// The undo journal of one photo: "journal.json" with its numbered step files
// (the settings before and after each step and the render before it) in the
// photo's own folder under "photos". Every change is journaled before
// Lightroom is asked to make it, so the photographer can undo the agent's steps.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_base/io_error.hpp"
#include "tandel_base/json.hpp"

namespace tandel_core::journal {

using tandel_base::IoError;
using tandel_base::json::Value;

inline constexpr std::string_view JOURNAL_FILE = "journal.json";
inline constexpr std::string_view DAMAGED_PREFIX = "journal.json.damaged-";
inline constexpr std::string_view PHOTOS_FOLDER = "photos";

struct Step {
  std::uint32_t n = 0;
  std::string name;  // the History-step name sent with the step
  std::string at;    // UTC, "YYYY-MM-DDTHH:MM:SSZ"
  std::int64_t photo_id = 0;
  std::string before;
  std::optional<std::string> after;
  Value sent = Value::object();  // without the Look's table data
  std::optional<std::string> render;
  std::optional<std::string> turn;
  std::optional<Value> strength;  // the strength slider's record

  bool operator==(const Step&) const = default;
};

struct JournalFile {
  std::string uuid;  // as the editor gave it, unfiltered
  std::uint32_t next = 1;
  std::vector<Step> steps;
  std::vector<std::string> made_masks;

  // The strict reader; step-file names that are not plain step-file names
  // (a path, "..") are refused, since they are joined to the photo's folder.
  [[nodiscard]] static std::expected<JournalFile, tandel_base::json::Error> parse(std::string_view text);
  // Pretty JSON, two-space indent, no final newline.
  std::string to_json() const;
  bool operator==(const JournalFile&) const = default;
};

struct Damaged {
  std::string message;  // "<path of journal.json>: <reader's error>"
  std::optional<std::filesystem::path> kept_as;
};

// What a step carries beyond its settings.
struct Tag {
  std::optional<Value> strength;
  std::optional<std::string> turn;
};

class Journal {
 public:
  std::filesystem::path folder;
  JournalFile file;
  std::optional<Damaged> damaged;  // set only by the open that found journal.json damaged

  // The photo's journal, fresh when there is none; a damaged one is set aside,
  // reported and replaced. Refuses a uuid with nothing usable as a folder name.
  [[nodiscard]] static std::expected<Journal, IoError> open(const std::filesystem::path& data_dir, std::string_view uuid);

  [[nodiscard]] std::expected<void, IoError> save() const;
  // Journals a step before it is sent: writes the before dump and the journal. Gives the step's number.
  [[nodiscard]] std::expected<std::uint32_t, IoError> record_tagged(std::string_view name, std::int64_t photo_id,
                                                      const Value& before, const Value& settings, Tag tag = {});
  [[nodiscard]] std::expected<void, IoError> record_render(std::string_view jpeg);
  [[nodiscard]] std::expected<void, IoError> record_after(const Value& after);
  [[nodiscard]] std::expected<void, IoError> record_mask(std::string_view id);
  [[nodiscard]] std::expected<void, IoError> discard_last();
  [[nodiscard]] std::expected<void, IoError> pop(std::size_t count);

  [[nodiscard]] std::expected<Value, IoError> load_dump(std::string_view name) const;
  [[nodiscard]] std::expected<std::string, IoError> load_render(std::string_view name) const;

  [[nodiscard]] static std::expected<void, IoError> write_dump(const std::filesystem::path& folder, std::string_view name,
                                                 const Value& dump);
  static void remove_files(const std::filesystem::path& folder, const Step& step);
};

// The uuid as a folder name: ASCII letters, digits and "-" only.
std::string folder_name(std::string_view uuid);
// "0007-before.json" and the like.
std::string step_file(std::uint32_t n, std::string_view rest);

// A JSON value in the journal's pretty form: the JSON core's indented writer.
using tandel_base::json::pretty;
using tandel_base::json::pretty_to;

}  // namespace tandel_core::journal
