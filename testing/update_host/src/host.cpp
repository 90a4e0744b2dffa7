// The stand-in download host: cpp-httplib's TLS server on a free loopback port.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "tandel_reports/files.hpp"
#include "tandel_testing/update_host.hpp"
#include "tls.hpp"

namespace tandel_testing::update_host {

// Answers HTTPS GET requests on loopback from a map of in-memory files or a folder, and bends an
// answer when its path has a fault. The constructor makes the certificates, binds a free port and
// runs the server on its own thread. Each request passes through handle(), which counts it, copies
// its fault, fetches the bytes with lookup() and hands httplib a provider that sends them. Tests
// change the maps while server threads read them, so one mutex guards that state. Teardown raises
// the stopping flag first, because a stalled answer ends only on that flag.
struct Host::Impl {
  tls::Issued trusted;
  tls::Issued foreign;
  std::unique_ptr<httplib::SSLServer> server;
  std::thread thread;
  int port = 0;
  // Atomic because stall() polls it on a server thread without taking the mutex.
  std::atomic<bool> stopping{false};

  // Guards the maps, the total and the folder below. The port is outside it, being written before
  // the server thread starts.
  mutable std::mutex mutex;
  std::map<std::string, std::string> files;
  // The int is the status to answer with and is read only for Fault::Status.
  std::map<std::string, std::pair<Fault, int>> faults;
  std::map<std::string, std::size_t> counts;
  std::size_t total = 0;
  std::optional<std::filesystem::path> folder;

  // Returns a copy, so a later put() cannot change a body that is being sent. Bytes given to put()
  // win over a file of the same path, and an unreadable file looks the same as a missing one.
  std::optional<std::string> lookup(const std::string& path) {
    std::lock_guard lock(mutex);
    if (auto it = files.find(path); it != files.end()) return it->second;
    // The test for ".." is on the text, so a name such as "/a..b" is refused too.
    if (!folder || path.find("..") != std::string::npos || path.empty() || path[0] != '/') return std::nullopt;
    auto bytes = tandel_reports::files::read_whole(*folder / path.substr(1));
    if (!bytes) return std::nullopt;
    return std::move(*bytes);
  }

  // Waits until the host stops; a stalled answer never finishes by itself.
  void stall() {
    while (!stopping.load()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  // Runs on a server thread. The lock covers only the counting and the fault lookup and is
  // released before lookup(), which takes the same non-recursive mutex.
  void handle(const httplib::Request& req, httplib::Response& res) {
    std::pair<Fault, int> fault{Fault::None, 0};
    {
      std::lock_guard lock(mutex);
      // Counted before the outcome is known, so refused, missing and faulted requests are
      // included.
      ++counts[req.path];
      ++total;
      if (auto it = faults.find(req.path); it != faults.end()) fault = it->second;
    }
    // Answered before the lookup, so a status fault works on a path that has no content. The other
    // faults need content and give 404 without it.
    if (fault.first == Fault::Status) {
      res.status = fault.second;
      if (fault.second == 301 || fault.second == 302)
        res.set_header("Location", "https://127.0.0.1:" + std::to_string(port) + req.path + ".moved");
      res.set_content("moved or refused", "text/plain");
      return;
    }
    auto found = lookup(req.path);
    if (!found) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    // Shared because httplib calls the providers after handle() has returned; their captured
    // copies keep the bytes alive.
    auto body = std::make_shared<std::string>(std::move(*found));
    const std::size_t size = body->size();
    // httplib calls this again with a higher offset until the announced length is sent. A body of
    // 150000 bytes goes out as 65536, 65536 and 18928.
    auto send_from = [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
      return sink.write(body->data() + offset, std::min<std::size_t>(length, 65536));
    };
    switch (fault.first) {
      case Fault::None:
      case Fault::Status: res.set_content_provider(size, "application/octet-stream", send_from); break;
      case Fault::FlippedByte:
        // Changes the lowest bit of the middle byte, index 2 of 5. The length stays right, so only
        // a check of the content can notice.
        if (!body->empty()) (*body)[body->size() / 2] ^= 0x01;
        res.set_content_provider(size, "application/octet-stream", send_from);
        break;
      case Fault::LengthAbove:
        body->push_back('x');
        res.set_content_provider(size + 1, "application/octet-stream", send_from);
        break;
      case Fault::LengthBelow:
        // Ten bytes are announced as nine and the last is never sent. The test for zero keeps the
        // unsigned size from wrapping.
        res.set_content_provider(size == 0 ? 0 : size - 1, "application/octet-stream", send_from);
        break;
      case Fault::NoLengthExtra:
      case Fault::ShortBody: {
        if (fault.first == Fault::NoLengthExtra) body->push_back('x');
        else if (!body->empty()) body->pop_back();
        // Chunked answers carry no Content-Length, so the client has to find the wrong size by
        // itself.
        res.set_chunked_content_provider("application/octet-stream", [body](std::size_t offset, httplib::DataSink& sink) {
          if (offset >= body->size()) {
            sink.done();
            return true;
          }
          return sink.write(body->data() + offset, std::min<std::size_t>(body->size() - offset, 65536));
        });
        break;
      }
      case Fault::Stall:
      case Fault::Drop: {
        const bool stalls = fault.first == Fault::Stall;
        res.set_content_provider(size, "application/octet-stream",
                                 [this, body, stalls](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                   const std::size_t half = body->size() / 2;
                                   // Of 10 bytes, the first 5 are sent although 10 were announced;
                                   // a one-byte body sends nothing.
                                   if (offset < half)
                                     return sink.write(body->data() + offset, std::min(length, half - offset));
                                   if (stalls) stall();
                                   return false;  // closes the connection mid-body
                                 });
        break;
      }
    }
  }
};

Host::Host(Options options) : impl_(std::make_unique<Impl>()) {
  // Made even when a foreign certificate is served, since ca_pem() hands out this CA and the
  // client's check must fail against it.
  tls::make(impl_->trusted);
  X509* cert = impl_->trusted.cert;
  EVP_PKEY* key = impl_->trusted.key;
  if (options.foreign_certificate) {
    tls::make(impl_->foreign);
    cert = impl_->foreign.cert;
    key = impl_->foreign.key;
  }
  impl_->server = std::make_unique<httplib::SSLServer>(cert, key);
  impl_->server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { impl_->handle(req, res); });
  // One request per connection, so a connection broken by a fault is not reused for the next
  // request.
  impl_->server->set_keep_alive_max_count(1);
  // Binding before the thread starts makes the port known to base() and to the redirects from the
  // first request on.
  impl_->port = impl_->server->bind_to_any_port("127.0.0.1");
  impl_->thread = std::thread([this] { impl_->server->listen_after_bind(); });
  while (!impl_->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The flag has to be up before the join, which would otherwise wait for a handler still inside
// stall().
Host::~Host() {
  impl_->stopping = true;
  impl_->server->stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

int Host::port() const { return impl_->port; }
std::string Host::base() const { return "https://127.0.0.1:" + std::to_string(impl_->port); }
const std::string& Host::ca_pem() const { return impl_->trusted.ca_pem; }

void Host::put(const std::string& path, std::string bytes) {
  std::lock_guard lock(impl_->mutex);
  impl_->files[path] = std::move(bytes);
}

void Host::serve_folder(const std::filesystem::path& folder) {
  std::lock_guard lock(impl_->mutex);
  impl_->folder = folder;
}

// Replaces an earlier fault of the path, and Fault::None lifts it. A request already past its
// fault lookup keeps the old one.
void Host::fault(const std::string& path, Fault fault, int status) {
  std::lock_guard lock(impl_->mutex);
  impl_->faults[path] = {fault, status};
}

std::size_t Host::requests(const std::string& path) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->counts.find(path);
  return it == impl_->counts.end() ? 0 : it->second;
}

std::size_t Host::total_requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->total;
}

}  // namespace tandel_testing::update_host
