// The Thumb action: how many photos one render call asks for, the photos it
// skips, how answers and failures are recorded, and the waits between calls.
#include "indexer_fixture.hpp"

#include "tandel_core/image.hpp"
#include "tandel_search/indexer/thumb.hpp"

namespace tandel_search::indexer::testing {
namespace {

std::vector<std::uint8_t> thumbs_test_jpeg() {
  tandel_core::RgbImage image;
  image.width = 96;
  image.height = 64;
  image.pixels = tandel_core::Pixels(96 * 64 * 3, 0);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 7);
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
  Value thumbs_entry(std::int64_t id, std::optional<std::uint64_t> elapsed_ms = std::nullopt) {
    const auto path = dir / fmt::format("render-{}-{}.jpg", id, files_++);
    const auto jpeg = thumbs_test_jpeg();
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

TEST_F(ThumbsQueueTest, AFailedCallCountsAgainstItsPhotoOnlyWhenItAskedForOne) {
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
}

}  // namespace
}  // namespace tandel_search::indexer::testing
