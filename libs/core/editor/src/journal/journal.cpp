// The undo journal's operations: open (with the damaged-journal path), record,
// discard, pop and the step files. Every file goes through the atomic write,
// so a failed write leaves the old file in place.
#include <algorithm>
#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include "tandel_base/try.hpp"
#include "tandel_core/journal.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_core/util/time.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_reports/reporter.hpp"

namespace tandel_core::journal {

namespace fs = std::filesystem;
namespace json = tandel_base::json;
using tandel_base::IoKind;

namespace {

// Keeps one photo's undo journal in step with the dump and render files beside it. Journal::open
// loads or rebuilds the list; record_tagged adds a step with its before dump, and record_render
// and record_after then attach files to the last step, so they must follow it. New files are
// written before the journal names them, and pop saves the shorter journal before it deletes
// files, so a failure between the two leaves a stray file rather than a step whose file is gone.
std::expected<void, IoError> create_folder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return std::unexpected(IoError::from_errno(ec.value()));
  return {};
}

// The reader's error without anything taken from the journal: its kind (the
// text before any quoted part) and its place.
std::string error_kind(const json::Error& error) {
  // Without a quote the search gives npos and the whole message stays. A message such as "missing
  // field `uuid`" is cut to "missing field " and the loop below trims the space.
  std::string kind = error.message.substr(0, error.message.find_first_of("\"`"));
  while (!kind.empty() && (kind.back() == ' ' || kind.back() == ':')) kind.pop_back();
  if (error.line > 0) kind += fmt::format(" at line {} column {}", error.line, error.column);
  return kind;
}

// The lowest number a new step may take: past `next` and past every listed step.
std::uint32_t next_number(const JournalFile& file) {
  // Counted in 64 bits so that one past the largest 32-bit number does not wrap; that case returns
  // 0, which callers must take as no number left. With next at 5 and a listed step 7, the result
  // is 8.
  std::uint64_t n = file.next == 0 ? 1 : file.next;
  for (const Step& step : file.steps) n = std::max<std::uint64_t>(n, std::uint64_t{step.n} + 1);
  return n > std::numeric_limits<std::uint32_t>::max() ? 0 : static_cast<std::uint32_t>(n);
}

// Failure is ignored: a file that stays behind is not an error for the callers.
void remove_file(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// A step file's error names the file, as the damaged journal's message does.
IoError naming(const fs::path& path, IoError error) {
  error.text = fmt::format("{}: {}", path.string(), error.text);
  return error;
}

}  // namespace

// Drops every character but ASCII letters, digits and hyphens, so the result has no separators or
// dots: "AB/../12" gives "AB12". Two uuids can therefore share a folder, and open compares the
// stored uuid to tell them apart.
std::string folder_name(std::string_view uuid) {
  std::string out;
  for (char c : uuid)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') out.push_back(c);
  return out;
}

// Four digits is the least width, not a limit: 7 gives "0007-before.json" and 12345 gives
// "12345-before.json". is_step_file accepts both.
std::string step_file(std::uint32_t n, std::string_view rest) { return fmt::format("{:04}-{}", n, rest); }

std::expected<Journal, IoError> Journal::open(const fs::path& data_dir, std::string_view uuid) {
  const std::string name = folder_name(uuid);
  // An empty name would make the shared photos folder itself the journal's folder.
  if (name.empty())
    return std::unexpected(IoError::make(IoKind::invalid_input, "the photo's uuid gives no journal folder name"));
  Journal journal;
  journal.folder = data_dir / PHOTOS_FOLDER / name;
  journal.file.uuid = std::string(uuid);
  const fs::path path = journal.folder / JOURNAL_FILE;
  auto text = tandel_reports::files::read_whole(path);
  if (!text) {
    // A photo without a journal starts with an empty one, and nothing is created on disk until the
    // first write.
    if (text.error().kind == IoKind::not_found) return journal;
    return std::unexpected(std::move(text).error());
  }
  auto parsed = JournalFile::parse(*text);
  // A journal recorded for another photo is as unusable as one that does not parse.
  if (parsed && parsed->uuid != uuid)
    parsed = std::unexpected(json::Error{"the journal belongs to another photo", 0, 0});
  if (parsed) {
    journal.file = std::move(*parsed);
    return journal;
  }
  const json::Error& error = parsed.error();
  // The report gets only the shortened kind, while the full error text goes into the Damaged
  // message below.
  tandel_reports::reporter::report("journal_damaged",
                                   fmt::format("journal.json does not parse: {}", error_kind(error)),
                                   {{"phase", "open"}});
  const std::string kept_name = fmt::format("{}{}", DAMAGED_PREFIX, util::now_compact());
  std::optional<fs::path> kept_as;
  // If the rename fails, kept_as stays empty and the older copies are left alone.
  if (::rename(path.c_str(), (journal.folder / kept_name).c_str()) == 0) {
    kept_as = journal.folder / kept_name;
    // Older copies go only once this one is safely aside.
    std::vector<fs::path> older;
    std::error_code ec;
    // Paths are collected first and removed afterwards, so the folder does not change under the
    // iterator.
    for (fs::directory_iterator it(journal.folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string entry = it->path().filename().string();
      if (entry.starts_with(DAMAGED_PREFIX) && entry != kept_name) older.push_back(it->path());
    }
    for (const fs::path& copy : older) remove_file(copy);
  }
  const auto highest = revert::highest_step_file(journal.folder);
  // The list of steps is lost but its files may remain, so numbering goes on past them and new
  // steps do not overwrite them: with 0012-after.json as the highest, next becomes 13. With no
  // step files it starts at 1.
  journal.file.next = highest && *highest < std::numeric_limits<std::uint32_t>::max() ? *highest + 1 : 1;
  journal.damaged = Damaged{fmt::format("{}: {}", path.string(), error.display()), kept_as};
  (void)journal.save();
  return journal;
}

std::expected<void, IoError> Journal::save() const {
  TANDEL_TRY_VOID(create_folder(folder));
  return tandel_reports::files::write_atomic(folder / JOURNAL_FILE, file.to_json());
}

std::expected<void, IoError> Journal::write_dump(const fs::path& folder, std::string_view name, const Value& dump) {
  TANDEL_TRY_VOID(create_folder(folder));
  return tandel_reports::files::write_atomic(folder / name, pretty(dump));
}

std::expected<std::uint32_t, IoError> Journal::record_tagged(std::string_view name, std::int64_t photo_id,
                                                             const Value& before, const Value& settings, Tag tag) {
  const std::uint32_t n = next_number(file);
  if (n == 0) return std::unexpected(IoError::make(IoKind::invalid_data, "the undo journal has no step numbers left"));
  const std::string before_name = step_file(n, "before.json");
  // Written before the step is listed, so a listed step has its before dump on disk.
  TANDEL_TRY_VOID(write_dump(folder, before_name, before));
  // 0 is stored once the last 32-bit number is used, as n + 1 would not fit.
  file.next = n == std::numeric_limits<std::uint32_t>::max() ? 0 : n + 1;
  Step step;
  step.n = n;
  step.name = std::string(name);
  step.at = util::now_iso();
  step.photo_id = photo_id;
  step.before = before_name;
  step.sent = revert::without_table_data(settings);
  step.turn = std::move(tag.turn);
  step.strength = std::move(tag.strength);
  file.steps.push_back(std::move(step));
  // On failure the step and its dump are taken back, but next stays raised, so a retry takes a new
  // number.
  if (auto saved = save(); !saved) {
    file.steps.pop_back();
    remove_file(folder / before_name);
    return std::unexpected(std::move(saved).error());
  }
  return n;
}

std::expected<void, IoError> Journal::record_render(std::string_view jpeg) {
  // With no step to attach to, this succeeds without writing anything.
  if (file.steps.empty()) return {};
  Step& last = file.steps.back();
  const std::string name = step_file(last.n, "before.jpg");
  TANDEL_TRY_VOID(create_folder(folder));
  TANDEL_TRY_VOID(tandel_reports::files::write_atomic(folder / name, jpeg));
  last.render = name;
  return save();
}

std::expected<void, IoError> Journal::record_after(const Value& after) {
  if (file.steps.empty()) return {};
  Step& last = file.steps.back();
  const std::string name = step_file(last.n, "after.json");
  TANDEL_TRY_VOID(write_dump(folder, name, after));
  // Undo and set_strength compare the photo with this dump to find changes made since the step.
  last.after = name;
  return save();
}

std::expected<void, IoError> Journal::record_mask(std::string_view id) {
  // An id already listed costs no write.
  if (std::find(file.made_masks.begin(), file.made_masks.end(), id) != file.made_masks.end()) return {};
  file.made_masks.emplace_back(id);
  return save();
}

std::expected<void, IoError> Journal::discard_last() { return pop(file.steps.empty() ? 0 : 1); }

std::expected<void, IoError> Journal::pop(std::size_t count) {
  // A count beyond the list takes all the steps.
  count = std::min(count, file.steps.size());
  // The steps are moved out because their file names are needed after the save; the resize then
  // drops the emptied ones.
  std::vector<Step> taken(std::make_move_iterator(file.steps.end() - static_cast<std::ptrdiff_t>(count)),
                          std::make_move_iterator(file.steps.end()));
  file.steps.resize(file.steps.size() - count);
  // A failed save returns before any file is deleted, since the journal on disk still lists these
  // steps.
  TANDEL_TRY_VOID(save());
  for (const Step& step : taken) remove_files(folder, step);
  return {};
}

void Journal::remove_files(const fs::path& folder, const Step& step) {
  for (const std::string& name : revert::step_files(step))
    if (revert::is_step_file(name)) remove_file(folder / name);
}

std::expected<Value, IoError> Journal::load_dump(std::string_view name) const {
  // Checked before the path is built, so a name cannot lead outside the folder.
  if (!revert::is_step_file(name))
    return std::unexpected(IoError::make(IoKind::invalid_input, fmt::format("not a step file name: {}", name)));
  const fs::path path = folder / name;
  auto text = tandel_reports::files::read_whole(path);
  if (!text) return std::unexpected(naming(path, std::move(text).error()));
  auto value = json::parse(*text);
  if (!value) return std::unexpected(naming(path, IoError::make(IoKind::invalid_data, value.error().display())));
  // Valid JSON that is an array or a plain value is refused too, so callers get a map of settings.
  if (!value->is_object()) {
    return std::unexpected(
        naming(path, IoError::make(IoKind::invalid_data, json::invalid_type(*value, "a map").display())));
  }
  return std::move(*value);
}

std::expected<std::string, IoError> Journal::load_render(std::string_view name) const {
  if (!revert::is_step_file(name))
    return std::unexpected(IoError::make(IoKind::invalid_input, fmt::format("not a step file name: {}", name)));
  const fs::path path = folder / name;
  auto bytes = tandel_reports::files::read_whole(path);
  if (!bytes) return std::unexpected(naming(path, std::move(bytes).error()));
  // The bytes are returned as read, without a check that they are an image.
  return bytes;
}

}  // namespace tandel_core::journal
