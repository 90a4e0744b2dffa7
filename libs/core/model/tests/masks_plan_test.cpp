// Mask planning: requests against a photo with a subject mask and a linear
// gradient of the app's, a brush and a luminance range of the photographer's,
// and two corrections without an id. Results are shown as lines with the
// random identifiers masked.
#include <regex>

#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_core/masks/plan.hpp"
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

// The six corrections are numbered 1 to 6 in list order, and the plain text element takes no
// number: AAA is mask 1 at index 0, BBB mask 2 at index 1, CCC mask 3 at index 3. Slider values
// are stored scaled, so exposure 0.125 is shown as +0.50 (times 4) and shadows 0.3 as +30 (times
// 100). "Dup" and "DUP" differ only in case, which makes a lookup by that name ambiguous. Adding
// or moving an element shifts the numbers and indexes the tests below rely on.
constexpr const char* FIXTURE = R"({
  "Temperature": 5000,
  "MaskGroupBasedCorrections": [
    {"What": "Correction", "CorrectionID": "AAA", "CorrectionName": "Parvel: subject pop",
     "CorrectionMasks": [{"What": "Mask/Image", "MaskName": "Subject 1", "MaskDigest": "x"}],
     "LocalExposure2012": 0.125, "LocalContrast2012": 0},
    {"What": "Correction", "CorrectionID": "BBB", "CorrectionName": "Dup",
     "CorrectionMasks": [{"What": "Mask/Paint"}], "LocalShadows2012": 0.3},
    "not a correction",
    {"What": "Correction", "CorrectionID": "CCC", "CorrectionName": "Sky fade",
     "CorrectionMasks": [{"What": "Mask/Gradient", "FullX": 0.5, "FullY": 0, "ZeroX": 0.5, "ZeroY": 0.5}]},
    {"What": "Correction", "CorrectionID": "DDD", "CorrectionName": "DUP",
     "CorrectionMasks": [{"What": "Mask/RangeMask", "CorrectionRangeMask": {"Type": 2, "LumRange": "0 0.6 1 1"}}]},
    {"What": "Correction", "CorrectionName": "No id A", "LocalExposure2012": 0.25},
    {"What": "Correction", "CorrectionName": "No id B", "LocalExposure2012": 0.5}
  ]
})";

// The ids passed as the app's own masks. Ownership follows this list and not the name: "Sky fade"
// carries no app prefix, yet it may be reshaped and removed because CCC is listed, while BBB and
// DDD may only have their sliders changed.
const std::vector<std::string> MADE{"AAA", "CCC"};

// Replaces random identifiers with fixed words so that whole lines can be compared. Both patterns
// want upper-case hex with the version digit 4 and a variant digit of 8, 9, A or B, so an
// identifier of another form stays in the text and fails the comparison. The second pattern adds
// up to 12 + 1 + 3 + 1 + 15 = 32 characters without hyphens.
std::string masked(std::string text) {
  // Static, so each pattern is compiled on the first call and reused for the later ones.
  static const std::regex hyphenated("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  static const std::regex simple("[0-9A-F]{12}4[0-9A-F]{3}[89AB][0-9A-F]{15}");
  text = std::regex_replace(text, hyphenated, "<uuid>");
  return std::regex_replace(text, simple, "<uuid32>");
}

// The plan as lines: changes, notes, then name, id and the ai flag; or the problems.
std::vector<std::string> outcome(const std::expected<MaskEdit, std::vector<tandel_core::edit::Problem>>& plan) {
  std::vector<std::string> lines;
  // A refused plan carries nothing but its problems, so the value must not be read on this path.
  // The problems keep the order in which the planner reported them, and the expected lists depend
  // on that order.
  if (!plan) {
    for (const auto& p : plan.error()) lines.push_back("problem " + p.display());
    return lines;
  }
  // Changes come before notes and the mask line closes the list, whatever the plan holds, so a
  // successful plan gives at least one line.
  for (const auto& c : plan->edit.changes) lines.push_back("change " + c.subject + " | " + c.before + " | " + c.after);
  for (const auto& n : plan->edit.notes) lines.push_back("note " + n);
  // "(none)" stands for an id that is absent, which differs from an id that is empty: a correction
  // without an id prints nothing between the bars, as in "mask No id B |  | (none)". Masking is
  // applied to this line alone, since it is where a new mask's random id shows up.
  lines.push_back(masked("mask " + plan->name + " | " + plan->id.value_or("(none)") + " | " +
                         plan->created.value_or("(none)") + (plan->ai ? " | ai" : "")));
  return lines;
}

// Fills the component by position, so the arguments must follow the field order of Component. The
// coordinates default to 0, which suits kinds such as subject and sky that are requested here
// without a place.
Component plan_component(const char* kind, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0, bool subtract = false) {
  return Component{kind, "", x1, y1, x2, y2, 0, false, subtract};
}

// One row of the table: a label for the failure message, the request, and the exact lines that
// outcome must return for it, in order.
struct Case {
  const char* what;
  LocalRequest request;
  std::vector<std::string> expected;
};

// The tail of the message for an unknown slider. The grading sliders are not among these names,
// although a request can name them, as the grading tests further down do.
const std::string ALL_SLIDERS =
    "Temp, Tint, Exposure, Contrast, Highlights, Shadows, Whites, Blacks, Texture, Clarity, Dehaze, Hue, Saturation, "
    "Sharpness, Noise, Moire, Defringe, Grain";

TEST(MasksPlan, RequestsAndTheirOutcomes) {
  // Rows differ in how the mask is named, who made it and which action is asked for. A request is
  // checked to the end rather than stopped at its first fault: the row for mask 4 expects the
  // shape refusal, the unknown slider and the exposure out of range together. Where a number does
  // not fit, as with "#7" in a list of six, the text is tried as a name, so the problem quotes it
  // as typed.
  const Case cases[] = {
      {"number", {"1", {}, {{"Exposure", 1}}, Action::Adjust},
       {"change Exposure | +0.50 | +1.00", "mask Parvel: subject pop | AAA | (none)"}},
      {"hash number", {" #1 ", {}, {{"Exposure", 1}}, Action::Adjust},
       {"change Exposure | +0.50 | +1.00", "mask Parvel: subject pop | AAA | (none)"}},
      {"plus number", {"+1", {}, {{"Exposure", 1}}, Action::Adjust},
       {"change Exposure | +0.50 | +1.00", "mask Parvel: subject pop | AAA | (none)"}},
      {"minus is a name", {"-2", {}, {{"Exposure", 1}}, Action::Adjust},
       {"problem mask: no mask \"-2\"; give its number from the state (1 to 6)"}},
      {"zero", {"0", {}, {{"Exposure", 1}}, Action::Adjust},
       {"problem mask: no mask \"0\"; give its number from the state (1 to 6)"}},
      {"a number past the list falls back to names", {"#7", {}, {}, Action::Adjust},
       {"problem mask: no mask \"#7\"; give its number from the state (1 to 6)"}},
      {"duplicate names match nothing", {"dup", {}, {{"Shadows", 10}}, Action::Adjust},
       {"problem mask: no mask \"dup\"; give its number from the state (1 to 6)"}},
      {"name ignoring case", {"SKY FADE", {}, {{"Contrast", 20}}, Action::Adjust},
       {"change Contrast | 0 | +20", "mask Sky fade | CCC | (none)"}},
      {"photographer's sliders may change", {"2", {}, {{"Shadows", 10}}, Action::Adjust},
       {"change Shadows | +30 | +10", "mask Dup | BBB | (none)"}},
      {"photographer's mask is not removed", {"2", {}, {}, Action::Remove},
       {"problem mask: mask 2 \"Dup\" was made by the photographer, and you may not remove it; you may change its "
        "sliders if they ask"}},
      {"remove with sliders given",
       {"1", {plan_component("sky")}, {{"Exposure", 1}}, Action::Remove},
       {"change Mask 1 \"Parvel: subject pop\" | Subject 1 | removed",
        "note the components and adjustments given were ignored: the mask was removed",
        "mask Parvel: subject pop | (none) | (none)"}},
      {"photographer's shape is kept, slider problems still found",
       {"4", {plan_component("subject")}, {{"vibrance", 10}, {"Exposure", 9}}, Action::Adjust},
       {"problem components: mask 4 \"DUP\" was made by the photographer: you may change its sliders but not its "
        "shape; send components as an empty list",
        "problem vibrance: not a mask slider; they are " + ALL_SLIDERS,
        "problem Exposure: 9 is outside the allowed range -4.00 to 4.00"}},
      {"create needs a slider that is not 0",
       {"", {plan_component("subject")}, {{"Exposure", 0}}, Action::Create},
       {"problem adjustments: a new mask needs at least one slider that is not 0, or it changes nothing"}},
      {"create without sliders", {"", {plan_component("subject")}, {}, Action::Create},
       {"problem adjustments: a new mask needs at least one slider that is not 0, or it changes nothing"}},
      {"create without components", {"", {}, {{"Exposure", 1}}, Action::Create},
       {"problem components: a new mask needs at least one component (subject, sky, linear, ...)"}},
      {"create",
       {"ignored", {plan_component("subject"), plan_component("sky")}, {{"Exposure", 0.5}, {"Temp", 20}}, Action::Create},
       {"change Mask | none | Subject 1 + Sky 2", "change Exposure | 0.00 | +0.50", "change Temp | 0 | +20",
        "mask Parvel: brighten her | <uuid> | <uuid> | ai"}},
      {"component problems, each built",
       {"", {plan_component("tree"), plan_component("linear", 0.5, 0, 0.5, 0.001), plan_component("luminance", 0.2, 0, 0.8)},
        {{"Exposure", 1}}, Action::Create},
       {"problem component 1: unknown kind \"tree\"; the kinds are subject, sky, background, people, landscape, "
        "linear, radial, luminance",
        "problem component 2: a linear gradient needs (x1, y1) and (x2, y2) apart"}},
      {"first component subtracted", {"", {plan_component("sky", 0, 0, 0, 0, true)}, {{"Exposure", 1}}, Action::Create},
       {"problem components: the first component cannot be subtracted; list what to select first"}},
      {"already in effect", {"1", {}, {{"Exposure", 0.5}}, Action::Adjust},
       {"problem batch: every value given is already in effect, so there is nothing to change"}},
      {"already, and something else",
       {"1", {}, {{"Exposure", 0.5}, {"Contrast", 10.4}}, Action::Adjust},
       {"change Contrast | 0 | +10", "note Exposure was already 0.50", "note Contrast 10.4 was rounded to 10",
        "mask Parvel: subject pop | AAA | (none)"}},
      {"given twice", {"1", {}, {{"Exposure", 1}, {"exposure", 2}}, Action::Adjust},
       {"problem Exposure: given more than once in this batch"}},
      {"grading needs Lightroom 16", {"1", {}, {{"shadows hue", 30}}, Action::Adjust},
       {"problem Grading Shadows Hue: not available: Grading Shadows Hue needs Lightroom Classic 16, which this "
        "Lightroom is not (or its Parvel plug-in is older)"}},
      {"reshape an app mask",
       {"3", {plan_component("linear", 0.5, 1, 0.5, 0.5)}, {}, Action::Adjust},
       {"change Mask | linear gradient (full at 0.50,0.00, none at 0.50,0.50) | linear gradient (full at 0.50,1.00, "
        "none at 0.50,0.50)",
        "mask Sky fade | CCC | (none)"}},
      {"a correction without an id is found by its place",
       {"6", {}, {{"Exposure", 1}}, Action::Adjust},
       {"change Exposure | +2.00 | +1.00", "mask No id B |  | (none)"}},
  };
  // One model serves all rows, which works because planning leaves the settings it is given
  // unchanged; AdjustAndRemoveTouchOnlyTheirCorrection checks that.
  const auto model = model_of(FIXTURE);
  // An uncropped, unturned frame, so gradient points come back as they were requested: (0.5, 1) is
  // shown as 0.50,1.00. A crop or a turn here would alter the expected texts.
  const Geometry geometry{FULL_FRAME, 6000, 4000, 0};
  for (const auto& c : cases) {
    // The fifth argument ends up in the name of a new mask, giving "Parvel: brighten her". In the
    // create row the mask field holds "ignored" and has no effect on the result.
    const auto plan = plan_named(model, geometry, c.request, MADE, "brighten her", english());
    EXPECT_EQ(outcome(plan), c.expected) << c.what;
  }
}

// Returns a reference into the edit, so the plan must outlive its use. The plan must also have
// succeeded, which is why callers assert has_value first.
const json::Value& corrections_of(const MaskEdit& e) { return e.edit.settings.at("MaskGroupBasedCorrections"); }

// Looks at the settings a create request would write, where the table above sees only the summary
// lines.
TEST(MasksPlan, CreateWritesANewCorrection) {
  const auto model = model_of(FIXTURE);
  const LocalRequest request{"", {plan_component("subject")}, {{"Exposure", 0.5}, {"Temp", 20}, {"Contrast", 100}},
                             Action::Create};
  // A subject mask has no coordinates, so it can be planned without a geometry. The reason is
  // blank here, and the name then falls back to "Parvel: mask", as checked below.
  const auto plan = plan_named(model, std::nullopt, request, MADE, "  ", english());
  ASSERT_TRUE(plan.has_value());
  // The edit holds the correction list and no other setting, so applying it leaves the rest of the
  // photo alone. The list is written whole, not as a difference.
  ASSERT_EQ(plan->edit.settings.size(), 1u);
  const json::Value& list = corrections_of(*plan);
  ASSERT_EQ(list.size(), 7u);  // the string element is dropped, the new one appended
  const json::Value& c = list.back();
  // Stored values are the requested ones scaled down: exposure 0.5 / 4 = 0.125, temperature 20 /
  // 100 = 0.2, contrast 100 / 100 = 1. Comparing the dumped text also pins the notation, so 1 must
  // not come out as 1.0.
  EXPECT_EQ(json::dump(c["LocalExposure2012"]), "0.125");
  EXPECT_EQ(json::dump(c["LocalTemperature"]), "0.2");
  EXPECT_EQ(json::dump(c["LocalContrast2012"]), "1");
  // Sliders the request does not name are written too, with their neutral values. Neutral is not 0
  // for all of them: this one rests at 100.
  EXPECT_EQ(json::dump(c["LocalCurveRefineSaturation"]), "100");
  EXPECT_EQ(json::dump(c["LocalToningHue"]), "0");
  EXPECT_EQ(c["CorrectionName"], "Parvel: mask");
  EXPECT_EQ(c["CorrectionAmount"], 1);
  EXPECT_EQ(c["CorrectionActive"], true);
  EXPECT_EQ(c["What"], "Correction");
  // The sync id has the 32-character form without hyphens, unlike the correction id, which the
  // table above shows in the hyphenated form.
  EXPECT_EQ(c["CorrectionSyncID"].get<std::string>().size(), 32u);
  EXPECT_EQ(c["CorrectionMasks"].size(), 1u);
  // The 7 are the keys that describe the correction itself: What, id, sync id, name, amount,
  // active and masks. The other 25 are slider values such as LocalExposure2012, so a new slider
  // key changes this count.
  EXPECT_EQ(c.size(), 25u + 7u);
  // For a created mask both fields carry the new id; for an adjusted one created stays empty,
  // which is how a caller can tell the two apart.
  EXPECT_EQ(plan->created, c["CorrectionID"].get<std::string>());
  EXPECT_EQ(plan->id, plan->created);
  // The others are kept as they were, in order.
  EXPECT_EQ(list[0]["CorrectionID"], "AAA");
  // CCC moves from index 3 to 2 because the text element before it is gone. In the same way index
  // 4 of the new list is compared with index 5 of the old one below.
  EXPECT_EQ(list[2]["CorrectionID"], "CCC");
  EXPECT_TRUE(json::equal(list[4], model.dump["MaskGroupBasedCorrections"][5]));
}

TEST(MasksPlan, AdjustAndRemoveTouchOnlyTheirCorrection) {
  const auto model = model_of(FIXTURE);
  // A copy, not a reference, since it is compared with the model after planning.
  const json::Value before = model.dump;
  // Mask 6 has no id, so its number is the sole way to tell it from mask 5. A plan that matched by
  // id would treat both as the same correction.
  const auto plan = plan_named(model, std::nullopt, {"6", {}, {{"Exposure", 1.5}}, Action::Adjust}, MADE, "", english());
  ASSERT_TRUE(plan.has_value());
  const json::Value& list = corrections_of(*plan);
  ASSERT_EQ(list.size(), 6u);
  // 1.5 / 4 = 0.375, the stored scale of exposure.
  EXPECT_EQ(list[5]["LocalExposure2012"], 0.375);
  EXPECT_EQ(list[4]["LocalExposure2012"], 0.25);  // the other correction without an id is untouched
  EXPECT_EQ(list[4]["CorrectionName"], "No id A");
  // The id is present but empty: a mask was adjusted, and it has none. Removal, checked below,
  // leaves the id absent instead.
  EXPECT_EQ(plan->id, "");
  EXPECT_TRUE(json::equal(model.dump, before));  // the settings passed in are never changed

  const auto removed = plan_named(model, std::nullopt, {"sky fade", {}, {}, Action::Remove}, MADE, "", english());
  ASSERT_TRUE(removed.has_value());
  const json::Value& rest = corrections_of(*removed);
  ASSERT_EQ(rest.size(), 5u);
  // Reads the id with an empty default, because two of the remaining corrections have no such key.
  for (const auto& c : rest) EXPECT_NE(c.value("CorrectionID", ""), "CCC");
  EXPECT_FALSE(removed->id.has_value());
}

TEST(MasksPlan, GradingKeysAndNotes) {
  // The second argument makes the grading sliders available. With the plain fixture the same kind
  // of request is refused as needing Lightroom 16.
  auto model = model_of(FIXTURE, true);
  const auto plan = plan_named(model, std::nullopt, {"1", {}, {{"Grading Shadows Hue", 200}}, Action::Adjust}, MADE,
                               "", english());
  ASSERT_TRUE(plan.has_value()) << plan.error().front().display();
  const json::Value& c = corrections_of(*plan)[0];
  // Mask 1 starts without a grading key, so each one counted here was added by the plan. Setting a
  // single grading slider writes the full group of 14.
  int grading_keys = 0;
  for (const auto& [key, value] : c.items())
    if (key.starts_with("LocalColorGrade")) ++grading_keys;
  EXPECT_EQ(grading_keys, 14);
  // Grading hue is stored as requested, without the scaling exposure and contrast get. The rest of
  // the group takes neutral values, 50 for blending and 0 for saturation.
  EXPECT_EQ(c["LocalColorGradeShadowHue"], 200);
  EXPECT_EQ(c["LocalColorGradeBlending"], 50);
  EXPECT_EQ(c["LocalColorGradeShadowSat"], 0);
  EXPECT_EQ(plan->edit.notes,
            std::vector<std::string>{"Grading Shadows Hue does nothing while Grading Shadows Saturation is 0"});

  // The same hue with a saturation above 0 has a visible effect, so the note disappears. "shadow
  // sat" is accepted as another name for Grading Shadows Saturation.
  const auto with_sat = plan_named(model, std::nullopt,
                                   {"1", {}, {{"Grading Shadows Hue", 200}, {"shadow sat", 40}}, Action::Adjust}, MADE,
                                   "", english());
  ASSERT_TRUE(with_sat.has_value());
  EXPECT_TRUE(with_sat->edit.notes.empty());
}

TEST(MasksPlan, SwitchedOffMasksAndNoMasks) {
  const auto off = model_of(R"({"Temperature": 5000, "EnableMaskGroupBasedCorrections": false,
    "MaskGroupBasedCorrections": [{"CorrectionID": "AAA", "LocalExposure2012": 0}]})");
  // Contrast 10.4 is rounded, which yields a first note. That lets the test see that the note
  // about switched-off masks comes last and does not replace the others.
  const auto plan = plan_named(off, std::nullopt, {"1", {}, {{"Exposure", 1}, {"Contrast", 10.4}}, Action::Adjust},
                               MADE, "", english());
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(plan->edit.notes.back(),
            "masks are switched off in Lightroom, so this has no visible effect until the photographer turns them on");
  EXPECT_EQ(plan->edit.notes.size(), 2u);

  const auto none = model_of(R"({"Temperature": 5000})");
  // The lack of masks is reported before anything else about the request: adjusting with no
  // sliders gives this one problem and no second one.
  for (const auto action : {Action::Adjust, Action::Remove})
    EXPECT_EQ(outcome(plan_named(none, std::nullopt, {"1", {}, {}, action}, MADE, "", english())),
              std::vector<std::string>{"problem mask: this photo has no masks; use action create"});
}

TEST(MasksPlan, RadialOnATurnedCropIsRefused) {
  const auto model = model_of(FIXTURE);
  // The last number of the crop is its angle. It is the sole difference from the straight geometry
  // below, so the refusal depends on the turn and not on the crop's edges.
  const Geometry turned{{0.1, 0.1, 0.9, 0.9, 1.5}, 6000, 4000, 0};
  const LocalRequest request{"", {plan_component("radial", 0.3, 0.3, 0.7, 0.7)}, {{"Exposure", 1}}, Action::Create};
  EXPECT_EQ(outcome(plan_named(model, turned, request, MADE, "", english())),
            std::vector<std::string>{"problem component 1: radial gradients cannot be placed on a photo whose crop is "
                                     "turned yet: how Lightroom turns them was measured and does not follow a simple "
                                     "rule. Use a linear gradient or an AI selection instead"});
  const Geometry straight{{0.1, 0.1, 0.9, 0.9, 0}, 6000, 4000, 0};
  EXPECT_TRUE(plan_named(model, straight, request, MADE, "", english()).has_value());
}

// Words are trimmed, compared without regard to case, and matched with synonyms: delete means
// remove, new means create, change means adjust. The error quotes the word after this clean-up, so
// " Grow " appears as "grow".
TEST(MasksPlan, ActionWords) {
  EXPECT_EQ(*Action::parse(" Delete "), Action::Remove);
  EXPECT_EQ(*Action::parse("new"), Action::Create);
  EXPECT_EQ(*Action::parse("CHANGE"), Action::Adjust);
  EXPECT_EQ(Action::parse(" Grow ").error(), "action \"grow\" is not create, adjust or remove");
}

}  // namespace
