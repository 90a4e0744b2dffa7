// Catalogue rows from the plug-in: any JSON page reads into rows without a
// crash, and whatever rows it gives are stored whole in an index in memory;
// the last photo of the batch is then found under its own id and uuid.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/store/index.hpp"

namespace {

tandel_search::store::Index& index() {
  static auto made = tandel_search::store::Index::open_in_memory("fuzz");
  if (!made) std::abort();
  return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto value = tandel_base::json::parse(text);
  if (!value) return 0;
  auto rows = tandel_search::scan::rows_of(*value);
  std::vector<tandel_search::scan::ScannedPhoto> batch;
  for (const auto& row : rows) {
    auto photo = tandel_search::scan::to_scanned(row, [](double) { return std::int64_t{3600}; });
    if (photo) batch.push_back(std::move(*photo));
  }
  auto& idx = index();
  if (!idx.upsert_photos(batch)) std::abort();
  if (idx.conn.in_transaction()) std::abort();
  if (!batch.empty()) {
    const auto& last = batch.back();
    auto stmt = idx.conn.prepare("SELECT uuid FROM photo WHERE local_id = ?1");
    if (!stmt || !stmt->bind(1, last.local_id) || stmt->step() != true) std::abort();
    if (stmt->text(0) != last.uuid) std::abort();
  }
  if (!idx.conn.execute_batch("DELETE FROM photo; DELETE FROM removed_key")) std::abort();
  return 0;
}
