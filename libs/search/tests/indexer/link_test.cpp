// The indexer's plug-in link over a scripted wire: params, time-outs, the
// reading rules with their defaults and refusals, the thumbnail paths and the
// hand-over of thumbnail files.
#include <gtest/gtest.h>

#include <filesystem>

#include "tandel_base/json.hpp"
#include "tandel_search/indexer/link.hpp"
#include "tandel_testing/fake_wire.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_search::indexer::link {
namespace {

using namespace std::chrono_literals;
using tandel_core::bridge::BridgeError;
using tandel_testing::FakeWire;

// Pins down what BridgeLink sends and how it reads answers, with a FakeWire where the bridge would
// be. A test queues replies and failures by method name, or sets answer to compute them, then
// calls the link and compares the recorded calls or the values returned. Queued items are used in
// order, so the order of the script lines must match the order of the calls. Failures come back as
// LinkError, but thumbnails also carries errors for single photos inside a successful result. The
// link remembers a refused batch method between calls, so later steps of a test can depend on
// earlier ones.
Value link_test_json(std::string_view text) {
  auto v = tandel_base::json::parse(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v ? *v : Value();
}

// wire must stay above link: members are initialised in the order declared, and link is built from
// it.
struct LinkFixture : ::testing::Test {
  std::shared_ptr<FakeWire> wire = std::make_shared<FakeWire>();
  BridgeLink link{wire};
  tandel_testing::TempDir dir;

  // A thumbnail file as the plug-in leaves it: fresh, absolute, ".jpg".
  std::string file(std::string_view name, std::string_view bytes) {
    auto path = dir / name;
    tandel_testing::write_file(path, bytes);
    return path.string();
  }
  std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }
};

TEST_F(LinkFixture, ParamsAndTimeOutsOfEachOperation) {
  // Each reply holds just the fields its reader insists on, such as scan and nextOffset for a
  // page. The remaining methods, among them system.hello and photo.current, accept an empty
  // object.
  wire->answer = [](const FakeWire::Call& c) -> FakeWire::Reply {
    if (c.method == "catalog.info") return Value{{"path", "/p/c.lrcat"}};
    if (c.method == "catalog.check") return Value{{"photoCount", 1}};
    if (c.method == "catalog.photos") return Value{{"scan", "s"}, {"nextOffset", 0}};
    if (c.method == "catalog.find") return Value{{"photoIds", Value::array()}};
    return Value::object();
  };
  ASSERT_TRUE(link.hello());
  ASSERT_TRUE(link.info());
  ASSERT_TRUE(link.check());
  ASSERT_TRUE(link.page(std::nullopt, 0, 10000, true));
  ASSERT_TRUE(link.page("scan-1", 100, 100, false));
  ASSERT_TRUE(link.rows_by_id({5, 3, 9}));
  ASSERT_TRUE(link.find(link_test_json(R"({"criteria":"hasGPSData","operation":"isTrue","value":true})")));
  ASSERT_TRUE(link.current());
  ASSERT_TRUE(link.end_scan("scan-1"));
  // The expected calls, in the order made above. Optional fields are left out instead of sent as
  // null or false: the first page has no scan, the second no idsOnly. For catalog.photos the wire
  // waits 20 s while the params carry a timeout of 10.
  struct Want {
    const char* method;
    const char* params;
    std::chrono::nanoseconds timeout;
  } want[] = {
      {"system.hello", R"({"appVersion":"1.11.3","protocolVersion":1})", 5s},
      {"catalog.info", "{}", 15s},
      {"catalog.check", "{}", 15s},
      {"catalog.photos", R"({"offset":0,"limit":10000,"timeout":10,"idsOnly":true})", 20s},
      {"catalog.photos", R"({"offset":100,"limit":100,"timeout":10,"scan":"scan-1"})", 20s},
      {"catalog.photos", R"({"photoIds":[5,3,9],"timeout":10})", 20s},
      {"catalog.find", R"({"searchDesc":{"criteria":"hasGPSData","operation":"isTrue","value":true}})", 15s},
      {"photo.current", "{}", 5s},
      {"catalog.endScan", R"({"scan":"scan-1"})", 5s},
  };
  ASSERT_EQ(wire->calls.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(wire->calls[i].method, want[i].method);
    EXPECT_EQ(wire->calls[i].params, link_test_json(want[i].params)) << want[i].method << " " << wire->calls[i].params.dump();
    EXPECT_EQ(wire->calls[i].timeout, want[i].timeout) << want[i].method;
  }
}

TEST_F(LinkFixture, BridgeErrorsMapToLinkErrors) {
  // Without a code the message decides: the no-response text is a timeout, the refused connection
  // is unreachable. With a code, the code decides. An empty code is still a code: it displays as
  // an empty string, so its kind is checked by itself after the loop.
  struct Case {
    std::optional<std::string> code;
    std::string message;
    std::string display;
  } cases[] = {
      {std::nullopt, "no response to catalog.check within 15 s", "timeout"},
      {std::nullopt, "connection refused", "unreachable"},
      {"BUSY", "the bridge is in use", "busy"},
      {"NO_BRIDGE", "x", "unreachable"},
      {"NO_ANSWER", "x", "unreachable"},
      {"UNKNOWN_METHOD", "x", "unknown_method"},
      {"METHOD_NOT_FOUND", "x", "unknown_method"},
      {"", "x", ""},
  };
  for (const auto& c : cases) {
    wire->fail("catalog.check", BridgeError::make(c.code, c.message));
    auto r = link.check();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().display(), c.display) << c.message;
  }
  EXPECT_EQ(LinkError::from_bridge(BridgeError::make("", "x")).kind, LinkError::Kind::Plugin);
}

TEST_F(LinkFixture, HelloInfoAndCheckReadingRules) {
  wire->reply("system.hello", link_test_json(R"({"module":"develop","rendersOutstanding":3})"));
  // The module name is compared with its case, so Develop does not count as develop, and a
  // negative number of renders is read as unknown.
  wire->reply("system.hello", link_test_json(R"({"module":"Develop","rendersOutstanding":-1})"));
  EXPECT_EQ(link.hello(), (HelloInfo{3, true}));
  EXPECT_EQ(link.hello(), (HelloInfo{std::nullopt, false}));

  wire->reply("catalog.info", link_test_json(R"({"path":"/Users/a/Pictures/Main.lrcat","photoCount":12})"));
  // A bare file name is accepted as a path but gives no folder, and a count of 1.5 is read as 0.
  // Of the three replies, the one with the empty path is refused.
  wire->reply("catalog.info", link_test_json(R"({"path":"Main.lrcat","photoCount":1.5})"));
  wire->reply("catalog.info", link_test_json(R"({"path":""})"));
  auto info = link.info();
  ASSERT_TRUE(info);
  EXPECT_EQ(*info, (CatalogInfo{"/Users/a/Pictures/Main.lrcat", 12}));
  EXPECT_EQ(info->folder(), std::filesystem::path("/Users/a/Pictures"));
  auto bare = link.info();
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->photo_count, 0u);
  EXPECT_EQ(bare->folder(), std::nullopt);
  EXPECT_EQ(link.info().error(), LinkError::bad_reply("catalog_info_path"));

  // An empty want means the reply must be refused. photoCount is strict: a negative number, a
  // string or a key in other case fails. maxPhotoId is lenient: -4 is kept, while 12.5 and
  // 18446744073709551615, which is above the signed 64-bit maximum, become 0.
  struct CheckCase {
    const char* reply;
    std::optional<CatalogCheck> want;
  } checks[] = {
      {R"({"photoCount":200,"maxPhotoId":9001})", CatalogCheck{200, 9001}},
      {R"({"photoCount":200,"maxPhotoId":-4})", CatalogCheck{200, -4}},
      {R"({"photoCount":200,"maxPhotoId":12.5})", CatalogCheck{200, 0}},
      {R"({"photoCount":200,"maxPhotoId":18446744073709551615})", CatalogCheck{200, 0}},
      {R"({"photoCount":-1})", std::nullopt},
      {R"({"photoCount":"200"})", std::nullopt},
      {R"({"PhotoCount":200})", std::nullopt},
  };
  for (const auto& c : checks) {
    wire->reply("catalog.check", link_test_json(c.reply));
    auto r = link.check();
    if (c.want) {
      EXPECT_EQ(r, *c.want) << c.reply;
    } else {
      EXPECT_EQ(r, std::unexpected(LinkError::bad_reply("catalog_check"))) << c.reply;
    }
  }
}

TEST_F(LinkFixture, PageReadingRules) {
  wire->reply("catalog.photos",
              link_test_json(R"({"scan":"s1","photoIds":[4,"x",5,2.5,-7],"nextOffset":3,"total":9,"done":true,
                                 "partial":true,"offset":2,"rows":[{"photoId":4,"uuid":"U4"},"junk"]})"));
  auto p = link.page(std::nullopt, 0, 10000, true);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->scan, "s1");
  // Entries that are not integers are dropped without failing the page: of five, "x" and 2.5 go
  // and the negative -7 stays. The junk row is dropped in the same way.
  EXPECT_EQ(p->photo_ids, (std::vector<std::int64_t>{4, 5, -7}));
  EXPECT_EQ(p->next_offset, 3u);
  EXPECT_EQ(p->total, 9u);
  EXPECT_EQ(p->offset, 2u);
  EXPECT_TRUE(p->done);
  EXPECT_TRUE(p->partial);
  ASSERT_EQ(p->rows.size(), 1u);
  EXPECT_EQ(p->rows[0].photo_id, 4);

  // An empty scan id is accepted as long as it is a string, and an empty object stands for no
  // rows. nextOffset has no default, so it must be given even here.
  wire->reply("catalog.photos", link_test_json(R"({"scan":"","nextOffset":300,"rows":{}})"));
  auto defaults = link.page(std::nullopt, 200, 100, false);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->offset, 200u) << "absent offset is the one asked for";
  EXPECT_EQ(defaults->total, 0u);
  EXPECT_FALSE(defaults->done);
  EXPECT_TRUE(defaults->rows.empty());

  // An empty reply lacks both fields but reports the scan, so the scan is looked at before
  // nextOffset.
  struct Refused {
    const char* reply;
    const char* text;
  } refused[] = {
      {R"({"scan":"s"})", "catalog_photos_next"},
      {R"({"scan":"s","nextOffset":-1})", "catalog_photos_next"},
      {R"({})", "catalog_photos_scan"},
      {R"({"scan":null,"nextOffset":1})", "catalog_photos_scan"},
  };
  for (const auto& r : refused) {
    wire->reply("catalog.photos", link_test_json(r.reply));
    EXPECT_EQ(link.page(std::nullopt, 0, 100, false).error(), LinkError::bad_reply(r.text)) << r.reply;
  }
}

TEST_F(LinkFixture, RowsByIdFindAndCurrent) {
  wire->reply("catalog.photos", link_test_json(R"({"rows":[{"photoId":1,"uuid":"A"},{"photoId":2,"uuid":"B"}],
                                                  "notFound":[3,"4",5],"partial":true})"));
  // A count in the reply is taken as it stands, even when it differs from the rows: 7 with none
  // read.
  wire->reply("catalog.photos", link_test_json(R"({"rows":[],"count":7})"));
  auto rows = link.rows_by_id({1, 2, 3, 5});
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->rows.size(), 2u);
  EXPECT_EQ(rows->not_found, (std::vector<std::int64_t>{3, 5}));
  EXPECT_EQ(rows->count, 2u) << "no count: the rows read";
  EXPECT_TRUE(rows->partial);
  EXPECT_EQ(link.rows_by_id({1})->count, 7u);

  // Stricter than a page: a single id that is not an integer refuses the whole answer. Repeats
  // merge, so 3, 1, 3 gives {1, 3}. An empty object counts as no ids, but an object with members,
  // a null or a missing field is refused.
  struct FindCase {
    const char* reply;
    std::expected<std::set<std::int64_t>, LinkError> want;
  } finds[] = {
      {R"({"photoIds":[3,1,3]})", std::set<std::int64_t>{1, 3}},
      {R"({"photoIds":{}})", std::set<std::int64_t>{}},
      {R"({"photoIds":[]})", std::set<std::int64_t>{}},
      {R"({"photoIds":[1,2.5]})", std::unexpected(LinkError::bad_reply("catalog_find_id"))},
      {R"({"photoIds":{"a":1}})", std::unexpected(LinkError::bad_reply("catalog_find_ids"))},
      {R"({"photoIds":null})", std::unexpected(LinkError::bad_reply("catalog_find_ids"))},
      {R"({})", std::unexpected(LinkError::bad_reply("catalog_find_ids"))},
  };
  for (const auto& f : finds) {
    wire->reply("catalog.find", link_test_json(f.reply));
    EXPECT_EQ(link.find(Value::object()), f.want) << f.reply;
  }

  // Four answers for the four calls below, in order. NO_TARGET_PHOTO becomes a success without an
  // id, whereas BUSY stays an error, so a caller can tell "nothing selected" from "could not ask".
  wire->reply("photo.current", link_test_json(R"({"photoId":77})"));
  wire->fail_code("photo.current", "NO_TARGET_PHOTO");
  wire->reply("photo.current", link_test_json(R"({"photoId":"77"})"));
  wire->fail_code("photo.current", "BUSY");
  EXPECT_EQ(link.current().value(), std::optional<std::int64_t>(77));
  EXPECT_EQ(link.current().value(), std::optional<std::int64_t>()) << "no photo targeted";
  EXPECT_EQ(link.current().value(), std::optional<std::int64_t>()) << "not an integer";
  EXPECT_EQ(link.current().error(), LinkError::busy());
}

TEST_F(LinkFixture, ThumbnailsWithoutIdsMakeNoCall) {
  auto t = link.thumbnails({});
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->rendered.empty());
  EXPECT_EQ(t->renders_outstanding, std::nullopt);
  EXPECT_TRUE(wire->calls.empty());
}

TEST_F(LinkFixture, BatchSendsAtMostEightAndReadsEachElement) {
  auto a = file("a.jpg", "AAAA");
  auto b = file("b.jpg", "BBBBBB");
  // One reply mixes good, failed and malformed elements, to show that a bad element spoils neither
  // its neighbours nor the call. b.jpg is named twice: the element without an id leaves it, and
  // photo 4 then takes it.
  Value reply{{"rendersOutstanding", 2},
              {"thumbnails",
               Value::array({
                   Value{{"photoId", 1}, {"path", a}, {"bytes", 4}, {"elapsedMs", 1500}},
                   Value{{"photoId", 2}, {"error", Value{{"code", ""}, {"timedOut", true}}}},
                   Value{{"path", b}},  // no photoId: skipped, its file left alone
                   Value{{"photoId", 3}, {"error", Value{{"code", "THUMBNAIL_FAILED"}}}, {"elapsedMs", 10}},
                   Value{{"photoId", 4}, {"path", b}, {"bytes", 5}},  // wrong size: refused, still deleted
                   Value{{"photoId", 5}},
                   "junk",
               })}};
  wire->reply("photo.thumbnails", reply);
  // Nine ids are passed and eight are sent. The ninth gets no entry in the result, so the caller
  // has to ask for it again.
  auto t = link.thumbnails({1, 2, 3, 4, 5, 6, 7, 8, 9});
  ASSERT_TRUE(t) << t.error().display();
  ASSERT_EQ(wire->calls.size(), 1u);
  EXPECT_EQ(wire->calls[0].timeout, 28s);
  EXPECT_EQ(wire->calls[0].params,
            link_test_json(R"({"photoIds":[1,2,3,4,5,6,7,8],"minWidth":512,"minHeight":512,"timeout":10,"source":"preview"})"));
  EXPECT_EQ(t->renders_outstanding, 2u);
  // Results follow the elements of the reply, not the ids asked for: seven elements less the one
  // without a photoId and the junk one give five. Photos 6 to 8 are not answered and have no
  // entry.
  ASSERT_EQ(t->rendered.size(), 5u);
  EXPECT_EQ(t->rendered[0].photo_id, 1);
  EXPECT_EQ(t->rendered[0].outcome, bytes("AAAA"));
  EXPECT_EQ(t->rendered[0].elapsed, 1500ms);
  EXPECT_FALSE(std::filesystem::exists(a)) << "taken files are deleted";
  // An empty code is no usable error, so the outcome is a bad reply, yet timedOut is still read.
  EXPECT_EQ(t->rendered[1].outcome, std::unexpected(LinkError::bad_reply("thumbnail_error")));
  EXPECT_TRUE(t->rendered[1].timed_out);
  EXPECT_EQ(t->rendered[1].elapsed, std::nullopt);
  EXPECT_EQ(t->rendered[2].outcome, std::unexpected(LinkError::plugin("THUMBNAIL_FAILED")));
  EXPECT_FALSE(t->rendered[2].timed_out);
  EXPECT_EQ(t->rendered[2].elapsed, 10ms);
  EXPECT_EQ(t->rendered[3].outcome, std::unexpected(LinkError::bad_reply("thumbnail_file")));
  EXPECT_FALSE(std::filesystem::exists(b)) << "a file of the wrong size is deleted too";
  EXPECT_EQ(t->rendered[4].outcome, std::unexpected(LinkError::bad_reply("thumbnail_path")));

  // Here an empty object is not taken for an empty list, unlike photoIds in find.
  wire->reply("photo.thumbnails", Value{{"thumbnails", Value::object()}});
  EXPECT_EQ(link.thumbnails({1}).error(), LinkError::bad_reply("thumbnails_reply"));
  wire->fail_code("photo.thumbnails", "BUSY");
  EXPECT_EQ(link.thumbnails({1}).error(), LinkError::busy());
}

TEST_F(LinkFixture, RefusedPathsAreNeitherReadNorDeleted) {
  // An old file (it may be the photograph itself), a path that is not a JPEG
  // name, and a relative path: each refused and left where it is.
  auto old_file = file("old.jpg", "OLD");
  // Backdated by a day so that the age alone causes the refusal: the name and the absolute path
  // would pass.
  std::filesystem::last_write_time(old_file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
  auto raw = file("photo.cr2", "RAW");
  // No element states bytes, so the refusals cannot come from a size mismatch. The fourth file was
  // never written and shows that a missing file gives the same error as a refused path.
  Value reply{{"thumbnails", Value::array({Value{{"photoId", 1}, {"path", old_file}},
                                            Value{{"photoId", 2}, {"path", raw}},
                                            Value{{"photoId", 3}, {"path", "rel/x.jpg"}},
                                            Value{{"photoId", 4}, {"path", (dir / "gone.jpg").string()}}})}};
  wire->reply("photo.thumbnails", reply);
  auto t = link.thumbnails({1, 2, 3, 4});
  ASSERT_TRUE(t);
  ASSERT_EQ(t->rendered.size(), 4u);
  for (const auto& r : t->rendered)
    EXPECT_EQ(r.outcome, std::unexpected(LinkError::bad_reply("thumbnail_file"))) << r.photo_id;
  EXPECT_EQ(tandel_testing::read_file(old_file), "OLD");
  EXPECT_EQ(tandel_testing::read_file(raw), "RAW");
}

TEST_F(LinkFixture, UnknownBatchMethodFallsBackToSinglesUntilTheBridgeHandshakesAgain) {
  wire->handshakes = 3;
  wire->fail_code("photo.thumbnails", "UNKNOWN_METHOD");
  wire->reply("photo.thumbnail", Value{{"path", file("one.jpg", "ONE")}, {"elapsedMs", 40}});
  auto t = link.thumbnails({11, 12, 13});
  ASSERT_TRUE(t);
  // Both calls belong to one thumbnails request: the refused batch is followed at once by a single
  // call for 11. Photos 12 and 13 are left for later requests.
  EXPECT_EQ(wire->methods(), (std::vector<std::string>{"photo.thumbnails", "photo.thumbnail"}));
  EXPECT_EQ(wire->calls[1].params,
            link_test_json(R"({"photoId":11,"minWidth":512,"minHeight":512,"timeout":10,"source":"preview"})"));
  EXPECT_EQ(wire->calls[1].timeout, 20s);
  ASSERT_EQ(t->rendered.size(), 1u);
  EXPECT_EQ(t->rendered[0].outcome, bytes("ONE"));
  EXPECT_EQ(t->rendered[0].elapsed, 40ms);
  EXPECT_EQ(t->renders_outstanding, std::nullopt);
  EXPECT_EQ(link.batch_refused_at(), 3u);
  EXPECT_FALSE(link.renders_at_once());

  // Straight to the single method while the count stands; a plug-in error is a
  // photo's outcome, a busy bridge fails the call.
  wire->fail_code("photo.thumbnail", "THUMBNAIL_FAILED");
  auto failed = link.thumbnails({12});
  ASSERT_TRUE(failed);
  ASSERT_EQ(failed->rendered.size(), 1u);
  EXPECT_EQ(failed->rendered[0].outcome, std::unexpected(LinkError::plugin("THUMBNAIL_FAILED")));
  EXPECT_EQ(failed->rendered[0].photo_id, 12);
  wire->fail_code("photo.thumbnail", "BUSY");
  EXPECT_EQ(link.thumbnails({12}).error(), LinkError::busy());
  wire->reply("photo.thumbnail", Value::object());
  EXPECT_EQ(link.thumbnails({12})->rendered[0].outcome, std::unexpected(LinkError::bad_reply("thumbnail_path")));
  // Another caller holds the bridge: still single, and no batch at once.
  wire->held = true;
  // While the bridge is held the count cannot be compared with the stored 3, so the refusal stays
  // in force.
  EXPECT_FALSE(link.renders_at_once());
  wire->reply("photo.thumbnail", Value::object());
  ASSERT_TRUE(link.thumbnails({12}));
  EXPECT_EQ(wire->count("photo.thumbnails"), 1u);

  // After a reconnection the batch is tried again.
  wire->held = false;
  // 4 differs from the 3 stored with the refusal, so the refusal no longer counts.
  wire->handshakes = 4;
  EXPECT_TRUE(link.renders_at_once());
  wire->reply("photo.thumbnails", Value{{"thumbnails", Value::array()}});
  ASSERT_TRUE(link.thumbnails({12}));
  EXPECT_EQ(wire->count("photo.thumbnails"), 2u);
}

TEST_F(LinkFixture, RefusalWhileTheBridgeIsHeldIsForgotten) {
  // With the bridge held there is no handshake count to tie the refusal to, so none is stored and
  // the next request tries the batch again. This one still falls back to the single method.
  wire->held = true;
  wire->fail_code("photo.thumbnails", "UNKNOWN_METHOD");
  wire->reply("photo.thumbnail", Value::object());
  ASSERT_TRUE(link.thumbnails({1, 2}));
  EXPECT_EQ(link.batch_refused_at(), std::nullopt);
  EXPECT_TRUE(link.renders_at_once());
  // A code other than an unknown method gives no fallback: the error is that of the whole request.
  wire->fail_code("photo.thumbnails", "NO_TARGET_PHOTO");
  EXPECT_EQ(link.thumbnails({1, 2}).error(), LinkError::plugin("NO_TARGET_PHOTO"));
}

}  // namespace
}  // namespace tandel_search::indexer::link
