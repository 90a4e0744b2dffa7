// Fetching manifests and packages from the download host, and saving a package
// only when its size and SHA-256 are exactly what the signed manifest names.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tandel_base/io_error.hpp"
#include "tandel_update/manifest.hpp"

namespace tandel_update::download {

using manifest::Artifact;
using tandel_base::IoError;

inline constexpr std::size_t piece_bytes = 65536;

struct DownloadError {
  enum Kind { Io, TooLarge, SizeMismatch, HashMismatch, Other, Http, NoFileName };
  Kind kind = Other;
  IoError io;                  // Io
  std::uint64_t got = 0;       // TooLarge: the limit; SizeMismatch: bytes received
  std::uint64_t expected = 0;  // SizeMismatch
  std::string text;            // Other; Http and NoFileName: the address; HashMismatch: computed
  std::string expected_text;   // HashMismatch
  long status = 0;             // Http

  static DownloadError io_error(IoError e) { return {.kind = Io, .io = std::move(e)}; }
  static DownloadError too_large(std::uint64_t limit) { return {.kind = TooLarge, .got = limit}; }
  static DownloadError other(std::string t) { return {.kind = Other, .text = std::move(t)}; }
  std::string display() const;
};

// A response body read in pieces.
class Body {
 public:
  virtual ~Body() = default;
  // Up to out.size() bytes; 0 at the end of the body.
  virtual std::expected<std::size_t, IoError> read(std::span<char> out) = 0;
};

std::string hex(std::span<const std::uint8_t> bytes);
std::string hex(std::string_view bytes);

std::expected<std::filesystem::path, DownloadError> destination(const std::filesystem::path& folder,
                                                                std::string_view url);
std::expected<std::string, IoError> sha256_file(const std::filesystem::path& path);
std::expected<void, DownloadError> verify_file(const std::filesystem::path& path, const Artifact& artifact);
std::expected<std::size_t, IoError> sweep_partials(const std::filesystem::path& folder);
std::expected<std::filesystem::path, DownloadError> save_verified(Body& body, const std::filesystem::path& folder,
                                                                  const Artifact& artifact);

namespace net {

inline constexpr std::chrono::seconds small_timeout{60};
inline constexpr std::chrono::seconds package_timeout{1800};
inline constexpr std::chrono::seconds connect_timeout{30};
inline constexpr std::size_t signature_limit = 1024;
inline constexpr std::size_t manifest_limit = 65536;

// Settings of one fetch; made anew for each.
struct Client {
  std::chrono::seconds timeout;
};
std::expected<Client, DownloadError> client(std::chrono::seconds timeout);

// A 200 answer whose headers are in; the body is read on demand.
class Response : public Body {
 public:
  ~Response() override;
  Response(Response&&) noexcept;
  Response& operator=(Response&&) noexcept;

  std::optional<std::uint64_t> content_length() const;
  std::expected<std::size_t, IoError> read(std::span<char> out) override;

  struct Impl;
  explicit Response(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
};

std::expected<Response, DownloadError> get(const Client& client, std::string_view url);
std::expected<std::string, DownloadError> fetch_small(std::string_view url, std::size_t limit);

struct Fetched {
  std::string manifest;
  std::string signature;
};
std::expected<Fetched, DownloadError> fetch_manifest(manifest::Channel channel);

std::expected<std::filesystem::path, DownloadError> download(const std::filesystem::path& folder,
                                                             const Artifact& artifact,
                                                             std::chrono::seconds timeout = package_timeout);

}  // namespace net
}  // namespace tandel_update::download
