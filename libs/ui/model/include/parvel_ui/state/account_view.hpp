// The account as the window shows it: whether and how this computer is signed
// in, the account's credits, the note of the last sign-in or sign-out, and
// the requests queued for the "account" thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "parvel_ui/search/view.hpp"
#include "parvel_ui/state/names.hpp"
#include "tandel_core/billing.hpp"
#include "tandel_protocol/me.hpp"

namespace parvel_ui::state {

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

struct AccountView {
  Account status;
  std::optional<std::string> words;  // the note of the last sign-in or sign-out
  std::optional<account::Credits> credits;
  std::optional<Instant> credits_at;
  bool credits_estimated = false;  // made up from an out-of-credits answer
  std::optional<std::uint64_t> signed_in_at;
  std::vector<AccountRequest> requests;

  bool may_send() const { return status.may_send(); }
  // The account buys credit packs.
  bool packs() const;

  // One answer of the "account" thread; the clock is read when credits
  // arrive. True when the server no longer accepts this computer's sign-in.
  bool update(AccountUpdate update, const Clock& clock);
  // The server refused this computer's sign-in.
  void signed_out_by_server();
  // Signs out at the photographer's word: the request for the thread.
  AccountRequest sign_out();
  // Asks for the credits again, once, when there are credits to show.
  void refresh_credits();
  // An out-of-credits answer's balance, shown until the thread reports.
  void note_balance(const tandel_protocol::InsufficientCredits& details);

  // ---- Wording ----
  // The footer's credit texts, longest first; `spent`: dollars of the turns so far.
  std::vector<std::string> cost_words(double spent) const;
  std::optional<std::string> credits_tip() const;
  // Settings › Account; `now_secs`: seconds since the epoch.
  std::vector<AccountRow> rows(std::uint64_t now_secs) const;
  std::string out_of_credits_note() const;

  // ---- Photo search's price for accounts that buy credit packs ----
  std::optional<tandel_core::billing::IndexCost> enable_cost(const search::SearchView& search) const;
  // (label, value) rows shown before photo search is on.
  std::vector<std::pair<std::string, std::string>> enable_rows_packs(const search::SearchView& search,
                                                                     const Clock& clock) const;
  // Reads the clock when the credits carry no time of their own.
  bool search_needs_plan(const search::SearchView& search, const Clock& clock) const;
};

}  // namespace parvel_ui::state
