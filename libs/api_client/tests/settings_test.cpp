// server.json and the resolution of the connection.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "tandel_api_client/settings.hpp"
#include "tandel_base/product.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_api_client::settings {
namespace {

namespace fs = std::filesystem;
// Checks how a connection's server, web address and token are chosen among the command line, the
// environment, server.json and the built-in defaults, and how that file is read, updated and
// removed. The resolution table passes every source as an argument, while the connect test changes
// the real process environment and has to clean up after itself. The write test is one sequence in
// which each step starts from the file the previous one left.
const std::string builtin_server(tandel_base::product::server_url);
const std::string builtin_web(tandel_base::product::web_url);

// A failed ASSERT returns only from this helper; the calling test is marked as failed but runs on.
void put(const fs::path& p, std::string_view text) { ASSERT_TRUE(tandel_reports::files::write_atomic(p, text)); }

TEST(Settings, ResolvesEachValueFromTheFirstSourcePresent) {
  // 12:00 at +02:00 is 10:00 UTC, the 1714557600 expected below.
  ServerSettings file{"https://file", "https://web.file", "file-token", "2024-05-01T12:00:00+02:00"};
  struct Case {
    const char* name;
    std::optional<std::string> option, env_server, env_token, env_web;
    std::optional<ServerSettings> file;
    std::string server;
    Source server_source;
    std::string web;
    std::optional<std::string> token;
    // Belongs to the file's token, not to its server: it is dropped when the environment supplies
    // the token, but kept when only the server is overridden. An unreadable time such as
    // "yesterday" is dropped while the token stays.
    std::optional<std::int64_t> signed_in_at;
    std::string describe;
  };
  const Case cases[] = {
      {"nothing", {}, {}, {}, {}, {}, builtin_server, Source::BuiltIn, builtin_web, {}, {},
       fmt::format("{} (from the default; no token)", builtin_server)},
      {"file", {}, {}, {}, {}, file, "https://file", Source::ServerJson, "https://web.file", "file-token", 1714557600,
       "https://file (from server.json; with a token)"},
      {"environment beats the file", {}, "https://env", "env-token", "https://web.env", file, "https://env",
       Source::Environment, "https://web.env", "env-token", {}, "https://env (from ZIV_TANDEL_SERVER; with a token)"},
      {"--server beats all", "http://127.0.0.1:9", "https://env", {}, {}, file, "http://127.0.0.1:9",
       Source::CommandLine, "https://web.file", "file-token", 1714557600,
       "http://127.0.0.1:9 (from --server; with a token)"},
      {"bad sign-in time", {}, {}, {}, {}, ServerSettings{{}, {}, "t", "yesterday"}, builtin_server, Source::BuiltIn,
       builtin_web, "t", {}, fmt::format("{} (from the default; with a token)", builtin_server)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto conn = Connection::resolve(c.option, c.env_server, c.env_token, c.env_web, c.file);
    EXPECT_EQ(conn.server, c.server);
    EXPECT_EQ(conn.server_source, c.server_source);
    EXPECT_EQ(conn.web, c.web);
    EXPECT_EQ(conn.token, c.token);
    EXPECT_EQ(conn.signed_in_at, c.signed_in_at);
    EXPECT_EQ(conn.describe(), c.describe);
  }
}

TEST(Settings, ConnectReadsEnvironmentAndRefusesDamagedFiles) {
  tandel_testing::TempDir dir;
  const fs::path path = dir.path() / "server.json";
  // A variable holding only spaces counts as unset, so the server comes from the file.
  setenv("ZIV_TANDEL_SERVER", "   ", 1);
  setenv("ZIV_TANDEL_TOKEN", " env-token \n", 1);
  unsetenv("ZIV_TANDEL_WEB");
  // The unknown member "other" must not make the file unreadable.
  put(path, R"({"server":"https://file","token":"  ","signed_in_at":"2024-05-01T10:00:00Z","other":1})");
  auto c = connect(std::nullopt, path);
  ASSERT_TRUE(c) << c.error();
  EXPECT_EQ(c->server, "https://file");
  EXPECT_EQ(c->token, "env-token");
  EXPECT_EQ(c->token_source, Source::Environment);
  // The file's time says nothing about a token from the environment.
  EXPECT_FALSE(c->signed_in_at);
  unsetenv("ZIV_TANDEL_TOKEN");
  c = connect(std::nullopt, path);
  EXPECT_FALSE(c->token);  // a blank token in the file is no token
  EXPECT_FALSE(c->signed_in_at);
  // The environment is shared by the whole process, so a value left here would reach the calls
  // below and later tests.
  unsetenv("ZIV_TANDEL_SERVER");

  // Besides broken syntax this covers valid JSON of the wrong shape: a non-object, a number as the
  // server, and a repeated key. An empty file is damaged too, whereas a missing one is accepted
  // below.
  for (const char* damaged : {"", "42", "\"x\"", "null", R"({"server":1})", R"({"server":"a","server":"b"})", "{", "\xff"}) {
    put(path, damaged);
    auto r = connect(std::nullopt, path);
    ASSERT_FALSE(r) << damaged;
    // For the invalid byte only the failure is required, not the wording.
    if (std::string_view(damaged) != "\xff") {
      EXPECT_TRUE(r.error().starts_with(path.string() + ": not the expected JSON: ")) << r.error();
    }
  }
  EXPECT_TRUE(connect(std::nullopt, dir.path() / "missing.json"));
}

TEST(Settings, WritesUpdatesAndDeletes) {
  tandel_testing::TempDir dir;
  const fs::path path = dir.path() / "new" / "server.json";
  // The name carries this process's id, so the leftover planted here sits at the temporary path
  // that the update below must clear.
  const fs::path temp = dir.path() / "new" / fmt::format(".server.json.{}.tmp", static_cast<long>(getpid()));
  // Nothing has created the "new" directory yet; write has to do so.
  ASSERT_TRUE(ServerSettings{}.write(path));
  EXPECT_EQ(*tandel_reports::files::read_whole(path), "{}\n");
  put(temp, "leftover");

  auto conn = Connection::resolve(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  auto stored = ServerSettings::update(path, [&](ServerSettings& s) { conn.store(s, "tndl_new"); });
  ASSERT_TRUE(stored) << stored.error();
  EXPECT_FALSE(fs::exists(temp));
  const auto text = *tandel_reports::files::read_whole(path);
  // The sign-in time is the current one, so the text is checked only up to its opening quote and
  // from the closing "Z".
  EXPECT_TRUE(text.starts_with(fmt::format("{{\n  \"server\": \"{}\",\n  \"token\": \"tndl_new\",\n  \"signed_in_at\": \"", builtin_server))) << text;
  EXPECT_TRUE(text.ends_with("Z\"\n}\n")) << text;
  struct stat st{};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The file holds a token, so only its owner may read or write it.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Sign-out keeps the server; with nothing left the file goes.
  auto out = ServerSettings::update(path, sign_out);
  ASSERT_TRUE(out);
  EXPECT_EQ(*tandel_reports::files::read_whole(path), fmt::format("{{\n  \"server\": \"{}\"\n}}\n", builtin_server));
  // With the token and its time gone only the unknown "extra" is left, and that does not keep the
  // file alive.
  put(path, R"({"token":"t","signed_in_at":"2024-05-01T10:00:00Z","extra":true})");
  ASSERT_TRUE(ServerSettings::update(path, sign_out));
  EXPECT_FALSE(fs::exists(path));

  // A damaged file is left alone.
  put(path, "{");
  EXPECT_FALSE(ServerSettings::update(path, sign_out));
  EXPECT_EQ(*tandel_reports::files::read_whole(path), "{");
}

TEST(Settings, TimesAndTrimming) {
  EXPECT_EQ(unix_seconds(" 2024-05-01T12:00:00+02:00 "), 1714557600);
  // Fractions are cut off, not rounded: 10:00:00.9 is still 10:00:00.
  EXPECT_EQ(unix_seconds("2024-05-01T10:00:00.9Z"), 1714557600);
  EXPECT_FALSE(unix_seconds("2024-05-01"));
  EXPECT_GT(unix_now(), 1700000000);
  // The three leading bytes are U+3000, the ideographic space, so trimming is not limited to
  // ASCII; the inner space stays.
  EXPECT_EQ(trimmed(std::string("\xe3\x80\x80 a b\t")), "a b");
  EXPECT_FALSE(trimmed(std::string(" \n")));
  EXPECT_FALSE(trimmed(std::nullopt));
}

}  // namespace
}  // namespace tandel_api_client::settings
