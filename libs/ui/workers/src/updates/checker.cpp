// The thread "updates": the fallback check of the web app's manifest. It
// shares only its two channels with the UI; dropping the handle cancels the
// wait, so the thread ends at its next wake-up.
#include <pthread.h>

#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "anthropic/cancel.hpp"
#include "parvel_ui/net.hpp"
#include "parvel_ui/updates.hpp"
#include "tandel_api_client/client.hpp"
#include "tandel_api_client/updates.hpp"
#include "tandel_base/product.hpp"

namespace parvel_ui::updates {

// Runs a loop on a background thread that fetches the latest version and queues it until the
// window calls drain(). spawn() builds the fetch, spawn_with() starts the detached thread, and
// run_checker() alternates between sleeping and fetching. The handle and the thread each own a
// share of this state, so either may end first. The list and both flags are touched only under the
// mutex.
struct UpdateChecker::Shared {
  anthropic::Cancel stop;  // the stop channel: set when the handle goes
  std::mutex mutex;
  std::vector<std::string> sent;
  bool receiver_gone = false;
  bool finished = false;
};

namespace {

void run_checker(const std::shared_ptr<UpdateChecker::Shared>& shared, const UpdateChecker::Fetch& fetch,
                 const std::shared_ptr<tandel_api_client::Clock>& clock, const UpdateChecker::Repaint& repaint) {
  std::chrono::nanoseconds delay = UpdateChecker::first_delay;
  for (;;) {
    // The first test catches a handle dropped during the fetch before, without starting another
    // wait.
    if (shared->stop.is_cancelled() || !clock->sleep(delay, shared->stop)) return;
    auto found = fetch();
    if (!found) {
      fmt::print(stderr, "parvel-window: update check: {}\n", found.error());
      delay = UpdateChecker::failure_delay;
      continue;
    }
    // Finding no version is not a failure: the window's own version is sent, so it still learns
    // that a check went through.
    std::string version = found->value_or(std::string(tandel_base::product::version));
    {
      std::lock_guard lock(shared->mutex);
      // Checked under the lock the destructor takes, so nothing is queued once the handle is gone.
      if (shared->receiver_gone) return;
      shared->sent.push_back(std::move(version));
    }
    // Called with the lock released, so a repaint that leads straight to drain() cannot deadlock.
    if (repaint) repaint();
    delay = UpdateChecker::success_delay;
  }
}

}  // namespace

UpdateChecker::UpdateChecker(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
UpdateChecker::UpdateChecker(UpdateChecker&&) noexcept = default;

UpdateChecker& UpdateChecker::operator=(UpdateChecker&& other) noexcept {
  if (this != &other) {
    // Takes over the old state, and its destructor cancels the old thread; overwriting shared_
    // alone would leave that thread running.
    UpdateChecker gone(std::move(*this));
    shared_ = std::move(other.shared_);
  }
  return *this;
}

UpdateChecker::~UpdateChecker() {
  // Null after a move, when the new owner has the thread to stop.
  if (!shared_) return;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->receiver_gone = true;
  }
  shared_->stop.cancel();
}

std::optional<UpdateChecker> UpdateChecker::spawn(std::string web_base, std::shared_ptr<net::Net> net,
                                                  Repaint repaint) {
  Fetch fetch = [web = std::move(web_base), net = std::move(net)]() {
    auto job = [&web] { return tandel_api_client::updates::latest_for_this_platform(web); };
    // Without a Net the job runs directly on the updates thread.
    return net ? net->block_on(job) : job();
  };
  return spawn_with(std::move(fetch), tandel_api_client::system_clock(), std::move(repaint));
}

std::optional<UpdateChecker> UpdateChecker::spawn_with(Fetch fetch, std::shared_ptr<tandel_api_client::Clock> clock,
                                                       Repaint repaint) {
  auto shared = std::make_shared<Shared>();
  try {
    std::thread thread([shared, fetch = std::move(fetch), clock = std::move(clock), repaint = std::move(repaint)] {
      pthread_setname_np(pthread_self(), "updates");
      run_checker(shared, fetch, clock, repaint);
      std::lock_guard lock(shared->mutex);
      shared->finished = true;
    });
    thread.detach();
  } catch (const std::system_error& e) {
    // Checking is switched on again later; the window goes on without it meanwhile.
    fmt::print(stderr, "parvel-window: cannot spawn the updates thread: {}\n", e.what());
    return std::nullopt;
  }
  return UpdateChecker(std::move(shared));
}

// Hands over the queued versions in order of arrival and leaves an empty list. Not for a
// moved-from handle, whose shared_ is null.
std::vector<std::string> UpdateChecker::drain() {
  std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->sent, {});
}

bool UpdateChecker::finished() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->finished;
}

}  // namespace parvel_ui::updates
