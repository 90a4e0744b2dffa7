// Sending a message: the send rule, the draft, kept points, Try again and
// the other chat actions' guards.
#include "state_fixture.hpp"

namespace state_test {
namespace {

// One row of the table: a label for SCOPED_TRACE and a lambda without captures, stored as a plain
// function pointer. It puts a single obstacle into a chat that could otherwise send, so a refusal
// can come from nothing else.
struct SendRuleCase {
  const char* name;
  void (*arrange)(ChatState&);
};

// The last three rows are the stages of a strength value on its way: in flight, waiting behind
// another, and waiting for its timer. send_text is given no time, so a due instant that is merely
// set is enough to refuse, even the default Instant{}.
const SendRuleCase send_rule_cases[] = {
    {"busy", [](ChatState& s) { s.busy = Busy{Busy::Restoring{}}; }},
    {"no photo", [](ChatState& s) { s.session.photo.reset(); }},
    {"lost", [](ChatState& s) { s.session.lost = true; }},
    {"signed out", [](ChatState& s) { s.account.status = Account{Account::SignedOut{}}; }},
    {"signing in", [](ChatState& s) { s.account.status = Account{Account::SigningIn{}}; }},
    {"picker open", [](ChatState& s) { s.points.picker = Picker{"p.jpg", {}, {}, nullptr}; }},
    {"strength in flight", [](ChatState& s) { s.slider.sending = 1.2; }},
    {"strength queued", [](ChatState& s) { s.slider.queued = 1.2; }},
    {"strength due", [](ChatState& s) { s.slider.due = Instant{}; }},
};

TEST(StateSend, EachGuardOfTheSendRuleRefusesAndChangesNothing) {
  for (const auto& c : send_rule_cases) {
    SCOPED_TRACE(c.name);
    Chat chat;
    c.arrange(chat.state);
    // Set after arrange so that every case has points to lose. A send that took them before
    // checking the rule would drop them from the message that is sent later.
    chat.state.points.kept = {{0.5, 0.5}};
    chat.state.points.kept_image = "/c/a.jpg";
    EXPECT_FALSE(chat.state.send_text("hello"));
    // The fixture's transcript starts with three items; an accepted send would make it four.
    EXPECT_EQ(chat.state.session.transcript.items().size(), 3u);
    EXPECT_EQ(chat.state.points.kept.size(), 1u);  // not taken by a refused send
    EXPECT_TRUE(chat.state.points.kept_image);
  }
}

TEST(StateSend, AnonymousAndUnreachableAccountsMaySend) {
  // An account whose state is still Unknown may send as well. Among the account states, the table
  // above refuses SignedOut and SigningIn.
  for (auto account : {Account{Account::Anonymous{}}, Account{Account::Unreachable{}}, Account{Account::Unknown{}}}) {
    Chat chat;
    chat.state.account.status = account;
    EXPECT_TRUE(chat.state.send_text("hi"));
  }
}

TEST(StateSend, TheTextIsTrimmedAndWhiteSpaceAloneIsNothing) {
  Chat chat;
  auto& s = chat.state;
  // U+00A0, the no-break space, lies outside ASCII, so a trim that knew just the ASCII white space
  // would leave it and send it as a message.
  EXPECT_FALSE(s.send_text(" \t\n\u00A0 "));
  // The refusal must not leave the chat busy, since the send further down uses the same chat and
  // would be refused by it.
  EXPECT_FALSE(s.busy);
  s.draft = "kept";
  const auto command = s.send_text("  hi ");
  const auto* send = command_as<Command::Send>(command);
  ASSERT_TRUE(send);
  EXPECT_EQ(send->text, "hi");
  EXPECT_FALSE(send->points);
  EXPECT_EQ(s.draft, "kept");  // send_text never touches the draft
  ASSERT_TRUE(s.busy && s.busy->is<Busy::Turn>());
  EXPECT_EQ(std::get<Busy::Turn>(s.busy->kind).words, "Starting…");
  // turn_start is the index of the message itself: the three items already there take 0 to 2, so
  // the new one stands at 3.
  EXPECT_EQ(s.session.turn_start, 3u);
  ASSERT_EQ(s.session.transcript.items().size(), 4u);
  EXPECT_EQ(s.session.transcript.items()[3].as<Item::Photographer>()->text, "hi");
}

// submit sends the draft and adds two conditions of its own to those of send_text. After a refusal
// the draft is still there as typed, outer spaces included; trimming happens to the text that is
// sent, not to the draft.
TEST(StateSend, SubmitNeedsClosedSettingsAndDialogsAndEmptiesTheDraftOnlyWhenSent) {
  Chat chat;
  auto& s = chat.state;
  s.draft = " make it warmer ";
  s.settings_page = SettingsPage::General;
  EXPECT_FALSE(s.submit());
  EXPECT_EQ(s.draft, " make it warmer ");
  // The settings are closed before the dialog is opened, so that the dialog alone causes the next
  // refusal.
  s.settings_page.reset();
  s.confirm = Confirm{Confirm::Revert{1}};
  EXPECT_FALSE(s.submit());
  s.confirm.reset();
  // Both of submit's own conditions hold here and the refusal comes from the send rule. The draft
  // may therefore be emptied only once the send is known to have gone through.
  s.busy = Busy{Busy::Opening{}};
  EXPECT_FALSE(s.submit());
  EXPECT_EQ(s.draft, " make it warmer ");
  s.busy.reset();
  const auto command = s.submit();
  ASSERT_TRUE(command_as<Command::Send>(command));
  EXPECT_EQ(command_as<Command::Send>(command)->text, "make it warmer");
  EXPECT_EQ(s.draft, "");

  Chat other;
  other.state.settings_page = SettingsPage::General;
  EXPECT_TRUE(other.state.send_text("hi"));  // a suggestion is sent with the settings open
}

TEST(StateSend, KeptPointsGoWithTheNextMessageOnceAndAnEmptyListIsDropped) {
  Chat chat;
  auto& s = chat.state;
  // The points and the image they were set on travel as a pair: kept_image becomes the file of the
  // command's points.
  s.points.kept = {{0.25, 0.75}, {0.5, 0.5}};
  s.points.kept_image = "/chat/render-1.jpg";
  auto command = s.send_text("these");
  const auto* send = command_as<Command::Send>(command);
  ASSERT_TRUE(send && send->points);
  EXPECT_EQ(send->points->file, "/chat/render-1.jpg");
  EXPECT_EQ(send->points->points.size(), 2u);
  // An accepted send moves the points out of the state, otherwise the following message would
  // carry them a second time.
  EXPECT_TRUE(s.points.kept.empty());
  EXPECT_FALSE(s.points.kept_image);
  ASSERT_TRUE(s.turn_points);  // kept for the error row's Try again
  EXPECT_EQ(s.turn_points->points.size(), 2u);

  // An image name without points: the command carries no points at all rather than a file with an
  // empty list, and the name is cleared too, so it can't be paired with points kept later.
  Chat emptied;
  emptied.state.points.kept_image = "/chat/render-1.jpg";
  command = emptied.state.send_text("these");
  ASSERT_TRUE(command_as<Command::Send>(command));
  EXPECT_FALSE(command_as<Command::Send>(command)->points);
  EXPECT_FALSE(emptied.state.points.kept_image);
  EXPECT_FALSE(emptied.state.turn_points);
}

TEST(StateSend, StartingWorkRemovesEveryTryAgainAndANewRowRemovesTheOlderOnes) {
  Chat chat;
  auto& s = chat.state;
  s.error(ErrorText::Text{"one"}, Retry{Retry::Open{7}});
  s.error(ErrorText::Text{"two"}, Retry{Retry::Send{"again", std::nullopt}});
  EXPECT_FALSE(s.errors[0].retry);
  EXPECT_TRUE(s.errors[1].retry);
  // The row remembers where in the transcript it arose: after the three items present at that
  // moment.
  EXPECT_EQ(s.errors[1].at, 3u);

  // Each entry has to succeed on an untouched chat. switch_to asks for 8 because the fixture's
  // chat is on photo 7.
  const auto starts = std::vector<std::optional<Command> (*)(ChatState&)>{
      [](ChatState& c) { return c.send_text("x"); },
      [](ChatState& c) { return c.undo(); },
      [](ChatState& c) { return c.new_chat(); },
      [](ChatState& c) { return c.open(std::nullopt, false); },
      [](ChatState& c) { return c.mark_points(); },
      [](ChatState& c) { return c.switch_to(8, std::nullopt); },
  };
  for (std::size_t i = 0; i < starts.size(); ++i) {
    SCOPED_TRACE(i);
    // A start leaves its work in the state, as send_text does with busy, so the entries can't
    // share one chat.
    Chat fresh;
    fresh.state.error(ErrorText::Text{"two"}, Retry{Retry::Open{7}});
    // Asserted first, so that the button is known to have gone because work started and not after
    // a refusal.
    ASSERT_TRUE(starts[i](fresh.state));
    EXPECT_FALSE(fresh.state.errors[0].retry);
  }
}

TEST(StateSend, TryAgainSendsOrOpensOnceAndKeepsItsGuards) {
  Chat chat;
  auto& s = chat.state;
  Points points{"/chat/a.jpg", {{0.1, 0.2}}};
  s.error(ErrorText::Text{"failed"}, Retry{Retry::Send{"warmer", points}});
  // The argument is an index into errors; one past the end gives no command instead of reading
  // beyond the list.
  EXPECT_FALSE(s.retry(1));  // no such row

  s.session.lost = true;
  EXPECT_FALSE(s.retry(0));
  // A refused retry leaves the button in place, so it can be pressed again once the obstacle is
  // gone, as happens below.
  EXPECT_TRUE(s.errors[0].retry);
  s.session.lost = false;
  s.account.status = Account{Account::SigningIn{}};
  EXPECT_FALSE(s.retry(0));
  s.account.status = Account{Account::Anonymous{}};
  s.points.picker = Picker{"p", {}, {}, nullptr};  // a retried send checks only busy, lost and the account
  auto command = s.retry(0);
  const auto* send = command_as<Command::Send>(command);
  ASSERT_TRUE(send && send->points);
  EXPECT_EQ(send->text, "warmer");
  // These points come from the Retry itself; points.kept is empty throughout this test.
  EXPECT_EQ(send->points->file, "/chat/a.jpg");
  EXPECT_FALSE(s.errors[0].retry);
  EXPECT_FALSE(s.retry(0));  // busy now, and the button is gone

  Chat opener;
  opener.state.session.lost = true;  // opening again is allowed on a lost photo
  opener.state.error(ErrorText::Text{"failed"}, Retry{Retry::Open{std::nullopt}});
  command = opener.state.retry(0);
  const auto* open = command_as<Command::Open>(command);
  ASSERT_TRUE(open);
  // The missing photo is handed on as it is, and fresh stays false, unlike the Open command that
  // new_chat makes.
  EXPECT_FALSE(open->photo);
  EXPECT_FALSE(open->fresh);
  EXPECT_TRUE(opener.state.busy && opener.state.busy->is<Busy::Opening>());
}

TEST(StateSend, UndoRevertAndNewChatGuards) {
  Chat chat;
  auto& s = chat.state;
  // With no steps there is nothing to take back: undo gives no command and revert does not even
  // open its dialog.
  s.session.steps = 0;
  EXPECT_FALSE(s.undo());
  s.revert();
  EXPECT_FALSE(s.confirm);
  s.session.steps = 3;
  // A strength value still waiting for its timer holds undo back, just as it holds back a send.
  s.slider.due = Instant{};
  EXPECT_FALSE(s.undo());
  s.slider.due.reset();
  // An open settings page and an open list of reasons are set up to show that revert closes both
  // before it asks. The dialog takes its own copy of the step count.
  s.settings_page = SettingsPage::Account;
  s.ratings.row = FeedbackRow{"chat", std::nullopt, std::string("why"), true, 1, 1};
  s.revert();
  ASSERT_TRUE(s.confirm && s.confirm->is<Confirm::Revert>());
  EXPECT_EQ(std::get<Confirm::Revert>(s.confirm->kind).steps, 3u);
  EXPECT_FALSE(s.settings_page);
  EXPECT_FALSE(s.ratings.row->reasons);
  EXPECT_FALSE(s.busy);  // the dialog's yes answer starts the work

  // The revert dialog is still open at this point; undo does not look at confirm.
  const auto command = s.undo();
  const auto* undo = command_as<Command::Undo>(command);
  ASSERT_TRUE(undo);
  EXPECT_FALSE(undo->revert);
  EXPECT_FALSE(undo->discard);
  EXPECT_TRUE(s.busy->is<Busy::Restoring>());

  Chat picking;
  picking.state.points.picker = Picker{"p", {}, {}, nullptr};
  EXPECT_FALSE(picking.state.new_chat());
  picking.state.points.picker.reset();
  const auto fresh = picking.state.new_chat();
  ASSERT_TRUE(command_as<Command::Open>(fresh));
  // A new chat is an Open command for the photo already on show, with fresh set.
  EXPECT_EQ(command_as<Command::Open>(fresh)->photo, 7);
  EXPECT_TRUE(command_as<Command::Open>(fresh)->fresh);
}

TEST(StateSend, SettingsSignOutAndUpdateOffer) {
  Chat chat;
  auto& s = chat.state;
  s.open_settings(SettingsPage::Search);
  EXPECT_EQ(s.settings_page, SettingsPage::List);  // no search service attached
  s.search.available = true;
  s.open_settings(SettingsPage::Search);
  EXPECT_EQ(s.settings_page, SettingsPage::Search);

  // Filled in so that keeping them after a "no" and clearing them after a "yes" can both be seen.
  s.account.credits = Credits{};
  s.account.signed_in_at = 100;
  s.ask_sign_out();
  EXPECT_FALSE(s.settings_page);
  ASSERT_TRUE(s.confirm && s.confirm->is<Confirm::SignOut>());
  EXPECT_EQ(std::get<Confirm::SignOut>(s.confirm->kind).email, "a@b.c");
  s.open_settings(SettingsPage::General);  // not over a dialog
  EXPECT_FALSE(s.settings_page);
  EXPECT_FALSE(s.answer_sign_out(false));
  EXPECT_FALSE(s.confirm);
  EXPECT_TRUE(s.account.status.is<Account::SignedIn>());
  EXPECT_TRUE(s.account.credits);
  EXPECT_FALSE(s.answer_sign_out(true));  // no dialog open

  s.ask_sign_out();
  // The state turns to SignedOut at once, along with the credits and the sign-in time, without
  // waiting for the request handed back to be answered.
  const auto request = s.answer_sign_out(true);
  ASSERT_TRUE(request && request->is<AccountRequest::SignOut>());
  EXPECT_TRUE(s.account.status.is<Account::SignedOut>());
  EXPECT_FALSE(s.account.credits);
  EXPECT_FALSE(s.account.signed_in_at);
  s.ask_sign_out();  // only when signed in
  EXPECT_FALSE(s.confirm);

  s.update_available_for("1.11.3", "1.12.0");
  EXPECT_EQ(s.update_offer.latest, "1.12.0");
  EXPECT_EQ(s.dismiss_update(), "1.12.0");
  EXPECT_FALSE(s.update_offer.latest);
  // The dismissal is remembered by version: 1.12.0 is not offered again, while 1.12.1 is.
  s.update_available_for("1.11.3", "1.12.0");
  EXPECT_FALSE(s.update_offer.latest);
  s.update_available_for("1.11.3", "1.12.1");
  EXPECT_EQ(s.update_offer.latest, "1.12.1");
  // A latest version equal to the running one withdraws the standing offer of 1.12.1.
  s.update_available_for("1.11.3", "1.11.3");
  EXPECT_FALSE(s.update_offer.latest);
  // A text that can't be read as a version makes no offer.
  s.update_available_for("1.11.3", "newest");
  EXPECT_FALSE(s.update_offer.latest);
  // With no offer standing there is nothing to dismiss, and the remembered version stays 1.12.0,
  // since 1.12.1 was offered but not dismissed.
  EXPECT_FALSE(s.dismiss_update());
  EXPECT_EQ(s.update_offer.dismissed, "1.12.0");
}

TEST(StateSend, CreditsAreAskedForOnlyWhenKnownAndNotAlreadyQueued) {
  Chat chat;
  auto& s = chat.state;
  s.refresh_credits();
  EXPECT_TRUE(s.account.requests.empty());
  s.account.credits = Credits{};
  // Another kind of request is queued first, so the check has to look for a queued RefreshCredits
  // and not merely for a non-empty queue. Two calls then add one request, which makes two in all.
  s.account.requests.push_back(AccountRequest{AccountRequest::Check{}});
  s.refresh_credits();
  s.refresh_credits();
  ASSERT_EQ(s.account.requests.size(), 2u);
  EXPECT_TRUE(s.account.requests[1].is<AccountRequest::RefreshCredits>());
}

TEST(StateSend, ThePlugInBannerIsRaisedByItsFailuresUnlessDismissed) {
  Chat chat;
  auto& s = chat.state;
  // The return value tells whether the failure is one of the plug-in's; this one is not, so the
  // banner stays down.
  EXPECT_FALSE(s.note_plugin(failure(FailureKind::NoBridge, "METHOD_NOT_FOUND_X")));
  EXPECT_FALSE(s.plugin_outdated);
  EXPECT_TRUE(s.note_plugin(failure(FailureKind::Lightroom, "UNKNOWN_METHOD")));
  EXPECT_TRUE(s.plugin_outdated);
  Chat dismissed;
  dismissed.state.plugin_banner_dismissed = true;
  // Still recognised as a plug-in failure after the banner was dismissed; only raising the banner
  // is left out.
  EXPECT_TRUE(dismissed.state.note_plugin(failure(FailureKind::PluginBehind)));
  EXPECT_FALSE(dismissed.state.plugin_outdated);
}

}  // namespace
}  // namespace state_test
