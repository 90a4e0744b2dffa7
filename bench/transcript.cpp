// The chat transcript beside its floors: the suggested-replies filter over a
// 50 MB answer in 2 KB chunks against appending the same chunks to one string,
// and the rows of a 10,000-line chat rebuilt from its open log against opening
// that log.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tandel_core/agent/log.hpp"
#include "tandel_core/agent/replies.hpp"
#include "tandel_core/agent/transcript.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace tandel_core::agent;

// Builds its input once, in memory or in a temporary folder, and times only the loop over it.
// answer_chunks() feeds both filter benchmarks the same chunks, so their difference is what
// ReplyFilter::push adds to plain appending. chat_text() writes a synthetic log that ChatFolder
// puts on disk; one log benchmark opens it ahead of its loop and times from_log, the other times
// the open itself.
constexpr std::size_t answer_bytes = 50u << 20;
constexpr std::size_t chunk_bytes = 2048;

// Prose with the odd "<", line breaks and trailing blanks at chunk ends.
const std::vector<std::string>& answer_chunks() {
  // Built on the first call and then kept, so a call before the loop leaves only the pushing or
  // appending in the measured time.
  static const std::vector<std::string> chunks = [] {
    // The sentence is 73 bytes and 2048 = 28 * 73 + 4, so each chunk starts 4 bytes further into
    // it than the one before. Over the whole answer the chunk ends therefore fall at every place
    // in it, the "<" and the line break too.
    const std::string sentence = "The sky is a touch deeper now and the skin tones < warmer; ask for more.\n";
    std::string all;
    while (all.size() < answer_bytes) all += sentence;
    std::vector<std::string> out;
    // Whole sentences overshoot 50 MiB by 19 bytes, and substr() cuts the last chunk short: 25,600
    // full chunks and one of 19 bytes.
    for (std::size_t at = 0; at < all.size(); at += chunk_bytes) out.push_back(all.substr(at, chunk_bytes));
    return out;
  }();
  return chunks;
}

void BM_FilterPush50MB(benchmark::State& state) {
  const auto& chunks = answer_chunks();
  for (auto _ : state) {
    // A new filter and an empty string each pass, so neither text nor capacity from the last
    // answer carries over into the time.
    replies::ReplyFilter filter;
    std::string shown;
    for (const auto& p : chunks) shown += filter.push(p);
    benchmark::DoNotOptimize(shown.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(answer_bytes));
}
BENCHMARK(BM_FilterPush50MB)->Unit(benchmark::kMillisecond);

void BM_FilterPush50MBFloor(benchmark::State& state) {
  const auto& chunks = answer_chunks();
  for (auto _ : state) {
    std::string shown;
    for (const auto& p : chunks) shown += p;
    benchmark::DoNotOptimize(shown.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(answer_bytes));
}
BENCHMARK(BM_FilterPush50MBFloor)->Unit(benchmark::kMillisecond);

// A chat's turns: the message, a tool call, its result with a step record, the
// answer with suggestions, the turn's end; calls and notes between.
std::string chat_text(int lines) {
  std::string text =
      R"({"kind":"session","version":1,"id":"x","started":"s","model":"m","effort":null,"photo":{"photoId":1,"uuid":"U"}})"
      "\n";
  // Starts at 1 because the session line is already the first, so 10,000 lines means 9,999 records
  // here. The remainder picks the kind in a cycle of seven: i = 7 is the user's message, 8 the
  // call, 9 the tool use, and 13 ends the turn.
  for (int i = 1; i < lines; ++i) {
    std::string n = std::to_string(i);
    switch (i % 7) {
      case 0:
        text += R"({"kind":"message","role":"user","turn_start":true,"content":[{"type":"text","text":"Context.\nThe photographer says:\nMake the sky a little deeper, please )" +
                n + R"("},{"type":"image_ref","file":"images/0001.jpg","height":480,"media_type":"image/jpeg","note":"with your message","width":640}]})";
        break;
      case 1:
        text += R"({"kind":"call","n":1,"model":"m","usage":{"input_tokens":1200,"output_tokens":300},"stop_reason":"tool_use","elapsed_ms":2300,"first_text_ms":400,"request_id":"req_1","cost":0.0123})";
        break;
      case 2:
        text += R"({"kind":"message","role":"assistant","content":[{"type":"text","text":"Deepening the sky."},{"type":"tool_use","id":"toolu_)" +
                n + R"(","name":"apply","input":{"settings":{"Exposure2012":0.3}}}]})";
        break;
      case 3:
        text += R"({"kind":"message","role":"user","content":[{"type":"tool_result","tool_use_id":"toolu_)" + n +
                R"(","content":"Applied."}],"steps":[{"id":"toolu_)" + n +
                R"(","shown":[{"line":{"kind":"applied","name":"Sky","changes":["Exposure +0.30"]}}]}]})";
        break;
      case 4:
        text += R"({"kind":"shown","text":"You changed the photo in Lightroom since this edit.","note":{"kind":"hand_edit"}})";
        break;
      case 5:
        text += R"({"kind":"message","role":"assistant","content":[{"type":"text","text":"The sky is deeper now.\n\n<suggested_replies>\n- Warmer\n- Crop it\n</suggested_replies>"}]})";
        break;
      default:
        text += R"({"kind":"turn_end","outcome":"answered","calls":3,"elapsed_ms":9000,"cost":0.05})";
    }
    text += "\n";
  }
  return text;
}

struct ChatFolder {
  ChatFolder() {
    fs::create_directories(tmp / "images");
    tandel_testing::write_file(tmp / "log.jsonl", chat_text(10'000));
  }
  tandel_testing::TempDir tmp;
};

void BM_FromLog10K(benchmark::State& state) {
  ChatFolder chat;
  // Opened ahead of the loop, so its cost stays out of the rows' time; each pass reads entries()
  // from the same open log.
  auto opened = log::SessionLog::open(chat.tmp.path());
  if (!opened) return state.SkipWithError("log not opened");
  std::optional<fs::path> folder = chat.tmp.path();
  for (auto _ : state) {
    auto rows = transcript::from_log(opened->entries(), folder);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_FromLog10K)->Unit(benchmark::kMillisecond);

void BM_FromLog10KFloor(benchmark::State& state) {
  ChatFolder chat;
  for (auto _ : state) {
    auto opened = log::SessionLog::open(chat.tmp.path());
    benchmark::DoNotOptimize(opened);
  }
}
BENCHMARK(BM_FromLog10KFloor)->Unit(benchmark::kMillisecond);

}  // namespace
