/*
 * Checks the UTF-8 helpers and the Uuid type against fixed tables and against properties that must
 * hold for random ids. The UTF-8 cases cover repair, counting and validation, with bad and good
 * sequences shifted along an ASCII run. The Uuid cases cover parsing, the marks of version 4, and
 * uniqueness both within one process and across a fork, where the child sends its ids back through
 * a pipe.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "tandel_base/utf8.hpp"
#include "tandel_base/uuid.hpp"

namespace utf8 = tandel_base::utf8;
using tandel_base::Uuid;

TEST(Utf8, InvalidSequencesBecomeOneReplacementEach) {
  struct Case {
    std::string_view in, out;
  };
  // A cut-off sequence whose bytes so far are well formed gives one replacement, so E2 82 becomes
  // one. Bytes that cannot begin any valid sequence are replaced one by one: C0 AF gives two and
  // ED A0 80 three.
  const Case cases[] = {
      {"abc", "abc"},
      {"\xC3\xA9", "\xC3\xA9"},
      {"\xff", "\xEF\xBF\xBD"},
      {"a\xC3", "a\xEF\xBF\xBD"},                          // truncated
      {"\xE2\x82", "\xEF\xBF\xBD"},                        // truncated three-byte form
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},            // overlong
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8::sanitize(c.in), c.out) << c.in;
  // Counts characters, not bytes: 1 + 2 + 4 bytes make 3.
  EXPECT_EQ(utf8::length("a\xC3\xA9\xF0\x9F\x98\x80"), 3u);
  // A replacement character already in the text is ordinary valid input.
  EXPECT_TRUE(utf8::valid("\xEF\xBF\xBD"));
  EXPECT_FALSE(utf8::valid("\xC3"));
}

// Long ASCII runs are checked a word at a time: a bad byte at any offset within
// or after a word, and a good character straddling a word's end, are still seen.
TEST(Utf8, ValidAtEveryOffsetOfAnAsciiRun) {
  for (std::size_t at = 0; at <= 20; ++at) {
    const std::string ascii(at, 'a');
    for (std::string_view bad : {"\xff", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\x80"}) {
      EXPECT_FALSE(utf8::valid(ascii + std::string(bad) + "tail of ascii")) << at;
      // Without the tail the bad sequence ends the input, so the check must not depend on bytes
      // that follow.
      EXPECT_FALSE(utf8::valid(ascii + std::string(bad))) << at;
    }
    for (std::string_view good : {"\xC3\xA9", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD", "\x7f"})
      EXPECT_TRUE(utf8::valid(ascii + std::string(good) + "tail of ascii")) << at;
  }
}

TEST(Uuid, ReadsEveryTextualFormAndWritesOne) {
  const std::string_view hyphenated = "67e55044-10b1-426f-9247-bb680e5fe0c8";
  for (std::string_view form : {"67e55044-10b1-426f-9247-bb680e5fe0c8", "67E55044-10B1-426F-9247-BB680E5FE0C8",
                                "67e5504410b1426f9247bb680e5fe0c8", "{67e55044-10b1-426f-9247-bb680e5fe0c8}",
                                "urn:uuid:67e55044-10b1-426f-9247-bb680e5fe0c8"}) {
    auto u = Uuid::parse(form);
    ASSERT_TRUE(u) << form;
    EXPECT_EQ(u->to_string(), hyphenated);
  }
  // In turn: empty, one digit short, a wrong separator, a non-hex digit, and misplaced hyphens
  // with extra digits.
  for (std::string_view bad : {"", "67e55044-10b1-426f-9247-bb680e5fe0c", "67e55044x10b1-426f-9247-bb680e5fe0c8",
                               "g7e55044-10b1-426f-9247-bb680e5fe0c8", "67e5504410b1-426f-9247-bb680e5fe0c8aa"})
    EXPECT_FALSE(Uuid::parse(bad)) << bad;
}

TEST(Uuid, Version4IsRandomAndMarked) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const auto u = Uuid::v4();
    const auto s = u.to_string();
    // Index 14 is the version digit. Index 19 holds the variant, whose top two bits are 10,
    // leaving only 8, 9, a or b.
    EXPECT_EQ(s[14], '4');
    EXPECT_TRUE(s[19] == '8' || s[19] == '9' || s[19] == 'a' || s[19] == 'b');
    seen.insert(s);
  }
  EXPECT_EQ(seen.size(), 100u);
}

// Ids come from a pool of random bytes; a forked child must not hand out the
// ids its parent is about to.
TEST(Uuid, AForkedChildNeverRepeatsItsParentsIds) {
  (void)Uuid::v4();  // the pool is filled
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must leave through `_exit`, or it would go on to run the rest of the tests and the
  // exit handlers it shares with its parent.
  if (child == 0) {
    std::string ids;
    for (int i = 0; i < 3; ++i) ids += Uuid::v4().to_string();
    const bool sent = ::write(fds[1], ids.data(), ids.size()) == static_cast<ssize_t>(ids.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(fds[1]);
  std::string theirs(3 * 36, '\0');
  std::size_t got = 0;
  // A read may return less than asked. As the parent has closed its own write end, a child that
  // dies early ends the loop with 0 instead of blocking it.
  while (got < theirs.size()) {
    const ssize_t n = ::read(fds[0], theirs.data() + got, theirs.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_EQ(got, theirs.size());
  std::set<std::string> seen;
  for (int i = 0; i < 3; ++i) seen.insert(theirs.substr(static_cast<std::size_t>(i) * 36, 36));
  for (int i = 0; i < 3; ++i) seen.insert(Uuid::v4().to_string());
  // Three ids from each process; any shared one would make the set smaller.
  EXPECT_EQ(seen.size(), 6u);
}
