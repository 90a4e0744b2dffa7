// A writer killed at random moments: every reopening gives a prefix of what
// it was writing, and one more append leaves a file whose every line reads.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

#include <fmt/format.h>

#include "tandel_core/agent/log.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace tandel_core::agent::log;

// The writer's fixed sequence; every fourth entry is a message naming a new image.
void write_forever(const fs::path& data, int ready) {
  auto log = SessionLog::create(data, 1);
  if (!log) _exit(2);
  for (std::uint32_t k = 0;; ++k) {
    if (k == 1) {
      char c = 1;
      (void)!::write(ready, &c, 1);
    }
    if (k % 4 == 0) {
      auto ref = log->add_image(std::vector<std::uint8_t>(512 + k % 7, static_cast<std::uint8_t>(k)), 8, 8, "x");
      Entry::Message m;
      m.content.push_back(std::move(ref));
      log->append(Entry{std::move(m)});
    } else {
      log->append(Entry{Entry::Note{std::string(40 + k % 13, 'a' + k % 26) + std::to_string(k)}});
    }
  }
}

std::string expected(std::uint32_t k) {
  if (k % 4 == 0) {
    Entry::Message m;
    m.content.push_back(image_ref(fmt::format("images/{:04}.jpg", k / 4 + 1), 8, 8, "x"));
    return Entry{std::move(m)}.to_json();
  }
  return Entry{Entry::Note{std::string(40 + k % 13, 'a' + k % 26) + std::to_string(k)}}.to_json();
}

// One killed writer's folder: a prefix of the sequence, images before their
// lines, and one more append leaves a file that reads whole.
void check_run(const fs::path& data, int run, int& nonempty) {
  std::error_code ec;
  fs::directory_iterator it(data / "sessions", ec);
  if (ec || it == fs::directory_iterator()) return;
  fs::path folder = it->path();
  if (!fs::exists(folder / "log.jsonl")) return;
  auto log = SessionLog::open(folder);
  ASSERT_TRUE(log) << run << ": " << log.error().display();
  const auto& entries = log->entries();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    ASSERT_EQ(entries[k].to_json(), expected(static_cast<std::uint32_t>(k))) << "run " << run << " entry " << k;
    if (k % 4 == 0) {
      auto file = fmt::format("images/{:04}.jpg", k / 4 + 1);
      ASSERT_TRUE(fs::exists(folder / file)) << file;  // an image is on disk before its line
    }
  }
  nonempty += !entries.empty();
  std::size_t n = entries.size();
  log->append(Entry{Entry::Note{"after the crash"}});
  ASSERT_FALSE(log->paused());
  auto again = SessionLog::open(folder);
  ASSERT_TRUE(again) << again.error().display();
  ASSERT_EQ(again->entries().size(), n + 1);
  auto text = tandel_testing::read_file(folder / "log.jsonl");
  ASSERT_TRUE(text.ends_with("{\"kind\":\"note\",\"text\":\"after the crash\"}\n"));
  fs::remove_all(data);
}

TEST(SessionStoreCrash, KilledWriterLeavesAPrefix) {
  tandel_testing::TempDir tmp;
  std::mt19937 random(20250301);
  using Clock = std::chrono::steady_clock;
  auto started = Clock::now();
  // A few writers run side by side, each killed at its own moment, so that on
  // a busy machine the kills do not queue behind one another's wake-ups.
  constexpr int at_once = 4;
  int runs = 0, nonempty = 0;
  while (runs < 200 && Clock::now() - started < std::chrono::seconds(18)) {
    struct Writer {
      pid_t pid = -1;
      int ready = -1;  // open until the writer has begun
      std::optional<Clock::time_point> kill_at;
      bool killed = false;
    };
    int batch = std::min(at_once, 200 - runs);
    std::vector<Writer> writers(static_cast<std::size_t>(batch));
    for (int i = 0; i < batch; ++i) {
      int ready[2];
      ASSERT_EQ(pipe(ready), 0);
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(ready[0]);
        write_forever(tmp / std::to_string(runs + i), ready[1]);
      }
      ::close(ready[1]);
      writers[static_cast<std::size_t>(i)].pid = child;
      writers[static_cast<std::size_t>(i)].ready = ready[0];
    }
    // Each is killed at a random moment once it has begun writing.
    for (;;) {
      auto now = Clock::now();
      std::optional<Clock::time_point> next;
      std::vector<pollfd> waiting;
      bool all_killed = true;
      for (auto& w : writers) {
        if (w.kill_at && !w.killed && *w.kill_at <= now) {
          kill(w.pid, SIGKILL);
          w.killed = true;
        }
        all_killed = all_killed && w.killed;
        if (w.kill_at && !w.killed && (!next || *w.kill_at < *next)) next = w.kill_at;
        if (w.ready >= 0) waiting.push_back({w.ready, POLLIN, 0});
      }
      if (all_killed) break;
      timespec wait{};
      if (next) {
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(*next - now).count();
        wait.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        wait.tv_nsec = static_cast<long>(ns % 1'000'000'000);
      }
      ::ppoll(waiting.data(), waiting.size(), next ? &wait : nullptr, nullptr);
      for (const auto& p : waiting) {
        if (p.revents == 0) continue;
        auto w = std::find_if(writers.begin(), writers.end(), [&](const Writer& x) { return x.ready == p.fd; });
        char c = 0;
        (void)!::read(w->ready, &c, 1);
        ::close(w->ready);
        w->ready = -1;
        w->kill_at = Clock::now() + std::chrono::microseconds(random() % 3000);
      }
    }
    for (const auto& w : writers) {
      int status = 0;
      waitpid(w.pid, &status, 0);
    }
    for (int i = 0; i < batch; ++i) {
      check_run(tmp / std::to_string(runs + i), runs + i, nonempty);
      if (HasFatalFailure()) return;
    }
    runs += batch;
  }
  RecordProperty("runs", runs);
  std::printf("%d runs, %d with entries\n", runs, nonempty);
  EXPECT_GE(runs, 50);
  EXPECT_GT(nonempty, runs / 4);
}

}  // namespace
