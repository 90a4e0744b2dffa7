// Settings the actions change, and the two "follow" steps that turn settings
// into what the chat state's views show: the language and the update switches.
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "parvel_ui/app.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/l10n/catalogue.hpp"
#include "parvel_ui/l10n/setting.hpp"
#include "parvel_ui/search.hpp"
#include "parvel_ui/updater/switches.hpp"

namespace parvel_ui::app {

namespace {

void follow_line(const std::string& line) { std::fputs(line.c_str(), stderr); }

// Never gives null: an unknown tag falls back to the first locale in the table, so the views can
// use the result without a check.
const l10n::Locale* follow_locale(std::string_view tag) {
  const auto* locale = l10n::Locale::find(tag);
  return locale != nullptr ? locale : &l10n::LOCALES[0];
}

}  // namespace

void App::store_language() {
  if (!support_dir) return;
  if (auto saved = language.setting.save(*support_dir); !saved)
    follow_line(fmt::format("parvel-window: could not save the language: {}\n", saved.error().text));
}

// Resolves the language twice: once as if the choice were "automatic", so the views can show what
// that would give, and once with the real choice, which is the one set. The return value is what
// l10n::set reports.
bool App::follow_language() {
  namespace ls = l10n::setting;
  const ls::Accept accept = [](const l10n::Locale& locale) { return ls::offered(locale); };
  const std::optional<std::string_view> now =
      language.now ? std::optional<std::string_view>(*language.now) : std::nullopt;
  const std::optional<std::string_view> remembered =
      language.setting.lightroom ? std::optional<std::string_view>(*language.setting.lightroom) : std::nullopt;
  auto& view = state.language;
  view.shown = follow_locale(ls::resolve("automatic", now, remembered, accept));
  view.choice = language.setting.choice;
  view.offered = ls::choices();
  return l10n::set(ls::resolve(language.setting.choice, now, remembered, accept));
}

// The state takes a copy first, because the settings are moved to the search thread at the end. A
// failed save is only logged; the views and the thread still get the new settings for this run.
void App::store_search(tandel_search::settings::SearchSettings settings) {
  state.search.settings = settings;
  if (support_dir) {
    if (auto saved = settings.store(*support_dir); !saved)
      follow_line(fmt::format("parvel-window: could not save the photo search settings: {}\n", saved.error().display()));
  }
  if (search) search->send(search::SearchCommand::Settings{std::move(settings)});
}

void App::set_updates(bool check, bool install, Instant now) {
  if (updates_forced == 0) return;
  // Works out which switch was touched, to mark it if the change fails: if check equals what is
  // shown, install was the one changed (1), otherwise check was (0). It must be read before
  // follow_switches replaces state.updates; 2 stands for no failure.
  const std::uint8_t mark = state.updates.check == check ? 1 : 0;
  bool applied_check = check;
  if (updates_forced == 1) {
    // While updates are forced on, the check value passed in is ignored and the existing choice is
    // written back, so the forcing does not overwrite it. With an updater the result is false only
    // if the channel is off and the stored check is false.
    const bool stored = switches && switches->check ? *switches->check : true;
    applied_check = !auto_update ? stored : !(auto_update->channel_off() && switches && switches->check == false);
  }
  const auto unix_now = unix_secs();
  if (!support_dir) {
    follow_line("parvel-window: no settings folder for the update switches\n");
    switch_failure = mark;
    follow_switches(unix_now);
    return;
  }
  std::expected<updater::switches::AppliedSwitches, tandel_base::IoError> applied =
      updater::switches::apply(applied_check, install, auto_update ? &auto_update->host().channel_store() : nullptr,
                               *support_dir);
  // Read again after success and failure alike, so the page shows what is actually stored and not
  // what was asked for.
  switches = updater::switches::load(*support_dir);
  if (!applied) {
    follow_line(fmt::format("parvel-window: could not change the update switches: {}\n", applied.error().text));
    switch_failure = mark;
  } else {
    follow_line(fmt::format("parvel-window: update switches: check {}, install {}\n", applied_check, install));
    switch_failure = 2;
    if (auto_update) {
      auto_update->read(now, unix_now);
      auto_update->start_check(now, "the update switches changed");
    }
  }
  follow_switches(unix_now);
}

void App::follow_switches(std::uint64_t unix_now) {
  updater::SelfUpdate shown;
  const bool stored_check = switches && switches->check ? *switches->check : true;
  if (!auto_update) {
    shown.check = stored_check;
    shown.install = false;
    shown.channel_on = false;
  } else {
    const bool channel_on = !auto_update->channel_off();
    // With the channel on, or no stored switches, all three values follow the channel. With it
    // off, a stored check of false shows the remembered install choice, or true if there is none.
    // A check that is true or unset takes the last branch: stored as check true and install true,
    // it shows check on and install off.
    if (!switches || channel_on) {
      shown.check = shown.install = shown.channel_on = channel_on;
    } else if (switches->check == false) {
      shown.check = false;
      shown.install = switches->install.value_or(true);
      shown.channel_on = false;
    } else {
      shown.check = true;
      shown.install = false;
      shown.channel_on = false;
    }
  }
  // A failure mark lasts only while the General page is open, so it is gone when the page is
  // opened again.
  if (state.settings_page != state::SettingsPage::General) switch_failure = 2;
  // Forcing changes only this effective value, used for the caption and the checker; shown.check
  // keeps the user's own setting.
  const bool effective_check = updates_forced == 0 ? false : updates_forced == 1 ? true : shown.check;
  shown.state = updater::install_caption_kind(updates_forced == 0, auto_update.get(), effective_check,
                                              unix_now);
  shown.forced = updates_forced;
  shown.failed = switch_failure;
  state.updates = shown;
  // Starts or stops the checker so that it matches the switch. Stopping also removes the latest
  // offer, so no banner stays up for a version that is no longer being checked.
  if (effective_check && !update_checker && start_update_checker) {
    update_checker = start_update_checker();
  } else if (!effective_check && update_checker) {
    update_checker.reset();
    state.update_offer.latest.reset();
  }
}

}  // namespace parvel_ui::app
