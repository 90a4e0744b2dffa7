// Small records of the indexer that the window's snapshot carries too; kept
// apart from the indexer's header so that the window's state stays light.
#pragma once

#include <cstdint>
#include <string_view>

namespace tandel_search::indexer {

// Why the server refuses further uploads.
enum class Refusal : std::uint8_t { FreeIndexUsed, OtherCatalog, NoCredits };
std::string_view name(Refusal refusal);

// The catalogue's photo count for the enable page.
struct CatalogCount {
  enum Kind : std::uint8_t { NotAsked, Wanted, Counted, Failed };
  Kind kind = NotAsked;
  std::uint64_t photos = 0;  // Counted only
  bool operator==(const CatalogCount&) const = default;
};

}  // namespace tandel_search::indexer
