// The agent thread's commands on scripted chats: what each sends, in which
// order, and what it leaves in the chat folder.
#include <gtest/gtest.h>

#include "tandel_core/agent/feedback.hpp"
#include "worker_fixture.hpp"

namespace {

using namespace worker_fixture;
using Names = std::vector<std::string>;
using w::Command;
namespace lines = tandel_core::agent::lines;

// One finished turn sits in the log, and its picture exists on disk inside the chat's own folder.
// The log names it relative to that folder, so the test can tell whether opening turned the name
// into a full path. The updates are checked by position: Opened with the items, Rateable for the
// logged turn, then ShownImage for the picture.
TEST(WorkerRun, OpenOfAChatWithImages) {
  RunFixture f;
  auto chat = sample_chat();
  chat->dir = f.data.path() / "sessions" / "one";
  fs::create_directories(*chat->dir / "images");
  const auto jpeg = tiny_jpeg();
  tandel_testing::write_file(*chat->dir / "images" / "1.jpg", std::string(jpeg.begin(), jpeg.end()));
  chat->log = {turn_start("Brighten it"), shown_image("images/1.jpg"), turn_end("answered")};
  chat->preview_jpeg = jpeg;
  // Ownership of the chat moves into the fixture here. The raw pointer that comes back is how the
  // test goes on looking at the chat, since the moved-from unique_ptr is empty.
  ScriptedChat* opened = f.chats->will_open(std::move(chat));

  f.run->handle(Command{Command::Open{std::nullopt, false}});
  const auto updates = f.drain();
  EXPECT_EQ(RunFixture::names(updates), (Names{"Opened", "Rateable", "ShownImage"}));
  const auto& first = *updates[0].as<Update::Opened>();
  EXPECT_EQ(first.folder, opened->dir->string());
  const w::Item::Image* image = nullptr;
  for (const auto& item : first.items)
    if (item.as<w::Item::Image>()) image = item.as<w::Item::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->file, (*opened->dir / "images/1.jpg").string());  // made absolute
  EXPECT_EQ(updates[2].as<Update::ShownImage>()->path, image->file);
  EXPECT_EQ(opened->previews, 0);  // the log's pictures stand in for the preview
  const auto& rateable = updates[1].as<Update::Rateable>()->rateable;
  ASSERT_TRUE(rateable.has_value());
  EXPECT_EQ(rateable->turn, 1u);
  // No rating was sent for this turn, and 2 is the value that stands for unrated. After a stored
  // thumbs-up the ratings test further down expects 0 instead.
  EXPECT_EQ(rateable->rated, 2);
  EXPECT_EQ(f.chats->prunes.size(), 1u);  // the first open runs the clean-up
}

// Two opens on one run. Photo 7 can be viewed and its chat has no pictures, so a Preview follows
// Opened and Rateable. Photo 8 has its original missing, so the chat gets a note as its single
// item and no preview is fetched until a later turn finds the original available.
TEST(WorkerRun, OpenWithoutImagesFetchesThePreviewUnlessTheOriginalIsMissing) {
  RunFixture f;
  auto viewable = sample_chat();
  viewable->preview_jpeg = tiny_jpeg();
  ScriptedChat* first = f.chats->will_open(std::move(viewable));
  f.run->handle(Command{Command::Open{std::int64_t{7}, false}});
  EXPECT_EQ(RunFixture::names(f.drain()), (Names{"Opened", "Rateable", "Preview"}));
  EXPECT_EQ(first->previews, 1);
  ASSERT_EQ(f.chats->asked.size(), 1u);
  EXPECT_EQ(f.chats->asked[0].first->photo_id, 7);

  auto missing = sample_chat(8);
  missing->info.original_available = false;
  // This chat has preview bytes to give as well, so a preview count of 0 below means that nobody
  // asked, not that there was nothing to hand over.
  missing->preview_jpeg = tiny_jpeg();
  ScriptedChat* second = f.chats->will_open(std::move(missing), true);
  f.run->handle(Command{Command::Open{std::int64_t{8}, true}});
  auto updates = f.drain();
  EXPECT_EQ(RunFixture::names(updates), (Names{"Opened", "Rateable"}));
  const auto& items = updates[0].as<Update::Opened>()->items;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<tandel_core::agent::lines::Note::OriginalMissing>(
      items[0].as<w::Item::Note>()->note.kind));
  EXPECT_EQ(second->previews, 0);
  EXPECT_EQ(f.chats->prunes.size(), 2u);  // a new chat prunes again
  EXPECT_EQ(f.chats->prunes[1].size(), 1u);  // keeping the open chat's journal (no folder: unsaved)

  // The turn after which the photo can be viewed brings the preview.
  second->info.original_available = true;
  // The original became available after the open, so this turn sends the Preview that was held
  // back, ahead of TurnDone. The next turn finds the photo just as viewable but sends none,
  // because the preview has been delivered by then.
  f.run->handle(Command{Command::Send{"Look", std::nullopt}});
  EXPECT_EQ(RunFixture::names(f.drain()), (Names{"Preview", "TurnDone", "Rateable"}));
  f.run->handle(Command{Command::Send{"Again", std::nullopt}});
  EXPECT_EQ(RunFixture::names(f.drain()), (Names{"TurnDone", "Rateable"}));
}

// Both chats report the same drive name, and the warning is remembered by drive across opens of
// one run. The sample chats add no items of their own, so the item counts 1 and 0 are the warning
// shown at the first open and left out at the second.
TEST(WorkerRun, LowDiskWarnedOncePerDrive) {
  RunFixture f;
  for (int i = 0; i < 2; ++i) {
    auto chat = sample_chat(10 + i);
    chat->disk = tandel_core::disk::LowDisk{"Macintosh HD", 1'000'000};
    f.chats->will_open(std::move(chat));
  }
  f.run->handle(Command{Command::Open{std::nullopt, false}});
  f.run->handle(Command{Command::Open{std::nullopt, false}});
  std::vector<std::size_t> counts;
  for (const auto& u : f.drain())
    if (const auto* opened = u.as<Update::Opened>()) counts.push_back(opened->items.size());
  EXPECT_EQ(counts, (std::vector<std::size_t>{1, 0}));
}

// Each command still has to be answered when no chat is open, or the window would wait for a reply
// that never comes. The exception is Preview, which passes silently: seven commands go in and six
// updates come out, in the order of the commands.
TEST(WorkerRun, CommandsWithoutAChat) {
  RunFixture f;
  f.run->handle(Command{Command::Send{"hello", std::nullopt}});
  f.run->handle(Command{Command::Undo{false, false}});
  f.run->handle(Command{Command::RenderNow{}});
  f.run->handle(Command{Command::SetStrength{0.5, 1}});
  f.run->handle(Command{Command::Preview{}});
  // Capturing starts just before the rating, so the exact comparison covers what this one command
  // prints.
  testing::internal::CaptureStderr();
  f.run->handle(Command{Command::Rate{"x", std::nullopt, 1, false}});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "parvel-window: a rating with no chat open, not taken\n");
  f.run->handle(Command{Command::ShowResults{std::nullopt, "cat", {1, 2}}});
  const auto updates = f.drain();
  EXPECT_EQ(RunFixture::names(updates),
            (Names{"TurnDone", "UndoFailed", "RenderFailed", "StrengthFailed", "Rateable", "ShowDone"}));
  // The failed turn hands the typed text back unchanged. Cost and steps are zero because no turn
  // ran.
  const auto& done = *updates[0].as<Update::TurnDone>();
  EXPECT_EQ(done.text, "hello");
  EXPECT_EQ(done.cost, 0);
  EXPECT_EQ(done.steps, 0u);
  const auto* failed = std::get_if<w::TurnEnd::Failed>(&done.end.kind);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->failure, w::Failure::no_photo_open());
  EXPECT_FALSE(updates[4].as<Update::Rateable>()->rateable.has_value());
  EXPECT_EQ(updates[5].as<Update::ShowDone>()->error, "no settings folder");  // and no ShowStarted
}

// A failed open still runs the clean-up if none has run yet, and the list of journals to keep is
// empty because no chat is open. The second failure must not prune again, so two opens leave one
// prune. Each scripted failure serves one open, which is why two are queued.
TEST(WorkerRun, FailedOpenPrunesOnlyBeforeTheFirstCleanUp) {
  RunFixture f;
  w::Failure failure;
  failure.detail = "Lightroom is not running";
  f.chats->will_fail(failure);
  f.chats->will_fail(failure);
  f.run->handle(Command{Command::Open{std::int64_t{3}, false}});
  f.run->handle(Command{Command::Open{std::int64_t{3}, false}});
  const auto updates = f.drain();
  EXPECT_EQ(RunFixture::names(updates), (Names{"OpenFailed", "OpenFailed"}));
  EXPECT_EQ(updates[0].as<Update::OpenFailed>()->photo, 3);
  EXPECT_EQ(f.chats->prunes.size(), 1u);
  EXPECT_TRUE(f.chats->prunes[0].empty());
}

// The scripted turn emits six agent events, and the worker turns them into window updates. A
// render puts a Thumbnail before its Event, a shown picture puts a ShownImage before its Event,
// and Restoring and Restored become ShowStarted and ShowDone with no Event of their own. TurnDone
// and Rateable close the turn.
TEST(WorkerRun, TurnEventsBecomePicturesAndShowUpdates) {
  RunFixture f;
  auto chat = sample_chat();
  chat->dir = f.data.path() / "chat";
  fs::create_directories(*chat->dir);
  const auto jpeg = tiny_jpeg();
  tandel_testing::write_file(*chat->dir / "r.jpg", std::string(jpeg.begin(), jpeg.end()));
  // These bytes are the sole source of images/2.jpg, which is never written to disk, unlike r.jpg
  // above. The turn captures them by reference, so they have to outlive the Send below.
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(jpeg);
  chat->turn = [&](std::string_view, const session::Sink& sink, const anthropic::Cancel&) {
    sink(session::AgentEvent{session::AgentEvent::ReplyText{"Hi"}});
    session::AgentEvent::Measured measured;
    measured.render = "r.jpg";
    sink(session::AgentEvent{measured});
    // This event is passed on like the first, but adds no second Thumbnail. That is why two Events
    // stand next to each other in the expected names.
    sink(session::AgentEvent{measured});  // the same render once per turn
    sink(session::AgentEvent{session::AgentEvent::ImageShown{"images/2.jpg", {}, bytes, 8, 8}});
    sink(session::AgentEvent{session::AgentEvent::Restoring{}});
    sink(session::AgentEvent{session::AgentEvent::Restored{std::int64_t{42}}});
    session::TurnReport report{{}, session::TurnEnd{session::TurnEnd::Answered{}}, {}};
    report.turn.cost = 0.25;
    return report;
  };
  ScriptedChat* open = f.chats->will_open(std::move(chat));
  f.run->handle(Command{Command::Open{std::nullopt, false}});
  f.drain();
  // The scripted turn writes no log of its own, so the finished turn that a real one would leave
  // behind is put in by hand before the Send.
  open->log = {turn_start("x"), turn_end("answered")};
  f.run->handle(Command{Command::Send{"Brighten", std::nullopt}});
  const auto updates = f.drain();
  EXPECT_EQ(RunFixture::names(updates), (Names{"Event", "Thumbnail", "Event", "Event", "ShownImage", "Event",
                                               "ShowStarted", "ShowDone", "TurnDone", "Rateable"}));
  EXPECT_EQ(updates[1].as<Update::Thumbnail>()->path, (*open->dir / "r.jpg").string());
  const auto* shown = std::get_if<session::AgentEvent::ImageShown>(&updates[5].as<Update::Event>()->event.kind);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->file, (*open->dir / "images/2.jpg").string());
  EXPECT_EQ(updates[7].as<Update::ShowDone>()->selected, 42);
  EXPECT_EQ(updates[8].as<Update::TurnDone>()->cost, 0.25);
  EXPECT_TRUE(open->saving_resumed);
  // A picture not yet on disk is served from memory under its absolute path.
  auto remembered = parvel_ui::images::read(shown->file);
  ASSERT_TRUE(remembered.has_value());
  EXPECT_EQ(**remembered, jpeg);
}

// Follows one slider through its life by changing the scripted chat's journal marks and strength
// between commands. The row update tells the window what to do: Latest for a new edit, Refresh for
// the same edit at another strength, Hide when no strength is left. The stages build on each
// other, so their order matters.
TEST(WorkerRun, StrengthRowAfterATurnThatChangedTheJournal) {
  RunFixture f;
  auto chat = sample_chat();
  ScriptedChat* open = f.chats->will_open(std::move(chat));
  f.run->handle(Command{Command::Open{std::nullopt, false}});
  f.drain();
  // The turn's edit is the journal's step 1, and so the slider's edit 1.
  open->turn = [&](std::string_view, const session::Sink&, const anthropic::Cancel&) {
    open->log.push_back(turn_start("x"));
    open->log.push_back(turn_end("answered"));
    // The last mark is empty while the newest step is the edit itself. Further down it holds 1
    // while the newest step is a strength step that scales edit 1.
    open->marks = w::JournalMarks{1, 1, std::nullopt};
    open->strength = tandel_core::strength::StrengthState{};
    open->strength->id = 1;
    open->strength->group = 1;
    open->strength_turn_of = 1;
    return session::TurnReport{{}, session::TurnEnd{session::TurnEnd::Answered{}}, {}};
  };
  f.run->handle(Command{Command::Send{"x", std::nullopt}});
  auto updates = f.drain();
  ASSERT_EQ(RunFixture::names(updates), (Names{"Strength", "TurnDone", "Rateable"}));
  EXPECT_NE(updates[0].as<Update::Strength>()->change.as<w::RowChange::Latest>(), nullptr);
  EXPECT_EQ(updates[1].as<Update::TurnDone>()->steps, 1u);

  // A strength for a step that is not the newest: refused with the row refreshed.
  testing::internal::CaptureStderr();
  // The slider names the edit it belongs to, here 9, while the newest is 1. Applying it would
  // scale the wrong edit, so the worker sends the true state of the row first and then
  // StrengthDone with applied false.
  f.run->handle(Command{Command::SetStrength{0.5, 9}});
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "parvel-window: a strength for edit Some(9) refused: the newest edit is Some(1)\n");
  updates = f.drain();
  ASSERT_EQ(RunFixture::names(updates), (Names{"Strength", "StrengthDone"}));
  EXPECT_NE(updates[0].as<Update::Strength>()->change.as<w::RowChange::Refresh>(), nullptr);
  EXPECT_FALSE(updates[1].as<Update::StrengthDone>()->applied);

  // Two strength steps of edit 1 (steps 2 and 3), undone one at a time: the
  // edit stays the latest, so the row stays on it at the strength before.
  open->marks = w::JournalMarks{3, 3, 1};
  open->strength->strength = 0.5;
  // The answer plays the journal being taken back. The first undo goes from 3 steps to 2 and from
  // strength 0.5 to 1.5, the second from 2 steps to 1 and from 1.5 to 1.0, where the edit is the
  // newest step again and the last mark is cleared.
  open->undo_answer = [&] {
    if (open->marks.steps == 3) {
      open->marks = w::JournalMarks{2, 2, 1};
      open->strength->strength = 1.5;
    } else {
      open->marks = w::JournalMarks{1, 1, std::nullopt};
      open->strength->strength = 1.0;
    }
    return tandel_core::editor::Result<tandel_core::editor::RestoreOutcome>(tandel_core::editor::RestoreOutcome{});
  };
  for (const double before : {1.5, 1.0}) {
    SCOPED_TRACE(before);
    f.run->handle(Command{Command::Undo{false, false}});
    updates = f.drain();
    ASSERT_EQ(RunFixture::names(updates), (Names{"Strength", "Undone"}));
    const auto* refresh = updates[0].as<Update::Strength>()->change.as<w::RowChange::Refresh>();
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->state.id, 1u);
    EXPECT_EQ(refresh->state.strength, before);
  }
  EXPECT_EQ(open->snapshots, 2);

  // The edit itself undone: no slider.
  open->undo_answer = [&] {
    open->marks = w::JournalMarks{};
    open->strength.reset();
    return tandel_core::editor::Result<tandel_core::editor::RestoreOutcome>(tandel_core::editor::RestoreOutcome{});
  };
  f.run->handle(Command{Command::Undo{false, false}});
  updates = f.drain();
  ASSERT_EQ(RunFixture::names(updates), (Names{"Strength", "Undone"}));
  EXPECT_NE(updates[0].as<Update::Strength>()->change.as<w::RowChange::Hide>(), nullptr);

  open->undo_answer = [] {
    return tandel_core::editor::Result<tandel_core::editor::RestoreOutcome>(
        std::unexpected(tandel_core::editor::EditorError{tandel_core::editor::EditorError::Changed{{"Exposure2012"}}}));
  };
  // The first flag asks for a revert of everything, the second for going ahead despite changes
  // made by hand. A refusal sends neither Strength nor Undone. It carries the changed settings and
  // the revert flag, so that the window can ask and then repeat the same command with the second
  // flag set.
  f.run->handle(Command{Command::Undo{true, false}});
  updates = f.drain();
  ASSERT_EQ(RunFixture::names(updates), (Names{"UndoRefused"}));
  EXPECT_EQ(updates[0].as<Update::UndoRefused>()->keys, (std::vector<std::string>{"Exposure2012"}));
  EXPECT_TRUE(updates[0].as<Update::UndoRefused>()->revert);
}

// The log of a turn: the photographer's words and, when `edit` names one, an
// edit applied as that History step.
std::vector<log::Entry> run_turn(std::string words, std::optional<std::string> edit) {
  std::vector<log::Entry> out = {turn_start("The photographer says:\n" + std::move(words))};
  if (edit) {
    log::Entry::Message results;
    anthropic::types::ToolResultBlock result;
    result.tool_use_id = "use-" + *edit;
    results.content.push_back(anthropic::types::ContentBlock(std::move(result)));
    // The id is the same as in the result block above and ties the applied step to its tool
    // result. It is built again from the edit's name because the block has already been moved
    // away.
    results.steps = std::vector<log::StepRecord>{
        {"use-" + *edit, {log::StepShown{log::StepShown::Line{lines::StepLine::applied(*edit, std::nullopt)}}}}};
    out.push_back(log::Entry{std::move(results)});
  }
  out.push_back(turn_end("answered"));
  return out;
}

// The place is an index into the opened items, one past the edit. For "Brighter" and then words
// only, the items are message, edit, message, so the row goes to 2. For two edits they are
// message, edit, message, edit, so the slider of turn 2 goes to 4. If a later turn applied another
// edit, or the log lacks the slider's turn, no row is sent.
TEST(WorkerRun, AReopenedChatPlacesItsStrengthRowUnderItsEdit) {
  struct Case {
    const char* what;
    std::vector<std::optional<std::string>> turns;  // each turn's applied edit
    std::optional<std::uint64_t> slider_turn;
    std::optional<std::size_t> place;
  };
  const Case cases[] = {
      // Items: message, edit, message.
      {"the edit's turn, then words only", {"Brighter", std::nullopt}, 1, 2},
      {"the latest turn's edit", {"Brighter", "Warmer"}, 2, 4},
      {"a later turn applied another edit", {"Brighter", "Warmer"}, 1, std::nullopt},
      {"a turn the log does not hold", {"Brighter"}, 3, std::nullopt},
      {"no slider", {"Brighter"}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunFixture f;
    auto chat = sample_chat();
    for (const auto& edit : c.turns)
      for (auto& entry : run_turn("Make it so", edit)) chat->log.push_back(std::move(entry));
    if (c.slider_turn) {
      chat->strength = tandel_core::strength::StrengthState{};
      // The edit's number is deliberately unlike any turn number in the cases, so a mix-up of edit
      // and turn would show in the place or in the state.
      chat->strength->id = 5;
      chat->strength->group = 5;
      chat->strength_turn_of = c.slider_turn;
    }
    f.chats->will_open(std::move(chat));
    f.run->handle(Command{Command::Open{std::nullopt, false}});
    const auto updates = f.drain();
    // A slider that cannot be placed gives no Strength update at all, not a Hide, since a freshly
    // opened chat has no row to remove.
    if (!c.place) {
      EXPECT_EQ(RunFixture::names(updates), (Names{"Opened", "Rateable"}));
      continue;
    }
    ASSERT_EQ(RunFixture::names(updates), (Names{"Opened", "Strength", "Rateable"}));
    const auto* placed = updates[1].as<Update::Strength>()->change.as<w::RowChange::Place>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->place, *c.place);
    EXPECT_EQ(placed->state.id, 5u);
    // The place is where the chat state puts the row among the opened items.
    const auto& items = updates[0].as<Update::Opened>()->items;
    // The place may equal the number of items, as with 4 of 4, when the edit comes last. The item
    // before it is the one that has to exist for the next check.
    ASSERT_LE(*c.place, items.size());
    EXPECT_NE(items[*c.place - 1].as<w::Item::Edit>(), nullptr);
  }
}

// Two turns are logged, so turn 2 is the one that may be rated. With a chat folder and a queue
// folder both set, a rating has to land in both places.
TEST(WorkerRun, RatingsKeptQueuedAndRefused) {
  tandel_testing::TempDir support;
  RunFixture f([&](w::WorkerConfig& config) { config.queue_dir = support.path(); });
  auto chat = sample_chat();
  chat->dir = f.data.path() / "chat";
  fs::create_directories(*chat->dir);
  chat->log = {turn_start("one"), turn_end("answered"), turn_start("two"), turn_end("answered")};
  ScriptedChat* open = f.chats->will_open(std::move(chat));
  f.run->handle(Command{Command::Open{std::nullopt, false}});
  f.drain();

  // The last flag set means a thumbs-down, cleared a thumbs-up. Both ratings are for turn 2 and
  // both are confirmed, but one is stored per turn, so the thumbs-up is what the load from disk
  // must find.
  f.run->handle(Command{Command::Rate{open->id, std::string("too dark"), 2, true}});
  f.run->handle(Command{Command::Rate{open->id, std::nullopt, 2, false}});  // replaces the first
  auto updates = f.drain();
  ASSERT_EQ(RunFixture::names(updates), (Names{"Rated", "Rated"}));
  auto stored = tandel_core::agent::feedback::Ratings::load(*open->dir).get(2);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->rating, tandel_core::agent::feedback::Rating::Up);
  EXPECT_FALSE(fs::is_empty(support.path() / "feedback"));

  // An earlier turn is refused; the row is told what is stored.
  testing::internal::CaptureStderr();
  f.run->handle(Command{Command::Rate{open->id, std::nullopt, 1, true}});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "parvel-window: a rating for another chat or turn, not taken\n");
  updates = f.drain();
  ASSERT_EQ(RunFixture::names(updates), (Names{"Rateable"}));
  // The answer repeats turn 2 with its stored thumbs-up, 0, so a window that had already marked
  // the refused rating goes back to what was kept.
  EXPECT_EQ(updates[0].as<Update::Rateable>()->rateable, (w::Rateable{open->id, std::nullopt, 2, 0}));
}

TEST(WorkerRun, UnsavedChatWithoutQueueKeepsNoRating) {
  RunFixture f;
  auto chat = sample_chat();
  chat->log = {turn_start("one"), turn_end("answered")};
  ScriptedChat* open = f.chats->will_open(std::move(chat));
  f.run->handle(Command{Command::Open{std::nullopt, false}});
  EXPECT_EQ(w::chat_dir(*open), fs::path("unsaved-chat-" + open->id));
  f.drain();
  f.run->handle(Command{Command::Rate{open->id, std::nullopt, 1, true}});
  const auto updates = f.drain();
  // Neither queued nor kept: not shown as rated.
  ASSERT_EQ(RunFixture::names(updates), (Names{"Rateable"}));
  EXPECT_EQ(updates[0].as<Update::Rateable>()->rateable->rated, 2);
  EXPECT_FALSE(fs::exists(fs::path("unsaved-chat-" + open->id)));
}

TEST(WorkerRun, JournalDamagedNoteAndProblemsReported) {
  RunFixture f;
  auto chat = sample_chat();
  chat->journal_problems = {"could not save the journal: disk full"};
  // The note is looked for in the chat's log after the open, when the chat belongs to the run, so
  // a raw pointer is taken before it is moved away.
  ScriptedChat* raw = chat.get();
  // A lambda that captured the unique_ptr itself could not be copied. Behind a shared_ptr it can,
  // and the chat can still be moved out of the const call, though just once.
  auto holder = std::make_shared<std::unique_ptr<ScriptedChat>>(std::move(chat));
  f.chats->opens.push_back([holder](const w::Target&, bool) -> std::expected<w::Opening, w::Failure> {
    w::Opening opening;
    opening.chat = std::move(*holder);
    opening.damaged = tandel_core::journal::Damaged{"/d/journal.json: bad", fs::path("/d/journal.json.damaged-1")};
    return opening;
  });
  // Both messages are printed during the open, so capturing has to start before it. The damaged
  // journal comes first, then the problems the chat has collected.
  testing::internal::CaptureStderr();
  f.run->handle(Command{Command::Open{std::nullopt, false}});
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "parvel-window: the undo journal was damaged and has been reset: /d/journal.json: bad (kept as "
            "/d/journal.json.damaged-1)\n"
            "parvel-window: could not save the journal: disk full\n");
  ASSERT_FALSE(raw->log.empty());
  const auto* shown = std::get_if<log::Entry::Shown>(&raw->log.back().kind);
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(shown->note.has_value());
  EXPECT_TRUE(std::holds_alternative<tandel_core::agent::lines::Note::JournalDamaged>(shown->note->kind));
}

// Without a folder the name stays as it is, and with one the two are joined. A relative folder
// therefore gives a relative result, as with unsaved-chat-9. For items the change is made in place
// and reaches both the render and the close-up of each measured spot.
TEST(WorkerRun, ChatPathsMadeAbsolute) {
  EXPECT_EQ(w::absolute(std::nullopt, "images/1.jpg"), "images/1.jpg");
  EXPECT_EQ(w::absolute(fs::path("unsaved-chat-9"), "images/1.jpg"), "unsaved-chat-9/images/1.jpg");
  std::vector<w::Item> items;
  items.push_back(w::Item{w::Item::Measured{{log::Measurement{{}, "c/1.jpg"}}, std::string("r.jpg"), false}});
  w::absolute_items(items, fs::path("/s"));
  const auto& measured = *items[0].as<w::Item::Measured>();
  EXPECT_EQ(measured.render, "/s/r.jpg");
  EXPECT_EQ(measured.spots[0].closeup, "/s/c/1.jpg");
}

}  // namespace
