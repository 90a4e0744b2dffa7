// The window's application object: what the native runner drives frame by
// frame on the UI thread. It owns the chat model, the handles of the worker
// threads, docking, self-updating, the picker window's state and the texture
// caches. `logic` drains what the threads sent and runs the timers; `ui` draws
// with `view::draw` and carries out the returned actions through `act`.
//
// Nothing here blocks: every receive is non-blocking and a closed channel
// counts as empty. The time comes from an injected clock, so tests drive it.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "parvel_ui/app/handoff.hpp"
#include "parvel_ui/app/links.hpp"
#include "parvel_ui/dock/controller.hpp"
#include "parvel_ui/dock/deferred.hpp"
#include "parvel_ui/lightroom.hpp"
#include "parvel_ui/picker_window.hpp"
#include "parvel_ui/gui/runner.hpp"
#include "parvel_ui/l10n/setting.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/updater.hpp"
#include "parvel_ui/updater/auto_update.hpp"
#include "parvel_ui/updater/switches.hpp"
#include "parvel_ui/updates.hpp"
#include "parvel_ui/view.hpp"
#include "tandel_core/lang/language.hpp"
#include "tandel_search/settings.hpp"

namespace parvel_ui::mark {
class Painter;
}
namespace parvel_ui::reports {
class ReportSender;
}
namespace parvel_ui::search {
class SearchWorker;
}
namespace parvel_ui::dock::tracker {
class TimerQueue;
}

namespace parvel_ui::app {

using Instant = std::chrono::steady_clock::time_point;

// What the App is made with; everything but the two workers may be absent.
struct AppSetup {
  std::unique_ptr<AgentLink> worker;
  std::unique_ptr<AccountLink> account;
  std::optional<std::int64_t> open_photo;
  std::shared_ptr<dock::controller::Controller> dock;
  // Starts the fallback update check against the web app; called when needed.
  std::function<std::unique_ptr<updates::UpdateChecker>()> start_update_checker;
  std::optional<std::filesystem::path> support_dir;
  std::unique_ptr<updater::AutoUpdate> auto_update;
  std::optional<updates::Relaunch> relaunch;
  std::optional<bool> started_with_lightroom;
  // Asks whether Lightroom Classic runs; none: the running system.
  std::shared_ptr<const lightroom::System> lightroom;
  AppClock clock = AppClock::system();
};

class App final : public gui::App {
 public:
  // The creation context gives the kit (the theme goes into its ImGui
  // context) and the runner's texture store.
  App(gui::Creation& creation, AppSetup setup);
  ~App() override;
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Stores the settings in the search view, marks it as having a search
  // service, and replaces the search handle.
  void search_with(tandel_search::settings::SearchSettings settings, std::unique_ptr<search::SearchWorker> worker);
  void send_reports_with(std::unique_ptr<reports::ReportSender> reports);
  // Docking that waits for the native window: the dock view is filled from it.
  void defer_dock(std::unique_ptr<dock::deferred::Deferred> deferred);
  // Docking on the chat window, when the GUI gives its native handle.
  void start_docking(gui::Creation& creation, const std::optional<updates::Relaunch>& relaunch);
  // Runs the tracker's due timers; the next frame comes by the nearest one.
  void turn_dock_timers(gui::Frame& frame);

  // ---- The runner's callbacks ----
  void logic(gui::Frame& frame) override;
  void ui(gui::Frame& frame) override;
  void on_exit() override { save_on_close(); }
  // The dock's timers between frames; a frame only when what the views show
  // of the dock changed.
  Idle idle() override;
  gui::Color clear_color() const override { return gui::Color{8, 8, 8, 180}; }

  // Whether the chat window has the focus now: the dock's own window when a
  // controller exists, else the runner's focus flag, else the last frame's.
  bool focused_now(const gui::Frame& frame);

  // ---- Carrying out actions (the acting files) ----
  // One action of the frame's list, in order; the frame takes the viewport
  // commands some of them give.
  void act(gui::Frame& frame, view::Action action);
  void dock_action(view::DockAction action);
  void set_updates(bool check, bool install, Instant now);
  void store_search(tandel_search::settings::SearchSettings settings);
  void store_language();
  // True when the active language changed.
  bool follow_language();
  void follow_switches(std::uint64_t unix_secs);

  // ---- Hand-off, quitting and the Lightroom watch (the lifecycle files) ----
  // Decides at start whether a staged update goes over at once; when it does,
  // sets up the hand-off and returns true.
  bool hand_off_at_start(Instant now, std::uint64_t unix_secs);
  // A selection update naming another photo: true when a hand-off began (the
  // update is then held in it).
  bool hand_off_on_selection(worker::Update& update, Instant now);
  // Sets up the hand-off of the `Idle` and `MustUpdate` moments when due.
  void hand_off_when_due(Instant now, std::uint64_t unix_secs);
  // The waiting hand-off's frame step; true when `logic` returns here.
  bool hand_off_step(gui::Frame& frame, Instant now, std::uint64_t unix_secs);
  // Sets up a `Selection` hand-off holding the update.
  void begin_hand_off(updater::Version version, updater::PendingKind kind, Instant now, worker::Update update);
  // True when the window quits.
  bool lightroom_quit(gui::Frame& frame, std::string_view reason, Instant now);
  // The dock is told that Lightroom quit once the work is done.
  void lightroom_closed_step(gui::Frame& frame, Instant now);
  // One check of the watch when due (every 2 s); may quit the window.
  void watch_step(gui::Frame& frame, Instant now);
  void quit(gui::Frame& frame);
  void save_on_close();
  // The picker's own window (or nothing when no picker is open).
  void show_picker(gui::Frame& frame);
  // Asks the picker's own window, when it is open, to come to the front.
  void bring_picker_front(gui::Frame& frame);

  // ---- Small helpers shared by the frame loop and the actions ----
  // A command for the "agent" thread; dropped when the thread has ended.
  void send(std::optional<worker::Command> command);
  // Busy none, nothing typed or kept, settings, dialogs, viewer and picker
  // closed, and not signing in.
  bool at_rest() const;
  // At rest, and the last error row does not offer to send a message again.
  bool quiet() const;
  // Fills the dock view from the deferred docking (status Free).
  void fill_dock_from_deferred();
  Instant now() const { return clock.now(); }
  std::uint64_t unix_secs() const { return clock.unix_secs(); }

  // ---- Fields, in the order they are released ----
  state::ChatState state;
  std::optional<std::int64_t> open_photo;
  std::unique_ptr<AgentLink> worker;
  std::unique_ptr<AccountLink> account;
  view::Textures textures;
  // The product's marks, painted by the banners, the welcome, the dialog and
  // the tab; made on the window's textures.
  std::unique_ptr<mark::Painter> marks;
  // Outlives the controller, whose tracker runs on it.
  std::shared_ptr<dock::tracker::TimerQueue> dock_timers;
  std::shared_ptr<dock::controller::Controller> dock;
  std::unique_ptr<dock::deferred::Deferred> deferred_dock;
  std::unique_ptr<updates::UpdateChecker> update_checker;
  std::function<std::unique_ptr<updates::UpdateChecker>()> start_update_checker;
  std::optional<updater::switches::UpdateSwitches> switches;
  std::optional<std::filesystem::path> support_dir;
  std::unique_ptr<reports::ReportSender> reports;
  std::unique_ptr<updater::AutoUpdate> auto_update;
  std::optional<Handoff> handoff;
  std::optional<gui::SecondWindow> picker_viewport;
  picker_window::Lifecycle picker_window;
  view::Textures picker_textures;
  std::unique_ptr<search::SearchWorker> search;
  l10n::setting::Follow language;
  lightroom::Watch lightroom;
  std::shared_ptr<const lightroom::System> lightroom_system;
  std::uint64_t last_input = 0;
  // The machine's idle seconds, when the system can tell (tests replace it).
  std::function<std::optional<std::uint64_t>()> system_idle;
  bool focused = false;
  bool focus_at_start = false;
  bool dock_update_due = false;
  bool was_busy = false;
  bool quitting = false;
  bool quit_requested = false;
  bool lightroom_closed_due = false;
  bool index_nudged = false;
  std::uint8_t updates_forced = 2;
  std::uint8_t switch_failure = 2;
  std::optional<bool> started_with_lightroom;
  std::optional<std::array<bool, 5>> search_flags_sent;
  std::optional<tandel_core::lang::Language> font_language;
  AppClock clock;
  gui::Kit* kit = nullptr;

 private:
  // True when a hand-off began: `logic` returns at once.
  bool drain_worker(gui::Frame& frame, Instant now);
  void drain_account();
  void drain_update_checker(Instant now);
  void follow_search(Instant now);
  void follow_auto_update(gui::Frame& frame, Instant now, std::uint64_t unix_secs);
  void follow_focus_and_dock(gui::Frame& frame, Instant now);
  void start_request(Instant now);
  void bring_to_front(gui::Frame& frame, Instant now);
  // Whether Lightroom Classic runs, for the close button.
  bool lightroom_runs() const;
  void open_first_chat();
  // Whether the updater works, and its check at start unless updates are
  // turned off (the updater is not woken for one then).
  void check_updater_at_start(Instant now, std::uint64_t unix_secs);
  void install_fonts();
  void run_slider_timers(gui::Frame& frame, Instant now);
  // Whether the account may use photo search; none while undecided.
  std::optional<bool> entitled() const;
};

// Hands Lightroom's start request on to the relaunched window, when the
// hand-off happened at start and the window was started by Lightroom.
void hand_start_on(const std::filesystem::path& support_dir, bool at_start, std::optional<bool> started_with_lightroom);

}  // namespace parvel_ui::app
