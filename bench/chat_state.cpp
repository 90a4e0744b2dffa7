// The chat state's per-event and per-frame work on a 500-item chat beside its
// floor, a copy of that transcript: applying one reply-text event, applying
// one thumbnail, and finding the rating row. Each must stay far below the copy,
// which is what an update that copied the transcript would cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "parvel_ui/state.hpp"

namespace {

using namespace parvel_ui::state;
using tandel_core::agent::lines::Caption;
using tandel_core::agent::lines::StepLine;
using tandel_core::agent::session::AgentEvent;
using Update = parvel_ui::worker::Update;

constexpr std::size_t chat_items = 500;

// Turns of ten rows: the message, steps, their pictures and the answer.
std::vector<Item> bench_items() {
  std::vector<Item> items;
  const std::string answer(320, 'w');
  for (std::size_t turn = 0; items.size() < chat_items; ++turn) {
    items.push_back(Item{Item::Photographer{"Make the sky a little deeper, please " + std::to_string(turn)}});
    for (int s = 0; s < 3 && items.size() < chat_items; ++s) {
      StepLine line;
      line.kind = StepLine::Applied{"Sky", std::vector<std::string>{"Exposure +0.30", "Highlights -20"}};
      items.push_back(Item{Item::Edit{line, true}});
      Item::Image image;
      image.file = "/Users/someone/Library/Application Support/Parvel/agent/sessions/s1/images/" +
                   std::to_string(items.size()) + ".jpg";
      image.caption = Caption{Caption::After{"Sky"}};
      image.width = 480;
      image.height = 320;
      items.push_back(Item{std::move(image)});
    }
    if (items.size() < chat_items) items.push_back(Item{Item::Reply{answer}});
    if (items.size() < chat_items) items.push_back(Item{Item::Suggestions{{"Warmer", "Crop it"}}});
  }
  items.resize(chat_items);
  return items;
}

// A chat of 500 items with a turn running, as the worker's updates find it.
struct BenchChat {
  ChatState state{[] { return Instant{} + std::chrono::hours(1); }};
  BenchChat() {
    PhotoInfo photo;
    photo.photo_id = 1;
    photo.uuid = "U";
    state.session.photo = photo;
    state.session.transcript = Transcript(bench_items());
    state.account.credits = Credits{};
    state.send_text("And a little warmer.");
    state.update(Update{Update::Event{AgentEvent{AgentEvent::ReplyText{"Warming "}}}});
  }
};

void BM_UpdateReplyText(benchmark::State& state) {
  BenchChat chat;
  for (auto _ : state) {
    auto commands = chat.state.update(Update{Update::Event{AgentEvent{AgentEvent::ReplyText{"it up "}}}});
    benchmark::DoNotOptimize(commands.data());
  }
  state.counters["items"] = static_cast<double>(chat.state.session.transcript.items().size());
}
BENCHMARK(BM_UpdateReplyText);

void BM_UpdateThumbnail(benchmark::State& state) {
  BenchChat chat;
  // The worker's decoded pictures (480 x 320), made outside the timing: the
  // update moves them in.
  constexpr std::size_t pool_size = 64;
  const auto fill = [](std::vector<parvel_ui::images::Picture>& pool) {
    pool.clear();
    for (std::size_t i = 0; i < pool_size; ++i)
      pool.push_back(parvel_ui::images::Picture{480, 320, std::vector<std::uint8_t>(std::size_t{480} * 320 * 4, 90)});
  };
  std::vector<parvel_ui::images::Picture> pool;
  fill(pool);
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < pool_size; ++i)
    paths.push_back("/Users/someone/Library/Application Support/Parvel/agent/sessions/s1/images/m" +
                    std::to_string(i) + ".jpg");
  std::size_t n = 0;
  for (auto _ : state) {
    if (n == pool_size) {
      state.PauseTiming();
      fill(pool);
      n = 0;
      state.ResumeTiming();
    }
    auto commands = chat.state.update(Update{Update::Thumbnail{paths[n], std::move(pool[n])}});
    ++n;
    benchmark::DoNotOptimize(commands.data());
  }
}
BENCHMARK(BM_UpdateThumbnail);

void BM_OfferedFeedback(benchmark::State& state) {
  BenchChat chat;
  chat.state.update(Update{Update::TurnDone{"And a little warmer.", {tandel_core::agent::session::TurnEnd::Answered{}}, 0, 1}});
  chat.state.ratings.row = FeedbackRow{"s1", std::nullopt, std::nullopt, false, 50, 2};
  for (auto _ : state) {
    auto offered = chat.state.offered_feedback();
    benchmark::DoNotOptimize(offered);
  }
}
BENCHMARK(BM_OfferedFeedback);

// The longest scan: one message followed by a 500-item answer.
void BM_OfferedFeedbackLongTurn(benchmark::State& state) {
  BenchChat chat;
  auto items = bench_items();
  std::erase_if(items, [](const Item& item) { return item.as<Item::Photographer>() != nullptr; });
  items.insert(items.begin(), Item{Item::Photographer{"Go through the whole set."}});
  chat.state.session.transcript = Transcript(std::move(items));
  chat.state.busy.reset();
  chat.state.ratings.row = FeedbackRow{"s1", std::nullopt, std::nullopt, false, 1, 2};
  for (auto _ : state) {
    auto offered = chat.state.offered_feedback();
    benchmark::DoNotOptimize(offered);
  }
}
BENCHMARK(BM_OfferedFeedbackLongTurn);

// The floor: what one copy of the same transcript costs.
void BM_CopyTranscriptFloor(benchmark::State& state) {
  BenchChat chat;
  for (auto _ : state) {
    Transcript copy = chat.state.session.transcript;
    benchmark::DoNotOptimize(copy.items().data());
  }
}
BENCHMARK(BM_CopyTranscriptFloor);

}  // namespace
