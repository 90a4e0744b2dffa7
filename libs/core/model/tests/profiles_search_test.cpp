// Choosing a profile by name and the find_profiles answer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include "tandel_core/glossary/strings.hpp"
#include "tandel_core/profiles.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace profiles = tandel_core::profiles;
using profiles::Profile;
using profiles::Source;
using tandel_core::lang::Language;

namespace {

// The path is derived from the uuid, so "A1" gives "/none/A1.xmp"; tests that depend on file times
// must set a real path afterwards. Fields not set here keep the defaults of Profile, and tests for
// refusals change them on the returned copy.
Profile make(std::string name, std::string group, std::string uuid, Source source = Source::Adobe) {
  Profile p;
  p.name = std::move(name);
  p.group = std::move(group);
  p.uuid = std::move(uuid);
  p.path = "/none/" + p.uuid + ".xmp";
  p.source = source;
  return p;
}

// Turns both outcomes of a search into one string, so a single comparison checks either. The
// profile is held by pointer, so the list searched must still be alive here. A profile without a
// group starts with the bare slash, as in "/Portrait@P1".
std::string found_name(const profiles::Found& found) {
  if (const auto* p = std::get_if<const Profile*>(&found)) return (*p)->group + "/" + (*p)->name + "@" + (*p)->uuid;
  return "refused: " + std::get<std::string>(found);
}

}  // namespace

TEST(ProfileKeys, SlashKeyAndNoGroupMarker) {
  // Keys are compared in lower case, without spaces around the slash and with runs of spaces
  // reduced to one, so both spellings here meet in the same key.
  EXPECT_EQ(profiles::slash_key("Artistic / Artistic 01"), "artistic/artistic 01");
  EXPECT_EQ(profiles::slash_key("artistic/ARTISTIC  01"), "artistic/artistic 01");
  // A group of blanks counts as no group, and the marker takes its place in the key.
  EXPECT_EQ(profiles::full_key(make("Portrait", " ", "u")), "(no group)/portrait");
  EXPECT_EQ(profiles::strip_no_group("(No-Group)Portrait"), "Portrait");
  // The text after the marker comes back untrimmed, slash included, so a caller has to deal with
  // the separator itself.
  EXPECT_EQ(profiles::strip_no_group(" ( no  group ) / Portrait"), " / Portrait");
  // An empty string means that the marker stood alone, while nullopt below means that there was no
  // marker. A caller must keep the two apart.
  EXPECT_EQ(profiles::strip_no_group("(nogroup)"), "");
  EXPECT_EQ(profiles::strip_no_group("(no groups)"), std::nullopt);
  EXPECT_EQ(profiles::strip_no_group("no group"), std::nullopt);
  EXPECT_EQ(profiles::strip_no_group("("), std::nullopt);
  // Quotes, commas, asterisks and slashes separate words just as blanks do, so 'b/w' becomes the
  // two words "b" and "w".
  EXPECT_EQ(profiles::query_words("\"Artistic*\", 'b/w'  Vintage"), (std::vector<std::string>{"artistic", "b", "w", "vintage"}));
}

TEST(ProfileFind, ByNameGroupAndMarker) {
  // Two profiles share the name Portrait but differ in group, which makes the bare name ambiguous;
  // "Artistic 01" occurs once and needs no group.
  std::vector<Profile> list{make("Artistic 01", "Artistic", "A1"), make("Portrait", "Modern", "M1"),
                            make("Portrait", "", "P1", Source::Photographer)};
  EXPECT_EQ(found_name(profiles::find(list, "Artistic/Artistic 01", {})), "Artistic/Artistic 01@A1");
  EXPECT_EQ(found_name(profiles::find(list, "artistic / ARTISTIC  01", {})), "Artistic/Artistic 01@A1");
  EXPECT_EQ(found_name(profiles::find(list, "Artistic 01", {})), "Artistic/Artistic 01@A1");
  // The refusal spells out each candidate in a form that find accepts as the next query, which the
  // following checks do with the marker and with "Modern/Portrait".
  EXPECT_EQ(found_name(profiles::find(list, "Portrait", {})),
            "refused: several profiles are named \"Portrait\"; give the group too: \"Modern/Portrait\", "
            "\"(no group)/Portrait\"");
  EXPECT_EQ(found_name(profiles::find(list, "(no group)/Portrait", {})), "/Portrait@P1");
  // The slash after the marker is optional.
  EXPECT_EQ(found_name(profiles::find(list, "(no group) Portrait", {})), "/Portrait@P1");
  EXPECT_EQ(found_name(profiles::find(list, "Modern/Portrait", {})), "Modern/Portrait@M1");
  // The marker alone leaves no name to look for, so it is refused instead of picking the one
  // profile without a group.
  EXPECT_EQ(found_name(profiles::find(list, "(no group)", {})), "refused: no profile named \"(no group)\" is installed");
  EXPECT_EQ(found_name(profiles::find(list, "Artistc 01", {})),
            "refused: no profile named \"Artistc 01\"; close names: \"Artistic 01\"");
  // Once the query has a group, the suggestions carry theirs too, and a profile from another group
  // may be among them. The query without a slash above got a bare name.
  EXPECT_EQ(found_name(profiles::find(list, "Modern/Portrai", {})),
            "refused: no profile named \"Modern/Portrai\"; close names: \"Modern/Portrait\", \"(no group)/Portrait\"");
  EXPECT_EQ(found_name(profiles::find(list, "zz", {})), "refused: no profile named \"zz\" is installed");
}

// Equal group and name cannot be told apart by asking for the group, so this case is settled by
// uuid or file time and not refused as ambiguous.
TEST(ProfileFind, SameProfileTwicePrefersUuidThenNewerFile) {
  tandel_testing::TempDir dir;
  auto older = make("Vivid", "Modern", "V1");
  auto newer = make("Vivid", "Modern", "V2");
  older.path = dir / "old.xmp";
  newer.path = dir / "new.xmp";
  tandel_testing::write_file(older.path, "x");
  tandel_testing::write_file(newer.path, "x");
  // Access and modification time are set to 1000 seconds after the epoch. Without this the two
  // files, written one right after the other, could have times too close to compare.
  const utimbuf past{1000, 1000};
  ::utime(older.path.c_str(), &past);
  // The list holds copies, so a later change of path has to go through list[1] and not through
  // newer.
  std::vector<Profile> list{older, newer};
  EXPECT_EQ(found_name(profiles::find(list, "Vivid", {})), "Modern/Vivid@V2");
  // The uuid outranks the file time: V1 is the older file and still wins.
  EXPECT_EQ(found_name(profiles::find(list, "Vivid", std::string("V1"))), "Modern/Vivid@V1");
  // An unreadable time counts as the oldest.
  list[1].path = dir / "gone.xmp";
  // Even a time of 1000 seconds beats a file that is missing, so the choice moves from V2 to V1.
  EXPECT_EQ(found_name(profiles::find(list, "Modern/Vivid", {})), "Modern/Vivid@V1");
}

TEST(ProfileFind, RefusesProfilesThatAreNotOffered) {
  // This profile has both a camera model and a gain map. The refusal expected below names the
  // camera model, which fixes the precedence of the two reasons.
  auto camera = make("Camera Standard", "Camera Matching", "C1");
  camera.camera_model = "Cam X";
  camera.gain_map = true;
  auto adaptive = make("Adaptive: Color", "Adobe Raw", "G1");
  adaptive.gain_map = true;
  auto output = make("Old Look", "", "O1");
  output.scene_referred = false;
  // The last profile has no reason for refusal; the other three are still found by name and get
  // their own reason instead of "no profile named".
  const std::vector<Profile> list{camera, adaptive, output, make("Adobe Color", "Adobe Raw", "A1")};
  EXPECT_EQ(found_name(profiles::find(list, "Camera Standard", {})),
            "refused: the profile \"Camera Standard\" is not offered: it is made for one camera model, which Parvel "
            "cannot check");
  EXPECT_EQ(found_name(profiles::find(list, "Adaptive: Color", {})),
            "refused: the profile \"Adaptive: Color\" is not offered: Adobe's Adaptive profiles use an AI map that "
            "Parvel has not tested");
  EXPECT_EQ(found_name(profiles::find(list, "(no group)/Old Look", {})),
            "refused: the profile \"(no group)/Old Look\" is not offered: it is not for raw files");
}

TEST(ProfileCompact, NumberedRuns) {
  using V = std::vector<std::string>;
  // Two neighbours are not shortened; the next case shows that three are enough.
  EXPECT_EQ(profiles::compact_items({"Vintage 01", "Vintage 02"}), (V{"Vintage 01", "Vintage 02"}));
  // The text before the number is compared without case. The first item keeps its spelling and the
  // last adds just its digits, so "vintage 03" ends up as "03".
  EXPECT_EQ(profiles::compact_items({"Vintage 01", "Vintage 02", "vintage 03", "Other"}), (V{"Vintage 01\u201303", "Other"}));
  // The numbers may differ in length: 9, 10 and 11 follow one another by value.
  EXPECT_EQ(profiles::compact_items({"Vintage 9", "Vintage 10", "Vintage 11"}), (V{"Vintage 9\u201311"}));
  // 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit number can hold. Items
  // with such numbers stay as they are instead of wrapping round to 0, 1 and 2.
  EXPECT_EQ(profiles::compact_items({"A 4294967296", "A 4294967297", "A 4294967298"}),
            (V{"A 4294967296", "A 4294967297", "A 4294967298"}));
  // A run needs neighbours in the list: "B 3" separates "A 4" from "A 2", and the order of the
  // items is kept.
  EXPECT_EQ(profiles::compact_items({"A 1", "A 2", "B 3", "A 4"}), (V{"A 1", "A 2", "B 3", "A 4"}));
}

// Gives each test the same 18 profiles: 16 from Source::Adobe that can be chosen, one from the
// photographer, and one bound to a camera model. The totals in the expected answers depend on
// these numbers, so adding a profile here changes them.
class ProfileSearch : public testing::Test {
 protected:
  std::vector<Profile> list;

  void SetUp() override {
    for (int i = 1; i <= 12; ++i) list.push_back(make(fmt_num("Artistic", i), "Artistic", "A" + std::to_string(i)));
    // These names have no leading zero, unlike the Artistic ones, so sorting by text puts 9 after
    // 10 and 11.
    list.push_back(make("Vintage 9", "Vintage", "V9"));
    list.push_back(make("Vintage 10", "Vintage", "V10"));
    list.push_back(make("Vintage 11", "Vintage", "V11"));
    list.push_back(make("Adobe Color", "Adobe Raw", "AC"));
    list.push_back(make("Portrait", "", "P1", Source::Photographer));
    auto camera = make("Camera Portrait", "Camera Matching", "C1");
    camera.camera_model = "Cam";
    list.push_back(camera);
  }

  // Pads to two digits, so 3 gives "Artistic 03" and 12 gives "Artistic 12"; this keeps text order
  // equal to number order up to 99.
  static std::string fmt_num(std::string_view stem, int n) {
    return std::string(stem) + (n < 10 ? " 0" : " ") + std::to_string(n);
  }
};

TEST_F(ProfileSearch, NoWordsListsTheGroups) {
  // The query consists of separators alone and so yields no words. The camera profile is left out
  // of the counts, which is why its group does not appear.
  EXPECT_EQ(profiles::search_in(list, "\"*,", 60, nullptr),
            "The profile groups installed, with how many profiles each (search for a group's name or a word in it to "
            "list its profiles):\n"
            "Adobe's: Adobe Raw (1), Artistic (12), Vintage (3).\nThe photographer's: (no group) (1).");
  EXPECT_EQ(profiles::search_in({}, "x", 60, nullptr), "No profiles were found on this computer.");
}

TEST_F(ProfileSearch, MatchesGroupedAndCompacted) {
  EXPECT_EQ(profiles::search_in(list, "artistic", 60, nullptr),
            "Profiles matching \"artistic\":\nAdobe's: Artistic: Artistic 01\u201312.");
  // Sorted by normalized name, 10, 11 and 9 are no run.
  EXPECT_EQ(profiles::search_in(list, "vintage", 60, nullptr),
            "Profiles matching \"vintage\":\nAdobe's: Vintage: Vintage 10, Vintage 11, Vintage 9.");
  // "Camera Portrait" matches as well, but it is counted by its reason and not named, so nobody is
  // led to a name that find refuses.
  EXPECT_EQ(profiles::search_in(list, "portrait", 60, nullptr),
            "Profiles matching \"portrait\":\nThe photographer's: (no group): Portrait.\n"
            "Also matching but not offered: 1 made for one camera model.");
  EXPECT_EQ(profiles::search_in(list, "(no group)", 60, nullptr),
            "Profiles matching \"(no group)\":\nThe photographer's: (no group): Portrait.");
  // No profile has both words, so the answer falls back to those with the most matches and says
  // how many words they met: "vintage" is 1 of 2.
  EXPECT_EQ(profiles::search_in(list, "vintage zebra", 60, nullptr),
            "No profile matches every word of \"vintage zebra\"; these match 1 of the 2:\n"
            "Adobe's: Vintage: Vintage 10, Vintage 11, Vintage 9.");
  EXPECT_EQ(profiles::search_in(list, "zebra", 60, nullptr),
            "No installed profile matches \"zebra\". The groups, with how many profiles each:\n"
            "Adobe's: Adobe Raw (1), Artistic (12), Vintage (3).\nThe photographer's: (no group) (1).");
  // Differs from the "zebra" case in that something matched but cannot be chosen; the answer gives
  // that reason before it falls back to the groups.
  EXPECT_EQ(profiles::search_in(list, "camera", 60, nullptr),
            "No profile that can be chosen matches \"camera\"; installed but not offered: 1 made for one camera "
            "model. The groups, with how many profiles each:\n"
            "Adobe's: Adobe Raw (1), Artistic (12), Vintage (3).\nThe photographer's: (no group) (1).");
}

TEST_F(ProfileSearch, LimitHidesTheRest) {
  // The budget running out at a group's end leaves the later groups out without an ellipsis.
  EXPECT_EQ(profiles::search_in(list, "a", 13, nullptr),
            "Profiles matching \"a\":\nAdobe's: Adobe Raw: Adobe Color; Artistic: Artistic 01\u201312.\n"
            "And 4 more; a query with more words lists them.\nAlso matching but not offered: 1 made for one camera model.");
  // The limit cuts before runs are shortened, so the run ends at 05. The ellipsis marks a group
  // that was cut in the middle, and 12 less 5 gives the 7 more.
  EXPECT_EQ(profiles::search_in(list, "artistic", 5, nullptr),
            "Profiles matching \"artistic\":\nAdobe's: Artistic: Artistic 01\u201305, \u2026.\n"
            "And 7 more; a query with more words lists them.");
  // With the one place taken by Adobe Color, the photographer's heading is dropped altogether, and
  // Portrait is the 1 more.
  EXPECT_EQ(profiles::search_in(list, "o", 1, nullptr),
            "Profiles matching \"o\":\nAdobe's: Adobe Raw: Adobe Color.\nAnd 1 more; a query with more words lists "
            "them.\nAlso matching but not offered: 1 made for one camera model.");
}

TEST_F(ProfileSearch, LocalNamesInBrackets) {
  // The bytes C3 BC are the UTF-8 form of ü. The escape ends before the "n" because that is no hex
  // digit; a letter from a to f there would be read into it.
  const auto strings = tandel_core::glossary::Strings::parse(
      "\"$$$/CRaw/Style/Group/Artistic=K\xC3\xBCnstlerisch\"\n\"$$$/CRaw/Style/Look/AdobeColor=Farbe\"\n"
      "\"$$$/CRaw/Style/Profile/Postfix/Color=Farbe\"\n");
  const auto names = profiles::LocalNames::make(strings, Language::De);
  // "farbe" occurs in no English name, so the match comes from the local name. The English name
  // stays first because it is the one to be passed on.
  EXPECT_EQ(profiles::search_in(list, "farbe", 60, &names),
            "Profiles matching \"farbe\":\n(In brackets: the name the photographer's German Lightroom shows; give the "
            "English name before it to apply_develop_settings.)\nAdobe's: Adobe Raw: Adobe Color [Adobe Farbe].");
  // Here the group's local name matches and brings in all twelve profiles. The bracket goes on the
  // group alone, so the names below it still form a run.
  EXPECT_EQ(profiles::search_in(list, "künstlerisch", 60, &names),
            "Profiles matching \"künstlerisch\":\n(In brackets: the name the photographer's German Lightroom shows; "
            "give the English name before it to apply_develop_settings.)\nAdobe's: Artistic [K\u00FCnstlerisch]: "
            "Artistic 01\u201312.");
}
