/*
 * Checks how the updater reads and prints versions, system versions, channels and the machine's
 * architecture. The same kind of text is read with differing strictness: a Version takes exactly
 * three plain numbers, its lenient form first cuts a suffix, and an OsVersion takes one to four
 * numbers. Channel names are exact in Channel::from_str, but a channel file falls back to stable.
 * Error texts are compared in full, so a change of wording breaks these tests.
 */
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_update/arch.hpp"
#include "tandel_update/channel.hpp"
#include "tandel_update/version.hpp"

namespace {

using tandel_update::channel::ChannelRead;
using tandel_update::manifest::Channel;
using tandel_update::version::OsVersion;
using tandel_update::version::Version;

TEST(Version, StrictReading) {
  struct Case {
    const char* text;
    std::optional<Version> want;
  };
  // 4294967295 is the largest number a part can hold, and one more is refused, not wrapped.
  // Nothing is trimmed either: a space before or a newline after is enough to refuse.
  const Case cases[] = {
      {"1.11.3", Version{1, 11, 3}},
      {"0.0.0", Version{0, 0, 0}},
      {"4294967295.0.1", Version{4294967295u, 0, 1}},
      {"1.11", std::nullopt},
      {"1.11.3.0", std::nullopt},
      {"1.11.3.", std::nullopt},
      {".1.2", std::nullopt},
      {"01.2.3", std::nullopt},
      {"1.02.3", std::nullopt},
      {"4294967296.0.0", std::nullopt},
      {"1.2.3\n", std::nullopt},
      {" 1.2.3", std::nullopt},
      {"1.2.3-beta", std::nullopt},
      {"+1.2.3", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Version::parse(c.text), c.want) << c.text;
  EXPECT_EQ(Version::from_str("1.2").error().message(), "not a version X.Y.Z (no leading zeros): \"1.2\"");
  // The input is a, a quote, a backslash and a newline. The message shows the last three escaped,
  // so it stays on one line.
  EXPECT_EQ(Version::from_str("a\"\\\n").error().message(), R"(not a version X.Y.Z (no leading zeros): "a\"\\\n")");
}

TEST(Version, LenientDropsSuffixesOnly) {
  EXPECT_EQ(Version::parse_lenient("1.12.0-beta.2"), (Version{1, 12, 0}));
  EXPECT_EQ(Version::parse_lenient("1.12.0+build.5"), (Version{1, 12, 0}));
  EXPECT_EQ(Version::parse_lenient("1.12"), std::nullopt);
  // The suffix is cut before parts are counted, leaving "1.12". Splitting at the dots first would
  // find three parts here.
  EXPECT_EQ(Version::parse_lenient("1.12-rc.0"), std::nullopt);
}

TEST(Version, OrderTextDebugAndJson) {
  // Parts compare as numbers; as text, "1.10.0" would come before "1.9.9".
  EXPECT_LT((Version{1, 9, 9}), (Version{1, 10, 0}));
  EXPECT_LT((Version{1, 99, 99}), (Version{2, 0, 0}));
  EXPECT_EQ(fmt::format("{}", Version{1, 11, 3}), "1.11.3");
  EXPECT_EQ(fmt::format("{:?}", Version{1, 11, 3}), "Version { major: 1, minor: 11, patch: 3 }");
  namespace json = tandel_base::json;
  // A value of the wrong type and a string that is no version give different messages.
  EXPECT_EQ(tandel_update::version::from_json(json::Value(5)).error().message, "invalid type: integer `5`, expected a string");
  EXPECT_EQ(tandel_update::version::from_json(json::Value("1.2")).error().message,
            "not a version X.Y.Z (no leading zeros): \"1.2\"");
}

TEST(OsVersion, ReadingOrderAndForms) {
  // Unlike Version, outer spaces are allowed.
  const auto v = OsVersion::from_str(" 14.5 ");
  ASSERT_TRUE(v);
  // Missing parts are filled with zeros, and len remembers how many were given, so that "14.5"
  // prints back without them.
  EXPECT_EQ(v->parts, (std::array<std::uint32_t, 4>{14, 5, 0, 0}));
  EXPECT_EQ(v->len, 2u);
  EXPECT_EQ(v->to_string(), "14.5");
  EXPECT_EQ(fmt::format("{:?}", *v), "OsVersion { parts: [14, 5, 0, 0], len: 2 }");
  // Leading zeros are accepted here, where Version refuses them.
  EXPECT_EQ(OsVersion::from_str("14.05")->parts[1], 5u);
  EXPECT_TRUE(OsVersion::from_str("1.2.3.4"));
  for (const char* bad : {"1.2.3.4.5", "14.", "", "  ", "14.a", "-1", "4294967296"})
    EXPECT_FALSE(OsVersion::from_str(bad)) << bad;
  // The error keeps the text as it was given, spaces included.
  EXPECT_EQ(OsVersion::from_str(" x ").error().text, " x ");
  // Only the parts are compared: len is 1 on one side and 3 on the other, yet the two are equal.
  EXPECT_EQ(*OsVersion::from_str("14"), *OsVersion::from_str("14.0.0"));
  EXPECT_LT(*OsVersion::from_str("13.6.9"), *OsVersion::from_str("14"));
  EXPECT_LT(*OsVersion::from_str("14.4.1"), *OsVersion::from_str("14.5"));
}

TEST(Channel, TextsAddressesAndFile) {
  tandel_testing::EnvGuard base("ZIV_TANDEL_UPDATER_TEST_DOWNLOAD_BASE", "https://dl.example.test");
  // An enumerator has no member functions, so it is wrapped in the class first. The address is the
  // base set above plus a path holding the channel's name.
  EXPECT_EQ(Channel(Channel::Stable).manifest_url(), "https://dl.example.test/update/stable.json");
  EXPECT_EQ(Channel(Channel::Canary).signature_url(), "https://dl.example.test/update/canary.json.sig");
  EXPECT_EQ(Channel::from_str("canary"), Channel::Canary);
  EXPECT_EQ(Channel::from_str("Canary").error(), "no channel \"Canary\" (stable or canary)");
  EXPECT_FALSE(Channel::from_str(" stable"));

  namespace ch = tandel_update::channel;
  // The file reader trims and takes unknown words as stable, so "Canary" gives Stable here but an
  // error above. An empty optional means that updates are off, not that reading failed.
  EXPECT_EQ(ch::parse(" canary\n"), Channel::Canary);
  EXPECT_EQ(ch::parse("Canary"), Channel::Stable);
  EXPECT_EQ(ch::parse("off\n"), std::nullopt);
  EXPECT_EQ(ch::parse(""), Channel::Stable);
  // ChannelRead keeps apart what a plain optional can't: no file at all and a file that says off.
  EXPECT_EQ(ChannelRead::from_text(std::nullopt).kind, ChannelRead::Missing);
  EXPECT_EQ(ChannelRead::from_text("off\n").kind, ChannelRead::Off);
  EXPECT_EQ(ChannelRead::from_text(" canary "), (ChannelRead{ChannelRead::On, Channel::Canary}));
  // An unknown word still counts as On, with stable as its channel.
  EXPECT_EQ(ChannelRead::from_text("weekly"), (ChannelRead{ChannelRead::On, Channel::Stable}));
  EXPECT_EQ(ch::mac_channel_file("/s"), std::filesystem::path("/s/Updater/channel"));
}

TEST(Arch, ThisMacAnswersTheBuildArchitecture) {
  const auto a = tandel_update::arch::this_mac();
  // Stops before a is dereferenced below. On builds for another architecture this is the whole
  // test.
  ASSERT_TRUE(a);
#if defined(__x86_64__)
  EXPECT_EQ(*a, tandel_update::arch::Arch::X86_64);
  EXPECT_EQ(tandel_update::arch::manifest_name(*a), "x86_64");
#endif
}

}  // namespace
