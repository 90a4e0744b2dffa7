// The window's handle of the "search" thread.
#include "parvel_ui/search/worker.hpp"

#include <pthread.h>

#include <thread>
#include <utility>

#include "parvel_ui/search/hooks.hpp"
#include "parvel_ui/search/thread.hpp"
#include "tandel_search/local.hpp"

namespace parvel_ui::search {

// Starts a detached thread named search and returns a handle that talks to it over two channels,
// commands one way and snapshots the other. spawn() makes both channels and the shared stop flag,
// moves the thread's ends into its setup and leaves the other ends in the SearchWorker. Nothing
// joins the thread, so the flag and the command channel are the handle's means of stopping it.
std::optional<std::uint64_t> dev_limit() { return std::nullopt; }

SearchWorker::SearchWorker(worker::Channel<SearchCommand>::Sender commands,
                           worker::Channel<Snapshot>::Receiver snapshots, std::shared_ptr<std::atomic<bool>> stop,
                           std::shared_ptr<tandel_search::local::LocalSearch> search)
    : commands_(std::move(commands)),
      snapshots_(std::move(snapshots)),
      stop_(std::move(stop)),
      search_(std::move(search)) {}

SearchWorker::~SearchWorker() {
  if (stop_) close();  // else moved from
}

// The flag is set before the send, so a thread woken by this command already finds it true; the
// other way round it could handle the command, read false and wait again.
void SearchWorker::close() {
  stop_->store(true);
  (void)commands_.send(SearchCommand{SearchCommand::StatusNow{}});
}

SearchWorker SearchWorker::spawn(IndexerFactory factory, std::filesystem::path settings_dir,
                                 tandel_search::settings::SearchSettings settings,
                                 std::shared_ptr<tandel_search::local::LocalSearch> search,
                                 const tandel_search::local::StatusHandle& status, Repaint repaint) {
  auto [command_tx, command_rx] = worker::Channel<SearchCommand>::make();
  auto [snapshot_tx, snapshot_rx] = worker::Channel<Snapshot>::make();
  auto stop = std::make_shared<std::atomic<bool>>(false);
  ThreadSetup setup{
      .factory = std::move(factory),
      .commands = std::move(command_rx),
      .snapshots = std::move(snapshot_tx),
      .repaint = std::move(repaint),
      .search = search,
      .status = status,
      .stop = stop,
      .dir = std::move(settings_dir),
      .settings = std::move(settings),
      .clock = std::make_shared<tandel_search::indexer::clock::RealClock>(),
      .write_line = write_error_line,
  };
  std::thread([setup = std::move(setup)]() mutable {
    // The lambda is mutable because its captured setup would otherwise be const and could not be
    // moved into Thread.
    pthread_setname_np(pthread_self(), "search");
    Thread(std::move(setup)).run();
  }).detach();
  return SearchWorker(std::move(command_tx), std::move(snapshot_rx), std::move(stop), std::move(search));
}

void SearchWorker::send(SearchCommand::Kind command) { (void)commands_.send(SearchCommand{std::move(command)}); }

std::optional<Snapshot> SearchWorker::try_recv() { return snapshots_.try_recv(); }

PollObserver SearchWorker::poll_observer() const {
  // Captures a copy of the sender rather than this, so the observer can outlive or be called after
  // a move of the worker.
  return std::make_shared<const std::function<void(std::chrono::nanoseconds, std::optional<std::int64_t>)>>(
      [commands = commands_](std::chrono::nanoseconds took, std::optional<std::int64_t> selected) {
        (void)commands.send(SearchCommand{SearchCommand::Poll{took, selected}});
      });
}

}  // namespace parvel_ui::search
