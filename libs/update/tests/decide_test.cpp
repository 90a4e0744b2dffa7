/*
 * Checks how an installed state, a manifest and the recorded serials become a decision for the
 * window app and the plug-in. A helper builds each manifest through the real parser, so the cases
 * use only manifests that parsing accepts. The table test changes one base situation per row and
 * compares both actions, the skip reason and the offered version, or the floor when the serial is
 * refused. The second test pins the message texts and the debug form word for word, so a change in
 * wording has to be made here too.
 */
#include <gtest/gtest.h>

#include "fixture.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_update/decide.hpp"

namespace {

namespace d = tandel_update::decide;
using tandel_update::arch::Arch;
using tandel_update::manifest::Channel;
using tandel_update::manifest::Manifest;
using tandel_update::status::Serials;
using tandel_update::version::OsVersion;
using tandel_update::version::Version;

Manifest manifest(std::uint64_t serial, Version v, std::vector<std::string> arch, bool rollback, std::string min_os = "13.0") {
  // Set before the fixture is built and kept until after the parse, because the URLs are made from
  // this base and checked against it.
  tandel_testing::EnvGuard base("ZIV_TANDEL_UPDATER_TEST_DOWNLOAD_BASE", update_test::test_base);
  auto j = update_test::valid_manifest();
  j["serial"] = serial;
  j["mac"]["version"] = v.to_string();
  // The parser accepts the app URL only inside the folder of the manifest's own version, so the
  // URL has to change together with the version.
  j["mac"]["app"]["url"] = std::string(update_test::test_base) + "/mac/" + v.to_string() + "/P-mac.zip";
  j["mac"]["arch"] = arch;
  j["mac"]["rollback"] = rollback;
  j["mac"]["min_macos"] = min_os;
  j.erase("windows");
  auto m = Manifest::parse(j.dump());
  EXPECT_TRUE(m) << m.error();
  return *m;
}

TEST(Decide, Table) {
  const Version v{1, 12, 0}, older{1, 11, 0}, newer{1, 13, 0};
  const OsVersion os = *OsVersion::from_str("14.5");
  const std::vector<std::string> both = {"arm64", "x86_64"};
  // Both parts start at 1.11.0 on a system and processor that the 1.12.0 manifest supports, so an
  // unchanged base gives two upgrades and a row differs only by what it sets.
  d::Situation base;
  base.window = older;
  base.plugin = older;
  base.os = os;
  base.arch = Arch::X86_64;
  using W = d::WindowAction;
  using P = d::PluginAction;

  struct Row {
    const char* what;
    d::Situation s;
    Manifest m;
    Serials serials;
    std::optional<std::uint64_t> replayed_floor;  // set: Replayed with this floor
    W window;
    P plugin;
    // Empty means that no skip is reported. Doing nothing is not the same as skipping: with no app
    // installed, even an arm64-only manifest gives no skip.
    std::optional<d::Skip::Tag> skip;
  };
  // Changes a copy of the base, so one row's settings cannot reach the next.
  auto with = [&](auto f) {
    d::Situation s = base;
    f(s);
    return s;
  };
  const Manifest normal = manifest(7, v, both, false);
  // An empty action means Nothing. The first value in Serials is the one this stable manifest is
  // held against: with serial 7, a recorded 7 is accepted and a recorded 8 is refused with floor
  // 8, while 100 in the second value changes nothing. A running program turns Install into Stage
  // for the window and into Deferred for the plug-in.
  const std::vector<Row> rows = {
      {"upgrade both", base, normal, {}, {}, {W::Install, v, d::Kind::Upgrade}, {P::Install, v, d::Kind::Upgrade}, {}},
      {"running: stage and defer", with([](auto& s) { s.window_running = s.lightroom_running = true; }), normal, {}, {},
       {W::Stage, v, d::Kind::Upgrade}, {P::Deferred, v, d::Kind::Upgrade}, {}},
      {"serial equal to recorded", base, normal, Serials{7, {}}, {}, {W::Install, v, d::Kind::Upgrade},
       {P::Install, v, d::Kind::Upgrade}, {}},
      {"serial below recorded", base, normal, Serials{8, {}}, 8, {}, {}, {}},
      {"other channel's serial plays no part", base, normal, Serials{{}, 100}, {}, {W::Install, v, d::Kind::Upgrade},
       {P::Install, v, d::Kind::Upgrade}, {}},
      {"serial equal to the built-in floor", base, manifest(1, v, both, false), {}, {}, {W::Install, v, d::Kind::Upgrade},
       {P::Install, v, d::Kind::Upgrade}, {}},
      {"no app: nothing, no skip", with([](auto& s) { s.window.reset(); s.arch.reset(); }), manifest(7, v, {"arm64"}, false),
       {}, {}, {}, {}, {}},
      {"arm64 only on x86_64", base, manifest(7, v, {"arm64"}, false), {}, {}, {}, {}, d::Skip::ArchUnsupported},
      {"no arch known", with([](auto& s) { s.arch.reset(); }), normal, {}, {}, {}, {}, d::Skip::ArchUnsupported},
      {"os too old", base, manifest(7, v, both, false, "15"), {}, {}, {}, {}, d::Skip::OsTooOld},
      {"older without rollback", with([&](auto& s) { s.window = s.plugin = newer; }), normal, {}, {}, {}, {}, {}},
      {"older with rollback, running", with([&](auto& s) { s.window = s.plugin = newer; s.window_running = s.lightroom_running = true; }),
       manifest(7, v, both, true), {}, {}, {W::Stage, v, d::Kind::Rollback}, {P::Deferred, v, d::Kind::Rollback}, {}},
      {"same version, repair, window open", with([&](auto& s) { s.window = s.plugin = v; s.repair = s.window_running = true; }),
       normal, {}, {}, {W::Stage, v, d::Kind::Repair}, {}, {}},
      {"same version, no repair", with([&](auto& s) { s.window = s.plugin = v; }), normal, {}, {}, {}, {}, {}},
      {"plug-in not installed", with([](auto& s) { s.plugin.reset(); }), normal, {}, {}, {W::Install, v, d::Kind::Upgrade}, {}, {}},
  };
  for (const auto& row : rows) {
    const auto r = d::decide(row.s, row.m, row.serials);
    // A refused serial is an error and carries no decision, so the checks further down, which read
    // the result, must not run for such a row.
    if (row.replayed_floor) {
      ASSERT_FALSE(r) << row.what;
      EXPECT_EQ(r.error().floor, *row.replayed_floor) << row.what;
      continue;
    }
    ASSERT_TRUE(r) << row.what << ": " << r.error().display();
    // The offered version is filled in even when the row installs nothing or is skipped.
    EXPECT_EQ(r->offered, v) << row.what;
    EXPECT_EQ(r->window, row.window) << row.what << ": " << r->debug();
    EXPECT_EQ(r->plugin, row.plugin) << row.what << ": " << r->debug();
    EXPECT_EQ(r->skipped.has_value(), row.skip.has_value()) << row.what << ": " << r->debug();
    // The check above does not stop the test on a mismatch, so both sides must hold a value before
    // they are read.
    if (row.skip && r->skipped) {
      EXPECT_EQ(r->skipped->tag, *row.skip) << row.what;
    }
  }
}

TEST(Decide, TextsAndDebugForm) {
  EXPECT_EQ((tandel_update::rules::Replayed{6, 7}).display(), "serial 6 is below 7, already accepted (an old manifest replayed)");
  EXPECT_EQ((d::Skip{.tag = d::Skip::ArchUnsupported, .running = Arch::X86_64}).display(),
            "the update does not run on this Mac's processor (x86_64)");
  // With no running processor set, the text says "unknown".
  EXPECT_EQ((d::Skip{.tag = d::Skip::ArchUnsupported}).display(), "the update does not run on this Mac's processor (unknown)");
  EXPECT_EQ((d::Skip{.tag = d::Skip::OsTooOld, .required = *OsVersion::from_str("15"), .running_os = *OsVersion::from_str("14.5")})
                .display(),
            "the update needs version 15 of the system; this is 14.5");
  // This floor applies even with no serial recorded; the table's row with serial 1 shows that the
  // floor itself is still accepted.
  EXPECT_EQ(tandel_update::rules::serial_floor(), 1u);

  // The plug-in is left unset, which gives "plugin: Nothing" below, and the running window turns
  // the upgrade into Stage.
  d::Situation s;
  s.window = Version{1, 11, 0};
  s.os = *OsVersion::from_str("14");
  s.arch = Arch::Arm64;
  s.window_running = true;
  const auto r = d::decide(s, manifest(7, {1, 12, 0}, {"arm64"}, false), {});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->debug(),
            "Decision { channel: Stable, highest_serial: 7, offered: Some(Version { major: 1, minor: 12, patch: 0 }), "
            "window: Stage { version: Version { major: 1, minor: 12, patch: 0 }, kind: Upgrade }, plugin: Nothing, "
            "skipped: None }");
  EXPECT_EQ(d::word(d::Kind::Rollback), "rollback");
}

}  // namespace
