// The develop-ranges table: the embedded text, the reader's refusals, file kinds.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_core/ranges.hpp"

namespace {

namespace params = tandel_core::params;
using params::FileKind;
using params::Range;
using params::Ranges;

// The sizes and spot values pin the built-in table, so adding, dropping or changing an entry has
// to be matched here. Each table is checked by itself because one name can have different limits
// in two of them: Temperature runs from 2000 to 50000 in raw but from -100 to 100 in jpeg.
TEST(Ranges, EmbeddedTableHoldsEveryEntry) {
  const Ranges& r = Ranges::embedded();
  EXPECT_EQ(&Ranges::embedded(), &r);  // built once
  EXPECT_EQ(r.raw.size(), 122u);       // 114 and the 8 of Lightroom 16
  EXPECT_EQ(r.jpeg.size(), 121u);
  EXPECT_EQ(r.local.size(), 32u);
  EXPECT_EQ(r.raw.at("Temperature"), (Range{2000, 50000}));
  EXPECT_EQ(r.jpeg.at("Temperature"), (Range{-100, 100}));
  EXPECT_EQ(r.raw.at("Tint"), (Range{-150, 150}));
  EXPECT_EQ(r.raw.at("SharpenRadius"), (Range{0.5, 3}));
  EXPECT_EQ(r.raw.at("ProfileAmount"), (Range{0, 200}));
  EXPECT_FALSE(r.jpeg.contains("ProfileAmount"));
  EXPECT_EQ(r.raw.at("PerspectiveUpright"), (Range{0, 5}));
  EXPECT_EQ(r.raw.at("GlowStyle"), (Range{0, 4}));
  EXPECT_EQ(r.local.at("local_Exposure"), (Range{-4, 4}));
  EXPECT_EQ(r.local.at("local_Hue"), (Range{-180, 180}));
  EXPECT_EQ(r.local.at("local_ColorgradeShadowHue"), (Range{0, 360}));
  int full = 0;
  // Adding the comparison result counts the entries whose range is exactly -100 to 100, so a wrong
  // limit on a slider not named above still shows up when it moves an entry into or out of that
  // group.
  for (const auto& [name, range] : r.raw) full += range == Range{-100, 100};
  EXPECT_EQ(full, 68);  // 67 of 15.6 and GlowWarmth
}

TEST(Ranges, EmbeddedTextIsTheFixture) {
  // Binary mode keeps line endings untranslated, since the comparison below is byte for byte and
  // even a whitespace change in one copy fails it.
  std::ifstream in(std::string(TANDEL_SOURCE_DIR) + "/fixtures/develop-ranges.json", std::ios::binary);
  ASSERT_TRUE(in);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(params::embedded_ranges_text(), text.str());
}

TEST(Ranges, ParseRefusals) {
  struct Case {
    const char* text;
    const char* error;
  };
  // A missing table is looked for before anything else, so a top-level array is reported as having
  // no "raw" table. The ziv16 block may add names but not redefine one, even with other limits. A
  // malformed entry inside that block is reported without the block's name, as local.local_Glow.
  const Case cases[] = {
      {R"({"jpeg":{}})", R"(no "raw" table)"},
      {R"({"raw":{}})", R"(no "jpeg" table)"},
      {R"({"raw":[],"jpeg":{}})", R"("raw" is not a table)"},
      {R"({"raw":{"Exposure":[-5]},"jpeg":{}})", "raw.Exposure is not [min, max]"},
      {R"({"raw":{"Exposure":[-5,"5"]},"jpeg":{}})", "raw.Exposure is not [min, max]"},
      {R"({"raw":{},"jpeg":{"Tint":{"min":1}}})", "jpeg.Tint is not [min, max]"},
      {R"({"raw":{"Exposure":[-5,5]},"jpeg":{},"ziv16":{"raw":{"Exposure":[-4,4]}}})",
       R"(ziv16.raw.Exposure is also in the "raw" table)"},
      {R"({"raw":{},"jpeg":{},"ziv16":{"jpeg":[1,2]}})", R"("jpeg" is not a table)"},
      {R"({"raw":{},"jpeg":{},"ziv16":{"local":{"local_Glow":[0]}}})", "local.local_Glow is not [min, max]"},
      {R"({"raw":{},"jpeg":{},"local":5})", R"("local" is not a table)"},
      {"[]", R"(no "raw" table)"},
  };
  for (const auto& c : cases) {
    auto r = Ranges::parse(c.text);
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(r.error(), c.error) << c.text;
  }
  // The parser's own message has to come through unchanged, so it is produced here by the parser
  // and not written out a second time.
  auto syntax = Ranges::parse("{\"raw\":");
  ASSERT_FALSE(syntax);
  EXPECT_EQ(syntax.error(), tandel_base::json::parse("{\"raw\":").error().display());
}

TEST(Ranges, ParseAcceptsMissingLocalAndIgnoresExtras) {
  auto r = Ranges::parse(
      R"({"about":"x","lrVersion":"1","other":[1],"raw":{"A":[1.5,2]},"jpeg":{},"ziv16":{"about":"y","raw":{"B":[0,1]},"jpeg":{}}})");
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(r->local.empty());
  // A comes from the main raw table and B from the one in ziv16, which shows that the two are
  // merged. The unknown keys at both levels are passed over.
  EXPECT_EQ(r->raw.size(), 2u);
  EXPECT_EQ(r->raw.at("A"), (Range{1.5, 2}));
  // A ziv16 that is not an object is skipped, unlike a "local" that is not one, which
  // ParseRefusals expects to be refused.
  auto no_ziv = Ranges::parse(R"({"raw":{},"jpeg":{},"ziv16":"later"})");
  EXPECT_TRUE(no_ziv);
}

TEST(FileKind, FromFormatOfAndFromDump) {
  struct Case {
    const char* format;
    FileKind kind;
  };
  // Case and surrounding blanks do not matter, and dng counts as raw. An unrecognised or blank
  // format is Unknown and not NotRaw, so callers can tell "not raw" from "cannot say".
  const Case cases[] = {
      {"raw", FileKind::Raw},   {" Raw\t", FileKind::Raw},  {"RAW", FileKind::Raw},   {"dng", FileKind::Raw},
      {"JPG", FileKind::NotRaw}, {"TIFF", FileKind::NotRaw}, {"HEIC", FileKind::NotRaw}, {"video", FileKind::Unknown},
      {"", FileKind::Unknown},  {"  ", FileKind::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(FileKind::from_format(c.format), c.kind) << c.format;

  using tandel_base::json::Value;
  const Value both = Value::parse(R"({"Temperature":5000,"IncrementalTemperature":0})");
  const Value rendered = Value::parse(R"({"IncrementalTemperature":0})");
  const Value neither = Value::object();
  // The temperature keys in the dump outweigh the format: Temperature makes it raw even for JPG,
  // and IncrementalTemperature alone makes it not raw even for RAW. The format decides when
  // neither key is there or the dump is not an object.
  EXPECT_EQ(FileKind::of(both, "JPG"), FileKind::Raw);
  EXPECT_EQ(FileKind::of(rendered, "RAW"), FileKind::NotRaw);
  EXPECT_EQ(FileKind::of(neither, " dng "), FileKind::Raw);
  EXPECT_EQ(FileKind::of(Value(3), "JPG"), FileKind::NotRaw);
  EXPECT_EQ(FileKind::from_dump(both), FileKind::Raw);
  EXPECT_EQ(FileKind::from_dump(rendered), FileKind::NotRaw);
  EXPECT_EQ(FileKind::from_dump(neither), FileKind::Unknown);
}

}  // namespace
