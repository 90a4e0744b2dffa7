// The catalogues compiled into the program, whatever their number: they parse
// cleanly, follow English message by message and section by section, and each
// one present is complete and offered.
#include <gtest/gtest.h>

#include <map>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/l10n/check.hpp"
#include "parvel_ui/l10n/setting.hpp"

namespace l10n = parvel_ui::l10n;
namespace syntax = parvel_ui::l10n::syntax;

namespace {

// The order of group and section comments and message ids.
std::vector<std::string> outline(std::string_view text) {
  // Holds what must agree between catalogues: the section marks and message ids, in their order.
  // The text "## A\n# note\nm = x\n" gives "##" and "m". The words of a heading and the notes
  // above messages are left out and may differ.
  std::vector<std::string> out;
  // The body is a member of the temporary parse result, and binding it in the loop keeps that
  // result alive until the loop ends. What is needed afterwards is copied into out.
  for (const auto& entry : syntax::parse(text).body) {
    // A single-hash comment standing alone has level 0 and is passed over. So is junk, which the
    // caller finds through the problems that shapes returns.
    if (const auto* c = std::get_if<syntax::Comment>(&entry); c && c->level > 0)
      out.push_back(std::string(static_cast<std::size_t>(c->level + 1), '#'));
    else if (const auto* m = std::get_if<syntax::Message>(&entry))
      out.push_back(m->id);
  }
  return out;
}

// English's variables plus those its comment names, each with a sample value.
l10n::Args sample_args(const l10n::check::Shape& shape) {
  // The value is the number 2 for each name, also for one that a message compares with words. Such
  // a selection then finds no matching key and takes its starred variant, so a text still comes
  // out.
  l10n::Args args;
  for (const auto* names : {&shape.reads, &shape.passes})
    for (const auto& name : *names)
      if (!args.find(name)) args.add(name, 2);
  return args;
}

}  // namespace

TEST(Shipped, EveryCatalogueParsesAndFollowsEnglish) {
  const auto& english = l10n::LOCALES[0];
  // English, row 0, is the pattern for the rest. The outline is taken from sources[0] alone, so a
  // second source would go uncompared; the assertion stops the test before that.
  ASSERT_EQ(english.sources.size(), 1u);
  const auto english_outline = outline(english.sources[0]);
  // An empty outline would equal that of a catalogue in which nothing could be read, and the
  // comparison below would prove nothing.
  ASSERT_FALSE(english_outline.empty());
  for (const auto& row : l10n::LOCALES) {
    // A row without sources is a language in the table whose catalogue is not in this build, which
    // is allowed.
    if (row.sources.empty()) continue;
    ASSERT_EQ(row.sources.size(), 1u) << row.tag;
    auto [shapes, problems] = l10n::check::shapes(row.sources);
    // Compared with an empty list and not by size, so that a failure prints the sentences
    // themselves.
    EXPECT_EQ(problems, std::vector<std::string>{}) << row.tag;
    EXPECT_EQ(l10n::check::breakable_spaces(row.sources), std::vector<std::string>{}) << row.tag;
    // Order counts: an id moved to another section, or two ids exchanged, fails here even when all
    // the messages are present.
    EXPECT_EQ(outline(row.sources[0]), english_outline) << row.tag;
    // The token must be gone from the compiled text; left in a value, it would be shown to the
    // user as it stands.
    EXPECT_EQ(row.sources[0].find("@WEB_DOMAIN@"), std::string_view::npos) << row.tag;
  }
}

TEST(Shipped, EveryCataloguePresentIsCompleteAndOffered) {
  // One pair for each row of LOCALES, in the same order: the tag, and whether the catalogue is
  // complete. The loop walks both with one index, so the sizes are asserted first.
  const auto& done = l10n::check::complete();
  ASSERT_EQ(done.size(), l10n::LOCALES.size());
  std::size_t present = 0;
  for (std::size_t i = 0; i < done.size(); ++i) {
    const auto& row = l10n::LOCALES[i];
    EXPECT_EQ(done[i].first, row.tag);
    // This works both ways. A catalogue that is compiled in must be complete, so a half-finished
    // translation fails here, and a row without sources must not be called complete.
    EXPECT_EQ(done[i].second, !row.sources.empty()) << row.tag;
    // The pseudo-locale is not among the languages offered, so it must stay out of the number that
    // is compared with choices below.
    if (!row.sources.empty() && !row.pseudo) ++present;
  }
  // Row 1 is the pseudo-locale. The loop above would accept its absence, as it accepts any row
  // without sources, so it is checked on its own.
  EXPECT_FALSE(l10n::LOCALES[1].sources.empty()) << "the pseudo-locale is made at build time";
  // The languages offered must be exactly as many as the real catalogues present: holding one
  // back, or offering one without a catalogue, changes the number.
  EXPECT_EQ(l10n::setting::choices().size(), present);
  EXPECT_EQ(l10n::setting::choices().front()->tag, "en");
}

TEST(Shipped, ThePseudoLocaleBracketsEveryValueAndKeepsItsPlaceables) {
  auto english_shapes = l10n::check::shapes(l10n::LOCALES[0].sources).first;
  auto pseudo = l10n::Catalogue::for_locale(*l10n::Locale::find("en-XA"));
  for (const auto& [id, shape] : english_shapes) {
    // Keys with a leading hyphen are terms, which messages refer to and callers do not ask for by
    // id.
    if (id.starts_with("-")) continue;
    auto args = sample_args(shape);
    // Looks only in the pseudo-locale's own bundle. Catalogue::get would answer a missing id with
    // the English text, and the lack would show up merely as missing brackets; this way the
    // assertion below names the id that is absent.
    auto text = pseudo->bundle().message(id) ? l10n::catalogue::format_in(pseudo->bundle(), id, &args) : std::nullopt;
    ASSERT_TRUE(text) << id;
    // Brackets at both ends show that the value is whole: a text cut off on either side lacks one
    // of them.
    EXPECT_TRUE(text->starts_with("⁅") && text->ends_with("⁆")) << id << ": " << *text;
    // A placeable that fails comes out in braces, such as {$n} for a variable that was not given.
    // Since the sample arguments cover English's variables, a brace here points to a placeable
    // changed in making the pseudo text.
    EXPECT_EQ(text->find('{'), std::string::npos) << id << ": " << *text;
    auto plain = l10n::english()->format(id, args);
    // Sizes are in bytes. The two brackets alone take six, so even a value that is otherwise
    // unchanged comes out longer than in English.
    EXPECT_GT(text->size(), plain.size()) << id;
  }
}

// Formats a message in the translation and in English with the same arguments and takes equal
// results for a copy, unless the value has no letters of its own. A word that is truly the same in
// both languages goes into the list below.
TEST(Shipped, NoTranslatedValueIsEnglishCopied) {
  // Values allowed to read as in English: those without a letter outside
  // their placeables, and these. An id alone holds for every language; "tag id"
  // for one language whose word is spelt as English's.
  const std::set<std::string> allowed = {
      // Symbols, units and figures.
      "reading-column-l", "reading-column-a", "reading-column-b", "reading-column-srgb", "reading-line",
      "disk-size-megabytes", "disk-size-gigabytes",
      // Names: the product, the development build, and "OK" as buttons say it.
      "settings-footer-version", "state-server-tag-dev", "state-server-tag-dev-host", "chat-ok", "dock-closed-ok",
      // French words spelt as English's.
      "fr account-row-version", "fr chat-switch-pending-photo", "fr header-photo-id", "fr reading-point",
      "fr search-pause", "fr viewer-title-image",
      // Norwegian imperative of "send".
      "nb chat-send"};
  auto english_shapes = l10n::check::shapes(l10n::LOCALES[0].sources).first;
  auto english = l10n::english();
  for (const auto& row : l10n::LOCALES) {
    if (row.pseudo || row.tag == "en" || row.sources.empty()) continue;
    // Built from the translation's sources alone. A full Catalogue would answer a missing id with
    // the English text, and the missing message would look like a copy.
    auto own = l10n::catalogue::bundle(row.language, row.sources).first;
    for (const auto& [id, shape] : english_shapes) {
      // There are two ways to be excused: "chat-ok" holds for every language, while "fr
      // search-pause" excuses French only and leaves the same id checked in the others.
      if (id.starts_with("-") || allowed.count(id) || allowed.count(std::string(row.tag) + " " + id)) continue;
      // The sample value 2 is too small to be grouped, so a copied sentence cannot hide behind a
      // number that the other language writes differently.
      auto args = sample_args(shape);
      auto theirs = l10n::catalogue::format_in(own, id, &args);
      auto ours = l10n::catalogue::format_in(english->bundle(), id, &args);
      // A message without a text on either side is not a copy; its absence is a matter for the
      // completeness test above.
      if (!theirs || !ours || *theirs != *ours) continue;
      const auto* m = english->bundle().message(id);
      // Equal texts count as a copy only if the English has letters outside its placeables. A
      // value such as "{ $n } %" has none and may well read the same elsewhere.
      bool letters = false;
      // Goes through the top level of the English pattern only, so words inside the variants of a
      // selection do not count. ASCII letters are enough, as the text looked at is English.
      for (const auto& el : m->value->elements)
        if (const auto* t = std::get_if<syntax::Text>(&el))
          for (char c : t->value) letters |= (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      EXPECT_FALSE(letters) << row.tag << " " << id << " is English: " << *theirs;
    }
  }
}

TEST(Shipped, TheCreditsChooseTheirOwnWordAndSignInFailuresEndTheirSentence) {
  // tag picks the row in LOCALES, id the message, and text is the whole sentence expected. Prices
  // come as finished strings such as "1¢"; the counts are numbers, and only they choose words.
  struct Case {
    std::string_view tag, id;
    l10n::Args args;
    std::string_view text;
  };
  // The numbers are paired so that they need different words: 50 photos with 1 credit, then 1
  // photo with 2 credits. A message that chose both words by one number would fail. In Polish 22
  // is few and gives "zdjęcia", while 25 is many and gives "kredytów"; in Russian 21 is one and
  // gives "кредита", 5 is many and gives "кредитов". The sign-in cases pass "forbidden" without a
  // full stop, and the sentence's own mark follows it: "." in German, "。" in Japanese and Chinese.
  const Case cases[] = {
      {"en", "billing-catalog-cost", {{"photos", 50}, {"credits", 1}, {"price", "1¢"}},
       "50 photos: about 1 credit (about 1¢)."},
      {"en", "billing-catalog-cost", {{"photos", 1}, {"credits", 2}, {"price", "1¢"}},
       "1 photo: about 2 credits (about 1¢)."},
      {"en", "billing-catalog-beyond", {{"photos", 50}, {"paid", 20}, {"credits", 1}, {"price", "1¢"}},
       "50 photos, 20 beyond the free index: about 1 credit (about 1¢)."},
      {"en", "billing-per-thousand", {{"credits", 1}, {"photos", 1000}, {"price", "2¢"}},
       "About 1 credit per 1,000 photos (about 2¢)."},
      {"en", "billing-per-thousand", {{"credits", 17}, {"photos", 1000}, {"price", "26¢"}},
       "About 17 credits per 1,000 photos (about 26¢)."},
      {"de", "billing-catalog-cost", {{"photos", 1}, {"credits", 1}, {"price", "1¢"}}, "1 Foto: etwa 1 Credit (etwa 1¢)."},
      // Polish: one, few and many, each for the photos and the credits.
      {"pl", "billing-catalog-cost", {{"photos", 50}, {"credits", 1}, {"price", "1¢"}},
       "50 zdjęć: około 1 kredytu (około 1¢)."},
      {"pl", "billing-catalog-cost", {{"photos", 1}, {"credits", 3}, {"price", "1¢"}},
       "1 zdjęcie: około 3 kredytów (około 1¢)."},
      {"pl", "billing-catalog-beyond", {{"photos", 22}, {"paid", 2}, {"credits", 25}, {"price", "1¢"}},
       "22 zdjęcia, poza bezpłatnym indeksem: 2; koszt około 25 kredytów (około 1¢)."},
      {"ru", "billing-catalog-cost", {{"photos", 50}, {"credits", 21}, {"price", "1¢"}},
       "50 фото: около 21 кредита (примерно 1¢)."},
      {"ru", "billing-catalog-cost", {{"photos", 2}, {"credits", 5}, {"price", "1¢"}},
       "2 фото: около 5 кредитов (примерно 1¢)."},
      {"en", "account-sign-in-failed", {{"why", "forbidden"}}, "The sign-in failed: forbidden."},
      {"de", "account-sign-in-failed", {{"why", "forbidden"}}, "Die Anmeldung ist fehlgeschlagen: forbidden."},
      {"ja", "account-sign-in-failed", {{"why", "forbidden"}}, "サインインに失敗しました：forbidden。"},
      {"zh-Hans", "account-sign-in-failed", {{"why", "forbidden"}}, "登录失败：forbidden。"},
  };
  for (const auto& c : cases) {
    // The tag of a case has to be one of LOCALES, as the pointer that find returns is read at
    // once.
    const auto catalogue = l10n::Catalogue::for_locale(*l10n::Locale::find(c.tag));
    // get falls back to English for a message the language lacks, so a missing translation shows
    // up here as an English sentence in place of the expected one.
    EXPECT_EQ(catalogue->get(c.id, c.args), std::string(c.text)) << c.tag << " " << c.id;
  }
  // A sentence of its own before "Sign in opens …" in every language but Thai,
  // which parts its sentences with a space alone.
  for (const auto& row : l10n::LOCALES) {
    // The pseudo-locale is passed over because its texts end in a bracket, not in a full stop.
    if (row.sources.empty() || row.pseudo || row.tag == "th") continue;
    const auto catalogue = l10n::Catalogue::for_locale(row);
    // The reason is given without a full stop, so one at the end of the text can come only from
    // the message.
    const auto text = catalogue->get("account-sign-in-unreachable", l10n::Args{{"why", "no connection"}});
    ASSERT_TRUE(text) << row.tag;
    EXPECT_TRUE(text->ends_with(".") || text->ends_with("。")) << row.tag << ": " << *text;
  }
}

// French puts a no-break space before ; : ? ! and », and after «, so that a
// wrapped line never starts with the mark.
TEST(Shipped, FrenchPunctuationKeepsItsNoBreakSpace) {
  const auto* french = l10n::Locale::find("fr");
  // Unlike the loops above, which pass over absent catalogues, this test needs French in the build
  // and fails without it. Both conditions are asserted before the source is read through the
  // pointer.
  ASSERT_TRUE(french != nullptr && french->sources.size() == 1);
  // Reads the catalogue's source and not formatted text, so the variants of a selection are
  // covered without arguments that reach them. The no-break pass would not mend these places: it
  // replaces U+2007, U+2009, U+200A and U+202F but leaves the ordinary space.
  const std::string_view source = french->sources[0];
  std::size_t number = 0;
  for (std::size_t start = 0; start < source.size();) {
    // The last line may have no newline; find then gives npos, and min turns that into the end of
    // the source.
    const auto end = std::min(source.find('\n', start), source.size());
    const std::string_view line = source.substr(start, end - start);
    // Moved on before the checks, as the continue below would otherwise read the same line again
    // without end. For "a\nb", of size 3, start goes from 0 to 2 and then to 4, which ends the
    // loop.
    start = end + 1;
    // Counted before blank lines and comments are passed over, so the number is the line's true
    // place in the source.
    ++number;
    // The search for marks starts here, so the indent of a continuation line that begins with a
    // mark is not taken for a space inside the text.
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    // The marks are written with the ordinary space U+0020; a no-break space is another character
    // and does not match. The opening quote is the one mark whose space comes after it.
    for (const std::string_view mark : {" ;", " :", " ?", " !", " »", "« "})
      EXPECT_EQ(line.find(mark, first), std::string_view::npos)
          << "line " << number << ": a breakable space at \"" << mark << "\": " << line;
  }
}

// The Search page's credit lines word the balance and the credits kept for
// editing by their number, wherever the language chooses words by number.
TEST(Shipped, TheSearchPageCreditLinesChooseTheirWordByTheNumber) {
  struct Case {
    std::string_view tag, id;
    // Counts are given as numbers, so that they choose the word and get the language's grouping:
    // 1500 becomes "1.500" in German, and in Swedish a no-break space parts the 1 from the 500.
    // Prices are finished strings, already in the form wanted, and go in unchanged.
    l10n::Args args;
    std::string_view text;
  };
  // The same number can need another form in another language. 21 is one in Russian, "21 кредит",
  // but many in Polish, "21 kredytów"; 22 is few in both. Russian 11 is many although it ends in
  // 1. French puts 0 in the singular, "0 crédit", where Brazilian Portuguese here has "0
  // créditos". A whole million adds a word, as in "1.000.000 de créditos". Many cases give the
  // balance and the credits kept different numbers, such as 2 and 21, to show that each chooses
  // its own word.
  const Case cases[] = {
      {"en", "billing-credits-enough", {{"have", 1}}, "1 credit, enough for this catalog."},
      {"en", "billing-credits-enough", {{"have", 40}}, "40 credits, enough for this catalog."},
      {"en", "billing-credits-reloads", {{"have", 1}, {"reloads", 2}, {"reload", "$10"}},
       "1 credit. With auto-reload, about 2 reloads of $10."},
      {"en", "billing-credits-reloads", {{"have", 3}, {"reloads", 1}, {"reload", "$10"}},
       "3 credits. With auto-reload, about 1 reload of $10."},
      {"en", "billing-credits-pauses-limit", {{"have", 1}, {"needed", 4}, {"limit", "$20"}, {"photos", 900}},
       "1 credit. This catalog needs about 4 reloads; the limit is $20 a month, so indexing pauses near 900 photos "
       "until you resume auto-reload."},
      {"en", "billing-credits-pauses-left", {{"have", 1}, {"needed", 1}, {"left", 0}, {"photos", 900}},
       "1 credit. This catalog needs about 1 reload; 0 more this month, so indexing pauses near 900 photos until you "
       "resume auto-reload."},
      {"en", "billing-credits-keeps", {{"have", 1}, {"keep", 1}},
       "1 credit. Indexing keeps 1 credit for editing, so it goes on once you buy more."},
      {"en", "billing-credits-keeps", {{"have", 0}, {"keep", 5}},
       "0 credits. Indexing keeps 5 credits for editing, so it goes on once you buy more."},
      {"en", "billing-credits-covers", {{"have", 1}, {"photos", 20}, {"keep", 1}},
       "1 credit, enough for about 20 photos. Indexing then pauses, keeping 1 credit for editing, until you buy more."},
      {"en", "billing-credits-covers", {{"have", 12}, {"photos", 300}, {"keep", 2}},
       "12 credits, enough for about 300 photos. Indexing then pauses, keeping 2 credits for editing, until you buy "
       "more."},
      {"de", "billing-credits-enough", {{"have", 1}}, "1 Credit, genug für diesen Katalog."},
      {"de", "billing-credits-enough", {{"have", 21}}, "21 Credits, genug für diesen Katalog."},
      {"de", "billing-credits-reloads", {{"have", 1}, {"reloads", 2}, {"reload", "10 $"}},
       "1 Credit. Mit Auto-Aufladung etwa 2 Aufladungen von je 10 $."},
      {"de", "billing-credits-reloads", {{"have", 5}, {"reloads", 1}, {"reload", "10 $"}},
       "5 Credits. Mit Auto-Aufladung etwa 1 Aufladung von 10 $."},
      {"de", "billing-credits-pauses-limit", {{"have", 1}, {"needed", 4}, {"limit", "20 $"}, {"photos", 1500}},
       "1 Credit. Dieser Katalog braucht etwa 4 Aufladungen; das Limit ist 20 $ im Monat, deshalb pausiert die "
       "Indexierung bei etwa 1.500 Fotos, bis du die Auto-Aufladung fortsetzt."},
      {"de", "billing-credits-pauses-left", {{"have", 1}, {"needed", 3}, {"left", 2}, {"photos", 900}},
       "1 Credit. Dieser Katalog braucht etwa 3 Aufladungen; in diesem Monat sind noch 2 möglich, deshalb pausiert "
       "die Indexierung bei etwa 900 Fotos, bis du die Auto-Aufladung fortsetzt."},
      {"de", "billing-credits-keeps", {{"have", 21}, {"keep", 1}},
       "21 Credits. Die Indexierung behält 1 Credit fürs Bearbeiten zurück und geht weiter, sobald du mehr kaufst."},
      {"de", "billing-credits-covers", {{"have", 1}, {"photos", 20}, {"keep", 2}},
       "1 Credit, genug für etwa 20 Fotos. Danach pausiert die Indexierung und behält 2 Credits fürs Bearbeiten "
       "zurück, bis du mehr kaufst."},
      // Russian: one, few and many, for the balance and for the credits kept.
      {"ru", "billing-credits-enough", {{"have", 1}}, "1 кредит — этого хватит на весь каталог."},
      {"ru", "billing-credits-enough", {{"have", 22}}, "22 кредита — этого хватит на весь каталог."},
      {"ru", "billing-credits-enough", {{"have", 11}}, "11 кредитов — этого хватит на весь каталог."},
      {"ru", "billing-credits-reloads", {{"have", 21}, {"reloads", 21}, {"reload", "$10"}},
       "21 кредит. С автопополнением — около 21 пополнения на $10."},
      {"ru", "billing-credits-pauses-limit", {{"have", 22}, {"needed", 1}, {"limit", "$20"}, {"photos", 900}},
       "22 кредита. Этому каталогу нужно около 1 пополнения; лимит — $20 в месяц, поэтому индексирование остановится "
       "примерно на 900 фото, пока вы не возобновите автопополнение."},
      {"ru", "billing-credits-pauses-left", {{"have", 0}, {"needed", 11}, {"left", 2}, {"photos", 900}},
       "0 кредитов. Этому каталогу нужно около 11 пополнений; в этом месяце осталось еще 2, поэтому индексирование "
       "остановится примерно на 900 фото, пока вы не возобновите автопополнение."},
      {"ru", "billing-credits-keeps", {{"have", 2}, {"keep", 21}},
       "2 кредита. Индексирование оставляет 21 кредит для правок, поэтому продолжится, когда вы купите еще."},
      {"ru", "billing-credits-covers", {{"have", 101}, {"photos", 2000}, {"keep", 25}},
       "101 кредит — этого хватит примерно на 2\u00a0000 фото. Затем индексирование остановится, оставив 25 кредитов "
       "для правок, пока вы не купите еще."},
      // French: 0 and 1 take the singular; a whole million takes "de".
      {"fr", "billing-credits-enough", {{"have", 0}}, "0 crédit, assez pour ce catalogue."},
      {"fr", "billing-credits-enough", {{"have", 1000000}}, "1\u00a0000\u00a0000 de crédits, assez pour ce catalogue."},
      {"fr", "billing-credits-reloads", {{"have", 1}, {"reloads", 2}, {"reload", "$10"}},
       "1 crédit. Avec le rechargement automatique, environ 2 rechargements de $10."},
      {"fr", "billing-credits-pauses-limit", {{"have", 7}, {"needed", 1}, {"limit", "$20"}, {"photos", 1200}},
       "7 crédits. Ce catalogue nécessite environ 1 rechargement\u00a0; la limite est de $20 par mois\u00a0: l’indexation "
       "s’interrompt donc vers 1\u00a0200 photos, jusqu’à ce que vous relanciez le rechargement automatique."},
      {"fr", "billing-credits-pauses-left", {{"have", 1}, {"needed", 3}, {"left", 2}, {"photos", 900}},
       "1 crédit. Ce catalogue nécessite environ 3 rechargements\u00a0; il en reste 2 ce mois-ci\u00a0: l’indexation "
       "s’interrompt donc vers 900 photos, jusqu’à ce que vous relanciez le rechargement automatique."},
      {"fr", "billing-credits-keeps", {{"have", 2}, {"keep", 1}},
       "2 crédits. L’indexation garde 1 crédit pour la retouche\u00a0: elle reprendra dès que vous en aurez acheté d’autres."},
      {"fr", "billing-credits-covers", {{"have", 1}, {"photos", 20}, {"keep", 5}},
       "1 crédit, assez pour environ 20 photos. L’indexation s’interrompt ensuite, en gardant 5 crédits pour la "
       "retouche, jusqu’à ce que vous en achetiez d’autres."},
      // Spanish: one, other, and "de" before a whole million, for the balance and the credits kept.
      {"es", "billing-credits-enough", {{"have", 1}}, "1 crédito, suficiente para este catálogo."},
      {"es", "billing-credits-enough", {{"have", 1000000}}, "1.000.000 de créditos, suficientes para este catálogo."},
      {"es", "billing-credits-reloads", {{"have", 5}, {"reloads", 1}, {"reload", "10 US$"}},
       "5 créditos. Con la recarga automática, aproximadamente 1 recarga de 10 US$."},
      {"es", "billing-credits-pauses-limit", {{"have", 1}, {"needed", 1}, {"limit", "20 US$"}, {"photos", 15000}},
       "1 crédito. Este catálogo necesita aproximadamente 1 recarga; el límite es de 20 US$ al mes, así que la "
       "indexación se pausará hacia las 15.000 fotos hasta que reanudes la recarga automática."},
      {"es", "billing-credits-pauses-left", {{"have", 22}, {"needed", 3}, {"left", 2}, {"photos", 900}},
       "22 créditos. Este catálogo necesita aproximadamente 3 recargas; este mes quedan 2 más, así que la "
       "indexación se pausará hacia las 900 fotos hasta que reanudes la recarga automática."},
      {"es", "billing-credits-keeps", {{"have", 0}, {"keep", 1}},
       "0 créditos. La indexación reserva 1 crédito para editar, así que continuará cuando compres más."},
      {"es", "billing-credits-covers", {{"have", 1}, {"photos", 20}, {"keep", 2000000}},
       "1 crédito, suficiente para unas 20 fotos. Después la indexación se pausa, reservando 2.000.000 de créditos "
       "para editar, hasta que compres más."},
      // Italian: one, other and many (a whole million takes "di").
      {"it", "billing-credits-enough", {{"have", 1}}, "1 credito, sufficiente per questo catalogo."},
      {"it", "billing-credits-reloads", {{"have", 5}, {"reloads", 1}, {"reload", "10 $"}},
       "5 crediti. Con la ricarica automatica, circa 1 ricarica da 10 $."},
      {"it", "billing-credits-pauses-limit", {{"have", 1}, {"needed", 4}, {"limit", "20 $"}, {"photos", 1500}},
       "1 credito. Questo catalogo richiede circa 4 ricariche; il limite è di 20 $ al mese, quindi l’indicizzazione "
       "si ferma intorno a 1.500 foto finché non riattivi la ricarica automatica."},
      {"it", "billing-credits-pauses-left", {{"have", 21}, {"needed", 1}, {"left", 2}, {"photos", 900}},
       "21 crediti. Questo catalogo richiede circa 1 ricarica; questo mese ne restano 2, quindi l’indicizzazione si "
       "ferma intorno a 900 foto finché non riattivi la ricarica automatica."},
      {"it", "billing-credits-keeps", {{"have", 2}, {"keep", 1}},
       "2 crediti. L’indicizzazione tiene 1 credito per le modifiche, quindi continua quando ne acquisti altri."},
      {"it", "billing-credits-covers", {{"have", 22}, {"photos", 1200}, {"keep", 1000000}},
       "22 crediti, sufficienti per circa 1.200 foto. Poi l’indicizzazione si ferma, tenendo 1.000.000 di crediti per "
       "le modifiche, finché non ne acquisti altri."},
      // Polish: one, few and many, for the balance and for the credits kept.
      {"pl", "billing-credits-enough", {{"have", 1}}, "1 kredyt, wystarczy na ten katalog."},
      {"pl", "billing-credits-enough", {{"have", 22}}, "22 kredyty, wystarczą na ten katalog."},
      {"pl", "billing-credits-enough", {{"have", 12}}, "12 kredytów, wystarczy na ten katalog."},
      {"pl", "billing-credits-reloads", {{"have", 25}, {"reloads", 3}, {"reload", "10 zł"}},
       "25 kredytów. Przy automatycznym doładowaniu potrzeba około 3 doładowań po 10 zł."},
      {"pl", "billing-credits-pauses-limit", {{"have", 1}, {"needed", 4}, {"limit", "20 zł"}, {"photos", 12000}},
       "1 kredyt. Ten katalog wymaga około 4 doładowań; limit wynosi 20 zł miesięcznie, więc indeksowanie zostanie "
       "wstrzymane po zindeksowaniu około 12\u00a0000 zdjęć, dopóki nie wznowisz automatycznego doładowania."},
      {"pl", "billing-credits-pauses-left", {{"have", 0}, {"needed", 1}, {"left", 0}, {"photos", 900}},
       "0 kredytów. Ten katalog wymaga około 1 doładowania; w tym miesiącu pozostało jeszcze: 0, więc indeksowanie "
       "zostanie wstrzymane po zindeksowaniu około 900 zdjęć, dopóki nie wznowisz automatycznego doładowania."},
      {"pl", "billing-credits-keeps", {{"have", 21}, {"keep", 22}},
       "21 kredytów. Indeksowanie zostawia rezerwę 22 kredytów na edycję, więc ruszy dalej, gdy dokupisz kredyty."},
      {"pl", "billing-credits-covers", {{"have", 1}, {"photos", 20}, {"keep", 1}},
       "1 kredyt, wystarczy na około 20 zdjęć. Potem indeksowanie zostanie wstrzymane, zostawiając rezerwę 1 "
       "kredytu na edycję, dopóki nie dokupisz kredytów."},
      {"nl", "billing-credits-enough", {{"have", 1}}, "1 credit, genoeg voor deze catalogus."},
      {"nl", "billing-credits-reloads", {{"have", 0}, {"reloads", 1}, {"reload", "€ 10"}},
       "0 credits. Met automatisch opwaarderen ongeveer 1 opwaardering van € 10."},
      {"nl", "billing-credits-pauses-limit", {{"have", 1}, {"needed", 1}, {"limit", "€ 20"}, {"photos", 1500}},
       "1 credit. Deze catalogus heeft ongeveer 1 opwaardering nodig; de limiet is € 20 per maand, dus het indexeren "
       "pauzeert bij ongeveer 1.500 foto’s totdat u automatisch opwaarderen hervat."},
      {"nl", "billing-credits-pauses-left", {{"have", 5}, {"needed", 3}, {"left", 2}, {"photos", 900}},
       "5 credits. Deze catalogus heeft ongeveer 3 opwaarderingen nodig; deze maand kunnen er nog 2, dus het "
       "indexeren pauzeert bij ongeveer 900 foto’s totdat u automatisch opwaarderen hervat."},
      {"nl", "billing-credits-keeps", {{"have", 2}, {"keep", 1}},
       "2 credits. Het indexeren houdt 1 credit achter voor bewerken, dus het gaat verder zodra u meer credits koopt."},
      {"nl", "billing-credits-covers", {{"have", 1}, {"photos", 20}, {"keep", 1}},
       "1 credit, genoeg voor ongeveer 20 foto’s. Daarna pauzeert het indexeren en houdt het 1 credit achter voor "
       "bewerken, totdat u meer credits koopt."},
      {"sv", "billing-credits-enough", {{"have", 1}}, "1 kredit, tillräckligt för den här katalogen."},
      {"sv", "billing-credits-reloads", {{"have", 5}, {"reloads", 1}, {"reload", "10 US$"}},
       "5 krediter. Med automatisk påfyllning cirka 1 påfyllning på 10 US$."},
      {"sv", "billing-credits-pauses-limit", {{"have", 1}, {"needed", 4}, {"limit", "20 US$"}, {"photos", 1500}},
       "1 kredit. Den här katalogen behöver cirka 4 påfyllningar; gränsen är 20 US$ i månaden, så indexeringen pausas "
       "vid cirka 1\u00a0500 foton tills du återupptar den automatiska påfyllningen."},
      {"sv", "billing-credits-pauses-left", {{"have", 1}, {"needed", 1}, {"left", 0}, {"photos", 900}},
       "1 kredit. Den här katalogen behöver cirka 1 påfyllning; 0 till den här månaden, så indexeringen pausas vid "
       "cirka 900 foton tills du återupptar den automatiska påfyllningen."},
      {"sv", "billing-credits-keeps", {{"have", 1}, {"keep", 5}},
       "1 kredit. Indexeringen sparar 5 krediter till redigering, så den fortsätter när du köper fler."},
      {"sv", "billing-credits-covers", {{"have", 22}, {"photos", 2000}, {"keep", 1}},
       "22 krediter, tillräckligt för cirka 2\u00a0000 foton. Sedan pausas indexeringen och sparar 1 kredit till "
       "redigering, tills du köper fler."},
      // Brazilian Portuguese: one, other, "de" before a whole million, and 0 in the plural.
      {"pt-BR", "billing-credits-enough", {{"have", 1000000}},
       "1.000.000 de créditos, o suficiente para este catálogo."},
      {"pt-BR", "billing-credits-reloads", {{"have", 1}, {"reloads", 2}, {"reload", "US$ 10"}},
       "1 crédito. Com a recarga automática, cerca de 2 recargas de US$ 10."},
      {"pt-BR", "billing-credits-pauses-limit", {{"have", 1}, {"needed", 4}, {"limit", "US$ 20"}, {"photos", 1500}},
       "1 crédito. Este catálogo precisa de cerca de 4 recargas; o limite é de US$ 20 por mês, então a indexação "
       "pausa perto de 1.500 fotos até você retomar a recarga automática."},
      {"pt-BR", "billing-credits-pauses-left", {{"have", 1}, {"needed", 3}, {"left", 2}, {"photos", 12000}},
       "1 crédito. Este catálogo precisa de cerca de 3 recargas; restam 2 neste mês, então a indexação pausa perto "
       "de 12.000 fotos até você retomar a recarga automática."},
      {"pt-BR", "billing-credits-keeps", {{"have", 0}, {"keep", 5}},
       "0 créditos. A indexação reserva 5 créditos para edição, então ela continua assim que você comprar mais."},
      {"pt-BR", "billing-credits-covers", {{"have", 22}, {"photos", 300}, {"keep", 1}},
       "22 créditos, o suficiente para cerca de 300 fotos. Depois a indexação pausa, reservando 1 crédito para "
       "edição, até você comprar mais."},
      {"nb", "billing-credits-enough", {{"have", 1}}, "1 kreditt, nok til denne katalogen."},
      {"nb", "billing-credits-reloads", {{"have", 5}, {"reloads", 1}, {"reload", "10 US$"}},
       "5 kreditter. Med automatisk påfyll trengs omtrent 1 påfyll på 10 US$."},
      {"nb", "billing-credits-pauses-limit", {{"have", 1}, {"needed", 4}, {"limit", "20 US$"}, {"photos", 1500}},
       "1 kreditt. Denne katalogen trenger omtrent 4 påfyll; grensen er 20 US$ i måneden, så indekseringen settes på "
       "pause ved omtrent 1\u00a0500 bilder til du gjenopptar automatisk påfyll."},
      {"nb", "billing-credits-pauses-left", {{"have", 0}, {"needed", 3}, {"left", 2}, {"photos", 900}},
       "0 kreditter. Denne katalogen trenger omtrent 3 påfyll; 2 påfyll igjen denne måneden, så indekseringen settes "
       "på pause ved omtrent 900 bilder til du gjenopptar automatisk påfyll."},
      {"nb", "billing-credits-keeps", {{"have", 21}, {"keep", 1}},
       "21 kreditter. Indekseringen holder av 1 kreditt til redigering, så den fortsetter når du kjøper flere."},
      {"nb", "billing-credits-covers", {{"have", 1}, {"photos", 1500}, {"keep", 2}},
       "1 kreditt, nok til omtrent 1\u00a0500 bilder. Deretter tar indekseringen pause og holder av 2 kreditter til "
       "redigering, til du kjøper flere."},
      // Japanese, Chinese, Korean and Thai choose no word by number: their lines stand as they are.
  };
  // Each catalogue is loaded once: a load costs a good part of a second in the sanitized build.
  std::map<std::string_view, decltype(l10n::Catalogue::for_locale(l10n::LOCALES[0]))> loaded;
  for (const auto& c : cases) {
    // Indexing the map puts an empty pointer there for a new tag. Being a reference, catalogue is
    // also the place that the next line fills, so a later case with the same tag finds it loaded.
    // The keys are views of the string literals in cases, which outlive the map.
    auto& catalogue = loaded[c.tag];
    if (!catalogue) catalogue = l10n::Catalogue::for_locale(*l10n::Locale::find(c.tag));
    EXPECT_EQ(catalogue->get(c.id, c.args), std::string(c.text)) << c.tag << " " << c.id;
  }
}
