// The live bridge: the handshake, the calls with their one reconnect and
// resend, the readers of answers, and the develop and photo operations.
#include "tandel_core/bridge/live.hpp"

#include <thread>

#include <fmt/format.h>

#include "bridge_client/client.hpp"
#include "bridge_client/portfile.hpp"
#include "tandel_base/product.hpp"
#include "tandel_core/util/text.hpp"
#include "tandel_base/try.hpp"
#include "tandel_reports/reporter.hpp"
#include "tandel_core/params/json_member.hpp"

namespace tandel_core::bridge {

namespace client = bridge_client::client;
namespace portfile = bridge_client::portfile;
using Clock_ = std::chrono::steady_clock;

std::chrono::steady_clock::time_point RealClock::now() const { return Clock_::now(); }
void RealClock::sleep(Duration d) {
  // A zero or negative pause returns at once.
  if (d > Duration::zero()) std::this_thread::sleep_for(d);
}

namespace {

using params::detail::member;

// An absent member and one of another type look the same to the caller: none.
std::optional<std::string> text_member(const Value& object, std::string_view key) {
  const Value* v = member(object, key);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

// Both branches carry NO_BRIDGE, so no_plugin() holds for either; only a port file that is there
// but unusable, or fails in another way than missing, gets the hint about the plug-in.
BridgeError no_bridge(const portfile::PortFileError& e) {
  if (e.kind == portfile::PortFileError::Kind::Missing) return BridgeError::make(codes::NO_BRIDGE, e.display());
  return BridgeError::make(codes::NO_BRIDGE,
                           fmt::format("{}\n  is Lightroom Classic running with the {} plug-in enabled?", e.display(),
                                       portfile::Env::current().plugin_name()));
}

// Members of a parameter value: an object's own, else none.
Value members_of(Value params) { return params.is_object() ? std::move(params) : Value::object(); }

}  // namespace

// Turns the plug-in's answer into a value or an error. The error leaves here with `retried` false,
// since only call_with knows whether the request was sent twice, and it sets the flag afterwards.
Result<Value> outcome(std::string_view method, bridge_client::wire::Response response) {
  if (response.ok()) return std::move(std::get<0>(response.outcome));
  const auto& body = response.error();
  // These two codes are also filed as reports; other error codes only travel back to the caller.
  if (body.code == codes::PROTOCOL_MISMATCH || body.code == codes::INTERNAL)
    tandel_reports::reporter::report("plugin_error", body.message, {{"method", method}, {"code", body.code}});
  return std::unexpected(from_answer(method, body.code, body.message, false));
}

// Serves current_photo() and photo() alike, as both send photo.current.
Result<PhotoInfo> parse_info(const Value& result) {
  auto info = PhotoInfo::from_json(result);
  if (!info)
    return std::unexpected(BridgeError::make(std::nullopt, "photo.current: unexpected result: " + info.error().display()));
  return std::move(*info);
}

// Reads the answer leniently: a member that is absent or of the wrong type leaves its field at the
// default instead of failing, because the settings were already applied by then.
Applied applied(Value result, Duration elapsed) {
  Applied a;
  a.elapsed = elapsed;
  if (const Value* m = member(result, "missing"); m != nullptr && m->is_array())
    for (const auto& e : *m)
      if (e.is_string()) a.missing.push_back(e.get<std::string>());
  // contains() comes first because operator[] on a missing key would insert it; the non-const
  // pointer lets the values be moved out instead of copied.
  if (Value* v = result.is_object() && result.contains("values") ? &result["values"] : nullptr; v && v->is_object())
    a.values = std::move(*v);
  // Only a real boolean true counts; 1 or "true" gives false.
  const Value* ai = member(result, "aiUpdated");
  a.ai_updated = ai != nullptr && ai->is_boolean() && ai->get<bool>();
  return a;
}

// ---- creation and handshake ----

LiveBridge::LiveBridge(std::filesystem::path port_file, Timings timings)
    : port_file_(std::move(port_file)), timings_(timings), disk_watch_(timings.disk_interval) {}
// Defaulted in this source file, where client::Connection is a complete type, as a unique_ptr
// needs in order to delete it.
LiveBridge::LiveBridge(LiveBridge&&) noexcept = default;
LiveBridge& LiveBridge::operator=(LiveBridge&&) noexcept = default;
LiveBridge::~LiveBridge() = default;

// Opens no connection; the first operation that goes through connected() does. The only failure is
// a default port file path that can't be worked out, and it has no code.
Result<LiveBridge> LiveBridge::create(std::optional<std::filesystem::path> port_file, Timings timings) {
  if (port_file) return LiveBridge(std::move(*port_file), timings);
  auto path = portfile::default_path();
  if (!path) return std::unexpected(BridgeError::make(std::nullopt, path.error().display()));
  return LiveBridge(std::move(*path), timings);
}

// Returns the open connection without testing it; a dead one shows up only when call_with uses it.
// The pointer is valid until connection_ is next reset or replaced.
Result<client::Connection*> LiveBridge::connected() {
  if (connection_) return connection_.get();
  // Spares queued callers a handshake each. If one ends without a plug-in at second 5, a caller
  // that asked at second 2 gets the same error at once, while one that asks at second 6 tries
  // afresh. Without an asked_at_ the handshake is always tried.
  if (no_plugin_ && asked_at_ && no_plugin_->at >= *asked_at_) return std::unexpected(no_plugin_->error);
  auto found = handshake();
  if (found) {
    no_plugin_.reset();
  } else if (found.error().no_plugin()) {
    // The time is taken after the handshake ended, so everyone who began waiting while it ran is
    // covered. Other errors, such as a hello the plug-in refused, are not remembered.
    no_plugin_ = NoPlugin{found.error(), Clock_::now()};
  }
  return found;
}

// Waits for the port file, connects and says hello, trying again until one shared deadline. The
// deadline limits when a new round may start; a round under way still has its own connect and
// hello time-outs, so the whole can end later. The bridge's fields change only after the hello
// succeeded, so a failure leaves the previous facts in place.
Result<client::Connection*> LiveBridge::handshake() {
  const auto deadline = Clock_::now() + timings_.handshake;
  auto port = portfile::wait_for(port_file_, deadline);
  for (;;) {
    if (!port) return std::unexpected(no_bridge(port.error()));
    std::optional<client::ClientError> failure;
    std::optional<client::Connection> conn;
    std::optional<bridge_client::wire::Response> answer;
    if (auto c = client::Connection::connect(*port, timings_.connect); !c) {
      failure = std::move(c.error());
    } else {
      conn.emplace(std::move(*c));
      Value hello{{"appVersion", std::string(tandel_base::product::version)}, {"protocolVersion", PROTOCOL_VERSION}};
      if (auto r = conn->call("system.hello", std::move(hello), timings_.hello); !r) {
        failure = std::move(r.error());
        // Dropped now so the connection isn't held open through the pause below.
        conn.reset();
      } else {
        answer = std::move(*r);
      }
    }
    if (failure) {
      using Kind = client::ClientError::Kind;
      // Only a failed connect or a closed connection is worth another round; a time-out, a socket
      // error or a bad response ends the handshake with NO_ANSWER.
      if ((failure->kind == Kind::Connect || failure->kind == Kind::Closed) && Clock_::now() < deadline) {
        std::this_thread::sleep_for(timings_.handshake_pause);
        // Read again rather than reused, so a port file rewritten during the pause takes effect.
        port = portfile::wait_for(port_file_, deadline);
        continue;
      }
      return std::unexpected(BridgeError::make(codes::NO_ANSWER, failure->display()));
    }
    // The plug-in did answer, so a refusal is final here and keeps the plug-in's own code, for
    // instance PROTOCOL_MISMATCH.
    auto result = outcome("system.hello", std::move(*answer));
    if (!result) return std::unexpected(std::move(result.error()));  // the new connection closes here
    const Value& facts = *result;
    tandel_reports::reporter::ambient("plugin_version", text_member(facts, "pluginVersion"));
    tandel_reports::reporter::ambient("lightroom", text_member(facts, "lrVersion"));
    Features found;
    if (const Value* f = member(facts, "features"); f != nullptr && f->is_array())
      for (const auto& e : *f)
        if (e.is_string()) found.names.insert(e.get<std::string>());
    std::optional<std::string> language;
    if (auto l = text_member(facts, "language")) {
      // A blank language counts as none given.
      if (auto t = util::trim(*l); !t.empty()) language = std::string(t);
    }
    std::optional<std::filesystem::path> catalog;
    if (auto c = text_member(facts, "catalogPath")) {
      // Keeps the folder, not the file: "/photos/main.lrcat" gives "/photos". A bare file name has
      // an empty parent and gives none.
      const std::filesystem::path parent = std::filesystem::path(std::string(util::trim(*c))).parent_path();
      if (!parent.empty()) catalog = parent;
    }
    // From here on nothing can fail with an error, so the connection and the facts learned from it
    // change together.
    connection_ = std::make_unique<client::Connection>(std::move(*conn));
    features_ = std::move(found);
    language_ = std::move(language);
    catalog_folder_ = std::move(catalog);
    // Raised last, when the new state is stored. Shared::handshakes() reads this count without the
    // lock.
    handshakes_.raise();
    return connection_.get();
  }
}

// The catalog's folder is known only after a handshake that named it, and it outlives the
// connection; before that only the port file's folder is watched.
std::vector<std::filesystem::path> LiveBridge::disk_folders() const {
  std::vector<std::filesystem::path> folders;
  if (port_file_.has_parent_path()) folders.push_back(port_file_.parent_path());
  if (catalog_folder_) folders.push_back(*catalog_folder_);
  return folders;
}

// ---- calls ----

Result<Value> LiveBridge::call_with(std::string_view method, Value params, const PhotoRef* target, Duration timeout) {
  return call_with(method, std::move(params), target, timeout, {});
}

// Each request goes out at most twice: once on the connection at hand and, if that one turns out
// to be broken, once more on a new one. After that come the plug-in's own errors and then the
// check that the right photo answered.
Result<Value> LiveBridge::call_with(std::string_view method, Value params, const PhotoRef* target, Duration timeout,
                                    const Refused& refused) {
  // Kept unchanged so that build() can make a fresh copy for each send.
  const Value members = members_of(std::move(params));
  auto build = [&] {
    Value p = members;
    if (target != nullptr && target->uuid) p["uuid"] = *target->uuid;
    return p;
  };
  auto* conn = TANDEL_TRY(connected());
  auto answer = conn->call(method, build(), timeout);
  bool second = false;
  using Kind = client::ClientError::Kind;
  // A long-idle connection may have died unnoticed, which shows as Socket or Closed. A time-out is
  // not resent: the plug-in may still be working on the request.
  if (!answer && (answer.error().kind == Kind::Socket || answer.error().kind == Kind::Closed)) {
    // Must come before connected(), which would otherwise hand back the same broken connection.
    // `conn` dangles from here until it is assigned again.
    connection_.reset();
    conn = TANDEL_TRY(connected());
    answer = conn->call(method, build(), timeout);
    second = true;
  }
  if (!answer) {
    // A connection that failed in any way, time-out included, is not kept; the next call starts
    // with a handshake.
    connection_.reset();
    return std::unexpected(BridgeError::from_client(answer.error()));
  }
  auto result = outcome(method, std::move(*answer));
  // An error the plug-in answered with leaves the connection open, as the exchange itself worked.
  if (!result) {
    result.error().retried = second;
    return result;
  }
  if (target != nullptr && target->uuid) {
    // Photo ids can repeat between catalogs, so the uuid decides: asking for photo 12 with uuid A
    // and getting uuid B is a mismatch. An answer that names no uuid is accepted.
    if (auto named = text_member(*result, "uuid"); named && *named != *target->uuid) {
      // The caller's last chance to see the answer, which the error below replaces.
      if (refused) refused(*result);
      BridgeError e = photo_mismatch(method, target->photo_id, *named);
      e.retried = second;
      return std::unexpected(std::move(e));
    }
  }
  return result;
}

Result<Value> LiveBridge::call_on(std::string_view method, const PhotoRef& target, Value params, Duration timeout) {
  return call_on(method, target, std::move(params), timeout, {});
}

// The target's id overwrites a photoId already in the parameters. The target is also passed on, so
// that call_with sends its uuid and checks the one in the answer.
Result<Value> LiveBridge::call_on(std::string_view method, const PhotoRef& target, Value params, Duration timeout,
                                  const Refused& refused) {
  Value members = members_of(std::move(params));
  members["photoId"] = target.photo_id;
  return call_with(method, std::move(members), &target, timeout, refused);
}

// Without a target no uuid is added and the answer's uuid goes unchecked.
Result<Value> LiveBridge::call(std::string_view method, Value params, Duration timeout) {
  return call_with(method, std::move(params), nullptr, timeout);
}

// ---- develop and photo operations ----

Result<PhotoInfo> LiveBridge::current_photo() {
  auto result = TANDEL_TRY(call("photo.current", Value::object(), timings_.read));
  return parse_info(result);
}

// Same method as current_photo(), but naming the photo, so an answer about a different one is
// refused.
Result<PhotoInfo> LiveBridge::photo(const PhotoRef& photo) {
  auto result = TANDEL_TRY(call_on("photo.current", photo, Value::object(), timings_.read));
  return parse_info(result);
}

// A missing or non-object part leaves that half of the metadata at its default rather than failing
// the call.
Result<capture::Metadata> LiveBridge::metadata(const PhotoRef& photo) {
  auto result = TANDEL_TRY(call_on("photo.metadata", photo, Value::object(), timings_.read));
  capture::Metadata m;
  if (auto it = result.find("raw"); it != result.end() && it->is_object()) m.raw = std::move(*it);
  if (auto it = result.find("formatted"); it != result.end() && it->is_object()) m.formatted = std::move(*it);
  return m;
}

namespace {
// Moves the settings out and leaves the other members of `result` in place, which
// develop_get_ai_status relies on. Unlike the metadata, missing settings are an error.
Result<Value> settings_of(Value& result) {
  auto it = result.find("settings");
  if (it == result.end() || !it->is_object())
    return std::unexpected(BridgeError::make(std::nullopt, "develop.get returned no settings"));
  return std::move(*it);
}
}  // namespace

Result<Value> LiveBridge::develop_get(const PhotoRef& photo) {
  auto result = TANDEL_TRY(call_on("develop.get", photo, Value::object(), timings_.read));
  return settings_of(result);
}

Result<std::pair<Value, std::optional<ai_status::AiStatus>>> LiveBridge::develop_get_ai_status(const PhotoRef& photo) {
  auto result = TANDEL_TRY(call_on("develop.get", photo, Value{{"aiStatus", true}}, timings_.read));
  auto settings = TANDEL_TRY(settings_of(result));
  // Still readable after settings_of, which emptied only the "settings" member. An absent status
  // is passed on as a null pointer.
  auto it = result.find("aiStatus");
  return std::pair{std::move(settings), ai_status::AiStatus::from_reply(it == result.end() ? nullptr : &*it)};
}

Result<Applied> LiveBridge::develop_apply(const PhotoRef& photo, const Value& settings, std::string_view history_name) {
  // Started before the call, so the elapsed time includes a reconnect and resend, not just the
  // plug-in's work.
  const auto start = Clock_::now();
  auto result = TANDEL_TRY(call_on("develop.apply", photo,
                                   Value{{"settings", settings}, {"historyName", std::string(history_name)}},
                                   timings_.apply));
  return applied(std::move(result), Clock_::now() - start);
}

// Differs from develop_apply by the updateAI flag and a time-out of its own; whether the update
// happened is read from the answer into ai_updated.
Result<Applied> LiveBridge::develop_apply_ai(const PhotoRef& photo, const Value& settings,
                                             std::string_view history_name) {
  const auto start = Clock_::now();
  auto result = TANDEL_TRY(call_on(
      "develop.apply", photo,
      Value{{"settings", settings}, {"historyName", std::string(history_name)}, {"updateAI", true}},
      timings_.apply_ai));
  return applied(std::move(result), Clock_::now() - start);
}

// Only success and the time taken matter; the content of the answer is dropped.
Result<Duration> LiveBridge::update_ai(const PhotoRef& photo, std::string_view history_name) {
  const auto start = Clock_::now();
  TANDEL_TRY(call_on("develop.updateAI", photo, Value{{"historyName", std::string(history_name)}}, timings_.update_ai));
  return Clock_::now() - start;
}

// Sends nothing while a connection is open: the names are those stored by the latest handshake.
Result<Features> LiveBridge::features() {
  TANDEL_TRY(connected());
  return features_;
}

// An error means there is no connection; a success holding none means the plug-in gave no
// language.
Result<std::optional<std::string>> LiveBridge::lightroom_language() {
  TANDEL_TRY(connected());
  return language_;
}

// Looks at the drives from this process, so it needs no connection and never starts a handshake.
// Within the watch's interval the cached finding is returned.
std::optional<disk::LowDisk> LiveBridge::low_disk() { return disk_watch_.check(Clock_::now(), disk_folders()); }

Result<Value> LiveBridge::request(std::string_view method, Value params, Duration timeout) {
  return call(method, std::move(params), timeout);
}

}  // namespace tandel_core::bridge
