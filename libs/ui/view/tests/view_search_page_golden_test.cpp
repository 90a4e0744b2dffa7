// What the Search page tells assistive technology, widget by widget, before
// and after search is turned on, against golden texts.
#include <gtest/gtest.h>

#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/search_page.hpp"
#include "view_kit_chat.hpp"
#include "view_search_page_dump.hpp"

namespace {

std::string search_golden_dump(bool on) {
  parvel_ui::l10n::testing::reset();
  view_chat::ChatFixture chat;
  chat.state.search.available = true;
  chat.state.search.settings.enabled = on;
  parvel_ui::view::kit::Headless h(400, 1000);
  parvel_ui::view::Actions actions;
  for (int i = 0; i < 3; ++i)
    h.frame([&](parvel_ui::gui::Ui& ui) { parvel_ui::view::search::page(ui, chat.state, actions); });
  return settings_dump::text_of(h.kit().access().last_frame());
}

}  // namespace

TEST(SearchPageGolden, Off) { settings_dump::check("search_off", search_golden_dump(false)); }

TEST(SearchPageGolden, On) { settings_dump::check("search_on", search_golden_dump(true)); }
