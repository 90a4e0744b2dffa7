// The account thread's updates in every account state.
#include "state_fixture.hpp"

namespace state_test {
namespace {

using A = AccountUpdate;

// The balance works as a marker: tests put 1 into the state and 5 into the update, so finding 5
// afterwards shows that the update's credits replaced the old ones.
Credits account_credits(std::int64_t balance) {
  Credits c;
  c.balance_micro_credits = balance;
  return c;
}

// The six account states, in the account index's order.
std::vector<Account> account_states() {
  // A position in this list is both the starting state and the index expected when nothing
  // changes, so an entry added or moved here shifts the columns of account_matrix.
  return {Account{Account::Unknown{}},
          Account{Account::Unreachable{}},
          Account{Account::Anonymous{"anon@x", std::nullopt}},
          Account{Account::SignedIn{"me@x", "Mac"}},
          Account{Account::SignedOut{"bye"}},
          Account{Account::SigningIn{{"ABCD", "https://x/device"}}}};
}

// Both arrays are read with the same index as account_states(). A seventh state needs a seventh
// column in each, or the test loop reads past their ends.
struct AccountMatrixRow {
  const char* name;
  // A captureless lambda converts to this pointer; calling it once for each state gives
  // account_update a fresh value every time.
  A (*make)();
  // The account index after the update, for each state in order; -1: unchanged.
  int after[6];
  // Whether the credits were taken, for each state in order.
  bool credits_taken[6];
};

// Read a row across the states: "checked as someone" ends at 3, signed in, from states 0 to 3, but
// leaves 4 and 5 alone, so a check's answer neither undoes a sign-out nor interrupts a sign-in.
// "sign-in done" is taken from every state, while progress and failure count only in state 5.
const AccountMatrixRow account_matrix[] = {
    {"checked as someone",
     [] { return A{A::Checked{"new@x", "Mini", "user:1", account_credits(5), 77}}; },
     {3, 3, 3, 3, -1, -1},
     {true, true, true, true, false, false}},
    {"checked as anonymous",
     [] { return A{A::Checked{std::nullopt, std::nullopt, "anonymous", account_credits(5), std::nullopt}}; },
     {2, 2, 2, 2, -1, -1},
     {true, true, true, true, false, false}},
    {"credits read", [] { return A{A::Credits{account_credits(5)}}; },
     {-1, -1, -1, -1, -1, -1},
     {true, true, false, true, false, false}},
    {"refused", [] { return A{A::Unauthorized{}}; }, {4, 4, 4, 4, -1, -1}, {false, false, false, false, false, false}},
    {"check failed", [] { return A{A::Unreachable{"offline"}}; },
     {1, 1, -1, -1, -1, -1},
     {false, false, false, false, false, false}},
    {"sign-in progress", [] { return A{A::Code{std::nullopt, "WXYZ", "https://x", "https://x/2"}}; },
     {-1, -1, -1, -1, -1, 5},
     {false, false, false, false, false, false}},
    {"sign-in failed", [] { return A{A::SignInFailed{"expired"}}; },
     {-1, -1, -1, -1, -1, 4},
     {false, false, false, false, false, false}},
    {"sign-in done",
     [] { return A{A::SignedIn{"new@x", "Mini", std::nullopt, account_credits(5), 77}}; },
     {3, 3, 3, 3, 3, 3},
     {true, true, true, true, true, true}},
    {"notice", [] { return A{A::SignedOut{"hello"}}; }, {-1, -1, -1, -1, -1, -1}, {false, false, false, false, false, false}},
    {"page not opened", [] { return A{A::PageNotOpened{"https://x/pricing"}}; },
     {-1, -1, -1, -1, -1, -1},
     {false, false, false, false, false, false}},
};

// Every pair of row and state gets a Chat of its own, so one update's effects cannot leak into the
// next case.
TEST(StateAccount, EveryUpdateInEveryAccountState) {
  for (const auto& row : account_matrix) {
    const auto states = account_states();
    for (std::size_t i = 0; i < states.size(); ++i) {
      SCOPED_TRACE(std::string(row.name) + " in state " + std::to_string(i));
      Chat chat;
      auto& s = chat.state;
      s.account.status = states[i];
      // The old balance is 1, marked as estimated, and credits_at is left unset. Taking credits
      // must change all three together, which is why the last three checks share one expected
      // column.
      s.account.credits = account_credits(1);
      s.account.credits_estimated = true;
      s.update(Update{Update::StartRequest{}});  // nothing for the account
      s.account_update(row.make());
      // For "check failed", state 0 expects 1, while state 2 holds -1 and so expects its own
      // index, 2.
      const int expected = row.after[i] < 0 ? static_cast<int>(i) : row.after[i];
      EXPECT_EQ(static_cast<int>(s.account.status.kind.index()), expected);
      // Missing credits and the old balance of 1 both give false here. That a refusal really
      // clears the credits is checked in a test of its own below.
      EXPECT_EQ(s.account.credits && s.account.credits->balance_micro_credits == 5, row.credits_taken[i]);
      EXPECT_EQ(!s.account.credits_estimated, row.credits_taken[i]);
      EXPECT_EQ(s.account.credits_at.has_value(), row.credits_taken[i]);
    }
  }
}

TEST(StateAccount, CheckedCarriesTheAccountsNamesAndSignInTime) {
  Chat chat;
  auto& s = chat.state;
  s.account.status = Account{Account::Unknown{}};
  s.account_update(A{A::Checked{"new@x", "Mini", "user:1", account_credits(5), 77}});
  // std::get throws if the account is not signed in, which fails the test. The reference points
  // into the chat's state, so it holds only until the status is replaced.
  const auto& in = std::get<Account::SignedIn>(s.account.status.kind);
  EXPECT_EQ(in.email, "new@x");
  EXPECT_EQ(in.device, "Mini");
  EXPECT_EQ(s.account.signed_in_at, 77u);
}

// The first chat relies on the fixture's signed-in account; the second starts anonymous, and both
// end in SignedOut. They differ in the note, which only the account that had been signed in
// receives.
TEST(StateAccount, RefusedClearsTheAccountsCreditsAndASignedInOneGetsTheServersNote) {
  Chat chat;
  auto& s = chat.state;
  s.account.credits = account_credits(1);
  s.account.signed_in_at = 5;
  // An open question about signing out makes no sense once the server has done it, so the refusal
  // must close it.
  s.confirm = Confirm{Confirm::SignOut{}};
  s.account_update(A{A::Unauthorized{}});
  EXPECT_EQ(std::get<Account::SignedOut>(s.account.status.kind).note, "Parvel’s server signed this computer out.");
  EXPECT_FALSE(s.account.credits);
  EXPECT_FALSE(s.account.signed_in_at);
  EXPECT_FALSE(s.confirm);

  Chat anonymous;
  anonymous.state.account.status = Account{Account::Anonymous{}};
  anonymous.state.account.credits = account_credits(1);
  anonymous.state.account_update(A{A::Unauthorized{}});
  EXPECT_FALSE(std::get<Account::SignedOut>(anonymous.state.account.status.kind).note);
  EXPECT_FALSE(anonymous.state.account.credits);
}

// The order matters: the matrix shows that both updates act only while signing in, so the code
// must leave the account in SigningIn for the failure to be taken.
TEST(StateAccount, SignInProgressAndFailureWhileSigningIn) {
  Chat chat;
  auto& s = chat.state;
  s.account.status = Account{Account::SigningIn{}};
  s.account_update(A{A::Code{std::nullopt, "WXYZ", "https://x", "https://x/2"}});
  EXPECT_EQ(std::get<Account::SigningIn>(s.account.status.kind).progress.code, "WXYZ");
  s.account_update(A{A::SignInFailed{"The code expired."}});
  EXPECT_EQ(std::get<Account::SignedOut>(s.account.status.kind).note, "The code expired.");
}

// The email extends the first sentence and the warning follows as a second one, so each can be
// absent without leaving stray spaces or punctuation.
TEST(StateAccount, TheSignInNoteNamesTheEmailAndTheWarning) {
  const std::tuple<std::optional<std::string>, std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, std::nullopt, "Signed in."},
      {std::nullopt, "Check the clock.", "Signed in. Check the clock."},
      {"me@x", std::nullopt, "Signed in as me@x."},
      {"me@x", "Check the clock.", "Signed in as me@x. Check the clock."},
  };
  for (const auto& [email, warning, words] : cases) {
    Chat chat;
    chat.state.account_update(A{A::SignedIn{email, "Mini", warning, account_credits(5), 77}});
    EXPECT_EQ(chat.state.account.words, words);
    EXPECT_EQ(chat.state.account.signed_in_at, 77u);
  }
  Chat notice;
  notice.state.account_update(A{A::SignedOut{"Signed out elsewhere."}});
  EXPECT_EQ(notice.state.account.words, "Signed out elsewhere.");
}

// Of the opener's message only its presence is kept: "no opener" gives true, no message gives
// false. The address kept is the fourth field, the one that carries the code, not the third.
TEST(StateAccount, TheCodeKeepsWhetherTheBrowserOpenedThePage) {
  Chat chat;
  auto& s = chat.state;
  s.account.status = Account{Account::SigningIn{}};
  s.account_update(A{A::Code{"no opener", "WXYZ", "https://x/activate", "https://x/activate?code=WXYZ"}});
  const auto& progress = std::get<Account::SigningIn>(s.account.status.kind).progress;
  EXPECT_EQ(progress, (parvel_ui::account::SignInProgress{"WXYZ", "https://x/activate?code=WXYZ", true}));
  // This update may rebuild the status that progress refers into, so the check after it fetches
  // the value again.
  s.account_update(A{A::Code{std::nullopt, "ABCD", "https://x/activate", "https://x/activate"}});
  EXPECT_FALSE(std::get<Account::SigningIn>(s.account.status.kind).progress.browser_failed);
}

// A missing note is itself a value to store: skipping it would leave the old "Signed in as" line
// standing after a sign-out.
TEST(StateAccount, SignedOutWithoutANoteClearsTheOldOne) {
  Chat chat;
  chat.state.account.words = "Signed in as me@x.";
  chat.state.account_update(A{A::SignedOut{std::nullopt}});
  EXPECT_FALSE(chat.state.account.words);
}

// A successful check without a balance must not leave the earlier 1 on show as if it were current.
TEST(StateAccount, CheckedWithoutABalanceLeavesNoCredits) {
  Chat chat;
  auto& s = chat.state;
  s.account.credits = account_credits(1);
  s.account_update(A{A::Checked{"me@x", std::nullopt, "user:1", std::nullopt, std::nullopt}});
  EXPECT_TRUE(s.account.status.is<Account::SignedIn>());
  EXPECT_FALSE(s.account.credits);
  EXPECT_FALSE(s.account.credits_at);
}

// Only the scheme is cut, for http as well as https; host, port and path stay, since the
// photographer has to type them. The new words replace the older line.
TEST(StateAccount, APageTheBrowserCouldNotOpenIsShownToOpenByHand) {
  const std::pair<std::string, std::string> cases[] = {
      {"https://web.example/de/pricing", "Open web.example/de/pricing in your browser."},
      {"http://127.0.0.1:8080/sign-up", "Open 127.0.0.1:8080/sign-up in your browser."},
  };
  for (const auto& [address, words] : cases) {
    Chat chat;
    chat.state.account.words = "Signed in as me@x.";
    chat.state.account_update(A{A::PageNotOpened{address}});
    EXPECT_EQ(chat.state.account.words, words);
  }
}

}  // namespace
}  // namespace state_test
