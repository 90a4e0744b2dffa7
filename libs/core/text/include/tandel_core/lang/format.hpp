// Numbers, money and dates written the way each of the 16 languages writes them.
// For the photographer's eyes only: nothing formatted here is parsed back.
#pragma once

#include <cstdint>
#include <string>

#include "tandel_core/lang/language.hpp"
#include "tandel_reports/time.hpp"

namespace tandel_core::lang::format {

// Grouped by the language's thousands separator from its grouping threshold on
// (5 digits for Spanish and Polish, 4 for the others).
std::string integer(Language language, std::uint64_t n);
// `integer` of the magnitude, after U+2212 for a negative number.
std::string signed_integer(Language language, std::int64_t n);
// Exactly `places` fraction digits, correctly rounded from the binary value (a
// tie goes to the even digit); whole digits ungrouped; no sign on a value that
// rounds to zero.
std::string decimal(Language language, unsigned places, double x);
// `integer` with the language's percent suffix; n is already a percentage.
std::string percent(Language language, std::uint64_t n);
// An amount held in millionths of a dollar, as dollars and whole cents
// (truncated toward zero; anything above -0.01 shows unsigned).
std::string credits(Language language, std::int64_t micro);
// `decimal` inside the language's currency form ("$1.50", "1,50 USD").
std::string dollars(Language language, unsigned places, double x);
// Day, month and year in the language's layout; Thai counts Buddhist-era years.
std::string day(Language language, const tandel_reports::time::Civil& date);

}  // namespace tandel_core::lang::format
