// The thread "updates" in virtual time: 10 s to the first check, an hour after
// a failure, a day after an answer; the own version when nothing is offered;
// dropping the handle ends the thread.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "anthropic/cancel.hpp"
#include "parvel_ui/updates.hpp"
#include "tandel_api_client/client.hpp"
#include "tandel_base/product.hpp"

namespace {

namespace ud = parvel_ui::updates;
using namespace std::chrono_literals;

// Time moves only when the test moves it; a sleep returns when virtual time
// reaches its end, or at once when cancelled.
class SteppedClock final : public tandel_api_client::Clock {
 public:
  std::chrono::steady_clock::time_point now() override {
    std::lock_guard lock(mutex_);
    return std::chrono::steady_clock::time_point{} + now_;
  }
  bool sleep(std::chrono::nanoseconds d, const anthropic::Cancel& cancel) override {
    std::unique_lock lock(mutex_);
    const auto end = now_ + d;
    waits_.push_back(d);
    changed_.notify_all();
    while (now_ < end) {
      if (cancel.is_cancelled()) return false;
      changed_.wait_for(lock, 5ms);
    }
    return !cancel.is_cancelled();
  }
  void advance(std::chrono::nanoseconds d) {
    std::lock_guard lock(mutex_);
    now_ += d;
    changed_.notify_all();
  }
  // The waits begun so far, once there are at least n (real time: 10 s at most).
  std::vector<std::chrono::nanoseconds> waits_once(std::size_t n) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 10s, [&] { return waits_.size() >= n; });
    return waits_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::chrono::nanoseconds now_{0};
  std::vector<std::chrono::nanoseconds> waits_;
};

struct ScriptedManifest {
  std::mutex mutex;
  std::deque<std::expected<std::optional<std::string>, std::string>> answers;
  int asked = 0;
};

TEST(UpdateChecker, DelaysAndAnswersInVirtualTime) {
  auto clock = std::make_shared<SteppedClock>();
  auto script = std::make_shared<ScriptedManifest>();
  script->answers = {std::unexpected(std::string("server down")), std::optional<std::string>("1.12.0"),
                     std::optional<std::string>()};
  auto repaints = std::make_shared<std::atomic<int>>(0);
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> thread_holds = alive;
  auto fetch = [script, alive = std::move(alive)]() -> std::expected<std::optional<std::string>, std::string> {
    std::lock_guard lock(script->mutex);
    ++script->asked;
    auto answer = script->answers.front();
    script->answers.pop_front();
    return answer;
  };
  auto checker = ud::UpdateChecker::spawn_with(std::move(fetch), clock, [repaints] { ++*repaints; });
  ASSERT_TRUE(checker.has_value());

  EXPECT_EQ(clock->waits_once(1), (std::vector<std::chrono::nanoseconds>{10s}));
  clock->advance(9s);
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(script->asked, 0);
  clock->advance(1s);
  EXPECT_EQ(clock->waits_once(2).back(), 3600s);  // after the failure
  EXPECT_TRUE(checker->drain().empty());
  EXPECT_EQ(*repaints, 0);

  clock->advance(3600s);
  EXPECT_EQ(clock->waits_once(3).back(), 86400s);
  EXPECT_EQ(checker->drain(), (std::vector<std::string>{"1.12.0"}));
  EXPECT_EQ(*repaints, 1);

  clock->advance(86400s);
  EXPECT_EQ(clock->waits_once(4).back(), 86400s);
  // Nothing offered here: the own version, which offers nothing.
  EXPECT_EQ(checker->drain(), (std::vector<std::string>{std::string(tandel_base::product::version)}));
  EXPECT_FALSE(checker->finished());

  checker.reset();
  for (int i = 0; i < 1000 && !thread_holds.expired(); ++i) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(thread_holds.expired());
  EXPECT_EQ(script->asked, 3);
}

TEST(UpdateChecker, DroppedBeforeTheFirstCheckNeverAsks) {
  auto clock = std::make_shared<SteppedClock>();
  auto asked = std::make_shared<std::atomic<int>>(0);
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> thread_holds = alive;
  {
    auto checker = ud::UpdateChecker::spawn_with(
        [asked, alive = std::move(alive)]() -> std::expected<std::optional<std::string>, std::string> {
          ++*asked;
          return std::optional<std::string>("9.9.9");
        },
        clock, nullptr);
    ASSERT_TRUE(checker.has_value());
    clock->waits_once(1);
  }
  for (int i = 0; i < 1000 && !thread_holds.expired(); ++i) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(thread_holds.expired());
  clock->advance(20s);
  EXPECT_EQ(*asked, 0);
}

}  // namespace
