// What the window and its "account" thread say to each other: the account's
// credits as the window keeps them, the requests it queues for the thread and
// the updates the thread sends back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "tandel_protocol/me.hpp"

namespace parvel_ui::account {

// The account's credits from a "/v1/me" answer that holds a balance. The
// window reads and writes `billing` and the balance and keeps the rest whole.
struct Credits {
  std::optional<std::int64_t> index_micro_credits_per_photo;
  std::optional<std::string> plan;
  std::optional<std::string> period_end;  // RFC 3339
  tandel_protocol::Billing billing;
  std::optional<tandel_protocol::AutoReload> auto_reload;
  std::int64_t balance_micro_credits = 0;
  std::int64_t gift_balance_micro_credits = 0;
  std::optional<bool> photo_search;
};

struct AccountRequest {
  struct Check {};
  struct SignIn {};
  struct CancelSignIn {};
  struct OpenPage {
    std::string path;
  };
  struct OpenLinkedPage {
    std::string_view path;  // one of the window's fixed paths
  };
  struct SignOut {};
  struct Credits {};
  using Kind = std::variant<Check, SignIn, CancelSignIn, OpenPage, OpenLinkedPage, SignOut, Credits>;
  Kind kind;

  template <class K>
  bool is() const {
    return std::holds_alternative<K>(kind);
  }
  // Whether a request of the same kind is in the list.
  static bool slice_contains(std::span<const AccountRequest> list, const AccountRequest& request);
};

// Where the device sign-in stands, as the "account" thread reports it; empty
// until its first report.
struct SignInProgress {
  std::string code;  // the code the photographer confirms in the browser
  std::string page;  // the page that was opened for it
  bool operator==(const SignInProgress&) const = default;
};

struct AccountUpdate {
  struct Checked {
    std::optional<std::string> email;
    std::optional<std::string> device;
    std::string principal;
    account::Credits credits;
    std::optional<std::uint64_t> signed_in_at;
  };
  struct CreditsRead {
    account::Credits credits;
  };
  // The server answered the account check with 401.
  struct Refused {};
  struct CheckFailed {
    std::string words;
  };
  struct SignInProgress {
    account::SignInProgress progress;
  };
  struct SignInFailed {
    std::string words;
  };
  struct SignInDone {
    std::optional<std::string> email;
    std::optional<std::string> device;
    std::optional<std::string> warning;
    account::Credits credits;
    std::optional<std::uint64_t> signed_in_at;
  };
  struct Notice {
    std::string words;
  };
  using Kind = std::variant<Checked, CreditsRead, Refused, CheckFailed, SignInProgress, SignInFailed, SignInDone, Notice>;
  Kind kind;
};

}  // namespace parvel_ui::account
