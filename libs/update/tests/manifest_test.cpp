/*
 * Checks which manifests the parser accepts and the exact text it gives for those it refuses. The
 * cases start from the fixture's valid manifest, change it as JSON and parse the dumped text. The
 * table changes one thing per row, while size limits and duplicate keys are tested by editing the
 * text itself. The fixture class holds the download base for the whole test, because both building
 * and parsing a manifest depend on it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fixture.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_update/manifest.hpp"

namespace {

using tandel_update::manifest::Manifest;
using tandel_update::arch::PlatformKind;
using J = nlohmann::ordered_json;

class ManifestTest : public ::testing::Test {
 protected:
  tandel_testing::EnvGuard base{"ZIV_TANDEL_UPDATER_TEST_DOWNLOAD_BASE", update_test::test_base};
};

TEST_F(ManifestTest, ValidManifestAndOffers) {
  const auto m = Manifest::parse(update_test::valid_manifest().dump());
  ASSERT_TRUE(m) << m.error();
  const auto mac = m->offer(PlatformKind::Mac);
  ASSERT_TRUE(mac);
  EXPECT_EQ(mac->version.to_string(), "1.12.0");
  // The mac part has no "signed" key and still counts as signed; for windows the key is required,
  // as a row further down shows.
  EXPECT_TRUE(mac->is_signed);
  EXPECT_EQ(mac->min_os.to_string(), "13.0");
  EXPECT_EQ(mac->artifact->size, 1000u);
  const auto win = m->offer(PlatformKind::Windows);
  ASSERT_TRUE(win);
  // The list of processors is a pointer, and null for windows, so a caller must test it before
  // reading it.
  EXPECT_EQ(win->arch, nullptr);
}

TEST_F(ManifestTest, OneChangePerRow) {
  const std::string b = update_test::test_base;
  struct Row {
    const char* what;
    std::function<void(J&)> change;
    std::string error;  // empty: accepted
  };
  // Rows with an empty error mark what the parser lets through: unknown keys, no arch list, a null
  // windows part and a size of exactly 1 GiB (1073741824), where one byte more is refused. The URL
  // rows cover the folder and the file name separately: the folder must be the base plus the
  // manifest's own version, and the name must sit directly in it, have something before -mac.zip,
  // and contain no leading dot or space.
  const Row rows[] = {
      {"no schema", [](J& j) { j.erase("schema"); }, "schema None, this updater reads 1"},
      {"schema 2", [](J& j) { j["schema"] = 2; }, "schema Some(2), this updater reads 1"},
      {"schema as text", [](J& j) { j["schema"] = "1"; },
       "not a JSON object: invalid type: string \"1\", expected u32"},
      {"extra keys", [](J& j) { j["x"] = 1; j["mac"]["y"] = {1}; }, ""},
      {"no arch: arm64 alone", [](J& j) { j["mac"].erase("arch"); }, ""},
      {"empty arch", [](J& j) { j["mac"]["arch"] = J::array(); }, "mac's arch is empty: no Mac could install it"},
      {"windows null", [](J& j) { j["windows"] = nullptr; }, ""},
      {"serial 0", [](J& j) { j["serial"] = 0; }, "serial 0"},
      {"blank published_at", [](J& j) { j["published_at"] = "  "; }, "no published_at"},
      {"other channel word", [](J& j) { j["channel"] = "beta"; }, "unknown variant `beta`, expected `stable` or `canary`"},
      {"missing app", [](J& j) { j["mac"].erase("app"); }, "missing field `app`"},
      {"bad min_macos", [](J& j) { j["mac"]["min_macos"] = "x"; }, "mac's min_macos is not an OS version: \"x\""},
      {"another version's folder",
       [&](J& j) { j["mac"]["app"]["url"] = b + "/mac/1.11.0/Parvel-1.12.0-mac.zip"; },
       "mac's artifact url is not under " + b + "/mac/1.12.0/: " + b + "/mac/1.11.0/Parvel-1.12.0-mac.zip"},
      {"another host", [](J& j) { j["mac"]["app"]["url"] = "https://evil.test/mac/1.12.0/P-mac.zip"; },
       "mac's artifact url is not under " + b + "/mac/1.12.0/: https://evil.test/mac/1.12.0/P-mac.zip"},
      {"base without slash", [&](J& j) { j["mac"]["app"]["url"] = b + "evil/mac/1.12.0/P-mac.zip"; },
       "mac's artifact url is not under"},
      {"name is the suffix alone", [&](J& j) { j["mac"]["app"]["url"] = b + "/mac/1.12.0/-mac.zip"; },
       "mac's artifact url does not name a -mac.zip file in " + b + "/mac/1.12.0/: " + b + "/mac/1.12.0/-mac.zip"},
      {"hidden name", [&](J& j) { j["mac"]["app"]["url"] = b + "/mac/1.12.0/.x-mac.zip"; }, "mac's artifact url does not name a -mac.zip"},
      {"space in name", [&](J& j) { j["mac"]["app"]["url"] = b + "/mac/1.12.0/a b-mac.zip"; }, "mac's artifact url does not name a -mac.zip"},
      {"plain zip", [&](J& j) { j["mac"]["app"]["url"] = b + "/mac/1.12.0/Parvel.zip"; }, "mac's artifact url does not name a -mac.zip"},
      {"sub folder", [&](J& j) { j["mac"]["app"]["url"] = b + "/mac/1.12.0/x/P-mac.zip"; }, "mac's artifact url does not name a -mac.zip"},
      {"upper-case digest", [](J& j) { j["mac"]["app"]["sha256"] = std::string(64, 'A'); },
       "mac's artifact sha256 is not 64 lowercase hex digits: \"" + std::string(64, 'A') + "\""},
      {"size 0", [](J& j) { j["mac"]["app"]["size"] = 0; }, "mac's artifact size 0 is not between 1 and 1073741824"},
      {"size 1 GiB + 1", [](J& j) { j["mac"]["app"]["size"] = 1073741825; },
       "mac's artifact size 1073741825 is not between 1 and 1073741824"},
      {"size 1 GiB", [](J& j) { j["mac"]["app"]["size"] = 1073741824; }, ""},
      {"windows part wrong", [](J& j) { j["windows"]["setup"]["url"] = "x"; }, "windows's artifact url is not under"},
      {"windows unsigned key missing", [](J& j) { j["windows"].erase("signed"); }, "missing field `signed`"},
  };
  for (const auto& row : rows) {
    // Each row starts from a fresh manifest, so changes do not add up.
    J j = update_test::valid_manifest();
    row.change(j);
    const auto m = Manifest::parse(j.dump());
    if (row.error.empty()) {
      EXPECT_TRUE(m) << row.what << ": " << m.error();
    } else {
      // Stops the test when a bad manifest is accepted, since there would be no error to read
      // below.
      ASSERT_FALSE(m) << row.what;
      // Only the start is compared, so a row may leave out the end of a long message.
      EXPECT_TRUE(m.error().starts_with(row.error)) << row.what << ": " << m.error();
    }
  }
}

TEST_F(ManifestTest, DefaultArchAndSizeLimitAndDuplicates) {
  J j = update_test::valid_manifest();
  j["mac"].erase("arch");
  // Without a list, the offer names arm64 alone, so a mac update does not reach x86_64 unless the
  // manifest says so.
  EXPECT_EQ(*Manifest::parse(j.dump())->offer(PlatformKind::Mac)->arch, std::vector<std::string>{"arm64"});

  // Exactly 65536 bytes is read, 65537 is not.
  std::string text = update_test::valid_manifest().dump();
  // Goes in just before the closing brace, as one more key. Unknown keys are accepted, so the
  // padding changes nothing but the length.
  text.insert(text.size() - 1, ",\"pad\":\"\"");
  // Two characters from the end is the spot between the empty quotes. The count is worked out from
  // the length before the insertion, which brings the total to exactly 65536.
  text.insert(text.size() - 2, std::string(65536 - text.size(), 'p'));
  ASSERT_EQ(text.size(), 65536u);
  EXPECT_TRUE(Manifest::parse(text));
  // One more byte in the same spot keeps the JSON valid, so only the length can be the reason for
  // the refusal.
  text.insert(text.size() - 2, "p");
  EXPECT_EQ(Manifest::parse(text).error(), "65537 bytes, above 65536");

  std::string dup = update_test::valid_manifest().dump();
  // Edited as text because a JSON object here keeps one value per key. Position 1 is just after
  // the opening brace, so serial 9 comes first and the fixture's 7 is the duplicate.
  dup.insert(1, "\"serial\":9,");
  EXPECT_TRUE(Manifest::parse(dup).error().find("duplicate field `serial`") != std::string::npos) << Manifest::parse(dup).error();
}

}  // namespace
