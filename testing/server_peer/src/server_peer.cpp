// The stand-in product server on cpp-httplib. Stalls wait on the peer's own
// stop signal, so shutting the peer down never waits out a scripted stall.
#include "tandel_testing/server_peer.hpp"

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "tandel_base/json.hpp"

namespace tandel_testing::server_peer {

namespace json = tandel_base::json;

namespace {

// Touches ASCII letters only, so the result does not depend on the locale. respond() stores header
// names through this and Recorded::header() looks them up through it.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

// Lowers only the name asked for, because respond() has already lowered the stored ones. When a
// header was sent more than once, the first one stored wins.
std::optional<std::string> Recorded::header(std::string_view name) const {
  const std::string n = lower(std::string(name));
  for (const auto& [k, v] : headers)
    if (k == n) return v;
  return std::nullopt;
}

Answer Answer::json(int status, std::string body) {
  Answer a;
  a.status = status;
  a.body = std::move(body);
  return a;
}

Answer Answer::error(int status, std::string type, std::string message) {
  std::string body;
  json::Writer w(body);
  w.begin_object().key("error").begin_object().member("type", type).member("message", message).end_object().end_object();
  return json(status, std::move(body));
}

// Appends without replacing, so the same name given twice is sent twice. The returned reference
// lets calls be chained.
Answer& Answer::with(std::string name, std::string value) {
  headers.emplace_back(std::move(name), std::move(value));
  return *this;
}

// Held through a unique_ptr so its address stays fixed: the accept thread keeps a raw pointer
// while the vector of listeners may grow.
struct Listener {
  httplib::Server server;
  int port = 0;
  std::thread thread;
};

// Shared by every listener and its request threads. The mutex guards the containers and the stop
// flag; it is not recursive, so code that holds it must not call a method that locks it again.
struct ServerPeer::State {
  // A stream that begins with one of these marks is reshaped by messages(), which strips the mark
  // before sending.
  static constexpr std::string_view stalled_mark = "\x01stalled\n";
  static constexpr std::string_view held_mark = "\x01held\n";
  mutable std::mutex mutex;
  std::condition_variable stopping_cv;
  bool stopping = false;
  std::vector<Recorded> requests;
  // Keyed by path alone, so a scripted answer serves whatever method comes next on that path.
  std::map<std::string, std::deque<Answer>> scripted;
  std::map<std::pair<std::string, std::string>, Handler> routes;
  std::map<std::string, std::string> accounts;
  std::deque<std::string> streams;
  std::vector<std::unique_ptr<Listener>> listeners;

  // Waits up to `d`; false once the peer stops.
  bool pause(std::chrono::milliseconds d) {
    std::unique_lock lock(mutex);
    // wait_for returns the predicate's value, so true means the peer is stopping and is negated
    // here. The predicate also covers a stop that came before the wait began.
    return !stopping_cv.wait_for(lock, d, [&] { return stopping; });
  }

  Answer answer_for(const Recorded& r) {
    Handler handler;
    {
      std::lock_guard lock(mutex);
      // Recorded before an answer is chosen, so scripted answers and 404s count as requests too.
      requests.push_back(r);
      // Scripted answers go before routes and are used up one by one; once the queue is empty the
      // path falls back to its route.
      if (auto it = scripted.find(r.path); it != scripted.end() && !it->second.empty()) {
        Answer a = std::move(it->second.front());
        it->second.pop_front();
        return a;
      }
      if (auto it = routes.find({r.method, r.path}); it != routes.end()) handler = it->second;
    }
    // Runs on a copy of the handler after the lock is released, because me() and messages() take
    // the same mutex and would deadlock under it.
    if (handler) return handler(r);
    return Answer::error(404, "not_found_error", "no such route");
  }

  void respond(const httplib::Request& req, httplib::Response& res) {
    Recorded r;
    r.method = req.method;
    r.path = req.path;
    r.target = req.target;
    for (const auto& [k, v] : req.headers) r.headers.emplace_back(lower(k), v);
    r.body = req.body;
    r.remote_port = req.remote_port;
    Answer a = answer_for(r);
    // Holds back the whole response, status line included. If the peer stops meanwhile, the wait
    // ends early with a 503.
    if (a.no_head.count() > 0 && !pause(a.no_head)) {
      res.status = 503;
      return;
    }
    res.status = a.status;
    for (const auto& [k, v] : a.headers) res.set_header(k, v);
    if (a.chunked) {
      // The provider runs after this function has returned, so the body is kept alive by shared
      // ownership.
      auto body = std::make_shared<std::string>(std::move(a.body));
      res.set_chunked_content_provider(a.content_type, [body](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= body->size()) {
          sink.done();
          return true;
        }
        // A body of 10000 bytes goes out as 4096, 4096 and 1808. This branch returns before the
        // piece, break and oversize settings are looked at.
        const std::size_t n = std::min<std::size_t>(4096, body->size() - offset);
        return sink.write(body->data() + offset, n);
      });
      return;
    }
    const bool shaped = a.piece > 0 || a.break_after || a.oversized > 0;
    if (!shaped) {
      res.set_content(a.body, a.content_type);
      return;
    }
    auto body = std::make_shared<std::string>(std::move(a.body));
    // The declared length includes the oversize, which is later filled with spaces.
    const std::size_t total = body->size() + a.oversized;
    const std::size_t piece = a.piece > 0 ? a.piece : std::size_t{64} << 10;
    res.set_content_provider(
        total, a.content_type,
        [this, body, a = std::move(a), total, piece](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          // Matches exactly once, because the clipping below makes a piece end right on the break.
          // After the pause the rest of the body follows as usual.
          if (a.break_after && a.resume && offset == *a.break_after) {
            if (!pause(a.stall)) return false;
          } else if (a.break_after && offset >= *a.break_after && !a.resume) {
            if (a.stall.count() > 0) pause(a.stall);
            return false;  // drops the connection mid-body
          }
          std::size_t n = std::min(piece, total - offset);
          // With a break after 5 and pieces of 4, the writes are 4 bytes and then 1, so the next
          // call starts at exactly 5.
          if (a.break_after && offset < *a.break_after) n = std::min(n, *a.break_after - offset);
          std::string chunk;
          // Past the end of the body substr would throw, hence the check. A 10-byte body with 5
          // oversize bytes and pieces of 8 sends 8 bytes, then 2 of the body and 5 spaces.
          if (offset < body->size()) chunk = body->substr(offset, std::min(n, body->size() - offset));
          chunk.resize(n, ' ');
          if (!sink.write(chunk.data(), chunk.size())) return false;
          if (a.pace.count() > 0 && !pause(a.pace)) return false;
          return true;
        });
  }

  // A missing header, another scheme and an unknown token all give the same 401. A known token
  // gets its stored JSON back unchanged.
  Answer me(const Recorded& r) {
    const auto auth = r.header("authorization");
    std::lock_guard lock(mutex);
    if (auth && auth->starts_with("Bearer ")) {
      if (auto it = accounts.find(auth->substr(7)); it != accounts.end()) return Answer::json(200, it->second);
    }
    return Answer::error(401, "authentication_error", "sign in again");
  }

  Answer messages(const Recorded&) {
    std::lock_guard lock(mutex);
    if (streams.empty()) return Answer::error(500, "api_error", "no scripted stream");
    Answer a;
    a.content_type = "text/event-stream";
    a.body = streams.front();
    // The last stream is never removed, so it repeats: with A and B queued, the answers are A, B,
    // B and so on.
    if (streams.size() > 1) streams.pop_front();
    // A stream marked as stalled is sent up to its middle and then held.
    if (a.body.starts_with(stalled_mark)) {
      a.body.erase(0, stalled_mark.size());
      // Measured after the mark is gone and rounded down: a stream of 101 bytes breaks after 50.
      a.break_after = a.body.size() / 2;
      // Without resume, the connection is dropped when this wait ends, whether by time or by the
      // peer stopping.
      a.stall = std::chrono::minutes(5);
    }
    // A stream marked as held is sent up to its middle, held a while, and
    // then finished: an answer that ends by itself some seconds after it began.
    if (a.body.starts_with(held_mark)) {
      a.body.erase(0, held_mark.size());
      a.break_after = a.body.size() / 2;
      a.stall = std::chrono::seconds(8);
      a.resume = true;
    }
    a.headers.emplace_back("request-id", "req_stream");
    return a;
  }

  // Opens one more port on the same state, so requests from all listeners land in one record.
  // Gives -1 when no port can be bound.
  int listen() {
    auto l = std::make_unique<Listener>();
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) { respond(req, res); };
    l->server.Get(".*", handler);
    l->server.Post(".*", handler);
    l->server.set_keep_alive_max_count(100000);
    l->server.set_tcp_nodelay(true);
    l->server.set_payload_max_length(std::size_t{64} << 20);
    l->port = l->server.bind_to_any_port("127.0.0.1");
    if (l->port <= 0) return -1;
    // The unique_ptr is moved into the vector below, so the thread is given the object's own
    // address.
    Listener* raw = l.get();
    l->thread = std::thread([raw] { raw->server.listen_after_bind(); });
    // stop() is a no-op until the accept loop runs, so wait for it.
    while (!raw->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int port = l->port;
    // Locked only for the insertion, so requests on other listeners are not held up while this one
    // starts.
    std::lock_guard lock(mutex);
    listeners.push_back(std::move(l));
    return port;
  }
};

ServerPeer::ServerPeer() : state_(std::make_shared<State>()) {
  // The handlers hold a raw pointer because they are stored inside State; a shared_ptr there would
  // keep State alive for ever. The destructor joins the listeners before State can go.
  State* s = state_.get();
  state_->routes[{"GET", "/v1/me"}] = [s](const Recorded& r) { return s->me(r); };
  state_->routes[{"POST", "/v1/agent/messages"}] = [s](const Recorded& r) { return s->messages(r); };
  state_->listen();
}

// The order matters: the flag wakes each pause(), then the servers stop, then the threads are
// joined. Without the flag, a join could wait out a stall of five minutes.
ServerPeer::~ServerPeer() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->stopping_cv.notify_all();
  }
  // Done without the mutex, since requests still finishing need it and a join under it would
  // deadlock. add_listener() must therefore not run at the same time.
  for (auto& l : state_->listeners) l->server.stop();
  for (auto& l : state_->listeners)
    if (l->thread.joinable()) l->thread.join();
}

int ServerPeer::port() const {
  std::lock_guard lock(state_->mutex);
  return state_->listeners.front()->port;
}

std::string ServerPeer::url() const { return "http://127.0.0.1:" + std::to_string(port()); }

int ServerPeer::add_listener() { return state_->listen(); }

// Replaces an earlier handler for the same method and path, which is how a test overrides a
// default.
void ServerPeer::route(std::string method, std::string path, Handler handler) {
  std::lock_guard lock(state_->mutex);
  state_->routes[{std::move(method), std::move(path)}] = std::move(handler);
}

void ServerPeer::script(std::string path, Answer answer) {
  std::lock_guard lock(state_->mutex);
  state_->scripted[std::move(path)].push_back(std::move(answer));
}

void ServerPeer::add_account(std::string token, std::string me_json) {
  std::lock_guard lock(state_->mutex);
  state_->accounts[std::move(token)] = std::move(me_json);
}

bool ServerPeer::has_account(const std::string& token) const {
  std::lock_guard lock(state_->mutex);
  return state_->accounts.contains(token);
}

void ServerPeer::remove_account(const std::string& token) {
  std::lock_guard lock(state_->mutex);
  state_->accounts.erase(token);
}

void ServerPeer::add_stream(std::string sse) {
  std::lock_guard lock(state_->mutex);
  state_->streams.push_back(std::move(sse));
}

// Drops whatever was still queued. An empty list makes messages() answer 500 until a stream is
// added.
void ServerPeer::set_streams(std::vector<std::string> streams) {
  std::lock_guard lock(state_->mutex);
  state_->streams.assign(streams.begin(), streams.end());
}

// Gives a copy taken under the lock, so the caller can walk it while new requests arrive.
std::vector<Recorded> ServerPeer::requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}

// Counts by path whatever the method, and only since the last clear_requests().
std::size_t ServerPeer::count(std::string_view path) const {
  std::lock_guard lock(state_->mutex);
  return static_cast<std::size_t>(
      std::count_if(state_->requests.begin(), state_->requests.end(), [&](const Recorded& r) { return r.path == path; }));
}

void ServerPeer::clear_requests() {
  std::lock_guard lock(state_->mutex);
  state_->requests.clear();
}

}  // namespace tandel_testing::server_peer
