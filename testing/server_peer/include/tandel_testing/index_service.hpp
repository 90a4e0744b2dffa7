// The stand-in's photo-index service: per account (bearer token) a balance,
// an entitlement and a free index; per catalogue a run, its results and the
// acknowledged cursor. Uploads are answered item by item; each thumbnail's
// description is made from its digest, so a test can predict it.
//
// The free index: the first run of an account whose free index is available
// takes it for that run's catalogue; that catalogue's photos are then
// described without credits, each counted once as used, until the limit;
// past it, and for every other catalogue, photos cost credits.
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
  // The account's free index before any run: "available", "used", "none" or
  // another word, sent as it is.
  std::string free_index_state = "available";
  // As many photos as the window's Search page promises the free index takes.
  std::uint64_t free_photo_limit = 100'000;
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

// The options with the figures of an account record as GET /v1/me serves it
// (one story for the account and its index): "balance_micro_credits",
// "index_micro_credits_per_photo" when above 0 and "photo_search" as the
// entitlement, each when the record has it. A text that is no JSON object
// changes nothing.
IndexOptions with_account(IndexOptions options, std::string_view account_json);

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
