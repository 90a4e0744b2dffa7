// Manifest signatures: libsodium's ed25519 verification, which is the strict
// one (canonical S, no small-order or non-canonical key or R).
#include "tandel_update/signature.hpp"

#include <openssl/sha.h>
#include <sodium.h>

#include <mutex>
#include <optional>

#include "tandel_base/base64.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_update/download.hpp"

namespace tandel_update::signature {

namespace json = tandel_base::json;

namespace {
// Opens a signed manifest. open_with reads the detached signature, looks up the key it names,
// verifies the raw manifest bytes and only then parses them; each refusal becomes an OpenError
// whose kind names the step. Keys come from a KeySet, which from_table fills with entries that
// pass its checks and from_trusted keeps between calls.
void init_sodium() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Fails only without a random source, which verification does not use.
    if (sodium_init() < 0) return;
  });
}
}  // namespace

// The id is the first 4 bytes of the key's SHA-256 in hex. It is a short label for finding a key,
// not a proof of anything: the signature check decides.
std::string key_id(const std::array<std::uint8_t, 32>& key) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(key.data(), key.size(), digest);
  return download::hex(std::span<const std::uint8_t>(digest, 4));
}

bool verify_strict(std::string_view message, std::span<const std::uint8_t, 64> sig,
                   const std::array<std::uint8_t, 32>& key) {
  init_sodium();
  return crypto_sign_verify_detached(sig.data(), reinterpret_cast<const unsigned char*>(message.data()),
                                     message.size(), key.data()) == 0;
}

KeySet KeySet::from_table(std::span<const TrustedKey> table) {
  init_sodium();
  KeySet set;
  for (const auto& entry : table) {
    // A point that does not decode, has small order or is not in the main subgroup is no key.
    if (crypto_core_ed25519_is_valid_point(entry.key.data()) != 1) continue;
    // The id must be the one derived from the key, so a mistyped id or key drops out without a
    // message. If no entry is left, lookups end in UnknownKey.
    if (entry.id != key_id(entry.key)) continue;
    set.keys_.emplace_back(entry.id, entry.key);
  }
  return set;
}

KeySet KeySet::from_trusted() {
  // Checking a key costs about as much as a verification; the table is kept
  // checked for as long as it stays the same (a test build may change it).
  static std::mutex mutex;
  static std::optional<std::pair<std::vector<TrustedKey>, KeySet>> checked;
  auto table = source::trusted_keys();
  std::lock_guard lock(mutex);
  // The whole table is compared, keys as well as ids, so any change leads to a fresh check.
  if (!checked || checked->first != table) {
    KeySet set = from_table(table);
    checked.emplace(std::move(table), std::move(set));
  }
  // Returns a copy, made while the lock is still held, so a later replacement by another thread
  // cannot change the caller's set.
  return checked->second;
}

// The pointer leads into keys_, so it is good only while this KeySet lives.
const std::array<std::uint8_t, 32>* KeySet::find(std::string_view id) const {
  for (const auto& [kid, key] : keys_)
    if (kid == id) return &key;
  return nullptr;
}

std::expected<DetachedSignature, std::string> DetachedSignature::parse(std::string_view bytes) {
  if (bytes.size() > max_signature_bytes)
    return std::unexpected(fmt::format("{} bytes, above {}", bytes.size(), max_signature_bytes));
  // The lambda returns json::Error, the type its TANDEL_TRY steps pass on; the outer function then
  // turns it into text in one place.
  auto read = [&]() -> std::expected<DetachedSignature, json::Error> {
    const auto value = TANDEL_TRY(json::parse(bytes));
    const auto o = TANDEL_TRY(json::Object::of(value, "struct DetachedSignature"));
    DetachedSignature s;
    s.key_id = TANDEL_TRY(o.required<std::string>("key_id"));
    s.sig = TANDEL_TRY(o.required<std::string>("sig"));
    return s;
  };
  auto s = read();
  if (!s) return std::unexpected(s.error().display());
  return std::move(*s);
}

std::string OpenError::display() const {
  switch (kind) {
    case Malformed: return "malformed signature: " + text;
    case UnknownKey: return "signed with an unknown key " + tandel_update::quoted(text);
    case BadSignature: return "the signature does not match the manifest";
    case BadManifest: return "update manifest: " + text;
    case WrongChannel: return fmt::format("a {} manifest where {} was asked for", found, asked);
  }
  return {};
}

std::expected<Manifest, OpenError> open_with(const KeySet& keys, std::string_view manifest,
                                             std::string_view signature, Channel asked) {
  auto detached = DetachedSignature::parse(signature);
  if (!detached) return std::unexpected(OpenError{OpenError::Malformed, detached.error()});
  const auto* key = keys.find(detached->key_id);
  if (key == nullptr) return std::unexpected(OpenError{OpenError::UnknownKey, detached->key_id});
  auto sig = tandel_base::base64::decode(detached->sig);
  if (!sig) return std::unexpected(OpenError{OpenError::Malformed, "sig is not base64: " + sig.error()});
  // Must come before the span below, which takes 64 bytes on faith and would reach past a shorter
  // string.
  if (sig->size() != 64)
    return std::unexpected(OpenError{OpenError::Malformed, fmt::format("sig is {} bytes, not 64", sig->size())});
  const std::span<const std::uint8_t, 64> bytes(reinterpret_cast<const std::uint8_t*>(sig->data()), 64);
  if (!verify_strict(manifest, bytes, *key)) return std::unexpected(OpenError{OpenError::BadSignature});
  // Parsing waits for the signature, so the manifest reader gets only bytes signed by a key in the
  // set.
  auto parsed = Manifest::parse(manifest);
  if (!parsed) return std::unexpected(OpenError{OpenError::BadManifest, parsed.error()});
  // The channel is part of the signed bytes, so a correctly signed canary manifest served in
  // answer to a stable request is still refused.
  if (parsed->channel != asked) {
    OpenError e{OpenError::WrongChannel};
    e.asked = asked;
    e.found = parsed->channel;
    return std::unexpected(std::move(e));
  }
  return std::move(*parsed);
}

std::expected<Manifest, OpenError> open(std::string_view manifest, std::string_view signature, Channel asked) {
  // The temporary KeySet lives until the end of this statement, which covers open_with's use of
  // the key pointer.
  return open_with(KeySet::from_trusted(), manifest, signature, asked);
}

}  // namespace tandel_update::signature
