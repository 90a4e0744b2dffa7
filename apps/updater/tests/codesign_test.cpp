// The bundle's signature: a signed test app verifies; every change the record
// does not allow is refused, through the same codesign call the updater makes.
#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "parvel_updater/codesign.hpp"
#include "parvel_updater/linux_tools.hpp"
#include "parvel_updater/verify.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tandel_testing/test_apps.hpp"

namespace parvel_updater::macos {
namespace {

namespace fs = std::filesystem;
namespace apps = tandel_testing::test_apps;

// Builds small signed apps in a temporary folder and runs codesign_verify over them, untouched or
// with one thing changed. The fixture makes a team key and puts that team in force through
// TrustTeam, so an app signed by another key must fail. An answer has two layers: the expected
// tells whether the call could be made at all, and success with std_err tells what it decided
// about the bundle. The last two tests need no bundle and check the parsing of records and
// requirements on text alone.
class Codesign : public ::testing::Test {
 protected:
  apps::Team team = apps::make_team();
  // Built from team, so it must stay declared after it.
  apps::TrustTeam trust{team};
  tandel_testing::TempDir dir;
  LinuxTools tools;

  // The same recipe goes to both steps, and signing comes last because the signature covers the
  // files as they are at that moment.
  fs::path signed_app(const apps::AppRecipe& recipe = {}) {
    const fs::path app = apps::build_app(dir.path(), recipe);
    apps::sign_app(app, team, recipe);
    return app;
  }
};

TEST_F(Codesign, ASignedAppVerifiesAgainstTheRequirement) {
  const fs::path app = signed_app();
  auto out = codesign_verify(tools, app);
  ASSERT_TRUE(out.has_value()) << out.error();
  EXPECT_TRUE(out->success) << out->std_err;
}

TEST_F(Codesign, RefusesEveryChangeTheRecordDoesNotAllow) {
  struct Case {
    const char* what;
    // Applied after signing, so the record still describes the bundle as it was before.
    std::function<void(const fs::path&)> change;
    // Looked for as a part of the error output, which may say more than this.
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"a file changed",
       [](const fs::path& app) { tandel_testing::write_file(app / "Contents/Resources/version.txt", "9.9.9\n"); },
       "file modified: Contents/Resources/version.txt"},
      {"a file added", [](const fs::path& app) { tandel_testing::write_file(app / "Contents/extra", "x"); },
       "file added: Contents/extra"},
      {"a file removed", [](const fs::path& app) { fs::remove(app / "Contents/Resources/Parvel.lrplugin/main.lua"); },
       "file missing: Contents/Resources/Parvel.lrplugin/main.lua"},
      {"a mode changed",
       [](const fs::path& app) { fs::permissions(app / "Contents/Info.plist", static_cast<fs::perms>(0666)); },
       "file modified: Contents/Info.plist"},
      {"a setuid bit",
       [](const fs::path& app) { ::chmod((app / "Contents/MacOS/parvel-window").c_str(), 04755); },
       "setuid or setgid bit: Contents/MacOS/parvel-window"},
      {"an outward link", [](const fs::path& app) { fs::create_directory_symlink("/etc", app / "Contents/etc"); },
       "link leaves the bundle: Contents/etc -> /etc"},
      {"a link up through an inner link",
       [](const fs::path& app) {
         // Read as text, here/../.. from Contents ends at the bundle's own root and looks
         // harmless. Followed on disk, here is Contents itself, the first .. is the bundle's root
         // and the second is the folder that holds the app. The case fails if links are judged by
         // their text without resolving the inner one.
         fs::create_directory_symlink(".", app / "Contents/here");
         fs::create_directory_symlink("here/../..", app / "Contents/up");
       },
       "link leaves the bundle: Contents/up -> here/../.."},
      {"a file turned into a link",
       [](const fs::path& app) {
         fs::remove(app / "Contents/Resources/version.txt");
         // The target is Contents/Info.plist, inside the bundle, so the refusal has to come from
         // the file having become a link and not from the rule on outward links.
         fs::create_symlink("../Info.plist", app / "Contents/Resources/version.txt");
       },
       "file modified: Contents/Resources/version.txt"},
      {"the record edited",
       [](const fs::path& app) {
         auto text = tandel_testing::read_file(app / codesign::record_path);
         // 16 is the length of the text being replaced, from the first quote to the end of true.
         // The record stays well formed, so what gives the edit away is the signature over its
         // text. If the text were not found, replace would throw instead of leaving the record
         // unedited.
         text.replace(text.find("\"notarized\":true"), 16, "\"notarized\":false");
         tandel_testing::write_file(app / codesign::record_path, text);
       },
       "invalid signature"},
      {"no signature", [](const fs::path& app) { fs::remove(app / codesign::signature_path); },
       "code object is not signed at all"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a new bundle; otherwise a file added by an earlier case would still be
    // there and could cause the refusal in place of the change under test.
    fs::remove_all(dir / "Parvel.app");
    const fs::path app = signed_app();
    c.change(app);
    auto out = codesign_verify(tools, app);
    ASSERT_TRUE(out.has_value()) << out.error();
    EXPECT_FALSE(out->success);
    EXPECT_NE(out->std_err.find(c.reason), std::string::npos) << out->std_err;
  }
}

TEST_F(Codesign, RefusesAnotherTeamAndAnotherIdentifier) {
  {
    SCOPED_TRACE("signed by another team's key");
    // The record is whole and matches its bundle; the key that signed it is what differs from the
    // team in force.
    const apps::Team other = apps::make_team("OTHERTEAM1");
    const fs::path app = apps::build_app(dir / "other", {});
    apps::sign_app(app, other, {});
    auto out = codesign_verify(tools, app);
    ASSERT_TRUE(out.has_value());
    EXPECT_FALSE(out->success);
    EXPECT_NE(out->std_err.find("invalid signature"), std::string::npos) << out->std_err;
  }
  {
    SCOPED_TRACE("our key, but the record names another team");
    const fs::path app = apps::build_app(dir / "named", {});
    // Signed with the key in force, so the signature itself holds and the check gets as far as the
    // team named in the record, which is then refused by name.
    apps::sign_app(app, team, {}, "OTHERTEAM1");
    auto out = codesign_verify(tools, app);
    ASSERT_TRUE(out.has_value());
    EXPECT_FALSE(out->success);
    EXPECT_NE(out->std_err.find("signed for team \"OTHERTEAM1\""), std::string::npos) << out->std_err;
  }
  {
    SCOPED_TRACE("another identifier");
    apps::AppRecipe recipe;
    // Set before both building and signing, so the bundle agrees with its own record and the
    // requirement alone is left to refuse it.
    recipe.identifier = "com.example.other";
    const fs::path app = apps::build_app(dir / "id", recipe);
    apps::sign_app(app, team, recipe);
    auto out = codesign_verify(tools, app);
    ASSERT_TRUE(out.has_value());
    EXPECT_FALSE(out->success);
    EXPECT_NE(out->std_err.find("does not satisfy its designated Requirement"), std::string::npos) << out->std_err;
  }
}

TEST_F(Codesign, AnInnerLinkIsPartOfTheSeal) {
  const fs::path app = apps::build_app(dir.path(), {});
  // Made before signing, so the link is part of the record and the bundle verifies with it.
  fs::create_directory_symlink("Resources", app / "Contents/Current");
  apps::sign_app(app, team, {});
  auto ok = codesign_verify(tools, app);
  ASSERT_TRUE(ok.has_value());
  EXPECT_TRUE(ok->success) << ok->std_err;
  fs::remove(app / "Contents/Current");
  // Both targets lie inside the bundle, so a link is held to its recorded target and not just to
  // staying inside.
  fs::create_directory_symlink("MacOS", app / "Contents/Current");
  auto changed = codesign_verify(tools, app);
  ASSERT_TRUE(changed.has_value());
  EXPECT_NE(changed->std_err.find("file modified: Contents/Current"), std::string::npos) << changed->std_err;
}

TEST(CodesignRecord, ReadsBackWhatItWritesAndRefusesWhatItNeverWrites) {
  codesign::Record rec;
  rec.identity = {"com.olvank.lrctandel.app", "TEAM", "Signer (x)", true};
  rec.entries["Contents"] = {codesign::Entry::Kind::Dir, 0755, 0, {}, {}};
  rec.entries["Contents/a"] = {codesign::Entry::Kind::File, 0644, 3, std::string(64, 'a'), {}};
  // A link is recorded by its target alone, with mode and size 0 and no digest; the digest of the
  // file above is 64 lower-case hex digits.
  rec.entries["Contents/l"] = {codesign::Entry::Kind::Link, 0, 0, {}, "a"};
  auto back = codesign::parse_record(codesign::write_record(rec));
  ASSERT_TRUE(back.has_value()) << back.error();
  EXPECT_EQ(*back, rec);

  // Left open after entries, so each text below supplies the entries and the closing brace and
  // spoils one thing.
  const std::string head = R"({"identifier":"i","notarized":true,"signer":"s","team":"T","entries":)";
  struct Bad {
    std::string text;
    std::string reason;
  };
  // Modes are decimal in the record: 493 is 0755 and 420 is 0644, while 99999 lies above 4095,
  // which is 07777. Unknown fields are refused both inside an entry and at the top level. The text
  // with the repeated identifier lacks other fields too, but the repetition must be the reason
  // given.
  const std::vector<Bad> bad = {
      {head + R"({"../x":{"kind":"dir","mode":493}}})", "not a path inside the bundle"},
      {head + R"({"/x":{"kind":"dir","mode":493}}})", "not a path inside the bundle"},
      {head + R"({"x":{"kind":"fifo"}}})", "unknown kind"},
      {head + R"({"x":{"kind":"file","mode":420,"size":1,"sha256":"ABC"}}})", "sha256"},
      {head + R"({"x":{"kind":"dir","mode":493,"extra":1}}})", "unknown field"},
      {head + R"({"x":{"kind":"dir","mode":99999}}})", "mode out of range"},
      {R"({"identifier":"i","identifier":"j"})", "duplicate field"},
      {head + "{}, \"more\": 1}", "unknown field"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.text);
    auto r = codesign::parse_record(b.text);
    ASSERT_FALSE(r.has_value());
    EXPECT_NE(r.error().find(b.reason), std::string::npos) << r.error();
  }
}

TEST(CodesignRequirement, ReadsTheIdentifierAndTeamOfOurRequirement) {
  auto r = codesign::parse_requirement(codesign::designated_requirement("com.olvank.lrctandel.app", "Q7TEAM"));
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->identifier, "com.olvank.lrctandel.app");
  EXPECT_EQ(r->team, "Q7TEAM");
  // An identifier without a team is refused, so a requirement cannot be read as one that accepts
  // every team.
  EXPECT_FALSE(codesign::parse_requirement("identifier \"x\"").has_value());
}

}  // namespace
}  // namespace parvel_updater::macos
