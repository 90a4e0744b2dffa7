// The results of slow work reaching the chat state: one worker update or one
// account update at a time, on the UI thread. Transcript items and pictures
// are moved in, never copied: a turn's events arrive many times a second.
#include <cstdio>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/words.hpp"
#include "tandel_core/util/text.hpp"

namespace parvel_ui::state {

namespace id = l10n::id;

namespace {

// How long after a finished show the selection is still not followed.
constexpr auto update_show_hold = std::chrono::seconds(3);

// Joins several lambdas into one overload set, so that std::visit picks the handler by the
// alternative's type.
template <class... F>
struct UpdateVisit : F... {
  using F::operator()...;
};
template <class... F>
UpdateVisit(F...) -> UpdateVisit<F...>;

// The worker's picture made shareable without copying its pixels.
Picture update_shared(images::Picture picture) { return std::make_shared<const images::Picture>(std::move(picture)); }

bool update_contains(std::string_view text, std::string_view needle) { return text.find(needle) != std::string_view::npos; }

}  // namespace

// Reacts to three refusal codes and ignores other reasons. A mismatch caused by a newer plug-in is
// left out, and a banner the user has dismissed stays down.
void ChatState::plugin_check_refused(std::string_view reason) {
  const bool mismatch = update_contains(reason, "PROTOCOL_MISMATCH");
  if (!mismatch && !update_contains(reason, "UNKNOWN_METHOD") && !update_contains(reason, "METHOD_NOT_FOUND")) return;
  // A newer plug-in is the window's problem, not the plug-in's.
  if (mismatch && tandel_core::failure::plugin_newer(reason)) return;
  if (!plugin_banner_dismissed) plugin_outdated = true;
}

// Each handler changes the state in place and may add a command to out. A photo switch that had to
// wait is tried after the handler, once the window is idle, so its command follows the handler's
// own.
std::vector<Command> ChatState::update(worker::Update update) {
  using U = worker::Update;
  std::vector<Command> out;
  const auto add = [&out](std::optional<Command> command) {
    if (command) out.push_back(std::move(*command));
  };
  std::visit(
      UpdateVisit{
          [&](U::Opened& u) {
            busy.reset();
            // Has to be read before session.open() takes u by move.
            if (switch_wanted == u.photo.photo_id) {
              // The wait is over: its notice goes with it.
              switch_wanted.reset();
              switch_note.reset();
            }
            session.open(std::move(u));
            // The slider's and rating's rows belonged to the chat shown before, so both go; later
            // Strength and Rateable updates can set them again.
            slider.row.reset();
            ratings.row.reset();
            slider.clear();
            points.forget_kept();
            errors.clear();
            confirm.reset();
            close_viewer();
            points.on_render = false;
            connection = Connection{Connection::Connected{}};
          },
          [&](U::OpenFailed& u) {
            busy.reset();
            ratings.row.reset();
            note_plugin(u.failure);
            // Carries the photo along, so that a retry opens the same one.
            error(ErrorText::Failed{std::move(u.failure), false}, Retry{Retry::Open{u.photo}});
          },
          [&](U::Event& u) { turn_event(std::move(u.event)); },
          [&](U::ShownImage& u) { session.show(std::move(u.path), update_shared(std::move(u.image))); },
          [&](U::Thumbnail& u) {
            session.images.insert_or_assign(std::move(u.path), update_shared(std::move(u.image)));
          },
          [&](U::Preview& u) { session.preview = update_shared(std::move(u.image)); },
          [&](U::TurnDone& u) { turn_done(std::move(u)); },
          [&](U::Undone& u) {
            busy.reset();
            session.steps = u.steps;
            session.push(std::move(u.items));
          },
          [&](U::UndoRefused& u) {
            busy.reset();
            settings_page.reset();
            ratings.cancel();
            // Keeps the refused keys and the revert flag for the question, so the answer can still
            // act on the same undo.
            confirm = Confirm{Confirm::UndoAnyway{std::move(u.keys), u.revert}};
          },
          [&](U::UndoFailed& u) {
            busy.reset();
            // The chat no longer matches the photo, so losing it takes the place of an undo error.
            if (u.failure.kind == FailureKind::OtherPhoto) return lose_photo(true);
            note_plugin(u.failure);
            error(ErrorText::ActionFailed{std::move(u.failure), FailedAction::Undo});
          },
          [&](U::Rendered& u) {
            busy.reset();
            session.push(std::move(u.items));
            // The flag is cleared as it is read, so one request opens the picker once and a later
            // render doesn't open it again.
            if (std::exchange(points.on_render, false)) open_picker(u.image);
          },
          [&](U::RenderFailed& u) {
            busy.reset();
            note_plugin(u.failure);
            // The picker was waiting for this render; leaving the flag set would open it on some
            // later, unrelated one.
            points.on_render = false;
            error(ErrorText::ActionFailed{std::move(u.failure), FailedAction::Snapshot});
          },
          [&](U::Selection& u) { add(follow_selection(std::move(u.photo))); },
          [&](U::OpenRequest& u) { add(switch_to(u.photo, std::nullopt)); },
          [&](U::ShowStarted&) { selection_hold = SelectionHold{SelectionHold::Forever{}}; },
          [&](U::ShowDone& u) {
            if (u.selected) {
              // Counts the shown photo as already seen, so follow_selection() doesn't take it for
              // a new choice when the hold ends. The old uuid must go, or it would differ from the
              // new photo's and count as a change.
              last_selected_id = u.selected;
              last_selected_uuid.reset();
            }
            if (u.error) fmt::print(stderr, "parvel-window: showing the search failed: {}\n", *u.error);
            selection_hold = SelectionHold{SelectionHold::Until{now() + update_show_hold}};
          },
          [&](U::Strength& u) {
            slider.change(std::move(u.change), session.transcript.items(), session.turn_start);
          },
          [&](U::StrengthDone& u) { add(strength_done(std::move(u))); },
          [&](U::StrengthFailed& u) { add(strength_failed(std::move(u.failure))); },
          [&](U::Rateable& u) { ratings.offer(std::move(u.rateable)); },
          [](U::StartRequest&) {},
          [](U::Rated&) {},
          [](U::LightroomLanguage&) {},
      },
      update.kind);
  // Runs after each update, since many of the handlers can end the busy state. The wish is taken
  // out before the call, so it is acted on once.
  if (switch_wanted && idle()) {
    const auto wanted = *std::exchange(switch_wanted, std::nullopt);
    add(switch_to(wanted, std::nullopt));
  }
  return out;
}

void ChatState::turn_event(tandel_core::agent::session::AgentEvent event) {
  using E = tandel_core::agent::session::AgentEvent;
  if (const auto* done = event.as<E::ToolDone>(); done && !done->ran) plugin_check_refused(done->text);
  // Holds a time just while CallStarted is the latest event; the next event of another kind clears
  // it.
  call_started = event.as<E::CallStarted>() ? std::optional<Instant>(now()) : std::nullopt;
  std::optional<std::string> words;
  if (const auto* progress = event.as<E::Progress>()) {
    words = words::status(progress->progress);
  } else if (event.as<E::CallStarted>()) {
    called_model = true;
    words = l10n::message(id::state_thinking);
  } else if (event.as<E::ReplyText>()) {
    words = l10n::message(id::state_writing);
  } else if (const auto* tool = event.as<E::ToolStarted>();
             tool && tandel_core::agent::transcript::is_catalog_search(tool->name)) {
    words = words::catalog_status(tool->name);
  }
  // Words never make an idle or otherwise busy window look like a turn.
  if (words && busy) {
    // Overwrites the status words of a running turn. Events that give no words leave the previous
    // ones standing.
    if (auto* turn = std::get_if<Busy::Turn>(&busy->kind)) turn->words = std::move(*words);
  }
  if (event.as<E::CallFinished>()) refresh_credits();
  session.transcript.event(event);
}

// Clears the turn's state first, then sorts by how it ended: a failure, no credits, or an ending
// that gets its own transcript line. The message text and its points move into the retry where one
// is offered.
void ChatState::turn_done(worker::Update::TurnDone done) {
  using End = tandel_core::agent::session::TurnEnd;
  session.transcript.turn_decided();
  busy.reset();
  call_started.reset();
  spent += done.cost;
  // Keeps the earlier step count, so that an unchanged count can show below that the turn did
  // nothing to the photo.
  const auto before = std::exchange(session.steps, done.steps);
  if (auto* failed = std::get_if<End::Failed>(&done.end.kind)) {
    auto failure = std::move(failed->failure);
    if (failure.kind == FailureKind::OtherPhoto) {
      turn_points.reset();
      // Nothing happened to the photo: the message can go again as it was.
      if (done.steps == before && tandel_core::util::trim(draft).empty()) draft = done.text;
      lose_photo(true);
    } else if (failure.kind == FailureKind::UnsupportedClient) {
      turn_points.reset();
      note_plugin(failure);
      needs_update = true;
      error(ErrorText::NeedsUpdate{});
      errors.back().download = true;
    } else {
      // Moves the points out of the state and into the retry, so sending again uses the same ones.
      auto points = std::exchange(turn_points, std::nullopt);
      note_plugin(failure);
      if (failure.kind == FailureKind::Unauthorized) signed_out_by_server();
      error(ErrorText::Failed{std::move(failure), account.packs()},
            Retry{Retry::Send{std::move(done.text), std::move(points)}});
    }
  } else if (auto* out = std::get_if<End::OutOfCredits>(&done.end.kind)) {
    auto points = std::exchange(turn_points, std::nullopt);
    auto& details = out->record;
    // This and the copy of the credits must be read before note_balance() changes the account. An
    // estimated figure is left out of the copy.
    const bool had_packs = account.packs();
    auto copy = account.credits && !account.credits_estimated ? account.credits : std::nullopt;
    account.note_balance(details);
    // A stated reason settles it as packs; otherwise what the account said before the refusal
    // counts.
    const bool packs = details.reason ? true : had_packs;
    // Copied because details is moved into the error next, while the link is still needed
    // afterwards.
    auto link = details.top_up_url;
    error(ErrorText::OutOfCredits{std::move(copy), std::move(details)},
          Retry{Retry::Send{std::move(done.text), std::move(points)}});
    errors.back().credits_link = std::move(link);
    errors.back().packs = packs;
    // Asked for whether or not a model call was seen; the return then skips the conditional
    // refresh at the end.
    refresh_credits();
    return;
  } else if (auto ending = tandel_core::agent::transcript::end_text(done.end)) {
    session.transcript.push(Item{Item::Ended{std::move(*ending)}});
  }
  if (called_model) refresh_credits();
}

// Takes one look at the selected photo, or the failure to get it, and gives a command when the
// chat should move to another photo. Failures change the connection shown, but not the last
// selection.
std::optional<Command> ChatState::follow_selection(std::variant<PhotoInfo, Failure> result) {
  if (auto* failure = std::get_if<Failure>(&result)) {
    const bool held = selection_hold.holds(now());
    if (failure->kind == FailureKind::NoTargetPhoto) {
      // During a hold a missing target leaves the connection as it was; other failures are shown
      // even then.
      if (!held) connection = Connection{Connection::NoPhoto{}};
      return std::nullopt;
    }
    // A failure that isn't about versions lets the plug-in banner appear again later. This comes
    // before note_plugin(), which gets the cleared flag.
    if (!held && failure->kind != FailureKind::WindowBehind && failure->kind != FailureKind::PluginBehind)
      plugin_banner_dismissed = false;
    note_plugin(*failure);
    connection = Connection{Connection::Problem{plain_error(*failure)}};
    return std::nullopt;
  }
  auto& seen = std::get<PhotoInfo>(result);
  connection = Connection{Connection::Connected{}};
  // Leaves before the last selection is recorded, so a photo chosen during the hold still counts
  // as a change at the first look after it.
  if (selection_hold.holds(now())) return std::nullopt;
  // True for a new id, for the same id with a new uuid, or for a first look with no photo open and
  // none opening. With last id 7, seeing 7 again under the same uuid changes nothing.
  bool changed = (last_selected_id && *last_selected_id != seen.photo_id) ||
                 (last_selected_uuid && *last_selected_uuid != seen.uuid) ||
                 (!last_selected_id && !last_selected_uuid && !session.photo && !(busy && busy->is<Busy::Opening>()));
  if (session.replaced_by(seen)) lose_photo(false);
  // Reopens a lost photo even if the selection stayed put, but waits while an opening is under
  // way; the flag then stays set for a later look.
  if (session.reopen && !(busy && busy->is<Busy::Opening>())) changed = true;
  last_selected_id = seen.photo_id;
  last_selected_uuid = seen.uuid;
  if (!changed) return std::nullopt;
  session.reopen = false;
  return switch_to(seen.photo_id, std::move(seen.file_name));
}

std::optional<Command> ChatState::strength_done(worker::Update::StrengthDone done) {
  session.steps = done.steps;
  // The items go in before slider_live() is asked, because it compares the row's place with the
  // transcript's size.
  session.push(std::move(done.items));
  return slider.done(done.applied, done.changes_nothing, slider_live());
}

std::optional<Command> ChatState::strength_failed(Failure failure) {
  // Settles the slider before the error is reported. A preview it still owes is returned for
  // either kind of failure.
  auto out = slider.failed();
  if (failure.kind == FailureKind::OtherPhoto) {
    lose_photo(true);
  } else {
    note_plugin(failure);
    error(ErrorText::ActionFailed{std::move(failure), FailedAction::Strength});
  }
  return out;
}

void ChatState::account_update(AccountUpdate update) {
  // The server's refusal also answers a sign-out question still open.
  if (account.update(std::move(update), clock_) && confirm && confirm->is<Confirm::SignOut>()) confirm.reset();
}

}  // namespace parvel_ui::state
