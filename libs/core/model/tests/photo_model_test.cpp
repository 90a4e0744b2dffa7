// The develop-settings object: construction, accessors, defaults and ranges,
// over small hand-made settings.
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_core/photo.hpp"

namespace {

namespace params = tandel_core::params;
using tandel_base::json::Value;
using tandel_core::curve::Channel;
using tandel_core::curve::Point;
using tandel_core::photo::PhotoModel;
using tandel_core::photo::SettingsShape;
using params::FileKind;
using params::Range;
using params::Unavailable;

// A raw photo with a colour profile.
constexpr const char* RAW = R"({
  "Temperature": 5200, "Tint": 8, "WhiteBalance": "As Shot", "CameraProfile": "Adobe Standard",
  "Look": {"Name": "Adobe Color", "Amount": 1.0}, "Exposure2012": 0.35, "Saturation": 0, "Vibrance": 0,
  "HueAdjustmentRed": 0, "ConvertToGrayscale": false, "AutoLateralCA": 0, "SharpenRadius": 1.0,
  "ToneCurvePV2012": [0, 0, 128.5, 140, 255, 255], "orientation": "BC",
  "CropLeft": 0.1, "CropTop": 0.2, "CropRight": "0.5", "CropAngle": 1.5, "EnableToneCurve": 0,
  "EnableDetail": false
})";
// A JPEG.
constexpr const char* JPEG = R"({
  "IncrementalTemperature": 10, "IncrementalTint": -5, "CameraProfile": "Embedded", "Exposure2012": 0,
  "HueAdjustmentRed": 0, "GrayMixerRed": 0, "ConvertToGrayscale": false
})";
// A black and white conversion.
constexpr const char* GREY_SETTINGS = R"({
  "Temperature": 5200, "ConvertToGrayscale": true, "GrayMixerRed": -10, "Exposure2012": 0
})";
// A single-channel photo: no colour keys at all.
constexpr const char* NO_COLOUR = R"({"Exposure2012": 0.5, "ConvertToGrayscale": false, "ToneCurvePV2012": [0, 0, 255, 255]})";

// Builds a model from JSON text and throws if it is refused, so a broken fixture fails its test at
// once. With no format given, the settings must hold a key that tells raw from rendered. The
// result is moved out of the local expected value to avoid a copy.
PhotoModel model(const char* text, std::string_view format = "") {
  auto m = PhotoModel::from_dump_as(Value::parse(text), format);
  if (!m) throw std::runtime_error(m.error());
  return std::move(*m);
}

// Goes through params::find, so aliases and any case are accepted here. An unknown name throws
// instead of handing a null pointer to the test.
const params::ParamSpec& param_spec(std::string_view name) {
  const auto* p = params::find(name);
  if (p == nullptr) throw std::runtime_error("unknown parameter");
  return *p;
}

TEST(PhotoModel, KindComesFromTheKeysBeforeTheFormat) {
  // Temperature marks a raw photo even next to IncrementalTemperature and a JPG format.
  // IncrementalTemperature alone marks a rendered one even if the format says RAW. The format
  // decides only when neither key is present, and is then trimmed and compared without regard to
  // case.
  EXPECT_EQ(model(R"({"Temperature":1,"IncrementalTemperature":0})", "JPG").kind, FileKind::Raw);
  EXPECT_EQ(model(R"({"IncrementalTemperature":0})", "RAW").kind, FileKind::NotRaw);
  EXPECT_EQ(model("{}", "  dng ").kind, FileKind::Raw);
  const auto m = model(JPEG);
  // These flags start out false on a new model; the tests below that need one set it by hand after
  // construction.
  EXPECT_FALSE(m.ai);
  EXPECT_FALSE(m.colour_seen);
  EXPECT_FALSE(m.ziv16);
  // With neither key and a format that is empty or not a photo, the kind cannot be known, so
  // construction fails instead of assuming one.
  for (const char* format : {"", "VIDEO"}) {
    auto refused = PhotoModel::from_dump_as(Value::object(), format);
    ASSERT_FALSE(refused);
    // The length together with the opening words pins the message without repeating it in full, so
    // rewording it means updating this number.
    EXPECT_EQ(refused.error().size(), 172u);
    EXPECT_TRUE(refused.error().starts_with("the develop settings have neither Temperature"));
  }
}

TEST(PhotoModel, ValuesByKindAndTreatment) {
  const auto raw = model(RAW);
  EXPECT_EQ(raw.value(param_spec("Temp")), 5200);
  EXPECT_EQ(raw.value(param_spec("Exposure")), 0.35);
  // Only JSON numbers count. Text gives no value even when it looks like a number, as CropRight
  // does with "0.5".
  EXPECT_EQ(raw.number("WhiteBalance"), std::nullopt);
  EXPECT_EQ(raw.number("CropRight"), std::nullopt);
  const auto jpeg = model(JPEG);
  EXPECT_EQ(jpeg.value(param_spec("Temp")), 10);
  EXPECT_EQ(jpeg.value(param_spec("Tint")), -5);
  // The same parameter is stored under a key that depends on the photo's kind, so code that writes
  // a setting must ask key_of and not use the parameter's raw key directly.
  EXPECT_EQ(jpeg.key_of(param_spec("Temp")), "IncrementalTemperature");
  EXPECT_EQ(raw.key_of(param_spec("Temp")), "Temperature");
  // Temp on a rendered photo without its key: no value, default 0.
  const auto bare = model(R"({"Saturation":0})", "JPG");
  // A missing key gives no value, and the default is not slipped in; a caller that wants it must
  // ask for it separately.
  EXPECT_EQ(bare.value(param_spec("Temp")), std::nullopt);
  EXPECT_EQ(bare.default_value(param_spec("Temp")), 0);

  // The treatment is 1 only for the boolean true.
  EXPECT_EQ(model(GREY_SETTINGS).value(param_spec("Black and White")), 1);
  EXPECT_EQ(model(R"({"Temperature":1,"ConvertToGrayscale":1})").value(param_spec("Black and White")), 0);
  EXPECT_EQ(model(R"({"Temperature":1})").value(param_spec("Black and White")), 0);
}

TEST(PhotoModel, GlowWithAndWithoutLightroom16) {
  auto m = model(RAW);
  const auto& glow = param_spec("Glow Amount");
  // While Lightroom 16 is not present, a missing Glow key has no value and no range, but its
  // default is still known. This lets a caller tell "not available" from "at its default".
  EXPECT_EQ(m.value(glow), std::nullopt);
  EXPECT_EQ(m.default_value(glow), 0);
  EXPECT_EQ(m.range(glow), std::unexpected(Unavailable::NeedsLightroom16));
  EXPECT_EQ(m.default_value(param_spec("Glow Style")), 1);
  m.ziv16 = true;
  // Once the flag is set, a missing key reads as the default: 0 for the amount and 50 for the
  // range. That is an exception to the rule that missing keys have no value.
  EXPECT_EQ(m.value(glow), 0);
  EXPECT_EQ(m.value(param_spec("Glow Range")), 50);
  EXPECT_EQ(m.default_value(glow), 0);
  EXPECT_EQ(m.range(glow), (Range{0, 100}));

  auto with_glow = model(R"({"Temperature":5000,"Glow":30})");
  EXPECT_EQ(with_glow.value(glow), 30);  // a stored value reads as it is
  // A stored Glow value does not switch the flag on, so the value can be read while its range
  // stays unavailable.
  EXPECT_EQ(with_glow.range(glow), std::unexpected(Unavailable::NeedsLightroom16));
}

TEST(PhotoModel, DefaultsOfRawAndRenderedPhotos) {
  const auto raw = model(RAW);
  const auto jpeg = model(JPEG);
  struct Case {
    const char* name;
    // Empty means that the parameter has no default for that kind of photo, which is not the same
    // as a default of 0.
    std::optional<double> raw, rendered;
  };
  // Raw and rendered photos differ in white balance, where raw has no default, and in sharpening
  // and noise reduction, where raw starts at 40, 10 and 25 and rendered at 0. The other rows are
  // the same for both, including several that do not rest at 0.
  const Case cases[] = {
      {"Temp", std::nullopt, 0},
      {"Tint", std::nullopt, 0},
      {"Black and White", 0, 0},
      {"B&W Red", 0, 0},
      {"Parametric Shadows Split", 25, 25},
      {"Parametric Highlights Split", 75, 75},
      {"Grading Blending", 50, 50},
      {"Vignette Style", 1, 1},
      {"Grain Size", 25, 25},
      {"Grain Roughness", 50, 50},
      {"Sharpening Amount", 40, 0},
      {"Sharpening Radius", 1, 1},
      {"Noise Reduction", 10, 0},
      {"Color Noise Reduction", 25, 0},
      {"Color Noise Reduction Smoothness", 50, 50},
      {"Lens Vignetting Midpoint", 50, 50},
      {"Defringe Purple Hue High", 70, 70},
      {"Defringe Green Hue Low", 40, 40},
      {"Scale", 100, 100},
      {"Profile Distortion", std::nullopt, std::nullopt},
      {"Profile Vignetting", std::nullopt, std::nullopt},
      {"Projection", 0, 0},
      {"Glow Directional Softness", 50, 50},
      {"Exposure", 0, 0},
      {"Red Primary Hue", 0, 0},
      {"Upright", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(raw.default_value(param_spec(c.name)), c.raw) << c.name;
    EXPECT_EQ(jpeg.default_value(param_spec(c.name)), c.rendered) << c.name;
  }
  // Every other catalogue parameter has a default of 0 or one of the values above.
  for (const auto& p : params::all()) {
    // Skips the parameters that may lack a default: white balance, which has none on a raw photo,
    // and the lens profile sliders, which have none on either kind.
    if (p.panel == params::Panel::WhiteBalance || (p.key.starts_with("LensProfile") && p.kind == params::ParamKind::Slider))
      continue;
    EXPECT_TRUE(raw.default_value(p)) << p.label;
    EXPECT_TRUE(jpeg.default_value(p)) << p.label;
  }
  const auto& d = tandel_core::photo::defaults::raw();
  // Exact sizes, so adding or dropping a default on one side shows up here even if no row above
  // names it.
  EXPECT_EQ(d.size(), 178u);
  EXPECT_EQ(tandel_core::photo::defaults::rendered().size(), 173u);
  EXPECT_EQ(d.at("ProcessVersion"), "15.4");
  EXPECT_EQ(d.at("Look").at("Name"), "Adobe Color");
  // A look belongs to the raw defaults only; code reading it from the rendered table must expect
  // it to be missing.
  EXPECT_FALSE(tandel_core::photo::defaults::rendered().contains("Look"));
}

TEST(PhotoModel, RangeReasonsInPrecedenceOrder) {
  // Builds a model and then sets the two flags, which do not come from the settings text. The RAW
  // format is needed for NO_COLOUR, which has no temperature key; JPEG still reads as rendered
  // because its own key outranks the format.
  auto with = [](const char* text, bool colour_seen = false, bool ziv16 = false) {
    auto m = model(text, "RAW");
    m.colour_seen = colour_seen;
    m.ziv16 = ziv16;
    return m;
  };
  using R = std::expected<Range, Unavailable>;
  // Wraps a reason in the same type as a range, so both outcomes fit one column of the table.
  const auto u = [](Unavailable reason) { return R(std::unexpected(reason)); };
  struct Case {
    const char* what;
    PhotoModel m;
    const char* param;
    R expected;
  };
  // The order of the checks decides which reason is reported when several apply. On NO_COLOUR,
  // Temp gives NoColourSettings, but once colour_seen is set that check no longer applies and the
  // missing key gives NotInSettings. Contrast is no colour setting, so it gives NotInSettings
  // straight away. Red Hue missing on a black and white photo is explained by the treatment, while
  // the same kind of gap on a colour photo is just a missing key.
  const Case cases[] = {
      {"raw temp", with(RAW), "Temp", Range{2000, 50000}},
      {"jpeg temp", with(JPEG), "Temp", Range{-100, 100}},
      {"raw tint", with(RAW), "Tint", Range{-150, 150}},
      {"jpeg tint", with(JPEG), "Tint", Range{-100, 100}},
      {"by control name", with(RAW), "Exposure", Range{-5, 5}},
      {"fraction", with(RAW), "Sharpening Radius", Range{0.5, 3}},
      {"switch", with(RAW), "Remove Chromatic Aberration", Range{0, 1}},
      {"treatment", with(RAW), "Black and White", Range{0, 1}},
      // 1: Lightroom 16 before anything else, even on settings without colour.
      {"ziv16 off", with(NO_COLOUR), "Projection", u(Unavailable::NeedsLightroom16)},
      {"ziv16 on, key missing", with(NO_COLOUR, false, true), "Projection", Range{0, 100}},
      // 2: no colour settings.
      {"no colour: temp", with(NO_COLOUR), "Temp", u(Unavailable::NoColourSettings)},
      {"no colour: saturation", with(NO_COLOUR), "Saturation", u(Unavailable::NoColourSettings)},
      {"no colour: hsl", with(NO_COLOUR), "Red Hue", u(Unavailable::NoColourSettings)},
      {"no colour: calibration", with(NO_COLOUR), "Shadows Tint", u(Unavailable::NoColourSettings)},
      {"no colour: b&w mix", with(NO_COLOUR), "B&W Red", u(Unavailable::NoColourSettings)},
      {"no colour: exposure", with(NO_COLOUR), "Exposure", Range{-5, 5}},
      {"no colour: treatment", with(NO_COLOUR), "Black and White", Range{0, 1}},
      {"no colour: missing key", with(NO_COLOUR), "Contrast", u(Unavailable::NotInSettings)},
      {"colour seen", with(NO_COLOUR, true), "Temp", u(Unavailable::NotInSettings)},
      // 4: missing keys.
      {"grey hsl", with(GREY_SETTINGS), "Red Hue", u(Unavailable::IsBlackAndWhite)},
      {"grey vibrance", with(GREY_SETTINGS), "Vibrance", u(Unavailable::IsBlackAndWhite)},
      {"colour hsl missing", with(JPEG), "Orange Hue", u(Unavailable::NotInSettings)},
      {"colour b&w missing", with(JPEG), "B&W Orange", u(Unavailable::NotBlackAndWhite)},
      {"grey b&w missing", with(GREY_SETTINGS), "B&W Orange", u(Unavailable::NotInSettings)},
      {"grey b&w present", with(GREY_SETTINGS), "B&W Red", Range{-100, 100}},
      {"other missing", with(RAW), "Dehaze", u(Unavailable::NotInSettings)},
      {"present without default", with(R"({"Temperature":5000,"LensProfileDistortionScale":100,"NewSlider":1})"),
       "Profile Distortion", Range{0, 200}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.m.range(param_spec(c.param)), c.expected) << c.what;

  // 6: a key the table lacks: a slider captured after the table was made.
  params::ParamSpec later = param_spec("Dehaze");
  // Both names must change. The key has to be found in the settings, or the answer would be
  // NotInSettings, and the control has to be unknown to the range table, or Dehaze's own range
  // would be returned.
  later.key = later.control = "NewSlider";
  EXPECT_EQ(with(R"({"Temperature":5000,"NewSlider":1})").range(later), u(Unavailable::NoRange));
}

TEST(PhotoModel, OrientationCropAndGeometry) {
  const auto raw = model(RAW);
  // The orientation names two corners and is read as a number of turns from 0 to 3: AB is 0, BC is
  // 1, CD is 2 and DA is 3.
  EXPECT_EQ(raw.orientation(), 1);
  const auto crop = raw.crop();
  // CropBottom is missing from the settings and also reads as 1, so a faulty or absent edge falls
  // back to the edge of the full frame instead of failing.
  EXPECT_EQ(crop, (tandel_core::crop::CropRect{0.1, 0.2, 1, 1, 1.5}));  // CropRight as text reads as 1
  auto g = raw.geometry(6000, 4000);
  ASSERT_TRUE(g) << g.error();
  EXPECT_EQ(g->orientation, 1);
  EXPECT_EQ(g->width, 6000u);

  struct Case {
    const char* orientation;
    std::optional<std::uint8_t> turns;
  };
  // The values are JSON text, so the quotes belong to them and a bare 3 is a number. The code must
  // be exactly two upper-case letters in a known order; mirrored, lower-case, longer and non-text
  // values all give no orientation.
  const Case cases[] = {{R"("AB")", 0}, {R"("CD")", 2}, {R"("DA")", 3}, {R"("BA")", {}}, {R"("ab")", {}},
                        {R"("ABC")", {}}, {"3", {}}, {"null", {}}};
  for (const auto& c : cases) {
    const auto m = model((std::string(R"({"Temperature":1,"orientation":)") + c.orientation + "}").c_str());
    EXPECT_EQ(m.orientation(), c.turns) << c.orientation;
  }
  const auto mirrored = model(R"({"Temperature":1,"orientation":"BA"})");
  // An unknown orientation is refused here and not treated as upright, since a crop placed on a
  // wrongly turned frame would land elsewhere. The message quotes the code so that the
  // photographer can see the cause.
  EXPECT_EQ(mirrored.geometry(10, 10).error(),
            "this photo's orientation (BA) is mirrored or unknown, and crops are only supported on photos that are "
            "upright or turned");
  const auto numeric = model(R"({"Temperature":1,"orientation":3})");
  // An orientation that is not text cannot be quoted, so a question mark takes its place.
  EXPECT_NE(numeric.geometry(10, 10).error().find("orientation (?)"), std::string::npos);
}

TEST(PhotoModel, Curves) {
  const auto raw = model(RAW);
  // The stored list is flat, x and y in turn, and coordinates are rounded to whole numbers: 128.5
  // becomes 129. A channel without a key has no curve, rather than a straight line.
  EXPECT_EQ(raw.curve(Channel::Master), (std::vector<Point>{{0, 0}, {129, 140}, {255, 255}}));
  EXPECT_EQ(raw.curve(Channel::Red), std::nullopt);
  EXPECT_FALSE(raw.extended_curves());

  // Three cases in one object: an extended key that holds null next to a valid plain curve, a list
  // with an odd count of numbers, and a channel that has just the extended key.
  const auto hidden = model(R"({"Temperature":1,"ExtendedToneCurvePV2012":null,"ToneCurvePV2012":[0,0,255,255],
    "ToneCurvePV2012Blue":[0,0,255],"ExtendedToneCurvePV2012Green":[0,5,255,250]})");
  // The extended key wins by being present, even as null, so the valid plain master curve is not
  // used as a fallback.
  EXPECT_EQ(hidden.curve(Channel::Master), std::nullopt);
  // Three numbers do not make whole points, so the list is rejected as a whole instead of keeping
  // its first point.
  EXPECT_EQ(hidden.curve(Channel::Blue), std::nullopt);
  EXPECT_EQ(hidden.curve(Channel::Green), (std::vector<Point>{{0, 5}, {255, 250}}));
  EXPECT_TRUE(hidden.extended_curves());
}

TEST(PhotoModel, LookProfileAndPanelSwitches) {
  const auto raw = model(RAW);
  ASSERT_NE(raw.look(), nullptr);
  // The look's name comes before CameraProfile, which is "Adobe Standard" in these settings. The
  // next line shows the fallback for a look that has no name.
  EXPECT_EQ(raw.profile(), "Adobe Color");
  EXPECT_EQ(model(R"({"Temperature":1,"Look":{"Amount":1},"CameraProfile":"Camera Flat"})").profile(), "Camera Flat");
  // A look stored as plain text is treated as if there were none, so callers may rely on a
  // returned pointer leading to an object.
  EXPECT_EQ(model(R"({"Temperature":1,"Look":"Adobe Color"})").look(), nullptr);
  EXPECT_EQ(model(R"({"Temperature":1})").profile(), std::nullopt);

  EXPECT_FALSE(raw.panel_off(params::Panel::ParametricCurve));  // the number 0 is not off
  EXPECT_TRUE(raw.panel_off(params::Panel::Detail));
  // A missing switch means the panel is on; off takes the boolean false, as for Detail above.
  EXPECT_FALSE(raw.panel_off(params::Panel::Hsl));
  // A switch affects its own panel only: turning calibration off leaves Tone on.
  EXPECT_FALSE(model(R"({"Temperature":1,"EnableCalibration":false})").panel_off(params::Panel::Tone));
}

TEST(PhotoModel, ShapeAndColourCode) {
  using tandel_core::photo::colour_keys_code;
  using tandel_core::photo::settings_shape;
  const Value empty = Value::object();
  EXPECT_EQ(settings_shape(empty), SettingsShape::NoColour);
  EXPECT_EQ(colour_keys_code(empty), "none");
  EXPECT_EQ(settings_shape(Value::parse(RAW)), SettingsShape::Full);
  EXPECT_EQ(settings_shape(Value::parse(JPEG)), SettingsShape::Full);
  EXPECT_EQ(settings_shape(Value::parse(NO_COLOUR)), SettingsShape::NoColour);
  // Presence counts, not the value: a single colour key holding null already moves the settings
  // from NoColour to Partial.
  EXPECT_EQ(settings_shape(Value::parse(R"({"DefringeGreenHueHi":null})")), SettingsShape::Partial);
  // The code lists its parts in a fixed order, whatever the order of the keys in the settings, so
  // equal sets of keys give equal text.
  EXPECT_EQ(colour_keys_code(Value::parse(R"({"CameraProfile":1,"Temperature":1,"WhiteBalance":1})")), "WB+T+P");
  EXPECT_EQ(colour_keys_code(Value::parse(JPEG)), "IT+P");

  // The empty settings of a raw photo read as all defaults.
  const auto m = model("{}", "RAW");
  // With nothing stored, the crop is the full frame without a turn, whereas orientation and curve
  // stay empty because they have no fallback.
  EXPECT_EQ(m.crop(), (tandel_core::crop::CropRect{0, 0, 1, 1, 0}));
  EXPECT_EQ(m.orientation(), std::nullopt);
  EXPECT_EQ(m.curve(Channel::Master), std::nullopt);
}

TEST(PhotoModel, SettingsThatAreNotAnObjectNeverFault) {
  // An array has no keys to tell the kind from, so the format is what lets construction succeed
  // here.
  const auto m = model("[1,2]", "JPG");
  EXPECT_EQ(m.value(param_spec("Exposure")), std::nullopt);
  // Range checks run as usual on such a model and report the parameter as missing from the
  // settings, so callers need no special case for it.
  EXPECT_EQ(m.range(param_spec("Exposure")), std::unexpected(Unavailable::NotInSettings));
  EXPECT_EQ(m.crop(), (tandel_core::crop::CropRect{}));
  EXPECT_EQ(tandel_core::photo::settings_shape(m.dump), SettingsShape::NoColour);
}

}  // namespace
