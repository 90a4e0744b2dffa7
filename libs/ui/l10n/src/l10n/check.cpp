// The translation check.
#include "parvel_ui/l10n/check.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "parvel_ui/l10n/bundle.hpp"
#include "parvel_ui/l10n/catalogue.hpp"

namespace parvel_ui::l10n::check {

namespace {

// Reduces each message and term to a Shape, the names and variants it uses, and compares a
// translation's shapes with English's. The parsed tree is walked by functions that call each other
// and add to one Shape. Parse errors, repeated ids and breakable spaces are collected first, then
// differences from English, then calls and references that cannot work. The plural forms a
// language needs are found by asking its rules about real numbers. An empty list of problems makes
// a locale complete, and that answer is computed once and kept.
constexpr std::string_view category_names[] = {"zero", "one", "two", "few", "many", "other"};

bool is_category(const std::string& key) {
  return std::find(std::begin(category_names), std::end(category_names), key) != std::end(category_names);
}

// The set is sorted, so the same names give the same sentence on each run: a and b in square
// brackets read ["a", "b"].
std::string quoted(const std::set<std::string>& names, char open, char close) {
  std::string out(1, open);
  for (const auto& n : names) {
    if (out.size() > 1) out += ", ";
    out += "\"" + n + "\"";
  }
  return out + close;
}
std::string list(const std::set<std::string>& names) { return quoted(names, '[', ']'); }
std::string set_of(const std::set<std::string>& names) { return quoted(names, '{', '}'); }

// Plain text uses nothing, so only placeables are followed. Nested patterns come back here through
// walk_expression.
void walk_pattern(const syntax::Pattern& p, Shape& shape) {
  for (const auto& el : p.elements)
    if (const auto* place = std::get_if<syntax::Placeable>(&el)) walk_expression(*place->expression, shape);
}

void walk_arguments(const syntax::CallArguments& args, Shape& shape) {
  for (const auto& a : args.positional) walk_inline(a, shape);
  // Named arguments are literals: nothing to record.
}

// Counts the lines begun before the offset. In "ab\ncd", offset 4 gives 2, but offset 3, the very
// start of the second line, gives 1; hence "near line" in the message.
std::size_t line_of(std::string_view text, std::size_t offset) {
  auto prefix = text.substr(0, std::min(offset, text.size()));
  auto lines = static_cast<std::size_t>(std::count(prefix.begin(), prefix.end(), '\n'));
  if (!prefix.empty() && prefix.back() != '\n') ++lines;
  return lines;
}

std::string trim(std::string_view s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

// What is in `a` but not in `b`, in sorted order.
template <class Container, class Other>
std::set<std::string> minus(const Container& a, const Other& b) {
  std::set<std::string> out;
  for (const auto& x : a)
    if (!b.count(x)) out.insert(x);
  return out;
}

// Takes English as finished shapes so that completeness can parse it once for every locale. The
// list starts with what shapes found wrong in the translation itself.
std::vector<std::string> compare(Language language, std::span<const std::string_view> translation,
                                 const Shapes& english) {
  auto result = shapes(translation);
  auto& theirs = result.first;
  auto& problems = result.second;
  for (auto& p : breakable_spaces(translation)) problems.push_back(std::move(p));
  auto cats = categories(language);

  // Checks both directions: forms the language does not have, and needed forms that are absent.
  // Only identifier keys are in `keys`, so a variant [1] does not stand in for [one].
  auto plural = [&](const std::string& key, const std::set<std::string>& keys) {
    auto extra = minus(keys, cats.allowed);
    if (!extra.empty())
      problems.push_back(::fmt::format("{}: no plural form {} in {}", key, list(extra), language.english_name()));
    auto missing = minus(cats.needed, keys);
    if (!missing.empty()) problems.push_back(::fmt::format("{}: plural forms {} missing", key, list(missing)));
  };

  for (const auto& [key, e] : english) {
    // Terms are a translation's own affair: it may lack English's or define others.
    if (key.starts_with("-")) continue;
    auto it = theirs.find(key);
    if (it == theirs.end()) {
      problems.push_back(key + ": missing");
      continue;
    }
    const Shape& t = it->second;
    std::set<std::string> extra;
    // A translation may use a variable that only English's comment names, because the window
    // passes it too. Leaving out a variable English reads is not reported.
    for (const auto& name : t.reads)
      if (!e.reads.count(name) && !e.passes.count(name)) extra.insert(name);
    if (!extra.empty()) {
      auto passed = e.reads;
      passed.insert(e.passes.begin(), e.passes.end());
      problems.push_back(::fmt::format("{}: reads {}, which the window does not pass (it passes {})", key, list(extra),
                                       set_of(passed)));
    }
    if (t.attributes != e.attributes)
      problems.push_back(
          ::fmt::format("{}: attributes {}, English has {}", key, set_of(t.attributes), set_of(e.attributes)));
    for (const auto& s : t.selects) {
      if (!s.variable) continue;
      // Holds pointers into English's selects, which stay valid because `english` is not changed
      // here.
      std::vector<const Select*> same;
      for (const auto& es : e.selects)
        if (es.variable == s.variable) same.push_back(&es);
      auto all_categories = [](const std::set<std::string>& keys) {
        // An empty set, from a select with number keys alone, does not count as plural.
        return !keys.empty() && std::all_of(keys.begin(), keys.end(), is_category);
      };
      // English does not select on this variable, so there is nothing to compare with. The select
      // is checked only when all its keys are plural categories; other keys pass.
      if (same.empty()) {
        if (all_categories(s.keys)) plural(key, s.keys);
        continue;
      }
      bool is_plural = std::any_of(same.begin(), same.end(), [&](const Select* es) { return all_categories(es->keys); });
      // English's use decides: once it selects on this variable by plural form, the translation's
      // keys must be plural forms too, and a stray word is reported as an extra form.
      if (is_plural) {
        plural(key, s.keys);
      } else if (std::none_of(same.begin(), same.end(), [&](const Select* es) { return es->keys == s.keys; })) {
        // The variable carries a word, so the keys must equal those of at least one of English's
        // selects on it. When none fits, the sentence shows the first of them.
        problems.push_back(::fmt::format("{}: ${}'s variants {}, English's are {} (the words the window passes)", key,
                                         *s.variable, set_of(s.keys), set_of(same.front()->keys)));
      }
    }
  }

  // Covers terms and messages English does not have as well. References must be defined in the
  // translation itself; a definition in English does not count.
  for (const auto& [key, t] : theirs) {
    for (const auto& f : t.calls) problems.push_back(::fmt::format("{}: calls {}(), which the window's bundles do not have", key, f));
    for (const auto& r : t.refers)
      if (!theirs.count(r)) problems.push_back(::fmt::format("{}: refers to {}, which is not defined", key, r));
  }
  return problems;
}

}  // namespace

void walk_expression(const syntax::Expression& e, Shape& shape) {
  if (const auto* in = std::get_if<syntax::Inline>(&e.v)) return walk_inline(*in, shape);
  const auto& s = std::get<syntax::Select>(e.v);
  // The selector is walked too, so its variable counts as read even if no variant shows it.
  walk_inline(s.selector, shape);
  Select select;
  if (const auto* v = std::get_if<syntax::VariableReference>(&s.selector.v)) select.variable = v->id;
  for (const auto& variant : s.variants)
    if (!variant.number) select.keys.insert(variant.key);
  // Added before the variants are walked, which puts a nested select after its parent.
  shape.selects.push_back(std::move(select));
  for (const auto& variant : s.variants) walk_pattern(variant.value, shape);
}

// Literals leave no trace. A reference records the id without its attribute, so only the existence
// of the target can be checked later.
void walk_inline(const syntax::Inline& in, Shape& shape) {
  if (const auto* v = std::get_if<syntax::VariableReference>(&in.v)) {
    shape.reads.insert(v->id);
  } else if (const auto* m = std::get_if<syntax::MessageReference>(&in.v)) {
    shape.refers.insert(m->id);
  } else if (const auto* t = std::get_if<syntax::TermReference>(&in.v)) {
    // The "-" keeps a term apart from a message of the same name and matches the keys of Shapes.
    shape.refers.insert("-" + t->id);
    if (t->arguments) walk_arguments(*t->arguments, shape);
  } else if (const auto* f = std::get_if<syntax::FunctionReference>(&in.v)) {
    shape.calls.insert(f->id);
    walk_arguments(f->arguments, shape);
  } else if (const auto* p = std::get_if<syntax::Placeable>(&in.v)) {
    walk_expression(*p->expression, shape);
  }
}

// A name must start with a letter, so "$5" is skipped. Hyphens at the end are taken as
// punctuation: "$count-" gives "count", while "$file-name" stays whole.
std::set<std::string> dollar_names(std::string_view comment) {
  std::set<std::string> out;
  for (auto at = comment.find('$'); at != std::string_view::npos; at = comment.find('$', at + 1)) {
    std::size_t end = at + 1;
    auto ok = [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    };
    while (end < comment.size() && ok(comment[end])) ++end;
    auto name = comment.substr(at + 1, end - at - 1);
    while (!name.empty() && name.back() == '-') name.remove_suffix(1);
    if (!name.empty() && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z')))
      out.emplace(name);
  }
  return out;
}

// Merges all sources into one map, so an id repeated in another source is noticed too. The shape
// of the last definition is kept and the repetition is reported.
std::pair<Shapes, std::vector<std::string>> shapes(std::span<const std::string_view> sources) {
  Shapes map;
  std::vector<std::string> problems;
  for (auto source : sources) {
    auto res = syntax::parse(source);
    for (const auto& e : res.errors)
      problems.push_back(::fmt::format("parse error near line {}: {}", line_of(source, e.offset), e.debug()));
    for (const auto& entry : res.body) {
      std::string key;
      Shape shape;
      // These two point at the fields messages and terms have in common, so the code after the
      // branches serves both.
      const std::vector<syntax::Attribute>* attributes = nullptr;
      const std::optional<std::string>* comment = nullptr;
      if (const auto* j = std::get_if<syntax::Junk>(&entry)) {
        problems.push_back("unreadable: " + trim(j->content));
        continue;
      } else if (const auto* m = std::get_if<syntax::Message>(&entry)) {
        key = m->id;
        if (m->value) walk_pattern(*m->value, shape);
        attributes = &m->attributes;
        comment = &m->comment;
      } else if (const auto* t = std::get_if<syntax::Term>(&entry)) {
        key = "-" + t->id;
        walk_pattern(t->value, shape);
        attributes = &t->attributes;
        comment = &t->comment;
      } else {
        continue;
      }
      for (const auto& a : *attributes) {
        shape.attributes.insert(a.id);
        walk_pattern(a.value, shape);
      }
      if (*comment) shape.passes = dollar_names(**comment);
      // The key is copied into the map, not moved, because the sentence below still needs it.
      auto [it, fresh] = map.insert_or_assign(key, std::move(shape));
      if (!fresh) problems.push_back(key + ": defined twice");
    }
  }
  return {std::move(map), std::move(problems)};
}

// Reads the raw lines instead of the parsed tree, so a space is found wherever it stands outside a
// comment, and its line number is exact. The four characters are the ones `unbroken` replaces.
std::vector<std::string> breakable_spaces(std::span<const std::string_view> sources) {
  std::vector<std::string> problems;
  for (auto source : sources) {
    std::string key;
    std::size_t number = 0;
    std::size_t start = 0;
    while (start <= source.size()) {
      auto end = source.find('\n', start);
      if (end == std::string_view::npos) end = source.size();
      auto line = source.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++number;
      auto first = line.find_first_not_of(" \t");
      bool comment = first != std::string_view::npos && line[first] == '#';
      if (!comment) {
        // An unindented line with " =" starts a new entry: "title = Open" sets the key to "title".
        // Indented lines keep the key, so a space in a continued text is reported under its
        // message.
        if (!line.empty() && line[0] != ' ' && line[0] != '\t')
          if (auto eq = line.find(" =", 1); eq != std::string_view::npos) key = std::string(line.substr(0, eq));
        for (std::size_t i = 0; i + 2 < line.size(); ++i) {
          if (static_cast<unsigned char>(line[i]) != 0xE2 || static_cast<unsigned char>(line[i + 1]) != 0x80) continue;
          unsigned cp = 0;
          switch (static_cast<unsigned char>(line[i + 2])) {
            case 0x87: cp = 0x2007; break;
            case 0x89: cp = 0x2009; break;
            case 0x8A: cp = 0x200A; break;
            case 0xAF: cp = 0x202F; break;
            // Continues the loop over the bytes, so other characters that begin with E2 80 are
            // never reported.
            default: continue;
          }
          problems.push_back(::fmt::format(
              "{} (line {}): U+{:04X} is a space at which the window's text layout breaks a line; write U+00A0 instead",
              key, number, cp));
        }
      }
      // Ends after the last line. A source that ends in a line feed has one more, empty line,
      // which does no harm.
      if (end == source.size()) break;
      start = end + 1;
    }
  }
  return problems;
}

// Asks the rules instead of keeping a table per language. In Polish, whole numbers give "one",
// "few" and "many", so these are needed, while "other" is merely allowed.
Categories categories(Language language) {
  auto rules = PluralRules::for_language(catalogue::identifier(language));
  if (!rules) {
    std::fputs("plural rules for every language\n", stderr);
    std::abort();
  }
  // Gathered as a small set of views first: 1005 evaluations, six names.
  std::vector<std::string_view> needed, allowed;
  auto add = [](std::vector<std::string_view>& to, std::string_view name) {
    if (std::find(to.begin(), to.end(), name) == to.end()) to.push_back(name);
  };
  for (int n = 0; n <= 1000; ++n) add(needed, rules->select(Number{static_cast<double>(n), 0}));
  allowed = needed;
  add(allowed, "other");
  // A form that occurs only with such large numbers is accepted in a translation but not demanded.
  for (double n : {1e6, 2e6, 1e7, 1e9}) add(allowed, rules->select(Number{n, 0}));
  Categories c;
  c.needed.insert(needed.begin(), needed.end());
  c.allowed.insert(allowed.begin(), allowed.end());
  return c;
}

// Problems in English itself are not reported here; only its shapes are used.
std::vector<std::string> problems_of(Language language, std::span<const std::string_view> translation,
                                     std::span<const std::string_view> english) {
  return compare(language, translation, shapes(english).first);
}

// English counts as complete without a check. A locale without sources is complete only if English
// has no entries either.
std::vector<std::pair<std::string_view, bool>> completeness() {
  std::vector<std::pair<std::string_view, bool>> out;
  // English's shapes serve every comparison.
  auto english = shapes(LOCALES[0].sources).first;
  for (const auto& row : LOCALES) {
    if (row.tag == "en") out.emplace_back(row.tag, true);
    else if (row.sources.empty()) out.emplace_back(row.tag, english.empty());  // not in this build
    else out.emplace_back(row.tag, compare(row.language, row.sources, english).empty());
  }
  return out;
}

// The first call parses and compares every catalogue; initialisation of a local static runs once
// even when threads arrive together.
const std::vector<std::pair<std::string_view, bool>>& complete() {
  static const auto DONE = completeness();
  return DONE;
}

}  // namespace parvel_ui::l10n::check
