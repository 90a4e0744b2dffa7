// Reading the account record and the rules over an account.
#include "tandel_protocol/me.hpp"

#include <chrono>

#include "extra.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_reports/time.hpp"

namespace tandel_protocol {

namespace json = tandel_base::json;

namespace {

using detail::others;

// A missing or mistyped member ends the read through TANDEL_TRY, so a caller gets either a whole
// device or the error. The names given to others are the ones read just above and have to stay in
// step with them.
std::expected<MeDevice, json::Error> read_device(const json::Value& value) {
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct MeDevice"));
  MeDevice d;
  d.id = TANDEL_TRY(obj.required<std::string>("id"));
  d.name = TANDEL_TRY(obj.required<std::string>("name"));
  d.extra = others(value, {"id", "name"});
  return d;
}

// The state, the threshold, the month's reload count and limit are required, while the three
// amounts in cents may be left out. One bad member fails the whole record, and with it the
// MeResponse that holds it.
std::expected<AutoReload, json::Error> read_auto_reload(const json::Value& value) {
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct AutoReload"));
  AutoReload r;
  // The state has to be a string, but its wording cannot fail the read, since from_text maps a
  // word it does not know to Other.
  r.state = AutoReloadState::from_text(TANDEL_TRY(obj.required<std::string>("state")));
  r.threshold_micro_credits = TANDEL_TRY(obj.required<std::int64_t>("threshold_micro_credits"));
  r.reload_cents = TANDEL_TRY(obj.optional<std::uint32_t>("reload_cents"));
  r.limit_cents = TANDEL_TRY(obj.optional<std::uint32_t>("limit_cents"));
  r.reloads_this_month = TANDEL_TRY(obj.required<std::uint32_t>("reloads_this_month"));
  r.reloaded_cents_this_month = TANDEL_TRY(obj.optional<std::uint32_t>("reloaded_cents_this_month"));
  r.limit = TANDEL_TRY(obj.required<std::uint32_t>("limit"));
  r.extra = others(value, {"state", "threshold_micro_credits", "reload_cents", "limit_cents", "reloads_this_month",
                           "reloaded_cents_this_month", "limit"});
  return r;
}

}  // namespace

// The match is exact and case-sensitive. A word outside the list is kept as it came: "Off" gives
// Other with the text "Off", while "off" gives Off with an empty text.
AutoReloadState AutoReloadState::from_text(std::string_view text) {
  if (text == "off") return {Off, {}};
  if (text == "on") return {On, {}};
  if (text == "paused_limit") return {PausedLimit, {}};
  if (text == "needs_attention") return {NeedsAttention, {}};
  if (text == "disputed") return {Disputed, {}};
  return {Other, std::string(text)};
}

Billing Billing::from_text(std::string_view text) {
  if (text == "plans") return {Plans, {}};
  if (text == "packs") return {Packs, {}};
  return {Other, std::string(text)};
}

// Follows the same rule as the two readers above: the text is filled only for Other, so a newer
// word from the server is carried along and not turned into an error.
OutOfCredits OutOfCredits::from_text(std::string_view text) {
  if (text == "no_auto_reload") return {NoAutoReload, {}};
  if (text == "paused_limit") return {PausedLimit, {}};
  if (text == "needs_attention") return {NeedsAttention, {}};
  if (text == "reload_pending") return {ReloadPending, {}};
  return {Other, std::string(text)};
}

// Text that is not JSON, or JSON that is not an object, fails before a member is read. Of the
// top-level members only principal is required.
std::expected<MeResponse, json::Error> MeResponse::from_text(std::string_view text) {
  const json::Value value = TANDEL_TRY(json::parse(text));
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct MeResponse"));
  MeResponse me;
  me.principal = TANDEL_TRY(obj.required<std::string>("principal"));
  me.email = TANDEL_TRY(obj.optional<std::string>("email"));
  // An absent device and a null one both leave me.device unset. A device that is there but
  // malformed fails the whole answer.
  if (const json::Value* d = obj.find("device"); d != nullptr && !d->is_null()) me.device = TANDEL_TRY(read_device(*d));
  me.plan = TANDEL_TRY(obj.optional<std::string>("plan"));
  me.period_end = TANDEL_TRY(obj.optional<std::string>("period_end"));
  // billing_word stays empty when the server sent no word, which keeps that case apart from a word
  // that was sent but is not known.
  if (auto b = TANDEL_TRY(obj.optional<std::string>("billing"))) me.billing_word = Billing::from_text(*b);
  me.balance_micro_credits = TANDEL_TRY(obj.optional<std::int64_t>("balance_micro_credits"));
  me.gift_balance_micro_credits = TANDEL_TRY(obj.optional<std::int64_t>("gift_balance_micro_credits"));
  me.photo_search = TANDEL_TRY(obj.optional<bool>("photo_search"));
  me.index_micro_credits_per_photo = TANDEL_TRY(obj.optional<std::int64_t>("index_micro_credits_per_photo"));
  if (const json::Value* a = obj.find("auto_reload"); a != nullptr && !a->is_null())
    me.auto_reload = TANDEL_TRY(read_auto_reload(*a));
  // This list has to name each member read above, the nested ones included, so a new member needs
  // an entry here as well.
  me.extra = others(value, {"principal", "email", "device", "plan", "period_end", "billing", "balance_micro_credits",
                            "gift_balance_micro_credits", "photo_search", "index_micro_credits_per_photo",
                            "auto_reload"});
  return me;
}

// An answer without a billing word gives a default-built Billing, so callers need not handle the
// missing case.
Billing MeResponse::billing() const { return billing_word.value_or(Billing{}); }

// A plan without a display name here is shown by its own word, and an empty plan gives an empty
// string.
std::string plan_name(std::string_view plan) {
  if (plan == "pro") return "Pro";
  if (plan == "basic") return "Basic";
  return std::string(plan);
}

// A period that ended is still honoured for three days, while a renewal goes through.
constexpr std::int64_t grace_seconds = 259200;

// A plan that is set and not empty decides alone, and the balance counts only without one. The
// time is a parameter, so the rule can be worked out for a chosen moment.
bool photo_search_entitled_at(const std::optional<std::string>& plan, const std::optional<std::string>& period_end,
                              std::int64_t balance, std::int64_t now) {
  if (plan && !plan->empty()) {
    if (!period_end) return true;
    const auto end = unix_seconds(*period_end);
    // An end that unix_seconds cannot read is handled like a missing one, and the plan counts as
    // running.
    if (!end) return true;
    // The last second of grace is exclusive: with an end of 1000000, a now of 1259199 is still
    // entitled and 1259200 is not.
    return !(now - *end >= grace_seconds);
  }
  return balance > 0;
}

bool photo_search_entitled(const std::optional<std::string>& plan, const std::optional<std::string>& period_end,
                           std::int64_t balance) {
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  // A clock set before 1970 gives a negative count, which is raised to 0.
  return photo_search_entitled_at(plan, period_end, balance, now < 0 ? 0 : now);
}

std::optional<std::int64_t> unix_seconds(std::string_view t) {
  // The length is tested first, so the fixed positions after it are in range. Only the form
  // 2024-01-31T00:00:00Z passes, without fractions of a second or a numeric offset.
  if (t.size() != 20 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':' || t[19] != 'Z')
    return std::nullopt;
  // Signs and spaces are refused because each character must be a digit. The longest field has
  // four digits, so n cannot overflow.
  const auto number = [&](std::size_t at, std::size_t len) -> std::optional<std::int64_t> {
    std::int64_t n = 0;
    for (std::size_t i = at; i < at + len; ++i) {
      if (t[i] < '0' || t[i] > '9') return std::nullopt;
      n = n * 10 + (t[i] - '0');
    }
    return n;
  };
  const auto year = number(0, 4), month = number(5, 2), day = number(8, 2), hour = number(11, 2),
             minute = number(14, 2), second = number(17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // A second of 60 is let through for leap seconds, and 23:59:60 gives the same number as midnight
  // of the next day.
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 60)
    return std::nullopt;
  // Day 31 of a shorter month counts on into the next one.
  const std::int64_t days =
      tandel_reports::time::days_from_civil({*year, static_cast<unsigned>(*month), 1}) + (*day - 1);
  // For example, 1970-01-02T00:00:01Z is one day and one second, 86401. 2023-02-31 starts from 1
  // February and adds 30 days, which lands on 3 March.
  return days * 86400 + *hour * 3600 + *minute * 60 + *second;
}

}  // namespace tandel_protocol
