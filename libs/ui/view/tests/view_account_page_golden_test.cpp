// What the Account page tells assistive technology, widget by widget, signed
// in with credits and signed out, against golden texts.
#include <gtest/gtest.h>

#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view/account_page.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "view_kit_chat.hpp"
#include "view_search_page_dump.hpp"

namespace {

// The caller must finish setting up the fixture before this call, because the page is drawn here
// and later changes don't reach the text. Each call builds its own Headless, so no frame or focus
// carries over from one golden to the other.
std::string account_golden_dump(view_chat::ChatFixture& chat) {
  parvel_ui::l10n::testing::reset();
  parvel_ui::view::kit::Headless h(400, 1000);
  parvel_ui::view::Actions actions;
  // Three frames are drawn but only the last is dumped, so whatever a first frame leaves unsettled
  // stays out of the golden text.
  for (int i = 0; i < 3; ++i)
    h.frame([&](parvel_ui::gui::Ui& ui) { parvel_ui::view::account::page(ui, chat.state, actions); });
  return settings_dump::text_of(h.kit().access().last_frame());
}

}  // namespace

TEST(AccountPageGolden, SignedIn) {
  view_chat::ChatFixture chat;
  parvel_ui::account::Credits credits;
  credits.plan = "pro";
  credits.period_end = "2030-01-31T12:00:00Z";
  // 12'500'000 micro-credits are 12.5 credits.
  credits.balance_micro_credits = 12'500'000;
  chat.state.account.credits = credits;
  settings_dump::check("account_signed_in", account_golden_dump(chat));
}

TEST(AccountPageGolden, SignedOut) {
  view_chat::ChatFixture chat;
  chat.signed_out();
  settings_dump::check("account_signed_out", account_golden_dump(chat));
}
