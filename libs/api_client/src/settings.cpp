// Resolving the connection and keeping server.json. The file holds the token,
// so it is written owner-only; a damaged file stops start-up rather than being
// replaced silently.
#include "tandel_api_client/settings.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_base/product.hpp"
#include "tandel_base/try.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_reports/time.hpp"
#include "text.hpp"

namespace tandel_api_client::settings {

namespace json = tandel_base::json;
namespace fs = std::filesystem;

namespace {

// Works out which server, web address and token to use, and keeps the stored ones in a small JSON
// file. connect loads the file when it has a path and passes it to Connection::resolve along with
// the option and the environment values. Changes to the file go through ServerSettings::update,
// which reads, applies a callback, then writes or deletes. Connection::store and sign_out alter a
// record in memory, so they reach the disk when run inside such a callback.
std::string sys_error(int err) { return std::error_code(err, std::generic_category()).message(); }

// A variable that is unset, blank or not valid UTF-8 gives nullopt, so resolve moves on to its
// next source.
std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || !tandel_base::utf8::valid(value)) return std::nullopt;
  return trimmed(std::string(value));
}

}  // namespace

// Turns blank text into nullopt, so a stored "  " counts as not set and later code need not test
// for empty strings.
std::optional<std::string> trimmed(std::optional<std::string> t) {
  if (!t) return std::nullopt;
  const auto s = text::trim(*t);
  if (s.empty()) return std::nullopt;
  return std::string(s);
}

// A clock set before 1970 gives 0. store casts the result to an unsigned type, where a negative
// number would become a huge one.
std::int64_t unix_now() {
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return s < 0 ? 0 : s;
}

// Text that is not a readable time gives nullopt; resolve then leaves the sign-in time unset
// instead of failing.
std::optional<std::int64_t> unix_seconds(std::string_view t) {
  const auto instant = tandel_reports::time::parse_rfc3339(text::trim(t));
  if (!instant) return std::nullopt;
  return instant->seconds;
}

// ---- server.json ------------------------------------------------------------

std::expected<ServerSettings, std::string> ServerSettings::parse(std::string_view text) {
  // The inner function keeps json::Error as its error type so that TANDEL_TRY can pass reader
  // errors through; they become text once, below. to_text writes the same four members, so a new
  // setting needs a line in both places.
  const auto read = [&]() -> std::expected<ServerSettings, json::Error> {
    const json::Value value = TANDEL_TRY(json::parse(text));
    const auto obj = TANDEL_TRY(json::Object::of(value, "struct ServerSettings"));
    ServerSettings s;
    s.server = trimmed(TANDEL_TRY(obj.optional<std::string>("server")));
    s.web = trimmed(TANDEL_TRY(obj.optional<std::string>("web")));
    s.token = trimmed(TANDEL_TRY(obj.optional<std::string>("token")));
    s.signed_in_at = trimmed(TANDEL_TRY(obj.optional<std::string>("signed_in_at")));
    return s;
  };
  auto s = read();
  if (!s) return std::unexpected(s.error().display());
  return std::move(*s);
}

// Has three outcomes: a record, an empty optional when there is no file, and an error when a file
// is there but cannot be used.
std::expected<std::optional<ServerSettings>, std::string> ServerSettings::read(const fs::path& path) {
  auto bytes = tandel_reports::files::read_whole(path);
  if (!bytes) {
    std::error_code ec;
    // Counts as "no file" just when the system clearly says so. If the existence test itself
    // fails, the read error is returned, because update would otherwise start from an empty
    // record.
    if (!fs::exists(path, ec) && !ec) return std::optional<ServerSettings>();
    return std::unexpected(fmt::format("{}: {}", path.string(), bytes.error().display()));
  }
  if (!tandel_base::utf8::valid(*bytes))
    return std::unexpected(fmt::format("{}: {}", path.string(), "stream did not contain valid UTF-8"));
  auto s = parse(*bytes);
  if (!s) return std::unexpected(fmt::format("{}: not the expected JSON: {}", path.string(), s.error()));
  return std::optional<ServerSettings>(std::move(*s));
}

// Writes one member per line and leaves out unset ones. The flag first picks the separator: the
// first member written gets no comma, whichever it is. An empty record gives "{}" and a newline.
std::string ServerSettings::to_text() const {
  std::string out = "{";
  bool first = true;
  const auto member = [&](std::string_view key, const std::optional<std::string>& value) {
    if (!value) return;
    out += first ? "\n  " : ",\n  ";
    first = false;
    json::write_string(out, key);
    out += ": ";
    json::write_string(out, *value);
  };
  member("server", server);
  member("web", web);
  member("token", token);
  member("signed_in_at", signed_in_at);
  out += first ? "}\n" : "\n}\n";
  return out;
}

// Replaces the file by writing a temporary one beside it and renaming that over the old name.
// Readers see the old content or the new, and a failure on the way leaves the old file in place.
std::expected<void, std::string> ServerSettings::write(const fs::path& path) const {
  const auto fail = [&](int err) { return std::unexpected(fmt::format("{}: {}", path.string(), sys_error(err))); };
  std::error_code ec;
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), ec);
    if (ec) return std::unexpected(fmt::format("{}: {}", path.string(), ec.message()));
  }
  const std::string text = to_text();
  const std::string name = path.has_filename() ? path.filename().string() : std::string("server.json");
  // Lies in the target's own directory, because rename cannot cross file systems. For server.json
  // and process 812 the name is .server.json.812.tmp.
  const fs::path temp = path.parent_path() / fmt::format(".{}.{}.tmp", name, static_cast<long>(::getpid()));
  ::unlink(temp.c_str());
  // O_EXCL insists on a new file, which is why a leftover of the same name is unlinked just
  // before. The 0600 mode takes effect only on creation, so reusing an existing file could keep
  // wider permissions.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail(errno);
  // Takes the error number as an argument, since close and unlink may overwrite errno.
  const auto abandon = [&](int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    return fail(err);
  };
  // write may take fewer bytes than offered. If 100 of 300 go out, done becomes 100 and the next
  // turn offers the remaining 200; an interrupted call is repeated from the same place.
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  // The content must be on disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (::fdatasync(fd) != 0) return abandon(errno);
  // Does not use abandon, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return fail(err);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return fail(err);
  }
  return {};
}

// Returns the record as it now stands. A file that cannot be read or parsed ends the call before
// change runs, so its content stays as it was.
std::expected<ServerSettings, std::string> ServerSettings::update(const fs::path& path,
                                                                  const std::function<void(ServerSettings&)>& change) {
  auto current = TANDEL_TRY(read(path));
  ServerSettings record = current.value_or(ServerSettings{});
  change(record);
  // The sign-in time belongs to a token, so it goes when the callback removes the token.
  if (!record.token) record.signed_in_at.reset();
  // An empty record is kept as no file at all. ENOENT is accepted because there may have been no
  // file to begin with.
  if (record.empty()) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
      return std::unexpected(fmt::format("{}: {}", path.string(), sys_error(errno)));
    return record;
  }
  TANDEL_TRY_VOID(record.write(path));
  return record;
}

// ---- Connection ---------------------------------------------------------------

std::string_view display(Source source) {
  switch (source) {
    case Source::CommandLine: return "--server";
    case Source::Environment: return "ZIV_TANDEL_SERVER";
    case Source::ServerJson: return "server.json";
    case Source::BuiltIn: return "the default";
  }
  return "the default";
}

// Chooses server, web address and token independently, so their sources can differ, and notes each
// source. With no option, a value in the environment and another in the file, the environment
// wins.
Connection Connection::resolve(std::optional<std::string> server_option, std::optional<std::string> env_server,
                               std::optional<std::string> env_token, std::optional<std::string> env_web,
                               const std::optional<ServerSettings>& file) {
  Connection c;
  if (server_option) {
    c.server = std::move(*server_option);
    c.server_source = Source::CommandLine;
  } else if (env_server) {
    c.server = std::move(*env_server);
    c.server_source = Source::Environment;
  } else if (file && file->server) {
    c.server = *file->server;
    c.server_source = Source::ServerJson;
  } else {
    c.server = std::string(tandel_base::product::server_url);
    c.server_source = Source::BuiltIn;
  }
  if (env_web) {
    c.web = std::move(*env_web);
    c.web_source = Source::Environment;
  } else if (file && file->web) {
    c.web = *file->web;
    c.web_source = Source::ServerJson;
  } else {
    c.web = std::string(tandel_base::product::web_url);
    c.web_source = Source::BuiltIn;
  }
  // A token has no built-in value; without one the field stays empty. The sign-in time is read
  // only along with the file's token, as it says nothing about one from the environment.
  if (env_token) {
    c.token = std::move(env_token);
    c.token_source = Source::Environment;
  } else if (file && file->token) {
    c.token = file->token;
    c.token_source = Source::ServerJson;
    if (file->signed_in_at) c.signed_in_at = unix_seconds(*file->signed_in_at);
  }
  return c;
}

std::expected<Client, Error> Connection::client(Client::Setup setup) const {
  return Client::create(server, token, ClientPolicy{}, std::move(setup));
}

// Says whether a token is set, without showing it.
std::string Connection::describe() const {
  return fmt::format("{} (from {}; {})", server, display(server_source), token ? "with a token" : "no token");
}

void Connection::store(ServerSettings& record, std::optional<std::string> new_token) const {
  record.server = server;
  // The built-in web address is not written down, so a later change of the default still takes
  // effect. A web value already in the record is left alone.
  if (web_source != Source::BuiltIn) record.web = web;
  // Token and time change together: without a new token both are cleared.
  record.signed_in_at = new_token ? std::optional<std::string>(tandel_reports::time::rfc3339(static_cast<std::uint64_t>(unix_now())))
                                  : std::nullopt;
  record.token = std::move(new_token);
}

// Keeps server and web, so the next sign-in finds the same addresses.
void sign_out(ServerSettings& record) {
  record.token.reset();
  record.signed_in_at.reset();
}

std::expected<Connection, std::string> connect(std::optional<std::string> server_option,
                                               const std::optional<fs::path>& settings_path) {
  std::optional<ServerSettings> file;
  // An unreadable file stops here, even when the option and the environment could supply every
  // value.
  if (settings_path) file = TANDEL_TRY(ServerSettings::read(*settings_path));
  return Connection::resolve(std::move(server_option), env("ZIV_TANDEL_SERVER"), token_from_env(), env("ZIV_TANDEL_WEB"),
                             file);
}

}  // namespace tandel_api_client::settings
