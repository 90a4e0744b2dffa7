// Pinning and reading a photo: the other catalogue, the missing original, the
// white-balance retries and the error texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "bridge/bridge_fixture.hpp"
#include "tandel_core/bridge/once.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_testing/fake_bridge.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

using namespace std::chrono_literals;
using tandel_core::bridge::BridgeError;
using tandel_core::editor::Editor;
using tandel_core::editor::EditorError;
using tandel_testing::FakeBridge;
using tandel_testing::FakeClock;
using Value = tandel_base::json::Value;

// Tests Editor without the shared editor fixture, because here the pinning itself, and failures
// during it, are under test. A Pinned holds what one editor works with: a folder, the fake bridge
// and a view of the clock. Tests set lr's answers, call model() or read(), and check the error
// kind, the calls made and the waits. The editor goes on using lr after pin() returns, so the
// Pinned must be declared first and outlive it. `clock` points into the editor, which owns it, and
// is valid only while that editor lives.
struct Pinned {
  tandel_testing::TempDir dir;
  FakeBridge lr;
  FakeClock* clock = nullptr;

  Editor pin() {
    auto c = std::make_unique<FakeClock>();
    // Taken before the move, after which `c` is empty and the clock belongs to the editor.
    clock = c.get();
    auto e = Editor::pin_current(lr, dir.path(), std::move(c));
    EXPECT_TRUE(e) << (e ? "" : e.error().display());
    return std::move(*e);
  }
};

// Also used to fail calls other than develop.get: the code decides what the error becomes, and
// this text does not reach the user.
BridgeError mismatch() { return BridgeError::make("PHOTO_MISMATCH", "develop.get: photo 42 is not in this catalog"); }

TEST(EditorPin, OtherCatalogIsStickyAndWordedAsItsOwnSentence) {
  Pinned p;
  p.lr.fail("photo", mismatch());
  auto refused = Editor::pin_current(p.lr, p.dir.path(), std::make_unique<FakeClock>());
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().is<EditorError::OtherCatalog>());
  EXPECT_EQ(refused.error().display(),
            "Lightroom has another catalog open, so this chat\u2019s photo isn\u2019t there. Select a photo to go on.");

  // The failure queued above is used up, so this pin succeeds and the next one has to be found by
  // model().
  Editor editor = p.pin();
  p.lr.fail("develop.get", mismatch());
  EXPECT_TRUE(editor.model().error().is<EditorError::OtherCatalog>());
  // From here the count must stand still: the editor remembers the mismatch and answers model()
  // and read() without asking Lightroom.
  const auto calls = p.lr.calls.size();
  EXPECT_TRUE(editor.model().error().is<EditorError::OtherCatalog>());
  EXPECT_TRUE(editor.read().error().is<EditorError::OtherCatalog>());
  EXPECT_EQ(p.lr.calls.size(), calls) << "no call after the photo was found missing";
}

TEST(EditorPin, ReadRefusesAnOfflineOriginalUnlessThereIsASmartPreview) {
  Pinned p;
  Editor editor = p.pin();
  p.lr.info.original_available = false;
  auto missing = editor.read();
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().is<EditorError::OriginalMissing>());

  // The original is still offline; the smart preview alone makes the difference. The same editor
  // reads on, so the refusal before was not remembered.
  p.lr.info.smart_preview = true;
  auto read = editor.read();
  ASSERT_TRUE(read) << read.error().display();
  EXPECT_FALSE(read->second.empty());
}

// A different uuid gives the same error as PHOTO_MISMATCH, but it is not remembered:
// other_catalog() stays false, and a later read may succeed.
TEST(EditorPin, ReadWithAnotherUuidIsTheOtherCatalogWithoutMarkingIt) {
  Pinned p;
  Editor editor = p.pin();
  p.lr.info.uuid = "CCCC";
  EXPECT_TRUE(editor.read().error().is<EditorError::OtherCatalog>());
  EXPECT_FALSE(editor.other_catalog());
}

// Works on a copy, so p.lr.settings stays complete and can still answer once the queued dumps are
// used up.
Value without_colour(Value dump) {
  for (auto key : {"Temperature", "Tint", "WhiteBalance"}) dump.erase(key);
  return dump;
}

TEST(EditorPin, WhiteBalanceRetriesWaitAsLightroomNeeds) {
  // A bare dump on a photo never seen with colour keys: one retry after 1 s.
  {
    Pinned p;
    Editor editor = p.pin();
    Value bare = without_colour(p.lr.settings);
    // One dump for the first read and one for the single retry. The settings are still accepted
    // without their colour keys.
    p.lr.gets = {bare, bare};
    auto m = editor.model();
    ASSERT_TRUE(m) << m.error().display();
    EXPECT_EQ(p.clock->sleeps, (std::vector<std::chrono::milliseconds>{1000ms}));
  }
  // A partial dump: retries after 1 s and 3 s; then given up until a complete dump.
  {
    Pinned p;
    Editor editor = p.pin();
    Value partial = without_colour(p.lr.settings);
    // One colour key without the others makes the dump partial and not bare, which earns a second,
    // longer retry.
    partial["Tint"] = 3;
    // The first model() uses three of the four, its read and two retries. The second uses the last
    // one and does not wait, since the editor has given up. The third finds the queue empty and
    // gets the complete settings.
    p.lr.gets = {partial, partial, partial, partial};
    ASSERT_TRUE(editor.model());
    EXPECT_EQ(p.clock->sleeps, (std::vector<std::chrono::milliseconds>{1000ms, 3000ms}));
    ASSERT_TRUE(editor.model());
    EXPECT_EQ(p.clock->sleeps.size(), 2u) << "no retries once given up";
    ASSERT_TRUE(editor.model());  // complete: the retries come back
    // One partial dump, then complete settings again: a single retry of 1 s is enough, which
    // brings the waits from two to three.
    p.lr.gets = {partial};
    ASSERT_TRUE(editor.model());
    EXPECT_EQ(p.clock->sleeps.size(), 3u);
  }
  // A complete answer on the first retry stops at once and is the one used.
  {
    Pinned p;
    Editor editor = p.pin();
    Value partial = without_colour(p.lr.settings);
    partial["Tint"] = 3;
    p.lr.gets = {partial};
    auto m = editor.model();
    ASSERT_TRUE(m);
    EXPECT_EQ(p.clock->sleeps, (std::vector<std::chrono::milliseconds>{1000ms}));
    // Temperature is missing from the first dump, so finding it shows that the retry's answer was
    // used.
    EXPECT_TRUE(m->get("Temperature"));
  }
}

TEST(EditorPin, SettingsWithoutWhiteBalanceAreReportedOncePerProcess) {
  bridge_tests::ReportSink sink;
  const auto earlier = sink.of_kind("partial_settings").size();
  // Each round has a bridge, folder and editor of its own, so the limit of one report cannot be
  // kept in the editor.
  for (int chat = 0; chat < 2; ++chat) {
    Pinned p;
    Editor editor = p.pin();
    Value partial = without_colour(p.lr.settings);
    partial["Tint"] = 3;
    // One read and two retries, which is the "3 reads" in the report's text.
    p.lr.gets = {partial, partial, partial};
    ASSERT_TRUE(editor.model());
  }
  auto reports = sink.of_kind("partial_settings");
  ASSERT_EQ(reports.size(), earlier + 1);
  EXPECT_NE(reports.back().message.find("; 3 reads, partial"), std::string::npos) << reports.back().message;
}

// Once a call finds no plug-in (no port file, or ports nothing listens on),
// the step ends with that failure: each further call of it would wait out a
// handshake of its own and fail the same way.
TEST(EditorPin, WithoutThePlugInAStepEndsAtTheFirstFailedCall) {
  const BridgeError no_bridge = BridgeError::make("NO_BRIDGE", "no port file at bridge.json");
  const BridgeError no_answer = BridgeError::make("NO_ANSWER", "cannot connect to the bridge's command socket");
  // Every later call fails as well, as the live bridge's would.
  auto gone = [](FakeBridge& lr, const BridgeError& e, std::vector<std::string> answering = {}) {
    // Methods in `answering` keep working; each of the others gets four failures. That is more
    // than a correct step uses, and the number left over tells how many calls failed.
    for (const char* m : {"photo.current", "photo", "photo.metadata", "develop.get", "develop.get.aiStatus", "features",
                          "develop.apply", "preview", "render", "render.cached", "render.exact"})
      if (std::find(answering.begin(), answering.end(), m) == answering.end())
        for (int i = 0; i < 4; ++i) lr.fail(m, e);
  };
  struct Case {
    std::string_view step;
    std::function<std::optional<EditorError>(Pinned&)> run;
    std::vector<std::string> calls;
  };
  // A step that succeeds gives nullopt, so the check in the loop fails for it.
  auto error_of = [](auto r) -> std::optional<EditorError> {
    if (r) return std::nullopt;
    return std::move(r.error());
  };
  // The turn's read of a pinned photo, the plug-in gone once `answering` have answered.
  auto read_gone = [&](const BridgeError& e, std::vector<std::string> answering = {}) {
    // `e` and `answering` are copied because the returned function runs after this call has ended.
    // The helpers taken by reference are locals of the test and still exist then.
    return [&, e, answering](Pinned& p) {
      Editor editor = p.pin();
      // Drops the calls made by pinning, so that the list holds the read's own.
      p.lr.calls.clear();
      gone(p.lr, e, answering);
      return error_of(editor.read());
    };
  };
  const Case cases[] = {
      {"the turn's read", read_gone(no_bridge), {"photo"}},
      {"the read, gone after the photo's record", read_gone(no_answer, {"photo"}), {"photo", "photo.metadata"}},
      {"the read, gone before the features are asked", read_gone(no_bridge, {"photo", "photo.metadata"}),
       {"photo", "photo.metadata"}},
      {"settings read again for their white balance",
       [&](Pinned& p) {
         Editor editor = p.pin();
         p.lr.calls.clear();
         // A single bare dump makes the editor wait and read once more. The failures are queued
         // during that wait, so the second develop.get hits them, and its error is returned even
         // though the first dump was at hand.
         p.lr.gets = {without_colour(p.lr.settings)};
         // Lightroom quits while the editor waits to read again.
         p.clock->on_sleep = [&] { gone(p.lr, no_answer); };
         auto m = editor.model();
         EXPECT_EQ(p.clock->sleeps.size(), 1u);
         EXPECT_EQ(p.lr.errors["features"].size(), 4u) << "no features asked for once the plug-in is gone";
         return error_of(std::move(m));
       },
       {"develop.get", "develop.get"}},
      {"opening the selected photo",
       [&](Pinned& p) {
         gone(p.lr, no_bridge);
         return error_of(Editor::pin_current(p.lr, p.dir.path(), std::make_unique<FakeClock>()));
       },
       {"photo.current"}},
      {"opening, gone after the selection",
       [&](Pinned& p) {
         // The selection still answers; the record of the selected photo is the first call to
         // fail.
         gone(p.lr, no_answer, {"photo.current"});
         return error_of(Editor::pin_current(p.lr, p.dir.path(), std::make_unique<FakeClock>()));
       },
       {"photo.current", "photo"}},
      {"opening the chat's photo",
       [&](Pinned& p) {
         gone(p.lr, no_bridge);
         // With the reference already known, the selection is not asked for and the first call is
         // "photo".
         return error_of(Editor::pin(p.lr, p.lr.info.photo_ref(), p.dir.path(), std::make_unique<FakeClock>()));
       },
       {"photo"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    Pinned p;
    // Set before the step runs, because the editor is pinned inside it.
    p.lr.feature_set.names = {"develop.get.aiStatus", "params.ziv16"};
    auto error = c.run(p);
    ASSERT_TRUE(error);
    // Null when the error is of another kind, so the test has to stop before using it.
    const auto* b = error->as<EditorError::Bridge>();
    ASSERT_NE(b, nullptr) << error->display();
    EXPECT_TRUE(b->error.no_plugin()) << error->display();
    EXPECT_EQ(p.lr.calls, c.calls);
    // Each query that found no plug-in waited out a handshake, the features
    // query too (the calls above leave it out): one in all.
    std::size_t failed = 0;
    // Works because each method listed started with exactly four failures: three left means one
    // was used. A total of 1 shows that the step stopped at its first failed call.
    for (const auto& [method, left] : p.lr.errors) failed += 4 - left.size();
    EXPECT_EQ(failed, 1u);
  }
}

TEST(EditorPin, HistoryPrefixes) {
  struct Case {
    std::string_view in, out;
  };
  // A prefix is taken off only as a whole: the app's name with a colon, or the exact text of a
  // plain edit. A longer word that merely starts the same way is left alone.
  for (auto [in, out] : {Case{"Parvel edit", "edit"}, Case{"Parvel: Warmer", "Warmer"},
                         Case{"ZiV Tandel: Warmer", "Warmer"}, Case{"Parvelous: x", "Parvelous: x"},
                         Case{"Parvel editing", "Parvel editing"}}) {
    EXPECT_EQ(tandel_core::editor::strip_history_prefix(in), out) << in;
  }
}

TEST(EditorPin, ErrorConversionsAndTexts) {
  using tandel_core::editor::from_bridge;
  EXPECT_TRUE(from_bridge(mismatch()).is<EditorError::OtherCatalog>());
  EXPECT_TRUE(from_bridge(BridgeError::make("SOURCE_MISSING", "x")).is<EditorError::OriginalMissing>());
  EXPECT_EQ(from_bridge(BridgeError::make("INTERNAL", "boom")).display(), "bridge: INTERNAL: boom");
  // Without a code the text has no gap or empty part, just the message.
  EXPECT_EQ(from_bridge(BridgeError::make(std::nullopt, "gone")).display(), "bridge: gone");
  EXPECT_EQ(EditorError(EditorError::Changed{{"Exposure2012", "Contrast2012"}}).display(),
            "the photo was changed since Parvel's last step (Exposure2012, Contrast2012); undoing would discard that");
  // The line breaks around it show that the problem stands as one item on a line of its own.
  EXPECT_NE(tandel_core::editor::crop_problem("too small").display().find("\n- crop: too small\n"), std::string::npos);
  using R = tandel_core::strength::Refusal;
  EXPECT_EQ(EditorError(R{R::NoStrength{"it was a crop"}}).display(),
            "Parvel's latest edit on this photo has no strength to change: it was a crop");
  EXPECT_EQ(EditorError(R{R::OutOfRange{2.5}}).display(), "250 % is outside 0 to 200 %");
  // The share is shown as a whole percentage with halves rounded away from zero: -0.125 is -12.5
  // %, shown as -13 %.
  EXPECT_EQ(EditorError(R{R::OutOfRange{-0.125}}).display(), "-13 % is outside 0 to 200 %");
  EXPECT_EQ(EditorError(R{R::NoChange{}}).display(), "that strength changes nothing on the photo");
}

TEST(EditorPin, DiskTroubleKeepsTheFirstFinding) {
  Pinned p;
  Editor editor = p.pin();
  EXPECT_FALSE(editor.disk_trouble("turn"));
  // A check that found nothing still counts as made, but does not prevent a later one: the low
  // disk set next is found through model().
  EXPECT_TRUE(editor.disk_checked);
  p.lr.low = tandel_core::disk::LowDisk{"Macintosh HD", 5'000'000};
  p.lr.trouble = true;  // a preview file could not be handed over
  (void)editor.model();
  ASSERT_TRUE(editor.low_disk);
  EXPECT_EQ(editor.low_disk->drive, "Macintosh HD");
  // The drive stays the first one, so a later finding does not replace what was already recorded.
  p.lr.low = tandel_core::disk::LowDisk{"Other", 1};
  (void)editor.disk_trouble("turn");
  EXPECT_EQ(editor.low_disk->drive, "Macintosh HD");
}

}  // namespace
