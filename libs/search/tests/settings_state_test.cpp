// "search.json" and "state.json": the lenient readers and the exact bytes written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <unistd.h>

#include "tandel_base/json.hpp"
#include "tandel_search/settings.hpp"
#include "tandel_search/state.hpp"

namespace tandel_search {
namespace {

namespace fs = std::filesystem;
using settings::SearchSettings;
using settings::Speed;
using state::SavedSources;
using state::SearchState;

// Puts two JSON-backed records through both directions: tables of texts go to the readers, and
// stored values are compared byte for byte before being loaded again. A text that a reader can't
// accept yields the default record instead of an error, so refused rows expect a
// default-constructed value. The disk tests take their path from a helper that clears leftovers
// without making the folder, because a missing folder is one of the cases they check. The process
// id in the name keeps parallel runs apart.
fs::path fresh_folder_for_state(const char* name) {
  fs::path p = fs::temp_directory_path() / fmt::format("tandel-settings-{}-{}", name, ::getpid());
  fs::remove_all(p);
  return p;
}

TEST(SearchSettings, ReadsLenientlyAndFallsBackToDefaults) {
  struct SettingsCase {
    const char* text;
    SearchSettings want;
  };
  const SearchSettings defaults{};
  // The array form goes by position: enabled, speed, paid_indexing, pause_on_battery. A missing
  // tail takes its defaults, so [true, "gentle"] still pauses on battery, but a fifth element
  // discards the whole record, the four good values included. A speed may also be an object with
  // one name whose value is null.
  const SettingsCase cases[] = {
      {R"({"enabled": true})", {true, Speed::normal, false, true}},
      {R"({"enabled": "yes", "pause_on_battery": 0, "speed": "turbo"})", defaults},
      {R"({"enabled": true, "enabled": true})", defaults},
      {"{", defaults},
      {"", defaults},
      {"42", defaults},
      {R"({"enabled": true, "speed": "fast", "paid_indexing": true, "pause_on_battery": false, "other": [1]})",
       {true, Speed::fast, true, false}},
      {R"({"speed": {"gentle": null}})", {false, Speed::gentle, false, true}},
      {R"({"speed": {"gentle": 1}})", defaults},
      {R"({"speed": {"gentle": null, "fast": null}})", defaults},
      {R"([true, "gentle"])", {true, Speed::gentle, false, true}},
      {R"([true, "fast", true, false])", {true, Speed::fast, true, false}},
      {R"([true, "fast", true, false, 1])", defaults},
      // A repeat anywhere in the file makes it unreadable.
      {R"({"enabled": true, "other": {"a": 1, "a": 2}})", defaults},
  };
  for (const auto& c : cases) EXPECT_EQ(SearchSettings::read(c.text), c.want) << c.text;
}

TEST(SearchSettings, StoreWritesTheFixedTextAndLoadReadsItBack) {
  auto folder = fresh_folder_for_state("settings");
  // With no folder there is no file to read, and loading answers with the defaults.
  EXPECT_EQ(SearchSettings::load(folder), SearchSettings{});
  // The folder is not made by the writer.
  EXPECT_FALSE(SearchSettings{}.store(folder).has_value());
  fs::create_directories(folder);
  SearchSettings s{true, Speed::gentle, false, true};
  ASSERT_TRUE(s.store(folder).has_value());
  std::ifstream in(folder / "search.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // Key order, indentation and the final newline all count here.
  EXPECT_EQ(text,
            "{\n  \"enabled\": true,\n  \"speed\": \"gentle\",\n  \"paid_indexing\": false,\n"
            "  \"pause_on_battery\": true\n}\n");
  EXPECT_EQ(SearchSettings::load(folder), s);
  fs::remove_all(folder);
}

// Callers pass sources as JSON array text, whose elements become the list one by one, so an
// expected value can hold arbitrary JSON.
SavedSources saved_of(std::string_view sources, std::optional<std::int64_t> photo, std::optional<std::string> module) {
  auto v = tandel_base::json::parse(sources);
  EXPECT_TRUE(v.has_value());
  SavedSources s;
  s.sources.assign(v->begin(), v->end());
  s.photo_id = photo;
  s.module = std::move(module);
  return s;
}

TEST(SearchState, ReadsTheObjectAndArrayFormsAndRefusesBadRecords) {
  struct StateCase {
    const char* text;
    SearchState want;
  };
  const SearchState empty{};
  const SearchState full{saved_of(R"([{"kind":"folder","id":3}])", 12, "develop"), 1700000000};
  // The array form nests: the outer pair is saved and savedAt, the inner triple sources, photoId
  // and module. One bad part empties everything: a saved object without sources also loses the
  // good savedAt of 5. A null photoId equals an absent one, and 9223372036854775808 is refused as
  // one past the int64 range.
  const StateCase cases[] = {
      {R"({"saved":{"sources":[{"kind":"folder","id":3}],"photoId":12,"module":"develop"},"savedAt":1700000000})", full},
      {R"([[[{"kind":"folder","id":3}],12,"develop"],1700000000])", full},
      {R"({"saved":{"sources":[],"photoId":null,"module":null}})", {saved_of("[]", std::nullopt, std::nullopt), std::nullopt}},
      {R"({"savedAt":5,"other":true})", {std::nullopt, 5}},
      {R"({"saved":{"photoId":12},"savedAt":5})", empty},
      {R"({"saved":{"sources":[],"photoId":1.5}})", empty},
      {R"({"saved":{"sources":[],"photoId":9223372036854775808}})", empty},
      {R"({"saved":{"sources":[],"module":3}})", empty},
      {R"({"saved":{"sources":{}}})", empty},
      {R"({"savedAt":5,"savedAt":6})", empty},
      {R"({"savedAt":"5"})", empty},
      {"[1]", empty},
      {"{\"saved\":", empty},
      {"{}", empty},
  };
  for (const auto& c : cases) EXPECT_EQ(SearchState::read(c.text), c.want) << c.text;
}

TEST(SearchState, StoreWritesCompactBytesAndMakesTheFolder) {
  struct BytesCase {
    SearchState state;
    const char* want;
  };
  // Unset optionals are left out instead of written as null, so an empty state is just "{}".
  const BytesCase cases[] = {
      {{}, "{}\n"},
      {{std::nullopt, 7}, "{\"savedAt\":7}\n"},
      {{saved_of(R"(["a",{"b":[1,2]}])", std::nullopt, std::nullopt), -3},
       "{\"saved\":{\"sources\":[\"a\",{\"b\":[1,2]}]},\"savedAt\":-3}\n"},
      {{saved_of("[]", 4, "develop"), 9}, "{\"saved\":{\"sources\":[],\"photoId\":4,\"module\":\"develop\"},\"savedAt\":9}\n"},
  };
  auto root = fresh_folder_for_state("state");
  // Two levels are missing below the temporary folder, so the first store has to create parents
  // too.
  auto folder = root / "search" / "deep";
  for (const auto& c : cases) {
    ASSERT_TRUE(c.state.store(folder).has_value());
    std::ifstream in(folder / "state.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(SearchState::load(folder), c.state) << c.want;
  }
  EXPECT_EQ(SearchState::load(root / "missing"), SearchState{});
  fs::remove_all(root);
}

}  // namespace
}  // namespace tandel_search
