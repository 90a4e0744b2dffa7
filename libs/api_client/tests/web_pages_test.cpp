// Web-app addresses in the window's language, the sign-in link test, the
// browser, and opening a page signed in through the stand-in server.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support.hpp"
#include "tandel_api_client/device.hpp"
#include "tandel_api_client/reports.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "tandel_testing/web_app.hpp"

namespace tandel_api_client::device {
namespace {

using tandel_testing::server_peer::Answer;
using tandel_testing::server_peer::ServerPeer;
using tandel_testing::server_peer::WebApp;

// Checks how web-app addresses are built and localized, which links count as sign-in links, and
// how a page is opened in the browser. The address functions are tested with plain tables; the
// browser tests use small scripts or a recording function in place of a real browser. The last
// test joins them: it asks the server for a sign-in link, checks and localizes it, and otherwise
// falls back to the ordinary page, so the user gets a page either way.
const std::string base = "https://app.example.com";
// 40 + 3 = 43 characters, covering letters, a digit, "-" and "_"; the rows below break the length
// or the alphabet one at a time.
const std::string token43 = std::string(40, 'A') + "-_9";

TEST(WebAddresses, WebPageAndLocalizedPath) {
  // Spaces and surplus slashes around the join are dropped, leaving exactly one slash.
  EXPECT_EQ(web_page(" https://app.example.com/// ", "///account"), "https://app.example.com/account");
  EXPECT_EQ(web_page(base, ""), base + "/");
  // The path is not percent-encoded.
  EXPECT_EQ(web_page(base, "/a b"), base + "/a b");
  struct Case {
    const char* path;
    std::optional<std::string_view> lang;
    const char* expected;
  };
  // English in any case, a blank language and none at all leave the path without a prefix. Other
  // tags are trimmed and used as written, so "pt-BR" keeps its capitals. An empty path gives "/de"
  // with a language but "/" without.
  const Case cases[] = {
      {"/account", "EN", "/account"},         {"/account", " en ", "/account"},
      {"/account", std::nullopt, "/account"}, {"/account", "pt-BR", "/pt-BR/account"},
      {"account/devices", "de", "/de/account/devices"}, {"", "de", "/de"},
      {"", std::nullopt, "/"},                {" //pricing ", " zh-Hant ", "/zh-Hant/pricing"},
      {"/account", "  ", "/account"},
  };
  for (const auto& c : cases) EXPECT_EQ(localized_path(c.path, c.lang), c.expected) << c.path;
}

TEST(WebAddresses, WithLangAndLocalizedUrl) {
  struct Case {
    std::string address;
    std::optional<std::string_view> lang;
    std::string expected;
  };
  // Old lang parameters go, including a bare "lang", and so do empty pieces: lang=fr&x=1&&lang
  // becomes x=1&lang=ko. For English the address is returned untouched, even with lang=fr in it.
  // Only the exact name matches, not "langx", and the fragment stays last.
  const Case with[] = {
      {base + "/a?lang=fr&x=1&&lang", "ko", base + "/a?x=1&lang=ko"},
      {base + "/a?lang=fr&x=1&&lang", "en", base + "/a?lang=fr&x=1&&lang"},
      {base + "/activate?code=X&lang=fr#top", "de", base + "/activate?code=X&lang=de#top"},
      {base + "/activate", "de", base + "/activate?lang=de"},
      {base + "/activate#", "de", base + "/activate?lang=de#"},
      {base + "/a?language=x&langx=y", "ja", base + "/a?language=x&langx=y&lang=ja"},
  };
  for (const auto& c : with) EXPECT_EQ(with_lang(c.address, c.lang), c.expected) << c.address;

  // /activate and /link/ pages take the language as a query parameter, other pages as a path
  // prefix. Addresses outside the base come back unchanged, including one that merely continues
  // the host name with an "x". An existing prefix is not recognized, so /de/account gains a second
  // one; pass addresses that are not localized yet.
  const Case localized[] = {
      {base, "ja", base + "/ja"},
      {base, std::nullopt, base + "/"},
      {base + "/activate?code=X", "ja", base + "/activate?code=X&lang=ja"},
      {base + "/link/abc", "ja", base + "/link/abc?lang=ja"},
      {"https://other.example.com/account", "ja", "https://other.example.com/account"},
      {base + "x/account", "ja", base + "x/account"},
      {base + "/activated", "ja", base + "/ja/activated"},
      {base + "/account?tab=2#top", "de", base + "/de/account?tab=2#top"},
      {base + "/de/account", "de", base + "/de/de/account"},
  };
  for (const auto& c : localized) EXPECT_EQ(localized_url(base + "/ ", c.address, c.lang), c.expected) << c.address;
}

TEST(WebAddresses, IsLinkTo) {
  struct Case {
    std::string base, address;
    bool expected;
  };
  // Addresses are compared by their parts, so a capitalized host and the explicit port 443 still
  // match. Everything else must fit exactly: scheme, port, base path, and a token of 43 allowed
  // characters with no query, fragment or slash after it.
  const Case cases[] = {
      {base, base + "/link/" + token43, true},
      {" " + base + "/ ", base + "/link/" + token43, true},
      {base + "/web/", base + "/web/link/" + token43, true},
      {base, "https://APP.example.com:443/link/" + token43, true},
      {base, base + "/link/" + token43 + "?x=1", false},
      {base, base + "/link/" + token43 + "#f", false},
      {base, base + "/link/" + token43.substr(1), false},
      {base, base + "/link/" + token43 + "a", false},
      {base, base + "/link/" + token43.substr(1) + ".", false},
      {base, "http://app.example.com/link/" + token43, false},
      {base, "https://app.example.com:8443/link/" + token43, false},
      {base, "https://evil.example.com/link/" + token43, false},
      {base, base + "/web/link/" + token43, false},
      {base, base + "/link/" + token43 + "/", false},
      {"not an address", base + "/link/" + token43, false},
      {base, "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_link_to(c.base, c.address), c.expected) << c.base << " " << c.address;
}

TEST(WebAddresses, WebLinkPathsAndHosts) {
  // Just these three paths match, character for character; a trailing slash or a query is enough
  // to refuse.
  for (const char* p : {"/account", "/pricing", "/account/devices"}) EXPECT_TRUE(is_web_link_path(p)) << p;
  for (const char* p : {"/account/", "/Account", "account", "/account?x", "/account#x", "/account/other", ""})
    EXPECT_FALSE(is_web_link_path(p)) << p;
  struct Case {
    const char* address;
    const char* host;
  };
  const Case cases[] = {
      {"https://www.example.com/x", "example.com"}, {"https://example.com:8443/x", "example.com:8443"},
      {"example.com/x?y", "example.com"},           {"https://a.www.b/x", "a.www.b"},
      {"https://www./x", ""},                       {"https://ww", "ww"},
      {"https://", ""},                             {"http://x.org#frag", "x.org"},
  };
  for (const auto& c : cases) EXPECT_EQ(web_host(c.address), c.host) << c.address;
}

// ---- The browser -----------------------------------------------------------------------

TEST(Browser, OpensCheckedAddressesOnly) {
  tandel_testing::TempDir dir;
  const auto marker = dir.path() / "opened";
  // Saves its first argument to the marker file, so the test can see exactly what the opener
  // received; the noise exercises output on both streams.
  const auto ok = tandel_testing::write_script(dir, "open-ok", "printf '%s' \"$1\" > '" + marker.string() + "'; echo noise; echo noise >&2");
  const auto fails = tandel_testing::write_script(dir, "open-fails", "exit 3");
  ASSERT_TRUE(open_in_browser("https://app.example.com/x?a=1&b=$(id)", ok));
  // "$(id)" and "&" must arrive literally, which shows that the address does not pass through a
  // shell.
  EXPECT_EQ(*tandel_reports::files::read_whole(marker), "https://app.example.com/x?a=1&b=$(id)");
  EXPECT_EQ(open_in_browser("https://app.example.com", fails).error(), fails + " exited with exit status: 3");
  // Cleared so that a new marker could only come from the refused address below reaching the
  // opener.
  std::filesystem::remove(marker);
  auto refused = open_in_browser("http://other.example.com/", ok);
  ASSERT_FALSE(refused);
  EXPECT_FALSE(std::filesystem::exists(marker));
  const auto absent = (dir.path() / "absent").string();
  EXPECT_EQ(open_in_browser("https://app.example.com", absent).error(), absent + ": No such file or directory");
}

TEST(Browser, OpensTheWebPageSignedInWhenItCan) {
  ServerPeer peer;
  WebApp web(peer);
  const std::string web_base = peer.url();
  const auto info = tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3");
  // The prefix marks a device token; the other client's token lacks it, so no link is requested
  // with that one.
  const std::string device_token = "tndl_" + std::string(43, 'k');
  auto signed_in = testing::make_client(peer.url(), device_token);
  auto other_token = testing::make_client(peer.url(), std::string("sk-other"));

  std::vector<std::string> opened;
  const Opener recorder = [&](const std::string& address) -> std::expected<void, std::string> {
    opened.push_back(address);
    return {};
  };
  struct Case {
    const char* name;
    const Client* client;
    std::string path;
    std::optional<Answer> link_answer;
    // When set, the server hands out this address in place of its own link.
    std::optional<std::string> foreign;
    bool signed_in;
    std::optional<std::string> reason;  // "*": any
  };
  const std::vector<Case> cases = {
      {"signed in", &signed_in, " //account ", std::nullopt, std::nullopt, true, std::nullopt},
      {"no client", nullptr, "/account", std::nullopt, std::nullopt, false, std::nullopt},
      {"no device token", &other_token, "/account", std::nullopt, std::nullopt, false, std::nullopt},
      {"not a link path", &signed_in, "/help", std::nullopt, std::nullopt, false, std::nullopt},
      {"web link fails", &signed_in, "/pricing", Answer::error(500, "api_error", "down"), std::nullopt, false,
       std::string("*")},
      {"unreadable link answer", &signed_in, "/pricing",
       Answer::json(200, R"({"url":")" + web_base + "/link/" + std::string(43, 's') + "\"}"), std::nullopt, false,
       std::string("*")},
      {"foreign link", &signed_in, "/account/devices", std::nullopt,
       "https://evil.example.com/link/" + std::string(43, 's'), false,
       "the server's link is not a sign-in link on " + web_base + "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    opened.clear();
    // Set for each row, so that an empty value also clears what an earlier row left.
    web.set_foreign_link(c.foreign);
    if (c.link_answer) peer.script("/v1/web-link", *c.link_answer);
    // The count runs over the whole test, so each row compares against its own starting point.
    const auto before = peer.count("/v1/web-link");
    const auto r = open_web_page_in(recorder, c.client, info, " " + web_base + "/ ", c.path, "de");
    // Works out the expected path separately from the code under test: " //account " becomes
    // "account", so the page is the base plus "/de/account".
    std::string trimmed_path = c.path;
    while (!trimmed_path.empty() && (trimmed_path.front() == ' ' || trimmed_path.front() == '/')) trimmed_path.erase(0, 1);
    while (!trimmed_path.empty() && trimmed_path.back() == ' ') trimmed_path.pop_back();
    EXPECT_EQ(r.page, web_base + "/de/" + trimmed_path);
    // Holds for the failing rows too: a missing link costs the sign-in, not the page.
    EXPECT_TRUE(r.opened);
    ASSERT_EQ(opened.size(), 1u);
    if (c.signed_in) {
      // The link takes the language as a query parameter; the page in r.page has it as a path
      // prefix.
      EXPECT_EQ(opened[0], web.link() + "?lang=de");
      EXPECT_EQ(peer.requests().back().body,
                R"({"protocol":1,"client":{"name":"ziv-tandel-window","version":"1.11.3"},"path":"/account"})");
    } else {
      EXPECT_EQ(opened[0], r.page);
    }
    if (!c.reason) {
      // No reason is given when a link was never requested, only when requesting or checking one
      // failed.
      EXPECT_FALSE(r.reason);
    } else {
      ASSERT_TRUE(r.reason);
      if (*c.reason != "*") {
        EXPECT_EQ(*r.reason, *c.reason);
      }
      // A sign-in link works as a credential, so the message must not quote it, not even a refused
      // one.
      EXPECT_EQ(r.reason->find("/link/"), std::string::npos) << *r.reason;
    }
    // The server is asked only with a device token and an allowed path, and just once even when it
    // answers 500.
    const bool asked = c.client == &signed_in && is_web_link_path("/" + trimmed_path);
    EXPECT_EQ(peer.count("/v1/web-link") - before, asked ? 1u : 0u);
  }
  // The opener's failure is handed back, not retried.
  int calls = 0;
  const auto r = open_web_page_in(
      [&](const std::string&) -> std::expected<void, std::string> {
        ++calls;
        return std::unexpected("no browser");
      },
      nullptr, info, web_base, "/account", std::nullopt);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(r.opened.error(), "no browser");
  // The page address is filled in even though opening failed, so a caller can still show it.
  EXPECT_EQ(r.page, web_base + "/account");
}

}  // namespace
}  // namespace tandel_api_client::device
