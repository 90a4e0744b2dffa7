// Catalogues, the active one and the lookup every window text goes through.
#include "parvel_ui/l10n/catalogue.hpp"

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>

#include <fmt/format.h>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/l10n/check.hpp"
#include "tandel_core/lang/format.hpp"

namespace parvel_ui::l10n {

namespace {

// Builds a catalogue of bundles for a locale and answers the window's text lookups from the active
// one. A lookup tries the locale's own bundle, then English, and at last returns the id itself.
// The active catalogue is a shared pointer behind a lock: readers take a copy, so a catalogue in
// use survives a language switch. Formatted text has its breakable special spaces replaced by
// no-break spaces before it is returned.
constexpr std::string_view hair_space = "\u200A";
constexpr std::string_view zero_width_space = "\u200B";

// The search goes on after the inserted text, so a replacement containing `from` is not replaced
// again. `from` must not be empty, since an empty string is found at every position.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// Matches the tag exactly and returns a pointer into the LOCALES table, or null when no row has
// it.
const Locale* Locale::find(std::string_view tag) {
  for (const auto& row : LOCALES)
    if (row.tag == tag) return &row;
  return nullptr;
}

namespace catalogue {

// Names the plural rules the bundle loads. Both Chinese scripts share "zh", and so one cached set
// of rules.
std::string_view identifier(Language language) {
  switch (language.id()) {
    case Language::ZhHans:
    case Language::ZhHant: return "zh";
    case Language::PtBr: return "pt";
    default: return language.tag();
  }
}

// Returns nullopt for fractions, infinities, NaN and magnitudes above 9e15, which the bundle then
// writes plainly. That limit lies just below 2^53, up to which a double holds every whole number
// exactly, so the cast to 64 bits loses nothing.
Bundle::NumberFormatter integers(Language language) {
  return [language](const Number& n) -> std::optional<std::string> {
    double v = n.value;
    if (!std::isfinite(v) || std::fabs(v) > 9e15 || v != std::floor(v)) return std::nullopt;
    return unbroken(tandel_core::lang::format::signed_integer(language, static_cast<std::int64_t>(v)));
  };
}

std::pair<Bundle, std::vector<std::string>> bundle(Language language, std::span<const std::string_view> sources) {
  Bundle b(identifier(language));
  b.set_formatter(integers(language));
  std::vector<std::string> problems;
  for (auto source : sources) {
    auto resource = syntax::parse(source);
    // Must come before add, which moves the resource away. Parse errors of a source are therefore
    // listed ahead of its repeated ids.
    for (const auto& e : resource.errors) problems.push_back(e.debug());
    for (auto& p : b.add(std::move(resource))) problems.push_back(std::move(p));
  }
  return {std::move(b), std::move(problems)};
}

// Nullopt means an unknown id or a message without a value. Errors while formatting are not
// collected: a missing variable still gives a text, with the name in braces, and so causes no
// fallback to English.
std::optional<std::string> format_in(const Bundle& bundle, std::string_view id, const Args* args) {
  const auto* m = bundle.message(id);
  if (!m || !m->value) return std::nullopt;
  return unbroken(bundle.format(*m->value, args));
}

}  // namespace catalogue

// Problems found while parsing are dropped here. English gets no fallback, since it would be
// itself.
std::shared_ptr<const Catalogue> Catalogue::build(const Locale& row, std::span<const std::string_view> english) {
  auto own = catalogue::bundle(row.language, row.sources).first;
  std::optional<Bundle> fallback;
  if (row.tag != "en") fallback = catalogue::bundle(Language::En, english).first;
  return std::make_shared<const Catalogue>(row, std::move(own), std::move(fallback));
}

std::shared_ptr<const Catalogue> Catalogue::for_locale(const Locale& row) { return build(row, LOCALES[0].sources); }

std::optional<std::string> Catalogue::get(std::string_view id, const Args* args) const {
  bool thai = language() == Language::Th;
  // Hair spaces of Thai text passed in are hidden from `unbroken` as
  // zero-width spaces and come back with the catalogue's own word marks.
  Args hidden;
  if (thai && args) {
    bool any = false;
    for (const auto& [name, value] : args->items())
      if (const auto* s = value.text(); s && s->find(hair_space) != std::string::npos) any = true;
    // Arguments are copied only when one of them holds a hair space; otherwise the caller's set is
    // used directly.
    if (any) {
      for (const auto& [name, value] : args->items()) {
        const auto* s = value.text();
        hidden.add(name, s ? Value(replace_all(*s, hair_space, zero_width_space)) : value);
      }
      // `hidden` is declared outside this block because both format_in calls below still read it
      // through args.
      args = &hidden;
    }
  }
  auto text = catalogue::format_in(bundle_, id, args);
  // English is formatted with its own plural rules and number format, from the same prepared
  // arguments.
  if (!text && english_) text = catalogue::format_in(*english_, id, args);
  if (text && thai && text->find(zero_width_space) != std::string::npos)
    *text = replace_all(std::move(*text), zero_width_space, hair_space);
  return text;
}

std::string Catalogue::format(std::string_view id, const Args* args) const {
  auto text = get(id, args);
  return text ? std::move(*text) : std::string(id);
}

// Works in place: each three-byte space becomes two bytes, so the write position never passes the
// read position. "5", U+202F and "%" take five bytes and end as four, with U+00A0 in the middle.
// Text without such a space is returned unchanged.
std::string unbroken(std::string text) {
  // U+2007, U+2009, U+200A, U+202F: E2 80 87/89/8A/AF; U+00A0: C2 A0.
  auto breaks = [&](std::size_t i) {
    if (i + 2 >= text.size() || static_cast<unsigned char>(text[i]) != 0xE2 ||
        static_cast<unsigned char>(text[i + 1]) != 0x80)
      return false;
    auto c = static_cast<unsigned char>(text[i + 2]);
    return c == 0x87 || c == 0x89 || c == 0x8A || c == 0xAF;
  };
  std::size_t first = text.find('\xE2');
  while (first != std::string::npos && !breaks(first)) first = text.find('\xE2', first + 1);
  if (first == std::string::npos) return text;
  // Everything before the first space is already in place, so reading and writing both start
  // there.
  std::size_t out = first;
  for (std::size_t i = first; i < text.size();) {
    if (breaks(i)) {
      text[out++] = '\xC2';
      text[out++] = '\xA0';
      i += 3;
    } else {
      text[out++] = text[i++];
    }
  }
  text.resize(out);
  return text;
}

namespace {

// A null catalogue stands for English, which is the state at the start and after testing::reset.
struct Active {
  std::shared_mutex lock;
  std::shared_ptr<const Catalogue> catalogue;
};

// Built on first use, so it also works when called during static initialisation.
Active& ACTIVE() {
  static Active active;
  return active;
}

// Null turns the argument check off.
std::atomic<testing::Complaint> complaint{nullptr};

// English's variables and those its comments name, per message id.
const std::map<std::string, std::set<std::string>, std::less<>>& passed_names() {
  // Parses English once, on the first checked lookup, and keeps the names for the rest of the
  // process.
  static const auto names = [] {
    std::map<std::string, std::set<std::string>, std::less<>> out;
    for (auto& [key, shape] : check::shapes(LOCALES[0].sources).first) {
      auto all = shape.reads;
      all.insert(shape.passes.begin(), shape.passes.end());
      out.emplace(key, std::move(all));
    }
    return out;
  }();
  return names;
}

// The names must match exactly: giving {$a} where English takes {$a, $b} complains, and so does
// one name too many. Ids English does not have are ignored.
void check_arguments(testing::Complaint complain, std::string_view id, const Args* args) {
  const auto& names = passed_names();
  auto it = names.find(id);
  if (it == names.end()) return;
  std::set<std::string> given;
  if (args)
    for (const auto& [name, value] : args->items()) given.emplace(name);
  if (given == it->second) return;
  auto list = [](const std::set<std::string>& s) {
    std::string out = "{";
    for (const auto& n : s) out += (out.size() > 1 ? ", $" : "$") + n;
    return out + "}";
  };
  complain(::fmt::format("\"{}\" was given {}, English's message takes {}", id, list(given), list(it->second)));
}

std::string lookup(std::string_view id, const Args* args) {
  if (auto complain = complaint.load(std::memory_order_relaxed)) check_arguments(complain, id, args);
  // The pointer returned by current() lives until this statement ends, so a switch in another
  // thread cannot free the catalogue during get.
  auto text = current()->get(id, args);
  return text ? std::move(*text) : std::string(id);
}

}  // namespace

std::shared_ptr<const Catalogue> english() {
  static const std::shared_ptr<const Catalogue> EN = Catalogue::for_locale(LOCALES[0]);
  return EN;
}

// Copies the pointer under a shared lock. English is fetched after the lock is released, since its
// first use parses the sources.
std::shared_ptr<const Catalogue> current() {
  auto& active = ACTIVE();
  {
    std::shared_lock lock(active.lock);
    if (active.catalogue) return active.catalogue;
  }
  return english();
}

std::string message(std::string_view id) { return lookup(id, nullptr); }
std::string message(std::string_view id, const Args& args) { return lookup(id, &args); }

// An unknown tag selects English. The result is false when the language is already active and
// nothing was changed.
bool set(std::string_view tag) {
  const Locale* row = Locale::find(tag);
  if (!row) row = &LOCALES[0];
  if (current()->locale().tag == row->tag) return false;
  // Parsing happens before the lock is taken, so lookups in other threads are not held up by it.
  auto next = row->tag == "en" ? english() : Catalogue::for_locale(*row);
  auto& active = ACTIVE();
  {
    std::unique_lock lock(active.lock);
    active.catalogue.swap(next);
  }
  return true;  // the one held before is released here, outside the lock
}

namespace fmt {
// Some languages put a space before the sign; unbroken keeps number and sign on one line.
std::string percent(std::uint64_t n) { return unbroken(tandel_core::lang::format::percent(current()->language(), n)); }
}  // namespace fmt

namespace testing {
void on_wrong_arguments(Complaint c) { complaint.store(c, std::memory_order_relaxed); }
void reset() {
  auto& active = ACTIVE();
  // Declared before the lock so that it is destroyed after it: the old catalogue is freed with the
  // lock already released.
  std::shared_ptr<const Catalogue> old;
  std::unique_lock lock(active.lock);
  old.swap(active.catalogue);
}
}  // namespace testing

}  // namespace parvel_ui::l10n
