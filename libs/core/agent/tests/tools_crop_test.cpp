// The crop tool's words and overlay files.
#include <gtest/gtest.h>

#include <filesystem>

#include "tools_test_kit.hpp"

namespace {

using namespace session_tests;
using namespace tool_tests;
namespace crop = tandel_core::crop;

// Builds by hand the outcome that a crop hands to the wording, so the sentences can be checked
// without an agent. scale keeps its default here, and the shrink test below counts on that default
// meaning that nothing was shrunk.
tandel_core::editor::CropOutcome crop_outcome(crop::CropRect keys, double turned, bool full_image) {
  tandel_core::editor::CropOutcome outcome;
  // The angle asked for goes into requested and the angle key into placed, so a case can set them
  // apart, such as a key of -0.001 beside a turn of 0.
  outcome.requested = crop::CropRect{0.1, 0.2, 0.9, 0.8, turned};
  outcome.placed = crop::PlacedCrop{keys, crop::Size{3000, 2000}};
  outcome.previous = crop::FULL_FRAME;
  outcome.full_image = full_image;
  return outcome;
}

TEST(CropWords, AnglesAndLightroomKeysNeverReadAsNegativeZero) {
  struct Case {
    std::string name;
    double key_angle;
    double turned;
    bool full_image;
    std::string angle_part;  // empty: none expected
    std::string keys_end;
  };
  const Case cases[] = {
      {"key 1.5 shows the slider negated", 1.5, 1.5, false, ", turned 1.5\u00b0",
       "angle 1.50 (its Angle slider shows -1.50)"},
      {"key 0 shows 0.00 on both", 0, 0, false, "", "angle 0.00 (its Angle slider shows 0.00)"},
      {"a tiny negative key rounds to an unsigned zero", -0.001, 0, false, "",
       "angle 0.00 (its Angle slider shows 0.00)"},
      {"whole-image frame words the angle as absolute", 2, 2, true, ", at an angle of 2.0\u00b0",
       "angle 2.00 (its Angle slider shows -2.00)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto words = session::crop_words(crop_outcome({0.1, 0.2, 0.9, 0.8, c.key_angle}, c.turned, c.full_image));
    EXPECT_TRUE(words.starts_with("3000x2000 px (3:2), left 0.100 top 0.200 right 0.900 bottom 0.800 of the ")) << words;
    EXPECT_TRUE(words.ends_with(c.keys_end)) << words;
    // A signed zero can arise in two ways: negating a key of 0 gives -0.0, and -0.001 keeps its
    // sign when it is rounded to two decimals. Either would print as -0.00 in front of the model.
    EXPECT_EQ(contains(words, "-0.00"), false) << words;
    if (c.angle_part.empty())
      EXPECT_FALSE(contains(words, "\u00b0")) << words;
    else
      EXPECT_TRUE(contains(words, c.angle_part)) << words;
  }
}

TEST(CropWords, ShrinkIsToldAfterTheAngleOnlyWhenTheRequestWasShrunk) {
  constexpr std::string_view shrunk = "; turned as asked it would have reached past the edge of the photo, so it was "
                                      "shrunk about its centre to ";
  auto outcome = crop_outcome({0.1, 0.2, 0.9, 0.8, 3}, 3, false);
  EXPECT_FALSE(contains(session::crop_words(outcome), "shrunk")) << session::crop_words(outcome);

  // 0.87349 is 87.349 %, which must read 87.3 % at one decimal. The expected text below runs from
  // the angle through the clause into the keys as one string, so a change in their order fails
  // too.
  outcome.scale = 0.87349;
  const auto words = session::crop_words(outcome);
  const std::string clause = std::string(shrunk) + "87.3 % of the width and height asked for; Lightroom's crop keys: ";
  EXPECT_TRUE(contains(words, ", turned 3.0\u00b0" + clause)) << words;
}

TEST(CropOverlayFile, KeepsLettersDigitsUnderscoresAndHyphens) {
  struct Case {
    std::string id;
    std::string file;
  };
  const Case cases[] = {
      {"toolu_01/ab.c", "crops/toolu_01abc.jpg"},
      {"toolu_01A-b_9", "crops/toolu_01A-b_9.jpg"},
      {"../../etc/x", "crops/etcx.jpg"},
      {"caf\u00e9 1", "crops/caf1.jpg"},
  };
  // Characters outside the kept set are dropped, not replaced: toolu_01/ab.c loses its slash and
  // dot and becomes toolu_01abc, and the dots and slashes of ../../etc/x go, so no step out of the
  // crops folder is left in the name.
  for (const auto& c : cases) EXPECT_EQ(session::crop_overlay_file(c.id), c.file) << c.id;
}

class CropTool : public SessionTest {
 protected:
  // Runs the crop tool from the JSON a model would send. The id is passed separately because the
  // overlay file is named after it. std::get throws if the parsed call is not a crop, so a wrong
  // input stops the test here.
  session::ToolAnswer crop_call(std::string_view id, std::string_view input) {
    auto call = parsed_call("crop", input);
    return agent->run_crop(id, std::get<tools::ToolCall::Crop>(call.kind), sink(), turn);
  }
};

TEST_F(CropTool, ProposalOverlayIsWrittenUnderTheIdItIsLookedUpBy) {
  for (std::string id : {"toolu_01_x-y", "toolu-02_Z"}) {
    SCOPED_TRACE(id);
    // Both ids run on one fixture, so without this the second pass would find two CropProposed
    // events where exactly one is expected.
    events.clear();
    auto answer = crop_call(
        id, R"({"action":"propose","frame":"render","left":0.1,"top":0.1,"right":0.9,"bottom":0.9,"reason":"tighter"})");
    ASSERT_FALSE(answer.failed) << answer_words(answer);
    EXPECT_TRUE(answer_words(answer).starts_with("Shown to the photographer as a proposal, not applied: ")) << answer_words(answer);
    EXPECT_FALSE(contains(answer_words(answer), "could not be written"));
    ASSERT_TRUE(agent->log.folder());
    // The path is built with the same function that the wording tests pin, which ties the file on
    // disk to the name a reader works out from the id alone.
    const auto file = *agent->log.folder() / session::crop_overlay_file(id);
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    const auto proposed = events_of<AgentEvent::CropProposed>();
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(proposed[0].reason, "tighter");
    EXPECT_FALSE(proposed[0].full_image);
    ASSERT_TRUE(proposed[0].overlay);
    EXPECT_EQ(std::filesystem::path(*proposed[0].overlay).filename(), file.filename());
  }
  // turn is shared by both passes, so this covers the two proposals together: showing a crop must
  // not count as an edit.
  EXPECT_EQ(turn.edits_applied, 0u);
}

TEST_F(CropTool, AppliedCropIsReportedWithItsWordsAndRender) {
  auto answer =
      crop_call("toolu_9", R"({"action":"apply","frame":"render","left":0.1,"top":0.1,"right":0.9,"bottom":0.9})");
  ASSERT_FALSE(answer.failed) << answer_words(answer);
  const auto text = answer_words(answer);
  EXPECT_TRUE(text.starts_with("Cropped: ")) << text;
  EXPECT_TRUE(contains(text, "(its Angle slider shows 0.00).\n\nApplied as the History step \"")) << text;
  EXPECT_EQ(turn.edits_applied, 1u);
}

TEST_F(CropTool, ProposalPastTheEdgeSaysHowMuchItWasShrunk) {
  struct Case {
    std::string_view input;
    bool shrinks;
  };
  // The whole frame turned by 10 degrees pushes its corners off the photo, so it has to shrink.
  // The second frame leaves 30 % free on every side and can turn by 5 degrees within the photo.
  const Case cases[] = {
      {R"({"action":"propose","frame":"full","left":0,"top":0,"right":1,"bottom":1,"angle":10})", true},
      {R"({"action":"propose","frame":"full","left":0.3,"top":0.3,"right":0.7,"bottom":0.7,"angle":5})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    auto answer = crop_call("toolu_s", c.input);
    ASSERT_FALSE(answer.failed) << answer_words(answer);
    const auto text = answer_words(answer);
    const auto at = text.find("; turned as asked it would have reached past the edge of the photo, so it was shrunk "
                              "about its centre to ");
    EXPECT_EQ(at != std::string::npos, c.shrinks) << text;
    if (at == std::string::npos) continue;
    const auto tail = text.substr(at);
    // pct is the position of the space before the percent sign, so the number ends at pct - 1 and
    // begins after the previous space. With that space at 100 and pct at 105, four characters from
    // 101 are taken, as in 87.3.
    const auto pct = tail.find(" % of the width and height asked for; ");
    ASSERT_NE(pct, std::string::npos) << text;
    // A real shrink: somewhere under 100 %, to one decimal.
    const auto number = tail.substr(tail.rfind(' ', pct - 1) + 1, pct - tail.rfind(' ', pct - 1) - 1);
    ASSERT_EQ(number.size() - number.find('.'), 2u) << number;
    EXPECT_LT(std::stod(number), 100.0) << number;
    EXPECT_GT(std::stod(number), 5.0) << number;
  }
  EXPECT_EQ(turn.edits_applied, 0u);
}

TEST_F(CropTool, RefusedResetSaysItWasNotApplied) {
  auto answer = crop_call("toolu_r", R"({"action":"reset"})");
  EXPECT_TRUE(answer.failed);
  EXPECT_TRUE(answer_words(answer).starts_with("The crop was not applied: ")) << answer_words(answer);
  // The start and the end are pinned and the reason between them is left open, so the refusal can
  // be reworded without touching this test.
  EXPECT_TRUE(answer_words(answer).ends_with(". Nothing changed. Correct it and try again.")) << answer_words(answer);
}

TEST_F(CropTool, WholeImageOfAnUncroppedPhoto) {
  auto answer = crop_call("toolu_f", R"({"action":"full_image"})");
  ASSERT_FALSE(answer.failed) << answer_words(answer);
  EXPECT_TRUE(contains(answer_words(answer),
                       "The photo is not cropped, so this is the picture as the latest render shows it."))
      << answer_words(answer);
  const auto proposed = events_of<AgentEvent::CropProposed>();
  ASSERT_EQ(proposed.size(), 1u);
  // Even with no crop to lift, the whole image goes out as a CropProposed event, and full_image is
  // what tells it from a real proposal.
  EXPECT_TRUE(proposed[0].full_image);
  EXPECT_TRUE(std::filesystem::exists(*agent->log.folder() / session::crop_overlay_file("toolu_f")));
}

}  // namespace
