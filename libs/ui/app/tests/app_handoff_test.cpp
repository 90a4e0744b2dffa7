// Handing the window over to the updater: the four moments, the back-off of a
// version that was tried, what a successful hand-off leaves for the relaunched
// window, and a failed one giving the window back as it was.
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/quit_exit.hpp"
#include "app_core_fixture.hpp"
#include "parvel_ui/instance.hpp"
#include "parvel_ui/updates.hpp"

namespace {

using namespace app_core_fixture;
namespace updater = parvel_ui::updater;
using tandel_update::version::Version;

// The "quit" thread must never end the test process.
std::atomic<int> handoff_exits{0};
void handoff_record_exit(int) { ++handoff_exits; }
// Registered during static initialisation, so the replacement is in place before a test body runs.
// The bool exists only to give the call a place at namespace scope; the comma operator discards
// the call's own result.
const bool handoff_exit_recorded = (app::set_quit_exit(&handoff_record_exit), true);

// Answers with whatever the test put in `value`. Writing and removing report success but leave
// `value` alone, so the channel changes only when a test sets it.
struct HandoffChannel final : updater::ChannelStore {
  tandel_update::channel::ChannelRead value;
  tandel_update::channel::ChannelRead read() const override { return value; }
  std::expected<void, tandel_base::IoError> write(std::string_view) override { return {}; }
  std::expected<void, tandel_base::IoError> remove() override { return {}; }
};

// The updater as the test scripts it: what it staged, and whether it takes the hand-off.
struct HandoffHost final : updater::Host {
  tandel_update::status::Status status;
  HandoffChannel channel;
  bool accepts = true;
  int handed = 0;
  bool front = false;
  int triggers = 0;
  tandel_update::status::Status read_status() override { return status; }
  std::expected<void, tandel_base::IoError> trigger() override {
    ++triggers;
    return {};
  }
  // Counts the call before deciding on it, so a refused hand-off also raises `handed`. A count of
  // 0 therefore means the host was never asked.
  std::expected<void, tandel_base::IoError> hand_off(std::uint32_t, bool f) override {
    ++handed;
    front = f;
    if (!accepts) return std::unexpected(tandel_base::IoError::make(tandel_base::IoKind::other, "refused by test"));
    return {};
  }
  updater::ChannelStore& channel_store() override { return channel; }
};

constexpr std::int64_t handoff_unix = 1'800'000'000;  // the fixture's clock at start

// A folder that lives as long as its scope. The process id in its name keeps test processes
// running side by side apart. Loops reuse one name, which works because each pass destroys its
// folder before the next begins.
struct HandoffFolder {
  std::filesystem::path dir;
  explicit HandoffFolder(const std::string& name)
      : dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    // Clears what a run that ended without reaching the destructor may have left, since a leftover
    // update record would change what the App decides at start.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~HandoffFolder() { std::filesystem::remove_all(dir); }
};

// `host` does not own its target: the object belongs to the updater inside `setup`. Moving `setup`
// into an AppRig leaves the pointer good, but only for as long as that updater lives.
struct HandoffSetup {
  HandoffHost* host = nullptr;
  app::AppSetup setup;
};

// An App whose updater has `staged` waiting (seen since `staged_since`).
HandoffSetup handoff_setup(const std::optional<std::filesystem::path>& support, std::optional<Version> staged,
                           std::uint64_t staged_since = handoff_unix) {
  auto host = std::make_unique<HandoffHost>();
  host->status.staged_version = staged;
  host->status.last_check = staged_since;
  host->channel.value.kind = tandel_update::channel::ChannelRead::On;
  host->channel.value.channel = tandel_update::channel::Channel::Stable;
  HandoffSetup out;
  // Taken before the move below empties the unique_ptr.
  out.host = host.get();
  const auto start = std::chrono::steady_clock::time_point{} + 24h;
  out.setup.auto_update = std::make_unique<updater::AutoUpdate>(
      updater::AutoUpdate::make(std::move(host), Version{1, 11, 3}, support, start, handoff_unix));
  out.setup.support_dir = support;
  // The photo the window was started for. The start test expects a later request for 77 to take
  // its place.
  out.setup.open_photo = 42;
  return out;
}

w::Update handoff_selection(std::int64_t id) {
  w::PhotoInfo photo;
  photo.photo_id = id;
  photo.uuid = "uuid-" + std::to_string(id);
  return w::Update{w::Update::Selection{photo}};
}

TEST(AppHandoff, TheStartUpCheckIsSkippedWhileUpdatesAreOff) {
  using tandel_update::channel::ChannelRead;
  struct Case {
    ChannelRead::Kind channel;
    int checks;
  };
  for (const Case c : {Case{ChannelRead::On, 1}, Case{ChannelRead::Missing, 1}, Case{ChannelRead::Off, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.channel));
    HandoffFolder folder("handoff-channel");
    auto made = handoff_setup(folder.dir, std::nullopt);
    // The setup was built with the channel on, so the case's channel is placed in the host and
    // read again before the App is built and decides whether to check.
    made.host->channel.value.kind = c.channel;
    made.setup.auto_update->read(std::chrono::steady_clock::time_point{} + 24h, handoff_unix);
    AppRig rig(std::move(made.setup));
    EXPECT_EQ(made.host->triggers, c.checks);
    EXPECT_FALSE(rig.app().state.handing_off);
    EXPECT_EQ(rig.agent->count<w::Command::Open>(), 1U);  // the chat opens either way
    if (c.channel == ChannelRead::Off) EXPECT_FALSE(rig.app().state.updater_ready);
  }
}

TEST(AppHandoff, AtStartTheStagedVersionGoesOverAfter600Ms) {
  HandoffFolder folder("handoff-start");
  auto made = handoff_setup(folder.dir, Version{1, 12, 0});
  made.setup.started_with_lightroom = true;
  AppRig rig(std::move(made.setup));
  auto& app = rig.app();
  // No frame has run yet: building the App already begins the hand-off, pauses the agent and holds
  // back the command that opens the chat.
  EXPECT_TRUE(app.state.handing_off);
  EXPECT_TRUE(rig.agent->paused);
  EXPECT_EQ(rig.agent->count<w::Command::Open>(), 0U);

  rig.clock->advance(599ms);
  ASSERT_TRUE(rig.frame());
  EXPECT_EQ(made.host->handed, 0);
  // 599 ms of the 600 have passed, so the next frame is asked for in exactly the 1 ms that
  // remains.
  EXPECT_EQ(rig.runner.last().repaint_after, 1ms);

  // Lightroom asked for another photo meanwhile: the relaunched window opens it.
  rig.agent->updates.push_back(w::Update{w::Update::OpenRequest{77}});
  rig.clock->advance(1ms);
  rig.frame();
  EXPECT_EQ(made.host->handed, 1);
  EXPECT_TRUE(made.host->front);
  EXPECT_TRUE(app.quitting);
  EXPECT_EQ(rig.runner.last().commands, std::vector<gui::ViewportCommand>{gui::ViewportCommand::Close});
  const auto request = parvel_ui::instance::take_request(folder.dir);
  EXPECT_TRUE(request && request->photo_id == 77);
  EXPECT_TRUE(std::filesystem::exists(folder.dir / parvel_ui::instance::start_request_file));
  const auto relaunch = parvel_ui::updates::take_relaunch(folder.dir, handoff_unix);
  ASSERT_TRUE(relaunch);
  EXPECT_EQ(*relaunch, (parvel_ui::updates::Relaunch{false, false, true}));
}

TEST(AppHandoff, AStartThatCannotBeRecordedOpensTheChatAsUsual) {
  HandoffFolder folder("handoff-unwritable");
  const auto blocked = folder.dir / "a-file";
  { std::ofstream(blocked) << "not a folder"; }
  // The parent of this support folder is a regular file, so nothing can be created beneath it,
  // whatever the user's permissions.
  auto made = handoff_setup(blocked / "support", Version{1, 12, 0});
  AppRig rig(std::move(made.setup));
  EXPECT_TRUE(rig.app().state.handing_off);
  rig.clock->advance(600ms);
  rig.frame();
  EXPECT_FALSE(rig.app().state.handing_off);
  EXPECT_FALSE(rig.app().handoff);
  EXPECT_FALSE(rig.agent->paused);
  EXPECT_FALSE(rig.app().quitting);
  // The hand-off stops at the failed record, before the host is asked; the agent resumes and the
  // chat's open command goes out instead.
  EXPECT_EQ(made.host->handed, 0);
  EXPECT_EQ(rig.agent->count<w::Command::Open>(), 1U);
}

// The wait is 3600 s after no failure or one, 21600 s after two, and 86400 s after three or nine.
// Each limit is tried one second short and exactly on it: with two failures, 21599 s still waits
// and 21600 s hands over.
TEST(AppHandoff, ATriedVersionWaitsByHowOftenItFailed) {
  struct Case {
    std::uint32_t failures;
    std::uint64_t ago;
    bool handed;
  };
  const std::vector<Case> cases = {
      {0, 3599, false}, {0, 3600, true},   {1, 3599, false},  {1, 3600, true},    {2, 21599, false},
      {2, 21600, true}, {3, 86399, false}, {3, 86400, true},  {9, 86399, false},  {9, 86400, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} failures, tried {} s ago", c.failures, c.ago));
    HandoffFolder folder("handoff-backoff");
    parvel_ui::updates::UpdateFile file;
    file.handoff_version = "1.12.0";
    file.handoff_at = handoff_unix - c.ago;
    file.handoff_failures = c.failures;
    file.handoff_counted = true;
    // Saved before the setup is built, because the decision is already made when the AppRig below
    // is constructed.
    ASSERT_TRUE(file.save(folder.dir));
    auto made = handoff_setup(folder.dir, Version{1, 12, 0});
    AppRig rig(std::move(made.setup));
    EXPECT_EQ(rig.app().state.handing_off, c.handed);
    EXPECT_EQ(rig.agent->count<w::Command::Open>(), c.handed ? 0U : 1U);
  }
}

TEST(AppHandoff, ASelectionAtRestHandsOverAndAFailureAppliesTheHeldUpdate) {
  HandoffFolder folder("handoff-selection");
  // Tried an hour ago: the start leaves it, the next selection may take it.
  parvel_ui::updates::UpdateFile file;
  file.handoff_version = "1.12.0";
  // 3000 s is short of the 3600 s wait, so nothing starts with the window. The 700 s added below
  // make it 3700 s, after which only the draft stands in the way.
  file.handoff_at = handoff_unix - 3000;
  file.handoff_failures = 0;
  file.handoff_counted = true;
  ASSERT_TRUE(file.save(folder.dir));
  auto made = handoff_setup(folder.dir, Version{1, 12, 0});
  made.host->accepts = false;
  AppRig rig(std::move(made.setup));
  auto& app = rig.app();
  ASSERT_FALSE(app.state.handing_off);
  app.state.busy.reset();
  app.state.last_selected_id = 1;

  // Typing holds a hand-off back: the selection is applied at once.
  app.state.draft = "warmer";
  rig.clock->advance(700s);
  rig.agent->updates.push_back(handoff_selection(2));
  rig.frame();
  EXPECT_FALSE(app.handoff);
  EXPECT_EQ(app.state.last_selected_id, 2);

  // At rest it is held in the hand-off, not applied.
  app.state.draft.clear();
  // Cleared again so that nothing begun by applying photo 2 counts as work under way.
  app.state.busy.reset();
  rig.agent->updates.push_back(handoff_selection(3));
  rig.frame();
  ASSERT_TRUE(app.handoff);
  EXPECT_EQ(app.handoff->moment, updater::Moment::Selection);
  EXPECT_TRUE(rig.agent->paused);
  EXPECT_EQ(app.state.last_selected_id, 2);
  // Counted while photo 3 is held, so a larger count afterwards comes from the refused hand-off
  // applying it.
  const auto sent_before = rig.agent->sent.size();

  rig.clock->advance(600ms);
  rig.frame();
  EXPECT_EQ(made.host->handed, 1);
  EXPECT_FALSE(app.handoff);
  EXPECT_FALSE(app.state.handing_off);
  EXPECT_FALSE(rig.agent->paused);
  EXPECT_FALSE(app.quitting);
  EXPECT_EQ(app.state.last_selected_id, 3);
  EXPECT_GT(rig.agent->sent.size(), sent_before);
}

// A refused version goes despite a draft, but not with the viewer open. An idle hand-off needs
// 1800 s without input, 86400 s staged and an empty box; the cases miss each of these in turn.
TEST(AppHandoff, ARefusedVersionGoesWhenTheWindowIsFreeAndIdleOnesAfterHalfAnHour) {
  struct Case {
    const char* what;
    bool refused;
    std::string draft;
    bool viewer;
    std::chrono::seconds idle;
    // Age at the moment of judging, 3600 s after the start. 86400 gives a staging time of
    // 1'799'917'200, and 0 gives 1'800'003'600.
    std::uint64_t staged_for;
    std::optional<updater::Moment> moment;
  };
  const std::vector<Case> cases = {
      {"refused, text in the box", true, "half done", false, 0s, 0, updater::Moment::MustUpdate},
      {"refused, the viewer open", true, "", true, 0s, 0, std::nullopt},
      {"idle 1800 s, staged a day", false, "", false, 1800s, 86400, updater::Moment::Idle},
      {"idle 1799 s", false, "", false, 1799s, 86400, std::nullopt},
      {"staged a second short of a day", false, "", false, 1800s, 86399, std::nullopt},
      {"idle but typing", false, "x", false, 4000s, 90000, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HandoffFolder folder("handoff-moments");
    parvel_ui::updates::UpdateFile file;
    file.handoff_version = "1.12.0";
    file.handoff_at = handoff_unix - 10;  // keeps the start moment out of it
    file.handoff_failures = 0;
    file.handoff_counted = true;
    ASSERT_TRUE(file.save(folder.dir));
    // Judged an hour after the start, past the last try's back-off.
    auto made = handoff_setup(folder.dir, Version{1, 12, 0}, handoff_unix + 3600 - c.staged_for);
    AppRig rig(std::move(made.setup));
    auto& app = rig.app();
    ASSERT_FALSE(app.handoff);
    app.state.busy.reset();
    app.state.draft = c.draft;
    app.state.needs_update = c.refused;
    if (c.viewer) app.state.viewer = "/tmp/a.jpg";
    // Advanced in one step with no frame between, so the moments are judged once, with the state
    // set above. The last try is then 3610 s old.
    rig.clock->advance(3600s);
    // Idle as the window saw its input, whatever X server a test left behind.
    app.system_idle = [] { return std::optional<std::uint64_t>{}; };
    // With the clock at 1'800'003'600, an idle time of 1800 s puts the last input at
    // 1'800'001'800.
    app.last_input = static_cast<std::uint64_t>(rig.clock->unix - c.idle.count());
    rig.frame();
    // Comparing optionals checks both whether a hand-off began and for which moment; an empty one
    // matches only a case that expects none.
    EXPECT_EQ(app.handoff ? std::optional(app.handoff->moment) : std::nullopt, c.moment);
  }
}

}  // namespace
