// Measuring a render of the photo: which render is read, the note when a fresh
// one was made, the measure tool's answer, and close-up views.
#include <gtest/gtest.h>

#include "session_fixture.hpp"

namespace session_tests {
namespace {

using tandel_core::bridge::BridgeError;
using tandel_core::measure::Spot;
using Measuring = SessionTest;

// Closes the note when the framing changed, since a spot is placed by its share of the picture and
// a new crop puts it on other content.
constexpr std::string_view positions = ": the positions now fall on the fresh render, so check the close-ups";

// Adds up the bridge commands that yield a picture, so a test need not know which of them a
// measurement used. open clears the fake's calls, which starts the counts again for each session.
std::size_t renders(const tandel_testing::FakeBridge& lr) {
  return lr.count("render.cached") + lr.count("render") + lr.count("render.exact") + lr.count("preview");
}

// The session has no render yet, so the first call makes one and keeps it as seen. The second
// finds the settings unchanged and reads that same render, which is why it has neither a note nor
// an image to give.
TEST_F(Measuring, TwiceWithoutAnEditRendersOnce) {
  const std::vector<Spot> spots{{"sky", 0.5, 0.2, 0}};
  auto first = agent->measure_now(spots, false, sink(), turn);
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(first->note, "Measured a fresh render of the photo, attached below.");
  ASSERT_TRUE(first->image);
  const auto rendered = renders(lr);
  EXPECT_EQ(rendered, 1u);
  EXPECT_EQ(agent->seen->label, "attached to a measurement");

  auto second = agent->measure_now(spots, false, sink(), turn);
  ASSERT_TRUE(second) << second.error();
  EXPECT_EQ(renders(lr), rendered);
  EXPECT_FALSE(second->note);
  EXPECT_FALSE(second->image);

  // Both measured the same render, and both say so.
  auto measured = entries_of<log::Entry::Measured>();
  ASSERT_EQ(measured.size(), 2u);
  // The answer holds one optional block while image_files reads a span, so the block is passed as
  // a span of one.
  const auto fresh_file = log::image_files(std::span(&*first->image, 1)).at(0);
  EXPECT_EQ(measured[0].render, fresh_file);
  EXPECT_EQ(measured[1].render, fresh_file);
  EXPECT_EQ(events_of<AgentEvent::Measured>().at(0).render, fresh_file);
  EXPECT_EQ(measured[0].spots.at(0).closeup, first->measurements.at(0).closeup);
  EXPECT_EQ(progress_count<session::Progress::RenderingToMeasure>(), 1u);
}

TEST_F(Measuring, FreshRenderNotes) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, Value>> changes;
    std::string note;
  };
  // Five changed keys are named and the rest counted: seven keys give five names and "2 more".
  const std::vector<Case> cases = {
      {"one key", {{"Exposure2012", 0.3}},
       "The photo changed since the latest render you were given (Exposure2012), so this measured a fresh render of "
       "it, attached below."},
      {"a crop", {{"CropLeft", 0.1}, {"HasCrop", true}},
       "The photo changed since the latest render you were given (CropLeft, HasCrop), so this measured a fresh render "
       "of it, attached below. Its framing changed too (crop, transform or orientation)" +
           std::string(positions)},
      {"seven keys",
       {{"Blacks2012", 1}, {"Clarity2012", 1}, {"Contrast2012", 1}, {"Dehaze", 1}, {"Exposure2012", 0.1},
        {"Highlights2012", 1}, {"Shadows2012", 1}},
       "The photo changed since the latest render you were given (Blacks2012, Clarity2012, Contrast2012, Dehaze, "
       "Exposure2012 and 2 more), so this measured a fresh render of it, attached below."},
  };
  // Each row starts from these settings, so its note lists the row's own keys and none left over
  // from the row before.
  const Value original = lr.settings;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lr.settings = original;
    open();
    // The message gives the model a render to compare with; without it the note would read as in
    // the test above, with no list of changes.
    ASSERT_TRUE(say("hi"));
    // Written straight into the fake, as an edit by hand in Lightroom would be, so the session
    // learns of it by reading the settings again.
    for (const auto& [k, v] : c.changes) lr.settings[k] = v;
    auto m = agent->measure_now(std::vector<Spot>{{"a", 0.5, 0.5, 0}}, false, sink(), turn);
    ASSERT_TRUE(m) << m.error();
    EXPECT_EQ(m->note, c.note);
  }
}

TEST_F(Measuring, FreshRenderIsNamedWhenTheSettingsCannotBeRead) {
  ASSERT_TRUE(say("hi"));
  const auto message_file = last_images().at(0);
  // With the settings unreadable the session cannot tell whether the seen render still holds, so
  // it measures a fresh one. The log entry and the event must name that file, or the readings
  // would be tied to the wrong picture.
  lr.fail("develop.get", BridgeError::make("INTERNAL", "boom"));
  auto m = agent->measure_now(std::vector<Spot>{{"a", 0.5, 0.5, 0}}, false, sink(), turn);
  ASSERT_TRUE(m) << m.error();
  ASSERT_TRUE(m->image);
  const auto fresh_file = log::image_files(std::span(&*m->image, 1)).at(0);
  EXPECT_NE(fresh_file, message_file);
  EXPECT_EQ(entries_of<log::Entry::Measured>().at(0).render, fresh_file);
  EXPECT_EQ(events_of<AgentEvent::Measured>().at(0).render, fresh_file);
  EXPECT_EQ(agent->seen->label, "sent with an earlier message") << "unread settings: the seen render stays";
}

TEST_F(Measuring, FailedFreshRender) {
  auto none = agent->measure_now(std::vector<Spot>{{"a", 0.5, 0.5, 0}}, false, sink(), turn);
  ASSERT_TRUE(none);  // no render yet: one is made
  // A new session has no render, so the failure below finds nothing older to fall back on.
  open();
  lr.fail("preview", BridgeError::make("INTERNAL", "boom"));
  auto failed = agent->measure_now(std::vector<Spot>{{"a", 0.5, 0.5, 0}}, false, sink(), turn);
  ASSERT_FALSE(failed);
  EXPECT_TRUE(failed.error().starts_with("there is no render to measure: ")) << failed.error();

  ASSERT_TRUE(say("hi"));
  // The change puts the message's render out of date. A fresh one is tried and fails, so the older
  // render is measured with a note that says so; no image comes along because the model already
  // has it.
  lr.settings["Exposure2012"] = 0.4;
  lr.fail("preview", BridgeError::make("INTERNAL", "boom"));
  auto older = agent->measure_now(std::vector<Spot>{{"a", 0.5, 0.5, 0}}, false, sink(), turn);
  ASSERT_TRUE(older) << older.error();
  // The reason in brackets comes from the failure, so the two ends of the note are compared and
  // not the whole.
  EXPECT_TRUE(older->note->starts_with("The photo may have changed since the latest render you were given, and no "
                                       "fresh render could be made without adding a step to the History ("));
  EXPECT_TRUE(older->note->ends_with("); this measured the render you have."));
  EXPECT_FALSE(older->image);
}

TEST_F(Measuring, RefusedSpots) {
  EXPECT_EQ(agent->measure_now({}, false, sink(), turn).error(), "give at least one spot");
  // Seven is one past the limit of six. Both refusals come before any work: no render is asked for
  // and nothing is logged.
  const std::vector<Spot> seven(7, Spot{"a", 0.5, 0.5, 0});
  EXPECT_EQ(agent->measure_now(seven, false, sink(), turn).error(), "at most 6 spots per call");
  EXPECT_EQ(renders(lr), 0u);
  EXPECT_TRUE(entries_of<log::Entry::Measured>().empty());
}

TEST_F(Measuring, Blocks) {
  auto m = agent->measure_now(std::vector<Spot>{{"sky", 0.5, 0.2, 0}, {"skin", 0.4, 0.6, 0.02}}, false, sink(), turn);
  ASSERT_TRUE(m) << m.error();
  auto blocks = m->blocks();
  // One text block, two for the fresh render with its label, and two for each of the two spots: 1
  // + 2 + 4 = 7.
  ASSERT_EQ(blocks.size(), 7u);
  // as gives null for another kind of block, so this is called for the positions that hold text:
  // 0, 1, 3 and 5.
  const auto text = [&](std::size_t i) { return blocks[i].as<anthropic::types::TextBlock>()->text; };
  EXPECT_EQ(text(0), fmt::format("Measured a fresh render of the photo, attached below.\nColour readings on the {}x{} "
                                 "render, each patch averaged in linear light. Lab is D50 (as Lightroom's Lab readout), "
                                 "sRGB is the render's 8-bit values, Lightroom R G B % is Lightroom's default readout "
                                 "in its working space:\n1. \"sky\" {}\n2. \"skin\" {}\nClose-ups follow, numbered as "
                                 "above, the patch outlined in white and black.",
                                 m->width, m->height, m->measurements[0].reading.describe(),
                                 m->measurements[1].reading.describe()));
  EXPECT_EQ(text(1), "The fresh render:");
  EXPECT_TRUE(log::as_image_ref(blocks[2]));
  EXPECT_EQ(text(3), "Close-up 1, \"sky\":");
  EXPECT_EQ(log::as_image_ref(blocks[4])->file, m->measurements[0].closeup);
  EXPECT_EQ(log::as_image_ref(blocks[4])->note, "close-up");
  EXPECT_EQ(text(5), "Close-up 2, \"skin\":");

  auto again = agent->measure_now(std::vector<Spot>{{"sky", 0.5, 0.2, 0}}, false, sink(), turn);
  ASSERT_TRUE(again);
  auto plain = again->blocks();
  // The spot is measured on the render already given, which leaves the readings and one labelled
  // close-up: 1 + 2 = 3.
  ASSERT_EQ(plain.size(), 3u) << "no note, no fresh render";
  EXPECT_TRUE(plain[0].as<anthropic::types::TextBlock>()->text.starts_with("Colour readings on the "));
}

TEST_F(Measuring, CloserViews) {
  // Hides the fixture's scripted model of the same name; this one is read from the editor.
  auto model = agent->editor.model();
  ASSERT_TRUE(model);
  const std::vector<tandel_core::detail::Region> regions{{"eye", 0.5, 0.5, 100}};
  auto views = agent->closer_views(*model, regions);
  ASSERT_TRUE(views) << views.error();
  ASSERT_EQ(views->lines.size(), 1u);
  ASSERT_EQ(views->views.size(), 1u);
  // Lines and views run in step, and their numbering starts at 1.
  EXPECT_EQ(views->lines[0], views->views[0].second.line(1));
  auto ref = log::as_image_ref(views->views[0].first);
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->note, "closer look: " + views->views[0].second.caption());

  lr.fail("full_size", BridgeError::make("INTERNAL", "boom"));
  auto failed = agent->closer_views(*model, regions);
  ASSERT_FALSE(failed);
  EXPECT_TRUE(contains(failed.error(), "boom")) << failed.error();
}

}  // namespace
}  // namespace session_tests
