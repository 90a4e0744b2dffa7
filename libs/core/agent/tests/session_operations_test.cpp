// What the window asks of a chat between turns: opening and resuming, undo and
// revert with their notes, the strength slider and its turn, and putting the
// photo's current image into the chat.
#include <gtest/gtest.h>

#include "session_fixture.hpp"

namespace session_tests {
namespace {

using tandel_core::bridge::BridgeError;
using Operations = SessionTest;

// A journaled agent step that sets one key.
void step(tandel_core::editor::Editor& editor, std::string_view key, Value value, std::string_view text) {
  // The edit is committed against a model read just before it, so each step builds on what the
  // previous one left. An ASSERT in a void helper returns from the helper alone; after a failure
  // here the calling test still runs on.
  auto before = editor.model();
  ASSERT_TRUE(before);
  // The edit is built by hand, so the key is the stored one, such as Exposure2012, not the name
  // Exposure that an EditRequest takes in StrengthEntryAndHandEdit.
  tandel_core::edit::ValidEdit e;
  e.settings = Value::object();
  e.settings[std::string(key)] = std::move(value);
  auto r = editor.commit(*before, e, text, std::nullopt);
  ASSERT_TRUE(r) << r.error().display();
}

TEST_F(Operations, NewChatWritesItsSessionEntry) {
  session::AgentConfig config;
  config.model = "m1";
  config.effort = anthropic::types::Effort(anthropic::types::Effort::High);
  open(config);
  auto sessions = entries_of<log::Entry::Session>();
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].model, "m1");
  EXPECT_EQ(sessions[0].effort, "high");
  EXPECT_EQ(sessions[0].photo.photo_id, 42);
  // The agent has no id of its own: it carries the id of the log's session entry, which is what
  // lets a resumed chat come back under the same id.
  EXPECT_EQ(agent->session_id, sessions[0].id.value());
  // This compares pointers, not contents: the editor borrows the glossary that the agent's config
  // owns, so that config has to keep it alive for as long as the editor is used.
  EXPECT_EQ(agent->editor.glossary, agent->config.glossary.get());

  // Opening again starts a fresh log, so entry 0 now belongs to the second chat and no longer says
  // m1.
  open();
  EXPECT_EQ(entries_of<log::Entry::Session>()[0].model, "") << "no model: recorded empty";
  EXPECT_FALSE(entries_of<log::Entry::Session>()[0].effort);
}

// Each case makes three steps and undoes some. An empty count means every step and is worded as a
// revert, while a count of 3 is worded as an undo although it takes back the same three steps. A
// case with by_hand sets the exposure to the very value the undo would restore: 0.2 before step C,
// 0.0 before step A.
TEST_F(Operations, UndoWording) {
  struct Case {
    const char* name;
    std::optional<std::size_t> count;
    std::string text;
    lines::Note shown;
    std::optional<double> by_hand = std::nullopt;  // the exposure set in Lightroom after the steps
  };
  // Names run newest first, the order in which steps are undone. The prefix is added on commit,
  // since step() passes just the letter.
  const std::vector<std::string> three{"Parvel: C", "Parvel: B", "Parvel: A"};
  const std::vector<Case> cases = {
      {"one step", 1, "The photographer undid your last step (Parvel: C).", {lines::Note::Undid{{"Parvel: C"}}}},
      {"two steps", 2, "The photographer undid your last 2 steps (Parvel: C, Parvel: B).",
       {lines::Note::Undid{{"Parvel: C", "Parvel: B"}}}},
      {"every step", std::nullopt, "The photographer reverted all of your steps (Parvel: C, Parvel: B, Parvel: A).",
       {lines::Note::Reverted{three}}},
      {"all three, counted", 3, "The photographer undid your last 3 steps (Parvel: C, Parvel: B, Parvel: A).",
       {lines::Note::Undid{three}}},
      // The photo already back where the steps began: nothing is sent, and the model is told so.
      {"one step, already undone", 1,
       "The photographer undid your last step (Parvel: C). The photo was already as it was before it, so the undo "
       "changed nothing in Lightroom.",
       {lines::Note::Undid{{"Parvel: C"}}}, 0.2},
      {"every step, already undone", std::nullopt,
       "The photographer reverted all of your steps (Parvel: C, Parvel: B, Parvel: A). The photo was already as it "
       "was before them, so the undo changed nothing in Lightroom.",
       {lines::Note::Reverted{three}}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    // Steps outlive the chat that made them, so what the previous case left is taken back first
    // and the values start out the same. The editor's own undo is used because the agent's would
    // log a note and break the counts of one below.
    if (!agent->editor.journal.file.steps.empty()) ASSERT_TRUE(agent->editor.undo(std::nullopt, true));
    step(agent->editor, "Exposure2012", 0.1, "A");
    step(agent->editor, "Exposure2012", 0.2, "B");
    step(agent->editor, "Exposure2012", 0.3, "C");
    if (c.by_hand) lr.settings["Exposure2012"] = *c.by_hand;
    // The three steps were applied through Lightroom too; clearing their names leaves only what
    // the undo itself sends.
    lr.applied_names.clear();
    auto r = agent->undo(c.count, false);
    ASSERT_TRUE(r) << r.error().display();
    // The list is empty exactly when the hand edit had already put the photo where the undo would,
    // so no apply was needed.
    EXPECT_EQ(lr.applied_names.empty(), c.by_hand.has_value());
    // One sentence goes two ways: it waits in pending_notes for the model's next message and is
    // logged as a Note. The window gets a structured Shown note instead, without the remark that
    // nothing changed.
    EXPECT_EQ(agent->pending_notes, std::vector<std::string>{c.text});
    auto notes = entries_of<log::Entry::Note>();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].text, c.text);
    auto shown = entries_of<log::Entry::Shown>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].note, c.shown);
  }

  open();
  // The last case reverted every step, so nothing is left to undo. Moving a partial undo to the
  // end of the table would make this call succeed. The one entry counted is the new chat's session
  // entry.
  auto nothing = agent->undo(1, false);
  ASSERT_FALSE(nothing);
  EXPECT_EQ(agent->log.entries().size(), 1u) << "a failed undo logs nothing";
}

TEST_F(Operations, KeptKeysAreToldOnce) {
  lr.settings["PerspectiveUpright"] = 3;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The hook has to be off and the key gone while the step is made. The undo then meets a key
    // that was absent before the step, and which it can't take away because the hook writes it
    // again.
    lr.on_apply = nullptr;
    lr.settings.erase("UprightTransform_3");
    step(agent->editor, "Exposure2012", 0.5 + round, "Brighter");
    // Lightroom computes the transform again after the restore.
    lr.on_apply = [](Value& store, const Value&) { store["UprightTransform_3"] = "b"; };
    auto r = agent->undo(1, false);
    ASSERT_TRUE(r) << r.error().display();
    // The undo result reports the kept key in both rounds; telling it once is the agent's doing,
    // through kept_note_told.
    ASSERT_TRUE(r->kept_note());
  }
  const lines::Note kept{lines::Note::AnalysisKept{true, false}};
  std::size_t told = 0;
  // The comparison adds 1 for a match and 0 otherwise, so the ordinary undo notes of the two
  // rounds don't count.
  for (const auto& s : entries_of<log::Entry::Shown>()) told += s.note == kept;
  EXPECT_EQ(told, 1u);
  EXPECT_EQ(std::count(agent->pending_notes.begin(), agent->pending_notes.end(), kept.english()), 1);
  EXPECT_TRUE(agent->kept_note_told);
}

TEST_F(Operations, StrengthEntryAndHandEdit) {
  tandel_core::edit::EditRequest request;
  request.adjustments = {{"Exposure", 1.0}};
  ASSERT_TRUE(agent->editor.apply(request, "Brighter"));
  auto r = agent->set_strength(0.5);
  ASSERT_TRUE(r) << r.error().display();
  auto entries = entries_of<log::Entry::Strength>();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].photo_id, 42);
  EXPECT_EQ(entries[0].group, r->group);
  // Changing the strength journals a step of its own, and the entry points at that newest step.
  // Group, strength and history name are compared with what the editor returned, so the log can't
  // drift from the result.
  EXPECT_EQ(entries[0].step, agent->editor.journal.file.steps.back().n);
  EXPECT_EQ(entries[0].s, r->strength);
  EXPECT_EQ(entries[0].history_name, r->outcome.name);

  // Contrast is not a setting the request named, yet changing it is enough for the editor to
  // refuse. The refusal adds no Strength entry, but the window is shown a hand-edit note.
  lr.settings["Contrast2012"] = 30;  // the photographer edits by hand
  auto refused = agent->set_strength(0.8);
  ASSERT_FALSE(refused);
  ASSERT_TRUE(refused.error().is<tandel_core::editor::EditorError::Changed>());
  EXPECT_EQ(entries_of<log::Entry::Strength>().size(), 1u);
  EXPECT_EQ(entries_of<log::Entry::Shown>().back().note, (lines::Note{lines::Note::HandEdit{}}));
}

TEST_F(Operations, StrengthTurn) {
  const std::string id = agent->session_id;
  struct Case {
    std::optional<std::string> tag;
    std::optional<std::uint64_t> turn;
  };
  // A tag counts only if it is this session's id, a # and a whole unsigned 64-bit number. A
  // leading plus is accepted, so #+12 gives 12. The largest value, 18446744073709551615, still
  // fits and one more gives nothing instead of wrapping round. A sign alone, a space, trailing
  // letters or another session's id also give nothing.
  const std::vector<Case> cases = {
      {id + "#7", 7},
      {session::turn_tag(id, 3), 3},
      {id + "#+12", 12},
      {id + "#18446744073709551615", UINT64_MAX},
      {id + "#18446744073709551616", std::nullopt},
      {id + "#", std::nullopt},
      {id + "#-7", std::nullopt},
      {id + "#+", std::nullopt},
      {id + "#7a", std::nullopt},
      {id + "# 7", std::nullopt},
      {id + "7", std::nullopt},
      {"another-session#7", std::nullopt},
      {id + "x#7", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag.value_or("(none)"));
    tandel_core::strength::StrengthState state;
    state.turn = c.tag;
    EXPECT_EQ(agent->strength_turn(state), c.turn);
  }
}

TEST_F(Operations, RenderNowReusesTheLatestImage) {
  session::Turn t;
  ASSERT_TRUE(agent->message("hi", std::nullopt, sink(), t));
  const auto file = log::image_files(last_message().content).at(0);
  const auto logged = agent->log.entries().size();
  // The result pairs the image's file name with whether it is new. The photo hasn't changed since
  // the message was rendered, so that file comes back with false.
  auto same = agent->render_now(lines::Caption{lines::Caption::PhotoNow{}});
  ASSERT_TRUE(same) << same.error().display();
  EXPECT_EQ(*same, std::pair(file, false));
  EXPECT_EQ(agent->log.entries().size(), logged) << "nothing changed: nothing logged";

  // A changed setting makes the remembered image stale, so a new file is written, shown, framed
  // and remembered as the latest. The single Shown entry proves that neither the message nor the
  // reused image added one.
  lr.settings["Exposure2012"] = 0.7;
  auto fresh = agent->render_now(lines::Caption{lines::Caption::PhotoNow{}});
  ASSERT_TRUE(fresh) << fresh.error().display();
  EXPECT_TRUE(fresh->second);
  EXPECT_NE(fresh->first, file);
  auto shown = entries_of<log::Entry::Shown>();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].image, fresh->first);
  EXPECT_EQ(shown[0].caption, (lines::Caption{lines::Caption::PhotoNow{}}));
  EXPECT_EQ(shown[0].text, lines::Caption{lines::Caption::PhotoNow{}}.english());
  EXPECT_EQ(agent->latest_image->first, fresh->first);
  EXPECT_EQ(entries_of<log::Entry::Framing>().back().file, fresh->first);
}

TEST_F(Operations, SnapshotWithoutSettingsRemembersNoFraming) {
  // The failure is used up by one read: the second snapshot below reads the settings normally and
  // logs a framing.
  lr.fail("develop.get", BridgeError::make("INTERNAL", "boom"));
  auto shot = agent->snapshot(lines::Caption{lines::Caption::AfterUndo{}});
  ASSERT_TRUE(shot) << shot.error().display();
  EXPECT_EQ(shot->first, "images/0001.jpg");
  EXPECT_TRUE(entries_of<log::Entry::Framing>().empty());
  // An image whose settings are unknown is not kept as the latest, since nothing could tell later
  // whether it still matches the photo.
  EXPECT_FALSE(agent->latest_image);
  ASSERT_EQ(entries_of<log::Entry::Shown>().size(), 1u);
  EXPECT_EQ(lr.count("preview"), 1u) << "Lightroom's own preview, no exact render";

  auto with = agent->snapshot(lines::Caption{lines::Caption::AfterUndo{}});
  ASSERT_TRUE(with);
  EXPECT_EQ(entries_of<log::Entry::Framing>().size(), 1u);

  lr.fail("preview", BridgeError::make("INTERNAL", "boom"));
  // Counting all entries shows that a failed snapshot leaves no trace, not even a framing for an
  // image that never came.
  const auto logged = agent->log.entries().size();
  EXPECT_FALSE(agent->snapshot(lines::Caption{lines::Caption::AfterUndo{}}));
  EXPECT_EQ(agent->log.entries().size(), logged);

  // No plug-in answered the read: the preview is not asked for, it would only
  // wait out another handshake.
  lr.fail("develop.get", BridgeError::make("NO_BRIDGE", "no port file at bridge.json"));
  const auto previews = lr.count("preview");
  auto gone = agent->snapshot(lines::Caption{lines::Caption::AfterUndo{}});
  ASSERT_FALSE(gone);
  EXPECT_TRUE(gone.error().no_plugin()) << gone.error().display();
  EXPECT_EQ(lr.count("preview"), previews);
  EXPECT_EQ(agent->log.entries().size(), logged);
}

TEST_F(Operations, ResumeCarriesNotesAfterTheLastMessage) {
  // This note goes out with the message, so it must not come back on resume; only notes logged
  // after the last message are still owed to the model.
  agent->note("before the message");
  session::Turn t;
  ASSERT_TRUE(agent->message("hi", std::nullopt, sink(), t));
  agent->note("one");
  agent->note("two");
  // These are copied out because the agent owns them and is destroyed before the folder is opened
  // again.
  const auto folder = agent->log.folder().value();
  const auto framed = agent->framings;
  const auto id = agent->session_id;
  agent.reset();

  auto e = tandel_core::editor::Editor::pin_current(lr, dir.path(), std::make_unique<tandel_testing::FakeClock>());
  ASSERT_TRUE(e);
  auto reopened = log::SessionLog::open(folder);
  ASSERT_TRUE(reopened);
  agent.emplace(session::Agent::resume(std::move(*e), model, std::move(*reopened), {}));
  EXPECT_EQ(agent->pending_notes, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(agent->framings, framed);
  EXPECT_EQ(agent->session_id, id);
  // What the model has seen and when it was last called are not restored, so the next turn can't
  // count on a warm cache and prunes the context, giving the expired cache as its reason.
  EXPECT_FALSE(agent->seen);
  EXPECT_FALSE(agent->last_call_start);

  agent->clock = clock;
  events.clear();
  ASSERT_TRUE(say("again"));
  // Waiting notes are joined by line breaks, and a blank line parts them from what follows.
  EXPECT_TRUE(contains(last_text(), "one\ntwo\n\n"));
  EXPECT_EQ(events_of<AgentEvent::ContextPruned>().at(0).reason, "the cache has expired");
}

}  // namespace
}  // namespace session_tests
