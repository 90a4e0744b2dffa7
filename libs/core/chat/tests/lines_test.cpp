// Step lines, notes and captions: the constructors from tool answers and
// History-step names, the sentences byte for byte, and the JSON round trip.
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_core/agent/lines.hpp"
#include "tandel_core/agent/tool_words.hpp"
#include "tandel_core/bridge/bridge.hpp"
#include "tandel_core/disk.hpp"
#include "tandel_core/search/thousands.hpp"

namespace {

namespace json = tandel_base::json;
using namespace tandel_core;
using namespace tandel_core::agent::lines;
using SL = StepLine;

// A prefix counts only with its colon and space, and just the first is removed: "Parvel: ZiV
// Tandel: x" keeps "ZiV Tandel: x". "Parvel edit" is matched as a whole name, so "Parvel edit 2"
// stays as it is.
TEST(StepLineMaking, AppliedTakesOffOnePrefix) {
  struct Case {
    const char* history;
    const char* name;
  } cases[] = {{"Parvel edit", "edit"},          {"Parvel: Warmer sky", "Warmer sky"},
               {"ZiV Tandel: Warmer sky", "Warmer sky"}, {"Parvel: ", ""},
               {"Parvel edit 2", "Parvel edit 2"}, {"Warmer sky", "Warmer sky"},
               {"Parvel: ZiV Tandel: x", "ZiV Tandel: x"}};
  for (const auto& c : cases) {
    auto line = SL::applied(c.history, std::nullopt);
    EXPECT_EQ(std::get<SL::Applied>(line.kind).name, c.name) << c.history;
    // Absent changes must stay absent and not become an empty list.
    EXPECT_FALSE(std::get<SL::Applied>(line.kind).changes);
  }
}

TEST(StepLineMaking, ProfilesSearchedDescribed) {
  // The query is trimmed first, and a blank one means the groups were listed, not that a search
  // for nothing was made.
  EXPECT_EQ(SL::profiles("  "), SL{SL::ProfileGroups{}});
  EXPECT_EQ(SL::profiles(" portrait "), SL{SL::Profiles{"portrait"}});

  // Each member is read on its own, and a bad one is dropped without failing the line. A count of
  // -1 or 2.5 is treated as absent. The collection is kept only when photos were shown, so 12
  // found with 0 shown gives the count alone, and a collection of 7 leaves the count of 3 in
  // place.
  struct Searched {
    const char* answer;
    SL::Searched want;
  } searched[] = {
      {R"({"count":12,"shown":12,"collection":"Photo search"})", {12, "Photo search"}},
      {R"({"count":12,"shown":0,"collection":"Photo search"})", {12, std::nullopt}},
      {R"({"count":-1})", {}},
      {R"({"count":2.5,"shown":"3","collection":"c"})", {}},
      {"not json", {}},
      {R"({"count":3,"shown":1,"collection":7})", {3, std::nullopt}},
  };
  for (const auto& c : searched) EXPECT_EQ(SL::searched(c.answer), SL{c.want}) << c.answer;

  using O = DescriptionOutcome;
  // The search status is looked at before the described flag, so "off" wins even over described
  // true. A needs_plan status becomes NeedsPurchase only when needs says purchase; needs_purchase
  // as a status is not recognised and falls through to the flag, here NotYet. The photo id is
  // dropped for a pinned photo, which the sentence then calls "this photo", and also when it is
  // not a whole number, like 4.5.
  struct Described {
    const char* answer;
    SL::Described want;
  } described[] = {
      {R"({"pinned": false, "photo_id": 47, "described": true})", {47, O::Described}},
      {R"({"pinned": true, "photo_id": 47, "described": true})", {std::nullopt, O::Described}},
      {R"({"pinned": false, "photo_id": 4.5, "described": false})", {std::nullopt, O::NotYet}},
      {R"({"search_status": "needs_plan", "needs": "purchase"})", {std::nullopt, O::NeedsPurchase}},
      {R"({"search_status": "needs_plan"})", {std::nullopt, O::NeedsPlan}},
      {R"({"search_status": "needs_purchase", "described": false})", {std::nullopt, O::NotYet}},
      {R"({"search_status": "off", "described": true})", {std::nullopt, O::SearchOff}},
      {R"({"described": "yes"})", {std::nullopt, O::Unknown}},
      {"{}", {std::nullopt, O::Unknown}},
      {"[", {std::nullopt, O::Unknown}},
  };
  for (const auto& c : described) EXPECT_EQ(SL::described(c.answer), SL{c.want}) << c.answer;
}

// Comparing with the original counts as a lookup, while measuring and applying settings do not.
TEST(StepLineMaking, LookupsAndRenderSources) {
  EXPECT_TRUE(is_lookup("search_photos"));
  EXPECT_TRUE(is_lookup("compare_with_original"));
  EXPECT_FALSE(is_lookup("measure"));
  EXPECT_FALSE(is_lookup("apply_develop_settings"));
  EXPECT_EQ(RenderedFrom::of(bridge::PreviewSource{640, 480, true}), (RenderedFrom{RenderedFrom::Preview{640, 480}}));
  // An export without a reason and one with a reason become different alternatives, so the reason
  // is never an empty placeholder.
  EXPECT_EQ(RenderedFrom::of(bridge::ExportSource{}), RenderedFrom{RenderedFrom::Export{}});
  EXPECT_EQ(RenderedFrom::of(bridge::ExportSource{"blank"}), RenderedFrom{RenderedFrom::ExportBecause{"blank"}});
  // The finding's two values are carried into the note, with the flag that later chooses its
  // sentence and whether it warns.
  EXPECT_EQ(Note::low_disk(disk::LowDisk{"Data", 5}, true), (Note{Note::LowDisk{"Data", 5, true}}));
}

// Sets only the direction and tilt, the two values that the level sentences below depend on.
level::Line line(level::Direction d, double tilt) {
  level::Line l;
  l.direction = d;
  l.tilt = tilt;
  return l;
}

// The sentences are compared in full, so punctuation matters: the collection name stands in curly
// quotes, while search words and region labels stand in straight ones. Missing data shortens a
// sentence instead of leaving a gap.
TEST(Sentences, StepLines) {
  using O = DescriptionOutcome;
  std::vector<std::string> changes = {"Vibrance 10 → 25", "Tint 3 → 8"};
  // In the long level row the colours follow the order of the lines: red, yellow, cyan, magenta,
  // lime, orange, white. The sign gives the direction: a horizontal line falls to the right when
  // positive and rises when negative, and a vertical one leans right or left. Tilts print with one
  // decimal, so 1.26 reads 1.3°, and 0.04 reads as level. Zero matches show as "nothing matched"
  // whatever the collection, and one match takes the singular.
  std::pair<SL, std::string> table[] = {
      {SL{SL::Applied{"Warmer", changes}}, "Applied Warmer (Vibrance 10 → 25, Tint 3 → 8)"},
      {SL{SL::Applied{"Warmer", std::nullopt}}, "Applied Warmer"},
      {SL{SL::NotApplied{"no"}}, "Not applied: no"},
      {SL{SL::NotMeasured{"no"}}, "Not measured: no"},
      {SL{SL::Failed{"It broke"}}, "It broke"},
      {SL{SL::ProfileGroups{}}, "Listed the profile groups"},
      {SL{SL::Profiles{"portrait"}}, "Looked for profiles matching \"portrait\""},
      {SL{SL::Searched{}}, "Searched the catalog"},
      {SL{SL::Searched{0, "c"}}, "Searched the catalog: nothing matched"},
      {SL{SL::Searched{1, std::nullopt}}, "Searched the catalog: 1 photo, not shown"},
      {SL{SL::Searched{1234, "Photo search"}}, "Searched the catalog: 1,234 photos, shown in “Photo search”"},
      {SL{SL::Returned{}}, "Went back to what Lightroom showed before the search"},
      {SL{SL::Described{47, O::NotYet}}, "Photo search has no description of photo 47 yet"},
      {SL{SL::Described{std::nullopt, O::Described}}, "Read photo search's description of this photo"},
      {SL{SL::Described{47, O::Unknown}}, "Read photo search's description"},
      {SL{SL::Described{47, O::SearchOff}}, "Photo search is off: no description read"},
      {SL{SL::Described{47, O::NeedsPurchase}}, "Photo search opens once credits are bought: no description read"},
      {SL{SL::Described{47, O::NeedsPlan}}, "Photo search comes with a plan: no description read"},
      {SL{SL::LookedUp{"crop", true}}, "Looked up \"crop\" in Lightroom's help"},
      {SL{SL::LookedUp{"crop", false}}, "Looked up \"crop\" in Lightroom's help: nothing matched"},
      {SL{SL::Compared{true}}, "Compared the photo with its original, before Parvel's first edit"},
      {SL{SL::Compared{false}}, "Nothing to compare: no edit of Parvel's is in place"},
      {SL{SL::LookedCloser{{{" sky ", 0.5, 0.5, 200}, {"face", 0.1, 0.2, 100}}}},
       "Looked closer at \"sky\" at 200 % and \"face\" at 100 %"},
      {SL{SL::Level{}}, "Measured the straight lines: none found"},
      {SL{SL::Level{{line(level::Direction::Horizontal, 0.04), line(level::Direction::Vertical, 1.26),
                     line(level::Direction::Vertical, -0.5), line(level::Direction::Horizontal, 2),
                     line(level::Direction::Horizontal, -0.3), line(level::Direction::Vertical, 0),
                     line(level::Direction::Vertical, 0)}}},
       "Measured the straight lines: red is level; yellow leans right by 1.3°; cyan leans left by 0.5°; magenta "
       "falls to the right by 2.0°; lime rises to the right by 0.3°; orange is plumb; white is plumb"},
      {SL{SL::Logged{"as it was"}}, "as it was"},
  };
  // Every row is checked even after a mismatch, since EXPECT_EQ does not end the test.
  for (const auto& [l, want] : table) EXPECT_EQ(l.english(), want);
  // The helpers in tool_words must give the same sentences as the typed lines. manual_line()
  // learns from the answer's text that nothing matched.
  EXPECT_EQ(agent::tools::manual_line("crop", "Nothing in Lightroom Classic's help matched that."),
            "Looked up \"crop\" in Lightroom's help: nothing matched");
  EXPECT_EQ(agent::tools::find_profiles_line(" "), "Listed the profile groups");
  EXPECT_EQ(agent::tools::search_line(R"({"count":2,"shown":2,"collection":"C"})"),
            "Searched the catalog: 2 photos, shown in “C”");
  // The second argument is the number of decimals: -0.123 gives 0.12° here, where the step line
  // would show 0.1°. The sign goes into the word "rises", not the number.
  EXPECT_EQ(agent::tools::tilt_words(line(level::Direction::Horizontal, -0.123), 2), "rises to the right by 0.12°");
}

// Captions go two ways here: from a typed value to its sentence, and from a logged sentence back
// to a typed value where that is possible.
TEST(Sentences, CaptionsAndFromLogged) {
  using C = Caption;
  std::pair<C, std::string> table[] = {
      {C{C::WithYourMessage{}}, "With your message"},
      {C{C::SentWithASearch{}}, "Sent with your search"},
      {C{C::After{"Warmer"}}, "After \"Warmer\""},
      {C{C::AfterAnApply{}}, "After an apply"},
      {C{C::Original{}}, "Before Parvel's first edit"},
      {C{C::Now{}}, "Now"},
      {C{C::Closer{"sky", 200}}, "\"sky\" at 200 %"},
      {C{C::Level{}}, "The straight lines measured, a dashed level or plumb line beside each"},
      {C{C::AfterUndo{}}, "After the undo"},
      {C{C::AfterRevert{}}, "After the revert"},
      {C{C::PhotoNow{}}, "The photo now"},
      {C{C::Logged{"x"}}, "x"},
  };
  for (const auto& [c, want] : table) EXPECT_EQ(c.english(), want);
  // Only some sentences are turned back into their own kind. "Now" and "After an apply" stay
  // Logged although typed captions produce the same words. The reader still sees the same text,
  // but code that switches on the kind must expect Logged for these.
  EXPECT_EQ(C::from_logged("After the revert"), C{C::AfterRevert{}});
  EXPECT_EQ(C::from_logged("With your message"), C{C::WithYourMessage{}});
  EXPECT_EQ(C::from_logged("Now"), C{C::Logged{"Now"}});
  EXPECT_EQ(C::from_logged("After an apply"), C{C::Logged{"After an apply"}});
}

// PointsDropped names two types: the one used bare here is the reason, and N::PointsDropped is the
// note that pairs such a reason with a count.
TEST(Sentences, NotesAndPoints) {
  using N = Note;
  PointsDropped old{PointsDropped::ImageTooOld{}};
  PointsDropped framing{PointsDropped::FramingChanged{}};
  PointsDropped unmeasured{PointsDropped::Unmeasured{"no render"}};
  // The count changes the whole sentence, not just the noun: one point gives "it was placed on"
  // and "Place it again", while 2 or 3 give the number, "they were placed on" and "Place them
  // again". A flag of true on NotSaving and UndoNotSaved selects the full-disk wording. Undone
  // steps are quoted one by one, but reverted steps are listed bare in brackets.
  std::pair<N, std::string> table[] = {
      {N{N::Undid{{"Warmer", "Crop"}}}, "Undid \"Warmer\", \"Crop\"."},
      {N{N::Undid{{"Warmer"}}}, "Undid \"Warmer\"."},
      {N{N::Reverted{{"Warmer", "Crop"}}}, "Reverted all of Parvel's steps (Warmer, Crop)."},
      {N{N::Switched{"b.jpg (virtual copy)"}}, "Switched this chat to b.jpg (virtual copy)."},
      {N{N::NotSaving{false}}, "This chat can’t be saved, so it won’t be here next time. Editing goes on."},
      {N{N::NotSaving{true}},
       "Your disk is full, so this chat isn’t being saved. Editing goes on; free some space to keep your next chats."},
      {N{N::UndoNotSaved{false}}, "Parvel couldn’t save the undo for this edit, so it didn’t make it. Try again."},
      {N{N::UndoNotSaved{true}},
       "Your disk is full, so Parvel can’t keep the undo for this edit and didn’t make it. Free some space and try "
       "again."},
      {N{N::JournalDamaged{}},
       "Parvel’s undo history for this photo was damaged and has been reset. Lightroom’s History still has every "
       "step."},
      {N{N::HandEdit{}}, "You changed the photo in Lightroom since this edit, so its strength can’t be changed here."},
      {N{N::RenderStale{}},
       "Lightroom’s preview of this photo is out of date, so Parvel renders it exactly, which adds an “Export” step "
       "to its History each time. Selecting another photo in Lightroom and then this one again clears it."},
      {N{N::PreviewBlank{}},
       "Lightroom’s preview of this photo is blank, so Parvel renders the photo itself, which adds an “Export” step "
       "to its History each time. To fix Lightroom’s preview, choose Library › Previews › Build Standard-Sized "
       "Previews in the Library module."},
      {N{N::OriginalMissing{}},
       "Lightroom can’t find the original file of this photo, so Parvel can’t see or edit it. If it is on a drive "
       "that isn’t connected, connect it; or build a Smart Preview (Library › Previews › Build Smart Previews) to "
       "edit without it."},
      {N{N::AnalysisKept{true, true}},
       "Lightroom kept its analysis data for Upright and the lens profile on the photo (it cannot be removed from "
       "outside Lightroom); the setting is off again and the picture is unchanged, checked against a render from "
       "before."},
      {N{N::AiElsewhere{{"Sky mask", "Subject mask"}}},
       "While computing this mask, Lightroom also updated other AI results on the photo: Sky mask; Subject mask."},
      {N{N::PointsDropped{1, old}},
       "Your marked point was not sent: the image it was placed on is too old to check that it still points at the "
       "same thing. Place it again on the latest image."},
      {N{N::PointsDropped{3, old}},
       "Your 3 marked points were not sent: the image they were placed on is too old to check that they still point "
       "at the same things. Place them again on the latest image."},
      {N{N::PointsDropped{2, framing}},
       "Your 2 marked points were not sent: the photo’s framing changed since the image they were placed on (a "
       "crop, a transform or the orientation). Place them again on the latest image."},
      {N{N::PointsDropped{1, framing}},
       "Your marked point was not sent: the photo’s framing changed since the image it was placed on (a crop, a "
       "transform or the orientation). Place it again on the latest image."},
      {N{N::PointsDropped{1, unmeasured}},
       "Your marked point was not sent: it could not be measured (no render). Place it again on the latest image."},
      {N{N::Text{"plain"}}, "plain"},
  };
  for (const auto& [n, want] : table) EXPECT_EQ(n.english(), want);
  // On its own, a reason is always worded in the plural and uses a straight apostrophe. The note's
  // text differs in both respects, so it cannot be made by simply joining this string on.
  EXPECT_EQ(framing.english(),
            "the photo's framing changed since the image they were placed on (a crop, a transform or the orientation)");
  EXPECT_EQ(unmeasured.english(), "they could not be measured (no render)");
  // The first flag stands for Upright and the second for the lens profile. With only the second
  // set, Upright must not be mentioned at all.
  EXPECT_NE(analysis_kept_sentence(false, true).find(" for the lens profile on "), std::string::npos);
  EXPECT_EQ(analysis_kept_sentence(false, true).find("Upright"), std::string::npos);
  // The low-disk sentences are the disk watch's own.
  disk::LowDisk finding{"Data", 5'000'000};
  // The note's flag is not passed through as it stands: true selects english(false), and false
  // selects the wording used at opening. Comparing with the finding itself keeps the two sources
  // of the sentence in step.
  EXPECT_EQ((N{N::LowDisk{"Data", 5'000'000, true}}.english()), finding.english(false));
  EXPECT_EQ((N{N::LowDisk{"Data", 5'000'000, false}}.english()), finding.english_at_open());
}

// Whether a note warns depends on its kind, and for low disk also on its flag: only the one with
// true is a warning.
TEST(Sentences, Warnings) {
  using N = Note;
  EXPECT_TRUE(N{N::NotSaving{false}}.is_warning());
  EXPECT_TRUE(N{N::UndoNotSaved{true}}.is_warning());
  EXPECT_TRUE(N{N::JournalDamaged{}}.is_warning());
  EXPECT_TRUE(N{N::HandEdit{}}.is_warning());
  EXPECT_TRUE(N{N::OriginalMissing{}}.is_warning());
  EXPECT_TRUE((N{N::LowDisk{"d", 1, true}}.is_warning()));
  EXPECT_FALSE((N{N::LowDisk{"d", 1, false}}.is_warning()));
  EXPECT_FALSE(N{N::RenderStale{}}.is_warning());
  EXPECT_FALSE(N{N::Undid{{"a"}}}.is_warning());
  auto hand = N{N::HandEdit{}}.english();
  // A plain text note warns when it equals a known warning sentence exactly, so one added space is
  // enough to lose the match. Changing the wording of such a sentence therefore also changes how
  // notes stored as text are classed.
  EXPECT_TRUE(N{N::Text{hand}}.is_warning());
  EXPECT_FALSE(N{N::Text{hand + " "}}.is_warning());
  EXPECT_TRUE(N{N::Text{N{N::NotSaving{true}}.english()}}.is_warning());
  // The typed note is a warning, but its sentence as plain text is not, so the text match covers
  // fewer kinds than the typed check.
  EXPECT_FALSE(N{N::Text{N{N::OriginalMissing{}}.english()}}.is_warning());
}

// The values sit on the edges of the grouping: 999 takes no comma and 1000 takes the first. The
// last is the largest 64-bit unsigned number, whose 20 digits leave a leading group of two.
TEST(Thousands, Groups) {
  EXPECT_EQ(search::thousands(0), "0");
  EXPECT_EQ(search::thousands(999), "999");
  EXPECT_EQ(search::thousands(1000), "1,000");
  EXPECT_EQ(search::thousands(1234567), "1,234,567");
  EXPECT_EQ(search::thousands(18446744073709551615u), "18,446,744,073,709,551,615");
}

// Every kind written and read back is the same value.
TEST(LinesJson, RoundTrip) {
  // The reader is passed in, so one check serves lines, notes and captions. Unlike the entry test,
  // it compares the values themselves with ==. A failed ASSERT leaves only this lambda, so the
  // loop goes on to the next value.
  auto back = [](const auto& value, auto read) {
    auto v = json::parse(value.to_json());
    ASSERT_TRUE(v) << value.to_json();
    auto r = read(*v);
    ASSERT_TRUE(r) << value.to_json() << " " << r.error().display();
    EXPECT_EQ(*r, value) << value.to_json();
  };
  using O = DescriptionOutcome;
  // The second name holds quotes and a line break, which must survive escaping. Applied and
  // Searched come with and without their optional members, and the photo id of -3 shows that a
  // negative id is kept.
  SL lines[] = {SL{SL::Applied{"a", std::vector<std::string>{"x"}}}, SL{SL::Applied{"\"q\"\n", std::nullopt}},
                SL{SL::NotApplied{"w"}}, SL{SL::NotMeasured{"w"}}, SL{SL::Failed{"w"}}, SL{SL::ProfileGroups{}},
                SL{SL::Profiles{"p"}}, SL{SL::Searched{5, "c"}}, SL{SL::Searched{}}, SL{SL::Returned{}},
                SL{SL::Described{-3, O::NeedsPlan}}, SL{SL::LookedUp{"q", true}}, SL{SL::Compared{false}},
                SL{SL::LookedCloser{{{"sky", 0.25, 0.75, 50}}}}, SL{SL::Level{{line(level::Direction::Vertical, 1.5)}}},
                SL{SL::Logged{"t"}}};
  for (const auto& l : lines) back(l, [](const json::Value& v) { return SL::deserialize(v); });
  // The clone must equal its source; this row is used because it carries a list of changes.
  EXPECT_EQ(lines[0].clone(), lines[0]);

  using N = Note;
  // The low-disk amount is the largest 64-bit unsigned value, which a detour through a double
  // would alter. The empty list in Reverted must come back empty, and the two dropped-point notes
  // cover a reason with data and one without.
  N notes[] = {N{N::Undid{{"a", "b"}}}, N{N::Reverted{{}}}, N{N::Switched{"s"}}, N{N::NotSaving{true}},
               N{N::UndoNotSaved{false}}, N{N::JournalDamaged{}}, N{N::HandEdit{}}, N{N::RenderStale{}},
               N{N::PreviewBlank{}}, N{N::OriginalMissing{}}, N{N::LowDisk{"d", 18446744073709551615u, true}},
               N{N::AnalysisKept{false, true}}, N{N::AiElsewhere{{"r"}}},
               N{N::PointsDropped{2, PointsDropped{PointsDropped::Unmeasured{"e"}}}},
               N{N::PointsDropped{2, PointsDropped{PointsDropped::FramingChanged{}}}}, N{N::Text{"t"}}};
  for (const auto& n : notes) back(n, [](const json::Value& v) { return N::deserialize(v); });

  using C = Caption;
  // The zoom of 4294967295 is the largest 32-bit unsigned value, so a reader with a narrower or
  // signed range would fail here.
  C captions[] = {C{C::WithYourMessage{}}, C{C::SentWithASearch{}}, C{C::After{"a"}}, C{C::AfterAnApply{}},
                  C{C::Original{}},        C{C::Now{}},             C{C::Closer{"l", 4294967295u}},
                  C{C::Level{}},           C{C::AfterUndo{}},       C{C::AfterRevert{}},
                  C{C::PhotoNow{}},        C{C::Logged{"t"}}};
  for (const auto& c : captions) back(c, [](const json::Value& v) { return C::deserialize(v); });
  // A reason without data is written as a bare string, and one with data as an object keyed by its
  // name. This differs from step lines, which carry a kind member beside their data, as the last
  // check shows.
  EXPECT_EQ(PointsDropped{PointsDropped::ImageTooOld{}}.to_json(), "\"image_too_old\"");
  EXPECT_EQ(PointsDropped{PointsDropped::Unmeasured{"no render"}}.to_json(), R"({"unmeasured":{"error":"no render"}})");
  EXPECT_EQ(SL{SL::Compared{true}}.to_json(), R"({"kind":"compared","compared":true})");
}

}  // namespace
