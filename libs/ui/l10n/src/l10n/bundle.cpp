// The resolver: formats patterns of a bundle with named arguments.
#include "parvel_ui/l10n/bundle.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

namespace parvel_ui::l10n {

namespace {

// Turns parsed patterns into text by walking their tree and appending to one output string. A
// bundle owns the parsed resources and indexes their messages and terms by id, with the first
// definition of an id kept. Each formatting call that needs more than plain text gets its own
// Resolver, which carries the arguments in scope, the error list and the limits on nesting and
// placeables. Its write methods call each other recursively, and choose picks a select's variant
// by exact number, plural category or word. A reference that cannot be resolved is reported and
// shown in braces, and the rest of the text is still written.
constexpr std::array<std::string_view, 6> category_names = {"zero", "one", "two", "few", "many", "other"};

// A keyword outside the six counts as "other", so the result is a valid index into category_names.
// Both lists must keep the same order, because the index found in one is used in the other.
std::uint8_t category_index(const icu::UnicodeString& s) {
  static const icu::UnicodeString names[] = {u"zero", u"one", u"two", u"few", u"many", u"other"};
  for (std::uint8_t i = 0; i < 6; ++i)
    if (s == names[i]) return i;
  return 5;
}

// Beyond this many placeables in one formatting the rest is dropped: bounds
// the work of a hostile text of references.
constexpr int max_placeables = 100;

}  // namespace

// to_chars writes no terminating zero, so the string ends at the pointer it returns.
std::string Verbatim::text() const {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

// The first match in items_ wins. The pointer leads into items_, so it is good only while this
// Args lives and is not changed.
const Value* Args::find(std::string_view name) const {
  for (const auto& [n, v] : items_)
    if (n == name) return &v;
  return nullptr;
}

// Filled once by for_language and then shared as const by the PluralRules handed out for that
// identifier.
struct PluralRules::Impl {
  std::unique_ptr<icu::PluralRules> rules;
  icu::Locale locale;
  std::array<std::uint8_t, 1001> small{};  // categories of 0 ... 1000
};

// Gives nullopt when ICU finds the locale bogus or cannot load its rules. Such a failure is not
// stored, so the next call tries again.
std::optional<PluralRules> PluralRules::for_language(std::string_view identifier) {
  // Loading ICU's rules and tabling the small numbers costs about a
  // millisecond: done once per identifier and process.
  static std::mutex lock;
  // The transparent comparator lets find take the string_view without building a string first.
  static std::map<std::string, std::shared_ptr<const Impl>, std::less<>> loaded;
  // Held during loading too: a second thread asking for the same identifier waits and then finds
  // the entry instead of loading it again.
  std::lock_guard guard(lock);
  auto it = loaded.find(identifier);
  if (it == loaded.end()) {
    auto impl = std::make_shared<Impl>();
    impl->locale = icu::Locale(std::string(identifier).c_str());
    if (impl->locale.isBogus()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    impl->rules.reset(icu::PluralRules::forLocale(impl->locale, status));
    if (U_FAILURE(status) || !impl->rules) return std::nullopt;
    // Index i holds the category of the number i, which is why the array has 1001 places.
    for (int i = 0; i <= 1000; ++i) impl->small[i] = category_index(impl->rules->select(static_cast<std::int32_t>(i)));
    it = loaded.emplace(std::string(identifier), std::move(impl)).first;
  }
  PluralRules out;
  out.impl_ = it->second;
  return out;
}

// Whole numbers from 0 to 1000 without visible decimals come from the table, so 3 reads small[3].
// Negative, larger and fractional values, and NaN, for which the comparisons are false, go to ICU.
std::string_view PluralRules::select(const Number& n) const {
  double v = n.value;
  if (n.fraction_digits == 0) {
    if (v >= 0 && v <= 1000 && v == std::floor(v)) return category_names[impl_->small[static_cast<int>(v)]];
    return category_names[category_index(impl_->rules->select(v))];
  }
  // Visible decimals change the category ("1.0" is not "one" in English).
  UErrorCode status = U_ZERO_ERROR;
  // ICU chooses by the digits it would show, so the number is formatted with at least its visible
  // decimals and the formatted result is passed to the rules.
  auto formatted = icu::number::NumberFormatter::withLocale(impl_->locale)
                       .precision(icu::number::Precision::minFraction(std::min(n.fraction_digits, 20)))
                       .formatDouble(v, status);
  if (U_FAILURE(status)) return "other";
  auto s = impl_->rules->select(formatted, status);
  if (U_FAILURE(status)) return "other";
  return category_names[category_index(s)];
}

// A language without plural rules ends the process here, so later code can use plurals_ without a
// check.
Bundle::Bundle(std::string_view identifier) : identifier_(identifier) {
  auto rules = PluralRules::for_language(identifier);
  if (!rules) {
    std::fputs("a valid language identifier\n", stderr);
    std::abort();
  }
  plurals_ = std::move(*rules);
}

// Moves the resource to the heap before indexing it, since the maps keep pointers to its entries.
// Handing the unique_ptr to resources_ afterwards leaves those addresses unchanged. For a repeated
// id, in this resource or an earlier one, the first definition stays and the later one is
// reported. Comments and junk are passed over.
std::vector<std::string> Bundle::add(syntax::Resource resource) {
  std::vector<std::string> problems;
  auto owned = std::make_unique<syntax::Resource>(std::move(resource));
  for (const auto& entry : owned->body) {
    if (const auto* m = std::get_if<syntax::Message>(&entry)) {
      if (!messages_.try_emplace(m->id, m).second)
        problems.push_back("Overriding { kind: \"message\", id: \"" + m->id + "\" }");
    } else if (const auto* t = std::get_if<syntax::Term>(&entry)) {
      if (!terms_.try_emplace(t->id, t).second)
        problems.push_back("Overriding { kind: \"term\", id: \"" + t->id + "\" }");
    }
  }
  resources_.push_back(std::move(owned));
  return problems;
}

// Null for an unknown id. A message that has attributes but no value is found as well, so callers
// must test its value.
const syntax::Message* Bundle::message(std::string_view id) const {
  auto it = messages_.find(id);
  return it == messages_.end() ? nullptr : it->second;
}

// The id comes without the leading "-", as the parser stores it.
const syntax::Term* Bundle::term(std::string_view id) const {
  auto it = terms_.find(id);
  return it == terms_.end() ? nullptr : it->second;
}

// Fixed notation without grouping, with the fewest digits that give the same double back. The
// largest doubles have 309 digits before the point, hence the big buffer.
std::string Bundle::plain(const Number& n) {
  if (std::isnan(n.value)) return "NaN";
  if (std::isinf(n.value)) return n.value < 0 ? "-inf" : "inf";
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, n.value, std::chars_format::fixed);
  std::string s(buf, r.ptr);
  // Pads with zeros and cuts nothing: 1.5 with three fraction digits becomes "1.500", 2 with two
  // becomes "2.00", and 1.25 with one stays "1.25".
  if (n.fraction_digits > 0) {
    auto dot = s.find('.');
    int have = dot == std::string::npos ? 0 : static_cast<int>(s.size() - dot - 1);
    if (dot == std::string::npos) s += '.';
    if (have < n.fraction_digits) s.append(static_cast<std::size_t>(std::min(n.fraction_digits, 100) - have), '0');
  }
  return s;
}

namespace {

// Keeps the count of written decimals beside the value, because plural choice and plain output
// depend on it: "1.50" gives 1.5 with two fraction digits.
Number number_of(const syntax::NumberLiteral& lit) {
  Number n;
  std::from_chars(lit.raw.data(), lit.raw.data() + lit.raw.size(), n.value);
  auto dot = lit.raw.find('.');
  if (dot != std::string::npos) n.fraction_digits = static_cast<int>(lit.raw.size() - dot - 1);
  return n;
}

}  // namespace

// One formatting call: the arguments in scope, the errors, the patterns being
// resolved (to catch cycles) and the placeable budget.
struct Resolver {
  const Bundle& bundle;
  // May be null, which makes every variable unknown. with_term_args points it at a term's own
  // arguments for a while.
  const Args* args;
  // May be null; errors are then dropped and the output is the same.
  std::vector<std::string>* errors;
  // Counts over the whole call and is not reset when a referenced pattern begins.
  int placeables = 0;
  // The patterns being resolved, outermost first, to catch cycles.
  std::array<const syntax::Pattern*, 32> travelled{};
  // Number of entries of travelled in use; those beyond it are stale.
  std::size_t depth = 0;

  // What an inline expression resolves to when a selection reads it.
  struct Resolved {
    // Stays none when a variable or a term's attribute is not found, and choose then takes the
    // default variant.
    enum Kind { none, text, number } kind = none;
    std::string s;
    Number n;
  };

  void error(std::string text) {
    if (errors) errors->push_back(std::move(text));
  }

  // A formatter may decline a number by returning nullopt, and the plain form is used instead.
  void write_number(const Number& n, std::string& out) {
    if (bundle.formatter_)
      if (auto s = bundle.formatter_(n)) {
        out += *s;
        return;
      }
    out += Bundle::plain(n);
  }

  // Patterns are compared by address and leave the list when done, so a message may use the same
  // term twice in a row; only a pattern met again inside itself is a cycle. Both early returns
  // come before the pattern is entered, so they must not lower depth.
  void write_pattern(const syntax::Pattern& p, std::string& out) {
    for (std::size_t i = 0; i < depth; ++i)
      if (travelled[i] == &p) {
        error("cyclic reference");
        out += "{???}";
        return;
      }
    if (depth == travelled.size()) {
      error("references nested too deeply");
      out += "{???}";
      return;
    }
    travelled[depth++] = &p;
    for (const auto& element : p.elements) {
      if (const auto* text = std::get_if<syntax::Text>(&element)) {
        out += text->value;
        continue;
      }
      // The 101st placeable ends this pattern. Patterns around it go on with their text but stop
      // at their own next placeable, because the count stays above the limit. Leaving by break
      // still reaches the decrement of depth.
      if (++placeables > max_placeables) {
        error("too many placeables");
        break;
      }
      write_expression(*std::get<syntax::Placeable>(element).expression, out);
    }
    --depth;
  }

  void write_expression(const syntax::Expression& e, std::string& out) {
    if (const auto* in = std::get_if<syntax::Inline>(&e.v)) return write_inline(*in, out);
    const auto& select = std::get<syntax::Select>(e.v);
    // The chosen variant is a pattern of its own, so it takes a place in travelled like a
    // referenced message.
    write_pattern(choose(select), out);
  }

  // For a number, exact keys go before categories: with variants [1] and [one], the value 1 takes
  // [1] wherever it stands. Text matches identifier keys only, so the text "1" does not match [1].
  // With no match the default is used, or the last variant if none is marked, so the list must not
  // be empty.
  const syntax::Pattern& choose(const syntax::Select& select) {
    Resolved r = resolve(select.selector);
    const syntax::Variant* fallback = nullptr;
    for (const auto& v : select.variants)
      if (v.is_default) fallback = &v;
    if (r.kind == Resolved::number) {
      for (const auto& v : select.variants)
        if (v.number && number_of(syntax::NumberLiteral{v.key}).value == r.n.value) return v.value;
      auto category = bundle.plurals_.select(r.n);
      for (const auto& v : select.variants)
        if (!v.number && v.key == category) return v.value;
    } else if (r.kind == Resolved::text) {
      for (const auto& v : select.variants)
        if (!v.number && v.key == r.s) return v.value;
    }
    return fallback ? fallback->value : select.variants.back().value;
  }

  // Keeps numbers as numbers so that choose can apply plural rules. Message references, function
  // calls, nested placeables and terms without an attribute are written out and compared as text.
  Resolved resolve(const syntax::Inline& in) {
    Resolved r;
    if (const auto* s = std::get_if<syntax::StringLiteral>(&in.v)) {
      r.kind = Resolved::text;
      r.s = s->value;
    } else if (const auto* n = std::get_if<syntax::NumberLiteral>(&in.v)) {
      r.kind = Resolved::number;
      r.n = number_of(*n);
    } else if (const auto* v = std::get_if<syntax::VariableReference>(&in.v)) {
      const Value* value = args ? args->find(v->id) : nullptr;
      if (!value) {
        error("unknown variable $" + v->id);
      } else if (const auto* num = value->number()) {
        r.kind = Resolved::number;
        r.n = *num;
      } else {
        r.kind = Resolved::text;
        r.s = *value->text();
      }
    } else if (const auto* t = std::get_if<syntax::TermReference>(&in.v); t && t->attribute) {
      // A term's attribute serves as a selector.
      const auto* term = bundle.term(t->id);
      const syntax::Pattern* p = nullptr;
      if (term)
        for (const auto& a : term->attributes)
          if (a.id == *t->attribute) p = &a.value;
      if (!p) {
        error("unknown term -" + t->id + "." + *t->attribute);
      } else {
        r.kind = Resolved::text;
        with_term_args(t, [&] { write_pattern(*p, r.s); });
      }
    } else {
      r.kind = Resolved::text;
      write_inline(in, r.s);
    }
    return r;
  }

  // A term sees only the named arguments written at its reference: the caller's variables are
  // hidden, and positional arguments are ignored. The local set lives on this stack frame, so args
  // must be put back before returning.
  template <class F>
  void with_term_args(const syntax::TermReference* t, F&& f) {
    Args local;
    if (t->arguments)
      for (const auto& named : t->arguments->named) {
        if (const auto* s = std::get_if<syntax::StringLiteral>(&named.value)) local.add(named.name, s->value);
        else local.add(named.name, number_of(std::get<syntax::NumberLiteral>(named.value)));
      }
    const Args* outer = args;
    args = &local;
    f();
    args = outer;
  }

  void write_inline(const syntax::Inline& in, std::string& out) {
    if (const auto* s = std::get_if<syntax::StringLiteral>(&in.v)) {
      out += s->value;
    } else if (const auto* n = std::get_if<syntax::NumberLiteral>(&in.v)) {
      write_number(number_of(*n), out);
    } else if (const auto* v = std::get_if<syntax::VariableReference>(&in.v)) {
      const Value* value = args ? args->find(v->id) : nullptr;
      if (!value) {
        error("unknown variable $" + v->id);
        out += "{$" + v->id + "}";
      } else if (const auto* num = value->number()) {
        write_number(*num, out);
      } else {
        // Argument text is appended as it is and never parsed, so braces in it have no effect.
        out += *value->text();
      }
    } else if (const auto* m = std::get_if<syntax::MessageReference>(&in.v)) {
      const auto* message = bundle.message(m->id);
      // Stays null for an unknown id, for a missing attribute and for a message without a value;
      // all three show as the name in braces.
      const syntax::Pattern* p = nullptr;
      if (message) {
        if (!m->attribute) {
          if (message->value) p = &*message->value;
        } else {
          for (const auto& a : message->attributes)
            if (a.id == *m->attribute) p = &a.value;
        }
      }
      std::string name = m->attribute ? m->id + "." + *m->attribute : m->id;
      if (!p) {
        error("unknown message " + name);
        out += "{" + name + "}";
      } else {
        write_pattern(*p, out);
      }
    } else if (const auto* t = std::get_if<syntax::TermReference>(&in.v)) {
      const auto* term = bundle.term(t->id);
      const syntax::Pattern* p = nullptr;
      if (term) {
        if (!t->attribute) {
          p = &term->value;
        } else {
          for (const auto& a : term->attributes)
            if (a.id == *t->attribute) p = &a.value;
        }
      }
      std::string name = "-" + (t->attribute ? t->id + "." + *t->attribute : t->id);
      if (!p) {
        error("unknown term " + name);
        out += "{" + name + "}";
      } else {
        with_term_args(t, [&] { write_pattern(*p, out); });
      }
    } else if (const auto* f = std::get_if<syntax::FunctionReference>(&in.v)) {
      // There are no functions to call, so each call is an error and its arguments are not
      // evaluated.
      error("unknown function " + f->id + "()");
      out += "{" + f->id + "()}";
    } else {
      write_expression(*std::get<syntax::Placeable>(in.v).expression, out);
    }
  }
};

// A pattern of a single text is returned directly; it can raise no error and needs no resolver.
std::string Bundle::format(const syntax::Pattern& pattern, const Args* args, std::vector<std::string>* errors) const {
  if (pattern.elements.size() == 1)
    if (const auto* text = std::get_if<syntax::Text>(&pattern.elements.front())) return text->value;
  Resolver r{*this, args, errors};
  std::string out;
  out.reserve(64);
  r.write_pattern(pattern, out);
  return out;
}

}  // namespace parvel_ui::l10n
