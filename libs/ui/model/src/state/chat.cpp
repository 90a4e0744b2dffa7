// The chat's own actions: sending, retrying, undo, opening and switching
// chats, error rows, the viewer, settings, signing out and the update offer.
// Each checks its guard and returns the command its caller sends.
#include <utility>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "tandel_core/util/text.hpp"

namespace parvel_ui::state {

namespace id = l10n::id;

// The end time is exclusive: a hold until 10:00 no longer holds at exactly 10:00. A kind that is
// neither Forever nor Until holds nothing.
bool SelectionHold::holds(Instant now) const {
  if (std::holds_alternative<Forever>(kind)) return true;
  if (const auto* until = std::get_if<Until>(&kind)) return now < until->when;
  return false;
}

ChatState::ChatState(Clock clock) : clock_(std::move(clock)) {}

// The error rows stay; only their offer to try again goes, because the next action may change what
// a retry would apply to.
void ChatState::clear_retries() {
  for (auto& row : errors) row.retry.reset();
}

bool ChatState::may_send() const {
  return !busy && session.photo && !session.lost && account.may_send() && !points.picker && !slider.waiting();
}

bool ChatState::idle() const {
  return !busy && slider.settled() && !viewer && !points.picker;
}

// The points are taken last because take_kept empties them. A message refused by the guard or by
// being blank therefore leaves the marks for the next try.
std::optional<Command> ChatState::send_checked(std::string_view text) {
  if (!may_send()) return std::nullopt;
  const auto trimmed = tandel_core::util::trim(text);
  if (trimmed.empty()) return std::nullopt;
  auto marked = points.take_kept();
  return send(std::string(trimmed), std::move(marked));
}

std::optional<Command> ChatState::send_text(std::string_view text) { return send_checked(text); }

std::optional<Command> ChatState::submit() {
  // An open settings page or pending question blocks the draft, while send_text skips this test
  // and leaves the draft alone.
  if (settings_page || confirm) return std::nullopt;
  // The draft is emptied only once the message went out.
  auto command = send_checked(draft);
  if (command) draft.clear();
  return command;
}

// Has no guard of its own, so callers check first. Setting busy here is what makes may_send refuse
// a second message until the turn ends.
Command ChatState::send(std::string text, std::optional<Points> points) {
  clear_retries();
  session.start_turn(text);
  ratings.row.reset();
  slider.forget_rest();  // after a turn the row shows what is applied
  busy = Busy{Busy::Turn{l10n::message(id::state_starting), false}};
  // Copied before the points are moved into the command below; swapping the two would record an
  // emptied value.
  turn_points = points;
  called_model = false;
  call_started.reset();
  return Command{Command::Send{std::move(text), std::move(points)}};
}

// Repeats what the row failed at, either opening a photo or sending a message. A row index out of
// range or a row without an offer does nothing.
std::optional<Command> ChatState::retry(std::size_t row) {
  if (busy || row >= errors.size() || !errors[row].retry) return std::nullopt;
  auto& retry = errors[row].retry;
  if (auto* open_again = std::get_if<Retry::Open>(&retry->kind)) {
    // Taken out before open runs, since open clears the retries of all rows, this one included.
    const auto photo_id = open_again->photo;
    retry.reset();
    return open(photo_id, false);
  }
  // Refusing before the move and reset leaves the row's offer intact for a later attempt.
  if (session.lost || !account.may_send()) return std::nullopt;
  auto again = std::get<Retry::Send>(std::move(retry->kind));
  retry.reset();
  return send(std::move(again.text), std::move(again.points));
}

std::optional<Command> ChatState::undo() {
  if (busy || !session.photo || session.lost || session.steps == 0 || slider.waiting())
    return std::nullopt;
  busy = Busy{Busy::Restoring{}};
  clear_retries();
  return Command{Command::Undo{false, false}};
}

// Only puts the question on screen, with the number of steps at this moment; no command leaves
// here. The guard matches undo's.
void ChatState::revert() {
  if (busy || !session.photo || session.lost || session.steps == 0 || slider.waiting())
    return;
  settings_page.reset();
  ratings.cancel();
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

// Has three results: open the photo now, remember it as wanted for later, or drop an earlier wish
// because the chat already shows it. Only the first returns a command.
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
    // The wanted photo is already open and idle, so a switch remembered earlier is out of date and
    // must not fire later.
    if (!busy && !session.lost) return forget();
    if (busy) {
      // During an opening, session.photo can still be the old one. With photo 7 shown and 9 on its
      // way, asking for 7 has to be remembered, or 9 would stay.
      if (busy->is<Busy::Opening>() || session.lost) return defer();
      // A turn, undo or render runs on this very photo: leave it alone.
      return forget();
    }
    // Idle on the lost photo: open it again like any other.
  }
  // The negation of idle(): a render, an unsettled slider or an open viewer would be disturbed by
  // switching now.
  if (busy || !slider.settled() || viewer || points.picker) return defer();
  switch_wanted.reset();
  switch_note.reset();
  busy = Busy{Busy::Opening{}};
  clear_retries();
  return Command{Command::Open{photo_id, false}};
}

// Answers whether an update shows a different photo than before. Updates without photo details and
// those arriving during a selection hold never count. A differing last id or uuid is enough;
// otherwise the session compares the photo with its own.
bool ChatState::is_selection_change(const worker::Update& update) const {
  const auto* selection = std::get_if<worker::Update::Selection>(&update.kind);
  if (!selection) return false;
  const auto* seen = std::get_if<PhotoInfo>(&selection->photo);
  if (!seen) return false;
  if (selection_hold.holds(now())) return false;
  if (last_selected_id && *last_selected_id != seen->photo_id) return true;
  if (last_selected_uuid && *last_selected_uuid != seen->uuid) return true;
  return session.replaced_by(*seen);
}

void ChatState::lose_photo(bool with_row) {
  session.lose();
  slider.row.reset();
  slider.clear();
  // error() also clears older retry offers, so without a row those offers remain.
  if (with_row) error(ErrorText::OtherPhoto{});
}

// Returns whether the failure points to an outdated plugin even when the banner was dismissed. The
// flag is only raised here, never lowered.
bool ChatState::note_plugin(const Failure& failure) {
  const bool outdated = failure.kind == FailureKind::PluginBehind ||
                        (failure.code && (*failure.code == "METHOD_NOT_FOUND" || *failure.code == "UNKNOWN_METHOD"));
  if (outdated && !plugin_banner_dismissed) plugin_outdated = true;
  return outdated;
}

// Older offers are cleared before the new row is added, so at most the newest error can be
// retried. The transcript's size is stored to tie the row to its place among the messages.
void ChatState::error(ErrorText text, std::optional<Retry> retry) {
  clear_retries();
  errors.push_back(
      ErrorRow{std::move(text), std::nullopt, std::move(retry), session.transcript.items().size(), false, false});
}

void ChatState::open_image(std::string path) {
  // The picker lies over the viewer, so replacing the image beneath it would part the marks from
  // their picture.
  if (points.picker) return;
  settings_page.reset();
  viewer = std::move(path);
  viewer_zoom = zoom::ImageView{};
}

// Drops the picker without closing it through MarkedPoints, so marks made in it are lost while
// points kept earlier stay. done() is the way out that keeps them.
void ChatState::close_viewer() {
  viewer.reset();
  points.picker.reset();
  viewer_zoom = zoom::ImageView{};
}

void ChatState::open_settings(SettingsPage page) {
  if (confirm || viewer || points.picker) return;
  ratings.cancel();
  // Asking for the search page while search is unavailable leads to the list instead.
  settings_page = page == SettingsPage::Search && !search.available ? SettingsPage::List : page;
}

void ChatState::ask_sign_out() {
  const auto* signed_in = std::get_if<Account::SignedIn>(&account.status.kind);
  if (!signed_in) return;
  settings_page.reset();
  ratings.cancel();
  confirm = Confirm{Confirm::SignOut{signed_in->email, signed_in->device}};
}

std::optional<AccountRequest> ChatState::answer_sign_out(bool yes) {
  // Leaves a different pending question, such as the one for revert, untouched. Either answer to
  // this one closes it, but only yes yields a request.
  if (!confirm || !confirm->is<Confirm::SignOut>()) return std::nullopt;
  confirm.reset();
  if (!yes) return std::nullopt;
  return account.sign_out();
}

void ChatState::refresh_credits() { account.refresh_credits(); }

void ChatState::signed_out_by_server() {
  // The question about signing out has answered itself; other questions stay open.
  if (confirm && confirm->is<Confirm::SignOut>()) confirm.reset();
  account.signed_out_by_server();
}

std::optional<std::string> ChatState::dismiss_update() { return update_offer.dismiss(); }

void ChatState::update_available_for(std::string_view current, std::string_view latest) {
  update_offer.available_for(current, latest);
}

}  // namespace parvel_ui::state
