// scrub::scrub at 1 KB, 64 KB and 1 MB (it must stay linear), beside its floor:
// decoding the text to characters and encoding it back, which every pass needs.
#include <benchmark/benchmark.h>

#include "tandel_base/utf8.hpp"
#include "tandel_reports/scrub.hpp"

namespace {

// Repeats the sample until it reaches size, then cuts it to exactly that many bytes. The cut can
// fall inside a multi-byte character, so the result goes through sanitize and its length may
// differ slightly from size.
std::string text_of(std::size_t size) {
  const std::string piece =
      "thread 'agent' panicked at /Users/ann lee/src/core/editor.rs:120:5 while calling "
      "https://api.example.com/v1/x?token=abcdefghijkl&code=12345678 for ann@example.com, "
      "Bearer abcdefghijklmnop; home /home/ann/photos; caf\u00e9 \u65e5\u672c tndl_abcdef\n";
  std::string out;
  while (out.size() < size) out += piece;
  out.resize(size);
  return tandel_base::utf8::sanitize(out);
}

void scrub(benchmark::State& state) {
  const std::string text = text_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(tandel_reports::scrub::scrub(text));
  // Throughput counts the text's real length, while the complexity fit below uses the nominal
  // size.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(state.range(0));
}

void floor_decode_encode(benchmark::State& state) {
  const std::string text = text_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(tandel_base::utf8::encode(tandel_base::utf8::decode(text)));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

// The sizes grow 64-fold and then 16-fold. Complexity fits the times to a straight line and
// reports the error of that fit; a poor fit does not fail the run.
BENCHMARK(scrub)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20)->Complexity(benchmark::oN);
BENCHMARK(floor_decode_encode)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20);
