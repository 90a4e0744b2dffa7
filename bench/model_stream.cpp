// A 50 MB streamed answer through the event parser, event reading and the
// accumulator, beside its floors: a bare memchr line split of the same bytes,
// and that split plus growing one text by the same 2 KB pieces (the answer's
// text has to be built whatever the parser does; on some machines first
// touches of fresh memory make that the larger part).
#include <benchmark/benchmark.h>

#include <cstring>

#include <fmt/format.h>

#include "anthropic/stream.hpp"

namespace {

using namespace anthropic;

constexpr std::size_t answer_size = 50u << 20;
constexpr std::size_t chunk_size = 16u << 10;  // what an HTTP client hands over at a time
constexpr std::size_t piece_size = 2048;       // text per delta

// Builds one complete message in the order the accumulator is fed it: message start, a text block
// filling the first nine tenths, a tool call filling the rest, then the closing events. Each event
// ends with a blank line.
std::string synthetic_answer() {
  std::string out;
  // The spare 1 MiB takes the last delta's overshoot and the closing events without another
  // allocation.
  out.reserve(answer_size + (1u << 20));
  out += "event: message_start\ndata: {\"type\":\"message_start\",\"message\":{\"id\":\"msg_b\",\"type\":\"message\","
         "\"role\":\"assistant\",\"model\":\"claude-sonnet-5-5\",\"content\":[],\"usage\":{\"input_tokens\":9,"
         "\"output_tokens\":1}}}\n\n";
  out += "event: content_block_start\ndata: {\"type\":\"content_block_start\",\"index\":0,\"content_block\":"
         "{\"type\":\"text\",\"text\":\"\"}}\n\n";
  // Mixes JSON escapes with raw UTF-8, so that reading a delta needs both decoding and plain
  // copying.
  const std::string sentence = "Lift the shadows a touch, caf\\u00e9 light \\\"warm\\\" \xc3\xa9t\xc3\xa9; ";
  // Only whole sentences are added, so no escape is cut in half. A sentence is 58 bytes, so 35 of
  // them give a piece of 2,030 bytes, just under the limit.
  std::string piece;
  while (piece.size() + sentence.size() <= piece_size) piece += sentence;
  for (int i = 0; out.size() < answer_size * 9 / 10; ++i) {
    out += "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":0,\"delta\":"
           "{\"type\":\"text_delta\",\"text\":\"";
    out += piece;
    out += "\"}}\n\n";
    // A ping follows the first delta and every 64th after it, so events without any text are mixed
    // in with the deltas.
    if (i % 64 == 0) out += "event: ping\ndata: {\"type\": \"ping\"}\n\n";
  }
  out += "event: content_block_stop\ndata: {\"type\":\"content_block_stop\",\"index\":0}\n\n";
  out += "event: content_block_start\ndata: {\"type\":\"content_block_start\",\"index\":1,\"content_block\":"
         "{\"type\":\"tool_use\",\"id\":\"t\",\"name\":\"apply\",\"input\":{}}}\n\n";
  // Opens an object and an array that only the last delta of this block closes; the fragments are
  // valid JSON only when joined in order.
  out += "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":1,\"delta\":"
         "{\"type\":\"input_json_delta\",\"partial_json\":\"{\\\"values\\\": [\"}}\n\n";
  for (int i = 0; out.size() < answer_size; ++i) {
    out += "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":1,\"delta\":"
           "{\"type\":\"input_json_delta\",\"partial_json\":\"";
    // Every number but the very first brings its own comma, so the list also joins up across
    // deltas: one ends in 199 and the next begins with ",200". Values start again at 0 after 999.
    for (int k = 0; k < 200; ++k) out += fmt::format("{}{}", i + k == 0 ? "" : ",", (i * 200 + k) % 1000);
    out += "\"}}\n\n";
  }
  out += "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":1,\"delta\":"
         "{\"type\":\"input_json_delta\",\"partial_json\":\"]}\"}}\n\n";
  out += "event: content_block_stop\ndata: {\"type\":\"content_block_stop\",\"index\":1}\n\n";
  out += "event: message_delta\ndata: {\"type\":\"message_delta\",\"delta\":{\"stop_reason\":\"tool_use\"},"
         "\"usage\":{\"output_tokens\":123456}}\n\n";
  out += "event: message_stop\ndata: {\"type\":\"message_stop\"}\n\n";
  return out;
}

// Each benchmark fetches this before its loop, so building the text is not timed.
const std::string& answer() {
  static const std::string a = synthetic_answer();
  return a;
}

void parser_and_accumulator(benchmark::State& state) {
  const std::string& bytes = answer();
  for (auto _ : state) {
    // A fresh parser and accumulator for each iteration, as one accumulator holds one message and
    // `finish` consumes it.
    sse::SseParser parser;
    stream::Accumulator acc;
    std::vector<sse::SseEvent> events;
    for (std::size_t pos = 0; pos < bytes.size(); pos += chunk_size) {
      // Clearing keeps the vector's memory for the next chunk and makes sure no event is applied
      // twice.
      events.clear();
      // Chunk ends fall anywhere, often inside an event, so the parser has to carry the unfinished
      // part over to the next push. `substr` shortens the last chunk to what is left.
      parser.push_into(std::string_view(bytes).substr(pos, chunk_size), events);
      for (const auto& e : events) {
        auto event = stream::StreamEvent::from_json(e.data);
        // An event that could not be read is never passed to `apply`; either failure marks the
        // benchmark as failed.
        if (!event || !acc.apply(*event)) state.SkipWithError("the synthetic answer failed");
      }
    }
    auto done = std::move(acc).finish();
    if (!done) state.SkipWithError("the synthetic answer did not finish");
    benchmark::DoNotOptimize(done);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The event parser alone, to show where the time goes.
void parser_only(benchmark::State& state) {
  const std::string& bytes = answer();
  for (auto _ : state) {
    sse::SseParser parser;
    std::vector<sse::SseEvent> events;
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < bytes.size(); pos += chunk_size) {
      events.clear();
      parser.push_into(std::string_view(bytes).substr(pos, chunk_size), events);
      // Counting the events gives the loop a result that depends on the parser's work, without
      // reading any event's JSON.
      count += events.size();
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The floor: find every line end of the same bytes, chunk by chunk.
void floor_memchr_lines(benchmark::State& state) {
  const std::string& bytes = answer();
  for (auto _ : state) {
    std::size_t lines = 0;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    // Searches the whole answer as one range, with no 16 KB steps. Each search starts just past
    // the last line end, so blank lines count too; at the end the length is zero and `memchr`
    // returns null.
    while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
      ++lines;
      p = static_cast<const char*>(lf) + 1;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The second floor: the line split plus appending every delta's piece of text.
void floor_lines_and_text(benchmark::State& state) {
  const std::string& bytes = answer();
  constexpr std::string_view marker = "\"text\":\"";
  for (auto _ : state) {
    // Starts empty each time, so the cost of growing the text is part of what is measured.
    std::string text;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
      const std::string_view line(p, static_cast<const char*>(lf) - p);
      // Picks out the text deltas by length alone: their lines are 2,116 bytes, while the tool
      // deltas with 200 short numbers stay well below 2,048. The marker is therefore searched for
      // only in lines that have it.
      if (line.size() > piece_size) {
        const auto from = line.find(marker);
        // The bytes are copied as they stand, with escapes left undecoded, and the copy stops at
        // the end of the line if fewer than `piece_size` bytes remain.
        if (from != std::string_view::npos) text.append(line.substr(from + marker.size(), piece_size));
      }
      p = static_cast<const char*>(lf) + 1;
    }
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK(parser_and_accumulator)->Unit(benchmark::kMillisecond);
BENCHMARK(parser_only)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_memchr_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_lines_and_text)->Unit(benchmark::kMillisecond);
