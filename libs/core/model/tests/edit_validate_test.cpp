// The edit check: requests against fixture settings give exact problems, or
// exact settings, changes and notes; value wording; Lightroom's own changes.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "tandel_core/edit.hpp"
#include "tandel_core/photo.hpp"

namespace {

namespace json = tandel_base::json;
using namespace tandel_core::edit;
using tandel_core::photo::PhotoModel;

// The result is read without a check, so the text must be valid JSON; the callers pass literals.
json::Value parse_json(std::string_view text) { return *json::parse(text); }

// The built-in raw defaults with some keys replaced (null removes a key).
PhotoModel raw(std::string_view patch = "{}") {
  json::Value dump = tandel_core::photo::defaults::raw();
  // The parsed patch is held in a variable so that it outlives the loop over its items.
  const json::Value changes = parse_json(patch);
  for (const auto& [k, v] : changes.items()) {
    // Erasing the key differs from storing null: the model then sees a setting that Lightroom did
    // not report, which is what several tests need.
    if (v.is_null()) dump.erase(k);
    else dump[k] = v;
  }
  return *PhotoModel::from_dump_as(std::move(dump), "RAW");
}

// A photo that is not raw, for the rules that refuse changes or use other ranges on rendered
// files.
PhotoModel jpeg() { return *PhotoModel::from_dump_as(tandel_core::photo::defaults::rendered(), "JPG"); }

EditRequest request(std::vector<Adjustment> adjustments, std::vector<CurveEdit> curves = {},
                    std::optional<std::string> profile = std::nullopt) {
  EditRequest r;
  r.adjustments = std::move(adjustments);
  r.curves = std::move(curves);
  r.profile_name = std::move(profile);
  return r;
}

// Runs the check and expects a refusal. If the batch is accepted instead, the test fails with the
// settings in its message, and an empty list comes back because there is no error to read.
std::vector<Problem> problems(const PhotoModel& model, const EditRequest& r, const Context& c = {}) {
  auto v = validate_with(model, r, c);
  EXPECT_FALSE(v) << (v ? json::dump(v->settings) : "");
  return v ? std::vector<Problem>{} : v.error();
}

// The counterpart of problems: a refusal fails the test with its full text, and an empty edit
// comes back so that the caller's comparisons can still run.
ValidEdit accepted(const PhotoModel& model, const EditRequest& r, const Context& c = {}) {
  auto v = validate_with(model, r, c);
  EXPECT_TRUE(v) << (v ? "" : describe_problems(v.error()));
  return v ? *v : ValidEdit{};
}

TEST(Validate, RefusedBatchesGiveEveryProblemInStepOrder) {
  // An empty request is refused under the subject "batch", which stands for problems that belong
  // to no single adjustment.
  EXPECT_EQ(problems(raw(), request({})),
            (std::vector<Problem>{{"batch", "no adjustments, curves or profile were given"}}));
  // Both values equal the raw defaults, so the batch would send nothing. That is an error here,
  // not a silent success.
  EXPECT_EQ(problems(raw(), request({{"Exposure", 0}, {"Contrast", 0}})),
            (std::vector<Problem>{{"batch", "every value given is already in effect, so there is nothing to change"}}));
  // Checking goes on after the first problem, so one reply lists them together. Red Hue 10 is
  // valid on a colour photo and adds none. The split of 60 is not refused as a value of its own
  // but fails against the photo's midtones split of 50, which shows that the order is tested on
  // the batch merged with the current settings.
  const auto several = problems(
      raw(), request({{"Exposure", 1}, {"Exposure", 2}, {"Contrast", 500}, {"Red Hue", 10}, {"Parametric Shadows Split", 60}},
                     {{"purple", {{0, 0}, {255, 255}}}}));
  EXPECT_EQ(several, (std::vector<Problem>{
                         {"Exposure", "given more than once in this batch"},
                         {"Contrast", "500 is outside the allowed range -100 to 100"},
                         {"Parametric Shadows Split",
                          "these must increase from first to last, but would be Parametric Shadows Split 60, "
                          "Parametric Midtones Split 50, Parametric Highlights Split 75"},
                         {"Tone curve (purple)", "the channel must be master, red, green or blue"},
                     }));
  // The text is checked at both ends: the opening must say that nothing was applied, and the
  // closing asks for the entire batch again, since the valid adjustments were not applied either.
  const std::string text = describe_problems(several);
  EXPECT_TRUE(text.starts_with("Nothing was applied; the batch was rejected:\n- Exposure: given more than once"));
  EXPECT_TRUE(text.ends_with("\nSend one corrected batch with every adjustment you still want."));
  // With no problems the opening and closing lines simply meet, without an empty bullet between
  // them.
  EXPECT_EQ(describe_problems({}),
            "Nothing was applied; the batch was rejected:\nSend one corrected batch with every adjustment you still want.");
}

TEST(Validate, UnknownNamesGetSuggestions) {
  const auto p = problems(raw(), request({{"qqqqqqqqqqqqqqqq", 1}}));
  ASSERT_EQ(p.size(), 1u);
  // When no name is close enough, the message stops without offering a poor guess.
  EXPECT_EQ(p[0], (Problem{"qqqqqqqqqqqqqqqq", "not an adjustment you can change"}));
  const auto near = problems(raw(), request({{"Exposur", 1}}))[0].message;
  // Only the start is compared, because further suggestions may follow the closest one.
  EXPECT_TRUE(near.starts_with("not an adjustment you can change; did you mean \"Exposure\"")) << near;
}

TEST(Validate, AcceptedBatchSettingsChangesAndNotes) {
  const auto v = accepted(raw(R"({"EnableToneCurve":false})"),
                          request({{"Exposure", 0.504}, {"Contrast", 0}, {"Temp", 6000}, {"Parametric Lights", 10}}));
  // Contrast is missing because 0 is already in effect, and Exposure is sent rounded. A new Temp
  // also brings WhiteBalance "Custom", since the photo no longer has the preset it was on.
  EXPECT_EQ(v.settings, parse_json(R"({"Exposure2012":0.5,"Temperature":6000,"ParametricLights":10,"WhiteBalance":"Custom"})"));
  // Changes list what was asked for, with the old and new values worded for display. The companion
  // WhiteBalance key is sent but not listed.
  EXPECT_EQ(v.changes, (std::vector<Change>{{"Exposure", "0.00", "+0.50"},
                                            {"Temp", "5500 K", "6000 K"},
                                            {"Parametric Lights", "0", "+10"}}));
  // The notes about single adjustments come first, in batch order, and the one about the panel
  // follows. A switched-off panel does not refuse the batch: the value is stored and merely has no
  // visible effect yet.
  EXPECT_EQ(v.notes, (std::vector<std::string>{
                         "Exposure 0.504 was rounded to +0.50", "Contrast was already 0",
                         "the Tone Curve panel is switched off in Lightroom, so Parametric curve has no visible effect "
                         "until the photographer turns it on"}));
  // Already "Custom": no companion key.
  EXPECT_FALSE(accepted(raw(R"({"WhiteBalance":"Custom"})"), request({{"Tint", 12}})).settings.contains("WhiteBalance"));
}

TEST(Validate, HslOnBlackAndWhite) {
  // Switched to black and white by hand: the look is still a colour one.
  const auto grey = raw(R"({"ConvertToGrayscale":true,"HueAdjustmentRed":null})");
  // The treatment decides whether the HSL sliders exist, not the look, so the request is refused
  // although the look is a colour one.
  EXPECT_EQ(problems(grey, request({{"Red Hue", 10}})),
            (std::vector<Problem>{{"Red Hue",
                                   "not available: this photo is black and white, so it has no HSL mixer, Vibrance or "
                                   "Saturation"}}));
  // Black and White 0 in the same batch makes Red Hue available, even though it comes second.
  // Availability is judged on the state after the batch, not adjustment by adjustment.
  const auto v = accepted(grey, request({{"Red Hue", 10}, {"Black and White", 0}}));
  json::Value expected = parse_json(R"({"HueAdjustmentRed":10,"ConvertToGrayscale":false})");
  // Turning the treatment back to colour sends a look together with the switch, so that the two
  // agree.
  expected["Look"] = adobe_color_look();
  EXPECT_EQ(v.settings, expected);
  EXPECT_EQ(v.notes, std::vector<std::string>{"the profile is now Adobe Color"});
  // The old value is shown as "?" because the setting was removed from the fixture, and a made-up
  // 0 would misstate it.
  EXPECT_EQ(v.changes, (std::vector<Change>{{"Red Hue", "?", "+10"}, {"Black and White", "Black & White", "Color"}}));
}

// Each kind of parameter: a value accepted as given, rounded with a note, or
// refused with the exact text the agent reads.
TEST(Validate, ValuesByKindOfParameter) {
  struct Case {
    const char* name;
    double value;
    const char* sent;     // the settings sent; null when the batch is refused
    const char* outcome;  // when sent, the rounding note (empty: none); else the problem as shown
  };
  const std::string upright_options = "0 Off, 1 Auto, 2 Full, 3 Level, 4 Vertical";
  const std::string vignette_options = "1 Highlight Priority, 2 Color Priority, 3 Paint Overlay";
  // The kinds differ in how much they forgive. A slider rounds and says so in a note. A choice
  // takes 2.0000000001 as 2 without a note, since that is mere floating-point noise, but refuses
  // 2.4. A switch refuses 0.9999. The 1e300 row makes sure that a huge number is printed in full
  // and not forced into an integer, where the conversion would overflow.
  const Case cases[] = {
      // Sliders round to their decimals and must stay in range.
      {"Exposure", 0.5, R"({"Exposure2012":0.5})", ""},
      {"Exposure", 0.504, R"({"Exposure2012":0.5})", "Exposure 0.504 was rounded to +0.50"},
      {"Contrast", 100.6, nullptr, "Contrast: 100.6 is outside the allowed range -100 to 100"},
      // Switches and the treatment take exactly 0 or 1, never a value rounded into one.
      {"Remove Chromatic Aberration", 1, R"({"AutoLateralCA":1})", ""},
      {"Remove Chromatic Aberration", 0.5, nullptr, "Remove Chromatic Aberration: 0.5 must be 0 (off) or 1 (on)"},
      {"Enable Profile Corrections", 0.9999, nullptr, "Enable Profile Corrections: 0.9999 must be 0 (off) or 1 (on)"},
      {"Constrain Crop", 1, R"({"CropConstrainToWarp":1})", ""},
      {"Constrain Crop", 2, nullptr, "Constrain Crop: 2 must be 0 (off) or 1 (on)"},
      {"Constrain Crop", -1, nullptr, "Constrain Crop: -1 must be 0 (off) or 1 (on)"},
      {"Black and White", 0.6, nullptr, "Black and White: 0.6 must be 0 (off) or 1 (on)"},
      // Choices take the number of one of their options.
      {"Upright", 4, R"({"PerspectiveUpright":4})", ""},
      {"Upright", 2.0000000001, R"({"PerspectiveUpright":2})", ""},
      {"Upright", 5, nullptr, "Upright: 5 is not one of 0 Off, 1 Auto, 2 Full, 3 Level, 4 Vertical"},
      {"Upright", 2.4, nullptr, "Upright: 2.4 is not one of 0 Off, 1 Auto, 2 Full, 3 Level, 4 Vertical"},
      {"Upright", -1, nullptr, "Upright: -1 is not one of 0 Off, 1 Auto, 2 Full, 3 Level, 4 Vertical"},
      {"Upright", 1e300, nullptr,
       "Upright: 1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864"
       "0437044438328838781769425232353604305756447921847867069828483872009265758037378302337947880900593689"
       "53234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160 is not "
       "one of 0 Off, 1 Auto, 2 Full, 3 Level, 4 Vertical"},
      {"Vignette Style", 3, R"({"PostCropVignetteStyle":3})", ""},
      {"Vignette Style", 2.6, nullptr,
       "Vignette Style: 2.6 is not one of 1 Highlight Priority, 2 Color Priority, 3 Paint Overlay"},
      {"Vignette Style", 0, nullptr,
       "Vignette Style: 0 is not one of 1 Highlight Priority, 2 Color Priority, 3 Paint Overlay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.name, c.value));
    // Each row runs alone against fresh defaults, so a problem or note can come from that one
    // value and nothing else.
    auto v = validate_with(raw(), request({{c.name, c.value}}), {});
    if (c.sent == nullptr) {
      ASSERT_FALSE(v);
      // One bad value must give one problem. A second would mean that a later step went on working
      // with the refused value.
      ASSERT_EQ(v.error().size(), 1u);
      // display() puts the subject before the message, the same form that the bullets of the batch
      // text use.
      EXPECT_EQ(v.error()[0].display(), c.outcome);
      continue;
    }
    ASSERT_TRUE(v) << describe_problems(v.error());
    EXPECT_EQ(v->settings, parse_json(c.sent));
    // Some settings add notes of their own, such as the one about Upright resetting the Transform
    // sliders, so only the notes about rounding are compared with the row.
    std::vector<std::string> rounding;
    for (const auto& note : v->notes)
      if (note.find("rounded") != std::string::npos) rounding.push_back(note);
    // An empty outcome means that no rounding note is allowed, so a value taken as given must not
    // be reported as rounded.
    EXPECT_EQ(rounding, std::string_view(c.outcome).empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{c.outcome});
  }
  // The agent reads the refusal whole, with every problem of the batch.
  const auto refused = validate_with(raw(), request({{"Upright", 5}, {"Remove Chromatic Aberration", 0.5}}), {});
  ASSERT_FALSE(refused);
  // The problems follow the order of the batch, each on its own bullet.
  EXPECT_EQ(describe_problems(refused.error()),
            "Nothing was applied; the batch was rejected:\n"
            "- Upright: 5 is not one of " + upright_options + "\n"
            "- Remove Chromatic Aberration: 0.5 must be 0 (off) or 1 (on)\n"
            "Send one corrected batch with every adjustment you still want.");
  // An accepted choice is worded by its option's name.
  EXPECT_EQ(accepted(raw(), request({{"Vignette Style", 3}})).changes,
            (std::vector<Change>{{"Vignette Style", "Highlight Priority", "Paint Overlay"}}));
  // A longer name in lower case is found too, and the problem then uses the listed name, so the
  // reply teaches the usual spelling.
  EXPECT_EQ(problems(raw(), request({{"post-crop vignette style", 1.5}})),
            (std::vector<Problem>{{"Vignette Style", "1.5 is not one of " + vignette_options}}));
}

TEST(Validate, UprightResetAndLensScales) {
  // The three Transform sliders start away from neutral, so the reset caused by Upright can be
  // seen in the settings.
  const auto model = raw(R"({"PerspectiveVertical":20,"PerspectiveHorizontal":-5,"PerspectiveScale":90})");
  const auto v = accepted(model, request({{"Upright", 1}, {"Vertical", 15}}));
  // Choosing an Upright mode sends the neutral values as well, 0 for Horizontal and 100 for Scale.
  // Vertical was given in the same batch, so its 15 wins over the reset.
  EXPECT_EQ(v.settings, parse_json(R"({"PerspectiveUpright":1,"PerspectiveVertical":15,"PerspectiveHorizontal":0,"PerspectiveScale":100})"));
  ASSERT_FALSE(v.notes.empty());
  // The note names only the sliders that were really reset. Vertical is left out because the batch
  // set it.
  EXPECT_EQ(v.notes.back(),
            "Upright resets the Transform sliders, as Lightroom's panel does (Horizontal, Scale back to neutral); set "
            "them in a later batch to fine-tune on top of Upright");
  // The amount scales a correction that exists only after Lightroom has found a lens profile. That
  // happens once the switch has been applied, so it takes two batches.
  EXPECT_EQ(problems(raw(), request({{"Profile Distortion", 50}}))[0].message,
            "not available yet: turn on Enable Profile Corrections in one batch; once Lightroom has found a profile for "
            "the lens, set this in a later batch");
  // With the switch already on and still no profile, waiting would not help, so the message must
  // not suggest a later batch.
  EXPECT_EQ(problems(raw(R"({"LensProfileEnable":1})"), request({{"Profile Distortion", 50}}))[0].message,
            "not available: Lightroom found no lens profile for this lens, so there is nothing to scale");
}

TEST(Validate, ProfilesAndBlackAndWhite) {
  // A profile on a JPEG, and a lone amount.
  EXPECT_EQ(problems(jpeg(), request({}, {}, "Adobe Vivid"))[0].subject, "profile");
  // An amount without a profile name is still a profile change, so a rendered file refuses it for
  // the same reason.
  EXPECT_EQ(problems(jpeg(), request({{"Profile Amount", 50}}))[0],
            (Problem{"Profile Amount",
                     "profiles can be changed only on raw files here (a JPEG or other rendered file has no profile "
                     "table that undo could restore)"}));
  // The range is checked before the question whether the profile has an amount at all; the next
  // case, 150, is in range and gets the other message.
  EXPECT_EQ(problems(raw(), request({{"Profile Amount", 250}}))[0].message,
            "Profile Amount 250 is outside the allowed range 0 to 200");
  EXPECT_EQ(problems(raw(), request({{"Profile Amount", 150}}))[0].message,
            "the profile \"Adobe Color\" has no amount slider; only Lightroom's creative and some third-party profiles do");
  // 100 is the amount in effect, so it counts as nothing to change and not as a missing slider.
  EXPECT_EQ(problems(raw(), request({{"Profile Amount", 100}})),
            (std::vector<Problem>{{"batch", "every value given is already in effect, so there is nothing to change"}}));
  // The default context carries no lookup result, and a named profile cannot be resolved without
  // one.
  EXPECT_EQ(problems(raw(), request({}, {}, "Nope"))[0].message, "the profile \"Nope\" could not be looked up");

  // Black and White on a colour raw photo sends the monochrome look.
  auto v = accepted(raw(), request({{"Black and White", 1}}));
  EXPECT_EQ(v.settings["Look"]["Name"], "Adobe Monochrome");
  // The look and the treatment are sent together, because a monochrome look on a photo still
  // marked as colour would contradict itself.
  EXPECT_EQ(v.settings["ConvertToGrayscale"], true);
  EXPECT_EQ(v.notes, std::vector<std::string>{"the profile is now Adobe Monochrome"});
  // And back: the journal's colour look, else Adobe Color.
  auto grey = raw(R"({"ConvertToGrayscale":true})");
  // The look is put straight into the model's dump, since the patch helper takes JSON text and
  // this is a ready value.
  grey.dump["Look"] = monochrome_look();
  EXPECT_EQ(accepted(grey, request({{"Black and White", 0}})).settings["Look"]["Name"], "Adobe Color");
  Context journal_look;
  // The earlier colour look is handed in through the context, as the photo's present settings hold
  // only the monochrome one.
  journal_look.colour_look = parse_json(R"({"Name":"Camera Faithful","UUID":"X"})");
  EXPECT_EQ(accepted(grey, request({{"Black and White", 0}}), journal_look).settings["Look"]["Name"], "Camera Faithful");

  // A monochrome profile with Black and White 0: two problems; with 1: dropped.
  Context mono;
  // The lookup has already been done by the time of the check, so the test can supply a profile
  // that need not be installed.
  mono.profile_lookup = ProfileChoice{"Mono X", parse_json(R"({"Name":"Mono X","UUID":"M"})"), 1.0, true, false};
  // The contradiction is reported under both subjects, so whichever of the two the agent looks at
  // explains the conflict. Only the first one also says how to resolve it.
  EXPECT_EQ(problems(raw(R"({"ConvertToGrayscale":true})"), request({{"Black and White", 0}}, {}, "Mono X"), mono),
            (std::vector<Problem>{
                {"profile",
                 "the profile \"Mono X\" is black and white, so Black and White cannot be 0 in the same batch; leave "
                 "Black and White out, the profile sets it"},
                {"Black and White", "the profile \"Mono X\" is black and white, so Black and White cannot be 0 in the same batch"}}));
  v = accepted(raw(), request({{"Black and White", 1}}, {}, "Mono X"), mono);
  // The profile's amount of 1 is merged into the look that is sent, next to its name and UUID.
  EXPECT_EQ(v.settings, parse_json(R"({"Look":{"Amount":1,"Name":"Mono X","UUID":"M"},"ConvertToGrayscale":true})"));
  // Black and White 1 repeats what the profile does anyway, so it is dropped from the changes, and
  // the note below tells of the new treatment.
  EXPECT_EQ(v.changes, (std::vector<Change>{{"Profile", "Adobe Color", "Mono X"}}));
  EXPECT_EQ(v.notes, std::vector<std::string>{"Mono X is a black and white profile, so the photo is now black and white"});
}

// A Profile Amount applies to the look in use; when Black and White replaces
// that look in the same batch, the batch must not report one look and send
// another.
TEST(Validate, ProfileAmountWithBlackAndWhite) {
  // The look is kept as text, so it can be placed inside a larger patch and also parsed alone for
  // the expected value.
  const std::string vivid =
      R"({"Name":"Adobe Vivid","UUID":"V","Amount":1,"SupportsAmount":true,"Parameters":{"ConvertToGrayscale":false}})";
  const auto colour = raw(R"({"Look":)" + vivid + "}");
  const std::string problem =
      "Black and White 1 replaces the profile with Adobe Monochrome in this batch, so Profile Amount cannot be set in "
      "the same batch; leave Profile Amount out, or set it in a later batch";
  // Either order: refused, rather than "Adobe Vivid at 50 %" reported and Adobe Monochrome sent.
  EXPECT_EQ(problems(colour, request({{"Profile Amount", 50}, {"Black and White", 1}})),
            (std::vector<Problem>{{"Profile Amount", problem}}));
  // The same two adjustments the other way round must give the same refusal, so the rule cannot
  // depend on which one is handled first.
  EXPECT_EQ(problems(colour, request({{"Black and White", 1}, {"Profile Amount", 50}})),
            (std::vector<Problem>{{"Profile Amount", problem}}));

  // An amount already in effect changes nothing: the monochrome look is sent and reported as the profile now in use.
  auto v = accepted(colour, request({{"Profile Amount", 100}, {"Black and White", 1}}));
  // The look must equal the monochrome one exactly; an amount left over from Adobe Vivid would
  // show up here.
  EXPECT_EQ(v.settings["Look"], monochrome_look());
  EXPECT_EQ(v.changes, (std::vector<Change>{{"Black and White", "Color", "Black & White"}}));
  // Both notes are needed: the first explains why the amount did nothing, the second names the
  // look that replaced it.
  EXPECT_EQ(v.notes, (std::vector<std::string>{"the profile was already Adobe Vivid at 100 %",
                                               "the profile is now Adobe Monochrome"}));

  // Back to colour under the same colour look (switched to black and white by hand): the look keeps the new amount
  // it is reported with.
  auto grey = raw(R"({"ConvertToGrayscale":true,"Look":)" + vivid + "}");
  v = accepted(grey, request({{"Profile Amount", 50}, {"Black and White", 0}}));
  json::Value sent_look = parse_json(vivid);
  // The request counts in percent while the look stores a factor, so 50 is sent as 0.5.
  sent_look["Amount"] = 0.5;
  json::Value expected = json::Value::object();
  expected["Look"] = sent_look;
  expected["ConvertToGrayscale"] = false;
  EXPECT_EQ(v.settings, expected);
  // The profile is reported by name with its old and new amount, and the treatment as a change of
  // its own. The look sent above must match the "Adobe Vivid at 50 %" given here.
  EXPECT_EQ(v.changes, (std::vector<Change>{{"Profile", "Adobe Vivid at 100 %", "Adobe Vivid at 50 %"},
                                            {"Black and White", "Black & White", "Color"}}));
  EXPECT_EQ(v.notes, std::vector<std::string>{"the profile is now Adobe Vivid"});
}

TEST(Validate, ToneCurves) {
  using P = std::vector<std::pair<double, double>>;
  // The channel name is trimmed and its case ignored, and "RGB" is another name for master.
  auto v = accepted(raw(), request({}, {{" RGB ", P{{0, 0}, {128.4, 140}, {255, 255}}}}));
  // A curve is stored as one flat list of x and y in turn, and 128.4 is sent as 128. The curve
  // name goes along, so that Lightroom does not go on calling it "Linear".
  EXPECT_EQ(v.settings, parse_json(R"({"ToneCurvePV2012":[0,0,128,140,255,255],"ToneCurveName2012":"Custom"})"));
  EXPECT_EQ(v.changes, (std::vector<Change>{{"Tone curve (master)", "(0,0) (255,255)", "(0,0) (128,140) (255,255)"}}));
  EXPECT_EQ(v.notes, std::vector<std::string>{"curve points were rounded to whole numbers"});
  // "rgb" and "master" are the same channel, so duplicates have to be looked for after the names
  // are resolved, not on the text as given.
  EXPECT_EQ(problems(raw(), request({}, {{"rgb", P{{0, 0}, {255, 200}}}, {"master", P{{0, 0}, {255, 200}}}}))[0],
            (Problem{"Tone curve (master)", "given more than once in this batch"}));
  // The extended key is on the blue channel, yet it blocks an edit of master too: one such curve
  // locks them all.
  EXPECT_EQ(problems(raw(R"({"ExtendedToneCurvePV2012Blue":[0,0,255,255]})"), request({}, {{"master", P{{0, 0}, {255, 200}}}}))[0].message,
            "the tone curves on this photo have more than 16 points (set by hand in Lightroom), and curves like that "
            "cannot be changed from here");
  // Back to linear while red stays custom keeps "Custom"; all linear writes "Linear".
  const auto custom = raw(R"({"ToneCurvePV2012":[0,0,128,100,255,255],"ToneCurvePV2012Red":[0,10,255,255],"ToneCurveName2012":"Custom"})");
  // Red still has a point at (0, 10), so the name "Custom" remains true and need not be sent
  // again.
  EXPECT_FALSE(accepted(custom, request({}, {{"master", P{{0, 0}, {255, 255}}}})).settings.contains("ToneCurveName2012"));
  const auto master_only = raw(R"({"ToneCurvePV2012":[0,0,128,100,255,255],"ToneCurveName2012":"Custom"})");
  // With master straight again no channel is custom any more, so the name has to change along with
  // the curve.
  EXPECT_EQ(accepted(master_only, request({}, {{"master", P{{0, 0}, {255, 255}}}})).settings["ToneCurveName2012"], "Linear");
  // Asking for a straight curve on a photo that has one changes nothing, so the batch as a whole
  // is refused.
  EXPECT_EQ(problems(raw(), request({}, {{"master", P{{0, 0}, {255, 255}}}}))[0].subject, "batch");
}

TEST(FormatValue, AsLightroomShowsIt) {
  const auto& exposure = *tandel_core::params::find("Exposure");
  const auto& temp = *tandel_core::params::find("Temp");
  const auto& upright = *tandel_core::params::find("Upright");
  using tandel_core::params::FileKind;
  EXPECT_EQ(format_value(exposure, FileKind::Raw, 0.5), "+0.50");
  // -0.004 rounds to zero at two decimals and must lose its sign; "-0.00" would look like a
  // change.
  EXPECT_EQ(format_value(exposure, FileKind::Raw, -0.004), "0.00");
  EXPECT_EQ(format_value(exposure, FileKind::Raw, 0), "0.00");
  // A slider centred on zero shows a plus sign even for whole numbers, so the direction is plain.
  EXPECT_EQ(format_value(*tandel_core::params::find("Contrast"), FileKind::Raw, 20), "+20");
  EXPECT_EQ(format_value(temp, FileKind::Raw, 5500), "5500 K");
  EXPECT_EQ(format_value(temp, FileKind::NotRaw, 5500), "+5500");  // the JPEG range is centred
  // Wording is more lenient than checking: 0.7 is shown as on here, while a request with 0.5 or
  // 0.9999 is refused.
  EXPECT_EQ(format_value(*tandel_core::params::find("Enable Profile Corrections"), FileKind::Raw, 0.7), "on");
  EXPECT_EQ(format_value(*tandel_core::params::find("Black and White"), FileKind::Raw, 0), "Color");
  EXPECT_EQ(format_value(upright, FileKind::Raw, 1), "Auto");
  // An option number that is not in the list is shown as the number itself, without an error.
  EXPECT_EQ(format_value(upright, FileKind::Raw, 9), "9");
  // Far outside the choices: the number itself, in full, not a choice's name.
  EXPECT_EQ(format_value(upright, FileKind::Raw, -1e300),
            "-1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864"
            "0437044438328838781769425232353604305756447921847867069828483872009265758037378302337947880900593689"
            "53234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160");
}

TEST(LightroomChanges, NotesInOrder) {
  const auto before = raw();
  // Not every difference deserves a note. The removed Vignette key and a Horizontal of 0.0000005,
  // which is mere noise, are both expected to pass in silence.
  auto after = raw(R"({"Vignette":null,"PerspectiveVertical":2,"PerspectiveHorizontal":0.0000005,"CropLeft":0.1,
                       "ConvertToGrayscale":true,"LensProfileName":"Canon EF 50mm"})");
  const auto sent = parse_json(R"({"PerspectiveUpright":3,"LensProfileEnable":1})");
  // Vertical is noted because the batch did not send it, and the crop gets one sentence of its own
  // instead of a list of its edges. Upright 3 was sent but the later settings show no transform
  // for it, so the last note asks for a look at the render.
  EXPECT_EQ(changed_by_lightroom(before, after, sent),
            (std::vector<std::string>{
                "Lightroom also changed Vertical from 0 to +2",
                "Lightroom changed the crop by itself (after the transform changed); the crop tool's reset brings back "
                "the whole image",
                "Lightroom applied the lens profile \"Canon EF 50mm\"",
                "Lightroom did not report an Upright transform for this mode yet; check the render"}));
  // Differences in keys that were sent are the batch's own work. Without LensProfileEnable in the
  // batch the lens profile is not mentioned either, and Upright 0 is off, so no transform is
  // awaited.
  EXPECT_TRUE(changed_by_lightroom(before, after, parse_json(R"({"PerspectiveUpright":0,"CropLeft":0.1,"PerspectiveVertical":2})")).empty());
  // A shift of 0.00005 is under the tolerance, so the small rounding of crop edges is not taken
  // for a new crop.
  EXPECT_FALSE(crop_changed_by_lightroom(before, raw(R"({"CropLeft":0.00005})"), parse_json("{}")));
  // Sending the constrain switch is not the same as sending a crop. The edges that moved because
  // of it still count as Lightroom's change.
  EXPECT_TRUE(crop_changed_by_lightroom(before, after, parse_json(R"({"CropConstrainToWarp":1})")));
}

}  // namespace
