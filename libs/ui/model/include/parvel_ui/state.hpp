// The chat window's whole model. Views read it every frame and never change
// it; it changes only on the UI thread: through the action methods (which
// return the worker command or account request to send, never call a worker
// themselves), through `update` and `account_update` (the results of slow
// work), and through the few fields the `App` refreshes each frame. Its parts
// (the session, the slider, the marked points, the ratings, the account view
// and the update offer) keep their own data and do their own work; the chat
// state decides when, and forwards to them where callers need it.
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
#include "parvel_ui/state/account_view.hpp"
#include "parvel_ui/state/names.hpp"
#include "parvel_ui/state/picker.hpp"
#include "parvel_ui/state/ratings.hpp"
#include "parvel_ui/state/session.hpp"
#include "parvel_ui/state/slider.hpp"
#include "parvel_ui/state/update_offer.hpp"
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

class ChatState {
 public:
  explicit ChatState(Clock clock = &std::chrono::steady_clock::now);

  // ---- The parts ----
  Session session;           // the chat and its photo
  Slider slider;             // the strength slider
  MarkedPoints points;       // the point picker and the points kept for the next message
  Ratings ratings;           // the rating row
  AccountView account;       // the account and its credits
  UpdateOffer update_offer;  // a newer version on offer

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

  // ---- The large viewer ----
  std::optional<std::string> viewer;
  zoom::ImageView viewer_zoom;

  // ---- Dialogs, settings and banners ----
  std::optional<Confirm> confirm;
  std::optional<SettingsPage> settings_page;
  LanguageView language;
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
  std::vector<std::string> cost_words() const { return account.cost_words(spent); }
  std::optional<std::string> credits_tip() const { return account.credits_tip(); }
  // `now_secs`: seconds since the epoch.
  std::vector<AccountRow> account_rows(std::uint64_t now_secs) const { return account.rows(now_secs); }
  std::string out_of_credits_note() const { return account.out_of_credits_note(); }
  std::optional<tandel_core::billing::IndexCost> enable_cost() const { return account.enable_cost(search); }
  // (label, value) rows shown before photo search is on.
  std::vector<std::pair<std::string, std::string>> enable_rows_packs() const {
    return account.enable_rows_packs(search, clock_);
  }
  // Reads the clock when the credits carry no time of their own.
  bool search_needs_plan() const { return account.search_needs_plan(search, clock_); }

 private:
  void clear_retries();
  std::optional<Command> send_checked(std::string_view text);
  // The rating row is offered and its buttons work.
  bool rating_usable() const;
  void plugin_check_refused(std::string_view reason);
  void turn_event(tandel_core::agent::session::AgentEvent event);
  void turn_done(worker::Update::TurnDone done);
  std::optional<Command> follow_selection(std::variant<PhotoInfo, Failure> result);
  std::optional<Command> strength_done(worker::Update::StrengthDone done);
  std::optional<Command> strength_failed(Failure failure);

  Clock clock_;
};

// The plain sentence for a failure, in the active language.
std::string plain_error(const Failure& failure);

}  // namespace parvel_ui::state
