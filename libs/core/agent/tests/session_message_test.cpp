// The photographer's message over the real editor and the fake Lightroom: when
// earlier renders are pruned, a fresh render or the reason for none, the
// glossary on the first message only, notes, the strength line, marked points
// and the photo-search line.
#include <gtest/gtest.h>

#include "session_fixture.hpp"
#include "tandel_core/edit.hpp"
#include "tandel_testing/fake_photo_search.hpp"

namespace session_tests {
namespace {

using namespace std::chrono_literals;
using tandel_core::bridge::BridgeError;
namespace search = tandel_core::search;

using Message = SessionTest;

// A logged user message whose stored images cost `tiles` 28-pixel tiles.
log::Entry message_costing(std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes) {
  log::Entry::Message m;
  std::uint32_t n = 900;
  // An image costs its width times its height in 28-pixel tiles, each side rounded up: 1024 by 683
  // makes 37 times 25 = 925, and 5600 by 5600 makes 200 times 200 = 40000.
  for (auto [w, h] : sizes) m.content.push_back(log::image_ref(fmt::format("images/{:04}.jpg", n++), w, h, ""));
  return log::Entry{std::move(m)};
}

TEST_F(Message, PruneDecision) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> images;
    std::optional<std::chrono::seconds> since_call;  // none: no call made in this session
    std::optional<std::string> reason;
    // Compared in the rows that prune; the others go on to the next row before the check.
    std::uint64_t tokens;
  };
  // The edges are 270 seconds, which already counts as expired, and 40000 tokens, which are still
  // within the budget. A chat with no call in this session counts as expired too, but without
  // images there is nothing to prune. The last row meets both conditions and must give the expiry
  // as its reason.
  const std::vector<Case> cases = {
      {"no images never prunes", {}, std::nullopt, std::nullopt, 0},
      {"reopened chat: no call yet", {{1024, 683}}, std::nullopt, "the cache has expired", 925},
      {"cache expired at 270 s", {{1024, 683}}, 270s, "the cache has expired", 925},
      {"warm at 269 s", {{1024, 683}}, 269s, std::nullopt, 925},
      {"exactly the budget", {{5600, 5600}}, 10s, std::nullopt, 40000},
      {"one token past the budget", {{5600, 5600}, {28, 28}}, 10s, "past the image budget", 40001},
      {"expired wins over the budget", {{5600, 5600}, {28, 28}}, 300s, "the cache has expired", 40001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    events.clear();
    // Put into the log directly, so the images count as part of the conversation without a message
    // having been sent.
    agent->log.append(message_costing(c.images));
    if (c.since_call) {
      // The session shares this clock, so advancing it after noting the call's start makes the
      // call exactly that old.
      agent->last_call_start = clock->now();
      clock->advance(*c.since_call);
    }
    ASSERT_TRUE(say("hello"));
    auto pruned = events_of<AgentEvent::ContextPruned>();
    auto prunes = entries_of<log::Entry::Prune>();
    if (!c.reason) {
      EXPECT_TRUE(pruned.empty());
      EXPECT_TRUE(prunes.empty());
      continue;
    }
    ASSERT_EQ(pruned.size(), 1u);
    EXPECT_EQ(pruned[0].reason, *c.reason);
    // The sum covers the images logged earlier; the render that this message brings is not in it.
    EXPECT_EQ(pruned[0].image_tokens, c.tokens);
    ASSERT_EQ(prunes.size(), 1u);
    EXPECT_EQ(prunes[0].reason, *c.reason);
    EXPECT_EQ(prunes[0].image_tokens, c.tokens);
    // The prune entry comes first in the turn, before the message.
    EXPECT_TRUE(std::holds_alternative<log::Entry::Prune>(agent->log.entries()[2].kind));
  }
}

TEST_F(Message, FirstMessageRendersThenUnchangedNamesTheRender) {
  // White space around the message is cut off, while the line break and indent inside it stay, as
  // the end of the logged text shows.
  ASSERT_TRUE(say("  Make it brighter\n  please \n"));
  ASSERT_EQ(last_images().size(), 1u);
  const std::string first = last_images()[0];
  EXPECT_TRUE(last_text().starts_with("The photo right now (render above; read just now, including any edits by hand):\n"));
  EXPECT_TRUE(last_text().ends_with("\n\nThe photographer says:\nMake it brighter\n  please")) << last_text();
  EXPECT_TRUE(last_message().turn_start);
  EXPECT_EQ(progress_count<session::Progress::ReadingPhoto>(), 1u);
  EXPECT_EQ(progress_count<session::Progress::Rendering>(), 1u);
  EXPECT_EQ(progress_count<session::Progress::Rendered>(), 1u);
  auto shown = events_of<AgentEvent::ImageShown>();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].file, first);
  EXPECT_EQ(shown[0].caption, lines::Caption{lines::Caption::WithYourMessage{}});
  EXPECT_EQ(turn.renders.size(), 1u);
  ASSERT_TRUE(agent->seen);
  EXPECT_EQ(agent->seen->label, "sent with an earlier message");
  ASSERT_TRUE(agent->last_render);
  auto framings = entries_of<log::Entry::Framing>();
  ASSERT_EQ(framings.size(), 1u);
  EXPECT_EQ(framings[0].file, first);
  EXPECT_TRUE(agent->framings.contains(first));

  // Nothing changed and the render is still in the conversation: no render, no image.
  agent->last_call_start = clock->now();
  // The call's start was set by hand to make the chat warm; left unset, the cache would count as
  // expired and the first render would be pruned. Both records are emptied so that the counts
  // below belong to this message.
  lr.calls.clear();
  events.clear();
  ASSERT_TRUE(say("and now?"));
  EXPECT_TRUE(last_images().empty());
  EXPECT_TRUE(contains(last_text(), "The photo is unchanged since the last render you were given (sent with an earlier "
                                    "message); no new render is attached. Its settings, read just now"));
  EXPECT_EQ(progress_count<session::Progress::Unchanged>(), 1u);
  EXPECT_EQ(progress_count<session::Progress::Rendering>(), 0u);
  EXPECT_EQ(lr.count("render.cached") + lr.count("render") + lr.count("render.exact"), 0u);

  // The cache went cold: the earlier render is pruned and attached again, still not rendered anew.
  clock->advance(270s);
  lr.calls.clear();
  ASSERT_TRUE(say("still there?"));
  // Pruning took the render out of the conversation, but it still matches the photo's settings, so
  // the stored file is attached again without asking Lightroom for a new one.
  EXPECT_EQ(last_images(), std::vector<std::string>{first});
  EXPECT_TRUE(contains(last_text(), "; that render is attached again above. Its settings"));
  EXPECT_EQ(lr.count("render.cached") + lr.count("render") + lr.count("render.exact"), 0u);

  // A hand edit of one key in Lightroom: a fresh render.
  lr.settings["Contrast2012"] = 5;
  ASSERT_TRUE(say("I changed it"));
  ASSERT_EQ(last_images().size(), 1u);
  EXPECT_NE(last_images()[0], first);
  EXPECT_TRUE(contains(last_text(), "The photo right now"));
}

TEST_F(Message, StaleAndMissingPreviews) {
  // The picture is still sent, but it is not recorded as seen, as the last render or with a
  // framing. Otherwise a later message could call the photo unchanged against a picture of the
  // wrong crop.
  lr.preview_shape = std::pair{5, 4};  // Lightroom's preview shows an older crop
  ASSERT_TRUE(say("hi"));
  EXPECT_EQ(progress_count<session::Progress::PreviewOutOfDate>(), 1u);
  EXPECT_EQ(last_images().size(), 1u);
  EXPECT_TRUE(last_text().starts_with("The photo's settings, read just now (including any edits by hand):\n"));
  EXPECT_FALSE(agent->seen) << "an out-of-date preview is not a render the model was given";
  EXPECT_FALSE(agent->last_render);
  EXPECT_TRUE(entries_of<log::Entry::Framing>().empty());

  open();
  events.clear();
  // Reset so that the missing preview is the one thing that differs from an ordinary first
  // message.
  lr.preview_shape.reset();
  // NO_PREVIEW is taken as a state of the photo: the message goes out with a note in place of the
  // picture. The INTERNAL error in the next test makes the message fail instead.
  lr.fail("render.cached", BridgeError::make("NO_PREVIEW", "no preview"));
  ASSERT_TRUE(say("hi"));
  EXPECT_EQ(progress_count<session::Progress::NoPreview>(), 1u);
  EXPECT_TRUE(last_images().empty());
  EXPECT_TRUE(contains(last_text(), tandel_core::editor::notes::NO_PICTURE));
  EXPECT_TRUE(events_of<AgentEvent::ImageShown>().empty());
}

TEST_F(Message, ReadOrRenderFailureLogsNoMessage) {
  // The settings are read before the render is made. The fault is spent on one call, so the second
  // message gets past the reading and fails at the render.
  lr.fail("develop.get", BridgeError::make("INTERNAL", "boom"));
  EXPECT_FALSE(say("hi"));
  ASSERT_TRUE(last_failure);
  EXPECT_TRUE(last_failure->detail.starts_with("could not read the photo")) << last_failure->detail;
  // The message is logged after both steps, so a failed one leaves no entry behind.
  EXPECT_TRUE(entries_of<log::Entry::Message>().empty());

  lr.fail("render.cached", BridgeError::make("INTERNAL", "boom"));
  EXPECT_FALSE(say("hi"));
  ASSERT_TRUE(last_failure);
  EXPECT_TRUE(last_failure->detail.starts_with("could not render the photo")) << last_failure->detail;
  EXPECT_TRUE(entries_of<log::Entry::Message>().empty());
}

TEST_F(Message, GlossaryOnTheFirstMessageOnly) {
  lr.language = "de";
  ASSERT_TRUE(say("hallo"));
  // Refers into the log's own entries, so it is read before the next message is appended.
  const auto& first = last_message().content;
  ASSERT_GE(first.size(), 3u);
  const auto* glossary = first.front().as<anthropic::types::TextBlock>();
  ASSERT_NE(glossary, nullptr);
  EXPECT_FALSE(contains(glossary->text, "The photographer says"));
  EXPECT_TRUE(log::as_image_ref(first[1]).has_value()) << "the glossary comes before the photo";
  // Keeps the cache warm, so the second message prunes nothing and attaches no render: its one
  // block is the text.
  agent->last_call_start = clock->now();
  ASSERT_TRUE(say("noch mal"));
  EXPECT_EQ(last_message().content.size(), 1u);

  open();
  lr.language = "en";
  ASSERT_TRUE(say("hello"));
  EXPECT_EQ(last_message().content.size(), 2u) << "the render and the text; no glossary in English";
}

TEST_F(Message, NotesAndStrengthLineComeFirst) {
  tandel_core::edit::EditRequest request;
  request.adjustments = {{"Exposure", 0.5}};
  ASSERT_TRUE(agent->editor.apply(request, "Brighter"));
  ASSERT_TRUE(say("first"));
  // Notes wait in pending_notes until the next message, which takes them in the order given and
  // empties the list.
  agent->note("The photographer undid something.");
  agent->note("Second note.");
  auto strength = agent->set_strength(0.5);
  ASSERT_TRUE(strength) << strength.error().display();
  ASSERT_TRUE(say("second"));
  const auto text = last_text();
  const auto line = agent->editor.strength_group()->model_line();
  // From the top: the strength line, a blank line, the notes one to a line, a blank line, then the
  // photo. The new strength altered the settings, so the photo is described anew and not as
  // unchanged.
  EXPECT_TRUE(text.starts_with(line + "\n\nThe photographer undid something.\nSecond note.\n\nThe photo right now"))
      << text;
  EXPECT_TRUE(agent->pending_notes.empty());

  // A strength entry written for another photo of the chat gives no line.
  auto s = entries_of<log::Entry::Strength>().back();
  // The copy differs in its photo alone. It becomes the last strength entry in the log, and the
  // wrong photo makes the next message start with the photo itself.
  s.photo_id += 1;
  agent->log.append(log::Entry{s});
  ASSERT_TRUE(say("third"));
  EXPECT_TRUE(last_text().starts_with("The photo")) << last_text();
}

TEST_F(Message, MarkedPoints) {
  ASSERT_TRUE(say("first"));
  const std::string file = last_images()[0];
  // A call just made keeps the cache warm, so the marked render stays in the conversation and need
  // not be attached again.
  agent->last_call_start = clock->now();

  // Measured: close-ups before the text, one measured entry and event.
  events.clear();
  lr.calls.clear();
  ASSERT_TRUE(say("this spot", session::Points{file, {{0.25, 0.5}, {0.75, 0.5}}}));
  const auto& content = last_message().content;
  // Two close-ups with a label each, then the text: 2 + 2 + 1 = 5. A render attached here would
  // shift these positions.
  ASSERT_EQ(content.size(), 5u);
  EXPECT_EQ(content[0].as<anthropic::types::TextBlock>()->text, "Close-up of point 1:");
  EXPECT_TRUE(log::as_image_ref(content[1]));
  EXPECT_EQ(content[2].as<anthropic::types::TextBlock>()->text, "Close-up of point 2:");
  EXPECT_TRUE(contains(last_text(), "\n\nThe photographer marked 2 points on the render, numbered as they see them."));
  EXPECT_TRUE(contains(last_text(), "the close-ups are above:\nPoint 1 "));
  auto measured = entries_of<log::Entry::Measured>();
  ASSERT_EQ(measured.size(), 1u);
  EXPECT_TRUE(measured[0].pointed);
  EXPECT_EQ(measured[0].render, file);
  ASSERT_EQ(events_of<AgentEvent::Measured>().size(), 1u);
  EXPECT_TRUE(events_of<AgentEvent::Measured>()[0].pointed);
  EXPECT_EQ(lr.count("render.cached") + lr.count("render") + lr.count("render.exact") + lr.count("preview"), 0u)
      << "the render the model has is measured";

  struct Drop {
    const char* name;
    std::function<void()> before;
    std::string file;
    lines::PointsDropped why;
  };
  // The order matters: the crop set by the second row stays in the fake's settings, so a row that
  // needs the first framing has to come before it.
  const std::vector<Drop> drops = {
      {"unknown image", [] {}, "images/0999.jpg", {lines::PointsDropped::ImageTooOld{}}},
      {"crop changed since", [&] { lr.settings["CropLeft"] = 0.1; lr.settings["HasCrop"] = true; }, file,
       {lines::PointsDropped::FramingChanged{}}},
  };
  for (const auto& d : drops) {
    SCOPED_TRACE(d.name);
    events.clear();
    d.before();
    ASSERT_TRUE(say("here", session::Points{d.file, {{0.5, 0.5}}}));
    // The same reason goes to three places: the event, the text for the model and a Shown entry in
    // the log. The 1 is the number of points dropped.
    const lines::Note note{lines::Note::PointsDropped{1, d.why}};
    auto noted = events_of<AgentEvent::Noted>();
    ASSERT_EQ(noted.size(), 1u);
    EXPECT_EQ(noted[0].note, note);
    EXPECT_TRUE(contains(last_text(), fmt::format("\n\nThe photographer had marked 1 point on an earlier render, but "
                                                  "they were dropped because {}; they were told.",
                                                  d.why.english())));
    const auto shown = entries_of<log::Entry::Shown>();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().note, note);
  }

  // An empty list is dropped without a word.
  events.clear();
  // The crop is still changed here, so a list with points in it would be dropped and told; with no
  // points there is nothing to tell.
  ASSERT_TRUE(say("nothing", session::Points{file, {}}));
  EXPECT_FALSE(contains(last_text(), "marked"));
  EXPECT_TRUE(events_of<AgentEvent::Noted>().empty());
}

TEST(SearchLine, DateOnlyWhereTheLineCountsPhotos) {
  using S = search::SearchStatus;
  using search::Activity;
  using search::PauseReason;
  struct Case {
    const char* name;
    S status;
    bool dated;
  };
  // Figures in the status do not settle it: the rows paused for a plan or a purchase carry 10 and
  // 20 like the battery row, yet their lines get no date.
  const std::vector<Case> cases = {
      {"off", S{S::Off{}}, false},
      {"not signed in", S{S::NotSignedIn{10, 20}}, true},
      {"restart needed", S{S::RestartNeeded{}}, false},
      {"not read", S{S::NotRead{}}, false},
      {"indexing", S{S::On{Activity{Activity::Indexing}, 0, 0, 10, 20}}, true},
      {"paused on battery", S{S::On{Activity::paused(PauseReason::OnBattery), 0, 0, 10, 20}}, true},
      {"paused: needs a plan", S{S::On{Activity::paused(PauseReason::NeedsPlan), 0, 0, 10, 20}}, false},
      {"paused: needs a purchase", S{S::On{Activity::paused(PauseReason::NeedsPurchase), 0, 0, 10, 20}}, false},
      {"updating", S{S::Updating{}}, false},
      {"stopped", S{S::Stopped{}}, false},
  };
  tandel_testing::FakePhotoSearch fake;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake.status_answer = c.status;
    const auto line = session::search_line(fake, "2026-12-16");
    EXPECT_TRUE(line.starts_with(c.status.context_line()));
    EXPECT_EQ(line.ends_with(". Today's date (UTC): 2026-12-16"), c.dated) << line;
    EXPECT_EQ(session::search_line(fake, std::nullopt), c.status.context_line()) << "no date known: no date";
  }
}

TEST_F(Message, SearchLineBeforeTheWords) {
  // Shared with the agent, so the expected line is read from the same object that the session
  // asks.
  auto fake = std::make_shared<tandel_testing::FakePhotoSearch>();
  fake->status_answer = search::SearchStatus{search::SearchStatus::Off{}};
  agent->search = fake;
  ASSERT_TRUE(say("find my kites"));
  EXPECT_TRUE(contains(last_text(), "\n\n" + fake->status_answer.context_line() + "\n\nThe photographer says:\nfind my kites"));
}

TEST_F(Message, SaveFailureIsTold) {
  // The log file cannot be written: saving pauses and the message tells it.
  const auto path = agent->log.folder().value() / "log.jsonl";
  std::filesystem::remove(path);
  // A directory under the log file's name makes writing to that path fail.
  std::filesystem::create_directory(path);
  agent->log.set_reporter([](std::string_view, std::string_view, std::optional<int>) {});
  // A failed save is not a failed message: say still returns true, and one note tells of the
  // pause.
  ASSERT_TRUE(say("hi"));
  ASSERT_TRUE(agent->log.paused());
  auto noted = events_of<AgentEvent::Noted>();
  ASSERT_EQ(noted.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<lines::Note::NotSaving>(noted[0].note.kind));
  EXPECT_EQ(entries_of<log::Entry::Message>().size(), 1u) << "the entries are kept while saving pauses";
}

}  // namespace
}  // namespace session_tests
