// One long event line through the event parser in 7-byte pieces, beside two
// floors: the same bytes handed over in one piece, and the bare taking of the
// same pieces into one string (what any parser of a split line must do). A
// parser that searched its whole buffer on every piece would take time in the
// square of the line: the 4 MiB and 16 MiB runs show whether time grows with
// the length or its square.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "anthropic/sse.hpp"

namespace {

using anthropic::sse::SseEvent;
using anthropic::sse::SseParser;

constexpr std::size_t piece_size = 7;

std::string make_stream(std::size_t line_size) {
  std::string out = "event: content_block_delta\ndata: {\"text\":\"";
  const std::string_view words = "Lift the shadows a touch, caf\xc3\xa9 light; ";
  while (out.size() < line_size) out += words;
  out += "\"}\n\n";
  return out;
}

const std::string& stream(std::size_t line_size) {
  static const std::string small = make_stream(4u << 20), large = make_stream(16u << 20);
  return line_size == (4u << 20) ? small : large;
}

void run(benchmark::State& state, std::size_t piece) {
  const std::size_t line_size = static_cast<std::size_t>(state.range(0)) << 20;
  const std::string& bytes = stream(line_size);
  if (piece == 0) piece = bytes.size();
  for (auto _ : state) {
    SseParser parser;
    std::vector<SseEvent> events;
    for (std::size_t pos = 0; pos < bytes.size(); pos += piece)
      parser.push_into(std::string_view(bytes).substr(pos, piece), events);
    if (events.size() != 1 || events[0].data.size() + 40 < line_size) state.SkipWithError("the line was not read");
    benchmark::DoNotOptimize(events);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void pieces_of_7_bytes(benchmark::State& state) { run(state, piece_size); }

// The floor: the whole line in one piece.
void floor_one_piece(benchmark::State& state) { run(state, 0); }

// The floor of any split line: the same pieces appended to one string.
void floor_append_pieces(benchmark::State& state) {
  const std::string& bytes = stream(static_cast<std::size_t>(state.range(0)) << 20);
  for (auto _ : state) {
    std::string line;
    for (std::size_t pos = 0; pos < bytes.size(); pos += piece_size)
      line.append(std::string_view(bytes).substr(pos, piece_size));
    benchmark::DoNotOptimize(line);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK(pieces_of_7_bytes)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_one_piece)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_append_pieces)->Arg(16)->Unit(benchmark::kMillisecond);
