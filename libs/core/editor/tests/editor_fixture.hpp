// An editor pinned to the fake Lightroom, with a clock that does not sleep.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "tandel_core/editor/editor.hpp"
#include "tandel_testing/fake_bridge.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace editor_tests {

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = std::make_unique<tandel_testing::FakeClock>();
    clock = c.get();
    auto e = tandel_core::editor::Editor::pin_current(lr, dir.path(), std::move(c));
    ASSERT_TRUE(e) << e.error().display();
    editor.emplace(std::move(*e));
    editor->render_side = 96;  // small renders keep the tests quick
    lr.calls.clear();
  }

  // The photo read now, with the calls and waits of the read forgotten.
  tandel_core::photo::PhotoModel fresh_model() {
    auto m = editor->model();
    EXPECT_TRUE(m) << m.error().display();
    lr.calls.clear();
    clock->sleeps.clear();
    return std::move(*m);
  }

  tandel_testing::TempDir dir;
  tandel_testing::FakeBridge lr;
  tandel_testing::FakeClock* clock = nullptr;
  std::optional<tandel_core::editor::Editor> editor;
};

}  // namespace editor_tests
