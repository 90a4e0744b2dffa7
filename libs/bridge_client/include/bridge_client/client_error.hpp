// Why a connect or a call to the plug-in failed; apart from the client so the
// words of a failure can be read without the wire's records.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tandel_base/io_error.hpp"

namespace bridge_client::client {

using Duration = std::chrono::steady_clock::duration;

// Why a connect or a call failed. Callers tell the kinds apart.
struct ClientError {
  enum class Kind { Connect, Timeout, Closed, BadResponse, Socket };
  Kind kind = Kind::Socket;
  std::string socket_name;  // Connect: "command" or "reply"
  std::uint16_t port = 0;   // Connect
  std::optional<tandel_base::IoError> io;  // Connect, Socket
  std::string method;       // Timeout, Closed, BadResponse
  Duration timeout{};       // Timeout
  std::string reason;       // BadResponse

  static ClientError connect(std::string_view socket, std::uint16_t port, tandel_base::IoError e);
  static ClientError timed_out(std::string_view method, Duration timeout);
  static ClientError closed(std::string_view method);
  static ClientError bad_response(std::string_view method, std::string reason);
  static ClientError socket(tandel_base::IoError e);

  std::string display() const;
};

}  // namespace bridge_client::client
