// The settings popover and the General page in headless frames: Escape and
// clicks outside, the popover's size, which list rows show, the account
// summary's colour, the update switches over every mode, and the language
// menu.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/state/wording.hpp"
#include "parvel_ui/updater.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/settings.hpp"
#include "view_kit_chat.hpp"

namespace gui = parvel_ui::gui;
namespace kit = parvel_ui::view::kit;
namespace view = parvel_ui::view;
namespace settings = parvel_ui::view::settings;
namespace action = parvel_ui::view::action;
namespace id = parvel_ui::l10n::id;
namespace l10n = parvel_ui::l10n;
using parvel_ui::state::SettingsPage;

namespace {

// The popover under a header whose settings button sits at the top right.
struct SettingsRig {
  // Rectangles are left, top, right, bottom. The default content width of 400 puts the header's
  // right edge at 410, level with the settings button's; a smaller width moves only the header's
  // edge and leaves the button in place.
  explicit SettingsRig(SettingsPage page, float height = 640, float content_width = 400) : h(420, height) {
    chat.settings(page);
    anchor.header = {10, 8, 10 + content_width, 40};
    anchor.settings = {386, 12, 410, 36};
  }
  view_chat::ChatFixture chat;
  kit::Headless h;
  view::HeaderDrawn anchor;
  view::Actions actions;  // the last frame's

  // The closure holds the rig's address, so it must not outlive the rig. Clearing first means that
  // actions holds only what the latest draw pushed, which is why tests look at it before they run
  // another frame.
  kit::Headless::Draw drawer() {
    return [this](gui::Ui& ui) {
      actions.clear();
      settings::popover(ui, chat.state, anchor, actions);
    };
  }
  // Runs frames without input until focus and layout have had time to settle. This also drops the
  // actions of an earlier click, so check those first.
  void settle(int frames = 4) {
    for (int i = 0; i < frames; ++i) h.frame(drawer());
  }
  void frame(kit::FrameInput input) { h.frame(std::move(input), drawer()); }
  bool click(std::string_view name) { return h.click(name, drawer()); }
  // Press and release at a point over three frames.
  void click_at(float x, float y) {
    // The move comes in a frame of its own, so the pointer is already at the point when the button
    // goes down. Since each frame clears the actions, what remains afterwards is what the release
    // frame pushed; an action pushed on the press would be lost.
    frame(kit::FrameInput({kit::PointerMove{x, y}}));
    frame(kit::FrameInput({kit::PointerButton{0, true, x, y}}));
    frame(kit::FrameInput({kit::PointerButton{0, false, x, y}}));
  }
  // Finds the panel by the accessible name of the page now in the state, so settings_page must
  // hold a value. The result is null when no such node was drawn, and it points into the recorder,
  // so it does not stay valid over the next frame.
  const gui::AccessNode* panel() const { return h.widget(settings::page_name(*chat.state.settings_page)); }
};

// True for exactly one action, of type A. The size is tested first because front() on an empty
// list is undefined; a second action makes it false even if both are of type A.
template <class A>
bool settings_only(const view::Actions& actions) {
  return actions.size() == 1 && std::holds_alternative<A>(actions.front());
}

}  // namespace

TEST(ViewSettings, EscapeGoesBackFromAPageAndClosesTheList) {
  for (const SettingsPage page : {SettingsPage::List, SettingsPage::General, SettingsPage::Account}) {
    SCOPED_TRACE(static_cast<int>(page));
    SettingsRig rig(page);
    rig.settle();
    rig.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Escape}}));
    // The same key gives two results: the list is the top level, so there is nothing to go back to
    // and the settings close, while a page returns to the list.
    if (page == SettingsPage::List) EXPECT_TRUE(settings_only<action::CloseSettings>(rig.actions));
    else EXPECT_TRUE(settings_only<action::SettingsBack>(rig.actions));
  }
}

// Back or Escape pressed from the keyboard on a page returns to the list
// with the focus on the row that opened the page: a following Enter opens it
// again, it does not close the settings.
TEST(ViewSettings, BackFromTheKeyboardGivesTheFocusToTheRowOfThePageLeft) {
  struct Case {
    const char* name;
    SettingsPage page;
    // Enter works through the focused Back button, Escape through the popover itself, so the two
    // cases take different routes to the same action.
    kit::Key back;
  };
  const std::vector<Case> cases = {
      {"Back on General", SettingsPage::General, kit::Key::Enter},
      {"Escape on Account", SettingsPage::Account, kit::Key::Escape},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsRig rig(SettingsPage::List);
    rig.settle();
    // Gives the focused node's text as a copy that survives the next frame, or an empty string
    // when nothing has the focus, which matches neither the row nor the button sought below.
    const auto focus = [&] {
      const auto nodes = rig.h.kit().access().focused();
      return nodes.empty() ? std::string() : nodes.front()->text;
    };
    const std::string row = settings::page_name(c.page);
    // Stops as soon as the row has the focus. The limit of eight presses keeps a row that cannot
    // be reached from looping for ever; the assertion after it then reports where the focus was.
    for (int i = 0; i < 8 && focus() != row; ++i) rig.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Tab}}));
    ASSERT_EQ(focus(), row);
    rig.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Space}}));
    ASSERT_EQ(rig.actions, view::Actions{action::OpenSettings{c.page}});
    // The popover only pushes actions and the rig does not carry them out, so the test changes the
    // page itself, as the application would on OpenSettings.
    rig.chat.settings(c.page);
    rig.settle();
    const std::string back = l10n::message(id::settings_back);
    // Escape would work without this, but moving to Back in both cases puts the focus on a button
    // that the list does not have. The focus found on the row later is therefore given back, not
    // left over.
    for (int i = 0; i < 8 && focus() != back; ++i) rig.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Tab}}));
    ASSERT_EQ(focus(), back);
    rig.frame(kit::FrameInput({kit::KeyEvent{c.back}}));
    ASSERT_EQ(rig.actions, view::Actions{action::SettingsBack{}});
    rig.chat.settings(SettingsPage::List);
    rig.settle();
    EXPECT_EQ(focus(), row);
    // The action shows that the row really takes keys, beyond being reported as focused.
    rig.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Enter}}));
    EXPECT_EQ(rig.actions, view::Actions{action::OpenSettings{c.page}});
  }
}

TEST(ViewSettings, ClickOutsideCloses) {
  SettingsRig rig(SettingsPage::List, 640, 300);
  rig.settle();
  ASSERT_NE(rig.panel(), nullptr);
  const auto panel = std::make_unique<gui::AccessNode>(*rig.panel());  // frames replace the recorder's nodes
  // Inside the panel (on its title): nothing.
  rig.click_at(panel->x + panel->width / 2, panel->y + 4);
  EXPECT_TRUE(rig.actions.empty());
  // On the scrim, left of the panel, and on the header.
  for (const auto& [x, y] : {std::pair{panel->x - 40, 300.0F}, std::pair{50.0F, 20.0F}}) {
    // With a content width of 300 the panel reaches from x 110 to 410. The first point is then at
    // x 70, left of it, and the second, 50,20, lies in the header's 10 to 310 by 8 to 40.
    rig.click_at(x, y);
    EXPECT_TRUE(settings_only<action::CloseSettings>(rig.actions)) << x << ", " << y;
  }

  // Only the popover's own actions of the frame keep an outside click from
  // closing it, not one pushed before it began.
  rig.actions.clear();
  // A list of its own, because the rig's drawer clears its list before drawing and would wipe the
  // earlier action. Move and press still go through the rig; only the release frame draws with
  // this list.
  view::Actions before{action::Undo{}};
  const float x = panel->x - 40;
  rig.frame(kit::FrameInput({kit::PointerMove{x, 300}}));
  rig.frame(kit::FrameInput({kit::PointerButton{0, true, x, 300}}));
  rig.h.frame(kit::FrameInput({kit::PointerButton{0, false, x, 300}}), [&](gui::Ui& ui) {
    settings::popover(ui, rig.chat.state, rig.anchor, before);
  });
  // The whole list is compared: Undo keeps its place and CloseSettings is appended after it, so
  // the popover neither clears nor reorders what it was handed.
  EXPECT_EQ(before, (view::Actions{action::Undo{}, action::CloseSettings{}}));
}

TEST(ViewSettings, PopoverSize) {
  struct Case {
    float content;
    float width;
  };
  // The width is the content's, cut down to a whole number and capped at 400: 250.7 gives 250,
  // 399.9 gives 399 and not 400, and 640 gives 400.
  for (const Case c : {Case{250.7F, 250}, Case{399.9F, 399}, Case{400, 400}, Case{640, 400}})
    EXPECT_EQ(settings::popover_width(c.content), c.width) << c.content;
  // The body gets max_height less 87, but not under 44. So 500 gives 413, 132 gives 45, 131 lands
  // exactly on the floor with 44, and 0 is lifted to 44.
  for (const auto& [max_height, body] : {std::pair{0.0F, 44.0F}, {131, 44}, {132, 45}, {500, 413}})
    EXPECT_EQ(settings::body_limit(max_height), body) << max_height;

  // 8 above the window's bottom: a max_height of 131 under a button ending
  // at 36 leaves a 44-pt body between the 44 of the head and the footer's 41.
  SettingsRig rig(SettingsPage::General, 36 + 8 + 131 + 8, 300);
  rig.settle(6);
  const auto* panel = rig.panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->width, 300);
  EXPECT_EQ(panel->x + panel->width, 410);  // right edges aligned
  // The button's bottom at 36 plus a gap of 8.
  EXPECT_EQ(panel->y, 44);
  // The first three terms are the head's 44, then come the smallest body and the footer, 129
  // together. From y 44 the panel ends at 173 in a window 183 high.
  EXPECT_EQ(panel->height, 12 + 24 + 8 + 44 + 41);
}

TEST(ViewSettings, EveryPageComesToRestWhereItsBodyJustScrolls) {
  // Around the window height at which a page's body starts to scroll, the
  // body's content would be laid out at two widths (with and without room
  // for a bar) if the bar took room; a page whose height follows its width
  // then flips between them for ever. Every page settles instead.
  for (const SettingsPage page : {SettingsPage::List, SettingsPage::General, SettingsPage::Window,
                                  SettingsPage::Search, SettingsPage::Account}) {
    // Turns on the window part, search and a credits balance, so that the optional rows and pages
    // have something to show. The rig sits behind a pointer, so its address stays the same for the
    // closures that drawer() makes.
    const auto rig_at = [page](float height) {
      auto rig = std::make_unique<SettingsRig>(page, height);
      rig->chat.state.dock.present = true;
      rig->chat.state.search.available = true;
      rig->chat.state.account.credits.emplace();
      return rig;
    };
    // A window this tall is there to measure the page's own height; the heights tried below are
    // worked out from it, so the page must fit in 1000 without scrolling.
    auto tall = rig_at(1000);
    tall->settle(8);
    ASSERT_NE(tall->panel(), nullptr);
    // The panel's top lies 44 down and it keeps 8 from the window's bottom.
    const float fits = tall->panel()->height + 44 + 8;
    // Sixteen heights in steps of one, from 12 too short to 3 to spare. If fits is 400, these are
    // 388 to 403: up to 399 the body has to scroll, from 400 on it does not.
    for (float height = fits - 12; height <= fits + 3; ++height) {
      SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(page) << ", height " << height);
      // A new rig for each height, so that no layout or scroll position carries over from the
      // height before.
      auto rig = rig_at(height);
      rig->settle(8);
      // Eight frames are allowed for settling, then three more are looked at one by one. A page
      // that flips between two layouts would still report a change or ask for a repaint in these,
      // where a single look could fall on a quiet frame.
      for (int i = 0; i < 3; ++i) {
        rig->settle(1);
        EXPECT_FALSE(rig->h.kit().wants_repaint()) << "frame " << i;
        EXPECT_FALSE(rig->h.kit().layout_changed()) << "frame " << i;
      }
    }
  }
}

TEST(ViewSettings, ListShowsWindowAndSearchOnlyWhenThereAreSuch) {
  // Runs the four combinations, so that each flag is seen to govern its own row and not the
  // other's. General and Account must be there in each.
  for (const bool present : {false, true}) {
    for (const bool search : {false, true}) {
      SCOPED_TRACE(testing::Message() << present << search);
      SettingsRig rig(SettingsPage::List);
      rig.chat.state.dock.present = present;
      rig.chat.state.search.available = search;
      rig.settle();
      EXPECT_NE(rig.h.widget(l10n::message(id::settings_page_general)), nullptr);
      // Compares presence with the flag, so a row that shows without its flag fails just as a
      // missing one does.
      EXPECT_EQ(rig.h.widget(l10n::message(id::settings_page_window)) != nullptr, present);
      EXPECT_EQ(rig.h.widget(l10n::message(id::settings_page_search)) != nullptr, search);
      EXPECT_NE(rig.h.widget(l10n::message(id::settings_page_account)), nullptr);
    }
  }
  SettingsRig rig(SettingsPage::List);
  rig.chat.state.dock.present = true;
  rig.settle();
  ASSERT_TRUE(rig.click(l10n::message(id::settings_page_window)));
  ASSERT_EQ(rig.actions.size(), 1U);
  // std::get throws on another kind of action, which fails the test; the size is asserted before
  // it because front() needs an element.
  EXPECT_EQ(std::get<action::OpenSettings>(rig.actions.front()).page, SettingsPage::Window);
}

TEST(ViewSettings, AccountSummaryTurnsAmberAtNoCredits) {
  const gui::Color amber{217, 164, 65, 255};
  const gui::Color grey = gui::Color::grey(154);
  struct Case {
    std::int64_t balance;
    gui::Color colour;
  };
  // The border lies between 0 and 1 millionth of a credit: zero and debts are amber, the smallest
  // positive balance is grey already. 12'340'000 stands for 12.34 credits.
  for (const Case c : {Case{-5'000'000, amber}, Case{0, amber}, Case{1, grey}, Case{12'340'000, grey}}) {
    SCOPED_TRACE(c.balance);
    view_chat::ChatFixture chat;
    // The balance is optional in the state and has to exist before it can be set.
    chat.state.account.credits.emplace();
    chat.state.account.credits->balance_micro_credits = c.balance;
    const auto summary = settings::account_summary(chat.state);
    EXPECT_EQ(summary.colour, c.colour);
    EXPECT_EQ(summary.text, l10n::message(id::settings_list_account_credits,
                                    {{"credits", parvel_ui::state::credits_figure(c.balance)}}));
  }
  // Here the credits stay empty. A balance not known is not the same as zero: the summary says
  // only that the user is signed in and shows no figure.
  view_chat::ChatFixture unknown;
  EXPECT_EQ(settings::account_summary(unknown.state).text, l10n::message(id::settings_list_account_signed_in));
  unknown.signed_out();
  EXPECT_EQ(settings::account_summary(unknown.state).text, l10n::message(id::settings_list_account_signed_out));
}

// --- General ---

namespace {

// The Updates rows for one case: shown position, enabled, caption, and what a
// click pushes (none for a disabled row).
struct GeneralSwitchCase {
  // The position drawn, which the environment can make differ from the stored one.
  bool on;
  bool enabled;
  // A message id, not the text; expect_row looks it up. The view does not own its characters, so
  // the id must outlive the case.
  std::string_view caption;
  std::optional<action::SetUpdates> click;
};

// Draws the General page alone, without the popover's head, footer or scrim. The window is tall to
// leave the rows room. As in SettingsRig, each draw clears the actions first.
struct GeneralRig {
  view_chat::ChatFixture chat;
  kit::Headless h{368, 1400};
  view::Actions actions;
  kit::Headless::Draw drawer() {
    return [this](gui::Ui& ui) {
      actions.clear();
      settings::general(ui, chat.state, actions);
    };
  }
  void settle() {
    for (int i = 0; i < 3; ++i) h.frame(drawer());
  }
  // Checks one row against the frame last drawn, then clicks it, so settle() must have run since
  // the state was changed. The click only pushes an action and does not alter the state, so
  // another row can be checked straight after.
  void expect_row(std::string_view title_id, const GeneralSwitchCase& want) {
    SCOPED_TRACE(title_id);
    const std::string title = l10n::message(title_id);
    const gui::AccessNode* knob = nullptr;
    const gui::AccessNode* row = nullptr;
    // Two nodes share the title: the switch itself, which carries the position, and the row around
    // it, which carries the caption as its value. The kind tells them apart; should there be
    // several of a sort, the last one wins.
    for (const auto& node : h.kit().access().last_frame()) {
      if (node.text != title) continue;
      (node.kind == gui::AccessKind::Switch ? knob : row) = &node;
    }
    ASSERT_NE(knob, nullptr);
    ASSERT_NE(row, nullptr);
    // The nodes are read before the click, because the click runs frames that replace them.
    EXPECT_EQ(knob->selected, want.on);
    EXPECT_EQ(knob->enabled, want.enabled);
    EXPECT_EQ(row->enabled, want.enabled);
    EXPECT_EQ(row->value, l10n::message(want.caption));
    // The click must find its target on a disabled row too. Whether the switch reacted shows in
    // the actions alone.
    ASSERT_TRUE(h.click(title, drawer()));
    if (want.click) {
      ASSERT_EQ(actions.size(), 1U);
      EXPECT_EQ(std::get<action::SetUpdates>(actions.front()), *want.click);
    } else {
      EXPECT_TRUE(actions.empty());
    }
  }
};

}  // namespace

TEST(ViewSettingsGeneral, UpdateSwitchesOverEveryModeEnvironmentAndFailure) {
  // The stored switches: check off, install on (kept while checking is off).
  // env: 2 unset, 1 on, 0 off. failed: 2 none, 0 check, 1 install.
  using S = action::SetUpdates;
  // The failure caption appears only on a switch that can be worked. A failed check shows while
  // the environment leaves the check alone, as in {4, 2, 0}; with {4, 1, 0} the caption about the
  // environment stays. A failed install shows in modes 4 to 7.
  const auto failed = id::updater_switch_failed;
  struct Case {
    std::uint8_t mode, env, failed;
    GeneralSwitchCase check, install;
  };
  // In modes 0 to 3 the install row depends on the mode alone, so one expectation serves the nine
  // combinations of env and failed.
  const GeneralSwitchCase install_dev{false, false, id::updater_install_development, std::nullopt};
  const GeneralSwitchCase install_env_off{false, false, id::updater_env_off, std::nullopt};
  const GeneralSwitchCase install_none{false, false, id::updater_install_no_updater, std::nullopt};
  // The only one of the four that shows on: the stored install switch is true and is still
  // displayed, though it cannot be clicked.
  const GeneralSwitchCase install_kept{true, false, id::updater_install_check_off, std::nullopt};
  // A click sends both switches, the clicked one reversed and the other as it stands. In {4, 2, 2}
  // the check switch gives S{true, true}, keeping install on. The install switch sends the check
  // position shown, not the stored one: {4, 1, 2} expects S{true, false} although check is stored
  // as false, and {4, 0, 2} expects S{false, false}.
  const std::vector<Case> cases{
      // Development: checks only when the environment says so; never installs.
      {0, 2, 2, {false, false, id::updater_check_development, {}}, install_dev},
      {0, 2, 0, {false, false, id::updater_check_development, {}}, install_dev},
      {0, 2, 1, {false, false, id::updater_check_development, {}}, install_dev},
      {0, 1, 2, {true, false, id::updater_check_development_on, {}}, install_dev},
      {0, 1, 0, {true, false, id::updater_check_development_on, {}}, install_dev},
      {0, 1, 1, {true, false, id::updater_check_development_on, {}}, install_dev},
      {0, 0, 2, {false, false, id::updater_check_development, {}}, install_dev},
      {0, 0, 0, {false, false, id::updater_check_development, {}}, install_dev},
      {0, 0, 1, {false, false, id::updater_check_development, {}}, install_dev},
      // Turned off by the environment.
      {1, 2, 2, {false, false, id::updater_env_off, {}}, install_env_off},
      {1, 2, 0, {false, false, id::updater_env_off, {}}, install_env_off},
      {1, 2, 1, {false, false, id::updater_env_off, {}}, install_env_off},
      {1, 1, 2, {true, false, id::updater_env_off, {}}, install_env_off},
      {1, 1, 0, {true, false, id::updater_env_off, {}}, install_env_off},
      {1, 1, 1, {true, false, id::updater_env_off, {}}, install_env_off},
      {1, 0, 2, {false, false, id::updater_env_off, {}}, install_env_off},
      {1, 0, 0, {false, false, id::updater_env_off, {}}, install_env_off},
      {1, 0, 1, {false, false, id::updater_env_off, {}}, install_env_off},
      // No updater: the check switch works; installing is not possible.
      {2, 2, 2, {false, true, id::updater_check_off, S{true, true}}, install_none},
      {2, 2, 0, {false, true, failed, S{true, true}}, install_none},
      {2, 2, 1, {false, true, id::updater_check_off, S{true, true}}, install_none},
      {2, 1, 2, {true, false, id::updater_check_env_on, {}}, install_none},
      {2, 1, 0, {true, false, id::updater_check_env_on, {}}, install_none},
      {2, 1, 1, {true, false, id::updater_check_env_on, {}}, install_none},
      {2, 0, 2, {false, false, id::updater_check_off, {}}, install_none},
      {2, 0, 0, {false, false, id::updater_check_off, {}}, install_none},
      {2, 0, 1, {false, false, id::updater_check_off, {}}, install_none},
      // Checking off: the install switch shows the kept position, greyed.
      {3, 2, 2, {false, true, id::updater_check_off, S{true, true}}, install_kept},
      {3, 2, 0, {false, true, failed, S{true, true}}, install_kept},
      {3, 2, 1, {false, true, id::updater_check_off, S{true, true}}, install_kept},
      {3, 1, 2, {true, false, id::updater_check_env_on, {}}, install_kept},
      {3, 1, 0, {true, false, id::updater_check_env_on, {}}, install_kept},
      {3, 1, 1, {true, false, id::updater_check_env_on, {}}, install_kept},
      {3, 0, 2, {false, false, id::updater_check_off, {}}, install_kept},
      {3, 0, 0, {false, false, id::updater_check_off, {}}, install_kept},
      {3, 0, 1, {false, false, id::updater_check_off, {}}, install_kept},
      // Offered, Fallback, OsTooOld, Silent: both switches work.
      {4, 2, 2, {false, true, id::updater_check_off, S{true, true}}, {true, true, id::updater_install_offered, S{false, false}}},
      {4, 2, 0, {false, true, failed, S{true, true}}, {true, true, id::updater_install_offered, S{false, false}}},
      {4, 2, 1, {false, true, id::updater_check_off, S{true, true}}, {true, true, failed, S{false, false}}},
      {4, 1, 2, {true, false, id::updater_check_env_on, {}}, {true, true, id::updater_install_offered, S{true, false}}},
      {4, 1, 0, {true, false, id::updater_check_env_on, {}}, {true, true, id::updater_install_offered, S{true, false}}},
      {4, 1, 1, {true, false, id::updater_check_env_on, {}}, {true, true, failed, S{true, false}}},
      {4, 0, 2, {false, false, id::updater_check_off, {}}, {true, true, id::updater_install_offered, S{false, false}}},
      {4, 0, 0, {false, false, id::updater_check_off, {}}, {true, true, id::updater_install_offered, S{false, false}}},
      {4, 0, 1, {false, false, id::updater_check_off, {}}, {true, true, failed, S{false, false}}},
      {5, 2, 2, {false, true, id::updater_check_off, S{true, true}}, {true, true, id::updater_install_fallback, S{false, false}}},
      {5, 2, 0, {false, true, failed, S{true, true}}, {true, true, id::updater_install_fallback, S{false, false}}},
      {5, 2, 1, {false, true, id::updater_check_off, S{true, true}}, {true, true, failed, S{false, false}}},
      {5, 1, 2, {true, false, id::updater_check_env_on, {}}, {true, true, id::updater_install_fallback, S{true, false}}},
      {5, 1, 0, {true, false, id::updater_check_env_on, {}}, {true, true, id::updater_install_fallback, S{true, false}}},
      {5, 1, 1, {true, false, id::updater_check_env_on, {}}, {true, true, failed, S{true, false}}},
      {5, 0, 2, {false, false, id::updater_check_off, {}}, {true, true, id::updater_install_fallback, S{false, false}}},
      {5, 0, 0, {false, false, id::updater_check_off, {}}, {true, true, id::updater_install_fallback, S{false, false}}},
      {5, 0, 1, {false, false, id::updater_check_off, {}}, {true, true, failed, S{false, false}}},
      {6, 2, 2, {false, true, id::updater_check_off, S{true, true}}, {true, true, id::updater_install_os_too_old, S{false, false}}},
      {6, 2, 0, {false, true, failed, S{true, true}}, {true, true, id::updater_install_os_too_old, S{false, false}}},
      {6, 2, 1, {false, true, id::updater_check_off, S{true, true}}, {true, true, failed, S{false, false}}},
      {6, 1, 2, {true, false, id::updater_check_env_on, {}}, {true, true, id::updater_install_os_too_old, S{true, false}}},
      {6, 1, 0, {true, false, id::updater_check_env_on, {}}, {true, true, id::updater_install_os_too_old, S{true, false}}},
      {6, 1, 1, {true, false, id::updater_check_env_on, {}}, {true, true, failed, S{true, false}}},
      {6, 0, 2, {false, false, id::updater_check_off, {}}, {true, true, id::updater_install_os_too_old, S{false, false}}},
      {6, 0, 0, {false, false, id::updater_check_off, {}}, {true, true, id::updater_install_os_too_old, S{false, false}}},
      {6, 0, 1, {false, false, id::updater_check_off, {}}, {true, true, failed, S{false, false}}},
      {7, 2, 2, {false, true, id::updater_check_off, S{true, true}}, {true, true, id::updater_install_silent, S{false, false}}},
      {7, 2, 0, {false, true, failed, S{true, true}}, {true, true, id::updater_install_silent, S{false, false}}},
      {7, 2, 1, {false, true, id::updater_check_off, S{true, true}}, {true, true, failed, S{false, false}}},
      {7, 1, 2, {true, false, id::updater_check_env_on, {}}, {true, true, id::updater_install_silent, S{true, false}}},
      {7, 1, 0, {true, false, id::updater_check_env_on, {}}, {true, true, id::updater_install_silent, S{true, false}}},
      {7, 1, 1, {true, false, id::updater_check_env_on, {}}, {true, true, failed, S{true, false}}},
      {7, 0, 2, {false, false, id::updater_check_off, {}}, {true, true, id::updater_install_silent, S{false, false}}},
      {7, 0, 0, {false, false, id::updater_check_off, {}}, {true, true, id::updater_install_silent, S{false, false}}},
      {7, 0, 1, {false, false, id::updater_check_off, {}}, {true, true, failed, S{false, false}}},
  };
  // Eight modes by three by three make 72, so a row dropped from the table is noticed. The count
  // cannot tell a row written twice from a missing one.
  ASSERT_EQ(cases.size(), 8U * 3 * 3);
  // One rig serves the whole table, so each turn replaces the updates state as a whole and nothing
  // of the previous case is left in it.
  GeneralRig rig;
  for (const Case& c : cases) {
    // The casts matter: an std::uint8_t would be streamed as a character, not as a number.
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " env " << int(c.env) << " failed " << int(c.failed));
    parvel_ui::updater::SelfUpdate updates;
    updates.check = false;
    updates.install = true;
    updates.channel_on = false;
    // The value 2 stands for unset here, so the environment has no say and the stored switches
    // count.
    updates.forced = c.env;
    updates.failed = c.failed;
    updates.state = c.mode;
    rig.chat.state.updates = updates;
    rig.settle();
    rig.expect_row(id::updater_check, c.check);
    rig.expect_row(id::updater_install, c.install);
  }
}

// Complements the table above, whose cases all store check off and install on. This one has the
// reverse and asks update_rows directly, without drawing a frame.
TEST(ViewSettingsGeneral, CheckSwitchShowsTheStoredPositionWhenOn) {
  parvel_ui::updater::SelfUpdate updates;
  updates.check = true;
  updates.install = false;
  updates.forced = 2;
  updates.state = 7;
  const auto rows = settings::update_rows(updates);
  // On, enabled, caption: the same order in which the rows are compared below.
  EXPECT_EQ(rows.check, (settings::SwitchShown{true, true, id::updater_check_on}));
  EXPECT_EQ(rows.install, (settings::SwitchShown{false, true, id::updater_install_silent}));
}

TEST(ViewSettingsGeneral, StartAndReportSwitchesPushTheirOpposite) {
  // Both starting positions are tried, because a switch that pushed a fixed value would pass with
  // one of them.
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    GeneralRig rig;
    rig.chat.state.dock.start_with_lightroom = on;
    rig.chat.state.send_reports = on;
    rig.settle();
    ASSERT_TRUE(rig.h.click(l10n::message(id::settings_general_open_with_lightroom), rig.drawer()));
    ASSERT_EQ(rig.actions.size(), 1U);
    EXPECT_EQ(std::get<action::Dock>(rig.actions.front()).action,
              view::DockAction{view::dock_action::SetStartWithLightroom{!on}});
    // The state still holds the old values after the first click, since nothing carries its action
    // out. The drawer clears that action, so the list again has one entry.
    ASSERT_TRUE(rig.h.click(l10n::message(id::settings_general_send_reports), rig.drawer()));
    ASSERT_EQ(rig.actions.size(), 1U);
    EXPECT_EQ(std::get<action::SetErrorReports>(rig.actions.front()).on, !on);
  }
}

namespace {
// The result of find is dereferenced at once, so the tag must be one it knows. The tests below
// store the address of what this returns in the language state.
const parvel_ui::l10n::Locale& general_locale(std::string_view tag) { return *parvel_ui::l10n::Locale::find(tag); }
}  // namespace

TEST(ViewSettingsGeneral, LanguageMenuPushesOnlyAChange) {
  struct Case {
    std::string choice;
    std::string clicked;  // an entry's label
    // Empty when the click must push nothing.
    std::optional<std::string> pushed;
  };
  // The automatic entry's label names the language shown. It has to be built with "English",
  // matching the locale set as shown below, or the click would not find the entry.
  const std::string automatic =
      l10n::message(id::settings_general_language_automatic, {{"language", std::string("English")}});
  const std::vector<Case> cases{
      {"automatic", "Deutsch", "de"},
      {"automatic", automatic, std::nullopt},
      {"de", "Deutsch", std::nullopt},  // already chosen
      {"de", automatic, "automatic"},
      {"fr", automatic, std::nullopt},  // no longer offered: shown as automatic
      {"fr", "Deutsch", "de"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice + " → " + c.clicked);
    GeneralRig rig;
    auto& language = rig.chat.state.language;
    language.choice = c.choice;
    // French is left out on purpose of the cases that choose "fr": the menu then shows automatic
    // as selected, so picking automatic is no change and pushes nothing, though "fr" is still
    // stored. Picking Deutsch pushes "de" as usual.
    language.offered = {&general_locale("en"), &general_locale("de")};
    language.shown = &general_locale("en");
    rig.settle();
    // The first click opens the list and the frames after it let the entries appear; only then can
    // an entry be clicked by its label.
    ASSERT_TRUE(rig.h.click(l10n::message(id::settings_general_language_menu), rig.drawer()));
    rig.settle();
    ASSERT_TRUE(rig.h.click(c.clicked, rig.drawer()));
    if (c.pushed) {
      // Holds only what the second click pushed, as the frames in between cleared the list.
      ASSERT_EQ(rig.actions.size(), 1U);
      EXPECT_EQ(std::get<action::SetLanguage>(rig.actions.front()).choice, *c.pushed);
    } else {
      EXPECT_TRUE(rig.actions.empty());
    }
  }
}

TEST(ViewSettingsGeneral, ALanguageChosenByKeyboardLeavesTheFocusOnTheMenu) {
  struct Case {
    std::string entry;  // reached with the down arrow from the automatic one
    std::string tag;
  };
  for (const Case& c : {Case{"English", "en"}, Case{"Deutsch", "de"}}) {
    SCOPED_TRACE(c.entry);
    // The language is global to the process, so each turn starts from English whatever the one
    // before has set.
    l10n::set("en");
    GeneralRig rig;
    auto& language = rig.chat.state.language;
    language.offered = {&general_locale("en"), &general_locale("de")};
    language.shown = &general_locale("en");
    rig.settle();
    const auto key = [&](kit::Key k) { rig.h.frame(kit::FrameInput({kit::KeyEvent{k}}), rig.drawer()); };
    const auto focus = [&] {
      const auto nodes = rig.h.kit().access().focused();
      return nodes.empty() ? std::string() : nodes.front()->text;
    };
    // At most six presses to reach the menu. The loop ends early once it is there, and the
    // assertion after it catches a menu that was not reached.
    for (int i = 0; i < 6 && focus() != l10n::message(id::settings_general_language_menu); ++i) key(kit::Key::Tab);
    ASSERT_EQ(focus(), l10n::message(id::settings_general_language_menu));
    key(kit::Key::Space);
    rig.settle();
    // From the automatic entry English is one step down and Deutsch two, so four presses are
    // enough.
    for (int i = 0; i < 4 && focus() != c.entry; ++i) key(kit::Key::Down);
    ASSERT_EQ(focus(), c.entry);
    key(kit::Key::Enter);
    // Must be read before the next settle(), whose frames clear the actions.
    ASSERT_EQ(rig.actions.size(), 1U);
    ASSERT_EQ(std::get<action::SetLanguage>(rig.actions.front()).choice, c.tag);
    // What the window does with the choice: the page speaks it from the next frame.
    language.choice = c.tag;
    l10n::set(c.tag);
    rig.settle();
    // The name is looked up anew because the language has changed: after "de" the menu carries its
    // German name, so the focus has to follow the widget and not its old text.
    EXPECT_EQ(focus(), l10n::message(id::settings_general_language_menu)) << "the focus is back on the menu";
    EXPECT_EQ(rig.h.widget(c.entry), nullptr) << "the list closed";
    // Space opens the list again; it toggles no switch.
    key(kit::Key::Space);
    // Checked before settling, while the list still belongs to the frame that got the key.
    EXPECT_TRUE(rig.actions.empty());
    rig.settle();
    EXPECT_NE(rig.h.widget(c.entry), nullptr);
  }
  // Leaves the global language at English for the tests that run after this one.
  l10n::set("en");
}

// Calls language_menu on a hand-made view, so neither a frame nor a rig is needed.
TEST(ViewSettingsGeneral, PseudoLocaleIsNamedLiterally) {
  parvel_ui::state::LanguageView view;
  view.choice = "en-XA";
  view.shown = &general_locale("en-XA");
  view.offered = {&general_locale("en"), &general_locale("en-XA"), &general_locale("zh-Hant")};
  const auto menu = settings::language_menu(view);
  // The automatic entry comes first and names the language shown even when another entry is the
  // one chosen. The others follow in the order offered, each under its own name, but the pseudo
  // locale under a fixed text.
  EXPECT_EQ(menu.labels, (std::vector<std::string>{l10n::message(id::settings_general_language_automatic,
                                                           {{"language", std::string("Pseudo (en-XA)")}}),
                                                   "English", "Pseudo (en-XA)", "繁體中文"}));
  EXPECT_EQ(menu.tags, (std::vector<std::string>{"automatic", "en", "en-XA", "zh-Hant"}));
  // An index into labels and tags, which run in parallel. The automatic entry takes place 0, so
  // en-XA, at index 1 among those offered, is at 2.
  EXPECT_EQ(menu.selected, 2U);
}

TEST(ViewSettings, HeadAndFooterButtons) {
  struct Case {
    SettingsPage page;
    std::string_view button;
    // The complete action, payload included, since the lists are compared as a whole.
    view::Action pushed;
  };
  const std::vector<Case> cases{
      {SettingsPage::General, id::settings_back, action::SettingsBack{}},
      {SettingsPage::General, id::settings_close, action::CloseSettings{}},
      {SettingsPage::List, id::settings_close, action::CloseSettings{}},
      {SettingsPage::List, id::settings_footer_quit, action::Dock{view::dock_action::Quit{}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // A new rig for each case, as the pages differ and no focus or pointer state should carry
    // over.
    SettingsRig rig(c.page);
    rig.settle();
    ASSERT_TRUE(rig.click(l10n::message(c.button)));
    // Equality with a list of one also rules out a second action, such as an outside click being
    // seen in the same frame.
    EXPECT_EQ(rig.actions, view::Actions{c.pushed});
  }
  // The list has no back button.
  SettingsRig list(SettingsPage::List);
  list.settle();
  EXPECT_EQ(list.h.widget(l10n::message(id::settings_back)), nullptr);
}
