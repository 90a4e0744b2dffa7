// The App's frame loop on the recording runner: the first chat and the focus
// at start, the order of the worker's updates, the repaint timers, the
// language switch.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "app_core_fixture.hpp"
#include "parvel_ui/gui/kit.hpp"

namespace {

using namespace app_core_fixture;

// Builds the update the worker sends when a photo's chat has been opened, with a single reply in
// it. Different texts let a test tell which of several updates ended up in the transcript.
w::Update core_opened(std::int64_t id, std::string text) {
  w::Update::Opened opened;
  opened.photo.photo_id = id;
  opened.items.push_back(parvel_ui::state::Item{parvel_ui::state::Item::Reply{std::move(text)}});
  return w::Update{std::move(opened)};
}

// Looks only at the latest frame's record, so it has to be called before another frame runs; a
// Focus sent one frame earlier is no longer seen.
bool core_focus_sent(const gui::RecordingRunner& runner) {
  for (auto c : runner.last().commands)
    if (c == gui::ViewportCommand::Focus) return true;
  return false;
}

TEST(AppStart, FirstChatAndFocusFollowHowTheWindowWasStarted) {
  struct Case {
    const char* what;
    std::optional<bool> by_lightroom;
    std::optional<parvel_ui::updates::Relaunch> relaunch;
    bool opens;
    bool takes_focus;
  };
  // The second column decides when it is true: no chat is opened and the focus is left alone.
  // False behaves like no value at all. In a relaunch the middle flag marks the background: the
  // chat still opens, but the window does not come forward.
  const std::vector<Case> cases = {
      {"a plain start", std::nullopt, std::nullopt, true, true},
      {"asked to start by Lightroom, start.json present", true, std::nullopt, false, false},
      {"a first start with Lightroom's request", false, std::nullopt, true, true},
      {"a relaunch in the background", std::nullopt, parvel_ui::updates::Relaunch{false, true, false}, true, false},
      {"a relaunch in front", std::nullopt, parvel_ui::updates::Relaunch{false, false, false}, true, true},
  };
  for (const auto& c : cases) {
    app::AppSetup setup;
    setup.open_photo = 42;
    setup.started_with_lightroom = c.by_lightroom;
    setup.relaunch = c.relaunch;
    AppRig rig(std::move(setup));
    // No frame has run yet, so this counts what creating the App sent by itself. It stops the test
    // on a mismatch, because the first sent command is read next.
    ASSERT_EQ(rig.agent->count<w::Command::Open>(), c.opens ? 1U : 0U) << c.what;
    if (c.opens) {
      const auto& open = std::get<w::Command::Open>(rig.agent->sent.front().kind);
      EXPECT_EQ(open.photo, 42) << c.what;
      EXPECT_FALSE(open.fresh) << c.what;
      EXPECT_TRUE(rig.app().state.busy && rig.app().state.busy->is<parvel_ui::state::Busy::Opening>()) << c.what;
    }
    // The account check is sent in each case, including the start by Lightroom that opens no chat.
    ASSERT_EQ(rig.account->requests.size(), 1U) << c.what;
    EXPECT_TRUE(rig.account->requests.front().is<account::AccountRequest::Check>()) << c.what;

    // Nothing is focused before a frame has been drawn; the first drawn one is.
    ASSERT_TRUE(rig.frame(false));
    EXPECT_FALSE(core_focus_sent(rig.runner)) << c.what;
    // A second frame always follows: the fonts set at the first take effect
    // there, and so does the focus.
    EXPECT_TRUE(rig.runner.last().repaint) << c.what;
    ASSERT_TRUE(rig.frame(false));
    EXPECT_EQ(core_focus_sent(rig.runner), c.takes_focus) << c.what;
    ASSERT_TRUE(rig.frame(false));
    EXPECT_FALSE(core_focus_sent(rig.runner)) << c.what << ": the focus is taken once";
  }
}

TEST(AppFrame, UpdatesOfOneFrameAreAppliedInArrivalOrder) {
  AppRig rig;
  // Both updates wait before the first frame, so the frame has to empty the queue instead of
  // taking one update at a time.
  rig.agent->updates.push_back(core_opened(1, "first"));
  rig.agent->updates.push_back(core_opened(2, "second"));
  ASSERT_TRUE(rig.frame());
  EXPECT_TRUE(rig.agent->updates.empty()) << "both in the same frame";
  ASSERT_TRUE(rig.app().state.session.photo);
  EXPECT_EQ(rig.app().state.session.photo->photo_id, 2);
  const auto& items = rig.app().state.session.transcript.items();
  // One item, not two: an opened chat replaces the transcript. Applied the other way round, the
  // photo would be 1 and the text "first".
  ASSERT_EQ(items.size(), 1U);
  EXPECT_EQ(items.front().as<parvel_ui::state::Item::Reply>()->text, "second");
  // The App starts out busy opening a chat, and the Opened update is what ends that.
  EXPECT_FALSE(rig.app().state.busy);
}

TEST(AppFrame, RepaintsEvery100MsOnlyWhileSomethingRuns) {
  AppRig rig;
  // An opened chat ends the busy state from start-up, and the two frames after it let the font
  // change settle. Without this the case at rest would still ask for repaints.
  rig.agent->updates.push_back(core_opened(1, "hello"));
  ASSERT_TRUE(rig.frame());
  ASSERT_TRUE(rig.frame());
  auto& state = rig.app().state;
  ASSERT_FALSE(state.busy);

  struct Case {
    const char* what;
    std::function<void(parvel_ui::state::ChatState&)> arrange;
    bool every_100ms;
  };
  const std::vector<Case> cases = {
      {"at rest", [](auto&) {}, false},
      {"a turn runs", [](auto& s) { s.busy = parvel_ui::state::Busy{parvel_ui::state::Busy::Turn{"Thinking", false}}; },
       true},
      {"a render runs", [](auto& s) { s.busy = parvel_ui::state::Busy{parvel_ui::state::Busy::Rendering{}}; }, true},
      {"signing in",
       [](auto& s) { s.account.status.kind = parvel_ui::state::Account::SigningIn{}; }, true},
      {"text typed but nothing runs", [](auto& s) { s.draft = "warmer"; }, false},
  };
  for (const auto& c : cases) {
    // All the cases share one App, so what any of them changes is put back first: the busy state,
    // the account status and the draft.
    state.busy.reset();
    state.account.status.kind = parvel_ui::state::Account::Unknown{};
    state.draft.clear();
    c.arrange(state);
    // Only this line moves the clock. Five cases add up to 150 ms, so the Lightroom poll, due 2 s
    // after its last check, is still more than 1 s away in the last case.
    rig.clock->advance(30ms);
    ASSERT_TRUE(rig.frame()) << c.what;
    const auto& record = rig.runner.last();
    if (c.every_100ms) {
      ASSERT_TRUE(record.repaint_after) << c.what;
      EXPECT_EQ(*record.repaint_after, 100ms) << c.what;
    } else {
      EXPECT_FALSE(record.repaint) << c.what;
      // Only the Lightroom watch's poll, 2 s after its last check, may stay asked for.
      if (record.repaint_after) EXPECT_GT(*record.repaint_after, 1s) << c.what;
    }
  }
}

TEST(AppFrame, LightroomsLanguageRedrawsInTheNewLanguage) {
  AppRig rig;
  ASSERT_TRUE(rig.frame());
  ASSERT_TRUE(rig.frame());
  ASSERT_EQ(rig.app().font_language, parvel_ui::l10n::current()->language());
  // A copy, not a reference, so it keeps the old language for the comparison after the switch.
  const auto before = rig.app().font_language;

  rig.agent->updates.push_back(w::Update{w::Update::LightroomLanguage{std::string("de")}});
  ASSERT_TRUE(rig.frame());
  // The switch takes two frames. The one that receives the update changes the catalogue and asks
  // for a repaint; the next one changes the fonts, which is why `font_language` is checked only
  // after another frame.
  EXPECT_TRUE(rig.runner.last().repaint) << "the next frame is drawn in German";
  EXPECT_EQ(parvel_ui::l10n::current()->locale().tag, "de");
  ASSERT_TRUE(rig.frame());
  EXPECT_NE(rig.app().font_language, before);
  EXPECT_EQ(rig.app().font_language, parvel_ui::l10n::current()->language());
  EXPECT_FALSE(rig.runner.last().repaint) << "one redraw is enough";
}

TEST(AppFrame, ANewLanguagesCatalogueCharactersReachTheAtlas) {
  // Buttons and hints are drawn by ImGui itself, which never reports a glyph
  // the atlas lacks: the catalogue's characters must be there beforehand.
  AppRig rig;
  ASSERT_TRUE(rig.frame());
  constexpr char32_t send_kanji = U'\u9001';  // in the Japanese "Send"
  // The character has to be missing at first, or finding it at the end would prove nothing about
  // the language switch.
  EXPECT_FALSE(rig.runner.kit().atlas_has(send_kanji));
  rig.agent->updates.push_back(w::Update{w::Update::LightroomLanguage{std::string("ja")}});
  ASSERT_TRUE(rig.frame());
  ASSERT_TRUE(rig.frame());
  // Counted from the update, the first frame takes in the language and the second sets the fonts,
  // which still wait to be used. Only after the third is the atlas asked for the character.
  EXPECT_TRUE(rig.runner.kit().wants_repaint()) << "the new fonts still wait for a frame";
  ASSERT_TRUE(rig.frame());
  EXPECT_TRUE(rig.runner.kit().atlas_has(send_kanji));
}

TEST(AppFrame, TheChatFillsTheWindowsHeight) {
  // The rows under the transcript vary; whatever shows, the content ends at
  // the window's bottom padding, leaving no empty band.
  struct Case {
    const char* what;
    std::function<void(parvel_ui::state::ChatState&)> arrange;
  };
  const std::vector<Case> cases = {
      {"at rest", [](auto&) {}},
      {"a turn runs",
       [](auto& s) { s.busy = parvel_ui::state::Busy{parvel_ui::state::Busy::Turn{"Thinking", false}}; }},
      {"points kept", [](auto& s) { s.points.kept = {{0.5, 0.5}}; }},
  };
  for (const auto& c : cases) {
    // A new App for each case, so that rows shown in one cannot affect the height measured in the
    // next.
    AppRig rig;
    ASSERT_TRUE(rig.frame());
    c.arrange(rig.app().state);
    // The height may depend on what the previous frame measured, so a few frames run before it is
    // judged. The last must not ask for a repaint, which would mean the layout is still moving.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(rig.frame()) << c.what;
    EXPECT_FALSE(rig.runner.last().repaint) << c.what << ": the height settles";
    // ImGui looks windows up in its current context, and the runner's kit has its own, so that one
    // must be made current before the search by name.
    ImGui::SetCurrentContext(rig.runner.kit().context());
    const ImGuiWindow* chat = ImGui::FindWindowByName("##chat");
    ASSERT_NE(chat, nullptr);
    // The content should fill 760 less the padding at top and bottom. With a padding of 12, for
    // example, that is 736, with one pixel allowed for rounding.
    EXPECT_NEAR(chat->ContentSize.y, 760.0F - 2 * chat->WindowPadding.y, 1.0F) << c.what;
  }
}

TEST(AppFrame, RequestsFromOtherProcessesMoveTheWindow) {
  struct Case {
    const char* what;
    w::Update update;
    std::string draft;  // typed in the message box
    bool focus;
    int fronts;
    bool collapsed;
  };
  const std::vector<Case> cases = {
      {"an open request brings the window forward", w::Update{w::Update::OpenRequest{7}}, "", true, 1, false},
      {"a start request collapses a quiet window", w::Update{w::Update::StartRequest{}}, "", false, 0, true},
      {"a start request leaves a window with typed text alone", w::Update{w::Update::StartRequest{}}, "warmer", false, 0,
       false},
  };
  for (const auto& c : cases) {
    auto dock = std::make_shared<DockDouble>();
    app::AppSetup setup;
    setup.dock = dock;
    setup.started_with_lightroom = true;  // no first chat: the window is quiet
    AppRig rig(std::move(setup));
    ASSERT_TRUE(rig.frame()) << c.what;
    ASSERT_TRUE(rig.frame()) << c.what;
    // Set after the opening frames, so the text is in the box when the request arrives. A start
    // request collapses only a window where nothing would be disturbed.
    rig.app().state.draft = c.draft;
    // Earlier frames may have updated the controller already, so only a rise during the next frame
    // shows that the collapse was followed through.
    const int updates_before = dock->updates;
    rig.agent->updates.push_back(c.update);
    ASSERT_TRUE(rig.frame()) << c.what;
    EXPECT_EQ(core_focus_sent(rig.runner), c.focus) << c.what;
    EXPECT_EQ(dock->fronts, c.fronts) << c.what;
    EXPECT_EQ(dock->collapsed, c.collapsed) << c.what;
    if (c.collapsed) EXPECT_GT(dock->updates, updates_before) << c.what;
  }
}

TEST(AppClose, ADockedWindowCollapsesWhileLightroomRuns) {
  using parvel_ui::dock::DockStatus;
  struct Case {
    const char* what;
    bool with_dock;
    DockStatus status;
    parvel_ui::lightroom::Answer lightroom;
    bool closes;
    bool collapsed;
    bool hidden;
  };
  const DockStatus docked{DockStatus::Docked{}};
  // With a controller and Lightroom running, closing collapses the window, or hides it when
  // docking lacks permission. Once Lightroom has quit, closing ends the run. When the platform
  // cannot tell, the dock status decides: docked collapses, free closes. Without a controller the
  // window closes even while Lightroom runs.
  const std::vector<Case> cases = {
      {"docked, Lightroom runs", true, docked, parvel_ui::lightroom::Running{7}, false, true, false},
      {"free, Lightroom runs", true, DockStatus{DockStatus::Free{}}, parvel_ui::lightroom::Running{7}, false, true, false},
      {"no permission to dock", true, DockStatus{DockStatus::NeedsPermission{}}, parvel_ui::lightroom::Running{7}, false,
       false, true},
      {"Lightroom has quit", true, docked, parvel_ui::lightroom::NotRunning{}, true, false, false},
      {"the platform cannot tell, docked", true, docked, parvel_ui::lightroom::Unknown{}, false, true, false},
      {"the platform cannot tell, free", true, DockStatus{DockStatus::Free{}}, parvel_ui::lightroom::Unknown{}, true,
       false, false},
      {"no docking at all", false, docked, parvel_ui::lightroom::Running{7}, true, false, false},
  };
  for (const auto& c : cases) {
    auto dock = std::make_shared<DockDouble>();
    dock->status = c.status;
    auto lightroom = std::make_shared<LightroomDouble>();
    lightroom->answer = c.lightroom;
    app::AppSetup setup;
    // The double exists even when the App is not given it, so the checks below can still read its
    // flags, which then have to remain false.
    if (c.with_dock) setup.dock = dock;
    setup.lightroom = lightroom;
    AppRig rig(std::move(setup));
    ASSERT_TRUE(rig.frame()) << c.what;
    ASSERT_TRUE(rig.frame()) << c.what;
    EXPECT_EQ(rig.app().state.dock.present, c.with_dock) << c.what;

    // The second argument is the close request. The frame returns true while the run goes on,
    // hence the negation: a collapsed or hidden window keeps running.
    EXPECT_EQ(rig.frame(true, true), !c.closes) << c.what;
    EXPECT_EQ(rig.runner.running(), !c.closes) << c.what;
    EXPECT_EQ(dock->collapsed, c.collapsed) << c.what;
    EXPECT_EQ(dock->hidden_by_choice, c.hidden) << c.what;
  }
}

}  // namespace
