// Lightroom's translation files: parsing, display cleaning and finding the installation.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "tandel_core/glossary/strings.hpp"
#include "file_fixtures.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace fs = std::filesystem;
using tandel_core::glossary::display;
using tandel_core::glossary::FindPlaces;
using tandel_core::glossary::Install;
using tandel_core::glossary::Strings;
using tandel_core::lang::Language;
using tandel_testing::TempDir;

namespace {

using file_fixtures::put;

// Tests how translation files are parsed, how raw values are cleaned for display, and how an
// installation is found. Parsing and display work on literals; the other tests mostly use files in
// a temporary folder. The search tests share the InstallFind fixture, which points the fixed
// bundle path and the Spotlight command into that folder, so the machine's own installation plays
// no part. A test that needs an answer from Spotlight calls script, which writes a shell program
// there and makes it executable.
void script(const fs::path& path, std::string_view body) {
  put(path, "#!/bin/sh\n" + std::string(body) + "\n");
  ::chmod(path.c_str(), 0755);
}

}  // namespace

TEST(GlossaryStrings, ParsesEntriesAndSkipsEverythingElse) {
  const auto s = Strings::parse(
      "\"$$$/A/B=x=y\"\n"
      "\"$$$/A/Empty=\"\n"
      "\"$$$=x\"\n"
      " \"$$$/A/Indented=no\"\n"
      "\"$$$/A/Trailing=yes\"   \n"
      "# comment\n"
      "\"$$$/A/NoEquals\"\n"
      "\"$$$/A/Esc=say \\\"hi\\\" \\q \\\\ a\\nb\\tc\\\"\n"
      "\"$$$/A/Quote=he said \"so\"\"\n"
      "\"$$$/A/End=tail\\\"\n"
      "\"$$$/A/B=later\"\n");
  // A key given twice keeps its last value.
  EXPECT_EQ(*s.raw("$$$/A/B"), "later");
  // An empty value is still an entry, unlike a missing key, which gives a null pointer.
  EXPECT_EQ(*s.raw("$$$/A/Empty"), "");
  EXPECT_EQ(s.raw("$$$"), nullptr);
  EXPECT_EQ(s.raw("$$$/A/Indented"), nullptr);
  EXPECT_EQ(*s.raw("$$$/A/Trailing"), "yes");
  EXPECT_EQ(s.raw("$$$/A/NoEquals"), nullptr);
  // Known escapes are resolved, while the unknown \q keeps its backslash. The last quote on the
  // line closes the value even after a backslash.
  EXPECT_EQ(*s.raw("$$$/A/Esc"), "say \"hi\" \\q \\ a\nb\tc\\");  // a final lone backslash stays
  // Quotes inside the value need no escape, since only the last one closes it.
  EXPECT_EQ(*s.raw("$$$/A/Quote"), "he said \"so\"");
  EXPECT_EQ(*s.raw("$$$/A/End"), "tail\\");
  EXPECT_EQ(s.raw("$$$/a/b"), nullptr);  // keys are case-sensitive
  // B, Empty, Trailing, Esc, Quote and End. The key ends at the first "=": splitting x=y at the
  // last one would add "$$$/A/B=x" as a seventh.
  EXPECT_EQ(s.entries().size(), 6u);
}

TEST(GlossaryStrings, ByteOrderMarkAndCrlfParseLikePlainLines) {
  const auto plain = Strings::parse("\"$$$/X/One=Eins\"\n\"$$$/X/Two=Zwei\"\n");
  // A mark left in place would stand before the first quote, and the first entry would be skipped
  // like an indented one.
  const auto marked = Strings::parse("\xEF\xBB\xBF\"$$$/X/One=Eins\"\r\n\"$$$/X/Two=Zwei\"\r\n");
  EXPECT_EQ(plain.entries(), marked.entries());
}

TEST(GlossaryStrings, DisplayForm) {
  struct Case {
    std::string_view raw, shown;
  };
  // A "^" code that is not complete and valid stays as written: G is no hex digit, D800 is a
  // surrogate, 00E is too short. "^^" gives one caret that is not read again as a code. "&" marks
  // a shortcut letter and goes, but stays when doubled (as one), before a space, at the end, or
  // between capitals as in B&W. A bracketed single shortcut letter goes with the spaces before it;
  // (&SS) holds two letters and loses only the "&".
  const Case cases[] = {
      {"^C 2024", "\u00A9 2024"},
      {"^1 photos", "^1 photos"},
      {"caf^U+00E9", "caf\u00E9"},
      {"^U+00G9", "^U+00G9"},
      {"^U+D800", "^U+D800"},
      {"^U+00E", "^U+00E"},
      {"end^", "end^"},
      {"^^0", "^0"},
      {"^[x^] ^. ^'", "\u201Cx\u201D \u2026 \u2019"},
      {"&File", "File"},
      {"R&&D", "R&D"},
      {"tail&", "tail&"},
      {"Black & White", "Black & White"},
      {"B&W", "B&W"},
      {"\u00C9&\u00D6", "\u00C9&\u00D6"},
      {"Save &As", "Save As"},
      {"b&W", "bW"},
      {"Save (&S)", "Save"},
      {"Save  (&S)...", "Save..."},
      {"(&SS)", "(SS)"},
      {"^n&x", "\nx"},
      {"plain text", "plain text"},
  };
  for (const auto& c : cases) EXPECT_EQ(display(c.raw), c.shown) << c.raw;
}

TEST(GlossaryStrings, ReadsFilesAndReplacesInvalidBytes) {
  TempDir dir;
  EXPECT_FALSE(Strings::read(dir / "missing.txt"));
  // A lone E9 byte opens a longer UTF-8 sequence that never follows. Only that byte is replaced;
  // the closing quote after it survives, so the entry still parses.
  put(dir / "latin1.txt", "\"$$$/X/Cafe=caf\xE9\"\n\"$$$/X/Ok=gut\"\n");
  testing::internal::CaptureStderr();
  const auto s = Strings::read(dir / "latin1.txt");
  const auto err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(s);
  EXPECT_EQ(*s->raw("$$$/X/Cafe"), "caf\uFFFD");
  EXPECT_EQ(*s->display("$$$/X/Ok"), "gut");
  EXPECT_FALSE(s->display("$$$/X/None"));
  EXPECT_EQ(err, "glossary: " + (dir / "latin1.txt").string() + " is not all UTF-8; reading it with replacements\n");
}

TEST(GlossaryInstall, StringsPathPerLanguageAndLayout) {
  // These folders need not exist: strings_path only puts the path together.
  const Install bundle{"/L.app/Contents/Resources", false};
  EXPECT_FALSE(bundle.strings_path(Language::En));
  EXPECT_EQ(*bundle.strings_path(Language::De), "/L.app/Contents/Resources/de.lproj/TranslatedStrings.txt");
  EXPECT_EQ(*bundle.strings_path(Language::ZhHans), "/L.app/Contents/Resources/zh_cn.lproj/TranslatedStrings.txt");
  const Install bare{"/x/Resources", true};
  EXPECT_EQ(*bare.strings_path(Language::De), "/x/Resources/de/TranslatedStrings.txt");
}

class InstallFind : public testing::Test {
 protected:
  // Stays first, because the members below build their paths from it as they are initialized.
  TempDir dir;
  // Neither path exists until a test writes there.
  FindPlaces places{dir / "Fixed.app", dir / "no-spotlight"};
  // The capitals are deliberate: the bundle must be recognised whatever the case of its extension.
  fs::path app = dir / "Apps" / "Lightroom.APP";
  fs::path exe = app / "Contents" / "MacOS" / "Lightroom";

  // Only the program is laid down. With no strings file the bundle is not accepted, so each test
  // adds the folders it needs.
  void SetUp() override { put(exe, "binary"); }
};

TEST_F(InstallFind, HintInsideBundle) {
  // An empty file will do: the search asks whether a translation is there, not what it holds.
  put(app / "Contents" / "Resources" / "th.lproj" / "TranslatedStrings.txt", "");
  const auto found = Install::find(exe, places);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, (Install{app / "Contents" / "Resources", false}));
}

TEST_F(InstallFind, BareFoldersBesideTheHint) {
  // Here Resources lies beside the program, not in Contents, and the result records the bare
  // layout as true.
  put(exe.parent_path() / "Resources" / "fr" / "TranslatedStrings.txt", "");
  EXPECT_EQ(Install::find(exe, places), (Install{exe.parent_path() / "Resources", true}));
  // A folder hint is used as it is.
  put(dir / "Plain" / "Resources" / "ko" / "TranslatedStrings.txt", "");
  EXPECT_EQ(Install::find(dir / "Plain", places), (Install{dir / "Plain" / "Resources", true}));
}

TEST_F(InstallFind, EnglishOnlyBundleFallsToFixedPath) {
  // English alone does not make an installation, so the search moves on, just as it does without a
  // hint.
  put(app / "Contents" / "Resources" / "en.lproj" / "TranslatedStrings.txt", "");
  put(places.bundle / "Contents" / "Resources" / "de.lproj" / "TranslatedStrings.txt", "");
  EXPECT_EQ(Install::find(exe, places), (Install{places.bundle / "Contents" / "Resources", false}));
  EXPECT_EQ(Install::find(std::nullopt, places), (Install{places.bundle / "Contents" / "Resources", false}));
}

TEST_F(InstallFind, SpotlightAbsentOrSilentGivesNone) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Install::find(exe, places));
  // The doubled backslashes leave the escapes to the shell's printf, which prints only blank
  // lines. These count as no answer and, like a missing command, are passed over without a
  // message.
  script(places.spotlight, "printf '\\n   \\n\\r\\n'");
  EXPECT_FALSE(Install::find(exe, places));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(InstallFind, SpotlightNamesTheBundle) {
  // The space in the folder name shows that an output line is taken whole; its trailing carriage
  // return must still be dropped.
  const fs::path other = dir / "Other Place" / "LR.app";
  put(other / "Contents" / "Resources" / "nb.lproj" / "TranslatedStrings.txt", "");
  // The query arrives as one argument; the first accepted line wins.
  script(places.spotlight, "[ \"$1\" = \"kMDItemCFBundleIdentifier == 'com.adobe.LightroomClassicCC7'\" ] || exit 1\n"
                           "echo '/nowhere/X.app'\nprintf '%s\\r\\n' '" + other.string() + "'");
  EXPECT_EQ(Install::find(exe, places), (Install{other / "Contents" / "Resources", false}));
}

TEST_F(InstallFind, LargeSpotlightOutputIsDrained) {
  const fs::path other = dir / "Big" / "LR.app";
  put(other / "Contents" / "Resources" / "sv.lproj" / "TranslatedStrings.txt", "");
  // Far more than a pipe holds: a child that writes it all must not stall.
  script(places.spotlight,
         "yes '/nowhere/padding/padding/padding/padding/X.app' | head -n 2000; echo '" + other.string() + "'");
  // The padding is 2000 lines of 47 bytes, about 94,000 in all, where a pipe commonly holds
  // 65,536. The real path comes last, so it is found only if everything before it is read.
  EXPECT_EQ(Install::find(exe, places), (Install{other / "Contents" / "Resources", false}));
}

TEST_F(InstallFind, SpotlightThatHangsIsKilled) {
  // With exec, sleep takes the shell's place, so killing the child ends sleep itself and leaves no
  // process holding the pipe open.
  script(places.spotlight, "exec sleep 30");
  testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Install::find(exe, places));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "glossary: Spotlight did not answer in time; Lightroom not found\n");
  // The lower bound shows that a slow Spotlight gets its full three seconds, the upper one that
  // the search does not wait out the sleep of 30.
  EXPECT_GE(took, std::chrono::seconds(3));
  EXPECT_LT(took, std::chrono::seconds(5));
}
