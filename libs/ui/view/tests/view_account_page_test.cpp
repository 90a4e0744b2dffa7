// Settings › Account drawn headless: each account state's title, caption,
// buttons and the actions they push; the credits line cut around its amount
// in a language that puts it first and one that puts it last; the amber
// amount, note and button of an empty balance; a long e-mail cut with its
// tooltip.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/state/wording.hpp"
#include "parvel_ui/view/account_page.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/text.hpp"
#include "view_kit_chat.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;
namespace l10n = parvel_ui::l10n;
namespace action = parvel_ui::view::action;
using parvel_ui::state::Account;

namespace {

namespace id = l10n::id;

// One page with its own chat, window and action list. A test changes chat.state first and then
// calls frame() or click(), since the page reads the state each time it is drawn.
struct AccountPageRun {
  view_chat::ChatFixture chat;
  kit::Headless h{400, 760};
  view::Actions actions;
  // The closure holds this, not copies of the members, so every frame sees the current state and
  // pushes into the same actions. The run must therefore outlive the closure and stay where it is
  // while the closure is in use.
  kit::Headless::Draw draw() {
    return [this](gui::Ui& ui) { view::account::page(ui, chat.state, actions); };
  }
  void frame() { h.frame(draw()); }
  // The actions one click on the widget pushes.
  std::optional<view::Actions> click(const std::string& name) {
    // Whatever earlier frames pushed is dropped first, so the result belongs to this click alone.
    actions.clear();
    // An empty optional means the click itself failed, while an empty list means it went through
    // and pushed nothing. Tests assert the optional before they compare the list.
    if (!h.click(name, draw())) return std::nullopt;
    return std::exchange(actions, {});
  }
};

// Packs and plans differ in two fields that have to agree: with packs the billing word is Packs
// and there is no plan name, otherwise the word is Plans and the plan is "pro". The balance is in
// millionths of a credit, so 5'000'000 is 5 credits.
parvel_ui::account::Credits account_page_credits(std::int64_t balance, bool packs) {
  parvel_ui::account::Credits credits;
  credits.balance_micro_credits = balance;
  credits.billing.word = packs ? tandel_protocol::Billing::Packs : tandel_protocol::Billing::Plans;
  credits.plan = packs ? std::nullopt : std::optional<std::string>("pro");
  return credits;
}

// Whether the last frame painted anything in the colour.
bool account_page_painted(gui::Kit& kit, ImU32 colour) {
  // ImGui hands out the draw data of its current context, and every Kit has a context of its own,
  // so this one must be made current before the data is asked for.
  ImGui::SetCurrentContext(kit.context());
  const ImDrawData* data = ImGui::GetDrawData();
  // ImGui returns null until the context has rendered a frame; that counts as nothing painted.
  if (!data) return false;
  // The colour has to match a vertex exactly, alpha included. A faded or blended shade of it is
  // not found.
  for (int l = 0; l < data->CmdListsCount; ++l)
    for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer)
      if (v.col == colour) return true;
  return false;
}

}  // namespace

TEST(AccountPage, EachStateItsTitleCaptionAndButtons) {
  l10n::testing::reset();
  // Captions left as nullopt are not checked. Each button is paired with the single action that a
  // click on it must push.
  struct Case {
    const char* name;
    Account account;
    std::string title;
    std::optional<std::string> caption;
    std::vector<std::pair<std::string, view::Action>> buttons;
  };
  const std::string sign_in = l10n::message(id::settings_account_sign_in);
  const std::string sign_up = l10n::message(id::settings_account_sign_up);
  const std::string cancel = l10n::message(id::settings_account_cancel);
  // The two signed-out rows differ only in the reason: when there is one, it replaces the usual
  // caption, and the buttons stay the same. The two signing-in rows differ in the code: without it
  // the caption says a code is being asked for, with it the caption names WXYZ-1234. Both offer
  // Cancel.
  const std::vector<Case> cases = {
      {"checking", Account{Account::Unknown{}}, l10n::message(id::settings_account_checking), std::nullopt, {}},
      {"unreachable", Account{Account::Unreachable{}}, l10n::message(id::settings_account_unreachable),
       l10n::message(id::settings_account_unreachable_retry), {}},
      {"open", Account{Account::Anonymous{}}, l10n::message(id::settings_account_open),
       l10n::message(id::settings_account_open_caption), {}},
      {"signed out", Account{Account::SignedOut{}}, l10n::message(id::settings_account_signed_out),
       l10n::message(id::settings_account_sign_in_to_start),
       {{sign_in, action::SignIn{}}, {sign_up, action::SignUp{}}}},
      {"signed out with a reason", Account{Account::SignedOut{"This computer was removed from your account."}},
       l10n::message(id::settings_account_signed_out), "This computer was removed from your account.",
       {{sign_in, action::SignIn{}}, {sign_up, action::SignUp{}}}},
      {"asking for a code", Account{Account::SigningIn{}}, l10n::message(id::settings_account_signing_in),
       l10n::message(id::settings_account_asking_code), {{cancel, action::CancelSignIn{}}}},
      {"checking the code", Account{Account::SigningIn{{"WXYZ-1234", "https://example.com/device", false}}},
       l10n::message(id::settings_account_signing_in),
       l10n::message(id::settings_account_check_code, {{"code", "WXYZ-1234"}}), {{cancel, action::CancelSignIn{}}}},
      {"signed in", Account{Account::SignedIn{"photographer@example.com", "Studio Mac"}}, "photographer@example.com",
       "Studio Mac",
       {{l10n::message(id::settings_account_account), action::OpenWebPage{"/account"}},
        {l10n::message(id::settings_account_devices), action::OpenWebPage{"/account/devices"}},
        {l10n::message(id::settings_account_sign_out), action::AskSignOut{}}}},
  };
  // These four names are checked both ways in each state: present if the case lists them, absent
  // if not. Signed out, for example, Sign in and Sign up must be there while Cancel and Sign out
  // must not.
  const std::vector<std::string> every_button = {sign_in, sign_up, cancel, l10n::message(id::settings_account_sign_out)};
  for (const auto& c : cases) {
    // A fresh run for every case keeps status, focus and pushed actions from leaking into the next
    // one.
    AccountPageRun run;
    run.chat.state.account.status = c.account;
    run.frame();
    EXPECT_TRUE(run.h.widget(c.title)) << c.name << ": " << c.title;
    EXPECT_TRUE(run.h.widget("mark")) << c.name;
    // The caption is looked up in the form prose() gives it, as that is the text the page hands to
    // assistive technology; the raw string could miss the widget.
    if (c.caption) EXPECT_TRUE(run.h.widget(parvel_ui::view::prose(*c.caption))) << c.name << ": " << *c.caption;
    for (const auto& name : every_button) {
      const bool wanted = std::ranges::any_of(c.buttons, [&](const auto& b) { return b.first == name; });
      EXPECT_EQ(run.h.widget(name) != nullptr, wanted) << c.name << ": " << name;
    }
    // Comparing the whole list also catches a click that pushes twice or sets off a neighbour.
    // Sign out is expected to push AskSignOut, so the button asks and does not end the session by
    // itself.
    for (const auto& [name, pushed] : c.buttons) {
      const auto actions = run.click(name);
      ASSERT_TRUE(actions) << c.name << ": " << name;
      EXPECT_EQ(*actions, view::Actions{pushed}) << c.name << ": " << name;
    }
  }
}

TEST(AccountPage, SignedInCaptionFromDeviceAndSignInTime) {
  l10n::testing::reset();
  // The sign-in time and the present are both 1'000 here, the same pair that account_rows(1'000)
  // works with below, so the two wordings of the time can be compared.
  const std::string when = parvel_ui::state::signed_in_words(1'000, 1'000);
  struct Case {
    const char* name;
    std::optional<std::string> email, device;
    std::optional<std::uint64_t> since;
    std::string title;
    std::optional<std::string> caption;
  };
  // The rows cover which parts are known. Device and time share one sentence, and the straight
  // quotes around Mac come out curly there. A device without a time is the caption as it stands.
  // With neither an e-mail nor a device the title falls back to the signed-in words, and if the
  // time is missing too, the shared-token words take its place.
  const std::vector<Case> cases = {
      {"both", "a@b.test", "Studio \"Mac\"", 1'000, "a@b.test",
       l10n::message(id::settings_account_device_since, {{"device", "Studio \u201CMac\u201D"}, {"when", when}})},
      {"device only", "a@b.test", "Studio Mac", std::nullopt, "a@b.test", "Studio Mac"},
      {"time only", std::nullopt, std::nullopt, 1'000, l10n::message(id::settings_account_signed_in),
       l10n::message(id::settings_account_since, {{"when", when}})},
      {"shared token", std::nullopt, std::nullopt, std::nullopt, l10n::message(id::settings_account_signed_in),
       l10n::message(id::settings_account_since, {{"when", l10n::message(id::account_shared_token)}})},
  };
  for (const auto& c : cases) {
    view_chat::ChatFixture chat;
    chat.state.account.status = Account{Account::SignedIn{c.email, c.device}};
    chat.state.account.signed_in_at = c.since;
    // The state first turns the account into rows, and signed_in_identity then picks title and
    // caption out of them, so a failure here may come from either step.
    const auto rows = chat.state.account_rows(1'000);
    const auto shown = view::account::signed_in_identity(rows);
    EXPECT_EQ(shown.title, c.title) << c.name;
    EXPECT_EQ(shown.caption, c.caption) << c.name;
  }
}

TEST(AccountPage, CreditsLineCutAtTheAmountsFirstOccurrence) {
  struct Case {
    std::string text, amount;
    view::account::CreditsLine line;
  };
  // The line is cut into before, amount and after. In "12 left of 12" the first 12 is the amount
  // and the second stays in the tail. If the text doesn't contain the amount, as with "credits
  // left" and 7, the amount goes in front and the whole text follows, so neither is lost.
  const std::vector<Case> cases = {
      {"12.5 credits left", "12.5", {"", "12.5", " credits left"}},
      {"Pozostałe kredyty: 12,5", "12,5", {"Pozostałe kredyty: ", "12,5", ""}},
      {"12 left of 12", "12", {"", "12", " left of 12"}},
      {"Quedan 3 créditos", "3", {"Quedan ", "3", " créditos"}},
      {"credits left", "7", {"", "7", "credits left"}},  // a translation that lost the amount
      {"7", "7", {"", "7", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(view::account::credits_line(c.text, c.amount), c.line) << c.text;
}

TEST(AccountPage, CreditsLineLeavesNoGapWhereAPieceIsEmpty) {
  struct Case {
    const char* tag;
    bool amount_first;
  };
  // English starts with the amount, which leaves the piece before it empty; Polish ends with it,
  // which leaves the piece after it empty.
  for (const Case c : {Case{"en", true}, Case{"pl", false}}) {
    // The language has to be set before the page is drawn and stay set while the expected sentence
    // is built, or the widget would be looked up in the wrong language.
    l10n::set(c.tag);
    AccountPageRun run;
    run.chat.state.account.credits = account_page_credits(12'500'000, false);
    run.frame();
    const std::string amount = parvel_ui::state::credits_figure(12'500'000);
    const std::string whole = l10n::message(id::settings_account_credits_left, {{"credits", amount}});
    const auto line = view::account::credits_line(whole, amount);
    // These two checks confirm that each language still puts the amount where the case says. If a
    // translation moved it, the width check below would no longer test an empty piece.
    EXPECT_EQ(line.before.empty(), c.amount_first) << c.tag;
    EXPECT_EQ(line.after.empty(), !c.amount_first) << c.tag;
    // The line is drawn in three pieces but is a single widget to assistive technology, named by
    // the whole sentence.
    const gui::AccessNode* node = run.h.widget(whole);
    ASSERT_TRUE(node) << c.tag << ": " << whole;
    auto& layouter = run.h.kit().layouter();
    // An empty piece counts as zero width and is never laid out.
    const auto width = [&](const std::string& s, gui::FontId font) {
      return s.empty() ? 0.0F : layouter.layout(gui::Job::simple(s, font))->width;
    };
    // The words are measured at 12 pt and the amount at 22 pt. The 4 pt gap is added only when
    // words follow the amount: English is amount, 4 and tail, while Polish is words and amount
    // with nothing added.
    const float pieces = width(line.before, {gui::Family::Proportional, 12}) +
                         width(line.amount, {gui::Family::InterMedium, 22}) +
                         width(line.after, {gui::Family::Proportional, 12}) + (line.after.empty() ? 0 : 4);
    EXPECT_FLOAT_EQ(node->width, pieces) << c.tag;
  }
  // The language outlives this test, so it is put back for those that run after it.
  l10n::testing::reset();
}

TEST(AccountPage, EmptyBalanceIsAmberWithTheNoteAndACreditsButton) {
  l10n::testing::reset();
  // This must equal the page's amber to the last bit, because account_page_painted compares
  // colours exactly.
  constexpr ImU32 amber = IM_COL32(217, 164, 65, 255);
  struct Case {
    std::int64_t balance;
    bool packs;
    bool empty;
    std::string first_button;
  };
  // A balance is empty at zero or below: one micro-credit still counts as credit, and -4'000'000
  // is empty just like 0. On a plan the first button changes from the account words to the
  // get-credits words once the balance is empty. With packs it offers to buy credits at 0 and at
  // 5'000'000 alike.
  const std::vector<Case> cases = {
      {1, false, false, l10n::message(id::settings_account_account)},
      {0, false, true, l10n::message(id::settings_account_get_credits)},
      {-4'000'000, false, true, l10n::message(id::settings_account_get_credits)},
      {0, true, true, l10n::message(id::settings_account_buy_credits)},
      {5'000'000, true, false, l10n::message(id::settings_account_buy_credits)},
  };
  for (const auto& c : cases) {
    AccountPageRun run;
    run.chat.state.account.credits = account_page_credits(c.balance, c.packs);
    run.frame();
    EXPECT_EQ(account_page_painted(run.h.kit(), amber), c.empty) << c.balance;
    EXPECT_EQ(run.h.widget(parvel_ui::view::prose(run.chat.state.out_of_credits_note())) != nullptr, c.empty)
        << c.balance;
    const auto actions = run.click(c.first_button);
    ASSERT_TRUE(actions) << c.balance << ": " << c.first_button;
    // Whatever words the button bears, it opens the same page.
    EXPECT_EQ(*actions, view::Actions{action::OpenWebPage{"/account"}}) << c.balance;
  }
}

TEST(AccountPage, BeforeTheCreditsAreKnownNoCreditsSectionAndAccountButton) {
  l10n::testing::reset();
  // Credits are left unset here, which is not the same as a balance of zero: the section is
  // missing altogether, and the button keeps its account words and doesn't offer credits.
  AccountPageRun run;
  run.frame();
  EXPECT_FALSE(run.h.widget(l10n::message(id::settings_account_credits)));
  EXPECT_TRUE(run.h.widget(l10n::message(id::settings_account_account)));
  EXPECT_FALSE(run.h.widget(l10n::message(id::settings_account_get_credits)));
}

TEST(AccountPage, LongEmailIsCutWithItsTooltip) {
  l10n::testing::reset();
  struct Case {
    std::string email;
    bool tooltip;
  };
  // The long address is 120 letters plus the 12 characters of "@example.com", 132 in all, far too
  // wide for a 400 pt window. The short one fits, so it must not bring up a tooltip.
  for (const auto& c : {Case{std::string(120, 'p') + "@example.com", true}, Case{"a@b.test", false}}) {
    AccountPageRun run;
    run.chat.signed_in(c.email, "Studio Mac");
    run.frame();
    // The whole address reaches assistive technology either way.
    ASSERT_TRUE(run.h.widget(c.email));
    // The title stands 12 pt right of the 35-pt mark, in the block's first 19-pt line.
    const gui::AccessNode* mark = run.h.widget("mark");
    ASSERT_TRUE(mark);
    // 35 for the mark and 12 for the gap reach the title's left edge; 4 more, and 8 down into the
    // 19 pt line, put the pointer on the text itself.
    const float x = mark->x + 35 + 12 + 4, y = mark->y + 8;
    bool tooltip = false;
    // The pointer is placed in both frames and the second overwrites what the first found, so a
    // tooltip that needs a frame of hovering still counts.
    for (int pass = 0; pass < 2; ++pass) {
      run.h.frame(kit::FrameInput({kit::PointerMove{x, y}}), [&](gui::Ui& ui) {
        view::account::page(ui, run.chat.state, run.actions);
        // ImGui keeps a tooltip's window after it has closed, so finding it by name is not enough:
        // Active tells whether it was shown in this frame. It is read inside the draw, after the
        // page, while that frame is still being built.
        const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
        tooltip = tip && tip->Active;
      });
    }
    EXPECT_EQ(tooltip, c.tooltip) << c.email;
  }
}
