// Carrying out the views' actions on the App: guards that keep an action from
// doing anything, what goes to the worker and the account thread, addresses
// handed to the browser, docking requests and settings writes.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/quit_exit.hpp"
#include "app_core_fixture.hpp"
#include "dock_double.hpp"
#include "parvel_ui/search.hpp"
#include "parvel_ui/start.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

using namespace app_core_fixture;
namespace st = parvel_ui::state;
namespace va = parvel_ui::view::action;
namespace da = parvel_ui::view::dock_action;
using AR = account::AccountRequest;

// Atomic, so the count stays correct if the recorder is called from a thread other than the
// test's.
std::atomic<int> act_exits{0};
void act_record_exit(int) { ++act_exits; }
// The comma expression turns the call into a namespace-scope initialiser, so the recorder is in
// place before the first test body runs.
const bool act_exit_recorded = (app::set_quit_exit(&act_record_exit), true);

// A frame whose drawing is replaced by the given actions: they go through
// `App::act` with this frame.
struct ActFrame final : gui::Frame {
  gui::FrameInput in;
  std::vector<gui::ViewportCommand> commands;
  std::vector<std::pair<std::string, gui::ViewportCommand>> window_commands;
  bool repaint = false;
  // Must be set before the frame is passed to the App, because kit() dereferences it without a
  // check. The frame does not own the kit.
  gui::Kit* kit_ = nullptr;
  const gui::FrameInput& input() const override { return in; }
  gui::Kit& kit() override { return *kit_; }
  void request_repaint() override { repaint = true; }
  void request_repaint_after(std::chrono::milliseconds) override {}
  void send(gui::ViewportCommand c) override { commands.push_back(c); }
  bool embeds_viewports() const override { return false; }
  void show_window(const gui::SecondWindow&, const std::function<void(const gui::ViewportInput&)>&) override {}
  void send_to(const std::string& id, gui::ViewportCommand c) override { window_commands.emplace_back(id, c); }
};

// Runs one action without a runner frame, so work the App leaves for its next frame has not
// happened when this returns. The frame is dropped with whatever commands it recorded; tests using
// this helper look at the App's state and the doubles instead.
void act_on(app::App& app, parvel_ui::view::Action action) {
  ActFrame frame;
  frame.kit_ = app.kit;
  app.act(frame, std::move(action));
}

TEST(AppAct, StopCancelsARunningTurnOnce) {
  AppRig rig;
  auto& app = rig.app();
  // Opening: nothing to stop.
  act_on(app, va::Stop{});
  EXPECT_EQ(rig.agent->cancels, 0);
  // The turn starts with `stopping` false. The first Stop reaches the agent and sets the flag; the
  // second finds it set and sends nothing, so two actions give one cancel.
  app.state.busy = st::Busy{st::Busy::Turn{"thinking", false}};
  act_on(app, va::Stop{});
  act_on(app, va::Stop{});
  EXPECT_EQ(rig.agent->cancels, 1);
  EXPECT_TRUE(std::get<st::Busy::Turn>(app.state.busy->kind).stopping);
  // Being busy is not enough for a cancel: Restoring is not a turn, so the count stays at 1.
  app.state.busy = st::Busy{st::Busy::Restoring{}};
  act_on(app, va::Stop{});
  EXPECT_EQ(rig.agent->cancels, 1);
}

TEST(AppAct, OnlyWebAddressesGoToTheBrowser) {
  struct Case {
    std::string link;
    bool opened;
  };
  const std::vector<Case> cases = {
      {"https://example.test/credits?x=1", true},
      {"HTTP://example.test/credits", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/Applications/Calculator.app", false},
      {"https://", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    AppRig rig;
    auto& app = rig.app();
    // The App already asks for an account check when it is created. Dropping that request lets the
    // count below cover only the two actions under test.
    rig.account->requests.clear();
    st::ErrorRow row{st::ErrorText{st::ErrorText::OtherPhoto{}}};
    row.credits_link = c.link;
    app.state.errors.push_back(row);
    act_on(app, va::OpenErrorLink{0});
    // The list holds one row, so index 5 is out of range. It must add no request, or an accepted
    // link would give three instead of two.
    act_on(app, va::OpenErrorLink{5});  // no such row
    // The sign-in page the account thread reported goes the same way.
    app.state.account.status.kind = st::Account::SigningIn{account::SignInProgress{"ABCD", c.link}};
    act_on(app, va::OpenSignInAgain{});
    // One request comes from the error row and one from the sign-in page; the index without a row
    // adds none.
    const std::size_t expected = c.opened ? 2 : 0;
    ASSERT_EQ(rig.account->requests.size(), expected);
    for (const auto& r : rig.account->requests) {
      ASSERT_TRUE(r.is<AR::OpenAddress>());
      EXPECT_EQ(std::get<AR::OpenAddress>(r.kind).address, c.link);
    }
  }
}

TEST(AppAct, WebPagesAreTheWindowsOwnAndSignUpWaitsForSignedOut) {
  AppRig rig;
  auto& app = rig.app();
  // Removes the account check sent at creation, so that index 0 below is the first page asked for
  // here.
  rig.account->requests.clear();
  app.state.settings_page = st::SettingsPage::Account;
  act_on(app, va::OpenWebPage{"/account/devices"});
  // Opening a web page also closes the settings, whichever settings page was showing.
  EXPECT_FALSE(app.state.settings_page);
  // A full address is not a path on the product's own site, so it is dropped without a request.
  act_on(app, va::OpenWebPage{"https://elsewhere.test/"});
  act_on(app, va::SignUp{});  // not signed out
  app.state.account.status.kind = st::Account::SignedOut{};
  act_on(app, va::SignUp{});
  // Four actions leave two requests: the full address and the sign-up made before the status was
  // SignedOut add nothing. Asserted rather than expected, because the next lines index into the
  // vector.
  ASSERT_EQ(rig.account->requests.size(), 2U);
  EXPECT_EQ(std::get<AR::OpenPage>(rig.account->requests[0].kind).path, "/account/devices");
  EXPECT_EQ(std::get<AR::OpenPage>(rig.account->requests[1].kind).path, "/sign-up");
}

TEST(AppAct, SettingsBackGoesToTheListThenCloses) {
  AppRig rig;
  auto& app = rig.app();
  const std::vector<std::pair<std::optional<st::SettingsPage>, std::optional<st::SettingsPage>>> cases = {
      {st::SettingsPage::General, st::SettingsPage::List},
      {st::SettingsPage::Search, st::SettingsPage::List},
      {st::SettingsPage::List, std::nullopt},
      {std::nullopt, std::nullopt},
  };
  // One App serves all the cases, so each sets its own starting page first. The last case checks
  // that going back with the settings closed leaves them closed.
  for (const auto& [from, to] : cases) {
    app.state.settings_page = from;
    act_on(app, va::SettingsBack{});
    EXPECT_EQ(app.state.settings_page, to);
  }
}

// The question can outlive the state it was asked in, so the answer has to check again whether a
// turn is running. A refused answer still closes the question; otherwise it would stay open with
// nothing to do.
TEST(AppAct, ARevertConfirmedWhileATurnRunsOnlyClosesTheQuestion) {
  AppRig rig;
  auto& app = rig.app();
  app.state.busy = st::Busy{st::Busy::Turn{}};
  app.state.confirm = st::Confirm{st::Confirm::Revert{3}};
  // Compared as a difference, because commands sent while the App was being created are in the
  // same list.
  const auto sent = rig.agent->sent.size();
  act_on(app, va::AnswerConfirm{true});
  EXPECT_FALSE(app.state.confirm);
  EXPECT_EQ(rig.agent->sent.size(), sent);

  app.state.busy.reset();
  act_on(app, va::AnswerConfirm{true});  // nothing open
  EXPECT_EQ(rig.agent->sent.size(), sent);

  // With nothing running, a yes does reach the worker: exactly one Undo with `discard` set. The
  // App turns busy with Restoring at once, without waiting for a reply, since the fake agent sends
  // none.
  app.state.confirm = st::Confirm{st::Confirm::UndoAnyway{{"Exposure2012"}, false}};
  act_on(app, va::AnswerConfirm{true});
  ASSERT_EQ(rig.agent->sent.size(), sent + 1);
  const auto& undo = std::get<w::Command::Undo>(rig.agent->sent.back().kind);
  EXPECT_FALSE(undo.revert);
  EXPECT_TRUE(undo.discard);
  EXPECT_TRUE(app.state.busy && app.state.busy->is<st::Busy::Restoring>());
}

TEST(AppAct, MarkingAgainWithThePickersOwnWindowBringsItForward) {
  AppRig rig;
  auto& app = rig.app();
  // The App starts out busy opening a chat. Clearing that makes sure it is the open picker, not a
  // busy App, that keeps a command from being sent.
  app.state.busy.reset();
  app.state.separate_windows = true;
  app.state.points.picker = st::Picker{};
  app.state.points.picker->path = "/tmp/render.jpg";
  (void)app.picker_window.begin(true);
  (void)app.picker_window.end(false, std::nullopt, true);
  (void)app.picker_window.end(false, std::nullopt, true);
  const auto sent = rig.agent->sent.size();
  act_on(app, va::MarkPoints{});
  // The picker is already open on its render, so no second command goes to the worker; only the
  // window's raise request and its frame count change.
  EXPECT_EQ(rig.agent->sent.size(), sent);
  EXPECT_TRUE(app.picker_window.raise);
  EXPECT_EQ(app.picker_window.frames_left, 2);
}

TEST(AppAct, PaidIndexingIsStoredInOneWriteWithTheQuestionClosed) {
  // The process id keeps test processes running side by side out of each other's folder, and the
  // removal below clears what an interrupted run with the same id may have left.
  const auto dir = std::filesystem::temp_directory_path() / ("act-search-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  app::AppSetup setup;
  setup.support_dir = dir;
  AppRig rig(std::move(setup));
  auto& app = rig.app();
  app.state.search.asking_paid = true;
  act_on(app, va::StartIndexing{true});
  EXPECT_FALSE(app.state.search.asking_paid);
  // Read back from disk rather than from the App's state, then compared with that state, so the
  // stored copy and the shown one have to agree.
  const auto stored = tandel_search::settings::SearchSettings::load(dir);
  EXPECT_TRUE(stored.enabled);
  EXPECT_TRUE(stored.paid_indexing);
  EXPECT_EQ(app.state.search.settings, stored);
  std::filesystem::remove_all(dir);
}

// The holds the search thread last received, with every command on the way.
struct SentHolds {
  parvel_ui::worker::Channel<parvel_ui::search::SearchCommand>::Receiver commands;
  std::optional<parvel_ui::search::SearchCommand::Holds> last;
  int count = 0;
  // Empties the queue, dropping commands of other kinds. `last` keeps the newest holds and `count`
  // adds up over calls, so a later drain can tell whether anything was sent again.
  void drain() {
    while (auto command = commands.try_recv()) {
      if (const auto* holds = std::get_if<parvel_ui::search::SearchCommand::Holds>(&command->kind)) {
        last = *holds;
        ++count;
      }
    }
  }
};

TEST(AppAct, PauseReachesTheSearchThreadForThisRunOnly) {
  namespace search = parvel_ui::search;
  const tandel_testing::TempDir dir;
  app::AppSetup setup;
  setup.support_dir = dir.path();
  AppRig rig(std::move(setup));
  auto& app = rig.app();
  // The worker gets the command sender and the snapshot receiver; the test keeps the opposite
  // ends. That puts the test in the search thread's place, and the snapshot sender stays alive
  // until the test ends.
  auto [commands, command_receiver] = parvel_ui::worker::Channel<search::SearchCommand>::make();
  auto [snapshot_sender, snapshots] = parvel_ui::worker::Channel<search::Snapshot>::make();
  tandel_search::settings::SearchSettings settings;
  settings.enabled = true;
  ASSERT_TRUE(settings.store(dir.path()));
  // The file's text is kept so that it can be compared after pausing; comparing loaded settings
  // could miss a rewritten file.
  const std::string stored = tandel_testing::read_file(dir / "search.json");
  app.search_with(settings, std::make_unique<search::SearchWorker>(std::move(commands), std::move(snapshots)));
  SentHolds sent{std::move(command_receiver)};
  // Holds are sent from the frame loop, not by the action itself, so a frame must run before each
  // drain.
  rig.frame();
  sent.drain();
  ASSERT_TRUE(sent.last);
  EXPECT_FALSE(sent.last->paused_by_you);

  act_on(app, va::PauseSearch{true});
  EXPECT_TRUE(app.state.search.paused_by_you);
  rig.frame();
  rig.frame();
  sent.drain();
  EXPECT_TRUE(sent.last->paused_by_you);
  // The first frame sent the unpaused holds and the first frame after pausing sent the paused
  // ones; the second frame after pausing added nothing, which makes 2.
  EXPECT_EQ(sent.count, 2) << "sent once when it changes, not every frame";
  EXPECT_EQ(tandel_testing::read_file(dir / "search.json"), stored) << "not stored";

  act_on(app, va::PauseSearch{false});
  rig.frame();
  sent.drain();
  EXPECT_FALSE(sent.last->paused_by_you);

  // Turning search on again starts it unpaused, whichever way it is turned on.
  for (const parvel_ui::view::Action& on : {parvel_ui::view::Action{va::TurnSearchOn{}},
                                            parvel_ui::view::Action{va::StartIndexing{false}}}) {
    // Paused again on each pass, since otherwise the second way of turning search on would start
    // from the unpaused state the first one left.
    act_on(app, va::PauseSearch{true});
    act_on(app, on);
    EXPECT_FALSE(app.state.search.paused_by_you);
  }
}

TEST(AppAct, UpdateSwitchesForcedOffChangeNothingAndWithoutAFolderSayWhy) {
  AppRig rig;
  auto& app = rig.app();
  const auto before = app.state.updates;
  // With this value the action is refused before anything is tried: nothing is printed and the
  // update state compares equal to its earlier copy.
  app.updates_forced = 0;
  testing::internal::CaptureStderr();
  act_on(app, va::SetUpdates{false, false});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(app.state.updates, before);

  // With 2 the request gets past that refusal and reaches the saving step, which fails because
  // this rig was set up without a support folder.
  app.updates_forced = 2;
  app.state.settings_page = st::SettingsPage::General;
  // googletest allows one stderr capture at a time, so the earlier one had to be fetched before
  // this begins.
  testing::internal::CaptureStderr();
  act_on(app, va::SetUpdates{false, true});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "parvel-window: no settings folder for the update switches\n");
  // Settings shows check on: the switch that failed is the check one.
  EXPECT_EQ(app.state.updates.failed, 0);
}

TEST(AppAct, DockRequestsReachAFreeControllerAndWaitWithoutOne) {
  auto controller = std::make_shared<parvel_ui::testing_dock::RecordingController>();
  // Calibrating measures the window against Lightroom's frame. The top gap is 70 - 20 = 50, and
  // the bottom gap is (20 + 1000) - (70 + 900) = 50, which is where "set_calibration 50 50" below
  // comes from.
  controller->lightroom = parvel_ui::dock::geometry::Rect{0, 20, 1600, 1000};
  controller->last_frame = parvel_ui::dock::geometry::Rect{1600, 70, 400, 900};
  app::AppSetup setup;
  setup.dock = controller;
  AppRig rig(std::move(setup));
  auto& app = rig.app();
  app.state.settings_page = st::SettingsPage::Window;
  act_on(app, va::Dock{da::Calibrate{}});
  // The calibration is stored, but the flag lasts only while docked: the
  // refresh after the action clears it for a free window.
  EXPECT_FALSE(app.state.dock.calibrating);
  EXPECT_FALSE(app.state.settings_page);
  act_on(app, va::Dock{da::SetWidth{380}});
  {
    // Held by its own timers: the request is skipped.
    parvel_ui::dock::controller::Controller::Borrow held(controller.get());
    act_on(app, va::Dock{da::SetWidth{500}});
  }
  // The borrow ended with the block above, so this request goes through. The width of 500 is not
  // tried again later: the recorded calls go straight from 380 to the collapse, and the stored
  // width remains 380.
  act_on(app, va::Dock{da::Collapse{}});
  EXPECT_EQ(controller->calls,
            (std::vector<std::string>{"set_calibration 50 50", "set_width 380", "set_collapsed true"}));
  EXPECT_FALSE(app.state.dock.calibrating);
  EXPECT_TRUE(controller->collapsed);
  EXPECT_EQ(controller->settings.width, 380);
  EXPECT_TRUE(app.state.dock.present);
  // The action only notes the wish to quit; the quitting itself is left to a frame, which this
  // test does not run.
  act_on(app, va::Dock{da::Quit{}});
  EXPECT_TRUE(app.quit_requested);
}

TEST(AppAct, StartWithLightroomIsSavedWithOrWithoutDocking) {
  const auto dir = std::filesystem::temp_directory_path() / ("act-start-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  app::AppSetup setup;
  setup.support_dir = dir;
  // No dock controller is given in the setup, so the choice has to be stored by the App without
  // one.
  AppRig rig(std::move(setup));
  auto& app = rig.app();
  act_on(app, va::Dock{da::SetStartWithLightroom{false}});
  EXPECT_FALSE(app.state.dock.start_with_lightroom);
  // The expected value is an optional that holds false, so an empty result, with no stored choice
  // to report, would fail here even though it also converts to false.
  EXPECT_EQ(parvel_ui::start::load(dir), std::optional<bool>(false));
  act_on(app, va::Dock{da::SetStartWithLightroom{true}});
  EXPECT_EQ(parvel_ui::start::load(dir), std::optional<bool>(true));
  act_on(app, va::Dock{da::Quit{}});
  EXPECT_TRUE(app.quit_requested);
  std::filesystem::remove_all(dir);
}

TEST(AppAct, AQuitAskedForRunsOnceAtTheNextFrameAndSavesWhatTheNextRunReads) {
  const auto dir = std::filesystem::temp_directory_path() / ("act-quit-" + std::to_string(::getpid()));
  // The folder is removed but not created again, so the picker's place can only be read back later
  // if saving makes the folder.
  std::filesystem::remove_all(dir);
  auto controller = std::make_shared<parvel_ui::testing_dock::RecordingController>();
  app::AppSetup setup;
  setup.support_dir = dir;
  setup.dock = controller;
  AppRig rig(std::move(setup));
  auto& app = rig.app();
  app.state.points.picker = st::Picker{};
  app.state.separate_windows = true;
  (void)app.picker_window.begin(true);
  (void)app.picker_window.end(false, parvel_ui::picker_window::Kept{10, 20, 600, 500}, true);

  act_on(app, va::Dock{da::Quit{}});
  // The action must not quit from inside itself. It only records the request, and the next frame
  // carries it out.
  EXPECT_FALSE(app.quitting);
  rig.frame();
  EXPECT_TRUE(app.quitting);
  EXPECT_TRUE(controller->quitting);
  // Saved by the quit, and again by the run's end the close brings.
  const auto saves = std::count(controller->calls.begin(), controller->calls.end(), "save");
  EXPECT_GE(saves, 1);
  EXPECT_EQ(parvel_ui::picker_window::load(dir), (parvel_ui::picker_window::Kept{10, 20, 600, 500}));
  // The whole list is compared, so the quitting frame must send one Close and no other command to
  // the window.
  EXPECT_EQ(rig.runner.last().commands, std::vector<gui::ViewportCommand>{gui::ViewportCommand::Close});
  // Nothing more happens in later frames, and a second quit does nothing.
  ActFrame frame;
  frame.kit_ = app.kit;
  // Called directly with a new frame, so any command found in it would come from this second quit.
  // The number of saves must also stay what it was after the first.
  app.quit(frame);
  EXPECT_TRUE(frame.commands.empty());
  EXPECT_EQ(std::count(controller->calls.begin(), controller->calls.end(), "save"), saves);
  std::filesystem::remove_all(dir);
}

TEST(AppAct, ATerminationSignalQuitsADockedWindowAsQuitDoes) {
  struct Case {
    const char* what;
    bool close_button, signal;
    bool runs_on, collapsed;
  };
  // The close button alone only collapses the docked window while Lightroom runs, and the App
  // carries on. The signal ends the run without collapsing, and it wins when both arrive in one
  // frame.
  const Case cases[] = {
      {"the close button", true, false, true, true},
      {"a termination signal", false, true, false, false},
      {"both in one frame", true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, because the presence of the saved picker place is checked: one
    // left by the signal case would show up in the next.
    tandel_testing::TempDir dir;
    auto dock = std::make_shared<DockDouble>();
    dock->status = parvel_ui::dock::DockStatus{parvel_ui::dock::DockStatus::Docked{}};
    app::AppSetup setup;
    setup.support_dir = dir.path();
    setup.dock = dock;
    setup.lightroom = std::make_shared<LightroomDouble>();  // Lightroom runs
    AppRig rig(std::move(setup));
    ASSERT_TRUE(rig.frame());
    ASSERT_TRUE(rig.frame());
    auto& app = rig.app();
    ASSERT_TRUE(app.state.dock.present);
    app.state.points.picker = st::Picker{};
    (void)app.picker_window.begin(true);
    (void)app.picker_window.end(false, parvel_ui::picker_window::Kept{10, 20, 600, 500}, true);

    // Built by hand because the rig's own frame helper has no way to set `quit_requested`.
    gui::FrameInput input;
    input.main.focused = true;
    input.main.inner = gui::Rect{0, 0, 560, 760};
    input.main.close_requested = c.close_button;
    input.quit_requested = c.signal;
    // The runner's result says whether the run goes on, so it is the opposite of quitting.
    EXPECT_EQ(rig.runner.frame(input), c.runs_on);
    EXPECT_EQ(rig.runner.running(), c.runs_on);
    EXPECT_EQ(dock->collapsed, c.collapsed);
    EXPECT_EQ(app.quitting, !c.runs_on);
    // What the next run reads is saved only by quitting.
    EXPECT_EQ(dock->saves > 0, !c.runs_on);
    EXPECT_EQ(parvel_ui::picker_window::load(dir.path()).has_value(), !c.runs_on);
  }
}

}  // namespace
