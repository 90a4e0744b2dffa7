// Shared set-up of the live bridge's tests: a stand-in plug-in in a fresh home
// folder, a live bridge aimed at its port file with short waits, and a
// reporter of the test's own writing into a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>

#include "tandel_core/bridge/live.hpp"
#include "tandel_reports/queue.hpp"
#include "tandel_reports/report.hpp"
#include "tandel_reports/reporter.hpp"
#include "tandel_testing/plugin_peer.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace bridge_tests {

using namespace std::chrono_literals;
namespace peer = tandel_testing::plugin_peer;
namespace bridge = tandel_core::bridge;
using bridge::Value;

// The reporter for one test: fresh rate limits and once-flags, as in a process
// of its own, so report checks hold in any order.
struct ReportSink {
  tandel_testing::TempDir support;
  tandel_reports::reporter::ScopedReporter scoped{support.path()};

  std::vector<tandel_reports::Report> pending() const {
    return tandel_reports::queue::Queue::in_support(support.path())
        .pending(static_cast<std::uint64_t>(std::time(nullptr)) + 60);
  }
  std::vector<tandel_reports::Report> of_kind(std::string_view kind) const {
    std::vector<tandel_reports::Report> out;
    for (auto& r : pending())
      if (r.kind == kind) out.push_back(r);
    return out;
  }
};

inline bridge::Timings short_timings() {
  bridge::Timings t;
  t.handshake = 1500ms;
  t.connect = 1s;
  t.hello = 1s;
  t.read = 1s;
  t.apply = 2s;
  t.apply_ai = 2s;
  t.update_ai = 2s;
  t.preview = 2s;
  t.export_ = 2s;
  t.ai_status = 1s;
  t.develop_preview = 2s;
  return t;
}

class BridgeTest : public ::testing::Test {
 protected:
  explicit BridgeTest(peer::Options options = {}) : plugin(with_home(std::move(options))) {
    for (int n = 1; n <= 2; ++n) plugin.add_photo(peer::sample_photo(n));
  }

  peer::Options with_home(peer::Options o) {
    o.home = home.path();
    return o;
  }

  bridge::LiveBridge make(bridge::Timings t = short_timings()) {
    auto b = bridge::LiveBridge::create(plugin.port_file(), t);
    EXPECT_TRUE(b.has_value());
    return std::move(*b);
  }

  bridge::PhotoRef ref(std::int64_t n) const { return {peer::sample_photo(n).uuid, n}; }

  // Files the plug-in wrote and the window did not take.
  std::size_t files_left() const {
    std::error_code ec;
    std::size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(plugin.render_dir(), ec);
         !ec && it != std::filesystem::directory_iterator(); ++it)
      ++n;
    return n;
  }

  ReportSink& sink() { return reports; }

  // First, so it outlives the plug-in and every bridge thread that may report.
  ReportSink reports;
  tandel_testing::TempDir home;
  peer::Peer plugin;
};

}  // namespace bridge_tests
