// The catalogues compiled into the program, whatever their number: they parse
// cleanly, follow English message by message and section by section, and each
// one present is complete and offered.
#include <gtest/gtest.h>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/l10n/check.hpp"
#include "parvel_ui/l10n/setting.hpp"

namespace l10n = parvel_ui::l10n;
namespace syntax = parvel_ui::l10n::syntax;

namespace {

// The order of group and section comments and message ids.
std::vector<std::string> outline(std::string_view text) {
  std::vector<std::string> out;
  for (const auto& entry : syntax::parse(text).body) {
    if (const auto* c = std::get_if<syntax::Comment>(&entry); c && c->level > 0)
      out.push_back(std::string(static_cast<std::size_t>(c->level + 1), '#'));
    else if (const auto* m = std::get_if<syntax::Message>(&entry))
      out.push_back(m->id);
  }
  return out;
}

// English's variables plus those its comment names, each with a sample value.
l10n::Args sample_args(const l10n::check::Shape& shape) {
  l10n::Args args;
  for (const auto* names : {&shape.reads, &shape.passes})
    for (const auto& name : *names)
      if (!args.find(name)) args.add(name, 2);
  return args;
}

}  // namespace

TEST(Shipped, EveryCatalogueParsesAndFollowsEnglish) {
  const auto& english = l10n::LOCALES[0];
  ASSERT_EQ(english.sources.size(), 1u);
  const auto english_outline = outline(english.sources[0]);
  ASSERT_FALSE(english_outline.empty());
  for (const auto& row : l10n::LOCALES) {
    if (row.sources.empty()) continue;
    ASSERT_EQ(row.sources.size(), 1u) << row.tag;
    auto [shapes, problems] = l10n::check::shapes(row.sources);
    EXPECT_EQ(problems, std::vector<std::string>{}) << row.tag;
    EXPECT_EQ(l10n::check::breakable_spaces(row.sources), std::vector<std::string>{}) << row.tag;
    EXPECT_EQ(outline(row.sources[0]), english_outline) << row.tag;
    EXPECT_EQ(row.sources[0].find("@WEB_DOMAIN@"), std::string_view::npos) << row.tag;
  }
}

TEST(Shipped, EveryCataloguePresentIsCompleteAndOffered) {
  const auto& done = l10n::check::complete();
  ASSERT_EQ(done.size(), l10n::LOCALES.size());
  std::size_t present = 0;
  for (std::size_t i = 0; i < done.size(); ++i) {
    const auto& row = l10n::LOCALES[i];
    EXPECT_EQ(done[i].first, row.tag);
    EXPECT_EQ(done[i].second, !row.sources.empty()) << row.tag;
    if (!row.sources.empty() && !row.pseudo) ++present;
  }
  EXPECT_FALSE(l10n::LOCALES[1].sources.empty()) << "the pseudo-locale is made at build time";
  EXPECT_EQ(l10n::setting::choices().size(), present);
  EXPECT_EQ(l10n::setting::choices().front()->tag, "en");
}

TEST(Shipped, ThePseudoLocaleBracketsEveryValueAndKeepsItsPlaceables) {
  auto english_shapes = l10n::check::shapes(l10n::LOCALES[0].sources).first;
  auto pseudo = l10n::Catalogue::for_locale(*l10n::Locale::find("en-XA"));
  for (const auto& [id, shape] : english_shapes) {
    if (id.starts_with("-")) continue;
    auto args = sample_args(shape);
    auto text = pseudo->bundle().message(id) ? l10n::catalogue::format_in(pseudo->bundle(), id, &args) : std::nullopt;
    ASSERT_TRUE(text) << id;
    EXPECT_TRUE(text->starts_with("⁅") && text->ends_with("⁆")) << id << ": " << *text;
    EXPECT_EQ(text->find('{'), std::string::npos) << id << ": " << *text;
    auto plain = l10n::english()->format(id, args);
    EXPECT_GT(text->size(), plain.size()) << id;
  }
}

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
    auto own = l10n::catalogue::bundle(row.language, row.sources).first;
    for (const auto& [id, shape] : english_shapes) {
      if (id.starts_with("-") || allowed.count(id) || allowed.count(std::string(row.tag) + " " + id)) continue;
      auto args = sample_args(shape);
      auto theirs = l10n::catalogue::format_in(own, id, &args);
      auto ours = l10n::catalogue::format_in(english->bundle(), id, &args);
      if (!theirs || !ours || *theirs != *ours) continue;
      const auto* m = english->bundle().message(id);
      bool letters = false;
      for (const auto& el : m->value->elements)
        if (const auto* t = std::get_if<syntax::Text>(&el))
          for (char c : t->value) letters |= (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      EXPECT_FALSE(letters) << row.tag << " " << id << " is English: " << *theirs;
    }
  }
}

TEST(Shipped, TheCreditsChooseTheirOwnWordAndSignInFailuresEndTheirSentence) {
  struct Case {
    std::string_view tag, id;
    l10n::Args args;
    std::string_view text;
  };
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
    const auto catalogue = l10n::Catalogue::for_locale(*l10n::Locale::find(c.tag));
    EXPECT_EQ(catalogue->get(c.id, c.args), std::string(c.text)) << c.tag << " " << c.id;
  }
  // A sentence of its own before "Sign in opens …" in every language but Thai,
  // which parts its sentences with a space alone.
  for (const auto& row : l10n::LOCALES) {
    if (row.sources.empty() || row.pseudo || row.tag == "th") continue;
    const auto catalogue = l10n::Catalogue::for_locale(row);
    const auto text = catalogue->get("account-sign-in-unreachable", l10n::Args{{"why", "no connection"}});
    ASSERT_TRUE(text) << row.tag;
    EXPECT_TRUE(text->ends_with(".") || text->ends_with("。")) << row.tag << ": " << *text;
  }
}

// The Search page's credit lines word the balance and the credits kept for
// editing by their number, wherever the language chooses words by number.
TEST(Shipped, TheSearchPageCreditLinesChooseTheirWordByTheNumber) {
  struct Case {
    std::string_view tag, id;
    l10n::Args args;
    std::string_view text;
  };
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
      // (the translations' cases follow)
  };
  for (const auto& c : cases) {
    const auto catalogue = l10n::Catalogue::for_locale(*l10n::Locale::find(c.tag));
    EXPECT_EQ(catalogue->get(c.id, c.args), std::string(c.text)) << c.tag << " " << c.id;
  }
}
