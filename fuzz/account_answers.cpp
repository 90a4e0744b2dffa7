// Any bytes as the account's "/v1/me" answer, carried into the window's state
// in every account state and worded, and as the answer to a web-link request.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "parvel_ui/account/account.hpp"
#include "parvel_ui/state.hpp"
#include "tandel_api_client/device.hpp"
#include "tandel_protocol/me.hpp"
#include "tandel_protocol/reports.hpp"

namespace {

using parvel_ui::account::AccountUpdate;
using parvel_ui::account::Credits;
using parvel_ui::state::Account;
using parvel_ui::state::ChatState;

std::chrono::steady_clock::time_point fuzz_account_now() { return std::chrono::steady_clock::time_point{} + std::chrono::hours(1); }

void fuzz_account_into_state(const tandel_protocol::MeResponse& me, const std::optional<Credits>& credits) {
  const Account states[] = {Account{Account::Unknown{}}, Account{Account::Unreachable{}}, Account{Account::Anonymous{}},
                            Account{Account::SignedIn{}}, Account{Account::SignedOut{}}, Account{Account::SigningIn{}}};
  for (const auto& start : states) {
    ChatState state(&fuzz_account_now);
    state.account.status = start;
    std::optional<std::string> device;
    if (me.device) device = me.device->name;
    state.account_update(AccountUpdate{AccountUpdate::Checked{me.email, device, me.principal, credits, 1'800'000'000}});
    state.account_update(AccountUpdate{AccountUpdate::Credits{credits}});
    state.refresh_credits();
    (void)state.credits_tip();
    (void)state.account_rows(1'800'000'000);
    (void)state.out_of_credits_note();
    (void)state.enable_cost();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (auto me = tandel_protocol::MeResponse::from_text(text)) {
    const auto credits = Credits::of(*me);
    if (credits.has_value() != me->balance_micro_credits.has_value()) std::abort();
    if (credits && credits->gift_balance_micro_credits != me->gift_balance_micro_credits.value_or(0)) std::abort();
    fuzz_account_into_state(*me, credits);
  }

  if (auto link = tandel_protocol::WebLinkResponse::from_text(text)) {
    constexpr std::string_view web = "https://app.example.com";
    // Only a one-time link of this web app is opened; anything else falls back.
    if (tandel_api_client::device::is_link_to(web, link->url)) {
      std::string lower = link->url;
      for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
      // Host names compare without case; the path is the link's own.
      if (!lower.starts_with("https://app.example.com/link/") && !lower.starts_with("https://app.example.com:443/link/"))
        std::abort();
      (void)tandel_api_client::device::with_lang(link->url, "de");
    }
  }
  return 0;
}
