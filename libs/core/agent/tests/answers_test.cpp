// The tools' answers, compared byte for byte: search, photo description,
// level lines and Lightroom's help.
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_core/agent/tools.hpp"
#include "tandel_protocol/manual.hpp"

namespace {

namespace tools = tandel_core::agent::tools;
namespace search = tandel_core::search;
namespace level = tandel_core::level;

// The answer shared by the search tests: an index that covers part of the catalog (1200 indexed +
// 300 not indexed = 1500 in total), three matches but samples for two of them. Each call returns a
// fresh value, so a test can clear or overwrite fields without affecting another. related_only,
// truncated, snapshot_filters and place keep their defaults, and the first test relies on that.
// Changing a number here changes the expected strings of the tests below.
search::SearchResult three_matches() {
  search::SearchResult r;
  r.matches = {11, 12, 13};
  // The number after the value list is printed as "of": 3 here, which the counts add up to (red 2
  // + blue 1). The pairs are joined into one string in the order given, so their order is part of
  // the expected answer.
  r.facets = {{"colour", {{"red", 2}, {"blue", 1}}, 3, search::FacetKind::Attribute},
              {"year", {{"2023", 3}}, 3, search::FacetKind::Year}};
  r.samples = {{"A red kite over a beach", 11}, {"Two kites", 12}};
  r.count = 3;
  r.indexed = 1200;
  r.total = 1500;
  r.not_indexed = 300;
  return r;
}

TEST(SearchAnswer, ShownWithoutExtras) {
  // The last argument is the pinned photo's id. It equals the selected photo, 11, so
  // selected_is_pinned is true; the later calls select 12 or nothing and cover the other side.
  auto answer = tools::search_answer(three_matches(), search::Shown{3, 0, "Parvel search", 11}, 11);
  // Key order and the absence of whitespace count as much as the values. The optional parts
  // (not_found, snapshot_filters, place and note) have to be absent when there is nothing to say,
  // not present as null, false or zero.
  EXPECT_EQ(answer,
            R"({"count":3,"related_only":0,"shown":3,"truncated":false,"indexed":1200,"total":1500,"not_indexed":300,)"
            R"("facets":[{"name":"colour","kind":"attribute","of":3,"values":"red 2, blue 1"},)"
            R"({"name":"year","kind":"year","of":3,"values":"2023 3"}],)"
            R"("samples":[{"photoId":11,"caption":"A red kite over a beach"},{"photoId":12,"caption":"Two kites"}],)"
            R"("collection":"Parvel search","selected":11,"selected_is_pinned":true})");
  // Equality with a hand-written literal would still pass if both sides had the same stray comma
  // or missing bracket, so the text is also parsed.
  EXPECT_TRUE(tandel_base::json::parse(answer).has_value());
}

TEST(SearchAnswer, PlaceNotFoundAndSnapshotFilters) {
  auto r = three_matches();
  r.facets.clear();
  r.samples.clear();
  r.snapshot_filters = true;
  r.truncated = true;
  // The first member is an optional count: empty here, so of_those_with_no_place_name is missing
  // from the expected text. The next four become the numbers 1, 2, 3 and 40 in that order. The
  // last is a reason code that must come out as a sentence, not as the code itself.
  r.place = search::PlaceMatch{std::nullopt, 1, 2, 3, 40, std::string("older_plugin")};
  // 1234 photos were not found. The count appears twice, in two forms: as the plain JSON number
  // 1234 under not_found, and with a thousands separator, "1,234", in the note. With nothing
  // selected, selected is null and selected_is_pinned is false, not null.
  auto answer = tools::search_answer(r, search::Shown{2, 1234, "Parvel search", std::nullopt}, 11);
  EXPECT_EQ(answer,
            R"({"count":3,"related_only":0,"shown":2,"truncated":true,"indexed":1200,"total":1500,"not_indexed":300,)"
            R"("facets":[],"samples":[],"collection":"Parvel search","selected":null,"selected_is_pinned":false,)"
            R"("not_found":1234,"snapshot_filters":true,"place":{"matched_by_location_fields":1,)"
            R"("matched_by_gps_position":2,"matched_by_description":3,"matches_ignoring_the_place":40,)"
            R"("location_fields":"not checked: Lightroom needs restarting to finish updating Parvel"},)"
            R"("note":"1,234 of the matches are no longer in the catalog and were not shown."})");

  // The opposite case: the optional count is set, so its key appears, and without a skip reason
  // location_fields reads "checked". The closing brace in the searched text also pins
  // location_fields as the last key of place.
  r.place = search::PlaceMatch{7, 0, 0, 3, 3, std::nullopt};
  answer = tools::search_answer(r, search::Shown{3, 0, "C", 12}, 11);
  EXPECT_NE(answer.find(R"("of_those_with_no_place_name":7,"location_fields":"checked"})"), std::string::npos) << answer;
  // r still has truncated and snapshot_filters set from above, so this also shows that neither of
  // them brings a note; with nothing missing from the catalog there is none.
  EXPECT_EQ(answer.find("note"), std::string::npos);
  // Only the reason changes between the two calls, so the different wording must come from this
  // code.
  r.place->location_fields_skipped = "no_bridge";
  answer = tools::search_answer(r, search::Shown{3, 0, "C", 12}, 11);
  EXPECT_NE(answer.find(R"("location_fields":"not checked: matched on the descriptions only")"), std::string::npos);
}

TEST(SearchAnswer, ShowFailedAndNothingMatched) {
  using E = search::ShowError;
  // A failed show keeps the search's answer and reports the failure inside it: shown becomes 0,
  // collection and selected become null, and the note explains why. The wording follows the code
  // SHOW_IN_PROGRESS; the message "busy" does not appear in it.
  auto answer = tools::search_answer(three_matches(), std::unexpected(E{E::Lightroom{"busy", "SHOW_IN_PROGRESS"}}), 11);
  EXPECT_NE(answer.find(R"("shown":0,)"), std::string::npos);
  EXPECT_NE(answer.find(R"("collection":null,"selected":null,"selected_is_pinned":false,"note":"The matches could not )"
                        R"(be shown in Lightroom: another search is still being shown in Lightroom; try again in a )"
                        R"(moment."})"),
            std::string::npos)
      << answer;

  // Zero matches with a show that worked. The note is built from sentences: how many photos were
  // searched, the loose matches if there are any (4 here), then what became of the collection.
  search::SearchResult none;
  none.indexed = 12345;
  none.related_only = 4;
  answer = tools::search_answer(none, search::Shown{0, 0, "Parvel search", std::nullopt}, 11);
  EXPECT_NE(answer.find(R"("note":"Nothing matched among the 12,345 indexed photos. 4 matched only loosely )"
                        R"((related_only); include_related shows them. The collection “Parvel search” was emptied )"
                        R"(and not shown; Lightroom shows what it showed before."})"),
            std::string::npos)
      << answer;
  // Without loose matches their sentence disappears, and a failed show replaces the sentence about
  // the emptied collection. A search that finds nothing must still report that showing failed.
  none.related_only = 0;
  answer = tools::search_answer(none, std::unexpected(E{E::Unavailable{"no_index"}}), 11);
  EXPECT_NE(answer.find(R"("note":"Nothing matched among the 12,345 indexed photos. The matches could not be shown )"
                        R"(in Lightroom: showing photos is not available here."})"),
            std::string::npos)
      << answer;
}

TEST(SearchAnswer, ShowFailureWords) {
  using E = search::ShowError;
  struct Row {
    E error;
    std::string_view words;
  };
  // Lightroom failures are worded by code first. A known code has its own sentence, an unknown one
  // such as BAD_PARAMS is quoted, and the message is used just where there is no code, as in
  // "timed out". The message "x" in the rows with a code would show up if it leaked into the
  // words. For Unavailable, other_catalog has its own sentence, while state_not_kept gets the
  // general one, as no_index does above.
  const Row rows[] = {
      {E{E::NothingToRestore{}}, "there is no search to go back from (nothing was kept since the last return)"},
      {E{E::Unavailable{"state_not_kept"}}, "showing photos is not available here"},
      {E{E::Unavailable{"other_catalog"}},
       "the catalog open in Lightroom has no photo index on this computer yet (indexing starts once photo search has "
       "read the catalog)"},
      {E{E::Lightroom{"timed out", std::nullopt}}, "Lightroom did not answer (timed out)"},
      {E{E::Lightroom{"x", "NO_BRIDGE"}}, "Lightroom Classic is not reachable"},
      {E{E::Lightroom{"x", "UNKNOWN_METHOD"}}, "Lightroom needs a restart to finish updating Parvel"},
      {E{E::Lightroom{"x", "METHOD_NOT_FOUND"}}, "Lightroom needs a restart to finish updating Parvel"},
      {E{E::Lightroom{"x", "SHOW_IN_PROGRESS"}}, "another search is still being shown in Lightroom; try again in a moment"},
      {E{E::Lightroom{"x", "BAD_PARAMS"}}, "Lightroom did not do it (BAD_PARAMS)"},
  };
  for (const auto& row : rows) EXPECT_EQ(tools::show_failure(row.error), row.words);
}

TEST(DescriptionAnswer, EveryKind) {
  using P = search::PhotoEntry;
  tandel_protocol::describe::Description d;
  d.caption = "A kite";
  // The time is in Unix seconds: 1700000000 is 22:13:20 UTC on the day expected below. A
  // conversion to local time would give the next day in zones two or more hours ahead of UTC.
  search::PhotoDescription stored{1700000000, "3", d};
  // A description kept as raw JSON text, with no stored time. Its keys are out of order on purpose
  // of the check below: the answer has "a" before "b", so the text is parsed and written again
  // rather than pasted in, and "stored" is left out.
  search::PhotoDescription unread{std::nullopt, "9", std::string(R"({"b":1,"a":[true]})")};
  struct Row {
    // An empty lookup means photo search is off, which is different from a lookup that ran and
    // found no description; the second kind carries one of the PhotoEntry alternatives.
    std::optional<P> lookup;
    std::string_view answer;
  };
  const std::string described_head = R"({"search_status":"on","photo_id":5,"pinned":false,"described":true,)";
  // search_status is "off" just for the empty lookup. The other rows say "on" with described
  // false, a state for the program and a note for the reader. The error key appears only in the
  // row that has an error text.
  const Row rows[] = {
      {std::nullopt,
       R"({"search_status":"off","photo_id":5,"pinned":false,"note":"Photo search is off, so nothing was read. )"
       R"(The photographer turns it on in the Parvel window (the gear › Photo search)."})"},
      {P{P::NotDescribed{"new", std::nullopt}},
       R"({"search_status":"on","photo_id":5,"pinned":false,"described":false,"state":"new",)"
       R"("note":"Not described yet: waiting to be indexed."})"},
      {P{P::NotDescribed{"failed", "timeout"}},
       R"({"search_status":"on","photo_id":5,"pinned":false,"described":false,"state":"failed","error":"timeout",)"
       R"("note":"Not described: indexing it failed; it is tried again in a week."})"},
      {P{P::NotInIndex{}},
       R"({"search_status":"on","photo_id":5,"pinned":false,"described":false,"state":"not_in_index","note":"Not in )"
       R"(the photo index: the catalog's scan has not reached it yet, or it is not in this catalog."})"},
      {P{P::OtherCatalog{}},
       R"({"search_status":"on","photo_id":5,"pinned":false,"described":false,"state":"other_catalog","note":"Not )"
       R"(this catalog's index: the photo index open is another catalog's (photo search may not have recognised the )"
       R"(catalog open in Lightroom yet), so nothing about this photo was read."})"},
  };
  // Photo 5 is asked about while 7 is pinned, so each row expects pinned to be false.
  for (const auto& row : rows) EXPECT_EQ(tools::description_answer(row.lookup, 5, 7), row.answer);

  auto described = tools::description_answer(P{P::Described{stored}}, 5, 7);
  EXPECT_EQ(described, described_head + R"("describe_version":"3","stored":"2023-11-14","description":)" + d.to_json() + "}");
  EXPECT_TRUE(tandel_base::json::parse(described).has_value());
  // The status line is made from the answer's own text, not from the lookup. Renaming a key in the
  // answer can therefore change this line too, which is why the two are tested together.
  EXPECT_EQ(tools::description_line(described), "Read photo search's description of photo 5");

  // Asking for 7 while 7 is pinned turns pinned to true, and the line below then says "this photo"
  // instead of giving the number.
  auto raw = tools::description_answer(P{P::Described{unread}}, 7, 7);
  EXPECT_EQ(raw, R"({"search_status":"on","photo_id":7,"pinned":true,"described":true,"describe_version":"9",)"
                 R"("raw":{"a":[true],"b":1},"note":"Described at a version this window does not read: the )"
                 R"(description is as the server sent it, and search does not match it until the window is updated."})");
  EXPECT_EQ(tools::description_line(raw), "Read photo search's description of this photo");

  auto plan = tools::description_needs_plan(5, 7);
  auto purchase = tools::description_needs_purchase(5, 7);
  EXPECT_EQ(tools::description_line(plan), "Photo search comes with a plan: no description read");
  EXPECT_EQ(tools::description_line(purchase), "Photo search opens once credits are bought: no description read");
  // The two refusals are told apart by the needs key: the purchase answer ends with it and the
  // plan answer must not contain it.
  EXPECT_NE(purchase.find(R"("needs":"purchase"})"), std::string::npos);
  EXPECT_EQ(plan.find("needs\""), std::string::npos);
}

level::Line line(level::Direction d, double tilt) {
  level::Line l;
  l.direction = d;
  l.start = {0.1, 0.5};
  l.end = {0.9, 0.5125};
  l.tilt = tilt;
  l.length = 0.8;
  l.coverage = 0.9;
  l.rms = 0.64;
  l.contrast = 41.6;
  return l;
}

TEST(LevelAnswer, VerdictsColoursAndArea) {
  using level::Direction;
  // The tilts sit on both sides of the verdict limits. -0.03 and 0.049 count as level or plumb,
  // 0.15 is named but needs no correction, exactly 0.2 already gets a crop angle, -5.0 still gets
  // one, and 7 is called too steep to straighten by. Seven lines also walk through seven colours
  // in order.
  std::vector<level::Line> lines = {line(Direction::Horizontal, -0.03), line(Direction::Horizontal, 0.15),
                                    line(Direction::Horizontal, 0.2),   line(Direction::Vertical, -5.0),
                                    line(Direction::Horizontal, 7),     line(Direction::Vertical, 0.049),
                                    line(Direction::Vertical, 0.35)};
  // The area stops at half the height, so the heading must name it; an area covering the whole
  // render is left out of the text, as the next test shows.
  auto answer = tools::level_answer(lines, 1024, 683, level::LineKinds::Both, level::Area{0, 0, 1, 0.5});
  const std::string tail = "The numbers are measured on the render: to about 0.05° along a long, clean edge, less on a short or "
      "soft one. Under 0.2° is level to the eye. Check in the image that a line is the one you mean (a horizon, not a "
      "cloud band or a roof). Vertical lines that lean opposite ways on the left and the right of the frame converge: "
      "that is perspective, which Upright or Transform Vertical corrects, not a tilt to rotate away.";
  // Ends just before the number because each correction appends its own angle. That angle is the
  // tilt with its sign unchanged: a lean of -5.00 is corrected by -5.00. Positive angles have no
  // plus sign here, unlike the "+0.05°" of the plumb verdict.
  const std::string crop = ": crop with frame render, the whole render (left 0, top 0, right 1, bottom 1), aspect free and angle ";
  const std::string expected =
      "Straight lines on the 1024x683 render in the area left 0.00 top 0.00 right 1.00 bottom 0.50, strongest first; "
      "the image below draws each in its colour beside a dashed white line through its middle that is exactly level "
      "(horizontal lines) or plumb (vertical ones). Positions are fractions of the render. Tilt is clockwise from "
      "level or plumb (a vertical line leaning right has its top to the right of its bottom), and the crop angle that "
      "corrects it equals it:\n"
      "1. red, horizontal, from (0.100, 0.500) to (0.900, 0.512): 80 % of the width, the edge found along 90 % of "
      "that, straight to 0.6 px, contrast 42. It is level (-0.03°): nothing to correct.\n"
      "2. yellow, horizontal, from (0.100, 0.500) to (0.900, 0.512): 80 % of the width, the edge found along 90 % of "
      "that, straight to 0.6 px, contrast 42. It falls to the right by 0.15°: under 0.2°, level to the eye; nothing "
      "to correct.\n"
      "3. cyan, horizontal, from (0.100, 0.500) to (0.900, 0.512): 80 % of the width, the edge found along 90 % of "
      "that, straight to 0.6 px, contrast 42. It falls to the right by 0.20°. To level it" + crop + "0.20.\n"
      "4. magenta, vertical, from (0.100, 0.500) to (0.900, 0.512): 80 % of the height, the edge found along 90 % of "
      "that, straight to 0.6 px, contrast 42. It leans left by 5.00°. To make it plumb" + crop + "-5.00.\n"
      "5. lime, horizontal, from (0.100, 0.500) to (0.900, 0.512): 80 % of the width, the edge found along 90 % of "
      "that, straight to 0.6 px, contrast 42. It falls to the right by 7.00°: steep for a level reference, so most "
      "likely a line seen in perspective (rails, a road, a roof's side, a tapering tower); do not straighten by it.\n"
      "6. orange, vertical, from (0.100, 0.500) to (0.900, 0.512): 80 % of the height, the edge found along 90 % of "
      "that, straight to 0.6 px, contrast 42. It is plumb (+0.05°): nothing to correct.\n"
      "7. white, vertical, from (0.100, 0.500) to (0.900, 0.512): 80 % of the height, the edge found along 90 % of "
      "that, straight to 0.6 px, contrast 42. It leans right by 0.35°. To make it plumb" + crop + "0.35.\n" + tail;
  EXPECT_EQ(answer, expected);
  // The short line prints one decimal where the answer prints two. As a double, 0.15 lies slightly
  // below its decimal value, so it becomes 0.1 here and not 0.2.
  EXPECT_EQ(tools::level_line(std::span(lines).first(2)),
            "Measured the straight lines: red is level; yellow falls to the right by 0.1°");
}

TEST(LevelAnswer, NothingFound) {
  // With no lines the answer is advice instead of a list. The kind asked for decides the wording,
  // and the area 0, 0, 1, 1 is the whole render, so no area is mentioned.
  auto none = tools::level_answer({}, 800, 600, level::LineKinds::Vertical, level::Area{0, 0, 1, 1});
  EXPECT_EQ(none,
            "No vertical (within 20° of plumb) straight line long and distinct enough to measure was found on the 800x600 "
            "render. A soft, hazy or broken horizon may not show as one edge: try again with an area around where you "
            "see it; if nothing is found, tell the photographer you could not measure it, and do not give a number by "
            "eye.");
  // Moving just the left edge to 0.25 is enough for the area to be named, with all four sides
  // given to two decimals.
  auto horizontal = tools::level_answer({}, 800, 600, level::LineKinds::Horizontal, level::Area{0.25, 0, 1, 1});
  EXPECT_TRUE(horizontal.starts_with("No horizontal (within 20° of level) straight line long and distinct enough to "
                                     "measure was found on the 800x600 render in the area left 0.25 top 0.00 right "
                                     "1.00 bottom 1.00. A soft"))
      << horizontal;
  // Asking for both kinds drops the bracketed "within 20°" remark, since level and plumb would
  // each need their own.
  EXPECT_TRUE(tools::level_answer({}, 1, 1, level::LineKinds::Both, level::Area{}).starts_with("No horizontal or vertical straight"));
}

TEST(LookCloserLine, LabelsTrimmedZoomKept) {
  // The label's outer spaces go, while the zoom is printed as given, including 50, which is below
  // full size. The two positions do not appear in the line.
  const std::vector<tandel_core::detail::Region> regions = {{" sky ", 0.5, 0.1, 200}, {"face", 0.4, 0.6, 50}};
  EXPECT_EQ(tools::look_closer_line(regions), "Looked closer at \"sky\" at 200 % and \"face\" at 50 %");
}

TEST(ManualAnswer, SectionsAndLanguage) {
  tandel_protocol::ManualSearchResponse answer{"2026-11-02", {}};
  EXPECT_EQ(tools::manual_answer("dehaze", answer, tandel_core::lang::Language{}),
            "Nothing in Lightroom Classic's help matched \"dehaze\". Try once more with other words (Lightroom's own "
            "names for the tool, panel or setting), or answer from what you know and say you are not sure.");
  // manual_line gets the finished answer text and has to recognise from it that nothing matched;
  // the found case at the end of this test must give the line without that remark.
  EXPECT_EQ(tools::manual_line("dehaze", tools::manual_answer("dehaze", answer, {})),
            "Looked up \"dehaze\" in Lightroom's help: nothing matched");

  // The first section has every optional part: an update date, a page in another language and the
  // flag that adds "[…]" after the passage. The second has none of them, and its page title equals
  // its heading, so "Masking" is expected once and not as "Masking › Masking".
  answer.sections = {
      {"Adjust image color and tone", "Dehaze", "https://help.example/tone", "2026-05-01",
       "https://help.example/de/tone", "Use Dehaze to reduce haze.", true},
      {"Masking", "Masking", "https://help.example/masking", "", std::nullopt, "Masks select parts.", false},
  };
  const std::string heading =
      "From Lightroom Classic's help (Adobe's pages as fetched on 2026-11-02), best first. Explain what matters for "
      "the photographer in your own words; do not paste these passages.";
  // The translated page's link is expected together with the language's name, German, taken from
  // this argument.
  auto german = tools::manual_answer("dehaze", answer, tandel_core::lang::Language::De);
  EXPECT_EQ(german, heading +
                        "\n\n1. Adjust image color and tone › Dehaze (updated 2026-05-01)\nhttps://help.example/tone\n"
                        "The same page in Lightroom's language (German): https://help.example/de/tone\n"
                        "Use Dehaze to reduce haze. […]"
                        "\n\n2. Masking\nhttps://help.example/masking\nMasks select parts.");
  EXPECT_EQ(tools::manual_line("dehaze", german), "Looked up \"dehaze\" in Lightroom's help");
}

}  // namespace
