// The plain sentences of all failure kinds, the stale-image and full-disk
// choices, in English with German rows.
#include <gtest/gtest.h>

#include "parvel_ui/environment.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state/wording.hpp"
#include "tandel_core/disk.hpp"

namespace {

namespace l10n = parvel_ui::l10n;
namespace state = parvel_ui::state;
using tandel_core::failure::Failure;
using K = tandel_core::failure::FailureKind;

// The chosen language is shared by the whole process. Resetting it on both sides keeps a German
// test from changing the sentences of the next one, even when a test stops early at an ASSERT.
struct WordingErrors : ::testing::Test {
  void SetUp() override { l10n::testing::reset(); }
  void TearDown() override { l10n::testing::reset(); }
};

// The default detail doubles as a marker: in the table below it shows up in the sentences for
// Lightroom and Other, so a kind that let it slip into a fixed sentence would fail the comparison.
Failure errors_failure(K kind, std::string detail = "the plug-in said no", std::optional<std::string> code = {}) {
  Failure f;
  f.kind = kind;
  f.detail = std::move(detail);
  f.code = std::move(code);
  return f;
}

// Compares whole sentences, so each change of wording has to be made here as well. NotAnswering
// and ReadTimedOut share one text on purpose of the table: both reach the user as a plug-in that
// doesn't answer.
TEST_F(WordingErrors, EveryKindInEnglish) {
  // Read from the environment instead of written out, so the expected sentence follows the host
  // the program is set up with.
  const std::string site(parvel_ui::environment::web_host());
  const std::string not_answering =
      "The Parvel plug-in in Lightroom is not answering. If Lightroom is busy, wait a moment; otherwise reload the "
      "plug-in (File > Plug-in Manager).";
  const std::string stale =
      "Lightroom\u2019s image of this photo is out of date, and Parvel couldn\u2019t render it exactly. Select another "
      "photo in Lightroom, then this one again, and try again.";
  const std::pair<K, std::string> rows[] = {
      {K::OtherPhoto,
       "Lightroom has another catalog open, so this chat\u2019s photo isn\u2019t there. Select a photo to go on."},
      {K::StaleImage, stale},
      {K::AiUpdatePending,
       "Lightroom has no usable preview of this photo, and an exact render would make it ask to update the "
       "photo\u2019s AI edits first. Update them with the spinning arrows at the end of Develop\u2019s tool strip, or "
       "select another photo in Lightroom and then this one again, and try again."},
      {K::Unreachable, "Can\u2019t reach Parvel right now. Check your internet connection, then try again."},
      {K::SignInUnchecked, "Parvel couldn\u2019t check your sign-in just now. Try again in a minute."},
      {K::ServerSlow, "Parvel didn\u2019t answer in time. Check your internet connection, then try again."},
      {K::CallInProgress, "Parvel is still finishing your last request. Try again in a minute."},
      {K::UnsupportedClient, "This version of Parvel needs an update."},
      {K::OutOfCredits, "You\u2019re out of credits. Choose a plan or upgrade on " + site + ", then try again."},
      {K::Unauthorized, "This computer isn\u2019t signed in. Sign in, then try again."},
      {K::Busy, "Parvel is busy right now. Try again in a minute."},
      {K::CannotTake, "Parvel couldn\u2019t take that request. Start a new chat, or ask for less at once."},
      {K::ServerFailed, "Something went wrong on Parvel\u2019s side. Try again in a moment."},
      {K::Crashed, "Something went wrong in Parvel. Try again, or start a new chat."},
      {K::DiskFull, "Your disk is full. Free some space, then try again."},
      {K::WindowBehind, "This version of Parvel is older than its plug-in in Lightroom and needs an update."},
      {K::PluginBehind, "Restart Lightroom to finish updating Parvel."},
      {K::NoBridge, "Lightroom Classic is not running, or the Parvel plug-in is not enabled."},
      {K::NotAnswering, not_answering},
      {K::NoTargetPhoto, "No photo is selected in Lightroom. Select one and try again."},
      {K::OriginalMissing,
       "Lightroom can\u2019t find the original file of this photo, so Parvel can\u2019t see or edit it. If it is on a "
       "drive that isn\u2019t connected, connect it; or build a Smart Preview (Library \u203a Previews \u203a Build "
       "Smart Previews) to edit without it."},
      {K::CouldNotRead,
       "Could not read the photo. Make sure Lightroom Classic is running, a photo is selected, and you are in the "
       "Develop module."},
      {K::ReadTimedOut, not_answering},
      {K::Lightroom, "Lightroom could not do what was asked: the plug-in said no"},
      {K::Other, "Something went wrong: the plug-in said no"},
  };
  // Ties the table to the enum: a newly added kind stops the build until the table has grown by a
  // row.
  static_assert(std::size(rows) == tandel_core::failure::kind_count);
  for (const auto& [kind, text] : rows) {
    // The kind's word is printed on failure, as the loop would otherwise not tell which row is
    // wrong.
    EXPECT_EQ(state::plain_error(errors_failure(kind)), text) << tandel_core::failure::word(kind);
  }
}

// Fixed sentences are translated whole. For Lightroom the detail is put in as it came, so "no such
// slider" stays English inside the German sentence.
TEST_F(WordingErrors, GermanRowsAndTheDetailOnlyWhereItBelongs) {
  ASSERT_TRUE(l10n::set("de"));
  EXPECT_EQ(state::plain_error(errors_failure(K::Busy)),
            "Parvel ist gerade ausgelastet. Versuch es in einer Minute noch einmal.");
  EXPECT_EQ(state::plain_error(errors_failure(K::Lightroom, "no such slider")),
            "Lightroom konnte die Anfrage nicht ausführen: no such slider");
  EXPECT_EQ(state::plain_error(errors_failure(K::DiskFull)),
            "Dein Datenträger ist voll. Gib etwas Speicher frei und versuch es dann noch einmal.");
  // The English detail never leaks into a fixed sentence.
  EXPECT_EQ(state::plain_error(errors_failure(K::Crashed, "secret stack trace")).find("secret"), std::string::npos);
}

// The code is matched exactly. AI_UPDATE_PENDING picks the sentence about AI edits; no code, an
// empty one, an unknown one or the same word in lower case all get the plain sentence.
TEST_F(WordingErrors, StaleImageByCode) {
  const std::string ai = state::stale_image_words(std::string("AI_UPDATE_PENDING"));
  EXPECT_TRUE(ai.starts_with("Lightroom\u2019s image of this photo is out of date, and rendering it exactly")) << ai;
  const std::string plain = state::stale_image_words(std::nullopt);
  EXPECT_TRUE(plain.ends_with("Parvel couldn\u2019t render it exactly. Select another photo in Lightroom, then this one "
                              "again, and try again."))
      << plain;
  for (const char* code : {"ai_update_pending", "NO_PREVIEW", ""}) {
    EXPECT_EQ(state::stale_image_words(std::string(code)), plain) << code;
  }
  // Checks that plain_error hands the failure's code on; without it the user would get the general
  // advice here.
  EXPECT_EQ(state::plain_error(errors_failure(K::StaleImage, "x", "AI_UPDATE_PENDING")), ai);
}

// The failure stores the low-disk notice as an English sentence. plain_error reads drive and free
// space back out of it and words them in the current language, so both the notice's form and its
// reader have to change together.
TEST_F(WordingErrors, FullDiskNamesTheDriveInTheWindowsLanguage) {
  struct Case {
    std::uint64_t free_bytes;
    std::string en_free;
  };
  // Sizes use decimal units: 512,345,678 bytes become 512 MB, and 1,234,567,890 bytes become 1.2
  // GB with one decimal. A completely full disk still gets a number, 0 MB.
  const Case cases[] = {{512'345'678, "512 MB"}, {1'234'567'890, "1.2 GB"}, {0, "0 MB"}};
  for (const Case& c : cases) {
    Failure f = errors_failure(K::NotAnswering);
    // The drive's name contains quotation marks of its own, so reading it back must not stop at
    // the first closing one. The notice also takes precedence over the usual NotAnswering
    // sentence.
    f.on_low_disk(tandel_core::disk::LowDisk{"Macintosh “HD”", c.free_bytes}.english(true));
    EXPECT_EQ(state::plain_error(f), "Your disk \u201cMacintosh “HD”\u201d is almost full (" + c.en_free +
                                         " free). Lightroom can\u2019t make previews of your photos until there is "
                                         "more room: free some space, then try again.");
  }
  Failure f = errors_failure(K::NotAnswering);
  f.on_low_disk(tandel_core::disk::LowDisk{"Photos", 1'234'567'890}.english(true));
  // Switched after the notice was stored, which shows that the language at the time of reading
  // counts. German brings its own quotation marks, a decimal comma and a no-break space before the
  // unit.
  ASSERT_TRUE(l10n::set("de"));
  EXPECT_EQ(state::plain_error(f),
            "Dein Datenträger \u201ePhotos\u201c ist fast voll (1,2\u00a0GB frei). Lightroom kann erst wieder Vorschauen "
            "deiner Fotos erstellen, wenn mehr Platz da ist: Gib etwas Speicher frei und versuch es dann noch einmal.");
  // Words that do not tell a drive fall back to the plain full-disk sentence.
  f.low_disk = "disk quota exceeded";
  EXPECT_EQ(state::plain_error(f), state::disk_full());
}

}  // namespace
