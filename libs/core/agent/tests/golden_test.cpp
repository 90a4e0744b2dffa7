// A whole model answer through the tool reader and the summaries, and a search
// through the scripted photo search to its answer, compared with the texts
// kept in tests/golden byte for byte.
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_core/agent/tools.hpp"
#include "tandel_testing/fake_photo_search.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace tools = tandel_core::agent::tools;
namespace search = tandel_core::search;

// The path is built from the source folder given at compile time, so the tests do not depend on
// the directory they are run from.
const std::filesystem::path golden = std::filesystem::path(TANDEL_SOURCE_DIR) / "libs/core/agent/tests/golden";

TEST(ToolGolden, ModelAnswerThroughParseAndSummary) {
  auto answer = tandel_base::json::parse(tandel_testing::read_file(golden / "model_answer.json"));
  ASSERT_TRUE(answer) << answer.error().display();
  std::string out;
  std::size_t calls = 0;
  for (const auto& block : (*answer)["content"]) {
    // An answer can mix text with tool calls; only the tool_use blocks have a name and an input to
    // parse.
    if (block["type"] != "tool_use") continue;
    ++calls;
    auto call = tools::parse(block["name"].get<std::string>(), block["input"]);
    ASSERT_TRUE(call) << block["name"] << ": " << call.error();
    // Each call adds one line, its id and its summary, in the order of the answer, so a change of
    // order also breaks the comparison.
    out += block["id"].get<std::string>() + " " + tools::summary(*call) + "\n";
  }
  // The count tells a lost or added call apart from a mere change in the wording of a summary.
  EXPECT_EQ(calls, 13u);
  EXPECT_EQ(out, tandel_testing::read_file(golden / "summaries.txt"));
}

TEST(ToolGolden, SearchThroughThePhotoSearch) {
  tandel_testing::FakePhotoSearch photos;
  search::SearchResult result;
  result.place = search::PlaceMatch{2, 3, 1, 9, 40, std::nullopt};
  // The figures are chosen to agree with one another: seven ids and a count of 7, facet values
  // that add up to their totals (6 + 1 = 7, 4 + 2 = 6), and 13002 - 12480 = 522 photos not
  // indexed.
  result.matches = {101, 102, 103, 104, 105, 106, 107};
  // The value with quotes inside it brings the quoting of facet values into the golden text.
  result.facets = {{"scene", {{"beach", 6}, {"harbour", 1}}, 7, search::FacetKind::Scene},
                   {"kite", {{"red", 4}, {"blue \"sky\"", 2}}, 6, search::FacetKind::Attribute}};
  result.samples = {{"Red kite above the pier", 101}, {"Kite surfer, Brighton beach", 102}};
  result.count = 7;
  result.related_only = 2;
  result.indexed = 12480;
  result.total = 13002;
  result.not_indexed = 522;
  result.snapshot_filters = false;
  // The fake gives back these prepared answers, so both must be set before search_in and show are
  // called.
  photos.search_answers = {result};
  photos.show_answer = search::Shown{6, 1, "Parvel search", 101};

  std::vector<std::string> asked;
  // The bridge notes the method name and answers with an empty object, so the texts come from the
  // prepared answers and not from the bridge.
  search::BridgeCall bridge = [&](std::string_view method, const tandel_base::json::Value&, std::chrono::milliseconds) {
    asked.emplace_back(method);
    return std::expected<tandel_base::json::Value, tandel_core::bridge::BridgeError>(tandel_base::json::Value::object());
  };
  auto value = tandel_base::json::parse(R"({"any":[{"subject":"kite"}],"text":["beach"],"place":["Brighton"]})");
  ASSERT_TRUE(value);
  auto call = tools::parse("search_photos", *value);
  ASSERT_TRUE(call) << call.error();
  // This is a reference to a query held by the call, so the call must stay alive while the query
  // is used.
  const auto& query = *std::get<tools::ToolCall::SearchPhotos>(call->kind).query;

  auto found = photos.search_in(bridge, query);
  ASSERT_TRUE(found);
  auto shown = photos.show(bridge, found->matches, true, 101);
  auto text = tools::search_answer(*found, shown, 101);
  // The second part is derived from the finished answer text, not from the result, so a change in
  // search_answer can alter both parts.
  EXPECT_EQ(text + "\n" + tools::search_line(text) + "\n", tandel_testing::read_file(golden / "search_answer.txt"));

  EXPECT_EQ(photos.operations, (std::vector<std::string>{"search_in", "show"}));
  EXPECT_EQ(photos.bridge_methods, (std::vector<std::string>{"catalog.find", "search.show"}));
  // The fake's own record must match what the bridge received, which shows that it really calls
  // the bridge it is given, once for each operation.
  EXPECT_EQ(asked, photos.bridge_methods);
  ASSERT_EQ(photos.shown_ids.size(), 1u);
  // The ids found by the search reach show unchanged and in the same order.
  EXPECT_EQ(photos.shown_ids[0], result.matches);
}

TEST(FakePhotoSearch, ChecksQueriesAndTurnsBridgeFailuresIntoShowErrors) {
  tandel_testing::FakePhotoSearch photos;
  search::Query empty;
  // The bridge passed here is empty. The query is checked first, so the refusal comes before any
  // bridge method is recorded.
  auto refused = photos.search_in({}, empty);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().display(), "the query is empty: give a term in all or any, text, or a filter");
  EXPECT_TRUE(photos.bridge_methods.empty());

  search::BridgeCall broken = [](std::string_view, const tandel_base::json::Value&, std::chrono::milliseconds) {
    return std::expected<tandel_base::json::Value, tandel_core::bridge::BridgeError>(
        std::unexpected(tandel_core::bridge::BridgeError::make("NO_BRIDGE", "no plug-in")));
  };
  // An answer is prepared on purpose: the bridge failure has to win over it.
  photos.restore_answer = std::optional<std::int64_t>(7);
  auto restored = photos.restore(broken);
  ASSERT_FALSE(restored);
  EXPECT_EQ(tools::show_failure(restored.error()), "Lightroom Classic is not reachable");
  // The method is recorded even though the call failed.
  EXPECT_EQ(photos.bridge_methods, std::vector<std::string>{"search.restoreSources"});
  EXPECT_EQ(photos.status().context_line(), "Photo search: off (to turn it on: the gear › Photo search)");
}

}  // namespace
