// Settings › Photo search drawn headless: the enable page for each kind of
// account, and the page while search is on with the default snapshot, while
// the catalogue is read, with failed photos, while the account needs a plan,
// and its "Indexing with credits" section.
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
#include "parvel_ui/search/words.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/state/billing.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/search_page.hpp"
#include "parvel_ui/view/text.hpp"
#include "view_kit_chat.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;
namespace l10n = parvel_ui::l10n;
namespace action = parvel_ui::view::action;
namespace psearch = parvel_ui::search;
using tandel_core::search::Activity;
using tandel_core::search::SearchStatus;
using tandel_search::settings::Speed;
using tandel_search::store::PhotoState;

namespace {

namespace id = l10n::id;

// What each name sets in the credits: the Plan ones bill by plan, the Packs ones by packs, and
// only PlanSearches and PacksSearches have photo search. Unknown leaves the account without any
// credits record.
enum class SearchPageAccount { Unknown, PlanSearches, PlanLapsed, PacksSearches, PacksNeverBought };

// One page with its own chat state, headless window and collected actions. Tests change the state
// between frames and the next draw picks it up; nothing here applies the actions, so what a click
// asks for takes effect only if the test sets it in the state itself. draw() captures `this`, so a
// callback must not outlive the run.
struct SearchPageRun {
  view_chat::ChatFixture chat;
  kit::Headless h{400, 1400};
  view::Actions actions;

  explicit SearchPageRun(SearchPageAccount account, bool on = false) {
    chat.state.search.available = true;
    chat.state.search.settings.enabled = on;
    if (account == SearchPageAccount::Unknown) return;
    parvel_ui::account::Credits credits;
    const bool packs = account == SearchPageAccount::PacksSearches || account == SearchPageAccount::PacksNeverBought;
    credits.billing.word = packs ? tandel_protocol::Billing::Packs : tandel_protocol::Billing::Plans;
    credits.photo_search = account == SearchPageAccount::PlanSearches || account == SearchPageAccount::PacksSearches;
    credits.balance_micro_credits = 50'000'000;
    chat.state.account.credits = credits;
  }
  psearch::Snapshot& snapshot() { return chat.state.search.snapshot; }
  // Replaces the whole status, so indexed, total and first start afresh on each call. The
  // reference points into the variant and holds only until status.kind is given another
  // alternative.
  SearchStatus::On& status_on(Activity::Kind kind) {
    SearchStatus::On on;
    on.activity.kind = kind;
    snapshot().status.kind = on;
    return std::get<SearchStatus::On>(snapshot().status.kind);
  }
  kit::Headless::Draw draw() {
    return [this](gui::Ui& ui) { view::search::page(ui, chat.state, actions); };
  }
  // Two frames, so that the rows have settled their control sizes.
  void frame() {
    h.frame(draw());
    h.frame(draw());
  }
  bool shows(const std::string& name) const { return h.widget(name) != nullptr; }
  // What a widget carries besides its name: a value row's value, a row's caption.
  // The label of that name, not a switch named after its row.
  std::optional<std::string> value_of(const std::string& name) {
    // Reads the last drawn frame, so state changed since then does not show. A label without a
    // value gives an empty string; nullopt means that no such label was drawn.
    for (const auto& node : h.kit().access().last_frame())
      if (node.text == name && node.kind == gui::AccessKind::Label) return node.value;
    return std::nullopt;
  }
  // Returns only what this click pushed, as the list is emptied before and after. nullopt means
  // that the click could not be made; an empty list, that it was made and pushed nothing.
  std::optional<view::Actions> click(const std::string& name) {
    actions.clear();
    if (!h.click(name, draw())) return std::nullopt;
    return std::exchange(actions, {});
  }
  // The actions a click on the first widget of that name that is no label pushes.
  std::optional<view::Actions> click_control(const std::string& name) {
    for (const auto& node : h.kit().access().last_frame()) {
      if (node.text != name || node.kind == gui::AccessKind::Label) continue;
      // The centre is worked out before drawing, since a new frame may replace the recorded nodes;
      // the loop returns without touching `node` again.
      const float x = node.x + node.width / 2, y = node.y + node.height / 2;
      actions.clear();
      // Move, press and release take a frame each: an ImGui button by default acts on release, and
      // only if the press began on it.
      h.frame(kit::FrameInput({kit::PointerMove{x, y}}), draw());
      h.frame(kit::FrameInput({kit::PointerButton{0, true, x, y}}), draw());
      h.frame(kit::FrameInput({kit::PointerButton{0, false, x, y}}), draw());
      return std::exchange(actions, {});
    }
    return std::nullopt;
  }
};

std::string search_page_msg(std::string_view message, const l10n::Args& args = {}) {
  return l10n::message(message, args);
}

}  // namespace

TEST(SearchPage, EnablePageByAccount) {
  l10n::testing::reset();
  const std::string turn_on = search_page_msg(id::search_turn_on);
  const std::string subscribe = search_page_msg(id::search_subscribe);
  const std::string buy = search_page_msg(id::search_buy_credits);
  const std::string start = search_page_msg(id::search_start_indexing);
  // The page draws these through view::prose, so the name to look for must pass through it as
  // well.
  const std::string plan_line = view::prose(search_page_msg(id::search_needs_plan_line));
  const std::string purchase_line = view::prose(search_page_msg(id::search_needs_purchase_line));
  struct Case {
    const char* name;
    SearchPageAccount account;
    std::optional<std::string> needs_line;
    std::string button;
    // No value means that the button is there but a click on it must push nothing.
    std::optional<view::Action> pushed;
  };
  const std::vector<Case> cases = {
      {"credits not known yet", SearchPageAccount::Unknown, std::nullopt, turn_on, action::TurnSearchOn{}},
      {"plan that includes search", SearchPageAccount::PlanSearches, std::nullopt, turn_on, action::TurnSearchOn{}},
      {"plan without search", SearchPageAccount::PlanLapsed, plan_line, subscribe, action::OpenWebPage{"/pricing"}},
      {"packs, never bought", SearchPageAccount::PacksNeverBought, purchase_line, buy, action::OpenWebPage{"/account"}},
      {"packs, photos not counted", SearchPageAccount::PacksSearches, std::nullopt, start, std::nullopt},
  };
  for (const auto& c : cases) {
    SearchPageRun run(c.account);
    run.frame();
    EXPECT_TRUE(run.shows(view::prose(search_page_msg(id::search_enable_sentence)))) << c.name;
    // An optional without a value equals no string, so accounts without a notice expect both lines
    // to be absent.
    for (const auto* line : {&plan_line, &purchase_line})
      EXPECT_EQ(run.shows(*line), c.needs_line == *line) << c.name << ": " << *line;
    // Checks the four buttons in each case, so the one expected must also be the only one of them
    // on the page.
    for (const auto* button : {&turn_on, &subscribe, &buy, &start})
      EXPECT_EQ(run.shows(*button), *button == c.button) << c.name << ": " << *button;
    const auto actions = run.click(c.button);
    ASSERT_TRUE(actions) << c.name;
    EXPECT_EQ(*actions, c.pushed ? view::Actions{*c.pushed} : view::Actions{}) << c.name;
  }
}

TEST(SearchPage, PacksStartIndexingWithOrWithoutAPrice) {
  l10n::testing::reset();
  struct Case {
    std::uint64_t photos;
    bool paid;
  };
  // Against the free limit of 1,000 set below, 300 photos cost nothing, while 3,000 go 2,000 over
  // it and bring in a price. StartIndexing carries that as its flag.
  for (const Case c : {Case{300, false}, Case{3'000, true}}) {
    SearchPageRun run(SearchPageAccount::PacksSearches);
    run.snapshot().catalog_count = {psearch::CatalogCount::Counted, c.photos};
    psearch::ServerView server;
    server.free_state.word = psearch::FreeState::Available;
    server.free_limit = 1'000;
    server.balance = 50'000'000;
    server.entitled = true;
    run.snapshot().server = server;
    // The button's words depend on the cost, so they are worked out from the same state the page
    // draws and then used to find the button.
    const auto cost = run.chat.state.enable_cost();
    ASSERT_TRUE(cost);
    const std::string words = parvel_ui::state::billing::button_words(*cost);
    EXPECT_EQ(words == search_page_msg(id::billing_start_indexing), !c.paid) << words;
    run.frame();
    const auto actions = run.click(words);
    ASSERT_TRUE(actions) << words;
    EXPECT_EQ(*actions, view::Actions{action::StartIndexing{c.paid}}) << words;
  }
}

TEST(SearchPage, UncountedCatalogueWaitsWithItsTooltip) {
  l10n::testing::reset();
  SearchPageRun run(SearchPageAccount::PacksSearches);
  run.frame();
  const gui::AccessNode* start = run.h.widget(search_page_msg(id::search_start_indexing));
  ASSERT_TRUE(start);
  EXPECT_FALSE(start->enabled);
  bool tooltip = false;
  const float x = start->x + start->width / 2, y = start->y + start->height / 2;
  // The first pass brings the pointer over the button, the second draws with that hover known.
  // `tooltip` is overwritten on each pass, so the second decides.
  for (int pass = 0; pass < 2; ++pass) {
    run.h.frame(kit::FrameInput({kit::PointerMove{x, y}}), [&](gui::Ui& ui) {
      view::search::page(ui, run.chat.state, run.actions);
      // Asked inside the frame, because Active is set for windows begun in the current one. The
      // name is the one ImGui gives its first tooltip window.
      const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
      tooltip = tip && tip->Active;
    });
  }
  EXPECT_TRUE(tooltip);
}

TEST(SearchPage, OnWithTheDefaultSnapshot) {
  l10n::testing::reset();
  SearchPageRun run(SearchPageAccount::PlanSearches, true);
  run.frame();
  EXPECT_EQ(run.value_of(search_page_msg(id::search_row_catalog)), search_page_msg(id::search_catalog_photos, {{"n", 0}}));
  EXPECT_EQ(run.value_of(search_page_msg(id::search_row_to_send)), "0");
  EXPECT_EQ(run.value_of(search_page_msg(id::search_row_being_described)), "0");
  EXPECT_FALSE(run.shows(search_page_msg(id::search_row_time_left)));
  EXPECT_FALSE(run.shows(search_page_msg(id::search_credits)));  // paid indexing off, nothing waits
  EXPECT_FALSE(run.shows(search_page_msg(id::search_retry)));
  EXPECT_TRUE(run.shows(search_page_msg(id::search_speed)));
  EXPECT_EQ(run.click(search_page_msg(id::search_pause)), view::Actions{action::PauseSearch{true}});
  // The switch shares its name with the row's label, so a plain lookup might land on the label;
  // click_control passes labels over.
  EXPECT_EQ(run.click_control(search_page_msg(id::search_switch)), view::Actions{action::TurnSearchOff{}});
  // The selected speed again: the page pushes it as it is.
  EXPECT_EQ(run.click_control(search_page_msg(id::search_speed_normal)),
            view::Actions{action::SetSearchSpeed{Speed::normal}});
  EXPECT_EQ(run.click_control(search_page_msg(id::search_speed_fast)), view::Actions{action::SetSearchSpeed{Speed::fast}});
  EXPECT_EQ(run.click_control(search_page_msg(id::search_pause_on_battery)),
            view::Actions{action::SetPauseOnBattery{false}});
  // Set by hand, as the PauseSearch pushed above changes nothing here; the page must be drawn
  // again before the Resume button can be found.
  run.chat.state.search.paused_by_you = true;
  run.frame();
  EXPECT_EQ(run.click(search_page_msg(id::search_resume)), view::Actions{action::PauseSearch{false}});
}

TEST(SearchPage, OnWhileTheCatalogueIsRead) {
  l10n::testing::reset();
  SearchPageRun run(SearchPageAccount::PlanSearches, true);
  run.status_on(Activity::Reading);
  run.snapshot().scan = psearch::Snapshot::Reading{250, 1'000};
  run.frame();
  EXPECT_TRUE(run.shows(search_page_msg(id::search_progress_reading, {{"seen", 250}, {"total", 1'000}})));
  EXPECT_TRUE(run.shows(l10n::unbroken(l10n::fmt::percent(25))));
  EXPECT_FALSE(run.shows(search_page_msg(id::search_row_catalog)));
}

TEST(SearchPage, OnWhileIndexingShowsProgressAndFailures) {
  l10n::testing::reset();
  struct Case {
    std::uint64_t failed;
    bool retry;
  };
  for (const Case c : {Case{0, false}, Case{3, true}}) {
    SearchPageRun run(SearchPageAccount::PlanSearches, true);
    auto& on = run.status_on(Activity::Indexing);
    // 999 of 1,000 is cut to 99 percent, not rounded to 100; the total is also the photo count
    // expected in the catalogue row.
    on.indexed = 999;
    on.total = 1'000;
    run.snapshot().counts.by_state[static_cast<std::size_t>(PhotoState::Failed)] = c.failed;
    run.snapshot().counts.videos = 2;
    run.frame();
    EXPECT_TRUE(run.shows(l10n::unbroken(l10n::fmt::percent(99)))) << c.failed;
    EXPECT_EQ(run.value_of(search_page_msg(id::search_row_catalog)),
              search_page_msg(id::search_catalog_photos_videos, {{"n", 1'000}, {"videos", 2}}));
    // Looks for the words with 3 in both cases; with none failed they must be missing, and Retry
    // with them.
    EXPECT_EQ(run.shows(search_page_msg(id::search_failed, {{"n", 3}})), c.retry);
    if (!c.retry) {
      EXPECT_FALSE(run.shows(search_page_msg(id::search_retry)));
      continue;
    }
    EXPECT_EQ(run.click(search_page_msg(id::search_retry)), view::Actions{action::RetryFailedPhotos{}});
  }
}

TEST(SearchPage, OnWhileThePlanLapsed) {
  l10n::testing::reset();
  SearchPageRun run(SearchPageAccount::PlanLapsed, true);
  // Keeps the credits section on the page although nothing waits; with paid indexing off as well
  // it would be hidden, as in OnWithTheDefaultSnapshot.
  run.chat.state.search.settings.paid_indexing = true;
  run.frame();
  EXPECT_FALSE(run.shows(search_page_msg(id::search_pause)));
  EXPECT_TRUE(run.shows(view::prose(search_page_msg(id::search_lapsed))));
  EXPECT_FALSE(run.shows(search_page_msg(id::search_indexing)));
  EXPECT_FALSE(run.shows(search_page_msg(id::search_speed)));
  EXPECT_TRUE(run.shows(search_page_msg(id::search_credits)));  // the credits section still follows
  EXPECT_EQ(run.click(search_page_msg(id::search_subscribe)), view::Actions{action::OpenWebPage{"/pricing"}});
}

// A packs account without photo search, still paying for indexing and short
// of credits: the lapsed notice's "Buy credits" and the credits section's
// stand one above the other, and each takes its own click.
TEST(SearchPage, BothBuyCreditsButtonsOfALapsedPacksAccountTakeClicks) {
  l10n::testing::reset();
  const std::string buy = search_page_msg(id::search_buy_credits);
  SearchPageRun run(SearchPageAccount::PacksNeverBought, true);
  run.chat.state.search.settings.paid_indexing = true;
  // Ten photos wait, and a balance of 100 under the reserve of 200 is short, which is what brings
  // up the second button.
  run.status_on(Activity::FreeIndexUsed).first = 10;
  psearch::ServerView server;
  server.balance = 100;
  server.reserve = 200;
  server.price_per_photo = 17'000;
  run.snapshot().server = server;
  run.frame();
  // Copies, not pointers, because the frames drawn for the first click may replace the recorded
  // nodes.
  std::vector<gui::AccessNode> buttons;
  for (const auto& node : run.h.kit().access().last_frame())
    if (node.text == buy && node.kind == gui::AccessKind::Button) buttons.push_back(node);
  ASSERT_EQ(buttons.size(), 2U);
  // Both have the same name, so they are pressed by position. The one recorded later goes first;
  // clearing the actions before each keeps the two results apart.
  for (const auto& button : {buttons[1], buttons[0]}) {
    const float x = button.x + button.width / 2, y = button.y + button.height / 2;
    run.actions.clear();
    run.h.frame(kit::FrameInput({kit::PointerMove{x, y}}), run.draw());
    run.h.frame(kit::FrameInput({kit::PointerButton{0, true, x, y}}), run.draw());
    run.h.frame(kit::FrameInput({kit::PointerButton{0, false, x, y}}), run.draw());
    EXPECT_EQ(run.actions, view::Actions{action::OpenWebPage{"/account"}}) << "the button at " << button.y;
  }
}

TEST(SearchPage, IndexingWithCredits) {
  l10n::testing::reset();
  // Ten photos at 17,000 are 170,000 micro-credits, 0.255 cents; the price shown never drops below
  // 1¢.
  const std::string keep_priced = search_page_msg(id::search_keep_indexing_priced, {{"price", "1¢"}});
  const std::string stop = search_page_msg(id::search_stop_indexing_credits);
  const std::string buy = search_page_msg(id::search_buy_credits);
  const std::string get = search_page_msg(id::search_get_credits);
  struct Case {
    const char* name;
    SearchPageAccount account;
    Activity::Kind kind;
    bool paid;
    std::int64_t server_balance;
    std::vector<std::pair<std::string, view::Action>> buttons;
  };
  // 900,000,000 far exceeds the 200 kept and the 170,000 needed, so only the NoCredits activity
  // makes the second case short. A balance of 100 lies under the reserve and is short by itself.
  // The plan account gets neither the keep nor the stop button, only the one for getting credits.
  const std::vector<Case> cases = {
      {"packs, waiting photos covered", SearchPageAccount::PacksSearches, Activity::FreeIndexUsed, false, 900'000'000,
       {{keep_priced, action::SetPaidIndexing{true}}}},
      {"packs, out of credits", SearchPageAccount::PacksSearches, Activity::NoCredits, false, 900'000'000,
       {{keep_priced, action::SetPaidIndexing{true}}, {buy, action::OpenWebPage{"/account"}}}},
      {"packs, paid and short", SearchPageAccount::PacksSearches, Activity::FreeIndexUsed, true, 100,
       {{stop, action::SetPaidIndexing{false}}, {buy, action::OpenWebPage{"/account"}}}},
      {"plan, short", SearchPageAccount::PlanSearches, Activity::FreeIndexUsed, false, 100,
       {{get, action::OpenWebPage{"/account"}}}},
  };
  for (const auto& c : cases) {
    SearchPageRun run(c.account, true);
    run.chat.state.search.settings.paid_indexing = c.paid;
    // For the two activities used here the number of waiting photos is taken from `first`.
    run.status_on(c.kind).first = 10;
    psearch::ServerView server;
    server.balance = c.server_balance;
    server.reserve = 200;
    server.price_per_photo = 17'000;
    server.entitled = true;
    run.snapshot().server = server;
    run.frame();
    EXPECT_TRUE(run.shows(search_page_msg(id::search_credits))) << c.name;
    EXPECT_TRUE(run.shows(view::prose(psearch::waiting_words(10, 17'000)))) << c.name;
    for (const auto* button : {&keep_priced, &stop, &buy, &get}) {
      const bool wanted = std::ranges::any_of(c.buttons, [&](const auto& b) { return b.first == *button; });
      EXPECT_EQ(run.shows(*button), wanted) << c.name << ": " << *button;
    }
    // Clicked one after another on the same page: pushed actions are not applied, so the first
    // click leaves the second button where it was.
    for (const auto& [name, pushed] : c.buttons)
      EXPECT_EQ(run.click(name), view::Actions{pushed}) << c.name << ": " << name;
  }
}

TEST(SearchPage, PlanAccountKeepsIndexingWithASwitch) {
  l10n::testing::reset();
  SearchPageRun run(SearchPageAccount::PlanSearches, true);
  run.chat.state.search.settings.paid_indexing = true;
  run.frame();
  // The caption goes along with the row's name.
  EXPECT_EQ(run.value_of(search_page_msg(id::search_keep_indexing)), view::search::plan_caption(17'000));
  // The row's label and its switch share the name: value_of above reads the label, click_control
  // presses the switch. Paid indexing is on, so the click asks for off.
  EXPECT_EQ(run.click_control(search_page_msg(id::search_keep_indexing)),
            view::Actions{action::SetPaidIndexing{false}});
}
