// Carrying out the views' actions: each through a chat-state method whose
// command goes to the worker, a request to the account thread, a command to
// the search thread, a settings write, or a call on the dock controller.
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "parvel_ui/app.hpp"
#include "parvel_ui/search.hpp"
#include "parvel_ui/updates.hpp"
#include "tandel_base/quoted.hpp"
#include "tandel_reports/setting.hpp"

namespace parvel_ui::app {

namespace {

// Inherits from every lambda it is given and brings all their call operators into one type, so
// std::visit picks the handler by the action's type. There is no catch-all below, so an action
// type without its own handler stops the build instead of being ignored.
template <class... F>
struct ActOverload : F... {
  using F::operator()...;
};
template <class... F>
ActOverload(F...) -> ActOverload<F...>;

void act_line(const std::string& line) { std::fputs(line.c_str(), stderr); }

// Only a web address is handed to the browser: a link from the server could
// otherwise open a local file or start another program.
bool act_web_address(std::string_view address) {
  auto starts = [&](std::string_view scheme) {
    if (address.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      char c = address[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != scheme[i]) return false;
    }
    return true;
  };
  return starts("https://") || starts("http://");
}

// The web app's pages the window opens; a path not among them is not opened.
std::optional<std::string_view> act_fixed_path(std::string_view path) {
  static constexpr std::string_view paths[] = {"/account", "/account/devices", "/download", "/pricing", "/sign-up"};
  // The match is exact, so "/pricing/" or "/pricing?x=1" finds nothing. The view returned points
  // into the static table and not at the caller's text, so it stays valid after the action that
  // carried the path is gone.
  for (auto p : paths)
    if (p == path) return p;
  return std::nullopt;
}

// For addresses that come from outside the window, such as the sign-in page or an error's credits
// link. They can't be held to a fixed list the way act_open_page holds its paths, so the scheme is
// what is checked.
void act_open_address(AccountLink& account, const std::string& address) {
  if (!act_web_address(address)) {
    // The address itself is not written: it may carry what a log should not.
    act_line("parvel-window: not opening an address that is not an http or https one\n");
    return;
  }
  account.request(account::AccountRequest{account::AccountRequest::OpenAddress{address}});
}

void act_open_page(AccountLink& account, std::string_view path) {
  const auto fixed = act_fixed_path(path);
  if (!fixed) {
    // Unlike a refused address, a refused path is written to the log, in its quoted form.
    act_line(fmt::format("parvel-window: not opening {}: not a page of the web app\n", tandel_base::quoted_form(path)));
    return;
  }
  account.request(account::AccountRequest{account::AccountRequest::OpenPage{*fixed}});
}

void act_answer_confirm(App& app, bool yes) {
  auto& s = app.state;
  // A sign-out question stays in the state for answer_sign_out to handle, because its answer goes
  // to the account thread and not to the agent worker. It returns a request only when there is
  // something to ask for.
  if (s.confirm && s.confirm->is<state::Confirm::SignOut>()) {
    if (auto request = s.answer_sign_out(yes)) app.account->request(std::move(*request));
    return;
  }
  // The question is taken out of the state before anything is decided, so it closes on any answer.
  // A no, or a yes that comes while something else is busy, ends here with nothing sent.
  auto confirm = std::exchange(s.confirm, std::nullopt);
  if (!confirm || !yes || s.busy) return;
  if (confirm->is<state::Confirm::Revert>()) {
    // Busy is set before the command leaves, so from this moment at_rest is false and a second yes
    // is stopped by the check above.
    s.busy = state::Busy{state::Busy::Restoring{}};
    app.send(worker::Command{worker::Command::Undo{.revert = true, .discard = false}});
  } else if (const auto* anyway = std::get_if<state::Confirm::UndoAnyway>(&confirm->kind)) {
    // Carries over the revert flag kept in the question, so an undo stays an undo and a revert
    // stays a revert; the difference from the plain revert above is that discard is set.
    s.busy = state::Busy{state::Busy::Restoring{}};
    app.send(worker::Command{worker::Command::Undo{.revert = anyway->revert, .discard = true}});
  }
}

}  // namespace

// Takes the action by value, so the handlers can move strings out of it. Many chat-state methods
// return an optional command, and send drops an empty one, so a method that declines to act needs
// no check here.
void App::act(gui::Frame& frame, view::Action action) {
  namespace a = view::action;
  auto& s = state;
  std::visit(
      ActOverload{
          [&](a::Dock& x) { dock_action(std::move(x.action)); },
          [&](a::SendSuggestion& x) { send(s.send_text(x.text)); },
          [&](a::SendReply& x) { send(s.send_text(x.text)); },
          [&](a::Submit&) { send(s.submit()); },
          [&](a::Stop&) {
            if (!s.busy) return;
            // Only a running turn can be stopped. While Restoring, get_if gives null and the click
            // does nothing; the stopping flag keeps a second click from calling cancel again for
            // the same turn.
            auto* turn = std::get_if<state::Busy::Turn>(&s.busy->kind);
            if (turn == nullptr || turn->stopping) return;
            turn->stopping = true;
            worker->cancel();
          },
          [&](a::Retry& x) { send(s.retry(x.row)); },
          [&](a::Undo&) { send(s.undo()); },
          [&](a::Revert&) { s.revert(); },
          [&](a::DragStrength& x) { s.drag_strength(now(), x.value); },
          [&](a::ReleaseStrength& x) { send(s.release_strength(x.value)); },
          [&](a::KeyStrength& x) { s.key_strength(now(), x.value); },
          [&](a::ResetStrength&) { send(s.reset_strength()); },
          [&](a::RateUp&) { send(s.rate_up()); },
          [&](a::RateDown&) { send(s.rate_down()); },
          [&](a::SendFeedback&) { send(s.send_feedback()); },
          [&](a::CancelFeedback&) { s.cancel_feedback(); },
          [&](a::AnswerConfirm& x) { act_answer_confirm(*this, x.yes); },
          [&](a::NewChat&) { send(s.new_chat()); },
          [&](a::OpenImage& x) { s.open_image(std::move(x.path)); },
          [&](a::CloseViewer&) { s.close_viewer(); },
          [&](a::PickerDone&) { s.done(); },
          [&](a::MarkPoints&) {
            // With the picker already open in its own window, the button brings that window
            // forward instead of going through mark_points again.
            if (s.separate_windows && s.points.picker) {
              bring_picker_front(frame);
            } else {
              send(s.mark_points());
            }
          },
          [&](a::OpenPicker&) {
            // Hands over a copy of the path, so the text stays whole even if the call changes the
            // viewer it came from.
            if (s.viewer) s.open_picker(std::string(*s.viewer));
          },
          [&](a::ShowPicker&) { bring_picker_front(frame); },
          [&](a::DismissSwitchNote&) { s.switch_note.reset(); },
          [&](a::MarkPoint& x) {
            if (s.viewer) s.mark(std::string(*s.viewer), x.x, x.y);
          },
          [&](a::UnmarkPoint& x) { s.unmark(x.index); },
          [&](a::MovePoint& x) { s.move_point(x.index, x.x, x.y); },
          [&](a::ClearPoints&) { s.clear_points(); },
          [&](a::DropPoints&) {
            // Kept points count as unfinished work in at_rest, so dropping them also removes one
            // reason the window is not at rest. The image they belong to goes with them.
            s.points.kept.clear();
            s.points.kept_image.reset();
          },
          [&](a::SignIn&) {
            // Sign-in starts only from these three states. During a sign-in, or once signed in,
            // the click is ignored, so one attempt can't put a second request behind the first.
            if (!s.account.status.is<state::Account::Unknown>() &&
                !s.account.status.is<state::Account::Unreachable>() &&
                !s.account.status.is<state::Account::SignedOut>())
              return;
            // The status changes here and not when the account thread replies, so the views show
            // the sign-in at once and the check above already blocks a repeated click.
            s.account.status.kind = state::Account::SigningIn{};
            s.account.words.reset();
            s.settings_page.reset();
            account->request(account::AccountRequest{account::AccountRequest::SignIn{}});
          },
          [&](a::CancelSignIn&) {
            // A cancel that arrives after the sign-in has ended is ignored; otherwise it would
            // show a signed-in account as signed out.
            if (!s.account.status.is<state::Account::SigningIn>()) return;
            s.account.status.kind = state::Account::SignedOut{};
            account->request(account::AccountRequest{account::AccountRequest::CancelSignIn{}});
          },
          [&](a::OpenSignInAgain&) {
            const auto* signing = std::get_if<state::Account::SigningIn>(&s.account.status.kind);
            // The page is empty until the sign-in has one to show, so there is nothing to open
            // again before then.
            if (signing == nullptr || signing->progress.page.empty()) return;
            act_open_address(*account, signing->progress.page);
          },
          [&](a::OpenWebPage& x) {
            // Settings close first, even when act_open_page then refuses the path.
            s.settings_page.reset();
            act_open_page(*account, x.path);
          },
          [&](a::SignUp&) {
            if (!s.account.status.is<state::Account::SignedOut>()) return;
            s.settings_page.reset();
            act_open_page(*account, "/sign-up");
          },
          [&](a::AskSignOut&) { s.ask_sign_out(); },
          [&](a::SetErrorReports& x) {
            // The choice holds for this run even when there is no settings folder or the save
            // fails; in those cases the next start does not find it.
            s.send_reports = x.on;
            if (!support_dir) return;
            if (auto stored = tandel_reports::setting::store(*support_dir, x.on); !stored)
              act_line(fmt::format("parvel-window: could not save the error reports setting: {}\n",
                                   stored.error().text));
          },
          [&](a::SetLanguage& x) {
            // The order matters: store_language writes whatever language.setting holds, so the
            // choice goes in first, and follow_language then applies it to the views and the
            // catalogue.
            language.setting.choice = std::move(x.choice);
            store_language();
            follow_language();
          },
          [&](a::SetUpdates& x) { set_updates(x.check, x.install, now()); },
          [&](a::OpenSettings& x) {
            // The page is read back from the state after open_settings and not taken from the
            // action, so the search thread is asked for its status only if the Search page is
            // really the one open. search is null when photo search was not set up.
            s.open_settings(x.page);
            if (s.settings_page == state::SettingsPage::Search && search)
              search->send(search::SearchCommand::StatusNow{});
          },
          [&](a::SettingsBack&) {
            // Goes back one level at a time: from a page to the list, and from the list out of
            // settings.
            if (s.settings_page && *s.settings_page != state::SettingsPage::List) {
              s.settings_page = state::SettingsPage::List;
            } else {
              s.settings_page.reset();
            }
          },
          [&](a::CloseSettings&) { s.settings_page.reset(); },
          [&](a::DismissAccountMessage&) { s.account.words.reset(); },
          [&](a::OpenErrorLink& x) {
            // The row was chosen on a drawn frame and the list may have changed since, so it is
            // checked against the current length before it is used.
            if (x.row >= s.errors.size() || !s.errors[x.row].credits_link) return;
            act_open_address(*account, *s.errors[x.row].credits_link);
          },
          [&](a::DismissUpdate&) {
            // dismiss_update gives the version only when there was an offer to dismiss. The saved
            // version is read back by the App's constructor, so the same offer stays dismissed
            // after a restart.
            const auto version = s.dismiss_update();
            if (!version || !support_dir) return;
            if (auto saved = updates::save_dismissed(*support_dir, *version); !saved)
              act_line(fmt::format("parvel-window: could not save the dismissed update: {}\n", saved.error().text));
          },
          [&](a::DismissPluginBanner&) {
            s.plugin_outdated = false;
            s.plugin_banner_dismissed = true;
          },
          [&](a::TurnSearchOn&) {
            // Changes a copy and leaves it to store_search to update the state, the file and the
            // search thread together. Editing s.search.settings directly would leave the other two
            // behind.
            auto settings = s.search.settings;
            settings.enabled = true;
            s.search.asking_paid = false;
            // Turning search on also lifts a pause the user made earlier; otherwise it would be on
            // and still held.
            s.search.paused_by_you = false;
            store_search(settings);
          },
          [&](a::StartIndexing& x) {
            auto settings = s.search.settings;
            settings.enabled = true;
            // Differs from TurnSearchOn in recording the answer about paid indexing; that handler
            // leaves the stored answer as it was.
            settings.paid_indexing = x.paid;
            s.search.asking_paid = false;
            s.search.paused_by_you = false;
            store_search(settings);
          },
          [&](a::TurnSearchOff&) {
            // Only the enabled flag changes, so speed, battery and paid choices are still there
            // when search is turned on again.
            auto settings = s.search.settings;
            settings.enabled = false;
            store_search(settings);
          },
          [&](a::SetSearchSpeed& x) {
            auto settings = s.search.settings;
            settings.speed = x.speed;
            store_search(settings);
          },
          [&](a::SetPauseOnBattery& x) {
            auto settings = s.search.settings;
            settings.pause_on_battery = x.on;
            store_search(settings);
          },
          // The photographer's pause lives for this run only: it is not stored,
          // and the next frame's holds carry it to the search thread.
          [&](a::PauseSearch& x) { s.search.paused_by_you = x.paused; },
          [&](a::SetPaidIndexing& x) {
            auto settings = s.search.settings;
            settings.paid_indexing = x.paid;
            store_search(settings);
          },
          [&](a::RetryFailedPhotos&) {
            if (search) search->send(search::SearchCommand::RetryFailed{});
          },
      },
      action);
}

}  // namespace parvel_ui::app
