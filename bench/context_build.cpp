// The conversation rebuilt from the session log and written as the request
// body, for a long chat (2,000 messages, 200 prune entries, 18 renders of
// 1568 px in the current epoch), beside its floor: Base64-encoding the same
// images and writing the same messages as compact JSON.
//
// Both sides run with the allocator keeping the memory it got: otherwise
// whether a 16 MB body or 680 KB image text lands in fresh pages depends on the
// allocator's history, and first-touch page faults (very costly on a virtual
// machine) decide the figures instead of the work. Unset TANDEL_BENCH_KEEP_MEMORY
// is the default; set it to 0 to measure with the allocator as it comes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tandel_core/agent/context.hpp"
#include "tandel_core/jpeg.hpp"
#include "tandel_protocol/client_info.hpp"

namespace {

using namespace tandel_core::agent;
using anthropic::types::ContentBlock;
using anthropic::types::Role;
using log::Entry;

const bool keep_memory = [] {
  const char* v = std::getenv("TANDEL_BENCH_KEEP_MEMORY");
  if (v != nullptr && std::string_view(v) == "0") return false;
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  return true;
}();

constexpr int messages = 2000;
constexpr int prunes = 200;
constexpr int renders = 18;

std::vector<std::uint8_t> render(std::uint32_t seed) {
  tandel_core::RgbImage image;
  image.width = 1568;
  image.height = 1045;
  image.pixels.resize(image.pixel_count() * 3);
  std::mt19937 noise(seed);
  for (std::uint32_t y = 0; y < image.height; ++y)
    for (std::uint32_t x = 0; x < image.width; ++x) {
      auto* p = image.at(x, y);
      const auto n = static_cast<int>(noise() % 24);
      p[0] = static_cast<std::uint8_t>((x * 255 / image.width + n) & 0xFF);
      p[1] = static_cast<std::uint8_t>((y * 255 / image.height + n) & 0xFF);
      p[2] = static_cast<std::uint8_t>(((x + y) / 12 + n) & 0xFF);
    }
  return *tandel_core::jpeg::encode(image, 85);
}

struct Chat {
  std::vector<Entry> entries;
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> images;
};

const Chat& chat() {
  static const Chat made = [] {
    Chat c;
    for (int r = 0; r < renders; ++r) c.images.emplace(fmt::format("images/{:04}.jpg", 1000 + r), render(static_cast<std::uint32_t>(r)));
    auto text = [](std::string t) { return ContentBlock(anthropic::types::TextBlock{std::move(t), std::nullopt, {}}); };
    auto message = [](Role role, std::vector<ContentBlock> blocks) {
      Entry::Message m;
      m.role = role;
      m.content = std::move(blocks);
      return Entry{std::move(m)};
    };
    // The current epoch holds the last 18 user messages; the 200 prune
    // entries are spread over the messages before it.
    const int current_from = messages - 2 * renders;
    std::vector<int> prune_before;
    for (int k = 1; k <= prunes; ++k) prune_before.push_back(k * current_from / prunes);
    int image = 1;
    for (int i = 0; i < messages; ++i) {
      if (std::find(prune_before.begin(), prune_before.end(), i) != prune_before.end())
        c.entries.push_back(Entry{Entry::Prune{"the cache has expired", 0}});
      const std::string id = fmt::format("toolu_{:05}", i);
      if (i % 2 == 0) {
        std::vector<ContentBlock> blocks;
        if (i > 0) {
          blocks.push_back(ContentBlock(anthropic::types::ToolResultBlock{
              fmt::format("toolu_{:05}", i - 1),
              anthropic::types::ToolResultContent{std::string("Applied: Exposure +0.35, Shadows +20, Highlights -15. The sky keeps its detail.")},
              std::nullopt, std::nullopt, {}}));
        }
        blocks.push_back(text(fmt::format("Photo state {}: exposure +0.35, contrast +10, highlights -15, shadows +20, whites +5, blacks -5, "
                                          "temperature 5600, tint +4. The photographer says: make the sky a little deeper.",
                                          i)));
        const bool current = i >= current_from;
        const std::string file = current ? fmt::format("images/{:04}.jpg", 1000 + (i - current_from) / 2) : fmt::format("images/{:04}.jpg", image++);
        blocks.push_back(log::image_ref(file, 1568, 1045, current ? "" : "with your message"));
        c.entries.push_back(message(Role::User, std::move(blocks)));
      } else {
        c.entries.push_back(message(
            Role::Assistant,
            {ContentBlock(anthropic::types::ThinkingBlock{std::string(300, 't'), std::string(200, 's'), {}}),
             text("I will deepen the sky with a graduated filter and lift the shadows a little."),
             ContentBlock(anthropic::types::ToolUseBlock{
                 id, "apply_develop_settings",
                 tandel_base::json::Value{{"settings", {{"Exposure2012", 0.35}, {"Shadows2012", 20}, {"Highlights2012", -15}}},
                                          {"reason", "lift the shadows"}},
                 std::nullopt, {}})}));
      }
    }
    return c;
  }();
  return made;
}

tandel_protocol::AgentMessagesRequest request_of(std::vector<anthropic::types::Message> messages) {
  tandel_protocol::AgentMessagesRequest r;
  r.client = tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3");
  r.session_id = "s";
  r.messages = std::move(messages);
  return r;
}

void BM_BuildAndWrite(benchmark::State& state) {
  const Chat& c = chat();
  const context::ImageLookup lookup = [&](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
    auto it = c.images.find(name);
    if (it == c.images.end()) return std::nullopt;
    return it->second;
  };
  std::string out;
  for (auto _ : state) {
    auto request = request_of(context::build(c.entries, lookup));
    out.clear();
    request.write(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["body_MB"] = static_cast<double>(out.size()) / 1e6;
  state.SetLabel(keep_memory ? "memory kept" : "allocator as it comes");
}
BENCHMARK(BM_BuildAndWrite)->Unit(benchmark::kMillisecond);

void BM_BuildAndWriteFloor(benchmark::State& state) {
  const Chat& c = chat();
  // The same messages, built once outside the timing.
  const auto built = request_of(context::build(c.entries, [&](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
    auto it = c.images.find(name);
    if (it == c.images.end()) return std::nullopt;
    return it->second;
  }));
  std::string out;
  for (auto _ : state) {
    for (const auto& [name, jpeg] : c.images) {
      std::string encoded = anthropic::types::base64(jpeg);
      benchmark::DoNotOptimize(encoded.data());
    }
    out.clear();
    built.write(out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_BuildAndWriteFloor)->Unit(benchmark::kMillisecond);

}  // namespace
