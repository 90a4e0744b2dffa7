// The comparison with the original after edits: the original's kept render
// and the differences, the photo now as the latest render or a fresh one, the
// original's image stored once for the chat, and what a missing render or a
// failed read does to the answer. Real edits through the editor over the fake
// Lightroom, its JPEG renders and the journal's files on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tandel_base/json.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tools_test_kit.hpp"
#include "turn_fixture.hpp"

namespace {

using namespace session_tests;
using namespace tool_tests;
using tandel_core::bridge::BridgeError;

constexpr std::string_view brighter_input = R"({"description":"Brighter","adjustments":[{"name":"Exposure","value":0.5}]})";
constexpr std::string_view original_head =
    "The original: the photo before Parvel's first edit still in place, \"Brighter\" (made less than an hour ago).";

std::vector<std::uint8_t> compare_file_bytes(const std::filesystem::path& path) {
  const std::string bytes = tandel_testing::read_file(path);
  return {bytes.begin(), bytes.end()};
}

class CompareTools : public SessionTest {
 protected:
  // One edit of the agent's, as the model asks for it.
  void brighten() {
    auto call = parsed_call("apply_develop_settings", brighter_input);
    auto applied = agent->run_apply(std::get<tools::ToolCall::ApplyDevelopSettings>(call.kind), sink(), turn);
    ASSERT_FALSE(applied.failed) << answer_words(applied);
    events.clear();
  }

  session::ToolAnswer compare() { return agent->run_compare(sink(), turn); }

  static const std::vector<Block>& blocks_of(const session::ToolAnswer& answer) {
    return std::get<std::vector<Block>>(answer.content.kind);
  }
  static std::optional<log::ImageRef> image_of(const Block& block) { return log::as_image_ref(block); }

  std::filesystem::path journal_file(const std::string& name) const { return agent->editor.journal.folder / name; }
  const tandel_core::journal::Step& first_step() const { return agent->editor.journal.file.steps.front(); }

  std::vector<AgentEvent::ImageShown> shown() const { return events_of<AgentEvent::ImageShown>(); }
  std::vector<AgentEvent::ToolDone> done() const { return events_of<AgentEvent::ToolDone>(); }
};

// Asked for a before and after right after an edit, again after a change by
// hand in Lightroom, and once more with nothing changed in between.
TEST_F(CompareTools, BeforeAndAfterAnEditThenAfterAHandChange) {
  brighten();
  ASSERT_TRUE(first_step().render) << "the first step keeps the render before it";
  const auto original_jpeg = compare_file_bytes(journal_file(*first_step().render));
  ASSERT_FALSE(original_jpeg.empty());
  const auto after_apply_seen = agent->seen;

  // Unchanged since the render after the edit: only the original is attached.
  auto first = compare();
  EXPECT_FALSE(first.failed) << answer_words(first);
  EXPECT_EQ(answer_words(first),
            std::string(original_head) +
                "\nWhat differs, original \u2192 now (including any change made by hand): Exposure 0.00 \u2192 +0.50."
                " The original's render, as Lightroom showed it then, is below; the photo now is the latest render "
                "you were given.");
  ASSERT_EQ(blocks_of(first).size(), 2u);
  const auto original = image_of(blocks_of(first)[1]);
  ASSERT_TRUE(original);
  EXPECT_EQ(original->note, "the original, before Parvel's first edit");
  EXPECT_EQ(progress_count<session::Progress::RenderingToCompare>(), 0u);
  ASSERT_EQ(done().size(), 1u);
  EXPECT_TRUE(done()[0].ran);
  EXPECT_EQ(done()[0].line, (lines::StepLine{lines::StepLine::Compared{true}}));
  // The chat shows the original as Lightroom rendered it before the edit.
  auto pictures = shown();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].file, original->file);
  EXPECT_EQ(pictures[0].caption, (lines::Caption{lines::Caption::Original{}}));
  ASSERT_TRUE(pictures[0].bytes);
  EXPECT_EQ(*pictures[0].bytes, original_jpeg);
  EXPECT_EQ(pictures[0].width, original->width);
  EXPECT_EQ(pictures[0].height, original->height);
  auto decoded = tandel_core::crop::decode(original_jpeg);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(original->width, decoded->width);
  EXPECT_EQ(original->height, decoded->height);
  // What the model saw is left alone.
  ASSERT_TRUE(agent->seen && after_apply_seen);
  EXPECT_EQ(agent->seen->label, after_apply_seen->label);

  // The photographer adds contrast by hand: a fresh render of now follows the original.
  lr.settings["Contrast2012"] = 30;
  events.clear();
  const std::size_t renders_before = turn.renders.size();
  auto second = compare();
  EXPECT_FALSE(second.failed) << answer_words(second);
  const std::string text = answer_words(second);
  EXPECT_TRUE(text.starts_with(std::string(original_head) +
                               "\nWhat differs, original \u2192 now (including any change made by hand): "))
      << text;
  EXPECT_TRUE(contains(text, "Exposure 0.00 \u2192 +0.50")) << text;
  EXPECT_TRUE(contains(text, "Contrast 0 \u2192 +30")) << text;
  EXPECT_TRUE(contains(text,
                       ". The original's render, as Lightroom showed it then, is below; the photo changed since the "
                       "latest render you were given, so a fresh render of it now follows the original.\nThe photo "
                       "now: "))
      << text;
  ASSERT_EQ(blocks_of(second).size(), 3u);
  // The original's image is the one stored the first time, not a second copy.
  EXPECT_EQ(image_of(blocks_of(second)[1])->file, original->file);
  const auto now = image_of(blocks_of(second)[2]);
  ASSERT_TRUE(now);
  EXPECT_EQ(now->note, "the photo now, to compare");
  EXPECT_NE(now->file, original->file);
  EXPECT_EQ(progress_count<session::Progress::RenderingToCompare>(), 1u);
  EXPECT_EQ(turn.renders.size(), renders_before + 1);
  pictures = shown();
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].caption, (lines::Caption{lines::Caption::Original{}}));
  EXPECT_EQ(*pictures[0].bytes, original_jpeg);
  EXPECT_EQ(pictures[1].caption, (lines::Caption{lines::Caption::Now{}}));
  EXPECT_EQ(pictures[1].file, now->file);
  ASSERT_TRUE(pictures[1].bytes);
  ASSERT_TRUE(tandel_core::crop::decode(*pictures[1].bytes));
  // The shown pictures come after the tool's line in the chat.
  std::size_t done_at = 0, first_picture_at = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].as<AgentEvent::ToolDone>()) done_at = i;
    if (events[i].as<AgentEvent::ImageShown>() && first_picture_at == 0) first_picture_at = i;
  }
  EXPECT_LT(done_at, first_picture_at);
  // The fresh render is now what the model has seen.
  ASSERT_TRUE(agent->seen);
  EXPECT_EQ(agent->seen->label, "attached to a comparison");
  EXPECT_EQ(image_of(agent->seen->block)->file, now->file);
  EXPECT_EQ(agent->seen->settings["Contrast2012"], 30);
  ASSERT_TRUE(agent->last_render);
  EXPECT_EQ(agent->last_render->jpeg, *pictures[1].bytes);

  // Asked again with nothing changed: the original alone, nothing rendered or stored anew.
  events.clear();
  auto third = compare();
  EXPECT_FALSE(third.failed) << answer_words(third);
  EXPECT_TRUE(answer_words(third).ends_with(
      " The original's render, as Lightroom showed it then, is below; the photo now is the latest render you were "
      "given."))
      << answer_words(third);
  ASSERT_EQ(blocks_of(third).size(), 2u);
  EXPECT_EQ(image_of(blocks_of(third)[1])->file, original->file);
  EXPECT_EQ(progress_count<session::Progress::RenderingToCompare>(), 0u);
  EXPECT_EQ(turn.renders.size(), renders_before + 1);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].caption, (lines::Caption{lines::Caption::Original{}}));
}

// The original's render may be gone or unreadable, the original's settings
// or the photo now unreadable, and a fresh render may fail: each is told.
TEST_F(CompareTools, WhatCannotBeReadIsToldInTheAnswer) {
  enum class Spoil { RenderGone, RenderNotAJpeg, BeforeGone, SettingsUnread, RenderNowFails, HandChangeUndone };
  struct Case {
    const char* name;
    Spoil spoil;
    bool failed;
    std::string start;  // the answer's start after the original's line, or the whole refusal's start
    std::string end;
    std::size_t blocks;  // 0: a text answer
    std::string says;    // the words that name what failed
  };
  const std::string no_render = " No render of the original was kept, so compare from the differences alone";
  const std::string latest = "; the photo now is the latest render you were given.";
  const std::vector<Case> cases = {
      {"the original's render is gone", Spoil::RenderGone, false, "", no_render + latest, 1, ""},
      {"the original's render is not a picture", Spoil::RenderNotAJpeg, false, "", no_render + latest, 1, ""},
      {"the settings before the edit are gone", Spoil::BeforeGone, true, "Not compared: ", ". Nothing changed.", 0,
       "0001-before.json: No such file or directory"},
      {"the photo's settings cannot be read", Spoil::SettingsUnread, true, "Not compared: ", ". Nothing changed.", 0,
       "Lightroom is busy"},
      {"the photo now cannot be rendered", Spoil::RenderNowFails, false, "",
       ", so compare with the latest render you were given and the differences.", 2,
       "; a render of the photo now could not be made (bridge: BUSY: Lightroom is busy)"},
      {"a hand change puts the photo back as it was", Spoil::HandChangeUndone, false,
       " Nothing the state shows differs between the original and now.", "", 3, "a fresh render of it now follows"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A photo of its own each time: a fresh Lightroom, journal and chat.
    lr = tandel_testing::FakeBridge{};
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    open();
    events.clear();
    brighten();
    ASSERT_TRUE(first_step().render);
    const auto seen_before = agent->seen;
    switch (c.spoil) {
      case Spoil::RenderGone: std::filesystem::remove(journal_file(*first_step().render)); break;
      case Spoil::RenderNotAJpeg: {
        std::ofstream(journal_file(*first_step().render), std::ios::binary | std::ios::trunc) << "not a jpeg";
        break;
      }
      case Spoil::BeforeGone: std::filesystem::remove(journal_file(first_step().before)); break;
      case Spoil::SettingsUnread: lr.fail("develop.get", BridgeError::make("BUSY", "Lightroom is busy")); break;
      case Spoil::RenderNowFails:
        lr.settings["Contrast2012"] = 30;
        lr.fail("render", BridgeError::make("BUSY", "Lightroom is busy"));
        break;
      case Spoil::HandChangeUndone: lr.settings["Exposure2012"] = 0; break;
    }
    auto answer = compare();
    const std::string text = answer_words(answer);
    EXPECT_EQ(answer.failed, c.failed) << text;
    EXPECT_TRUE(contains(text, c.says)) << text;
    const auto finished = done();
    ASSERT_EQ(finished.size(), 1u);
    if (c.failed) {
      EXPECT_TRUE(text.starts_with(c.start)) << text;
      EXPECT_TRUE(text.ends_with(c.end)) << text;
      EXPECT_TRUE(std::holds_alternative<std::string>(answer.content.kind));
      EXPECT_FALSE(finished[0].ran);
      ASSERT_TRUE(finished[0].line);
      const auto* line = std::get_if<lines::StepLine::Failed>(&finished[0].line->kind);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->why + ". Nothing changed.", text);
      EXPECT_TRUE(shown().empty());
      continue;
    }
    EXPECT_TRUE(finished[0].ran);
    EXPECT_EQ(finished[0].line, (lines::StepLine{lines::StepLine::Compared{true}}));
    EXPECT_TRUE(text.starts_with(std::string(original_head) + c.start)) << text;
    EXPECT_TRUE(text.ends_with(c.end)) << text;
    ASSERT_EQ(blocks_of(answer).size(), c.blocks);
    EXPECT_EQ(shown().size(), c.blocks - 1);
    if (c.spoil == Spoil::RenderNowFails) {
      // What the model saw stays the render after the edit.
      ASSERT_TRUE(agent->seen && seen_before);
      EXPECT_EQ(agent->seen->label, seen_before->label);
      EXPECT_EQ(shown()[0].caption, (lines::Caption{lines::Caption::Original{}}));
    }
    if (c.spoil == Spoil::HandChangeUndone) {
      EXPECT_EQ(shown()[1].caption, (lines::Caption{lines::Caption::Now{}}));
      EXPECT_EQ(agent->seen->label, "attached to a comparison");
    }
  }
}

// A before and after asked in a turn: the model gets the original's render
// with the comparison, and the chat keeps it in its folder.
class CompareTurn : public TurnTest {};

TEST_F(CompareTurn, TheModelGetsTheOriginalAndTheChatKeepsIt) {
  auto brighter = tandel_base::json::parse(brighter_input);
  ASSERT_TRUE(brighter);
  model.push_reply(tools_reply({Scripted::tool_use("t1", "apply_develop_settings", *brighter)}));
  model.push_reply(tools_reply({Scripted::tool_use("t2", "compare_with_original", Value::object())}));
  model.push_reply(Scripted::text_reply("The original is darker."));
  const auto report = send("Brighten it, then show me before and after");
  EXPECT_TRUE(std::holds_alternative<session::TurnEnd::Answered>(report.end.kind));
  EXPECT_EQ(report.turn.edits_applied, 1u);
  ASSERT_EQ(model.requests().size(), 3u);

  // The comparison's result as the third call sends it: the words, then the original's picture.
  const auto requests = model.requests();
  const auto& messages = requests[2].messages;
  ASSERT_FALSE(messages.empty());
  const auto& content = std::get<std::vector<Block>>(messages.back().content.kind);
  const ToolResultBlock* compared = nullptr;
  for (const auto& b : content)
    if (const auto* r = b.as<ToolResultBlock>(); r && r->tool_use_id == "t2") compared = r;
  ASSERT_NE(compared, nullptr);
  EXPECT_FALSE(compared->is_error);
  ASSERT_TRUE(compared->content);
  const auto& blocks = std::get<std::vector<Block>>(compared->content->kind);
  ASSERT_EQ(blocks.size(), 2u);
  const auto* words = blocks[0].as<anthropic::types::TextBlock>();
  ASSERT_NE(words, nullptr);
  EXPECT_TRUE(words->text.starts_with(original_head)) << words->text;
  EXPECT_NE(blocks[1].as<anthropic::types::ImageBlock>(), nullptr);

  // The chat's folder holds the original as Lightroom rendered it before the edit.
  const auto& steps = agent->editor.journal.file.steps;
  ASSERT_EQ(steps.size(), 1u);
  ASSERT_TRUE(steps[0].render);
  std::vector<std::string> kept;
  const auto stored = entries_of<log::Entry::Message>();
  for (const auto& m : stored)
    for (const auto& b : m.content)
      if (const auto* r = b.as<ToolResultBlock>(); r && r->tool_use_id == "t2" && r->content)
        if (const auto* inner = std::get_if<std::vector<Block>>(&r->content->kind)) kept = log::image_files(*inner);
  ASSERT_EQ(kept.size(), 1u);
  ASSERT_TRUE(agent->log.folder());
  EXPECT_EQ(compare_file_bytes(*agent->log.folder() / kept[0]),
            compare_file_bytes(agent->editor.journal.folder / *steps[0].render));
  std::size_t originals = 0;
  for (const auto& shown : events_of<AgentEvent::ImageShown>())
    originals += shown.caption == lines::Caption{lines::Caption::Original{}} && shown.file == kept[0];
  EXPECT_EQ(originals, 1u);
}

}  // namespace
