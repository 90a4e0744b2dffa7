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

  // None when the answer holds no balance.
  static std::optional<Credits> of(const tandel_protocol::MeResponse& me);
};

struct AccountRequest {
  struct Check {
    bool operator==(const Check&) const = default;
  };
  struct SignIn {
    bool operator==(const SignIn&) const = default;
  };
  struct CancelSignIn {
    bool operator==(const CancelSignIn&) const = default;
  };
  // A web-app address (whole, or a path) opened as it is, without a server call.
  struct OpenAddress {
    std::string address;
    bool operator==(const OpenAddress&) const = default;
  };
  // One of the window's fixed pages ("/account", "/pricing", "/account/devices",
  // "/sign-up"), signed in through a one-time link when possible.
  struct OpenPage {
    std::string_view path;
    bool operator==(const OpenPage&) const = default;
  };
  struct SignOut {
    bool operator==(const SignOut&) const = default;
  };
  struct RefreshCredits {
    bool operator==(const RefreshCredits&) const = default;
  };
  using Kind = std::variant<Check, SignIn, CancelSignIn, OpenAddress, OpenPage, SignOut, RefreshCredits>;
  Kind kind;

  template <class K>
  bool is() const {
    return std::holds_alternative<K>(kind);
  }
  // Same kind, and for the two page kinds the same text byte for byte.
  bool operator==(const AccountRequest& other) const;
  static bool slice_contains(std::span<const AccountRequest> list, const AccountRequest& request);
};

// The sign-in's code as the window shows it while the photographer approves it.
struct SignInProgress {
  std::string code;             // the code the photographer confirms in the browser
  std::string page;             // the page that was (or could not be) opened for it
  bool browser_failed = false;  // the browser could not be asked to open the page
  bool operator==(const SignInProgress&) const = default;
};

struct AccountUpdate {
  struct Checked {
    std::optional<std::string> email;
    std::optional<std::string> device;
    std::string principal;
    std::optional<account::Credits> credits;
    std::optional<std::uint64_t> signed_in_at;
  };
  struct Credits {
    std::optional<account::Credits> credits;
  };
  // The server answered with 401.
  struct Unauthorized {};
  // The account could not be checked; the server client's error text.
  struct Unreachable {
    std::string words;
  };
  // The web app gave a sign-in code.
  struct Code {
    std::optional<std::string> browser_error;
    std::string user_code;
    std::string verification_uri;
    std::string page;
  };
  struct SignInFailed {
    std::string words;  // a whole sentence
  };
  struct SignedIn {
    std::optional<std::string> email;
    std::optional<std::string> device;
    std::optional<std::string> warning;
    std::optional<account::Credits> credits;
    std::optional<std::uint64_t> signed_in_at;
  };
  struct SignedOut {
    std::optional<std::string> note;
  };
  // The browser could not be asked to open a web page: the address to open by hand.
  struct PageNotOpened {
    std::string address;
  };
  using Kind = std::variant<Checked, Credits, Unauthorized, Unreachable, Code, SignInFailed, SignedIn, SignedOut,
                            PageNotOpened>;
  Kind kind;

  template <class K>
  bool is() const {
    return std::holds_alternative<K>(kind);
  }
  template <class K>
  const K* as() const {
    return std::get_if<K>(&kind);
  }
};

}  // namespace parvel_ui::account
