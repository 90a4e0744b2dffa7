// The push button's sizes (fixed-advance font), and the toolkit in headless
// frames with the real fonts: disabled scopes, consumed keys, the input
// method's composition and the spinner's turn.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/text.hpp"
#include "tandel_testing/fixed_advance_fonts.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;
using tandel_testing::FixedAdvanceFonts;

namespace {
// Stands in the size cases for a bound that isn't set. NaN compares false with every number, so it
// can't win a plain "is it larger" test.
constexpr float view_kit_nan = std::numeric_limits<float>::quiet_NaN();
const kit::Mods view_kit_plain{};
// Mods is filled by position: Shift, then Command, then Option. Moving its fields would silently
// change which modifier the key cases below press.
const kit::Mods view_kit_shift{true, false, false};
const kit::Mods view_kit_command{false, true, false};
const kit::Mods view_kit_option{false, false, true};
}  // namespace

TEST(ViewKitPush, Sizes) {
  // Every character is 12 points wide in the 12-point button font.
  struct Case {
    const char* name;
    view::Push push;
    float width;
    float height;
  };
  // Widths read as 16 points of padding plus 12 for each character: "Send" is 16 + 4 * 12 = 64. A
  // further row adds 17 to the height of 24, so three rows give 24 + 2 * 17 = 58. With a max width
  // of 64 the words have 48 points, enough for "aaa" (36) but not for "aaa bbb" (84). An icon
  // beside a label adds 15.
  const std::vector<Case> cases = {
      {"plain label", {.label = "Send"}, 16 + 48, 24},
      {"three wrapped rows", {.label = "aaa bbb ccc", .wrap = true, .max_width = 64}, 16 + 36, 58},
      {"wrapping label narrower than the limit stays on one row",
       {.label = "aaa bbb", .wrap = true, .max_width = 16 + 84}, 16 + 84, 24},
      {"max width ignored without wrap", {.label = "aaa bbb", .max_width = 20}, 16 + 84, 24},
      {"a line break starts a row", {.label = "ab\ncd"}, 16 + 24, 41},
      {"NaN bounds ignored", {.label = "ab", .min_size = {view_kit_nan, view_kit_nan}}, 16 + 24, 24},
      {"NaN width, height raised", {.label = "ab", .min_size = {view_kit_nan, 30}}, 16 + 24, 30},
      {"width raised", {.label = "ab", .min_size = {100, 0}}, 100, 24},
      {"icon and label", {.label = "Quit", .icon = view::Icon::Power}, 16 + 15 + 48, 24},
      {"icon only: no label", {.label = "Settings", .icon = view::Icon::Gear, .icon_only = true, .min_size = {24, 24}},
       24, 24},
      {"icon only, no bounds", {.label = "Close", .icon_only = true, .min_size = {0, 0}}, 16, 24},
      {"empty label, no icon", {.label = ""}, 16, 24},
  };
  for (const auto& c : cases) {
    FixedAdvanceFonts fonts;
    gui::Layouter layouter(fonts);
    const auto size = view::measure(layouter, c.push);
    // This also catches a NaN that leaks from the bounds into the result, since NaN equals no
    // expected width.
    EXPECT_FLOAT_EQ(size.width, c.width) << c.name;
    EXPECT_FLOAT_EQ(size.height, c.height) << c.name;
  }
}

TEST(ViewKitPush, ADisabledScopeTakesNoClickAndTellsAssistiveTechnology) {
  for (const bool disabled : {false, true}) {
    kit::Headless h;
    bool clicked = false;
    const auto draw = [&](gui::Ui& ui) {
      // The scope has to be a named variable: it lasts to the end of the lambda and so covers the
      // button, whereas a temporary would end before the button is drawn.
      kit::Disabled scope(ui, disabled);
      // Each frame's answer is or-ed in, so a click reported in one frame isn't overwritten by a
      // later frame without one.
      clicked = view::Push{.label = "Send"}.ui(ui).clicked || clicked;
    };
    // One frame has to be drawn first, as the label is looked up among the widgets that frame
    // reported.
    h.frame(draw);
    const auto* node = h.widget("Send");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->kind, gui::AccessKind::Button);
    EXPECT_EQ(node->enabled, !disabled);
    // More than the padding of 16, so the label took up room too.
    EXPECT_GT(node->width, 16);
    // Must succeed for the disabled button as well, so the result says nothing about whether the
    // button reacted; only the flag set in the draw function does.
    ASSERT_TRUE(h.click("Send", draw));
    EXPECT_EQ(clicked, !disabled) << disabled;
  }
}

TEST(ViewKitPush, AnIconOnlyButtonIsStillNamed) {
  kit::Headless h;
  // Without the lower bound of 24 this button would be 16 wide, as the icon-only case in the size
  // table shows. The label isn't drawn, yet the widget is found by it.
  h.frame([](gui::Ui& ui) { view::Push{.label = "Close settings", .icon_only = true, .min_size = {24, 24}}.ui(ui); });
  const auto* node = h.widget("Close settings");
  ASSERT_NE(node, nullptr);
  EXPECT_FLOAT_EQ(node->width, 24);
  EXPECT_FLOAT_EQ(node->height, 24);
}

TEST(ViewKitInput, ConsumingKeys) {
  struct Case {
    const char* name;
    // KeyEvent takes the key, whether it went down, whether it is a repeat, and the modifiers, in
    // this order.
    std::vector<kit::InputEvent> events;
    bool consumed;
    // How many events remain after the call. In the last case one of four is taken, which leaves
    // the pointer move, Escape and the text.
    std::size_t left;
  };
  const std::vector<Case> cases = {
      {"plain Enter", {kit::KeyEvent{kit::Key::Enter, true, false, view_kit_plain}}, true, 0},
      {"repeats too",
       {kit::KeyEvent{kit::Key::Enter, true, false, view_kit_plain},
        kit::KeyEvent{kit::Key::Enter, true, true, view_kit_plain}},
       true, 0},
      {"Shift+Enter stays", {kit::KeyEvent{kit::Key::Enter, true, false, view_kit_shift}}, false, 1},
      {"Command+Enter stays", {kit::KeyEvent{kit::Key::Enter, true, false, view_kit_command}}, false, 1},
      {"Option+Enter stays", {kit::KeyEvent{kit::Key::Enter, true, false, view_kit_option}}, false, 1},
      {"a release is no press", {kit::KeyEvent{kit::Key::Enter, false, false, view_kit_plain}}, false, 1},
      {"other keys and events stay",
       {kit::PointerMove{1, 2}, kit::KeyEvent{kit::Key::Escape, true, false, view_kit_plain},
        kit::KeyEvent{kit::Key::Enter, true, false, view_kit_plain}, kit::TextInput{"a"}},
       true, 3},
  };
  for (const auto& c : cases) {
    kit::FrameInput input(c.events);
    EXPECT_EQ(input.consume_key(kit::Key::Enter, view_kit_plain), c.consumed) << c.name;
    EXPECT_EQ(input.events().size(), c.left) << c.name;
    // Holds for the unconsumed cases too: Enter with a modifier is not a plain Enter, and a
    // release is not a press.
    EXPECT_FALSE(input.pressed(kit::Key::Enter, view_kit_plain)) << c.name;
  }
}

TEST(ViewKitInput, AConsumedEnterNeverReachesTheFieldButShiftEnterBreaksTheLine) {
  struct Case {
    const char* name;
    kit::Mods mods;
    bool consume;
    bool consumed;
    std::string text;
  };
  // The caret stands at the start of the field once it has focus, so a line break that gets
  // through lands before "hi". The last case is the control: it shows that Enter does reach the
  // field when nobody takes it.
  const std::vector<Case> cases = {
      {"plain Enter consumed", view_kit_plain, true, true, "hi"},
      {"Shift+Enter breaks the line", view_kit_shift, true, false, "\nhi"},
      {"plain Enter not consumed reaches the field", view_kit_plain, false, false, "\nhi"},
  };
  for (const auto& c : cases) {
    kit::Headless h;
    char buffer[64] = "hi";
    bool consumed = false;
    bool take = c.consume;
    const auto draw = [&](gui::Ui&) {
      // Has to run before the field is drawn, because the field reads the frame's keys while it is
      // being drawn. Taken afterwards, Enter would already have broken the line.
      if (take) consumed = view::consume_plain_enter() || consumed;
      ImGui::InputTextMultiline("##message", buffer, sizeof buffer);
    };
    h.frame([&](gui::Ui& ui) {
      // Applies to the next widget, so it comes before the field. The plain frame that follows
      // lets the focus take effect before Enter arrives.
      ImGui::SetKeyboardFocusHere();
      draw(ui);
    });
    h.frame(draw);
    h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Enter, true, false, c.mods}}), draw);
    // The key is released in a frame of its own, so the closing frame doesn't see it held down.
    h.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Enter, false, false, c.mods}}), draw);
    h.frame(draw);
    EXPECT_EQ(consumed, c.consumed) << c.name;
    EXPECT_EQ(std::string(buffer), c.text) << c.name;
  }
}

TEST(ViewKitInput, CompositionCoversTheEnterThatConfirmsACandidate) {
  // Frames in order: the events of each, and whether the field counts as composing.
  struct Step {
    std::vector<kit::InputEvent> events;
    bool composing;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // In the second case the frame after "ni" still counts although it has no event, and so does the
  // frame whose preedit becomes empty; only the one after that is free. A commit with text covers
  // its own frame and no more, even after a preedit in the same frame, while an empty commit
  // covers nothing.
  const std::vector<Case> cases = {
      {"nothing", {{{}, false}, {{}, false}}},
      {"preedit, then the frame after it",
       {{{kit::Preedit{"ni"}}, true}, {{}, true}, {{kit::Preedit{""}}, true}, {{}, false}}},
      {"a commit in this frame", {{{kit::Commit{"\u65E5"}}, true}, {{}, false}}},
      {"an empty commit", {{{kit::Commit{""}}, false}}},
      {"preedit then commit in one frame", {{{kit::Preedit{"a"}, kit::Commit{"b"}}, true}, {{}, false}}},
  };
  for (const auto& c : cases) {
    // One toolkit serves all steps of a case, since the answer for a frame depends on what came in
    // the frames before it.
    kit::Headless h;
    std::size_t i = 0;
    for (const auto& step : c.steps) {
      bool composing = false;
      h.frame(kit::FrameInput(step.events), [&](gui::Ui&) { composing = view::composing(7); });
      EXPECT_EQ(composing, step.composing) << c.name << " frame " << i;
      ++i;
    }
  }
  // A record from an older pass reads as not composing.
  kit::Headless h;
  // Starts as true, so the check at the end passes only if the last call ran and returned false.
  bool composing = true;
  // The result is dropped on purpose: this call only leaves a record for id 9, which the skipped
  // frame then makes stale.
  h.frame(kit::FrameInput({kit::Preedit{"a"}}), [&](gui::Ui&) { view::composing(9); });
  h.frame([](gui::Ui&) {});  // the field had no focus
  h.frame([&](gui::Ui&) { composing = view::composing(9); });
  EXPECT_FALSE(composing);
}

TEST(ViewKitSpinner, TurnsOnceEveryTwoPiOverFiveSeconds) {
  kit::Headless h;
  std::vector<ImDrawVert> first;
  std::vector<ImDrawVert> second;
  std::vector<ImDrawVert> half;
  const auto painted = [](std::vector<ImDrawVert>& into) {
    return [&into](gui::Ui& ui) {
      ImDrawList* list = ImGui::GetWindowDrawList();
      // The size is kept rather than a pointer, because drawing may grow the buffer and move it.
      // Only the vertices the spinner adds are copied.
      const int before = list->VtxBuffer.Size;
      view::spinner(ui);
      into.assign(list->VtxBuffer.Data + before, list->VtxBuffer.Data + list->VtxBuffer.Size);
    };
  };
  // About 1.257 seconds. The last argument of each frame is the time that passes, so "half" is
  // drawn half a turn after "first", and "second" a full turn after it.
  const float period = 2 * std::numbers::pi_v<float> / 5;
  h.frame(kit::FrameInput{}, painted(first), 0.25F);
  h.frame(kit::FrameInput{}, painted(half), period / 2);
  h.frame(kit::FrameInput{}, painted(second), period / 2);
  ASSERT_EQ(first.size(), second.size());
  ASSERT_FALSE(first.empty());
  // The largest sideways shift of a vertex. Without this check a spinner that stands still would
  // pass the comparison of the two full turns.
  float moved = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_NEAR(first[i].pos.x, second[i].pos.x, 0.01F) << i;
    EXPECT_NEAR(first[i].pos.y, second[i].pos.y, 0.01F) << i;
    moved = std::max(moved, std::fabs(first[i].pos.x - half[i].pos.x));
  }
  EXPECT_GT(moved, 1.0F);  // half a turn later the arc is elsewhere
}

TEST(ViewKitText, FittingInInter) {
  kit::Headless h;
  auto& layouter = h.kit().layouter();
  const gui::FontId font{gui::Family::Proportional, 12.0F};
  const std::string text = "Exposure, Contrast, Highlights";
  const float two_words = parvel_ui::view::text_width_ctx(layouter, "Exposure, Contrast\u2026", font);
  // Text exactly as wide as the room still fits. Half a point less drops a whole word, and the
  // comma before the cut goes with it.
  EXPECT_EQ(view::fit_one_line(layouter, text, font, two_words), "Exposure, Contrast\u2026");
  EXPECT_EQ(view::fit_one_line(layouter, text, font, two_words - 0.5F), "Exposure\u2026");
  EXPECT_EQ(view::fit_one_line(layouter, text, font, 1000), text);
  // Room for the opening quote, two words, "…" and the closing quote.
  const float quotes = parvel_ui::view::text_width_ctx(layouter, "\u201C\u201D", font);
  // The quotes are measured apart from the words, so the extra 0.01 absorbs rounding in the sum.
  EXPECT_EQ(view::fit_quoted(layouter, "\u201CExposure, Contrast now\u201D", font, two_words + quotes + 0.01F),
            "\u201CExposure, Contrast\u2026\u201D");
}

TEST(ViewKitText, NoticesWrapInRowsOf17AndCaptionsAreTypeset) {
  // The window is only 160 points wide, which forces the notice to wrap.
  kit::Headless h(160, 400);
  gui::Response notice;
  gui::Response caption;
  h.frame([&](gui::Ui& ui) {
    notice = view::notice_text(ui, "Lightroom is not answering. \"Retry\" once it is back, or restart it.");
    caption = view::caption(ui, "Changed (Exposure +0.5, Shadows -10)");
  });
  // At least two rows; the next check then asks for a whole number of rows of 17.
  EXPECT_GT(notice.height, 17 * 2 - 0.01F);
  EXPECT_NEAR(std::fmod(notice.height, 17.0F), 0.0F, 0.01F);
  EXPECT_LE(notice.width, 160);
  // Widgets are found by their typeset text, not by the source string: curly quotes here, and in
  // the caption no-break spaces and a true minus sign.
  ASSERT_NE(h.widget("Lightroom is not answering. \u201CRetry\u201D once it is back, or restart it."), nullptr);
  ASSERT_NE(h.widget("Changed (Exposure\u00A0+0.5, Shadows\u00A0\u221210)"), nullptr);
  EXPECT_GE(caption.y, notice.y + notice.height + 2);
}
