// Reading, checking and waiting for the plug-in's port file.
#include <thread>

#include "bridge_client/portfile.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_base/try.hpp"
#include "tandel_reports/files.hpp"

namespace bridge_client::portfile {

namespace json = tandel_base::json;
using tandel_base::IoError;

namespace {

std::expected<std::string, IoError> read_text(const std::filesystem::path& path) {
  // A read error is passed on unchanged, because read needs its kind to tell a missing file from
  // an unreadable one.
  auto out = TANDEL_TRY(tandel_reports::files::read_whole(path));
  if (!tandel_base::utf8::valid(out))
    return std::unexpected(IoError::make(tandel_base::IoKind::invalid_data, "stream did not contain valid UTF-8"));
  return out;
}

std::expected<PortFile, json::Error> read_record(const json::Value& value) {
  // Each step returns its error at once, so the first field that is absent or of the wrong type is
  // the one reported.
  auto obj = TANDEL_TRY(json::Object::of(value, "struct PortFile"));
  PortFile p;
  p.command_port = TANDEL_TRY(obj.required<std::uint16_t>("commandPort"));
  p.reply_port = TANDEL_TRY(obj.required<std::uint16_t>("replyPort"));
  p.plugin_version = TANDEL_TRY(obj.required<std::string>("pluginVersion"));
  p.protocol_version = TANDEL_TRY(obj.required<std::uint32_t>("protocolVersion"));
  p.instance_id = TANDEL_TRY(obj.required<std::string>("instanceId"));
  p.started_at = TANDEL_TRY(obj.required<std::string>("startedAt"));
  return p;
}

}  // namespace

std::expected<PortFile, std::string> parse(std::string_view text) {
  // Blank text gets its own message instead of a JSON syntax error.
  if (text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos) return std::unexpected("the file is empty");
  auto value = json::parse(text);
  if (!value) return std::unexpected(value.error().display());
  auto record = read_record(*value);
  if (!record) return std::unexpected(record.error().display());
  // Zero fits the field's type, but nothing can be reached on it, so it is refused here and
  // callers can connect without checking.
  if (record->command_port == 0 || record->reply_port == 0) return std::unexpected("port 0 is not a listening port");
  return std::move(*record);
}

// The error kind steers the callers' retries. Text that is not valid UTF-8 comes out as
// Unreadable, not Invalid, because read_text refuses it before parse sees it; wait_for therefore
// gives up on it at once.
std::expected<PortFile, PortFileError> read(const std::filesystem::path& path) {
  auto text = read_text(path);
  if (!text) {
    if (text.error().kind == tandel_base::IoKind::not_found) return std::unexpected(PortFileError::missing(path));
    return std::unexpected(PortFileError::unreadable(path, std::move(text).error()));
  }
  auto parsed = parse(*text);
  if (!parsed) return std::unexpected(PortFileError::invalid(path, std::move(parsed).error()));
  return std::move(*parsed);
}

// The file is read at least once, even when the deadline has already passed. On giving up, the
// last error is returned, so the caller learns whether the file was missing or invalid.
std::expected<PortFile, PortFileError> wait_for(const std::filesystem::path& path,
                                                std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    auto got = read(path);
    if (got) return got;
    const auto kind = got.error().kind;
    // These two can pass with time: the plug-in may not have written the file yet, or may be
    // halfway through. Other errors end the wait.
    if (kind != PortFileError::Kind::Missing && kind != PortFileError::Kind::Invalid) return got;
    if (std::chrono::steady_clock::now() >= deadline) return got;
    // The deadline is checked before the pause, so the wait can overrun it by some 50 ms plus one
    // read.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace bridge_client::portfile
