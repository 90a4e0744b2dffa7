// The FTL subset: small snippets formatted with arguments.
#include <gtest/gtest.h>

#include "parvel_ui/l10n/catalogue.hpp"

namespace l10n = parvel_ui::l10n;
using l10n::Args;
using l10n::Language;
using l10n::Number;

namespace {

struct ResolveCase {
  const char* name;
  Language language;
  std::string ftl;
  Args args;
  std::string expected;  // the value of message "m"
};

// Gives the value of message m, formatted from one source. The problems found while building are
// dropped, so a case may hold a second definition on purpose; tests about problems call bundle
// themselves.
std::string format(Language language, std::string_view ftl, const Args& args,
                   std::vector<std::string>* errors = nullptr) {
  std::string_view sources[] = {ftl};
  auto [bundle, problems] = l10n::catalogue::bundle(language, sources);
  const auto* m = bundle.message("m");
  if (!m || !m->value) return "<none>";
  return bundle.format(*m->value, &args, errors);
}

// Each variant ends in its category's name, so the result shows which one was taken. Russian goes
// by the last digits: 21 is one like 1, 2 is few, 5 is many, and 111 is many because it ends in
// 11.
const std::string count_ru =
    "m = { $n ->\n"
    "    [one] {$n} фото-one\n"
    "    [few] {$n} few\n"
    "    [many] {$n} many\n"
    "   *[other] {$n} other\n"
    "}\n";

}  // namespace

TEST(Resolver, Table) {
  // An exact number key wins even when a matching category stands before it: with n = 1, [1] beats
  // the earlier [one]. Otherwise the category decides, then the starred variant. The category
  // depends on the written number, so 1.0 with its decimal is other in English. A term sees only
  // the arguments in its own parentheses: the case = "of" given to the message does not reach the
  // second -brand, which falls to plain.
  const std::vector<ResolveCase> cases = {
      {"number key before category", Language::En, "m = { $n ->\n  [one] one\n  [1] exactly one\n *[other] more\n}\n",
       {{"n", 1}}, "exactly one"},
      {"category when no number key matches", Language::En,
       "m = { $n ->\n  [one] one\n  [2] two\n *[other] more\n}\n", {{"n", 1}}, "one"},
      {"default when nothing matches", Language::En, "m = { $n ->\n  [one] one\n *[other] more\n}\n", {{"n", 7}},
       "more"},
      {"ru 1", Language::Ru, count_ru, {{"n", 1}}, "1 фото-one"},
      {"ru 2", Language::Ru, count_ru, {{"n", 2}}, "2 few"},
      {"ru 5", Language::Ru, count_ru, {{"n", 5}}, "5 many"},
      {"ru 21", Language::Ru, count_ru, {{"n", 21}}, "21 фото-one"},
      {"ru 111", Language::Ru, count_ru, {{"n", 111}}, "111 many"},
      {"ja has only other", Language::Ja, "m = { $n ->\n  [one] one\n *[other] {$n} 枚\n}\n", {{"n", 1}}, "1 枚"},
      {"pt-BR uses pt rules: 0 is one", Language::PtBr, "m = { $n ->\n  [one] one\n *[other] other\n}\n", {{"n", 0}},
       "one"},
      {"a decimal literal is not one", Language::En, "m = { 1.0 ->\n  [one] one\n *[other] other\n}\n", {}, "other"},
      {"a word selects its key", Language::En, "m = { $side ->\n  [left] L\n *[right] R\n}\n", {{"side", "left"}},
       "L"},
      {"a missing selector takes the default", Language::En, "m = { $side ->\n  [left] L\n *[right] R\n}\n", {},
       "R"},
      {"missing variable renders inline", Language::En, "m = a { $x } b\n", {}, "a {$x} b"},
      {"unknown message renders its id", Language::En, "m = a { nope } { nope.tip }\n", {}, "a {nope} {nope.tip}"},
      {"unknown term", Language::En, "m = { -brand }\n", {}, "{-brand}"},
      {"functions are not registered", Language::En, "m = { NUMBER($n) } left\n", {{"n", 3}}, "{NUMBER()} left"},
      {"message reference", Language::En, "other = Parvel\nm = Hi { other }!\n", {}, "Hi Parvel!"},
      {"term with its own arguments only", Language::En,
       "-brand = { $case ->\n  [of] Parvel’s\n *[plain] Parvel\n}\nm = { -brand(case: \"of\") } / { -brand }\n",
       {{"case", "of"}}, "Parvel’s / Parvel"},
      {"term attribute as selector", Language::En,
       "-cam = Camera\n  .gender = f\nm = { -cam.gender ->\n  [f] she\n *[m] he\n}\n", {}, "she"},
      {"cyclic reference stops", Language::En, "a = { m }\nm = x{ a }\n", {}, "x{???}"},
      {"second definition ignored", Language::En, "m = first\nm = second\n", {}, "first"},
      {"string literal escapes", Language::En, "m = { \"\\u00A0\\\"q\\\\\" }{ \"\\U01F600\" }\n", {},
       "\u00A0\"q\\\U0001F600"},
      {"number literal keeps its decimals", Language::En, "m = { 1.50 } { -3 }\n", {}, "1.50 \u22123"},
      {"multi-line value dedented", Language::En, "m =\n    first\n      second\n\n    third\n", {},
       "first\n  second\n\nthird"},
      {"inline start keeps later lines' relative indent", Language::En, "m = a\n   b\n     c\n", {}, "a\nb\n  c"},
      {"nested selection", Language::En,
       "m = { $n ->\n  [one] { $v ->\n     [one] 1/1\n    *[other] 1/{ $v }\n  }\n *[other] n\n}\n",
       {{"n", 1}, {"v", 4}}, "1/4"},
      {"CRLF line ends", Language::En, "m =\r\n    one\r\n    two\r\n", {}, "one\ntwo"},
      {"text argument unchanged", Language::De, "m = «{ $t }»\n", {{"t", "1234 a\u2009b"}}, "«1234 a\u2009b»"},
      {"integers grouped for the language", Language::De, "m = { $n }\n", {{"n", 1234}}, "1.234"},
      {"verbatim is plain digits", Language::De, "m = { $n } { $m }\n", {{"n", l10n::Verbatim{1234}}, {"m", l10n::Verbatim{-5}}},
       "1234 -5"},
      {"fractions and large values are not grouped", Language::De, "m = { $a } { $b }\n",
       {{"a", Number{1.5}}, {"b", Number{1e16}}}, "1.5 10000000000000000"},
  };
  for (const auto& c : cases) {
    auto out = format(c.language, c.ftl, c.args);
    EXPECT_EQ(out, c.expected) << c.name;
    // U+2068 and U+2069 are the isolate marks that Fluent libraries commonly put around
    // placeables; here the text must come out without them.
    EXPECT_EQ(out.find("\u2068"), std::string::npos) << c.name;
    EXPECT_EQ(out.find("\u2069"), std::string::npos) << c.name;
  }
}

TEST(Resolver, ErrorsAreCollectedWhileTheTextGoesOn) {
  std::vector<std::string> errors;
  // A missing variable, an unknown message and an unknown function add one error each and leave
  // their own text in the result.
  EXPECT_EQ(format(Language::En, "m = { $a }, { b }, { F() }\n", {}, &errors), "{$a}, {b}, {F()}");
  EXPECT_EQ(errors.size(), 3u);
}

TEST(Resolver, RepeatedIdsAndParseErrorsAreReportedAndTheRestIsUsed) {
  // The brace opened in broken is not closed, so that line becomes junk. Reading goes on at the
  // next line, and the second m is still seen and reported as a repeat.
  std::string_view sources[] = {"m = first\nbroken = {\nm = second\nok = fine\n"};
  auto [bundle, problems] = l10n::catalogue::bundle(Language::En, sources);
  ASSERT_EQ(problems.size(), 2u);
  // The parse error comes first in the list, the repeat after it. In spite of the word Overriding,
  // the first definition stays in use, as "second definition ignored" in the table shows.
  EXPECT_EQ(problems[1], "Overriding { kind: \"message\", id: \"m\" }");
  ASSERT_NE(bundle.message("ok"), nullptr);
  EXPECT_EQ(bundle.format(*bundle.message("ok")->value, nullptr), "fine");
  EXPECT_EQ(bundle.message("broken"), nullptr);
}

TEST(Resolver, HostileReferencesAreBounded) {
  // Every message refers to the next twice: 2^30 placeables unless bounded.
  std::string ftl;
  for (int i = 0; i < 30; ++i) ftl += "m" + std::to_string(i) + " = { m" + std::to_string(i + 1) + " }{ m" + std::to_string(i + 1) + " }\n";
  // m starts the chain, which ends at the single letter in m30. Written out in full it would be
  // 2^30 letters, over a billion.
  ftl += "m30 = x\nm = { m0 }\n";
  auto out = format(Language::En, ftl, {});
  // Only the size is fixed; what the resolver writes when it stops is left open.
  EXPECT_LE(out.size(), 200u);
}

TEST(Syntax, CommentsAttachOnlyWhenDirectlyAbove) {
  auto res = l10n::syntax::parse(
      "### Group\n\n## Section\n# Where it shows.\n# $n: a count\nm = x\n\n# Standalone\n\nn = y\n#bad\no = z\n");
  ASSERT_GE(res.body.size(), 6u);
  // The level is the number of hash signs less one: 2 for ### and 1 for ##.
  EXPECT_EQ(std::get<l10n::syntax::Comment>(res.body[0]).level, 2);
  EXPECT_EQ(std::get<l10n::syntax::Comment>(res.body[1]).level, 1);
  // The two lines lose their hash and space and are joined by a newline. The section comment
  // directly above them has another level and stays an entry of its own.
  EXPECT_EQ(std::get<l10n::syntax::Message>(res.body[2]).comment, "Where it shows.\n$n: a count");
  EXPECT_EQ(std::get<l10n::syntax::Comment>(res.body[3]).content, "Standalone");
  EXPECT_FALSE(std::get<l10n::syntax::Message>(res.body[4]).comment);
  const auto& junk = std::get<l10n::syntax::Junk>(res.body[5]);
  // A comment needs a space after its hash. The junk ends with its line, so o is read as usual.
  EXPECT_EQ(junk.content, "#bad\n");
  EXPECT_EQ(std::get<l10n::syntax::Message>(res.body[6]).id, "o");
  ASSERT_EQ(res.errors.size(), 1u);
  // The start position ties an error to the junk it belongs to.
  EXPECT_EQ(res.errors[0].junk_start, junk.start);
  EXPECT_EQ(res.errors[0].debug(), "ExpectedToken(' ')");
}
