// The Thumb action: how many photos one render call asks for, the photos it
// skips, how answers and failures are recorded, and the waits between calls;
// renders answered after Lightroom reconnected are not kept.
#include "indexer_fixture.hpp"

#include "helpers.hpp"
#include "tandel_core/image.hpp"
#include "tandel_search/indexer/thumb.hpp"

#include <functional>
#include <map>

namespace tandel_search::indexer::testing {
namespace {

// A small picture; another `shade` gives another picture.
std::vector<std::uint8_t> thumbs_test_jpeg(std::uint8_t shade = 7) {
  tandel_core::RgbImage image;
  image.width = 96;
  image.height = 64;
  image.pixels = tandel_core::Pixels(96 * 64 * 3, 0);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * shade);
  auto jpeg = thumb::encode(image, 90);
  EXPECT_TRUE(jpeg.has_value());
  return jpeg.value_or(std::vector<std::uint8_t>{});
}

class ThumbsQueueTest : public IndexerTest {
 protected:
  // An open, scanned catalogue of `photos` photos in state New.
  void thumbs_open(std::int64_t photos, settings::Speed speed = settings::Speed::fast) {
    settings.speed = speed;
    wire = std::make_shared<tandel_testing::FakeWire>();
    make();
    open_with(scanned_index(photos));
    st().seen_handshakes = wire->handshakes;
  }
  // A rendered file as the plug-in leaves it.
  Value thumbs_entry(std::int64_t id, std::optional<std::uint64_t> elapsed_ms = std::nullopt,
                     const std::vector<std::uint8_t>& jpeg = thumbs_test_jpeg()) {
    const auto path = dir / fmt::format("render-{}-{}.jpg", id, files_++);
    tandel_testing::write_file(path, std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
    Value e = Value::object({{"photoId", id}, {"path", path.string()}});
    if (elapsed_ms) e["elapsedMs"] = *elapsed_ms;
    return e;
  }
  static Value thumbs_error(std::int64_t id, std::string code, bool timed_out = false) {
    return Value::object(
        {{"photoId", id}, {"error", Value::object({{"code", std::move(code)}, {"timedOut", timed_out}})}});
  }
  static Value thumbs_reply(Value entries, std::optional<std::uint64_t> outstanding = std::nullopt) {
    Value r = Value::object({{"thumbnails", std::move(entries)}});
    if (outstanding) r["rendersOutstanding"] = *outstanding;
    return r;
  }
  std::vector<std::int64_t> asked(std::size_t call) const {
    std::vector<std::int64_t> out;
    const Value& p = wire->calls.at(call).params;
    if (p.contains("photoIds")) {
      for (const auto& id : p["photoIds"]) out.push_back(id.get<std::int64_t>());
    } else {
      out.push_back(p["photoId"].get<std::int64_t>());
    }
    return out;
  }
  // Lightroom behind the wire: the catalogue it has open (photos 1..n) answers
  // the catalogue calls and renders each asked photo with its own picture, or
  // PHOTO_NOT_FOUND for ids it lacks. A render call can reconnect inside
  // itself, with another catalogue open afterwards or the same one.
  struct Lightroom {
    std::string open;
    std::map<std::string, std::int64_t> photos;
    std::map<std::string, std::vector<std::uint8_t>> picture;
    std::optional<std::string> reopen_in_next_render;
    bool reconnect_in_every_render = false;
  };
  void thumbs_serve(Lightroom& lightroom) {
    wire->answer = [this, &lightroom](const tandel_testing::FakeWire::Call& call) -> tandel_testing::FakeWire::Reply {
      if (call.method == "photo.thumbnails" &&
          (lightroom.reopen_in_next_render || lightroom.reconnect_in_every_render)) {
        ++wire->handshakes;
        if (lightroom.reopen_in_next_render) lightroom.open = *std::exchange(lightroom.reopen_in_next_render, {});
      }
      const std::int64_t photos = lightroom.photos.at(lightroom.open);
      if (call.method == "catalog.info") return info_value(lightroom.open, static_cast<std::uint64_t>(photos));
      if (call.method == "catalog.check") return Value::object({{"photoCount", photos}, {"maxPhotoId", photos}});
      if (call.method == "catalog.find") return Value::object({{"photoIds", Value::array()}});
      if (call.method != "photo.thumbnails") return Value::object();
      Value entries = Value::array();
      for (const auto& asked : call.params["photoIds"]) {
        const auto id = asked.get<std::int64_t>();
        entries.push_back(id <= photos ? thumbs_entry(id, std::nullopt, lightroom.picture.at(lightroom.open))
                                       : thumbs_error(id, "PHOTO_NOT_FOUND"));
      }
      return thumbs_reply(entries);
    };
  }
  // Steps, moving the clock on by each wait, until `done`; the steps taken, or none.
  std::optional<int> thumbs_step_until(const std::function<bool()>& done, int most = 3000) {
    for (int steps = 1; steps <= most; ++steps) {
      clock.advance(indexer->step_action().wait);
      if (done()) return steps;
    }
    return std::nullopt;
  }
  static std::string thumbs_digest(const std::vector<std::uint8_t>& picture) {
    auto prepared = thumb::prepare(picture);
    EXPECT_TRUE(prepared.has_value());
    return prepared ? prepared->sha256 : std::string();
  }
  // The caption of the description stored for photo `id`, as the service sent it.
  std::optional<std::string> thumbs_caption(std::int64_t id) {
    return tandel_search::testing::query_text(
        st().catalog->index->conn,
        "SELECT json_extract(d.raw, '$.caption') FROM description d JOIN photo p ON p.item_key = d.item_key "
        "WHERE p.local_id = ?1",
        id);
  }
  std::optional<std::string> thumbs_photo(std::int64_t id, std::string_view column) {
    auto stmt = column == "state"   ? st().catalog->index->conn.prepare("SELECT state FROM photo WHERE local_id = ?1")
                : column == "error" ? st().catalog->index->conn.prepare("SELECT error FROM photo WHERE local_id = ?1")
                                    : st().catalog->index->conn.prepare("SELECT sha256 FROM photo WHERE local_id = ?1");
    if (!stmt || !stmt->bind(1, id)) return std::nullopt;
    auto row = stmt->step();
    if (!row || !*row || stmt->is_null(0)) return std::nullopt;
    if (auto t = stmt->text(0)) return std::string(*t);
    return std::nullopt;
  }

 private:
  int files_ = 0;
};

TEST_F(ThumbsQueueTest, HowManyPhotosOneCallAsksForAndWhenTheNextComes) {
  struct Case {
    const char* what;
    settings::Speed speed;
    std::uint64_t outstanding;
    std::size_t queued;
    std::optional<std::uint64_t> limit_left;
    std::vector<std::int64_t> asked;
    Duration wait;
  };
  const Case cases[] = {
      {"gentle: one photo, 2 s apart", settings::Speed::gentle, 0, 0, std::nullopt, {10}, 2s},
      {"normal: four at once", settings::Speed::normal, 0, 0, std::nullopt, {10, 9, 8, 7}, 250ms},
      {"fast: eight at once", settings::Speed::fast, 0, 0, std::nullopt, {10, 9, 8, 7, 6, 5, 4, 3}, 0s},
      {"three of four renders outstanding", settings::Speed::normal, 3, 0, std::nullopt, {10}, 250ms},
      {"room for two in the queue", settings::Speed::fast, 0, 23, std::nullopt, {10, 9}, 0s},
      {"two left of the prepare limit", settings::Speed::fast, 0, 0, 2, {10, 9}, 0s},
  };
  for (const Case& c : cases) {
    if (c.limit_left) options.prepare_limit = *c.limit_left;
    thumbs_open(10, c.speed);
    options.prepare_limit.reset();
    st().renders_outstanding = c.outstanding;
    for (std::size_t i = 0; i < c.queued; ++i) st().pending.push_back(Pending{fmt::format("q{}", i), {}, now()});
    Value entries = Value::array();
    for (std::int64_t id : c.asked) entries.push_back(thumbs_entry(id));
    wire->reply("photo.thumbnails", thumbs_reply(entries));
    run(Action::Thumb);
    ASSERT_EQ(wire->calls.size(), 1u) << c.what;
    EXPECT_EQ(asked(0), c.asked) << c.what;
    EXPECT_EQ(st().pending.size(), c.queued + c.asked.size()) << c.what;
    EXPECT_EQ(st().stats.prepared_count, c.asked.size()) << c.what;
    EXPECT_EQ(st().bridge_due, now() + c.wait) << c.what;
    EXPECT_EQ(thumbs_photo(c.asked.front(), "state"), "prepared") << c.what;
    EXPECT_EQ(st().pending.back().item_key, scan::item_key(st().catalog->id, fmt::format("uuid-{}", c.asked.back())))
        << c.what;
    EXPECT_EQ(st().pending.back().thumb.sha256, thumbs_photo(c.asked.back(), "sha256")) << c.what;
    EXPECT_EQ(st().renders_outstanding, 0u) << c.what;
    indexer.reset();
  }
}

TEST_F(ThumbsQueueTest, TheSelectedPhotoIsNeverRendered) {
  thumbs_open(1);
  st().selected_photo = 1;
  run(Action::Thumb);
  EXPECT_TRUE(wire->calls.empty());
  EXPECT_TRUE(st().nothing_to_prepare);
  EXPECT_EQ(st().thumb_due, now() + 60s);
  EXPECT_FALSE(indexer->preparing(now()));
  EXPECT_TRUE(indexer->preparing(now() + 60s));

  // Among others it is skipped and the rest are asked for.
  thumbs_open(3);
  st().selected_photo = 2;
  wire->reply("photo.thumbnails", thumbs_reply(Value::array({thumbs_entry(1), thumbs_entry(3)})));
  run(Action::Thumb);
  EXPECT_EQ(asked(0), (std::vector<std::int64_t>{3, 1}));  // the newest first
  EXPECT_FALSE(st().nothing_to_prepare);
}

TEST_F(ThumbsQueueTest, EachAnswerIsRecordedForItsPhoto) {
  thumbs_open(6);
  wire->reply("photo.thumbnails",
              thumbs_reply(Value::array({thumbs_entry(1, 120), thumbs_error(2, "PHOTO_NOT_FOUND"),
                                         thumbs_error(3, "THUMBNAIL_FAILED"), thumbs_error(4, ""),
                                         Value::object({{"photoId", 5}, {"path", (dir / "none.jpg").string()}}),
                                         thumbs_entry(99)}),
                           2));
  st().check_due = now() + 600s;
  run(Action::Thumb);
  EXPECT_EQ(thumbs_photo(1, "state"), "prepared");
  EXPECT_EQ(thumbs_photo(2, "error"), "photo_not_found");
  EXPECT_EQ(thumbs_photo(3, "error"), "thumbnail_failed");
  EXPECT_EQ(thumbs_photo(4, "error"), "thumbnail_error");
  EXPECT_EQ(thumbs_photo(5, "error"), "thumbnail_file");
  EXPECT_EQ(thumbs_photo(6, "error"), "not_answered");  // asked, but not in the answer
  EXPECT_EQ(thumbs_photo(6, "state"), "new");           // tried again later
  EXPECT_EQ(st().stats.prepare_failures, 5u);
  EXPECT_EQ(st().stats.prepared_count, 1u);
  EXPECT_EQ(st().check_due, now() + 30s);  // the catalogue changed under us
  EXPECT_EQ(st().renders_outstanding, 2u);
  EXPECT_EQ(st().render_times.size(), 5u);
  EXPECT_EQ(st().render_times.front(), 120ms);
}

TEST_F(ThumbsQueueTest, AfterTheFallbackToSingleRendersTheOthersAreNotFailed) {
  thumbs_open(3);
  wire->fail_code("photo.thumbnails", "UNKNOWN_METHOD");
  wire->reply("photo.thumbnail", thumbs_entry(1, 50));
  run(Action::Thumb);
  EXPECT_EQ(wire->methods(), (std::vector<std::string>{"photo.thumbnails", "photo.thumbnail"}));
  EXPECT_EQ(st().stats.prepared_count, 1u);
  EXPECT_EQ(st().stats.prepare_failures, 0u);
  EXPECT_EQ(thumbs_photo(2, "error"), std::nullopt);

  // From now on one photo a call.
  wire->reply("photo.thumbnail", thumbs_entry(2));
  run(Action::Thumb);
  EXPECT_EQ(wire->calls.back().method, "photo.thumbnail");
  EXPECT_EQ(asked(2), (std::vector<std::int64_t>{2}));
}

TEST_F(ThumbsQueueTest, TimedOutRendersWaitTwoFourAndEightSeconds) {
  thumbs_open(30);
  std::int64_t first = 30;  // each call takes the eight newest photos still due
  for (Duration expected : {2s, 4s, 8s}) {
    wire->reply("photo.thumbnails",
                thumbs_reply(Value::array({thumbs_entry(first), thumbs_error(first - 1, "TIMEOUT", true)})));
    run(Action::Thumb);
    EXPECT_EQ(asked(wire->calls.size() - 1).front(), first);
    EXPECT_EQ(st().bridge_due, now() + expected);
    clock.advance(expected);
    first -= 8;
  }
  EXPECT_EQ(st().render_timeouts, 3u);
  // A call without a timed-out render ends the run of waits.
  wire->reply("photo.thumbnails", thumbs_reply(Value::array({thumbs_entry(first)})));
  run(Action::Thumb);
  EXPECT_EQ(st().render_timeouts, 0u);
  EXPECT_EQ(st().bridge_due, now());
}

TEST_F(ThumbsQueueTest, SlowRendersAskForFewerPhotos) {
  thumbs_open(20);
  Value entries = Value::array();
  for (std::int64_t id = 20; id > 12; --id) entries.push_back(thumbs_entry(id, id == 18 ? 6000 : 100));
  wire->reply("photo.thumbnails", thumbs_reply(entries));
  run(Action::Thumb);
  EXPECT_EQ(noted("renders at once: 4 of 8 (the slowest took 6000 ms)"), 1u) << all_notes();
  EXPECT_EQ(st().stats.slowest_render_ms, 0u);  // the call itself took no time on this clock
  wire->reply("photo.thumbnails", thumbs_reply(Value::array()));
  run(Action::Thumb);
  EXPECT_EQ(asked(1).size(), 4u);
}

TEST_F(ThumbsQueueTest, OutstandingRendersAreWaitedForAtGrowingIntervals) {
  thumbs_open(5);
  st().renders_outstanding = 8;
  run(Action::Thumb);
  EXPECT_EQ(noted("waiting for 8 renders Lightroom is still making"), 1u);
  EXPECT_EQ(st().bridge_due, now() + 5s);
  EXPECT_TRUE(wire->calls.empty());

  wire->reply("system.hello", Value::object({{"rendersOutstanding", 9}}));
  run(Action::Thumb);
  EXPECT_EQ(st().bridge_due, now() + 10s);
  EXPECT_EQ(st().render_wait, 20s);

  wire->reply("system.hello", Value::object({{"module", "library"}}));  // none reported: 0
  wire->reply("photo.thumbnails", thumbs_reply(Value::array({thumbs_entry(1)})));
  run(Action::Thumb);
  EXPECT_EQ(noted("renders answered: going on"), 1u);
  EXPECT_EQ(wire->methods(), (std::vector<std::string>{"system.hello", "system.hello", "photo.thumbnails"}));
  EXPECT_EQ(st().render_wait, 5s);
  EXPECT_FALSE(st().renders_waiting_since.has_value());
}

TEST_F(ThumbsQueueTest, AFailedCallCountsAgainstItsPhotoOnlyWhenItAskedForOneOnTheConnectionConnectRead) {
  struct Case {
    const char* what;
    settings::Speed speed;
    tandel_core::bridge::BridgeError error;
    std::optional<std::string> photo_error;  // of photo 10, the first asked for
    const char* sentence;
    bool closed;
  };
  namespace bridge = tandel_core::bridge;
  const Case cases[] = {
      {"one photo, no reply", settings::Speed::gentle, bridge::BridgeError::make(std::nullopt, "no response to photo.thumbnails"),
       "reply_timeout", nullptr, true},
      {"several, no reply", settings::Speed::fast, bridge::BridgeError::make(std::nullopt, "no response to photo.thumbnails"),
       std::nullopt, "renders at once: 1 (no reply in time)", true},
      {"one photo, refused", settings::Speed::gentle, bridge::BridgeError::make("RENDER_REFUSED", "no"),
       "render_refused", nullptr, false},
      {"several, refused", settings::Speed::fast, bridge::BridgeError::make("RENDER_REFUSED", "no"), std::nullopt,
       "renders at once: 1 (the call failed: RENDER_REFUSED)", false},
  };
  for (const Case& c : cases) {
    thumbs_open(10, c.speed);
    notes.clear();
    wire->fail("photo.thumbnails", c.error);
    run(Action::Thumb);
    EXPECT_EQ(thumbs_photo(10, "error"), c.photo_error) << c.what;
    if (c.sentence) {
      EXPECT_EQ(noted(c.sentence), 1u) << c.what << "\n" << all_notes();
    }
    EXPECT_EQ(st().lightroom_closed, c.closed) << c.what;
    if (!c.closed) EXPECT_EQ(st().bridge_due, now() + (c.speed == settings::Speed::gentle ? 2s : 0s)) << c.what;
    indexer.reset();
  }

  // The same failures after Lightroom reconnected inside the call, perhaps
  // with another catalogue open, say nothing of these photos nor of how many
  // renders Lightroom manages: nothing is recorded and Connect looks first.
  for (const Case& c : cases) {
    thumbs_open(10, c.speed);
    notes.clear();
    wire->answer = [this, error = c.error](const tandel_testing::FakeWire::Call&) -> tandel_testing::FakeWire::Reply {
      ++wire->handshakes;
      return std::unexpected(error);
    };
    const std::uint64_t at_once = st().renders.at_once(8);
    run(Action::Thumb);
    EXPECT_EQ(thumbs_photo(10, "error"), std::nullopt) << c.what;
    EXPECT_EQ(thumbs_photo(10, "state"), "new") << c.what;
    EXPECT_EQ(st().stats.prepare_failures, 0u) << c.what;
    EXPECT_EQ(st().renders.at_once(8), at_once) << c.what;
    if (c.sentence) {
      EXPECT_EQ(noted(c.sentence), 0u) << c.what << "\n" << all_notes();
    }
    EXPECT_TRUE(planned_has(Action::Connect)) << c.what;
    EXPECT_FALSE(planned_has(Action::Thumb)) << c.what;
    indexer.reset();
  }
}

// Lightroom reopens with catalogue B inside a render call for A's photos; the
// chat then holds the bridge, so Connect cannot look, and A is back before it
// can. B's pictures, and B's word that it lacks two of A's photos, are not
// this catalogue's: A's photos are rendered again from A and described as A's.
TEST_F(ThumbsQueueTest, AnotherCataloguesRendersBeforeConnectLooksAreNeitherSentNorRecorded) {
  const std::string a = "/Pictures/Main.lrcat";
  const std::string b = "/Pictures/Other.lrcat";
  thumbs_open(10, settings::Speed::normal);  // four photos a call: 10, 9, 8, 7 first
  Lightroom lightroom{a, {{a, 10}, {b, 8}}, {{a, thumbs_test_jpeg(7)}, {b, thumbs_test_jpeg(13)}}, b, false};
  const std::string digest_a = thumbs_digest(lightroom.picture[a]);
  thumbs_serve(lightroom);
  wire->after_call = [&](const tandel_testing::FakeWire::Call& call) {
    if (call.method == "photo.thumbnails" && lightroom.open == b) wire->busy = true;  // the chat takes the bridge
  };
  // The index service describes the picture it was sent.
  tandel_testing::FakeIndexServer::State* service = server.state.get();
  service->describe = [service, digest_a](const std::string& key) -> std::optional<Value> {
    for (const auto& item : service->uploads.back().items) {
      if (item.key == key) {
        const char* caption = item.sha256 == digest_a ? "a picture of catalogue A" : "a picture of catalogue B";
        return Value::object({{"caption", caption}});
      }
    }
    return std::nullopt;
  };

  ASSERT_TRUE(thumbs_step_until([&] { return wire->count("photo.thumbnails") == 1; })) << all_notes();
  EXPECT_EQ(lightroom.open, b);
  for (std::int64_t id = 7; id <= 10; ++id) {
    EXPECT_EQ(thumbs_photo(id, "state"), "new") << id;
    EXPECT_EQ(thumbs_photo(id, "error"), std::nullopt) << id;  // not photo_not_found for 9 and 10
  }
  EXPECT_TRUE(st().pending.empty());
  EXPECT_EQ(st().stats.prepare_failures, 0u);
  EXPECT_TRUE(st().reconnect);

  // Connect is kept off for half a minute: nothing rendered, nothing sent.
  const Instant held_until = now() + 30s;
  ASSERT_TRUE(thumbs_step_until([&] { return now() >= held_until; }));
  EXPECT_GT(wire->count("catalog.info"), 0u);
  EXPECT_EQ(wire->count("photo.thumbnails"), 1u);
  EXPECT_TRUE(server.state->uploads.empty());

  // A again, on a third connection.
  lightroom.open = a;
  ++wire->handshakes;
  wire->busy = false;
  const auto all_described = [&] {
    for (std::int64_t id = 1; id <= 10; ++id) {
      if (thumbs_photo(id, "state") != "described") return false;
    }
    return true;
  };
  ASSERT_TRUE(thumbs_step_until(all_described)) << all_notes();
  EXPECT_EQ(lightroom.open, a);
  for (const auto& upload : server.state->uploads) {
    for (const auto& item : upload.items) EXPECT_EQ(item.sha256, digest_a) << item.key;
  }
  for (std::int64_t id = 7; id <= 10; ++id) {
    EXPECT_EQ(thumbs_photo(id, "sha256"), digest_a) << id;
    EXPECT_EQ(thumbs_caption(id), "a picture of catalogue A") << id;
    EXPECT_EQ(thumbs_photo(id, "error"), std::nullopt) << id;
  }
  EXPECT_EQ(st().stats.prepare_failures, 0u);
  EXPECT_EQ(st().stats.prepared_count, 10u);
}

// Renders on the connection Connect last read are kept, also when that is not
// the first connection, and also when another caller reconnects right after
// the answer (that reconnection holds the queue until Connect looks again).
TEST_F(ThumbsQueueTest, RendersAnsweredOnTheConnectionConnectReadAreKept) {
  const std::string a = "/Pictures/Main.lrcat";
  thumbs_open(4, settings::Speed::normal);
  Lightroom lightroom{a, {{a, 4}}, {{a, thumbs_test_jpeg(7)}}, std::nullopt, false};
  thumbs_serve(lightroom);
  wire->handshakes = 2;
  st().reconnect = true;
  run(Action::Connect);
  ASSERT_FALSE(st().reconnect);
  st().start_wanted = false;  // the run is started again

  wire->after_call = [this](const tandel_testing::FakeWire::Call& call) {
    if (call.method == "photo.thumbnails") ++wire->handshakes;
  };
  run(Action::Thumb);
  EXPECT_EQ(st().pending.size(), 4u);
  EXPECT_EQ(st().stats.prepared_count, 4u);
  for (std::int64_t id = 1; id <= 4; ++id) EXPECT_EQ(thumbs_photo(id, "state"), "prepared") << id;
  ASSERT_EQ(indexer->step_action().ran, Action::Probe);
  EXPECT_TRUE(st().reconnect);
  EXPECT_FALSE(planned_has(Action::Upload));
}

// The same catalogue reconnecting inside a render costs that render, not the
// photos: they stay New, unfailed, and are rendered again once Connect has
// read the new connection.
TEST_F(ThumbsQueueTest, ARenderOnANewConnectionOfTheSameCatalogueIsMadeAgainAfterConnect) {
  const std::string a = "/Pictures/Main.lrcat";
  thumbs_open(4, settings::Speed::normal);
  Lightroom lightroom{a, {{a, 4}}, {{a, thumbs_test_jpeg(7)}}, a, false};
  thumbs_serve(lightroom);
  ASSERT_TRUE(thumbs_step_until([&] { return st().stats.prepared_count == 4; })) << all_notes();
  EXPECT_EQ(wire->count("photo.thumbnails"), 2u);
  EXPECT_EQ(wire->count("catalog.info"), 1u);
  EXPECT_EQ(st().stats.prepare_failures, 0u);
  const std::string digest = thumbs_digest(lightroom.picture[a]);
  for (std::int64_t id = 1; id <= 4; ++id) {
    EXPECT_EQ(thumbs_photo(id, "state"), "prepared") << id;
    EXPECT_EQ(thumbs_photo(id, "sha256"), digest) << id;
    EXPECT_EQ(thumbs_photo(id, "error"), std::nullopt) << id;
  }
}

// A connection that reconnects inside every render keeps nothing of them and
// does not spin: each render waits for a Connect, which keeps its own pace.
TEST_F(ThumbsQueueTest, AConnectionThatReconnectsInEveryRenderDoesNotSpin) {
  const std::string a = "/Pictures/Main.lrcat";
  thumbs_open(4, settings::Speed::fast);
  Lightroom lightroom{a, {{a, 4}}, {{a, thumbs_test_jpeg(7)}}, std::nullopt, true};
  thumbs_serve(lightroom);
  const Instant until = now() + 60s;
  const auto steps = thumbs_step_until([&] { return now() >= until; });
  ASSERT_TRUE(steps.has_value());
  EXPECT_LT(*steps, 200);
  EXPECT_GE(wire->count("photo.thumbnails"), 2u);
  EXPECT_LE(wire->count("photo.thumbnails"), 13u);  // one for each Connect, 5 s apart
  EXPECT_LE(wire->count("catalog.info"), 13u);
  EXPECT_EQ(st().stats.prepared_count, 0u);
  EXPECT_EQ(st().stats.prepare_failures, 0u);
  for (std::int64_t id = 1; id <= 4; ++id) EXPECT_EQ(thumbs_photo(id, "state"), "new") << id;
}

}  // namespace
}  // namespace tandel_search::indexer::testing
