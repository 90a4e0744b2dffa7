// The chat's rows, readings and status line, in English with German rows where
// the language's own numbers or words matter.
#include <gtest/gtest.h>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/words.hpp"
#include "tandel_core/agent/log.hpp"
#include "tandel_core/disk.hpp"

namespace l10n = parvel_ui::l10n;
namespace words = parvel_ui::words;
using tandel_core::agent::lines::Caption;
using tandel_core::agent::lines::DescriptionOutcome;
using tandel_core::agent::lines::Note;
using tandel_core::agent::lines::RenderedFrom;
using tandel_core::agent::lines::StepLine;
using tandel_core::level::Direction;
using tandel_core::level::Line;
using tandel_core::measure::Reading;

namespace {

struct Words : ::testing::Test {
  void SetUp() override { l10n::testing::reset(); }
  void TearDown() override { l10n::testing::reset(); }
};

struct Row {
  std::string_view tag;
  std::string expected;
};

Line line(Direction direction, double tilt) {
  Line l;
  l.direction = direction;
  l.tilt = tilt;
  return l;
}

tandel_core::detail::Region region(std::string label, std::uint32_t zoom) {
  tandel_core::detail::Region r;
  r.label = std::move(label);
  r.zoom = zoom;
  return r;
}

// Each row is worded in its own language.
void expect_rows(const std::function<std::string()>& word, std::initializer_list<Row> rows) {
  for (const auto& row : rows) {
    ASSERT_TRUE(l10n::set(row.tag) || row.tag == "en");
    EXPECT_EQ(word(), row.expected) << row.tag;
    l10n::testing::reset();
  }
}

}  // namespace

TEST_F(Words, StepLines) {
  struct Case {
    StepLine line;
    std::string en;
    std::string de;
  };
  const Case cases[] = {
      // An empty change list still has its brackets; an older line without one has none.
      {{StepLine::Applied{"Warmer", std::vector<std::string>{}}}, "Applied Warmer ()", "Angewendet: Warmer ()"},
      {{StepLine::Applied{"Warmer", std::nullopt}}, "Applied Warmer", "Angewendet: Warmer"},
      {{StepLine::Applied{"Warmer", std::vector<std::string>{"Temp +200", "Tint +3"}}},
       "Applied Warmer (Temp +200, Tint +3)", "Angewendet: Warmer (Temp +200, Tint +3)"},
      // Zero found is "nothing matched" even with a collection named.
      {{StepLine::Searched{0, "Beach"}}, "Searched the catalog: nothing matched", "Katalog durchsucht: keine Treffer"},
      {{StepLine::Searched{1, "Beach"}}, "Searched the catalog: 1 photo, shown in \u201CBeach\u201D",
       "Katalog durchsucht: 1 Foto, angezeigt in \u201EBeach\u201C"},
      {{StepLine::Searched{std::nullopt, std::nullopt}}, "Searched the catalog", ""},
      {{StepLine::Described{42, DescriptionOutcome::SearchOff}}, "Photo search is off: no description read", ""},
      {{StepLine::Described{1234567, DescriptionOutcome::Described}},
       "Read photo search's description of photo 1234567", ""},
      {{StepLine::Described{std::nullopt, DescriptionOutcome::NotYet}},
       "Photo search has no description of this photo yet", ""},
      // Two close-ups have their own message; three are joined twice.
      {{StepLine::LookedCloser{{region(" sky ", 100), region("face", 200)}}},
       "Looked closer at \"sky\" at 100 % and \"face\" at 200 %", "Genauer hingesehen: \u201Esky\u201C bei 100\u00A0% und \u201Eface\u201C bei 200\u00A0%"},
      {{StepLine::LookedCloser{{region("sky", 100), region("face", 200), region("tree", 50)}}},
       "Looked closer at \"sky\" at 100 % and \"face\" at 200 % and \"tree\" at 50 %",
       "Genauer hingesehen: \u201Esky\u201C bei 100\u00A0% und \u201Eface\u201C bei 200\u00A0% und \u201Etree\u201C bei "
       "50\u00A0%"},
      {{StepLine::Level{}}, "Measured the straight lines: none found", "Gerade Linien gemessen: keine gefunden"},
      {{StepLine::Failed{"the bridge closed"}}, "the bridge closed", "the bridge closed"},
      {{StepLine::Logged{"as logged"}}, "as logged", "as logged"},
  };
  for (const auto& c : cases) {
    l10n::testing::reset();
    EXPECT_EQ(words::step(c.line), c.en);
    if (c.de.empty()) continue;
    l10n::set("de");
    EXPECT_EQ(words::step(c.line), c.de);
  }
}

TEST_F(Words, LevelLinesTiltColourAndLanguage) {
  const std::vector<Line> lines = {
      line(Direction::Horizontal, 0.04),  line(Direction::Vertical, -0.04),  line(Direction::Horizontal, 0.05),
      line(Direction::Horizontal, -1.26), line(Direction::Vertical, 2.345), line(Direction::Vertical, -0.05),
      line(Direction::Horizontal, 0),     line(Direction::Vertical, 7.0),
  };
  const std::vector<std::string> en = {
      "red is level",
      "yellow is plumb",
      "cyan falls to the right by 0.1\u00B0",
      "magenta rises to the right by 1.3\u00B0",
      "lime leans right by 2.3\u00B0",
      "orange leans left by 0.1\u00B0",
      "white is level",
      "white leans right by 7.0\u00B0",
  };
  EXPECT_EQ(words::level(lines), en);

  l10n::set("de");
  const auto de = words::level(lines);
  ASSERT_EQ(de.size(), lines.size());
  EXPECT_EQ(de[0], "Rot ist waagerecht");
  EXPECT_EQ(de[3], "Magenta steigt nach rechts um 1,3\u00B0 an");
  EXPECT_EQ(de[4].find("2,3\u00B0") != std::string::npos, true) << de[4];

  l10n::testing::reset();
  EXPECT_EQ(words::step({StepLine::Level{{lines[0], lines[3]}}}),
            "Measured the straight lines: red is level; yellow rises to the right by 1.3\u00B0");
}

TEST_F(Words, DiskSizesAreDecimalAndCutNeverRoundedUp) {
  expect_rows([] { return words::disk_size(999'999'999); }, {{"en", "999 MB"}, {"de", "999\u00A0MB"}});
  expect_rows([] { return words::disk_size(1'000'000'000); }, {{"en", "1.0 GB"}, {"de", "1,0\u00A0GB"}});
  expect_rows([] { return words::disk_size(1'099'999'999); }, {{"en", "1.0 GB"}});
  expect_rows([] { return words::disk_size(1'450'000'000); }, {{"en", "1.4 GB"}, {"de", "1,4\u00A0GB"}});
  expect_rows([] { return words::disk_size(5'500'000); }, {{"en", "5 MB"}});
  expect_rows([] { return words::disk_size(123'456'789'000); }, {{"en", "123.4 GB"}});

  const tandel_core::disk::LowDisk low{"Photos", 999'999'999};
  EXPECT_EQ(words::low_disk_error(low),
            "Your disk \u201CPhotos\u201D is almost full (999 MB free). Lightroom can\u2019t make previews of your "
            "photos until there is more room: free some space, then try again.");
  EXPECT_EQ(words::note({Note::LowDisk{"Photos", 1'450'000'000, true}}),
            "Your disk \u201CPhotos\u201D is almost full (1.4 GB free). Lightroom can\u2019t make previews of your "
            "photos until there is more room: free some space.");
}

TEST_F(Words, CaptionsAndNotes) {
  EXPECT_EQ(words::caption({Caption::Closer{" sky ", 200}}), "\" sky \" at 200 %");
  EXPECT_EQ(words::caption({Caption::After{"Warmer"}}), "After \"Warmer\"");
  EXPECT_EQ(words::caption({Caption::Logged{"old caption"}}), "old caption");

  struct Case {
    Note note;
    std::string en;
  };
  using Why = tandel_core::agent::lines::PointsDropped;
  const Case cases[] = {
      // No names: one empty name in quotes; a revert of none has empty brackets.
      {{Note::Undid{}}, "Undid \"\"."},
      {{Note::Undid{{"Warmer", "Brighter"}}}, "Undid \"Warmer\", \"Brighter\"."},
      {{Note::Reverted{}}, "Reverted all of Parvel's steps ()."},
      {{Note::Reverted{{"Warmer", "Brighter"}}}, "Reverted all of Parvel's steps (Warmer, Brighter)."},
      // Neither flag reads as the lens profile.
      {{Note::AnalysisKept{false, false}}, "lens profile"},
      {{Note::AnalysisKept{true, false}}, "for Upright on"},
      {{Note::AnalysisKept{true, true}}, "for Upright and the lens profile on"},
      {{Note::AnalysisKept{false, true}}, "lens profile"},
      {{Note::PointsDropped{1, Why{Why::ImageTooOld{}}}}, "Your marked point was not sent"},
      {{Note::PointsDropped{3, Why{Why::Unmeasured{"off the image"}}}},
       "Your 3 marked points were not sent: they could not be measured (off the image)."},
      {{Note::AiElsewhere{{"Sky", "Subject"}}}, "other AI results on the photo: Sky; Subject."},
      {{Note::Text{"verbatim"}}, "verbatim"},
  };
  for (const auto& c : cases) {
    const auto text = words::note(c.note);
    EXPECT_NE(text.find(c.en), std::string::npos) << text;
  }
  EXPECT_EQ(words::note({Note::AnalysisKept{false, false}}).find("Upright"), std::string::npos);
}

TEST_F(Words, TurnEndings) {
  using E = words::Ending;
  using Reason = tandel_protocol::OutOfCredits;
  const std::string url = "https://example.test/buy";
  struct Case {
    E ending;
    std::string en;
  };
  const Case cases[] = {
      // Without an address the reason does not matter.
      {{E::OutOfCredits{std::nullopt, Reason{Reason::ReloadPending, {}}}}, "Stopped: you\u2019re out of credits."},
      {{E::OutOfCredits{url, std::nullopt}}, "Stopped: you\u2019re out of credits. Choose a plan or upgrade at " + url},
      {{E::OutOfCredits{url, Reason{Reason::PausedLimit, {}}}},
       "Stopped: auto-reload has reached this month\u2019s limit. Buy credits at " + url},
      {{E::OutOfCredits{url, Reason{Reason::ReloadPending, {}}}},
       "Stopped: credits are on their way; try again in a moment."},
      {{E::OutOfCredits{url, Reason{Reason::Other, "whatever"}}},
       "Stopped: you\u2019re out of credits. Buy credits at " + url},
      {{E::Refused{std::nullopt}}, "Parvel can\u2019t help with that one."},
      {{E::Refused{"it is a person"}}, "Parvel can\u2019t help with that: it is a person"},
      {{E::Failed{"the bridge closed"}}, "Stopped: the bridge closed"},
      {{E::Logged{"as it is"}}, "as it is"},
  };
  for (const auto& c : cases) EXPECT_EQ(words::ended(c.ending), c.en);
}

TEST_F(Words, ReadingsWithAllFlagsAndNoNegativeZero) {
  Reading r;
  r.label = "sky";
  r.lab = {73.5, -0.4, -2.5};
  r.srgb = {180, 190, 200};
  r.spread = 6.01;
  r.clipped = 0.06;
  r.gamut_edge = 0.06;

  const auto f = words::reading_figures(r);
  EXPECT_EQ(f.lab, (std::array<std::string, 3>{"74", "0", "-3"}));
  EXPECT_EQ(words::reading(r, "sky"), "sky: L 74 a 0 b -3, sRGB 180 190 200 (uneven, clipped, beyond sRGB)");

  const auto cells = words::reading_cells(r);
  EXPECT_EQ(cells.columns[0].first, "L");
  EXPECT_EQ(cells.columns[2].second, std::vector<std::string>{"\u22123"});
  EXPECT_EQ(cells.columns[3].second, (std::vector<std::string>{"180", "190", "200"}));
  EXPECT_EQ(cells.flags, "(uneven, clipped, beyond sRGB)");

  l10n::set("de");
  EXPECT_EQ(words::reading(r, "Himmel"),
            "Himmel: L 74 a 0 b -3, sRGB 180 190 200 (ungleichm\u00E4\u00DFig, beschnitten, au\u00DFerhalb sRGB)");

  l10n::testing::reset();
  r.spread = 6.0;
  r.clipped = 0;
  r.gamut_edge = 0;
  EXPECT_EQ(words::reading_flags(r), std::nullopt);
  EXPECT_EQ(words::reading_cells(r).flags, "");
  EXPECT_EQ(words::reading(r, "sky"), "sky: L 74 a 0 b -3, sRGB 180 190 200");
}

TEST_F(Words, MeasuredSpotsKeepEachReadingOnOneLine) {
  tandel_core::agent::log::Measurement one, two;
  one.reading.label = "sky";
  one.reading.lab = {74, -5, -19};
  one.reading.srgb = {180, 190, 200};
  two.reading.label = "wall";
  two.reading.lab = {40, 3, 7};
  two.reading.srgb = {95, 92, 88};
  const std::vector spots = {one, two};

  const std::string nb = "\u00A0";
  EXPECT_EQ(words::measure_line_with(spots, true, words::reading),
            "Your point" + nb + "1:" + nb + "L" + nb + "74" + nb + "a" + nb + "-5" + nb + "b" + nb + "-19," + nb +
                "sRGB" + nb + "180" + nb + "190" + nb + "200; point" + nb + "2:" + nb + "L" + nb + "40" + nb + "a" +
                nb + "3" + nb + "b" + nb + "7," + nb + "sRGB" + nb + "95" + nb + "92" + nb + "88");
  // The agent's own spots keep their labels.
  EXPECT_EQ(words::measure_line_with(std::span(spots).first(1), false, words::reading),
            "Measured sky:" + nb + "L" + nb + "74" + nb + "a" + nb + "-5" + nb + "b" + nb + "-19," + nb + "sRGB" + nb +
                "180" + nb + "190" + nb + "200");
  EXPECT_EQ(words::measure_line_with({}, false, words::reading), "Measured ");
}

TEST_F(Words, StatusLine) {
  using P = words::PhotoProgress;
  const P preview{P::Rendered{std::nullopt, RenderedFrom{RenderedFrom::Preview{6000, 4000}}, 2.04, 6000, 4000}};
  expect_rows([&] { return words::status(preview); },
              {{"en", "Rendered 6000x4000 from the preview (6000x4000) in 2.0 s"},
               {"de", "Gerendert: 6000x4000, Quelle: Vorschau (6000x4000), in 2,0\u00A0s"}});

  const P converted{P::Rendered{"Display P3", RenderedFrom{RenderedFrom::ExportBecause{"stale"}}, 12, 1200, 800}};
  EXPECT_EQ(words::status(converted),
            "Rendered 1200x800 from the export (preview: stale) in 12.0 s, converted to sRGB from Display P3");
  EXPECT_EQ(words::status({P::CropDrawn{"/tmp/crop.jpg"}}), "Crop drawn on the image before it: /tmp/crop.jpg");
  EXPECT_EQ(words::status({P::ReadingPhoto{}}), "Reading the photo");

  EXPECT_EQ(words::catalog_status("return_from_search"), "Going back to the photos before the search\u2026");
  EXPECT_EQ(words::catalog_status("search_photos"), "Searching the catalog\u2026");
  EXPECT_EQ(words::catalog_status("describe_photo"), "Searching the catalog\u2026");
}
