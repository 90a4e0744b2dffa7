// The wording the views ask for every frame (the status line while a call
// waits, the footer's credit forms) on a chat whose transcript holds 500
// items, beside copying that transcript (the floor). The wording must stay
// far below the copy: it never touches the transcript.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"

namespace {

namespace state = parvel_ui::state;
using tandel_core::agent::transcript::Item;

state::Instant frame_now = state::Instant{} + std::chrono::hours(1);

state::ChatState& frame_state() {
  static state::ChatState* s = [] {
    auto* made = new state::ChatState([] { return frame_now; });
    std::vector<Item> items;
    for (int i = 0; i < 500; ++i) {
      if (i % 2 == 0) {
        items.push_back(Item{Item::Photographer{fmt::format("Make the sky in photo {} a little less blue, please", i)}});
      } else {
        items.push_back(Item{Item::Reply{fmt::format(
            "I lowered the blue saturation by {} and warmed the white balance slightly so the sky reads calmer "
            "without changing the foreground.",
            i)}});
      }
    }
    made->session.transcript = tandel_core::agent::transcript::Transcript(std::move(items));
    made->busy = state::Busy{state::Busy::Turn{"Thinking…", false}};
    made->call_started = frame_now - std::chrono::seconds(42);
    made->account.status.kind = state::Account::SignedIn{"a@b.test", "Studio Mac"};
    state::Credits credits;
    credits.billing.word = tandel_protocol::Billing::Packs;
    credits.balance_micro_credits = 1'234'560'000;
    made->account.credits = credits;
    made->spent = 0.042;
    return made;
  }();
  return *s;
}

void transcript_copy(benchmark::State& bench) {
  const state::ChatState& s = frame_state();
  for (auto _ : bench) {
    auto copy = s.session.transcript;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(transcript_copy);

void status_at(benchmark::State& bench) {
  const state::ChatState& s = frame_state();
  for (auto _ : bench) {
    auto line = s.status_at(frame_now);
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(status_at);

void cost_words(benchmark::State& bench) {
  const state::ChatState& s = frame_state();
  for (auto _ : bench) {
    auto forms = s.cost_words();
    benchmark::DoNotOptimize(forms);
  }
}
BENCHMARK(cost_words);

}  // namespace
