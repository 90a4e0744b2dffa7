// The first half of every frame: what the threads sent since the last frame,
// applied in arrival order without blocking, then docking, updates, the
// Lightroom watch and the focus, and the repaint timers.
#include <utility>

#include "parvel_ui/app.hpp"
#include "parvel_ui/dock/controller.hpp"
#include "parvel_ui/dock/deferred.hpp"
#include "parvel_ui/fonts.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/lightroom.hpp"
#include "parvel_ui/reports.hpp"
#include "parvel_ui/search.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/updater/auto_update.hpp"
#include "parvel_ui/updates.hpp"
#include "tandel_base/product.hpp"
#include "tandel_update/version.hpp"

namespace parvel_ui::app {

namespace {

// The longest wait for the next frame while a turn, a sign-in or a self-update is under way, about
// ten frames a second. At rest no step asks for this rhythm.
constexpr std::chrono::milliseconds busy_repaint{100};
using Borrow = dock::controller::Controller::Borrow;

bool has_user_activity(const gui::FrameInput& input) { return input.user_activity; }

}  // namespace

// Called every frame, so the early return matters: the fonts are set again only when the
// catalogue's language differs from the one they were last set for.
void App::install_fonts() {
  const auto catalogue = l10n::current();
  const auto language = catalogue->language();
  if (font_language == language) return;
  font_language = language;
  kit->set_fonts(theme::fonts(language));
  // Labels drawn by ImGui itself never report characters the atlas lacks.
  kit->add_characters(fonts::catalogue_characters(catalogue->locale().tag));
}

// The order of the steps carries meaning. Three of them can end the frame early: quitting, a
// waiting hand-off, and a worker update that arms one. What comes after them does not run in that
// frame.
void App::logic(gui::Frame& frame) {
  const Instant at = now();
  const std::uint64_t unix_at = unix_secs();
  const gui::FrameInput& input = frame.input();
  const bool first_frame = input.frame_number == 0;

  // 1. Quitting: asked by the dock, or by the system (a termination signal
  // quits as Quit does, never as the close button).
  if (quitting) return;
  if (quit_requested || input.quit_requested) {
    quit_requested = false;
    quit(frame);
    return;
  }

  // 2. The close button collapses a docked window while Lightroom runs.
  if (input.main.close_requested && lightroom_runs() && state.dock.present) {
    // The close goes ahead unless it is cancelled here. Without a docked window, or with Lightroom
    // gone, no cancel is sent and the close stands.
    frame.send(gui::ViewportCommand::CancelClose);
    const bool needs_permission = std::holds_alternative<dock::DockStatus::NeedsPermission>(state.dock.status.kind);
    dock_action(needs_permission ? view::DockAction{view::dock_action::Hide{}}
                                 : view::DockAction{view::dock_action::Collapse{}});
  }

  // 3. Fonts of the active language.
  install_fonts();

  // 4, 5. The dock controller's first frames.
  turn_dock_timers(frame);
  if (Borrow held{dock.get()}) {
    // Compares before and after, so the extra update runs once, in the frame where the concealment
    // ends.
    const bool was_concealed = held->window().concealing();
    held->window().conceal_until_drawn();
    if (was_concealed && !held->window().concealing()) held->update(at);
  }
  if (dock_update_due) {
    // Frame 0 leaves the flag set and asks for another frame, so the update falls in frame 1 or
    // later.
    if (first_frame) {
      frame.request_repaint();
    } else {
      dock_update_due = false;
      if (Borrow held{dock.get()}) held->update(at);
    }
  }

  // 6. Docking that waits for the native window.
  if (deferred_dock) {
    const bool repaint = deferred_dock->tick(dock, !first_frame);
    // With no dock yet and the docking still waiting, a further frame has to be asked for, or a
    // window at rest would stop calling tick.
    if (repaint || (!dock && deferred_dock->waiting())) frame.request_repaint();
  }

  // 7. The focus on the first drawn frame.
  if (focus_at_start && !handoff) {
    // The flag also stays set while a hand-off waits, so if that fails a later frame still takes
    // the focus.
    if (first_frame) {
      frame.request_repaint();
    } else {
      focus_at_start = false;
      frame.send(gui::ViewportCommand::Focus);
    }
  }

  // 8. A waiting hand-off holds everything else back.
  if (handoff && hand_off_step(frame, at, unix_at)) return;

  // 9 to 13. What the threads sent.
  if (drain_worker(frame, at)) return;
  drain_account();
  drain_update_checker(at);
  follow_search(at);

  // 14. Input in the window.
  if (has_user_activity(input)) last_input = unix_at;

  // 15. Self-updating.
  if (auto_update) follow_auto_update(frame, at, unix_at);

  // 16 to 18.
  follow_switches(unix_at);
  lightroom_closed_step(frame, at);
  // A hand-off can have been armed since step 8, by follow_auto_update. The watch is then skipped,
  // so that Lightroom quitting does not close the window ahead of the hand-off.
  if (!handoff) watch_step(frame, at);
  if (quitting) return;

  // 19. Focus and docking.
  follow_focus_and_dock(frame, at);

  // 20. The work finished while the window was collapsed to its tab.
  if (!state.busy && was_busy && state.dock.tab_shown) state.dock.unread = true;
  // Kept for the next frame, which compares it with the new state: busy in frame 7 and not in
  // frame 8 marks the tab unread in frame 8 only.
  was_busy = state.busy.has_value();

  // 21.
  if (state.busy || state.account.status.is<state::Account::SigningIn>()) frame.request_repaint_after(busy_repaint);
}

// Returns true when a selection change has armed a hand-off. The updates behind it stay in the
// queue, where hand_off_step looks for open requests if it succeeds and this loop goes on if it
// fails.
bool App::drain_worker(gui::Frame& frame, Instant at) {
  while (auto next = worker->try_recv()) {
    worker::Update update = std::move(*next);
    // Start requests and Lightroom's language are dealt with here and do not reach state.update.
    if (update.as<worker::Update::StartRequest>()) {
      start_request(at);
      continue;
    }
    if (const auto* reported = update.as<worker::Update::LightroomLanguage>()) {
      if (language.lightroom_is(reported->language)) store_language();
      if (follow_language()) frame.request_repaint();
      continue;
    }
    // Asked before state.update sees the change: on true the update has moved into the Handoff and
    // must not be used again.
    if (auto_update && state.is_selection_change(update) && hand_off_on_selection(update, at)) return true;
    if (update.as<worker::Update::OpenRequest>()) {
      // With the picker in its own window, that window comes forward in place of the chat.
      if (state.separate_windows && state.points.picker) {
        bring_picker_front(frame);
      } else {
        bring_to_front(frame, at);
      }
    }
    // Has to look at the update before the next line moves it away.
    if ((update.as<worker::Update::TurnDone>() || update.as<worker::Update::Rated>()) && reports) reports->wake();
    for (auto& command : state.update(std::move(update))) send(std::move(command));
  }
  return false;
}

// Collapses the docked window for a start that comes from Lightroom, but only when quiet. With no
// controller to borrow, or one already collapsed, the request has no effect.
void App::start_request(Instant at) {
  if (!quiet()) return;
  Borrow held{dock.get()};
  if (!held || held->collapsed) return;
  held->collapsed = true;
  held->update(at);
  held->ask_repaint();
}

void App::bring_to_front(gui::Frame& frame, Instant at) {
  frame.send(gui::ViewportCommand::Focus);
  if (Borrow held{dock.get()}) held->bring_front_at(at);
}

bool App::lightroom_runs() const {
  const lightroom::Answer answer = lightroom_system ? lightroom_system->lightroom() : lightroom::system().lightroom();
  if (std::holds_alternative<lightroom::Running>(answer)) return true;
  if (std::holds_alternative<lightroom::NotRunning>(answer)) return false;
  // The platform cannot ask: a window docked beside Lightroom saw it last.
  return std::holds_alternative<dock::DockStatus::Docked>(state.dock.status.kind);
}

void App::drain_account() {
  // The list is swapped for an empty one first, so each request goes out once. One added while the
  // answers below are applied waits for the next frame.
  for (auto& request : std::exchange(state.account.requests, {})) account->request(std::move(request));
  while (auto next = account->try_recv()) {
    const auto before = entitled();
    state.account_update(std::move(*next));
    const auto after = entitled();
    // Unknown is a value of its own here, so going from unknown to entitled counts as a change and
    // asks for the status as well.
    if (state.search.settings.enabled && before != after && search) search->send(search::SearchCommand::StatusNow{});
  }
}

void App::drain_update_checker(Instant at) {
  if (!update_checker) return;
  for (const auto& version : update_checker->drain()) {
    if (auto_update) auto_update->hint(tandel_update::version::Version::parse(version), at);
    state.update_available_for(tandel_base::product::version, version);
  }
}

void App::follow_search(Instant at) {
  if (!search) return;
  while (auto snapshot = search->try_recv()) {
    // Read before the snapshot is moved on the next line. Requiring SignedIn keeps a late report
    // from acting on an account that has already left that state.
    if (snapshot->signed_out && state.account.status.is<state::Account::SignedIn>()) state.signed_out_by_server();
    state.search.take(std::move(*snapshot), at);
  }
  // The positions matter: 0 to 2 go out as Holds, 3 as SignedIn, 4 as BuysCredits. A change in one
  // of them sends all three commands again; equal flags send nothing.
  const std::array<bool, 5> flags{
      state.busy && state.busy->is<state::Busy::Turn>(),
      state.points.picker.has_value(),
      state.search.paused_by_you,
      state.account.status.is<state::Account::SignedIn>(),
      state.account.credits && state.account.credits->billing.word == tandel_protocol::Billing::Packs,
  };
  if (search_flags_sent != flags) {
    search->send(search::SearchCommand::Holds{flags[0], flags[1], flags[2]});
    search->send(search::SearchCommand::SignedIn{flags[3]});
    search->send(search::SearchCommand::BuysCredits{flags[4]});
    search_flags_sent = flags;
  }
  const bool page_open = state.settings_page == state::SettingsPage::Search;
  if (page_open && state.search.available && !state.search.settings.enabled) {
    // One count per visit to the search page. If the credits arrive some frames after the page
    // opened, the count goes out then; closing the page or enabling search rearms it.
    if (state.account.credits && state.account.credits->billing.word == tandel_protocol::Billing::Packs &&
        !index_nudged) {
      search->send(search::SearchCommand::CountNow{});
      index_nudged = true;
    }
  } else {
    index_nudged = false;
  }
}

// Needs auto_update to be set. A refusal is passed on before hand_off_when_due, which reads
// refused_at to choose the hand-off that does not wait for idle time.
void App::follow_auto_update(gui::Frame& frame, Instant at, std::uint64_t unix_at) {
  auto& update = *auto_update;
  update.frame(at, unix_at);
  if (state.needs_update) update.refused(at);
  state.updater_ready = update.updater_works(unix_at);
  state.updating_itself = update.updating_itself(at, unix_at);
  if (!handoff) hand_off_when_due(at, unix_at);
  // A read that is already overdue would give a negative wait; it becomes zero, which asks for a
  // frame at once.
  frame.request_repaint_after(std::chrono::ceil<std::chrono::milliseconds>(std::max(update.next_read() - at, Instant::duration{})));
  if (state.updating_itself) frame.request_repaint_after(busy_repaint);
}

// Empty means not known: no credits yet, or only an estimate. A stated photo_search wins over the
// answer worked out from plan, period end and balance.
std::optional<bool> App::entitled() const {
  if (!state.account.credits || state.account.credits_estimated) return std::nullopt;
  if (state.account.credits->photo_search) return *state.account.credits->photo_search;
  return tandel_protocol::photo_search_entitled(state.account.credits->plan, state.account.credits->period_end,
                                                state.account.credits->balance_micro_credits);
}

void App::follow_focus_and_dock(gui::Frame& frame, Instant at) {
  // When the platform does not report the focus, the last known value stands, so no change is
  // seen.
  const bool now_focused = frame.input().main.focused.value_or(focused);
  if (!dock) {
    if (deferred_dock) fill_dock_from_deferred();
  } else if (Borrow held{dock.get()}) {
    // Asked again after the photographer may have granted it elsewhere.
    if (now_focused && !focused) held->forget_permission_check();
    if (now_focused != focused) held->update(at);
    dock::refresh(state.dock, *held);
    // Reads what refresh has just written, so it has to follow it.
    if (state.dock.tab_shown || state.dock.hidden_by_choice) state.settings_page.reset();
  }
  focused = now_focused;
}

}  // namespace parvel_ui::app
