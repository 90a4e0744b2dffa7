// Reading the model's tool calls: names, input records in both forms, the
// reader's messages and their order, and each tool's own refusals.
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_core/agent/tools.hpp"

namespace {

namespace tools = tandel_core::agent::tools;
using tools::ToolCall;

constexpr std::string_view all_names =
    "apply_develop_settings, crop, local_adjustment, measure, find_profiles, search_photos, return_from_search, "
    "photo_description, compare_with_original, lightroom_manual, look_closer and measure_level";

std::string unknown(std::string_view quoted) {
  return "there is no tool named " + std::string(quoted) + "; the tools are " + std::string(all_names);
}

std::string schema(std::string_view message) {
  return "the input does not match the tool's schema: " + std::string(message);
}

// A row gives either the summary of the call read, or the exact refusal.
struct Row {
  std::string_view what;
  std::string_view name;
  std::string_view input;
  std::string expect_summary;  // empty: a refusal is expected
  std::string expect_error;
};

Row call(std::string_view what, std::string_view name, std::string_view input, std::string summary) {
  return {what, name, input, std::move(summary), {}};
}
Row refused(std::string_view what, std::string_view name, std::string_view input, std::string error) {
  return {what, name, input, {}, std::move(error)};
}

std::expected<ToolCall, std::string> parse(std::string_view name, std::string_view input) {
  auto value = tandel_base::json::parse(input);
  EXPECT_TRUE(value.has_value()) << input;
  return tools::parse(name, *value);
}

TEST(ToolParse, TableOfCalls) {
  const std::vector<Row> rows = {
      // names
      refused("case differs", "Crop", "{}", unknown("\"Crop\"")),
      refused("trailing blank", "crop ", "{}", unknown("\"crop \"")),
      refused("empty name", "", "{}", unknown("\"\"")),
      refused("quote and backslash escaped", "a\"b\\c\n", "{}", unknown(R"("a\"b\\c\n")")),
      refused("near name", "measure_levels", "{}", unknown("\"measure_levels\"")),
      // crop and its older name
      call("empty crop proposes", "crop", "{}", "proposal: left 0.00 top 0.00 right 0.00 bottom 0.00"),
      call("apply flag applies", "crop", R"({"apply":true,"right":1,"bottom":1})",
           "left 0.00 top 0.00 right 1.00 bottom 1.00"),
      call("propose_crop ignores action and apply", "propose_crop",
           R"({"action":"apply","apply":true,"left":0.1,"right":0.9,"bottom":1,"aspect":"4:5"})",
           "proposal: left 0.10 top 0.00 right 0.90 bottom 1.00, 4:5"),
      call("action beats the flag", "crop", R"({"action":"propose","apply":true,"aspect":"original","frame":"full"})",
           "proposal: left 0.00 top 0.00 right 0.00 bottom 0.00 of the whole image, original ratio"),
      call("null action falls back on the flag", "crop", R"({"action":null,"apply":true,"angle":-1.25})",
           "left 0.00 top 0.00 right 0.00 bottom 0.00, angle -1.2°"),
      refused("action is case-sensitive", "crop", R"({"action":"Apply"})",
              "action \"Apply\" is not apply, propose, full_image or reset"),
      call("full image never reads the aspect", "crop", R"({"action":"full_image","aspect":"wide"})",
           "looking at the whole image"),
      call("reset never reads the aspect", "crop", R"({"action":"reset","aspect":"wide"})", "removing the crop"),
      refused("a proposal reads the aspect", "crop", R"({"action":"propose","aspect":"wide"})",
              "aspect \"wide\" is not \"free\", \"original\" or a ratio like \"4:5\""),
      refused("action before aspect", "crop", R"({"action":"zoom","aspect":"wide"})",
              "action \"zoom\" is not apply, propose, full_image or reset"),
      refused("frame read for every action", "crop", R"({"action":"reset","frame":"Screen"})",
              "frame \"screen\" is not \"render\" or \"full\""),
      refused("schema before action", "crop", R"({"action":"zoom","left":"0.1"})",
              schema("invalid type: string \"0.1\", expected f64")),
      refused("crop of a text", "crop", R"("left")", schema("invalid type: string \"left\", expected struct CropInput")),
      refused("crop of null", "crop", "null", schema("invalid type: null, expected struct CropInput")),
      call("crop as an array", "crop", R"(["apply","full",0.1,0.2,0.8,0.9,0,"3:2"])",
           "left 0.10 top 0.20 right 0.80 bottom 0.90 of the whole image, 3:2"),
      refused("crop array too long", "crop", R"([null,"",0,0,0,0,0,"",false,"",1])",
              schema("invalid length 11, expected fewer elements in array")),
      // measure_level
      call("measure_level empty", "measure_level", "{}", "measuring the straight lines"),
      call("measure_level null area", "measure_level", R"({"area":null,"lines":"vertical"})",
           "measuring how plumb the vertical lines are"),
      refused("lines is case-sensitive", "measure_level", R"({"lines":"Both"})",
              "Nothing was measured: lines must be horizontal, vertical or both, not \"Both\"."),
      refused("unknown key of the level input", "measure_level", R"({"line":"both"})",
              schema("unknown field `line`, expected `lines` or `area`")),
      refused("unknown key of the area", "measure_level", R"({"area":{"left":0,"top":0,"right":1,"bottom":1,"x":1}})",
              schema("unknown field `x`, expected one of `left`, `top`, `right`, `bottom`")),
      refused("first missing side in field order", "measure_level", R"({"area":{"right":1,"bottom":1,"left":0}})",
              schema("missing field `top`")),
      refused("area too narrow", "measure_level", R"({"area":{"left":0.5,"top":0,"right":0.52,"bottom":1}})",
              "Nothing was measured: the area is wrong: right must be at least 0.05 more than left (left 0.5, right "
              "0.52)."),
      call("area as an array", "measure_level", R"(["horizontal",[0,0.2,1,0.8]])",
           "measuring the level of the horizontal lines"),
      refused("short area array", "measure_level", R"({"area":[0,0.2,1]})",
              schema("invalid length 3, expected struct AreaInput with 4 elements")),
      // lightroom_manual and find_profiles
      refused("blank manual query", "lightroom_manual", R"({"query":"  \t "})", "Nothing was looked up: the query is empty."),
      call("manual query trimmed", "lightroom_manual", R"({"query":"  Dehaze  "})", "looking up \"Dehaze\" in Lightroom's help"),
      refused("manual without query", "lightroom_manual", "{}", schema("missing field `query`")),
      call("empty profile query", "find_profiles", R"({"query":""})", "listing the profile groups"),
      call("blank profile query lists groups", "find_profiles", R"({"query":"   "})", "listing the profile groups"),
      refused("profiles without query", "find_profiles", R"({"other":1})", schema("missing field `query`")),
      // apply_develop_settings
      call("empty apply", "apply_develop_settings", "{}", "\"\": "),
      call("blank profile is none", "apply_develop_settings",
           R"({"description":"Warmer","profile":"  ","adjustments":[{"name":"Temperature","value":25.0}]})",
           "\"Warmer\": Temperature 25"),
      call("profile trimmed in the summary", "apply_develop_settings",
           R"({"description":"Look","profile":" Adobe Vivid ","adjustments":[["Vibrance",0.35]],"curves":[{"channel":"red","points":[[0,0],{"x":128,"y":140},[255,255]]}]})",
           "\"Look\": profile Adobe Vivid, Vibrance 0.35, red curve (3 points)"),
      refused("adjustment without value", "apply_develop_settings", R"({"adjustments":[{"name":"Exposure"}]})",
              schema("missing field `value`")),
      refused("short adjustment array", "apply_develop_settings", R"({"adjustments":[["Exposure"]]})",
              schema("invalid length 1, expected struct AdjustmentInput with 2 elements")),
      refused("point of one value", "apply_develop_settings", R"({"curves":[{"channel":"rgb","points":[[1]]}]})",
              schema("invalid length 1, expected struct PointInput with 2 elements")),
      refused("keys read in byte order", "apply_develop_settings", R"({"description":5,"adjustments":"x"})",
              schema("invalid type: string \"x\", expected a sequence")),
      // local_adjustment
      refused("local without action", "local_adjustment", R"({"description":"Sky"})", schema("missing field `action`")),
      refused("a bad value before a missing field", "local_adjustment", R"({"description":5})",
              schema("invalid type: integer `5`, expected a string")),
      call("action read loosely", "local_adjustment",
           R"({"description":"Sky","action":" New ","components":[{"kind":"sky"},{"kind":"linear","subtract":true},{"kind":"radial","invert":true}],"adjustments":[{"name":"Exposure","value":-0.5}]})",
           "\"Sky\": new mask: sky + minus linear gradient + radial gradient (inverted), Exposure -0.5"),
      call("unknown kind named as given", "local_adjustment",
           R"({"description":"x","action":"create","components":[{"kind":"Cloud"}]})", "\"x\": new mask: Cloud"),
      call("adjust names the mask", "local_adjustment", R"({"description":"d","action":"edit","mask":"#2"})",
           "\"d\": mask #2"),
      call("remove names the mask", "local_adjustment", R"({"action":"delete","mask":"Sky"})", "\"\": remove mask Sky"),
      refused("unknown action word", "local_adjustment", R"({"action":"Paint"})",
              "action \"paint\" is not create, adjust or remove"),
      refused("component without kind", "local_adjustment", R"({"action":"create","components":[{"part":"x"}]})",
              schema("missing field `kind`")),
      // photo_description
      call("no id", "photo_description", "{}", "reading what photo search stored about this photo"),
      call("id 0", "photo_description", R"({"photo_id":0})", "reading what photo search stored about this photo"),
      call("negative id", "photo_description", R"({"photo_id":-4})", "reading what photo search stored about this photo"),
      call("id 12", "photo_description", R"({"photo_id":12})", "reading what photo search stored about photo 12"),
      refused("id as text", "photo_description", R"({"photo_id":"12"})",
              schema("invalid type: string \"12\", expected i64")),
      refused("id with a fraction", "photo_description", R"({"photo_id":1.5})",
              schema("invalid type: floating point `1.5`, expected i64")),
      refused("id past i64", "photo_description", R"({"photo_id":9223372036854775808})",
              schema("invalid value: integer `9223372036854775808`, expected i64")),
      // look_closer
      call("two regions", "look_closer",
           R"({"regions":[{"label":" sky ","x":0.5,"y":0.1,"zoom":200},["face",0.4,0.6,100]]})",
           "looking closer at \"sky\" at 200 % and \"face\" at 100 %"),
      refused("three regions", "look_closer",
              R"({"regions":[["a",0,0,50],["b",0,0,50],["c",0,0,50]]})", "Nothing was shown: give 1 to 2 regions, not 3."),
      refused("no regions", "look_closer", R"({"regions":[]})", "Nothing was shown: give 1 to 2 regions, not 0."),
      refused("fractional zoom", "look_closer", R"({"regions":[{"label":"a","x":0,"y":0,"zoom":100.0}]})",
              schema("invalid type: floating point `100.0`, expected u32")),
      refused("null inside a region", "look_closer", R"({"regions":[{"label":null,"x":0,"y":0,"zoom":50}]})",
              schema("invalid type: null, expected a string")),
      // measure
      call("no spots", "measure", R"({"spots":[]})", "measuring "),
      call("spots", "measure", R"({"spots":[{"label":"skin","x":0.333,"y":0.5},["sky",0.1,0.105,0.02]]})",
           "measuring skin (0.33, 0.50), sky (0.10, 0.10)"),
      refused("spots missing", "measure", "{}", schema("missing field `spots`")),
      // search_photos
      call("search", "search_photos", R"({"text":["beach"]})", "searching the catalog"),
      refused("search with an unknown key", "search_photos", R"({"text":["x"],"year":2020})",
              "Nothing was searched: the search query does not fit the schema: unknown field `year`, expected one of "
              "`all`, `any`, `none`, `text`, `captured`, `camera`, `lens`, `rating_min`, `flag`, `label`, `keywords`, "
              "`people_min`, `people_max`, `has_text`, `limit`, `include_related`, `place`."),
      refused("empty search", "search_photos", "{}",
              "Nothing was searched: the query is empty: give a term in all or any, text, or a filter."),
      // tools that do not read their input
      call("return with a text", "return_from_search", R"("anything")", "going back to the photos before the search"),
      call("return with null", "return_from_search", "null", "going back to the photos before the search"),
      call("compare with a number", "compare_with_original", "7", "comparing the photo with its original"),
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto result = parse(row.name, row.input);
    if (row.expect_summary.empty()) {
      ASSERT_FALSE(result.has_value());
      EXPECT_EQ(result.error(), row.expect_error);
    } else {
      ASSERT_TRUE(result.has_value()) << result.error();
      EXPECT_EQ(tools::summary(*result), row.expect_summary);
    }
  }
}

TEST(ToolParse, ConversionsKeepWhatTheModelWrote) {
  auto apply = parse("apply_develop_settings", R"({"description":"d","profile":" Adobe Vivid "})");
  ASSERT_TRUE(apply);
  const auto& a = std::get<ToolCall::ApplyDevelopSettings>(apply->kind);
  EXPECT_EQ(a.edit.profile_name, " Adobe Vivid ");
  EXPECT_EQ(a.edit.description, "d");

  auto crop = parse("crop", R"({"apply":true,"reason":"tighter","left":0.1,"angle":2,"frame":"full frame"})");
  ASSERT_TRUE(crop);
  const auto& c = std::get<ToolCall::Crop>(crop->kind);
  EXPECT_EQ(c.action, tools::CropAction::Apply);
  EXPECT_EQ(c.reason, "tighter");
  EXPECT_EQ(c.frame, tandel_core::crop::Relative::Full);
  EXPECT_DOUBLE_EQ(c.angle, 2);
  EXPECT_EQ(c.aspect.kind, tandel_core::crop::Aspect::Free);

  auto level = parse("measure_level", "{}");
  ASSERT_TRUE(level);
  const auto& l = std::get<ToolCall::MeasureLevel>(level->kind);
  EXPECT_FALSE(l.lines.has_value());
  EXPECT_EQ(l.area.right, 1);
  EXPECT_EQ(l.area.bottom, 1);

  auto local = parse("local_adjustment",
                     R"({"action":"create","components":[{"kind":"people","part":"eyes","x1":0.1,"feather":50,"invert":true}],"adjustments":[["Exposure",0.25]]})");
  ASSERT_TRUE(local);
  const auto& r = std::get<ToolCall::LocalAdjustment>(local->kind).request;
  ASSERT_EQ(r.components.size(), 1u);
  EXPECT_EQ(r.components[0].part, "eyes");
  EXPECT_EQ(r.components[0].feather, 50);
  EXPECT_TRUE(r.components[0].invert);
  ASSERT_EQ(r.adjustments.size(), 1u);
  EXPECT_EQ(r.adjustments[0], (std::pair<std::string, double>{"Exposure", 0.25}));

  auto search = parse("search_photos", R"({"text":["beach"],"flag":"Unflagged"})");
  ASSERT_TRUE(search);
  const auto& q = *std::get<ToolCall::SearchPhotos>(search->kind).query;
  EXPECT_EQ(q.flag, tandel_core::search::Flag::Unflagged);
  EXPECT_EQ(q.limit, 2000u);
}

TEST(ToolParse, SummaryNumbers) {
  struct Case {
    std::string_view input;
    std::string_view summary;
  };
  const Case cases[] = {
      {R"({"angle":0})", "proposal: left 0.00 top 0.00 right 0.00 bottom 0.00"},
      {R"({"angle":0.0000005})", "proposal: left 0.00 top 0.00 right 0.00 bottom 0.00"},
      {R"({"angle":-0.05})", "proposal: left 0.00 top 0.00 right 0.00 bottom 0.00, angle -0.1°"},
      // 0.125 is exact in binary and rounds to even; 0.145 lies below its decimal form
      {R"({"left":0.125,"top":0.145,"aspect":"16/9"})", "proposal: left 0.12 top 0.14 right 0.00 bottom 0.00, 16:9"},
      {R"({"aspect":"2.35x1"})", "proposal: left 0.00 top 0.00 right 0.00 bottom 0.00, 2.35:1"},
  };
  for (const auto& c : cases) {
    auto call = parse("crop", c.input);
    ASSERT_TRUE(call) << call.error();
    EXPECT_EQ(tools::summary(*call), c.summary) << c.input;
  }
  auto value = parse("apply_develop_settings",
                     R"({"description":"v","adjustments":[["A",25.0000000001],["B",-3.0],["C",0.1],["D",1e-7]]})");
  ASSERT_TRUE(value);
  EXPECT_EQ(tools::summary(*value), "\"v\": A 25, B -3, C 0.1, D 0.0000001");
}

}  // namespace
