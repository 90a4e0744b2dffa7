// Detached ed25519 signatures of manifests, checked strictly against the built-in keys.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_update/manifest.hpp"
#include "tandel_update/source.hpp"

namespace tandel_update::signature {

using manifest::Channel;
using manifest::Manifest;
using source::TrustedKey;

inline constexpr std::size_t max_signature_bytes = 1024;

struct DetachedSignature {
  std::string key_id;
  std::string sig;
  static std::expected<DetachedSignature, std::string> parse(std::string_view bytes);
};

// First 4 bytes of SHA-256 of the key, in lowercase hex.
std::string key_id(const std::array<std::uint8_t, 32>& key);

// RFC 8032 verification that also refuses non-canonical S, and keys or R that
// are small-order or non-canonical. The one verification of the updater.
bool verify_strict(std::string_view message, std::span<const std::uint8_t, 64> sig,
                   const std::array<std::uint8_t, 32>& key);

class KeySet {
 public:
  // Entries that are not valid points or whose id is not their own are left out.
  static KeySet from_trusted();
  static KeySet from_table(std::span<const TrustedKey> table);

  const std::array<std::uint8_t, 32>* find(std::string_view id) const;
  std::size_t size() const { return keys_.size(); }

 private:
  std::vector<std::pair<std::string, std::array<std::uint8_t, 32>>> keys_;
};

struct OpenError {
  enum Kind { Malformed, UnknownKey, BadSignature, BadManifest, WrongChannel };
  Kind kind = Malformed;
  std::string text;  // Malformed and BadManifest: the reason; UnknownKey: the key id
  Channel asked;     // WrongChannel
  Channel found;

  std::string display() const;
};

std::expected<Manifest, OpenError> open(std::string_view manifest, std::string_view signature, Channel asked);
std::expected<Manifest, OpenError> open_with(const KeySet& keys, std::string_view manifest,
                                             std::string_view signature, Channel asked);

}  // namespace tandel_update::signature
