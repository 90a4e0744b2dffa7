// The chat's own actions: sending, retrying, undo, opening and switching
// chats, error rows, the viewer, settings, signing out and the update offer.
// Each checks its guard and returns the command its caller sends.
#include <utility>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "tandel_api_client/updates.hpp"
#include "tandel_core/util/text.hpp"

namespace parvel_ui::state {

namespace id = l10n::id;

bool SelectionHold::holds(Instant now) const {
  if (std::holds_alternative<Forever>(kind)) return true;
  if (const auto* until = std::get_if<Until>(&kind)) return now < until->when;
  return false;
}

ChatState::ChatState(Clock clock) : clock_(std::move(clock)) {}

void ChatState::clear_retries() {
  for (auto& row : errors) row.retry.reset();
}

void ChatState::clear_slider() {
  slider.shown.reset();
  slider.sending.reset();
  slider.queued.reset();
  slider.applied_in_drag.reset();
  slider.due.reset();
  slider.dragging = false;
  slider.preview_due = false;
}

bool ChatState::may_send() const {
  return !busy && session.photo && !session.lost && account.status.may_send() && !points.picker && !slider.sending &&
         !slider.queued && !slider.due;
}

bool ChatState::idle() const {
  return !busy && !slider.sending && !slider.queued && !slider.due && !slider.dragging && !viewer && !points.picker;
}

std::optional<Points> ChatState::take_kept_points() {
  auto image = std::exchange(points.kept_image, std::nullopt);
  auto marked = std::exchange(points.kept, {});
  if (!image || marked.empty()) return std::nullopt;
  return Points{std::move(*image), std::move(marked)};
}

std::optional<Command> ChatState::send_checked(std::string_view text) {
  if (!may_send()) return std::nullopt;
  const auto trimmed = tandel_core::util::trim(text);
  if (trimmed.empty()) return std::nullopt;
  auto points = take_kept_points();
  return send(std::string(trimmed), std::move(points));
}

std::optional<Command> ChatState::send_text(std::string_view text) { return send_checked(text); }

std::optional<Command> ChatState::submit() {
  if (settings_page || confirm) return std::nullopt;
  // The draft is emptied only once the message went out.
  auto command = send_checked(draft);
  if (command) draft.clear();
  return command;
}

Command ChatState::send(std::string text, std::optional<Points> points) {
  clear_retries();
  session.turn_start = session.transcript.items().size();
  session.transcript.push(Item{Item::Photographer{text}});
  ratings.row.reset();
  busy = Busy{Busy::Turn{l10n::message(id::state_starting), false}};
  turn_points = points;
  called_model = false;
  call_started.reset();
  return Command{Command::Send{std::move(text), std::move(points)}};
}

std::optional<Command> ChatState::retry(std::size_t row) {
  if (busy || row >= errors.size() || !errors[row].retry) return std::nullopt;
  auto& retry = errors[row].retry;
  if (auto* open_again = std::get_if<Retry::Open>(&retry->kind)) {
    const auto photo_id = open_again->photo;
    retry.reset();
    return open(photo_id, false);
  }
  if (session.lost || !account.status.may_send()) return std::nullopt;
  auto again = std::get<Retry::Send>(std::move(retry->kind));
  retry.reset();
  return send(std::move(again.text), std::move(again.points));
}

std::optional<Command> ChatState::undo() {
  if (busy || !session.photo || session.lost || session.steps == 0 || slider.sending || slider.queued || slider.due)
    return std::nullopt;
  busy = Busy{Busy::Restoring{}};
  clear_retries();
  return Command{Command::Undo{false, false}};
}

void ChatState::revert() {
  if (busy || !session.photo || session.lost || session.steps == 0 || slider.sending || slider.queued || slider.due)
    return;
  settings_page.reset();
  if (ratings.row) ratings.row->reasons.reset();
  confirm = Confirm{Confirm::Revert{session.steps}};
}

std::optional<Command> ChatState::new_chat() {
  if (points.picker || !session.photo || busy) return std::nullopt;
  busy = Busy{Busy::Opening{}};
  clear_retries();
  return Command{Command::Open{session.photo->photo_id, true}};
}

std::optional<Command> ChatState::open(std::optional<std::int64_t> photo_id, bool fresh) {
  if (busy) return std::nullopt;
  busy = Busy{Busy::Opening{}};
  clear_retries();
  return Command{Command::Open{photo_id, fresh}};
}

std::optional<Command> ChatState::switch_to(std::int64_t photo_id, std::optional<std::string> name) {
  const auto defer = [&] {
    switch_wanted = photo_id;
    switch_note = SwitchNote{photo_id, std::move(name)};
    return std::nullopt;
  };
  const auto forget = [&] {
    switch_wanted.reset();
    switch_note.reset();
    return std::nullopt;
  };
  if (session.photo && session.photo->photo_id == photo_id) {
    if (!busy && !session.lost) return forget();
    if (busy) {
      if (busy->is<Busy::Opening>() || session.lost) return defer();
      // A turn, undo or render runs on this very photo: leave it alone.
      return forget();
    }
    // Idle on the lost photo: open it again like any other.
  }
  if (busy || slider.sending || slider.queued || slider.due || slider.dragging || viewer || points.picker)
    return defer();
  switch_wanted.reset();
  switch_note.reset();
  busy = Busy{Busy::Opening{}};
  clear_retries();
  return Command{Command::Open{photo_id, false}};
}

bool ChatState::is_selection_change(const worker::Update& update) const {
  const auto* selection = std::get_if<worker::Update::Selection>(&update.kind);
  if (!selection) return false;
  const auto* seen = std::get_if<PhotoInfo>(&selection->photo);
  if (!seen) return false;
  if (selection_hold.holds(now())) return false;
  if (last_selected_id && *last_selected_id != seen->photo_id) return true;
  if (last_selected_uuid && *last_selected_uuid != seen->uuid) return true;
  if (session.lost || !session.photo) return false;
  if (session.photo->photo_id != seen->photo_id) return false;
  return session.photo->uuid != seen->uuid;
}

void ChatState::lose_photo(bool with_row) {
  session.lost = true;
  session.reopen = true;
  slider.row.reset();
  clear_slider();
  if (with_row) error(ErrorText::OtherPhoto{});
}

bool ChatState::note_plugin(const Failure& failure) {
  const bool outdated = failure.kind == FailureKind::PluginBehind ||
                        (failure.code && (*failure.code == "METHOD_NOT_FOUND" || *failure.code == "UNKNOWN_METHOD"));
  if (outdated && !plugin_banner_dismissed) plugin_outdated = true;
  return outdated;
}

void ChatState::error(ErrorText text, std::optional<Retry> retry) {
  clear_retries();
  errors.push_back(
      ErrorRow{std::move(text), std::nullopt, std::move(retry), session.transcript.items().size(), false, false});
}

void ChatState::open_image(std::string path) {
  if (points.picker) return;
  settings_page.reset();
  viewer = std::move(path);
  viewer_zoom = zoom::ImageView{};
}

void ChatState::close_viewer() {
  viewer.reset();
  points.picker.reset();
  viewer_zoom = zoom::ImageView{};
}

void ChatState::open_settings(SettingsPage page) {
  if (confirm || viewer || points.picker) return;
  if (ratings.row) ratings.row->reasons.reset();
  settings_page = page == SettingsPage::Search && !search.available ? SettingsPage::List : page;
}

void ChatState::ask_sign_out() {
  const auto* signed_in = std::get_if<Account::SignedIn>(&account.status.kind);
  if (!signed_in) return;
  settings_page.reset();
  if (ratings.row) ratings.row->reasons.reset();
  confirm = Confirm{Confirm::SignOut{signed_in->email, signed_in->device}};
}

std::optional<AccountRequest> ChatState::answer_sign_out(bool yes) {
  if (!confirm || !confirm->is<Confirm::SignOut>()) return std::nullopt;
  confirm.reset();
  if (!yes) return std::nullopt;
  account.status = Account{Account::SignedOut{}};
  account.words.reset();
  account.credits.reset();
  account.signed_in_at.reset();
  return AccountRequest{AccountRequest::SignOut{}};
}

void ChatState::refresh_credits() {
  const AccountRequest ask{AccountRequest::RefreshCredits{}};
  if (account.credits && !AccountRequest::slice_contains(account.requests, ask)) account.requests.push_back(ask);
}

void ChatState::signed_out_by_server() {
  account.credits.reset();
  account.signed_in_at.reset();
  if (confirm && confirm->is<Confirm::SignOut>()) confirm.reset();
  if (account.status.is<Account::SigningIn>()) return;
  account.status = Account{Account::SignedOut{l10n::message(id::error_signed_out_by_server)}};
}

std::optional<std::string> ChatState::dismiss_update() {
  auto offered = std::exchange(update_offer.latest, std::nullopt);
  if (offered) update_offer.dismissed = offered;
  return offered;
}

void ChatState::update_available_for(std::string_view current, std::string_view latest) {
  using tandel_api_client::updates::is_newer;
  const bool offer =
      is_newer(current, latest) && (!update_offer.dismissed || is_newer(*update_offer.dismissed, latest));
  update_offer.latest = offer ? std::optional<std::string>(latest) : std::nullopt;
}

}  // namespace parvel_ui::state
