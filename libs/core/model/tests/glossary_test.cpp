// The glossary: key table, per-language cache, fallbacks and their one-time messages.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "tandel_core/glossary.hpp"
#include "file_fixtures.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace fs = std::filesystem;
using tandel_core::glossary::Glossary;
using tandel_core::glossary::Install;
using tandel_core::lang::Language;
namespace keys = tandel_core::glossary::keys;

namespace {

using file_fixtures::put;

// Checks how Glossary turns the app's own keys into Lightroom's translated terms, from the key
// table through a strings file on disk to the text handed back. Tests that need such a file build
// a Fixture, which writes a small German one under a temporary directory, and make a Glossary from
// its install. A Glossary made without an install stands for a machine where Lightroom is not
// found. Messages go to stderr, so tests capture it before the calls and compare the whole text
// afterwards.
struct Fixture {
  tandel_testing::TempDir dir;
  // dir must stay declared above install: members are initialised in declaration order, and this
  // path is built from dir.
  Install install{dir / "LR.app" / "Contents" / "Resources", false};

  // The bytes cover what the reader has to cope with: a UTF-8 byte order mark, CRLF line ends, an
  // ampersand and blanks around a value, and a title made of blanks alone.
  Fixture() {
    put(*install.strings_path(Language::De),
        "\xEF\xBB\xBF\"$$$/AgCameraRawUI/Exposure=Belichtung\"\r\n"
        "\"$$$/CRaw/Masking/DefaultName/SmartSelect/Subject=Motiv ^0\"\r\n"
        "\"$$$/AgLibraryModule/ModuleTitle=  &Bibliothek  \"\r\n"
        "\"$$$/AgDevelop/Title=   \"\r\n");
  }
};

}  // namespace

TEST(GlossaryKeys, TableHoldsEveryRowOnce) {
  const auto table = keys::table();
  ASSERT_EQ(table.size(), 287u);
  std::set<std::string_view> own;
  for (const auto& row : table) {
    EXPECT_TRUE(own.insert(row.own).second) << row.own;
    EXPECT_TRUE(row.lightroom.starts_with("$$$/")) << row.own;
    EXPECT_FALSE(row.english.empty()) << row.own;
  }
  // Two own keys may share one Lightroom key, which is why the loop above demands uniqueness of
  // row.own but not of row.lightroom.
  EXPECT_EQ(keys::find("section.grading_shadows")->lightroom, keys::find("section.calibration_shadows")->lightroom);
  EXPECT_EQ(keys::find("menu.file.plugin_manager")->english, "Plug-in Manager\u2026");
  EXPECT_EQ(keys::find("maskname.landscape.artificial_ground")->lightroom,
            "$$$/CRaw/Masking/DefaultName/Background/Stuff/ArtificialGround");
  EXPECT_EQ(keys::find("maskname.landscape.artificial_ground")->english, "Artificial Ground ^0");
  EXPECT_EQ(keys::english("no.such.key"), "no.such.key");
}

TEST(Glossary, LookupAndTermInTheLanguage) {
  Fixture f;
  const Glossary glossary(f.install);
  testing::internal::CaptureStderr();
  EXPECT_EQ(glossary.lookup(Language::De, "slider.exposure"), "Belichtung");
  EXPECT_EQ(glossary.lookup(Language::De, "maskname.subject"), "Motiv ^0");
  EXPECT_EQ(glossary.lookup(Language::De, "module.library"), "Bibliothek");
  EXPECT_EQ(glossary.lookup(Language::De, "module.develop"), std::nullopt);  // blank counts as missing
  EXPECT_EQ(glossary.lookup(Language::De, "slider.contrast"), std::nullopt);
  EXPECT_EQ(glossary.lookup(Language::De, "no.such.key"), std::nullopt);
  // English has no strings file to look in, so lookup gives nothing even for a known key; term
  // takes the English text from the table instead.
  EXPECT_EQ(glossary.lookup(Language::En, "slider.exposure"), std::nullopt);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  testing::internal::CaptureStderr();
  EXPECT_EQ(glossary.term(Language::De, "slider.exposure"), "Belichtung");
  EXPECT_EQ(glossary.term(Language::En, "slider.exposure"), "Exposure");
  // An unknown key comes back as itself and without a message, unlike a known key whose
  // translation is missing.
  EXPECT_EQ(glossary.term(Language::De, "no.such.key"), "no.such.key");
  EXPECT_EQ(glossary.term(Language::De, "module.develop"), "Develop");
  // Asked twice on purpose: the captured text below must hold the message once.
  EXPECT_EQ(glossary.term(Language::De, "module.develop"), "Develop");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "glossary: German has no $$$/AgDevelop/Title (module.develop); using English\n");
}

TEST(Glossary, MissingFilesAreSaidOncePerLanguage) {
  Fixture f;
  testing::internal::CaptureStderr();
  const Glossary none;
  EXPECT_FALSE(none.strings(Language::De));
  EXPECT_FALSE(none.strings(Language::De));
  EXPECT_EQ(none.term(Language::Fr, "slider.exposure"), "Exposure");
  EXPECT_FALSE(none.strings(Language::En));
  const Glossary installed(f.install);
  EXPECT_TRUE(installed.strings(Language::De));
  EXPECT_FALSE(installed.strings(Language::Ja));
  // Known missing stays missing even when the file appears later.
  put(*f.install.strings_path(Language::Ja), "\"$$$/AgCameraRawUI/Exposure=X\"\n");
  EXPECT_FALSE(installed.strings(Language::Ja));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "glossary: no German strings from Lightroom (Lightroom not found); using English\n"
            "glossary: no French strings from Lightroom (Lightroom not found); using English\n"
            "glossary: no Japanese strings from Lightroom (" + f.install.strings_path(Language::Ja)->string() +
                "); using English\n");
}

TEST(Glossary, ConcurrentFirstReadsShareOneFile) {
  Fixture f;
  const Glossary glossary(f.install);
  std::vector<std::shared_ptr<const tandel_core::glossary::Strings>> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // i is captured by value because the loop goes on changing it; seen is shared by reference,
    // and each thread writes its own element of a vector that is already full size.
    threads.emplace_back([&, i] { seen[i] = glossary.strings(Language::De); });
  }
  for (auto& t : threads) t.join();
  for (const auto& s : seen) EXPECT_EQ(s.get(), seen.front().get());
  // Eight null pointers would also be equal to each other, so the comparison above needs this
  // check.
  EXPECT_NE(seen.front(), nullptr);
}

TEST(Glossary, SayWritesEachKeyOnce) {
  const Glossary glossary;
  testing::internal::CaptureStderr();
  glossary.say("k", "first");
  // The key alone decides: a different text under a key already used is dropped.
  glossary.say("k", "again");
  glossary.say("j", "other");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "first\nother\n");
}
