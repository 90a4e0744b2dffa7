// Faults from outside: a writer killed in the middle of a batch, and a full disk.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "helpers.hpp"
#include "tandel_search/store/index.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_search::store {
namespace {

namespace fs = std::filesystem;
using tandel_search::testing::photo;
using tandel_search::testing::query_text;

// Each photo has two keywords, one of 50 shared ones and "all", so n photos make 2n rows in the
// keyword link table. The crash test counts on that.
std::vector<scan::ScannedPhoto> big_batch(int n) {
  std::vector<scan::ScannedPhoto> batch;
  for (int i = 1; i <= n; ++i) {
    auto p = photo(i);
    p.keywords = {"k" + std::to_string(i % 50), "all"};
    p.camera = "Camera";
    p.captured = "2020-01-01T00:00:00";
    batch.push_back(std::move(p));
  }
  return batch;
}

// Runs the batch in a child and kills it `delay` after it began; whether the
// child finished first.
bool kill_inside_batch(const fs::path& support, std::chrono::milliseconds delay) {
  // The pipe carries 's' just before the batch starts and 'd' once it has returned.
  int to_parent[2];
  if (pipe(to_parent) != 0) return true;
  pid_t pid = fork();
  if (pid == 0) {
    close(to_parent[0]);
    // The child opens the index itself, because a SQLite connection must not be carried across a
    // fork.
    auto opened = Index::open_at(support, "cat", 1);
    // `_exit` skips the exit handlers and buffered output that the child inherited from the test
    // process.
    if (!opened) _exit(2);
    // The batch is built before 's' is sent, so the parent's delay is spent on the write and not
    // on the preparation.
    auto batch = big_batch(10000);
    char started = 's';
    if (write(to_parent[1], &started, 1) != 1) _exit(3);
    (void)opened->index.upsert_photos(batch);
    char done = 'd';
    if (write(to_parent[1], &done, 1) != 1) _exit(4);
    // Waiting here keeps the index open until the kill, so even a finished batch is never followed
    // by an orderly close.
    pause();
    _exit(0);
  }
  // The parent must drop its own write end, or the reading loop below would never see the end of
  // the pipe and would hang.
  close(to_parent[1]);
  char c = 0;
  EXPECT_EQ(read(to_parent[0], &c, 1), 1);
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  int status = 0;
  // Waiting for the child makes sure it is gone, along with its file locks, before the caller
  // opens the index again.
  waitpid(pid, &status, 0);
  // A second byte means the batch had finished before the kill.
  bool finished = false;
  // Bytes sent before the kill stay in the pipe, so a 'd' can still be read after the child's
  // death.
  for (;;) {
    ssize_t n = read(to_parent[0], &c, 1);
    if (n != 1) break;
    if (c == 'd') finished = true;
  }
  close(to_parent[0]);
  return finished;
}

TEST(Crashes, AWriterKilledInsideABatchLeavesAllOrNothing) {
  int killed_inside = 0;
  // How long a batch takes depends on the machine, so the delays are spread widely; at least one
  // has to land inside it.
  for (int delay_ms : {5, 30, 100, 300, 800}) {
    SCOPED_TRACE(delay_ms);
    tandel_testing::TempDir dir;
    bool finished = kill_inside_batch(dir.path(), std::chrono::milliseconds(delay_ms));
    if (!finished) ++killed_inside;

    auto opened = Index::open_at(dir.path(), "cat", 2);
    ASSERT_TRUE(opened.has_value()) << opened.error().display();
    EXPECT_FALSE(opened->set_aside.has_value());
    EXPECT_EQ(query_text(opened->index.conn, "PRAGMA quick_check"), "ok");
    auto count = opened->index.photo_count().value();
    // All 10000 may be there even when `finished` is false, if the kill fell between the commit
    // and the 'd'. A number in between would mean a batch was stored in part.
    EXPECT_TRUE(count == 0 || count == 10000) << count;
    if (finished) EXPECT_EQ(count, 10000u);
    auto keywords = tandel_search::testing::query_int(opened->index.conn, "SELECT COUNT(*) FROM photo_keyword");
    EXPECT_EQ(keywords, static_cast<std::int64_t>(count * 2));
  }
  EXPECT_GT(killed_inside, 0) << "every batch finished before its kill";
}

// A small tmpfs of our own; only root may mount one.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& where) : where_(where) {
    fs::create_directories(where_);
    // Without root the mount is not even tried, and `mounted_` then stays false.
    mounted_ = geteuid() == 0 && mount("tmpfs", where_.c_str(), "tmpfs", 0, "size=400k") == 0;
  }
  ~SmallDisk() {
    // MNT_DETACH lets the unmount go through even while a file on the disk is still open.
    if (mounted_) umount2(where_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

 private:
  fs::path where_;
  bool mounted_ = false;
};

TEST(Crashes, AFullDiskIsDiskFullAndNothingHalfWritten) {
  tandel_testing::TempDir dir;
  // Declared after `dir`, the disk is destroyed first and so unmounted before the temporary folder
  // is cleaned up.
  SmallDisk disk(dir / "disk");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  auto support = dir / "disk";
  auto opened = Index::open_at(support, "cat", 1);
  ASSERT_TRUE(opened.has_value()) << opened.error().display();
  auto& index = opened->index;

  std::uint64_t stored = 0;
  std::optional<StoreError> failure;
  for (int round = 0; round < 1000 && !failure; ++round) {
    std::vector<scan::ScannedPhoto> batch;
    for (int i = 0; i < 100; ++i) {
      // Ids never repeat between rounds: round 0 uses 1 to 100, round 1 uses 101 to 200. Every
      // accepted batch therefore adds exactly 100 to the photo count.
      auto p = photo(round * 100 + i + 1);
      p.keywords = {std::string(200, static_cast<char>('a' + i % 26)) + std::to_string(round)};
      // The long text fills the disk quickly: this field alone brings 30,000 characters a round
      // against a disk of 400k.
      p.file_format = std::string(300, 'f');
      batch.push_back(std::move(p));
    }
    auto r = index.upsert_photos(batch);
    if (r) stored += batch.size();
    else failure = r.error();
  }
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind, StoreError::DiskFull) << failure->display();
  EXPECT_EQ(failure->display(), "the disk is full");
  // The failed batch must leave no photo behind, so the count equals that of the accepted batches.
  EXPECT_EQ(index.photo_count(), stored);

  // The small file goes through the atomic write and fails the same way, leaving no part behind.
  auto path = index.set_last_path(std::string(100000, 'p'));
  ASSERT_FALSE(path.has_value());
  EXPECT_EQ(path.error().kind, StoreError::DiskFull);
  EXPECT_FALSE(fs::exists(support / "search" / "cat" / "catalog.json"));
  for (const auto& e : fs::directory_iterator(support / "search" / "cat"))
    EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
  index.conn.close();

  // The disk is still full, so opening and checking the index has to work without new space.
  auto again = Index::open_read_only(support, "cat");
  ASSERT_TRUE(again.has_value()) << again.error().display();
  EXPECT_EQ(query_text(again->conn, "PRAGMA quick_check"), "ok");
  EXPECT_EQ(again->photo_count(), stored);
}

}  // namespace
}  // namespace tandel_search::store
