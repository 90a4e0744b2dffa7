// The translation check: one snippet per fault, and the exact sentences it gives.
#include <gtest/gtest.h>

#include "parvel_ui/l10n/check.hpp"

namespace check = parvel_ui::l10n::check;
using check::Language;

namespace {

// The four messages stand for four kinds of comparison: count selects by plural category, cents
// has a variable that only its comment names, side selects by words, and plain takes nothing. The
// expected sentences quote these names, so a change here changes them too.
constexpr std::string_view english =
    "## Section\n"
    "\n"
    "# Where it shows. $n: photos.\n"
    "count = { $n ->\n"
    "    [one] { $n } photo\n"
    "   *[other] { $n } photos\n"
    "}\n"
    "# $cents: a number. $dollars: the same in dollars.\n"
    "cents = { $cents }¢\n"
    "side = { $side ->\n"
    "    [left] Left\n"
    "   *[right] Right\n"
    "}\n"
    "plain = Plain\n";

// A complete German translation; a case replaces the messages it defines.
const std::vector<std::pair<std::string, std::string>> base = {
    {"count", "count = { $n ->\n    [one] { $n } Foto\n   *[other] { $n } Fotos\n}\n"},
    {"cents", "cents = { $cents } ¢\n"},
    {"side", "side = { $side ->\n    [left] Links\n   *[right] Rechts\n}\n"},
    {"plain", "plain = Schlicht\n"},
};

std::string translation(const std::string& own) {
  std::string out = own;
  // An id counts as defined when "id =", with one space, begins the text or a line, even if the
  // parser cannot read what follows. That is why the junk case gets "plain: missing": the base
  // plain is not added.
  for (const auto& [id, text] : base)
    if (!own.starts_with(id + " =") && own.find("\n" + id + " =") == std::string::npos) out += text;
  return out;
}

// The base stays German whatever the language. The complete Russian case passes with it, because
// the language brings in plural rules and not a check of the wording.
std::vector<std::string> problems(Language language, const std::string& own) {
  std::string text = translation(own);
  // The view points into text, so text has to live here until problems_of has returned.
  std::string_view t[] = {text};
  std::string_view e[] = {english};
  return check::problems_of(language, t, e);
}

struct Case {
  const char* name;
  Language language;
  std::string own;
  std::vector<std::string> expected;
};

const std::string breaks =
    " is a space at which the window's text layout breaks a line; write U+00A0 instead";

}  // namespace

TEST(Check, Table) {
  // The base count has only [one] and [other], which is enough for German and French. Russian
  // needs few and many as well, and Chinese takes only other, so their cases bring their own
  // count; a new case in such a language must do the same.
  const std::vector<Case> cases = {
      {"complete", Language::De, "", {}},
      {"a category German does not have", Language::De,
       "count = { $n ->\n    [one] a\n    [few] b\n   *[other] c\n}\n",
       {"count: no plural form [\"few\"] in German"}},
      {"Russian needs few and many", Language::Ru, "count = { $n ->\n    [one] a\n   *[other] c\n}\n",
       {"count: plural forms [\"few\", \"many\"] missing"}},
      {"Russian complete", Language::Ru, "count = { $n ->\n    [one] a\n    [few] b\n    [many] c\n   *[other] d\n}\n",
       {}},
      {"a category only large numbers take is allowed", Language::Fr,
       "count = { $n ->\n    [one] a\n    [many] b\n   *[other] c\n}\n", {}},
      {"other alone misses one", Language::Fr, "count = { $n ->\n   *[other] c\n}\n",
       {"count: plural forms [\"one\"] missing"}},
      {"a count English does not select on may get a selection", Language::De,
       "cents = { $cents ->\n    [one] a\n   *[other] d\n}\n", {}},
      {"no count selection in Chinese", Language::ZhHans, "count = { $n } 张照片\n", {}},
      {"a variable the window does not pass", Language::De, "count = { $total } Fotos\n",
       {"count: reads [\"total\"], which the window does not pass (it passes {\"n\"})"}},
      {"a variable only the comment names", Language::De, "cents = { $dollars }\n", {}},
      {"own words for a word selection", Language::De, "side = { $side ->\n    [links] L\n   *[rechts] R\n}\n",
       {"side: $side's variants {\"links\", \"rechts\"}, English's are {\"left\", \"right\"} (the words the window "
        "passes)"}},
      {"attributes English does not have", Language::De, "plain = P\n    .tip = T\n",
       {"plain: attributes {\"tip\"}, English has {}"}},
      {"defined twice: the later one is compared", Language::De, "plain = A\nplain = { $x }\n",
       {"plain: defined twice", "plain: reads [\"x\"], which the window does not pass (it passes {})"}},
      {"a breakable space in a value, not in a comment", Language::Fr, "# a\u202Fb\nplain = a\u202F:\n",
       {"plain (line 2): U+202F" + breaks}},
      {"a breakable space in a continuation line", Language::De, "plain =\n    a\n    b\u2009c\n",
       {"plain (line 3): U+2009" + breaks}},
      {"a function call, also in a message English lacks", Language::De, "extra = { NUMBER(1) }\n",
       {"extra: calls NUMBER(), which the window's bundles do not have"}},
      {"a reference to a message the translation lacks", Language::De, "plain = { elsewhere }\n",
       {"plain: refers to elsewhere, which is not defined"}},
      {"a term the translation defines is fine", Language::De, "-brand = Parvel\nplain = { -brand }\n", {}},
      {"junk", Language::De, "plain = {\n",
       {"parse error near line 1: ExpectedToken('}')", "unreadable: plain = {", "plain: missing"}},
  };
  for (const auto& c : cases) EXPECT_EQ(problems(c.language, c.own), c.expected) << c.name;
}

TEST(Check, EmptyTranslationMissesEveryMessageButNoTerm) {
  std::string_view none[] = {""};
  // The term comes in a second English source and is not asked for. The four messages are listed
  // by id, not in the order in which english defines them.
  std::string_view e[] = {english, "-brand = Parvel\n"};
  EXPECT_EQ(check::problems_of(Language::De, none, e),
            (std::vector<std::string>{"cents: missing", "count: missing", "plain: missing", "side: missing"}));
}

TEST(Check, DollarNames) {
  // A name has to start with a letter, so $5 and $-x give nothing. Hyphens and underscores inside
  // are kept, as in a_b-c, but the hyphen after second is dropped.
  EXPECT_EQ(check::dollar_names("$dollars: the amount; $first, $second-. $5 $-x $a_b-c"),
            (std::set<std::string>{"a_b-c", "dollars", "first", "second"}));
}

TEST(Check, ParseErrorLinesCountTheLineBeforeAnErrorAtALineStart) {
  std::string_view t[] = {"a = A\nb = B\n!c = C\n"};
  auto [shapes, problems] = check::shapes(t);
  // One fault gives two sentences: the parser's error and the text it could not read.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "parse error near line 2: ExpectedEntry");
  EXPECT_EQ(problems[1], "unreadable: !c = C");
}

TEST(Check, CategoriesFromTheLanguagesRules) {
  auto ru = check::categories(Language::Ru);
  // "other" is for fractions only: allowed, not needed.
  EXPECT_EQ(ru.needed, (std::set<std::string>{"few", "many", "one"}));
  EXPECT_TRUE(ru.allowed.count("other"));
  auto fr = check::categories(Language::Fr);
  // French uses many for numbers such as a whole million, so a catalogue may have that form but
  // need not.
  EXPECT_EQ(fr.needed, (std::set<std::string>{"one", "other"}));
  EXPECT_TRUE(fr.allowed.count("many"));
  auto ja = check::categories(Language::Ja);
  EXPECT_EQ(ja.needed, (std::set<std::string>{"other"}));
}
