// Session log entries: every kind written and read back, the writer's member
// order and null-versus-omitted rules, and the image references.
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_core/agent/log.hpp"

namespace {

namespace json = tandel_base::json;
using namespace tandel_core;
using namespace tandel_core::agent;
using log::Entry;
using anthropic::types::ContentBlock;

// Sets just three members and leaves the rest at their defaults. The session entries in
// every_kind() and WrittenForms share it.
photo::PhotoInfo photo_info() {
  photo::PhotoInfo p;
  p.photo_id = 12;
  p.uuid = "AB-12";
  p.file_name = "a.jpg";
  return p;
}

// Goes through the JSON reader instead of filling members by hand. Both results are dereferenced
// directly, so the literal must stay one that json::parse and Reading::from_json accept.
measure::Reading reading() {
  auto v = json::parse(
      R"({"label":"a","x":0.5,"y":0.25,"patch":5,"lab":[1,2,3],"srgb":[1,2,3],"lightroom":[1,2,3],"spread":0,"clipped":0,"gamut_edge":0})");
  return *measure::Reading::from_json(*v);
}

// The round trip covers exactly what is listed here, so a new entry kind needs a line of its own.
// Session and TurnEnd appear twice, once with their optional members set and once without, because
// an absent member takes a different path through the writer.
std::vector<Entry> every_kind() {
  std::vector<Entry> out;
  out.push_back(Entry{Entry::Session{1, "id-1", "2025-03-01T14:05:09Z", "m", "high", photo_info()}});
  out.push_back(Entry{Entry::Session{2, std::nullopt, "s", "m", std::nullopt, photo_info()}});
  Entry::Message msg;
  msg.role = anthropic::types::Role::User;
  msg.turn_start = true;
  // The text mixes curly quotes with a plain one, so the round trip meets both multi-byte
  // characters and a character JSON must escape.
  msg.content.push_back(ContentBlock::from_value(json::Value{{"type", "text"}, {"text", "hi “there”"}}));
  msg.content.push_back(log::image_ref("images/0001.jpg", 640, 480, "with your message"));
  // One step record holding a line, an image and a crop, so that each of these alternatives passes
  // through the nested writer and reader.
  log::StepRecord rec{"toolu_1",
                      {log::StepShown{log::StepShown::Line{lines::StepLine{lines::StepLine::Applied{"a", std::nullopt}}}},
                       log::StepShown{log::StepShown::Image{"images/0002.jpg", 2, 3, lines::Caption{lines::Caption::After{"a"}}}},
                       log::StepShown{log::StepShown::Crop{"crop", true}}}};
  msg.steps = std::vector<log::StepRecord>{rec};
  out.push_back(Entry{std::move(msg)});
  Entry::Call call;
  call.n = 3;
  call.model = "m";
  call.usage.input_tokens = 10;
  call.usage.output_tokens = 20;
  // Set here because a count left unset is omitted from the usage object, as WrittenForms shows.
  call.usage.cache_read_input_tokens = 5;
  call.stop_reason = "none";
  call.elapsed_ms = 100;
  call.first_text_ms = 7;
  call.request_id = "req";
  call.cost = 0.125;
  out.push_back(Entry{call});
  out.push_back(Entry{Entry::Discarded{"refusal", "partial"}});
  out.push_back(Entry{Entry::Note{"note"}});
  out.push_back(Entry::note_shown(lines::Note{lines::Note::HandEdit{}}));
  out.push_back(Entry{Entry::Shown{"t", "images/0003.jpg", std::nullopt, lines::Caption{lines::Caption::Now{}}}});
  out.push_back(Entry{Entry::Measured{"images/0001.jpg", {{reading(), "images/0004.jpg"}}, true}});
  out.push_back(Entry{Entry::Framing{"images/0001.jpg", {{"CropAngle", json::Value(1.5)}, {"Orientation", json::Value("AB")}}}});
  out.push_back(Entry{Entry::Prune{"the cache has expired", 1234}});
  out.push_back(Entry{Entry::Strength{-5, 2, 3, 0.75, "Parvel: strength"}});
  out.push_back(Entry{Entry::TurnEnd{"failed (x)", failure::FailureKind{}, 2, 300, 0.5}});
  out.push_back(Entry{Entry::TurnEnd{"answered", std::nullopt, 1, 3, 0}});
  return out;
}

// Equality is judged by the variant's index and the rewritten text, not member by member. A member
// that the writer leaves out would go unnoticed here; WrittenForms pins exact text for that
// reason.
TEST(Entries, EveryKindReadsBackEqual) {
  for (const auto& e : every_kind()) {
    auto text = e.to_json();
    auto back = Entry::deserialize(text);
    ASSERT_TRUE(back) << text << "\n" << back.error().display();
    EXPECT_EQ(back->kind.index(), e.kind.index());
    EXPECT_EQ(back->to_json(), text);
    // The log keeps one entry per line, so a raw line break inside an entry would split it in two.
    EXPECT_EQ(text.find('\n'), std::string::npos);
  }
}

TEST(Entries, WrittenForms) {
  Entry session{Entry::Session{1, std::nullopt, "s", "m", std::nullopt, photo_info()}};
  auto text = session.to_json();
  // The two absent members differ: the id is left out altogether, while effort is written as null.
  // The match stops at the photo's opening brace, so the photo's own members are not pinned.
  EXPECT_TRUE(text.starts_with(R"({"kind":"session","version":1,"started":"s","model":"m","effort":null,"photo":{)")) << text;

  Entry::Call call;
  call.n = 1;
  call.model = "m";
  call.elapsed_ms = 9;
  // Absent stop reason, first-text time, request id and cost are all written as null, but the
  // cache count is omitted from usage.
  EXPECT_EQ(Entry{call}.to_json(),
            R"({"kind":"call","n":1,"model":"m","usage":{"input_tokens":0,"output_tokens":0},"stop_reason":null,"elapsed_ms":9,"first_text_ms":null,"request_id":null,"cost":null})");

  // note_shown() takes its text from the note's English sentence and stores the note beside it.
  auto shown = Entry::note_shown(lines::Note{lines::Note::Switched{"b.jpg"}}).to_json();
  EXPECT_EQ(shown, R"({"kind":"shown","text":"Switched this chat to b.jpg.","note":{"kind":"switched","label":"b.jpg"}})");
  // With no failure the member is omitted, not written as null.
  EXPECT_EQ((Entry{Entry::TurnEnd{"answered", std::nullopt, 1, 2, 0.5}}.to_json()),
            R"({"kind":"turn_end","outcome":"answered","calls":1,"elapsed_ms":2,"cost":0.5})");
}

TEST(ImageRefs, RecognisedAndCollected) {
  auto ref = log::image_ref("images/0007.jpg", 640, 480, "close-up");
  // The block's members come out in alphabetical order, unlike an entry's own, which start with
  // its kind.
  EXPECT_EQ(ref.to_json(),
            R"({"file":"images/0007.jpg","height":480,"media_type":"image/jpeg","note":"close-up","type":"image_ref","width":640})");
  auto seen = log::as_image_ref(ref);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->file, "images/0007.jpg");
  EXPECT_EQ(seen->width, 640u);
  EXPECT_EQ(seen->note, "close-up");

  // Damaged details do not lose the image: the negative width and the missing height become 0, and
  // the numeric note becomes empty. A missing file or another block type does give no reference,
  // as the last two checks show.
  auto odd = ContentBlock::from_value(json::Value{{"type", "image_ref"}, {"file", "f"}, {"width", -5}, {"note", 3}});
  auto r = log::as_image_ref(odd);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->width, 0u);
  EXPECT_EQ(r->height, 0u);
  EXPECT_EQ(r->note, "");
  EXPECT_FALSE(log::as_image_ref(ContentBlock::from_value(json::Value{{"type", "image_ref"}, {"width", 1}})));
  EXPECT_FALSE(log::as_image_ref(ContentBlock::from_value(json::Value{{"type", "text"}, {"text", "x"}})));

  auto line = R"({"kind":"message","role":"user","content":[{"type":"tool_result","tool_use_id":"t","content":[{"type":"text","text":"x"},{"type":"image_ref","file":"images/0002.jpg","width":1,"height":1,"note":"","media_type":"image/jpeg"}]},{"type":"image_ref","file":"images/0002.jpg"},{"type":"image_ref","file":"images/0003.jpg"}]})";
  auto e = Entry::deserialize(line);
  ASSERT_TRUE(e) << e.error().display();
  auto files = log::image_files(std::get<Entry::Message>(e->kind).content);
  // The search descends into the tool result's content and keeps document order. 0002 is named
  // once inside it and once beside it, and both mentions stay, so a caller wanting distinct files
  // must remove repeats itself.
  EXPECT_EQ(files, (std::vector<std::string>{"images/0002.jpg", "images/0002.jpg", "images/0003.jpg"}));
}

TEST(ChatFiles, OnlyTheChatsOwnShapes) {
  std::filesystem::path folder = "/chat";
  EXPECT_EQ(log::chat_file(folder, "images/0001.jpg"), folder / "images/0001.jpg");
  EXPECT_EQ(log::chat_file(folder, "crops/overlay_1-b.jpg"), folder / "crops/overlay_1-b.jpg");
  // Each name breaks the accepted shape in some way: an absolute path, a parent step, a backslash,
  // a deeper folder, an empty or non-numeric image name, or another extension.
  for (std::string_view bad : {"/etc/passwd", "../x", "images/../../x", "images\\0001.jpg", "crops/a/b.jpg",
                               "images/.jpg", "images/12a.jpg", "crops/..jpg", "feedback.json", "images/0001.png",
                               "/home/u/.ssh/id_ed25519", ""}) {
    EXPECT_FALSE(log::chat_file(folder, bad)) << bad;
  }
  // The explicit length of 17 counts the 15 visible characters, the NUL and the x. Without it the
  // view would end at the NUL and equal the name accepted above.
  EXPECT_FALSE(log::chat_file(folder, std::string_view("images/0001.jpg\0x", 17)));
}

}  // namespace
