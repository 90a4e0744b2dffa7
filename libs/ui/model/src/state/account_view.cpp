// The account as the window shows it, changed by the answers of the
// "account" thread and by signing out.
#include <utility>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state/account_view.hpp"

namespace parvel_ui::state {

namespace {

namespace id = l10n::id;

template <class... F>
struct AccountVisit : F... {
  using F::operator()...;
};
template <class... F>
AccountVisit(F...) -> AccountVisit<F...>;

std::string account_sign_in_note(const std::optional<std::string>& email, const std::optional<std::string>& warning) {
  if (email && warning) return l10n::message(id::account_signed_in_as_warning, {{"email", *email}, {"warning", *warning}});
  if (email) return l10n::message(id::account_signed_in_as, {{"email", *email}});
  if (warning) return l10n::message(id::account_signed_in_warning, {{"warning", *warning}});
  return l10n::message(id::account_signed_in);
}

// An address as the photographer types it: without the scheme, as the
// sign-in banner shows its page.
std::string account_address_shown(std::string_view address) {
  while (address.starts_with("https://")) address.remove_prefix(8);
  while (address.starts_with("http://")) address.remove_prefix(7);
  return std::string(address);
}

}  // namespace

bool AccountView::packs() const { return credits && credits->billing.word == tandel_protocol::Billing::Packs; }

bool AccountView::update(AccountUpdate update, const Clock& clock) {
  using A = AccountUpdate;
  const auto signed_out_or_in = [this] { return status.is<Account::SignedOut>() || status.is<Account::SigningIn>(); };
  const auto take_credits = [&](std::optional<account::Credits> c) {
    credits_at = c ? std::optional<Instant>(clock()) : std::nullopt;
    credits = std::move(c);
    credits_estimated = false;
  };
  bool refused = false;
  std::visit(AccountVisit{
                 [&](A::Checked& u) {
                   if (signed_out_or_in()) return;
                   if (u.principal == "anonymous")
                     status = Account{Account::Anonymous{std::move(u.email), std::move(u.device)}};
                   else
                     status = Account{Account::SignedIn{std::move(u.email), std::move(u.device)}};
                   take_credits(std::move(u.credits));
                   signed_in_at = u.signed_in_at;
                 },
                 [&](A::Credits& u) {
                   if (status.is<Account::Anonymous>() || signed_out_or_in()) return;
                   take_credits(std::move(u.credits));
                 },
                 [&](A::Unauthorized&) {
                   if (status.is<Account::SignedIn>()) {
                     refused = true;
                     return signed_out_by_server();
                   }
                   if (signed_out_or_in()) return;
                   status = Account{Account::SignedOut{}};
                   credits.reset();
                   signed_in_at.reset();
                 },
                 [&](A::Unreachable&) {
                   // The error text is for diagnostics; the window words the state itself.
                   if (status.is<Account::Unknown>() || status.is<Account::Unreachable>())
                     status = Account{Account::Unreachable{}};
                 },
                 [&](A::Code& u) {
                   if (auto* signing = std::get_if<Account::SigningIn>(&status.kind))
                     signing->progress = account::SignInProgress{std::move(u.user_code), std::move(u.page),
                                                                  u.browser_error.has_value()};
                 },
                 [&](A::SignInFailed& u) {
                   if (status.is<Account::SigningIn>()) status = Account{Account::SignedOut{std::move(u.words)}};
                 },
                 [&](A::SignedIn& u) {
                   take_credits(std::move(u.credits));
                   signed_in_at = u.signed_in_at;
                   words = account_sign_in_note(u.email, u.warning);
                   status = Account{Account::SignedIn{std::move(u.email), std::move(u.device)}};
                 },
                 [&](A::SignedOut& u) { words = std::move(u.note); },
                 [&](A::PageNotOpened& u) {
                   words = l10n::message(id::chat_page_open, {{"page", account_address_shown(u.address)}});
                 },
             },
             update.kind);
  return refused;
}

void AccountView::signed_out_by_server() {
  credits.reset();
  signed_in_at.reset();
  if (status.is<Account::SigningIn>()) return;
  status = Account{Account::SignedOut{l10n::message(id::error_signed_out_by_server)}};
}

AccountRequest AccountView::sign_out() {
  status = Account{Account::SignedOut{}};
  words.reset();
  credits.reset();
  signed_in_at.reset();
  return AccountRequest{AccountRequest::SignOut{}};
}

void AccountView::refresh_credits() {
  const AccountRequest ask{AccountRequest::RefreshCredits{}};
  if (credits && !AccountRequest::slice_contains(requests, ask)) requests.push_back(ask);
}

void AccountView::note_balance(const tandel_protocol::InsufficientCredits& details) {
  if (!status.is<Account::Unknown>() && !status.is<Account::Unreachable>() && !status.is<Account::SignedIn>()) return;
  if (credits) {
    credits->balance_micro_credits = details.balance_micro_credits;
    return;
  }
  // Show the balance the server named until the account thread reports.
  credits_estimated = true;
  account::Credits made;
  made.billing.word = details.reason ? tandel_protocol::Billing::Packs : tandel_protocol::Billing::Plans;
  made.balance_micro_credits = details.balance_micro_credits;
  credits = std::move(made);
}

}  // namespace parvel_ui::state
