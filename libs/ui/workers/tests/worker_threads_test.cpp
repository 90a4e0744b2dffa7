// The worker's threads with shrunk timings: the first clean-up after the idle
// slice, caught exceptions, a Stop pressed while a Send waits, the request
// files and the selection poll.
#include <gtest/gtest.h>

#include <condition_variable>
#include <latch>
#include <mutex>

#include "parvel_ui/instance.hpp"
#include "worker_fixture.hpp"

namespace {

using namespace worker_fixture;
using namespace std::chrono_literals;
using w::Command;
using Clock = std::chrono::steady_clock;

struct ThreadsFixture {
  tandel_testing::TempDir data;
  std::shared_ptr<ScriptedChats> chats = std::make_shared<ScriptedChats>();
  std::optional<tandel_core::bridge::Shared> bridge;
  std::optional<w::Worker> worker;

  void start(std::optional<fs::path> support = std::nullopt, std::chrono::milliseconds slice = 10'000ms) {
    w::WorkerConfig config;
    config.data_dir = data.path();
    config.chats = chats;
    config.support_dir = std::move(support);
    config.timings = w::Timings{slice, 20ms, 20ms};
    bridge.emplace(offline_bridge(data.path()));
    worker.emplace(w::Worker::spawn(std::move(config), *bridge, nullptr, nullptr));
  }
  ~ThreadsFixture() {
    if (worker) worker->join();
  }

  // The next update that is not a Selection, within two seconds.
  std::optional<Update> next() {
    const auto deadline = Clock::now() + 2s;
    while (auto u = worker->recv_until(deadline))
      if (!u->as<Update::Selection>()) return u;
    return std::nullopt;
  }
  // Every update other than selections that arrives within `wait`.
  std::vector<std::string> within(std::chrono::milliseconds wait) {
    std::vector<std::string> names;
    const auto deadline = Clock::now() + wait;
    while (auto u = worker->recv_until(deadline))
      if (!u->as<Update::Selection>()) names.push_back(update_name(*u));
    return names;
  }
};

TEST(WorkerThreads, OneCleanUpAfterTheIdleSlice) {
  ThreadsFixture f;
  f.start(std::nullopt, 30ms);
  const auto deadline = Clock::now() + 2s;
  while (f.chats->prune_count.load() == 0 && Clock::now() < deadline) std::this_thread::sleep_for(5ms);
  EXPECT_EQ(f.chats->prune_count.load(), 1);
  f.within(150ms);  // five more slices would have passed
  EXPECT_EQ(f.chats->prune_count.load(), 1);
}

TEST(WorkerThreads, ExceptionsAnswerOnceAndResetTheChat) {
  ThreadsFixture f;
  f.start();
  // Opening throws before any answer: one "crashed" answer.
  testing::internal::CaptureStderr();
  f.worker->send(Command{Command::Open{std::int64_t{5}, false}});
  auto answer = f.next();
  ASSERT_TRUE(answer.has_value());
  const auto* failed = answer->as<Update::OpenFailed>();
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->photo, 5);
  EXPECT_EQ(failed->failure.kind, tandel_core::failure::FailureKind::Crashed);
  EXPECT_EQ(failed->failure.detail, "the agent thread stopped on an internal error");

  // A turn that throws after its answer: no second answer, and the next
  // command reopens the same photo without telling the window.
  auto chat = sample_chat(5);
  chat->dir = f.data.path() / "chat";
  chat->log = {turn_start("x"), turn_end("answered")};
  chat->throw_in_session_id = true;
  f.chats->will_open(std::move(chat));
  f.chats->will_open(sample_chat(5));
  f.worker->send(Command{Command::Open{std::int64_t{5}, false}});
  EXPECT_EQ(f.within(300ms), (std::vector<std::string>{"Opened"}));  // Rateable threw
  f.worker->send(Command{Command::Preview{}});
  f.worker->send(Command{Command::Send{"again", std::nullopt}});
  EXPECT_EQ(f.within(300ms), (std::vector<std::string>{"TurnDone", "Rateable"}));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("parvel-window: the agent thread panicked (no chat scripted); the agent is reset\n"),
            std::string::npos);
  EXPECT_NE(said.find("parvel-window: the agent thread panicked (scripted failure after the answer); the agent is reset\n"),
            std::string::npos);
  f.worker->join();
  ASSERT_EQ(f.chats->asked.size(), 3u);
  ASSERT_TRUE(f.chats->asked[2].first.has_value());
  EXPECT_EQ(f.chats->asked[2].first->photo_id, 5);  // reopened, not fresh
  EXPECT_FALSE(f.chats->asked[2].second);
}

TEST(WorkerThreads, StopWhileASendWaitsIsKept) {
  ThreadsFixture f;
  f.start();
  auto chat = sample_chat();
  chat->info.original_available = false;  // so only the Preview command fetches one
  std::latch entered(1);
  std::mutex gate_mutex;
  std::condition_variable gate;
  bool open_gate = false;
  chat->preview_hook = [&] {
    entered.count_down();
    std::unique_lock lock(gate_mutex);
    gate.wait(lock, [&] { return open_gate; });
  };
  std::atomic<bool> saw_cancel = false;
  chat->turn = [&](std::string_view, const session::Sink&, const anthropic::Cancel& cancel) {
    saw_cancel = cancel.is_cancelled();
    return session::TurnReport{{},
                               cancel.is_cancelled() ? session::TurnEnd{session::TurnEnd::Cancelled{}}
                                                     : session::TurnEnd{session::TurnEnd::Answered{}},
                               {}};
  };
  f.chats->will_open(std::move(chat));
  f.worker->send(Command{Command::Open{std::nullopt, false}});
  f.worker->send(Command{Command::Preview{}});
  entered.wait();  // the Preview runs
  f.worker->send(Command{Command::Send{"brighter", std::nullopt}});
  f.worker->cancel();  // Stop, while the Send waits
  {
    std::lock_guard lock(gate_mutex);
    open_gate = true;
  }
  gate.notify_all();
  std::optional<Update> done;
  while (auto u = f.next())
    if (u->as<Update::TurnDone>()) {
      done = std::move(u);
      break;
    }
  ASSERT_TRUE(done.has_value());
  EXPECT_TRUE(saw_cancel.load());
  EXPECT_TRUE(std::holds_alternative<session::TurnEnd::Cancelled>(done->as<Update::TurnDone>()->end.kind));

  // The next Send starts afresh.
  f.worker->send(Command{Command::Send{"again", std::nullopt}});
  while (auto u = f.next())
    if (const auto* again = u->as<Update::TurnDone>()) {
      EXPECT_TRUE(std::holds_alternative<session::TurnEnd::Answered>(again->end.kind));
      break;
    }
}

TEST(WorkerThreads, RequestFiles) {
  tandel_testing::TempDir support;
  ASSERT_TRUE(parvel_ui::instance::put_request(support.path(), 31).has_value());
  ASSERT_TRUE(parvel_ui::instance::put_start_request(support.path()).has_value());
  ThreadsFixture f;
  f.start(support.path());
  auto first = f.next();
  ASSERT_TRUE(first.has_value());
  ASSERT_NE(first->as<Update::OpenRequest>(), nullptr);
  EXPECT_EQ(first->as<Update::OpenRequest>()->photo, 31);
  EXPECT_TRUE(f.within(100ms).empty());  // the start request went with it
  EXPECT_FALSE(fs::exists(support.path() / "start-request.json"));

  tandel_testing::write_file(support.path() / "start-request.json", R"({"requestedAt":1})");  // stale
  EXPECT_TRUE(f.within(100ms).empty());
  ASSERT_TRUE(parvel_ui::instance::put_start_request(support.path()).has_value());
  auto start = f.next();
  ASSERT_TRUE(start.has_value());
  EXPECT_NE(start->as<Update::StartRequest>(), nullptr);
}

TEST(WorkerThreads, NoSelectionWhileTheBridgeIsHeld) {
  std::atomic<int> observed = 0;
  std::latch held(1);
  std::latch release(1);
  ThreadsFixture f;  // after what its threads use, so it stops them first
  f.start();
  f.worker->on_poll([&](std::chrono::nanoseconds, std::optional<std::int64_t> id) {
    EXPECT_FALSE(id.has_value());  // nothing answers on this bridge
    ++observed;
  });
  std::thread holder([&] {
    f.bridge->with([&](tandel_core::bridge::LiveBridge&) {
      held.count_down();
      release.wait();
    });
  });
  held.wait();
  while (f.worker->try_recv()) {
  }
  const int before = observed.load();
  const auto deadline = Clock::now() + 150ms;
  int selections = 0;
  while (auto u = f.worker->recv_until(deadline)) selections += u->as<Update::Selection>() != nullptr;
  // A pass that read just before the hold may still be sending its answer; with
  // the 20 ms poll, a poll that ignored the hold would send several.
  EXPECT_LE(selections, 1);
  EXPECT_LE(observed.load(), before + 1);  // at most the pass that had read before the hold
  release.count_down();
  holder.join();
  std::optional<Update> selection;
  const auto until = Clock::now() + 10s;
  while (auto u = f.worker->recv_until(until))
    if (u->as<Update::Selection>()) {
      selection = std::move(u);
      break;
    }
  ASSERT_TRUE(selection.has_value());
  EXPECT_TRUE(std::holds_alternative<w::Failure>(selection->as<Update::Selection>()->photo));
}

TEST(WorkerChannel, ReceivesWaitsAndCloses) {
  auto [sender, receiver] = w::Channel<int>::make();
  EXPECT_EQ(receiver.try_recv(), std::nullopt);
  w::Channel<int>::Wait why = w::Channel<int>::Wait::Got;
  EXPECT_EQ(receiver.recv_until(Clock::now() + 10ms, why), std::nullopt);
  EXPECT_EQ(why, w::Channel<int>::Wait::TimedOut);
  auto copy = sender;
  EXPECT_TRUE(sender.send(1));
  EXPECT_TRUE(copy.send(2));
  sender = w::Channel<int>::Sender();
  EXPECT_EQ(receiver.recv(), 1);
  EXPECT_EQ(receiver.try_recv(), 2);
  std::thread later([copy = std::move(copy)]() mutable {
    std::this_thread::sleep_for(20ms);
    copy.send(3);
    copy = w::Channel<int>::Sender();  // the last sender goes
  });
  EXPECT_EQ(receiver.recv(), 3);
  EXPECT_EQ(receiver.recv_until(Clock::now() + 2s, why), std::nullopt);
  EXPECT_EQ(why, w::Channel<int>::Wait::Closed);
  later.join();

  auto [orphan_sender, orphan_receiver] = w::Channel<int>::make();
  { auto gone = std::move(orphan_receiver); }
  EXPECT_FALSE(orphan_sender.send(1));  // the receiver is gone
}

}  // namespace
