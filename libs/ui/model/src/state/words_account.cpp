// The account's words: how long ago this computer signed in, credit figures,
// and the out-of-credits sentences of the chat and of Settings › Account.
#include <ctime>
#include <limits>

#include "parvel_ui/environment.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state/account_view.hpp"
#include "parvel_ui/state/billing.hpp"
#include "parvel_ui/state/wording.hpp"
#include "tandel_api_client/reports.hpp"
#include "tandel_api_client/settings.hpp"
#include "tandel_base/product.hpp"
#include "tandel_core/lang/format.hpp"

namespace parvel_ui::state {
namespace {

namespace id = l10n::id;
namespace format = tandel_core::lang::format;

// The local calendar day of a moment, formatted; none when the moment has no local date.
std::optional<std::string> account_local_day(std::int64_t seconds) {
  // Where time_t is narrower than 64 bits, the cast below would turn an out-of-range moment into a
  // wrong date.
  if (seconds < std::numeric_limits<std::time_t>::min() || seconds > std::numeric_limits<std::time_t>::max())
    return std::nullopt;
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return std::nullopt;
  // The C library counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 is
  // January 2024. The year is widened before the addition so that it can't overflow an int.
  const tandel_reports::time::Civil day{std::int64_t{local.tm_year} + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                        static_cast<unsigned>(local.tm_mday)};
  return l10n::unbroken(format::day(l10n::current()->language(), day));
}

}  // namespace

// Picks the largest fitting unit and rounds down: 59 seconds is "just now", 7,199 seconds is 1
// hour, and 86,400 seconds is 1 day. From 56 days on it names the date instead.
std::string signed_in_words(std::int64_t signed_in_at, std::int64_t now) {
  std::int64_t elapsed = 0;
  if (__builtin_sub_overflow(now, signed_in_at, &elapsed)) {
    // The difference doesn't fit in 64 bits, so it is pinned to the largest age, or to 0 when the
    // sign-in lies in the future.
    elapsed = now > signed_in_at ? std::numeric_limits<std::int64_t>::max() : 0;
  }
  // A clock set back since the sign-in reads as "just now".
  if (elapsed < 0) elapsed = 0;
  if (elapsed < 60) return l10n::message(id::account_signed_in_just_now);
  if (elapsed < 3'600) return l10n::message(id::account_signed_in_minutes, {{"n", elapsed / 60}});
  if (elapsed < 86'400) return l10n::message(id::account_signed_in_hours, {{"n", elapsed / 3'600}});
  // 4,838,400 seconds are 56 days. If the moment has no local date, the count of days below is
  // used after all.
  if (elapsed >= 4'838'400) {
    if (auto day = account_local_day(signed_in_at)) return l10n::message(id::account_signed_in_on, {{"day", *day}});
  }
  return l10n::message(id::account_signed_in_days, {{"n", elapsed / 86'400}});
}

std::string credits_figure(std::int64_t micro_credits) {
  return l10n::unbroken(format::credits(l10n::current()->language(), micro_credits));
}

std::string packs_words(const tandel_protocol::OutOfCredits& reason, const tandel_protocol::AutoReload* auto_reload,
                        std::string_view site, bool then_try_again) {
  std::string sentence = billing::out_of_credits_sentence(reason, auto_reload);
  // A reload already on its way needs no invitation to buy, so the sentence stands alone.
  if (reason.word == tandel_protocol::OutOfCredits::ReloadPending) return sentence;
  return l10n::message(then_try_again ? id::billing_buy_then_try : id::billing_buy,
                       {{"sentence", std::move(sentence)}, {"site", site}});
}

}  // namespace parvel_ui::state

// ---- The account view's words ----

namespace parvel_ui::state {
namespace {

using tandel_protocol::Billing;

bool account_packs(const Credits& c) { return c.billing.word == Billing::Packs; }

// Plans, or packs with a plan name: the plan rows and the plan tooltip apply.
bool account_plan_form(const Credits& c) { return !account_packs(c) || (c.plan && !c.plan->empty()); }

// Gives nothing when the period's end is absent, can't be read as a time, or has no local date;
// callers then leave the day out.
std::optional<std::string> account_period_day(const Credits& c) {
  if (!c.period_end) return std::nullopt;
  const auto seconds = tandel_api_client::settings::unix_seconds(*c.period_end);
  if (!seconds) return std::nullopt;
  return account_local_day(*seconds);
}

// The window has no account: anonymous, or signed in with nothing known about it.
bool account_none(const AccountView& a) {
  if (a.status.is<Account::Anonymous>()) return true;
  if (const auto* in = std::get_if<Account::SignedIn>(&a.status.kind))
    return !in->email && !in->device && !a.signed_in_at;
  return false;
}

// Pins values above the signed range to its maximum; a plain cast would make them negative.
std::int64_t account_secs(std::uint64_t secs) {
  return secs > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
             ? std::numeric_limits<std::int64_t>::max()
             : static_cast<std::int64_t>(secs);
}

// The keys must match those rows() passes to make(). An unknown key gives an empty view, and
// make() then shows the key itself.
std::string_view account_row_label(std::string_view key) {
  if (key == "Plan") return id::account_row_plan;
  if (key == "Email") return id::account_row_email;
  if (key == "Device") return id::account_row_device;
  if (key == "Credits") return id::account_row_credits;
  if (key == "Version") return id::account_row_version;
  if (key == "Signed in") return id::account_row_signed_in;
  if (key == "Month ends") return id::account_row_month_ends;
  if (key == "Auto-reload") return id::account_row_auto_reload;
  return {};
}

}  // namespace

AccountRow AccountRow::make(std::string_view key, std::string value) {
  const std::string_view label = account_row_label(key);
  // Keeps the untranslated key beside the translated label, so a row can be recognised in any
  // language.
  return AccountRow{label.empty() ? std::string(key) : l10n::message(label), std::move(value), std::string(key), false,
                    false};
}

// Offers the same cost in alternative wordings. A known balance comes first, with what was spent
// added if it is above zero; a window without an account gets dollars; other accounts get the
// credits spent. With no balance and nothing spent the list is empty.
std::vector<std::string> AccountView::cost_words(double spent) const {
  std::vector<std::string> forms;
  const std::int64_t spent_micro = billing::spent_micro_credits(spent);
  if (credits) {
    const std::string left = credits_figure(credits->balance_micro_credits);
    if (spent_micro > 0) {
      forms.push_back(
          l10n::message(id::credits_footer_spent_left, {{"spent", credits_figure(spent_micro)}, {"left", left}}));
    }
    forms.push_back(l10n::message(id::credits_footer_left, {{"left", left}}));
    forms.push_back(l10n::message(id::credits_footer_balance, {{"left", left}}));
  } else if (account_none(*this)) {
    // Tests the raw amount, not the micro-credits, because this wording shows dollars.
    if (spent > 0) {
      forms.push_back(l10n::message(
          id::credits_footer_dollars,
          {{"dollars", l10n::unbroken(format::dollars(l10n::current()->language(), 3, spent))}}));
    }
  } else if (spent_micro > 0) {
    const std::string figure = credits_figure(spent_micro);
    forms.push_back(l10n::message(id::credits_footer_spent, {{"spent", figure}}));
    forms.push_back(l10n::message(id::credits_footer_used, {{"spent", figure}}));
  }
  return forms;
}

// Says nothing about an estimated balance. The plan form takes precedence, so packs with a plan
// name describe the plan, and auto-reload is mentioned just for packs without one.
std::optional<std::string> AccountView::credits_tip() const {
  if (!credits || credits_estimated) return std::nullopt;
  const Credits& c = *credits;
  if (account_plan_form(c)) {
    const std::optional<std::string> day = account_period_day(c);
    const std::string_view site = environment::web_host();
    if (!c.plan) {
      if (day) return l10n::message(id::credits_tip_no_plan_until, {{"site", site}, {"day", *day}});
      return l10n::message(id::credits_tip_no_plan, {{"site", site}});
    }
    const std::string plan = tandel_protocol::plan_name(*c.plan);
    if (day) return l10n::message(id::credits_tip_plan_until, {{"plan", plan}, {"day", *day}});
    return l10n::message(id::credits_tip_plan, {{"plan", plan}});
  }
  if (c.auto_reload) {
    if (auto words = billing::auto_reload_on(*c.auto_reload))
      return l10n::message(id::credits_tip_auto_reload, {{"auto_reload", *words}});
  }
  return std::nullopt;
}

// Gives no rows unless signed in. Sign-in details come first, then credits, then the version.
// Flags are set through rows.back(), so each must directly follow the push of its own row.
std::vector<AccountRow> AccountView::rows(std::uint64_t now_secs) const {
  std::vector<AccountRow> rows;
  const auto* in = std::get_if<Account::SignedIn>(&status.kind);
  if (!in) return rows;
  if (in->email || in->device || signed_in_at) {
    if (in->email) {
      rows.push_back(AccountRow::make("Email", *in->email));
      rows.back().literal = true;
    }
    if (in->device) rows.push_back(AccountRow::make("Device", *in->device));
    if (signed_in_at) {
      rows.push_back(
          AccountRow::make("Signed in", signed_in_words(account_secs(*signed_in_at), account_secs(now_secs))));
    }
  } else {
    // Stands in when email, device and sign-in time are all unknown.
    rows.push_back(AccountRow::make("Signed in", l10n::message(id::account_shared_token)));
  }
  if (credits) {
    const Credits& c = *credits;
    // An estimate hides the plan row but still shows the balance below.
    if (account_plan_form(c) && !credits_estimated) {
      rows.push_back(AccountRow::make(
          "Plan", c.plan ? tandel_protocol::plan_name(*c.plan) : l10n::message(id::account_plan_none)));
    }
    rows.push_back(AccountRow::make(
        "Credits", l10n::message(id::account_credits_left, {{"credits", credits_figure(c.balance_micro_credits)}})));
    // Marks zero and negative balances; a single micro-credit left is enough to avoid it.
    rows.back().alert = c.balance_micro_credits < 1;
    // Packs with a plan name meet both this test and the plan form, so they can show Auto-reload
    // and Month ends together.
    if (account_packs(c) && c.auto_reload) {
      rows.push_back(AccountRow::make(
          "Auto-reload", billing::auto_reload_on(*c.auto_reload).value_or(l10n::message(id::billing_auto_reload_off))));
    }
    if (account_plan_form(c)) {
      if (auto day = account_period_day(c)) rows.push_back(AccountRow::make("Month ends", std::move(*day)));
    }
  }
  rows.push_back(AccountRow::make("Version", std::string(tandel_base::product::version)));
  rows.back().literal = true;
  return rows;
}

// Words the refusal from the best source at hand: the server's reason first, then what is known of
// the account. Packs without a stated reason are worded as having no auto-reload. credits may be
// null.
std::string out_of_credits(const tandel_protocol::InsufficientCredits& details, const account::Credits* credits) {
  std::string site;
  if (details.top_up_url.find("://") != std::string::npos) {
    // The address comes from the server; a user name before the host is never shown.
    std::string_view host = tandel_api_client::web_host(details.top_up_url);
    if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) {
      host.remove_prefix(at + 1);
      if (host.starts_with("www.")) host.remove_prefix(4);
    }
    site = std::string(host);
  }
  // Covers both a link without "://" and one whose host came out empty.
  if (site.empty()) site = std::string(environment::web_host());
  const tandel_protocol::AutoReload* reload = credits && credits->auto_reload ? &*credits->auto_reload : nullptr;
  if (details.reason) return packs_words(*details.reason, reload, site, true);
  if (credits && account_packs(*credits)) {
    return packs_words(tandel_protocol::OutOfCredits{tandel_protocol::OutOfCredits::NoAutoReload, {}}, reload, site,
                       true);
  }
  // Tells the message apart by three cases: credits not known, a plan, or known credits without a
  // plan.
  const char* plan = !credits ? "unknown" : credits->plan ? "plan" : "none";
  return l10n::message(id::billing_plans_chat, {{"site", site}, {"plan", plan}});
}

// The settings counterpart of out_of_credits(). It has no refusal to go by, so for packs it
// derives the reason from the auto-reload state, and it leaves out the call to try again.
std::string AccountView::out_of_credits_note() const {
  const std::string_view site = environment::web_host();
  if (!credits || credits_estimated)
    return l10n::message(id::billing_plans_note, {{"site", site}, {"plan", "unknown"}});
  const Credits& c = *credits;
  if (account_packs(c)) {
    using R = tandel_protocol::OutOfCredits;
    using S = tandel_protocol::AutoReloadState;
    if (!c.auto_reload) return packs_words(R{R::NoAutoReload, {}}, nullptr, site, false);
    const tandel_protocol::AutoReload& r = *c.auto_reload;
    R::Word reason = R::NoAutoReload;
    switch (r.state.word) {
      // With auto-reload on, 3 reloads against a limit of 3 means paused, while 2 of 3 means one
      // is pending, and packs_words() then adds no invitation to buy.
      case S::On: reason = r.reloads_this_month >= r.limit ? R::PausedLimit : R::ReloadPending; break;
      case S::PausedLimit: reason = R::PausedLimit; break;
      case S::NeedsAttention: reason = R::NeedsAttention; break;
      // These keep the starting value, NoAutoReload.
      case S::Off:
      case S::Disputed:
      case S::Other: break;
    }
    return packs_words(R{reason, {}}, &r, site, false);
  }
  return l10n::message(id::billing_plans_note, {{"site", site}, {"plan", c.plan ? "plan" : "none"}});
}

}  // namespace parvel_ui::state
