// The window's side of self-updating on a fake updater: hints, reading the
// status, the block rule and its backoff, counting failed hand-offs, the
// hand-off itself, the refused-version window and a channel switched off.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "parvel_ui/updater.hpp"
#include "parvel_ui/updater/auto_update.hpp"
#include "parvel_ui/updates.hpp"
#include "tandel_api_client/client.hpp"
#include "tandel_testing/env_guard.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace up = parvel_ui::updater;
using tandel_update::channel::ChannelRead;
using tandel_update::status::Outcome;
using tandel_update::status::Status;
using up::Instant;
using up::Moment;
using up::PendingKind;
using up::Version;
using namespace std::chrono_literals;

// The fake updater's state, kept by the test while the AutoUpdate owns the host.
struct FakeUpdaterState {
  // What the next read_status() returns. A change made after the AutoUpdate exists stays unseen
  // until read() or a due frame() fetches it again.
  Status status;
  ChannelRead channel;
  int triggers = 0;
  // The attempt is still counted in triggers, so a test can tell a failed ask from one that was
  // never made.
  bool trigger_fails = false;
  std::vector<std::pair<std::uint32_t, bool>> hand_offs;
  int status_reads = 0;
};

// Shares the state with the test, so setting FakeUpdaterState::channel later acts like a switch
// flipped by someone else. write() goes through ChannelRead::from_text, and remove() restores the
// default value.
class MemoryChannelStore final : public up::ChannelStore {
 public:
  explicit MemoryChannelStore(std::shared_ptr<FakeUpdaterState> s) : state_(std::move(s)) {}
  ChannelRead read() const override { return state_->channel; }
  std::expected<void, tandel_base::IoError> write(std::string_view channel) override {
    state_->channel = ChannelRead::from_text(channel);
    return {};
  }
  std::expected<void, tandel_base::IoError> remove() override {
    state_->channel = {};
    return {};
  }

 private:
  std::shared_ptr<FakeUpdaterState> state_;
};

class FakeHost final : public up::Host {
 public:
  // Members are initialised in declaration order: state_ copies the pointer first, then store_
  // takes it by move. With store_ declared first, state_ would copy an emptied pointer and
  // read_status() would dereference null.
  explicit FakeHost(std::shared_ptr<FakeUpdaterState> s) : state_(s), store_(std::move(s)) {}
  Status read_status() override {
    ++state_->status_reads;
    return state_->status;
  }
  std::expected<void, tandel_base::IoError> trigger() override {
    // Counted before the failure is returned, because tests check the number of asks even when the
    // ask fails.
    ++state_->triggers;
    if (state_->trigger_fails) return std::unexpected(tandel_base::IoError::make(tandel_base::IoKind::not_found, "gone"));
    return {};
  }
  // Records the call and succeeds, so a hand_off() that fails in these tests failed before or
  // outside the host.
  std::expected<void, tandel_base::IoError> hand_off(std::uint32_t pid, bool front) override {
    state_->hand_offs.emplace_back(pid, front);
    return {};
  }
  up::ChannelStore& channel_store() override { return store_; }

 private:
  std::shared_ptr<FakeUpdaterState> state_;
  MemoryChannelStore store_;
};

// Two clocks are passed side by side. kUnix is the wall clock in seconds, used for staged times,
// hand-off records and ages; kT0 is the monotonic clock, used for polling, hint spacing and the
// refused window. A test has to move both by hand.
constexpr std::uint64_t kUnix = 1'800'000'000;
const Instant kT0 = Instant{} + 48h;
// Staged and hinted versions are judged against this one: 1.12.0 is an upgrade, 1.11.3 a repair,
// and 1.11.2 is too old to be a hint worth asking about.
const Version kOwn{1, 11, 3};
const Version kNext{1, 12, 0};

// Values that the first read must see go into updater before make(), which reads the status once.
// Later changes need a read() or frame() to take effect.
struct AutoFixture {
  tandel_testing::TempDir dir;
  std::shared_ptr<FakeUpdaterState> updater = std::make_shared<FakeUpdaterState>();

  AutoFixture() {
    // An updater that checked just now and works.
    updater->status.last_check = kUnix;
    // Both fields matter: without last_check the updater counts as never having checked, and
    // updating_itself() would be false in every case.
    updater->status.last_result = Outcome::up_to_date;
  }
  // The AutoUpdate owns the FakeHost, but the host shares updater with the fixture, so the test
  // can still steer it. An empty support means there is no folder to keep update.json in.
  up::AutoUpdate make(std::optional<std::filesystem::path> support) {
    return up::AutoUpdate::make(std::make_unique<FakeHost>(updater), kOwn, std::move(support), kT0, kUnix);
  }
  up::AutoUpdate make() { return make(dir.path()); }
  // A support folder whose update.json cannot be replaced.
  std::filesystem::path unwritable() const {
    auto support = dir / "locked";
    // Makes update.json a folder with something in it, so a file can neither be written there nor
    // renamed over it. Unlike permission bits, this also holds when the tests run as root.
    std::filesystem::create_directories(support / "update.json" / "x");
    return support;
  }
};

// One AutoUpdate runs through all steps, and the trigger counts add up. No hint, the own version
// and an older one ask nothing. kNext asks at 0 s, is held back at 599 s, and asks again at 600 s
// even though 1.12.1 asked one second before. The next ask is due at 1200 s, so 1199 s is still
// too early.
TEST(AutoUpdateHints, AsksOncePerVersionPerTenMinutes) {
  AutoFixture f;
  auto au = f.make();
  struct Step {
    std::optional<Version> hint;
    std::chrono::seconds at;
    int triggers_after;
  };
  const Step steps[] = {
      {std::nullopt, 0s, 0},        {kOwn, 0s, 0},        {Version{1, 11, 2}, 0s, 0}, {kNext, 0s, 1},
      {kNext, 599s, 1},             {Version{1, 12, 1}, 599s, 2}, {kNext, 600s, 3}, {kNext, 1199s, 3},
      {kNext, 1200s, 4},
  };
  for (const auto& s : steps) {
    au.hint(s.hint, kT0 + s.at);
    EXPECT_EQ(f.updater->triggers, s.triggers_after) << "at " << s.at.count();
  }
  // An asked check polls every 5 s for the next 3 minutes.
  EXPECT_EQ(au.check_until(), kT0 + 1200s + 180s);
  // An upper bound, since a read that was already due earlier may stay on the schedule; hint()
  // itself does no reading.
  EXPECT_LE(au.next_read(), kT0 + 1200s + 5s);
}

// With the channel off, refused() is dropped as a whole: it asks nothing and leaves no
// refused_at(), so no five-minute window starts. A system that is too old also stops hints, since
// another check could not install the new version there.
TEST(AutoUpdateHints, SkippedWhenOffOrSystemTooOld) {
  AutoFixture f;
  f.updater->channel = ChannelRead{ChannelRead::Off, {}};
  auto off = f.make();
  off.hint(kNext, kT0);
  off.refused(kT0);
  EXPECT_EQ(f.updater->triggers, 0);
  EXPECT_FALSE(off.refused_at().has_value());

  AutoFixture g;
  g.updater->status.last_result = Outcome::os_too_old;
  auto old = g.make();
  old.hint(kNext, kT0);
  EXPECT_EQ(g.updater->triggers, 0);
}

TEST(AutoUpdateHints, HintSourceAndReadsEachFrame) {
  AutoFixture f;
  // Shared with the hint source, so the test can make a version appear after the source has been
  // handed over.
  auto newest = std::make_shared<std::optional<Version>>();
  auto au = f.make().with_hint_source([newest] { return *newest; });
  EXPECT_EQ(f.updater->status_reads, 1);  // once when made
  au.frame(kT0 + 29s, kUnix + 29);
  EXPECT_EQ(f.updater->status_reads, 1);
  // Thirty seconds after the read in make() the next one is due; at 29 s the frame left the status
  // alone.
  au.frame(kT0 + 30s, kUnix + 30);
  EXPECT_EQ(f.updater->status_reads, 2);
  *newest = kNext;
  // frame() asks the hint source even when no read is due. The ask at 31 s moves the next read to
  // 36 s and opens a polling window that lasts until 211 s.
  au.frame(kT0 + 31s, kUnix + 31);
  EXPECT_EQ(f.updater->triggers, 1);
  au.frame(kT0 + 36s, kUnix + 36);  // the check makes reads 5 s apart
  EXPECT_EQ(f.updater->status_reads, 3);
  EXPECT_EQ(au.next_read(), kT0 + 41s);
  // 300 s lies past 211 s, so this read still happens but schedules the next one 30 s later, at
  // 330 s.
  au.frame(kT0 + 300s, kUnix + 300);  // past the 180 s window: 30 s again
  EXPECT_EQ(au.next_read(), kT0 + 330s);
}

// The first field of Latest is the version for this platform and the second the one for another. A
// null record still gives a callable source, which answers with no version, so callers need no
// check of their own.
TEST(AutoUpdateHints, FromTheServersLatestRecord) {
  auto latest = std::make_shared<tandel_api_client::LatestSeen>();
  auto source = up::latest_hint_source(latest);
  EXPECT_EQ(source(), std::nullopt);
  latest->set(tandel_api_client::Latest{std::nullopt, Version{9, 0, 0}});
  EXPECT_EQ(source(), std::nullopt);  // another platform's version is no hint
  latest->set(tandel_api_client::Latest{kNext, std::nullopt});
  EXPECT_EQ(source(), kNext);
  EXPECT_EQ(up::latest_hint_source(nullptr)(), std::nullopt);
}

// The error from the trigger does not cancel the polling: asked at 10 s, the window runs to 190 s
// with the first read at 15 s, just as after a successful ask.
TEST(AutoUpdateCheck, AFailedAskStillPolls) {
  AutoFixture f;
  f.updater->trigger_fails = true;
  auto au = f.make();
  au.start_check(kT0 + 10s, "the window started");
  EXPECT_EQ(f.updater->triggers, 1);
  EXPECT_EQ(au.check_until(), kT0 + 190s);
  EXPECT_EQ(au.next_read(), kT0 + 15s);
}

// The since time feeds the one-day wait in idle_due(), so it must not move while the same version
// stays staged. A later check of that version would otherwise keep pushing the wait ahead.
TEST(AutoUpdateStaged, TracksSinceWhenFirstSeen) {
  AutoFixture f;
  f.updater->status.staged_version = kNext;
  f.updater->status.last_check = kUnix - 50;
  auto au = f.make();
  ASSERT_TRUE(au.staged().has_value());
  EXPECT_EQ(au.staged()->since, kUnix - 50);  // from the updater's check
  f.updater->status.last_check = kUnix + 100;
  au.read(kT0 + 200s, kUnix + 200);
  EXPECT_EQ(au.staged()->since, kUnix - 50);  // same version: unchanged
  f.updater->status.staged_version = Version{1, 12, 1};
  // Without a check time to take since from, the Unix time passed to read() is used, here kUnix +
  // 300.
  f.updater->status.last_check.reset();
  au.read(kT0 + 300s, kUnix + 300);
  EXPECT_EQ(au.staged(), (up::Staged{Version{1, 12, 1}, kUnix + 300}));
  f.updater->status.staged_version.reset();
  au.read(kT0 + 400s, kUnix + 400);
  EXPECT_FALSE(au.staged().has_value());
}

// The wait runs from handoff_at and is an hour for 0 or 1 failures, six hours for 2 and a day from
// 3 on. With 2 failures the version is blocked at kUnix + 21599 and free at kUnix + 21600. The
// cases 40 and UINT32_MAX hold the wait at a day, however large the stored count is.
TEST(AutoUpdateBlock, BackoffByFailuresCounted) {
  struct BackoffCase {
    std::uint32_t failures;
    std::uint64_t wait;
    bool counted = true;
  };
  // An attempt whose outcome the updater has not reported yet (not counted)
  // blocks as long as a counted one: the wait runs from the attempt either way.
  const BackoffCase cases[] = {
      {0, 3600},         {1, 3600},        {2, 21600},        {3, 86400},       {40, 86400},
      {UINT32_MAX, 86400}, {0, 3600, false}, {1, 3600, false}, {2, 21600, false}, {3, 86400, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.failures << (c.counted ? " counted" : " not counted"));
    AutoFixture f;
    parvel_ui::updates::UpdateFile file;
    file.handoff_version = "1.12.0";
    file.handoff_at = kUnix;
    file.handoff_failures = c.failures;
    file.handoff_counted = c.counted;
    // Must come before make(), which takes the record from the file.
    ASSERT_TRUE(file.save(f.dir.path()).has_value());
    f.updater->status.staged_version = kNext;
    auto au = f.make();
    ASSERT_TRUE(au.handoff().has_value());
    EXPECT_TRUE(au.blocked(kNext, kUnix));
    EXPECT_TRUE(au.blocked(kNext, kUnix + c.wait - 1));
    // A blocked version is still staged but not offered: pending() applies the same limit as
    // blocked(), to the second.
    EXPECT_FALSE(au.pending(kUnix + c.wait - 1).has_value());
    EXPECT_FALSE(au.blocked(kNext, kUnix + c.wait));
    EXPECT_EQ(au.pending(kUnix + c.wait), (std::pair{kNext, PendingKind::Upgrade}));
    EXPECT_FALSE(au.blocked(Version{1, 12, 1}, kUnix + 1));  // another version goes at once
    EXPECT_FALSE(au.blocked(kNext, kUnix - 1));              // a record in the future never blocks
  }
}

TEST(AutoUpdateRecord, TakenOnlyWhole) {
  struct RecordFileCase {
    const char* text;
    std::optional<up::HandOffRecord> want;
  };
  const RecordFileCase cases[] = {
      {R"({"handoff_version":"1.12.0","handoff_at":5})", up::HandOffRecord{kNext, 5, 0, false}},
      {R"({"handoff_version":"1.12.0","handoff_at":5,"handoff_failures":2,"handoff_counted":true})",
       up::HandOffRecord{kNext, 5, 2, true}},
      {R"({"handoff_version":"1.12","handoff_at":5})", std::nullopt},
      {R"({"handoff_version":"1.12.0"})", std::nullopt},
      {R"({"handoff_at":5})", std::nullopt},
      {R"({"handoff_version":"1.12.0","handoff_at":"5"})", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    AutoFixture f;
    // Written as raw text, because UpdateFile::save could not produce the broken forms.
    tandel_testing::write_file(f.dir / "update.json", c.text);
    EXPECT_EQ(f.make().handoff(), c.want);
  }
}

// Parts are compared as numbers from the left. 1.10.9 is a rollback from 1.11.3 because 10 is
// below 11, whatever the last part says, and 0.99.99 is one because of its first part. The own
// version staged again is a repair.
TEST(AutoUpdateBlock, KindOfTheStagedVersion) {
  const std::pair<Version, PendingKind> cases[] = {
      {Version{1, 11, 4}, PendingKind::Upgrade},
      {Version{2, 0, 0}, PendingKind::Upgrade},
      {Version{1, 11, 3}, PendingKind::Repair},
      {Version{1, 10, 9}, PendingKind::Rollback},
      {Version{0, 99, 99}, PendingKind::Rollback},
  };
  for (const auto& [staged, kind] : cases) {
    AutoFixture f;
    f.updater->status.staged_version = staged;
    auto au = f.make();
    EXPECT_EQ(au.pending(kUnix), (std::pair{staged, kind})) << staged.to_string();
  }
}

TEST(AutoUpdateFailures, CountedOnceAndOnlyAfterTheAttempt) {
  AutoFixture f;
  f.updater->status.staged_version = kNext;
  auto au = f.make();
  ASSERT_TRUE(au.hand_off(kNext, PendingKind::Upgrade, Moment::Selection, 421, false, kUnix + 1000).has_value());
  EXPECT_EQ(au.handoff(), (up::HandOffRecord{kNext, kUnix + 1000, 0, false}));

  // A failure the updater reported before the attempt is not this attempt's.
  f.updater->status.last_result = Outcome::failed;
  // One second before the attempt at kUnix + 1000, so this report belongs to something earlier and
  // leaves the record as it was.
  f.updater->status.last_check = kUnix + 999;
  au.read(kT0 + 10s, kUnix + 1010);
  EXPECT_EQ(au.handoff()->failures, 0u);
  EXPECT_FALSE(au.handoff()->counted);

  // A report from the same second as the attempt counts, since both times are whole seconds and a
  // quick failure can share one.
  f.updater->status.last_check = kUnix + 1000;
  au.read(kT0 + 20s, kUnix + 1020);
  // The second read sees the same report again; the counted mark keeps it from raising the count
  // to 2.
  au.read(kT0 + 30s, kUnix + 1030);
  EXPECT_EQ(au.handoff(), (up::HandOffRecord{kNext, kUnix + 1000, 1, true}));
  auto file = parvel_ui::updates::UpdateFile::load(f.dir.path());
  EXPECT_EQ(file.handoff_failures, 1u);
  EXPECT_EQ(file.handoff_counted, true);
  EXPECT_EQ(file.handoff_version, "1.12.0");

  // A later attempt of the same version keeps the count; a new version starts again.
  ASSERT_TRUE(au.hand_off(kNext, PendingKind::Upgrade, Moment::Idle, 421, false, kUnix + 5000).has_value());
  // The count stays at 1 while counted goes back to false, which is what lets the report of this
  // second attempt be counted as well.
  EXPECT_EQ(au.handoff(), (up::HandOffRecord{kNext, kUnix + 5000, 1, false}));
  f.updater->status.last_check = kUnix + 5001;
  au.read(kT0 + 40s, kUnix + 5002);
  EXPECT_EQ(au.handoff()->failures, 2u);
  ASSERT_TRUE(au.hand_off(Version{1, 12, 1}, PendingKind::Upgrade, Moment::Idle, 421, false, kUnix + 9000).has_value());
  EXPECT_EQ(au.handoff()->failures, 0u);

  // The record is there for the next process.
  auto again = f.make();
  // The status still says failed, but its check at kUnix + 5001 is older than this record's kUnix
  // + 9000, so the read in make() does not count it against 1.12.1.
  EXPECT_EQ(again.handoff(), (up::HandOffRecord{Version{1, 12, 1}, kUnix + 9000, 0, false}));
}

// The pid and the front flag must reach the host unchanged, and update.json must hold the
// attempt's time once the call returns.
TEST(AutoUpdateHandOff, StartsTheUpdaterWithTheRecordKept) {
  AutoFixture f;
  auto au = f.make();
  ASSERT_TRUE(au.hand_off(Version{1, 11, 3}, PendingKind::Repair, Moment::Start, 421, true, kUnix).has_value());
  ASSERT_EQ(f.updater->hand_offs.size(), 1u);
  EXPECT_EQ(f.updater->hand_offs[0], (std::pair<std::uint32_t, bool>{421, true}));
  EXPECT_EQ(parvel_ui::updates::UpdateFile::load(f.dir.path()).handoff_at, kUnix);
}

// An attempt missing from update.json would be unknown to the next process, which could then
// repeat it without any wait. Start, Selection and Idle therefore give up when the record cannot
// be saved; MustUpdate goes ahead.
TEST(AutoUpdateHandOff, UnrecordedHandOffOnlyForTheRefusedVersion) {
  struct RecordCase {
    Moment moment;
    bool goes;
  };
  const RecordCase cases[] = {
      {Moment::Start, false}, {Moment::Selection, false}, {Moment::Idle, false}, {Moment::MustUpdate, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(up::name(c.moment));
    AutoFixture f;
    auto au = f.make(f.unwritable());
    auto done = au.hand_off(kNext, PendingKind::Upgrade, c.moment, 7, false, kUnix);
    EXPECT_EQ(done.has_value(), c.goes);
    if (!done) EXPECT_EQ(done.error().text, "the hand-off could not be recorded in update.json");
    // When the record fails, the updater is not started at all, so an error return means that
    // nothing is running.
    EXPECT_EQ(f.updater->hand_offs.size(), c.goes ? 1u : 0u);
  }
  AutoFixture nowhere;
  // Having no support folder is handled like one that cannot be written.
  auto au = nowhere.make(std::nullopt);
  EXPECT_FALSE(au.hand_off(kNext, PendingKind::Upgrade, Moment::Selection, 7, false, kUnix).has_value());
  EXPECT_TRUE(au.hand_off(kNext, PendingKind::Upgrade, Moment::MustUpdate, 7, false, kUnix).has_value());
}

// The first refusal at 10 s fixes the window, which ends at 310 s exclusive. Had the second call
// at 20 s moved it, the last check would still be true; it would also have asked the updater
// twice.
TEST(AutoUpdateRefused, UpdatingItselfForFiveMinutes) {
  AutoFixture f;
  auto au = f.make();
  EXPECT_FALSE(au.updating_itself(kT0, kUnix));
  au.refused(kT0 + 10s);
  au.refused(kT0 + 20s);  // once per process
  EXPECT_EQ(f.updater->triggers, 1);
  EXPECT_EQ(au.refused_at(), kT0 + 10s);
  EXPECT_TRUE(au.updating_itself(kT0 + 10s, kUnix + 10));
  EXPECT_TRUE(au.updating_itself(kT0 + 309s + 999ms, kUnix + 309));
  EXPECT_FALSE(au.updating_itself(kT0 + 310s, kUnix + 310));
}

TEST(AutoUpdateRefused, NotWhenTheUpdaterCannot) {
  struct RefusedCase {
    const char* name;
    // Plain function pointers suffice because the lambdas capture nothing.
    void (*setup)(FakeUpdaterState&);
    bool updating;
  };
  const RefusedCase cases[] = {
      {"working", [](FakeUpdaterState&) {}, true},
      {"low disk", [](FakeUpdaterState& s) { s.status.last_result = Outcome::low_disk; }, false},
      {"system too old", [](FakeUpdaterState& s) { s.status.last_result = Outcome::os_too_old; }, false},
      {"unsigned", [](FakeUpdaterState& s) { s.status.last_result = Outcome::unsigned_; }, false},
      {"other processor", [](FakeUpdaterState& s) { s.status.last_result = Outcome::arch_unsupported; }, false},
      {"a failure is no reason", [](FakeUpdaterState& s) { s.status.last_result = Outcome::failed; }, true},
      {"never checked", [](FakeUpdaterState& s) { s.status.last_check.reset(); }, false},
      {"silent for three days", [](FakeUpdaterState& s) { s.status.last_check = kUnix - 259201; }, false},
      {"failing for three days",
       [](FakeUpdaterState& s) {
         s.status.consecutive_failures = 4;
         // last_check stays at kUnix here, so it is the long run of failures and not silence that
         // makes the answer false.
         s.status.failing_since = kUnix - 259201;
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AutoFixture f;
    auto au = f.make();
    au.refused(kT0);
    c.setup(*f.updater);
    // Needed because updating_itself() judges the status that was last read, not the host's
    // current one.
    au.read(kT0 + 1s, kUnix);
    EXPECT_EQ(au.updating_itself(kT0 + 1s, kUnix), c.updating);
  }
}

// The hand-off records an attempt at kUnix, which blocks kNext for the next hour. The refused
// window is still open and the updater still works, yet with its staged version blocked nothing
// would be installed, so the answer turns false.
TEST(AutoUpdateRefused, BlockedStagedVersionIsNotUpdating) {
  AutoFixture f;
  f.updater->status.staged_version = kNext;
  auto au = f.make();
  au.refused(kT0);
  EXPECT_TRUE(au.updating_itself(kT0, kUnix));
  ASSERT_TRUE(au.hand_off(kNext, PendingKind::Upgrade, Moment::MustUpdate, 1, false, kUnix).has_value());
  EXPECT_FALSE(au.updating_itself(kT0 + 1s, kUnix + 1));
}

// Switching off has to act on an AutoUpdate that is already running, with a version staged and a
// refused window open. One read() is enough to withdraw both.
TEST(AutoUpdateChannel, OffStopsEverything) {
  AutoFixture f;
  f.updater->status.staged_version = kNext;
  auto au = f.make();
  au.refused(kT0);
  ASSERT_TRUE(au.pending(kUnix).has_value());
  ASSERT_TRUE(au.updating_itself(kT0, kUnix));

  f.updater->channel = ChannelRead{ChannelRead::Off, {}};
  au.read(kT0 + 30s, kUnix + 30);
  EXPECT_FALSE(au.pending(kUnix + 30).has_value());
  EXPECT_FALSE(au.updating_itself(kT0 + 30s, kUnix + 30));
  EXPECT_FALSE(au.updater_works(kUnix + 30));
  au.hint(kNext, kT0 + 31s);
  EXPECT_EQ(f.updater->triggers, 1);  // only the refusal's, from before
  EXPECT_EQ(up::install_caption_kind(false, &au, true, kUnix + 30), 4);
}

// The staged time comes from last_check, kUnix. Both limits are inclusive: 86400 s staged and 1800
// s idle together are enough, and either one a second short is not.
TEST(AutoUpdateIdle, NeedsADayStagedAndHalfAnHourIdle) {
  AutoFixture f;
  f.updater->status.staged_version = kNext;
  auto au = f.make();
  EXPECT_FALSE(au.idle_due(kUnix + 86399, 5000));
  EXPECT_FALSE(au.idle_due(kUnix + 86400, 1799));
  EXPECT_TRUE(au.idle_due(kUnix + 86400, 1800));
  // A clock set back to before the staged time is not due, although an unguarded unsigned
  // subtraction would wrap to a huge age.
  EXPECT_FALSE(au.idle_due(kUnix - 10, 5000));
}

// The value is trimmed and compared without regard to case, but it must be the whole word: of,
// offf and no leave updates on, as do empty and blank values.
TEST(AutoUpdateEnv, OffInAnyCaseTurnsItOff) {
  struct EnvCase {
    std::optional<std::string_view> value;
    bool enabled;
  };
  const EnvCase cases[] = {{std::nullopt, true}, {"", true},    {"  ", true},      {"off", false},
                           {" OFF\n", false},    {"Off", false}, {"on", true},     {"of", true},
                           {"offf", true},       {"no", true}};
  for (const auto& c : cases) EXPECT_EQ(up::enabled_by(c.value), c.enabled) << c.value.value_or("(none)");
  EXPECT_FALSE(up::enabled_by(std::nullopt, false));

  // Must be set before start(), which reads the variable and returns nothing when it says off.
  tandel_testing::EnvGuard env("ZIV_TANDEL_UPDATE_CHECK", " oFF ");
  EXPECT_FALSE(up::AutoUpdate::start(std::nullopt, kT0, kUnix).has_value());
}

// Several reasons can hold at once and the first in order wins: the first call also has no
// AutoUpdate, yet gives 1 and not 2.
TEST(AutoUpdateCaptions, InstallKindInOrder) {
  AutoFixture f;
  auto au = f.make();
  EXPECT_EQ(up::install_caption_kind(true, nullptr, true, kUnix), 1);
  EXPECT_EQ(up::install_caption_kind(false, nullptr, true, kUnix), 2);
  EXPECT_EQ(up::install_caption_kind(false, &au, false, kUnix), 3);
  EXPECT_EQ(up::install_caption_kind(false, &au, true, kUnix), 7);
  EXPECT_EQ(up::install_caption_kind(false, &au, true, kUnix + 259201), 5);
  EXPECT_TRUE(au.updater_works(kUnix));
  EXPECT_FALSE(au.updater_works(kUnix + 259201));
  f.updater->status.last_result = Outcome::os_too_old;
  au.read(kT0 + 30s, kUnix);
  // The same late time gave 5 above. The too-old system now wins over the silence, and
  // updater_works() stays true, since that outcome explains why no newer check came.
  EXPECT_EQ(up::install_caption_kind(false, &au, true, kUnix + 259201), 6);
  EXPECT_TRUE(au.updater_works(kUnix + 259201));

  using up::SelfUpdate;
  EXPECT_EQ(SelfUpdate::install_caption_id(3), "updater-install-check-off");
  EXPECT_EQ(SelfUpdate::install_caption_id(7), "updater-install-silent");
  // Kinds 0 and 1 have ids of their own here even with both flags true; for kinds 7 and 2 the two
  // flags pick the id.
  EXPECT_EQ(SelfUpdate::check_caption_id(0, true, true), "updater-check-development-on");
  EXPECT_EQ(SelfUpdate::check_caption_id(1, true, true), "updater-env-off");
  EXPECT_EQ(SelfUpdate::check_caption_id(7, false, true), "updater-check-env-on");
  EXPECT_EQ(SelfUpdate::check_caption_id(7, true, false), "updater-check-on");
  EXPECT_EQ(SelfUpdate::check_caption_id(2, false, false), "updater-check-off");
  EXPECT_EQ(SelfUpdate::check_caption(2, false, false), "Parvel won’t look for new versions.");
}

}  // namespace
