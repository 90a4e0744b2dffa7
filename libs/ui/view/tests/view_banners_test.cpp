// The account banners by account state, where the mark stands, how the
// sign-in address is shortened, and banners shown together whose buttons
// bear the same words.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/view/banners.hpp"
#include "parvel_ui/view/footer.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "state_fixture.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;
namespace l10n = parvel_ui::l10n;
using parvel_ui::state::Account;

TEST(ViewBanners, AccountBannerPerState) {
  struct Case {
    const char* name;
    Account account;
    std::vector<std::string> shown;   // widget names that must be there
    std::vector<std::string> absent;  // and must not
  };
  // Signed in and checking show neither Sign in nor Cancel. While signing in, Cancel is there from
  // the start, but the code and the button to open the page again appear only once a code has
  // arrived.
  const std::vector<Case> cases = {
      {"signed in", Account{Account::SignedIn{}}, {}, {"Sign in", "Cancel"}},
      {"checking", Account{Account::Unknown{}}, {}, {"Sign in", "Cancel"}},
      {"unreachable", Account{Account::Unreachable{}}, {l10n::message(l10n::id::chat_unreachable)}, {"Sign in"}},
      {"signed out", Account{Account::SignedOut{}}, {"Sign in", "Sign up"}, {"Cancel"}},
      {"signing in, asking", Account{Account::SigningIn{}}, {"Cancel"}, {"Sign in", "Open the page again"}},
      {"signing in, code",
       Account{Account::SigningIn{{"WXYZ-1234", "https://example.com/device", false}}},
       {"WXYZ-1234", "Open the page again", "Cancel"},
       {"Sign in"}},
  };
  for (const auto& c : cases) {
    state_test::Chat chat;
    chat.state.account.status = c.account;
    kit::Headless h(440, 400);
    view::Actions actions;
    // A single frame without any input is drawn, so the check at the end that no actions were
    // pushed means that showing a banner does nothing by itself.
    h.frame([&](gui::Ui& ui) { view::account_banners(ui, chat.state, actions); });
    for (const auto& name : c.shown) EXPECT_TRUE(h.widget(name)) << c.name << ": " << name;
    for (const auto& name : c.absent) EXPECT_FALSE(h.widget(name)) << c.name << ": " << name;
    EXPECT_TRUE(actions.empty()) << c.name;
  }
}

TEST(ViewBanners, SignedOutMarkStandsLeftUnlessTheWelcomeShowsIt) {
  struct Case {
    const char* name;
    bool items, errors, photo;
    bool mark;
  };
  // The mark is left out in just one combination: a photo, no transcript items and no errors,
  // which is when the welcome screen shows it already. Each of the other rows changes one of those
  // three and brings the mark back.
  const std::vector<Case> cases = {
      {"welcome screen", false, false, true, false},
      {"transcript item", true, false, true, true},
      {"error row", false, true, true, true},
      {"no photo", false, false, false, true},
  };
  for (const auto& c : cases) {
    state_test::Chat chat;
    chat.state.account.status = Account{Account::SignedOut{}};
    // The transcript the fixture comes with is replaced by an empty one; otherwise the welcome
    // case would not be reached.
    if (!c.items) chat.state.session.transcript = parvel_ui::state::Transcript(std::vector<parvel_ui::state::Item>{});
    if (c.errors) chat.state.error(parvel_ui::state::ErrorText::Text{"it failed"});
    if (!c.photo) chat.state.session.photo.reset();
    kit::Headless h(440, 400);
    view::Actions actions;
    h.frame([&](gui::Ui& ui) { view::account_banners(ui, chat.state, actions); });
    const auto* mark = h.widget("mark");
    const auto* sign_in = h.widget("Sign in");
    ASSERT_TRUE(sign_in) << c.name;
    EXPECT_EQ(mark != nullptr, c.mark) << c.name;
    // Where the mark is shown, the buttons start at least 12 pt after its right edge. With a mark
    // at x = 10 and 35 wide, for instance, Sign in could start at 57 at the earliest.
    if (mark) EXPECT_GE(sign_in->x, mark->x + mark->width + 12) << c.name;
  }
}

TEST(ViewBanners, NoteShowsWithTheAccountBannerAndItsAccent) {
  state_test::Chat chat;
  chat.state.account.status = Account{Account::SignedOut{}};
  // The note is separate from the account status, so both banners are expected in the same frame.
  chat.state.account.words = "Your plan renews tomorrow.";
  kit::Headless h(440, 400);
  view::Actions actions;
  const auto draw = [&](gui::Ui& ui) { view::account_banners(ui, chat.state, actions); };
  h.frame(draw);
  const auto* sign_in = h.widget("Sign in");
  const auto* note = h.widget("Your plan renews tomorrow.");
  ASSERT_TRUE(sign_in && note);
  EXPECT_LT(sign_in->y, note->y) << "the account banner comes first";
  // Signed out, the account banner offers Sign in and Sign up, so OK can only be the note's button
  // here.
  ASSERT_TRUE(h.click("OK", draw));
  ASSERT_EQ(actions.size(), 1U);
  EXPECT_TRUE(std::holds_alternative<view::action::DismissAccountMessage>(actions[0]));
}

TEST(ViewBanners, SignInButtonsActInOrder) {
  state_test::Chat chat;
  chat.state.account.status = Account{Account::SignedOut{}};
  kit::Headless h(440, 400);
  // Both clicks push into this list and nothing clears it between them, so it records their order.
  // The size check then shows that neither click pushed anything extra.
  view::Actions actions;
  const auto draw = [&](gui::Ui& ui) { view::account_banners(ui, chat.state, actions); };
  h.frame(draw);
  ASSERT_TRUE(h.click("Sign in", draw));
  ASSERT_TRUE(h.click("Sign up", draw));
  ASSERT_EQ(actions.size(), 2U);
  EXPECT_TRUE(std::holds_alternative<view::action::SignIn>(actions[0]));
  EXPECT_TRUE(std::holds_alternative<view::action::SignUp>(actions[1]));
}

TEST(ViewBanners, SignInAddressShortening) {
  struct Case {
    const char* address;
    bool failed;
    const char* argument;  // what the sentence names
  };
  // When the page opened, the sentence names just the site, with its port if there is one:
  // "example.com:8080". When it failed to open, it names the whole address without the scheme, so
  // that path and query are still there to be typed. An address without a scheme is named as it
  // stands in both cases.
  const std::vector<Case> cases = {
      {"https://example.com/device?c=1", false, "example.com"},
      {"https://example.com/device?c=1", true, "example.com/device?c=1"},
      {"https://https://example.com/x", true, "example.com/x"},
      {"http://example.com:8080/x", false, "example.com:8080"},
      {"example.com/device", false, "example.com/device"},
      {"example.com/device", true, "example.com/device"},
  };
  for (const auto& c : cases) {
    const std::string want =
        c.failed ? l10n::message(l10n::id::chat_sign_in_open, {{"page", c.argument}})
                 : l10n::message(l10n::id::chat_sign_in_opened, {{"site", c.argument}});
    EXPECT_EQ(view::sign_in_words(c.address, c.failed), want) << c.address;
  }
  EXPECT_EQ(view::shortened_address("http://https://a.b"), "https://a.b") << "https first, then http";
}

TEST(ViewBanners, UpdateAndPluginBannersFollowTheirFlags) {
  struct Case {
    const char* name;
    bool offer, updater, plugin;
    bool update_shown, plugin_shown;
  };
  // The update banner needs an offer and an updater that is not ready; once the updater is ready,
  // the same offer shows nothing. The plug-in banner depends on its own flag alone.
  const std::vector<Case> cases = {
      {"nothing", false, false, false, false, false},
      {"offer", true, false, false, true, false},
      {"offer, the updater looks after it", true, true, false, false, false},
      {"plug-in behind", false, false, true, false, true},
  };
  for (const auto& c : cases) {
    state_test::Chat chat;
    if (c.offer) chat.state.update_offer.latest = "1.12.0";
    chat.state.updater_ready = c.updater;
    chat.state.plugin_outdated = c.plugin;
    kit::Headless h(440, 400);
    view::Actions actions;
    // Both banners are drawn in the same frame, so a flag that brought up the wrong one would show
    // in the checks below.
    h.frame([&](gui::Ui& ui) {
      view::update_banner(ui, chat.state, actions);
      view::plugin_banner(ui, chat.state, actions);
    });
    // "Not now" stands for the update banner, as it is one of that banner's buttons, while the
    // plug-in banner is known by its sentence.
    EXPECT_EQ(h.widget("Not now") != nullptr, c.update_shown) << c.name;
    EXPECT_EQ(h.widget(l10n::message(l10n::id::chat_plugin_behind)) != nullptr, c.plugin_shown) << c.name;
  }
}

TEST(ViewBanners, PickingDoneEnabledRule) {
  struct Case {
    const char* name;
    std::size_t points;
    bool kept_here;
    bool enabled;
  };
  // Done is enabled if the picker holds points, or if the chat already keeps points on the image
  // being picked on. In the last case the picker is empty, but Done must work all the same, so
  // that those kept points can be cleared.
  const std::vector<Case> cases = {
      {"points in the picker", 2, false, true},
      {"no points", 0, false, false},
      {"no points, chat points on this image", 0, true, true},
  };
  for (const auto& c : cases) {
    state_test::Chat chat;
    chat.state.points.picker = parvel_ui::state::Picker{};
    chat.state.points.picker->path = "/tmp/render.jpg";
    // The points all lie on the same spot, because only their number matters here.
    for (std::size_t i = 0; i < c.points; ++i) chat.state.points.picker->points.emplace_back(0.1, 0.1);
    if (c.kept_here) {
      chat.state.points.kept = {{0.5, 0.5}};
      // The path has to equal the picker's path above, since the kept points count only for the
      // image they were set on.
      chat.state.points.kept_image = "/tmp/render.jpg";
    }
    kit::Headless h(440, 400);
    view::Actions actions;
    h.frame([&](gui::Ui& ui) { view::picking_banner(ui, chat.state, actions); });
    const auto* done = h.widget("Done");
    ASSERT_TRUE(done) << c.name;
    EXPECT_EQ(done->enabled, c.enabled) << c.name;
    // The sentence counts the picker's own points. Kept points enable Done but are not counted, so
    // the third case still shows the wording without a number.
    const auto words = c.points > 0 ? l10n::message(l10n::id::chat_picking_count, {{"n", c.points}})
                                    : l10n::message(l10n::id::chat_picking);
    EXPECT_TRUE(h.widget(words)) << c.name;
  }
}

TEST(ViewBanners, PendingSwitchNamesThePhoto) {
  struct Case {
    std::optional<std::string> name;
    std::string photo;
  };
  // Without a file name the photo is called by its id. The id is given to the message as text, so
  // the expected words hold the plain digits 1234567 with no grouping.
  const std::vector<Case> cases = {
      {"IMG_0042.CR3", "IMG_0042.CR3"},
      {std::nullopt, l10n::message(l10n::id::chat_switch_pending_photo, {{"id", "1234567"}})},
  };
  for (const auto& c : cases) {
    state_test::Chat chat;
    chat.state.switch_note = parvel_ui::state::SwitchNote{1234567, c.name};
    kit::Headless h(440, 300);
    h.frame([&](gui::Ui& ui) { view::pending_switch(ui, chat.state); });
    EXPECT_TRUE(h.widget(l10n::message(l10n::id::chat_switch_pending, {{"photo", c.photo}}))) << c.photo;
  }
}

TEST(ViewBanners, TurnErrorButtonsRowOnlyWhenOffered) {
  using parvel_ui::state::ErrorRow;
  using parvel_ui::state::ErrorText;
  struct Case {
    const char* name;
    ErrorRow row;
    bool updating;
    bool buttons;
  };
  // A retry, a link or a requested update each bring the row of buttons; plain text alone doesn't.
  // In the last case the program is already updating itself, which changes the words but keeps the
  // row.
  const std::vector<Case> cases = {
      {"text only", ErrorRow{ErrorText::Text{"it failed"}}, false, false},
      {"retry", ErrorRow{ErrorText::Text{"it failed"}, std::nullopt, parvel_ui::state::Retry{}}, false, true},
      {"link", ErrorRow{ErrorText::Text{"it failed"}, "https://example.com/pricing"}, false, true},
      {"update asked while updating itself",
       ErrorRow{ErrorText::NeedsUpdate{}, std::nullopt, std::nullopt, 0, false, true}, true, true},
  };
  for (const auto& c : cases) {
    state_test::Chat chat;
    chat.state.updating_itself = c.updating;
    kit::Headless h(440, 300);
    bool buttons = false;
    // turn_error reports whether it drew a row of buttons, and that return value is what the test
    // compares.
    h.frame([&](gui::Ui& ui) { buttons = view::turn_error(ui, chat.state, c.row); });
    EXPECT_EQ(buttons, c.buttons) << c.name;
    // While the program updates itself, its own sentence takes the place of the error's words.
    const auto words = c.updating ? l10n::message(l10n::id::chat_error_updating_itself) : c.row.text.words();
    EXPECT_TRUE(h.widget(words)) << c.name;
  }
}

// The footer draws its banners one above the other; buttons are known by
// their words, so two banners offering "OK" (or "Cancel", "Done", "Not now")
// at once must still be two buttons, each taking its own click.
TEST(ViewBanners, SameWordedButtonsOfTwoBannersEachTakeTheirOwnClick) {
  using parvel_ui::dock::DockStatus;
  using parvel_ui::state::ChatState;
  namespace id = l10n::id;
  namespace da = view::dock_action;
  const auto note = [](ChatState& s) { s.account.words = "Signed in as photographer@example.com."; };
  // A picker with one point has its Done enabled, as in PickingDoneEnabledRule, so that button can
  // take a click in the calibrating case.
  const auto picking = [](ChatState& s) {
    s.points.picker = parvel_ui::state::Picker{};
    s.points.picker->path = "/tmp/render.jpg";
    s.points.picker->points.emplace_back(0.1, 0.1);
    s.separate_windows = true;
  };
  // The two ids name the messages on the upper and the lower button, and the two actions are what
  // a click on each must push. Upper and lower follow the order in which the footer stacks its
  // banners.
  struct Case {
    const char* name;
    std::function<void(ChatState&)> show;
    std::string_view upper_id, lower_id;
    view::Action upper, lower;
  };
  // Each row switches on two banners whose buttons come from different messages or different
  // banners but read alike, for instance chat_ok and dock_closed_ok. Their actions differ, so a
  // click that lands on the wrong one can be told apart.
  const std::vector<Case> cases = {
      {"account note, plug-in behind",
       [&](ChatState& s) {
         note(s);
         s.plugin_outdated = true;
       },
       id::chat_ok, id::chat_ok, view::action::DismissAccountMessage{}, view::action::DismissPluginBanner{}},
      {"signing in, picking",
       [&](ChatState& s) {
         s.account.status = Account{Account::SigningIn{}};
         picking(s);
       },
       id::chat_cancel, id::chat_cancel, view::action::CancelSignIn{}, view::action::CloseViewer{}},
      {"account note, Lightroom closed",
       [&](ChatState& s) {
         note(s);
         s.dock.notice = parvel_ui::dock::DockNotice::LightroomClosed;
       },
       id::chat_ok, id::dock_closed_ok, view::action::DismissAccountMessage{},
       view::action::Dock{da::AcknowledgeClosed{}}},
      {"calibrating, picking",
       [&](ChatState& s) {
         s.dock.calibrating = true;
         picking(s);
       },
       id::dock_calibrating_done, id::chat_picking_done, view::action::Dock{da::EndCalibration{}},
       view::action::PickerDone{}},
      {"update offered, permission missing",
       [&](ChatState& s) {
         s.update_offer.latest = "1.12.0";
         s.dock.status = DockStatus{DockStatus::NeedsPermission{}};
       },
       id::chat_not_now, id::dock_permission_not_now, view::action::DismissUpdate{}, view::action::Dock{da::Hide{}}},
  };
  // The pairs are known to read alike in English; another language may word them differently, and
  // then the check on the labels below would stop the test.
  l10n::set("en");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string label = l10n::message(c.upper_id);
    ASSERT_EQ(label, l10n::message(c.lower_id)) << "the two buttons bear the same words";
    state_test::Chat chat;
    c.show(chat.state);
    kit::Headless h(440, 900);
    view::Actions actions;
    const auto draw = [&](gui::Ui& ui) { view::footer(ui, chat.state, actions); };
    h.frame(draw);
    h.frame(draw);
    // The nodes are copied, since the clicks below draw new frames while these positions are still
    // needed.
    std::vector<gui::AccessNode> buttons;
    // The kind is compared as well as the text, so that a label with the same words is not taken
    // for a button.
    for (const auto& node : h.kit().access().last_frame())
      if (node.text == label && node.kind == gui::AccessKind::Button) buttons.push_back(node);
    ASSERT_EQ(buttons.size(), 2U) << "both buttons are there, each of its own";
    // y grows downwards, so after sorting the first is the upper button and the second the lower.
    std::sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    // The lower one first: it was the one left without clicks.
    for (const auto& button : {buttons[1], buttons[0]}) {
      // A click by name could not tell the two apart, so the pointer goes to the centre of each: a
      // button at x = 100 that is 40 wide is clicked at 120.
      const float x = button.x + button.width / 2;
      const float y = button.y + button.height / 2;
      // Move, press and release each get a frame of their own, so the button is hovered before it
      // is pressed and held before it is let go.
      h.frame(kit::FrameInput({gui::PointerMove{x, y}}), draw);
      h.frame(kit::FrameInput({gui::PointerButton{0, true, x, y}}), draw);
      h.frame(kit::FrameInput({gui::PointerButton{0, false, x, y}}), draw);
    }
    // The list is in click order, lower first. An exact match also shows that neither click was
    // lost, doubled or taken by the other button.
    EXPECT_EQ(actions, (view::Actions{c.lower, c.upper}));
  }
}
