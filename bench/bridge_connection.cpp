// One small call through the bridge connection against the stand-in plug-in,
// beside its floor: a bare loopback echo of the same bytes over the same two
// sockets. Also the reading of a 16 MiB answer line.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <cstring>
#include <thread>

#include "bridge_client/client.hpp"
#include "tandel_testing/plugin_peer.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

using namespace std::chrono_literals;
namespace peer = tandel_testing::plugin_peer;
namespace client = bridge_client::client;
namespace wire = bridge_client::wire;

// Order of the members matters: the plug-in is given the path of `home`, and `connect()` reads the
// port file of a plug-in that must already exist. Destruction runs backwards, so the connection
// goes first and the directory last.
struct Fixture {
  tandel_testing::TempDir home;
  peer::Peer plugin{peer::Options{.home = home.path()}};
  client::Connection connection = connect();

  client::Connection connect() {
    auto file = bridge_client::portfile::read(plugin.port_file()).value();
    return std::move(client::Connection::connect(file, 2s).value());
  }
};

void connection_call(benchmark::State& state) {
  // Built outside the timed loop, so starting the plug-in and connecting are not measured.
  Fixture f;
  for (auto _ : state) {
    auto r = f.connection.call("system.ping", wire::Value::object(), 5s);
    // SkipWithError does not leave the body; the loop ends when it next asks for an iteration.
    if (!r) state.SkipWithError(r.error().display().c_str());
    benchmark::DoNotOptimize(r);
  }
}

// ---- the floor ----

int dial(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  // Each socket carries data one way, so an acknowledgement has no answer to ride on. Without
  // TCP_NODELAY a small line could wait until the one before it is acknowledged.
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

// Reads up to and including a line feed.
bool read_line(int fd, char* buf, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::recv(fd, buf + got, size - got, 0);
    // Zero means that the peer has shut down, which is how the echo thread learns to stop.
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
    // Only the last byte received is tested, so no more than one line may be under way. The echo
    // keeps to this by sending a request only after reading the previous answer.
    if (buf[got - 1] == '\n') return true;
  }
  return false;
}

void floor_loopback_echo(benchmark::State& state) {
  const std::string request =
      wire::encode_line(wire::Request{"r-1", "system.ping", wire::Value::object()});
  const std::string response = peer::response_line("r-1", wire::Value{{"pong", true}});
  const auto [cl, cp] = peer::listen_loopback();
  const auto [rl, rp] = peer::listen_loopback();
  // Both dials can finish before the accepts on this same thread, because the kernel completes the
  // handshake for a listening socket.
  const int command = dial(cp), reply = dial(rp);
  const int server_command = ::accept(cl, nullptr, nullptr), server_reply = ::accept(rl, nullptr, nullptr);
  const int one = 1;
  ::setsockopt(server_reply, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  std::thread server([&] {
    char buf[4096];
    while (read_line(server_command, buf, sizeof buf)) ::send(server_reply, response.data(), response.size(), MSG_NOSIGNAL);
  });
  char buf[4096];
  for (auto _ : state) {
    ::send(command, request.data(), request.size(), MSG_NOSIGNAL);
    if (!read_line(reply, buf, sizeof buf)) state.SkipWithError("echo failed");
  }
  ::shutdown(command, SHUT_RDWR);
  // The shutdown above ends the thread's read, so the join returns. The descriptors are closed
  // only afterwards, since the thread uses two of them.
  server.join();
  for (int fd : {command, reply, server_command, server_reply, cl, rl}) ::close(fd);
}

// ---- a 16 MiB answer ----

void connection_16mib_line(benchmark::State& state) {
  Fixture f;
  // The pad and the end are built once; the head carries the call's id, and the
  // pad gives up as many bytes as the id is longer than "r-1".
  const std::string head_end = R"(","ok":true,"result":{"pad":")";
  const std::string tail = R"("}})";
  // 28 bytes up to the id "r-1" and 29 of `head_end` make 57.
  const std::size_t head_size = std::string(R"({"type":"response","id":"r-1)").size() + head_end.size();
  // The line feed is not counted in MAX_LINE. Sharing the string keeps copies of the handler from
  // copying 16 MiB.
  auto pad_tail = std::make_shared<const std::string>(std::string(wire::MAX_LINE - head_size - tail.size(), 'x') + tail + "\n");
  // Captured by value, because `f` is declared first and so outlives these locals.
  f.plugin.on("photo.thumbnail", [head_end, head_size, pad_tail](peer::Peer&, const peer::Call& call) {
    const std::string head = R"({"type":"response","id":")" + *call.id + head_end;
    peer::Script script;
    script.push_back(peer::raw(head));
    // With the id "r-12" the head has 58 bytes, so one pad byte is dropped and the line keeps its
    // length. An id shorter than three characters would wrap the subtraction and make substr
    // throw.
    script.push_back(peer::raw(pad_tail->substr(head.size() - head_size)));
    return script;
  });
  for (auto _ : state) {
    auto r = f.connection.call("photo.thumbnail", wire::Value::object(), 10s);
    if (!r) state.SkipWithError(r.error().display().c_str());
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * wire::MAX_LINE));
}

// The reading of a 16 MiB line from a loopback socket through the line reader,
// as the connection reads its reply socket (the line kept between reads).
void socket_16mib_line(benchmark::State& state) {
  const std::string line_out = std::string(wire::MAX_LINE, 'x') + "\n";
  const auto [l, port] = peer::listen_loopback();
  const int reader_fd = dial(port);
  const int writer_fd = ::accept(l, nullptr, nullptr);
  // Lines asked for and not yet written off. It is a count, not a flag, because the reader may ask
  // again before the writer has subtracted: it then goes 1, 2, 1 and the second request is kept.
  std::atomic<int> pending{0};
  std::atomic<bool> done{false};
  std::thread writer([&] {
    while (!done) {
      if (pending.load() == 0) {
        std::this_thread::yield();
        continue;
      }
      std::string_view rest = line_out;
      // A send may take only part of the line, so the rest is offered again until nothing is left.
      while (!rest.empty()) {
        const ssize_t n = ::send(writer_fd, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        rest.remove_prefix(static_cast<std::size_t>(n));
      }
      --pending;
    }
  });
  wire::LineReader reader([&](std::span<char> buf) -> std::expected<std::size_t, tandel_base::IoError> {
    const ssize_t n = ::recv(reader_fd, buf.data(), buf.size(), 0);
    if (n < 0) return std::unexpected(tandel_base::IoError::last());
    return static_cast<std::size_t>(n);
  });
  std::string line;
  for (auto _ : state) {
    ++pending;
    const auto r = reader.read_line(line);
    // The expected size leaves out the line feed that was sent.
    if (r.status != wire::LineReader::Status::Line || line.size() != wire::MAX_LINE) state.SkipWithError("bad read");
  }
  // Set before the join, as an idle writer spins until it sees this.
  done = true;
  ::shutdown(reader_fd, SHUT_RDWR);
  writer.join();
  for (int fd : {l, reader_fd, writer_fd}) ::close(fd);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * wire::MAX_LINE));
}

// Reading the message of a 16 MiB answer line, after the line was read.
void decode_16mib_line(benchmark::State& state) {
  const std::string head = R"({"type":"response","id":"r-1","ok":true,"result":{"pad":")";
  const std::string tail = R"("}})";
  // Exactly MAX_LINE bytes without a line feed, the form in which the line reader hands a line
  // over.
  const std::string line = head + std::string(wire::MAX_LINE - head.size() - tail.size(), 'x') + tail;
  for (auto _ : state) {
    if (wire::utf8_problem(line)) state.SkipWithError("not UTF-8");
    auto m = wire::decode(line);
    if (!m) state.SkipWithError(m.error().text().c_str());
    benchmark::DoNotOptimize(m);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * wire::MAX_LINE));
}

}  // namespace

// Real time, because much of a call is spent waiting for another thread, which the CPU time of
// this one would miss.
BENCHMARK(connection_call)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(floor_loopback_echo)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(connection_16mib_line)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(socket_16mib_line)->Unit(benchmark::kMillisecond)->UseRealTime();
// CPU time is enough here, as the loop waits on no socket.
BENCHMARK(decode_16mib_line)->Unit(benchmark::kMillisecond);
