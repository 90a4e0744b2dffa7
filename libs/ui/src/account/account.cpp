// The account thread's request list.
#include "parvel_ui/account/account.hpp"

#include <algorithm>

namespace parvel_ui::account {

bool AccountRequest::slice_contains(std::span<const AccountRequest> list, const AccountRequest& request) {
  return std::ranges::any_of(list, [&](const AccountRequest& r) { return r.kind.index() == request.kind.index(); });
}

}  // namespace parvel_ui::account
