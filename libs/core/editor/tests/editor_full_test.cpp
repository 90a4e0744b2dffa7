// The full-size image for close looks (sizes, unchanged bytes, blank white) and
// the whole-frame render with the temporary change Lightroom may keep.
#include <gtest/gtest.h>

#include "editor_fixture.hpp"
#include "tandel_core/colour.hpp"

namespace {

using namespace std::chrono_literals;
using tandel_core::bridge::BridgeError;
using tandel_core::editor::EditorError;
using Value = tandel_base::json::Value;
using Sleeps = std::vector<std::chrono::milliseconds>;

// Drives the editor's full_size() and full_frame() against the fake Lightroom `lr`: a test queues
// images or failures, calls the editor, then checks the result along with the fetches counted by
// lr and the waits recorded by the clock. full_size() takes a model and fetches again, a limited
// number of times, while the picture has the wrong size or is unchanged after a settings change.
// full_frame() previews the photo with its crop opened and puts the crop back if Lightroom kept
// that change. Further down, WholeFrame adds a stored, turned crop to the small photo set up here.
struct Full : editor_tests::EditorTest {
  void SetUp() override {
    // Set before the base set-up, so whatever that prepares starts from this size. A test that
    // alters lr.info later calls read() to make the editor take it up.
    lr.info.dimensions = tandel_core::photo::Size{300, 200};  // small full-size images keep the tests quick
    EditorTest::SetUp();
  }
  static std::vector<std::uint8_t> white(std::uint32_t w, std::uint32_t h) {
    tandel_core::RgbImage image;
    image.width = w;
    image.height = h;
    // Three bytes per pixel, so 300 * 200 * 3 = 180000 for the blank test. Widening w first keeps
    // the product out of 32-bit arithmetic.
    image.pixels = tandel_core::Pixels(static_cast<std::size_t>(w) * h * 3, 255);
    return *tandel_core::colour::encode(image);
  }
};

// Unchanged bytes are suspicious only when the settings moved since the last image. They can mean
// an old drawing, but also an edit that makes no visible difference, so after the last wait they
// are accepted and not refused.
TEST_F(Full, SameBytesAfterAChangeAreWaitedForThreeTimesThenHandedOut) {
  auto first = fresh_model();
  const auto old_image = lr.jpeg(300, 200);
  lr.full_sizes.push_back(old_image);
  auto got = editor->full_size(first);
  ASSERT_TRUE(got) << got.error().display();
  EXPECT_EQ(got->width, 300u);
  EXPECT_EQ(got->height, 200u);

  // The same settings: the same bytes are simply the right image.
  lr.full_sizes.push_back(old_image);
  ASSERT_TRUE(editor->full_size(first));
  EXPECT_TRUE(clock->sleeps.empty());

  lr.settings["Exposure2012"] = 1.0;
  auto changed = fresh_model();
  // One fetch and three repeats use up the four copies, with 3 * 500 ms of waiting between them.
  // The count of 4 leaves out the two fetches made above, because counting starts afresh with
  // fresh_model().
  for (int i = 0; i < 4; ++i) lr.full_sizes.push_back(old_image);
  ASSERT_TRUE(editor->full_size(changed));
  EXPECT_EQ(clock->sleeps, Sleeps(3, 500ms));
  EXPECT_EQ(lr.count("full_size"), 4u);

  // Lightroom redraws during the wait: one wait, then the new image.
  lr.settings["Exposure2012"] = 0.5;
  auto again = fresh_model();
  lr.full_sizes.push_back(old_image);
  // Made after Exposure2012 went to 0.5, so its bytes differ from old_image and the second fetch
  // ends the waiting.
  lr.full_sizes.push_back(lr.jpeg(300, 200));
  ASSERT_TRUE(editor->full_size(again));
  EXPECT_EQ(clock->sleeps, Sleeps(1, 500ms));
  EXPECT_EQ(lr.count("full_size"), 2u);
}

// A wrong size, unlike unchanged bytes, ends in a refusal: three fetches with two 400 ms waits
// between them, then an error that gives both sizes.
TEST_F(Full, WrongSizeIsFetchedThreeTimesThenRefused) {
  auto m = fresh_model();
  for (int i = 0; i < 3; ++i) lr.full_sizes.push_back(lr.jpeg(200, 100));
  auto stale = editor->full_size(m);
  ASSERT_FALSE(stale);
  EXPECT_EQ(stale.error().display(),
            "Lightroom's full-size image is still 200x100, not the photo's crop (300x200 px); it has not redrawn the "
            "photo yet");
  EXPECT_EQ(clock->sleeps, Sleeps(2, 400ms));
  EXPECT_EQ(lr.count("full_size"), 3u);

  clock->sleeps.clear();
  lr.full_sizes.push_back(lr.jpeg(200, 100));
  lr.full_sizes.push_back(lr.jpeg(302, 198));  // within two pixels
  auto caught_up = editor->full_size(m);
  ASSERT_TRUE(caught_up) << caught_up.error().display();
  // The result reports the size of the image received, not the expected 300. Both sides were off
  // by exactly two pixels: 302 against 300 and 198 against 200.
  EXPECT_EQ(caught_up->width, 302u);
  EXPECT_EQ(clock->sleeps, Sleeps(1, 400ms));
}

TEST_F(Full, BytesThatAreNoImageAndUnknownSizesFail) {
  auto m = fresh_model();
  lr.full_sizes.push_back({0x89, 'P', 'N', 'G'});
  auto png = editor->full_size(m);
  ASSERT_FALSE(png);
  EXPECT_EQ(png.error().display(), "the full-size image is not a JPEG");

  lr.fail("full_size", BridgeError::make("INTERNAL", "thumbnail failed"));
  auto failed = editor->full_size(m);
  ASSERT_FALSE(failed);
  EXPECT_TRUE(failed.error().is<EditorError::Bridge>());

  // The model m stays the same from here on while the outcome changes, so the expected size comes
  // from what read() last took from lr.info and not from the model.
  lr.info.dimensions.reset();
  ASSERT_TRUE(editor->read());
  auto unknown = editor->full_size(m);
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().display(), "the photo's size is not known, so its full size cannot be asked for");

  lr.info.cropped_dimensions = tandel_core::photo::Size{300, 200};
  ASSERT_TRUE(editor->read());
  lr.full_sizes.push_back(lr.jpeg(300, 200));
  EXPECT_TRUE(editor->full_size(m)) << "Lightroom's cropped size stands in";
}

TEST_F(Full, BlankWhiteImageMarksThePreviewUnreliableAndChecksTheDisk) {
  auto m = fresh_model();
  lr.low = tandel_core::disk::LowDisk{"Macintosh HD", 1'000'000};
  // The size is right, so it is the blank check that refuses this image.
  lr.full_sizes.push_back(white(300, 200));
  auto blank = editor->full_size(m);
  ASSERT_FALSE(blank);
  // Start and end are compared separately because the measured mean stands between them.
  EXPECT_TRUE(blank.error().display().starts_with("Lightroom's full-size image of the photo is blank white (luma mean"))
      << blank.error().display();
  EXPECT_TRUE(blank.error().display().ends_with(
      "): either the photo is that white or Lightroom's preview of it is wrong, so it cannot be looked at closely"));
  EXPECT_TRUE(editor->preview_unreliable());
  EXPECT_TRUE(editor->disk_checked);
  ASSERT_TRUE(editor->low_disk);
  EXPECT_EQ(editor->low_disk->drive, "Macintosh HD");
}

struct WholeFrame : Full {
  void SetUp() override {
    Full::SetUp();
    lr.settings.update(tandel_core::editor::crop_settings({0.1, 0.1, 0.9, 0.9, 2.0}));
    crop = lr.settings;
  }
  // Compares the five crop keys with the copy SetUp() took, so it holds both when the crop was
  // never changed and when it was put back.
  void expect_crop_kept() {
    for (const char* key : {"CropLeft", "CropTop", "CropRight", "CropBottom", "CropAngle"})
      EXPECT_TRUE(tandel_base::json::equal(lr.settings.at(key), crop.at(key))) << key;
  }
  Value crop;
};

TEST_F(WholeFrame, ChangeLightroomDidNotKeepLeavesNothingBehind) {
  auto frame = editor->full_frame();
  ASSERT_TRUE(frame) << frame.error().display();
  EXPECT_FALSE(frame->note);
  EXPECT_EQ(lr.count("develop.apply"), 0u);
  ASSERT_EQ(lr.previewed.size(), 1u);
  const Value whole = *tandel_base::json::parse(
      R"({"CropLeft": 0.0, "CropTop": 0.0, "CropRight": 1.0, "CropBottom": 1.0, "CropAngle": 0.0})");
  // The temporary settings hold these five keys and nothing else: they open the frame to the full
  // 0 to 1 and take out the turn of 2.0.
  EXPECT_TRUE(tandel_base::json::equal(lr.previewed.front(), whole)) << lr.previewed.front().dump();
  EXPECT_EQ(lr.previewed_names.front(), "Parvel: view of the whole image (no change)");

  EXPECT_EQ(frame->render.width, 96u);
  // The frame still describes the stored crop, although the render was made without it.
  EXPECT_EQ(frame->crop, (tandel_core::crop::CropRect{0.1, 0.1, 0.9, 0.9, 2.0}));
  EXPECT_EQ(frame->geometry.crop, frame->crop);
  EXPECT_EQ(frame->full_size, (tandel_core::crop::Size{300, 200}));
  EXPECT_EQ(frame->crop_size, tandel_core::crop::cropped_size(frame->crop, frame->geometry));
  EXPECT_EQ(frame->crop_on_full, frame->geometry.crop_on_full());
  // The first corner sits at the stored left of 0.1. The second lies lower than the first because
  // of the turn; in an unturned frame they would be level.
  EXPECT_DOUBLE_EQ(frame->crop_on_full[0].x, 0.1);
  EXPECT_GT(frame->crop_on_full[1].y, frame->crop_on_full[0].y) << "the frame is turned on the whole image";
  EXPECT_TRUE(editor->journal.file.steps.empty());
}

TEST_F(WholeFrame, KeptTurnedCropIsPutBackInOneStepOfItsOwn) {
  lr.preview_keeps = true;
  auto frame = editor->full_frame();
  ASSERT_TRUE(frame) << frame.error().display();
  ASSERT_EQ(lr.applied_names, (std::vector<std::string>{"Parvel: put the crop back"}));
  // The put-back sends the five crop keys alone, so no other setting is written.
  EXPECT_EQ(lr.applied_settings.front().size(), 5u);
  EXPECT_EQ(frame->note, "Lightroom kept the temporary change (CropAngle, CropBottom, CropLeft, CropRight, CropTop), "
                         "so it was put back as a step of its own");
  expect_crop_kept();
  EXPECT_EQ(frame->crop, (tandel_core::crop::CropRect{0.1, 0.1, 0.9, 0.9, 2.0}));
  EXPECT_TRUE(editor->journal.file.steps.empty()) << "the put-back step is not journaled";
}

// With the constraint on, the preview carries a sixth key that sets it to 0. A kept preview
// therefore changes that key too, and the put-back must bring back its 1 as well as the crop.
TEST_F(WholeFrame, ConstrainCropIsTurnedOffForTheRenderAndPutBackWhenKept) {
  lr.settings["CropConstrainToWarp"] = 1;
  lr.preview_keeps = true;
  auto frame = editor->full_frame();
  ASSERT_TRUE(frame) << frame.error().display();
  EXPECT_TRUE(tandel_base::json::equal(lr.previewed.front().at("CropConstrainToWarp"), Value(0)));
  EXPECT_TRUE(tandel_base::json::equal(lr.settings.at("CropConstrainToWarp"), Value(1)));
  EXPECT_EQ(frame->note, "Lightroom kept the temporary change (CropAngle, CropBottom, CropConstrainToWarp, CropLeft, "
                         "CropRight, CropTop), so it was put back as a step of its own");
}

TEST_F(WholeFrame, FailedRenderStillPutsTheCropBackThenReportsItsError) {
  lr.preview_keeps = true;
  lr.fail("develop.preview", BridgeError::make("INTERNAL", "render failed"));
  auto frame = editor->full_frame();
  ASSERT_FALSE(frame);
  ASSERT_TRUE(frame.error().is<EditorError::Bridge>());
  EXPECT_EQ(frame.error().as<EditorError::Bridge>()->error.message, "render failed");
  // This count is what shows the put-back: the crop check alone would also pass if the failed
  // preview had changed nothing.
  EXPECT_EQ(lr.count("develop.apply"), 1u);
  expect_crop_kept();

  // A put-back Lightroom refuses is the result.
  lr.fail("develop.apply", BridgeError::make("INTERNAL", "apply failed"));
  // The queued preview failure is used up, so this render succeeds and its change is kept. The
  // failed put-back still decides the result, since the photo is left with its crop open.
  auto refused = editor->full_frame();
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().as<EditorError::Bridge>()->error.message, "apply failed");
}

}  // namespace
