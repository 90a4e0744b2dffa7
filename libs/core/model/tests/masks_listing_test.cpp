// Masks in the settings: listing, component texts, lines for the model, kinds,
// slider lookup and words, names, identifiers, fingerprints and components.
#include <cmath>

#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_core/masks/component.hpp"
#include "tandel_core/masks/fingerprint.hpp"
#include "tandel_core/masks/model.hpp"
#include "tandel_core/photo.hpp"
#include "masks_fixtures.hpp"

namespace {

namespace json = tandel_base::json;
using namespace tandel_core::masks;
using tandel_core::crop::FULL_FRAME;
using tandel_core::crop::Geometry;
using tandel_core::photo::PhotoModel;
using masks_fixtures::english;
using masks_fixtures::model_of;

// Checks the mask code on JSON texts held in memory, with no photo or catalogue involved. One
// direction reads settings: model_of turns a text into a PhotoModel, from which list, state_lines,
// ai_results and ai_fingerprints draw their results. The other direction writes: build_component
// takes a Component with coordinates as fractions of the render and gives back the JSON object for
// Lightroom together with its Kind, or an error text. Between them stand the helpers both sides
// lean on, for kinds, slider names, mask names and identifiers. Many tests are tables of cases, so
// a new case is usually one more row.
json::Value obj(std::string_view text) { return json::parse(text).value(); }

// Passed where the ids of the masks made by the app are expected, so that no mask counts as the
// app's own.
const std::vector<std::string> NONE;

TEST(MasksListing, NoMasksAtAll) {
  // A missing key, an empty array and a value that is no array all mean no masks. The last text
  // shows that the note about switched-off masks is left out when there are none.
  for (const char* text : {R"({})", R"({"MaskGroupBasedCorrections": []})", R"({"MaskGroupBasedCorrections": 5})",
                           R"({"MaskGroupBasedCorrections": [], "EnableMaskGroupBasedCorrections": false})"}) {
    const auto m = model_of(text);
    EXPECT_TRUE(list(m, NONE, std::nullopt).empty()) << text;
    EXPECT_EQ(state_lines(m, NONE, std::nullopt), std::vector<std::string>{"Masks: none."}) << text;
  }
}

// Mixes good entries with ones that must be passed over: the 7 and the 3 are no objects, the
// temperature is a text, and the second id is a number. The Subject part has no MaskDigest, which
// marks an AI part not computed yet.
constexpr const char* SETTINGS = R"({
  "EnableMaskGroupBasedCorrections": false,
  "MaskGroupBasedCorrections": [
    7,
    {"CorrectionID": "AAA", "CorrectionName": "Parvel: warm sky",
     "CorrectionMasks": [
       {"What": "Mask/Image", "MaskName": "Sky", "MaskDigest": "d1"},
       {"What": "Mask/Image", "MaskName": "Subject"}, 3],
     "LocalExposure2012": 0.125, "LocalShadows2012": -0.2, "LocalColorGradeBlending": 50,
     "LocalColorGradeShadowHue": 30, "LocalTemperature": "warm"},
    {"CorrectionActive": false, "CorrectionID": 12,
     "CorrectionMasks": [{"What": "Mask/Paint"}]}
  ]
})";

TEST(MasksListing, ListsObjectsWithTheirParts) {
  // The empty string is in the list on purpose: the second mask's numeric id is read as "", so a
  // plain search of this list would wrongly claim that mask for the app.
  const std::vector<std::string> made{"AAA", ""};
  const auto masks = list(model_of(SETTINGS), made, std::nullopt);
  ASSERT_EQ(masks.size(), 2u);
  // Numbers count the masks that are listed, not positions in the array: this one sits at index 1,
  // behind the skipped 7, and is still number 1.
  EXPECT_EQ(masks[0].number, 1u);
  EXPECT_EQ(masks[0].id, "AAA");
  EXPECT_EQ(masks[0].name, "Parvel: warm sky");
  EXPECT_TRUE(masks[0].made_by_app);
  // This mask has no CorrectionActive at all, so a missing flag counts as switched on.
  EXPECT_TRUE(masks[0].active);
  EXPECT_EQ(masks[0].components, (std::vector<std::string>{"Sky", "Subject"}));
  // Stored values are scaled to what Lightroom shows: exposure 0.125 times 4 is 0.5, and shadows
  // -0.2 times 100 is -20. The text under LocalTemperature yields no slider.
  EXPECT_EQ(masks[0].sliders, (std::vector<std::pair<std::string, double>>{{"Exposure", 0.5}, {"Shadows", -20}}));
  EXPECT_EQ(masks[0].ai_pending, 1u);
  EXPECT_EQ(masks[1].number, 2u);
  EXPECT_EQ(masks[1].id, "");
  // Without a CorrectionName, the mask's number makes up its name.
  EXPECT_EQ(masks[1].name, "Mask 2");
  EXPECT_FALSE(masks[1].made_by_app);  // an empty id is never the app's
  EXPECT_FALSE(masks[1].active);

  // Lightroom 16's grading sliders count only when offered; Blending 50 is its default.
  const auto with16 = list(model_of(SETTINGS, true), made, std::nullopt);
  // The hue is stored and shown on the same scale, so 30 stays 30.
  EXPECT_EQ(with16[0].sliders.back(), (std::pair<std::string, double>{"Grading Shadows Hue", 30}));
  EXPECT_EQ(with16[0].sliders.size(), 3u);
}

TEST(MasksListing, StateLines) {
  const std::vector<std::string> made{"AAA"};
  // The first line tells the model to refer to masks by these numbers, so they must agree with
  // those from list. The notes in brackets come last: per mask for a pending AI part or a mask
  // switched off, and on a line of their own for the switch over all masks.
  EXPECT_EQ(state_lines(model_of(SETTINGS), made, std::nullopt),
            (std::vector<std::string>{
                "Masks (2; refer to them by number in local_adjustment):",
                "1. \"Parvel: warm sky\" (made by you): Sky + Subject; Exposure +0.50, Shadows -20 [AI part not "
                "computed yet]",
                "2. \"Mask 2\" (the photographer's: sliders only): brush; no adjustments [switched off]",
                "[masks are switched off in Lightroom]",
            }));
}

TEST(MasksListing, ComponentTexts) {
  // An uncropped, unturned photo, so that positions in the settings and in the texts are the same
  // fractions.
  const Geometry g{FULL_FRAME, 6000, 4000, 0};
  struct Case {
    const char* component;
    bool with_geometry;
    const char* text;
  };
  // The rows pin three habits. Positions appear when the geometry is given and all of them are
  // numbers: Left as the text "0.25" drops the centre. Types are strict: 1.0 is not the integer 1
  // for Type or MaskBlendMode, and "yes" is not true for MaskInverted. LumRange needs four parts,
  // of which the middle two are shown; runs of blanks count as one separator, so "0 0.25  0.75"
  // has three parts and shows no range.
  const Case cases[] = {
      {R"({"What": "Mask/CircularGradient", "Left": 0.25, "Top": 0.25, "Right": 0.75, "Bottom": 0.75})", false,
       "radial gradient"},
      {R"({"What": "Mask/CircularGradient", "Left": 0.25, "Top": 0.25, "Right": 0.75, "Bottom": 0.75})", true,
       "radial gradient (centre 0.50,0.50)"},
      {R"({"What": "Mask/CircularGradient", "Left": "0.25", "Top": 0.25, "Right": 0.75, "Bottom": 0.75})", true,
       "radial gradient"},
      {R"({"What": "Mask/Gradient", "FullX": 0.5, "FullY": 0, "ZeroX": 0.5, "ZeroY": 0.4})", true,
       "linear gradient (full at 0.50,0.00, none at 0.50,0.40)"},
      {R"({"What": "Mask/Gradient", "FullX": 0.5, "FullY": 0, "ZeroX": 0.5})", true, "linear gradient"},
      {R"({"What": "Mask/RangeMask", "CorrectionRangeMask": {"Type": 2, "LumRange": "0 0.25 0.75 1"}})", false,
       "luminance range 0.25–0.75"},
      {R"({"What": "Mask/RangeMask", "CorrectionRangeMask": {"Type": 2, "LumRange": "0 0.25  0.75"}})", false,
       "luminance range"},
      {R"({"What": "Mask/RangeMask", "CorrectionRangeMask": {"Type": 2, "LumRange": "a b c d"}})", false,
       "luminance range b–c"},
      {R"({"What": "Mask/RangeMask", "CorrectionRangeMask": {"Type": 1}})", false, "color range"},
      {R"({"What": "Mask/RangeMask", "CorrectionRangeMask": {"Type": 1.0}})", false, "range mask"},
      {R"({"What": "Mask/RangeMask"})", false, "range mask"},
      {R"({"What": "Mask/Image", "MaskName": "Sky", "MaskBlendMode": 1, "MaskInverted": true})", false,
       "minus Sky, inverted"},
      {R"({"What": "Mask/Image", "MaskBlendMode": 1.0, "MaskInverted": "yes"})", false, ""},
      {R"({"What": "Mask/Aggregate"})", false, "brush"},
      {R"({"What": "Mask/DepthMap"})", false, "depthmap"},
      {R"({"What": "Other"})", false, "other"},
      {R"({"What": 3})", false, "?"},
      {R"({})", false, "?"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(component_text(obj(c.component), c.with_geometry ? std::optional(g) : std::nullopt), c.text)
        << c.component;
  EXPECT_EQ(short_number("0.25"), "0.25");
  EXPECT_EQ(short_number("1"), "1.00");
  // A leading plus and a missing zero are accepted as a number; a text that is no number comes
  // back unchanged, which is how "a b c d" above gives "b–c".
  EXPECT_EQ(short_number("+.5"), "0.50");
  EXPECT_EQ(short_number("1e-1"), "0.10");
  EXPECT_EQ(short_number("half"), "half");
  EXPECT_EQ(short_number(""), "");
}

TEST(MasksKinds, ParseAndLabels) {
  struct Case {
    const char* kind;
    const char* part;
    Kind expected;
    const char* label;
  };
  // Kind and part are trimmed and matched without regard to case, and "Person" stands for people.
  // A part can be given by its short word or by Lightroom's label, so "eyes" and "Iris and Pupil"
  // both give 3. For kinds without parts the second text is ignored, as with "anything" for sky.
  const Case cases[] = {
      {" Subject ", "", {Kind::Subject, 0}, "Subject"},
      {"sky", "anything", {Kind::Sky, 0}, "Sky"},
      {"Person", "Iris and Pupil", {Kind::People, 3}, "Iris and Pupil"},
      {"people", " eyes ", {Kind::People, 3}, "Iris and Pupil"},
      {"people", "teeth", {Kind::People, 12}, "Teeth"},
      {"landscape", "sky", {Kind::Landscape, 50006}, "Sky"},
      {"LANDSCAPE", "Natural Ground", {Kind::Landscape, 50004}, "Natural Ground"},
      {"linear", "", {Kind::Linear, 0}, "Linear Gradient"},
      {"radial", "", {Kind::Radial, 0}, "Radial Gradient"},
      {"luminance", "", {Kind::Luminance, 0}, "Luminance Range"},
  };
  for (const auto& c : cases) {
    const auto k = Kind::parse(c.kind, c.part);
    // Has to stop the test on failure, since the lines below dereference k.
    ASSERT_TRUE(k.has_value()) << c.kind;
    EXPECT_EQ(*k, c.expected) << c.kind;
    EXPECT_EQ(k->label(), c.label);
  }
  EXPECT_EQ(Kind::parse("people", "").error(),
            "people needs a part, one of face skin, eyes, body skin, hair, lips, facial hair, eye whites, eyebrows, "
            "clothes, teeth; got \"\"");
  // The message quotes the kind after trimming and lower-casing, so " Tree " appears as "tree".
  EXPECT_EQ(Kind::parse(" Tree ", "").error(),
            "unknown kind \"tree\"; the kinds are subject, sky, background, people, landscape, linear, radial, "
            "luminance");
  // A part number without a label gives "?" and no error; label_in below does the same and still
  // adds the running number.
  EXPECT_EQ((Kind{Kind::People, 10}).label(), "?");

  const auto& glossary = tandel_core::glossary::Glossary::global();
  using tandel_core::lang::Language;
  EXPECT_EQ(label_in({Kind::Landscape, 50005}, 2, glossary, Language::En), "Vegetation 2");
  EXPECT_EQ(label_in({Kind::Subject, 0}, 1, glossary, Language::En), "Subject 1");
  // Without Lightroom's translation the English name stands in.
  EXPECT_EQ(label_in({Kind::Sky, 0}, 3, glossary, Language::De), "Sky 3");
  EXPECT_EQ(label_in({Kind::People, 10}, 1, glossary, Language::Fr), "? 1");
}

TEST(MasksSliders, FindAndFormat) {
  struct Case {
    const char* given;
    const char* found;  // null: none
  };
  // Some words in front and some endings may be left out or varied, yet short names must not drift
  // to the wrong slider. "Shadows" and "hue" alone mean the plain sliders, while "Shadows  Hue"
  // means the grading one. "grading shadows" finds nothing, because it does not say whether hue,
  // saturation or luminance is meant.
  const Case cases[] = {
      {"color grading shadows hue", "Grading Shadows Hue"},
      {"grading shadow hue", "Grading Shadows Hue"},
      {"Shadows  Hue", "Grading Shadows Hue"},
      {"colour grading highlight sat", "Grading Highlights Saturation"},
      {"midtone lum", "Grading Midtones Luminance"},
      {"Balance", "Grading Balance"},
      {"grading blending", "Grading Blending"},
      {"Warmth", "Temp"},
      {"temperature", "Temp"},
      {"Noise Reduction", "Noise"},
      {"luminance noise", "Noise"},
      {"Moiré", "Moire"},
      {"  exposure ", "Exposure"},
      {"Shadows", "Shadows"},
      {"hue", "Hue"},
      {"vibrance", nullptr},
      {"grading shadows", nullptr},
  };
  for (const auto& c : cases) {
    const LocalSlider* s = find_slider(c.given);
    if (c.found == nullptr) EXPECT_EQ(s, nullptr) << c.given;
    else {
      // The asserting form is needed here, because the next line reads through s.
      ASSERT_NE(s, nullptr) << c.given;
      EXPECT_EQ(s->name, c.found);
    }
  }
  EXPECT_EQ(format_slider("Exposure", 0.5), "Exposure +0.50");
  EXPECT_EQ(format_slider("Shadows", -20), "Shadows -20");
  // A name that is in no table is formatted without decimals, so 1.4 becomes +1; the decimals of
  // known sliders come from their entry, two for Exposure and none for Shadows.
  EXPECT_EQ(format_slider("Unknown", 1.4), "Unknown +1");
  // Zero takes no sign, neither the plus of positive values nor the minus a negative zero would
  // print.
  EXPECT_EQ(format_slider_value(2, -0.0), "0.00");
  EXPECT_EQ(format_slider_value(0, 0), "0");
  EXPECT_EQ(format_slider_value(0, 12), "+12");
  // The difference, 32 - 18 = 14, is the grading sliders, which are offered when the flag for
  // Lightroom 16 is set.
  EXPECT_EQ(offered_names(false).size(), 18u);
  EXPECT_EQ(offered_names(true).size(), 32u);
  EXPECT_EQ(offered_names(true).back(), "Grading Balance");
  EXPECT_EQ(local_sliders().size(), 32u);
}

TEST(MasksNames, MaskNameAndIdentifiers) {
  EXPECT_EQ(mask_name("   "), "Parvel: mask");
  EXPECT_EQ(mask_name(" brighter face "), "Parvel: brighter face");
  const std::string long_text(45, 'a');
  // The limit is 40 characters of the given text, not counting "Parvel: " or the "…"; a text of
  // exactly 40, as on the next line, stays whole.
  EXPECT_EQ(mask_name(long_text), "Parvel: " + std::string(40, 'a') + "…");
  EXPECT_EQ(mask_name(std::string(40, 'b')), "Parvel: " + std::string(40, 'b'));
  // Characters, not bytes.
  std::string accents;
  // 41 characters take 82 bytes, so a limit counted in bytes would cut at 20 characters and fail
  // here.
  for (int i = 0; i < 41; ++i) accents += "é";
  std::string kept;
  for (int i = 0; i < 40; ++i) kept += "é";
  EXPECT_EQ(mask_name(accents), "Parvel: " + kept + "…");

  const std::string a = uuid(), b = uuid_v4();
  ASSERT_EQ(a.size(), 36u);
  for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(a[i], '-');
  EXPECT_EQ(a[14], '4');
  EXPECT_EQ(b.size(), 32u);
  // The version digit is the same one as at index 14 above: the form without hyphens lacks the two
  // that stand before it, at 8 and 13.
  EXPECT_EQ(b[12], '4');
  // Both forms must use capital hex digits; digits and hyphens pass this check as well.
  for (const auto& t : {a, b})
    for (char c : t) EXPECT_FALSE(c >= 'a' && c <= 'z') << t;
  EXPECT_NE(uuid(), a);
  EXPECT_EQ(problem("mask", "gone").display(), "mask: gone");
}

// ---- Fingerprints --------------------------------------------------------------

constexpr const char* AI = R"({
  "MaskGroupBasedCorrections": [
    {"CorrectionID": "A", "CorrectionMasks": [
      {"What": "Mask/Image", "MaskName": "Subject", "MaskDigest": "s1", "ErrorReason": 0},
      {"What": "Mask/Image", "MaskName": "Sky", "MaskDigest": "k1", "ErrorReason": 3},
      {"What": "Mask/Image", "MaskName": "Person", "MaskBlendMode": 1},
      {"What": "Mask/Gradient"}]},
    {"CorrectionID": "B", "CorrectionName": "Faces", "CorrectionMasks": [
      {"What": "Mask/Image", "MaskDigest": "f1", "MaskBlendMode": 1, "ErrorReason": "none"}]},
    {"CorrectionID": "A", "CorrectionMasks": 4}
  ],
  "LensBlur": {"Amount": 50, "Active": true}
})";

TEST(MasksFingerprint, AiResultsOfOneMask) {
  const auto m = model_of(AI);
  // The first flag says whether a result is there, the second whether the part is subtracted. Sky
  // has a digest but an ErrorReason of 3 and counts as not computed; Person has no digest. The
  // gradient is no AI part and is left out, and the second entry with id "A" adds nothing, as its
  // CorrectionMasks is no array.
  EXPECT_EQ(ai_results(m, "A"), (std::vector<AiPart>{{"Subject", true, false}, {"Sky", false, false},
                                                     {"Person", false, true}}));
  // A missing MaskName shows as "?", and an ErrorReason that is a text is not taken for an error.
  EXPECT_EQ(ai_results(m, "B"), (std::vector<AiPart>{{"?", true, true}}));
  EXPECT_TRUE(ai_results(m, "C").empty());
}

TEST(MasksFingerprint, LabelsDigestsAndChanges) {
  const auto m = model_of(AI);
  const Fingerprint all = ai_fingerprints(m);
  // Each pair is a label and a value that changes when Lightroom computes the part anew. Person
  // has no digest and so no pair, while Sky keeps its pair despite the error. Lens blur has no
  // digest, so its whole settings object serves as the value, with its keys in sorted order.
  EXPECT_EQ(all, (Fingerprint{{"mask \"Mask 1\" (Subject)", "s1"},
                              {"mask \"Mask 1\" (Sky)", "k1"},
                              {"mask \"Faces\" (?)", "f1"},
                              {"Lens Blur", R"({"Active":true,"Amount":50})"}}));
  // Leaving a mask out keeps the positions of the others.
  EXPECT_EQ(ai_fingerprints(m, "A"),
            (Fingerprint{{"mask \"Faces\" (?)", "f1"}, {"Lens Blur", R"({"Active":true,"Amount":50})"}}));
  EXPECT_TRUE(ai_fingerprints(model_of("{}")).empty());
  EXPECT_TRUE(fingerprint_changes({}, {}).empty());

  const Fingerprint before{{"mask \"Mask 1\" (Subject)", "s1"}, {"Lens Blur", "{}"}, {"gone", "x"}};
  const Fingerprint after{{"mask \"Mask 1\" (Subject)", "s2"}, {"Lens Blur", "{}"}, {"new", "y"}, {"newer", "z"}};
  // Changes come in the order of the old fingerprint first, recomputed or gone, and then new
  // labels in the order of the new one. An equal pair, here Lens Blur, gives no line.
  EXPECT_EQ(fingerprint_changes(before, after),
            (std::vector<std::string>{"mask \"Mask 1\" (Subject) was recomputed", "gone disappeared", "new appeared",
                                      "newer appeared"}));
  EXPECT_EQ(fingerprint_changes({}, {{"a", "1"}, {"b", "2"}}), (std::vector<std::string>{"a appeared", "b appeared"}));
  EXPECT_EQ(fingerprint_changes({{"a", "1"}, {"b", "2"}}, {}),
            (std::vector<std::string>{"a disappeared", "b disappeared"}));
  // A repeated label: the first pair is the one compared, once.
  EXPECT_EQ(fingerprint_changes({{"a", "1"}, {"a", "2"}}, {{"a", "1"}, {"a", "3"}}), std::vector<std::string>{});
  // Lens blur with one flag changed counts as recomputed, since its whole object is compared. For
  // FilterList and RetouchAreas the presence of the key is enough: an empty list and a null are
  // still reported as having appeared.
  const auto blur = model_of(R"({"LensBlur": {"Amount": 50, "Active": false}, "FilterList": [], "RetouchAreas": null})");
  EXPECT_EQ(fingerprint_changes(ai_fingerprints(m), ai_fingerprints(blur)),
            (std::vector<std::string>{"mask \"Mask 1\" (Subject) disappeared", "mask \"Mask 1\" (Sky) disappeared",
                                      "mask \"Faces\" (?) disappeared", "Lens Blur was recomputed",
                                      "AI Denoise or another Enhance result appeared",
                                      "spot heals and removals appeared"}));
}

// ---- Components ----------------------------------------------------------------

Component component(const char* kind, const char* part = "", double x1 = 0, double y1 = 0, double x2 = 0,
                    double y2 = 0, double feather = 0) {
  // The two flags at the end start as false; a test that wants a subtracted or inverted component
  // sets them on the result.
  return Component{kind, part, x1, y1, x2, y2, feather, false, false};
}

TEST(MasksComponent, AiSelections) {
  const auto m = model_of("{}");
  const Geometry g{FULL_FRAME, 6000, 4000, 0};
  struct Case {
    const char* kind;
    const char* part;
    int sub_type;
    std::optional<int> category;
    const char* name;
  };
  // A category of nullopt means that the key MaskSubCategoryID must be missing from the object,
  // not that it is zero.
  const Case cases[] = {
      {"subject", "", 1, std::nullopt, "Subject 2"},        {"sky", "", 2, std::nullopt, "Sky 2"},
      {"background", "", 0, 22, "Background 2"},             {"people", "eyes", 3, 3, "Iris and Pupil 2"},
      {"landscape", "sky", 0, 50006, "Sky 2"},
  };
  for (const auto& c : cases) {
    // The coordinates 5 and 9 and the feather of 400 would be refused for a gradient; AI
    // selections do not use them, so the build must succeed. The count of 1 before the geometry
    // stands for one such component already there, which makes the names end in 2.
    const auto built = build_component(component(c.kind, c.part, 5, 5, 9, 9, 400), 1, g, m, english());
    ASSERT_TRUE(built.has_value()) << c.kind << ": " << built.error();
    const json::Value& o = built->first;
    EXPECT_EQ(o["What"], "Mask/Image");
    EXPECT_EQ(o["MaskSubType"], c.sub_type) << c.kind;
    if (c.category) EXPECT_EQ(o["MaskSubCategoryID"], *c.category) << c.kind;
    else EXPECT_FALSE(o.contains("MaskSubCategoryID")) << c.kind;
    EXPECT_EQ(o["MaskName"], c.name);
    EXPECT_EQ(o["ReferencePoint"], "0.500000 0.500000");
    EXPECT_EQ(o["MaskBlendMode"], 0);
    EXPECT_EQ(o["MaskInverted"], false);
    EXPECT_EQ(o["MaskValue"], 1);
    EXPECT_EQ(o["MaskID"].get<std::string>().size(), 36u);
    EXPECT_EQ(o["MaskSyncID"].get<std::string>().size(), 32u);
    EXPECT_TRUE(built->second.is_ai());
  }
  Component sub = component("sky");
  sub.subtract = sub.invert = true;
  // An AI selection has no position to convert, so it is built without any geometry.
  const auto built = build_component(sub, 0, std::nullopt, m, english()).value();
  EXPECT_EQ(built.first["MaskBlendMode"], 1);
  EXPECT_EQ(built.first["MaskInverted"], true);
  // Unlike an out-of-range feather, one that is not a number is refused for AI kinds too, so this
  // check runs ahead of those that depend on the kind.
  EXPECT_EQ(build_component(component("subject", "", 0, 0, 0, 0, NAN), 0, g, m, english()).error(),
            "x1, y1, x2, y2 and feather must be numbers");
  EXPECT_EQ(build_component(component("tree"), 0, g, m, english()).error(),
            "unknown kind \"tree\"; the kinds are subject, sky, background, people, landscape, linear, radial, "
            "luminance");
}

TEST(MasksComponent, LinearGradients) {
  const auto m = model_of("{}");
  const Geometry g{FULL_FRAME, 6000, 4000, 0};
  // The first point is where the effect is full and the second where it has faded out, so (x1, y1)
  // goes to FullX and FullY and (x2, y2) to ZeroX and ZeroY.
  const auto ok = build_component(component("linear", "", 0.5, 0, 0.5, 0.4), 0, g, m, english());
  ASSERT_TRUE(ok.has_value()) << ok.error();
  // Compared as dumped text because 0 and 0.0 are equal as JSON numbers; the file must hold a
  // real, not an integer.
  EXPECT_EQ(json::dump(ok->first["FullY"]), "0.0");
  EXPECT_EQ(ok->first["ZeroY"], 0.4);
  EXPECT_EQ(ok->first["What"], "Mask/Gradient");
  // Turned a quarter, the render's top is the sensor's left.
  const Geometry turned{FULL_FRAME, 4000, 6000, 1};
  const auto t = build_component(component("linear", "", 0.5, 0, 0.5, 0.4), 0, turned, m, english()).value();
  EXPECT_EQ(t.first["FullX"], 0.0);
  EXPECT_EQ(t.first["FullY"], 0.5);
  // The render's y becomes the sensor's x: the y2 of 0.4 arrives as ZeroX, just as the y1 of 0
  // became FullX above.
  EXPECT_EQ(t.first["ZeroX"], 0.4);

  struct Case {
    Component c;
    const char* error;
  };
  // Points may lie up to half a picture outside: 1.5 and -0.5 pass, 1.6 and -0.6 do not. The two
  // points must also lie clearly apart, so a distance of 0.005 is refused and 0.02 is accepted. A
  // null error marks a row that must succeed.
  const Case cases[] = {
      {component("linear", "", 1.6, 0, 0.5, 0.5), "x1 = 1.6 is too far outside the picture (fractions of the render, 0 to 1)"},
      {component("linear", "", 0.5, 0, 0.5, -0.6),
       "y2 = -0.6 is too far outside the picture (fractions of the render, 0 to 1)"},
      {component("linear", "", 1.5, 0, -0.5, 0.5), nullptr},
      {component("linear", "", 0.5, 0, 0.5, 0.005), "a linear gradient needs (x1, y1) and (x2, y2) apart"},
      {component("linear", "", 0.5, 0, 0.5, 0.02), nullptr},
  };
  for (const auto& c : cases) {
    const auto r = build_component(c.c, 0, g, m, english());
    // r.error() is read in the failure message alone, so it is not touched when r holds a value.
    if (c.error == nullptr) EXPECT_TRUE(r.has_value()) << r.error();
    else EXPECT_EQ(r.error(), c.error);
  }
  EXPECT_EQ(build_component(component("linear", "", 0, 0, 1, 1), 0, std::nullopt, m, english()).error(),
            "gradients need the photo's orientation and size, which are not known here");
}

TEST(MasksComponent, RadialGradients) {
  const auto m = model_of("{}");
  const auto ok = build_component(component("radial", "", 0.25, 0.25, 0.75, 0.75, 12.5), 0,
                                  Geometry{FULL_FRAME, 6000, 4000, 0}, m, english());
  ASSERT_TRUE(ok.has_value()) << ok.error();
  const json::Value& o = ok->first;
  EXPECT_EQ(o["What"], "Mask/CircularGradient");
  EXPECT_EQ(o["Left"], 0.25);
  EXPECT_EQ(o["Right"], 0.75);
  // Feather is stored as a whole number, and 12.5 is rounded up to 13.
  EXPECT_EQ(o["Feather"], 13);
  EXPECT_EQ(o["Flipped"], true);
  EXPECT_EQ(o["Version"], 2);
  // Orientation 1: the render's horizontal half size is the sensor's vertical one.
  const auto q = build_component(component("radial", "", 0.4, 0.25, 0.6, 0.75), 0,
                                 Geometry{FULL_FRAME, 4000, 6000, 1}, m, english()).value();
  // The horizontal extent 0.4 to 0.6 ends up in Top and Bottom. Both extents are symmetric about
  // 0.5, so the numbers are the same whichever way the quarter turn goes.
  EXPECT_EQ(q.first["Top"], 0.4);
  EXPECT_EQ(q.first["Bottom"], 0.6);
  EXPECT_EQ(q.first["Left"], 0.25);
  EXPECT_EQ(q.first["Right"], 0.75);

  EXPECT_TRUE(build_component(component("radial", "", 0.2, 0.2, 0.8, 0.8), 0,
                              Geometry{{0, 0, 1, 1, 0.005}, 6000, 4000, 0}, m, english())
                  .has_value());
  // Only the last number of the crop, its turn, differs from the call above: 0.005 still passes as
  // straight, 0.02 does not.
  EXPECT_EQ(build_component(component("radial", "", 0.2, 0.2, 0.8, 0.8), 0, Geometry{{0, 0, 1, 1, 0.02}, 6000, 4000, 0},
                            m, english())
                .error(),
            "radial gradients cannot be placed on a photo whose crop is turned yet: how Lightroom turns them was "
            "measured and does not follow a simple rule. Use a linear gradient or an AI selection instead");
  const Geometry g{FULL_FRAME, 6000, 4000, 0};
  // x1 is below x2 here, but a width of 0.005 is too small to count as a box.
  EXPECT_EQ(build_component(component("radial", "", 0.5, 0.2, 0.505, 0.8), 0, g, m, english()).error(),
            "a radial gradient's box needs x1 < x2 and y1 < y2 (left, top, right, bottom)");
  EXPECT_EQ(build_component(component("radial", "", 0.2, 0.2, 0.8, 0.8, 120), 0, g, m, english()).error(),
            "feather = 120 is outside 0 to 100");
}

TEST(MasksComponent, LuminanceRanges) {
  const auto m = model_of("{}");
  // The range is about brightness, not place: the y values of 9 are ignored and no geometry is
  // needed.
  const auto built = build_component(component("luminance", "", 0.2, 9, 0.8, 9, 10), 0, std::nullopt, m, english());
  ASSERT_TRUE(built.has_value()) << built.error();
  const json::Value& range = built->first["CorrectionRangeMask"];
  // A feather of 10 widens the range by 0.05 on each side: 0.2 - 0.05 = 0.15 and 0.8 + 0.05 =
  // 0.85. The four numbers are stored as one text with six decimals each.
  EXPECT_EQ(range["LumRange"], "0.150000 0.200000 0.800000 0.850000");
  EXPECT_EQ(range["Type"], 2);
  EXPECT_EQ(range["Version"], 3);
  EXPECT_EQ(range["Invert"], false);
  // Full feather would reach below black and above white, so the outer ends are held at 0 and 1
  // while the inner two stay as given.
  EXPECT_EQ(build_component(component("luminance", "", 0.1, 0, 0.9, 0, 100), 0, std::nullopt, m, english())
                .value()
                .first["CorrectionRangeMask"]["LumRange"],
            "0.000000 0.100000 0.900000 1.000000");
  // Three ways to miss the rule share one message: a range only 0.005 wide, a start below black,
  // and ends in the wrong order.
  for (const auto& bad : {component("luminance", "", 0.5, 0, 0.505), component("luminance", "", -0.1, 0, 0.5),
                          component("luminance", "", 0.5, 0, 0.2)})
    EXPECT_EQ(build_component(bad, 0, std::nullopt, m, english()).error(),
              "a luminance range needs 0 <= x1 < x2 <= 1 (0 black, 1 white), x2 above x1");
  EXPECT_EQ(build_component(component("luminance", "", 0.2, 0, 0.8, 0, -1.5), 0, std::nullopt, m, english()).error(),
            "feather = -1.5 is outside 0 to 100");
}

TEST(MasksComponent, TransformedPhotosRefuseGradients) {
  struct Case {
    const char* settings;
    bool transformed;
  };
  // A photo counts as transformed when a perspective value differs from its neutral one, which is
  // 100 for PerspectiveScale and 0 for the others. Missing keys are neutral, and so is a value of
  // the wrong type such as the text "3".
  const Case cases[] = {
      {R"({})", false},
      {R"({"PerspectiveScale": 100, "PerspectiveVertical": 0})", false},
      {R"({"PerspectiveUpright": 1})", true},
      {R"({"PerspectiveScale": 90})", true},
      {R"({"PerspectiveX": 0.5})", true},
      {R"({"PerspectiveRotate": "3"})", false},
  };
  for (const auto& c : cases) {
    const auto m = model_of(c.settings);
    EXPECT_EQ(transformed(m), c.transformed) << c.settings;
    const auto r = build_component(component("linear", "", 0, 0, 1, 1), 0, Geometry{FULL_FRAME, 60, 40, 0}, m, english());
    // The gradient is valid in itself, so the transform alone decides whether it can be built.
    EXPECT_EQ(r.has_value(), !c.transformed) << c.settings;
  }
  // AI selections carry no coordinates that a transform could shift, so they stay available on
  // such photos.
  EXPECT_TRUE(build_component(component("subject"), 0, std::nullopt, model_of(R"({"PerspectiveUpright": 1})"), english())
                  .has_value());
}

}  // namespace
