// The transcript rebuilt from a log as an older version of the program wrote
// it (tool results without step records), from turn endings of every kind, and
// from logs naming files outside the chat.
#include <gtest/gtest.h>

#include <fstream>

#include "tandel_base/json.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "transcript_rows.hpp"

namespace transcript_tests {
namespace {

namespace log = tandel_core::agent::log;
namespace lines = tandel_core::agent::lines;
namespace fs = std::filesystem;
using lines::Caption;
using lines::StepLine;

std::vector<log::Entry> entries_of_lines(const std::vector<std::string>& json_lines) {
  std::vector<log::Entry> out;
  for (const auto& l : json_lines) {
    auto e = log::Entry::deserialize(l);
    EXPECT_TRUE(e) << l << ": " << (e ? "" : e.error().display());
    if (e) out.push_back(std::move(*e));
  }
  return out;
}

void touch_file(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << "\xFF\xD8\xFF\xD9";
}

std::string edit(StepLine line) { return row_words(Item::of_line(std::move(line))); }
std::string image(std::string file, Caption caption, std::uint32_t w, std::uint32_t h) {
  return row_words(Item{Item::Image{std::move(file), std::move(caption), w, h}});
}

const std::string search_answer = R"({\"count\":12,\"shown\":12,\"collection\":\"Beach\"})";

// An older chat: one turn whose tools' results carry no step records.
std::vector<std::string> older_chat() {
  return {
      R"({"kind":"session","version":1,"started":"s","model":"m","effort":null,"photo":{"photoId":1,"uuid":"U"}})",
      R"({"kind":"measured","render":"images/0009.jpg","spots":[],"pointed":true})",
      R"({"kind":"message","role":"user","turn_start":true,"content":[)"
      R"({"type":"text","text":"Context.\nThe photographer says:\nold words"},)"
      R"({"type":"text","text":"Context.\nThe photographer says:\nquoted\nThe photographer says:\n  Make it pop \n"},)"
      R"({"type":"image_ref","file":"images/0001.jpg","width":640,"height":480,"media_type":"image/jpeg","note":"with your message"}]})",
      R"({"kind":"message","role":"assistant","content":[{"type":"text","text":"Looking."},)"
      R"({"type":"tool_use","id":"t_apply","name":"apply","input":{}},)"
      R"({"type":"tool_use","id":"t_measure","name":"measure","input":{}},)"
      R"({"type":"tool_use","id":"t_crop","name":"propose_crop","input":{"reason":"tighter","action":"propose"}},)"
      R"({"type":"tool_use","id":"t_full","name":"crop","input":{"action":"full_image"}},)"
      R"({"type":"tool_use","id":"t_search","name":"search_photos","input":{}},)"
      R"({"type":"tool_use","id":"t_manual","name":"lightroom_manual","input":{"query":" dehaze "}},)"
      R"({"type":"tool_use","id":"t_compare","name":"compare_with_original","input":{}},)"
      R"({"type":"tool_use","id":"t_level","name":"measure_level","input":{}},)"
      R"({"type":"tool_use","id":"t_closer","name":"look_closer","input":{"regions":[{"label":"sky","x":0.5,"y":0.2,"zoom":2}]}},)"
      R"({"type":"tool_use","id":"t_fail","name":"apply","input":{}},)"
      R"({"type":"tool_use","id":"t_same","name":"apply","input":{}}]})",
      R"({"kind":"message","role":"user","content":[)"
      R"({"type":"tool_result","tool_use_id":"t_apply","content":[)"
      R"({"type":"text","text":"Applied as the History step \"Parvel: Deeper sky (graduated)\".\r\nChanged: Exposure +0.30; Dehaze +10.."},)"
      R"({"type":"image_ref","file":"images/0002.jpg","width":100,"height":80,"note":"after"},)"
      R"({"type":"image_ref","file":"images/0003.jpg","width":100,"height":80,"note":"closer look: the sky"},)"
      R"({"type":"image_ref","file":"../outside.jpg","width":100,"height":80,"note":"after"}]},)"
      R"({"type":"tool_result","tool_use_id":"t_measure","is_error":true,"content":"Nothing was measured: Nothing was measured: the spot is outside.."},)"
      R"({"type":"tool_result","tool_use_id":"t_crop","content":"Proposed: 3:2, 12% off the left. They can accept it."},)"
      R"({"type":"tool_result","tool_use_id":"t_full","content":"Shown uncropped (6000 x 4000, 24 MP), outlined."},)"
      R"({"type":"tool_result","tool_use_id":"t_search","content":")" + search_answer + R"("},)"
      R"({"type":"tool_result","tool_use_id":"t_manual","content":"Nothing in Lightroom Classic's help matched that."},)"
      R"({"type":"tool_result","tool_use_id":"t_compare","is_error":true,"content":"No original yet. Nothing changed here."},)"
      R"({"type":"tool_result","tool_use_id":"t_level","content":[{"type":"text","text":"Measured."},)"
      R"({"type":"image_ref","file":"images/0004.jpg","width":50,"height":40,"note":"a picture"},)"
      R"({"type":"image_ref","file":"images/0005.jpg","width":50,"height":40,"note":"lines measured: 2 lines"}]},)"
      R"({"type":"tool_result","tool_use_id":"t_closer","content":[{"type":"image_ref","file":"images/0006.jpg","width":9,"height":9,"note":"closer look: sky"}]},)"
      R"({"type":"tool_result","tool_use_id":"t_fail","is_error":true,"content":"Could not apply:\nout of range"},)"
      R"({"type":"tool_result","tool_use_id":"t_same","is_error":true,"content":"Not run: identical to the call before."},)"
      R"({"type":"tool_result","tool_use_id":"t_gone","content":"Applied as the History step \"Parvel edit\"."},)"
      R"({"type":"tool_result","tool_use_id":"t_gone2","is_error":true,"content":"No."}]})",
      R"({"kind":"message","role":"assistant","content":[{"type":"text","text":"All done.\n\n<suggested_replies>\n- Warmer\n</suggested_replies>"}]})",
      R"({"kind":"turn_end","outcome":"answered","calls":2,"elapsed_ms":1,"cost":0})",
  };
}

TEST(TranscriptFromLog, AnOlderChatWithoutStepRecords) {
  tandel_testing::TempDir dir;
  touch_file(dir / "crops" / "t_crop.jpg");  // a real tool id keeps its "_"
  auto rows = rows_words(transcript::from_log(entries_of_lines(older_chat()), dir.path()));
  lines::Note text_note{lines::Note::Text{"x"}};
  const std::vector<std::string> expected = {
      "photographer: Make it pop",
      image("images/0001.jpg", Caption{Caption::SentWithASearch{}}, 640, 480),
      "measured 0 spots, render images/0009.jpg, pointed",
      "reply: Looking.",
      edit(StepLine::applied("Parvel: Deeper sky (graduated)", std::vector<std::string>{"Exposure +0.30", "Dehaze +10"})),
      image("images/0002.jpg", Caption{Caption::After{"Deeper sky"}}, 100, 80),
      image("images/0003.jpg", Caption{Caption::Logged{"the sky"}}, 100, 80),
      edit(StepLine{StepLine::NotMeasured{"the spot is outside"}}),
      "crop 3:2, 12% off the left / tighter / " + (dir / "crops" / "t_crop.jpg").string(),
      "crop 6000 x 4000; the current crop outlined in cyan /  / no overlay / full image",
      edit(StepLine::searched(R"({"count":12,"shown":12,"collection":"Beach"})")),
      edit(StepLine{StepLine::LookedUp{"dehaze", false}}),
      edit(StepLine{StepLine::Failed{"No original yet"}}),
      edit(StepLine{StepLine::Logged{"2 lines"}}),
      image("images/0005.jpg", Caption{Caption::Level{}}, 50, 40),
      edit(StepLine{StepLine::LookedCloser{{tandel_core::detail::Region{"sky", 0.5, 0.2, 2}}}}),
      image("images/0006.jpg", Caption{Caption::Logged{"sky"}}, 9, 9),
      edit(StepLine{StepLine::NotApplied{"Could not apply: out of range"}}),
      edit(StepLine::applied("edit", std::nullopt)),
      edit(StepLine{StepLine::NotApplied{"No."}}),
      "reply: All done.",
      "suggestions: Warmer",
  };
  EXPECT_EQ(rows, expected);

  // Without a chat folder no overlay is looked for.
  auto without = rows_words(transcript::from_log(entries_of_lines(older_chat()), std::nullopt));
  EXPECT_EQ(without[8], "crop 3:2, 12% off the left / tighter / no overlay");
}

TEST(TranscriptFromLog, TurnEndOutcomes) {
  struct OutcomeCase {
    std::string outcome;
    std::optional<std::string> failure;
    std::vector<std::string> rows;
  };
  const std::vector<OutcomeCase> cases = {
      {"answered", std::nullopt, {}},
      {"call cap", std::nullopt, {"ended call cap"}},
      {"cancelled", std::nullopt, {"ended cancelled"}},
      {"refused", std::nullopt, {"ended refused -"}},
      {"out of credits", std::nullopt, {"ended out of credits -"}},
      {"truncated (max_tokens)", std::nullopt, {"ended truncated"}},
      {"truncated (max_tokens", std::nullopt, {"ended logged truncated (max_tokens"}},
      {"failed (HTTP 502 from the server)", std::nullopt, {"ended server failed"}},
      {"failed (the photo is gone)", std::nullopt, {"ended failed the photo is gone"}},
      {"failed (the disk is full)", "disk_full", {"ended failed the disk is full"}},
      {"failed (slow)", "server_slow", {"ended server failed"}},
      {"failed", std::nullopt, {"ended logged failed"}},
      {"Failed (x)", std::nullopt, {"ended logged Failed (x)"}},
      {"", std::nullopt, {"ended logged "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    std::string line = R"({"kind":"turn_end","outcome":)" + tandel_base::json::Value(c.outcome).dump() +
                       (c.failure ? R"(,"failure":")" + *c.failure + "\"" : std::string()) +
                       R"(,"calls":1,"elapsed_ms":1,"cost":0})";
    EXPECT_EQ(rows_words(transcript::from_log(entries_of_lines({line}), std::nullopt)), c.rows);
  }
}

TEST(TranscriptFromLog, SuggestionsShowOnlyWhenTheTurnAnsweredRightAfterThem) {
  const std::string answer =
      R"({"kind":"message","role":"assistant","content":[{"type":"text","text":"Ok.\n<suggested_replies>\n- Again\n</suggested_replies>"}]})";
  const std::string results = R"({"kind":"message","role":"user","content":[],"steps":[]})";
  const std::string answered = R"({"kind":"turn_end","outcome":"answered","calls":1,"elapsed_ms":1,"cost":0})";
  const std::string cancelled = R"({"kind":"turn_end","outcome":"cancelled","calls":1,"elapsed_ms":1,"cost":0})";
  const std::string with_tool =
      R"({"kind":"message","role":"assistant","content":[{"type":"text","text":"Ok.\n<suggested_replies>\n- Again\n</suggested_replies>"},{"type":"tool_use","id":"a","name":"measure","input":{}}]})";
  EXPECT_EQ(rows_words(transcript::from_log(entries_of_lines({answer, answered}), std::nullopt)),
            (std::vector<std::string>{"reply: Ok.", "suggestions: Again"}));
  EXPECT_EQ(rows_words(transcript::from_log(entries_of_lines({answer, results, answered}), std::nullopt)),
            (std::vector<std::string>{"reply: Ok."}));
  EXPECT_EQ(rows_words(transcript::from_log(entries_of_lines({answer, cancelled}), std::nullopt)),
            (std::vector<std::string>{"reply: Ok.", "ended cancelled"}));
  EXPECT_EQ(rows_words(transcript::from_log(entries_of_lines({with_tool, answered}), std::nullopt)),
            (std::vector<std::string>{"reply: Ok."}));
}

// A damaged or hand-edited log never makes a row point outside the chat folder.
TEST(TranscriptFromLog, FilesOutsideTheChatAreLeftOut) {
  tandel_testing::TempDir dir;
  touch_file(dir / "images" / "0001.jpg");
  const std::vector<std::string> log_lines = {
      R"({"kind":"message","role":"user","turn_start":true,"content":[{"type":"text","text":"The photographer says:\nhi"},)"
      R"({"type":"image_ref","file":"/etc/passwd","width":1,"height":1,"note":"with your message"},)"
      R"({"type":"image_ref","file":"images/0001.jpg","width":1,"height":1,"note":"with your message"},)"
      R"({"type":"image_ref","file":"images/0001.jpg","width":1,"height":1,"note":"with your message"}]})",
      R"({"kind":"shown","text":"after Warm","image":"images/../../x.jpg"})",
      R"({"kind":"shown","text":"now","image":"images/0007.jpg"})",
      R"({"kind":"measured","render":"crops/../../y.jpg","spots":[],"pointed":false})",
      R"({"kind":"message","role":"assistant","content":[{"type":"tool_use","id":"..","name":"crop","input":{}}]})",
      R"({"kind":"message","role":"user","content":[{"type":"tool_result","tool_use_id":"..","content":"ok"}],)"
      R"("steps":[{"id":"..","shown":[{"kind":"crop","summary":"s","full_image":false},)"
      R"({"kind":"image","file":"/tmp/z.jpg","width":1,"height":1,"caption":{"kind":"now"}}]}]})",
  };
  auto rows = rows_words(transcript::from_log(entries_of_lines(log_lines), dir.path()));
  EXPECT_EQ(rows, (std::vector<std::string>{"photographer: hi",
                                            image("images/0001.jpg", Caption{Caption::WithYourMessage{}}, 1, 1),
                                            image("images/0007.jpg", Caption::from_logged("now"), 0, 0),
                                            "measured 0 spots, render none", "crop s /  / no overlay"}));
}

}  // namespace
}  // namespace transcript_tests
