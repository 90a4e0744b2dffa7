/*
 * Checks that an update manifest opens only with a good signature by a known key, on the channel
 * asked for. The fixture makes a fresh key pair, a valid manifest text and a key set holding just
 * that key; each test signs the text, alters one thing and looks at the result. Two kinds of test
 * follow: those that hand a key set or public key in directly, and those that go through the
 * trusted table, which the environment can replace. The signature covers the exact manifest bytes,
 * so the text signed and the text opened must be the same string.
 */
#include <gtest/gtest.h>

#include <sodium.h>

#include "fixture.hpp"
#include "tandel_base/base64.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/update_host.hpp"
#include "tandel_update/download.hpp"
#include "tandel_update/signature.hpp"

namespace {

namespace sig = tandel_update::signature;
namespace host = tandel_testing::update_host;
using tandel_update::manifest::Channel;

// Reads two hex digits per byte, first pair into out[0], so "c7176a..." starts with 0xc7, 0x17,
// 0x6a. The input must hold at least 64 digits: a shorter one makes substr or stoi throw.
std::array<std::uint8_t, 32> bytes32(std::string_view hex) {
  std::array<std::uint8_t, 32> out{};
  for (std::size_t i = 0; i < 32; ++i) out[i] = static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(2 * i, 2)), nullptr, 16));
  return out;
}

// Takes raw signature bytes and encodes them itself. The id is pasted in without JSON escaping, so
// it must hold no quote or backslash.
std::string sig_file(std::string_view id, std::string_view raw) {
  return "{\"key_id\":\"" + std::string(id) + "\",\"sig\":\"" + tandel_base::base64::encode(raw) + "\"}";
}

// Members are initialised in the order declared, and later ones need earlier ones: keys is built
// from key. GoogleTest makes a new fixture for each test, so no key pair is shared between tests.
class SignatureTest : public ::testing::Test {
 protected:
  // Stands first so that it is constructed before the manifest is built and destroyed after all
  // the other members.
  tandel_testing::EnvGuard base{"ZIV_TANDEL_UPDATER_TEST_DOWNLOAD_BASE", update_test::test_base};
  host::KeyPair key = host::make_key_pair();
  std::string manifest = update_test::valid_manifest().dump(2);
  sig::KeySet keys = sig::KeySet::from_table(std::vector<sig::TrustedKey>{{key.id, key.public_key}});

  auto open(std::string_view m, std::string_view s, Channel c = Channel::Stable) { return sig::open_with(keys, m, s, c); }
};

TEST_F(SignatureTest, OpensASignedManifest) {
  const auto m = open(manifest, host::sign(key, manifest));
  ASSERT_TRUE(m) << m.error().display();
  EXPECT_EQ(m->serial, 7u);
  // A trailing newline around sig is white space.
  auto file = nlohmann::json::parse(host::sign(key, manifest));
  // The newline goes into the decoded value, so dump() writes it as an escape inside the sig
  // string. That tests the base64 reading, not the white space JSON allows between tokens.
  file["sig"] = file["sig"].get<std::string>() + "\n";
  EXPECT_TRUE(open(manifest, file.dump()));
}

TEST_F(SignatureTest, Refusals) {
  const std::string good = host::sign(key, manifest);
  const std::string raw = host::sign_raw(key, manifest);
  std::string changed = manifest;
  // Swaps the middle byte for a space, or for a tab if it was a space already, so the text differs
  // at the same length whatever stood there.
  changed[changed.size() / 2] = changed[changed.size() / 2] == ' ' ? '\t' : ' ';
  std::string url_safe = tandel_base::base64::encode(raw);
  for (auto& c : url_safe) c = c == '+' ? '-' : c == '/' ? '_' : c;
  // 64 bytes are 21 groups of three and one byte over, so the standard form is 88 characters
  // ending in "==", and 86 are left here.
  std::string unpadded = tandel_base::base64::encode(raw);
  while (unpadded.back() == '=') unpadded.pop_back();
  // This manifest and the serial 0 one are signed over their own text further down. Their
  // signatures match, so the refusal has to come from the content.
  auto canary = update_test::valid_manifest();
  canary["channel"] = "canary";
  const std::string canary_text = canary.dump();
  auto zero = update_test::valid_manifest();
  zero["serial"] = 0;
  const std::string zero_text = zero.dump();
  std::string upper_id = key.id;
  for (auto& c : upper_id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // An id made of digits alone has no capital form. Its row would then hold the right id and open,
  // so it is added only when the two differ.
  const bool has_letter = upper_id != key.id;

  // text is the start of the expected error, not the whole of it, so a row can leave out details
  // such as what the base64 decoder adds.
  struct Row {
    const char* what;
    std::string manifest, signature;
    std::string text;
  };
  // Each row spoils one thing and keeps the rest good, so the message shows which check refused
  // it. The 1025-byte row pads a good file with spaces, which JSON permits, leaving only its
  // length to object to.
  std::vector<Row> rows = {
      {"one byte changed", changed, good, "the signature does not match the manifest"},
      {"1025 bytes", manifest, good + std::string(1025 - good.size(), ' '), "malformed signature: 1025 bytes, above 1024"},
      {"no sig", manifest, "{\"key_id\":\"" + key.id + "\"}", "malformed signature: missing field `sig`"},
      {"unknown key", manifest, sig_file("00000000", raw), "signed with an unknown key \"00000000\""},
      {"63 bytes", manifest, sig_file(key.id, raw.substr(0, 63)), "malformed signature: sig is 63 bytes, not 64"},
      {"unpadded", manifest, "{\"key_id\":\"" + key.id + "\",\"sig\":\"" + unpadded + "\"}",
       "malformed signature: sig is not base64: "},
      {"canary opened for stable", canary_text, host::sign(key, canary_text), "a canary manifest where stable was asked for"},
      {"serial 0", zero_text, host::sign(key, zero_text), "update manifest: serial 0"},
  };
  // A signature whose standard form holds no '+' or '/' reads the same url-safe
  // (about one key in fifteen): the row only means something when they differ.
  if (url_safe != tandel_base::base64::encode(raw))
    rows.push_back({"url-safe", manifest, "{\"key_id\":\"" + key.id + "\",\"sig\":\"" + url_safe + "\"}",
                    "malformed signature: sig is not base64: "});
  if (has_letter) rows.push_back({"key id in capitals", manifest, sig_file(upper_id, raw), "signed with an unknown key"});
  for (const auto& row : rows) {
    const auto m = open(row.manifest, row.signature);
    // Stops the test if a row opens, since the next line reads error(), which exists only on a
    // refusal.
    ASSERT_FALSE(m) << row.what;
    EXPECT_TRUE(m.error().display().starts_with(row.text)) << row.what << ": " << m.error().display();
  }
}

// Forgeries that lax verifiers accept.
TEST_F(SignatureTest, StrictVerifyRefusesKnownForgeries) {
  // The identity point as key and R, S = 0: 8·0·B == 8·R + 8·k·A holds for every message.
  std::array<std::uint8_t, 32> identity{};
  // A point is stored as its y coordinate, little-endian, with the sign of x in the top bit. The
  // identity has y = 1 and x = 0, hence a single 1 in the first byte.
  identity[0] = 1;
  std::array<std::uint8_t, 64> forged{};
  // The first 32 bytes are R, here the identity again; the last 32 are S and stay 0.
  forged[0] = 1;
  EXPECT_FALSE(sig::verify_strict("any message", forged, identity));

  // A key of small order (a point of order 8).
  const auto small = bytes32("c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac037a");
  // Eight times this point is the identity, so the equation above holds for it too, whatever the
  // message.
  EXPECT_FALSE(sig::verify_strict("any message", forged, small));

  // S + L: the same signature with a non-canonical scalar.
  const std::string raw = host::sign_raw(key, manifest);
  std::array<std::uint8_t, 64> good{};
  std::memcpy(good.data(), raw.data(), 64);
  // The untouched signature must pass first; otherwise the refusal of the changed copy below would
  // prove nothing.
  EXPECT_TRUE(sig::verify_strict(manifest, good, key.public_key));
  // The order of the base point, little-endian like S: the last byte, 0x10, stands for 2^252.
  static constexpr std::uint8_t L[32] = {0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58, 0xd6, 0x9c, 0xf7,
                                         0xa2, 0xde, 0xf9, 0xde, 0x14, 0,    0,    0,    0,    0,    0,
                                         0,    0,    0,    0,    0,    0,    0,    0,    0,    0x10};
  auto bumped = good;
  unsigned carry = 0;
  // Adds L to S, the second half of the signature, byte by byte from the lowest. For example 0xff
  // + 0xed is 0x1ec: 0xec is stored and 1 carried. S is below L, so the sum stays under 2^254 and
  // fits in the 32 bytes.
  for (int i = 0; i < 32; ++i) {
    const unsigned sum = bumped[32 + i] + L[i] + carry;
    bumped[32 + i] = static_cast<std::uint8_t>(sum);
    carry = sum >> 8;
  }
  // L times the base point is the identity, so S + L satisfies the same equation as S. Only a
  // range check on S tells them apart.
  EXPECT_FALSE(sig::verify_strict(manifest, bumped, key.public_key));
}

TEST_F(SignatureTest, UnusableTableEntriesAreDropped) {
  std::array<std::uint8_t, 32> identity{};
  identity[0] = 1;
  const auto small = bytes32("c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac037a");
  std::array<std::uint8_t, 32> not_a_point{};
  not_a_point.fill(0xff);
  not_a_point[31] = 0x7f;  // y = 2^255 - 1 is not canonical, not a point
  // The first three entries carry the id computed from their own bytes, so only the key itself can
  // get them dropped. The last is the reverse: a good key under a wrong id.
  const std::vector<sig::TrustedKey> table = {
      {sig::key_id(identity), identity},
      {sig::key_id(small), small},
      {sig::key_id(not_a_point), not_a_point},
      {"00000000", key.public_key},  // stated id is not its own
  };
  EXPECT_EQ(sig::KeySet::from_table(table).size(), 0u);
  // The same good key under its own id is kept, which shows that the table above was not emptied
  // by something common to all entries.
  EXPECT_EQ(sig::KeySet::from_table(std::vector<sig::TrustedKey>{{key.id, key.public_key}}).size(), 1u);
  EXPECT_EQ(key.id, sig::key_id(key.public_key));
  EXPECT_EQ(key.id.size(), 8u);
}

TEST(SignatureBuiltIn, ReleaseKeyIsUsableAndRefusesTestKeys) {
  // Removes any test table set outside, so that the built-in one is read.
  tandel_testing::EnvGuard keys("ZIV_TANDEL_UPDATER_TEST_KEYS", std::nullopt);
  EXPECT_EQ(sig::KeySet::from_trusted().size(), 1u);
  const auto key = host::make_key_pair();
  const std::string m = "{}";
  const auto r = sig::open(m, host::sign(key, m), Channel::Stable);
  ASSERT_FALSE(r);
  // "{}" is no usable manifest either, so getting UnknownKey also shows that the key is looked up
  // before the content is judged.
  EXPECT_EQ(r.error().kind, sig::OpenError::UnknownKey);
}

// The variable changes within one process, so from_trusted() must not keep the first table it
// checked. Each block ends its guard before the next value is set.
TEST(SignatureBuiltIn, CheckedTableFollowsTheTable) {
  const auto a = host::make_key_pair();
  const auto b = host::make_key_pair();
  {
    tandel_testing::EnvGuard keys("ZIV_TANDEL_UPDATER_TEST_KEYS", a.table_entry());
    const auto set = sig::KeySet::from_trusted();
    EXPECT_NE(set.find(a.id), nullptr);
    EXPECT_EQ(set.find(b.id), nullptr);
  }
  {
    tandel_testing::EnvGuard keys("ZIV_TANDEL_UPDATER_TEST_KEYS", b.table_entry());
    const auto set = sig::KeySet::from_trusted();
    EXPECT_EQ(set.find(a.id), nullptr);
    EXPECT_NE(set.find(b.id), nullptr);
  }
  tandel_testing::EnvGuard keys("ZIV_TANDEL_UPDATER_TEST_KEYS", "");
  EXPECT_EQ(sig::KeySet::from_trusted().size(), 0u);
}

}  // namespace
