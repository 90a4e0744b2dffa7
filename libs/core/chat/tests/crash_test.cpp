// A writer killed at random moments: every reopening gives a prefix of what
// it was writing, and one more append leaves a file whose every line reads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <random>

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

TEST(SessionStoreCrash, KilledWriterLeavesAPrefix) {
  tandel_testing::TempDir tmp;
  std::mt19937 random(20250301);
  auto started = std::chrono::steady_clock::now();
  int runs = 0, nonempty = 0;
  for (; runs < 200; ++runs) {
    if (std::chrono::steady_clock::now() - started > std::chrono::seconds(18)) break;
    fs::path data = tmp / std::to_string(runs);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) write_forever(data, ready[1]);
    // Killed at a random moment once it has begun writing.
    char c = 0;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    usleep(random() % 3000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    std::error_code ec;
    fs::directory_iterator it(data / "sessions", ec);
    if (ec || it == fs::directory_iterator()) continue;
    fs::path folder = it->path();
    if (!fs::exists(folder / "log.jsonl")) continue;
    auto log = SessionLog::open(folder);
    ASSERT_TRUE(log) << runs << ": " << log.error().display();
    const auto& entries = log->entries();
    for (std::size_t k = 0; k < entries.size(); ++k) {
      ASSERT_EQ(entries[k].to_json(), expected(static_cast<std::uint32_t>(k))) << "run " << runs << " entry " << k;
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
  RecordProperty("runs", runs);
  std::printf("%d runs, %d with entries\n", runs, nonempty);
  EXPECT_GE(runs, 50);
  EXPECT_GT(nonempty, runs / 4);
}

}  // namespace
