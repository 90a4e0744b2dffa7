// A machine for the indexer whose battery, free space and Lightroom memory the
// test sets. Copies share one state. Header-only: link tandel_search_doubles.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "tandel_search/indexer/machine.hpp"

namespace tandel_testing {

class FakeMachine final : public tandel_search::indexer::machine::Machine {
 public:
  struct State {
    std::optional<bool> on_battery = false;
    std::optional<std::uint64_t> free_bytes = std::uint64_t{100} << 30;
    std::optional<std::uint64_t> lightroom_rss = std::uint64_t{2} << 30;
    std::vector<std::filesystem::path> free_asked;  // the paths asked about
    int rss_reads = 0;
  };

  FakeMachine() : state(std::make_shared<State>()) {}

  std::optional<bool> on_battery() override { return state->on_battery; }
  std::optional<std::uint64_t> free_bytes(const std::filesystem::path& path) override {
    state->free_asked.push_back(path);
    return state->free_bytes;
  }
  std::optional<std::uint64_t> lightroom_rss() override {
    ++state->rss_reads;
    return state->lightroom_rss;
  }

  std::shared_ptr<State> state;
};

}  // namespace tandel_testing
