// The picker window: where it opens, "picker.json", and when it opens, closes
// and comes forward.
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "parvel_ui/picker_window.hpp"
#include "tandel_reports/files.hpp"

namespace {

namespace pw = parvel_ui::picker_window;
using pw::Frame;

// The two displays share the edge at x = 1440, so a frame can straddle them without a gap. The
// different heights matter when a frame is centred or moved inside.
const Frame left_display{0, 0, 1440, 900};
const Frame right_display{1440, 0, 1920, 1080};

// The input lists, in order, the kept frame, the chat window's frame, Lightroom's area and the
// displays. A missing source is an empty optional, and unknown displays are an empty list.
struct PlaceCase {
  const char* name;
  pw::Placement input;
  Frame expected;
};

// The sources are tried in a fixed order: the kept frame, then Lightroom's area if it is large
// enough, then a share of a display. The least size is 420 by 480, and it gives way only to a
// smaller display.
TEST(PickerWindowPlace, FramesComeFromTheKeptOneLightroomOrTheChatDisplay) {
  const std::vector<Frame> two = {left_display, right_display};
  // In the first case the frame spans 1300 to 1600, 140 on the left display and 160 on the right,
  // so it moves to x = 1440. In the rounding case the top -20.5 becomes -21 and the bottom 459.5
  // becomes 460, hence 481. Lightroom's missing bottom edge falls back to its frame: 50 + 800 - 90
  // = 760. With a right edge of 700 the area is only 400 wide, so the chat display is used: 1440
  // by 810, capped at 1400, starting at 1440 + (1920 - 1400) / 2 = 1700.
  const std::vector<PlaceCase> cases = {
      {"a small kept frame grows to the least size on the display holding most of it",
       {Frame{1300, 100, 300, 228}, std::nullopt, std::nullopt, two},
       Frame{1440, 100, 420, 480}},
      {"a kept frame wider than its display shrinks to it and moves inside",
       {Frame{-200, 500, 2000, 600}, std::nullopt, std::nullopt, {left_display}},
       Frame{0, 300, 1440, 600}},
      {"a kept frame on a display no longer there opens on the nearest, moved inside",
       {Frame{4000, 200, 600, 500}, std::nullopt, std::nullopt, two},
       Frame{2760, 200, 600, 500}},
      {"with no displays known a kept frame is only grown; each corner is rounded, so a height of 480 may become 481",
       {Frame{10.5, -20.5, 500.2, 400}, std::nullopt, std::nullopt, {}},
       Frame{11, -21, 500, 481}},
      {"Lightroom's usable area within its inner edges",
       {std::nullopt, std::nullopt,
        pw::LightroomArea{Frame{100, 50, 1200, 800}, 300.0, 90.0, 1000.0, std::nullopt}, {left_display}},
       Frame{300, 90, 700, 760}},
      {"Lightroom's area too small: centred on the chat window's display at three quarters, at most 1400 wide",
       {std::nullopt, Frame{1500, 100, 400, 700},
        pw::LightroomArea{Frame{100, 50, 1200, 800}, 300.0, 90.0, 700.0, std::nullopt}, two},
       Frame{1700, 135, 1400, 810}},
      {"nothing known: the 1440 by 900 default gives 1080 by 675, centred",
       {std::nullopt, std::nullopt, std::nullopt, {}},
       Frame{180, 113, 1080, 675}},
      {"a small display gives the least size limited to the display",
       {std::nullopt, std::nullopt, std::nullopt, {Frame{0, 0, 400, 500}}},
       Frame{0, 10, 400, 480}},
      {"a large display caps at 1400 by 1050",
       {std::nullopt, std::nullopt, std::nullopt, {Frame{0, 0, 3000, 2000}}},
       Frame{800, 475, 1400, 1050}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pw::place(c.input), c.expected);
  }
}

// The straddling frame has 40 of its 200 units on the left display and 160 on the right. The tied
// one has 100 on each, so there the order of the list decides.
TEST(PickerWindowPlace, BestDisplayTakesTheLargestOverlapThenTheNearest) {
  // With no displays there is nothing to choose, and the result is empty rather than a default.
  EXPECT_FALSE(pw::best_display(Frame{0, 0, 10, 10}, {}));
  // Straddling: most of it on the right display.
  EXPECT_EQ(pw::best_display(Frame{1400, 0, 200, 100}, {left_display, right_display}), right_display);
  // A tie goes to the later display.
  EXPECT_EQ(pw::best_display(Frame{1340, 0, 200, 100}, {left_display, right_display}), right_display);
  // Touching an edge is no overlap; off every display the nearest wins.
  EXPECT_EQ(pw::best_display(Frame{-300, 0, 300, 100}, {right_display, left_display}), left_display);
  // Height alone does not decide. The right display's bottom edge is nearer, 3920 away against
  // 4100, but that display lies 1340 to the side.
  EXPECT_EQ(pw::best_display(Frame{0, 5000, 100, 100}, {left_display, right_display}), left_display);
}

struct KeptCase {
  const char* text;
  std::optional<pw::Kept> expected;
};

TEST(PickerWindowKept, ReadsObjectsAndArraysAndRefusesWhatCannotPlaceAWindow) {
  const pw::Kept frame{100, 120, 600, 500};
  // An object may hold extra keys in any order, but an array must have exactly four numbers. Width
  // and height must be above zero. A repeated key, a number too large for a double such as 1e400,
  // a number given as a string and text after the value each refuse the whole input instead of
  // giving a partly filled frame.
  const std::vector<KeptCase> cases = {
      {R"({"x": 100, "y": 120, "w": 600, "h": 500})", frame},
      {"[100, 120, 600, 500]", frame},
      {R"({"h": 500.0, "w": 600, "y": 120, "x": 100, "screen": "left"})", frame},
      {R"({"x": 100, "y": 120, "w": 0, "h": 500})", std::nullopt},
      {R"({"x": 100, "y": 120, "w": 600, "h": -1})", std::nullopt},
      {R"({"x": 100, "y": 120, "w": 600})", std::nullopt},
      {R"({"x": "100", "y": 120, "w": 600, "h": 500})", std::nullopt},
      {"[100, 120, 600]", std::nullopt},
      {"[100, 120, 600, 500, 1]", std::nullopt},
      {R"({"x": 1e400, "y": 120, "w": 600, "h": 500})", std::nullopt},
      {R"({"x": 100, "x": 100, "y": 120, "w": 600, "h": 500})", std::nullopt},
      {"", std::nullopt},
      {"null", std::nullopt},
      {R"({"x": 100, "y": 120, "w": 600, "h": 500} trailing)", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(pw::parse(c.text), c.expected);
  }
}

TEST(PickerWindowKept, SavedFramesReadBackInTheirWrittenForm) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  // Removing it first clears what an earlier process with the same id may have left.
  const auto dir = std::filesystem::temp_directory_path() / ("picker-kept-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // A missing directory reads as no kept frame, the ordinary state before the first save.
  EXPECT_FALSE(pw::load(dir));
  // These values are exact in binary, so the comparison after a trip through text can be exact
  // too.
  const pw::Kept kept{-12.5, 40, 640, 512.25};
  // Neither the directory nor its child exists yet, so saving has to create both.
  ASSERT_TRUE(pw::save(dir / "deeper", kept));
  EXPECT_EQ(pw::load(dir / "deeper"), kept);
  // The written form is fixed: x, y, w, h in that order, whole numbers with a decimal part, and a
  // final newline.
  EXPECT_EQ(*tandel_reports::files::read_whole(dir / "deeper" / "picker.json"),
            "{\n  \"x\": -12.5,\n  \"y\": 40.0,\n  \"w\": 640.0,\n  \"h\": 512.25\n}\n");
  std::filesystem::remove_all(dir);
}

TEST(PickerWindowLifecycle, OpensClosesAndComesForward) {
  using namespace pw::effect;
  // One object runs through the whole test, so each step starts from the state the previous ones
  // left, and moving a block changes what the later ones expect. For each frame, begin takes
  // whether the window is wanted; end takes whether closing was asked for, the reported frame and
  // whether the window has the focus.
  pw::Lifecycle life;
  EXPECT_TRUE(life.begin(false).empty());
  EXPECT_TRUE(life.end(false, std::nullopt, true).empty());  // closed: nothing

  EXPECT_EQ(life.begin(true), (std::vector<pw::Effect>{Open{}}));
  // Open comes only on the change from closed to open, not on each frame the window is wanted.
  EXPECT_TRUE(life.begin(true).empty());
  // Focused on each of the next two frames, then left alone.
  EXPECT_EQ(life.end(false, std::nullopt, true), (std::vector<pw::Effect>{Focus{}}));
  // The frame reported here is remembered. The later calls pass none, and that must not erase it,
  // because closing returns it at the end.
  EXPECT_EQ(life.end(false, pw::Kept{1, 2, 500, 600}, true), (std::vector<pw::Effect>{Focus{}}));
  EXPECT_TRUE(life.end(false, std::nullopt, true).empty());

  // Marking again brings it forward: un-minimised once, focused twice.
  life.bring_forward();
  EXPECT_EQ(life.end(false, std::nullopt, true), (std::vector<pw::Effect>{Unminimize{}, Focus{}}));
  EXPECT_EQ(life.end(false, std::nullopt, true), (std::vector<pw::Effect>{Focus{}}));
  EXPECT_TRUE(life.end(false, std::nullopt, true).empty());

  // Without the focus it asks for attention once.
  life.bring_forward();
  EXPECT_EQ(life.end(false, std::nullopt, false), (std::vector<pw::Effect>{Unminimize{}, RequestAttention{}}));
  // The request for attention uses up the whole call to come forward; there is no second frame of
  // effects as there is with the focus.
  EXPECT_TRUE(life.end(false, std::nullopt, false).empty());

  // The close button closes the viewer once, however many frames report it.
  EXPECT_EQ(life.end(true, std::nullopt, true), (std::vector<pw::Effect>{CloseViewer{}}));
  // The window still counts as open while begin has not been told otherwise, so the repeated
  // reports have to be absorbed here.
  EXPECT_TRUE(life.end(true, std::nullopt, true).empty());
  EXPECT_TRUE(life.end(true, std::nullopt, true).empty());

  // Closing hands over the last frame the window reported.
  EXPECT_EQ(life.begin(false), (std::vector<pw::Effect>{Close{pw::Kept{1, 2, 500, 600}}}));
  EXPECT_FALSE(life.is_open());
  // A closed window is not brought forward.
  life.bring_forward();
  EXPECT_EQ(life.begin(true), (std::vector<pw::Effect>{Open{}}));
  // Only the focus that follows opening appears. An Unminimize here would mean that the call made
  // while the window was closed had been kept for later.
  EXPECT_EQ(life.end(false, std::nullopt, true), (std::vector<pw::Effect>{Focus{}}));
}

}  // namespace
