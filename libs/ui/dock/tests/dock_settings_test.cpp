// "dock.json" and the docking that waits for a controller.
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parvel_ui/dock.hpp"
#include "parvel_ui/dock/deferred.hpp"
#include "parvel_ui/dock/settings.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

using parvel_ui::dock::Side;
using parvel_ui::dock::settings::Calibration;
using parvel_ui::dock::settings::DockSettings;
using parvel_ui::dock::settings::Mode;
using parvel_ui::dock::settings::Rect;

// Starts from the default settings and lets the caller change single fields, so an expected value
// names just what differs from the defaults.
DockSettings dock_with(auto change) {
  DockSettings s;
  change(s);
  return s;
}

TEST(DockSettingsFile, ReadsWhatItCanAndFallsBackWhole) {
  const DockSettings defaults;
  // Each row pairs a text with the settings it must yield, and the rows separate three outcomes. A
  // width outside the range moves to the nearer end (100 becomes 320, 1000 becomes 640), and 333.5
  // rounds to 334. A calibration with a negative top is dropped alone, so "left" beside it
  // survives, and an unknown key is passed over. An unknown mode, a missing frame member, a
  // trailing comma, a repeated key or a number too large for a double discards the whole text,
  // even a valid "left" in front of it.
  const std::vector<std::pair<std::string, DockSettings>> cases = {
      {R"({"mode":"overlay"})", dock_with([](auto& s) { s.mode = Mode::Overlay; })},
      {R"({"width": 100})", dock_with([](auto& s) { s.width = 320; })},
      {R"({"width": 1000})", dock_with([](auto& s) { s.width = 640; })},
      {R"({"width": 333.5})", dock_with([](auto& s) { s.width = 334; })},
      {R"({"calibration": {"top": -1, "bottom": 20}, "side": "left"})", dock_with([](auto& s) { s.side = Side::Left; })},
      {R"({"calibration": [4, 20.5]})", dock_with([](auto& s) { s.calibration = Calibration{4, 20.5}; })},
      {R"({"freeFrame": {"x": 1, "y": 2, "w": 3, "h": 4, "z": 9}})",
       dock_with([](auto& s) { s.free_frame = Rect{1, 2, 3, 4}; })},
      {R"(["sidecar", "left", 400])", dock_with([](auto& s) {
         // The array form is read by position: mode, side, width. Entries left off the end keep
         // their defaults, while a seventh entry, as in a later row, rejects the array.
         s.mode = Mode::Sidecar;
         s.side = Side::Left;
         s.width = 400;
       })},
      {R"({"colour": 3, "side": "left"})", dock_with([](auto& s) { s.side = Side::Left; })},
      {R"({"mode": "Free", "side": "left"})", defaults},
      {R"({"side": "left", "freeFrame": {"x": 1, "y": 2, "w": 3}})", defaults},
      {R"({"side": "left",})", defaults},
      {R"({"side": "left", "side": "right"})", defaults},
      {R"(["free", "left", 400, null, null, true, 1])", defaults},
      {"3", defaults},
      {R"({"width": 1e999})", defaults},
      {R"({"freeFrame": [1, 2, 1e999, 4]})", defaults},
      {" \t\r\n[\"overlay\"] \n", dock_with([](auto& s) { s.mode = Mode::Overlay; })},
      {R"({"autoCollapse": false} x)", defaults},
      {R"({"autoCollapse": 0})", defaults},
      {R"({"calibration": {"top": 1}})", defaults},
      {R"({"calibration": null, "freeFrame": null})", defaults},
  };
  for (const auto& [text, expected] : cases) {
    // All rows share one expectation line, so the trace is what tells which text failed.
    SCOPED_TRACE(text);
    EXPECT_EQ(DockSettings::parse(text), expected);
  }
}

TEST(DockSettingsFile, ASavedFileReadsBackEqual) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("dock-settings-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // The folder does not exist at this point, so loading has to give the defaults, and the save
  // further down has to create it.
  EXPECT_EQ(DockSettings::load(dir), DockSettings{});
  // Every field set here differs from its default, so one that is lost in writing or reading shows
  // up as a mismatch.
  const DockSettings s = dock_with([](auto& d) {
    d.mode = Mode::Sidecar;
    d.side = Side::Left;
    d.width = 400;
    d.calibration = Calibration{12.5, 0};
    d.free_frame = Rect{-100, 80, 560, 760};
    d.auto_collapse = false;
  });
  ASSERT_TRUE(DockSettings::save(s, dir));
  EXPECT_EQ(DockSettings::load(dir), s);

  // Without a controller, a mode request is remembered and saved; others wait.
  parvel_ui::dock::deferred::Deferred deferred(DockSettings::load(dir), dir, {});
  EXPECT_EQ(deferred.settings(), s);
  // 500 lies inside the accepted 320 to 640, so the 400 expected below means the request was not
  // applied, not that it was clamped.
  deferred.act(parvel_ui::view::dock_action::SetWidth{500});
  deferred.act(parvel_ui::view::dock_action::SetMode{Mode::Overlay});
  EXPECT_EQ(deferred.settings().mode, Mode::Overlay);
  EXPECT_EQ(deferred.settings().width, 400);
  // Read from disk again: act() has to save the mode by itself, as nothing here calls save() after
  // it.
  EXPECT_EQ(DockSettings::load(dir).mode, Mode::Overlay);
  EXPECT_FALSE(deferred.waiting());
  std::filesystem::remove_all(dir);
}

TEST(DockSettingsFile, WritesTheExampleExactly) {
  const auto dir = std::filesystem::temp_directory_path() / ("dock-example-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  DockSettings s;
  // Only the frame is set, so every other line of the expected text shows a default.
  s.free_frame = Rect{120, 80, 560, 760};
  ASSERT_TRUE(DockSettings::save(s, dir));
  const std::string example = R"({
  "mode": "free",
  "side": "right",
  "width": 340.0,
  "calibration": null,
  "freeFrame": {
    "x": 120.0,
    "y": 80.0,
    "w": 560.0,
    "h": 760.0
  },
  "autoCollapse": true
}
)";
  // Compares the file as text, which pins the key order, the indentation, the ".0" on whole
  // numbers, null for an absent calibration and the final newline.
  EXPECT_EQ(tandel_testing::read_file(dir / "dock.json"), example);
  EXPECT_EQ(DockSettings::parse(example), s);
  std::filesystem::remove_all(dir);
}

// A free frame that is not a number is dropped on reading, so the next save
// can write the file again.
TEST(DockSettingsFile, AFreeFrameThatIsNotANumberIsDropped) {
  DockSettings read;
  read.free_frame = Rect{1, 2, 3, 4};
  // JSON has no way to write infinity, so save() must report failure for this frame.
  read.free_frame->w = std::numeric_limits<double>::infinity();
  const auto dir = std::filesystem::temp_directory_path() / ("dock-nan-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(DockSettings::save(read, dir));
  // -1e308 is huge but still finite in a double, so it is kept; 1e999 in the table above overflows
  // and is refused.
  EXPECT_EQ(DockSettings::parse(R"({"side": "left", "freeFrame": [1, 2, -1e308, 4]})").free_frame, (Rect{1, 2, -1e308, 4}));
  std::filesystem::remove_all(dir);
}

}  // namespace
