// The strength slider's arithmetic on a group: values in proportion (Kelvin in
// mired), limits and the ceiling, the requested strength, the settings a press
// sends with its notes and changes, and the texts for the chat and the model.
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_core/masks/model.hpp"
#include "tandel_core/strength.hpp"

namespace {

namespace json = tandel_base::json;
namespace strength = tandel_core::strength;
using json::Value;
using tandel_core::params::FileKind;

// A parse failure is recorded without ending the test, and the caller goes on with a default
// Value. The later comparison then fails as well.
Value parse_value(std::string_view text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v) << v.error().display();
  return v ? *v : Value();
}

// Builds one slider's change from two settings objects that hold just its key. A non-raw photo
// uses the slider's separate non-raw key if it has one, so "Temp" lands under a different key on a
// JPEG than on a raw file.
strength::Amount global(std::string_view label, double before, double after, FileKind kind = FileKind::Raw) {
  const auto* p = tandel_core::params::find(label);
  EXPECT_NE(p, nullptr) << label;
  const std::string& key = kind != FileKind::Raw && p->nonraw_key ? *p->nonraw_key : p->key;
  Value b = Value::object(), a = Value::object();
  b[key] = before;
  a[key] = after;
  auto amount = strength::global_amount(*p, key, kind, b, a);
  EXPECT_TRUE(amount) << amount.error();
  return *amount;
}

// The list of strengths stays empty, so the group stands at strength 1 until a test fills it in.
strength::Group group_of(std::vector<strength::Amount> amounts, std::vector<strength::CurveScale> curves = {},
                         FileKind kind = FileKind::Raw) {
  strength::Group g;
  g.name = "brighter";
  g.id = 4;
  g.kind = kind;
  g.amounts = std::move(amounts);
  g.curves = std::move(curves);
  return g;
}

TEST(StrengthAmount, RawTemperatureMovesInMired) {
  const auto t = global("Temp", 5000, 6500);
  EXPECT_TRUE(t.temperature);
  // 5000 K is 200 mired and 6500 K about 153.85. Halfway is 176.92 mired, which is 5652 K.
  EXPECT_EQ(t.at(0.5).value, 5652);  // not the linear 5750
  EXPECT_EQ(t.at(0).value, 5000);
  EXPECT_EQ(t.at(1).value, 6500);
  // Far past the range in mired: the bound, at its limit.
  const auto far = global("Temp", 5000, 40000).at(2);
  // At strength 2 the line runs from 200 mired past 25 down to -150, which is no temperature at
  // all, so the result must be held at the 50000 K bound.
  EXPECT_EQ(far.value, 50000);
  EXPECT_TRUE(far.at_limit);
  // The limit is where the mired line meets 50000 K.
  EXPECT_NEAR(*global("Temp", 5000, 40000).limit(), (20.0 - 200.0) / (25.0 - 200.0), 1e-12);
  // On a JPEG the same slider is a plain number.
  EXPECT_FALSE(global("Temp", 0, 20, FileKind::NotRaw).temperature);
}

TEST(StrengthAmount, ExposureInProportionWithItsLimit) {
  const auto e = global("Exposure", 0, 1);
  EXPECT_EQ(e.at(0.5).value, 0.5);
  EXPECT_EQ(e.at(2).value, 2);
  EXPECT_FALSE(e.at(2).at_limit);
  // From 0, moving 1 per unit of strength, the +5 bound is reached at (5 - 0) / 1 = 5. That is why
  // strength 2 above is not at a limit.
  EXPECT_EQ(*e.limit(), 5.0);
  EXPECT_EQ(e.at(1.0 / 3).value, 0.33);  // rounded to the slider's decimals

  const auto top = global("Exposure", 4, 5);
  EXPECT_EQ(*top.limit(), 1.0);
  EXPECT_TRUE(top.at(1).at_limit);  // on the bound in the direction of the change
  // Unclamped this would be 4 + 1.5 = 5.5.
  EXPECT_EQ(top.at(1.5).value, 5);
  EXPECT_TRUE(top.at(1.5).at_limit);
  EXPECT_FALSE(top.at(0.5).at_limit);
  // Going down, the bound is the minimum; at 0 nothing is at a limit.
  const auto down = global("Exposure", -4, -5);
  EXPECT_TRUE(down.at(1).at_limit);
  // The value 5 sits on the upper bound, but the change moves down and away from it. Only the
  // bound in the direction of travel counts.
  EXPECT_FALSE(global("Exposure", 5, 4).at(0).at_limit);
  // A change that goes nowhere has no direction and so meets no bound: the limit is empty, not
  // zero.
  EXPECT_FALSE(global("Exposure", 1, 1).limit());
}

TEST(StrengthGroup, StateAndTarget) {
  const auto free = group_of({global("Exposure", 0, 1)});
  auto s = free.state();
  EXPECT_FALSE(s.limited);
  // The ceiling is the raw limit and may exceed the 200 % a request can ask for. The group counts
  // as limited only when its ceiling lies below that, so 5 leaves it free.
  EXPECT_EQ(s.ceiling, 5.0);
  EXPECT_EQ(s.strength, 1.0);
  EXPECT_EQ(s.group, 4u);
  EXPECT_EQ(s.id, 4u);
  // Requests are rounded to whole percent before the range check, so floating-point noise just
  // above 2 is accepted, and 0.333 becomes 33 %.
  EXPECT_EQ(*free.target(2.0000000005), 2.0);
  EXPECT_EQ(*free.target(0.333), 0.33);

  // A request out of range is refused with a text, not pulled back to 200 %.
  const auto refused = free.target(2.01);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().display(), "201 % is outside 0 to 200 %");
  EXPECT_FALSE(free.target(-0.01));
  EXPECT_EQ(free.target(std::nan("")).error().display(), "nan % is outside 0 to 200 %");
  // A percentage too large for a 64-bit integer is shown as the largest one, so even absurd input
  // gets a readable refusal.
  EXPECT_EQ(free.target(1e300).error().display(), "9223372036854775807 % is outside 0 to 200 %");

  auto limited = group_of({global("Exposure", 4, 5), global("Contrast", 0, 10)});
  limited.strengths = {{7, strength::Strength{0.5, 4}}};
  s = limited.state();
  EXPECT_FALSE(s.limited);  // the highest limit counts: Contrast reaches 100 only at 10
  // Exposure stops at (5 - 4) / 1 = 1 and Contrast at (100 - 0) / 10 = 10. The group can go on as
  // long as one of its amounts still moves.
  EXPECT_EQ(s.ceiling, 10.0);
  limited.amounts.pop_back();
  s = limited.state();
  EXPECT_TRUE(s.limited);
  EXPECT_EQ(s.ceiling, 1.0);
  EXPECT_EQ(s.strength, 0.5);
  // A request within 0 to 200 % but above the ceiling is lowered to it, unlike 201 %, which is
  // refused.
  EXPECT_EQ(*limited.target(1.5), 1.0);
  EXPECT_EQ(*limited.target(0.7), 0.7);

  // A change already past its bound has a negative limit: the ceiling shows 0.
  auto past = group_of({global("Exposure", 6, 7)});
  // The limit is (5 - 6) / 1 = -1. Any request then ends at 0.
  EXPECT_EQ(past.state().ceiling, 0);
  EXPECT_EQ(*past.target(1), 0);
}

TEST(StrengthGroup, PressWritesEachAmountWithNotesAndChanges) {
  auto g = group_of({global("Exposure", 4, 5), global("Contrast", 0, 20), global("Temp", 5000, 6500)});
  const Value current = parse_value(R"({"Exposure2012":4.5,"Contrast2012":10,"Temperature":5229})");
  // The arguments are the photo's present settings, the strength it stands at and the strength to
  // go to.
  auto e = g.press(current, 0.5, 1.0);
  ASSERT_TRUE(e) << e.error();
  EXPECT_TRUE(json::equal(e->settings, parse_value(R"({"Exposure2012":5.0,"Contrast2012":20,"Temperature":6500})")))
      << json::dump(e->settings);
  // Exposure arrives exactly on its bound, 4 + 1 = 5, and that already earns a note. Contrast and
  // Temp end inside their ranges.
  EXPECT_EQ(e->notes, (std::vector<std::string>{"Exposure at its +5.00 limit"}));
  ASSERT_EQ(e->changes.size(), 3u);
  EXPECT_EQ(e->changes[0], (tandel_core::edit::Change{"Exposure", "+4.50", "+5.00"}));
  // The text before the arrow is worked out from strength 0.5, not read from the photo: the
  // current settings hold 5229, yet the change says 5652 K.
  EXPECT_EQ(e->changes[2], (tandel_core::edit::Change{"Temp", "5652 K", "6500 K"}));
  EXPECT_TRUE(strength::changes(current, e->settings));

  // The same strength again sends what the photo already has.
  auto again = g.press(parse_value(R"({"Exposure2012":5.0,"Contrast2012":20,"Temperature":6500})"), 1.0, 1.0);
  ASSERT_TRUE(again);
  // Equal strengths give no changes to tell, but the settings are still filled in. Comparing them
  // with the photo shows that sending them would alter nothing.
  EXPECT_TRUE(again->changes.empty());
  EXPECT_FALSE(strength::changes(parse_value(R"({"Exposure2012":5.0,"Contrast2012":20,"Temperature":6500})"),
                                 again->settings));

  // Not raw: white balance goes under its incremental key.
  auto jpeg = group_of({global("Temp", 0, 20, FileKind::NotRaw)}, {}, FileKind::NotRaw);
  auto sent = jpeg.press(parse_value(R"({"IncrementalTemperature":20})"), 1, 0.5);
  ASSERT_TRUE(sent);
  EXPECT_TRUE(json::equal(sent->settings, parse_value(R"({"IncrementalTemperature":10})")));
}

TEST(StrengthGroup, ToneCurveScalesPointByPoint) {
  strength::CurveScale c{{0, 64, 128, 200, 255}, {0, 64, 128, 200, 255}, {0, 60, 160, 250, 255}, 0};
  const auto twice = c.at(2);
  // Each y moves by its own difference: 64 + 2 * (60 - 64) = 56 and 128 + 2 * 32 = 192, while 200
  // + 2 * 50 = 300 is held at 255. The x values stay put.
  EXPECT_EQ(twice.points, (std::vector<tandel_core::curve::Point>{{0, 0}, {64, 56}, {128, 192}, {200, 255}, {255, 255}}));
  EXPECT_TRUE(twice.edge);
  // The end points lie on 0 and 255 at any strength, but they don't move, so they neither count as
  // an edge nor add a limit below.
  EXPECT_FALSE(c.at(1).edge);
  // 250 reaches 255 at 1.1; 160 at 3.97; 60 reaches 0 at 16.
  EXPECT_EQ(c.limits(), (std::vector<double>{16, 127.0 / 32, 1.1}));

  auto g = group_of({}, {c});
  auto e = g.press(Value::object(), 1, 2);
  ASSERT_TRUE(e) << e.error();
  // The curve is sent whole, as one flat list of x and y in turn, even though the current settings
  // passed in are empty.
  EXPECT_EQ(json::dump(e->settings), R"({"ToneCurvePV2012":[0,0,64,56,128,192,200,255,255,255]})");
  EXPECT_EQ(e->notes, (std::vector<std::string>{"Tone curve (master) at the curve's edge"}));
  ASSERT_EQ(e->changes.size(), 1u);
  EXPECT_EQ(e->changes[0].subject, "Tone curve (master)");
  EXPECT_EQ(e->changes[0].before, "(0,0) (64,60) (128,160) (200,250) (255,255)");
  // As with sliders, the highest limit counts: the point at 64 can fall until 16, though the point
  // at 200 is stuck from 1.1 on.
  EXPECT_EQ(g.state().ceiling, 16);
  EXPECT_FALSE(g.state().limited);

  // Huge stored y values never overflow.
  strength::CurveScale wild{{0, 1}, {INT64_MIN, 0}, {INT64_MAX, 0}, 3};
  // The difference between these two y values doesn't fit in a signed 64-bit integer. Only the
  // number of points is checked, not their values.
  EXPECT_EQ(wild.at(0.5).points.size(), 2u);
}

// A photo whose mask "M" has the given stored sliders.
Value photo_with_mask(std::string_view sliders) {
  // The mask goes in second place, after a mask named "other", so the tests find it at index 1 and
  // can tell whether its neighbour survived.
  Value c = parse_value(sliders);
  c["What"] = "Correction";
  c["CorrectionID"] = "M";
  Value v = parse_value(R"({"Temperature":5000})");
  v["MaskGroupBasedCorrections"] = Value::array({parse_value(R"({"What":"Correction","CorrectionID":"other"})"), c});
  return v;
}

TEST(StrengthGroup, NewMaskAtZeroGoesBackToTheDefaults) {
  const Value before = parse_value(R"({"Temperature":5000})");
  const Value after = photo_with_mask(R"({"LocalExposure2012":0.25,"LocalContrast2012":0.3,"LocalColorGradeBlending":80})");
  strength::Group g = group_of({});
  // An empty result means success. The amounts are appended to the list passed in.
  ASSERT_FALSE(strength::mask_amounts(before, after, g.amounts));
  // Only exposure and contrast become amounts. The blending value of 80 is not scaled and is still
  // 80 at strength 0.
  ASSERT_EQ(g.amounts.size(), 2u);

  auto zero = g.press(after, 1, 0);
  ASSERT_TRUE(zero) << zero.error();
  const Value& sent = zero->settings["MaskGroupBasedCorrections"];
  ASSERT_EQ(sent.size(), 2u);  // the mask stays, the other one untouched
  EXPECT_TRUE(json::equal(sent[1], parse_value(R"({"What":"Correction","CorrectionID":"M","LocalExposure2012":0,
                                             "LocalContrast2012":0,"LocalColorGradeBlending":80})")))
      << json::dump(sent[1]);
  // The stored 0.25 is shown as +1.00, four times as large. A mask without a name is called
  // "mask".
  EXPECT_EQ(zero->changes[0], (tandel_core::edit::Change{"Mask \"mask\" Exposure", "+1.00", "0.00"}));

  auto half = g.press(after, 1, 0.5);
  ASSERT_TRUE(half);
  // The stored value keeps its third decimal, and the dump shows that no floating-point tail
  // reaches the settings.
  EXPECT_EQ(json::dump(half->settings["MaskGroupBasedCorrections"][1]["LocalExposure2012"]), "0.125");
  EXPECT_EQ(json::dump(half->settings["MaskGroupBasedCorrections"][1]["LocalContrast2012"]), "0.15");

  // The mask was deleted in Lightroom since.
  auto gone = g.press(parse_value(R"({"Temperature":5000,"MaskGroupBasedCorrections":[]})"), 1, 0.5);
  // The press fails as a whole; it doesn't put the deleted mask back.
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error(), "a mask of the edit is no longer on the photo");
}

TEST(StrengthGroup, ValuesTextAndModelLine) {
  const Value after = photo_with_mask(R"({"CorrectionName":"Parvel: sky","LocalExposure2012":0.75})");
  strength::Group g = group_of({global("Exposure", 4, 5), global("Contrast", 0, 20)});
  ASSERT_FALSE(strength::mask_amounts(parse_value("{}"), after, g.amounts));
  g.curves = {strength::CurveScale{{0, 128, 255}, {0, 128, 255}, {0, 160, 255}, 2}};
  // The "Parvel: " prefix is dropped from the mask's name. Values at the asked strength come
  // first, with those of strength 1 in brackets: the curve's middle point is 128 + 0.5 * 32 = 144
  // against 160.
  EXPECT_EQ(g.values_text(0.5),
            "Exposure +4.50 (you set +5.00), Contrast +10 (you set +20); mask \"sky\" Exposure +1.50 (you set +3.00); "
            "tone curve (green) (0,0) (128,144) (255,255) (you set (0,0) (128,160) (255,255))");
  // At strength 2 Exposure would be 6 and the mask's exposure also 6, so they stop at 5 and 4 and
  // are named at the end. Contrast and the curve stay inside their ranges and get no note.
  EXPECT_EQ(g.values_text(2),
            "Exposure +5.00 (you set +5.00), Contrast +40 (you set +20); mask \"sky\" Exposure +4.00 (you set +3.00); "
            "tone curve (green) (0,0) (128,192) (255,255) (you set (0,0) (128,160) (255,255)) "
            "(Exposure at its +5.00 limit, mask \"sky\" Exposure at its +4.00 limit)");
  g.strengths = {{6, strength::Strength{0.5, 4}}};
  EXPECT_EQ(g.model_line(),
            "The photographer set the strength of your edit \"brighter\" to 50 % with the window's slider (no message "
            "was sent to you). Now: " +
                g.values_text(0.5) + ".");
}

TEST(StrengthHistoryName, PercentInLightroomsLanguage) {
  using tandel_core::editor::Editor;
  using tandel_core::lang::Language;
  EXPECT_EQ(Editor::history_name_with_strength("brighter", Language::En, 1), "Parvel: brighter \u00B7 100%");
  // A name of nothing but white space is replaced by "edit".
  EXPECT_EQ(Editor::history_name_with_strength("  \n", Language::En, 0.5), "Parvel: edit \u00B7 50%");
  // German puts a no-break space before the percent sign.
  EXPECT_EQ(Editor::history_name_with_strength("heller", Language::De, 1.5), "Parvel: heller \u00B7 150\u00A0%");
  // A tiny negative strength rounds to 0% and must not show as "-0%".
  EXPECT_EQ(Editor::history_name_with_strength("x", Language::En, -0.001), "Parvel: x \u00B7 0%");

  const std::string long_name(100, 'a');
  // The name is cut to 80 characters, and the ellipsis comes on top of them.
  EXPECT_EQ(Editor::history_name_with_strength(long_name, Language::En, 2),
            "Parvel: " + std::string(80, 'a') + "\u2026 \u00B7 200%");
  // A name already cut by the editor keeps its one ellipsis.
  const std::string cut = std::string(79, 'b') + "\u2026" + "tail";
  // The ellipsis is the 80th character here, so the cut falls right behind it and no second one is
  // added. The count must be in characters, since the ellipsis takes three bytes in UTF-8.
  EXPECT_EQ(Editor::history_name_with_strength(cut, Language::En, 1),
            "Parvel: " + std::string(79, 'b') + "\u2026 \u00B7 100%");
}

}  // namespace
