// The stand-in product server: plain HTTP on 127.0.0.1 at a port the system
// picks, every request recorded, and per route a behaviour plus a queue of
// scripted next answers. Later test support adds routes through `route`.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tandel_testing::server_peer {

struct Recorded {
  std::string method;
  std::string path;
  std::string target;  // the path with its query, as sent
  std::vector<std::pair<std::string, std::string>> headers;  // names lower case
  std::string body;
  int remote_port = 0;  // tells one connection from another

  // The first header of that name, if any.
  std::optional<std::string> header(std::string_view name) const;
};

// One answer, or a way of not answering.
struct Answer {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;  // "request-id", "retry-after", "location", …
  std::string content_type = "application/json";
  std::string body;
  // Paced pieces: the body is sent `piece` bytes at a time, `pace` apart.
  std::size_t piece = 0;
  std::chrono::milliseconds pace{0};
  // Hold back the head this long (a stalled server), or until the peer stops.
  std::chrono::milliseconds no_head{0};
  // Send this many bytes of the body, then stall (`stall_after` set) or close.
  std::optional<std::size_t> break_after;
  std::chrono::milliseconds stall{0};
  // After the stall, send the rest rather than close: an answer that pauses.
  bool resume = false;
  // Send `oversized` bytes of filler after the body (a body that never ends soon).
  std::size_t oversized = 0;
  // Send the body chunked, with no declared length.
  bool chunked = false;

  static Answer json(int status, std::string body);
  // The server's error envelope.
  static Answer error(int status, std::string type, std::string message);
  Answer& with(std::string name, std::string value);
};

using Handler = std::function<Answer(const Recorded&)>;

class ServerPeer {
 public:
  ServerPeer();
  ~ServerPeer();
  ServerPeer(const ServerPeer&) = delete;
  ServerPeer& operator=(const ServerPeer&) = delete;

  int port() const;
  std::string url() const;  // "http://127.0.0.1:PORT"
  // Another listener serving the same routes; its port.
  int add_listener();

  // A route's behaviour ("GET", "/v1/me"); replaces an earlier one.
  void route(std::string method, std::string path, Handler handler);
  // The next answer to a path, before its behaviour; answers queue in order.
  void script(std::string path, Answer answer);
  // GET /v1/me: a bearer token and its account record (JSON text).
  void add_account(std::string token, std::string me_json);
  bool has_account(const std::string& token) const;
  // A revoked token: /v1/me answers 401 from then on.
  void remove_account(const std::string& token);
  // POST /v1/agent/messages: the next event stream to answer with.
  void add_stream(std::string sse);
  // Streams taken in turn, the last repeated.
  void set_streams(std::vector<std::string> streams);

  std::vector<Recorded> requests() const;
  std::size_t count(std::string_view path) const;
  void clear_requests();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace tandel_testing::server_peer
