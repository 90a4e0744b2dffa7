// The parameter catalogue as data: the rows below are read by build_catalogue,
// which also expands the HSL and B&W mix groups over the eight colours.
#include <algorithm>
#include <array>

#include "tandel_core/params.hpp"

namespace tandel_core::params {
namespace {

// Turns constant rows of develop settings into one ordered list of ParamSpec entries and answers
// lookups on it. build_catalogue joins HEAD, the HSL colours, TREATMENT, the B&W colours and TAIL;
// all() runs it once, on first use, and keeps the result. find and offered hand out pointers into
// that list, whereas catalogue() keeps its own copies of the entries not marked ziv16. Panel names
// and switches come from a separate table indexed by the Panel value, and strength_role sorts
// entries by their kind and by two lists of keys.
struct PanelRow {
  std::string_view section;
  // Not unique: White balance, Tone and Presence all give "Basic", so this text cannot be mapped
  // back to a single Panel.
  std::string_view lightroom;
  std::string_view enable;  // empty: no switch
};

// A row's position is the numeric value of its Panel, so the rows must stay in the order of that
// enum. Nothing checks this at compile time; swapping two rows would silently swap the names and
// switches of two panels.
constexpr std::array<PanelRow, 12> PANEL_ROWS{{
    {"White balance", "Basic", ""},
    {"Tone", "Basic", ""},
    {"Presence", "Basic", ""},
    {"Parametric curve", "Tone Curve", "EnableToneCurve"},
    {"HSL", "HSL/Color", "EnableColorAdjustments"},
    {"Black and white", "B&W", "EnableGrayscaleMix"},
    {"Color grading", "Color Grading", "EnableSplitToning"},
    {"Detail", "Detail", "EnableDetail"},
    {"Lens corrections", "Lens Corrections", "EnableLensCorrections"},
    {"Transform", "Transform", "EnableTransform"},
    {"Effects", "Effects", "EnableEffects"},
    {"Calibration", "Calibration", "EnableCalibration"},
}};

// With 12 rows the valid values are 0 to 11; at() throws std::out_of_range for a Panel beyond them
// instead of reading past the table.
const PanelRow& panel_row(Panel p) { return PANEL_ROWS.at(static_cast<std::size_t>(p)); }

// Option lists of the three choices.
constexpr std::array<std::string_view, 3> VIGNETTE_STYLES{"Highlight Priority", "Color Priority", "Paint Overlay"};
constexpr std::array<std::string_view, 5> GLOW_STYLES{"Diffusion", "Bloom", "Halation", "Motion", "Streak"};
constexpr std::array<std::string_view, 5> UPRIGHT_MODES{"Off", "Auto", "Full", "Level", "Vertical"};

using K = ParamKind;
using P = Panel;

// Empty control: same as the key. Empty nonraw: none. Options only for choices.
struct Row {
  // find matches on this text after normalising it, and the first hit wins, so two entries must
  // not share a label. ALIASES also refers to entries by it.
  std::string_view label;
  // SET_KEYS and REFUSE_KEYS repeat these keys as plain text; after a rename here without one
  // there, strength_role would no longer recognise the entry.
  std::string_view key;
  std::string_view control = {};
  K kind = K::Slider;
  std::uint8_t decimals = 0;
  P panel = P::Tone;
  // Marked rows are missing from catalogue() and from offered(false), but all() and find still
  // return them. They are the seven Glow rows and Projection.
  bool ziv16 = false;
  // Only Temp and Tint fill this in, for example "IncrementalTemperature" beside the key
  // "Temperature".
  std::string_view nonraw = {};
  // Passed on to ParamSpec unchanged. Among the choices, Vignette Style has 1, while Glow Style
  // and Upright have 0.
  std::uint8_t first = 0;
  // Only a view of one of the option arrays above, which therefore need static storage; from_row
  // copies the texts. Rows fill the fields by position, so a new field belongs after this one,
  // with a default, or the existing rows would shift.
  std::span<const std::string_view> options = {};
};

// Entries 1 to 20.
constexpr Row HEAD[] = {
    {"Temp", "Temperature", {}, K::Slider, 0, P::WhiteBalance, false, "IncrementalTemperature"},
    {"Tint", "Tint", {}, K::Slider, 0, P::WhiteBalance, false, "IncrementalTint"},
    {"Exposure", "Exposure2012", "Exposure", K::Slider, 2, P::Tone},
    {"Contrast", "Contrast2012", "Contrast", K::Slider, 0, P::Tone},
    {"Highlights", "Highlights2012", "Highlights", K::Slider, 0, P::Tone},
    {"Shadows", "Shadows2012", "Shadows", K::Slider, 0, P::Tone},
    {"Whites", "Whites2012", "Whites", K::Slider, 0, P::Tone},
    {"Blacks", "Blacks2012", "Blacks", K::Slider, 0, P::Tone},
    {"Texture", "Texture", {}, K::Slider, 0, P::Presence},
    {"Clarity", "Clarity2012", "Clarity", K::Slider, 0, P::Presence},
    {"Dehaze", "Dehaze", {}, K::Slider, 0, P::Presence},
    {"Vibrance", "Vibrance", {}, K::Slider, 0, P::Presence},
    {"Saturation", "Saturation", {}, K::Slider, 0, P::Presence},
    {"Parametric Highlights", "ParametricHighlights", {}, K::Slider, 0, P::ParametricCurve},
    {"Parametric Lights", "ParametricLights", {}, K::Slider, 0, P::ParametricCurve},
    {"Parametric Darks", "ParametricDarks", {}, K::Slider, 0, P::ParametricCurve},
    {"Parametric Shadows", "ParametricShadows", {}, K::Slider, 0, P::ParametricCurve},
    {"Parametric Shadows Split", "ParametricShadowSplit", {}, K::Slider, 0, P::ParametricCurve},
    {"Parametric Midtones Split", "ParametricMidtoneSplit", {}, K::Slider, 0, P::ParametricCurve},
    {"Parametric Highlights Split", "ParametricHighlightSplit", {}, K::Slider, 0, P::ParametricCurve},
};

// Entry 45, between the HSL and the B&W mix groups.
constexpr Row TREATMENT{"Black and White", "ConvertToGrayscale", {}, K::Treatment, 0, P::BlackAndWhite};

// Entries 54 to 123.
constexpr Row TAIL[] = {
    {"Grading Shadows Hue", "SplitToningShadowHue", {}, K::Slider, 0, P::ColorGrading},
    {"Grading Shadows Saturation", "SplitToningShadowSaturation", {}, K::Slider, 0, P::ColorGrading},
    {"Grading Shadows Luminance", "ColorGradeShadowLum", {}, K::Slider, 0, P::ColorGrading},
    {"Grading Midtones Hue", "ColorGradeMidtoneHue", {}, K::Slider, 0, P::ColorGrading},
    {"Grading Midtones Saturation", "ColorGradeMidtoneSat", {}, K::Slider, 0, P::ColorGrading},
    {"Grading Midtones Luminance", "ColorGradeMidtoneLum", {}, K::Slider, 0, P::ColorGrading},
    {"Grading Highlights Hue", "SplitToningHighlightHue", {}, K::Slider, 0, P::ColorGrading},
    {"Grading Highlights Saturation", "SplitToningHighlightSaturation", {}, K::Slider, 0, P::ColorGrading},
    {"Grading Highlights Luminance", "ColorGradeHighlightLum", {}, K::Slider, 0, P::ColorGrading},
    {"Grading Global Hue", "ColorGradeGlobalHue", {}, K::Slider, 0, P::ColorGrading},
    {"Grading Global Saturation", "ColorGradeGlobalSat", {}, K::Slider, 0, P::ColorGrading},
    {"Grading Global Luminance", "ColorGradeGlobalLum", {}, K::Slider, 0, P::ColorGrading},
    {"Grading Blending", "ColorGradeBlending", {}, K::Slider, 0, P::ColorGrading},
    {"Grading Balance", "SplitToningBalance", {}, K::Slider, 0, P::ColorGrading},
    {"Vignette Amount", "PostCropVignetteAmount", {}, K::Slider, 0, P::Effects},
    {"Vignette Midpoint", "PostCropVignetteMidpoint", {}, K::Slider, 0, P::Effects},
    {"Vignette Roundness", "PostCropVignetteRoundness", {}, K::Slider, 0, P::Effects},
    {"Vignette Feather", "PostCropVignetteFeather", {}, K::Slider, 0, P::Effects},
    {"Vignette Highlights", "PostCropVignetteHighlightContrast", {}, K::Slider, 0, P::Effects},
    {"Vignette Style", "PostCropVignetteStyle", {}, K::Choice, 0, P::Effects, false, {}, 1, VIGNETTE_STYLES},
    {"Grain Amount", "GrainAmount", {}, K::Slider, 0, P::Effects},
    {"Grain Size", "GrainSize", {}, K::Slider, 0, P::Effects},
    {"Grain Roughness", "GrainFrequency", {}, K::Slider, 0, P::Effects},
    {"Glow Amount", "Glow", {}, K::Slider, 0, P::Effects, true},
    {"Glow Style", "GlowStyle", {}, K::Choice, 0, P::Effects, true, {}, 0, GLOW_STYLES},
    {"Glow Range", "GlowRange", {}, K::Slider, 0, P::Effects, true},
    {"Glow Spread", "GlowSpread", {}, K::Slider, 0, P::Effects, true},
    {"Glow Warmth", "GlowWarmth", {}, K::Slider, 0, P::Effects, true},
    {"Glow Direction", "GlowDirection", {}, K::Slider, 0, P::Effects, true},
    {"Glow Directional Softness", "GlowDirectionalSoftness", {}, K::Slider, 0, P::Effects, true},
    {"Sharpening Amount", "Sharpness", {}, K::Slider, 0, P::Detail},
    {"Sharpening Radius", "SharpenRadius", {}, K::Slider, 1, P::Detail},
    {"Sharpening Detail", "SharpenDetail", {}, K::Slider, 0, P::Detail},
    {"Sharpening Masking", "SharpenEdgeMasking", {}, K::Slider, 0, P::Detail},
    {"Noise Reduction", "LuminanceSmoothing", {}, K::Slider, 0, P::Detail},
    {"Noise Reduction Detail", "LuminanceNoiseReductionDetail", {}, K::Slider, 0, P::Detail},
    {"Noise Reduction Contrast", "LuminanceNoiseReductionContrast", {}, K::Slider, 0, P::Detail},
    {"Color Noise Reduction", "ColorNoiseReduction", {}, K::Slider, 0, P::Detail},
    {"Color Noise Reduction Detail", "ColorNoiseReductionDetail", {}, K::Slider, 0, P::Detail},
    {"Color Noise Reduction Smoothness", "ColorNoiseReductionSmoothness", {}, K::Slider, 0, P::Detail},
    {"Remove Chromatic Aberration", "AutoLateralCA", {}, K::Switch, 0, P::LensCorrections},
    {"Enable Profile Corrections", "LensProfileEnable", {}, K::Switch, 0, P::LensCorrections},
    {"Profile Distortion", "LensProfileDistortionScale", {}, K::Slider, 0, P::LensCorrections},
    {"Profile Vignetting", "LensProfileVignettingScale", {}, K::Slider, 0, P::LensCorrections},
    {"Distortion", "LensManualDistortionAmount", {}, K::Slider, 0, P::LensCorrections},
    {"Lens Vignetting Amount", "VignetteAmount", {}, K::Slider, 0, P::LensCorrections},
    {"Lens Vignetting Midpoint", "VignetteMidpoint", {}, K::Slider, 0, P::LensCorrections},
    {"Defringe Purple Amount", "DefringePurpleAmount", {}, K::Slider, 0, P::LensCorrections},
    {"Defringe Purple Hue Low", "DefringePurpleHueLo", {}, K::Slider, 0, P::LensCorrections},
    {"Defringe Purple Hue High", "DefringePurpleHueHi", {}, K::Slider, 0, P::LensCorrections},
    {"Defringe Green Amount", "DefringeGreenAmount", {}, K::Slider, 0, P::LensCorrections},
    {"Defringe Green Hue Low", "DefringeGreenHueLo", {}, K::Slider, 0, P::LensCorrections},
    {"Defringe Green Hue High", "DefringeGreenHueHi", {}, K::Slider, 0, P::LensCorrections},
    {"Upright", "PerspectiveUpright", {}, K::Choice, 0, P::Transform, false, {}, 0, UPRIGHT_MODES},
    {"Projection", "ReshapeAmount", {}, K::Slider, 0, P::Transform, true},
    {"Vertical", "PerspectiveVertical", {}, K::Slider, 0, P::Transform},
    {"Horizontal", "PerspectiveHorizontal", {}, K::Slider, 0, P::Transform},
    {"Rotate", "PerspectiveRotate", {}, K::Slider, 1, P::Transform},
    {"Aspect", "PerspectiveAspect", {}, K::Slider, 0, P::Transform},
    {"Scale", "PerspectiveScale", {}, K::Slider, 0, P::Transform},
    {"X Offset", "PerspectiveX", {}, K::Slider, 1, P::Transform},
    {"Y Offset", "PerspectiveY", {}, K::Slider, 1, P::Transform},
    {"Constrain Crop", "CropConstrainToWarp", {}, K::Switch, 0, P::Transform},
    {"Shadows Tint", "ShadowTint", {}, K::Slider, 0, P::Calibration},
    {"Red Primary Hue", "RedHue", {}, K::Slider, 0, P::Calibration},
    {"Red Primary Saturation", "RedSaturation", {}, K::Slider, 0, P::Calibration},
    {"Green Primary Hue", "GreenHue", {}, K::Slider, 0, P::Calibration},
    {"Green Primary Saturation", "GreenSaturation", {}, K::Slider, 0, P::Calibration},
    {"Blue Primary Hue", "BlueHue", {}, K::Slider, 0, P::Calibration},
    {"Blue Primary Saturation", "BlueSaturation", {}, K::Slider, 0, P::Calibration},
};

// Each word serves as both label text and key suffix: "Red" yields "Red Hue" with
// "HueAdjustmentRed", and "B&W Red" with "GrayMixerRed". Changing a spelling changes the keys, and
// changing the order moves entries in the HSL and B&W groups alike.
constexpr std::array<std::string_view, 8> COLOURS{"Red", "Orange", "Yellow", "Green",
                                                  "Aqua", "Blue", "Purple", "Magenta"};

// HSL groups: label word and key prefix, in catalogue order.
struct ColourGroup {
  // Follows the colour in the label, after a space, whereas key_prefix stands directly before the
  // colour in the key.
  std::string_view label_word;
  std::string_view key_prefix;
};
// The groups form the outer loop in build_catalogue, so all eight hues come first as entries 21 to
// 28, then the saturations as 29 to 36 and the luminances as 37 to 44.
constexpr std::array<ColourGroup, 3> HSL_GROUPS{{
    {"Hue", "HueAdjustment"},
    {"Saturation", "SaturationAdjustment"},
    {"Luminance", "LuminanceAdjustment"},
}};

// The 31 aliases of find(), tried in this order; each names an entry by label.
struct Alias {
  // Must be written in the form normalize returns, since find compares it as it stands with the
  // normalised name.
  std::string_view alias;
  // Has to match the label of an entry. The compiler does not check this, and an alias with a
  // wrong label would make find return null.
  std::string_view label;
};
// Aliases are tried before labels, so an alias spelled like the label of some entry would hide
// that entry from find.
constexpr std::array<Alias, 31> ALIASES{{
    {"temperature", "Temp"},
    {"warmth", "Temp"},
    {"white balance temperature", "Temp"},
    {"sharpening", "Sharpening Amount"},
    {"luminance noise reduction", "Noise Reduction"},
    {"vignette", "Vignette Amount"},
    {"grain", "Grain Amount"},
    {"color grading blending", "Grading Blending"},
    {"color grading balance", "Grading Balance"},
    {"black & white", "Black and White"},
    {"black and white conversion", "Black and White"},
    {"monochrome", "Black and White"},
    {"treatment", "Black and White"},
    {"convert to grayscale", "Black and White"},
    {"chromatic aberration", "Remove Chromatic Aberration"},
    {"lens distortion", "Distortion"},
    {"perspective vertical", "Vertical"},
    {"perspective horizontal", "Horizontal"},
    {"perspective rotate", "Rotate"},
    {"post-crop vignette style", "Vignette Style"},
    {"lens vignetting", "Lens Vignetting Amount"},
    {"constrain to warp", "Constrain Crop"},
    {"lens profile corrections", "Enable Profile Corrections"},
    {"profile corrections", "Enable Profile Corrections"},
    {"lens profile", "Enable Profile Corrections"},
    {"upright mode", "Upright"},
    {"glow", "Glow Amount"},
    {"glow softness", "Glow Directional Softness"},
    {"glow directional", "Glow Directional Softness"},
    {"reshape", "Projection"},
    {"reshape amount", "Projection"},
}};

// Keys whose value the strength slider sets rather than scales.
constexpr std::array<std::string_view, 31> SET_KEYS{
    "SplitToningShadowHue",          "ColorGradeMidtoneHue",          "SplitToningHighlightHue",
    "ColorGradeGlobalHue",           "ColorGradeBlending",            "ParametricShadowSplit",
    "ParametricMidtoneSplit",        "ParametricHighlightSplit",      "PostCropVignetteMidpoint",
    "PostCropVignetteRoundness",     "PostCropVignetteFeather",       "PostCropVignetteHighlightContrast",
    "GrainSize",                     "GrainFrequency",                "SharpenRadius",
    "SharpenDetail",                 "SharpenEdgeMasking",            "LuminanceNoiseReductionDetail",
    "LuminanceNoiseReductionContrast", "ColorNoiseReductionDetail",   "ColorNoiseReductionSmoothness",
    "DefringePurpleHueLo",           "DefringePurpleHueHi",           "DefringeGreenHueLo",
    "DefringeGreenHueHi",            "VignetteMidpoint",              "GlowRange",
    "GlowSpread",                    "GlowWarmth",                    "GlowDirection",
    "GlowDirectionalSoftness",
};
// Keys whose change keeps an edit from being scaled, besides switches and the treatment.
constexpr std::array<std::string_view, 3> REFUSE_KEYS{"LensProfileDistortionScale", "LensProfileVignettingScale",
                                                      "PerspectiveUpright"};

// Compares whole keys exactly, including case, with no normalising. As a template it takes arrays
// of different lengths, here 31 and 3 keys.
template <class Range>
bool contains(const Range& keys, std::string_view key) {
  return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// Copies a constant row into a ParamSpec and fills in what the row leaves out.
ParamSpec from_row(const Row& r) {
  ParamSpec p;
  // Rows without a nonraw text leave nonraw_key at its default, so it is not overwritten with an
  // empty string.
  if (!r.nonraw.empty()) p.nonraw_key = std::string(r.nonraw);
  p.label = r.label;
  p.key = r.key;
  // The Exposure row has the key "Exposure2012" and the control "Exposure"; the Tint row leaves
  // control empty and so gets "Tint" for both.
  p.control = r.control.empty() ? r.key : r.control;
  p.kind = r.kind;
  p.first = r.first;
  // Copies the option texts in their order; a row that is not a choice has an empty span and ends
  // up with no options.
  p.options.assign(r.options.begin(), r.options.end());
  p.decimals = r.decimals;
  p.panel = r.panel;
  p.ziv16 = r.ziv16;
  return p;
}

// Sets only the label, key, control and panel. Everything else, such as kind and decimals, keeps
// the defaults of ParamSpec, so a change to those defaults reaches the 32 colour entries built
// here.
ParamSpec colour_slider(std::string label, std::string key, Panel panel) {
  ParamSpec p;
  p.label = std::move(label);
  // The key has to be copied before the next line moves it into control; in the reverse order this
  // would copy a moved-from string.
  p.key = key;
  p.control = std::move(key);
  p.panel = panel;
  return p;
}

}  // namespace

std::string_view section_name(Panel panel) { return panel_row(panel).section; }
std::string_view lightroom_panel(Panel panel) { return panel_row(panel).lightroom; }
// Gives nullopt for White balance, Tone and Presence, whose rows have no switch, so callers need
// not know that an empty text means none. Panels that share a Lightroom name are still looked up
// separately.
std::optional<std::string_view> enable_switch(Panel panel) {
  const auto s = panel_row(panel).enable;
  if (s.empty()) return std::nullopt;
  return s;
}

// Builds a new list on each call; all() is what keeps a single shared one. The order of the blocks
// below fixes the position of each entry.
std::vector<ParamSpec> build_catalogue() {
  std::vector<ParamSpec> out;
  // The sum of the blocks: 20 from HEAD, 3 times 8 for HSL, 1 treatment, 8 for the B&W mix and 70
  // from TAIL. It only avoids reallocation, so a longer list would still be built correctly.
  out.reserve(123);
  for (const auto& r : HEAD) out.push_back(from_row(r));
  for (const auto& g : HSL_GROUPS)
    for (auto c : COLOURS)
      out.push_back(colour_slider(std::string(c) + " " + std::string(g.label_word),
                                  std::string(g.key_prefix) + std::string(c), Panel::Hsl));
  out.push_back(from_row(TREATMENT));
  // Entries 46 to 53. The colour comes last in these labels, unlike the HSL ones, where it comes
  // first.
  for (auto c : COLOURS)
    out.push_back(colour_slider("B&W " + std::string(c), "GrayMixer" + std::string(c), Panel::BlackAndWhite));
  for (const auto& r : TAIL) out.push_back(from_row(r));
  return out;
}

// The list is built on the first call, and the language makes that initialisation happen once even
// with several threads. It is const and never resized afterwards, so pointers to its elements stay
// valid while the program runs.
const std::vector<ParamSpec>& all() {
  static const std::vector<ParamSpec> entries = build_catalogue();
  return entries;
}

// Holds copies of the 115 entries left when the 8 marked ziv16 are taken out of 123. A pointer
// from find or offered therefore never points into this list; compare entries by key, not by
// address.
const std::vector<ParamSpec>& catalogue() {
  static const std::vector<ParamSpec> entries = [] {
    std::vector<ParamSpec> out;
    for (const auto& p : all())
      if (!p.ziv16) out.push_back(p);
    return out;
  }();
  return entries;
}

// Returns pointers into all(), in catalogue order: 123 of them with ziv16 true, 115 with false.
// The caller owns the vector but not the entries.
std::vector<const ParamSpec*> offered(bool ziv16) {
  std::vector<const ParamSpec*> out;
  // The reference matters, because the address of p is stored; a loop variable held by value would
  // leave pointers to a copy that is gone after each round.
  for (const auto& p : all())
    if (ziv16 || !p.ziv16) out.push_back(&p);
  return out;
}

// The tests run from strictest to loosest and the first hit decides. GrainSize ends as Set, while
// Exposure2012 passes every test and ends as Scale.
StrengthRole ParamSpec::strength_role() const {
  if (kind == ParamKind::Switch || kind == ParamKind::Treatment) return StrengthRole::Refuse;
  // Must come before the Choice test: Upright is a choice whose key is in REFUSE_KEYS, and the
  // other order would give Set. Vignette Style and Glow Style are not listed, so they go on to
  // Set.
  if (contains(REFUSE_KEYS, key)) return StrengthRole::Refuse;
  if (kind == ParamKind::Choice) return StrengthRole::Set;
  if (contains(SET_KEYS, key)) return StrengthRole::Set;
  // The fallback for sliders in neither list, so a new slider is scaled unless its key is added to
  // SET_KEYS or REFUSE_KEYS.
  return StrengthRole::Scale;
}

// Looks up an entry by alias or label, not by key, and returns null when neither matches. "Warmth"
// becomes "warmth", the alias turns that into the normalised "Temp", and the first entry is
// returned. Entries marked ziv16 are found too, so a caller that must leave them out has to test
// the flag itself.
const ParamSpec* find(std::string_view name) {
  std::string wanted = normalize(name);
  for (const auto& a : ALIASES) {
    if (a.alias == wanted) {
      wanted = normalize(a.label);
      // Stops after one replacement: wanted now holds a label, and going on would compare that
      // label with the remaining aliases.
      break;
    }
  }
  for (const auto& p : all())
    if (normalize(p.label) == wanted) return &p;
  return nullptr;
}

}  // namespace tandel_core::params
