// Per-language number, money and date forms over fixed tables.
#include "tandel_core/lang/format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace tandel_core::lang::format {
namespace {

constexpr std::string_view nbsp = "\u00A0";
constexpr std::string_view minus = "\u2212";

// The views point at string literals, so a row can be passed by reference without lifetime
// concerns.
struct Numbers {
  std::string_view thousands;
  std::size_t group_from;  // fewest digits that are grouped
  std::string_view point;
  std::string_view percent;  // what follows the number
  // One of the two is empty in every row; the other carries its own no-break space where the
  // language puts one between sign and number.
  std::string_view currency_before, currency_after;
};

const Numbers& numbers(Language language) {
  static constexpr Numbers en{",", 4, ".", "%", "$", ""};
  static constexpr Numbers de{".", 4, ",", "\u00A0%", "", "\u00A0$"};
  static constexpr Numbers es{".", 5, ",", "\u00A0%", "", "\u00A0US$"};
  static constexpr Numbers fr{"\u202F", 4, ",", "\u202F%", "", "\u00A0$US"};
  static constexpr Numbers it{".", 4, ",", "%", "", "\u00A0USD"};
  static constexpr Numbers nl{".", 4, ",", "%", "US$\u00A0", ""};
  static constexpr Numbers ru{"\u00A0", 4, ",", "\u00A0%", "", "\u00A0$"};
  static constexpr Numbers sv{"\u00A0", 4, ",", "\u00A0%", "", "\u00A0US$"};
  static constexpr Numbers nb{"\u00A0", 4, ",", "\u00A0%", "USD\u00A0", ""};
  static constexpr Numbers pl{"\u00A0", 5, ",", "%", "", "\u00A0USD"};
  static constexpr Numbers ja{",", 4, ".", "%", "$", ""};
  static constexpr Numbers asia{",", 4, ".", "%", "US$", ""};
  // There is no default label, so compilers can warn when a new language has no case; the return
  // after the switch covers an id outside the enum.
  switch (language.id()) {
    case Language::En: return en;
    case Language::De: return de;
    case Language::Es: return es;
    case Language::Fr: return fr;
    case Language::It: return it;
    case Language::Nl: return nl;
    // Brazilian Portuguese needs exactly the Dutch row: point for thousands, decimal comma, "US$"
    // and a no-break space in front.
    case Language::PtBr: return nl;
    case Language::Ru: return ru;
    case Language::Sv: return sv;
    case Language::Nb: return nb;
    case Language::Pl: return pl;
    case Language::Ja: return ja;
    case Language::ZhHans:
    case Language::ZhHant:
    case Language::Ko:
    case Language::Th: return asia;
  }
  return en;
}

using Months = std::array<std::string_view, 12>;

// Gives the month names, or null for the languages that write the month as a number. A caller must
// rule those out before dereferencing, as `day` does.
const Months* months(Language language) {
  static constexpr Months en{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static constexpr Months de{"Jan.", "Feb.", "März", "Apr.", "Mai", "Juni", "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."};
  static constexpr Months es{"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sept", "oct", "nov", "dic"};
  static constexpr Months fr{"janv.", "févr.", "mars", "avr.", "mai", "juin",
                             "juil.", "août", "sept.", "oct.", "nov.", "déc."};
  static constexpr Months it{"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
  static constexpr Months nl{"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"};
  static constexpr Months pt{"jan.", "fev.", "mar.", "abr.", "mai.", "jun.",
                             "jul.", "ago.", "set.", "out.", "nov.", "dez."};
  static constexpr Months ru{"янв.", "февр.", "мар.", "апр.", "мая", "июн.",
                             "июл.", "авг.", "сент.", "окт.", "нояб.", "дек."};
  static constexpr Months sv{"jan.", "feb.", "mars", "apr.", "maj", "juni",
                             "juli", "aug.", "sep.", "okt.", "nov.", "dec."};
  static constexpr Months nb{"jan.", "feb.", "mar.", "apr.", "mai", "jun.",
                             "jul.", "aug.", "sep.", "okt.", "nov.", "des."};
  static constexpr Months pl{"sty", "lut", "mar", "kwi", "maj", "cze", "lip", "sie", "wrz", "paź", "lis", "gru"};
  static constexpr Months th{"ม.ค.", "ก.พ.", "มี.ค.", "เม.ย.", "พ.ค.", "มิ.ย.",
                             "ก.ค.", "ส.ค.", "ก.ย.", "ต.ค.", "พ.ย.", "ธ.ค."};
  switch (language.id()) {
    case Language::En: return &en;
    case Language::De: return &de;
    case Language::Es: return &es;
    case Language::Fr: return &fr;
    case Language::It: return &it;
    case Language::Nl: return &nl;
    case Language::PtBr: return &pt;
    case Language::Ru: return &ru;
    case Language::Sv: return &sv;
    case Language::Nb: return &nb;
    case Language::Pl: return &pl;
    case Language::Th: return &th;
    case Language::Ja:
    case Language::ZhHans:
    case Language::ZhHant:
    case Language::Ko: return nullptr;  // month by number
  }
  return &en;
}

// The magnitude of a signed number, exact also for the smallest one.
std::uint64_t magnitude(std::int64_t n) {
  // Negates in unsigned arithmetic, because the smallest 64-bit value has no positive counterpart
  // and negating it as signed would overflow. For -5 the complement is 4, plus 1 is 5.
  return n < 0 ? ~static_cast<std::uint64_t>(n) + 1 : static_cast<std::uint64_t>(n);
}

// |x| in fixed notation with `places` fraction digits, correctly rounded.
std::string fixed(double x, unsigned places) {
  const double m = std::fabs(x);  // also drops the sign of -0.0
  // Past 1074 places every digit of a double is zero; the cap only stops absurd requests.
  const unsigned p = std::min(places, 1u << 16);
  // The largest double has 309 whole digits.
  std::string out(320 + static_cast<std::size_t>(p), '\0');
  // The buffer holds 309 whole digits, the point and `p` decimals, so a finite value fits.
  // `to_chars` ignores the locale and writes no terminator, hence the cut to the returned end; an
  // error would leave the text empty.
  const auto r = std::to_chars(out.data(), out.data() + out.size(), m, std::chars_format::fixed, static_cast<int>(p));
  out.resize(r.ec == std::errc() ? static_cast<std::size_t>(r.ptr - out.data()) : 0);
  return out;
}

}  // namespace

std::string integer(Language language, std::uint64_t n) {
  const std::string digits = fmt::format("{}", n);
  const Numbers& f = numbers(language);
  // Spanish with its threshold of 5 keeps 1234 as "1234" but writes 12345 as "12.345"; English
  // groups from "1,234" on.
  if (digits.size() < 4 || digits.size() < f.group_from) return digits;
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where the digits still to come are a multiple of three: 1234567 gets one
    // before the 2 (six left) and one before the 5 (three left). The test on `i` keeps 123456 from
    // starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += f.thousands;
    out += digits[i];
  }
  return out;
}

std::string signed_integer(Language language, std::int64_t n) {
  if (n < 0) return std::string(minus) + integer(language, magnitude(n));
  return integer(language, static_cast<std::uint64_t>(n));
}

// `fixed` returns the magnitude with an ASCII point; the sign and the language's own point are put
// in here.
std::string decimal(Language language, unsigned places, double x) {
  const std::string digits = fixed(x, places);
  const std::size_t point = digits.find('.');
  std::string out;
  // The sign is decided after rounding: -0.004 to two places has the digits "0.00" and stays
  // unsigned, while -0.006 gives "0.01" and gets the minus.
  if (x < 0 && digits.find_first_of("123456789") != std::string::npos) out += minus;
  out += std::string_view(digits).substr(0, point);
  // With zero places there is no point; the `substr` above then took the whole text and nothing is
  // added.
  if (point != std::string::npos) {
    out += numbers(language).point;
    out += std::string_view(digits).substr(point + 1);
  }
  return out;
}

std::string percent(Language language, std::uint64_t n) { return integer(language, n) + std::string(numbers(language).percent); }

// 10000 millionths make one cent. 1505000 gives 150 cents and so "1.50" in English; -9999 gives no
// whole cent and therefore no minus. The cents are padded to two digits, the dollars are not
// grouped, and no currency sign is added.
std::string credits(Language language, std::int64_t micro) {
  const bool negative = micro <= -10000;
  const std::uint64_t cents = magnitude(micro) / 10000;
  return fmt::format("{}{}{}{:02}", negative ? minus : "", cents / 100, numbers(language).point, cents % 100);
}

// 1.5 with two places is "1,50 $" in German and "USD 1,50" in Norwegian, with no-break spaces.
std::string dollars(Language language, unsigned places, double x) {
  const Numbers& f = numbers(language);
  return fmt::format("{}{}{}", f.currency_before, decimal(language, places, x), f.currency_after);
}

std::string day(Language language, const tandel_reports::time::Civil& date) {
  const Months* names = months(language);
  const unsigned m = date.month;
  // The languages without month names return here, so the table pointer is not null when a name is
  // looked up below.
  switch (language.id()) {
    case Language::Ja:
    case Language::ZhHans:
    case Language::ZhHant: return fmt::format("{}年{}月{}日", date.year, m, date.day);
    case Language::Ko: return fmt::format("{}년 {}월 {}일", date.year, m, date.day);
    default: break;
  }
  // A month outside the calendar is written as its number rather than read past the table.
  const std::string month = m >= 1 && m <= 12 ? std::string((*names)[m - 1]) : fmt::format("{}", m);
  // German and Norwegian put a point after the day ("5. März 2024"); languages not listed use
  // plain day, month and year.
  switch (language.id()) {
    case Language::De:
    case Language::Nb: return fmt::format("{}. {} {}", date.day, month, date.year);
    case Language::PtBr: return fmt::format("{} de {} de {}", date.day, month, date.year);
    // The no-break space keeps "г." on the same line as the year.
    case Language::Ru: return fmt::format("{} {} {}{}г.", date.day, month, date.year, nbsp);
    case Language::Th: {
      constexpr std::int64_t era = 543;
      // 2024 becomes 2567. The comparison comes before the addition, so a year near the 64-bit
      // limit is held at the maximum instead of overflowing.
      const std::int64_t year = date.year > INT64_MAX - era ? INT64_MAX : date.year + era;
      return fmt::format("{} {} {}", date.day, month, year);
    }
    default: return fmt::format("{} {} {}", date.day, month, date.year);
  }
}

}  // namespace tandel_core::lang::format
