// The server's descriptions in the index: the raw answer, its full-text
// document, entities and tags; storing pages of result items; deleting.
// Every function runs inside a transaction its caller holds.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tandel_base/json_fwd.hpp"
#include "tandel_search/error.hpp"
#include "tandel_search/sql.hpp"

namespace tandel_protocol::describe {
struct Description;
}
namespace tandel_protocol::index {
struct ResultItem;
}

namespace tandel_search::store {

struct StoreOutcome {
  enum Kind { Indexed, Unparsed, Unreadable, Rejected };
  Kind kind = Indexed;
  std::string_view code;  // Rejected: "result_unreadable", "result_too_large", "bad_describe_version"
  bool operator==(const StoreOutcome&) const = default;
};

struct ItemTally {
  std::uint64_t indexed = 0;
  std::uint64_t unparsed = 0;
  std::uint64_t unreadable = 0;
  std::uint64_t failed = 0;
  std::uint64_t unlinked = 0;
  std::uint64_t removed = 0;
  std::uint64_t skipped = 0;
  bool operator==(const ItemTally&) const = default;
};

StoreResult<StoreOutcome> store_description(sql::Connection& conn, std::string_view item_key,
                                            std::string_view describe_version,
                                            const tandel_base::json::Value& result, std::int64_t stored_at);
StoreResult<void> index_description(sql::Connection& conn, std::int64_t description_id,
                                    const tandel_protocol::describe::Description& description);
StoreResult<void> delete_description(sql::Connection& conn, std::string_view item_key);
StoreResult<ItemTally> store_items(sql::Connection& conn, std::span<const tandel_protocol::index::ResultItem> items,
                                   std::int64_t now);

}  // namespace tandel_search::store
