// The stand-in's photo-index service: per account (bearer token) a balance,
// an entitlement and a free index; per catalogue a run, its results and the
// acknowledged cursor. Uploads are answered item by item; each thumbnail's
// description is made from its digest, so a test can predict it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tandel_testing/server_peer.hpp"

namespace tandel_testing::server_peer {

struct IndexOptions {
  std::int64_t balance_micro_credits = 1'000'000;
  std::int64_t micro_credits_per_photo = 1'000;
  std::int64_t reserve_micro_credits = 0;
  bool entitled = true;
  std::string free_index_state = "available";
  // A thumbnail past this many JPEG bytes is answered "too_large".
  std::size_t most_jpeg_bytes = 256 * 1024;
  std::uint32_t default_limit = 100;
  // catalog-gen's descriptions (one JSON line per photo: uuid, describe_version,
  // result): an item whose key is that of a listed uuid in the run's catalogue
  // is described with the photo's own description, so a test knows what each
  // photo shows. Other items are described from their digest.
  std::optional<std::filesystem::path> descriptions;
};

// The item key of a photo: lower-case hex SHA-256 of "<catalog id>:<uuid>".
std::string item_key(std::string_view catalog_id, std::string_view uuid);

// Registers the routes on the peer; a later call replaces the options. Also
// POST /testing/script, whose body is one script line (below), so that a test
// can script the next answers of a peer running as a separate program.
void add_index_service(ServerPeer& peer, IndexOptions options = {});

// A script line "PATH=STATUS[:TYPE[:RETRY_AFTER]]": the path and the server's
// error answer with that status, the error type TYPE ("api_error" when empty)
// and a Retry-After header. None without a "=".
std::optional<std::pair<std::string, Answer>> script_line(std::string_view line);

// The description the service gives a thumbnail of that digest (compact JSON).
std::string described(std::string_view sha256);

}  // namespace tandel_testing::server_peer
