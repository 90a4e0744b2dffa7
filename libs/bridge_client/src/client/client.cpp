// The two-socket connection to the plug-in and its calls.
#include "bridge_client/client.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace bridge_client::client {

using tandel_base::IoError;
using tandel_base::IoKind;
using Clock = std::chrono::steady_clock;

// ---- errors ----

ClientError ClientError::connect(std::string_view socket, std::uint16_t port, IoError e) {
  // Fields the kind does not use keep their defaults, and `display` prints only those its kind
  // sets.
  ClientError c;
  c.kind = Kind::Connect;
  c.socket_name = socket;
  c.port = port;
  c.io = std::move(e);
  return c;
}

ClientError ClientError::timed_out(std::string_view method, Duration timeout) {
  ClientError c;
  c.kind = Kind::Timeout;
  c.method = method;
  c.timeout = timeout;
  return c;
}

ClientError ClientError::closed(std::string_view method) {
  ClientError c;
  c.kind = Kind::Closed;
  c.method = method;
  return c;
}

ClientError ClientError::bad_response(std::string_view method, std::string reason) {
  ClientError c;
  c.kind = Kind::BadResponse;
  c.method = method;
  c.reason = std::move(reason);
  return c;
}

ClientError ClientError::socket(IoError e) {
  ClientError c;
  c.kind = Kind::Socket;
  c.io = std::move(e);
  return c;
}

std::string ClientError::display() const {
  const std::string io_text = io ? io->display() : std::string();
  switch (kind) {
    case Kind::Connect:
      return fmt::format("cannot connect to the bridge's {} socket on localhost:{}: {}", socket_name, port, io_text);
    case Kind::Timeout:
      // Shown in seconds with one decimal, so 1500 ms reads "1.5 s".
      return fmt::format("no response to {} within {:.1f} s", method,
                         std::chrono::duration<double>(timeout).count());
    case Kind::Closed: return fmt::format("the bridge closed the connection before answering {}", method);
    case Kind::BadResponse: return fmt::format("bad response to {}: {}", method, reason);
    case Kind::Socket: return fmt::format("socket error: {}", io_text);
  }
  return {};
}

// ---- sockets ----

Socket& Socket::operator=(Socket&& o) noexcept {
  // Without this test a self-move would close the descriptor it is about to keep. The source is
  // left at -1, so its destructor does not close the descriptor a second time.
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(o.fd_, -1);
  }
  return *this;
}

Socket::~Socket() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

// Rounds up, so 0.4 ms left waits 1 ms instead of spinning on zero. A passed deadline gives 0,
// never a negative number, which `poll` would take as waiting without end.
int millis_ceil(Duration d) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
  if (ms <= 0) return 0;
  return ms > 0x7fffffff ? 0x7fffffff : static_cast<int>(ms);
}

// Connects one address, giving up after the time-out.
std::expected<Socket, IoError> connect_address(const addrinfo& ai, Duration timeout) {
  // Non-blocking, so that `connect` returns at once and the wait below can be limited. The Socket
  // owns the descriptor from here on, so each early return closes it.
  Socket s(::socket(ai.ai_family, ai.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai.ai_protocol));
  if (!s.valid()) return std::unexpected(IoError::last());
  if (::connect(s.fd(), ai.ai_addr, ai.ai_addrlen) != 0) {
    if (errno != EINPROGRESS) return std::unexpected(IoError::last());
    const auto deadline = Clock::now() + timeout;
    for (;;) {
      pollfd p{s.fd(), POLLOUT, 0};
      const int r = ::poll(&p, 1, millis_ceil(deadline - Clock::now()));
      // An interrupted wait starts again with only the time left until the fixed deadline.
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return std::unexpected(IoError::last());
      if (r == 0) return std::unexpected(IoError::make(IoKind::timed_out, "connection timed out"));
      break;
    }
    // Being writable only means the attempt has ended. SO_ERROR tells how: 0 for connected,
    // otherwise the errno, such as a refused connection.
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &err, &len) != 0) return std::unexpected(IoError::last());
    if (err != 0) return std::unexpected(IoError::from_errno(err));
  }
  // Back to blocking mode, which later reads rely on: SO_RCVTIMEO limits a blocking read, while a
  // non-blocking one would fail at once and be taken for a time-out.
  const int flags = ::fcntl(s.fd(), F_GETFL);
  if (flags < 0 || ::fcntl(s.fd(), F_SETFL, flags & ~O_NONBLOCK) != 0) return std::unexpected(IoError::last());
  return s;
}

// `send` may accept only part of the bytes, so this goes on with the rest. After an error, some of
// the line may already have been sent.
std::expected<void, IoError> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL: a closed peer is an error here, never a SIGPIPE.
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(IoError::last());
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

std::expected<void, IoError> set_read_timeout(int fd, Duration left) {
  auto us = std::chrono::ceil<std::chrono::microseconds>(left).count();
  if (us < 1) us = 1;  // zero would mean no time-out at all
  // The time is split into whole seconds and the remainder: 1.5 s becomes 1 and 500000.
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(us / 1000000);
  tv.tv_usec = static_cast<suseconds_t>(us % 1000000);
  if (::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0) return std::unexpected(IoError::last());
  return {};
}

std::string_view trim_end(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r' ||
                        s.back() == '\f' || s.back() == '\v'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

std::expected<Socket, ClientError> connect_one(std::string_view socket_name, std::uint16_t port, Duration timeout) {
  addrinfo hints{};
  // Accepts both IPv4 and IPv6 addresses, as localhost may resolve to either and the plug-in may
  // listen on just one.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (const int r = ::getaddrinfo("localhost", service.c_str(), &hints, &found); r != 0) {
    // EAI_SYSTEM means the reason is in errno; the other codes have their own texts.
    IoError e = r == EAI_SYSTEM ? IoError::last() : IoError::make(IoKind::other, ::gai_strerror(r));
    return std::unexpected(ClientError::connect(socket_name, port, std::move(e)));
  }
  // Returned only if the address list is empty. Otherwise the failure of the last address tried
  // replaces it.
  IoError last = IoError::make(IoKind::invalid_input, "localhost did not resolve");
  for (const addrinfo* ai = found; ai != nullptr; ai = ai->ai_next) {
    auto s = connect_address(*ai, timeout);
    if (s) {
      ::freeaddrinfo(found);
      return std::move(*s);
    }
    last = std::move(s).error();
  }
  ::freeaddrinfo(found);
  return std::unexpected(ClientError::connect(socket_name, port, std::move(last)));
}

// ---- the connection ----

struct Connection::Reply {
  // Must stay declared before `reader`: members are initialised in this order, and the reader's
  // source takes its descriptor from this socket, not from the moved-out argument.
  Socket socket;
  wire::LineReader reader;
  // Kept here so that its storage can be reused from one call to the next.
  std::string line;

  // The source holds a bare descriptor number, valid only as long as `socket` lives. Moving a
  // Connection moves just the pointer to this record, so the two stay together.
  explicit Reply(Socket s)
      : socket(std::move(s)), reader([fd = socket.fd()](std::span<char> buf) -> std::expected<std::size_t, IoError> {
          for (;;) {
            const ssize_t n = ::recv(fd, buf.data(), buf.size(), 0);
            // 0 is the peer's orderly close, which the reader takes as the end of the stream.
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) return std::unexpected(IoError::last());
          }
        }) {}
};

Connection::Connection(Socket command, Socket reply)
    : command_(std::move(command)), reply_(std::make_unique<Reply>(std::move(reply))) {}
// The moves and the destructor are defined here because Reply is incomplete in the header, and
// destroying its unique_ptr needs the full type.
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;
Connection::~Connection() = default;

std::expected<Connection, ClientError> Connection::connect(const portfile::PortFile& port_file, Duration timeout) {
  auto command = connect_one("command", port_file.command_port, timeout);
  if (!command) return std::unexpected(std::move(command).error());
  auto reply = connect_one("reply", port_file.reply_port, timeout);
  if (!reply) return std::unexpected(std::move(reply).error());  // the command socket closes with it
  // Small requests are to go out at once instead of being held back to be merged. Only the command
  // socket needs this, as nothing is written to the other.
  const int one = 1;
  if (::setsockopt(command->fd(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) != 0)
    return std::unexpected(ClientError::socket(IoError::last()));
  return Connection(std::move(*command), std::move(*reply));
}

// Writes one request, then reads lines from the reply socket until one settles the call. Events
// met on the way are stored and the wait goes on; a response with the right id is returned, and
// anything else ends the call with an error.
std::expected<wire::Response, ClientError> Connection::call(std::string_view method, wire::Value params,
                                                            Duration timeout) {
  // The number is used up even if the call fails, so a later request never shares an id with an
  // abandoned one.
  const std::string id = fmt::format("r-{}", next_++);
  wire::Request request{id, std::string(method), std::move(params)};
  // The wire carries an object here, so null or any other kind is sent as `{}`.
  if (!request.params.is_object()) request.params = wire::Value::object();
  if (auto w = write_all(command_.fd(), wire::encode_line(request)); !w)
    return std::unexpected(ClientError::socket(std::move(w).error()));

  // Taken after the write, so the time-out covers the wait for the answer.
  const auto deadline = Clock::now() + timeout;
  std::string& line = reply_->line;
  for (;;) {
    const auto now = Clock::now();
    // Checked before each line, so a steady flow of events does not renew the time-out. It also
    // keeps the time passed on below above zero.
    if (now >= deadline) return std::unexpected(ClientError::timed_out(method, timeout));
    if (auto t = set_read_timeout(reply_->socket.fd(), deadline - now); !t)
      return std::unexpected(ClientError::socket(std::move(t).error()));

    auto got = reply_->reader.read_line(line);
    switch (got.status) {
      case wire::LineReader::Status::Line: break;
      case wire::LineReader::Status::End:
      case wire::LineReader::Status::Truncated: return std::unexpected(ClientError::closed(method));
      case wire::LineReader::Status::TooLong:
        return std::unexpected(
            ClientError::bad_response(method, fmt::format("line longer than {} bytes", wire::MAX_LINE)));
      case wire::LineReader::Status::Failed: {
        const IoKind k = got.error->kind;
        // `recv` reports an expired SO_RCVTIMEO as would-block, so here that means the time is up.
        if (k == IoKind::would_block || k == IoKind::timed_out)
          return std::unexpected(ClientError::timed_out(method, timeout));
        // A reset is told to the caller in the same way as an orderly close.
        if (k == IoKind::connection_reset) return std::unexpected(ClientError::closed(method));
        return std::unexpected(ClientError::socket(std::move(*got.error)));
      }
    }
    // Comes before decoding because the later errors quote the line; this one gives only the
    // problem, as the bytes are not valid text.
    if (auto problem = wire::utf8_problem(line))
      return std::unexpected(ClientError::bad_response(method, "not UTF-8: " + *problem));

    auto message = wire::decode(line);
    // A view into `line`, good only until the next read overwrites it.
    const std::string_view shown = trim_end(line);
    if (!message)
      return std::unexpected(ClientError::bad_response(method, fmt::format("{}: {}", message.error(), shown)));
    if (auto* event = std::get_if<wire::Event>(&*message)) {
      events_.push_back(std::move(*event));
      // With 64 events stored, a 65th pushes out the oldest, so the queue stays bounded if nobody
      // reads it.
      if (events_.size() > MAX_EVENTS) events_.pop_front();
      continue;
    }
    if (std::holds_alternative<wire::Request>(*message))
      return std::unexpected(ClientError::bad_response(method, fmt::format("the bridge sent a request: {}", shown)));
    auto& response = std::get<wire::Response>(*message);
    // A response without an id, possible only for an error, matches no request. A different id is
    // not skipped either: while r-2 is awaited, a late answer to r-1 ends the call as a bad
    // response.
    if (!response.id || *response.id != id) {
      const std::string got_id = response.id ? fmt::format("Some(\"{}\")", *response.id) : std::string("None");
      return std::unexpected(
          ClientError::bad_response(method, fmt::format("expected id {}, got {}: {}", id, got_id, shown)));
    }
    return std::move(response);
  }
}

}  // namespace bridge_client::client
