// Handing the window over to the updater so that a staged update installs:
// when (the four moments), carrying it out 600 ms later, and what the
// relaunched window gets back. While a hand-off waits, nothing else of the
// frame loop runs.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "parvel_ui/app.hpp"
#include "parvel_ui/dock/controller.hpp"
#include "parvel_ui/instance.hpp"
#include "parvel_ui/updater/platform.hpp"
#include "parvel_ui/updates.hpp"

namespace parvel_ui::app {

namespace {

// A hand-off is armed by set_up_handoff and carried out by hand_off_step, which runs near the top
// of each frame. Armed at 10.000 s it is due at 10.600 s: a frame at 10.250 s only asks for a
// repaint in 350 ms, and the first frame at or after 10.600 s goes on.
constexpr std::chrono::milliseconds hand_off_delay{600};

void handoff_line(const std::string& line) { std::fputs(line.c_str(), stderr); }

// Busy with nothing the photographer would lose; text in the message box may wait.
bool handoff_free(const state::ChatState& s) {
  return !s.busy && !s.confirm && !s.viewer && !s.points.picker && !s.settings_page &&
         !s.account.status.is<state::Account::SigningIn>();
}

}  // namespace

// An unknown answer counts as no: an empty started_with_lightroom differs from true just as false
// does, so nothing is written. A failed write is only printed, and the caller carries on.
void hand_start_on(const std::filesystem::path& support_dir, bool at_start, std::optional<bool> started_with_lightroom) {
  if (!at_start || started_with_lightroom != true) return;
  if (auto put = instance::put_start_request(support_dir); !put)
    handoff_line(fmt::format("parvel-window: could not hand Lightroom's start on: {}\n", put.error().text));
}

namespace {

// The flag in the state, the worker's pause and the Handoff itself are set together. Whoever drops
// a hand-off has to undo all three, as the failure path of hand_off_step does.
void set_up_handoff(App& app, updater::Version version, updater::PendingKind kind, updater::Moment moment,
                    std::optional<worker::Update> update, Instant at) {
  app.state.handing_off = true;
  app.worker->set_paused(true);
  app.handoff = Handoff{std::move(update), at + hand_off_delay, std::move(version), kind, false, moment};
}

}  // namespace

// True means a hand-off is armed. It does not look for one already armed, which a second call
// would replace.
bool App::hand_off_at_start(Instant at, std::uint64_t unix_at) {
  if (!auto_update || !auto_update->support_dir()) return false;
  auto pending = auto_update->pending(unix_at);
  if (!pending) return false;
  set_up_handoff(*this, std::move(pending->first), pending->second, updater::Moment::Start, std::nullopt, at);
  return true;
}

// The update is moved from only when this returns true; then the Handoff owns it. On false it is
// untouched and drain_worker still applies it.
bool App::hand_off_on_selection(worker::Update& update, Instant at) {
  if (!auto_update || handoff || !at_rest()) return false;
  auto pending = auto_update->pending(unix_secs());
  if (!pending) return false;
  begin_hand_off(std::move(pending->first), pending->second, at, std::move(update));
  return true;
}

void App::begin_hand_off(updater::Version version, updater::PendingKind kind, Instant at, worker::Update update) {
  set_up_handoff(*this, std::move(version), kind, updater::Moment::Selection, std::move(update), at);
}

void App::hand_off_when_due(Instant at, std::uint64_t unix_at) {
  if (!auto_update || handoff) return;
  auto pending = auto_update->pending(unix_at);
  if (!pending) return;
  // A refused window needs only handoff_free, a weaker test than the idle path's at_rest and idle
  // time, so this case comes first. Refused but not free falls through to the idle test.
  if (auto_update->refused_at() && handoff_free(state)) {
    set_up_handoff(*this, std::move(pending->first), pending->second, updater::Moment::MustUpdate, std::nullopt, at);
    return;
  }
  if (!at_rest()) return;
  const auto system = system_idle ? system_idle() : updater::platform::system_idle_secs();
  // Without an answer from the system, the last input in the window counts: input at 1000 and now
  // 1300 gives 300 s. If the clock was set back to 990 the result is 0, where the unsigned
  // subtraction would wrap to a huge idle time.
  const std::uint64_t idle = system.value_or(unix_at > last_input ? unix_at - last_input : 0);
  if (auto_update->idle_due(unix_at, idle))
    set_up_handoff(*this, std::move(pending->first), pending->second, updater::Moment::Idle, std::nullopt, at);
}

// True tells logic to end the frame here. False means none waits, or that it just failed, and the
// same frame then goes on as usual.
bool App::hand_off_step(gui::Frame& frame, Instant at, std::uint64_t unix_at) {
  if (!handoff) return false;
  if (at < handoff->due) {
    // Rounded up, since a wake-up even a fraction of a millisecond early would find the hand-off
    // not yet due.
    frame.request_repaint_after(std::chrono::ceil<std::chrono::milliseconds>(handoff->due - at));
    return true;
  }
  // The updater is asked once per hand-off, however many frames still follow.
  if (handoff->started) return true;
  handoff->started = true;
  const bool front = focused_now(frame);
  // Stands in when there is no controller or it is already borrowed; otherwise the controller's
  // own value replaces it.
  bool collapsed = state.dock.tab_shown;
  if (dock::controller::Controller::Borrow held{dock.get()}) collapsed = held->collapsed;

  std::expected<void, tandel_base::IoError> handed =
      std::unexpected(tandel_base::IoError::make(tandel_base::IoKind::other, "no updater"));
  if (auto_update)
    handed = auto_update->hand_off(handoff->version, handoff->kind, handoff->moment,
                                   static_cast<std::uint32_t>(::getpid()), front, unix_at);
  const bool at_start = handoff->moment == updater::Moment::Start;

  if (handed) {
    // The relaunched window opens the photo Lightroom asked for last.
    std::optional<std::int64_t> photo = at_start ? open_photo : std::nullopt;
    // A later request overwrites an earlier one: open_photo 12 followed by requests for 15 and 18
    // leaves 18. Other updates taken here are dropped, not applied.
    while (auto waiting = worker->try_recv()) {
      if (const auto* request = waiting->as<worker::Update::OpenRequest>()) photo = request->photo;
    }
    if (support_dir) {
      if (photo) {
        if (auto put = instance::put_request(*support_dir, *photo); !put)
          handoff_line(fmt::format("parvel-window: could not hand Lightroom's request on: {}\n", put.error().text));
      }
      hand_start_on(*support_dir, at_start, started_with_lightroom);
      if (auto saved = updates::save_relaunch(*support_dir, updates::Relaunch{collapsed, !front, at_start}, unix_at);
          !saved)
        handoff_line(fmt::format("parvel-window: could not keep how the window was: {}\n", saved.error().text));
    }
    quit(frame);
    return true;
  }

  handoff_line(fmt::format("parvel-window: could not hand over to the updater: {}\n", handed.error().text));
  // Moved out before the reset, which destroys the Handoff together with the selection change it
  // holds.
  Handoff failed = std::move(*handoff);
  handoff.reset();
  state.handing_off = false;
  worker->set_paused(false);
  if (at_start) {
    // What the start left for after the hand-off.
    check_updater_at_start(at, unix_at);
    if (started_with_lightroom != true) open_first_chat();
  }
  if (failed.update) {
    // The held change is replayed the way drain_worker would have applied it. This comes before
    // that frame's drain, so updates queued behind it still follow in arrival order, and after the
    // worker is unpaused.
    for (auto& command : state.update(std::move(*failed.update))) send(std::move(command));
  }
  return false;
}

}  // namespace parvel_ui::app
