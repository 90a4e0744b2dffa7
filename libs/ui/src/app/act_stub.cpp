// Stand-in bodies of the App's acting and lifecycle methods until their own
// files take over (this file is then deleted): the chat's own actions, the
// language, and a plain quit. Hand-off, the Lightroom watch and the picker's
// window do nothing here.
#include <utility>

#include <fmt/format.h>

#include "parvel_ui/app.hpp"
#include "parvel_ui/l10n.hpp"

namespace parvel_ui::app {

// Carries out what the views ask for: act picks the branch for the action's type, and most
// branches hand over to the chat state. Whatever the state returns for a message, a retry or
// marked points goes on to send. Docking actions pass through to dock_action, which talks to the
// controller, and a language choice is stored first and then applied. Quitting has two flags:
// dock_action only raises quit_requested, while quit sets quitting and asks the window to close.
void App::act(gui::Frame& frame, view::Action action) {
  namespace A = view::action;
  // The branches are chosen at compile time, so each may use fields that only its own action type
  // has. A type without a branch is accepted and does nothing. The action is visited as non-const
  // so that the Dock branch can move its payload out.
  std::visit(
      [&](auto& a) {
        using K = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<K, A::SendSuggestion> || std::is_same_v<K, A::SendReply>) {
          send(state.send_text(a.text));
        } else if constexpr (std::is_same_v<K, A::Submit>) {
          send(state.submit());
        } else if constexpr (std::is_same_v<K, A::Stop>) {
          // Stop counts only while a turn is running; with another kind of work, or none, the
          // pointer is null and nothing happens.
          if (auto* turn = state.busy ? std::get_if<state::Busy::Turn>(&state.busy->kind) : nullptr;
              turn && !turn->stopping) {
            // Marked before the cancel, so a second Stop during the same turn doesn't cancel the
            // worker again. The busy state itself is left in place here.
            turn->stopping = true;
            worker->cancel();
          }
        } else if constexpr (std::is_same_v<K, A::Retry>) {
          send(state.retry(a.row));
        } else if constexpr (std::is_same_v<K, A::OpenImage>) {
          state.open_image(a.path);
        } else if constexpr (std::is_same_v<K, A::CloseViewer>) {
          state.close_viewer();
        } else if constexpr (std::is_same_v<K, A::OpenPicker>) {
          if (state.viewer) state.open_picker(*state.viewer);
        } else if constexpr (std::is_same_v<K, A::MarkPoints>) {
          send(state.mark_points());
        } else if constexpr (std::is_same_v<K, A::MarkPoint>) {
          // The point goes to the image the picker is showing; with no picker open there is no
          // path to mark, and the action is dropped.
          if (state.picker) state.mark(state.picker->path, a.x, a.y);
        } else if constexpr (std::is_same_v<K, A::UnmarkPoint>) {
          state.unmark(a.index);
        } else if constexpr (std::is_same_v<K, A::PickerDone>) {
          state.done();
        } else if constexpr (std::is_same_v<K, A::ClearPoints>) {
          state.clear_points();
        } else if constexpr (std::is_same_v<K, A::DropPoints>) {
          state.kept_points.clear();
        } else if constexpr (std::is_same_v<K, A::SetLanguage>) {
          // The choice must be set first, since both calls below read it from language.setting.
          language.setting.choice = a.choice;
          store_language();
          follow_language();
        } else if constexpr (std::is_same_v<K, A::Dock>) {
          dock_action(std::move(a.action));
        }
      },
      action);
  (void)frame;
}

void App::dock_action(view::DockAction action) {
  if (std::holds_alternative<view::dock_action::Quit>(action)) quit_requested = true;
  if (!std::holds_alternative<view::dock_action::Collapse>(action) && !std::holds_alternative<view::dock_action::Hide>(action))
    return;
  // The borrow lasts to the end of this if statement, and the controller is touched only when it
  // was obtained.
  if (dock::controller::Controller::Borrow held{dock.get()}) {
    if (std::holds_alternative<view::dock_action::Hide>(action)) {
      held->hide_by_choice();
    } else {
      held->set_collapsed(true);
    }
  }
}

void App::set_updates(bool, bool, Instant) {}
void App::store_search(tandel_search::settings::SearchSettings) {}

// Without a support directory the choice holds only in memory. A failed save is printed and not
// returned, so the caller goes on to apply the language either way.
void App::store_language() {
  if (!support_dir) return;
  if (auto saved = language.setting.save(*support_dir); !saved)
    fmt::print(stderr, "parvel-window: could not save the language: {}\n", saved.error().display());
}

bool App::follow_language() {
  const auto accept = [](const l10n::Locale& locale) { return l10n::setting::offered(locale); };
  // Both optionals are views into the strings held by language, so those strings must not change
  // before the last resolve.
  const auto now_code = language.now ? std::optional<std::string_view>(*language.now) : std::nullopt;
  const auto remembered =
      language.setting.lightroom ? std::optional<std::string_view>(*language.setting.lightroom) : std::nullopt;
  // Resolved as "automatic" whatever the photographer chose, so that the state can show what
  // automatic would give. The choice itself is resolved separately in the return. If the code
  // found has no locale, the earlier shown one stays.
  const std::string_view automatic = l10n::setting::resolve("automatic", now_code, remembered, accept);
  state.language.choice = language.setting.choice;
  state.language.offered = l10n::setting::choices();
  if (const auto* shown = l10n::Locale::find(automatic)) state.language.shown = shown;
  return l10n::set(l10n::setting::resolve(language.setting.choice, now_code, remembered, accept));
}

void App::follow_switches(std::uint64_t) {}
bool App::hand_off_at_start(Instant, std::uint64_t) { return false; }
bool App::hand_off_on_selection(worker::Update&, Instant) { return false; }
void App::hand_off_when_due(Instant, std::uint64_t) {}
bool App::hand_off_step(gui::Frame&, Instant, std::uint64_t) { return false; }
void App::begin_hand_off(updater::Version, updater::PendingKind, Instant, worker::Update) {}
bool App::lightroom_quit(gui::Frame&, std::string_view, Instant) { return false; }
void App::lightroom_closed_step(gui::Frame&, Instant) {}
void App::watch_step(gui::Frame&, Instant) {}

void App::quit(gui::Frame& frame) {
  quitting = true;
  frame.send(gui::ViewportCommand::Close);
}

void App::save_on_close() {}
void App::show_picker(gui::Frame&) {}
void App::bring_picker_front(gui::Frame&) {}

}  // namespace parvel_ui::app
