// What the report-sending tests share: a clock the test moves by hand, queued
// reports and ratings written straight into a support folder, and a client
// signed in to the stand-in server.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "anthropic/cancel.hpp"
#include "tandel_api_client/client.hpp"
#include "tandel_reports/feedback_queue.hpp"
#include "tandel_reports/queue.hpp"
#include "tandel_reports/time.hpp"

namespace parvel_ui::reports::testing {

using namespace std::chrono_literals;

// Time moves only through `advance`; a sleeper wakes when its deadline is
// reached or its token fires. The test can wait for the thread to fall asleep
// and read the deadline it asked for.
class HandClock final : public tandel_api_client::Clock {
 public:
  using Instant = std::chrono::steady_clock::time_point;

  Instant now() override {
    std::lock_guard lock(mutex_);
    return at_;
  }
  bool sleep(std::chrono::nanoseconds d, const anthropic::Cancel& cancel) override {
    const auto wake = cancel.subscribe([this] {
      std::lock_guard lock(mutex_);
      changed_.notify_all();
    });
    std::unique_lock lock(mutex_);
    const Instant until = at_ + d;
    asleep_ = true;
    until_ = until;
    ++sleeps_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return at_ >= until || cancel.is_cancelled(); });
    asleep_ = false;
    return !cancel.is_cancelled();
  }

  void advance(std::chrono::nanoseconds d) {
    std::lock_guard lock(mutex_);
    at_ += d;
    changed_.notify_all();
  }
  std::uint64_t sleeps() const {
    std::lock_guard lock(mutex_);
    return sleeps_;
  }
  // Waits (real time) until the sleeper has gone to sleep more than `after`
  // times and sleeps now; how far ahead it asked to be woken.
  std::chrono::nanoseconds asleep(std::uint64_t after = 0) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, 10s, [&] { return asleep_ && sleeps_ > after; }))
      throw std::runtime_error("the thread never went to sleep");
    return until_ - at_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  Instant at_ = Instant{} + 24h;
  Instant until_;
  bool asleep_ = false;
  std::uint64_t sleeps_ = 0;
};

inline constexpr std::string_view reports_token = "tndl_abcdefghijklmnopqrstuvwxyz0123456789ABCDEFG";

// A sendable report, `age` seconds old.
inline tandel_reports::Report queued_report(std::uint64_t age, std::string message = "the snapshot failed") {
  tandel_reports::Report r;
  r.id = tandel_base::Uuid::v4();
  r.source = "window";
  r.source_version = "1.11.3";
  r.kind = "turn_failed";
  r.message = std::move(message);
  r.occurred_at = tandel_reports::time::rfc3339(tandel_reports::time::now() - age);
  r.os = "linux";
  r.arch = "x86_64";
  r.env = "prod";
  return r;
}

// Writes the report as the queue keeps it, past the queue's daily limits.
inline void put_report(const std::filesystem::path& support, const tandel_reports::Report& r) {
  const auto folder = tandel_reports::queue::Queue::in_support(support).folder();
  std::filesystem::create_directories(folder);
  if (!tandel_reports::queue::write(folder / fmt::format("{}.json", r.id.to_string()), r))
    throw std::runtime_error("cannot queue a report");
}

// `n` reports, oldest first, one second apart.
inline void put_reports(const std::filesystem::path& support, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) put_report(support, queued_report(1000 - i, fmt::format("fault {}", i)));
}

inline std::size_t queued_reports(const std::filesystem::path& support) {
  return tandel_reports::queue::Queue::in_support(support).pending(tandel_reports::time::now()).size();
}

inline void put_rating(const std::filesystem::path& support, std::uint32_t turn) {
  tandel_reports::feedback::Feedback f;
  f.id = tandel_base::Uuid::v4();
  f.session_id = "session-1";
  f.turn = turn;
  f.rating = tandel_reports::feedback::Rating::Up;
  f.tools_version = 10;
  f.rated_at = tandel_reports::time::rfc3339(tandel_reports::time::now() - 100 + turn);
  if (!tandel_reports::feedback_queue::FeedbackQueue::in_support(support).add(f, std::nullopt,
                                                                              tandel_reports::time::now()))
    throw std::runtime_error("cannot queue a rating");
}

inline std::size_t queued_ratings(const std::filesystem::path& support) {
  return tandel_reports::feedback_queue::FeedbackQueue::in_support(support)
      .pending(tandel_reports::time::now())
      .size();
}

}  // namespace parvel_ui::reports::testing
