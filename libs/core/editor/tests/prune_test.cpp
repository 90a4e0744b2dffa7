// The clean-up of the agent data folder over a real tree with set times and a
// fixed clock.
#include <filesystem>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tandel_core/prune.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace tandel_core::prune;
using namespace std::chrono_literals;
using tandel_testing::TempDir;
using tandel_testing::write_file;

// The clock is handed to prune and decide as an argument, so ages are exact and do not depend on
// when the test runs.
const Time NOW = Time(std::chrono::seconds(1'800'000'000));
constexpr auto DAY = std::chrono::hours(24);

// Sets access and modification time to whole seconds. A link gets the time itself, not its target.
// The ASSERT leaves just this helper, so a failure marks the test as failed but the test goes on.
void set_time(const fs::path& path, Time t) {
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
  const struct timespec times[2] = {{secs, 0}, {secs, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// A chat folder with a log of `bytes` bytes last written at `t`.
fs::path chat(const TempDir& dir, std::string_view name, Time t, std::size_t bytes = 10) {
  const fs::path folder = dir / "sessions" / name;
  fs::create_directories(folder);
  write_file(folder / "log.jsonl", std::string(bytes, 'x'));
  // Set after the write, because writing moves the modification time to the present.
  set_time(folder / "log.jsonl", t);
  return folder;
}

// A photo folder whose journal lists its one step file, so that file is not a stray. Its size is
// `bytes` plus the length of the journal text.
fs::path photo(const TempDir& dir, std::string_view name, Time t, std::size_t bytes = 10) {
  const fs::path folder = dir / "photos" / name;
  fs::create_directories(folder);
  write_file(folder / "0001-before.json", std::string(bytes, 'x'));
  write_file(folder / "journal.json",
             R"({"uuid":"u","next":2,"steps":[{"n":1,"name":"x","at":"a","photo_id":1,"before":"0001-before.json","sent":{}}]})");
  set_time(folder / "0001-before.json", t);
  set_time(folder / "journal.json", t);
  return folder;
}

TEST(Prune, AgeLimitAndKeptFolders) {
  TempDir dir;
  // 91 and 89 days lie on either side of the age limit. The 400-day chat and the second photo are
  // also past it and survive only through the list of kept paths.
  const auto old_chat = chat(dir, "a", NOW - 91 * DAY);
  const auto young_chat = chat(dir, "b", NOW - 89 * DAY);
  const auto open_chat = chat(dir, "c", NOW - 400 * DAY);
  const auto old_photo = photo(dir, "P1", NOW - 100 * DAY);
  const auto open_photo = photo(dir, "P2", NOW - 100 * DAY);
  // Kept paths are compared in canonical form.
  const PruneReport r = prune(dir.path(), {dir / "sessions" / "." / "c", open_photo}, NOW);
  EXPECT_FALSE(r.skipped);
  EXPECT_TRUE(r.failures.empty()) << r.display();
  EXPECT_EQ(r.chats, 1u);
  EXPECT_EQ(r.journals, 1u);
  EXPECT_FALSE(fs::exists(old_chat));
  EXPECT_FALSE(fs::exists(old_photo));
  EXPECT_TRUE(fs::exists(young_chat));
  EXPECT_TRUE(fs::exists(open_chat));
  EXPECT_TRUE(fs::exists(open_photo));
  // The lock file stays behind after the run; what counts is the lock held on it, not whether it
  // exists.
  EXPECT_TRUE(fs::exists(dir / "prune.lock"));
  // Ten bytes of chat log, ten of step file and the removed photo's journal. That journal has the
  // same text as the one still there, so the remaining file gives its size.
  EXPECT_EQ(r.freed, 10u + 10u + std::filesystem::file_size(open_photo / "journal.json"));
}

TEST(Prune, OverTheLimitChatsGoFirstOldestFirst) {
  TempDir dir;
  chat(dir, "new", NOW - 2 * DAY, 300);
  chat(dir, "old", NOW - 5 * DAY, 300);
  photo(dir, "P1", NOW - 10 * DAY, 300);
  const Listing listing = list(dir.path());
  ASSERT_EQ(listing.items.size(), 3u);
  // All three are younger than the age limit, so only the size can cause a removal. With J for the
  // journal text, the total is 900 + J and the first limit 600 + J.
  const std::uint64_t total = listing.items[0].size + listing.items[1].size + listing.items[2].size;
  Policy policy;
  // Exactly at the limit after the oldest chat goes: the loop stops there.
  policy.max_bytes = total - listing.items[1].size;
  const Plan plan = decide(listing, {}, NOW, policy);
  ASSERT_EQ(plan.removals.size(), 1u);
  EXPECT_EQ(plan.removals[0].item.path.filename(), "old");
  EXPECT_EQ(plan.removals[0].why, Why::OverLimit);
  // Removing one chat of 300 bytes leaves exactly the limit, and being equal to it is not over it.
  EXPECT_EQ(plan.left, policy.max_bytes);
  // decide only plans and deletes nothing, so the same listing can be used again with a limit that
  // nothing can meet.
  policy.max_bytes = 100;
  const Plan more = decide(listing, {}, NOW, policy);
  ASSERT_EQ(more.removals.size(), 3u);
  EXPECT_EQ(more.removals[1].item.path.filename(), "new");
  // The photo is older than both chats and still goes last: under size pressure the chats are used
  // up before an undo journal is touched.
  EXPECT_EQ(more.removals[2].item.kind, Kind::Journal);
}

TEST(Prune, StrayAndTemporaryFilesAfterTheGrace) {
  TempDir dir;
  const auto p = photo(dir, "P1", NOW - 1 * DAY);
  write_file(p / "0002-after.json", "{}");
  // Two hours is past the grace and 30 minutes is within it. A file just written may belong to a
  // step whose journal is not saved yet, so it is left alone.
  set_time(p / "0002-after.json", NOW - 2h);
  write_file(p / "0003-after.json", "{}");
  set_time(p / "0003-after.json", NOW - 30min);
  write_file(p / ".journal.json.123.456.7.tmp", "x");
  set_time(p / ".journal.json.123.456.7.tmp", NOW - 2h);
  // A journal that cannot be read protects every step file.
  const auto q = photo(dir, "P2", NOW - 1 * DAY);
  // Without a readable list there is no way to tell a stray from a step file, so even the file
  // from five days ago has to stay.
  write_file(q / "journal.json", "damaged");
  write_file(q / "0009-after.json", "{}");
  set_time(q / "0009-after.json", NOW - 5 * DAY);
  const PruneReport r = prune(dir.path(), {}, NOW);
  // Counts 0002-after.json and the temporary file. 0001-before.json is a day old but named by the
  // journal, so its age does not matter.
  EXPECT_EQ(r.unnamed, 2u) << r.display();
  EXPECT_FALSE(fs::exists(p / "0002-after.json"));
  EXPECT_FALSE(fs::exists(p / ".journal.json.123.456.7.tmp"));
  EXPECT_TRUE(fs::exists(p / "0003-after.json"));
  EXPECT_TRUE(fs::exists(p / "0001-before.json"));
  EXPECT_TRUE(fs::exists(q / "0009-after.json"));
}

TEST(Prune, LeftoversHiddenFoldersMissingAndUnreadable) {
  TempDir dir;
  // The ".deleting-" prefix marks a folder whose removal was begun; it is finished without looking
  // at its age. Other hidden folders are neither chats nor leftovers, however old.
  fs::create_directories(dir / "sessions" / ".deleting-a" / "x");
  fs::create_directories(dir / "sessions" / ".hidden");
  set_time(dir / "sessions" / ".hidden", NOW - 500 * DAY);
  const PruneReport r = prune(dir.path(), {}, NOW);
  EXPECT_EQ(r.leftovers, 1u);
  EXPECT_TRUE(r.failures.empty());
  EXPECT_FALSE(fs::exists(dir / "sessions" / ".deleting-a"));
  EXPECT_TRUE(fs::exists(dir / "sessions" / ".hidden"));
  // "photos" as a file cannot be read as a folder.
  write_file(dir / "photos", "");
  const PruneReport bad = prune(dir.path(), {}, NOW);
  // A folder that cannot be read becomes one failure line in the report, and the run goes on.
  ASSERT_EQ(bad.failures.size(), 1u);
  EXPECT_TRUE(bad.failures[0].starts_with("read " + (dir / "photos").string() + ": ")) << bad.failures[0];
  // A data folder that does not exist is no failure: there is simply nothing to remove.
  EXPECT_EQ(prune(dir / "missing", {}, NOW).display(), "removed nothing, 0.0 MB freed, 0.0 MB left");
}

TEST(Prune, LinksAreNeitherItemsNorFollowed) {
  TempDir dir;
  TempDir outside;
  write_file(outside / "precious", std::string(100, 'x'));
  // The outside folder and its file are old enough to be pruned, so only the treatment of links
  // keeps them.
  set_time(outside / "precious", NOW - 500 * DAY);
  set_time(outside.path(), NOW - 500 * DAY);
  fs::create_directories(dir / "sessions");
  fs::create_directory_symlink(outside.path(), dir / "sessions" / "linked");
  const auto c = chat(dir, "old", NOW - 200 * DAY);
  // A link inside a folder that is really removed: the link must go with the chat while its target
  // stays.
  fs::create_directory_symlink(outside.path(), c / "inner");
  const Listing listing = list(dir.path());
  // The chat "old" is the single item; the link beside it is not listed even though it leads to a
  // folder.
  ASSERT_EQ(listing.items.size(), 1u);
  const PruneReport r = prune(dir.path(), {}, NOW);
  EXPECT_EQ(r.chats, 1u);
  EXPECT_TRUE(fs::exists(outside / "precious"));
  EXPECT_TRUE(fs::is_symlink(dir / "sessions" / "linked"));
}

TEST(Prune, SecondPruneIsSkippedWhileTheLockIsHeld) {
  TempDir dir;
  chat(dir, "old", NOW - 200 * DAY);
  const int fd = ::open((dir / "prune.lock").c_str(), O_RDWR | O_CREAT, 0666);
  ASSERT_GE(fd, 0);
  // flock locks belong to the open file description, so this descriptor blocks the one that prune
  // opens even within the same process.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const PruneReport r = prune(dir.path(), {}, NOW);
  EXPECT_EQ(r.display(), "skipped: another prune holds the lock");
  EXPECT_TRUE(fs::exists(dir / "sessions" / "old"));
  ::close(fd);
  // Closing the descriptor drops the lock. The same chat is now removed, so the skipped run had
  // left it for a later one.
  EXPECT_EQ(prune(dir.path(), {}, NOW).chats, 1u);
}

TEST(PruneReport, Display) {
  PruneReport r;
  r.chats = 1;
  r.journals = 2;
  // 1,572,864 divided by 1,048,576 is 1.5, so a MB here is 1024 times 1024 bytes.
  r.freed = 1'572'864;
  r.left = 0;
  EXPECT_EQ(r.display(), "removed 1 chat and 2 undo journals, 1.5 MB freed, 0.0 MB left");
  r.unnamed = 3;
  r.leftovers = 1;
  r.failures = {"remove a: b", "remove c: d"};
  // Kinds with a count of zero are left out, as in the first text. The last kind is joined with
  // "and", one is singular, and failures follow after a semicolon.
  EXPECT_EQ(r.display(),
            "removed 1 chat, 2 undo journals, 3 unnamed dump files and 1 leftover folder, 1.5 MB freed, 0.0 MB left; "
            "could not: remove a: b; remove c: d");
}

}  // namespace
