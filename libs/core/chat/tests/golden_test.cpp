// The readers against their golden files: each line beside its expected
// written form or its exact error text.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "tandel_base/json.hpp"
#include "tandel_core/agent/lines.hpp"
#include "tandel_core/agent/log.hpp"

namespace {

namespace json = tandel_base::json;
using namespace tandel_core::agent;

// The written form, or the error's display text.
using Reader = std::function<std::expected<std::string, std::string>(std::string_view)>;

// Turns a reader of parsed JSON values into one from text to text. T appears in no parameter, so
// callers must name it; Read is deduced, and the lambda keeps its own copy.
template <class T, class Read>
Reader from_value(Read read) {
  return [read](std::string_view input) -> std::expected<std::string, std::string> {
    // The lenient road: the value is taken as JSON first, a repeated key keeping its last value.
    auto v = json::parse(input, json::ParseOptions{128, true});
    // The prefix sets a broken golden line apart from an error of the reader under test.
    if (!v) return std::unexpected("unparsable fixture: " + v.error().display());
    auto r = read(*v);
    if (!r) return std::unexpected(r.error().display());
    return r->to_json();
  };
}

// Each case is an input, a tab and an expectation. A leading @ picks the second reader, so only a
// file whose test passes one may use it: calling the empty default throws.
void run_golden(const std::string& file, const Reader& plain, const Reader& at_position = nullptr) {
  std::ifstream in(std::string(TANDEL_SOURCE_DIR) + "/libs/core/chat/tests/golden/" + file);
  ASSERT_TRUE(in) << file;
  std::string line;
  int n = 0, cases = 0;
  while (std::getline(in, line)) {
    ++n;
    if (line.empty() || line[0] == '#') continue;
    // The first tab splits the line, so an input must write a tab as an escape.
    auto tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << file << ":" << n;
    std::string input = line.substr(0, tab), want = line.substr(tab + 1);
    const Reader* read = &plain;
    if (input.starts_with("@")) {
      input.erase(0, 1);
      read = &at_position;
    }
    auto got = (*read)(input);
    SCOPED_TRACE(file + ":" + std::to_string(n) + "  " + input);
    ++cases;
    // A lone = says the input is already in written form and must come back unchanged, compared
    // after any @ is removed. "= text" gives a different written form, + only asks for success, "!
    // text" wants the exact error and "!~ text" just its beginning.
    if (want == "=") {
      ASSERT_TRUE(got.has_value()) << got.error();
      EXPECT_EQ(*got, input);
    } else if (want == "+") {
      EXPECT_TRUE(got.has_value()) << got.error();
    } else if (want.starts_with("= ")) {
      ASSERT_TRUE(got.has_value()) << got.error();
      EXPECT_EQ(*got, want.substr(2));
    } else if (want.starts_with("!~ ")) {
      ASSERT_FALSE(got.has_value()) << *got;
      EXPECT_TRUE(got.error().starts_with(want.substr(3))) << got.error();
    } else if (want.starts_with("! ")) {
      ASSERT_FALSE(got.has_value()) << *got;
      EXPECT_EQ(got.error(), want.substr(2));
    } else {
      ADD_FAILURE() << "bad expectation";
    }
  }
  // Keeps an emptied or cut-down golden file from passing with nothing checked; at least 11 cases
  // must run.
  EXPECT_GT(cases, 10);
}

TEST(ChatGolden, StepLines) {
  run_golden("step_line.txt", from_value<lines::StepLine>([](const json::Value& v) { return lines::StepLine::deserialize(v); }));
}

TEST(ChatGolden, Notes) {
  run_golden("note.txt", from_value<lines::Note>([](const json::Value& v) { return lines::Note::deserialize(v); }));
}

// The two readers differ only in the flag given to Caption::deserialize, false for plain lines and
// true for those marked @.
TEST(ChatGolden, Captions) {
  run_golden("caption.txt",
             from_value<lines::Caption>([](const json::Value& v) { return lines::Caption::deserialize(v, false); }),
             from_value<lines::Caption>([](const json::Value& v) { return lines::Caption::deserialize(v, true); }));
}

// Entry::deserialize takes the raw text, so the lenient parsing in from_value() plays no part and
// JSON errors are the entry reader's own.
TEST(ChatGolden, Entries) {
  run_golden("entry.txt", [](std::string_view input) -> std::expected<std::string, std::string> {
    auto r = log::Entry::deserialize(input);
    if (!r) return std::unexpected(r.error().display());
    return r->to_json();
  });
}

}  // namespace
