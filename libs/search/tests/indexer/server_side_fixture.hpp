// The server side of the indexer under test: an open catalogue of photos in
// state Prepared with their thumbnails queued, answers built for the fake
// server, and the state of one photo read back from the index.
#pragma once

#include <string>
#include <vector>

#include "helpers.hpp"
#include "indexer/indexer_fixture.hpp"

namespace tandel_search::indexer::testing {

namespace idx = tandel_protocol::index;

class ServerSideTest : public IndexerTest {
 protected:
  // An indexer with a scanned catalogue of `photos` photos and a started run.
  void open_catalog_of(std::int64_t photos) {
    make();
    open_with(scanned_index(photos));
  }

  store::Index& index() { return *st().catalog->index; }

  std::string key_of(std::int64_t id) { return scan::item_key(st().catalog->id, fmt::format("uuid-{}", id)); }

  // Photo `id` prepared, with a thumbnail of `bytes` JPEG bytes queued.
  void queue(std::int64_t id, std::size_t bytes = 1000) {
    thumb::Thumb t;
    t.jpeg.assign(bytes, static_cast<std::uint8_t>(id));
    t.sha256 = thumb::sha256_hex(t.jpeg);
    t.width = 512;
    t.height = 384;
    EXPECT_TRUE(index().mark_prepared(id, t.sha256).value_or(false));
    st().pending.push_back(Pending{key_of(id), std::move(t), now()});
  }

  std::string state_of(std::int64_t id) {
    return tandel_search::testing::query_text(index().conn, "SELECT state FROM photo WHERE local_id = ?1", id)
        .value_or("none");
  }
  std::string error_of(std::int64_t id) {
    return tandel_search::testing::query_text(index().conn, "SELECT error FROM photo WHERE local_id = ?1", id)
        .value_or("none");
  }

  std::vector<std::string> queued_keys() {
    std::vector<std::string> out;
    for (const Pending& p : st().pending) out.push_back(p.item_key);
    return out;
  }

  static idx::IndexStatus status_of(std::string_view run_state, std::string_view free_state = "available") {
    idx::IndexStatus s;
    s.catalog_id = "cat";
    s.free_index.state = idx::FreeIndexState::from(std::string(free_state));
    if (!run_state.empty()) {
      idx::RunProgress run;
      run.run_id = tandel_base::Uuid::v4();
      run.state = idx::RunState::from(std::string(run_state));
      s.run = run;
    }
    return s;
  }

  // A described result of photo `id`.
  idx::ResultItem described(std::int64_t id, std::string cursor) {
    idx::ResultItem item;
    item.key = key_of(id);
    item.cursor = std::move(cursor);
    item.state = idx::ResultState::from("succeeded");
    item.describe_version = "v4";
    item.result = description_of(fmt::format("A boat, photo {}.", id));
    return item;
  }

  // A description the index reads (and so counts as described).
  static tandel_base::json::Value description_of(std::string caption) {
    auto value = tandel_base::json::parse(
        R"({"caption":"","subjects":[{"name":"boat","attributes":["red"],"count":1}],"scene":["harbour"],)"
        R"("people":{"count":0,"described":[]},"activities":[],"text":[],"style":[],"time_of_day":"day",)"
        R"("weather":"clear","terms":[]})");
    EXPECT_TRUE(value.has_value());
    (*value)["caption"] = std::move(caption);
    return *value;
  }
};

}  // namespace tandel_search::indexer::testing
