// The indexer's test doubles behave as the scenario tests rely on: the clock
// moves only when told and copies share it, the index service hands back what
// was uploaded by cursor, and the wire takes scripted replies in order.
#include <gtest/gtest.h>

#include "tandel_testing/fake_clock.hpp"
#include "tandel_testing/fake_index_server.hpp"
#include "tandel_testing/fake_machine.hpp"
#include "tandel_testing/fake_wire.hpp"

namespace tandel_search::indexer {
namespace {

using namespace std::chrono_literals;

// The copies in unique_ptr stand for what the indexer would own. Each change goes in through the
// test's original and is read through the copy, or the other way round, which passes only while
// both look at one shared state.
TEST(IndexerFakes, ClockMachineAndWire) {
  tandel_testing::FakeIndexClock clock;
  auto owned = std::make_unique<tandel_testing::FakeIndexClock>(clock);
  const auto start = owned->now();
  const auto unix_start = owned->unix();
  // One and a half seconds shows the two scales apart: now() moves by the full 1500 ms, while
  // unix() gives whole seconds and gains just 1.
  clock.advance(1500ms);
  EXPECT_EQ(owned->now() - start, 1500ms);
  EXPECT_EQ(owned->unix(), unix_start + 1);
  EXPECT_EQ(owned->now(), owned->now()) << "it does not move by itself";

  tandel_testing::FakeMachine machine;
  auto machine_owned = std::make_unique<tandel_testing::FakeMachine>(machine);
  // An absent reading must come through as nullopt, and asking for it still counts as one read.
  machine.state->lightroom_rss = std::nullopt;
  EXPECT_EQ(machine_owned->lightroom_rss(), std::nullopt);
  EXPECT_EQ(machine.state->rss_reads, 1);

  tandel_testing::FakeWire wire;
  // Two outcomes are scripted for three calls. The first call succeeds, the second fails with
  // BUSY, and the third finds nothing scripted and fails without a code. It is counted all the
  // same, so count is 3 with 0 left.
  wire.reply("catalog.check", tandel_base::json::Value{{"photoCount", 1}});
  wire.fail_code("catalog.check", "BUSY");
  EXPECT_TRUE(wire.call("catalog.check", tandel_base::json::Value::object(), 15s));
  EXPECT_EQ(wire.call("catalog.check", tandel_base::json::Value::object(), 15s).error().code, "BUSY");
  EXPECT_FALSE(wire.call("catalog.check", tandel_base::json::Value::object(), 15s).error().code.has_value());
  EXPECT_EQ(wire.count("catalog.check"), 3u);
  EXPECT_EQ(wire.left(), 0u);
}

// Uploads go in and results come out through the owned copy, while the original is used for
// scripting an error and for counting calls.
TEST(IndexerFakes, IndexServerRunsUploadsAndResultsByCursor) {
  namespace pi = tandel_protocol::index;
  tandel_testing::FakeIndexServer server;
  auto owned = std::make_unique<tandel_testing::FakeIndexServer>(server);
  pi::StartRunRequest start;
  start.catalog_id = "cat";
  auto status = owned->start_run(start);
  ASSERT_TRUE(status && status->run);
  pi::UploadRequest upload;
  upload.run_id = status->run->run_id;
  for (const char* key : {"k1", "k2", "k3"}) upload.items.push_back({key, std::string(64, 'a'), "AA=="});
  auto answer = owned->upload(upload);
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->items.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<pi::answer::Queued>(answer->items[0].answer));

  // Three results read two at a time: cursor "0" gives two with more to come, the returned cursor
  // gives k3 alone, and the cursor after that gives an empty page, not an error.
  auto first = owned->results("cat", "0", 2);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->items.size(), 2u);
  EXPECT_TRUE(first->has_more);
  auto second = owned->results("cat", first->cursor, 2);
  ASSERT_TRUE(second);
  ASSERT_EQ(second->items.size(), 1u);
  EXPECT_EQ(second->items[0].key, "k3");
  EXPECT_FALSE(second->has_more);
  EXPECT_EQ(owned->results("cat", second->cursor, 2)->items.size(), 0u);
  EXPECT_EQ(owned->results("cat", "0", 10)->items.size(), 3u) << "a fresh index reads everything again";

  // A scripted outcome replaces the normal answer for the next upload. The refused upload is still
  // recorded, hence two uploads below.
  server.state->upload.push_back(std::unexpected(tandel_search::indexer::server::ServerError::wait_for(7s)));
  EXPECT_EQ(owned->upload(upload).error(), tandel_search::indexer::server::ServerError::wait_for(7s));
  EXPECT_EQ(owned->pause_run(tandel_base::Uuid::v4()).error(), tandel_search::indexer::server::ServerError::no_such_run());
  EXPECT_EQ(server.count("upload"), 2u);
  EXPECT_EQ(server.state->uploads.size(), 2u);
}

}  // namespace
}  // namespace tandel_search::indexer
