// The session log store in a temporary folder: making chat folders, saving,
// reopening damaged logs, the newest chat of a photo, the chat's own files,
// and a full disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <fmt/format.h>

#include "tandel_core/agent/log.hpp"
#include "tandel_core/util/time.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace tandel_core;
using namespace tandel_core::agent;
using log::Entry;
using log::SessionLog;
using tandel_testing::read_file;
using tandel_testing::TempDir;
using tandel_testing::write_file;

// The photo id is fixed at 7, the same as in session_line, so tests tell photos apart by uuid
// alone, which is also what latest_for is asked for.
photo::PhotoInfo photo_of(std::string uuid) {
  photo::PhotoInfo p;
  p.photo_id = 7;
  p.uuid = std::move(uuid);
  return p;
}

Entry note(std::string text) { return Entry{Entry::Note{std::move(text)}}; }

// Entries are compared as the JSON they serialize to, in log order, so a mismatch prints readable
// lines and two logs are equal when they would be written alike.
std::vector<std::string> texts(const SessionLog& log) {
  std::vector<std::string> out;
  for (const auto& e : log.entries()) out.push_back(e.to_json());
  return out;
}

// Records what a log reports. The hook captures this, so a Reports must stay where it is for as
// long as the log may call it. The count covers every call, while message and err hold just the
// latest one.
struct Reports {
  int count = 0;
  std::string message;
  std::optional<int> err;
  SessionLog::Reporter hook() {
    return [this](std::string_view kind, std::string_view msg, std::optional<int> e) {
      EXPECT_EQ(kind, "write_failed");
      ++count;
      // The text arrives as a view, so it is copied here to be readable after the call returns.
      message = std::string(msg);
      err = e;
    };
  }
};

// A chat folder holding exactly these bytes as log.jsonl.
fs::path chat_with(const TempDir& tmp, std::string_view name, std::string_view log) {
  fs::path folder = tmp / "sessions" / std::string(name);
  // This also makes the sessions folder above, so several chats can be placed side by side in one
  // temporary folder.
  fs::create_directories(folder / "images");
  write_file(folder / "log.jsonl", log);
  return folder;
}

// It has no line end, so each test decides what follows it. The store tests compare the file's raw
// bytes against this text, which shows that saved lines are not rewritten.
const std::string session_line =
    R"({"kind":"session","version":1,"id":"chat-1","started":"s","model":"m","effort":null,"photo":{"photoId":7,"uuid":"U"}})";

TEST(SessionStore, CreateNamesClashingFoldersInOrder) {
  TempDir tmp;
  // Each attempt gets a folder of its own; leftovers from an earlier attempt could otherwise clash
  // and shift the numbers expected below.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The stamp is read before and after the three calls. If both readings agree, all three
    // folders were named with that same stamp and the exact names can be checked.
    auto before = util::now_compact();
    auto a = SessionLog::create(tmp.path() / std::to_string(attempt), 42);
    auto b = SessionLog::create(tmp.path() / std::to_string(attempt), 42);
    auto c = SessionLog::create(tmp.path() / std::to_string(attempt), 42);
    ASSERT_TRUE(a && b && c);
    if (util::now_compact() != before) continue;  // the second turned over: try again
    EXPECT_EQ(a->folder()->filename(), before + "-42");
    // The first folder has no number and the count starts at 2, so the three names end in -42,
    // -42-2 and -42-3.
    EXPECT_EQ(b->folder()->filename(), before + "-42-2");
    EXPECT_EQ(c->folder()->filename(), before + "-42-3");
    EXPECT_TRUE(fs::is_directory(*c->folder() / "images"));
    return;
  }
  FAIL() << "the clock kept turning over";
}

TEST(SessionStore, StartAppendAndReopen) {
  TempDir tmp;
  auto log = SessionLog::create(tmp.path(), 7);
  ASSERT_TRUE(log);
  log->start("model-x", std::nullopt, photo_of("U"));
  auto ref = log->add_image({1, 2, 3}, 4, 5, "with your message");
  Entry::Message msg;
  msg.content.push_back(ref);
  log->append(Entry{std::move(msg)});
  log->append(note("after"));
  EXPECT_FALSE(log->paused());

  // The first log is still open here, so this passes only if each append has already reached the
  // file, without waiting for the log to be closed.
  auto again = SessionLog::open(*log->folder());
  ASSERT_TRUE(again) << again.error().display();
  EXPECT_EQ(texts(*again), texts(*log));
  EXPECT_EQ(again->session_id(), log->session_id());
  EXPECT_EQ(log->session_id()->size(), 36u);
  // One image was saved, as 0001.jpg, so a reopened chat must go on at 2 and not overwrite it.
  EXPECT_EQ(again->next_image(), 2u);
  EXPECT_EQ(again->image("images/0001.jpg"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(SessionLog::latest_for(tmp.path(), "U"), log->folder());
}

// Dropping happens in two steps: opening leaves the torn line out of the entries but not out of
// the file, and the first append then cuts it, so merely looking at a chat never changes it.
TEST(SessionStore, TornLastLineIsDroppedThenCut) {
  TempDir tmp;
  auto folder = chat_with(tmp, "a", session_line + "\n" + R"({"kind":"note","te)");
  auto log = SessionLog::open(folder);
  ASSERT_TRUE(log) << log.error().display();
  EXPECT_EQ(log->entries().size(), 1u);
  EXPECT_EQ(read_file(folder / "log.jsonl"), session_line + "\n" + R"({"kind":"note","te)");  // nothing on opening
  log->append(note("x"));
  EXPECT_EQ(read_file(folder / "log.jsonl"), session_line + "\n" + R"({"kind":"note","text":"x"})" + "\n");
}

// A line that does not read fails the opening wherever it stands, and leaves
// the file as it was; only the last line may be dropped, as a crash while it
// was written leaves it, and it is cut away at the next save.
TEST(SessionStore, DamagedLinesFailTheOpeningUnlessLast) {
  const std::string a = R"({"kind":"note","text":"a"})";
  const std::string b = R"({"kind":"note","text":"b"})";
  const std::string added = R"({"kind":"note","text":"added"})";
  // The session as the store would write it. Entries are compared in this form, while the file's
  // bytes are compared with session_line itself.
  const std::string session = Entry::deserialize(session_line)->to_json();
  struct Bad {
    std::string name;
    std::string line;
    std::string reading;  // the reader's own message for the line
  };
  // The messages are matched in full, so a change to the reader's wording must be made here too.
  // Column 25 in the first is the closing brace: the kind is refused once the whole object, 25
  // characters long, has been read.
  const Bad bad_lines[] = {
      {"unknown kind", R"({"kind":"hologram","x":1})",
       "unknown variant `hologram`, expected one of `session`, `message`, `call`, `discarded`, `note`, `shown`, "
       "`measured`, `framing`, `prune`, `strength`, `turn_end` at line 1 column 25"},
      {"missing member", R"({"kind":"note"})", "missing field `text`"},
      {"wrong role", R"({"kind":"message","role":"robot","content":[]})",
       "unknown variant `robot`, expected one of `user`, `assistant`, `system`"},
      {"not JSON", "\x01\xff plain bytes", "expected value at line 1 column 1"},
  };
  for (const auto& bad : bad_lines) {
    SCOPED_TRACE(bad.name);
    struct Place {
      std::string name;
      std::string log;
      std::optional<std::size_t> failing;  // the line named by the error; none: it opens
    };
    // The failing number counts lines that are not blank. In the third case the bad line is the
    // fifth in the file, but two blank ones come before it, so the error says 3. Blank lines after
    // a bad line do not stop it from being the last.
    const Place places[] = {
        {"first", bad.line + "\n" + session_line + "\n" + a + "\n", 1},
        {"middle", session_line + "\n" + bad.line + "\n" + a + "\n", 2},
        {"middle, after blank lines", session_line + "\n\n \n" + a + "\n" + bad.line + "\n" + b + "\n", 3},
        {"last", session_line + "\n" + a + "\n" + bad.line + "\n", std::nullopt},
        {"last, blank lines after it", session_line + "\n" + a + "\n" + bad.line + "\n\n\t\n", std::nullopt},
        {"last, without its line end", session_line + "\n" + a + "\n" + bad.line, std::nullopt},
    };
    for (const auto& place : places) {
      SCOPED_TRACE(place.name);
      TempDir tmp;
      auto folder = chat_with(tmp, "a", place.log);
      auto log = SessionLog::open(folder);
      if (place.failing) {
        ASSERT_FALSE(log);
        // The store puts its own file and line number in front of the reader's message, which
        // knows nothing of the line's place in the log.
        EXPECT_EQ(log.error().display(), fmt::format("log.jsonl line {}: {}", *place.failing, bad.reading));
        EXPECT_EQ(log.error().kind, tandel_base::IoKind::invalid_data);
        EXPECT_EQ(read_file(folder / "log.jsonl"), place.log) << "a failed opening changes nothing";
        continue;
      }
      ASSERT_TRUE(log) << log.error().display();
      EXPECT_EQ(texts(*log), (std::vector<std::string>{session, a}));
      EXPECT_EQ(read_file(folder / "log.jsonl"), place.log) << "nothing is cut on opening";
      log->append(note("added"));
      // The cut takes the bad line and any blank lines after it, so all three "last" cases end
      // with the same bytes.
      EXPECT_EQ(read_file(folder / "log.jsonl"), session_line + "\n" + a + "\n" + added + "\n");
      // Opening once more proves that the added line did not get joined to remains of the bad one,
      // which would make it unreadable as well.
      auto again = SessionLog::open(folder);
      ASSERT_TRUE(again) << again.error().display();
      EXPECT_EQ(texts(*again), (std::vector<std::string>{session, a, added}));
    }
  }

  // A write cut off mid-line, the crash the last-line rule is for.
  TempDir tmp;
  // The text stops inside the role's string, so unlike the table's cases this is the start of a
  // valid line.
  const std::string cut_off = session_line + "\n" + a + "\n" + R"({"kind":"message","role":"us)";
  auto folder = chat_with(tmp, "a", cut_off);
  auto log = SessionLog::open(folder);
  ASSERT_TRUE(log) << log.error().display();
  EXPECT_EQ(texts(*log), (std::vector<std::string>{session, a}));
  log->append(note("added"));
  EXPECT_EQ(read_file(folder / "log.jsonl"), session_line + "\n" + a + "\n" + added + "\n");
}

// A last line that reads well is kept even without its line end. The append must write that line
// end first, or the two objects would share one line and neither would read.
TEST(SessionStore, MissingFinalNewlineIsAddedFirst) {
  TempDir tmp;
  auto folder = chat_with(tmp, "a", session_line);
  auto log = SessionLog::open(folder);
  ASSERT_TRUE(log);
  ASSERT_EQ(log->entries().size(), 1u);
  log->append(note("x"));
  EXPECT_EQ(read_file(folder / "log.jsonl"), session_line + "\n" + R"({"kind":"note","text":"x"})" + "\n");
}

TEST(SessionStore, BadLineBeforeTheLastFailsTheOpening) {
  TempDir tmp;
  auto folder = chat_with(tmp, "a",
                          session_line + "\n\n  \n" + R"({"kind":"note",)" + "\n" + R"({"kind":"note","text":"a"})" +
                              "\n" + R"({"kind":"note","text":"b"})" + "\n" + R"({"kind":"note","text":"c"})" + "\n");
  auto log = SessionLog::open(folder);
  ASSERT_FALSE(log);
  // The bad line is the fourth in the file and the second that is not blank, so the error says 2.
  EXPECT_TRUE(log.error().display().starts_with("log.jsonl line 2: ")) << log.error().display();
  EXPECT_NE(log.error().display().find(" at line 1 column "), std::string::npos);
  EXPECT_EQ(log.error().kind, tandel_base::IoKind::invalid_data);
  // A folder that does not exist is an error, unlike an empty log, which opens as a chat without
  // entries.
  EXPECT_FALSE(SessionLog::open(tmp / "nowhere"));
}

TEST(SessionStore, EmptyOrOnlyBrokenLogs) {
  TempDir tmp;
  auto empty = chat_with(tmp, "20250301T140509Z-7", "");
  auto log = SessionLog::open(empty);
  ASSERT_TRUE(log);
  EXPECT_TRUE(log->entries().empty());
  // With no session entry to give an id, the folder's name serves as one.
  EXPECT_EQ(log->session_id(), "20250301T140509Z-7");

  // The sole line is also the last, so it is dropped rather than failing the opening, and the
  // append leaves the new note as the whole file.
  auto broken = chat_with(tmp, "b", R"({"kind":"sess)");
  auto log2 = SessionLog::open(broken);
  ASSERT_TRUE(log2);
  EXPECT_TRUE(log2->entries().empty());
  log2->append(note("x"));
  EXPECT_EQ(read_file(broken / "log.jsonl"), R"({"kind":"note","text":"x"})" "\n");

  // A session entry without an id: the folder names the chat.
  auto no_id = chat_with(tmp, "c", R"({"kind":"session","version":1,"started":"s","model":"m","effort":null,"photo":{"photoId":7,"uuid":"U"}})" "\n");
  EXPECT_EQ(SessionLog::open(no_id)->session_id(), "c");
}

TEST(SessionStore, NextImageCountsFilesAndReferences) {
  TempDir tmp;
  std::string three_refs =
      R"({"kind":"message","role":"user","content":[{"type":"image_ref","file":"images/0001.jpg"},{"type":"image_ref","file":"images/0002.jpg"},{"type":"image_ref","file":"images/0003.jpg"}]})";
  auto folder = chat_with(tmp, "a", session_line + "\n" + three_refs + "\n");
  // Four files carry usable numbers. The text file and the name with eleven digits must not affect
  // the next number.
  for (auto name : {"0001.jpg", "0002.jpg", "0003.jpg", "0004.jpg", "notes.txt", "99999999999.jpg"})
    write_file(folder / "images" / name, "j");
  auto log = SessionLog::open(folder);
  ASSERT_TRUE(log);
  // Files reach 4 and references 3. The next number follows the larger of the two, 4 + 1 = 5, not
  // their sum.
  EXPECT_EQ(log->next_image(), 5u);
  auto ref = log->add_image({9}, 1, 1, "x");
  EXPECT_EQ(log::as_image_ref(ref)->file, "images/0005.jpg");
  // The bytes are on disk as soon as add_image returns, before any message names the image.
  EXPECT_EQ(read_file(folder / "images/0005.jpg"), std::string(1, '\x09'));

  std::string twice =
      R"({"kind":"message","role":"user","content":[{"type":"image_ref","file":"images/0001.jpg"},{"type":"image_ref","file":"images/0001.jpg"}]})";
  // This chat has no images folder, so the number can come from the log's references alone, and
  // opening must cope without the folder.
  fs::path bare = tmp / "sessions" / "b";
  fs::create_directories(bare);
  write_file(bare / "log.jsonl", session_line + "\n" + twice + "\n");
  // References are counted, not distinct names: 0001.jpg named twice gives 2 + 1 = 3.
  EXPECT_EQ(SessionLog::open(bare)->next_image(), 3u);
}

// Folder names begin with their time, so the newest sorts last. Each folder after the first is
// unfit in a different way, and the search must pass over them all to reach the oldest.
TEST(SessionStore, LatestForPassesOverDamagedAndDotFolders) {
  TempDir tmp;
  auto session_of = [](std::string uuid) {
    return R"({"kind":"session","version":1,"started":"s","model":"m","effort":null,"photo":{"photoId":7,"uuid":")" +
           uuid + R"("}})" "\n";
  };
  chat_with(tmp, "20250101T000000Z-7", session_of("U"));
  chat_with(tmp, "20250102T000000Z-7", session_of("OTHER"));
  chat_with(tmp, "20250103T000000Z-7", R"({"kind":"session","version":1,)" "\n");
  // A readable log without a session entry names no photo, so it cannot match.
  chat_with(tmp, "20250104T000000Z-7", R"({"kind":"note","text":"x"})" "\n");
  chat_with(tmp, ".20250105T000000Z-7", session_of("U"));
  fs::create_directories(tmp / "sessions" / "20250106T000000Z-7");  // no log
  EXPECT_EQ(SessionLog::latest_for(tmp.path(), "U"), tmp / "sessions" / "20250101T000000Z-7");
  EXPECT_EQ(SessionLog::latest_for(tmp.path(), "NONE"), std::nullopt);
  // A data folder that is not there means no chat was found, not an error.
  EXPECT_EQ(SessionLog::latest_for(tmp / "missing", "U"), std::nullopt);
}

// The uuid is matched on its value, not its spelling in the file.
TEST(SessionStore, LatestForMatchesTheUuidHoweverItIsWritten) {
  TempDir tmp;
  auto session_of = [](std::string model, std::string uuid_json) {
    return R"({"kind":"session","version":1,"started":"s","model":")" + model +
           R"(","effort":null,"photo":{"photoId":7,"uuid":)" + uuid_json + "}}\n";
  };
  chat_with(tmp, "20250101T000000Z-7", session_of("m", R"("\u00551")"));
  chat_with(tmp, "20250102T000000Z-7", session_of("U1", R"("X")"));  // the text elsewhere is no match
  chat_with(tmp, "20250103T000000Z-7", session_of("m", R"("A\"B")"));
  EXPECT_EQ(SessionLog::latest_for(tmp.path(), "U1"), tmp / "sessions" / "20250101T000000Z-7");
  EXPECT_EQ(SessionLog::latest_for(tmp.path(), "A\"B"), tmp / "sessions" / "20250103T000000Z-7");
  // A plain text search that stopped at the escaped quote would take A for the uuid of the third
  // chat.
  EXPECT_EQ(SessionLog::latest_for(tmp.path(), "A"), std::nullopt);
}

TEST(SessionStore, OnlyTheChatsOwnFiles) {
  TempDir tmp;
  write_file(tmp / "secret.jpg", "secret");
  auto log = SessionLog::create(tmp.path(), 7);
  ASSERT_TRUE(log);
  // The last path steps out of images, the chat's folder and sessions, and so ends at the
  // secret.jpg written above. That file exists, so its refusal comes from the path and not from a
  // missing file. Backslashes and a folder below crops are refused too.
  for (std::string_view bad : {"/etc/passwd", "../x", "images/../../x", "images\\0001.jpg", "crops/a/b.jpg",
                               "../../../secret.jpg", "images/../../../secret.jpg"}) {
    EXPECT_FALSE(log->image(bad)) << bad;
    EXPECT_FALSE(log->write_extra(bad, "x")) << bad;
  }
  EXPECT_FALSE(fs::exists(*log->folder() / "x"));
  auto extra = log->write_extra("crops/overlay_1.jpg", "jpeg");
  ASSERT_TRUE(extra);
  EXPECT_EQ(read_file(*extra), "jpeg");
  // Refused paths are the caller's mistake, not a failed save, so they must not pause the log.
  EXPECT_FALSE(log->paused());
}

TEST(SessionStore, FullDiskPausesReportsOnceAndResumes) {
  // On Linux this device can be opened, but every write to it fails with ENOSPC, which gives a
  // full disk without filling one.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempDir tmp;
  auto log = SessionLog::create(tmp.path(), 7);
  ASSERT_TRUE(log);
  Reports reports;
  log->set_reporter(reports.hook());
  fs::path file = *log->folder() / "log.jsonl";
  // Creating the link works because create has not made log.jsonl yet; the first write, in start,
  // then goes to the device.
  fs::create_symlink("/dev/full", file);

  log->start("m", "high", photo_of("U"));
  ASSERT_TRUE(log->paused());
  EXPECT_TRUE(log->paused()->disk_full);
  EXPECT_EQ(reports.count, 1);
  EXPECT_TRUE(reports.message.starts_with("the chat could not be saved: ")) << reports.message;
  EXPECT_EQ(reports.err, ENOSPC);
  auto notice = log->take_failure_notice();
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->disk_full);
  // Taking the notice clears it, so one failure is shown once, while the log itself stays paused.
  EXPECT_FALSE(log->take_failure_notice());

  // Paused: everything stays in memory; nothing more is written or reported.
  auto ref = log->add_image({1}, 1, 1, "x");
  log->append(note("a"));
  log->append(note("b"));
  EXPECT_EQ(reports.count, 1);
  EXPECT_FALSE(fs::exists(*log->folder() / "images/0001.jpg"));
  // The image is served from memory, so the chat can still show it although no file exists.
  EXPECT_EQ(log->image("images/0001.jpg"), (std::vector<std::uint8_t>{1}));
  EXPECT_FALSE(log->write_extra("crops/a.jpg", "x"));
  EXPECT_FALSE(fs::exists(*log->folder() / "crops/a.jpg"));

  // This removes the link and not the device. An ordinary empty file takes its place, so the next
  // write can succeed.
  fs::remove(file);
  write_file(file, "");
  log->resume_saving();
  EXPECT_FALSE(log->paused());
  EXPECT_EQ(reports.count, 1);
  EXPECT_TRUE(fs::exists(*log->folder() / "images/0001.jpg"));
  auto reopened = SessionLog::open(*log->folder());
  ASSERT_TRUE(reopened) << reopened.error().display();
  EXPECT_EQ(texts(*reopened), texts(*log));
  // The session and the two notes make 3. The image adds no entry, as no message names it.
  EXPECT_EQ(reopened->entries().size(), 3u);
}

// The log stays open between saves; a file taken away or put in its place
// meanwhile must still get the next line, at its path, after a clean line end.
TEST(SessionStore, LogFileRemovedOrReplacedBetweenSavesGetsTheNextLine) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "removed");
    TempDir tmp;
    auto log = SessionLog::create(tmp.path(), 7);
    ASSERT_TRUE(log);
    log->start("m", std::nullopt, photo_of("U"));
    log->append(note("a"));
    const fs::path file = *log->folder() / "log.jsonl";
    ASSERT_TRUE(fs::exists(file));
    // On Linux an open file can be removed and still be written to, so an append through the old
    // handle would seem to succeed while nothing appeared at the path.
    fs::remove(file);
    if (replaced) write_file(file, "");
    log->append(note("b"));
    EXPECT_FALSE(log->paused());
    const std::string text = read_file(file);
    EXPECT_NE(text.find("\"b\""), std::string::npos) << text;
    // Lines saved earlier are not written again; the file at the path gets what is new.
    EXPECT_EQ(text.find("\"a\""), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\n")) << text;
  }
}

TEST(SessionStore, ImagesAreWrittenBeforeTheLinesThatNameThem) {
  TempDir tmp;
  auto log = SessionLog::create(tmp.path(), 7);
  ASSERT_TRUE(log);
  Reports reports;
  log->set_reporter(reports.hook());
  log->start("m", std::nullopt, photo_of("U"));
  // A folder of that name makes the image's write fail for a reason other than space, so disk_full
  // must be false below.
  fs::create_directories(*log->folder() / "images/0001.jpg");  // a folder where the image goes
  auto ref = log->add_image({1, 2}, 1, 1, "x");
  Entry::Message msg;
  msg.content.push_back(ref);
  log->append(Entry{std::move(msg)});
  ASSERT_TRUE(log->paused());
  EXPECT_FALSE(log->paused()->disk_full);
  // The log file itself could be written, yet it holds just the session line: a line naming an
  // image that is not on disk would leave a reopened chat with a broken reference.
  EXPECT_EQ(SessionLog::open(*log->folder())->entries().size(), 1u);  // the message waits for its image

  fs::remove(*log->folder() / "images/0001.jpg");
  log->resume_saving();
  EXPECT_FALSE(log->paused());
  EXPECT_EQ(read_file(*log->folder() / "images/0001.jpg"), std::string("\x01\x02"));
  // Resuming writes the image and then the waiting message, which makes 2 entries.
  EXPECT_EQ(SessionLog::open(*log->folder())->entries().size(), 2u);
  EXPECT_EQ(reports.count, 1);
}

TEST(SessionStore, UnsavedMakesItsFolderAtTheNextSave) {
  TempDir tmp;
  // A plain file stands where the data folder should be, so no folder can be made beneath it and
  // create must fail.
  write_file(tmp / "data", "a file where the folder should be");
  auto made = SessionLog::create(tmp / "data", 7);
  ASSERT_FALSE(made);
  // The log starts out paused with the error from create, so its notice can be taken before
  // anything has been added.
  auto log = SessionLog::unsaved(tmp / "data", 7, made.error());
  Reports reports;  // unsaved reported through the queue already; the hook sees later ones
  log.set_reporter(reports.hook());
  ASSERT_TRUE(log.paused());
  EXPECT_TRUE(log.take_failure_notice());
  EXPECT_FALSE(log.folder());
  // The session entry is kept in memory. Starting does not try to make the folder again; that
  // waits for resume_saving.
  log.start("m", std::nullopt, photo_of("U"));
  EXPECT_FALSE(log.folder());

  fs::remove(tmp / "data");
  log.resume_saving();
  ASSERT_TRUE(log.folder());
  EXPECT_FALSE(log.paused());
  EXPECT_EQ(reports.count, 0);
  // The entry started without a folder has now reached the new one, so nothing from the paused
  // time was lost.
  EXPECT_EQ(SessionLog::open(*log.folder())->entries().size(), 1u);
}

}  // namespace
