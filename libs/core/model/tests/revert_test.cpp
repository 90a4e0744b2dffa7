// Comparing dumps, splitting analysis keys and planning restores.
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_core/revert.hpp"

namespace {

namespace json = tandel_base::json;
using namespace tandel_core::revert;
using Keys = std::vector<std::string>;

// The parse result is dereferenced unchecked, so the text must be valid JSON.
json::Value parse_value(std::string_view text) { return *json::parse(text); }

TEST(Revert, DifferingKeysInEachScope) {
  struct Case {
    std::string a, b;
    Scope scope;
    Keys expected;
  };
  // Numbers compare with a small tolerance: 0.5 equals 0.5000004 but not 0.502, and 50 equals
  // 50.0, while true and 1 differ. In the Dump scope an absent key equals its default, so a
  // missing GlowStyle matches 1 but not 2, and a missing list matches an empty one. The Plain
  // scope applies no such default. The expected names are in sorted order, whatever the order in
  // the text.
  const Case cases[] = {
      {R"({"Exposure2012":0.5})", R"({"Exposure2012":0.5000004})", Scope::Dump, {}},
      {R"({"Exposure2012":0.5})", R"({"Exposure2012":0.502})", Scope::Dump, {"Exposure2012"}},
      {R"({"Contrast2012":50})", R"({"Contrast2012":50.0})", Scope::Dump, {}},
      {R"({})", R"({"GlowStyle":1})", Scope::Dump, {}},
      {R"({})", R"({"GlowStyle":2})", Scope::Dump, {"GlowStyle"}},
      {R"({})", R"({"GlowStyle":1})", Scope::Plain, {"GlowStyle"}},
      {R"({})", R"({"RetouchAreas":[]})", Scope::Dump, {}},
      {R"({"Look":{"Name":"A"},"Exposure2012":1,"Blacks2012":1})", R"({"Look":{"Name":"B"},"Exposure2012":2,"Blacks2012":2})",
       Scope::Dump, {"Blacks2012", "Exposure2012", "Look"}},
      {R"({"What":"Correction","X":1})", R"({"What":"Correction","X":1,"LocalColorGradeBlending":50,"CorrectionReferenceX":0.3,"LocalGlow":0})",
       Scope::Correction, {}},
      {R"({"What":"Correction"})", R"({"What":"Correction","LocalColorGradeBlending":40})", Scope::Correction,
       {"LocalColorGradeBlending"}},
      // Nested corrections are compared in their own scope.
      {R"({"M":[{"What":"Correction"}]})", R"({"M":[{"What":"Correction","CorrectionReferenceY":1}]})", Scope::Dump, {}},
      {R"({"T":"x","B":true})", R"({"T":"x","B":1})", Scope::Dump, {"B"}},
  };
  for (const auto& c : cases) EXPECT_EQ(differing(parse_value(c.a), parse_value(c.b), c.scope), c.expected) << c.a << " / " << c.b;
}

TEST(Revert, SameLook) {
  const auto a = parse_value(R"({"UUID":"U","Name":"N","Amount":1,"Parameters":{"X":1,"Table_A":"a","Version":"1","E":""}})");
  // Equal although much differs on paper: a missing Amount counts as 1, Table_ entries and Version
  // are ignored, and an empty string or list equals an absent key on either side.
  EXPECT_TRUE(same_look(a, parse_value(R"({"UUID":"U","Name":"N","Parameters":{"X":1,"Table_A":"b","Version":"2","F":[]}})")));
  EXPECT_FALSE(same_look(a, parse_value(R"({"UUID":"U","Name":"N","Amount":0.9,"Parameters":{"X":1}})")));
  // A UUID on one side alone is enough to make the looks different, even with the same name.
  EXPECT_FALSE(same_look(a, parse_value(R"({"Name":"N","Parameters":{"X":1}})")));
  EXPECT_FALSE(same_look(a, parse_value(R"({"UUID":"U","Name":"N","Parameters":{"X":2}})")));
}

TEST(Revert, SplitAnalysis) {
  // With the Upright mode equal on both sides, the transform found in the second dump alone is
  // kept and is not a change. Below, the mode goes from 0 to 3, so the transform belongs to a real
  // change and is listed with it.
  auto s = split_analysis(parse_value(R"({"PerspectiveUpright":3})"), parse_value(R"({"PerspectiveUpright":3,"UprightTransform_3":"t"})"));
  EXPECT_EQ(s.kept, Keys{"UprightTransform_3"});
  EXPECT_TRUE(s.changes.empty());
  s = split_analysis(parse_value(R"({"PerspectiveUpright":0})"), parse_value(R"({"PerspectiveUpright":3,"UprightTransform_3":"t"})"));
  EXPECT_TRUE(s.kept.empty());
  EXPECT_EQ(s.changes, (Keys{"PerspectiveUpright", "UprightTransform_3"}));
  // The key's presence decides, not its value: LensProfileEnable counts even at 0.
  EXPECT_TRUE(analyses(parse_value(R"({"LensProfileEnable":0})")));
  EXPECT_FALSE(analyses(parse_value(R"({"Exposure2012":0})")));
}

TEST(Revert, RestorePlan) {
  // The first argument is the state to return to, the second the state now. As the current state
  // has an extended curve, the wanted ToneCurvePV2012 points are also written under the extended
  // key, in a set of their own that comes before the rest.
  auto plan = restore_plan(parse_value(R"({"ToneCurvePV2012":[0,0,128,120,255,255],"MaskGroupBasedCorrections":[1]})"),
                           parse_value(R"({"ExtendedToneCurvePV2012":[0,0,255,255]})"));
  ASSERT_EQ(plan.sets.size(), 2u);
  EXPECT_EQ(plan.sets[0], parse_value(R"({"ExtendedToneCurvePV2012":[0,0,128,120,255,255]})"));
  EXPECT_EQ(plan.sets[1], parse_value(R"({"ToneCurvePV2012":[0,0,128,120,255,255],"MaskGroupBasedCorrections":[1]})"));
  EXPECT_TRUE(plan.notes.empty());

  plan = restore_plan(parse_value(R"({"Exposure2012":0})"),
                      parse_value(R"({"ExtendedToneCurvePV2012Red":[0,0],"GlowSpread":50,"Glow":12,"RetouchAreas":[1],
                                "Texture":5,"LensProfileDigest":"d","Exposure2012":1})"));
  ASSERT_EQ(plan.sets.size(), 2u);
  // The wanted state has no curve at all, so the extended curve added since is reset to the
  // straight line.
  EXPECT_EQ(plan.sets[0], parse_value(R"({"ExtendedToneCurvePV2012":[0,0,255,255]})"));
  // Comparing text tells 0 from 0.0: the wanted Exposure2012 keeps its integer form, while the
  // default for Glow is a floating-point zero. GlowSpread is already at its default of 50 and is
  // left out. The empty mask list clears masks added since.
  EXPECT_EQ(json::dump(plan.sets[1]), R"({"Exposure2012":0,"Glow":0.0,"MaskGroupBasedCorrections":[]})");
  // Texture has no default to send, so it is named in a note. LensProfileDigest is neither sent
  // nor mentioned.
  EXPECT_EQ(plan.notes, (Keys{"spot heals added since cannot be removed this way; delete them in ZiV's Remove tool",
                              "keys added since that a restore leaves as they are: Texture"}));
  // GlowSpread away from its default is sent back as the default.
  plan = restore_plan(parse_value("{}"), parse_value(R"({"GlowSpread":70})"));
  EXPECT_EQ(json::dump(plan.sets.back()), R"({"GlowSpread":50.0,"MaskGroupBasedCorrections":[]})");
  // An older set of spot heals is sent back, so no note.
  EXPECT_TRUE(restore_plan(parse_value(R"({"RetouchAreas":[]})"), parse_value(R"({"RetouchAreas":[1]})")).notes.empty());
}

TEST(Revert, TableDataLeftOut) {
  // Table_ entries are dropped inside the look's Parameters. TableX lacks the underscore and
  // Table_2 sits at the top level, so both stay.
  EXPECT_EQ(without_table_data(parse_value(R"({"Look":{"Parameters":{"Table_1":1,"TableX":2,"Amount":3}},"Table_2":4})")),
            parse_value(R"({"Look":{"Parameters":{"TableX":2,"Amount":3}},"Table_2":4})"));
  // The default is matched within a tolerance, but a string holding the same digits does not
  // match.
  EXPECT_TRUE(is_lightroom_16_default("GlowRange", parse_value("50.0000001")));
  EXPECT_FALSE(is_lightroom_16_default("GlowRange", parse_value("\"50\"")));
}

}  // namespace
