// Catalogue rows: reading, the stored record, clock readings, labels,
// keywords, item keys, and the local zone's offset in a child process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "tandel_base/json.hpp"
#include "tandel_search/scan.hpp"

namespace tandel_search::scan {
namespace {

namespace json = tandel_base::json;

// Text must be well-formed JSON, because a parse failure is only recorded and v is dereferenced
// straight after. An empty result therefore means that from_value refused the row.
std::optional<CatalogRow> row_of(std::string_view text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v.has_value()) << text;
  return CatalogRow::from_value(*v);
}

// Stands in for the zone function with an offset of zero, so the expected captured texts do not
// depend on the machine's zone.
std::int64_t utc(double) { return 0; }

TEST(CatalogRows, WhichRowsRead) {
  struct Case {
    const char* json;
    bool reads;
  };
  // Whole numbers must be written as such: a rating of 3.0 is refused like 3.5, while a capture
  // time may be the integer 12. The id cases sit at the edges of int64, one past the maximum and
  // exactly the minimum. Null is refused for missing but accepted for isVideo. A badly typed
  // altitude or an unknown key does no harm, and an array one entry short of 17 is refused.
  const Case cases[] = {
      {R"({})", false},
      {R"({"photoId": 7})", true},
      {R"({"photoId": 7.5})", false},
      {R"({"photoId": 9223372036854775808})", false},
      {R"({"photoId": -9223372036854775808})", true},
      {R"({"photoId": "7"})", false},
      {R"({"photoId": 7, "missing": null})", false},
      {R"({"photoId": 7, "missing": true})", true},
      {R"({"photoId": 7, "isVideo": null})", true},
      {R"({"photoId": 7, "isVideo": 1})", false},
      {R"({"photoId": 7, "rating": 3.5})", false},
      {R"({"photoId": 7, "rating": 3.0})", false},
      {R"({"photoId": 7, "dateTimeOriginal": 12})", true},
      {R"({"photoId": 7, "dateTimeOriginal": "12"})", false},
      {R"({"photoId": 7, "gps": {"latitude": 1}})", false},
      {R"({"photoId": 7, "gps": {"latitude": 1, "longitude": 2, "altitude": "x"}})", true},
      {R"({"photoId": 7, "gps": [1, 2]})", false},
      {R"({"photoId": 7, "keywordTags": ["a"]})", false},
      {R"({"photoId": 7, "unknownKey": {"anything": []}})", true},
      {R"([7, false, "u", null, null, null, null, null, null, null, null, null, null, null, null, null, null])", true},
      {R"([7, false, "u", null, null, null, null, null, null, null, null, null, null, null, null, null])", false},
      {R"("row")", false},
  };
  for (const auto& c : cases) EXPECT_EQ(row_of(c.json).has_value(), c.reads) << c.json;

  // One bad entry must not cost the rest: the text id and the bare 5 are dropped, and the readable
  // rows keep their order.
  auto value = json::parse(R"([{"photoId": 1, "uuid": "a"}, {"photoId": "x"}, 5, {"photoId": 3}])");
  auto rows = rows_of(*value);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].photo_id, 1);
  EXPECT_EQ(rows[1].photo_id, 3);
  // A value that is not an array gives no rows instead of an error.
  EXPECT_TRUE(rows_of(json::Value::object()).empty());
}

TEST(CatalogRows, ArrayAndObjectFormsAgree) {
  auto object = row_of(R"({"photoId": 4, "missing": false, "uuid": "U", "isVirtualCopy": true, "masterPhotoId": 2,
    "fileFormat": "RAW", "isVideo": false, "dateTimeOriginal": 1.5, "editCount": 3, "lastEditTime": 2.5,
    "rating": 4, "pickStatus": -1, "colorNameForLabel": "Red", "cameraModel": "C", "lens": "L",
    "keywordTags": "a,b", "gps": {"latitude": 1.5, "longitude": -2}})");
  // The array form has no names, so its order is the contract. Comparing whole rows makes two
  // swapped positions show up, as long as neighbouring values differ.
  auto array = row_of(R"([4, false, "U", true, 2, "RAW", false, 1.5, 3, 2.5, 4, -1, "Red", "C", "L", "a,b",
    {"latitude": 1.5, "longitude": -2}])");
  ASSERT_TRUE(object.has_value());
  EXPECT_EQ(object, array);
}

TEST(CatalogRows, TheStoredRecord) {
  struct Case {
    const char* json;
    std::function<void(const std::optional<ScannedPhoto>&)> check;
  };
  const Case cases[] = {
      {R"({"photoId": 7})", [](const auto& p) { EXPECT_FALSE(p); }},
      {R"({"photoId": 7, "uuid": "   "})", [](const auto& p) { EXPECT_FALSE(p); }},
      {R"({"photoId": 7, "uuid": "u", "missing": true})", [](const auto& p) { EXPECT_FALSE(p); }},
      {R"({"photoId": 7, "uuid": " u "})",
       [](const auto& p) {
         ASSERT_TRUE(p);
         // A blank uuid drops the photo, yet a usable one keeps its outer spaces, since item_key
         // digests the uuid exactly as sent.
         EXPECT_EQ(p->uuid, " u ");
         // Without a masterPhotoId the photo counts as its own master.
         EXPECT_EQ(p->master_id, 7);
         EXPECT_EQ(p->rating, 0);
         EXPECT_EQ(p->pick, 0);
         EXPECT_FALSE(p->label);
         EXPECT_FALSE(p->captured);
         EXPECT_TRUE(p->keywords.empty());
       }},
      {R"({"photoId": 7, "uuid": "u", "rating": 7, "pickStatus": 5})",
       [](const auto& p) {
         // Out-of-range values are clamped, not refused: rating to 0..5 and pick to -1..1, so 7
         // becomes 5 and a pick of 5 becomes 1.
         EXPECT_EQ(p->rating, 5);
         EXPECT_EQ(p->pick, 1);
       }},
      {R"({"photoId": 7, "uuid": "u", "rating": -2, "pickStatus": -1})",
       [](const auto& p) {
         EXPECT_EQ(p->rating, 0);
         EXPECT_EQ(p->pick, -1);
       }},
      {R"({"photoId": 7, "uuid": "u", "gps": {"latitude": 0, "longitude": 0}})",
       [](const auto& p) { EXPECT_EQ(p->gps, (std::pair<double, double>{0, 0})); }},
      {R"({"photoId": 7, "uuid": "u", "masterPhotoId": 3, "isVirtualCopy": true, "isVideo": true})",
       [](const auto& p) {
         EXPECT_EQ(p->master_id, 3);
         EXPECT_TRUE(p->is_virtual_copy);
         EXPECT_TRUE(p->is_video);
       }},
      {R"({"photoId": 7, "uuid": "u", "fileFormat": " ", "cameraModel": "\u00a0", "lens": " L "})",
       [](const auto& p) {
         // Text made only of white space, the no-break space included, is stored as absent. Other
         // text keeps its spaces, as the lens shows.
         EXPECT_FALSE(p->file_format);
         EXPECT_FALSE(p->camera);
         EXPECT_EQ(p->lens, " L ");
       }},
      {R"({"photoId": 7, "uuid": "u", "keywordTags": ", a, ,b ,a,", "colorNameForLabel": " Red "})",
       [](const auto& p) {
         // Empty pieces vanish, but the second "a" stays: keywords are a list in the order sent,
         // not a set.
         EXPECT_EQ(p->keywords, (std::vector<std::string>{"a", "b", "a"}));
         EXPECT_EQ(p->label, "red");
       }},
      {R"({"photoId": 7, "uuid": "u", "dateTimeOriginal": -0.5})",
       [](const auto& p) {
         // The raw number is stored next to its readable form. Half a second before the start of
         // 2001 rounds down to 23:59:59, not towards zero.
         EXPECT_EQ(p->date_time_original, -0.5);
         EXPECT_EQ(p->captured, "2000-12-31T23:59:59");
       }},
      {R"({"photoId": 7, "uuid": "u", "dateTimeOriginal": 1e300})",
       [](const auto& p) {
         // A time too large for a calendar loses only its text; the raw number is still kept.
         EXPECT_EQ(p->date_time_original, 1e300);
         EXPECT_FALSE(p->captured);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto row = row_of(c.json);
    ASSERT_TRUE(row.has_value());
    c.check(to_scanned(*row, utc));
  }
}

TEST(CatalogRows, TheOffsetFunctionIsAskedAboutTheCaptureTime) {
  auto row = row_of(R"({"photoId": 1, "uuid": "u", "dateTimeOriginal": 0})");
  // Starts at a value other than the expected 0, so the check below also proves that the function
  // was called.
  double asked = -1;
  auto p = to_scanned(*row, [&](double t) {
    asked = t;
    return std::int64_t{3600};
  });
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(p->captured, "2001-01-01T01:00:00");
}

TEST(ClockReading, Examples) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::int64_t offset;
    double t;
    std::optional<std::string> text;
  };
  // Times count seconds from the start of 2001 in UTC, and the offset is added before formatting.
  // For the leap year case, January and February take 59 days, so the last second of the 60th day
  // falls on 1 March. Readings exist only for years 1 to 9999, with one case on each side of both
  // limits. The largest int64 offset must give no text instead of overflowing.
  const Case cases[] = {
      {3600, 0, "2001-01-01T01:00:00"},
      {0, 0, "2001-01-01T00:00:00"},
      {0, -0.5, "2000-12-31T23:59:59"},
      {-3600, 0, "2000-12-31T23:00:00"},
      {0, 86399.9, "2001-01-01T23:59:59"},
      {0, 60 * 86400 - 1, "2001-03-01T23:59:59"},  // not a leap year
      {0, -978307200, "1970-01-01T00:00:00"},
      {0, -978307200.0 - 62135596800.0, "0001-01-01T00:00:00"},
      {0, -978307200.0 - 62135596801.0, std::nullopt},
      {0, 253402300799.0 - 978307200.0, "9999-12-31T23:59:59"},
      {0, 253402300800.0 - 978307200.0, std::nullopt},
      {0, inf, std::nullopt},
      {0, std::nan(""), std::nullopt},
      {std::numeric_limits<std::int64_t>::max(), 0, std::nullopt},
      {0, 1e300, std::nullopt},
      {0, -1e300, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(clock_reading(c.offset, c.t), c.text) << c.offset << " " << c.t;
  // The text sorts in time order.
  EXPECT_LT(*clock_reading(0, 100), *clock_reading(0, 100000000));
}

TEST(LabelNames, Examples) {
  struct Case {
    const char* name;
    std::optional<std::string> label;
  };
  // Names are trimmed and lower-cased, and both spellings of grey as well as blank names become
  // "none". Lower-casing covers more than ASCII: the last sigma of a word takes its final form, so
  // "ΣΑΣ" ends in "ς".
  const Case cases[] = {
      {" Red ", "red"},   {"PURPLE", "purple"}, {"Grey", "none"}, {"gray", "none"}, {"", "none"},
      {"None", "none"},   {"Orange", "orange"}, {" Ünïcode ", "ünïcode"}, {"ΣΑΣ", "σας"},
      {"\u00a0", "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(label_name(c.name), c.label) << c.name;
}

TEST(Keywords, SplitTrimmedInOrderWithRepeats) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  };
  // Trimming includes the ideographic space but leaves the space inside "New York". Quotes do not
  // protect a comma, so a quoted "a,b" splits into two words that each keep one quote mark.
  const Case cases[] = {
      {", a, ,b ,a,", {"a", "b", "a"}},
      {"", {}},
      {",,,", {}},
      {"New York,\u3000Tokyo\u3000", {"New York", "Tokyo"}},
      {"\"a,b\"", {"\"a", "b\""}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_keywords(c.text), c.words) << c.text;
}

TEST(ItemKey, DigestOfIdColonUuidAsSent) {
  struct Case {
    const char* id;
    const char* uuid;
    const char* key;
  };
  // The same uuid with and without outer spaces gives two different keys, so trimming it anywhere
  // on the way would detach a photo from its results.
  const Case cases[] = {
      {"cat", "ABC-123", "ff0853c0e564ebfd8e7168bf95b3d0b212028b81468bb39144eaa6e1af3501bf"},
      {"cat", " ABC-123 ", "b4dc2852bc7a5c3d9e6e4d4a7cd28ff1d666c947543de98e1eb45140abe0f459"},
      {"x", "", "51e33c7c7efbc350d26f9a93a0632e153adae59543f9e4839f86f207d3f395f2"},
  };
  for (const auto& c : cases) EXPECT_EQ(item_key(c.id, c.uuid), c.key) << c.uuid;
}

// The zone comes from TZ, read once per process: each zone gets a child of its own.
std::int64_t offset_in_zone(const char* zone, double t) {
  // The child sends its answer back through this pipe. Every failure returns -999999, which no
  // expected offset equals.
  int pipefd[2];
  if (pipe(pipefd) != 0) return -999999;
  pid_t pid = fork();
  if (pid == 0) {
    close(pipefd[0]);
    setenv("TZ", zone, 1);
    // Makes the C library take up the TZ value just set.
    tzset();
    std::int64_t v = utc_offset(t);
    ssize_t n = write(pipefd[1], &v, sizeof v);
    // Leaves without running exit handlers or flushing stdio buffers, which the child has copied
    // from the test process.
    _exit(n == sizeof v ? 0 : 1);
  }
  // The parent must drop its own write end first. Otherwise a child that died before writing would
  // leave the read below waiting for ever instead of meeting end of file.
  close(pipefd[1]);
  std::int64_t v = -999999;
  ssize_t n = read(pipefd[0], &v, sizeof v);
  close(pipefd[0]);
  int status = 0;
  // Collects the child so that no zombie stays behind; the outcome is judged by the bytes read,
  // not by status.
  waitpid(pid, &status, 0);
  return n == sizeof v ? v : -999999;
}

TEST(UtcOffset, TheLocalZoneAtThatInstant) {
  constexpr double winter = 0;                      // 2001-01-01
  constexpr double summer = 86400.0 * 181;          // 2001-07-01
  struct Case {
    const char* zone;
    double t;
    std::int64_t offset;
  };
  // Lisbon in winter looks just like UTC, so the summer case is what shows that daylight saving is
  // applied. Kolkata's 19800 seconds are five and a half hours, an offset that is not a whole
  // hour. Finite times beyond the calendar give 0 instead of the zone's offset.
  const Case cases[] = {
      {"UTC", winter, 0},
      {"Europe/Lisbon", winter, 0},
      {"Europe/Lisbon", summer, 3600},
      {"Europe/Berlin", winter, 3600},
      {"America/New_York", summer, -4 * 3600},
      {"Asia/Kolkata", winter, 19800},
      {"Europe/Berlin", std::nan(""), 3600},      // NaN is the 2001 instant itself
      {"Europe/Berlin", 1e300, 0},                // beyond any calendar
      {"Europe/Berlin", -1e300, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(offset_in_zone(c.zone, c.t), c.offset) << c.zone << " " << c.t;
}

}  // namespace
}  // namespace tandel_search::scan
