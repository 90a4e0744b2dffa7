// The account as the window shows it: whether and how this computer is signed
// in, the account's credits, the note of the last sign-in or sign-out, and
// the requests queued for the "account" thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "parvel_ui/state/names.hpp"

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
};

}  // namespace parvel_ui::state
