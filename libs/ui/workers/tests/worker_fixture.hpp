// A scripted chat behind the worker's chat seam, the chats that hand it out,
// and a Run wired to a channel the test drains. Shared by the worker tests.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "parvel_ui/worker.hpp"
#include "tandel_core/image.hpp"
#include "tandel_core/jpeg.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace worker_fixture {

namespace fs = std::filesystem;
namespace w = parvel_ui::worker;
namespace log = tandel_core::agent::log;
namespace session = tandel_core::agent::session;
using Update = w::Update;

// Stands in for the chats, the bridge and the update receiver around a worker Run, so that a test
// decides each answer. RunFixture puts ScriptedChats into the Run's config; an open takes the
// front of the queue, and later calls land in that ScriptedChat, which answers from public fields
// or optional callbacks. Opens must be queued before the command that needs them. Updates collect
// in a channel until the test drains it. The free helpers build log entries and sample data; this
// one encodes an evenly gray square and returns no bytes if encoding fails.
inline std::vector<std::uint8_t> tiny_jpeg(std::uint32_t side = 8) {
  tandel_core::RgbImage image;
  image.width = side;
  image.height = side;
  image.pixels.assign(static_cast<std::size_t>(side) * side * 3, 128);
  auto jpeg = tandel_core::jpeg::encode(image, 80);
  EXPECT_TRUE(jpeg.has_value());
  return jpeg ? *jpeg : std::vector<std::uint8_t>{};
}

// The turn_start flag is what sets this message apart as the opening of a turn; the text goes in
// as its single content block.
inline log::Entry turn_start(std::string text) {
  log::Entry::Message m;
  m.turn_start = true;
  anthropic::types::TextBlock block;
  block.text = std::move(text);
  m.content.push_back(anthropic::types::ContentBlock(std::move(block)));
  return log::Entry{std::move(m)};
}

inline log::Entry turn_end(std::string outcome) {
  log::Entry::TurnEnd end;
  end.outcome = std::move(outcome);
  return log::Entry{std::move(end)};
}

// Only the file name goes into the entry; no image is written.
inline log::Entry shown_image(std::string file) {
  log::Entry::Shown shown;
  shown.text = "Photo now";
  shown.image = std::move(file);
  shown.caption = tandel_core::agent::lines::Caption{tandel_core::agent::lines::Caption::PhotoNow{}};
  return log::Entry{std::move(shown)};
}

// Everything the worker asks of a chat, answered from fields a test sets.
class ScriptedChat final : public w::Chat {
 public:
  tandel_core::photo::PhotoInfo info;
  std::string id = "11111111-2222-4333-8444-555555555555";
  // Left unset, folder() reports that the chat has no folder.
  std::optional<fs::path> dir;
  fs::path journal_dir = "journal";
  std::vector<log::Entry> log;
  std::optional<log::SessionLog::Failure> not_saving;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> held;
  w::JournalMarks marks;
  std::vector<std::string> journal_problems;
  std::optional<tandel_core::strength::StrengthState> strength;
  std::optional<std::uint64_t> strength_turn_of;
  std::optional<std::vector<std::uint8_t>> preview_jpeg;
  std::optional<tandel_core::disk::LowDisk> disk;
  // Left empty, send() reports an answered turn at once. When set, it gets the text, the sink for
  // events and the cancel handle, so a test can emit events or react to a cancel in the middle of
  // a turn.
  std::function<session::TurnReport(std::string_view, const session::Sink&, const anthropic::Cancel&)> turn;
  std::function<tandel_core::editor::Result<tandel_core::editor::RestoreOutcome>()> undo_answer;
  std::function<tandel_core::editor::Result<tandel_core::editor::StrengthOutcome>(double)> strength_answer;
  // Runs inside preview(), after the counter has gone up and before preview_jpeg is read, so it
  // can still change the image that this very call returns.
  std::function<void()> preview_hook;
  bool throw_in_session_id = false;
  int previews = 0;
  int snapshots = 0;
  bool saving_resumed = false;

  const tandel_core::photo::PhotoInfo& photo() const override { return info; }
  std::string session_id() const override {
    // Lets a test raise an exception at the point where the worker asks for the id.
    if (throw_in_session_id) throw std::runtime_error("scripted failure after the answer");
    return id;
  }
  std::optional<fs::path> folder() const override { return dir; }
  fs::path journal_folder() const override { return journal_dir; }
  // A view into the log vector, not a copy: a later append may move the storage and leave an
  // earlier span dangling.
  std::span<const log::Entry> entries() const override { return log; }
  void append(log::Entry entry) override { log.push_back(std::move(entry)); }
  // The exchange clears the field, so a failure set once is reported once.
  std::optional<log::SessionLog::Failure> take_not_saving() override { return std::exchange(not_saving, std::nullopt); }
  void resume_saving() override { saving_resumed = true; }
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> held_images() const override { return held; }
  void set_search(std::shared_ptr<tandel_core::search::PhotoSearch>) override {}
  std::uint32_t captured() const override { return 20240131; }
  w::JournalMarks journal() const override { return marks; }
  std::vector<std::string> take_journal_problems() override { return std::exchange(journal_problems, {}); }
  session::TurnReport send(std::string_view text, const std::optional<session::Points>&, const session::Sink& sink,
                           const anthropic::Cancel& cancel) override {
    if (turn) return turn(text, sink, cancel);
    return session::TurnReport{{}, session::TurnEnd{session::TurnEnd::Answered{}}, {}};
  }
  tandel_core::editor::Result<tandel_core::editor::RestoreOutcome> undo(std::optional<std::size_t>, bool) override {
    if (undo_answer) return undo_answer();
    // Without a script an undo succeeds with a default outcome, whereas set_strength below fails;
    // a test of strength has to supply its answer.
    return tandel_core::editor::RestoreOutcome{};
  }
  void snapshot(const tandel_core::agent::lines::Caption&) override { ++snapshots; }
  // Gives a fixed name without creating the file.
  tandel_core::editor::Result<std::string> render_now(const tandel_core::agent::lines::Caption&) override {
    return std::string("images/now.jpg");
  }
  std::optional<tandel_core::strength::StrengthState> strength_state() const override { return strength; }
  std::optional<std::uint64_t> strength_turn(const tandel_core::strength::StrengthState&) const override {
    return strength_turn_of;
  }
  tandel_core::editor::Result<tandel_core::editor::StrengthOutcome> set_strength(double value) override {
    if (strength_answer) return strength_answer(value);
    return std::unexpected(tandel_core::editor::EditorError{tandel_core::editor::EditorError::Message{"not scripted"}});
  }
  std::optional<std::vector<std::uint8_t>> preview(std::uint32_t) override {
    ++previews;
    if (preview_hook) preview_hook();
    return preview_jpeg;
  }
  std::optional<tandel_core::disk::LowDisk> low_disk() override { return disk; }
};

// Hands out the chats a test queued, one an open; counts clean-ups.
class ScriptedChats final : public w::Chats {
 public:
  std::deque<std::function<std::expected<w::Opening, w::Failure>(const w::Target&, bool)>> opens;
  std::vector<std::vector<fs::path>> prunes;
  // Raised after the matching entry is in prunes, so a test that waits for the count from another
  // thread finds that entry already there. The vector itself has no lock.
  std::atomic<int> prune_count = 0;
  std::vector<std::pair<std::optional<tandel_core::bridge::PhotoRef>, bool>> asked;

  std::expected<w::Opening, w::Failure> open(const w::Target& target, bool fresh) override {
    // Recorded before the queue is checked, so an open that was not scripted still shows up here.
    asked.emplace_back(target.photo, fresh);
    if (opens.empty()) throw std::runtime_error("no chat scripted");
    // Moved out and popped before it runs, so each queued open is used once and may itself queue
    // another.
    auto next = std::move(opens.front());
    opens.pop_front();
    return next(target, fresh);
  }
  std::optional<std::string> prune(const fs::path&, const std::vector<fs::path>& keep) override {
    prunes.push_back(keep);
    ++prune_count;
    return std::nullopt;
  }

  // Queues an open that gives this chat.
  ScriptedChat* will_open(std::unique_ptr<ScriptedChat> chat, bool created = false) {
    // Taken before ownership moves on, so the test can go on changing the chat. The pointer is
    // valid only while the queue, or whoever receives the opening, keeps the chat alive.
    ScriptedChat* raw = chat.get();
    // std::function needs a copyable callable, which a lambda holding a unique_ptr is not. The
    // shared_ptr around it makes the lambda copyable while the chat keeps a single owner.
    auto shared = std::make_shared<std::unique_ptr<ScriptedChat>>(std::move(chat));
    opens.push_back([shared, created](const w::Target&, bool) -> std::expected<w::Opening, w::Failure> {
      w::Opening opening;
      // Leaves the shared slot empty; a second run would hand out a null chat, which popping each
      // open prevents.
      opening.chat = std::move(*shared);
      opening.created = created;
      return opening;
    });
    return raw;
  }
  void will_fail(w::Failure failure) {
    opens.push_back([failure](const w::Target&, bool) -> std::expected<w::Opening, w::Failure> {
      return std::unexpected(failure);
    });
  }
};

inline std::unique_ptr<ScriptedChat> sample_chat(std::int64_t photo_id = 7) {
  auto chat = std::make_unique<ScriptedChat>();
  chat->info.photo_id = photo_id;
  // The uuid follows the id, so photo 7 becomes "AAAA-7" and chats with different ids differ in
  // both.
  chat->info.uuid = "AAAA-" + std::to_string(photo_id);
  chat->info.file_name = "IMG_0001.CR3";
  return chat;
}

inline tandel_core::bridge::Shared offline_bridge(const fs::path& dir) {
  // Nothing answers: short waits so a failed read comes back at once.
  tandel_core::bridge::Timings timings;
  timings.handshake = std::chrono::milliseconds(50);
  timings.connect = std::chrono::milliseconds(50);
  timings.hello = std::chrono::milliseconds(50);
  timings.handshake_pause = std::chrono::milliseconds(10);
  auto live = tandel_core::bridge::LiveBridge::create(dir / "no-bridge.json", timings);
  EXPECT_TRUE(live.has_value());
  return tandel_core::bridge::Shared(std::move(*live));
}

// The variant's index as the updates' names, for readable expectations.
inline std::string update_name(const Update& u) {
  // Must follow the order of the alternatives in Update's kind, because the index is used
  // directly: index 6 gives "TurnDone". A new alternative needs its name at the same position
  // here.
  static const char* const names[] = {"Opened",      "OpenFailed",   "Event",          "ShownImage",  "Thumbnail",
                                      "Preview",     "TurnDone",     "Undone",         "UndoRefused", "UndoFailed",
                                      "Rendered",    "RenderFailed", "Selection",      "OpenRequest", "StartRequest",
                                      "ShowStarted", "ShowDone",     "Strength",       "StrengthDone", "StrengthFailed",
                                      "Rateable",    "Rated",        "LightroomLanguage"};
  return names[u.kind.index()];
}

// A Run on scripted chats in a temporary data folder, its updates drained by the test.
struct RunFixture {
  // Declared first and therefore destroyed last: the folder outlives the Run that works in it.
  tandel_testing::TempDir data;
  std::shared_ptr<ScriptedChats> chats = std::make_shared<ScriptedChats>();
  w::UpdateReceiver updates;
  std::optional<w::Run> run;
  anthropic::Cancel cancel;

  explicit RunFixture(std::function<void(w::WorkerConfig&)> adjust = {}) {
    auto [sender, receiver] = w::Channel<Update>::make();
    updates = std::move(receiver);
    w::WorkerConfig config;
    config.data_dir = data.path();
    config.chats = chats;
    // Called after the defaults are set, so a test can replace any of them. If it swaps the chats,
    // the fixture's own chats member no longer scripts this Run.
    if (adjust) adjust(config);
    run.emplace(std::move(config), offline_bridge(data.path()), nullptr, w::Out(std::move(sender), nullptr), cancel);
  }

  std::vector<Update> drain() {
    // Takes what is already queued and does not wait, so call it once the command has been
    // handled. Drained updates are gone from the channel.
    std::vector<Update> out;
    while (auto u = updates.try_recv()) out.push_back(std::move(*u));
    return out;
  }
  static std::vector<std::string> names(const std::vector<Update>& updates) {
    std::vector<std::string> out;
    for (const auto& u : updates) out.push_back(update_name(u));
    return out;
  }
};

}  // namespace worker_fixture
