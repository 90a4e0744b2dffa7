// Opening a photo's chat, its ratings, its folder, the journal's write
// problems and the clean-up of the agent data folder.
#include <cstdio>

#include <fmt/format.h>

#include "parvel_ui/worker.hpp"
#include "tandel_core/agent/feedback.hpp"
#include "tandel_core/prune.hpp"
#include "tandel_reports/feedback.hpp"
#include "tandel_reports/feedback_queue.hpp"
#include "tandel_reports/reporter.hpp"
#include "tandel_reports/system.hpp"
#include "tandel_reports/time.hpp"

namespace parvel_ui::worker {

namespace feedback = tandel_core::agent::feedback;

namespace {

// Passed into each record that rate builds, so a stored rating carries the number that was current
// when it was given.
constexpr std::uint32_t chats_tools_version = 10;

void chats_say(const std::string& line) { std::fputs(line.c_str(), stderr); }

}  // namespace

// Opens a chat through chats and builds what the window needs from it. Both Run::open and
// Run::agent come through here, so a reopened chat gets the same search and damage handling. A
// failure is passed on unchanged, before anything is set on a chat.
std::expected<Opened, Failure> open(Chats& chats, const WorkerConfig& config, const Target& target, bool fresh) {
  auto opening = chats.open(target, fresh);
  if (!opening) return std::unexpected(std::move(opening.error()));
  Chat& chat = *opening->chat;
  if (opening->damaged) {
    const auto& damaged = *opening->damaged;
    chats_say(fmt::format("parvel-window: the undo journal was damaged and has been reset: {}{}\n", damaged.message,
                          damaged.kept_as ? fmt::format(" (kept as {})", damaged.kept_as->string()) : std::string()));
  }
  chat.set_search(config.search);
  // The note goes into the log before from_log reads the entries below. Appended later, it would
  // be missing from the items of this opening.
  if (opening->damaged)
    chat.append(log::Entry::note_shown(tandel_core::agent::lines::Note{tandel_core::agent::lines::Note::JournalDamaged{}}));
  Opened opened;
  opened.items = tandel_core::agent::transcript::from_log(chat.entries(), chat.folder());
  opened.created = opening->created;
  opened.chat = std::move(opening->chat);
  return opened;
}

// A chat without a folder on disk gets a made-up relative name from its session id, for example
// "unsaved-chat-7" for session "7". Image paths built on it stay distinct per chat and serve as
// keys for pictures held in memory.
std::filesystem::path chat_dir(const Chat& chat) {
  if (auto folder = chat.folder()) return *folder;
  return fmt::format("unsaved-chat-{}", chat.session_id());
}

// Taking the problems empties the chat's list, so each one is printed and reported once, however
// often this is called. Run calls it after each step that may have written to the journal.
void log_journal(Chat& chat) {
  for (const auto& problem : chat.take_journal_problems()) {
    chats_say(fmt::format("parvel-window: {}\n", problem));
    tandel_reports::reporter::report("write_failed", problem, {{"phase", "journal"}});
  }
}

std::optional<Rateable> rateable(const Chat& chat) {
  const auto latest = feedback::latest_answered(chat.entries());
  // Turn 0 is treated like no answered turn, so there is nothing to rate.
  if (!latest.answered || latest.turn == 0) return std::nullopt;
  // The last value is the rating shown: 2 means none yet, and the stored rating below replaces it
  // with 0 for up or 1 for down.
  Rateable rateable{chat.session_id(), std::nullopt, latest.turn, 2};
  // Earlier ratings are read from the chat's folder only, so an unsaved chat always comes back as
  // not yet rated.
  if (auto folder = chat.folder()) {
    if (auto stored = feedback::Ratings::load(*folder).get(latest.turn)) {
      rateable.text = stored->text;
      rateable.rated = stored->rating == feedback::Rating::Up ? 0 : 1;
    }
  }
  return rateable;
}

// Builds one record and tries to keep it in two places, the queue and the chat's folder. The
// result is true if at least one of them took it. With no queue_dir and no chat folder nothing is
// stored and the result is false.
bool rate(Chat& chat, const std::optional<std::filesystem::path>& queue_dir, std::uint32_t turn, bool down,
          std::optional<std::string> text) {
  const std::uint64_t now = tandel_reports::time::now();
  auto record = feedback::rate(chat.entries(), chat.session_id(), turn, down ? feedback::Rating::Down : feedback::Rating::Up,
                               {}, std::move(text), chats_tools_version, now);
  const auto home = tandel_reports::system::home();
  // The view points into home, which therefore has to stay alive until the last call that uses
  // home_view.
  const std::optional<std::string_view> home_view = home ? std::optional<std::string_view>(*home) : std::nullopt;
  bool stored = false;
  if (queue_dir) {
    auto queued = tandel_reports::feedback_queue::FeedbackQueue::in_support(*queue_dir).add(record, home_view, now);
    if (queued)
      stored = true;
    else
      chats_say(fmt::format("parvel-window: a rating could not be queued: {}\n", queued.error().text));
  }
  (void)tandel_reports::feedback::clean(record, home_view, now);
  if (auto folder = chat.folder()) {
    // The stored ratings are loaded, changed and saved whole, so ratings of other turns in the
    // same folder are kept.
    auto ratings = feedback::Ratings::load(*folder);
    ratings.set(record);
    if (auto saved = ratings.save(*folder); saved)
      stored = true;
    else
      chats_say(fmt::format("parvel-window: a rating could not be kept in {}: {}\n",
                            (*folder / feedback::file_name).string(), saved.error().text));
  }
  return stored;
}

// Builds the list of folders that the clean-up must leave alone: the open chat's own folder, if it
// has one, and its journal folder. With no chat open the list is empty, so pass the open chat
// whenever there is one.
void prune(Chats& chats, const std::filesystem::path& data_dir, const Chat* chat) {
  std::vector<std::filesystem::path> keep;
  if (chat) {
    if (auto folder = chat->folder()) keep.push_back(*folder);
    keep.push_back(chat->journal_folder());
  }
  if (auto said = chats.prune(data_dir, keep)) chats_say(fmt::format("parvel-window: pruned the chats: {}\n", *said));
}

std::optional<std::string> Chats::prune(const std::filesystem::path& data_dir,
                                        const std::vector<std::filesystem::path>& keep) {
  const auto report = tandel_core::prune::prune(data_dir, keep, std::chrono::system_clock::now());
  // The four counts are added up, so a single removed item of whichever kind makes this true.
  const bool removed = report.chats + report.journals + report.unnamed + report.leftovers > 0;
  // Quiet only when nothing was removed, nothing failed and the run was not skipped. A run that
  // removed nothing but had one failure still returns its text.
  if (!removed && report.failures.empty() && !report.skipped) return std::nullopt;
  return report.display();
}

}  // namespace parvel_ui::worker
