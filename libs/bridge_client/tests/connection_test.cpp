// The connection against the stand-in plug-in over real loopback sockets.
#include "bridge_client/client.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include "bridge_client/jpeg.hpp"
#include "bridge_client/preview.hpp"
#include "tandel_testing/plugin_peer.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace bridge_client::client {
namespace {

using namespace std::chrono_literals;
namespace peer = tandel_testing::plugin_peer;
using Kind = ClientError::Kind;

// Each test gets a home folder and a peer of its own, holding photo 1 and no other. Scripts queued
// with answer_next replace the peer's standard answer for one call, so a test can fix the bytes
// and their timing exactly.
class ConnectionTest : public ::testing::Test {
 protected:
  ConnectionTest() : plugin(peer::Options{.home = home.path()}) { plugin.add_photo(peer::sample_photo(1)); }

  // Takes the ports from the port file that the peer wrote, not from the peer object, so each test
  // using it also covers that file being read back. ASSERT macros need a void function, hence
  // EXPECT and ADD_FAILURE here.
  Connection connect() {
    auto file = portfile::read(plugin.port_file());
    EXPECT_TRUE(file.has_value());
    auto c = Connection::connect(*file, 2s);
    if (!c) ADD_FAILURE() << c.error().display();
    return std::move(*c);
  }

  // The answer to the next call of `method` is `bytes`, written as they are.
  void answer_next(const std::string& method, peer::Script script) {
    // The script is captured by copy because the handler runs when the call arrives, after this
    // function has returned; a reference to the parameter would dangle by then.
    plugin.next(method, [script](peer::Peer&, const peer::Call&) { return script; });
  }

  // Must stay declared before plugin: members are built in declaration order and the constructor
  // passes home.path() to the peer. In reverse order at the end, the peer is gone before the
  // folder is.
  tandel_testing::TempDir home;
  peer::Peer plugin;
};

TEST_F(ConnectionTest, NumbersRequestsAndReturnsAnswers) {
  auto c = connect();
  auto hello = c.call("system.hello", wire::Value{{"appVersion", "1.11.3"}, {"protocolVersion", 1}}, 2s);
  ASSERT_TRUE(hello.has_value()) << hello.error().display();
  // Ids count up from r-1 within one connection, which is why scripted answers elsewhere can name
  // the id in advance.
  EXPECT_EQ(hello->id, "r-1");
  EXPECT_EQ(hello->result()["pluginVersion"], "3.2.0");
  auto current = c.call("photo.current", wire::Value::object(), 2s);
  ASSERT_TRUE(current.has_value());
  EXPECT_EQ(current->id, "r-2");
  EXPECT_EQ(current->result()["photoId"], 1);

  // An error answer of the plug-in is a normal return.
  auto unknown = c.call("catalog.nothing", wire::Value::object(), 2s);
  // The returned value only says that a matching response came back; whether the plug-in carried
  // out the call is told by ok(). Treating has_value() as success would miss UNKNOWN_METHOD.
  ASSERT_TRUE(unknown.has_value());
  EXPECT_FALSE(unknown->ok());
  EXPECT_EQ(unknown->error().code, "UNKNOWN_METHOD");

  const auto calls = plugin.calls();
  ASSERT_EQ(calls.size(), 3u);
  // Compares the bytes sent, not the parsed value, so the key order type, id, method, params and
  // the absence of spaces are pinned as well.
  EXPECT_EQ(calls[0].line, R"({"type":"request","id":"r-1","method":"system.hello","params":{"appVersion":"1.11.3","protocolVersion":1}})");
  EXPECT_EQ(calls[2].id, "r-3");
}

TEST_F(ConnectionTest, ALateAnswerFailsTheNextCall) {
  auto c = connect();
  // The answer to r-1 goes out after 300 ms while the call waits just 100 ms, so it arrives when
  // nobody is waiting for it.
  answer_next("develop.get", {peer::sleep(300ms), peer::raw(peer::response_line("r-1", wire::Value{{"late", true}}))});
  auto slow = c.call("develop.get", wire::Value::object(), 100ms);
  ASSERT_FALSE(slow.has_value());
  EXPECT_EQ(slow.error().kind, Kind::Timeout);
  EXPECT_EQ(slow.error().display(), "no response to develop.get within 0.1 s");
  // The call gave up at about 100 ms; 400 ms more reaches about 500 ms, well past the 300 ms of
  // the script. The old answer is then already waiting when the next request is sent.
  std::this_thread::sleep_for(400ms);

  auto next = c.call("system.ping", wire::Value::object(), 2s);
  ASSERT_FALSE(next.has_value());
  EXPECT_EQ(next.error().kind, Kind::BadResponse);
  // The stale line is not skipped in search of r-2: the call fails on the first response whose id
  // differs, and the message quotes that line.
  EXPECT_EQ(next.error().display(),
            R"(bad response to system.ping: expected id r-2, got Some("r-1"): {"type":"response","id":"r-1","ok":true,"result":{"late":true}})");
}

TEST_F(ConnectionTest, BytesReadBeforeATimeOutAreDropped) {
  auto c = connect();
  // One valid line cut in two: the first part arrives inside the 100 ms limit, the rest with its
  // line feed at about 300 ms, after the call has failed.
  answer_next("develop.get", {peer::raw(R"({"type":"response","id":"r-1",)"), peer::sleep(300ms),
                              peer::raw(R"("ok":true,"result":{}})" "\n")});
  auto slow = c.call("develop.get", wire::Value::object(), 100ms);
  ASSERT_FALSE(slow.has_value());
  EXPECT_EQ(slow.error().kind, Kind::Timeout);
  std::this_thread::sleep_for(400ms);
  auto next = c.call("system.ping", wire::Value::object(), 2s);
  ASSERT_FALSE(next.has_value());
  EXPECT_EQ(next.error().kind, Kind::BadResponse);
  // Only the second half is quoted. Had the first half been kept, the two would join into a valid
  // r-1 response, and the text before "ok" would be a comma and not the colon and space that end
  // the message's own words.
  EXPECT_TRUE(next.error().display().ends_with(R"(: "ok":true,"result":{}})")) << next.error().display();
}

TEST_F(ConnectionTest, AZeroTimeOutSendsAndFailsAtOnce) {
  auto c = connect();
  // Zero leaves no time to wait for an answer, yet the request is still written and its number
  // used up.
  auto zero = c.call("system.ping", wire::Value::object(), 0s);
  ASSERT_FALSE(zero.has_value());
  EXPECT_EQ(zero.error().kind, Kind::Timeout);
  // The peer may take in the line after call() has returned, so its record is awaited and not read
  // at once.
  EXPECT_TRUE(plugin.wait_for_calls(1, 2s));
  // The timed-out request keeps r-1. Reusing the number would let its late answer pass for the
  // answer to another call.
  EXPECT_EQ(c.next_request(), 2u);
}

TEST_F(ConnectionTest, ResponseWithoutIdIsAMismatch) {
  auto c = connect();
  // Although just one request is open, a response with no id is not taken as its answer; the id
  // must be there and match.
  answer_next("develop.apply", {peer::raw(peer::error_line(std::nullopt, "BAD_REQUEST", "unreadable id"))});
  auto r = c.call("develop.apply", wire::Value::object(), 2s);
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(r.error().display().starts_with("bad response to develop.apply: expected id r-1, got None: {")) << r.error().display();
}

TEST_F(ConnectionTest, KeepsEventsThatArriveWhileWaiting) {
  auto c = connect();
  // Sends two events ahead of the peer's own answer, taken as the first step of its standard
  // script. The call has to pass over both, store them, and go on reading until its response
  // comes.
  plugin.next("photo.current", [](peer::Peer& p, const peer::Call& call) {
    return peer::Script{peer::event("selection.changed", wire::Value{{"photoId", 2}}, 1),
                        peer::event("develop.changed", wire::Value::object(), 2.5), p.standard(call)[0]};
  });
  auto r = c.call("photo.current", wire::Value::object(), 2s);
  ASSERT_TRUE(r.has_value()) << r.error().display();
  ASSERT_EQ(c.events().size(), 2u);
  EXPECT_EQ(c.events()[0].event, "selection.changed");
  EXPECT_EQ(c.events()[1].ts, 2.5);

  // Only the latest ones are kept.
  peer::Script flood;
  // The time stamps 0 to 99 number the events, so the ends of the list show which ones were
  // dropped.
  for (int i = 0; i < 100; ++i) flood.push_back(peer::event("tick", wire::Value::object(), i));
  flood.push_back(peer::raw(peer::response_line("r-2", wire::Value::object())));
  answer_next("system.ping", flood);
  ASSERT_TRUE(c.call("system.ping", wire::Value::object(), 2s).has_value());
  ASSERT_EQ(c.events().size(), Connection::MAX_EVENTS);
  EXPECT_EQ(c.events().back().ts, 99);
  // With N kept out of 100 the oldest left has stamp 100 - N. This holds while MAX_EVENTS is at
  // most 100; with a larger bound an event of the first call would still be at the front.
  EXPECT_EQ(c.events().front().ts, 100 - static_cast<double>(Connection::MAX_EVENTS));
}

TEST_F(ConnectionTest, ReadsCrlfLines) {
  auto c = connect();
  std::string line = peer::response_line("r-1", wire::Value{{"pong", true}});
  // The peer's line ends in a line feed, so position size - 1 lies just before it and the line now
  // ends in CR LF.
  line.insert(line.size() - 1, "\r");
  answer_next("system.ping", {peer::raw(line)});
  auto r = c.call("system.ping", wire::Value::object(), 2s);
  ASSERT_TRUE(r.has_value()) << r.error().display();
  EXPECT_EQ(r->result()["pong"], true);
}

// A response line of exactly `size` bytes before its line feed.
std::string line_of(std::string_view id, std::size_t size) {
  // With a three-character id such as r-1 the head is 57 bytes and the tail 3, 60 in all. The size
  // must be at least head plus tail, as the unsigned subtraction for the padding would wrap round
  // otherwise.
  const std::string head = R"({"type":"response","id":")" + std::string(id) + R"(","ok":true,"result":{"pad":")";
  const std::string tail = R"("}})";
  return head + std::string(size - head.size() - tail.size(), 'x') + tail + "\n";
}

TEST_F(ConnectionTest, ReadsA16MiBLineAndRefusesOneByteMore) {
  auto c = connect();
  // The limit counts the bytes before the line feed, so a line of exactly MAX_LINE is still
  // accepted.
  answer_next("photo.thumbnail", {peer::raw(line_of("r-1", wire::MAX_LINE))});
  auto fits = c.call("photo.thumbnail", wire::Value::object(), 10s);
  // Cut to 200 characters because an error can quote the line it refused, which here is 16 MiB
  // long.
  ASSERT_TRUE(fits.has_value()) << fits.error().display().substr(0, 200);
  // The 60 bytes are the JSON around the padding: 57 before it and 3 after, for the id r-1.
  EXPECT_EQ(fits->result()["pad"].get_ref<const std::string&>().size(), wire::MAX_LINE - 60);

  // The same connection goes on after the largest line, hence r-2. One byte more is refused with a
  // text that leaves the line out.
  answer_next("photo.thumbnail", {peer::raw(line_of("r-2", wire::MAX_LINE + 1))});
  auto over = c.call("photo.thumbnail", wire::Value::object(), 10s);
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(over.error().display(), "bad response to photo.thumbnail: line longer than 16777216 bytes");
}

TEST_F(ConnectionTest, BadLinesNameTheirFault) {
  const std::string request = R"({"type":"request","id":"p-1","method":"window.focus","params":{}})";
  struct Case {
    peer::Script script;
    Kind kind;
    std::string text;
  };
  // A line cut off by the close counts as Closed, not as bad JSON. The request is quoted without
  // its trailing spaces. In the UTF-8 case 25 bytes come before \xC3, so the offset counts from
  // zero; \x28 cannot continue the sequence that \xC3 starts. The last line has 19 characters and
  // its end is reported as column 20.
  const Case cases[] = {
      {{peer::raw(R"({"type":"response","id":"r-1","ok":tru)"), peer::close()}, Kind::Closed,
       "the bridge closed the connection before answering photo.current"},
      {{peer::close()}, Kind::Closed, "the bridge closed the connection before answering photo.current"},
      {{peer::raw(request + "  \n")}, Kind::BadResponse,
       "bad response to photo.current: the bridge sent a request: " + request},
      {{peer::raw("{\"type\":\"event\",\"event\":\"\xC3\x28\",\"data\":{},\"ts\":1}\n")}, Kind::BadResponse,
       "bad response to photo.current: not UTF-8: invalid UTF-8 sequence at byte 25"},
      {{peer::raw("{\"type\":\"response\",\n")}, Kind::BadResponse,
       R"(bad response to photo.current: EOF while parsing an object at line 1 column 20: {"type":"response",)"},
  };
  for (const auto& c : cases) {
    // A new connection for each case, because some scripts close the old one and the scripted ids
    // expect numbering to start at r-1. The peer is shared by all cases.
    auto conn = connect();
    answer_next("photo.current", c.script);
    auto r = conn.call("photo.current", wire::Value::object(), 2s);
    ASSERT_FALSE(r.has_value()) << c.text;
    EXPECT_EQ(r.error().kind, c.kind) << c.text;
    EXPECT_EQ(r.error().display(), c.text);
  }
}

TEST_F(ConnectionTest, WritingToAClosedPeerIsAnErrorNotASignal) {
  auto c = connect();
  answer_next("system.ping", {peer::close()});
  ASSERT_FALSE(c.call("system.ping", wire::Value::object(), 2s).has_value());
  // Gives the peer's close time to reach this side, so that the loop below writes to a connection
  // already shut at the far end.
  std::this_thread::sleep_for(50ms);
  // The first write after a close can still succeed and a later one fail, so one attempt would not
  // be enough. On a socket without SIGPIPE suppressed, such a write would end the whole test
  // process.
  for (int i = 0; i < 3; ++i) {
    auto r = c.call("system.ping", wire::Value::object(), 1s);
    ASSERT_FALSE(r.has_value());
    // Either kind is right: Socket when the write itself fails, Closed when it goes through and
    // the read then finds the end of the stream.
    EXPECT_TRUE(r.error().kind == Kind::Socket || r.error().kind == Kind::Closed) << r.error().display();
  }
}

TEST(Connect, NamesTheSocketThatFailed) {
  // Nothing listens on either port. The error names the command socket, so that one is tried first
  // and its failure is the one told.
  portfile::PortFile none{.command_port = peer::unused_port(), .reply_port = peer::unused_port()};
  auto both = Connection::connect(none, 1s);
  ASSERT_FALSE(both.has_value());
  EXPECT_EQ(both.error().kind, Kind::Connect);
  EXPECT_EQ(both.error().socket_name, "command");
  EXPECT_TRUE(both.error().display().starts_with(
      fmt::format("cannot connect to the bridge's command socket on localhost:{}: ", none.command_port)));
  EXPECT_EQ(both.error().io->kind, tandel_base::IoKind::connection_refused);

  // Only the reply port closed: the command connection is closed again.
  const auto [listener, command_port] = peer::listen_loopback();
  // The command port has a listener that has not yet called accept; the kernel completes the
  // connection from the backlog, so connect gets as far as the reply port.
  portfile::PortFile half{.command_port = command_port, .reply_port = peer::unused_port()};
  auto reply = Connection::connect(half, 1s);
  ASSERT_FALSE(reply.has_value());
  EXPECT_EQ(reply.error().socket_name, "reply");
  // Picks up the command connection after connect() has already failed, which works because it
  // stayed in the backlog.
  const int accepted = ::accept(listener, nullptr, nullptr);
  ASSERT_GE(accepted, 0);
  char byte;
  // Zero from recv means that the other end closed in order. If the failed connect left its
  // command socket open, this would block.
  EXPECT_EQ(::recv(accepted, &byte, 1, 0), 0);
  ::close(accepted);
  ::close(listener);
}

TEST_F(ConnectionTest, FollowsAPortFileRewrittenWithNewPorts) {
  const auto old = portfile::read(plugin.port_file()).value();
  // Moves the peer to other ports and updates the file, so ports read earlier go stale: a client
  // that fails to connect must read the file again.
  plugin.rewrite_ports();
  auto refused = Connection::connect(old, 1s);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().kind, Kind::Connect);
  const auto fresh = portfile::read(plugin.port_file()).value();
  EXPECT_NE(fresh.command_port, old.command_port);
  auto c = Connection::connect(fresh, 1s);
  ASSERT_TRUE(c.has_value());
  EXPECT_TRUE(c->call("system.ping", wire::Value::object(), 2s).has_value());
}

TEST_F(ConnectionTest, TheStandInAnswersTheBridgesMethods) {
  auto c = connect();
  const auto photo = peer::sample_photo(1);
  // Version 2 is refused where version 1 was accepted in the first test. The refusal does not end
  // the session: the calls below use the same connection.
  auto hello = c.call("system.hello", wire::Value{{"appVersion", "1.11.3"}, {"protocolVersion", 2}}, 2s);
  ASSERT_TRUE(hello.has_value());
  EXPECT_EQ(hello->error().code, "PROTOCOL_MISMATCH");

  auto apply = c.call("develop.apply",
                      wire::Value{{"photoId", 1}, {"uuid", photo.uuid}, {"historyName", "Parvel: brighter"},
                                  {"settings", {{"Exposure2012", 1.5}}}},
                      2s);
  ASSERT_TRUE(apply.has_value());
  EXPECT_EQ(apply->result()["uuid"], photo.uuid);
  EXPECT_EQ(apply->result()["values"]["Exposure2012"], 1.5);
  auto get = c.call("develop.get", wire::Value{{"photoId", 1}, {"aiStatus", true}}, 2s);
  ASSERT_TRUE(get.has_value());
  // The value set by develop.apply comes back, so the peer keeps photo state between calls, and
  // the name sent as historyName is added to the photo's history.
  EXPECT_EQ(get->result()["settings"]["Exposure2012"], 1.5);
  EXPECT_TRUE(get->result()["aiStatus"].is_object());
  EXPECT_EQ(plugin.photo(1)->history, std::vector<std::string>{"Parvel: brighter"});

  // Taken before the request goes out, so it marks a moment before the peer writes the preview;
  // taken after the call, it would lie later than the file.
  const auto sent = std::chrono::system_clock::now();
  auto thumb = c.call("photo.thumbnail", wire::Value{{"photoId", 1}, {"minWidth", 600}, {"minHeight", 600},
                                                     {"source", "preview"}, {"timeout", 25}}, 5s);
  ASSERT_TRUE(thumb.has_value());
  const auto& result = thumb->result();
  auto bytes = preview::take_expecting(result["path"].get<std::string>(), result["bytes"].get<std::uint64_t>(), sent);
  ASSERT_TRUE(bytes.has_value()) << bytes.error().display();
  // A request for 600 by 600 gives 600 by 400 here, so callers must take the size from the picture
  // and not from what they asked for.
  EXPECT_EQ(jpeg::dimensions(*bytes), (std::pair<std::uint16_t, std::uint16_t>{600, 400}));
  // Taking the preview also removes its file, so the path in the answer works once.
  EXPECT_FALSE(std::filesystem::exists(result["path"].get<std::string>()));

  // The fixture added photo 1 only, so id 99 has no target, and that comes back as an error
  // answer, not as a failed call.
  auto missing = c.call("photo.current", wire::Value{{"photoId", 99}}, 2s);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->error().code, "NO_TARGET_PHOTO");
}

}  // namespace
}  // namespace bridge_client::client
