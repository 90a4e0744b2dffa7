// The worker's three threads: "agent" carries out commands, "poll" reads
// Lightroom's selection while the bridge is free, "requests" picks up the
// request files of the support folder.
#include <pthread.h>

#include <cstdio>
#include <thread>

#include <fmt/format.h>

#include "parvel_ui/instance.hpp"
#include "parvel_ui/worker.hpp"

namespace parvel_ui::worker {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Runs the command, request and poll loops on separate threads and joins them to the UI through
// two channels. Commands enter at Worker::send and are handled one at a time by agent_loop. Its
// answers, the selections read by the poll loop and the request files found by the request loop go
// back on the update channel that Worker::recv_until reads. The loops share the atomic alive and
// paused flags, the poll loop and on_poll share a locked observer, and the cancel token reaches
// into a running command. Worker::stop has to come before joining or detaching, since it is what
// tells the loops to end.
const char* const crash_detail = "the agent thread stopped on an internal error";

// Builds a fresh failure of kind Crashed. The show commands do not use it, because ShowDone takes
// the bare text instead.
Failure worker_crash_failure() {
  Failure failure;
  failure.detail = crash_detail;
  failure.kind = tandel_core::failure::FailureKind::Crashed;
  return failure;
}

// The answer of a command whose handling threw before it answered.
std::optional<Update> worker_crash_answer(const Command& command) {
  using U = Update;
  // The photo is handed back, so the receiver can tell which Open failed.
  if (const auto* c = command.as<Command::Open>()) return U{U::OpenFailed{c->photo, worker_crash_failure()}};
  if (const auto* c = command.as<Command::Send>())
    return U{U::TurnDone{c->text, TurnEnd{TurnEnd::Failed{worker_crash_failure()}}, 0, 0}};
  if (command.as<Command::Undo>()) return U{U::UndoFailed{worker_crash_failure()}};
  if (command.as<Command::RenderNow>()) return U{U::RenderFailed{worker_crash_failure()}};
  if (command.as<Command::ShowResults>() || command.as<Command::GoBack>())
    return U{U::ShowDone{std::nullopt, std::string(crash_detail)}};
  if (command.as<Command::SetStrength>()) return U{U::StrengthFailed{worker_crash_failure()}};
  return std::nullopt;  // Preview and Rate answer nothing
}

// Names the calling thread, so it has to run inside the new thread's body. Linux takes at most 15
// characters here and the result is not checked; the longest name used, "requests", has 8.
void worker_name_thread(const char* name) { pthread_setname_np(pthread_self(), name); }

// std::thread throws std::system_error when the system cannot start a thread. The process then
// prints which start failed and aborts, so spawn never returns a Worker that lacks one of its
// loops.
std::thread worker_start(const char* what, std::function<void()> body) {
  try {
    return std::thread(std::move(body));
  } catch (const std::system_error&) {
    std::fputs(fmt::format("parvel-window: {}\n", what).c_str(), stderr);
    std::abort();
  }
}

void agent_loop(Run run, CommandReceiver commands, std::chrono::milliseconds slice) {
  worker_name_thread("agent");
  while (true) {
    std::optional<Command> command;
    // Until the run reports itself pruned, the wait is cut into slices: a slice with no command
    // calls run_prune and waits again. Once pruned, there is nothing to do between commands and
    // the wait below has no deadline.
    if (!run.pruned()) {
      Channel<Command>::Wait why = Channel<Command>::Wait::Got;
      command = commands.recv_until(SteadyClock::now() + slice, why);
      if (why == Channel<Command>::Wait::TimedOut) {
        run.run_prune();
        continue;
      }
      if (why == Channel<Command>::Wait::Closed) break;
    } else {
      command = commands.recv();
      if (!command) break;
    }
    // Cleared before each command, so that news() in the catch block speaks of this command and
    // not of an earlier one.
    run.out().clear_news();
    bool returned = false;
    try {
      run.handle(*command);
      returned = true;
    } catch (...) {
      const std::string text = panic_text(std::current_exception());
      std::fputs(fmt::format("parvel-window: the agent thread panicked ({}); the agent is reset\n", text).c_str(),
                 stderr);
      // The agent is reset first and the crash answer sent after it. The answer goes out only when
      // the command had sent no news of its own, so a command that had already reported is not
      // answered twice.
      run.recover();
      if (!run.out().news()) {
        if (auto answer = worker_crash_answer(*command)) run.out().send(std::move(*answer));
      }
    }
    // Held images go out only after a command that returned. A throw in here resets the agent as
    // well, but sends no crash answer, because the command itself did not fail.
    if (returned) {
      try {
        run.send_held_images();
      } catch (...) {
        std::fputs(fmt::format("parvel-window: the agent thread panicked ({}); the agent is reset\n",
                               panic_text(std::current_exception()))
                       .c_str(),
                   stderr);
        run.recover();
      }
    }
  }
}


}  // namespace

Worker Worker::spawn(WorkerConfig config, tandel_core::bridge::Shared bridge,
                     std::shared_ptr<account::SharedClient> client, Repaint repaint) {
  Worker worker;
  auto [command_sender, command_receiver] = Channel<Command>::make();
  auto [update_sender, update_receiver] = Channel<Update>::make();
  worker.commands_ = std::move(command_sender);
  worker.updates_ = std::move(update_receiver);
  // The flags and the observer slot are held through shared pointers because the destructor
  // detaches the threads, which may then outlive this Worker.
  worker.alive_ = std::make_shared<std::atomic<bool>>(true);
  worker.paused_ = std::make_shared<std::atomic<bool>>(false);
  worker.observer_ = std::make_shared<Watch>();
  // Both values are copied out before config is moved into the Run below.
  const Timings timings = config.timings;
  const auto support_dir = config.support_dir;

  Run run(std::move(config), bridge, std::move(client), Out(update_sender, repaint), worker.cancel_);
  // std::function needs a copyable callable, so the Run and the receiver travel in shared
  // pointers. The body moves them out and can therefore run only once.
  worker.threads_.push_back(worker_start(
      "spawn the worker thread",
      [run = std::make_shared<Run>(std::move(run)), commands = std::make_shared<CommandReceiver>(std::move(command_receiver)),
       slice = timings.idle_slice]() mutable { agent_loop(std::move(*run), std::move(*commands), slice); }));

  if (support_dir) {
    worker.threads_.push_back(worker_start(
        "spawn the request thread",
        [dir = *support_dir, out = Out(update_sender, repaint), alive = worker.alive_, paused = worker.paused_,
         every = timings.requests]() mutable {
          worker_name_thread("requests");
          while (alive->load()) {
            if (!paused->load()) {
              // A photo request wins over a start request. The start request beside it is taken in
              // the same pass, so that it does not surface as a second update later.
              if (auto request = instance::take_request(dir)) {
                (void)instance::take_start_request(dir);
                if (!out.send(Update{Update::OpenRequest{request->photo_id}})) return;
              } else if (auto at = instance::poll_start_request(dir, 0); at && instance::StartRequest{*at}.fresh()) {
                if (!out.send(Update{Update::StartRequest{}})) return;
              }
            }
            // alive is looked at again only after this sleep, so join() can wait for up to one
            // interval.
            std::this_thread::sleep_for(every);
          }
        }));
  }

  worker.threads_.push_back(worker_start(
      "spawn the poll thread", [bridge, out = Out(update_sender, repaint), alive = worker.alive_,
                                paused = worker.paused_, watch = worker.observer_, every = timings.poll]() mutable {
        worker_name_thread("poll");
        std::optional<std::optional<std::string>> language_sent;
        while (alive->load()) {
          const auto start = SteadyClock::now();
          if (!paused->load()) {
            // An empty result means the bridge was not free: the pass ends with no update and no
            // call to the observer.
            auto read = bridge.try_with([](tandel_core::bridge::LiveBridge& live) { return live.current_photo(); });
            if (read) {
              std::shared_ptr<const Observer> observer;
              {
                // Only the pointer is copied under the lock. The observer runs outside it, so a
                // slow one does not hold up on_poll, and one replaced meanwhile lives until its
                // call ends.
                std::lock_guard lock(watch->mutex);
                observer = watch->observer;
              }
              std::optional<std::int64_t> id;
              // Taken now because the photo is moved into the update further down. It stays empty
              // when the read failed.
              if (*read) id = (*read)->photo_id;
              if (observer && *observer) (*observer)(SteadyClock::now() - start, id);
              if (*read) {
                auto language = bridge.try_with([](tandel_core::bridge::LiveBridge& live) {
                  auto tag = live.lightroom_language();
                  return tag ? std::move(*tag) : std::nullopt;
                });
                // A tag goes out when it differs from the last one sent: after "de", further
                // passes that read "de" send only the selection. It is remembered only once the
                // send has succeeded.
                if (language && language_sent != *language) {
                  if (!out.send(Update{Update::LightroomLanguage{*language}})) return;
                  language_sent = *language;
                }
                if (!out.send(Update{Update::Selection{std::move(**read)}})) return;
              } else {
                if (!out.send(Update{Update::Selection{Failure::from_bridge(read->error())}})) return;
              }
            }
          }
          // After the pass, not from its start: a pass that waited out a handshake
          // for a plug-in that is gone leaves the bridge free before the next.
          std::this_thread::sleep_for(every);
        }
      }));
  return worker;
}

// Does not wait: a thread still busy finishes by itself on the state it shares. After join() no
// thread is joinable and the loop does nothing.
Worker::~Worker() {
  stop();
  for (auto& thread : threads_)
    if (thread.joinable()) thread.detach();
}

// Lowers the flag for the two polling loops, cancels what the agent is doing, then gives up the
// command sender so that agent_loop finds its channel closed. May be called again, as the
// destructor does after join().
void Worker::stop() {
  if (!alive_) return;  // moved from
  alive_->store(false);
  cancel_.cancel();
  commands_ = CommandSender();
}

void Worker::join() {
  stop();
  for (auto& thread : threads_)
    if (thread.joinable()) thread.join();
}

// The reset precedes the queueing. The other way round, agent_loop could pick up the Send while
// the token still stood cancelled from an earlier Stop.
bool Worker::send(Command command) {
  // The turn this Send starts may wait behind other commands; a Stop pressed
  // meanwhile must still end it, so the token is cleared here, not at its start.
  if (command.as<Command::Send>()) cancel_.reset();
  return commands_.send(std::move(command));
}

// Ends the current work only; the threads and the command queue stay as they are, unlike after
// stop().
void Worker::cancel() const { cancel_.cancel(); }

// The reason for an empty result is dropped, so a passed deadline and a closed channel look the
// same to the caller.
std::optional<Update> Worker::recv_until(SteadyClock::time_point deadline) {
  Channel<Update>::Wait why = Channel<Update>::Wait::Got;
  return updates_.recv_until(deadline, why);
}

void Worker::on_poll(Observer observer) {
  auto shared = std::make_shared<const Observer>(std::move(observer));
  std::lock_guard lock(observer_->mutex);
  observer_->observer = std::move(shared);
}

}  // namespace parvel_ui::worker
