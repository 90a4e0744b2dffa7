// The stand-in plug-in: sockets, sessions, the handler table and the port file.
#include "tandel_testing/plugin_peer.hpp"
#include "catalog_file.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "tandel_base/uuid.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_reports/time.hpp"

namespace tandel_testing::plugin_peer {

namespace json = tandel_base::json;

namespace {

// Bounds a line that has not ended yet: run_session() closes the session once more than 64 MiB
// wait without a newline.
constexpr std::size_t MAX_REQUEST_LINE = 64 * 1024 * 1024;

// Retries only when a signal interrupted the call; any other failure comes back as a negative
// number for the caller to handle.
int accept_one(int listener) {
  for (;;) {
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

// Setting the descriptor to -1 makes a second call harmless, and poll() passes over negative
// descriptors, so a closed one can stay in its variable.
void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Reads the call's line as the window's own reader reads a message, and
// refuses what it would refuse, so that a client fault shows here too: the
// line must be a JSON object whose "type" is "request", with a text "id" and a
// text "method", and "params", when present, an object. Fills the call; on a
// refusal gives its text (the call keeps the id when that was a text).
std::optional<std::string> read_request(Call& call) {
  auto value = json::parse(call.line);
  if (!value) return value.error().display();
  auto obj = json::Object::of(*value, "internally tagged enum Message");
  if (!obj) return obj.error().display();
  // The id is taken before the other checks so that a refusal over the type or the method can
  // still be matched to its request.
  if (const Value* id = obj->find("id"); id != nullptr && id->is_string()) call.id = id->get<std::string>();
  auto type = obj->required<std::string>("type");
  if (!type) return type.error().display();
  if (*type == "response" || *type == "event") return fmt::format("a {} is not a request", *type);
  if (*type != "request")
    return fmt::format("unknown variant `{}`, expected one of `request`, `response`, `event`", *type);
  auto id = obj->required<std::string>("id");
  if (!id) return id.error().display();
  auto method = obj->required<std::string>("method");
  if (!method) return method.error().display();
  const Value* params = obj->find("params");
  if (params != nullptr && !params->is_object()) return json::invalid_type(*params, "a map").display();
  // Set only after the last check, so a refused call carries no method.
  call.method = std::move(*method);
  if (params != nullptr) call.params = *params;
  return std::nullopt;
}

// Leaves the object open for the caller to finish. The id is null when a refused line held no text
// id.
void begin_response(std::string& out, const std::optional<std::string>& id) {
  out += R"({"type":"response","id":)";
  if (id) json::write_string(out, *id);
  else out += "null";
}

}  // namespace

// Port 0 lets the system choose a free port, and getsockname() then reads back which one it was.
// The caller owns the returned descriptor.
std::pair<int, std::uint16_t> listen_loopback() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error(fmt::format("plugin peer: socket: {}", std::strerror(errno)));
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    // Saved first because close() may overwrite errno before the message is made.
    const int err = errno;
    ::close(fd);
    throw std::runtime_error(fmt::format("plugin peer: listen: {}", std::strerror(err)));
  }
  return {fd, ntohs(addr.sin_port)};
}

// The listener is closed again, so a connection to the port is refused as long as nobody else
// opens it; the number is not reserved.
std::uint16_t unused_port() {
  auto [fd, port] = listen_loopback();
  ::close(fd);
  return port;
}

// ---- lines and steps ----

std::string response_line(const std::optional<std::string>& id, const Value& result) {
  std::string out;
  begin_response(out, id);
  // With the id "7" and the result {"pong":true} the line reads
  // {"type":"response","id":"7","ok":true,"result":{"pong":true}}, and the newline ends the
  // message.
  out += R"(,"ok":true,"result":)";
  json::dump_to(out, result);
  out += "}\n";
  return out;
}

std::string error_line(const std::optional<std::string>& id, std::string_view code, std::string_view message) {
  std::string out;
  begin_response(out, id);
  out += R"(,"ok":false,"error":{"code":)";
  json::write_string(out, code);
  out += R"(,"message":)";
  json::write_string(out, message);
  out += "}}\n";
  return out;
}

std::string event_line(std::string_view name, const Value& data, double ts) {
  std::string out = R"({"type":"event","event":)";
  json::write_string(out, name);
  out += R"(,"data":)";
  json::dump_to(out, data);
  out += R"(,"ts":)";
  json::write_float(out, ts);
  out += "}\n";
  return out;
}

// The reply is turned into text here, when the step is made, and goes out only when run_script()
// reaches it.
Step ok(const Call& call, Value result) { return Send{response_line(call.id, result)}; }
Step fail(const Call& call, std::string_view code, std::string_view message) {
  return Send{error_line(call.id, code, message)};
}
Step event(std::string_view name, Value data, double ts) { return Send{event_line(name, data, ts)}; }
// The bytes go out as they are, without an added newline, so a handler can send half a line or
// something that is not JSON.
Step raw(std::string bytes) { return Send{std::move(bytes)}; }
Step sleep(std::chrono::milliseconds time) { return Sleep{time}; }
Step close() { return Close{}; }

// ---- set-up ----

Peer::Peer(Options options) : options_(std::move(options)) {
  if (options_.catalog) catalog_ = std::make_unique<CatalogFile>(*options_.catalog, options_.partial_rows);
  const char* folder = options_.dev ? "Parvel Dev" : "Parvel";
  // An explicit path wins over the one made from the home folder, and then the dev option has no
  // effect on it.
  port_file_ = options_.port_file ? *options_.port_file
                                  : options_.home / "Library" / "Application Support" / folder / "bridge.json";
  render_dir_ = options_.render_dir ? *options_.render_dir : options_.home / ".plugin-peer-renders";
  instance_id_ = tandel_base::Uuid::v4().to_string();
  started_at_ = tandel_reports::time::rfc3339(tandel_reports::time::now());
  // Non-blocking on both ends: take_up_wake() reads until the pipe is empty and would otherwise
  // hang there, and wake() must not wait on a full pipe.
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("plugin peer: pipe");
  auto [command, command_port] = listen_loopback();
  auto [reply, reply_port] = listen_loopback();
  command_listener_ = command;
  reply_listener_ = reply;
  command_port_ = command_port;
  reply_port_ = reply_port;
  // Written after both listeners are open, so a client that reads the file at once can connect;
  // its connection waits in the backlog until the thread runs.
  if (options_.write_port_file) write_port_file();
  // Started last, since serve() uses the members set above.
  thread_ = std::thread([this] { serve(); });
}

Peer::~Peer() {
  // The flag goes up before anything is woken, so that the serving thread finds it set when it
  // looks again.
  stopping_ = true;
  changed_.notify_all();
  // A reply the client no longer reads must not hold the serving thread.
  for (auto* fd : {&session_command_, &session_reply_})
    if (const int s = fd->load(); s >= 0) ::shutdown(s, SHUT_RDWR);
  wake();
  // The descriptors below are closed only after the join, because the serving thread polls them
  // until it ends.
  if (thread_.joinable()) thread_.join();
  close_fd(command_listener_);
  close_fd(reply_listener_);
  for (int& fd : retired_) close_fd(fd);
  close_fd(wake_[0]);
  close_fd(wake_[1]);
}

void Peer::wake() {
  const char c = 1;
  // The result can be ignored: when the pipe is full it already holds bytes that will wake the
  // poll.
  [[maybe_unused]] const auto n = ::write(wake_[1], &c, 1);
}

std::uint16_t Peer::command_port() const {
  std::lock_guard lock(mutex_);
  return command_port_;
}

std::uint16_t Peer::reply_port() const {
  std::lock_guard lock(mutex_);
  return reply_port_;
}

// Locks mutex_ itself, so callers must not hold it. The instance id and start time are set once in
// the constructor, so a rewritten file differs only in its ports.
std::string Peer::port_file_text() const {
  std::lock_guard lock(mutex_);
  std::string out = "{\n";
  out += fmt::format("  \"commandPort\": {},\n  \"replyPort\": {},\n", command_port_, reply_port_);
  out += "  \"pluginVersion\": ";
  json::write_string(out, options_.plugin_version);
  out += fmt::format(",\n  \"protocolVersion\": {},\n  \"instanceId\": ", options_.protocol_version);
  json::write_string(out, instance_id_);
  out += ",\n  \"startedAt\": ";
  json::write_string(out, started_at_);
  out += "\n}\n";
  return out;
}

void Peer::write_port_file() {
  std::error_code ec;
  std::filesystem::create_directories(port_file_.parent_path(), ec);
  if (auto r = tandel_reports::files::write_atomic(port_file_, port_file_text()); !r)
    throw std::runtime_error("plugin peer: cannot write the port file: " + r.error().display());
}

void Peer::remove_port_file() {
  std::error_code ec;
  std::filesystem::remove(port_file_, ec);
}

// The old sockets are only put aside here; the serving thread closes them in take_up_wake(), since
// it may be polling them now. Call this from another thread: on the serving thread, as in a
// handler, nothing could close them and the wait would run its full two seconds.
void Peer::swap_listeners(int command, int reply) {
  std::unique_lock lock(mutex_);
  retired_.push_back(command_listener_);
  retired_.push_back(reply_listener_);
  command_listener_ = command;
  reply_listener_ = reply;
  // The wait compares generations, so one pass of the serving thread can satisfy several swaps:
  // having closed up to 3, it releases those waiting for 2 and for 3.
  const std::uint64_t gen = ++listener_gen_;
  wake();
  // The old ports refuse once this returns.
  changed_.wait_for(lock, std::chrono::seconds(2), [&] { return closed_gen_ >= gen; });
}

void Peer::rewrite_ports(bool write) {
  // The new sockets are opened while the old ones are still bound, so the new ports differ from
  // those being given up.
  auto [command, command_port] = listen_loopback();
  auto [reply, reply_port] = listen_loopback();
  swap_listeners(command, reply);
  {
    std::lock_guard lock(mutex_);
    command_port_ = command_port;
    reply_port_ = reply_port;
  }
  // Without the write the port file keeps naming the old ports, as it would for a client that
  // reads it too late.
  if (write) write_port_file();
}

// With -1 for both, poll() has no listener to watch. The port numbers and the port file stay as
// they were, and a session already open goes on.
void Peer::close_listeners() { swap_listeners(-1, -1); }

void Peer::drop_session() {
  // Set before the wake-up so that run_session() finds it on its next turn. Without a session it
  // has no effect, as serve() clears it before waiting for a client.
  drop_ = true;
  wake();
}

// ---- the catalogue and the handler table ----

void Peer::add_photo(Photo photo) {
  std::lock_guard lock(mutex_);
  // Read before the photo is moved from. A photo with an id already present replaces the old one,
  // and the first photo added becomes the selected one if none is.
  const auto id = photo.id;
  photos_[id] = std::move(photo);
  if (!selected_) selected_ = id;
}

void Peer::select(std::optional<std::int64_t> id) {
  std::lock_guard lock(mutex_);
  selected_ = id;
}

std::optional<Photo> Peer::photo(std::int64_t id) const {
  std::lock_guard lock(mutex_);
  auto it = photos_.find(id);
  if (it == photos_.end()) return std::nullopt;
  return it->second;
}

// The function runs with mutex_ held, so it must not call methods of the peer that lock it, such
// as photo() or select().
void Peer::edit(const std::function<void(std::map<std::int64_t, Photo>&, std::optional<std::int64_t>&)>& f) {
  std::lock_guard lock(mutex_);
  f(photos_, selected_);
}

void Peer::on(const std::string& method, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[method] = std::move(handler);
}

// These handlers are used up in the order given, one per call, and go before the lasting one set
// by on(); after them that one or standard() answers again.
void Peer::next(const std::string& method, Handler handler) {
  std::lock_guard lock(mutex_);
  once_[method].push_back(std::move(handler));
}

std::vector<Call> Peer::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::size_t Peer::count(std::string_view method) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; }));
}

// Counts from the start of the peer, not from this call: to wait for one more after 3 calls, ask
// for 4. Gives false when the time runs out first.
bool Peer::wait_for_calls(std::size_t n, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return calls_.size() >= n; });
}

bool Peer::send_event(std::string_view name, Value data, double ts) {
  return write_reply(event_line(name, data, ts));
}

// ---- serving ----

bool Peer::write_reply(std::string_view bytes) {
  // Events come from other threads than replies; the lock keeps one line from landing inside
  // another and keeps the socket from being closed halfway through.
  std::lock_guard lock(write_mutex_);
  if (session_reply_ < 0) return false;
  while (!bytes.empty()) {
    // send() may take only part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL
    // turns a lost client into an error return where SIGPIPE would end the process.
    const ssize_t n = ::send(session_reply_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::pair<int, int> Peer::take_up_wake() {
  char drain[64];
  // Emptied before the listeners are read, so a swap that comes later leaves a new byte in the
  // pipe and causes another turn.
  while (::read(wake_[0], drain, sizeof drain) > 0) {
  }
  std::pair<int, int> listeners;
  {
    std::lock_guard lock(mutex_);
    for (int& fd : retired_) close_fd(fd);
    retired_.clear();
    // Published only after the old sockets are closed, since swap_listeners() takes it as proof
    // that their ports refuse.
    closed_gen_ = listener_gen_;
    listeners = {command_listener_, reply_listener_};
  }
  changed_.notify_all();
  return listeners;
}

void Peer::serve() {
  int pending_command = -1;
  while (!stopping_) {
    const auto [command_listener, reply_listener] = take_up_wake();
    // The wake-up just drained may have been the stop: look again before waiting.
    if (stopping_) break;
    drop_ = false;

    // A client connects the command socket first, then the reply socket.
    pollfd fds[3] = {{wake_[0], POLLIN, 0}, {command_listener, POLLIN, 0}, {reply_listener, POLLIN, 0}};
    // The reply listener is watched only while a command socket waits. Otherwise a client that
    // connected its reply socket first would wake the poll over and over with nothing to be done.
    if (pending_command >= 0) fds[2].fd = reply_listener;
    else fds[2].fd = -1;
    if (::poll(fds, 3, -1) < 0 && errno != EINTR) break;
    if (fds[1].revents & POLLIN) {
      // A newer client replaces one that never connected its reply socket.
      close_fd(pending_command);
      pending_command = accept_one(command_listener);
      continue;
    }
    if (pending_command >= 0 && (fds[2].revents & POLLIN)) {
      const int reply = accept_one(reply_listener);
      if (reply < 0) continue;
      // Ownership passes to run_session(), which closes both sockets; the -1 left behind keeps the
      // close after the loop from touching this one again.
      const int command = std::exchange(pending_command, -1);
      ++sessions_;
      run_session(command, reply);
    }
  }
  close_fd(pending_command);
}

void Peer::run_session(int command, int reply) {
  {
    std::lock_guard lock(write_mutex_);
    session_command_ = command;
    session_reply_ = reply;
  }
  std::string buffer;
  // How far the buffer was already searched for a newline, so that a long line arriving in many
  // chunks is not searched from its start each time.
  std::size_t scanned = 0;
  bool open = true;
  int command_listener = take_up_wake().first;
  while (open && !stopping_ && !drop_) {
    pollfd fds[3] = {{wake_[0], POLLIN, 0}, {command, POLLIN, 0}, {command_listener, POLLIN, 0}};
    if (::poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents & POLLIN) {
      // New listeners, a drop or the end.
      command_listener = take_up_wake().first;
      continue;
    }
    // The new client is not accepted here but left in the backlog for serve(). This comes before
    // the read, so requests of the old client not yet received go unanswered.
    if (fds[2].revents & POLLIN) break;  // a new client: it takes the plug-in over
    // A hang-up or an error goes on to recv(), which returns what is still unread or ends the
    // session.
    if (!(fds[1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char chunk[65536];
    const ssize_t n = ::recv(command, chunk, sizeof chunk, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    buffer.append(chunk, static_cast<std::size_t>(n));
    // One read may bring several lines, or only part of one. With "ab\r\ncd" the newline is at 3,
    // the line becomes "ab", and "cd" stays for the next read with scanned at 2.
    for (;;) {
      const auto lf = buffer.find('\n', scanned);
      if (lf == std::string::npos) {
        scanned = buffer.size();
        if (buffer.size() > MAX_REQUEST_LINE) open = false;
        break;
      }
      std::string line = buffer.substr(0, lf);
      buffer.erase(0, lf + 1);
      scanned = 0;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      Call call;
      call.line = std::move(line);
      Script script;
      if (auto refused = read_request(call)) {
        // A refused line is answered but not recorded, so calls() and count() do not see it, and
        // the session goes on.
        script.push_back(fail(call, "BAD_REQUEST", *refused));
      } else {
        Handler handler;
        {
          std::lock_guard lock(mutex_);
          // Recorded before the answer is made, so wait_for_calls() can return while the reply is
          // still on its way.
          calls_.push_back(call);
          if (auto it = once_.find(call.method); it != once_.end() && !it->second.empty()) {
            handler = std::move(it->second.front());
            it->second.pop_front();
          } else if (auto h = handlers_.find(call.method); h != handlers_.end()) {
            handler = h->second;
          }
        }
        changed_.notify_all();
        // The handler was taken out under the lock but runs without it, so it may itself call
        // methods such as edit() or on().
        script = handler ? handler(*this, call) : standard(call);
      }
      if (!run_script(script)) {
        open = false;
        break;
      }
    }
  }
  // Under the write lock the members become -1 before the sockets are closed, so send_event() then
  // gives false and does not write to a descriptor number that may have been reused.
  std::lock_guard lock(write_mutex_);
  for (auto* fd : {&session_command_, &session_reply_})
    if (const int old = fd->exchange(-1); old >= 0) ::close(old);
}

bool Peer::run_script(const Script& script) {
  for (const auto& step : script) {
    if (const auto* s = std::get_if<Sleep>(&step)) {
      std::unique_lock lock(mutex_);
      // Waits on the condition so that the destructor can cut the sleep short; other notifications
      // do not, as the condition looks only at stopping_.
      changed_.wait_for(lock, s->time, [&] { return stopping_.load(); });
      if (stopping_) return false;
    } else if (const auto* s = std::get_if<Send>(&step)) {
      // A failed write does not stop the script; a lost client is noticed at the next recv().
      write_reply(s->bytes);
    } else {
      // A close step ends the script and the session, and steps after it are not run.
      return false;
    }
  }
  return true;
}

}  // namespace tandel_testing::plugin_peer

namespace tandel_testing::plugin_peer {

// Without a catalogue file the answer is an empty list, the same as sources() gives below.
std::vector<std::int64_t> Peer::collection(const std::string& name) const {
  return catalog_ ? catalog_->collection(name) : std::vector<std::int64_t>{};
}

Value Peer::sources() const { return catalog_ ? catalog_->sources() : Value::array(); }

void Peer::expire_scans() {
  if (catalog_) catalog_->expire_scans();
}

}  // namespace tandel_testing::plugin_peer
