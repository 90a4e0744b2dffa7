// The account's credits as the window keeps them, and the request list's equality.
#include "parvel_ui/account/account.hpp"

#include <algorithm>

namespace parvel_ui::account {

// Turns an account answer into the kept Credits, giving none at all when the balance is missing,
// and compares account requests by their kind.
std::optional<Credits> Credits::of(const tandel_protocol::MeResponse& me) {
  if (!me.balance_micro_credits) return std::nullopt;
  Credits c;
  c.balance_micro_credits = *me.balance_micro_credits;
  // A missing gift balance counts as 0, unlike a missing main balance, which ends the function
  // above.
  c.gift_balance_micro_credits = me.gift_balance_micro_credits.value_or(0);
  c.index_micro_credits_per_photo = me.index_micro_credits_per_photo;
  c.plan = me.plan;
  c.period_end = me.period_end;
  c.billing = me.billing();
  c.auto_reload = me.auto_reload;
  c.photo_search = me.photo_search;
  return c;
}

bool AccountRequest::operator==(const AccountRequest& other) const { return kind == other.kind; }

// Uses the equality above, so a listed request of the same kind is a match.
bool AccountRequest::slice_contains(std::span<const AccountRequest> list, const AccountRequest& request) {
  return std::ranges::find(list, request) != list.end();
}

}  // namespace parvel_ui::account
