// Pictures of the photo: the crop's frame, out-of-date and blank previews,
// exact renders and their notes, and the render after a step.
#include <gtest/gtest.h>

#include "editor_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using tandel_core::bridge::BlankPreview;
using tandel_core::bridge::BridgeError;
using tandel_core::editor::Editor;
using tandel_core::editor::EditorError;
namespace notes = tandel_core::editor::notes;

// Renders have a long side of 120 px, so the sizes in the expected messages follow from the shape
// the fake is given: 5:4 comes out as 120x96 and 1:1 as 120x120.
struct Pictures : editor_tests::EditorTest {
  void SetUp() override {
    EditorTest::SetUp();
    editor->render_side = 120;
  }
};

// The comparison allows for whole-pixel rounding. A 6000x4000 crop at 1568 px wide should be
// 1045.33 px high, so 1045 passes, while 1100 is a ratio of about 1.43 against 1.5 and fails.
TEST(EditorFrame, ShowsFrameByAspect) {
  tandel_core::bridge::Render r;
  r.source = tandel_core::bridge::ExportSource{};
  r.width = 1568;
  r.height = 1045;
  EXPECT_TRUE(tandel_core::editor::shows_frame(r, 6000, 4000));
  r.height = 1100;
  EXPECT_FALSE(tandel_core::editor::shows_frame(r, 6000, 4000));
  // A preview delivered at Lightroom's own size is judged by that size.
  r.source = tandel_core::bridge::PreviewSource{5998, 4002, true};
  // The height is still the 1100 that failed above, so passing here proves that the delivered size
  // is ignored. Two pixels off on both sides is tolerated; ten off on the long side, below, is
  // not.
  EXPECT_TRUE(tandel_core::editor::shows_frame(r, 6000, 4000));
  r.source = tandel_core::bridge::PreviewSource{5990, 4000, true};
  EXPECT_FALSE(tandel_core::editor::shows_frame(r, 6000, 4000));
}

// A preview of the wrong shape may just be late, so it is asked for again before the slower exact
// render is used. One render plus five retakes, 400 ms apart on the fake clock, makes six calls
// and two seconds of waiting.
TEST_F(Pictures, OutOfDatePreviewIsWaitedForThenRenderedExactlyWithOneNote) {
  lr.preview_shape = std::pair{5, 4};  // the old crop
  auto m = fresh_model();
  auto first = editor->render_framed(m);
  ASSERT_TRUE(first) << first.error().display();
  EXPECT_EQ(clock->sleeps, std::vector<std::chrono::milliseconds>(5, 400ms));
  EXPECT_EQ(lr.count("render"), 6u);
  EXPECT_EQ(lr.count("render.exact"), 1u);
  EXPECT_EQ(editor->notes, (std::vector<std::string>{std::string(notes::STALE)}));

  // The finding is remembered: the second call still tries the preview once, in case it has caught
  // up, but goes straight to the exact render without sleeping.
  clock->sleeps.clear();
  lr.calls.clear();
  ASSERT_TRUE(editor->render_framed(m));
  EXPECT_TRUE(clock->sleeps.empty());
  EXPECT_EQ(lr.calls, (std::vector<std::string>{"render", "render.exact"}));

  // A preview of the right shape clears the finding. The note has its own memory, so going out of
  // date again below does not repeat it.
  lr.preview_shape.reset();  // Lightroom caught up
  ASSERT_TRUE(editor->render_framed(m));
  EXPECT_FALSE(editor->preview_unreliable());
  lr.preview_shape = std::pair{5, 4};
  ASSERT_TRUE(editor->render_framed(m));
  EXPECT_EQ(editor->notes.size(), 1u) << "the note is given once per chat";
}

// Three ways the fallback can fail, with different advice: the photo's AI settings need an update,
// the export itself fails, or the export succeeds with the wrong shape. All of them must end in an
// error, never in the 5:4 picture being returned.
TEST_F(Pictures, ExactRenderFailures) {
  lr.preview_shape = std::pair{5, 4};
  auto m = fresh_model();
  lr.fail("render.exact", BridgeError::make("AI_UPDATE_PENDING", "x"));
  auto pending = editor->render_framed(m);
  ASSERT_FALSE(pending);
  ASSERT_TRUE(pending.error().is<EditorError::StaleRender>());
  EXPECT_NE(pending.error().display().find("the spinning arrows at the end of Develop's tool strip"), std::string::npos);
  EXPECT_TRUE(pending.error().display().starts_with(
      "Lightroom's image of this photo is out of date (120x96, not the shape of the photo's crop, 6000x4000 px)"));

  lr.fail("render.exact", BridgeError::make("INTERNAL", "export failed"));
  auto failed = editor->render_framed(m);
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().display().find(", and an exact render failed (INTERNAL: export failed). Select another"),
            std::string::npos);

  // The exact render gets through this time but is held to the same shape check. At this side a
  // 6000x4000 crop would be 120x80, so 120x120 is refused.
  lr.exact_shape = std::pair{1, 1};
  auto square = editor->render_framed(m);
  ASSERT_FALSE(square);
  EXPECT_EQ(square.error().display(),
            "Lightroom renders this photo 120x120, not the shape of its crop (6000x4000 px), even exactly; the photo is "
            "not shown to Parvel in a frame it does not have");
}

TEST_F(Pictures, NoDimensionsMeansNoShapeCheck) {
  lr.info.dimensions.reset();
  // The editor works from the photo information it last read, so the fake's missing dimensions
  // count only after this read.
  ASSERT_TRUE(editor->read());
  // This shape causes waiting and an export in the other tests. With no crop size to compare it
  // with, the first preview is accepted.
  lr.preview_shape = std::pair{5, 4};
  auto m = fresh_model();
  ASSERT_TRUE(editor->render_framed(m));
  EXPECT_EQ(lr.calls, (std::vector<std::string>{"render"}));
}

// A picture for a message is optional, so an out-of-date or absent preview comes back as a
// successful result holding Stale or Missing with a note, where render_framed would export or
// fail.
TEST_F(Pictures, MessagePictureNeverExports) {
  lr.preview_shape = std::pair{5, 4};
  auto m = fresh_model();
  auto stale = editor->render_for_message(m);
  ASSERT_TRUE(stale);
  ASSERT_TRUE(std::holds_alternative<tandel_core::editor::Stale>(*stale));
  EXPECT_EQ(lr.count("render.exact"), 0u);
  EXPECT_TRUE(std::get<tandel_core::editor::Stale>(*stale).note.starts_with(
      "The render above is Lightroom's preview of the photo, which is out of date: it is 120x96, not the shape"));

  clock->sleeps.clear();
  ASSERT_TRUE(std::holds_alternative<tandel_core::editor::Stale>(*editor->render_for_message(m)));
  EXPECT_TRUE(clock->sleeps.empty()) << "no waiting once the preview is known out of date";

  // Having no preview is not an error here either: the result is still a success, and its note
  // stands in for the picture.
  lr.fail("render.cached", BridgeError::make("NO_PREVIEW", "none"));
  auto missing = editor->render_for_message(m);
  ASSERT_TRUE(missing);
  ASSERT_TRUE(std::holds_alternative<tandel_core::editor::Missing>(*missing));
  EXPECT_EQ(std::get<tandel_core::editor::Missing>(*missing).note, notes::NO_PICTURE);
}

// After a step, a picture equal to the one before may mean that the preview lags behind or that
// the step shows no difference. Retakes tell these apart: three of them, 500 ms apart, before the
// result is called unchanged.
TEST_F(Pictures, AfterStepRetakesOnlyPreviews) {
  auto m = fresh_model();
  auto before = editor->render_framed(m);
  ASSERT_TRUE(before);
  auto same = editor->render_after_step(m, before->first);
  ASSERT_TRUE(same);
  EXPECT_TRUE(same->unchanged);
  EXPECT_EQ(clock->sleeps, std::vector<std::chrono::milliseconds>(3, 500ms));

  clock->sleeps.clear();
  // The fake's picture depends on its settings, so the first take already differs and there is
  // nothing to wait for.
  lr.settings["Exposure2012"] = 1.5;
  auto changed = editor->render_after_step(m, before->first);
  ASSERT_TRUE(changed);
  EXPECT_FALSE(changed->unchanged);
  EXPECT_TRUE(clock->sleeps.empty());

  // From an export: no waiting.
  lr.settings["Exposure2012"] = 0.0;
  // Exposure is back at 0 before this export, so the one taken inside render_after_step can equal
  // it and count as unchanged.
  auto exact = lr.render_exact({}, 120);
  lr.preview_shape = std::pair{5, 4};
  ASSERT_TRUE(editor->render_framed(m));  // marks the preview out of date
  // Finding the preview out of date slept as well; those waits must go, or the check below would
  // count them.
  clock->sleeps.clear();
  auto from_export = editor->render_after_step(m, *exact);
  ASSERT_TRUE(from_export);
  EXPECT_TRUE(from_export->unchanged);
  EXPECT_TRUE(clock->sleeps.empty());
}

// A blank preview leads to a tentative or a firm finding. Unconfirmed is tentative and is lifted
// once the photo proves to be white.
TEST_F(Pictures, BlankFindings) {
  auto m = fresh_model();
  lr.blank = BlankPreview::Unconfirmed;
  ASSERT_TRUE(editor->render());
  EXPECT_TRUE(editor->preview_unreliable());
  lr.blank = BlankPreview::PhotoWhite;
  ASSERT_TRUE(editor->render());
  EXPECT_FALSE(editor->preview_unreliable()) << "a white photo clears a tentative finding";

  lr.blank = BlankPreview::PreviewBroken;
  ASSERT_TRUE(editor->render());
  EXPECT_EQ(editor->notes, (std::vector<std::string>{std::string(notes::BLANK)}));
  // After PreviewBroken the finding is firm: the same PhotoWhite that cleared the tentative one
  // leaves the preview unreliable, and a second broken preview adds no second note.
  lr.blank = BlankPreview::PhotoWhite;
  ASSERT_TRUE(editor->render());
  EXPECT_TRUE(editor->preview_unreliable());
  lr.blank = BlankPreview::PreviewBroken;
  ASSERT_TRUE(editor->render());
  EXPECT_EQ(editor->notes.size(), 1u);
}

// The order of the calls matters: the quick preview is tried first, and the export runs because
// that failed.
TEST_F(Pictures, ToolPictureFallsBackToAnExactRender) {
  lr.calls.clear();
  lr.fail("preview", BridgeError::make("NO_PREVIEW", "none"));
  auto r = editor->tool_picture();
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ(lr.calls, (std::vector<std::string>{"preview", "render.exact"}));
  lr.info.original_available = false;
  // This read is what tells the editor that the original is missing. The tool picture is then
  // refused from that knowledge, before the fake gets a single call.
  ASSERT_TRUE(editor->read().error().is<EditorError::OriginalMissing>());
  lr.calls.clear();
  EXPECT_TRUE(editor->tool_picture().error().is<EditorError::OriginalMissing>());
  EXPECT_TRUE(lr.calls.empty());
}

}  // namespace
