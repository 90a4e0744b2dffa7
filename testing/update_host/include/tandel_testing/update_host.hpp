// The stand-in download host for update tests: HTTPS on 127.0.0.1 with a CA made
// at start, channel manifests and packages from memory or a folder, per-path
// faults, and request counts. Also the signing helper of the release process.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tandel_testing::update_host {

struct KeyPair {
  std::array<std::uint8_t, 32> public_key{};
  std::array<std::uint8_t, 64> secret_key{};
  std::string id;  // first 4 bytes of SHA-256 of the public key, lowercase hex

  std::string public_hex() const;
  // "id:hex", an entry of the test key table.
  std::string table_entry() const;
};

KeyPair make_key_pair();
// The raw 64-byte ed25519 signature.
std::string sign_raw(const KeyPair& key, std::string_view bytes);
// A detached signature file: {"key_id": ..., "sig": base64}.
std::string sign(const KeyPair& key, std::string_view bytes);

enum class Fault {
  None,
  Status,           // answer with the given status (301 and 302 carry a Location)
  LengthAbove,      // Content-Length one above the body, one extra byte sent
  LengthBelow,      // Content-Length one below, the body cut to it
  NoLengthExtra,    // chunked, one byte too many
  ShortBody,        // chunked, one byte short
  FlippedByte,      // the right length, one byte changed
  Stall,            // headers, half the body, then nothing until the host stops
  Drop,             // the right length announced, the connection closed halfway
};

struct Options {
  // Serve a certificate from another CA than the one ca_pem() gives.
  bool foreign_certificate = false;
};

class Host {
 public:
  explicit Host(Options options = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  int port() const;
  // "https://127.0.0.1:PORT"
  std::string base() const;
  // The CA clients should trust, PEM.
  const std::string& ca_pem() const;

  // Serves `bytes` at `path` ("/update/stable.json").
  void put(const std::string& path, std::string bytes);
  // Serves files below `folder` for paths not put.
  void serve_folder(const std::filesystem::path& folder);
  void fault(const std::string& path, Fault fault, int status = 0);

  std::size_t requests(const std::string& path) const;
  std::size_t total_requests() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tandel_testing::update_host
