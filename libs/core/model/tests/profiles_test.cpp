// Installed profiles: reading XMP files, walking folders, the look value and local names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tandel_base/json.hpp"
#include "tandel_core/glossary/strings.hpp"
#include "tandel_core/profiles.hpp"
#include "file_fixtures.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace fs = std::filesystem;
namespace json = tandel_base::json;
namespace profiles = tandel_core::profiles;
using profiles::Profile;
using profiles::Source;
using tandel_core::glossary::Strings;
using tandel_core::lang::Language;

namespace {

using file_fixtures::put;

// Builds a small XMP text. The argument extra lands inside the start tag and must hold attributes,
// while body lands between the tags and must hold elements. Nothing is escaped, so a caller writes
// "&amp;" itself.
std::string xmp(std::string_view name, std::string_view group, std::string_view uuid, std::string_view extra = "",
                std::string_view body = "") {
  // The type has to stay the first quoted "Look" in the text, because a test below finds and
  // replaces it by that.
  std::string text =
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n <rdf:RDF>\n  <rdf:Description rdf:about=\"\"\n"
      "    crs:PresetType=\"Look\"\n    crs:UUID=\"" + std::string(uuid) + "\"\n" + std::string(extra) + ">\n";
  text += "   <crs:Name>\n    <rdf:Alt>\n     <rdf:li xml:lang=\"x-default\">" + std::string(name) +
          "</rdf:li>\n    </rdf:Alt>\n   </crs:Name>\n";
  // An empty group leaves out the whole element, whereas an empty name still writes an empty
  // entry; the refusal test relies on the latter.
  if (!group.empty()) {
    text += "   <crs:Group>\n    <rdf:Alt>\n     <rdf:li xml:lang=\"x-default\">" + std::string(group) +
            "</rdf:li>\n    </rdf:Alt>\n   </crs:Group>\n";
  }
  text += std::string(body) + "  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>\n";
  return text;
}

}  // namespace

TEST(Profiles, ParseReadsTheFacts) {
  // The values are case sensitive: "True" switches the amount on, but "true" does not make the
  // profile grayscale and "false" does not clear scene_referred. An empty camera restriction
  // counts as none.
  const auto p = profiles::parse(xmp("Adobe Color", "", "U1",
                                     "    crs:SupportsAmount=\"True\"\n    crs:ConvertToGrayscale=\"true\"\n"
                                     "    crs:SupportsSceneReferred=\"false\"\n    crs:CameraModelRestriction=\"\"\n"),
                                 "/p/a.xmp", Source::Photographer);
  // Must be an ASSERT: the lines after it dereference the optional, which is undefined when it is
  // empty.
  ASSERT_TRUE(p);
  EXPECT_EQ(p->name, "Adobe Color");
  EXPECT_EQ(p->group, "");
  EXPECT_EQ(p->uuid, "U1");
  EXPECT_EQ(p->path, "/p/a.xmp");
  EXPECT_EQ(p->source, Source::Photographer);
  EXPECT_TRUE(p->supports_amount);
  EXPECT_FALSE(p->grayscale);
  EXPECT_TRUE(p->scene_referred);
  EXPECT_FALSE(p->camera_model);
  EXPECT_FALSE(p->gain_map);

  // The opposite cases: "False" in the right spelling clears scene_referred, and the gain map
  // attribute counts by its presence, even with an empty value.
  const auto q = profiles::parse(
      xmp("Adaptive", "Adobe Raw", "U2",
          "    crs:SupportsSceneReferred=\"False\"\n    crs:CameraModelRestriction=\"Cam &amp; Co\"\n"
          "    crs:ProfileGainTableMap=\"\"\n"),
      "/p/b.xmp", Source::Adobe);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->group, "Adobe Raw");
  EXPECT_FALSE(q->scene_referred);
  EXPECT_EQ(q->camera_model, "Cam & Co");
  EXPECT_TRUE(q->gain_map);
}

TEST(Profiles, ParseRefusesWhatIsNoLookProfile) {
  std::string preset = xmp("P", "", "U");
  // The 6 is the length of "Look" with its two quotes, so the replacement leaves the rest of the
  // tag intact.
  preset.replace(preset.find("\"Look\""), 6, "\"Normal\"");
  EXPECT_FALSE(profiles::parse(preset, "x", Source::Adobe));
  std::string no_uuid = xmp("P", "", "U");
  // Renaming the attribute keeps the XML well formed, so the missing uuid alone causes the
  // refusal.
  no_uuid.replace(no_uuid.find("crs:UUID"), 8, "crs:XXID");
  EXPECT_FALSE(profiles::parse(no_uuid, "x", Source::Adobe));
  EXPECT_FALSE(profiles::parse(xmp("", "", "U"), "x", Source::Adobe));
  EXPECT_FALSE(profiles::parse("no xml at all", "x", Source::Adobe));
}

TEST(Profiles, Attributes) {
  // One tag with a case per rule: another prefix, a blank after the equals sign, a hyphen in the
  // name and single quotes are all passed over, while a blank before the equals sign is accepted.
  // Reading stops at the closing ">", so After is not seen.
  const auto attrs = profiles::attributes(
      "<rdf:Description a:b=\"c\" crs:One=\"1\" crs:Two =\"x&lt;y\" crs:Gap= \"skipped\" crs:bad-name=\"no\" crs:One=\"again\" "
      "crs:Single='q'> crs:After=\"no\"");
  // A repeated attribute is kept twice and in order, so One appears with both values; the entity
  // in Two is already decoded.
  const profiles::Attributes expected{{"One", "1"}, {"Two", "x<y"}, {"One", "again"}};
  EXPECT_EQ(attrs, expected);
  // Without a Description tag there is nothing to read, even if the text looks like an attribute.
  EXPECT_TRUE(profiles::attributes("crs:One=\"1\"").empty());
  // Cut has no closing quote and is dropped, but Open before it survives.
  EXPECT_EQ(profiles::attributes("<rdf:Description crs:Open=\"v\" crs:Cut=\"").size(), 1u);
}

TEST(Profiles, AltText) {
  // The x-default entry wins although the German one comes first, and its text is trimmed and
  // unescaped.
  EXPECT_EQ(profiles::alt_text("<crs:Name><rdf:Alt><rdf:li xml:lang='de'>Eins</rdf:li><rdf:li xml:lang='x-default'> "
                               "Two &amp; more </rdf:li></rdf:Alt></crs:Name>",
                               "Name"),
            "Two & more");
  // With no x-default entry the first one is taken.
  EXPECT_EQ(profiles::alt_text("<crs:Name><rdf:li lang=\"de\">Eins</rdf:li></crs:Name>", "Name"), "Eins");
  // A self-closing entry is an empty text, not a missing one; nullopt is kept for no entry, an
  // entry left open or another element.
  EXPECT_EQ(profiles::alt_text("<crs:Name><rdf:li xml:lang=\"x-default\"/></crs:Name>", "Name"), "");
  EXPECT_EQ(profiles::alt_text("<crs:Name></crs:Name>", "Name"), std::nullopt);
  EXPECT_EQ(profiles::alt_text("<crs:Name><rdf:li>open", "Name"), std::nullopt);
  EXPECT_EQ(profiles::alt_text("<crs:Group>x</crs:Group>", "Name"), std::nullopt);
}

TEST(Profiles, Unescape) {
  struct Case {
    std::string_view in, out;
  };
  // What cannot be decoded stays as written: 55296 is hex D800, a surrogate and no character of
  // its own; hex 110000 is one past the last code point; 99999999999 does not fit in 32 bits.
  // Decoding runs once, so "&amp;lt;" ends as "&lt;" and not as "<".
  const Case cases[] = {
      {"&#x41;&#65;", "AA"},     {"&#X41;", "&#X41;"},       {"&#55296;", "&#55296;"},
      {"&nbsp;", "&nbsp;"},      {"a & b", "a & b"},         {"&amp;lt;", "&lt;"},
      {"&lt;&gt;&quot;&apos;", "<>\"'"}, {"&#+65;&#x+41;", "AA"}, {"&#x110000;", "&#x110000;"},
      {"&#99999999999;", "&#99999999999;"}, {"&#;", "&#;"},  {"&#xE9;", "\u00E9"},
  };
  // The input is printed on failure, since the line number is the same for all cases.
  for (const auto& c : cases) EXPECT_EQ(profiles::unescape(c.in), c.out) << c.in;
}

// Lays out three folders whose files share some uuids, so that both the walk and the choice
// between duplicates can be tested on one tree.
class ProfileTree : public testing::Test {
 protected:
  // Must stay above the three paths: members are initialized in the order of declaration, and the
  // paths are built from it.
  tandel_testing::TempDir dir;
  fs::path adobe = dir / "Adobe";
  fs::path settings = dir / "Settings";
  fs::path imported = dir / "Imported";

  void SetUp() override {
    put(adobe / "Artistic" / "b.xmp", xmp("Artistic 02", "Artistic", "A2"));
    // The upper-case extension has to be found as well.
    put(adobe / "Artistic" / "a.XMP", xmp("Artistic 01", "Artistic", "A1"));
    put(adobe / "Color.xmp", xmp("Adobe Color", "", "C1"));
    // Neither this file nor the next is a profile by its name: the extension here is ".bak", and a
    // file called just ".xmp" has no extension in std::filesystem.
    put(adobe / "Color.xmp.bak", xmp("Backup", "", "B1"));
    put(adobe / ".xmp", xmp("Dot", "", "D1"));
    // Has the uuid of "Artistic 01" in the first folder, so a scan that reads that folder first
    // drops this one.
    put(settings / "same.xmp", xmp("User Copy", "Mine", "A1"));
    put(settings / "x" / "one.xmp", xmp("Portrait", "Modern", "M1"));
    put(settings / "w" / "one.xmp", xmp("Portrait Dup", "Modern", "M1"));
    // The bytes FF and FE cannot occur in UTF-8. The walk still lists the file, while the scan
    // gets no profile from it.
    put(settings / "bad.xmp", "\xff\xfe not text");
    put(imported / "imp.xmp", xmp("Portrait", "Modern", "M1"));
    put(imported / "own.xmp", xmp("Portrait", "", "P9"));
    // A link back to the top of the tree must not be walked round and round.
    fs::create_directory_symlink(settings, settings / "x" / "loop");
    // This link leads out of the folder and is followed, unlike the loop above, so its files show
    // up under the path of the link.
    fs::create_directory_symlink(adobe / "Artistic", settings / "linked");
  }
};

TEST_F(ProfileTree, WalkFindsXmpFilesOnceThroughLinks) {
  std::vector<fs::path> paths;
  profiles::walk(settings, paths);
  // The order in which a directory is read is unspecified, so the paths are sorted before the
  // comparison.
  std::sort(paths.begin(), paths.end());
  const std::vector<fs::path> expected{settings / "bad.xmp", settings / "linked" / "a.XMP",
                                       settings / "linked" / "b.xmp", settings / "same.xmp",
                                       settings / "w" / "one.xmp", settings / "x" / "one.xmp"};
  EXPECT_EQ(paths, expected);
  // The walk appends to the vector it is given; a missing folder adds nothing and raises no error.
  profiles::walk(dir / "missing", paths);
  EXPECT_EQ(paths.size(), expected.size());
}

TEST_F(ProfileTree, ScanKeepsTheFirstOfEachUuidSorted) {
  // Removes just the link; the Artistic folder it points to stays and is still scanned through the
  // first folder.
  fs::remove(settings / "linked");
  // The order of the folders decides who keeps a uuid: A1 goes to the first folder. M1 occurs
  // three times, and "w/one.xmp" comes before "x/one.xmp" and before the imported copy, so
  // "Portrait Dup" remains.
  const auto list = profiles::scan({{adobe, Source::Adobe}, {settings, Source::Photographer}, {imported, Source::Photographer}});
  std::vector<std::string> seen;
  for (const auto& p : list) seen.push_back(p.group + "/" + p.name + "@" + p.uuid);
  // Sorted by group and then by name, with the empty group in front as a group of its own.
  const std::vector<std::string> expected{"/Adobe Color@C1", "Artistic/Artistic 01@A1", "Artistic/Artistic 02@A2",
                                          "/Portrait@P9", "Modern/Portrait Dup@M1"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(list[3].source, Source::Photographer);
}

TEST(ProfilesDirs, DefaultDirsFollowHome) {
  tandel_testing::EnvGuard home("HOME", "/home/someone");
  const auto dirs = profiles::default_dirs();
  ASSERT_EQ(dirs.size(), 3u);
  // Settings comes before ImportedSettings, which matters because a scan keeps the first profile
  // of each uuid.
  EXPECT_EQ(dirs[1].first, "/home/someone/Library/Application Support/Adobe/CameraRaw/Settings");
  EXPECT_EQ(dirs[2].first, "/home/someone/Library/Application Support/Adobe/CameraRaw/ImportedSettings");
  EXPECT_EQ(dirs[2].second, Source::Photographer);
  ::unsetenv("HOME");
  // Both folders under HOME drop out when it is unset; the one that remains does not depend on it.
  const auto alone = profiles::default_dirs();
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0].second, Source::Adobe);
}

TEST(ProfileLook, BuildsTheLookValue) {
  // The attributes try out how text becomes typed values, and ToneCurvePV2012 is given both as an
  // attribute and as an element to see which one wins.
  const std::string text = xmp(
      "Vivid", "Modern", "U7",
      "    crs:Version=\"14.0\"\n    crs:ProcessVersion=\"11.0\"\n    crs:Cluster=\"Adobe\"\n"
      "    crs:SupportsMonochrome=\"True\"\n    crs:Exposure2012=\"+0.35\"\n    crs:Contrast2012=\"10\"\n"
      "    crs:Shadows2012=\"-12\"\n    crs:Table_ABC=\"123\"\n    crs:Odd=\"1.0.2\"\n    crs:Half=\".5\"\n"
      "    crs:Twice=\"--1\"\n    crs:Empty=\"\"\n    crs:Flag=\"True\"\n    crs:FilterList=\"x\"\n"
      "    crs:ToneCurvePV2012=\"attr\"\n    crs:Copyright=\"(c) us\"\n",
      "<crs:ToneCurvePV2012><rdf:Seq><rdf:li>0, 0</rdf:li><rdf:li>128, 140</rdf:li><rdf:li>255, 255</rdf:li>"
      "</rdf:Seq></crs:ToneCurvePV2012>\n"
      "<crs:ToneCurvePV2012Red><rdf:Seq><rdf:li>12.5, 30</rdf:li></rdf:Seq></crs:ToneCurvePV2012Red>\n");
  Profile profile{.name = "Vivid", .group = "Modern", .uuid = "U7", .supports_amount = true};
  // The null pointer stands for a photo with no current look, so the process version comes from
  // the file.
  const auto look = profiles::look_from(text, profile, nullptr, 1.0);
  // Plain numbers lose their quotes and plus sign: "+0.35" becomes 0.35 and ".5" becomes 0.5.
  // "1.0.2" and "--1" are no numbers and stay text, as do the versions and the Table_ABC value.
  // The curve element beats the attribute and is flattened into pairs; the red curve with 12.5 in
  // it becomes an empty list, like the curves the file lacks.
  const auto expected = json::parse(
      R"({"Amount":1.0,"Copyright":"(c) us","Group":{"x-default":"Modern"},"Name":"Vivid","Parameters":{
      "AILook":[],"Contrast2012":10,"Empty":"","Exposure2012":0.35,"FilterList":"x","Flag":true,"Half":0.5,
      "Odd":"1.0.2","PointColors":[],"ProcessVersion":"11.0","Shadows2012":-12,"Table_ABC":"123",
      "ToneCurveName2012":"","ToneCurvePV2012":[0,0,128,140,255,255],"ToneCurvePV2012Blue":[],
      "ToneCurvePV2012Green":[],"ToneCurvePV2012Red":[],"Twice":"--1","Version":"14.0"},
      "SupportsAmount":true,"SupportsMonochrome":true,"SupportsOutputReferred":false,"UUID":"U7"})");
  ASSERT_TRUE(expected);
  EXPECT_TRUE(json::equal(look, *expected)) << json::dump(look);

  // The photo's own process version wins, type and all.
  const auto current = *json::parse(R"({"Parameters":{"ProcessVersion":15.4}})");
  // The number 15.4 replaces the text "11.0" without being turned into a string, while Version
  // still comes from the file. The last argument ends up as Amount.
  const auto again = profiles::look_from(text, profile, &current, 0.5);
  EXPECT_TRUE(json::equal(again["Parameters"]["ProcessVersion"], json::Value(15.4)));
  EXPECT_EQ(again["Parameters"]["Version"], "14.0");
  EXPECT_TRUE(json::equal(again["Amount"], json::Value(0.5)));
}

TEST(ProfileLook, MissingFileIsAnError) {
  Profile profile{.name = "X", .uuid = "U", .path = "/nonexistent/x.xmp"};
  // Unlike look_from, this reads the file itself, so it can fail; the error carries the path and
  // the system's reason.
  const auto look = profiles::look(profile, nullptr, 1.0);
  ASSERT_FALSE(look);
  EXPECT_EQ(look.error(), "cannot read the profile /nonexistent/x.xmp: No such file or directory");
}

TEST(ProfileNames, GroupsPartsAndNames) {
  // The entries overlap on purpose of the checks below: AdobeColor appears directly under Look and
  // once deeper, and Color also has a Postfix entry with a different word.
  const auto strings = Strings::parse(
      "\"$$$/CRaw/Style/Group/Artistic=K\xC3\xBCnstlerisch\"\n"
      "\"$$$/CRaw/Style/Group/BW=B&W\"\n"
      "\"$$$/CRaw/Style/Profile/Prefix/Camera=Kamera\"\n"
      "\"$$$/CRaw/Style/ProfileGroup/AdobeRaw=Adobe Raw-Profile\"\n"
      "\"$$$/CRaw/Style/Profile/Postfix/Landscape=Landschaft\"\n"
      "\"$$$/CRaw/Style/Look/AdobeColor=Farbe\"\n"
      "\"$$$/CRaw/Style/Look/Deep/AdobeColor=Tief\"\n"
      "\"$$$/CRaw/Style/Profile/Postfix/Color=Farbig\"\n");
  const auto names = profiles::LocalNames::make(strings, Language::De);
  EXPECT_EQ(names.language, "German");
  EXPECT_EQ(names.group("Artistic"), "K\u00FCnstlerisch");
  // Case and repeated blanks do not matter, and the name meets the key AdobeRaw, which is written
  // without a blank.
  EXPECT_EQ(names.group("adobe  RAW"), "Adobe Raw-Profile");
  EXPECT_EQ(names.group("Modern"), std::nullopt);
  EXPECT_EQ(names.group("B&W"), std::nullopt);  // same as the English
  // The deeper entry, "Tief", does not displace the one directly under Look.
  EXPECT_EQ(names.names.at("adobe color"), "Farbe");
  EXPECT_EQ(names.names.at("color"), "Farbig");
  struct Case {
    std::string_view english;
    std::optional<std::string> local;
  };
  // Names are put together from parts: "Camera Landscape V2" takes the prefix, then the postfix,
  // and keeps "V2" as it is. "Adobe Color" uses the Postfix word "Farbig", not the Look entry. A
  // group name must end at a word boundary, so "Artistically 01" has no translation, and neither
  // has "Camera Foo", where just the prefix is known.
  const Case cases[] = {
      {"Adobe Color", "Adobe Farbig"},
      {"Camera Landscape V2", "Kamera Landschaft V2"},
      {"Artistic 01", "K\u00FCnstlerisch 01"},
      {"Artistically 01", std::nullopt},
      {"Camera Foo", std::nullopt},
      {"B&W 01", std::nullopt},
      {"Landscape", "Landschaft"},
      {"Unknown", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(names.localize(c.english), c.local) << c.english;
}
