// Server result pages stored into a fresh photo index in memory: any page
// either stores or fails as a value, and afterwards the full-text rows match
// the description and entity rows exactly.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tandel_catalog_gen/catalog_gen.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/store/descriptions.hpp"
#include "tandel_search/store/index.hpp"

namespace {

namespace store = tandel_search::store;

// A photo index in memory holding eight photos, uuids "u0" to "u7" (the last a video); the starting corpus names them by their item keys.
store::Index fresh() {
  auto index = store::Index::open_in_memory("fuzz");
  if (!index) std::abort();
  std::vector<tandel_search::scan::ScannedPhoto> photos(8);
  for (int i = 0; i < 8; ++i) {
    photos[i].local_id = photos[i].master_id = i + 1;
    photos[i].uuid = "u" + std::to_string(i);
    photos[i].is_video = i == 7;
  }
  if (!index->upsert_photos(photos)) std::abort();
  return std::move(*index);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto page = tandel_protocol::index::ResultsPage::from_text(text);
  if (!page) return 0;
  store::Index index = fresh();
  // A page under a cursor the index refuses still exercises every item, as
  // answers to an upload do.
  auto stored = tandel_protocol::index::is_valid_cursor(page->cursor) ? index.store_results(*page, 1'700'000'000)
                                                                       : index.store_known(page->items, 1'700'000'000);
  if (!stored) {
    std::fprintf(stderr, "storing failed: %s\n", stored.error().display().c_str());
    std::abort();
  }
  if (auto mismatch = tandel_catalog_gen::index_mismatch(index.conn.raw())) {
    std::fprintf(stderr, "index mismatch: %s\n", mismatch->c_str());
    std::abort();
  }
  return 0;
}
