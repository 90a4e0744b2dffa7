// The session log beside its floors: appending a 4 KB message entry against a
// bare open, append-write and close of the same bytes (no flush in either);
// opening a 10,000-line log against the strict JSON parse of its lines; and
// finding the newest chat of a photo among 2,000 chat folders.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_core/agent/log.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
namespace json = tandel_base::json;
using namespace tandel_core::agent::log;
using anthropic::types::ContentBlock;

Entry message_4k(int i) {
  Entry::Message m;
  m.role = anthropic::types::Role::Assistant;
  m.content.push_back(
      ContentBlock::from_value(json::Value{{"type", "text"}, {"text", std::string(4000, 'a' + i % 26)}}));
  return Entry{std::move(m)};
}

void BM_Append4K(benchmark::State& state) {
  tandel_testing::TempDir tmp;
  auto log = *SessionLog::create(tmp.path(), 1);
  Entry e = message_4k(0);
  // The caller hands over an entry it made (the turn loop moves its message
  // in), so the copies are made outside the timing, a small batch at a time
  // (small enough to stay in cache, as a just-made entry would be).
  std::vector<Entry> made;
  std::size_t next = 0;
  for (auto _ : state) {
    if (next == made.size()) {
      state.PauseTiming();
      made.assign(64, e);
      next = 0;
      state.ResumeTiming();
    }
    log.append(std::move(made[next++]));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(e.to_json().size() + 1));
}
BENCHMARK(BM_Append4K);

void BM_Append4KFloor(benchmark::State& state) {
  tandel_testing::TempDir tmp;
  std::string line = message_4k(0).to_json() + "\n";
  auto path = tmp / "log.jsonl";
  for (auto _ : state) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    benchmark::DoNotOptimize(::write(fd, line.data(), line.size()));
    ::close(fd);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(BM_Append4KFloor);

// A realistic mix: short notes, calls, shown entries and messages.
std::string log_text(int lines) {
  std::string text =
      R"({"kind":"session","version":1,"id":"x","started":"s","model":"m","effort":null,"photo":{"photoId":1,"uuid":"U"}})"
      "\n";
  for (int i = 1; i < lines; ++i) {
    switch (i % 4) {
      case 0:
        text += R"({"kind":"message","role":"user","turn_start":true,"content":[{"type":"text","text":"Make the sky a little deeper, please, and warm the skin tones )" +
                std::to_string(i) + R"("},{"type":"image_ref","file":"images/0001.jpg","height":480,"media_type":"image/jpeg","note":"with your message","width":640}]})";
        break;
      case 1:
        text += R"({"kind":"call","n":1,"model":"m","usage":{"input_tokens":1200,"output_tokens":300},"stop_reason":"tool_use","elapsed_ms":2300,"first_text_ms":400,"request_id":"req_1","cost":0.0123})";
        break;
      case 2:
        text += R"({"kind":"shown","text":"You changed the photo in Lightroom since this edit, so its strength can’t be changed here.","note":{"kind":"hand_edit"}})";
        break;
      default:
        text += R"({"kind":"turn_end","outcome":"answered","calls":3,"elapsed_ms":9000,"cost":0.05})";
    }
    text += "\n";
  }
  return text;
}

void BM_Open10K(benchmark::State& state) {
  tandel_testing::TempDir tmp;
  fs::create_directories(tmp / "images");
  tandel_testing::write_file(tmp / "log.jsonl", log_text(10'000));
  for (auto _ : state) {
    auto log = SessionLog::open(tmp.path());
    benchmark::DoNotOptimize(log);
  }
}
BENCHMARK(BM_Open10K)->Unit(benchmark::kMillisecond);

void BM_Open10KFloor(benchmark::State& state) {
  tandel_testing::TempDir tmp;
  tandel_testing::write_file(tmp / "log.jsonl", log_text(10'000));
  for (auto _ : state) {
    auto text = tandel_testing::read_file(tmp / "log.jsonl");
    std::string_view all = text;
    std::size_t pos = 0;
    while (pos < all.size()) {
      auto nl = all.find('\n', pos);
      auto v = json::parse(all.substr(pos, nl - pos));
      benchmark::DoNotOptimize(v);
      pos = nl + 1;
    }
  }
}
BENCHMARK(BM_Open10KFloor)->Unit(benchmark::kMillisecond);

void BM_LatestFor2000(benchmark::State& state) {
  tandel_testing::TempDir tmp;
  for (int i = 0; i < 2000; ++i) {
    auto folder = tmp / "sessions" / fmt::format("2025{:06}T000000Z-{}", i, i);
    fs::create_directories(folder);
    // The match is the oldest chat, so every folder is read.
    auto uuid = i == 0 ? std::string("WANTED") : fmt::format("U{}", i);
    tandel_testing::write_file(folder / "log.jsonl",
                               R"({"kind":"session","version":1,"started":"s","model":"m","effort":null,"photo":{"photoId":1,"uuid":")" +
                                   uuid + "\"}}\n" + log_text(50));
  }
  for (auto _ : state) {
    auto found = SessionLog::latest_for(tmp.path(), "WANTED");
    if (!found) state.SkipWithError("not found");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_LatestFor2000)->Unit(benchmark::kMillisecond);

}  // namespace
