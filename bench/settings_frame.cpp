// One headless frame of Settings › Photo search while search is on (a
// catalogue being indexed, photos waiting for credits, failed photos) beside
// an empty frame of the same harness (the floor). The page must add well
// under a millisecond to a frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/search_page.hpp"

namespace {

namespace state = parvel_ui::state;
namespace kit = parvel_ui::view::kit;
namespace gui = parvel_ui::gui;
using tandel_core::search::Activity;
using tandel_core::search::SearchStatus;
using tandel_search::store::PhotoState;

// The clock callback in settings_frame_state returns this one value, so the state's time stands
// still and no frame differs from the last because time passed.
state::Instant settings_frame_now = state::Instant{} + std::chrono::hours(1);

// Built on the first call and never deleted, so the reference stays good until the process ends.
state::ChatState& settings_frame_state() {
  static state::ChatState* s = [] {
    auto* made = new state::ChatState([] { return settings_frame_now; });
    made->account.status.kind = state::Account::SignedIn{"a@b.test", "Studio Mac"};
    state::Credits credits;
    credits.billing.word = tandel_protocol::Billing::Plans;
    credits.plan = "pro";
    credits.photo_search = true;
    // In millionths of a credit: 1,234,560,000 is 1,234.56 credits.
    credits.balance_micro_credits = 1'234'560'000;
    made->account.credits = credits;
    auto& search = made->search;
    search.available = true;
    search.settings.enabled = true;
    search.settings.paid_indexing = true;
    SearchStatus::On on;
    on.activity.kind = Activity::Indexing;
    on.indexed = 12'345;
    on.total = 40'000;
    search.snapshot.status.kind = on;
    search.snapshot.waiting = 1'500;
    auto& counts = search.snapshot.counts;
    // by_state is indexed by the enum's numeric value. States not set here keep the count they
    // were constructed with.
    counts.by_state[static_cast<std::size_t>(PhotoState::New)] = 20'000;
    counts.by_state[static_cast<std::size_t>(PhotoState::Prepared)] = 300;
    counts.by_state[static_cast<std::size_t>(PhotoState::Submitted)] = 120;
    counts.by_state[static_cast<std::size_t>(PhotoState::Failed)] = 7;
    counts.videos = 40;
    return made;
  }();
  return *s;
}

// Both benchmarks draw through this one harness, so they share its 420 by 760 size and differ only
// in the callback they pass.
kit::Headless& settings_frame_harness() {
  static kit::Headless* h = new kit::Headless(420, 760);
  return *h;
}

void empty_frame(benchmark::State& bench) {
  auto& h = settings_frame_harness();
  // The callback draws nothing, which leaves the harness's own cost per frame to subtract from the
  // page's time.
  for (auto _ : bench) h.frame([](gui::Ui&) {});
}
BENCHMARK(empty_frame)->Unit(benchmark::kMicrosecond);

void search_page_on_frame(benchmark::State& bench) {
  auto& h = settings_frame_harness();
  const state::ChatState& s = settings_frame_state();
  parvel_ui::view::Actions actions;
  const auto draw = [&](gui::Ui& ui) { parvel_ui::view::search::page(ui, s, actions); };
  for (int i = 0; i < 3; ++i) h.frame(draw);  // rows settle their control sizes
  for (auto _ : bench) {
    h.frame(draw);
    // Emptied after each frame so that actions cannot pile up over the iterations. The clearing is
    // timed too.
    actions.clear();
  }
}
BENCHMARK(search_page_on_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
