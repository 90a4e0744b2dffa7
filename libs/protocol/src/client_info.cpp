// Writers of the identity records and of the agent's request body.
#include "tandel_protocol/client_info.hpp"

#include <fmt/format.h>

#include "tandel_base/json.hpp"

namespace tandel_protocol {

namespace json = tandel_base::json;

namespace {

// Writes the client's identity and the agent's message request as JSON into a string the caller
// passes. Each public write opens one json::Writer on that string. AgentMessagesRequest::write
// hands the same writer to the helpers and to its messages, so nested parts land inside the object
// already open. Members a record does not name travel in an Extra map and follow the named ones.
void write_extra(json::Writer& w, const Extra& extra) {
  for (const auto& [key, value] : extra) w.member(key, value);
}

void write_client(json::Writer& w, const ClientInfo& c) {
  w.begin_object().member("name", c.name).member("version", c.version);
  write_extra(w, c.extra);
  w.end_object();
}

}  // namespace

ClientInfo ClientInfo::make(std::string_view name, std::string_view version) {
  return ClientInfo{std::string(name), std::string(version), {}};
}

std::string ClientInfo::header() const { return fmt::format("{}/{}", name, version); }

void ClientInfo::write(std::string& out) const {
  json::Writer w(out);
  write_client(w, *this);
}

ReportClient ReportClient::make(std::string_view name, std::string_view version) {
  return ReportClient{std::string(name), std::string(version)};
}

std::string ReportClient::header() const { return fmt::format("{}/{}", name, version); }

void ReportClient::write(std::string& out) const {
  json::Writer w(out);
  w.begin_object().member("name", name).member("version", version).end_object();
}

void AgentMessagesRequest::write(std::string& out) const {
  json::Writer w(out);
  w.begin_object();
  w.member("protocol", protocol);
  // A key must be followed at once by its value, here the object write_client writes. The order of
  // these two lines matters.
  w.key("client");
  write_client(w, client);
  w.member("tools_version", tools_version);
  w.member("session_id", session_id);
  // An optional that is not set leaves its member out altogether, rather than writing it as null.
  if (photo_id) w.member("photo_id", *photo_id);
  if (call_id) w.member("call_id", call_id->to_string());
  w.key("messages").begin_array();
  for (const auto& m : messages) m.write(w);
  w.end_array();
  if (!system_extra.empty()) {
    w.key("system_extra").begin_array();
    for (const auto& b : system_extra) b.write(w);
    w.end_array();
  }
  // Written only when true, so an absent member stands for false.
  if (reply_suggestions) w.member("reply_suggestions", true);
  if (language) w.member("language", *language);
  if (hints.model) w.member("model", *hints.model);
  if (hints.effort) w.member("effort", hints.effort->word());
  if (hints.thinking_display) w.member("thinking_display", hints.thinking_display->word());
  write_extra(w, extra);
  w.end_object();
}

tandel_base::Uuid new_call_id() { return tandel_base::Uuid::v4(); }

}  // namespace tandel_protocol
