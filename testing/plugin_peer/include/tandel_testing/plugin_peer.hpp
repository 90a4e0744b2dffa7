// The stand-in for the Lightroom plug-in: listens on two loopback ports named in
// a port file it writes into the support folder of a given HOME, greets, and
// answers the bridge's methods from an in-memory catalogue of photos. Every
// method goes through a handler table that tests replace, per method or for the
// next call only, to make the peer slow, rude or wrong.
//
// It speaks the protocol with code of its own, so that tests check the
// window's client against an independent peer.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "tandel_base/json.hpp"

namespace tandel_testing::plugin_peer {

using Value = tandel_base::json::Value;

// One photo of the catalogue.
struct Photo {
  std::int64_t id = 0;
  std::string uuid;
  std::string file_name;
  std::string file_format = "RAW";
  std::uint32_t width = 1200;
  std::uint32_t height = 800;
  bool virtual_copy = false;
  Value settings = Value::object();  // develop settings by Lightroom's key names
  Value metadata_raw = Value::object();
  Value metadata_formatted = Value::object();
  std::optional<Value> ai_status;       // the "aiStatus" answer of develop.get
  std::vector<std::string> history;     // History-step names of the applies, in order

  // The plug-in's record of the photo, as "photo.current" answers it.
  Value info() const;
  // The size of the frame the photo's crop keeps.
  std::uint32_t cropped_width() const;
  std::uint32_t cropped_height() const;
};

// A sample photo with a few develop settings; `n` picks id n and a uuid of its own.
Photo sample_photo(std::int64_t n);

// One request as the peer received it.
struct Call {
  std::optional<std::string> id;
  std::string method;
  Value params = Value::object();
  std::string line;  // as it came, without its line feed
};

// What the peer does in answer to one request, in order.
struct Sleep {
  std::chrono::milliseconds time;
};
struct Send {
  std::string bytes;  // written as they are to the reply socket
};
struct Close {};      // closes both sockets of the session
using Step = std::variant<Sleep, Send, Close>;
using Script = std::vector<Step>;

class Peer;
using Handler = std::function<Script(Peer&, const Call&)>;

// Lines of the protocol, written by the peer's own encoder.
std::string response_line(const std::optional<std::string>& id, const Value& result);
std::string error_line(const std::optional<std::string>& id, std::string_view code, std::string_view message);
std::string event_line(std::string_view name, const Value& data, double ts);

// A socket listening on 127.0.0.1 at a port the system picks, and that port.
// Throws std::runtime_error when it cannot listen.
std::pair<int, std::uint16_t> listen_loopback();
// A loopback port that nothing listens on (it was free a moment ago).
std::uint16_t unused_port();

// Steps for the common answers.
Step ok(const Call& call, Value result);
Step fail(const Call& call, std::string_view code, std::string_view message);
Step event(std::string_view name, Value data = Value::object(), double ts = 0);
Step raw(std::string bytes);
Step sleep(std::chrono::milliseconds time);
Step close();

// How the peer spoils the renders of one source ("preview", "export" or "develop").
enum class RenderFault {
  None,
  Blank,      // a white picture
  Truncated,  // the file ends before its end-of-image marker
  WrongSize,  // half the asked long side
  Stale,      // made from the settings the photo had, not those sent
  Missing,    // the answer names a file that is not there
  Garbage,    // the file is not a JPEG
};

struct Options {
  std::filesystem::path home;  // the support folder is under HOME/Library/Application Support
  bool dev = false;            // "Parvel Dev" instead of "Parvel"
  std::optional<std::filesystem::path> port_file;  // in place of the support folder's bridge.json
  bool write_port_file = true;
  std::string plugin_version = "3.2.0";
  std::uint32_t protocol_version = 1;
  std::string lr_version = "14.1";
  std::string language = "en";
  std::string catalog_path = "/Users/photographer/Pictures/Lightroom/Catalog.lrcat";
  std::vector<std::string> features = {"develop.apply.updateAI", "develop.get.aiStatus", "photo.thumbnail.fullSize",
                                       "params.ziv16"};
  std::optional<std::filesystem::path> render_dir;  // default: HOME/.plugin-peer-renders
  // A catalogue written by catalog-gen, opened read-only on every call (tests
  // change it by rewriting the file): the catalogue and search methods answer from it.
  std::optional<std::filesystem::path> catalog;
  std::string module = "library";                    // "system.hello"'s module shown
  std::optional<std::uint64_t> renders_outstanding;  // "system.hello"'s renders still to do
  // Methods answered with an error code as an older plug-in would
  // ("UNKNOWN_METHOD" or "METHOD_NOT_FOUND"), by method name.
  std::map<std::string, std::string> refused;
  // Catalogue photos whose thumbnail fails ("THUMBNAIL_FAILED"), and those
  // whose render outlasts the plug-in's budget (an error with "timedOut").
  std::set<std::int64_t> failing_thumbnails;
  std::set<std::int64_t> timing_out_thumbnails;
  // Each catalogue thumbnail takes this long (also its "elapsedMs").
  std::chrono::milliseconds render_delay{0};
  // A listing by photo ids answers at most this many rows and says it is partial.
  std::optional<std::size_t> partial_rows;
};

class CatalogFile;

class Peer {
 public:
  // Listens, writes the port file and starts serving. Throws std::runtime_error
  // when it cannot listen or write (test set-up failure).
  explicit Peer(Options options);
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  std::uint16_t command_port() const;
  std::uint16_t reply_port() const;
  const std::filesystem::path& port_file() const { return port_file_; }
  const std::filesystem::path& render_dir() const { return render_dir_; }
  const Options& options() const { return options_; }

  // The port file's text for the current ports.
  std::string port_file_text() const;
  void write_port_file();
  void remove_port_file();
  // New listening ports (the old ones refuse from now on), written to the port file.
  void rewrite_ports(bool write = true);
  // Stops listening: connections are refused; the current session stays.
  void close_listeners();
  // Ends the current session, as a plug-in that goes away would.
  void drop_session();

  // ---- the catalogue ----
  void add_photo(Photo photo);
  void select(std::optional<std::int64_t> id);
  std::optional<Photo> photo(std::int64_t id) const;
  // Runs f on the catalogue's photos and the selection under the peer's lock.
  void edit(const std::function<void(std::map<std::int64_t, Photo>&, std::optional<std::int64_t>&)>& f);

  // ---- the catalogue file ----
  // The photo ids of a collection that "search.show" made (empty once gone back).
  std::vector<std::int64_t> collection(const std::string& name) const;
  // What Lightroom shows now, as "search.show" reports it.
  Value sources() const;
  // Every scan id issued so far answers "SCAN_NOT_FOUND" from now on.
  void expire_scans();

  // ---- behaviour ----
  // Replaces the handler of a method for every later call.
  void on(const std::string& method, Handler handler);
  // Handles only the next call of the method (queued in order), then the table again.
  void next(const std::string& method, Handler handler);
  // The built-in answer of a method, for handlers that wrap it.
  Script standard(const Call& call);
  // Writes an event to the current session's reply socket now.
  bool send_event(std::string_view name, Value data = Value::object(), double ts = 0);

  // ---- what happened ----
  std::vector<Call> calls() const;
  std::size_t sessions() const { return sessions_.load(); }
  // How many calls of the method were received.
  std::size_t count(std::string_view method) const;
  // Waits until the number of calls received reaches n.
  bool wait_for_calls(std::size_t n, std::chrono::milliseconds timeout) const;

  // Spoils every later render of the source (RenderFault::None mends it).
  void spoil(const std::string& source, RenderFault fault);
  RenderFault fault_of(std::string_view source) const;

  // A render of the photo at a long side, written as a JPEG file; its answer members.
  Value render(const Photo& photo, std::uint32_t long_side, const Value& settings, std::string_view source);

 private:
  Script catalog_thumbnails(const Call& call);
  void serve();
  void run_session(int command, int reply);
  bool run_script(const Script& script);
  bool write_reply(std::string_view bytes);
  void wake();
  // Empties the wake pipe, closes retired listeners; the current listeners.
  std::pair<int, int> take_up_wake();
  void swap_listeners(int command, int reply);

  Options options_;
  std::filesystem::path port_file_;
  std::filesystem::path render_dir_;
  std::string instance_id_;
  std::string started_at_;

  mutable std::mutex mutex_;  // catalogue, handlers, calls, listeners, session sockets
  mutable std::condition_variable changed_;
  std::map<std::int64_t, Photo> photos_;
  std::optional<std::int64_t> selected_;
  std::map<std::string, Handler> handlers_;
  std::map<std::string, RenderFault, std::less<>> faults_;
  std::map<std::string, std::deque<Handler>> once_;
  std::vector<Call> calls_;
  int command_listener_ = -1;
  int reply_listener_ = -1;
  std::uint16_t command_port_ = 0;
  std::uint16_t reply_port_ = 0;
  std::atomic<int> session_command_{-1};  // changed under write_mutex_
  std::atomic<int> session_reply_{-1};
  std::uint64_t renders_ = 0;
  std::vector<int> retired_;          // old listeners, closed by the serving thread
  std::uint64_t listener_gen_ = 0;    // bumped at every swap of the listeners
  std::uint64_t closed_gen_ = 0;      // the swap the serving thread has taken up

  std::mutex write_mutex_;  // one writer of the reply socket at a time
  int wake_[2] = {-1, -1};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> drop_{false};
  std::atomic<std::size_t> sessions_{0};
  std::thread thread_;
  std::unique_ptr<CatalogFile> catalog_;
};

}  // namespace tandel_testing::plugin_peer
