// Finding the latest edit in the journal and what of it can be scaled: groups
// over a turn's steps, trailing strength steps, and the reasons an edit has no
// strength. Step files come from memory.
#include <gtest/gtest.h>

#include <map>

#include "tandel_base/json.hpp"
#include "tandel_core/masks/model.hpp"
#include "tandel_core/strength.hpp"

namespace {

namespace json = tandel_base::json;
namespace strength = tandel_core::strength;
using json::Value;
using tandel_core::journal::Step;
using tandel_core::params::FileKind;

// Bad text fails the test but does not stop it: the caller gets a default Value and goes on.
Value parse_json(std::string_view text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v) << v.error().display();
  return v ? *v : Value();
}

// A raw photo's settings with the given keys added.
Value raw(std::string_view extra = "{}") {
  // These keys are enough for the settings to be recognised as those of a raw photo, so tests
  // built on them need not pass a file kind.
  Value v = parse_json(R"({"Temperature":5000,"Tint":0,"Exposure2012":0.0,"Contrast2012":0,"WhiteBalance":"As Shot"})");
  const Value more = parse_json(extra);
  // The extra keys are written last and replace base keys of the same name, which lets a test move
  // Exposure2012 off 0.0.
  for (const auto& [k, x] : more.items()) v[k] = x;
  return v;
}

// A journal held in memory: steps in the order they were added, and their dumps under the names
// the steps refer to. Both are public, so a test can remove a dump afterwards to play a missing
// file.
struct StepLog {
  std::vector<Step> steps;
  std::map<std::string, Value, std::less<>> files;
  std::uint32_t next = 1;

  // One step with its before and after files; the settings sent are what changed.
  Step& add(const Value& before, const std::optional<Value>& after, std::string_view sent,
            std::optional<std::string> turn = std::nullopt, std::optional<strength::Strength> record = std::nullopt) {
    Step s;
    // Numbers start at 1 in each log, so the first dump is "0001-before.json", the name that a
    // refusal case below erases.
    s.n = next++;
    s.name = "Parvel: warmer and brighter";
    s.before = tandel_core::journal::step_file(s.n, "before.json");
    files[s.before] = before;
    // Without an after, neither the name nor the file is there, as for a step whose result was
    // never saved.
    if (after) {
      s.after = tandel_core::journal::step_file(s.n, "after.json");
      files[*s.after] = *after;
    }
    s.sent = parse_json(sent);
    s.turn = std::move(turn);
    // The strength record is what turns an ordinary edit into a strength step, one that rescales
    // an earlier group.
    if (record) s.strength = record->to_value();
    steps.push_back(s);
    // The reference points into the vector, so it holds only until the next add.
    return steps.back();
  }

  // The function keeps a pointer to this log and reads its files when called, so it must not
  // outlive the log. Each call returns a copy of the settings.
  strength::Loader loader() const {
    return [this](std::string_view name) -> std::expected<Value, tandel_base::IoError> {
      auto it = files.find(name);
      // The message "no such file" appears again inside the reason of the refusal, where a test
      // looks for it.
      if (it == files.end())
        return std::unexpected(tandel_base::IoError::make(tandel_base::IoKind::not_found, "no such file"));
      return it->second;
    };
  }

  // With the default kind the settings themselves have to tell raw from not raw.
  std::expected<strength::Group, strength::Refusal> group(FileKind kind = FileKind::Unknown) const {
    return strength::group(steps, loader(), kind);
  }
};

// Turns each outcome into text that can be compared: a fixed phrase for a group, the bare reason
// when there is no strength, and the full display for other refusals. An unexpected success then
// shows up as a plain mismatch.
std::string reason(const std::expected<strength::Group, strength::Refusal>& g) {
  if (g) return "(a group)";
  const auto* r = std::get_if<strength::Refusal::NoStrength>(&g.error().kind);
  return r ? r->reason : g.error().display();
}

TEST(StrengthRecord, ReadsObjectAndArrayFormsAndWritesSFirst) {
  const strength::Strength want{0.5, 3};
  // The object form may come in either key order and with unknown keys; the array form is s first,
  // then group.
  EXPECT_EQ(*strength::Strength::from_json(parse_json(R"({"group":3,"s":0.5,"note":"x"})")), want);
  EXPECT_EQ(*strength::Strength::from_json(parse_json("[0.5,3]")), want);
  EXPECT_EQ(want.to_json(), R"({"s":0.5,"group":3})");
  // s is a floating-point value, so a whole 2 is written as 2.0, while the group stays an integer.
  EXPECT_EQ((strength::Strength{2, 1}).to_json(), R"({"s":2.0,"group":1})");
  EXPECT_EQ(*strength::Strength::from_json(want.to_value()), want);

  const struct {
    std::string_view text;
    std::string_view error;
  } bad[] = {
      {R"({"s":0.5})", "missing field `group`"},
      {R"({"group":1})", "missing field `s`"},
      {R"({"s":"half","group":1})", "invalid type: string \"half\", expected f64"},
      {R"({"s":1,"group":-1})", "invalid value: integer `-1`, expected u32"},
      {"[0.5]", "invalid length 1, expected struct Strength with 2 elements"},
      {"[0.5,1,2]", "invalid length 3, expected fewer elements in array"},
      {"7", "invalid type: integer `7`, expected struct Strength"},
  };
  // The messages are compared in full, unlike the journal reader's, so their wording is fixed
  // here.
  for (const auto& c : bad) {
    auto r = strength::Strength::from_json(parse_json(c.text));
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(r.error().message, c.error) << c.text;
  }
  // Twice the same key never reaches the reader: the journal's parse refuses it.
  EXPECT_FALSE(json::parse(R"({"s":0.5,"s":1,"group":1})"));
}

TEST(StrengthGroup, TurnStepsMakeOneGroupAndStrengthStepsFollowIt) {
  // Step 1 has another turn and stays out. Steps 2 and 3 share t2 and form the group. Steps 4 and
  // 5 carry strength records for group 2 and follow it without joining it, although they have the
  // same turn.
  StepLog j;
  j.add(raw(), raw(R"({"Exposure2012":1.0})"), R"({"Exposure2012":1.0})", "t1");
  j.add(raw(R"({"Exposure2012":1.0})"), raw(R"({"Exposure2012":1.0,"Contrast2012":20})"), R"({"Contrast2012":20})",
        "t2");
  j.add(raw(R"({"Exposure2012":1.0,"Contrast2012":20})"), raw(R"({"Exposure2012":1.5,"Contrast2012":20})"),
        R"({"Exposure2012":1.5})", "t2");
  j.add(raw(R"({"Exposure2012":1.5,"Contrast2012":20})"), raw(R"({"Exposure2012":1.25,"Contrast2012":15})"),
        R"({"Exposure2012":1.25,"Contrast2012":15})", "t2", strength::Strength{0.5, 2});
  j.add(raw(R"({"Exposure2012":1.25,"Contrast2012":15})"), raw(R"({"Exposure2012":1.5,"Contrast2012":20})"),
        R"({"Exposure2012":1.5,"Contrast2012":20})", "t2", strength::Strength{1.0, 2});

  auto g = j.group();
  ASSERT_TRUE(g) << reason(g);
  // A group is known by the number of its first step, the number that the strength records refer
  // to.
  EXPECT_EQ(g->id, 2u);
  // The part before the colon and the space is cut from the step's name.
  EXPECT_EQ(g->name, "warmer and brighter");
  EXPECT_EQ(g->turn, "t2");
  EXPECT_EQ(g->kind, FileKind::Raw);
  ASSERT_EQ(g->strengths.size(), 2u);
  // Each entry pairs the number of a strength step with its record, oldest first: step 4 with 0.5
  // and step 5 with 1.0.
  EXPECT_EQ(g->strengths[0].first, 4u);
  EXPECT_EQ(g->strengths[1].second, (strength::Strength{1.0, 2}));
  ASSERT_EQ(g->amounts.size(), 2u);  // in key order: Contrast2012, Exposure2012
  // The amounts run from before step 2 to after step 3: contrast 0 to 20, exposure 1.0 to 1.5. The
  // 15 and 1.25 of step 4 do not enter, so scaling starts from the edit itself and not from an
  // earlier scaling.
  EXPECT_EQ(g->amounts[0].before, 0);
  EXPECT_EQ(g->amounts[0].after, 20);
  EXPECT_EQ(g->amounts[1].before, 1.0);
  EXPECT_EQ(g->amounts[1].after, 1.5);
  EXPECT_EQ(g->amounts[1].min, -5);
  EXPECT_EQ(g->amounts[1].decimals, 2);

  // Without a turn the anchor stands alone.
  StepLog k;
  k.add(raw(), raw(R"({"Exposure2012":1.0})"), R"({"Exposure2012":1.0})");
  k.add(raw(R"({"Exposure2012":1.0})"), raw(R"({"Exposure2012":1.0,"Contrast2012":20})"), R"({"Contrast2012":20})");
  auto alone = k.group();
  ASSERT_TRUE(alone) << reason(alone);
  // Both steps lack a turn, but a missing turn does not join them: only step 2 counts, with its
  // contrast as the single amount.
  EXPECT_EQ(alone->id, 2u);
  EXPECT_EQ(alone->amounts.size(), 1u);
}

TEST(StrengthGroup, Refusals) {
  const Value before = raw();
  const struct {
    std::string_view what;
    std::function<void(StepLog&)> build;
    std::string_view reason;
  } cases[] = {
      {"no steps", [](StepLog&) {}, "Parvel has made no edits to this photo"},
      {"only strength steps",
       [&](StepLog& j) { j.add(before, before, "{}", std::nullopt, strength::Strength{0.5, 1}); },
       "Parvel has made no edits to this photo"},
      {"strength step of another edit",
       [&](StepLog& j) {
         // The edit is step 1, so its group is 1, while the strength step after it names group 7.
         // The two cannot be matched.
         j.add(before, raw(R"({"Exposure2012":1.0})"), R"({"Exposure2012":1.0})");
         j.add(before, before, "{}", std::nullopt, strength::Strength{0.5, 7});
       },
       "its strength steps belong to another edit"},
      {"upright sent",
       [&](StepLog& j) { j.add(before, raw(R"({"PerspectiveUpright":1})"), R"({"PerspectiveUpright":1})"); },
       "it switched Upright or lens profile corrections"},
      {"before file missing",
       [&](StepLog& j) {
         // The step is built whole and then loses its file, so the name is still in the journal
         // and the loader is what fails.
         j.add(before, raw(R"({"Exposure2012":1.0})"), R"({"Exposure2012":1.0})");
         j.files.erase("0001-before.json");
       },
       "its saved settings could not be read (no such file)"},
      {"not develop settings",
       [&](StepLog& j) { j.add(parse_json(R"({"Exposure2012":0})"), parse_json(R"({"Exposure2012":1})"), R"({"Exposure2012":1})"); },
       "its saved settings are not a photo's develop settings"},
      {"profile sent", [&](StepLog& j) { j.add(before, raw(R"({"Look":{"Name":"X"}})"), R"({"Look":{"Name":"X"}})"); },
       "it changed the profile"},
      {"crop sent", [&](StepLog& j) { j.add(before, raw(R"({"CropTop":0.1})"), R"({"CropTop":0.1})"); },
       "it changed the crop"},
      {"switch sent",
       [&](StepLog& j) { j.add(before, raw(R"({"AutoLateralCA":1})"), R"({"AutoLateralCA":1})"); },
       "it changed Remove Chromatic Aberration"},
      {"no after file", [&](StepLog& j) { j.add(before, std::nullopt, R"({"Exposure2012":1.0})"); },
       "the photo after it was not saved"},
      {"hand change between steps",
       [&](StepLog& j) {
         // Step 1 ends with Tint 0, but step 2 begins with Tint 12. Nothing in the journal made
         // that change, so a scaling over both steps would mix in work that was not part of the
         // edit.
         j.add(before, raw(R"({"Exposure2012":1.0})"), R"({"Exposure2012":1.0})", "t");
         j.add(raw(R"({"Exposure2012":1.0,"Tint":12})"), raw(R"({"Exposure2012":1.0,"Tint":12,"Contrast2012":5})"),
               R"({"Contrast2012":5})", "t");
       },
       "the photo was changed by hand between its steps"},
      {"only set-role keys",
       [&](StepLog& j) {
         // These keys can be set but have no amount between two values, and the edit has nothing
         // else. Beside a scalable key they would not leave the group empty.
         j.add(before, raw(R"({"WhiteBalance":"Custom","SharpenRadius":1.5,"ToneCurveName2012":"Custom"})"),
               R"({"WhiteBalance":"Custom","SharpenRadius":1.5,"ToneCurveName2012":"Custom"})");
       },
       "it changed nothing that has an amount"},
      {"key Lightroom changed by itself",
       [&](StepLog& j) { j.add(before, raw(R"({"Exposure2012":1.0,"CropLeft":0.2})"), R"({"Exposure2012":1.0})"); },
       "it changed the crop"},
      {"sideways curve",
       [&](StepLog& j) {
         // The middle point moves from x 128 to 100. A curve is scaled in y at fixed x positions,
         // so there is no halfway form for it.
         j.add(raw(R"({"ToneCurvePV2012":[0,0,128,128,255,255]})"), raw(R"({"ToneCurvePV2012":[0,0,100,140,255,255]})"),
               R"({"ToneCurvePV2012":[0,0,100,140,255,255]})");
       },
       "its tone curve (master) moved points sideways"},
      {"bent two-point curve gets another x set",
       [&](StepLog& j) {
         // The curve runs from 0,10 to 255,245 and so is not the plain straight line. The added
         // point at 128 then counts as a sideways move, unlike a curve that was missing before.
         j.add(raw(R"({"ToneCurvePV2012Red":[0,10,255,245]})"), raw(R"({"ToneCurvePV2012Red":[0,10,128,140,255,245]})"),
               R"({"ToneCurvePV2012Red":[0,10,128,140,255,245]})");
       },
       "its tone curve (red) moved points sideways"},
      {"curve that is not points",
       [&](StepLog& j) { j.add(before, raw(R"({"ToneCurvePV2012Blue":[0,0,255]})"), R"({"ToneCurvePV2012Blue":[0,0,255]})"); },
       "its tone curve (blue) moved points sideways"},
  };
  for (const auto& c : cases) {
    StepLog j;
    c.build(j);
    auto g = j.group();
    EXPECT_EQ(reason(g), c.reason) << c.what;
  }
  // The cases above compare the bare reason; this checks the sentence that the user sees around
  // it.
  StepLog none;
  EXPECT_EQ(none.group().error().display(),
            "Parvel's latest edit on this photo has no strength to change: Parvel has made no edits to this photo");
}

TEST(StrengthGroup, KindFallsBackToThePhotosFormat) {
  StepLog j;
  // Exposure alone does not tell raw from not raw, so the kind passed in decides.
  j.add(parse_json(R"({"Exposure2012":0.0})"), parse_json(R"({"Exposure2012":1.0})"), R"({"Exposure2012":1.0})");
  auto g = j.group(FileKind::NotRaw);
  ASSERT_TRUE(g) << reason(g);
  EXPECT_EQ(g->kind, FileKind::NotRaw);

  // On a JPEG the white balance sliders live under their incremental keys.
  StepLog w;
  w.add(parse_json(R"({"IncrementalTemperature":0})"), parse_json(R"({"IncrementalTemperature":20})"),
        R"({"IncrementalTemperature":20})");
  // Here the two disagree: the caller says raw, but IncrementalTemperature belongs to files that
  // are not raw, and the settings win.
  auto jpeg = w.group(FileKind::Raw);  // the settings tell, not the format
  ASSERT_TRUE(jpeg) << reason(jpeg);
  ASSERT_EQ(jpeg->amounts.size(), 1u);
  EXPECT_FALSE(jpeg->amounts[0].temperature);
  // The incremental slider has its own range starting at -100 and is not flagged as a temperature.
  EXPECT_EQ(jpeg->amounts[0].min, -100);
  // The key has no spec under the raw kind, so a lookup with the wrong kind gives null and not the
  // spec of the other slider.
  EXPECT_EQ(strength::spec_for("IncrementalTemperature", FileKind::Raw), nullptr);
  EXPECT_EQ(strength::spec_for("Temperature", FileKind::Raw)->label, "Temp");
}

TEST(StrengthGroup, CurveFromMissingToThreePointsStartsFromTheStraightLine) {
  StepLog j;
  j.add(raw(), raw(R"({"ToneCurvePV2012":[0,0,128,160,255,255]})"), R"({"ToneCurvePV2012":[0,0,128,160,255,255]})");
  auto g = j.group();
  ASSERT_TRUE(g) << reason(g);
  ASSERT_EQ(g->curves.size(), 1u);
  // The points of the after curve fix the x positions. The missing curve counts as the straight
  // line and is read at those positions: at 128 it gives 128, so the middle point scales from 128
  // to 160.
  EXPECT_EQ(g->curves[0].xs, (std::vector<std::int64_t>{0, 128, 255}));
  EXPECT_EQ(g->curves[0].before, (std::vector<std::int64_t>{0, 128, 255}));
  EXPECT_EQ(g->curves[0].after, (std::vector<std::int64_t>{0, 160, 255}));
  // Channel 0 is the curve whose key has no colour at its end.
  EXPECT_EQ(g->curves[0].channel, 0);
}

// A correction with the given id, name and extra members.
Value mask(std::string_view id, std::string_view name, std::string_view extra = "{}") {
  Value c = parse_json(R"({"What":"Correction","CorrectionActive":true,"CorrectionMasks":[{"What":"Mask/Gradient","ZeroX":0.5}]})");
  c["CorrectionID"] = id;
  c["CorrectionName"] = name;
  const Value more = parse_json(extra);
  // Extra members are written last, so a test can also replace CorrectionMasks and so change the
  // mask's shape.
  for (const auto& [k, x] : more.items()) c[k] = x;
  return c;
}

Value with_masks(std::initializer_list<Value> corrections) {
  Value v = raw();
  // The key is present even for an empty list. That differs from settings without the key, and the
  // refusals below test both.
  v["MaskGroupBasedCorrections"] = Value::array();
  for (const auto& c : corrections) v["MaskGroupBasedCorrections"].push_back(c);
  return v;
}

TEST(StrengthGroup, NewMaskScalesItsSlidersFromTheDefaults) {
  StepLog j;
  // Found unchanged before and after, so it must add no amounts although its exposure is not zero.
  const Value old = mask("A", "Sky", R"({"LocalExposure2012":0.25})");
  const Value made = mask("B", "Parvel: sky edit",
                         R"({"LocalExposure2012":0.25,"LocalContrast2012":0.3,"LocalColorGradeMidtoneHue":0.5,
                             "LocalColorGradeMidtoneSat":40,"LocalColorGradeBlending":80,"LocalTemperature":0})");
  // The sent value just names the key. What changed in the masks is worked out from the two dumps,
  // so an empty list is enough here.
  j.add(with_masks({old}), with_masks({old, made}), R"({"MaskGroupBasedCorrections":[]})");
  auto g = j.group();
  ASSERT_TRUE(g) << reason(g);
  std::vector<std::string> names;
  for (const auto& a : g->amounts) {
    const auto& m = std::get<strength::AmountTarget::Mask>(a.target.kind);
    // The id tells the masks apart; the name is shown without its prefix, like the name of a step.
    EXPECT_EQ(m.id, "B");
    EXPECT_EQ(m.name, "sky edit");
    // Amounts are in slider units, not in stored ones: a stored exposure of 0.25 is shown as 1 and
    // a stored contrast of 0.3 as 30, while the saturation of 40 stays 40. The temperature of 0
    // equals its default and gives nothing.
    names.push_back(fmt::format("{} {}>{}", m.slider->name, a.before, a.after));
  }
  // Hue and blending keep what the edit set; the unchanged mask gives nothing.
  EXPECT_EQ(names, (std::vector<std::string>{"Exposure 0>1", "Contrast 0>30", "Grading Midtones Saturation 0>40"}));
}

TEST(StrengthGroup, MaskRefusals) {
  const Value a = mask("A", "Sky", R"({"LocalExposure2012":0.25})");
  // Scaling moves slider values and nothing else, so a mask that vanished, was renamed or changed
  // shape cannot be scaled. A mask without an id cannot be matched between the two dumps.
  const struct {
    std::string_view what;
    Value before;
    Value after;
    std::string_view reason;
  } cases[] = {
      {"removed", with_masks({a}), with_masks({}), "it removed a mask"},
      {"removed, key gone", with_masks({a}), raw(R"({"Exposure2012":1.0})"), "it removed a mask"},
      {"renamed", with_masks({a}), with_masks({mask("A", "Sky 2", R"({"LocalExposure2012":0.5})")}),
       "it changed a mask's shape, name or switch"},
      {"moved gradient", with_masks({a}),
       with_masks({mask("A", "Sky", R"({"LocalExposure2012":0.5,"CorrectionMasks":[{"What":"Mask/Gradient","ZeroX":0.7}]})")}),
       "it changed a mask's shape, name or switch"},
      {"no id", with_masks({}), with_masks({parse_json(R"({"What":"Correction","LocalExposure2012":0.5})")}),
       "a mask has no id"},
  };
  for (const auto& c : cases) {
    StepLog j;
    j.add(c.before, c.after, R"({"MaskGroupBasedCorrections":[]})");
    EXPECT_EQ(reason(j.group()), c.reason) << c.what;
  }
  // Only the sliders moved: the mask is scaled.
  StepLog ok;
  // Same id, name and shape as before, with just the stored exposure going from 0.25 to 0.5, which
  // is 1 to 2 on the slider.
  ok.add(with_masks({a}), with_masks({mask("A", "Sky", R"({"LocalExposure2012":0.5})")}),
         R"({"MaskGroupBasedCorrections":[]})");
  auto g = ok.group();
  ASSERT_TRUE(g) << reason(g);
  ASSERT_EQ(g->amounts.size(), 1u);
  EXPECT_EQ(g->amounts[0].before, 1);
  EXPECT_EQ(g->amounts[0].after, 2);
}

TEST(StrengthGroup, GlobalAmountNeedsTheKeyAndARange) {
  const auto* glow = tandel_core::params::find("Glow");
  ASSERT_NE(glow, nullptr);
  // Lightroom 16's keys count as their default when absent.
  auto a = strength::global_amount(*glow, "Glow", FileKind::Raw, raw(), raw(R"({"Glow":40})"));
  ASSERT_TRUE(a) << a.error();
  // Neither the base settings nor the extras of the before side hold Glow, so the 0 is the default
  // and not a value that was read.
  EXPECT_EQ(a->before, 0);
  EXPECT_EQ(a->after, 40);
  const auto* exposure = tandel_core::params::find("Exposure");
  // Exposure has no such fallback: without the key on the before side there is no start to scale
  // from, and the result is an error rather than a guess.
  auto missing = strength::global_amount(*exposure, "Exposure2012", FileKind::Raw, parse_json("{}"), raw());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "Exposure is not on the photo both before and after it");
  EXPECT_EQ(strength::what_key("CropAngle"), "the crop");
  // A key without a wording of its own is returned as it is, so a reason can still name it.
  EXPECT_EQ(strength::what_key("RetouchAreas"), "RetouchAreas");
}

}  // namespace
