// The account record of GET "/v1/me", the word enumerations it carries, the
// out-of-credits details of a 402 answer, and the small rules over an account.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "tandel_protocol/client_info.hpp"

namespace tandel_base::json {
struct Error;
}

namespace tandel_protocol {

struct AutoReloadState {
  enum Word { Off, On, PausedLimit, NeedsAttention, Disputed, Other };
  Word word = Off;
  std::string other;  // the word as it came, for Other

  static AutoReloadState from_text(std::string_view text);
  bool operator==(const AutoReloadState&) const = default;
};

struct Billing {
  enum Word { Plans, Packs, Other };
  Word word = Plans;
  std::string other;

  static Billing from_text(std::string_view text);
  bool operator==(const Billing&) const = default;
};

struct MeDevice {
  std::string id;
  std::string name;
  Extra extra;
};

struct AutoReload {
  AutoReloadState state;
  std::int64_t threshold_micro_credits = 0;
  std::optional<std::uint32_t> reload_cents;
  std::optional<std::uint32_t> limit_cents;
  std::uint32_t reloads_this_month = 0;
  std::optional<std::uint32_t> reloaded_cents_this_month;
  std::uint32_t limit = 0;
  Extra extra;
};

struct MeResponse {
  std::string principal;
  std::optional<std::string> email;
  std::optional<MeDevice> device;
  std::optional<std::string> plan;
  std::optional<std::string> period_end;
  std::optional<Billing> billing_word;
  std::optional<std::int64_t> balance_micro_credits;
  std::optional<std::int64_t> gift_balance_micro_credits;
  std::optional<bool> photo_search;
  std::optional<std::int64_t> index_micro_credits_per_photo;
  std::optional<AutoReload> auto_reload;
  Extra extra;

  // Strict about the members the window needs, lenient about the rest.
  static std::expected<MeResponse, tandel_base::json::Error> from_text(std::string_view text);
  // An answer without "billing" counts as plans.
  Billing billing() const;
};

// "pro" → "Pro", "basic" → "Basic", anything else as it is.
std::string plan_name(std::string_view plan);

// With a plan: entitled unless its period end is a strict time at least three
// days before now; without one, a positive balance is needed.
bool photo_search_entitled_at(const std::optional<std::string>& plan, const std::optional<std::string>& period_end,
                              std::int64_t balance, std::int64_t now);
bool photo_search_entitled(const std::optional<std::string>& plan, const std::optional<std::string>& period_end,
                           std::int64_t balance);

// Whole Unix seconds of exactly "YYYY-MM-DDTHH:MM:SSZ"; nothing else is read.
std::optional<std::int64_t> unix_seconds(std::string_view text);

// Why credits ran out.
struct OutOfCredits {
  enum Word { NoAutoReload, PausedLimit, NeedsAttention, ReloadPending, Other };
  Word word = Other;
  std::string other;

  static OutOfCredits from_text(std::string_view text);
  bool operator==(const OutOfCredits&) const = default;
};

// The details of a 402 "insufficient_credits" answer.
struct InsufficientCredits {
  std::int64_t balance_micro_credits = 0;
  std::string top_up_url;
  std::optional<OutOfCredits> reason;
  Extra extra;

  InsufficientCredits clone() const { return *this; }
};

}  // namespace tandel_protocol
