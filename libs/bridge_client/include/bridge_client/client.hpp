// The window's transport to the plug-in: a command socket for requests and a
// reply socket for answers and events, one request in flight at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bridge_client/client_error.hpp"
#include "bridge_client/portfile.hpp"
#include "bridge_client/wire.hpp"
#include "tandel_base/io_error.hpp"

namespace bridge_client::client {

// An open file descriptor, closed when it goes.
class Socket {
 public:
  Socket() = default;
  explicit Socket(int fd) : fd_(fd) {}
  Socket(Socket&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
  Socket& operator=(Socket&& o) noexcept;
  ~Socket();
  int fd() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// A TCP stream to localhost at the port, trying each resolved address with the full time-out.
[[nodiscard]] std::expected<Socket, ClientError> connect_one(std::string_view socket_name, std::uint16_t port, Duration timeout);

class Connection {
 public:
  // The unread events kept; older ones are dropped.
  static constexpr std::size_t MAX_EVENTS = 64;

  [[nodiscard]] static std::expected<Connection, ClientError> connect(const portfile::PortFile& port_file, Duration timeout);

  Connection(Connection&&) noexcept;
  Connection& operator=(Connection&&) noexcept;
  ~Connection();

  // Sends the request "r-N" and reads until its answer; an error answer of the
  // plug-in is a normal return.
  [[nodiscard]] std::expected<wire::Response, ClientError> call(std::string_view method, wire::Value params, Duration timeout);

  const std::deque<wire::Event>& events() const { return events_; }
  std::uint64_t next_request() const { return next_; }

 private:
  struct Reply;
  Connection(Socket command, Socket reply);

  Socket command_;
  std::unique_ptr<Reply> reply_;
  std::uint64_t next_ = 1;
  std::deque<wire::Event> events_;
};

}  // namespace bridge_client::client
