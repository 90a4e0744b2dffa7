// The collapsed tab while work runs: its spinner turns, so the App asks for a
// frame within 100 ms; at rest it asks for none.
#include <gtest/gtest.h>

#include "app_core_fixture.hpp"

namespace {

using namespace app_core_fixture;
using parvel_ui::dock::DockStatus;
namespace st = parvel_ui::state;

// A frame of the window shrunk to the docked tab.
bool tab_repaint_frame(AppRig& rig) {
  gui::FrameInput input;
  input.main.focused = false;
  input.main.inner = gui::Rect{0, 0, 16, 112};
  return rig.runner.frame(input);
}

TEST(DockTab, RepaintsWithin100MsOnlyWhileWorkRuns) {
  auto dock = std::make_shared<DockDouble>();
  dock->status = DockStatus{DockStatus::Docked{parvel_ui::dock::Side::Right, false}};
  dock->collapsed = true;
  dock->tab_shown = true;
  app::AppSetup setup;
  setup.dock = dock;
  setup.lightroom = std::make_shared<LightroomDouble>();
  setup.started_with_lightroom = true;  // no first chat: nothing runs
  AppRig rig(std::move(setup));
  ASSERT_TRUE(tab_repaint_frame(rig));
  ASSERT_TRUE(tab_repaint_frame(rig));
  auto& state = rig.app().state;
  ASSERT_TRUE(state.dock.tab_shown);

  struct Case {
    const char* what;
    std::optional<st::Busy> busy;
    bool every_100ms;
  };
  const std::vector<Case> cases = {
      {"at rest", std::nullopt, false},
      {"a turn runs", st::Busy{st::Busy::Turn{"Thinking", false}}, true},
      {"an action runs", st::Busy{st::Busy::Rendering{}}, true},
      {"at rest again", std::nullopt, false},
  };
  for (const auto& c : cases) {
    state.busy = c.busy;
    // Twice each: the frame after a change settles what the tab shows.
    for (int round = 0; round < 2; ++round) {
      rig.clock->advance(30ms);
      ASSERT_TRUE(tab_repaint_frame(rig)) << c.what;
    }
    ASSERT_TRUE(state.dock.tab_shown) << c.what;
    const auto& record = rig.runner.last();
    if (c.every_100ms) {
      ASSERT_TRUE(record.repaint_after) << c.what;
      EXPECT_LE(*record.repaint_after, 100ms) << c.what;
    } else {
      EXPECT_FALSE(record.repaint) << c.what;
      if (record.repaint_after) EXPECT_GT(*record.repaint_after, 1s) << c.what;
    }
  }
  // Work that ended under the tab leaves the unread mark.
  EXPECT_TRUE(state.dock.unread);
}

}  // namespace
