// The undo journal: its exact file form, the strict reader, recording and
// removing steps, and the damaged-journal path, on real files.
#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tandel_core/journal.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_reports/reporter.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
namespace json = tandel_base::json;
using tandel_core::journal::Journal;
using tandel_core::journal::JournalFile;
using tandel_core::journal::Step;
using tandel_core::journal::Tag;
using tandel_testing::read_file;
using tandel_testing::TempDir;
using tandel_testing::write_file;

// The result is dereferenced without a check, so pass only text known to be valid JSON. Text that
// may be refused goes through JournalFile::parse, whose result the tests check first.
json::Value parse(std::string_view text) { return *json::parse(text); }

// Fills the fields that the tests share and leaves after, render, turn, strength and sent for the
// caller. The dump name comes from the number: step_file(1, "before.json") gives
// "0001-before.json".
Step step(std::uint32_t n) {
  Step s;
  s.n = n;
  s.name = "Parvel: warmer";
  s.at = "2025-03-01T10:15:00Z";
  s.photo_id = -42;
  s.before = tandel_core::journal::step_file(n, "before.json");
  return s;
}

// Compares the text character for character and then reads it back, so a change of key order,
// indent or number form fails here even when the JSON means the same.
TEST(JournalFile, WritesTheExactPrettyForm) {
  JournalFile file;
  file.uuid = "AB-12";
  file.next = 3;
  Step a = step(1);
  // The keys are given out of order on purpose. The expected text has Contrast2012 before
  // Exposure2012, so the sent settings are written in key order, not in the order they arrived.
  a.sent = parse(R"({"Exposure2012":0.5,"Contrast2012":20,"Look":{"Name":"Adobe Color","Parameters":{}}})");
  Step b = step(2);
  b.after = "0002-after.json";
  b.render = "0002-before.jpg";
  b.turn = "t-7";
  // Given as group then s, but expected as s then group. That is not key order either, so the
  // strength record has a fixed order of its own, unlike the sent settings.
  b.strength = parse(R"({"group":1,"s":0.5})");
  b.sent = json::Value::object();
  file.steps = {a, b};
  // The first step shows what happens to unset fields: after is written as null, while render,
  // turn and strength are left out. The second step sets all four. A negative photo_id must
  // survive as it is.
  const std::string expected = R"({
  "uuid": "AB-12",
  "next": 3,
  "steps": [
    {
      "n": 1,
      "name": "Parvel: warmer",
      "at": "2025-03-01T10:15:00Z",
      "photo_id": -42,
      "before": "0001-before.json",
      "after": null,
      "sent": {
        "Contrast2012": 20,
        "Exposure2012": 0.5,
        "Look": {
          "Name": "Adobe Color",
          "Parameters": {}
        }
      }
    },
    {
      "n": 2,
      "name": "Parvel: warmer",
      "at": "2025-03-01T10:15:00Z",
      "photo_id": -42,
      "before": "0002-before.json",
      "after": "0002-after.json",
      "sent": {},
      "render": "0002-before.jpg",
      "turn": "t-7",
      "strength": {
        "s": 0.5,
        "group": 1
      }
    }
  ]
})";
  EXPECT_EQ(file.to_json(), expected);
  // Reading the text back must give an equal value, which also covers the null after and the
  // left-out fields of the first step.
  EXPECT_EQ(*JournalFile::parse(expected), file);

  // An empty step list is still written, as [], because the reader requires the field. made_masks
  // is optional and appears only while it holds something, as the two texts below show.
  file.steps.clear();
  file.made_masks = {"m1", "m2"};
  EXPECT_EQ(file.to_json(), "{\n  \"uuid\": \"AB-12\",\n  \"next\": 3,\n  \"steps\": [],\n  \"made_masks\": [\n    \"m1\",\n    \"m2\"\n  ]\n}");
  file.made_masks.clear();
  EXPECT_EQ(file.to_json(), "{\n  \"uuid\": \"AB-12\",\n  \"next\": 3,\n  \"steps\": []\n}");
}

TEST(JournalFile, ReaderIsStrictAboutWhatItNeeds) {
  // A step that is as loose as the reader allows: no after at all, an unknown key, and a null
  // render.
  const std::string good_step =
      R"({"n":1,"name":"x","at":"a","photo_id":1,"before":"0001-before.json","sent":{},"extra":true,"render":null})";
  auto ok = JournalFile::parse(R"({"uuid":"u","next":2,"steps":[)" + good_step + "]}");
  ASSERT_TRUE(ok) << ok.error().display();
  EXPECT_TRUE(ok->made_masks.empty());
  // A null render reads the same as a missing one, so the field is unset rather than an error.
  EXPECT_FALSE(ok->steps[0].render);

  struct Case {
    std::string text;
    std::string error;
  };
  // Each text breaks one rule: a required field is absent, a key comes twice, a number is negative
  // where it must not be, a name is not a bare step file name, or sent is an array instead of an
  // object.
  const Case cases[] = {
      {R"({"uuid":"u","steps":[]})", "missing field `next`"},
      {R"({"uuid":"u","next":1,"next":2,"steps":[]})", "duplicate field `next`"},
      {R"({"uuid":"u","next":-1,"steps":[]})", "invalid value"},
      {R"({"uuid":"u","next":1,"steps":[{"n":1}]})", "missing field `name`"},
      {"", ""},
      // A step-file name is joined to the photo's folder: a path is refused.
      {R"({"uuid":"u","next":1,"steps":[{"n":1,"name":"x","at":"a","photo_id":1,"before":"../0001-before.json","sent":{}}]})",
       "expected a step file name"},
      {R"({"uuid":"u","next":1,"steps":[{"n":1,"name":"x","at":"a","photo_id":1,"before":"0001-before.json","after":"/etc/passwd","sent":{}}]})",
       "expected a step file name"},
      {R"({"uuid":"u","next":1,"steps":[{"n":1,"name":"x","at":"a","photo_id":1,"before":"0001-before.json","sent":[]}]})",
       "invalid type"},
  };
  // The error is looked for as a part of the displayed text, so position details around it may
  // change without breaking the test.
  for (const auto& c : cases) {
    auto r = JournalFile::parse(c.text);
    ASSERT_FALSE(r) << c.text;
    EXPECT_NE(r.error().display().find(c.error), std::string::npos) << r.error().display();
  }
}

TEST(StepFiles, NamesAndHighest) {
  using tandel_core::revert::is_step_file;
  // Four digits are the minimum, not the exact width: 12345 is accepted, because numbers above
  // 9999 simply grow longer.
  for (auto name : {"0007-after.json", "0007-before.jpg", "0007-before.json", "12345-after.json"})
    EXPECT_TRUE(is_step_file(name)) << name;
  // Each name misses the pattern in one place: three digits, another extension, an underscore for
  // the dash, letters for the number, or a path before or after the name.
  for (auto name : {"007-before.json", "0007-before.png", "0007_before.json", "abcd-before.json", "../0001-before.json",
                    "0001-before.json/x", ""})
    EXPECT_FALSE(is_step_file(name)) << name;
  TempDir dir;
  // A folder without step files gives no value rather than 0, so the caller can tell "none" from a
  // number.
  EXPECT_FALSE(tandel_core::revert::highest_step_file(dir.path()));
  write_file(dir / "0003-before.json", "{}");
  write_file(dir / "0007-after.json", "{}");
  write_file(dir / "99999999999-after.json", "{}");  // does not fit 32 bits
  // The number 900 would win if the extension were not checked, so this file shows that the whole
  // name has to match.
  write_file(dir / "0900-before.png", "");
  // Of the four files only 3 and 7 count. The oversized number is skipped, not cut down to the
  // largest 32-bit value, which would leave no room for a next step.
  EXPECT_EQ(tandel_core::revert::highest_step_file(dir.path()), 7u);
}

TEST(Journal, OpenFreshCreatesNothing) {
  TempDir dir;
  // The slash, dots and colon are dropped from the folder name, so "AB-12/..:cd" becomes "AB-12cd"
  // and cannot lead out of "photos".
  auto j = Journal::open(dir.path(), "AB-12/..:cd");
  ASSERT_TRUE(j);
  EXPECT_EQ(j->folder, dir / "photos" / "AB-12cd");
  // The journal keeps the unfiltered uuid. Two uuids can filter to the same folder name, and this
  // field is what tells them apart when the journal is opened again.
  EXPECT_EQ(j->file.uuid, "AB-12/..:cd");
  EXPECT_EQ(j->file.next, 1u);
  // Opening has no effect on disk for a photo without a journal; the folder appears with the first
  // recorded step.
  EXPECT_FALSE(fs::exists(dir / "photos"));
  // A uuid with nothing usable would put the journal straight into "photos".
  for (auto bad : {"", "../..", "/:."}) EXPECT_FALSE(Journal::open(dir.path(), bad)) << bad;
}

TEST(Journal, RecordDiscardPopKeepFilesAndNumbers) {
  TempDir dir;
  auto j = *Journal::open(dir.path(), "P1");
  // Table_1 is the table data and TableX a near miss of its name. The before dump must keep both,
  // since it is what an undo restores, while the journal's copy of the sent settings loses just
  // Table_1.
  const auto before = parse(R"({"Exposure2012":0.0,"Look":{"Parameters":{"Table_1":"big","TableX":1,"Amount":1}}})");
  const auto sent = parse(R"({"Exposure2012":0.5,"Look":{"Parameters":{"Table_1":"big","TableX":1,"Amount":1}}})");
  // Returns the number given to the step. The second member of the tag is stored as the step's
  // turn.
  ASSERT_EQ(*j.record_tagged("Parvel: a", 9, before, sent, Tag{std::nullopt, "turn-1"}), 1u);
  EXPECT_EQ(j.file.next, 2u);
  // The dump is sorted by byte value, so TableX comes before Table_1 ('X' is below '_'), and 0.0
  // keeps its fraction instead of becoming 0.
  EXPECT_EQ(read_file(j.folder / "0001-before.json"),
            "{\n  \"Exposure2012\": 0.0,\n  \"Look\": {\n    \"Parameters\": {\n      \"Amount\": 1,\n      \"TableX\": 1,\n"
            "      \"Table_1\": \"big\"\n    }\n  }\n}");
  // Only the table data is left out of what the journal keeps of the sent settings.
  EXPECT_EQ(j.file.steps[0].sent, parse(R"({"Exposure2012":0.5,"Look":{"Parameters":{"TableX":1,"Amount":1}}})"));
  // record_render and record_after take no step number: they work on the last recorded step, so
  // they have to be called before the next record_tagged.
  ASSERT_TRUE(j.record_render("JPEGDATA"));
  ASSERT_TRUE(j.record_after(parse(R"({"Exposure2012":0.5})")));
  EXPECT_EQ(read_file(j.folder / "0001-before.jpg"), "JPEGDATA");
  auto on_disk = *JournalFile::parse(read_file(j.folder / "journal.json"));
  // The file on disk matches the object in memory after these calls, so each change has been saved
  // and no separate save call is needed.
  EXPECT_EQ(on_disk, j.file);
  EXPECT_EQ(on_disk.steps[0].after, "0001-after.json");
  EXPECT_EQ(on_disk.steps[0].turn, "turn-1");

  ASSERT_EQ(*j.record_tagged("Parvel: b", 9, before, sent), 2u);
  // Takes back the newest step and its dump but not its number: next stays at 3, which the
  // following record receives.
  ASSERT_TRUE(j.discard_last());
  EXPECT_FALSE(fs::exists(j.folder / "0002-before.json"));
  ASSERT_EQ(*j.record_tagged("Parvel: c", 9, before, sent), 3u);  // 2 is never used again
  ASSERT_EQ(*j.record_tagged("Parvel: d", 9, before, sent), 4u);
  // Steps 1, 3 and 4 are left here, so a count of 10 is more than there are. Popping then empties
  // the list and deletes the files of each step, the after dump and render included.
  ASSERT_TRUE(j.pop(10));
  EXPECT_TRUE(j.file.steps.empty());
  // Numbers were given up to 4, so next stays 5 although no step is left.
  EXPECT_EQ(j.file.next, 5u);
  for (auto name : {"0001-before.json", "0001-after.json", "0001-before.jpg", "0003-before.json", "0004-before.json"})
    EXPECT_FALSE(fs::exists(j.folder / name)) << name;
  // Reopened, numbering goes on where it was.
  auto again = *Journal::open(dir.path(), "P1");
  EXPECT_EQ(again.file.next, 5u);

  const auto mtime = fs::last_write_time(j.folder / "journal.json");
  ASSERT_TRUE(j.record_mask("mask-1"));
  const std::string saved = read_file(j.folder / "journal.json");
  // Recording the same mask again succeeds but changes nothing: the saved text stays the same and
  // the list keeps a single entry.
  ASSERT_TRUE(j.record_mask("mask-1"));
  EXPECT_EQ(read_file(j.folder / "journal.json"), saved);
  EXPECT_EQ(j.file.made_masks, std::vector<std::string>{"mask-1"});
  (void)mtime;
}

TEST(Journal, NextNumberNeverOverwritesAListedStep) {
  TempDir dir;
  fs::create_directories(dir / "photos" / "P2");
  // next 0 means 1; a next lower than a listed step moves past that step.
  write_file(dir / "photos" / "P2" / "journal.json", R"({"uuid":"P2","next":0,"steps":[]})");
  EXPECT_EQ(*Journal::open(dir.path(), "P2")->record_tagged("x", 1, json::Value::object(), json::Value::object()), 1u);
  // next says 2 but step 5 is listed. The new number has to be above both, so it becomes 6.
  write_file(dir / "photos" / "P2" / "journal.json",
             R"({"uuid":"P2","next":2,"steps":[{"n":5,"name":"x","at":"a","photo_id":1,"before":"0005-before.json","sent":{}}]})");
  // The content is unusual so that an overwritten dump would show up in the comparison below.
  write_file(dir / "photos" / "P2" / "0005-before.json", R"({"keep":1})");
  auto j = *Journal::open(dir.path(), "P2");
  EXPECT_EQ(*j.record_tagged("y", 1, json::Value::object(), json::Value::object()), 6u);
  EXPECT_EQ(read_file(j.folder / "0005-before.json"), R"({"keep":1})");
  // Set in memory to reach the fifth digit without recording thousands of steps. The name becomes
  // "10000-before.json", which is_step_file accepts too.
  j.file.next = 10000;
  EXPECT_EQ(*j.record_tagged("z", 1, json::Value::object(), json::Value::object()), 10000u);
  EXPECT_TRUE(fs::exists(j.folder / "10000-before.json"));
}

TEST(Journal, FailedSaveTakesTheStepBack) {
  TempDir dir;
  auto j = *Journal::open(dir.path(), "P3");
  ASSERT_TRUE(j.record_tagged("x", 1, json::Value::object(), json::Value::object()));
  // journal.json as a folder: the dump is written, the save fails.
  fs::remove(j.folder / "journal.json");
  // The name must be free before a folder can take it. The file put inside next keeps the folder
  // from being replaced as an empty one could be.
  fs::create_directory(j.folder / "journal.json");
  write_file(j.folder / "journal.json" / "x", "");
  auto r = j.record_tagged("y", 1, json::Value::object(), json::Value::object());
  ASSERT_FALSE(r);
  // The step that could not be saved is gone from memory as well, leaving the first one, so a
  // later pop does not undo an edit that was never journaled.
  EXPECT_EQ(j.file.steps.size(), 1u);
  // The first step moved next to 2 and the failed one to 3. The used number is not given back even
  // though its dump is deleted.
  EXPECT_EQ(j.file.next, 3u);
  EXPECT_FALSE(fs::exists(j.folder / "0002-before.json"));
}

TEST(Journal, LoadDumpChecksNameAndShape) {
  TempDir dir;
  auto j = *Journal::open(dir.path(), "P4");
  // Opening a fresh journal creates nothing, so the folder has to be made before files can be put
  // into it.
  fs::create_directories(j.folder);
  // Valid JSON, but not an object: the loader checks the shape as well as the syntax.
  write_file(j.folder / "0001-before.json", "[1,2]");
  write_file(j.folder / "0002-before.json", R"({"a":1})");
  // This file really exists one level above the journal folder, so the refusals of
  // "../secret.json" below come from the name check and not from a missing file.
  write_file(dir / "photos" / "secret.json", R"({"secret":1})");
  auto array = j.load_dump("0001-before.json");
  ASSERT_FALSE(array);
  EXPECT_EQ(array.error().kind, tandel_base::IoKind::invalid_data);
  EXPECT_EQ(*j.load_dump("0002-before.json"), parse(R"({"a":1})"));
  EXPECT_FALSE(j.load_dump("../secret.json"));
  EXPECT_FALSE(j.load_render("../secret.json"));
  EXPECT_EQ(j.load_dump("0009-after.json").error().kind, tandel_base::IoKind::not_found);

  // Every failure says which file.
  const std::string folder = j.folder.string();
  EXPECT_EQ(array.error().text, folder + "/0001-before.json: invalid type: sequence, expected a map");
  auto missing = j.load_render("0009-before.jpg");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, tandel_base::IoKind::not_found);
  // The kind lets the code tell a missing file from a bad one; the text puts the full path in
  // front of the system's message.
  EXPECT_EQ(missing.error().text, folder + "/0009-before.jpg: No such file or directory (os error 2)");
}

// Sorted because directory_iterator gives the entries in no set order.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Journal, DamagedJournalIsSetAsideReportedAndReplaced) {
  TempDir dir;
  const fs::path folder = dir / "photos" / "P5";
  fs::create_directories(folder);
  // Well-formed JSON with a string where next needs a number, so it is the strict reader that
  // rejects it, not the JSON syntax.
  write_file(folder / "journal.json", R"({"uuid":"P5","next":"secret-text"})");
  // The journal's own next is lost, so numbering is rebuilt from the step files: the highest here
  // is 7, which makes the next step 8.
  write_file(folder / "0003-before.json", "{}");
  write_file(folder / "0007-after.json", "{}");
  // An older set-aside copy. It must be gone at the end, because after a successful move just the
  // newest copy is kept.
  write_file(folder / "journal.json.damaged-20200101T000000Z", "old");
  auto j = Journal::open(dir.path(), "P5");
  ASSERT_TRUE(j);
  ASSERT_TRUE(j->damaged);
  EXPECT_TRUE(j->damaged->message.starts_with((folder / "journal.json").string() + ": ")) << j->damaged->message;
  ASSERT_TRUE(j->damaged->kept_as);
  EXPECT_TRUE(j->damaged->kept_as->filename().string().starts_with("journal.json.damaged-"));
  // The damaged file is kept with its content unchanged, so nothing in it is lost when the new
  // journal takes its name.
  EXPECT_EQ(read_file(*j->damaged->kept_as), R"({"uuid":"P5","next":"secret-text"})");
  EXPECT_EQ(j->file.next, 8u);
  EXPECT_TRUE(j->file.steps.empty());
  // One set-aside copy, the step files untouched, the new journal saved at once.
  const auto names = names_in(folder);
  EXPECT_EQ(std::count_if(names.begin(), names.end(),
                          [](const std::string& n) { return n.starts_with("journal.json.damaged-"); }),
            1);
  EXPECT_TRUE(fs::exists(folder / "0003-before.json"));
  EXPECT_EQ(JournalFile::parse(read_file(folder / "journal.json"))->next, 8u);
  // The replacement was written during the first open, so a second open finds a readable journal
  // and does not report the damage again.
  EXPECT_FALSE(Journal::open(dir.path(), "P5")->damaged);
}

TEST(Journal, JournalOfAnotherPhotoCountsAsDamaged) {
  TempDir dir;
  const fs::path folder = dir / "photos" / "P6";
  fs::create_directories(folder);
  // "P6/" filters to the same folder as "P6" but is another photo.
  write_file(folder / "journal.json", R"({"uuid":"P6/","next":4,"steps":[]})");
  auto j = *Journal::open(dir.path(), "P6");
  ASSERT_TRUE(j.damaged);
  EXPECT_EQ(j.file.uuid, "P6");
  // The file's next of 4 belongs to the other photo and is not taken over. With no step files in
  // the folder, numbering starts at 1.
  EXPECT_EQ(j.file.next, 1u);
}

TEST(Journal, DamagedCopiesStayWhenTheMoveFails) {
  TempDir dir;
  const fs::path folder = dir / "photos" / "P7";
  fs::create_directories(folder);
  write_file(folder / "journal.json", "not json");
  write_file(folder / "journal.json.damaged-20200101T000000Z", "old");
  // A non-empty folder under each name the move may take makes the rename fail.
  const std::time_t start = std::time(nullptr);
  // The name of the set-aside copy holds the current UTC second, which the test cannot know
  // beforehand. It blocks the starting second and the four after it, so the open has to happen
  // within that span.
  for (int i = 0; i < 5; ++i) {
    const std::time_t t = start + i;
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    // The stamp takes 16 characters plus the closing null for a four-digit year, as in
    // 20200101T000000Z.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    fs::create_directories(folder / (std::string("journal.json.damaged-") + stamp) / "x");
  }
  auto j = Journal::open(dir.path(), "P7");
  ASSERT_TRUE(j);
  ASSERT_TRUE(j->damaged);
  // Opening still succeeds and still reports the damage, but kept_as is unset because no copy was
  // made.
  EXPECT_FALSE(j->damaged->kept_as);
  // Older copies are removed only after a move that worked. Here the old one is the last copy
  // left, so it has to stay.
  EXPECT_EQ(read_file(folder / "journal.json.damaged-20200101T000000Z"), "old");
  // The new journal is saved over the damaged one.
  EXPECT_EQ(JournalFile::parse(read_file(folder / "journal.json"))->uuid, "P7");
}

TEST(Journal, DamagedReportCarriesNoJournalContent) {
  TempDir support;
  // Has to be in place before the journal is opened, so that the report lands in this folder.
  // Declared after the folder, it is also torn down before the folder goes.
  tandel_reports::reporter::ScopedReporter scoped(support.path());
  TempDir dir;
  const fs::path folder = dir / "photos" / "P8";
  fs::create_directories(folder);
  // The private words sit in the field with the wrong type, the very value that a full type error
  // would quote.
  write_file(folder / "journal.json", R"({"uuid":"P8","next":"private words here","steps":[]})");
  ASSERT_TRUE(Journal::open(dir.path(), "P8")->damaged);
  std::string all;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception, and the check below then says that no report was filed.
  for (const auto& e : fs::recursive_directory_iterator(support.path(), ec))
    if (e.is_regular_file()) all += read_file(e.path());
  ASSERT_FALSE(all.empty()) << "no report was filed";
  EXPECT_NE(all.find("journal_damaged"), std::string::npos);
  // The report names the sort of error without the offending value, enough to find the cause
  // without carrying the user's text.
  EXPECT_NE(all.find("journal.json does not parse: invalid type"), std::string::npos) << all;
  EXPECT_EQ(all.find("private words"), std::string::npos);
}

}  // namespace
