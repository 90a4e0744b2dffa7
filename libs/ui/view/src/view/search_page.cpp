// Settings › Photo search: the enable page that says what search does and
// what it costs, and the page while search is on with what indexing is
// doing, the catalogue's figures, indexing with credits and the speed.
#include "parvel_ui/view/search_page.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <variant>

#include "parvel_ui/account/account.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/search/view.hpp"
#include "parvel_ui/search/words.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/state/billing.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/controls.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/text.hpp"
#include "tandel_core/lang/format.hpp"

namespace parvel_ui::view::search {

namespace {

namespace id = l10n::id;
using parvel_ui::search::CrashState;
using tandel_core::search::Activity;
using tandel_search::settings::Speed;
using tandel_search::store::PhotoState;
using S = tandel_core::search::SearchStatus;

constexpr gui::FontId search_body_font{gui::Family::Proportional, 13.0F};
constexpr gui::FontId search_small_font{gui::Family::Proportional, 11.0F};

// Without known credits this is false, so the page then shows its plan wording rather than that
// for packs.
bool search_packs(const state::ChatState& s) {
  return s.account.credits && s.account.credits->billing.word == tandel_protocol::Billing::Packs;
}

// Null when the account has no credits; otherwise it points into s and is good only as long as
// that state is unchanged.
const account::Credits* search_credits(const state::ChatState& s) {
  return s.account.credits ? &*s.account.credits : nullptr;
}

// The accent fills of a page's button row, for the row's scope.
struct SearchButtonRow {
  kit::PushColours colours{gui::Color::grey(94), gui::Color::grey(118), gui::Color::grey(82), gui::Color::grey(230)};
};

// A push button, 24 high; full width wraps its words inside the area, sized
// to its words it takes its place in a row's control area.
gui::Response search_push(gui::Ui& ui, const std::string& label, bool full_width) {
  // At full width the minimum and maximum are the same, so the button fills the line and long
  // words wrap. In a row the size is measured first, because the place must be claimed before
  // drawing.
  Push push{.label = label};
  if (full_width) {
    const float width = ui.available_width();
    push.wrap = true;
    push.max_width = width;
    push.min_size = {width, 24};
  } else {
    const PushSize size = measure(ui.kit().layouter(), push);
    controls::place(size.width, size.height);
  }
  return push.ui(ui);
}

// A switch inside its row: its own id scope, since it is named as the row is.
gui::Response search_switch(gui::Ui& ui, bool on, const std::string& label) {
  ImGui::PushID("switch");
  const auto response = controls::switch_(ui, on, label);
  ImGui::PopID();
  return response;
}

// label is finished text, while tip is a message id that is looked up here. A click is reported
// only while the surrounding ui is enabled.
bool search_button(gui::Ui& ui, const std::string& label, std::string_view tip, bool full_width) {
  const auto response = search_push(ui, label, full_width);
  kit::tip_when_hovered(ui, response, l10n::message(tip));
  return response.clicked && ui.enabled();
}

gui::Job search_wrapping(std::string_view text, gui::FontId font, gui::Color colour, float line, float width) {
  auto job = view::text(prose(text), font, colour);
  job.line_height = line;
  // The width is kept at 1 or more, since the area may have no room left and a wrap width of zero
  // or less would make no sense.
  job.wrap.max_width = std::max(1.0F, width);
  return job;
}

std::string search_integer(std::uint64_t n) {
  return l10n::unbroken(tandel_core::lang::format::integer(l10n::current()->language(), n));
}

// Photos in the catalogue as the snapshot last counted them.
std::uint64_t search_catalog_photos(const parvel_ui::search::Snapshot& snapshot) {
  // Both the running and the signed-out status carry a total. Any other status yields 0.
  if (const auto* on = std::get_if<S::On>(&snapshot.status.kind)) return on->total;
  if (const auto* out = std::get_if<S::NotSignedIn>(&snapshot.status.kind)) return out->total;
  return 0;
}

bool search_indexing(const parvel_ui::search::Snapshot& snapshot) {
  const auto* on = std::get_if<S::On>(&snapshot.status.kind);
  return on && on->activity.kind == Activity::Indexing;
}

// Only the words and the tip differ here; both kinds of account are sent to the account page. A
// plan that is still to be bought goes through subscribe_or_buy instead, which opens the pricing
// page.
void search_credits_button(gui::Ui& ui, bool packs, Actions& actions) {
  const bool clicked = packs ? search_button(ui, l10n::message(id::search_buy_credits), id::search_buy_credits_tip, true)
                             : search_button(ui, l10n::message(id::search_get_credits), id::search_get_credits_tip, true);
  if (clicked) actions.emplace_back(action::OpenWebPage{"/account"});
}

// Keep indexing, Stop indexing and the credits button, 8 apart.
void search_credit_buttons(gui::Ui& ui, const CreditFigures& f, bool paid, bool packs, Actions& actions) {
  bool first = true;
  // Adds space before every button but the first, so the group starts flush whichever buttons
  // appear. With paid indexing on and credits short, the order is Stop, 8 of space, then the
  // credits button.
  const auto gap = [&] {
    if (!first) kit::vertical_space(8);
    first = false;
  };
  // The price comes from the number of waiting photos, so this button needs that figure. It and
  // the Stop button exclude each other through paid.
  if (f.waiting && !paid) {
    gap();
    const std::string words =
        l10n::message(id::search_keep_indexing_priced, {{"price", waiting_price(*f.waiting, f.price_per_photo)}});
    if (search_button(ui, words, id::search_keep_indexing_priced_tip, true))
      actions.emplace_back(action::SetPaidIndexing{true});
  }
  if (paid) {
    gap();
    if (search_button(ui, l10n::message(id::search_stop_indexing_credits), id::search_stop_indexing_credits_tip, true))
      actions.emplace_back(action::SetPaidIndexing{false});
  }
  if (f.credits_short) {
    gap();
    search_credits_button(ui, packs, actions);
  }
}

// The words over the meter at the left, the percentage at the right end.
void search_progress(gui::Ui& ui, const Progress& p) {
  gui::Layouter& layouter = ui.kit().layouter();
  // The percentage is laid out before the words because its width decides how much room they have.
  const std::string percent = l10n::unbroken(l10n::fmt::percent(p.percent));
  const auto percent_job = view::text(percent, search_small_font, gui::Color::grey(154));
  const auto percent_galley = layouter.layout(percent_job);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = ui.available_width();
  // With a width of 300, a percentage 30 wide and a spacing of 8, the words get 254.
  const float room = width - percent_galley->width - 2 * ImGui::GetStyle().ItemSpacing.x;
  auto words = view::text(p.words, search_body_font, gui::Color::grey(230));
  words.line_height = 19;
  // A wrap width is set only when the words are too long for one line, so shorter words keep their
  // natural width.
  if (layouter.layout(words)->width > room) words.wrap.max_width = std::max(1.0F, room);
  const auto shown = ui.label(words);
  ImGui::SetCursorScreenPos(ImVec2(at.x + width - percent_galley->width, at.y));
  const auto pct = ui.label(percent_job);
  // The words may have wrapped to several lines, so the lower of the two bottoms decides where the
  // meter may follow.
  const float bottom = std::max(shown.y + shown.height, pct.y + pct.height);
  ImGui::SetCursorScreenPos(ImVec2(at.x, bottom));
  ImGui::Dummy(ImVec2(0, 0));
}

// Shows the explanation, then one of three actions. An account that needs a plan is offered the
// purchase, one with packs gets a start button carrying the cost, and one with a plan simply turns
// search on.
void search_enable(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  const bool needs_plan = s.search_needs_plan();
  const bool packs = search_packs(s);
  controls::paragraph(ui, l10n::message(id::search_enable_sentence));
  if (needs_plan) {
    kit::vertical_space(8);
    const std::string line = l10n::message(packs ? id::search_needs_purchase_line : id::search_needs_plan_line);
    ui.label(search_wrapping(line, search_body_font, gui::Color::grey(230), 19, ui.available_width()));
  }
  controls::section_rule(ui);
  const auto explain = [&](const std::string& label, const std::string& words) {
    // The row receives only a view of the caption, so the text needs a named string that outlives
    // the call.
    const std::string caption = prose(words);
    controls::row(ui, true, label, std::optional<std::string_view>(caption), true, [](gui::Ui&) {});
  };
  if (packs) {
    for (const auto& [label, words] : s.enable_rows_packs()) explain(label, words);
  } else {
    for (const auto& [label, words] : parvel_ui::search::enable_points()) explain(label, words);
  }
  kit::vertical_space(12);
  // Lives to the end of the function, so whichever button is drawn below takes the accent colours.
  SearchButtonRow style;
  if (needs_plan) {
    subscribe_or_buy(ui, packs, actions);
  } else if (packs) {
    // Until the cost is known there is no price to put on the button, so a disabled one with a
    // waiting tip stands in its place.
    if (const auto cost = s.enable_cost()) {
      if (search_button(ui, state::billing::button_words(*cost), id::search_start_indexing_tip, true))
        actions.emplace_back(action::StartIndexing{cost->paid_photos > 0});
    } else {
      gui::Response response;
      {
        // The inner braces end the disabled scope before the tooltip is drawn, which is also why
        // response is declared outside them.
        kit::Disabled off(ui);
        response = search_push(ui, l10n::message(id::search_start_indexing), true);
      }
      // A disabled button notices no pointer of its own.
      if (ImGui::IsMouseHoveringRect(ImVec2(response.x, response.y),
                                     ImVec2(response.x + response.width, response.y + response.height)))
        ui.tooltip(theme::tip(l10n::message(id::search_start_indexing_waits_tip)));
    }
  } else if (search_button(ui, l10n::message(id::search_turn_on), id::search_turn_on_tip, true)) {
    actions.emplace_back(action::TurnSearchOn{});
  }
}

}  // namespace

// Draws with whatever button colours are in force; both callers hold a SearchButtonRow around it
// to give it the accent fill.
void subscribe_or_buy(gui::Ui& ui, bool packs, Actions& actions) {
  if (packs) {
    if (search_button(ui, l10n::message(id::search_buy_credits), id::search_buy_credits_tip, true))
      actions.emplace_back(action::OpenWebPage{"/account"});
  } else if (search_button(ui, l10n::message(id::search_subscribe), id::search_subscribe_tip, true)) {
    actions.emplace_back(action::OpenWebPage{"/pricing"});
  }
}

namespace {

// Accounts with packs get a caption and separate buttons, all others a switch row for the same
// setting. Both forms queue SetPaidIndexing with the wanted new value.
void search_with_credits(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  const auto& view = s.search;
  const bool paid = view.settings.paid_indexing;
  const CreditFigures f = credit_figures(view.snapshot, search_credits(s));
  // With paid indexing on, the section stays even when nothing is waiting, so it can still be
  // turned off.
  if (!paid && !f.waiting) return;
  const bool packs = search_packs(s);
  controls::section_rule(ui);
  controls::section_title(ui, l10n::message(id::search_credits));
  if (f.waiting) {
    controls::paragraph(ui, parvel_ui::search::waiting_words(*f.waiting, f.price_per_photo));
    kit::vertical_space(4);
  }
  if (packs) {
    // Adds to the 4 left after the waiting paragraph: the caption sits 8 below that paragraph, or
    // 4 below the title when there is none.
    kit::vertical_space(4);
    ui.label(search_wrapping(packs_caption(f.price_per_photo, f.kept), search_small_font, gui::Color::grey(154), 15,
                             ui.available_width()));
    if (paid || f.waiting || f.credits_short) {
      kit::vertical_space(12);
      search_credit_buttons(ui, f, paid, packs, actions);
    }
    return;
  }
  const std::string title = l10n::message(id::search_keep_indexing);
  const std::string caption = plan_caption(f.price_per_photo);
  // The row passes on what the lambda returns, here whether the switch was clicked. The setting
  // itself is not touched; the new value is only queued as an action.
  const bool clicked = controls::row(ui, true, title, std::optional<std::string_view>(caption), true,
                                     [&](gui::Ui& u) { return search_switch(u, paid, title).clicked; });
  if (clicked) actions.emplace_back(action::SetPaidIndexing{!paid});
  if (f.credits_short) {
    kit::vertical_space(8);
    search_credits_button(ui, packs, actions);
  }
}

}  // namespace

void with_credits(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  // A scope of its own: its "Buy credits" may stand under the lapsed
  // notice's button of the same words.
  ImGui::PushID("credits");
  search_with_credits(ui, s, actions);
  ImGui::PopID();
}

// Runs from the switch through the catalogue's state and figures to credits, speed and battery. An
// account that needs a plan leaves early, with a purchase button in place of the last two.
void on(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  const auto& view = s.search;
  const auto& snapshot = view.snapshot;
  const bool needs_plan = s.search_needs_plan();
  const bool packs = search_packs(s);

  const std::string switch_title = l10n::message(id::search_switch);
  const std::string switch_caption = l10n::message(id::search_switch_caption);
  // page calls this only while search is enabled, so the switch is drawn as on and a click can
  // only mean turning it off.
  const bool off = controls::row(ui, true, switch_title, std::optional<std::string_view>(switch_caption), true,
                                 [&](gui::Ui& u) {
                                   const auto response = search_switch(u, true, switch_title);
                                   kit::tip_when_hovered(u, response, l10n::message(id::search_switch_tip));
                                   return response.clicked && u.enabled();
                                 });
  if (off) actions.emplace_back(action::TurnSearchOff{});

  controls::section_rule(ui);
  controls::section_title(ui, l10n::message(id::search_this_catalog));
  // Slow previews are mentioned only while indexing is really going on: running, not paused by the
  // user, and with indexing as the current activity. Otherwise the usual caption stays.
  const bool slow = snapshot.crash == CrashState::Running && snapshot.rendering_slowly && !view.paused_by_you &&
                    search_indexing(snapshot);
  const std::string caption = l10n::message(slow ? id::search_rendering_previews : id::search_runs_while);
  const std::string sentence = prose(view.sentence());
  // Without a plan the row only states the situation; there is no pause button and no caption.
  if (needs_plan) {
    controls::row(ui, true, sentence, std::nullopt, true, [](gui::Ui&) {});
  } else {
    const bool paused = view.paused_by_you;
    const bool clicked =
        controls::row(ui, true, sentence, std::optional<std::string_view>(caption), true, [&](gui::Ui& u) {
          return paused ? search_button(u, l10n::message(id::search_resume), id::search_resume_tip, false)
                        : search_button(u, l10n::message(id::search_pause), id::search_pause_tip, false);
        });
    // The action carries the state to change to, so a click on Resume sends false.
    if (clicked) actions.emplace_back(action::PauseSearch{!paused});
  }

  if (const auto progress = progress_of(snapshot)) {
    kit::vertical_space(8);
    search_progress(ui, *progress);
    kit::vertical_space(4);
    controls::meter(ui, progress->fraction);
  }

  const auto& counts = snapshot.counts;
  // Photos not yet sent, whether prepared or not: 40 new and 10 prepared give 50. Submitted photos
  // have their own row, and failed ones the notice further down. The time estimate is based on
  // this same number.
  const std::uint64_t to_send = counts.state(PhotoState::New) + counts.state(PhotoState::Prepared);
  std::vector<controls::ValueRow> rows;
  // While a scan is present the catalogue row is left out, so no total is shown beside an
  // unfinished count.
  if (!snapshot.scan) {
    const std::uint64_t photos = search_catalog_photos(snapshot);
    rows.push_back({l10n::message(id::search_row_catalog),
                    counts.videos > 0
                        ? l10n::message(id::search_catalog_photos_videos, {{"n", photos}, {"videos", counts.videos}})
                        : l10n::message(id::search_catalog_photos, {{"n", photos}}),
                    std::nullopt});
  }
  rows.push_back({l10n::message(id::search_row_to_send), search_integer(to_send), std::nullopt});
  rows.push_back(
      {l10n::message(id::search_row_being_described), search_integer(counts.state(PhotoState::Submitted)), std::nullopt});
  if (snapshot.crash == CrashState::Running && search_indexing(snapshot)) {
    if (const auto left = view.rate.estimate(to_send)) {
      // The cast drops fractions, so 90.9 seconds become 90. Negative estimates are raised to 0
      // before the change to an unsigned type, where -3 would turn into an enormous number.
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*left).count();
      rows.push_back({l10n::message(id::search_row_time_left),
                      parvel_ui::search::time_words(static_cast<std::uint64_t>(std::max<std::int64_t>(seconds, 0))),
                      std::nullopt});
    }
  }
  if (auto free = view.free_words()) rows.push_back({l10n::message(id::search_enable_included), *free, std::nullopt});
  kit::vertical_space(8);
  controls::value_rows(ui, rows);

  // The count is read once and used for the test, the title and the caption, so all three agree.
  // With no failures the row and its retry button are absent.
  if (const std::uint64_t failed = counts.state(PhotoState::Failed); failed > 0) {
    kit::vertical_space(8);
    const std::string title = l10n::message(id::search_failed, {{"n", failed}});
    const std::string failed_caption = l10n::message(id::search_failed_caption, {{"n", failed}});
    const bool retry =
        controls::row(ui, true, title, std::optional<std::string_view>(failed_caption), true, [&](gui::Ui& u) {
          return search_button(u, l10n::message(id::search_retry), id::search_retry_tip, false);
        });
    if (retry) actions.emplace_back(action::RetryFailedPhotos{});
  }

  if (needs_plan) {
    kit::vertical_space(12);
    controls::paragraph(ui, l10n::message(packs ? id::search_lapsed_packs : id::search_lapsed));
    kit::vertical_space(12);
    {
      // The scope ends the accent colours before with_credits, whose own buttons would otherwise
      // take them too.
      SearchButtonRow style;
      subscribe_or_buy(ui, packs, actions);
    }
    with_credits(ui, s, actions);
    // Speed and battery settings are left out while there is no plan to index with.
    return;
  }

  with_credits(ui, s, actions);
  controls::section_rule(ui);
  controls::section_title(ui, l10n::message(id::search_indexing));
  // A position in this table is converted directly to and from Speed, so the entries must stand in
  // the order of that enum's values. A new speed also needs the bounds of 2 and 3 below changed.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> speeds = {{
      {id::search_speed_gentle, id::search_speed_gentle_caption},
      {id::search_speed_normal, id::search_speed_normal_caption},
      {id::search_speed_fast, id::search_speed_fast_caption},
  }};
  std::vector<controls::Segment> segments;
  for (const auto& [label, tip] : speeds) segments.push_back({l10n::message(label), l10n::message(tip)});
  const auto speed = static_cast<std::size_t>(view.settings.speed);
  const std::string speed_title = l10n::message(id::search_speed);
  // A stored speed beyond the table takes the last caption: 5 becomes 2. Without the limit the
  // index would run past the three segments.
  const std::string& speed_caption = segments[std::min<std::size_t>(speed, 2)].tip;
  const auto chosen =
      controls::row(ui, true, speed_title, std::optional<std::string_view>(speed_caption), true,
                    [&](gui::Ui& u) { return controls::segmented_except(u, true, segments, speed, std::nullopt); });
  // Nothing is queued unless a segment was chosen, and the bound keeps a value outside the table
  // from being cast to Speed.
  if (chosen && *chosen < 3) actions.emplace_back(action::SetSearchSpeed{static_cast<Speed>(*chosen)});

  const bool battery = view.settings.pause_on_battery;
  const std::string battery_title = l10n::message(id::search_pause_on_battery);
  const std::string battery_caption = l10n::message(id::search_pause_on_battery_caption);
  const bool flip = controls::row(ui, true, battery_title, std::optional<std::string_view>(battery_caption), true,
                                  [&](gui::Ui& u) { return search_switch(u, battery, battery_title).clicked; });
  // The value read at the start of the frame is inverted; the switch changes its look only once
  // the state has taken up the action.
  if (flip) actions.emplace_back(action::SetPauseOnBattery{!battery});
}

// The stored setting alone decides between the two pages, so turning search on or off changes the
// page when a later frame sees the new setting.
void page(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  kit::vertical_space(8);
  if (s.search.settings.enabled) {
    on(ui, s, actions);
    return;
  }
  search_enable(ui, s, actions);
}

}  // namespace parvel_ui::view::search
