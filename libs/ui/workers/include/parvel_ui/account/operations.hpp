// The account thread's operations: reading the account and its credits, the
// device sign-in, sign-out and forgetting the token, and the photographer's
// wording of sign-in failures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "anthropic/cancel.hpp"
#include "parvel_ui/account/account.hpp"
#include "parvel_ui/account/worker.hpp"
#include "tandel_api_client/device.hpp"

namespace parvel_ui::account {

// The state the account thread works on; it alone owns it.
class Account {
 public:
  explicit Account(AccountSetup setup);

  // `Checked`, `Unauthorized` or `Unreachable`.
  AccountUpdate check();
  // `Credits`, `Unauthorized`, or nothing for any other failure.
  std::optional<AccountUpdate> credits();
  // Sends `Code`, `SignInFailed` or `SignedIn` itself; false only when an
  // update could not be delivered. A cancelled sign-in sends nothing.
  bool sign_in(const Out& out, const anthropic::Cancel& cancel);
  // Always `SignedOut`; what could not be done is in its note.
  AccountUpdate sign_out();
  // The problems met, as sentences; empty when all went well.
  std::vector<std::string> forget_token();

  const AccountSetup& setup() const { return setup_; }
  const std::optional<std::string>& token() const { return token_; }
  std::optional<std::int64_t> signed_in_at() const { return signed_in_at_; }
  // Set by a sign-in whose account could not be read at once.
  bool recheck = false;

 private:
  std::string language() const;
  AccountSetup setup_;
  std::optional<std::int64_t> signed_in_at_;
  std::optional<std::string> token_;
};

// The photographer's sentence for a failed sign-in, in the active language.
std::string sign_in_words(const tandel_api_client::device::SignInError& error);

}  // namespace parvel_ui::account
