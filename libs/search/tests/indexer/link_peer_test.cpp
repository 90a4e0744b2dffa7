// The indexer's link through the real shared bridge to the stand-in plug-in
// serving a generated catalogue over loopback.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "tandel_catalog_gen/catalog_gen.hpp"
#include "tandel_core/bridge/shared.hpp"
#include "tandel_search/indexer/link.hpp"
#include "tandel_search/indexer/thumb.hpp"
#include "tandel_testing/plugin_peer.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_search::indexer::link {
namespace {

namespace peer = tandel_testing::plugin_peer;
namespace gen = tandel_catalog_gen;
using tandel_core::bridge::LiveBridge;
using tandel_core::bridge::Shared;

// Runs BridgeLink against a live peer, so that requests and answers pass through SharedWire,
// Shared and LiveBridge instead of a script. Every test builds a LinkPeerFixture, whose
// constructor writes the catalogue, starts the peer, connects by the peer's port file and hands
// the connection to the link; each of those steps needs the one before. The generated photos stay
// in the fixture as the expected values. Members are destroyed in reverse order, so the link goes
// before the bridge and the peer, and the temporary directory goes last.
struct LinkPeerFixture {
  tandel_testing::TempDir home;
  std::vector<gen::Photo> photos;
  std::filesystem::path catalog = home / "Main.lrcat";
  std::unique_ptr<peer::Peer> plugin;
  std::shared_ptr<Shared> shared;
  std::unique_ptr<BridgeLink> link;

  explicit LinkPeerFixture(std::uint64_t n, const std::function<void(peer::Options&)>& adjust = {}) {
    // The fixed seed makes a second generate call with the same count give the same photos; the
    // thumbnail test relies on this to learn ids before the peer starts.
    photos = gen::generate({.photos = n, .seed = 4});
    EXPECT_TRUE(gen::write_catalog(photos, catalog).has_value());
    peer::Options options;
    options.home = home.path();
    options.catalog = catalog;
    // Adjustments must come before the peer is made, since its constructor takes the finished
    // options. An empty function is skipped, because calling one would throw.
    if (adjust) adjust(options);
    plugin = std::make_unique<peer::Peer>(options);
    auto live = LiveBridge::create(plugin->port_file());
    EXPECT_TRUE(live.has_value());
    shared = std::make_shared<Shared>(std::move(*live));
    link = std::make_unique<BridgeLink>(std::make_shared<SharedWire>(shared));
  }
};

TEST(IndexerLinkPeer, ReadsTheCatalogueInPagesAndRows) {
  LinkPeerFixture f(250, [](peer::Options& o) {
    o.partial_rows = 3;
    o.module = "develop";
    o.renders_outstanding = 2;
  });
  auto& link = *f.link;
  auto hello = link.hello();
  ASSERT_TRUE(hello) << hello.error().display();
  EXPECT_EQ(*hello, (HelloInfo{2, true}));
  auto info = link.info();
  ASSERT_TRUE(info) << info.error().display();
  EXPECT_EQ(info->path, f.catalog.string());
  EXPECT_EQ(info->photo_count, 250u);
  EXPECT_EQ(info->folder(), f.home.path());
  auto check = link.check();
  ASSERT_TRUE(check);
  EXPECT_EQ(check->photo_count, 250u);

  // An id-only pass in pages of 100 under one scan id.
  std::vector<std::int64_t> ids;
  std::optional<std::string> scan;
  std::uint64_t offset = 0;
  // 250 ids in pages of 100 need three rounds, at offsets 0, 100 and 200. The bound of 10 ends the
  // loop if done is never reported.
  for (int pages = 0; pages < 10; ++pages) {
    auto page = link.page(scan, offset, 100, true);
    ASSERT_TRUE(page) << page.error().display();
    if (!scan) scan = page->scan;
    EXPECT_EQ(page->scan, *scan);
    ids.insert(ids.end(), page->photo_ids.begin(), page->photo_ids.end());
    offset = page->next_offset;
    if (page->done) break;
  }
  EXPECT_EQ(ids.size(), 250u);
  EXPECT_EQ(ids.back(), check->max_photo_id);
  ASSERT_TRUE(link.end_scan(*scan));
  auto expired = link.page(scan, 0, 100, true);
  ASSERT_FALSE(expired);
  EXPECT_EQ(expired.error(), LinkError::plugin("SCAN_NOT_FOUND"));

  // Without a scan id a new pass starts, here straight at offset 100. Its first row must be
  // ids[100], which shows that both passes list the photos in the same order.
  auto rows = link.page(std::nullopt, 100, 100, false);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->rows.size(), 100u);
  EXPECT_EQ(rows->offset, 100u);
  EXPECT_EQ(rows->next_offset, 200u);
  EXPECT_EQ(rows->rows.front().photo_id, ids[100]);

  // The peer deals with three ids before it stops: ids[5] and ids[7] give rows and -1 is not
  // found. ids[9] and ids[11] are in neither list, so after a partial answer they have to be asked
  // for again.
  auto by_id = link.rows_by_id({ids[5], -1, ids[7], ids[9], ids[11]});
  ASSERT_TRUE(by_id);
  EXPECT_TRUE(by_id->partial);
  EXPECT_EQ(by_id->rows.size(), 2u);
  EXPECT_EQ(by_id->not_found, (std::vector<std::int64_t>{-1}));

  auto gps = link.find(Value{{"criteria", "hasGPSData"}, {"operation", "isTrue"}, {"value", true}});
  ASSERT_TRUE(gps) << gps.error().display();
  std::size_t with_gps = 0;
  for (const auto& p : f.photos) with_gps += p.latitude.has_value() ? 1 : 0;
  EXPECT_EQ(gps->size(), with_gps);

  EXPECT_EQ(link.current().value(), std::nullopt);
  f.plugin->select(ids[3]);
  EXPECT_EQ(link.current().value(), ids[3]);
}

TEST(IndexerLinkPeer, ThumbnailsInBatchesWithPerPhotoFailures) {
  std::int64_t failing = 0, slow = 0;
  LinkPeerFixture f(20, [&](peer::Options& o) {
    // The ids are needed while the fixture is still being built, so the same photos are generated
    // again here instead of read from f.
    auto photos = gen::generate({.photos = 20, .seed = 4});
    failing = photos[1].photo_id;
    slow = photos[2].photo_id;
    o.failing_thumbnails = {failing};
    o.timing_out_thumbnails = {slow};
  });
  std::vector<std::int64_t> ids;
  for (const auto& p : f.photos) ids.push_back(p.photo_id);
  auto t = f.link->thumbnails(ids);
  ASSERT_TRUE(t) << t.error().display();
  // Twenty ids go in and eight come back, failures included; the other twelve are left for the
  // caller to ask for again.
  ASSERT_EQ(t->rendered.size(), 8u);
  EXPECT_EQ(t->renders_outstanding, 0u);
  EXPECT_EQ(t->rendered[1].outcome, std::unexpected(LinkError::plugin("THUMBNAIL_FAILED")));
  EXPECT_EQ(t->rendered[2].outcome, std::unexpected(LinkError::plugin("THUMBNAIL_TIMEOUT")));
  EXPECT_TRUE(t->rendered[2].timed_out);
  for (std::size_t i : {0u, 3u, 7u}) {
    ASSERT_TRUE(t->rendered[i].outcome) << i << ": " << t->rendered[i].outcome.error().display();
    auto thumb = thumb::prepare(*t->rendered[i].outcome);
    ASSERT_TRUE(thumb) << thumb.error().code;
    EXPECT_EQ(thumb->width, 512u);
    EXPECT_NEAR(thumb->height, 341.5, 1.0);
  }
  EXPECT_TRUE(std::filesystem::is_empty(f.plugin->render_dir())) << "every file taken is deleted";
}

// An older plug-in names the batch method unknown either way.
TEST(IndexerLinkPeer, OlderPluginGetsOnePhotoAtATime) {
  for (const char* code : {"UNKNOWN_METHOD", "METHOD_NOT_FOUND"}) {
    SCOPED_TRACE(code);
    LinkPeerFixture f(5, [code](peer::Options& o) { o.refused["photo.thumbnails"] = code; });
    std::vector<std::int64_t> ids;
    for (const auto& p : f.photos) ids.push_back(p.photo_id);
    auto t = f.link->thumbnails(ids);
    ASSERT_TRUE(t) << t.error().display();
    ASSERT_EQ(t->rendered.size(), 1u);
    EXPECT_EQ(t->rendered[0].photo_id, ids[0]);
    EXPECT_TRUE(t->rendered[0].outcome);
    EXPECT_FALSE(f.link->renders_at_once());
    ASSERT_TRUE(f.link->thumbnails({ids[1]}));
    // One refused batch call in all: the second request went straight to the single method. The
    // two single calls are the fallback for ids[0] and the request for ids[1].
    EXPECT_EQ(f.plugin->count("photo.thumbnails"), 1u);
    EXPECT_EQ(f.plugin->count("photo.thumbnail"), 2u);
    auto missing = f.link->thumbnails({999999});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->rendered[0].outcome, std::unexpected(LinkError::plugin("PHOTO_NOT_FOUND")));
  }
}

TEST(IndexerLinkPeer, ABridgeHeldByTheChatIsBusyAtOnce) {
  LinkPeerFixture f(3);
  ASSERT_TRUE(f.link->check());
  std::promise<void> holding, release;
  std::thread chat([&] {
    f.shared->with([&](LiveBridge&) {
      holding.set_value();
      release.get_future().wait();
      return 0;
    });
  });
  // Without this wait the check below could take the bridge before the thread does and succeed.
  holding.get_future().wait();
  EXPECT_EQ(f.link->check().error(), LinkError::busy());
  EXPECT_EQ(f.link->wire().try_handshakes(), std::nullopt);
  EXPECT_EQ(f.link->wire().handshakes_now(), 1u);  // read without the lock
  EXPECT_EQ(f.link->wire().answered_handshakes(), std::nullopt);
  // The release must come before join, since the thread waits for it inside with and would not
  // end.
  release.set_value();
  chat.join();
  EXPECT_TRUE(f.link->check());
  EXPECT_EQ(f.link->wire().try_handshakes(), 1u);
  EXPECT_EQ(f.link->wire().answered_handshakes(), 1u);
}

}  // namespace
}  // namespace tandel_search::indexer::link
