// The chat window's whole model. Views read it every frame and never change
// it; it changes only on the UI thread: through the action methods (which
// return the worker command or account request to send, never call a worker
// themselves), through `update` and `account_update` (the results of slow
// work), and through the few fields the `App` refreshes each frame.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "parvel_ui/account/account.hpp"
#include "parvel_ui/dock.hpp"
#include "parvel_ui/environment.hpp"
#include "parvel_ui/images.hpp"
#include "parvel_ui/l10n/catalogue.hpp"
#include "parvel_ui/search/view.hpp"
#include "parvel_ui/updater.hpp"
#include "parvel_ui/worker/types.hpp"
#include "parvel_ui/zoom.hpp"
#include "tandel_core/agent/events.hpp"
#include "tandel_core/agent/transcript.hpp"
#include "tandel_core/billing.hpp"
#include "tandel_core/failure.hpp"
#include "tandel_core/image.hpp"
#include "tandel_core/measure.hpp"
#include "tandel_core/photo.hpp"
#include "tandel_core/strength.hpp"
#include "tandel_protocol/me.hpp"

namespace parvel_ui::state {

using Instant = std::chrono::steady_clock::time_point;
// The monotonic clock the state reads; tests give their own.
using Clock = std::function<Instant()>;

using Failure = tandel_core::failure::Failure;
using FailureKind = tandel_core::failure::FailureKind;
using Item = tandel_core::agent::transcript::Item;
using PhotoInfo = tandel_core::photo::PhotoInfo;
using Points = tandel_core::agent::session::Points;
using Reading = tandel_core::measure::Reading;
using StrengthState = tandel_core::strength::StrengthState;
using Transcript = tandel_core::agent::transcript::Transcript;
using Command = worker::Command;
using Credits = account::Credits;
using AccountRequest = account::AccountRequest;
using AccountUpdate = account::AccountUpdate;

// A decoded picture the views may keep for a frame; never changed once made.
using Picture = std::shared_ptr<const images::Picture>;
// A decoded picture to measure colours on.
using MeasurePicture = std::shared_ptr<const tandel_core::RgbImage>;

// The undo-journal step a slider state belongs to (states compare by it alone).
inline std::uint32_t step_of(const StrengthState& state) { return state.id; }

// What the window waits for.
struct Busy {
  struct Opening {};
  struct Turn {
    std::string words;  // the running turn's status words
    bool stopping = false;
  };
  struct Restoring {};
  struct Rendering {};
  using Kind = std::variant<Opening, Turn, Restoring, Rendering>;
  Kind kind;

  template <class K>
  bool is() const {
    return std::holds_alternative<K>(kind);
  }
};

// Whether selection reports are being ignored.
struct SelectionHold {
  struct NoHold {};
  struct Until {
    Instant when;
  };
  struct Forever {};
  using Kind = std::variant<NoHold, Until, Forever>;
  Kind kind = NoHold{};

  // Reports are ignored at `now`.
  bool holds(Instant now) const;
};

// What the latest selection report said about Lightroom.
struct Connection {
  struct Unknown {};
  struct Connected {};
  struct NoPhoto {};
  struct Problem {
    std::string words;
  };
  using Kind = std::variant<Unknown, Connected, NoPhoto, Problem>;
  Kind kind = Unknown{};

  template <class K>
  bool is() const {
    return std::holds_alternative<K>(kind);
  }
};

struct Account {
  struct Unknown {};
  // The last check failed for another reason than a refused sign-in.
  struct Unreachable {};
  struct Anonymous {
    std::optional<std::string> email;
    std::optional<std::string> device;
  };
  struct SignedIn {
    std::optional<std::string> email;
    std::optional<std::string> device;
  };
  struct SignedOut {
    std::optional<std::string> note;  // shown with the signed-out banner
  };
  struct SigningIn {
    account::SignInProgress progress;
  };
  // In this order: the account index.
  using Kind = std::variant<Unknown, Unreachable, Anonymous, SignedIn, SignedOut, SigningIn>;
  Kind kind = Unknown{};

  template <class K>
  bool is() const {
    return std::holds_alternative<K>(kind);
  }
  // Sending is refused only while signed out or signing in.
  bool may_send() const { return !is<SignedOut>() && !is<SigningIn>(); }
};

// The confirmation dialog on show.
struct Confirm {
  struct Revert {
    std::uint64_t steps = 0;
  };
  // The worker refused an undo: Lightroom's settings changed by hand.
  struct UndoAnyway {
    std::vector<std::string> keys;
    bool revert = false;
  };
  struct SignOut {
    std::optional<std::string> email;
    std::optional<std::string> device;
  };
  using Kind = std::variant<Revert, UndoAnyway, SignOut>;
  Kind kind;

  template <class K>
  bool is() const {
    return std::holds_alternative<K>(kind);
  }
};

enum class FailedAction { Snapshot, Strength, Undo };

// What an error row says.
struct ErrorText {
  struct OutOfCredits {
    std::optional<account::Credits> credits;  // as they were, when known and not made up
    tandel_protocol::InsufficientCredits details;
  };
  struct Text {
    std::string text;
  };
  struct OtherPhoto {};
  struct NeedsUpdate {};
  struct Failed {
    Failure failure;
    bool packs = false;  // the account buys credit packs
  };
  struct ActionFailed {
    Failure failure;
    FailedAction action = FailedAction::Undo;
  };
  using Kind = std::variant<OutOfCredits, Text, OtherPhoto, NeedsUpdate, Failed, ActionFailed>;
  Kind kind;

  ErrorText(OutOfCredits v) : kind(std::move(v)) {}
  ErrorText(Text v) : kind(std::move(v)) {}
  ErrorText(OtherPhoto v) : kind(v) {}
  ErrorText(NeedsUpdate v) : kind(v) {}
  ErrorText(Failed v) : kind(std::move(v)) {}
  ErrorText(ActionFailed v) : kind(std::move(v)) {}

  template <class K>
  const K* as() const {
    return std::get_if<K>(&kind);
  }

  // The row's text in the active language.
  std::string words() const;
};

// The Try again button of an error row.
struct Retry {
  struct Open {
    std::optional<std::int64_t> photo;
  };
  struct Send {
    std::string text;
    std::optional<Points> points;
  };
  using Kind = std::variant<Open, Send>;
  Kind kind;
};

struct ErrorRow {
  ErrorText text;
  std::optional<std::string> credits_link;  // the credits button's address (out-of-credits rows)
  std::optional<Retry> retry;
  std::size_t at = 0;  // drawn after this many transcript items
  bool packs = false;  // the credits button reads "Buy credits"
  bool download = false;
};

// The rating row of the latest answer.
struct FeedbackRow {
  std::string chat;                    // the session id
  std::optional<std::string> sent;     // the reasons last sent
  std::optional<std::string> reasons;  // the open reasons box; none: closed
  bool focus = false;                  // give the reasons box the keyboard focus
  std::uint32_t turn = 0;
  std::uint8_t rated = 2;  // 0 thumbs up, 1 thumbs down, 2 not rated
};

// Where the rating row is drawn and whether its buttons work.
struct OfferedFeedback {
  const FeedbackRow* row = nullptr;
  std::size_t before = 0;  // the transcript position it stands before
  bool enabled = false;
};

inline constexpr std::size_t max_points = 6;

// The point picker open over the large viewer.
struct Picker {
  std::string path;
  std::vector<std::pair<double, double>> points;  // fractions of width and height
  std::vector<Reading> readings;                  // one per point, or none at all
  MeasurePicture image;                           // none when it could not be read

  void add(double x, double y);
  // The reading labelled `label` at (x, y); none without an image.
  static std::optional<Reading> read(std::string_view label, const MeasurePicture& image, double x, double y);
};

enum class SettingsPage { List, General, Window, Search, Account };

struct LanguageView {
  std::string choice = "automatic";  // or a language tag
  std::vector<const l10n::Locale*> offered{&l10n::LOCALES[0]};
  const l10n::Locale* shown = &l10n::LOCALES[0];  // what "automatic" resolves to now
};

struct SwitchNote {
  std::int64_t photo = 0;
  std::optional<std::string> name;  // the photo's file name
};

// The strength slider's row: the state under the agent's latest edit and
// the transcript position after which the row stands.
struct StrengthRow {
  StrengthState state;
  std::size_t place = 0;
};

// One row of Settings › Account.
struct AccountRow {
  std::string label;  // in the active language
  std::string value;
  std::string key;  // the English row name the views tell rows apart by
  bool alert = false;    // the value is shown as a warning
  bool literal = false;  // the Email and Version rows

  // The row with its label worded and both flags false.
  static AccountRow make(std::string_view key, std::string value);
};

class ChatState {
 public:
  explicit ChatState(Clock clock = &std::chrono::steady_clock::now);

  // ---- The chat and its photo ----
  std::optional<PhotoInfo> photo;
  std::optional<std::string> folder;  // none while the chat is unsaved
  std::uint64_t steps = 0;            // steps in the photo's undo journal
  std::uint32_t captured = 0;         // capture date; 0 without capture context
  Transcript transcript;
  std::optional<std::size_t> turn_start;  // the latest sent message's position
  Picture preview;
  std::map<std::string, Picture, std::less<>> images;
  bool lost = false;    // the chat's photo is not reachable in Lightroom any more
  bool reopen = false;  // the next selection report opens a chat even for this photo

  // ---- The running work ----
  std::optional<Busy> busy;
  std::optional<Instant> call_started;
  bool called_model = false;
  double spent = 0;  // dollars of every finished turn since the window started
  std::optional<Points> turn_points;
  std::vector<ErrorRow> errors;
  std::string draft;
  Connection connection;
  std::optional<std::int64_t> switch_wanted;
  std::optional<SwitchNote> switch_note;
  std::optional<std::int64_t> last_selected_id;
  std::optional<std::string> last_selected_uuid;
  SelectionHold selection_hold;

  // ---- The large viewer and the point picker ----
  std::optional<std::string> viewer;
  zoom::ImageView viewer_zoom;
  std::optional<Picker> picker;
  std::vector<std::pair<double, double>> kept_points;
  std::optional<std::string> kept_points_image;
  bool picker_on_render = false;

  // ---- The strength slider ----
  std::optional<StrengthRow> strength;
  std::optional<double> slider_shown;
  std::optional<double> slider_sending;
  std::optional<double> slider_queued;
  std::optional<double> slider_applied_in_drag;
  std::optional<Instant> slider_due;
  bool slider_dragging = false;
  bool preview_due = false;

  // ---- Ratings ----
  std::optional<FeedbackRow> feedback;

  // ---- Account and credits ----
  Account account;
  std::optional<std::string> account_words;
  std::optional<account::Credits> credits;
  std::optional<Instant> credits_at;
  bool credits_estimated = false;  // made up from an out-of-credits answer
  std::optional<std::uint64_t> signed_in_at;
  std::vector<AccountRequest> account_requests;

  // ---- Dialogs, settings and banners ----
  std::optional<Confirm> confirm;
  std::optional<SettingsPage> settings_page;
  LanguageView language;
  std::optional<std::string> update_offer;
  std::optional<std::string> update_dismissed;
  bool plugin_outdated = false;
  bool plugin_banner_dismissed = false;
  bool needs_update = false;
  bool updating_itself = false;   // App
  bool handing_off = false;       // App
  bool updater_ready = false;     // App
  updater::SelfUpdate updates;    // App
  bool send_reports = true;
  bool separate_windows = false;  // App
  std::optional<environment::ServerTag> server_tag;
  dock::DockView dock;
  search::SearchView search;

  // The injected clock's now.
  Instant now() const { return clock_(); }

  // ---- Chat actions ----
  std::optional<Command> send_text(std::string_view text);
  std::optional<Command> submit();
  Command send(std::string text, std::optional<Points> points);
  std::optional<Command> retry(std::size_t row);
  std::optional<Command> undo();
  void revert();
  std::optional<Command> new_chat();
  std::optional<Command> open(std::optional<std::int64_t> photo, bool fresh);
  std::optional<Command> switch_to(std::int64_t photo, std::optional<std::string> name);
  bool is_selection_change(const worker::Update& update) const;
  void lose_photo(bool with_row);
  bool note_plugin(const Failure& failure);
  void error(ErrorText text, std::optional<Retry> retry = std::nullopt);
  void open_image(std::string path);
  void close_viewer();
  void open_settings(SettingsPage page);
  void ask_sign_out();
  std::optional<AccountRequest> answer_sign_out(bool yes);
  void refresh_credits();
  void signed_out_by_server();
  std::optional<std::string> dismiss_update();
  void update_available_for(std::string_view current, std::string_view latest);

  // The send rule: a message may be sent now (the text aside).
  bool may_send() const;
  // Idle enough to open another photo's chat.
  bool idle() const;

  // ---- Updates of the worker and the account thread ----
  std::vector<Command> update(worker::Update update);
  void account_update(AccountUpdate update);

  // ---- Marked points and the point picker ----
  void open_picker(std::string_view path);
  void mark(std::string_view path, double x, double y);
  void move_point(std::size_t index, double x, double y);
  void unmark(std::size_t index);
  void clear_points();
  void done();
  std::optional<Command> mark_points();

  // ---- The strength slider ----
  bool slider_live() const;
  std::optional<Command> ask_strength(double value);
  void key_strength(Instant now, double value);
  void drag_strength(Instant now, double value);
  std::optional<Command> release_strength(double value);
  std::optional<Command> reset_strength();

  // ---- The rating row ----
  std::optional<OfferedFeedback> offered_feedback() const;
  std::optional<Command> rate_up();
  std::optional<Command> rate_down();
  std::optional<Command> send_feedback();
  void cancel_feedback();

  // ---- Wording of the state (status line, credits, account, search prices) ----
  // The status line at `now`; none when idle.
  std::optional<std::string> status_at(Instant now) const;
  // The footer's credit texts, longest first.
  std::vector<std::string> cost_words() const;
  std::optional<std::string> credits_tip() const;
  // `now_secs`: seconds since the epoch.
  std::vector<AccountRow> account_rows(std::uint64_t now_secs) const;
  std::string out_of_credits_note() const;
  std::optional<tandel_core::billing::IndexCost> enable_cost() const;
  // (label, value) rows shown before photo search is on.
  std::vector<std::pair<std::string, std::string>> enable_rows_packs() const;
  // Reads the clock when the credits carry no time of their own.
  bool search_needs_plan() const;

 private:
  void clear_retries();
  void clear_slider();
  std::optional<Points> take_kept_points();
  std::optional<Command> send_checked(std::string_view text);
  bool slider_settled() const;
  std::optional<Command> preview_if_due();
  void plugin_check_refused(std::string_view reason);
  void turn_event(tandel_core::agent::session::AgentEvent event);
  void turn_done(worker::Update::TurnDone done);
  std::optional<Command> follow_selection(std::variant<PhotoInfo, Failure> result);
  void row_change(worker::RowChange change);
  std::optional<Command> strength_done(worker::Update::StrengthDone done);
  std::optional<Command> strength_failed(Failure failure);

  Clock clock_;
};

// The plain sentence for a failure, in the active language.
std::string plain_error(const Failure& failure);

// Where the slider row of the n-th photographer message (from 1) stands;
// none when a later turn applied an edit.
std::optional<std::size_t> strength_place(std::span<const Item> items, std::size_t n);
// The position after which the slider row stands for the turn beginning at
// `start` (none: at the first item).
std::size_t edit_end(std::span<const Item> items, std::optional<std::size_t> start);
// Two slider values are the same when they round to the same whole percent.
std::uint32_t slider_percent(double value);

}  // namespace parvel_ui::state
