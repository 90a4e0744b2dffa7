// The App's set-up and the small helpers its frame loop and actions share:
// the clock, the worker link, rest and quiet, the focus, the dock view
// without a controller.
#include "parvel_ui/app.hpp"

#include <utility>

#include "bridge_client/portfile.hpp"
#include "parvel_ui/dock/controller.hpp"
#include "parvel_ui/dock/deferred.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/lightroom.hpp"
#include "parvel_ui/mark.hpp"
#include "parvel_ui/picker_window.hpp"
#include "parvel_ui/reports.hpp"
#include "parvel_ui/search.hpp"
#include "parvel_ui/start.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/banners.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/worker.hpp"
#include "tandel_reports/setting.hpp"

namespace parvel_ui::app {

namespace dock_controller = dock::controller;

AppClock AppClock::system() {
  return AppClock{
      .now = [] { return std::chrono::steady_clock::now(); },
      .unix_now =
          [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
          },
  };
}

std::uint64_t AppClock::unix_secs() const {
  const std::int64_t secs = unix_now();
  return secs < 0 ? 0 : static_cast<std::uint64_t>(secs);
}

namespace {

// Owns the worker by value, so the worker lives exactly as long as the link the App holds.
class WorkerLink final : public AgentLink {
 public:
  explicit WorkerLink(worker::Worker worker) : worker_(std::move(worker)) {}
  bool send(worker::Command command) override { return worker_.send(std::move(command)); }
  void cancel() override { worker_.cancel(); }
  std::optional<worker::Update> try_recv() override { return worker_.try_recv(); }
  void set_paused(bool paused) override { worker_.set_paused(paused); }

 private:
  worker::Worker worker_;
};

}  // namespace

std::unique_ptr<AgentLink> link_worker(worker::Worker worker) { return std::make_unique<WorkerLink>(std::move(worker)); }

// Members are initialised in the order the class declares them, not the order written here. state
// reads setup.clock.now, so it has to be declared before clock, which moves the whole clock out of
// setup.
App::App(gui::Creation& creation, AppSetup setup)
    : state(setup.clock.now),
      open_photo(setup.open_photo),
      worker(std::move(setup.worker)),
      account(std::move(setup.account)),
      textures(creation.textures),
      marks(std::make_unique<mark::Painter>(creation.textures)),
      dock(std::move(setup.dock)),
      start_update_checker(std::move(setup.start_update_checker)),
      support_dir(std::move(setup.support_dir)),
      auto_update(std::move(setup.auto_update)),
      picker_textures(creation.textures),
      lightroom_system(std::move(setup.lightroom)),
      started_with_lightroom(setup.started_with_lightroom),
      clock(std::move(setup.clock)),
      kit(&creation.kit) {
  theme::apply(kit->context());
  view::use_marks(marks.get());
  account->request(account::AccountRequest{account::AccountRequest::Check{}});

  // An optional with three meanings: true is a start by Lightroom, while false and empty both
  // count as not by Lightroom here. The Watch below is armed whenever a value is present, true or
  // false.
  const bool by_lightroom = started_with_lightroom == true;
  dock_update_due = by_lightroom;
  // The window takes the focus at start unless Lightroom started it or it was relaunched into the
  // background.
  focus_at_start = !by_lightroom && !(setup.relaunch && setup.relaunch->background);

  const bool prod = bridge_client::portfile::Env::current() == bridge_client::portfile::Env::Prod;
  state.dock.start_with_lightroom = prod;
  if (support_dir) {
    // The file decides only if it exists and can be read; otherwise the default stays, which is on
    // in the Prod environment and off elsewhere.
    if (start::exists(*support_dir)) state.dock.start_with_lightroom = start::load(*support_dir).value_or(prod);
    state.update_offer.dismissed = updates::load_dismissed(*support_dir);
    state.send_reports = tandel_reports::setting::enabled(*support_dir);
  }

  const Instant at = now();
  last_input = unix_secs();
  const bool hand_off_now = hand_off_at_start(at, last_input);

  if (support_dir) switches = updater::switches::load(*support_dir);
  const auto forced = updates::forced();
  // Packs the optional into one number that set_updates and follow_switches test: 0 is forced off,
  // 1 is forced on, 2 is not forced.
  updates_forced = !forced ? 2 : *forced ? 1 : 0;

  if (support_dir) language.setting = l10n::setting::LanguageSetting::load(*support_dir);
  lightroom = lightroom::Watch::armed(started_with_lightroom.has_value());
  focused = focus_at_start;

  follow_language();

  // Comes after the switches, updates_forced and the language are loaded, because follow_switches
  // reads the first two. When the start is handed off, no update check begins and no chat is
  // opened.
  if (!hand_off_now) {
    follow_switches(last_input);
    check_updater_at_start(at, last_input);
    if (!by_lightroom) open_first_chat();
  }
  start_docking(creation, setup.relaunch);
}

// The views were given a raw pointer to the painter this App owns. The destructor body runs before
// the members are destroyed, so the pointer is cleared while the painter still exists.
App::~App() { view::use_marks(nullptr); }

void App::open_first_chat() {
  if (state.busy) return;
  send(state.open(open_photo, false));
}

void App::check_updater_at_start(Instant now, std::uint64_t unix_secs) {
  if (!auto_update) return;
  state.updater_ready = auto_update->updater_works(unix_secs);
  if (!auto_update->channel_off()) auto_update->start_check(now, "the window started");
}

void App::search_with(tandel_search::settings::SearchSettings settings, std::unique_ptr<search::SearchWorker> worker_) {
  state.search.settings = std::move(settings);
  state.search.available = true;
  search = std::move(worker_);
}

void App::send_reports_with(std::unique_ptr<reports::ReportSender> sender) { reports = std::move(sender); }

void App::defer_dock(std::unique_ptr<dock::deferred::Deferred> deferred) {
  deferred_dock = std::move(deferred);
  fill_dock_from_deferred();
}

void App::fill_dock_from_deferred() {
  if (!deferred_dock) return;
  state.dock.settings = deferred_dock->settings();
}

void App::send(std::optional<worker::Command> command) {
  // Empty means the state had nothing to send. The result is dropped on purpose: false says the
  // agent thread has ended, and the command goes with it.
  if (command) (void)worker->send(std::move(*command));
}

// True only when nothing would be lost or interrupted. A draft of spaces and line breaks counts as
// empty, so "  \n" is at rest and " a" is not.
bool App::at_rest() const {
  const auto blank = [](const std::string& text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
  };
  return !state.busy && blank(state.draft) && state.points.kept.empty() && !state.settings_page &&
         !state.account.status.is<state::Account::SigningIn>() && !state.confirm && !state.viewer &&
         !state.points.picker && !view::kit::typing_held();
}

// Stricter than at_rest: if the latest error still offers to send a message again, the window is
// not quiet. Earlier errors are not looked at.
bool App::quiet() const {
  if (!at_rest()) return false;
  if (state.errors.empty()) return true;
  const auto& retry = state.errors.back().retry;
  return !(retry && std::holds_alternative<state::Retry::Send>(retry->kind));
}

bool App::focused_now(const gui::Frame& frame) {
  // The docked window is asked directly when its controller can be borrowed. Otherwise the frame's
  // input answers, and if that says nothing about focus, the last known value stands.
  if (dock_controller::Controller::Borrow held{dock.get()}) return held->window().is_active();
  return frame.input().main.focused.value_or(focused);
}

}  // namespace parvel_ui::app
