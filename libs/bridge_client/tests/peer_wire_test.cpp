// The stand-in plug-in must be no laxer than the wire: a line the window's own
// reader would not take as a request is refused, not carried out.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "bridge_client/wire.hpp"
#include "tandel_testing/plugin_peer.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace bridge_client::wire {
namespace {

namespace peer = tandel_testing::plugin_peer;

// Returns a connected descriptor that the caller must close, or -1. Address and port have to be in
// network byte order, hence htonl and htons.
int connect_loopback(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  // A failed socket() skips the connect and falls through to the last return, so both failures
  // reach the caller as -1.
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A session that writes raw lines, as a faulty client would.
class RawSession {
 public:
  // The members are initialised in the order they are declared, so the command socket connects
  // before the reply socket. Either may end up as -1, which is why tests must check open() before
  // the first exchange.
  explicit RawSession(const peer::Peer& p)
      : command_(connect_loopback(p.command_port())), reply_(connect_loopback(p.reply_port())) {}
  ~RawSession() {
    for (int fd : {command_, reply_})
      if (fd >= 0) ::close(fd);
  }
  bool open() const { return command_ >= 0 && reply_ >= 0; }

  // Sends the line and reads one answer line (empty after two seconds of silence).
  std::string exchange(const std::string& line) {
    const std::string out = line + "\n";
    // A short write counts as a failure, since half a line would spoil the next one. MSG_NOSIGNAL
    // turns a write to a closed peer into an error return instead of SIGPIPE.
    if (::send(command_, out.data(), out.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(out.size())) return {};
    std::string answer;
    for (;;) {
      // Looks at bytes already received before waiting for more. If one read brought "A\nB", this
      // call returns A and leaves B for the next; polling first could wait two seconds for an
      // answer already here.
      if (const auto lf = pending_.find('\n'); lf != std::string::npos) {
        answer = pending_.substr(0, lf);
        pending_.erase(0, lf + 1);
        return answer;
      }
      pollfd fd{reply_, POLLIN, 0};
      // The two seconds start anew with each read, so they limit silence and not the whole
      // exchange. A poll error ends it the same way.
      if (::poll(&fd, 1, 2000) <= 0) return {};
      char buf[4096];
      const ssize_t n = ::recv(reply_, buf, sizeof buf, 0);
      // Zero means that the peer closed the connection; a part of a line read up to then is not
      // returned.
      if (n <= 0) return {};
      pending_.append(buf, static_cast<std::size_t>(n));
    }
  }

 private:
  int command_;
  int reply_;
  // Lives as long as the session, because a read can run past the end of the current answer.
  std::string pending_;
};

TEST(StandInPlugin, RefusesWhatTheWireReaderRefuses) {
  tandel_testing::TempDir home;
  peer::Peer plugin(peer::Options{.home = home.path()});
  RawSession session(plugin);
  ASSERT_TRUE(session.open());

  struct Case {
    std::string line;
    // True when the line must decode to a Request and reach the peer's record of calls.
    bool carried_out;
    // The id the answer must carry. It is absent where no single string id can be read, as with
    // the number 7, a repeated id key or a line that is not an object.
    std::optional<std::string> answer_id;
  };
  // Key order and unknown keys do not matter, and params may be left out, but null or an array in
  // its place is refused. The response and the event are valid wire lines that are refused for not
  // being requests.
  const Case cases[] = {
      {R"({"type":"request","id":"a","method":"system.ping"})", true, "a"},
      {R"({"method":"system.ping","params":{},"id":"b","type":"request","plugin":"x"})", true, "b"},
      {R"({"id":"c","method":"system.ping"})", false, "c"},
      {R"({"type":"notice","id":"d","method":"system.ping"})", false, "d"},
      {R"({"type":7,"id":"e","method":"system.ping"})", false, "e"},
      {R"({"type":"request","id":7,"method":"system.ping"})", false, std::nullopt},
      {R"({"type":"request","method":"system.ping"})", false, std::nullopt},
      {R"({"type":"request","id":"f","method":"system.ping","params":[]})", false, "f"},
      {R"({"type":"request","id":"g","method":"system.ping","params":null})", false, "g"},
      {R"({"type":"request","id":"h","method":3})", false, "h"},
      {R"({"type":"request","id":"i"})", false, "i"},
      {R"({"type":"request","id":"j","method":"system.ping","id":"k"})", false, std::nullopt},
      {R"({"type":"response","id":"l","ok":true,"result":{}})", false, "l"},
      {R"({"type":"event","event":"photo.changed","data":{},"ts":1})", false, std::nullopt},
      {R"(["request"])", false, std::nullopt},
      {"request system.ping", false, std::nullopt},
  };
  std::size_t carried = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The table agrees with the wire reader itself.
    const auto decoded = decode(c.line);
    // Runs first so that a wrong row is told apart from a wrong peer: if the reader changes, this
    // check fails and not just the answer below.
    EXPECT_EQ(decoded.has_value() && std::holds_alternative<Request>(*decoded), c.carried_out);

    auto answer = decode(session.exchange(c.line));
    ASSERT_TRUE(answer.has_value()) << answer.error();
    ASSERT_TRUE(std::holds_alternative<Response>(*answer));
    const auto& response = std::get<Response>(*answer);
    EXPECT_EQ(response.id, c.answer_id);
    if (c.carried_out) {
      ASSERT_TRUE(response.ok()) << response.error().message;
      EXPECT_EQ(response.result(), (Value{{"pong", true}}));
      ++carried;
    } else {
      ASSERT_FALSE(response.ok());
      EXPECT_EQ(response.error().code, "BAD_REQUEST");
      // Where the wire reader fails, the refusal says what it says.
      if (!decoded) {
        // Compared only if decoding failed. A valid response or event line gives the reader no
        // error text to compare with.
        EXPECT_EQ(response.error().message, decoded.error());
      }
    }
    // Checked after refusals too: the first two lines raise the count to 2, and it must stay at 2
    // to the end of the table, so a refused line is never recorded as a call.
    EXPECT_EQ(plugin.calls().size(), carried);
  }
}

}  // namespace
}  // namespace bridge_client::wire
