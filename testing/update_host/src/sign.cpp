// The release process's signing, for tests: key pairs and detached signatures.
#include <openssl/sha.h>
#include <sodium.h>

#include "tandel_base/base64.hpp"
#include "tandel_base/json.hpp"
#include "tandel_testing/update_host.hpp"

namespace tandel_testing::update_host {

namespace {
// Makes ed25519 key pairs with libsodium and signs bytes with them, either as a raw signature or
// wrapped in a small JSON object. The key id is derived from the public key when the pair is made,
// and sign() writes that id beside the signature so a reader can choose the matching key.
std::string to_hex(const std::uint8_t* p, std::size_t n) {
  static constexpr char D[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out += D[p[i] >> 4];
    out += D[p[i] & 15];
  }
  return out;
}
}  // namespace

std::string KeyPair::public_hex() const { return to_hex(public_key.data(), public_key.size()); }
std::string KeyPair::table_entry() const { return id + ":" + public_hex(); }

KeyPair make_key_pair() {
  // A repeated call returns 1, which is fine; only a negative result means failure.
  if (sodium_init() < 0) std::abort();
  KeyPair k;
  crypto_sign_keypair(k.public_key.data(), k.secret_key.data());
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(k.public_key.data(), k.public_key.size(), digest);
  // Four digest bytes give an id of eight hex digits.
  k.id = to_hex(digest, 4);
  return k;
}

std::string sign_raw(const KeyPair& key, std::string_view bytes) {
  // Sized up front because libsodium writes into the buffer; the length is fixed, so no length
  // output is requested.
  std::string sig(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), key.secret_key.data());
  return sig;
}

std::string sign(const KeyPair& key, std::string_view bytes) {
  std::string out;
  tandel_base::json::Writer w(out);
  w.begin_object().member("key_id", key.id).member("sig", tandel_base::base64::encode(sign_raw(key, bytes))).end_object();
  return out;
}

}  // namespace tandel_testing::update_host
