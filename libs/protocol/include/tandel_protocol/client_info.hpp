// Who is calling the server, and the body of the agent's model call. Every
// request record writes itself as compact JSON in its fixed member order.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "anthropic/types.hpp"
#include "tandel_base/json_fwd.hpp"
#include "tandel_base/uuid.hpp"

namespace tandel_protocol {

// Further members of a written record, flattened after its own, in key order.
using Extra = std::map<std::string, tandel_base::json::Value, std::less<>>;

// The caller's identity in request bodies and in "x-ziv-tandel-client".
struct ClientInfo {
  std::string name;
  std::string version;
  Extra extra;

  static ClientInfo make(std::string_view name, std::string_view version);
  // "name/version".
  std::string header() const;
  void write(std::string& out) const;
};

// The smaller identity of reports, ratings and photo-index calls.
struct ReportClient {
  std::string name;
  std::string version;

  static ReportClient make(std::string_view name, std::string_view version);
  std::string header() const;
  void write(std::string& out) const;
};

// Optional model choices, written flattened into the request.
struct Hints {
  std::optional<std::string> model;
  std::optional<anthropic::types::Effort> effort;
  std::optional<anthropic::types::ThinkingDisplay> thinking_display;
};

// The body of POST "/v1/agent/messages"; only written.
struct AgentMessagesRequest {
  std::uint32_t protocol = 1;
  ClientInfo client;
  std::uint32_t tools_version = 10;
  std::string session_id;
  std::optional<std::string> photo_id;
  std::optional<tandel_base::Uuid> call_id;
  std::vector<anthropic::types::Message> messages;
  std::vector<anthropic::types::ContentBlock> system_extra;
  bool reply_suggestions = false;
  std::optional<std::string> language;
  Hints hints;
  Extra extra;

  void write(std::string& out) const;
};

// A fresh random call id; the same id goes with every retry of one call.
tandel_base::Uuid new_call_id();

}  // namespace tandel_protocol
