/*
 * Exercises atomic file writes, temporary file names, disk-full detection and folder locks against
 * real temporary folders. The write tests check the target's content and, where leftovers matter,
 * the whole folder listing, so a stray temporary file fails them. One test pins the time used in
 * temporary names, which is state shared by the whole process and has to be released again. The
 * lock tests tell a held lock from a busy one by the variant returned, and use elapsed time and a
 * forked child to show that contention waits and that release is noticed.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "tandel_reports/files.hpp"
#include "tandel_reports/lock.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace fs = std::filesystem;
namespace files = tandel_reports::files;
namespace lock = tandel_reports::lock;
using tandel_base::IoError;
using tandel_base::IoKind;
using tandel_testing::read_file;
using tandel_testing::TempDir;

namespace {
// Directory iteration has no defined order, so the names are sorted before they are compared. Dot
// files are listed too, which is what makes a leftover temporary file visible.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

TEST(WriteAtomic, LeavesExactlyTheTarget) {
  TempDir tmp;
  fs::create_directory(tmp / "a");
  ASSERT_TRUE(files::write_atomic(tmp / "a" / "b.json", "{}"));
  EXPECT_EQ(read_file(tmp / "a" / "b.json"), "{}");
  // Comparing the whole listing proves that the temporary file is gone, which checking the target
  // alone would not.
  EXPECT_EQ(names_in(tmp / "a"), std::vector<std::string>{"b.json"});
  // Replacing, and empty content.
  ASSERT_TRUE(files::write_atomic(tmp / "a" / "b.json", ""));
  EXPECT_TRUE(fs::exists(tmp / "a" / "b.json"));
  EXPECT_EQ(fs::file_size(tmp / "a" / "b.json"), 0u);
  EXPECT_EQ(names_in(tmp / "a"), std::vector<std::string>{"b.json"});
}

TEST(WriteAtomic, BareNameGoesThroughTheCurrentFolder) {
  TempDir tmp;
  const auto before = fs::current_path();
  // A bare name has an empty parent path, so the write must fall back to the working directory.
  // That is process-wide state: it is put back before the first assertion, because a failing
  // ASSERT returns at once and would leave later tests in a deleted folder.
  fs::current_path(tmp.path());
  const auto r = files::write_atomic("bare.txt", "x");
  fs::current_path(before);
  ASSERT_TRUE(r);
  EXPECT_EQ(read_file(tmp / "bare.txt"), "x");
}

TEST(WriteAtomic, MissingFolderIsNotFoundAndCreatesNothing) {
  TempDir tmp;
  auto r = files::write_atomic(tmp / "nope" / "x.json", "{}");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, IoKind::not_found);
  EXPECT_FALSE(fs::exists(tmp / "nope"));
}

TEST(WriteAtomic, SixteenTakenNamesFailAndLeaveTheTarget) {
  TempDir tmp;
  ASSERT_TRUE(files::write_atomic(tmp / "t.json", "old"));
  // With the time pinned, a temporary name depends only on the target, the pid and the counter.
  // The loop can then occupy the exact names the next write will try, counters next to next + 15.
  files::testing::fix_nanos(5000);
  const auto next = files::testing::peek_counter();
  for (std::uint64_t k = 0; k < 16; ++k)
    tandel_testing::write_file(tmp / files::temporary_name("t.json", ::getpid(), 5000, next + k), "");
  auto r = files::write_atomic(tmp / "t.json", "new");
  // Unpinned before the assertions, since an early return would leave the time fixed for every
  // later test in the process.
  files::testing::fix_nanos(std::nullopt);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text, "no free temporary name");
  EXPECT_EQ(r.error().kind, IoKind::already_exists);
  EXPECT_EQ(read_file(tmp / "t.json"), "old");
  // The 17th name was free: one more write succeeds.
  EXPECT_TRUE(files::write_atomic(tmp / "t.json", "new"));
}

TEST(WriteAtomic, SecretsAreCreatedPrivate) {
  TempDir tmp;
  ASSERT_TRUE(files::write_atomic(tmp / "server.json", "{\"token\":\"x\"}", 0600));
  struct stat st {};
  // The mode is read back with stat and masked to the permission bits, as st_mode also holds the
  // file type.
  ASSERT_EQ(::stat((tmp / "server.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(WriteAtomic, FullDiskFailsCleanly) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs";
  TempDir tmp;
  const auto mnt = tmp / "small";
  fs::create_directory(mnt);
  if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  ASSERT_TRUE(files::write_atomic(mnt / "keep.json", "old"));
  // 1 MiB against a 64 KiB filesystem: sixteen times too large, so the write must run out of space
  // while the small "old" file still fits.
  const std::string big(1 << 20, 'x');
  auto r = files::write_atomic(mnt / "keep.json", big);
  ASSERT_FALSE(r);
  EXPECT_TRUE(files::is_disk_full(r.error())) << r.error().text;
  EXPECT_EQ(read_file(mnt / "keep.json"), "old");
  EXPECT_EQ(names_in(mnt), std::vector<std::string>{"keep.json"});
  ::umount(mnt.c_str());
}

TEST(Files, TemporaryNames) {
  struct Case {
    std::string_view name;
    bool temporary;
  };
  // A temporary name is a dot, a non-empty target name, three dot-separated numbers and a
  // lower-case .tmp. "..1.2.3.tmp" fails on its empty target name and ".a.1..3.tmp" on its empty
  // middle number.
  const Case cases[] = {
      {".day.json.311.5000.7.tmp", true}, {".a.b.c.1.2.3.tmp", true}, {".tmp", false},
      {"x.1.2.3.tmp", false},             {".a.1.2.tmp", false},       {".a.1..3.tmp", false},
      {".a.1.2.3.TMP", false},            {"..1.2.3.tmp", false},      {".x.1.2.a.tmp", false},
      {".day.json.tmp", false},           {".a.1.2.3.tmpx", false},
  };
  for (const auto& c : cases) EXPECT_EQ(files::is_temporary(c.name), c.temporary) << c.name;
  EXPECT_EQ(files::temporary_name("day.json", 311, 5000, 7), ".day.json.311.5000.7.tmp");
}

TEST(Files, DiskFullByKindOrNumber) {
  EXPECT_TRUE(files::is_disk_full(IoError::from_errno(ENOSPC)));
  EXPECT_TRUE(files::is_disk_full(IoError::from_errno(EDQUOT)));
  EXPECT_TRUE(files::is_disk_full(IoError::make(IoKind::storage_full, "full")));
  EXPECT_FALSE(files::is_disk_full(IoError::from_errno(EACCES)));
  EXPECT_FALSE(files::is_disk_full(IoError::make(IoKind::other, "x")));
}

TEST(Lock, CreatesWaitsAndReleases) {
  TempDir tmp;
  // Neither q nor r exists yet, so taking the lock has to create the whole path.
  const auto folder = tmp / "q" / "r";
  auto first = lock::lock(folder);
  ASSERT_TRUE(first);
  ASSERT_TRUE(std::holds_alternative<lock::Held>(*first));
  EXPECT_TRUE(fs::exists(folder / ".lock"));

  const auto t0 = std::chrono::steady_clock::now();
  auto second = lock::lock(folder);  // the same process is excluded too
  const auto waited = std::chrono::steady_clock::now() - t0;
  ASSERT_TRUE(second);
  EXPECT_TRUE(std::holds_alternative<lock::Busy>(*second));
  // Busy may only be reported after waiting for the holder, here at least 240 ms.
  EXPECT_GE(waited, std::chrono::milliseconds(240));
  EXPECT_FALSE(lock::lock_existing(folder));

  // Replacing the variant's value destroys the Held object, and that destruction is what releases
  // the lock.
  first->emplace<lock::Busy>();  // drop the held lock
  const auto t1 = std::chrono::steady_clock::now();
  auto third = lock::lock(folder);
  ASSERT_TRUE(third);
  EXPECT_TRUE(std::holds_alternative<lock::Held>(*third));
  // A free lock must come back without the wait; 100 ms is well below the 240 ms seen under
  // contention.
  EXPECT_LT(std::chrono::steady_clock::now() - t1, std::chrono::milliseconds(100));
}

TEST(Lock, ExistingNeverCreates) {
  TempDir tmp;
  EXPECT_FALSE(lock::lock_existing(tmp / "missing"));
  EXPECT_FALSE(fs::exists(tmp / "missing"));
  EXPECT_TRUE(lock::lock_existing(tmp.path()));
}

TEST(Lock, TwoProcessesContend) {
  TempDir tmp;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The child takes the lock and reports through the pipe, so the parent never tries before the
  // lock is really held.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto held = lock::lock(tmp.path());
    // A failure is sent as 'n' so that the parent stops at its assertion instead of blocking on
    // the pipe.
    const char c = held && std::holds_alternative<lock::Held>(*held) ? 'y' : 'n';
    (void)::write(ready[1], &c, 1);
    // Holds the lock for longer than the parent's attempt is expected to wait; a shorter sleep
    // could let that attempt succeed.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ::_exit(0);  // releases the lock
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  auto busy = lock::lock(tmp.path());
  ASSERT_TRUE(busy);
  EXPECT_TRUE(std::holds_alternative<lock::Busy>(*busy));
  int status = 0;
  ::waitpid(child, &status, 0);
  // Taken only after waitpid, when the child has exited and its lock is certainly gone.
  auto free = lock::lock(tmp.path());
  ASSERT_TRUE(free);
  EXPECT_TRUE(std::holds_alternative<lock::Held>(*free));
  ::close(ready[0]);
  ::close(ready[1]);
}
