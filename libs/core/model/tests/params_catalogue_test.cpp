// The parameter catalogue: its shape, finding names, suggestions and strength roles.
#include <set>

#include <gtest/gtest.h>

#include "tandel_core/params.hpp"

namespace {

namespace params = tandel_core::params;
using params::ParamKind;
using params::StrengthRole;

// Matches the label exactly, without the normalising or aliases of params::find, so a wrong label
// in a test throws instead of resolving to a neighbour. The reference stays valid because the
// catalogue is built once.
const params::ParamSpec& by_label(std::string_view label) {
  for (const auto& p : params::all())
    if (p.label == label) return p;
  throw std::runtime_error("no such label");
}

TEST(Catalogue, ShapeAndGeneratedEntries) {
  const auto& all = params::all();
  // Asserted, not just expected, because the checks below index up to 122. The sizes fit together
  // as 115 + 8 = 123, the 8 being the entries that need Lightroom 16.
  ASSERT_EQ(all.size(), 123u);
  EXPECT_EQ(params::catalogue().size(), 115u);
  EXPECT_EQ(params::offered(true).size(), 123u);
  EXPECT_EQ(params::offered(false).size(), 115u);
  EXPECT_EQ(&params::all(), &all);  // built once

  EXPECT_EQ(all[0].label, "Temp");
  EXPECT_EQ(all[0].nonraw_key, "IncrementalTemperature");
  // The colour entries are generated in groups of eight, so their indexes follow by counting: Red
  // Luminance is at 20 + 2 * 8 = 36 and Magenta, last in its group, at 36 + 7 = 43. The black and
  // white mix runs from 45 to 52 in the same way. An entry inserted earlier shifts all of these.
  EXPECT_EQ(all[20].label, "Red Hue");
  EXPECT_EQ(all[20].key, "HueAdjustmentRed");
  EXPECT_EQ(all[36].label, "Red Luminance");
  EXPECT_EQ(all[43].key, "LuminanceAdjustmentMagenta");
  EXPECT_EQ(all[44].label, "Black and White");
  EXPECT_EQ(all[44].kind, ParamKind::Treatment);
  EXPECT_EQ(all[45].label, "B&W Red");
  EXPECT_EQ(all[52].key, "GrayMixerMagenta");
  EXPECT_EQ(all[52].panel, params::Panel::BlackAndWhite);
  EXPECT_EQ(all[53].label, "Grading Shadows Hue");
  EXPECT_EQ(all[122].label, "Blue Primary Saturation");

  std::set<std::string> labels;
  int ziv16 = 0;
  for (const auto& p : all) {
    // Collects labels in the form that lookup compares. Two labels differing only in case or
    // spacing would merge here and make the set smaller than the catalogue.
    labels.insert(params::normalize(p.label));
    ziv16 += p.ziv16;
    // Only the two white balance sliders are stored under another key on photos that are not raw;
    // a second key on any other entry fails here.
    EXPECT_EQ(p.nonraw_key.has_value(), p.label == "Temp" || p.label == "Tint") << p.label;
    if (p.kind != ParamKind::Choice) {
      EXPECT_TRUE(p.options.empty()) << p.label;
    }
  }
  EXPECT_EQ(labels.size(), 123u);  // unique after normalisation
  EXPECT_EQ(ziv16, 8);

  // The settings key and the control name are separate fields: Exposure is stored as Exposure2012
  // but its control is plain Exposure.
  const auto& exposure = by_label("Exposure");
  EXPECT_EQ(exposure.key, "Exposure2012");
  EXPECT_EQ(exposure.control, "Exposure");
  EXPECT_EQ(exposure.decimals, 2);
  EXPECT_EQ(by_label("Rotate").decimals, 1);
  EXPECT_EQ(by_label("Texture").control, "Texture");
  // Choices do not share a starting number: first is 0 for Upright and 1 for Vignette Style. Code
  // that turns an option into a stored value must take it into account.
  const auto& upright = by_label("Upright");
  EXPECT_EQ(upright.first, 0);
  EXPECT_EQ(upright.options.size(), 5u);
  const auto& style = by_label("Vignette Style");
  EXPECT_EQ(style.first, 1);
  EXPECT_EQ(style.options, (std::vector<std::string>{"Highlight Priority", "Color Priority", "Paint Overlay"}));
}

TEST(Catalogue, Panels) {
  using params::Panel;
  EXPECT_EQ(params::section_name(Panel::Hsl), "HSL");
  EXPECT_EQ(params::lightroom_panel(Panel::Hsl), "HSL/Color");
  // The switch keeps the settings key's own wording, which does not follow the panel's name.
  // Presence has no switch, so callers must handle an empty result.
  EXPECT_EQ(params::enable_switch(Panel::ColorGrading), "EnableSplitToning");
  EXPECT_FALSE(params::enable_switch(Panel::Presence));
  EXPECT_EQ(params::lightroom_panel(Panel::BlackAndWhite), "B&W");
}

TEST(Find, LabelsAliasesAndNormalisation) {
  struct Case {
    const char* name;
    const char* label;  // null: not found
  };
  // The names cover labels, aliases and spacing. A settings key such as Exposure2012 is not a
  // name, and a panel name in front of a label, as in "HSL Red Hue", is not stripped.
  const Case cases[] = {
      {"  WARMTH ", "Temp"},
      {"Temperature", "Temp"},
      {"temp", "Temp"},
      {"Black & White", "Black and White"},
      {"monochrome", "Black and White"},
      {"treatment", "Black and White"},
      {"black   and\twhite", "Black and White"},
      {"glow", "Glow Amount"},
      {"Sharpening", "Sharpening Amount"},
      {"sharpening radius", "Sharpening Radius"},
      {"RED HUE", "Red Hue"},
      {"HSL Red Hue", nullptr},
      {"b&w red", "B&W Red"},
      {"Post-Crop Vignette Style", "Vignette Style"},
      {"reshape amount", "Projection"},
      {"Exposure2012", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto* found = params::find(c.name);
    if (c.label == nullptr) {
      EXPECT_EQ(found, nullptr) << c.name;
    } else {
      // Asserted so that a missing entry stops the test before the pointer is read on the next
      // line.
      ASSERT_NE(found, nullptr) << c.name;
      EXPECT_EQ(found->label, c.label) << c.name;
    }
  }
}

TEST(Normalize, SplitsOnUnicodeWhiteSpaceAndLowerCases) {
  // The no-break space U+00A0 and the ideographic space U+3000 count as white space, so each run
  // becomes one plain space and the ends are trimmed. The hyphen stays.
  EXPECT_EQ(params::normalize("  Post-Crop\u00A0 VIGNETTE\u3000Style \n"), "post-crop vignette style");
  EXPECT_EQ(params::normalize("ÉCLAT Ä"), "éclat ä");
  EXPECT_EQ(params::normalize(" \t "), "");
  EXPECT_EQ(params::normalize(""), "");
}

TEST(EditDistance, CountsCharactersNotBytes) {
  // Two replacements and one insertion: k to s, e to i, and a g at the end.
  EXPECT_EQ(params::edit_distance("kitten", "sitting"), 3u);
  EXPECT_EQ(params::edit_distance("", "abc"), 3u);
  // In UTF-8 é takes two bytes and the added character below takes three, so a distance over bytes
  // would give larger numbers for both.
  EXPECT_EQ(params::edit_distance("é", "e"), 1u);
  EXPECT_EQ(params::edit_distance("日本", "日本語"), 1u);
}

TEST(Suggestions, BestFirstWithinTheLimit) {
  using V = std::vector<std::string_view>;
  const auto exposur = params::suggestions("exposur");
  ASSERT_FALSE(exposur.empty());
  EXPECT_EQ(exposur[0], "Exposure");
  // An empty name still gives an answer, the two white balance sliders.
  EXPECT_EQ(params::suggestions(""), (V{"Temp", "Tint"}));
  // Entries that need Lightroom 16 are left out of suggestions even when the name matches one
  // exactly, as "glow amount" does.
  for (const char* name : {"glow", "glow amount", "Glow Amont"})
    for (auto label : params::suggestions(name)) EXPECT_FALSE(params::find(label)->ziv16) << name;
  // At most three suggestions are returned; one letter missing still puts the intended label
  // first.
  EXPECT_LE(params::suggestions("sharpening amout").size(), 3u);
  EXPECT_EQ(params::suggestions("sharpening amout")[0], "Sharpening Amount");
  EXPECT_TRUE(params::suggestions("zzzzzzzzzzzzzzzzzzzz").empty());
  // 20 bytes allow scores up to 10; ties go by label.
  EXPECT_EQ(params::suggestions("grading shadows lumi"),
            (V{"Grading Shadows Hue", "Grading Shadows Luminance", "Grading Shadows Saturation"}));
}

TEST(StrengthRole, ByKindThenKey) {
  // The kind does not settle the role alone. Vignette Style and Upright are both choices with
  // different roles, and among the sliders Grain Size is set, Glow Amount is scaled and Profile
  // Distortion is refused.
  EXPECT_EQ(by_label("Vignette Style").strength_role(), StrengthRole::Set);
  EXPECT_EQ(by_label("Upright").strength_role(), StrengthRole::Refuse);
  EXPECT_EQ(by_label("Remove Chromatic Aberration").strength_role(), StrengthRole::Refuse);
  EXPECT_EQ(by_label("Black and White").strength_role(), StrengthRole::Refuse);
  EXPECT_EQ(by_label("Profile Distortion").strength_role(), StrengthRole::Refuse);
  EXPECT_EQ(by_label("Temp").strength_role(), StrengthRole::Scale);
  EXPECT_EQ(by_label("Grain Size").strength_role(), StrengthRole::Set);
  EXPECT_EQ(by_label("Glow Style").strength_role(), StrengthRole::Set);
  EXPECT_EQ(by_label("Glow Amount").strength_role(), StrengthRole::Scale);
  int set = 0;
  for (const auto& p : params::all()) set += p.strength_role() == StrengthRole::Set;
  EXPECT_EQ(set, 33);  // the 31 keys and the two other choices
}

}  // namespace
