// Worker updates reaching the chat state: opening, turn events, the end of a
// turn in each of its ways, undo and renders, and following Lightroom's
// selection with its deferred switches.
#include "state_fixture.hpp"

namespace state_test {
namespace {

using tandel_core::agent::session::AgentEvent;
using tandel_core::agent::session::TurnEnd;
using std::chrono::milliseconds;

// Stands in for the worker's report that a chat is open. The folder is fixed at "/chats/x" so a
// test can check that it arrives in the session; the step count is 0 unless given.
Update update_opened(PhotoInfo p, std::vector<Item> items, std::uint64_t steps = 0) {
  return Update{Update::Opened{std::move(p), std::move(items), std::string("/chats/x"), steps, 20240101}};
}

// The step count is the session's total after the turn, not an increment. A test that cares
// whether the turn changed the photo must therefore pass a number above or equal to the one the
// chat started with.
Update update_done(std::string text, TurnEnd::Kind end, std::uint64_t steps = 1, double cost = 0.25) {
  return Update{Update::TurnDone{std::move(text), TurnEnd{std::move(end)}, cost, steps}};
}

Update update_event(AgentEvent::Kind event) { return Update{Update::Event{AgentEvent{std::move(event)}}}; }

Update update_selected(PhotoInfo p) { return Update{Update::Selection{std::move(p)}}; }

// A turn running on the chat of photo 7.
struct TurnChat : Chat {
  TurnChat() { EXPECT_TRUE(state.send_text("make it warmer")); }
};

// Balance and link are fixed values that the tests look for again in the account and in the error
// row. The reason is the one part that varies, since its presence decides the row's packs flag.
tandel_protocol::InsufficientCredits update_out_of_credits(std::optional<tandel_protocol::OutOfCredits> reason) {
  tandel_protocol::InsufficientCredits d;
  d.balance_micro_credits = 1234;
  d.top_up_url = "https://shop.example/top-up";
  d.reason = std::move(reason);
  return d;
}

// Fills the old chat with leftovers first (errors, a strength row, points, an open viewer, a
// waiting switch), so each check below proves a reset and not just an empty default.
TEST(StateUpdate, OpenedReplacesTheChatAndKeepsThePreviewOnlyForTheSamePhoto) {
  Chat chat;
  auto& s = chat.state;
  s.busy = Busy{Busy::Opening{}};
  s.session.preview = std::make_shared<const parvel_ui::images::Picture>();
  s.errors.push_back(ErrorRow{ErrorText::Text{"x"}, {}, {}, 0, false, false});
  s.slider.row = StrengthRow{strength_at(1.0, 1), 1};
  s.points.kept = {{0.5, 0.5}};
  s.points.kept_image = "/a.jpg";
  s.viewer = "/a.jpg";
  s.session.lost = true;
  // The waiting switch names photo 7, the same one that is about to open. The update therefore
  // clears the wish and the note and returns no command; a leftover wish would announce or open
  // the photo a second time.
  s.switch_wanted = 7;
  s.switch_note = SwitchNote{7, "IMG_0001.CR3"};
  EXPECT_TRUE(s.update(update_opened(photo(7), {message("hello")}, 4)).empty());
  EXPECT_FALSE(s.busy);
  EXPECT_TRUE(s.session.preview);  // same uuid
  EXPECT_FALSE(s.session.lost);
  EXPECT_FALSE(s.switch_wanted);
  EXPECT_FALSE(s.switch_note);  // not left announcing a switch that happened
  EXPECT_EQ(s.session.steps, 4u);
  EXPECT_EQ(s.session.folder, "/chats/x");
  // The transcript is taken over from the update, not appended to: one item passed in, one item
  // held afterwards.
  EXPECT_EQ(s.session.transcript.items().size(), 1u);
  EXPECT_TRUE(s.errors.empty());
  EXPECT_FALSE(s.slider.row);
  EXPECT_TRUE(s.points.kept.empty());
  EXPECT_FALSE(s.viewer);
  EXPECT_TRUE(s.connection.is<Connection::Connected>());

  // Photo 8 has another uuid, so the preview kept above has to go; otherwise the new chat would
  // show the picture of the old photo until its own arrives.
  s.update(update_opened(photo(8, "uuid-b"), {}));
  EXPECT_FALSE(s.session.preview);
  EXPECT_EQ(s.session.photo->photo_id, 8);
}

// PluginBehind is used so that one failure shows both effects: the busy state ends with a row that
// can be retried, and the plug-in is marked as outdated.
TEST(StateUpdate, OpenFailedOffersToOpenAgain) {
  Chat chat;
  chat.state.busy = Busy{Busy::Opening{}};
  chat.state.update(Update{Update::OpenFailed{12, failure(FailureKind::PluginBehind)}});
  EXPECT_FALSE(chat.state.busy);
  EXPECT_TRUE(chat.state.plugin_outdated);
  ASSERT_EQ(chat.state.errors.size(), 1u);
  const auto* retry = std::get_if<Retry::Open>(&chat.state.errors[0].retry->kind);
  ASSERT_TRUE(retry);
  // The photo comes from the failed update, which carries 12, and not from the chat still open on
  // photo 7.
  EXPECT_EQ(retry->photo, 12);
}

// Follows the status words through one turn. Events rewrite the words inside a running Busy::Turn;
// they must not start a turn or change another kind of busy state into one.
TEST(StateUpdate, EventWordsChangeOnlyARunningTurn) {
  TurnChat chat;
  auto& s = chat.state;
  s.update(update_event(AgentEvent::CallStarted{1}));
  // The start of the model call is stamped from the fixture's clock, so the value can be compared
  // exactly without waiting for real time.
  EXPECT_EQ(s.call_started, chat.time.t);
  EXPECT_TRUE(s.called_model);
  EXPECT_EQ(std::get<Busy::Turn>(s.busy->kind).words, "Thinking…");
  // Set by hand to show that new words leave the rest of the turn alone. If an event rebuilt the
  // whole Busy::Turn, a requested stop would be forgotten here.
  std::get<Busy::Turn>(s.busy->kind).stopping = true;
  s.update(update_event(AgentEvent::ReplyText{"Sure"}));
  EXPECT_FALSE(s.call_started);  // any other event clears it
  EXPECT_EQ(std::get<Busy::Turn>(s.busy->kind).words, "Writing…");
  EXPECT_TRUE(std::get<Busy::Turn>(s.busy->kind).stopping);
  s.update(update_event(AgentEvent::ToolStarted{"search_photos", ""}));
  EXPECT_NE(std::get<Busy::Turn>(s.busy->kind).words, "Writing…");
  // Remembers the words for search_photos without fixing their text. The following measure event
  // leaves them standing, so they are compared with this copy.
  const auto searching = std::get<Busy::Turn>(s.busy->kind).words;
  s.update(update_event(AgentEvent::ToolStarted{"measure", ""}));
  EXPECT_EQ(std::get<Busy::Turn>(s.busy->kind).words, searching);

  // Comparing the variant index is enough: it tells which kind of busy state is held, and an event
  // must not swap Opening or Restoring for Turn.
  for (auto busy : {Busy{Busy::Opening{}}, Busy{Busy::Restoring{}}}) {
    Chat other;
    other.state.busy = busy;
    other.state.update(update_event(AgentEvent::CallStarted{1}));
    EXPECT_EQ(other.state.busy->kind.index(), busy.kind.index());
  }
  // With nothing running, a late event finds no busy state to write to and must not create one, or
  // the window would look occupied with no turn left to end it.
  Chat idle;
  idle.state.update(update_event(AgentEvent::ReplyText{"x"}));
  EXPECT_FALSE(idle.state.busy);
}

// The reason is searched for a code, wherever it stands: at the end as in the first case, or in
// front of a colon as in the next two. Text without such a code leaves the flag down.
TEST(StateUpdate, ARefusedToolCallNamingAnUnknownMethodRaisesThePlugInBanner) {
  const std::pair<const char*, bool> cases[] = {
      {"bridge said UNKNOWN_METHOD", true},
      {"METHOD_NOT_FOUND: getThing", true},
      {"PROTOCOL_MISMATCH: plug-in speaks 3, window speaks 4", true},
      {"nothing to see", false},
  };
  for (const auto& [reason, raised] : cases) {
    SCOPED_TRACE(reason);
    // A new chat for each case, because a raised flag stays up and would make the last, negative
    // case fail.
    TurnChat chat;
    chat.state.update(Update{Update::Event{AgentEvent::tool_refused("apply_develop_settings", reason)}});
    EXPECT_EQ(chat.state.plugin_outdated, raised);
    // A call that ran says nothing about the plug-in.
    TurnChat ran;
    ran.state.update(Update{Update::Event{AgentEvent::tool_ran("apply_develop_settings", reason)}});
    EXPECT_FALSE(ran.state.plugin_outdated);
  }
}

// Two finished calls with no account answer in between lead to one request, so a turn with many
// model calls doesn't pile up questions to the account.
TEST(StateUpdate, AFinishedCallAsksForCreditsOnceAndTheEventReachesTheTranscript) {
  TurnChat chat;
  auto& s = chat.state;
  s.account.credits = Credits{};
  s.update(update_event(AgentEvent::CallFinished{}));
  s.update(update_event(AgentEvent::CallFinished{}));
  EXPECT_EQ(s.account.requests.size(), 1u);
  s.update(update_event(AgentEvent::ReplyText{"Warmer now."}));
  EXPECT_TRUE(s.session.transcript.items().back().as<Item::Reply>());
}

// Two ends of a turn compared. The answered one has known credits and a started model call, and so
// asks for the balance; the cancelled one has neither and asks nothing, but still leaves an Ended
// item in the transcript.
TEST(StateUpdate, AnAnsweredTurnEndsIdleCountsItsCostAndAsksForCredits) {
  TurnChat chat;
  auto& s = chat.state;
  s.account.credits = Credits{};
  s.update(update_event(AgentEvent::CallStarted{1}));
  // Steps 2 and cost 0.5 differ from the helper's defaults, which shows that both numbers are
  // taken from the update.
  s.update(update_done("make it warmer", TurnEnd::Answered{}, 2, 0.5));
  EXPECT_FALSE(s.busy);
  EXPECT_DOUBLE_EQ(s.spent, 0.5);
  EXPECT_EQ(s.session.steps, 2u);
  EXPECT_EQ(s.account.requests.size(), 1u);
  EXPECT_TRUE(s.errors.empty());

  TurnChat cancelled;
  cancelled.state.update(update_done("x", TurnEnd::Cancelled{}));
  EXPECT_TRUE(cancelled.state.session.transcript.items().back().as<Item::Ended>());
  EXPECT_TRUE(cancelled.state.account.requests.empty());  // no credits known, no model called
}

// The sent text returns to the box under two conditions: the step count hasn't grown during the
// turn, and the box holds nothing but blanks. Text typed meanwhile wins, and a turn that made a
// step keeps its message in the chat.
TEST(StateUpdate, ATurnOnAPhotoOfAnotherCatalogueGivesTheMessageBackOnlyWhenNothingChanged) {
  struct Case {
    const char* name;
    std::string draft;
    std::uint64_t steps_after;
    std::string expected_draft;
  };
  // In the first case the box holds two spaces and the count ends at 1, so the draft becomes "make
  // it warmer". With "my own" in the box it stays as it is; with a count of 2 the box stays empty.
  const Case cases[] = {
      {"nothing changed, empty box", "  ", 1, "make it warmer"},
      {"text in the box", "my own", 1, "my own"},
      {"a step was made", "", 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TurnChat chat;
    auto& s = chat.state;
    s.draft = c.draft;
    // A strength row belongs to an edit on the photo that is now out of reach, so the failure has
    // to remove it.
    s.slider.row = StrengthRow{strength_at(1.0, 1), 1};
    s.update(update_done("make it warmer", TurnEnd::Failed{failure(FailureKind::OtherPhoto)}, c.steps_after));
    EXPECT_EQ(s.draft, c.expected_draft);
    EXPECT_TRUE(s.session.lost);
    // Recovery goes through this flag instead of a retry on the row, which is why the row is
    // checked to have none.
    EXPECT_TRUE(s.session.reopen);
    EXPECT_FALSE(s.slider.row);
    EXPECT_FALSE(s.turn_points);
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_TRUE(s.errors[0].text.as<ErrorText::OtherPhoto>());
    EXPECT_FALSE(s.errors[0].retry);
  }
}

// Trying again with the same window can't help, so the row trades its retry for a download, and
// needs_update is set on the state besides.
TEST(StateUpdate, AnUnsupportedWindowOffersDownloadAndNoTryAgain) {
  TurnChat chat;
  chat.state.update(update_done("x", TurnEnd::Failed{failure(FailureKind::UnsupportedClient)}));
  EXPECT_TRUE(chat.state.needs_update);
  ASSERT_EQ(chat.state.errors.size(), 1u);
  EXPECT_TRUE(chat.state.errors[0].text.as<ErrorText::NeedsUpdate>());
  EXPECT_TRUE(chat.state.errors[0].download);
  EXPECT_FALSE(chat.state.errors[0].retry);
}

// Follows marked points through a failed turn: kept in the chat, taken along by send_text, then
// handed to the row's retry when the turn fails. After that turn_points is empty, as the retry now
// holds them.
TEST(StateUpdate, AnotherFailureOffersToSendAgainWithThePointsAndUnauthorizedSignsOut) {
  Chat chat;
  auto& s = chat.state;
  s.points.kept = {{0.5, 0.5}};
  s.points.kept_image = "/chat/a.jpg";
  ASSERT_TRUE(s.send_text("these"));
  s.account.credits = Credits{};
  // The failed row copies the kind of billing at the time of the failure, so its packs flag is
  // true here. In the unauthorized chat below the flag is false.
  s.account.credits->billing.word = tandel_protocol::Billing::Packs;
  s.update(update_done("these", TurnEnd::Failed{failure(FailureKind::ServerSlow)}));
  ASSERT_EQ(s.errors.size(), 1u);
  const auto* failed = s.errors[0].text.as<ErrorText::Failed>();
  ASSERT_TRUE(failed);
  EXPECT_TRUE(failed->packs);
  const auto* again = std::get_if<Retry::Send>(&s.errors[0].retry->kind);
  // Both conditions in one ASSERT, because the next lines dereference the retry and then its
  // points.
  ASSERT_TRUE(again && again->points);
  EXPECT_EQ(again->text, "these");
  EXPECT_EQ(again->points->file, "/chat/a.jpg");
  EXPECT_FALSE(s.turn_points);

  // Unauthorized ends the session on this computer: status, credits and sign-in time are all
  // cleared. The row still offers a retry, so the message can be sent once the user has signed in
  // again.
  TurnChat unauthorized;
  auto& u = unauthorized.state;
  u.account.credits = Credits{};
  u.account.signed_in_at = 5;
  u.update(update_done("x", TurnEnd::Failed{failure(FailureKind::Unauthorized)}));
  ASSERT_TRUE(u.account.status.is<Account::SignedOut>());
  EXPECT_EQ(std::get<Account::SignedOut>(u.account.status.kind).note, "Parvel’s server signed this computer out.");
  EXPECT_FALSE(u.account.credits);
  EXPECT_FALSE(u.account.signed_in_at);
  ASSERT_EQ(u.errors.size(), 1u);
  EXPECT_TRUE(u.errors[0].retry);
  EXPECT_FALSE(u.errors[0].text.as<ErrorText::Failed>()->packs);
}

// When no credits are known, the server's answer is the one source for a balance. The state builds
// credits from it, marks them as estimated and asks the account for the real ones.
TEST(StateUpdate, OutOfCreditsWithoutKnownCreditsShowsMadeUpOnesUntilTheAccountReports) {
  TurnChat chat;
  auto& s = chat.state;
  s.update(update_done("x", TurnEnd::OutOfCredits{update_out_of_credits(std::nullopt)}));
  ASSERT_TRUE(s.account.credits);
  EXPECT_TRUE(s.account.credits_estimated);
  EXPECT_EQ(s.account.credits->balance_micro_credits, 1234);
  EXPECT_EQ(s.account.credits->billing.word, tandel_protocol::Billing::Plans);
  ASSERT_EQ(s.errors.size(), 1u);
  const auto& row = s.errors[0];
  // The row's own copy stays empty although the account now has credits: the copy holds what was
  // known before the answer, and that was nothing.
  EXPECT_FALSE(row.text.as<ErrorText::OutOfCredits>()->credits);
  EXPECT_EQ(row.credits_link, "https://shop.example/top-up");
  EXPECT_FALSE(row.packs);
  EXPECT_TRUE(std::get_if<Retry::Send>(&row.retry->kind));
  EXPECT_EQ(s.account.requests.size(), 1u);

  // A second answer keeps them estimated; the row's copy stays empty.
  ASSERT_TRUE(s.send_text("again"));
  s.update(update_done("again", TurnEnd::OutOfCredits{update_out_of_credits(std::nullopt)}));
  EXPECT_FALSE(s.errors[1].text.as<ErrorText::OutOfCredits>()->credits);
  EXPECT_TRUE(s.account.credits_estimated);

  // A real report replaces the estimate as a whole: the balance goes from 1234 to 99, the
  // estimated mark falls and the time of the report is stamped.
  Credits reported;
  reported.balance_micro_credits = 99;
  s.account_update(AccountUpdate{AccountUpdate::Credits{reported}});
  EXPECT_FALSE(s.account.credits_estimated);
  EXPECT_EQ(s.account.credits_at, chat.time.t);
  EXPECT_EQ(s.account.credits->balance_micro_credits, 99);
}

// Order matters inside the update: the row copies the credits first, and the account's balance is
// overwritten afterwards. The row thus keeps 5000 while the account shows 1234, and the plan
// survives because the balance alone is replaced.
TEST(StateUpdate, OutOfCreditsWithKnownCreditsKeepsTheirCopyAndUpdatesTheBalance) {
  TurnChat chat;
  auto& s = chat.state;
  s.account.credits = Credits{};
  s.account.credits->plan = "pro";
  s.account.credits->balance_micro_credits = 5000;
  s.update(update_done("x", TurnEnd::OutOfCredits{update_out_of_credits(
                                tandel_protocol::OutOfCredits{tandel_protocol::OutOfCredits::NeedsAttention, ""})}));
  EXPECT_FALSE(s.account.credits_estimated);
  EXPECT_EQ(s.account.credits->balance_micro_credits, 1234);
  EXPECT_EQ(s.account.credits->plan, "pro");
  const auto& row = s.errors[0];
  ASSERT_TRUE(row.text.as<ErrorText::OutOfCredits>()->credits);
  EXPECT_EQ(row.text.as<ErrorText::OutOfCredits>()->credits->balance_micro_credits, 5000);
  EXPECT_TRUE(row.packs);  // the details name a reason

  // Signed out or anonymous: the credits are left alone.
  TurnChat anonymous;
  anonymous.state.account.status = Account{Account::Anonymous{}};
  anonymous.state.update(update_done("x", TurnEnd::OutOfCredits{update_out_of_credits(std::nullopt)}));
  EXPECT_FALSE(anonymous.state.account.credits);
  EXPECT_FALSE(anonymous.state.account.credits_estimated);
}

// Walks through the answers to an undo and to a render. Each must release the busy state, or the
// window would stay locked after the worker has finished.
TEST(StateUpdate, UndoAndRenderAnswers) {
  Chat chat;
  auto& s = chat.state;
  s.busy = Busy{Busy::Restoring{}};
  s.update(Update{Update::Undone{{reply("undone")}, 0}});
  EXPECT_FALSE(s.busy);
  EXPECT_EQ(s.session.steps, 0u);
  // One reply is passed in and four items are held afterwards, so an undo appends to the
  // transcript, unlike an opened chat, which replaces it.
  EXPECT_EQ(s.session.transcript.items().size(), 4u);

  s.busy = Busy{Busy::Restoring{}};
  // An open settings page has to close when the question appears; otherwise it would compete with
  // the confirmation that waits for an answer.
  s.settings_page = SettingsPage::General;
  s.update(Update{Update::UndoRefused{{"Exposure2012"}, true}});
  ASSERT_TRUE(s.confirm && s.confirm->is<Confirm::UndoAnyway>());
  EXPECT_TRUE(std::get<Confirm::UndoAnyway>(s.confirm->kind).revert);
  EXPECT_FALSE(s.settings_page);

  s.busy = Busy{Busy::Restoring{}};
  s.update(Update{Update::UndoFailed{failure(FailureKind::NotAnswering)}});
  EXPECT_FALSE(s.busy);
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_EQ(s.errors[0].text.as<ErrorText::ActionFailed>()->action, FailedAction::Undo);
  // An undo that fails because of another catalogue marks the photo as lost, just as a failed turn
  // does.
  s.update(Update{Update::UndoFailed{failure(FailureKind::OtherPhoto)}});
  EXPECT_TRUE(s.session.lost);

  Chat render;
  // mark_points starts the render and leaves on_render set. A failure must clear it, so that a
  // later picture isn't taken for the one the points were waiting for.
  ASSERT_TRUE(render.state.mark_points());
  render.state.update(Update{Update::RenderFailed{failure(FailureKind::CouldNotRead)}});
  EXPECT_FALSE(render.state.busy);
  EXPECT_FALSE(render.state.points.on_render);
  EXPECT_EQ(render.state.errors[0].text.as<ErrorText::ActionFailed>()->action, FailedAction::Snapshot);

  Chat rendered;
  ASSERT_TRUE(rendered.state.mark_points());
  // The success path: the path named by the update becomes the picker's picture, and the waiting
  // mark is cleared as in the failure above.
  rendered.state.update(Update{Update::Rendered{{image("/chat/now.jpg")}, "/chat/now.jpg"}});
  EXPECT_FALSE(rendered.state.busy);
  ASSERT_TRUE(rendered.state.points.picker);
  EXPECT_EQ(rendered.state.points.picker->path, "/chat/now.jpg");
  EXPECT_FALSE(rendered.state.points.on_render);
}

// Moving a vector hands over its buffer, so an unchanged data() address proves that the pixels
// weren't copied. The addresses are read before each move, since the source is given up by it.
TEST(StateUpdate, PicturesAreMovedInAndSharedNotCopied) {
  Chat chat;
  auto& s = chat.state;
  const auto picture = [](std::uint8_t grey) {
    // Four by two pixels with four bytes each make the 32 bytes; the grey value just tells the
    // pictures apart.
    return parvel_ui::images::Picture{4, 2, std::vector<std::uint8_t>(32, grey)};
  };
  auto shown = picture(1);
  const auto* pixels = shown.rgba.data();
  s.update(Update{Update::ShownImage{"/a.jpg", std::move(shown)}});
  ASSERT_TRUE(s.session.preview);
  EXPECT_EQ(s.session.preview->rgba.data(), pixels);
  EXPECT_EQ(s.session.images.at("/a.jpg"), s.session.preview);  // one shared picture

  auto thumb = picture(2);
  const auto* thumb_pixels = thumb.rgba.data();
  // Same path as the shown image, so the map entry is replaced. The preview holds its own shared
  // pointer to the first picture and keeps it alive.
  s.update(Update{Update::Thumbnail{"/a.jpg", std::move(thumb)}});
  EXPECT_EQ(s.session.images.at("/a.jpg")->rgba.data(), thumb_pixels);
  EXPECT_EQ(s.session.preview->rgba.data(), pixels);  // a thumbnail is not the preview

  auto preview = picture(3);
  const auto* preview_pixels = preview.rgba.data();
  s.update(Update{Update::Preview{std::move(preview)}});
  EXPECT_EQ(s.session.preview->rgba.data(), preview_pixels);
}

TEST(StateUpdate, RateableSetsOrRemovesTheRow) {
  Chat chat;
  chat.state.update(Update{Update::Rateable{parvel_ui::worker::Rateable{"s-1", std::string("too dark"), 4, 1}}});
  ASSERT_TRUE(chat.state.ratings.row);
  EXPECT_EQ(chat.state.ratings.row->sent, "too dark");
  EXPECT_FALSE(chat.state.ratings.row->reasons);
  EXPECT_EQ(chat.state.ratings.row->rated, 1);
  // An empty Rateable is an answer too: nothing is left to rate, so an existing row has to
  // disappear.
  chat.state.update(Update{Update::Rateable{std::nullopt}});
  EXPECT_FALSE(chat.state.ratings.row);
}

// ---- Following Lightroom's selection ----

TEST(StateUpdate, SwitchToFollowsOrWaitsOrLeavesTheTurnAlone) {
  struct Case {
    const char* name;
    std::int64_t id;
    // A plain function pointer is enough, as the lambdas in the table capture nothing and get the
    // state as their argument.
    void (*arrange)(ChatState&);
    bool opens;
    std::optional<std::int64_t> wanted;
  };
  const Case cases[] = {
      {"same photo, idle", 7, [](ChatState&) {}, false, std::nullopt},
      {"same photo, idle but lost", 7, [](ChatState& s) { s.session.lost = true; }, true, std::nullopt},
      {"same photo while opening", 7, [](ChatState& s) { s.busy = Busy{Busy::Opening{}}; }, false, 7},
      {"same photo, lost while busy", 7,
       [](ChatState& s) {
         // Photo 7 is already in the chat, but a lost one must be opened anew. As the restore is
         // still running, the wish is kept instead of being dropped as for an intact photo.
         s.session.lost = true;
         s.busy = Busy{Busy::Restoring{}};
       },
       false, 7},
      {"same photo while a turn runs", 7, [](ChatState& s) { s.busy = Busy{Busy::Turn{}}; }, false, std::nullopt},
      {"other photo while busy", 8, [](ChatState& s) { s.busy = Busy{Busy::Turn{}}; }, false, 8},
      {"other photo while dragging", 8, [](ChatState& s) { s.slider.dragging = true; }, false, 8},
      {"other photo, strength due", 8, [](ChatState& s) { s.slider.due = Instant{}; }, false, 8},
      {"other photo, viewer open", 8, [](ChatState& s) { s.viewer = "/a.jpg"; }, false, 8},
      {"other photo, idle", 8, [](ChatState&) {}, true, std::nullopt},
      {"no chat open", 8, [](ChatState& s) { s.session.photo.reset(); }, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Chat chat;
    // Starts with an older wish for photo 99, so an expected nullopt means that switch_to cleared
    // it. Choosing the photo of the running turn, for example, cancels the earlier wish.
    chat.state.switch_wanted = 99;
    c.arrange(chat.state);
    const auto command = chat.state.switch_to(c.id, "IMG.CR3");
    EXPECT_EQ(command_as<Command::Open>(command) != nullptr, c.opens);
    EXPECT_EQ(chat.state.switch_wanted, c.wanted);
    // Wish and note go together: a note without a wish would announce a switch that never comes.
    EXPECT_EQ(chat.state.switch_note.has_value(), c.wanted.has_value());
    if (c.opens) {
      EXPECT_EQ(command_as<Command::Open>(command)->photo, c.id);
      EXPECT_TRUE(chat.state.busy->is<Busy::Opening>());
    }
  }
  Chat turn;
  turn.state.busy = Busy{Busy::Turn{}};
  turn.state.switch_to(8, "IMG_0008.CR3");
  ASSERT_TRUE(turn.state.switch_note);
  EXPECT_EQ(turn.state.switch_note->name, "IMG_0008.CR3");
}

// The selection of photo 8 arrives during the turn and yields no command, just the wish. The end
// of the turn then returns the Open command from the same update that makes the window idle.
TEST(StateUpdate, AWaitingSwitchIsTakenOnceTheWindowIsIdle) {
  TurnChat chat;
  auto& s = chat.state;
  s.last_selected_id = 7;
  s.last_selected_uuid = "uuid-a";
  EXPECT_TRUE(s.update(update_selected(photo(8, "uuid-b"))).empty());
  EXPECT_EQ(s.switch_wanted, 8);
  const auto commands = s.update(update_done("make it warmer", TurnEnd::Answered{}));
  ASSERT_EQ(commands.size(), 1u);
  const auto* open = std::get_if<Command::Open>(&commands[0].kind);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->photo, 8);
  EXPECT_FALSE(s.switch_wanted);
  EXPECT_FALSE(s.switch_note);
}

// A repeated report of photo 7 does nothing, while photo 9 leads to one Open and becomes the last
// one seen.
TEST(StateUpdate, ASelectionOfAnotherPhotoOpensItsChat) {
  Chat chat;
  auto& s = chat.state;
  s.last_selected_id = 7;
  s.last_selected_uuid = "uuid-a";
  EXPECT_TRUE(s.update(update_selected(photo(7))).empty());
  const auto commands = s.update(update_selected(photo(9, "uuid-9", "IMG_9.CR3")));
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(std::get<Command::Open>(commands[0].kind).photo, 9);
  EXPECT_EQ(s.last_selected_id, 9);

  // The first report with no chat open opens it; while opening, it waits.
  Chat fresh;
  fresh.state.session.photo.reset();
  EXPECT_EQ(fresh.state.update(update_selected(photo(3))).size(), 1u);
  Chat opening;
  opening.state.session.photo.reset();
  opening.state.busy = Busy{Busy::Opening{}};
  EXPECT_TRUE(opening.state.update(update_selected(photo(3))).empty());
  // The selection is recorded even though it can't be followed yet; the next report of photo 3 is
  // then no longer news.
  EXPECT_EQ(opening.state.last_selected_id, 3);
}

// An id alone doesn't identify a photo, since another catalogue can use the same number. The uuid
// decides: id 7 with a new uuid means the old photo is out of reach and the new one has to be
// opened.
TEST(StateUpdate, TheSamePhotoIdWithAnotherUuidLosesThePhotoAndOpensTheNewOne) {
  Chat chat;
  auto& s = chat.state;
  s.last_selected_id = 7;
  s.last_selected_uuid = "uuid-a";
  s.slider.row = StrengthRow{strength_at(1.0, 1), 1};
  const Update seen = update_selected(photo(7, "uuid-other-catalogue"));
  // Asked before the update, because the update records the selection as seen and would change the
  // answer.
  EXPECT_TRUE(s.is_selection_change(seen));
  const auto commands = s.update(seen);
  EXPECT_TRUE(s.session.lost);
  EXPECT_FALSE(s.slider.row);
  EXPECT_TRUE(s.errors.empty());  // lost without a row
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(std::get<Command::Open>(commands[0].kind).photo, 7);
  EXPECT_FALSE(s.session.reopen);
}

// Each step changes what was seen last. With nothing seen, the open chat's photo is the measure,
// and just the same id with another uuid counts. Once 7 has been seen, 8 is a change, unless a
// hold is on.
TEST(StateUpdate, IsSelectionChangeComparesWithWhatWasSeenLast) {
  Chat chat;
  auto& s = chat.state;
  EXPECT_FALSE(s.is_selection_change(update_selected(photo(7))));
  EXPECT_TRUE(s.is_selection_change(update_selected(photo(7, "uuid-b"))));
  EXPECT_FALSE(s.is_selection_change(update_selected(photo(8, "uuid-b"))));  // nothing seen; another photo
  s.last_selected_id = 7;
  EXPECT_TRUE(s.is_selection_change(update_selected(photo(8))));
  s.last_selected_uuid = "uuid-a";
  EXPECT_FALSE(s.is_selection_change(update_selected(photo(7))));
  s.selection_hold = SelectionHold{SelectionHold::Forever{}};
  EXPECT_FALSE(s.is_selection_change(update_selected(photo(8))));
  EXPECT_FALSE(s.is_selection_change(Update{Update::Selection{failure(FailureKind::NoBridge)}}));
}

// Showing search results changes Lightroom's selection by itself. Without the hold, the chat would
// run after those changes and leave the photo being worked on.
TEST(StateUpdate, SelectionsAreIgnoredWhileSearchResultsShowAndThreeSecondsAfter) {
  Chat chat;
  auto& s = chat.state;
  s.last_selected_id = 7;
  s.last_selected_uuid = "uuid-a";
  s.update(Update{Update::ShowStarted{}});
  EXPECT_TRUE(s.update(update_selected(photo(40, "uuid-40"))).empty());
  EXPECT_EQ(s.last_selected_id, 7);
  s.update(Update{Update::ShowDone{41, std::nullopt}});
  EXPECT_EQ(s.last_selected_id, 41);
  // ShowDone brings an id but no uuid. The old uuid must go, or the coming report of photo 41
  // would look like a photo from another catalogue.
  EXPECT_FALSE(s.last_selected_uuid);
  // 2999 ms after ShowDone the hold is still on, and one more millisecond ends it: at exactly 3000
  // ms selections count again.
  chat.time.advance(milliseconds(2999));
  EXPECT_TRUE(s.update(update_selected(photo(42, "uuid-42"))).empty());
  s.update(Update{Update::Selection{failure(FailureKind::NoTargetPhoto)}});
  EXPECT_TRUE(s.connection.is<Connection::Connected>());  // held: no change
  chat.time.advance(milliseconds(1));
  // The photo Lightroom reported after the show is not a change.
  EXPECT_TRUE(s.update(update_selected(photo(41, "uuid-41"))).empty());
  EXPECT_EQ(s.last_selected_uuid, "uuid-41");
  EXPECT_EQ(s.update(update_selected(photo(43, "uuid-43"))).size(), 1u);
}

// A failed read says why there is no selection: no photo picked, or a problem with words for the
// user. PluginBehind has its own sentence and leaves a dismissed banner alone, while an unknown
// method raises it again.
TEST(StateUpdate, AFailedReadTellsTheConnection) {
  Chat chat;
  auto& s = chat.state;
  s.update(Update{Update::Selection{failure(FailureKind::NoTargetPhoto)}});
  EXPECT_TRUE(s.connection.is<Connection::NoPhoto>());
  s.plugin_banner_dismissed = true;
  s.update(Update{Update::Selection{failure(FailureKind::PluginBehind)}});
  EXPECT_TRUE(s.plugin_banner_dismissed);
  EXPECT_FALSE(s.plugin_outdated);
  ASSERT_TRUE(s.connection.is<Connection::Problem>());
  EXPECT_EQ(std::get<Connection::Problem>(s.connection.kind).words, "Restart Lightroom to finish updating Parvel.");
  // Another reason raises the banner again.
  s.update(Update{Update::Selection{failure(FailureKind::Lightroom, "UNKNOWN_METHOD")}});
  EXPECT_FALSE(s.plugin_banner_dismissed);
  EXPECT_TRUE(s.plugin_outdated);
}

// Shares the path of a selection, so an idle window answers with one Open command for photo 12,
// with fresh off.
TEST(StateUpdate, AnOpenRequestSwitchesLikeASelection) {
  Chat chat;
  const auto commands = chat.state.update(Update{Update::OpenRequest{12}});
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(std::get<Command::Open>(commands[0].kind).photo, 12);
  EXPECT_FALSE(std::get<Command::Open>(commands[0].kind).fresh);
}

}  // namespace
}  // namespace state_test
