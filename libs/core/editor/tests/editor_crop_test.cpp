// Crops through the editor: proposals, applied crops and their step names and
// changes, the crop reset with Constrain Crop, and frames Lightroom moved.
#include <gtest/gtest.h>

#include "editor_fixture.hpp"

namespace {

using tandel_core::crop::Aspect;
using tandel_core::crop::CropRect;
using tandel_core::editor::EditorError;
using Value = tandel_base::json::Value;

// The reset test compares this note word for word, so a change of wording in the editor must be
// made here too.
constexpr std::string_view CONSTRAIN_NOTE =
    "Constrain Crop was turned off so that Lightroom keeps this frame instead of cropping again by itself; if the "
    "frame reaches into blank edges left by a transform, they now show";

struct Crops : editor_tests::EditorTest {
  // Writes into the fake's store directly, past the editor, so it sets a starting frame without
  // adding an apply or a journal step.
  void set_crop(const CropRect& c) { lr.settings.update(tandel_core::editor::crop_settings(c)); }
  // Edges are fractions of the full image, so the tolerance is tiny in pixels: 1e-6 of a 6000 px
  // width is 0.006 px.
  static void expect_near(const CropRect& got, const CropRect& want) {
    EXPECT_NEAR(got.left, want.left, 1e-6);
    EXPECT_NEAR(got.top, want.top, 1e-6);
    EXPECT_NEAR(got.right, want.right, 1e-6);
    EXPECT_NEAR(got.bottom, want.bottom, 1e-6);
    EXPECT_NEAR(got.angle, want.angle, 1e-6);
  }
};

TEST_F(Crops, ProposalIsPlacedInTheFrameShownAndChangesNothing) {
  set_crop({0.1, 0.1, 0.9, 0.9, 0.0});
  const Value before = lr.settings;

  // The third argument says whether the request is measured on the full image, the fourth whether
  // to apply it. Here it is measured in the current crop, which is 0.8 wide and starts at 0.1: 0.1
  // + 0.25 * 0.8 = 0.3 and 0.1 + 0.75 * 0.8 = 0.7. On a 6000x4000 photo that 0.4 by 0.4 frame is
  // 2400x1600 px.
  auto shown = editor->crop({0.25, 0.25, 0.75, 0.75, 0}, Aspect{}, false, false);
  ASSERT_TRUE(shown) << shown.error().display();
  EXPECT_FALSE(shown->applied);
  EXPECT_FALSE(shown->full_image);
  expect_near(shown->requested, {0.25, 0.25, 0.75, 0.75, 0});
  expect_near(shown->placed.crop, {0.3, 0.3, 0.7, 0.7, 0});  // inside the current crop
  EXPECT_EQ(shown->placed.size, (tandel_core::crop::Size{2400, 1600}));
  expect_near(shown->previous, {0.1, 0.1, 0.9, 0.9, 0});
  // The change is relative to the crop being replaced: the left side loses (0.3 - 0.1) / 0.8 =
  // 0.25 of its width, and the area kept is (0.4 / 0.8) squared, also 0.25.
  EXPECT_NEAR(shown->change.left, 0.25, 1e-6);
  EXPECT_NEAR(shown->change.bottom, 0.25, 1e-6);
  EXPECT_NEAR(shown->change.kept, 0.25, 1e-6);

  auto full = editor->crop({0.25, 0.25, 0.75, 0.75, 0}, Aspect{}, true, false);
  ASSERT_TRUE(full) << full.error().display();
  EXPECT_TRUE(full->full_image);
  // The same numbers measured on the full image are taken as they stand, giving 0.5 * 6000 = 3000
  // by 0.5 * 4000 = 2000 px.
  expect_near(full->placed.crop, {0.25, 0.25, 0.75, 0.75, 0});
  EXPECT_EQ(full->placed.size, (tandel_core::crop::Size{3000, 2000}));

  EXPECT_EQ(lr.count("develop.apply"), 0u);
  EXPECT_TRUE(editor->journal.file.steps.empty());
  EXPECT_TRUE(tandel_base::json::equal(lr.settings, before));
}

TEST_F(Crops, AppliedCropIsOneJournaledStepNamedWithItsAngleOnlyWhenItTurns) {
  auto turned = editor->crop({0.2, 0.2, 0.8, 0.8, 2}, Aspect{}, true, true);
  ASSERT_TRUE(turned) << turned.error().display();
  ASSERT_TRUE(turned->applied);
  // The slider has the opposite sign to CropAngle, so an angle of 2 is named -2.0 in the step,
  // while the value sent stays 2.0.
  EXPECT_EQ(turned->applied->name, "Parvel: crop 3:2, angle -2.0\u00B0");
  ASSERT_EQ(lr.applied_settings.size(), 1u);
  const Value& sent = lr.applied_settings.front();
  // The five keys are the four edges and the angle.
  EXPECT_EQ(sent.size(), 5u) << "Constrain Crop is off: it is not sent";
  // The JSON type is checked as well as the value, because a whole number such as 2 could
  // otherwise go out as an integer unnoticed.
  EXPECT_TRUE(sent.at("CropAngle").is_number_float());
  EXPECT_DOUBLE_EQ(sent.at("CropAngle").get<double>(), 2.0);
  ASSERT_EQ(turned->applied->changes.size(), 1u);
  EXPECT_EQ(turned->applied->changes[0].subject, "Crop");
  EXPECT_EQ(turned->applied->changes[0].before, "6000x4000 px (3:2)");
  EXPECT_TRUE(turned->applied->changes[0].after.ends_with(", Angle slider -2.00"));
  EXPECT_TRUE(turned->applied->notes.empty());
  EXPECT_EQ(editor->journal.file.steps.size(), 1u);

  // The same angle again: a crop that does not turn the photo further names no angle.
  auto same = editor->crop({0.1, 0.1, 0.9, 0.9, 2}, Aspect{}, true, true);
  ASSERT_TRUE(same) << same.error().display();
  EXPECT_EQ(same->applied->name.find("angle"), std::string::npos) << same->applied->name;
  EXPECT_TRUE(same->applied->name.starts_with("Parvel: crop "));
  EXPECT_EQ(editor->journal.file.steps.size(), 2u);
}

TEST_F(Crops, TurnedRequestPastTheEdgeIsShrunkAboutItsCentreAndSaysBySoMuch) {
  // The whole image turned 10 degrees cannot stay inside it; the same frame unturned can.
  auto turned = editor->crop({0, 0, 1, 1, 10}, Aspect{}, true, false);
  ASSERT_TRUE(turned) << turned.error().display();
  EXPECT_GT(turned->scale, 0.05);
  EXPECT_LT(turned->scale, 1.0);
  expect_near(turned->requested, {0, 0, 1, 1, 10});  // as asked, before the shrink
  const auto& keys = turned->placed.crop;
  // Shrinking keeps the middle of the requested frame, here 0.5 in both directions, and reduces
  // both sides by the same factor, so the aspect ratio survives. The pixel check allows 1 px for
  // rounding.
  EXPECT_NEAR((keys.left + keys.right) / 2, 0.5, 1e-5);
  EXPECT_NEAR((keys.top + keys.bottom) / 2, 0.5, 1e-5);
  EXPECT_NEAR(turned->placed.size.width, 6000 * turned->scale, 1);
  EXPECT_NEAR(turned->placed.size.height, 4000 * turned->scale, 1);

  for (const CropRect& fits : {CropRect{0, 0, 1, 1, 0}, CropRect{0.3, 0.3, 0.7, 0.7, 5}}) {
    auto kept = editor->crop(fits, Aspect{}, true, false);
    ASSERT_TRUE(kept) << kept.error().display();
    // Exact equality is meant: a frame that already fits, turned or not, must pass through without
    // being shrunk even slightly.
    EXPECT_EQ(kept->scale, 1.0) << fits.angle;
  }

  // Applied, the step carries the shrunk frame and the outcome its scale.
  auto applied = editor->crop({0, 0, 1, 1, 10}, Aspect{}, true, true);
  ASSERT_TRUE(applied) << applied.error().display();
  // The proposal and the applied crop must agree, so what was shown beforehand is what Lightroom
  // receives.
  EXPECT_EQ(applied->scale, turned->scale);
  ASSERT_EQ(lr.applied_settings.size(), 1u);
  EXPECT_NEAR(lr.applied_settings.front().at("CropLeft").get<double>(), keys.left, 1e-9);
}

TEST_F(Crops, CropDescriptionShowsTheAngleSliderToHundredths) {
  struct Case {
    double angle;
    std::string_view part;  // empty: no angle part
  };
  // The sign is flipped and then rounded, so 1.256 gives -1.26. An angle of 0.004 rounds to 0.00
  // without a minus sign and is still mentioned, because it is not zero; an angle of exactly 0
  // leaves the part out.
  for (const Case& c : {Case{1.256, ", Angle slider -1.26"}, Case{0.004, ", Angle slider 0.00"},
                        Case{-0.5, ", Angle slider 0.50"}, Case{0, ""}}) {
    SCOPED_TRACE(c.angle);
    // Each reset leaves the photo uncropped, so the frame has to be set again for the next angle.
    set_crop({0.1, 0.1, 0.9, 0.9, c.angle});
    auto reset = editor->reset_crop();
    ASSERT_TRUE(reset) << reset.error().display();
    const auto& change = reset->applied->changes.at(0);
    const auto px = change.before.find(" px (");
    ASSERT_NE(px, std::string::npos) << change.before;
    // The size and ratio in front may differ with the angle, so the check skips past the bracket
    // that closes the ratio and compares what follows.
    const auto close = change.before.find(')', px);
    EXPECT_EQ(change.before.substr(close + 1), c.part);
    EXPECT_EQ(change.after, "6000x4000 px (3:2)");
    EXPECT_EQ(reset->applied->name, "Parvel: crop reset to the whole image");
  }
}

TEST_F(Crops, ResetOfAnUncroppedPhotoTurnsConstrainCropOffOrIsRefused) {
  // With Constrain Crop on, a photo that shows the whole image still has something to reset, so
  // this is a real step and not a refusal.
  lr.settings["CropConstrainToWarp"] = 1;
  auto reset = editor->reset_crop();
  ASSERT_TRUE(reset) << reset.error().display();
  ASSERT_TRUE(reset->applied);
  EXPECT_TRUE(reset->full_image);
  const Value want = *tandel_base::json::parse(
      R"({"CropLeft": 0.0, "CropTop": 0.0, "CropRight": 1.0, "CropBottom": 1.0, "CropAngle": 0.0,
          "CropConstrainToWarp": 0})");
  ASSERT_EQ(lr.applied_settings.size(), 1u);
  EXPECT_TRUE(tandel_base::json::equal(lr.applied_settings.front(), want)) << lr.applied_settings.front().dump();
  // The crop entry is listed although both its sides are the same; the actual difference is in the
  // second entry.
  EXPECT_EQ(reset->applied->changes,
            (std::vector<tandel_core::edit::Change>{{"Crop", "6000x4000 px (3:2)", "6000x4000 px (3:2)"},
                                                    {"Constrain Crop", "on", "off"}}));
  EXPECT_EQ(reset->applied->notes, (std::vector<std::string>{std::string(CONSTRAIN_NOTE)}));
  EXPECT_EQ(editor->journal.file.steps.size(), 1u);

  // Now uncropped with Constrain Crop off: nothing to reset.
  lr.calls.clear();
  // This relies on the state the first reset left behind. With the switch now off as well, an
  // apply would change nothing, so it is refused and no empty step is journaled.
  auto again = editor->reset_crop();
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().display(),
            tandel_core::editor::crop_problem("the photo is not cropped: it already shows the whole image").display());
  EXPECT_EQ(lr.count("develop.apply"), 0u);
  EXPECT_EQ(editor->journal.file.steps.size(), 1u);
}

TEST_F(Crops, RequestsThatCannotBeCropsSendNothing) {
  // The left edge at 0.8 lies to the right of the right edge at 0.2. Applying is asked for, so the
  // absence of an apply further down is due to the refusal.
  auto inverted = editor->crop({0.8, 0.2, 0.2, 0.8, 0}, Aspect{}, true, true);
  ASSERT_FALSE(inverted);
  EXPECT_TRUE(inverted.error().is<EditorError::Problems>());
  EXPECT_NE(inverted.error().display().find("crop"), std::string::npos);

  // Without the photo's dimensions a valid frame cannot be turned into pixels, so the request
  // fails with its own message before anything is sent.
  lr.info.dimensions.reset();
  auto unsized = editor->crop({0.2, 0.2, 0.8, 0.8, 0}, Aspect{}, true, true);
  ASSERT_FALSE(unsized);
  EXPECT_EQ(unsized.error().display(), "Lightroom did not report the photo's size");
  EXPECT_EQ(lr.count("develop.apply"), 0u);
  EXPECT_TRUE(editor->journal.file.steps.empty());
}

TEST_F(Crops, FrameLightroomMovedIsNotedWithWhatWasLost) {
  struct Case {
    std::string_view name;
    double left, top, right, bottom;  // what Lightroom adds to the frame sent
    std::string_view note;            // empty: none
  };
  // The tolerance lies between the first two rows. A shift of 0.0002 is 1.2 px, so 3600 px become
  // 3599, too little to be described as a cut. In the last row 0.05 of a frame 0.6 wide is 8.3 %,
  // shown as 8 %, and 0.55 * 6000 leaves 3300 px.
  const Case cases[] = {
      {"within the tolerance", 0.00005, 0.00005, -0.00005, -0.00005, ""},
      {"left moved a little", 0.0002, 0, 0, 0,
       "Lightroom did not keep the frame as sent: it moved it to left 0.2002 top 0.2000 right 0.8000 bottom 0.8000 "
       "angle 0.00 (3599x2400 px)"},
      {"left cut away", 0.05, 0, 0, 0,
       "Lightroom did not keep the frame as sent: it moved it to left 0.2500 top 0.2000 right 0.8000 bottom 0.8000 "
       "angle 0.00 (3300x2400 px, cutting away 8 % of the width on the left)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The offsets are added to the values sent, not to those stored, so the result does not depend
    // on the frame the photo had before.
    lr.on_apply = [&](Value& store, const Value& sent) {
      store["CropLeft"] = sent.at("CropLeft").get<double>() + c.left;
      store["CropTop"] = sent.at("CropTop").get<double>() + c.top;
      store["CropRight"] = sent.at("CropRight").get<double>() + c.right;
      store["CropBottom"] = sent.at("CropBottom").get<double>() + c.bottom;
    };
    auto done = editor->crop({0.2, 0.2, 0.8, 0.8, 0}, Aspect{}, true, true);
    ASSERT_TRUE(done) << done.error().display();
    std::vector<std::string> want;
    if (!c.note.empty()) want.emplace_back(c.note);
    EXPECT_EQ(done->applied->notes, want);
    // The hook refers to this round's row, so it is dropped before the round ends. Restoring the
    // whole image then gives the next row the same starting frame.
    lr.on_apply = nullptr;
    set_crop({0, 0, 1, 1, 0});
  }
}

}  // namespace
