// The suggested-replies filter as one table: the chunks of an answer, what is
// shown after each, and what finish gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tandel_core/agent/replies.hpp"

namespace {

using tandel_core::agent::replies::ReplyFilter;

// One answer and what the filter makes of it. shown runs parallel to chunks, one entry for each
// push; an empty suggestions list stands both for a withheld block and for one whose lines all
// fail.
struct FilterCase {
  const char* name;
  std::vector<std::string> chunks;
  std::vector<std::string> shown;  // after each chunk
  std::vector<std::string> suggestions;
  bool tool_named = false;
};

// The two lengths sit on either side of the limit, and the different letters tell which line came
// through: 80 a's are kept, 81 b's are skipped and the next line is read.
const std::string eighty(80, 'a');
const std::string eighty_one(81, 'b');

// Text that may still turn out to be a tag, and white space that may precede one, is held until
// later chunks settle it. In the first row " <sugg" shows nothing, since it could open a block,
// while "x <sugar" goes out at once because its "a" rules the tag out.
std::vector<FilterCase> filter_cases() {
  // The clean-up takes off one bullet, then one number, and does not start over: "- 1. Text a"
  // gives "Text a", but "1. - Text b" gives "- Text b". A stray closing tag turns into one space,
  // so "<suggested_" and "replies>" on either side of it cannot join into an opening tag. In that
  // row the held blank, the tag's space and the blank after it make the three in front of "there".
  return {
      {"tag split across chunks",
       {"Here is the edit.", " <sugg", "ested_replies>\n- Warmer\n- Brighter\n</suggested_replies>"},
       {"Here is the edit.", "", ""},
       {"Warmer", "Brighter"}},
      {"closing tag split across chunks",
       {"Done.<suggested_replies>\n- Yes\n</sugges", "ted_replies>"},
       {"Done.", ""},
       {"Yes"}},
      {"a \"<\" followed by a blank is shown at once",
       {"a < b and more", " text"},
       {"a < b and more", " text"},
       {}},
      {"a \"<\" that is not the tag's start is shown at once",
       {"x <sugar", " done"},
       {"x <sugar", " done"},
       {}},
      {"a stray \"<\" before a partial tag does not hold back the text between",
       {"a <b then more words <sugg"},
       {"a <b then more words"},
       {}},
      {"a \"<\" more than the tag's length from the end holds nothing back",
       {"<suggested_repliesXY is not it"},
       {"<suggested_repliesXY is not it"},
       {}},
      {"an unfinished tag and white space at the very end never show",
       {"Hello  \n", "<suggested_rep"},
       {"Hello", ""},
       {}},
      {"an unclosed block hides the rest",
       {"Answer.\n<suggested_replies>\n- One\nmore text", " and more"},
       {"Answer.", ""},
       {}},
      {"text after the block is set apart and withholds the suggestions",
       {"First.\n\n<suggested_replies>\n- A\n</suggested_replies>\n\nSecond."},
       {"First.\n\nSecond."},
       {}},
      {"white space after the block shows nothing",
       {"First.\n<suggested_replies>\n- A\n</suggested_replies>", "\n \n"},
       {"First.", ""},
       {"A"}},
      {"a block first in the answer, then text",
       {"<suggested_replies>\n- A\n</suggested_replies>\n\nThe text."},
       {"The text."},
       {}},
      {"a second block",
       {"T.<suggested_replies>\n- A\n</suggested_replies><suggested_replies>\n- B\n</suggested_replies>"},
       {"T."},
       {}},
      {"an opening tag inside the block",
       {"T.<suggested_replies>\n- A\n<suggested_replies>\n- B\n</suggested_replies>"},
       {"T."},
       {}},
      {"six lines give four",
       {"T.<suggested_replies>\n1. One\n2. Two\n3. Three\n4. Four\n5. Five\n6. Six\n</suggested_replies>"},
       {"T."},
       {"One", "Two", "Three", "Four"}},
      {"80 characters kept, 81 skipped and the next taken",
       {"T.<suggested_replies>\n- " + eighty_one + "\n- " + eighty + "\n- Next\r\n</suggested_replies>"},
       {"T."},
       {eighty, "Next"}},
      {"the numbered quoted line and the lines that fail",
       {"T.<suggested_replies>\n1) \u201CMake it warmer\u201D\n- make it WARMER\n\u2022\n2. \n#\nCrop it\n"
        "</suggested_replies>"},
       {"T."},
       {"Make it warmer", "Crop it"}},
      {"clean-up order: bullet before number, each once",
       {"T.<suggested_replies>\n- 1. Text a\n1. - Text b\n1.5 stops\n123. three digits\n</suggested_replies>"},
       {"T."},
       {"Text a", "- Text b", "1.5 stops", "123. three digits"}},
      {"quotes: one mark alone, a pair of apostrophes, a mark followed directly",
       {"T.<suggested_replies>\n\"\n'Softer'\n-Dash\n\u00A0\u2018Cooler\u2019\u00A0\n</suggested_replies>"},
       {"T."},
       {"Softer", "-Dash", "Cooler"}},
      {"lower-casing is full: a dotted capital I lowers to i and a combining dot",
       {"T.<suggested_replies>\n\u0130stanbul\nistanbul\ni\u0307stanbul\n</suggested_replies>"},
       {"T."},
       {"\u0130stanbul", "istanbul"}},
      {"letters of any script count, punctuation alone does not",
       {"T.<suggested_replies>\n\u2014 \u2014\n\u65E5\u672C\n\u0663\n\u00BD\n</suggested_replies>"},
       {"T."},
       {"\u65E5\u672C", "\u0663", "\u00BD"}},
      {"an ideographic space before the tag is held back whole",
       {"Look.\u3000", "<suggested_replies>\n- Ok\n</suggested_replies>"},
       {"Look.", ""},
       {"Ok"}},
      {"an ideographic space cut between chunks is never shown",
       {"Look.\xE3\x80", "\x80<suggested_replies>\n- Ok\n</suggested_replies>"},
       {"Look.", ""},
       {"Ok"}},
      {"a named tool withholds a well-formed block", {"T.<suggested_replies>\n- A\n</suggested_replies>"}, {"T."}, {},
       true},
      {"a block whose lines all fail gives none", {"T.<suggested_replies>\n-\n#\n</suggested_replies>"}, {"T."}, {}},
      {"a closing tag without a block is never shown, nor does text join across it",
       {"Hi </sugg", "ested_replies> there <suggested_</suggested_replies>replies>"},
       {"Hi", "   there <suggested_ replies>"},
       {}},
      {"empty chunks", {"", "Hi", ""}, {"", "Hi", ""}, {}},
  };
}

TEST(ReplyFilter, TableOfAnswers) {
  for (const auto& c : filter_cases()) {
    SCOPED_TRACE(c.name);
    ReplyFilter filter;
    // Stops before the loop, which indexes shown by the chunk's number and would run past its end
    // if a row were an entry short.
    ASSERT_EQ(c.chunks.size(), c.shown.size());
    for (std::size_t i = 0; i < c.chunks.size(); ++i) {
      // push gives the text newly released by this chunk, not the answer so far, so a chunk that
      // is held back or hidden compares with an empty string.
      EXPECT_EQ(filter.push(c.chunks[i]), c.shown[i]) << "after chunk " << i;
    }
    // Set after the last chunk and before finish: the text already shown stays, and finish gives
    // no suggestions although the block is well formed.
    if (c.tool_named) filter.discarded = true;
    EXPECT_EQ(std::move(filter).finish(), c.suggestions);
  }
}

// One answer fed byte by byte shows the same as fed whole: the hold-back never
// leaks a tag and never loses text.
TEST(ReplyFilter, ByteByByteShowsTheSameAsWhole) {
  for (const auto& c : filter_cases()) {
    SCOPED_TRACE(c.name);
    std::string all;
    for (const auto& p : c.chunks) all += p;
    ReplyFilter whole;
    std::string shown_whole = whole.push(all);
    ReplyFilter bytes;
    std::string shown_bytes;
    // Cutting at every byte also splits characters, such as the three bytes E3 80 80 of the
    // ideographic space. The view covers the loop's own ch, so bytes to be held back have to be
    // copied during the call.
    for (char ch : all) shown_bytes += bytes.push(std::string_view(&ch, 1));
    EXPECT_EQ(shown_bytes, shown_whole);
    // Both filters need the flag; with it on one alone, the named-tool row would compare an empty
    // list with "A".
    if (c.tool_named) {
      whole.discarded = true;
      bytes.discarded = true;
    }
    EXPECT_EQ(std::move(bytes).finish(), std::move(whole).finish());
  }
}

}  // namespace
