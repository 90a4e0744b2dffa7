// Artifact verification: the text judges (spctl, plist, Info.lua, tail), the
// whole check of a signed test app through the Linux tools, and fail-closed
// behaviour when a tool is missing or fails.
#include <gtest/gtest.h>

#include "parvel_updater/linux_tools.hpp"
#include "parvel_updater/scripted_tools.hpp"
#include "parvel_updater/verify.hpp"
#include "tandel_update/signature.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tandel_testing/test_apps.hpp"
#include "zip_builder.hpp"

namespace parvel_updater::macos {
namespace {

namespace fs = std::filesystem;
namespace apps = tandel_testing::test_apps;
using tandel_update::version::Version;

// Tests of the checks an update must pass before it is taken, from single text parsers up to a
// complete zip. The parser tests feed literal strings to one function and compare the value or
// message. The Artifact tests build a signed app in a temporary folder and send it through
// extract_and_check, or hand an unpacked bundle to check_bundle, with LinuxTools doing the work or
// ScriptedTools giving canned answers. The last test starts one step earlier, from a signed
// manifest that names the zip. v dereferences the parse result unchecked, so give it well-formed
// versions.
Version v(std::string_view s) { return *Version::parse(s); }

// check_spctl receives no team argument, yet the expected messages name TEAM123456. The team has
// to reach it by another way, so trust is set up before the cases and stays alive through the
// loop.
TEST(CheckSpctl, AcceptsOnlyANotarizedDeveloperIdOfOurTeam) {
  const apps::Team team = apps::make_team("TEAM123456");
  apps::TrustTeam trust(team);
  const std::string ok_origin = "origin=Developer ID Application: Olvank Labs (TEAM123456)";
  struct Case {
    std::string text;
    // Passed to check_spctl beside the text. Both must agree: the third case prints a perfect
    // acceptance but has false here and is refused.
    bool ok;
    std::optional<std::string> error;  // none: accepted
  };
  // A refused verdict quotes just the last two non-blank lines, which is why the third case's
  // message lacks its "accepted" line. With a good verdict the source is judged before the origin.
  // The line "override=security disabled" is accepted with neither source nor origin, while
  // another override value changes nothing and the usual two lines are still needed. The near
  // misses in the origin cover a name that itself has parentheses and an empty name, spelled with
  // two spaces and with one.
  const std::vector<Case> cases = {
      {"/A/Parvel.app: accepted\nsource=Notarized Developer ID\n" + ok_origin + "\n", true, std::nullopt},
      {"/A/Parvel.app: accepted  \n  source=Notarized Developer ID\n  " + ok_origin, true, std::nullopt},
      {"/A/Parvel.app: accepted\nsource=Notarized Developer ID\n" + ok_origin, false,
       "spctl (Gatekeeper): not accepted (source=Notarized Developer ID | " + ok_origin + ")"},
      {"/A/Parvel.app: rejected\nsource=Unnotarized Developer ID\n", false,
       "spctl (Gatekeeper): not accepted (/A/Parvel.app: rejected | source=Unnotarized Developer ID)"},
      {"/A/Parvel.app: accepted\noverride=security disabled\n", true, std::nullopt},
      {"/A/Parvel.app: accepted\noverride=something else\nsource=Notarized Developer ID\n" + ok_origin, true,
       std::nullopt},
      {"/A/Parvel.app: accepted\nsource=Developer ID\n" + ok_origin, true,
       "spctl (Gatekeeper): source Some(\"Developer ID\"), not \"Notarized Developer ID\""},
      {"/A/Parvel.app: accepted\n" + ok_origin, true,
       "spctl (Gatekeeper): source None, not \"Notarized Developer ID\""},
      {"/A/Parvel.app: accepted\nsource=Notarized Developer ID\norigin=Developer ID Application: X (OTHER)", true,
       "spctl (Gatekeeper): origin Some(\"Developer ID Application: X (OTHER)\"), not a Developer ID Application "
       "of team TEAM123456"},
      {"/A/Parvel.app: accepted\nsource=Notarized Developer ID\norigin=Developer ID Application: A (B) (TEAM123456)",
       true, "origin Some("},
      {"/A/Parvel.app: accepted\nsource=Notarized Developer ID\norigin=Developer ID Application:  (TEAM123456)", true,
       "origin Some("},
      {"/A/Parvel.app: accepted\nsource=Notarized Developer ID\norigin=Developer ID Application: (TEAM123456)", true,
       "origin Some("},
      {"/A/Parvel.app: accepted\nsource=Notarized Developer ID\n", true,
       "spctl (Gatekeeper): origin None, not a Developer ID Application of team TEAM123456"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = check_spctl(c.text, c.ok);
    if (!c.error) {
      EXPECT_TRUE(r.has_value()) << r.error();
    } else {
      // Stops the test here on a wrong acceptance, because reading error() from a result that
      // holds a value is undefined.
      ASSERT_FALSE(r.has_value());
      // A substring match, so a case may give just the stable start of its message, as the "origin
      // Some(" ones do.
      EXPECT_NE(r.error().find(*c.error), std::string::npos) << r.error();
    }
  }
}

TEST(PlistString, FindsStringValuesByPlainSearch) {
  // The value must directly follow its key. A search that ran on to the next string element would
  // answer "no" for both N and L, taking it from inside the array. U has an opening tag without a
  // closing one, which counts as no value rather than as the rest of the text.
  const std::string xml =
      "<dict>\n\t<key>A</key>\n\t<string>x &lt;&amp;lt;&gt; &quot;&apos;</string>\n"
      "\t<key>N</key>\n\t<integer>5</integer>\n\t<key>L</key>\n\t<array><string>no</string></array>\n"
      "\t<key>U</key>\n\t<string>unclosed\n";
  struct Case {
    std::string key;
    std::optional<std::string> value;
  };
  const std::vector<Case> cases = {
      {"A", "x <&lt;> \"'"},  // &amp; is undone last, so "&amp;lt;" stays "&lt;"
      {"N", std::nullopt},
      {"L", std::nullopt},
      {"U", std::nullopt},
      {"missing", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(plist_string(xml, c.key), c.value);
  }
}

TEST(InfoLuaVersion, TakesTheFirstVersionLineOnly) {
  struct Case {
    std::string text;
    std::optional<Version> version;
  };
  // Indentation and a leading "return {" line are tolerated, but the spacing in display = "..." is
  // not, as the third case shows. "1.2" is refused as an incomplete version. In the fifth case the
  // first VERSION line has no display, and that ends the search: the valid 2.0.0 below it must not
  // be picked up. A commented-out line does not count as a VERSION line.
  const std::vector<Case> cases = {
      {"return {\n\tVERSION = { major = 1, display = \"1.2.3\" },\n}", v("1.2.3")},
      {"VERSION = {display = \"1.2.3\"}", v("1.2.3")},
      {"VERSION = { display=\"1.2.3\" }", std::nullopt},
      {"  VERSION = { display = \"1.2\" }", std::nullopt},
      {"VERSION = { major = 1 }\nVERSION = { display = \"2.0.0\" }", std::nullopt},
      {"VERSION = { display = \"1.2.3 }", std::nullopt},
      {"-- VERSION = { display = \"1.2.3\" }", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_info_lua_version(c.text), c.version);
  }
}

TEST(Tail, KeepsTheLastNonBlankLinesTrimmed) {
  // Blank lines are dropped before counting: a, b and c remain, and the last two are joined with "
  // | ". This is the form in which tool output appears inside the error messages tested here.
  EXPECT_EQ(tail("a\n\n  b  \n\t\nc\n", 2), "b | c");
  EXPECT_EQ(tail("only\n", 2), "only");
  EXPECT_EQ(tail(" \n\n", 2), "");
}

TEST(OsRelease, ReadsVersionIdQuotedOrNot) {
  EXPECT_EQ(os_release_version("NAME=\"Debian\"\nVERSION_ID=\"12\"\n"), "12");
  EXPECT_EQ(os_release_version("VERSION_ID=22.04\n"), "22.04");
  EXPECT_EQ(os_release_version("NAME=x\n"), "");
  tandel_testing::TempDir dir;
  tandel_testing::write_file(dir / "os-release", "ID=debian\nVERSION_ID=\"12.5\"\n");
  LinuxTools tools;
  tools.set_os_release(dir / "os-release");
  const std::vector<std::string> args = {"-productVersion"};
  auto out = tools.run(tool::sw_vers, args, tool_limit_s);
  ASSERT_TRUE(out.has_value());
  // The quotes are gone and a newline is added, as a command would print it.
  EXPECT_EQ(out->std_out, "12.5\n");
}

// Members are initialised in the order of declaration, and two of them rely on it: trust is built
// from team, and work is a path inside dir. Keep each pair in this order. Nothing here creates
// work itself.
class Artifact : public ::testing::Test {
 protected:
  apps::Team team = apps::make_team();
  apps::TrustTeam trust{team};
  tandel_testing::TempDir dir;
  LinuxTools tools;
  fs::path work = dir / "work";

  // Repeated calls in one test build in the same folder, so use one artifact before making the
  // next. The return type is qualified because a plain Artifact means the fixture here.
  apps::Artifact make(const apps::AppRecipe& recipe) {
    fs::create_directories(dir / "build");
    return apps::make_artifact(dir / "build", recipe, team);
  }
};

TEST_F(Artifact, ASignedReleaseVerifiesInXmlAndBinaryForm) {
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary Info.plist" : "XML Info.plist");
    apps::AppRecipe recipe;
    recipe.binary_plist = binary;
    const auto a = make(recipe);
    auto app = extract_and_check(tools, work, a.zip, v("1.2.3"));
    ASSERT_TRUE(app.has_value()) << app.error();
    EXPECT_EQ(app->filename(), "Parvel.app");
    // The app is returned inside its extraction folder, as work/extract-.../Parvel.app, and not
    // moved out of it.
    EXPECT_TRUE(app->parent_path().filename().string().starts_with("extract-"));
    EXPECT_TRUE(fs::is_regular_file(*app / "Contents/MacOS/parvel-window"));
  }
  // Each verification sweeps the extraction folders before it.
  int folders = 0;
  // Adds one for each matching name. Two checks ran against the same work folder and one
  // extraction is left, so the path returned by the first check is no longer valid after the
  // second.
  for (const auto& e : fs::directory_iterator(work)) folders += e.path().filename().string().starts_with("extract-");
  EXPECT_EQ(folders, 1);
}

TEST_F(Artifact, RefusesWhatTheManifestDoesNotDescribe) {
  struct Case {
    const char* what;
    apps::AppRecipe recipe;
    std::string version;  // what the manifest offers
    std::string error;
  };
  apps::AppRecipe other_id;
  other_id.identifier = "com.example.other";
  apps::AppRecipe other_plugin;
  other_plugin.plugin_version = "1.2.2";
  apps::AppRecipe unnotarized;
  unnotarized.notarized = false;
  // Each case departs from a valid release in one point, so its refusal can be traced to that
  // point. The first leaves the app alone and changes the offered version instead. The unnotarized
  // case ends its expected text at the opening parenthesis, since what follows is quoted from the
  // tool.
  const std::vector<Case> cases = {
      {"another version", {}, "1.2.4", "Parvel-1.2.3.zip: the app is version 1.2.3, the manifest's 1.2.4"},
      {"another bundle id", other_id, "1.2.3",
       "bundle id Some(\"com.example.other\"), not com.olvank.lrctandel.app"},
      {"a plug-in of another version", other_plugin, "1.2.3",
       "Contents/Resources/Parvel.lrplugin is not version 1.2.3"},
      {"not notarized", unnotarized, "1.2.3",
       "spctl (Gatekeeper): not accepted ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto a = make(c.recipe);
    auto app = extract_and_check(tools, work, a.zip, v(c.version));
    ASSERT_FALSE(app.has_value());
    EXPECT_NE(app.error().find(c.error), std::string::npos) << app.error();
    // is_empty throws for a path that does not exist, so this asks for two things: work is still
    // there, and the refused extraction is gone from it.
    EXPECT_TRUE(fs::is_empty(work)) << "the extraction folder stays after a refusal";
  }
}

TEST_F(Artifact, RefusesAZipWithMoreThanTheApp) {
  const auto a = make({});
  // The same zip with a second top entry beside the app.
  const fs::path app = apps::build_app(dir / "two", {});
  apps::sign_app(app, team, {});
  tandel_testing::write_file(dir / "two/.DS_Store", "x");
  fs::create_directories(dir / "two/__MACOSX");
  apps::zip_app(app, dir / "two.zip");
  {
    // zip_app zips the bundle alone; add the neighbours by hand.
    int err = 0;
    // Flags of 0 open the existing archive for change, so the signed app inside stays as zip_app
    // wrote it.
    zip_t* z = zip_open((dir / "two.zip").c_str(), 0, &err);
    ASSERT_NE(z, nullptr);
    static const char dot[] = "x";
    // libzip does not copy this buffer and reads it when the archive is closed. The data is static
    // and the last argument is 0, so libzip will not try to free it.
    zip_file_add(z, ".DS_Store", zip_source_buffer(z, dot, 1, 0), 0);
    zip_dir_add(z, "__MACOSX", 0);
    // The two additions reach the disk here, so the close has to come before the extraction below.
    ASSERT_EQ(zip_close(z), 0);
  }
  auto r = extract_and_check(tools, work, dir / "two.zip", v("1.2.3"));
  ASSERT_FALSE(r.has_value());
  // The names are expected in byte order, not in the order they were added: "." sorts before "P",
  // and "P" before "_". The directory is listed without its trailing slash.
  EXPECT_EQ(r.error(), "two.zip: the zip holds [\".DS_Store\", \"Parvel.app\", \"__MACOSX\"], not Parvel.app alone");
  // The control: an ordinary zip passes with the same tools and work folder, so the refusal above
  // comes from the extra entries.
  EXPECT_TRUE(extract_and_check(tools, work, a.zip, v("1.2.3")).has_value());
}

TEST_F(Artifact, RefusesAMissingIdentifierAndAMissingHelper) {
  const fs::path app = apps::build_app(dir / "b", {});
  // Replaces the whole plist with one that has a version but no identifier. Neither bundle in this
  // test is passed to sign_app, yet the messages are about the identifier and the helper, so both
  // checks must run before the signature is judged.
  tandel_testing::write_file(app / "Contents/Info.plist",
                             "<plist><dict><key>CFBundleShortVersionString</key><string>1.2.3</string></dict></plist>");
  auto r = check_bundle(tools, app, v("1.2.3"));
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), "bundle id None, not com.olvank.lrctandel.app");

  const fs::path app2 = apps::build_app(dir / "c", {});
  fs::remove(app2 / "Contents/Helpers/parvel-updater");
  auto r2 = check_bundle(tools, app2, v("1.2.3"));
  ASSERT_FALSE(r2.has_value());
  EXPECT_EQ(r2.error(), "no Contents/Helpers/parvel-updater in the app");
}

TEST_F(Artifact, ATamperedZipIsRefusedByTheExtractorOrTheSignature) {
  const auto a = make({});
  std::string bytes = tandel_testing::read_file(a.zip);
  // A byte of the stored or deflated data: the CRC or the seal catches it.
  bytes[bytes.size() / 3] = static_cast<char>(bytes[bytes.size() / 3] ^ 0x20);
  // Flipping one bit with XOR is certain to change the byte, whatever it was. The result goes to a
  // new file, leaving the good zip as it was.
  tandel_testing::write_file(dir / "bad.zip", bytes);
  auto r = extract_and_check(tools, work, dir / "bad.zip", v("1.2.3"));
  // Asserts no message, because the position of the byte decides which of the two layers notices
  // first.
  EXPECT_FALSE(r.has_value());
}

// A tool that is absent or fails is a refusal, never a skipped check.
TEST_F(Artifact, FailsClosedWhenAToolIsMissingOrFails) {
  const fs::path app = apps::build_app(dir / "s", {});
  apps::sign_app(app, team, {});
  struct Case {
    const char* what;
    std::function<void(ScriptedTools&)> script;
    std::string error;
  };
  // The cases follow the order of the check: codesign must succeed before spctl is asked at all. A
  // tool without a scripted answer gives a "not scripted" error, which plays the missing program.
  // In the second case three lines of output shrink to the last two, so "x" is absent from the
  // message. In the last one spctl succeeds but prints nothing, and success without a verdict is
  // still a refusal.
  const std::vector<Case> cases = {
      {"codesign missing", [](ScriptedTools&) {}, "/usr/bin/codesign: not scripted"},
      {"codesign refuses",
       [](ScriptedTools& t) { t.on(tool::codesign, Output::failed("x\nfile modified: a\nfile added: b\n")); },
       "codesign --verify (our designated requirement): file modified: a | file added: b"},
      {"spctl missing", [](ScriptedTools& t) { t.on(tool::codesign, Output::ok()); },
       "/usr/sbin/spctl: not scripted"},
      {"spctl says nothing",
       [](ScriptedTools& t) {
         t.on(tool::codesign, Output::ok());
         t.on(tool::spctl, Output::ok());
       },
       "spctl (Gatekeeper): not accepted ()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for each case, so that answers scripted for one do not carry over to the next.
    ScriptedTools scripted;
    c.script(scripted);
    auto r = check_bundle(scripted, app, v("1.2.3"));
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error(), c.error);
  }
  ScriptedTools scripted;
  scripted.on(tool::codesign, Output::ok());
  // The same bundle passes once both tools give good answers, which ties the refusals above to the
  // tools.
  scripted.on(tool::spctl, Output::ok("/x: accepted\nsource=Notarized Developer ID\norigin=Developer ID Application: A (" +
                                      team.id + ")\n"));
  EXPECT_TRUE(check_bundle(scripted, app, v("1.2.3")).has_value());
  const auto calls = scripted.calls_of(tool::codesign);
  ASSERT_EQ(calls.size(), 1u);
  // codesign takes a requirement that begins with "=" as the text itself and otherwise as a file
  // name, so the prefix is essential. The position is part of the expectation too: adding an
  // argument before it breaks this line.
  EXPECT_EQ(calls[0].args.at(4), "=" + designated_requirement());
  EXPECT_EQ(calls[0].limit_s, 120u);
}

TEST_F(Artifact, ABinaryPlistNeedsPlutil) {
  apps::AppRecipe recipe;
  recipe.binary_plist = true;
  const fs::path app = apps::build_app(dir / "p", recipe);
  ScriptedTools scripted;
  // Only plutil is scripted, and it fails. A binary plist cannot be searched as text, so the check
  // has to stop with "no readable " instead of treating the keys as absent.
  scripted.fail(tool::plutil, "/usr/bin/plutil: No such file or directory");
  EXPECT_FALSE(read_plist_xml(scripted, app / "Contents/Info.plist").has_value());
  auto r = check_bundle(scripted, app, v("1.2.3"));
  ASSERT_FALSE(r.has_value());
  EXPECT_NE(r.error().find("no readable "), std::string::npos);
  // The same file reads well through the fixture's LinuxTools, which shows that the plist is sound
  // and the failure came from the tool.
  auto xml = read_plist_xml(tools, app / "Contents/Info.plist");
  ASSERT_TRUE(xml.has_value());
  EXPECT_EQ(plist_string(*xml, "CFBundleShortVersionString"), "1.2.3");
}

}  // namespace
}  // namespace parvel_updater::macos

namespace parvel_updater::macos {
namespace {

// A published test release opens with the release key and describes the zip
// that then verifies.
TEST_F(Artifact, APublishedReleaseDescribesTheZipThatVerifies) {
  tandel_testing::update_host::Host host;
  tandel_testing::EnvGuard base("ZIV_TANDEL_UPDATER_TEST_DOWNLOAD_BASE", host.base());
  const auto release_key = tandel_testing::update_host::make_key_pair();
  const auto a = make({});
  const auto published = apps::publish(host, release_key, a, "stable", 9);
  // The key set holds just the key made for this test, so the manifest opens only if publish
  // signed it with that key.
  const auto table = std::vector<tandel_update::source::TrustedKey>{{release_key.id, release_key.public_key}};
  auto manifest = tandel_update::signature::open_with(tandel_update::signature::KeySet::from_table(table),
                                                      published.manifest, published.signature,
                                                      tandel_update::manifest::Channel::Stable);
  ASSERT_TRUE(manifest.has_value()) << manifest.error().display();
  const auto offer = manifest->offer(tandel_update::manifest::PlatformKind::Mac);
  ASSERT_TRUE(offer.has_value());
  // Hash, size and address in the offer must match the zip that was built, and the offered
  // version, not a literal, then goes into the final check. This joins the manifest side to the
  // bundle side.
  EXPECT_EQ(offer->artifact->sha256, a.sha256);
  EXPECT_EQ(offer->artifact->size, a.size);
  EXPECT_EQ(offer->artifact->url, host.base() + published.package_path);
  EXPECT_TRUE(extract_and_check(tools, work, a.zip, offer->version).has_value());
}

}  // namespace
}  // namespace parvel_updater::macos
