// Shared by the account tests: a clock the test moves (or that moves itself),
// a browser that records what it was asked to open, and an account setup
// against the stand-in server and its web app.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/account/operations.hpp"
#include "parvel_ui/account/worker.hpp"
#include "tandel_api_client/client.hpp"
#include "tandel_testing/server_peer.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tandel_testing/web_app.hpp"

namespace account_test {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

// Virtual time. With `automatic` every sleep passes at once; otherwise a
// sleeper waits until the test advances past its end or its token fires.
class TestClock final : public tandel_api_client::Clock {
 public:
  explicit TestClock(bool automatic) : automatic_(automatic) {}

  std::chrono::steady_clock::time_point now() override {
    std::lock_guard lock(mutex_);
    return std::chrono::steady_clock::time_point{} + at_;
  }
  bool sleep(nanoseconds d, const anthropic::Cancel& cancel) override {
    // Subscribed before the lock is taken, so that it ends after the lock is
    // let go: the token calls the waker under its own lock, and the waker
    // takes this one (the other order deadlocks a cancel that comes as the
    // sleep ends).
    std::optional<anthropic::Cancel::Subscription> wake;
    if (!automatic_) {
      wake = cancel.subscribe([this] {
        std::lock_guard inner(mutex_);
        changed_.notify_all();
      });
    }
    std::unique_lock lock(mutex_);
    waits_.push_back(d);
    ++entries_;
    changed_.notify_all();
    if (automatic_) {
      at_ += d;
      return !cancel.is_cancelled();
    }
    const auto end = at_ + d;
    changed_.wait(lock, [&] { return at_ >= end || cancel.is_cancelled(); });
    return at_ >= end;
  }

  void advance(nanoseconds d) {
    std::lock_guard lock(mutex_);
    at_ += d;
    changed_.notify_all();
  }
  std::size_t entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  // Waits (in real time, at most 10 s) until `n` sleeps have begun.
  bool wait_entries(std::size_t n) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return entries_ >= n; });
  }
  std::vector<nanoseconds> waits() const {
    std::lock_guard lock(mutex_);
    return waits_;
  }
  nanoseconds elapsed() const {
    std::lock_guard lock(mutex_);
    return at_;
  }

 private:
  const bool automatic_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  nanoseconds at_{0};
  std::size_t entries_ = 0;
  std::vector<nanoseconds> waits_;
};

// Stands in for the browser.
class BrowserRecorder {
 public:
  tandel_api_client::device::Opener opener(std::optional<std::string> fails_with = std::nullopt) {
    return [this, fails_with](const std::string& address) -> std::expected<void, std::string> {
      {
        std::lock_guard lock(mutex_);
        opened_.push_back(address);
      }
      changed_.notify_all();
      if (fails_with) return std::unexpected(*fails_with);
      return {};
    };
  }
  std::vector<std::string> opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
  }
  // Waits (real time) until `n` pages were opened.
  bool wait_opened(std::size_t n) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return opened_.size() >= n; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> opened_;
};

// "tndl_" and 43 characters, different for each letter.
inline std::string device_token_of(char c) { return "tndl_" + std::string(43, c); }

inline std::string me_json(std::string_view email, std::int64_t balance) {
  return std::string(R"({"principal":"user:1","email":")") + std::string(email) +
         R"(","device":{"id":"dev_1","name":"Studio Mac"},"billing":"packs","balance_micro_credits":)" +
         std::to_string(balance) + "}";
}

// A setup against a stand-in at `url` (server and web app on the same address).
inline parvel_ui::account::AccountSetup account_setup_at(const std::string& url,
                                                         std::shared_ptr<tandel_api_client::Clock> clock,
                                                         std::optional<std::filesystem::path> settings_path,
                                                         tandel_api_client::device::Opener open,
                                                         std::optional<std::string> token = std::nullopt) {
  namespace settings = tandel_api_client::settings;
  parvel_ui::account::AccountSetup setup;
  setup.connection.server = url;
  setup.connection.server_source = settings::Source::CommandLine;
  setup.connection.web = url;
  setup.connection.web_source = settings::Source::Environment;
  setup.connection.token = token;
  if (token) setup.connection.token_source = settings::Source::ServerJson;
  setup.client_info = {"ziv-tandel-window", "1.11.3"};
  setup.settings_path = std::move(settings_path);
  setup.client_setup.clock = clock;
  auto client = tandel_api_client::Client::create(url, token, setup.policy, setup.client_setup);
  if (!client) throw std::runtime_error(client.error().display());
  setup.client = parvel_ui::account::SharedClient(std::move(*client));
  setup.open = std::move(open);
  setup.web_setup.clock = clock;
  setup.clock = clock;
  setup.device_name = [] { return std::optional<std::string>("Test Mac"); };
  setup.language = [] { return std::string("en"); };
  return setup;
}

inline parvel_ui::account::AccountSetup account_setup(tandel_testing::server_peer::ServerPeer& peer,
                                                      std::shared_ptr<tandel_api_client::Clock> clock,
                                                      std::optional<std::filesystem::path> settings_path,
                                                      tandel_api_client::device::Opener open,
                                                      std::optional<std::string> token = std::nullopt) {
  return account_setup_at(peer.url(), std::move(clock), std::move(settings_path), std::move(open), std::move(token));
}

// Collects what an `Out` sends.
struct UpdateLog {
  parvel_ui::account::UpdateChannel::Receiver receiver;
  parvel_ui::account::Out out;

  static UpdateLog make() {
    auto [sender, receiver] = parvel_ui::account::UpdateChannel::make();
    return UpdateLog{std::move(receiver), parvel_ui::account::Out(std::move(sender), nullptr)};
  }
  std::vector<parvel_ui::account::AccountUpdate> drain() {
    std::vector<parvel_ui::account::AccountUpdate> all;
    while (auto u = receiver.try_recv()) all.push_back(std::move(*u));
    return all;
  }
};

}  // namespace account_test
