#include <gtest/gtest.h>

#include "tandel_reports/scrub.hpp"

namespace scrub = tandel_reports::scrub;

TEST(Scrub, Table) {
  struct Case {
    std::string_view in, out;
  };
  const Case cases[] = {
      // Control characters.
      {std::string_view("a\0b\x1b" "c\t\n\r", 8), "a\uFFFDb\uFFFDc\t\n\r"},
      {"x\xC2\x85y\x7f", "x\uFFFDy\uFFFD"},
      // Own tokens and provider keys.
      {"key tndl_abcDEF-123_x! done", "key <token>! done"},
      {"tndl_", "<token>"},
      {"TNDL_abc", "TNDL_abc"},
      {"k=sk-ant-api03-XYZ_9 end", "k=<token> end"},
      // Query values.
      {"?token=1234567", "?token=1234567"},
      {"?access_token=12345678&x", "?access_token=<token>&x"},
      {"TOKEN=ab%2B/=_~.-cdef", "TOKEN=<token>"},
      {"code=ABCD-EFGH", "code=<token>"},
      {"code=short", "code=short"},
      {"https://x/link/abcdefgh_12?q", "https://x/link/<token>?q"},
      {"/LINK/abc", "/LINK/abc"},
      // Bearer.
      {"Bearer abcdefgh", "Bearer <token>"},
      {"auth: bearer \t xyz.1234+/=", "auth: bearer \t <token>"},
      {"xbearer abcdefgh", "xbearer abcdefgh"},
      {"bearerabcdefgh", "bearerabcdefgh"},
      {"bearer abc%defgh", "bearer abc%defgh"},
      // E-mail addresses.
      {"mail ann.lee+x@example.co.uk.", "mail <email>."},
      {"a@localhost", "a@localhost"},
      {"a@.example.com", "a@.example.com"},
      {"a@example..com", "a@example..com"},
      {"a@example.c", "a@example.c"},
      {"a@example.c0m", "a@example.c0m"},
      {"@example.com", "@example.com"},
      {"x@a.bc@d.ef", "<email><email>"},
      {"a@b.cd-", "<email>-"},
      // User folders.
      {"/Users/Shared/x", "/Users/Shared/x"},
      {"/Users/Ann Lee/Pictures", "/Users/<user>/Pictures"},
      {"C:\\Users\\ann\\x", "C:\\Users\\<user>\\x"},
      {"file%3A%2F%2FUsers%2Fann%2FPictures", "file%3A%2F%2FUsers%2F<user>%2FPictures"},
      {"/home/ann/x", "/home/<user>/x"},
      {"\\home\\ann", "\\home\\ann"},
      {"smb:/home/ann", "smb:/home/ann"},
      {"/users//bob  \"", "/users//<user>  \""},
      {"/Users/", "/Users/"},
      {"/Users/ann\xC2\xA0rest", "/Users/<user>\xC2\xA0rest"},
      // Passes together, and invalid UTF-8.
      {"/Users/ann/x token=abcdefghij bad\xff", "/Users/<user>/x token=<token> bad\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(scrub::scrub(c.in), c.out) << c.in;
}

TEST(Scrub, HomeFolder) {
  struct Case {
    std::string_view text, home, out;
  };
  const Case cases[] = {
      {"/users/ALPHA/Documents", "/Users/alpha", "~/Documents"},
      {"\\Users\\alpha\\x", "/Users/alpha", "~\\x"},
      {"/Users/alphabet/x", "/Users/alpha", "/Users/alphabet/x"},
      {"x/Users/alpha", "/Users/alpha", "x/Users/alpha"},
      {"C:/Users/alpha", "/Users/alpha", "C:/Users/alpha"},
      {"at /Users/alpha.", "/Users/alpha", "at /Users/alpha."},
      {"(/Users/alpha)", "/Users/alpha", "(~)"},
      {"\\\\?\\C:\\Users\\alpha\\x", "C:\\Users\\alpha", "~\\x"},
      {R"(\\\\?\\C:\\Users\\alpha\\x)", "C:\\Users\\alpha", R"(~\\x)"},
      {"/Users/ÄLPHA/x", "/Users/älpha", "~/x"},
      {"/x", "/", "/x"},
      {"a/b", "/a", "a/b"},
      {"in alpha/beta now", "alpha/beta", "in ~ now"},
  };
  for (const auto& c : cases) EXPECT_EQ(scrub::home(c.text, c.home), c.out) << c.text;
}

TEST(Scrub, Cuts) {
  EXPECT_EQ(scrub::cut("abcde", 5), "abcde");
  EXPECT_EQ(scrub::cut("abcde", 4), "abc\u2026");
  EXPECT_EQ(scrub::cut("abcde", 0), "\u2026");
  EXPECT_EQ(scrub::cut("ééé", 2), "é\u2026");
  const std::string ten_wide = "あいうえおかきくけこ";  // 10 three-byte characters
  EXPECT_EQ(scrub::cut_bytes(ten_wide, 10), "あい\u2026");
  EXPECT_EQ(scrub::cut_bytes("abcdef", 6), "abcdef");
  EXPECT_EQ(scrub::cut_bytes("abcdef", 4), "a\u2026");
  EXPECT_EQ(scrub::cut_bytes("abcdef", 3), "\u2026");
  EXPECT_EQ(scrub::cut_bytes("abcdef", 2), "");
  EXPECT_EQ(scrub::cut_bytes("éabc", 4), "\u2026");  // one byte would split the é
}
