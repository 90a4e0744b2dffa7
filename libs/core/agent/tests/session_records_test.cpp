// The session's small records: turn-end labels, turn tags, today's date,
// filing what a tool step showed, and telling the window of stored images.
#include <gtest/gtest.h>

#include "session_fixture.hpp"

namespace session_tests {
namespace {

using session::TurnEnd;

TEST(TurnEndLabel, EveryEnd) {
  tandel_core::failure::Failure failure;
  failure.detail = "could not read the photo: bridge: x";
  struct Case {
    TurnEnd end;
    std::string label;
  };
  // Truncated and Failed add their detail in brackets, whereas the refusal's category, here cyber,
  // is left out of its label.
  const std::vector<Case> cases = {
      {{TurnEnd::Answered{}}, "answered"},
      {{TurnEnd::CallCap{}}, "call cap"},
      {{TurnEnd::Cancelled{}}, "cancelled"},
      {{TurnEnd::Refused{"cyber", std::nullopt}}, "refused"},
      {{TurnEnd::Truncated{"max_tokens"}}, "truncated (max_tokens)"},
      {{TurnEnd::Truncated{"no stop reason"}}, "truncated (no stop reason)"},
      {{TurnEnd::Failed{failure}}, "failed (could not read the photo: bridge: x)"},
      {{TurnEnd::OutOfCredits{}}, "out of credits"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.end.label(), c.label);
}

TEST(SmallFunctions, TurnTagEffortAndToday) {
  EXPECT_EQ(session::turn_tag("0b0e6a52-9d1c-4c55-8c37-2f6a5e1d0c11", 3), "0b0e6a52-9d1c-4c55-8c37-2f6a5e1d0c11#3");
  EXPECT_EQ(session::effort_name(anthropic::types::Effort(anthropic::types::Effort::XHigh)), "xhigh");

  using std::chrono::sys_seconds;
  using namespace std::chrono_literals;
  struct Case {
    sys_seconds at;
    std::optional<std::string> date;
  };
  // Dates are in UTC and exist only from 1970 to the end of year 9999. Second 86399 is the last of
  // the first day, so it still gives 1970-01-01; one second before zero gives nothing. 1709622489
  // is 07:08:09 on 2024-03-05.
  const std::vector<Case> cases = {
      {sys_seconds{}, "1970-01-01"},
      {sys_seconds{} + 86399s, "1970-01-01"},
      {sys_seconds{} - 1s, std::nullopt},
      {sys_seconds{} + 1709622489s, "2024-03-05"},
      {sys_seconds{} + 253402300800s, std::nullopt},  // year 10000
  };
  for (const auto& c : cases) EXPECT_EQ(session::today(c.at), c.date);
  // Without an argument the current time is used, so the test can check only that there is a date.
  EXPECT_TRUE(session::today());
}

TEST(RecordShown, FilesImagesCropsAndLines) {
  const auto line = lines::StepLine{lines::StepLine::NotMeasured{"no render"}};
  struct Case {
    const char* name;
    AgentEvent event;
    std::optional<log::StepShown> filed;
  };
  const lines::Caption caption{lines::Caption::Now{}};
  // An empty filed means the event leaves nothing in the step. The image row has no bytes, because
  // a step keeps just the file name, size and caption. A refused tool is still filed, since what
  // counts is the line it carries, not whether it ran.
  const std::vector<Case> cases = {
      {"image", {AgentEvent::ImageShown{"images/0003.jpg", caption, nullptr, 30, 20}},
       log::StepShown{log::StepShown::Image{"images/0003.jpg", 30, 20, caption}}},
      {"crop", {AgentEvent::CropProposed{"3:2", "tighter", std::nullopt, true}},
       log::StepShown{log::StepShown::Crop{"3:2", true}}},
      {"refused tool with a line", {AgentEvent::ToolDone{"measure", "no render", line, false}},
       log::StepShown{log::StepShown::Line{line}}},
      {"tool without a line", {AgentEvent::ToolDone{"measure", "ok", std::nullopt, true}}, std::nullopt},
      {"anything else", {AgentEvent::CallStarted{1}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log::StepRecord step;
    session::record_shown(step, c.event);
    ASSERT_EQ(step.shown.size(), c.filed ? 1u : 0u);
    if (!c.filed) continue;
    const auto& got = step.shown[0].kind;
    // Checking the kind first keeps the std::get calls below from throwing on a mismatch; the
    // ASSERT ends the test instead.
    ASSERT_EQ(got.index(), c.filed->kind.index());
    if (const auto* i = std::get_if<log::StepShown::Image>(&got)) {
      const auto& want = std::get<log::StepShown::Image>(c.filed->kind);
      EXPECT_EQ(i->file, want.file);
      EXPECT_EQ(i->width, want.width);
      EXPECT_EQ(i->caption, want.caption);
    } else if (const auto* k = std::get_if<log::StepShown::Crop>(&got)) {
      // Fixed values suffice, as the table has a single crop row; another one would need these
      // compared with c.filed. The crop's reason, tighter, is not filed.
      EXPECT_EQ(k->summary, "3:2");
      EXPECT_TRUE(k->full_image);
    } else {
      EXPECT_EQ(std::get<log::StepShown::Line>(got).line, line);
    }
  }
}

TEST(StoredJpeg, TellsTheLastFileOrNothing) {
  std::vector<AgentEvent> events;
  session::Sink sink = [&](AgentEvent e) { events.push_back(std::move(e)); };
  const lines::Caption caption{lines::Caption::Original{}};
  const Block text{anthropic::types::TextBlock{"no image", std::nullopt, {}}};
  // A block without an image reference gives an empty list and stays silent, although bytes were
  // passed in.
  EXPECT_TRUE(session::stored_jpeg(sink, text, {1, 2}, 1, 1, caption).empty());
  EXPECT_TRUE(events.empty());

  anthropic::types::ToolResultBlock result;
  result.tool_use_id = "t1";
  // Two references with different sizes show which one is announced. Both names are returned in
  // order, but the one event names the second, with the bytes and the 8 by 6 size given by the
  // caller.
  result.content = anthropic::types::ToolResultContent{
      std::vector<Block>{log::image_ref("images/0001.jpg", 4, 4, ""), log::image_ref("images/0002.jpg", 8, 6, "")}};
  const auto files = session::stored_jpeg(sink, Block{result}, {9, 9, 9}, 8, 6, caption);
  EXPECT_EQ(files, (std::vector<std::string>{"images/0001.jpg", "images/0002.jpg"}));
  ASSERT_EQ(events.size(), 1u);
  const auto* shown = events[0].as<AgentEvent::ImageShown>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->file, "images/0002.jpg");
  // The event carries the bytes by pointer, so the contents are compared through it.
  EXPECT_EQ(*shown->bytes, (std::vector<std::uint8_t>{9, 9, 9}));
  EXPECT_EQ(shown->width, 8u);
  EXPECT_EQ(shown->caption, caption);
}

TEST_F(SessionTest, MessageRenderIsCounted) {
  // The message render is counted, with its source and a Rendered progress.
  ASSERT_TRUE(say("hi"));
  ASSERT_EQ(turn.renders.size(), 1u);
  const auto rendered = events_of<AgentEvent::Progress>();
  // The turn reports several kinds of progress, so the Rendered one is searched for; without this
  // flag, a turn that never sent it would pass unnoticed.
  bool told = false;
  for (const auto& p : rendered)
    if (const auto* r = std::get_if<session::Progress::Rendered>(&p.progress.kind)) {
      told = true;
      EXPECT_EQ(r->width, agent->last_render->width);
      // The source told to the window is derived from the same render record that the turn
      // counted, so the two can't disagree.
      EXPECT_EQ(r->from, lines::RenderedFrom::of(turn.renders[0]));
    }
  EXPECT_TRUE(told);
}

}  // namespace
}  // namespace session_tests
