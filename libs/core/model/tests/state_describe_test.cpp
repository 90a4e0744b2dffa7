// The settings text for the model and the differences between two states.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tandel_base/json.hpp"
#include "tandel_core/state.hpp"

namespace json = tandel_base::json;
namespace state = tandel_core::state;
using tandel_core::photo::PhotoInfo;
using tandel_core::photo::PhotoModel;

namespace {

// Takes settings text the whole way to a model: parse, then build with the given file format. A
// failure at either step throws its message, so a mistake in a test's text fails that test with a
// reason.
PhotoModel described(std::string_view text, std::string_view format = "RAW") {
  auto dump = json::parse(text, {.allow_duplicates = true});  // later keys override the base
  if (!dump) throw std::runtime_error(dump.error().display());
  auto m = PhotoModel::from_dump_as(std::move(*dump), format);
  if (!m) throw std::runtime_error(m.error());
  return std::move(*m);
}

// Returns the settings of a plain raw photo as JSON text, with the caller's keys added at the end.
// They may repeat a base key, and the later one wins: "Exposure2012":0.6 replaces the 0.5 here.
std::string with(std::string_view extra) {
  std::string text = R"({"Temperature":5500,"Tint":10,"WhiteBalance":"As Shot","Exposure2012":0.5,"orientation":"AB",
    "ConvertToGrayscale":false,"ToneCurvePV2012":[0,0,255,255],"ToneCurvePV2012Red":[0,0,255,255],
    "ToneCurvePV2012Green":[0,0,255,255],"ToneCurvePV2012Blue":[0,0,255,255],"CameraProfile":"Adobe Standard")";
  // A comma with nothing after it would not be valid JSON, so it is added just when keys follow.
  if (!extra.empty()) text += ",";
  text += extra;
  return text + "}";
}

// The result points into the given vector, so the vector must outlive it. It is null when no line
// has that start, which tests use to show that a line is absent.
const std::string* line_starting(const std::vector<std::string>& lines, std::string_view head) {
  for (const auto& line : lines) {
    if (line.starts_with(head)) return &line;
  }
  return nullptr;
}

}  // namespace

TEST(StateDescribe, PhotoLine) {
  PhotoInfo info;
  info.file_name = "IMG_1.CR3";
  info.file_format = "RAW";
  info.dimensions = {{6000, 4000}};
  info.cropped_dimensions = {{3000, 2000}};
  info.is_virtual_copy = true;
  // The info holds a cropped size, yet the line says "not cropped": whether there is a crop is
  // read from the settings, and the cropped size is shown just when they have one, as in the third
  // case below.
  EXPECT_EQ(state::context_lines(described(with("")), &info)[0],
            "Photo: IMG_1.CR3 (virtual copy), raw (RAW), 6000x4000 px, not cropped.");
  // An angle alone counts as a crop, and the edges missing from the settings read as 0 and 1.
  // Without a PhotoInfo the name, copy mark, format and sizes drop out. The angle in the settings
  // has the opposite sign to Lightroom's slider, so 2.50 is explained as -2.50.
  EXPECT_EQ(state::context_lines(described(with(R"("CropAngle":2.5)")), nullptr)[0],
            "Photo: raw, cropped to left 0.000 top 0.000 right 1.000 bottom 1.000 of the full image, angle 2.50° (the "
            "picture turned 2.50° counterclockwise; Lightroom's Angle slider shows -2.50).");
  EXPECT_EQ(state::context_lines(described(with(R"("CropLeft":0.1,"CropAngle":-1.25,"orientation":"AB")")), &info)[0],
            "Photo: IMG_1.CR3 (virtual copy), raw (RAW), 6000x4000 px, cropped to left 0.100 top 0.000 right 1.000 "
            "bottom 1.000 of the full image, angle -1.25° (the picture turned 1.25° clockwise; Lightroom's Angle "
            "slider shows 1.25) (3000x2000 px).");
  // BA is a mirrored orientation, for which the text says that crops are not available.
  EXPECT_EQ(state::context_lines(described(R"({"IncrementalTemperature":0,"orientation":"BA"})", "JPEG"), nullptr)[0],
            "Photo: rendered file (JPEG/TIFF; white balance is relative), mirrored orientation (crops not available), "
            "not cropped.");
}

TEST(StateDescribe, ProfileAndFixedLines) {
  const auto lines = state::context_lines(
      described(with(R"("Look":{"Name":"Adobe Vivid","Amount":0.5},"ConvertToGrayscale":true,"LensProfileEnable":1,
        "ProcessVersion":"15.4","RetouchAreas":[{}],"PointColors":[{},{}],"FilterList":{"a":1},"LensBlur":{"Active":true})")),
      nullptr);
  ASSERT_EQ(lines.size(), 3u);
  // The look's name takes the place of the CameraProfile in the base text, and its Amount of 0.5
  // is shown as 50 %. The lens profile is switched on but the settings name none, hence the
  // remark.
  EXPECT_EQ(lines[1],
            "Profile: Adobe Vivid at 50 %. Black and white (no HSL mixer, Vibrance or Saturation). Lens profile "
            "corrections on, but no profile was found. Process version 15.4.");
  // List lengths give the counts, with singular and plural wording: one heal, two swatches. A
  // non-empty FilterList is what brings up the Enhance entry.
  EXPECT_EQ(lines[2],
            "On the photo but not changeable by you: 1 spot heal, 2 Point Color swatches, AI Denoise or another "
            "Enhance result, Lens Blur.");
  // An Amount of 1 adds no percentage and an empty heal list counts as none, so the third line is
  // left out altogether and not printed empty.
  EXPECT_EQ(state::context_lines(described(with(R"("Look":{"Name":"X","Amount":1},"RetouchAreas":[])")), nullptr),
            (std::vector<std::string>{"Photo: raw, not cropped.", "Profile: X."}));
}

TEST(StateDescribe, SingleChannelPhoto) {
  // Neither temperature key nor any colour setting is present, so the photo line also loses its
  // remark about relative white balance.
  const auto single = described(R"({"Exposure2012":0.5,"ConvertToGrayscale":false,"orientation":"AB"})", "JPEG");
  const auto lines = state::context_lines(single, nullptr);
  EXPECT_EQ(lines[0], "Photo: rendered file (JPEG/TIFF), not cropped.");
  EXPECT_TRUE(lines[1].starts_with("Profile: none. No white balance or colour settings: Lightroom gave none"));
  auto seen = single;
  // With the flag set on a copy, the same settings no longer count as a photo without colour, and
  // the missing profile is merely unknown.
  seen.colour_seen = true;
  EXPECT_EQ(state::context_lines(seen, nullptr)[1], "Profile: unknown.");
}

TEST(StateDescribe, PanelLines) {
  const auto raw = state::settings_lines(described(with(R"("EnableDetail":false,"HueAdjustmentRed":0,"Sharpness":40)")));
  // This must stop the test on null, because the next line dereferences the result.
  ASSERT_NE(line_starting(raw, "White balance: "), nullptr);
  EXPECT_TRUE(line_starting(raw, "White balance: ")->starts_with("White balance: As Shot, Temp"));
  EXPECT_NE(line_starting(raw, "Tone: ")->find("Exposure +0.50"), std::string::npos);
  // A mixer value of 0 is a default, so the panel shrinks to one phrase. HSL and black and white
  // exclude each other: ConvertToGrayscale is false here, so the latter has no line.
  EXPECT_EQ(*line_starting(raw, "HSL: "), "HSL: all at default");
  EXPECT_EQ(line_starting(raw, "Black and white: "), nullptr);
  // Values of a panel that is switched off are still listed, with the switch noted after them.
  EXPECT_EQ(*line_starting(raw, "Detail: "), "Detail: Sharpening Amount 40 [the Detail panel is switched off]");
  EXPECT_EQ(raw.back(), "Point curve: linear on all channels");

  const auto jpeg = state::settings_lines(described(R"({"IncrementalTemperature":5,"WhiteBalance":"Custom",
    "ConvertToGrayscale":true,"GrayMixerRed":-10,"ToneCurvePV2012":[0,0,128,140,255,255]})", "JPEG"));
  EXPECT_TRUE(line_starting(jpeg, "White balance: ")->starts_with("White balance: Custom, relative to the file (0 = as shot), "));
  EXPECT_NE(line_starting(jpeg, "Black and white: "), nullptr);
  // The colour channels have no curve in these settings and are reported as unreadable, which
  // differs from the linear channels of the base text.
  EXPECT_EQ(jpeg.back(),
            "Point curve: master (0,0) (128,140) (255,255); red unreadable; green unreadable; blue unreadable (other "
            "channels linear)");
}

TEST(StateDifferences, LinesInOrder) {
  const auto before = described(with(R"("Exposure2012":0.501)"));
  EXPECT_TRUE(state::differences(before, before).empty());
  // 0.501 and 0.504 both show as +0.50, so no difference is listed.
  EXPECT_TRUE(state::differences(before, described(with(R"("Exposure2012":0.504)"))).empty());
  const auto after = described(with(R"("Exposure2012":0.6,"CameraProfile":"Adobe Color","ConvertToGrayscale":true,
    "ToneCurvePV2012":[0,0,128,140,255,255],"CropLeft":0.25,"MaskGroupBasedCorrections":[{}],
    "LensBlur":{"Active":true},"FilterList":{"a":1},"PointColors":[{}],"SomethingElse":1)"));
  // The lines come in a fixed order and not in that of the keys. Comparing the whole list also
  // shows that SomethingElse, a key with no wording of its own, adds no line.
  const std::vector<std::string> expected{
      "Exposure +0.50 → +0.60",
      "Profile Adobe Standard → Adobe Color",
      "colour → black and white",
      "Point curve master linear → (0,0) (128,140) (255,255)",
      "Crop not cropped → left 0.250 top 0.000 right 1.000 bottom 1.000",
      "Masks: 0 → 1 (made, changed or removed since)",
      "Lens Blur: off → on (or changed)",
      "AI Denoise or another Enhance result: added, changed or removed",
      "Point Color: 0 → 1 swatches (or changed)",
  };
  EXPECT_EQ(state::differences(before, after), expected);
}

TEST(StateDifferences, NotAvailableAndSameCountChanges) {
  // The counts and the on state are equal on both sides, so it is the changed contents that must
  // bring out the mask and Lens Blur lines. Clarity is missing from the first state and reads as
  // not available, not as 0.
  const auto a = described(with(R"("MaskGroupBasedCorrections":[{"a":1}],"LensBlur":{"Active":true,"x":1})"));
  const auto b = described(with(R"("MaskGroupBasedCorrections":[{"a":2}],"LensBlur":{"Active":true,"x":2},"Clarity2012":5)"));
  const std::vector<std::string> expected{"Clarity not available → +5", "Masks: 1 → 1 (made, changed or removed since)",
                                          "Lens Blur: on → on (or changed)"};
  EXPECT_EQ(state::differences(a, b), expected);
}
