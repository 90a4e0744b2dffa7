// Money and credit figures as the window words them: amounts of cents,
// auto-reload's state, the out-of-credits sentences and the price of photo
// search for accounts that buy credit packs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tandel_core/billing.hpp"
#include "tandel_protocol/me.hpp"

namespace parvel_ui::state::billing {

using tandel_core::billing::IndexCost;
using tandel_core::billing::IndexOutcome;

// Price per photo when neither the server nor the account names one.
inline constexpr std::int64_t default_price_micro_credits = 17'000;
// The price sentence is for this many photos.
inline constexpr std::int64_t price_photos = 1'000;

// Cents as money in the active language: "$0", "26¢", "$1,235".
std::string money(std::int64_t cents);

// Whole credits of an amount of micro-credits, rounded, negatives as 0.
std::int64_t whole_credits(std::int64_t micro_credits);

// Cents of an amount of micro-credits, but never below one cent.
std::int64_t cents_at_least_one(std::int64_t micro_credits);

// An estimated photo count to three significant digits: 12,345 is 12,300.
std::uint64_t rounded_count(std::uint64_t count);

// Spent dollars as micro-credits at 100 credits a dollar; anything not a
// positive finite amount is 0.
std::int64_t spent_micro_credits(double dollars);

// Auto-reload's state ("On: $20 below 200 credits, …"), or none when it is off.
std::optional<std::string> auto_reload_on(const tandel_protocol::AutoReload& auto_reload);

// The first sentence of an out-of-credits note for the reason.
std::string out_of_credits_sentence(const std::optional<tandel_protocol::OutOfCredits>& reason,
                                    const tandel_protocol::AutoReload* auto_reload);

// "About 17 credits per 1,000 photos (about 26¢)."
std::string per_thousand_sentence(std::int64_t price_micro_credits);
// The value of the "This catalog" row.
std::string catalog_words(const IndexCost& cost);
// The value of the "Your credits" row.
std::string credits_line(const IndexCost& cost);
// The start button's caption.
std::string button_words(const IndexCost& cost);

}  // namespace parvel_ui::state::billing
