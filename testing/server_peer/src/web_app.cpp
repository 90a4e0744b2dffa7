// The stand-in web app. Its scripted answers go through the peer's queues, so a
// test can put any sequence in front of the default behaviour.
#include "tandel_testing/web_app.hpp"

#include <mutex>
#include <utility>

#include "tandel_base/json.hpp"
#include "tandel_base/product.hpp"

namespace tandel_testing::server_peer {

namespace json = tandel_base::json;

// The mutex guards what the setters change; base is written once, before the routes exist, and
// read without it. Handlers may take the peer's mutex while holding this one, so never take them
// the other way round.
struct WebApp::State {
  std::mutex mutex;
  std::string base;
  std::optional<std::pair<std::string, std::string>> approved;  // token, account
  int revoke_status = 200;
  std::optional<std::string> foreign_link;
  // The build's own version: no update on offer until a test sets another.
  std::string manifest =
      R"({"mac":{"version":")" + std::string(tandel_base::product::version) + R"(","arch":["arm64","x86_64"]}})";
};

namespace {

// An empty result stands for a missing header, another scheme or an empty token, so callers need
// only one check.
std::string bearer(const Recorded& r) {
  const auto auth = r.header("authorization");
  if (!auth || !auth->starts_with("Bearer ")) return {};
  return auth->substr(7);
}

}  // namespace

// The error is a plain string here, as in {"error":"forbidden"}, not the nested object that
// Answer::error builds.
Answer WebApp::oauth(int status, std::string error) {
  std::string body;
  json::Writer(body).begin_object().member("error", error).end_object();
  return Answer::json(status, std::move(body));
}

// The text goes into the header unchecked, so a test can also send one that is not a number.
Answer WebApp::too_many(std::optional<std::string> retry_after) {
  Answer a = oauth(429, "too_many_requests");
  if (retry_after) a.with("retry-after", *retry_after);
  return a;
}

Answer WebApp::token(const std::string& token) {
  std::string body;
  json::Writer(body)
      .begin_object()
      .member("token", token)
      .key("device")
      .begin_object()
      .member("id", "dev_1")
      .member("name", "Studio Mac")
      .end_object()
      .end_object();
  return Answer::json(200, std::move(body));
}

// The head promises 64 bytes, but a break at 0 makes the peer give up before the first one, so the
// client sees the connection close on an empty body.
Answer WebApp::closed() {
  Answer a = Answer::json(200, std::string(64, ' '));
  a.break_after = 0;
  return a;
}

std::string WebApp::link() const { return state_->base + "/link/" + std::string(43, 'a'); }

// The routes keep raw pointers to this state and to the peer, and nothing here unregisters them.
// The state must live as long as the peer can still receive these requests.
WebApp::WebApp(ServerPeer& peer) : peer_(peer), state_(std::make_shared<State>()) {
  state_->base = peer.url();
  State* s = state_.get();
  ServerPeer* p = &peer_;
  peer.route("POST", "/api/device/code", [s](const Recorded&) {
    std::string body;
    json::Writer(body)
        .begin_object()
        .member("device_code", "dc_1")
        .member("user_code", "WDJB-MJHT")
        .member("verification_uri", s->base + "/activate")
        .member("verification_uri_complete", s->base + "/activate?code=WDJB-MJHT")
        .member("expires_in", 900)
        .member("interval", 5)
        .end_object();
    return Answer::json(200, std::move(body));
  });
  peer.route("POST", "/api/device/token", [s, p](const Recorded&) {
    std::lock_guard lock(s->mutex);
    // Each poll before approve() gets "authorization_pending".
    if (!s->approved) return oauth(400, "authorization_pending");
    // The approval is not used up: every later poll gives the same token and registers its account
    // again, even after a revocation.
    p->add_account(s->approved->first, s->approved->second);
    return token(s->approved->first);
  });
  peer.route("POST", "/api/device/revoke", [s, p](const Recorded& r) {
    const std::string t = bearer(r);
    std::lock_guard lock(s->mutex);
    // An unknown token is refused before the configured status is looked at, so a second
    // revocation of the same token gives 401.
    if (t.empty() || !p->has_account(t)) return oauth(401, "invalid_token");
    // A refused revocation leaves the account in place, so a retry with the same token still finds
    // it.
    if (s->revoke_status >= 200 && s->revoke_status <= 299) p->remove_account(t);
    if (s->revoke_status == 200) return Answer::json(200, "{}");
    return oauth(s->revoke_status, s->revoke_status == 403 ? "forbidden" : "invalid_token");
  });
  peer.route("POST", "/v1/report", [](const Recorded& r) {
    std::uint64_t stored = 0;
    // Needs no sign-in and refuses nothing: a body that does not parse or lacks a "reports" array
    // counts as 0 stored.
    if (auto v = json::parse(r.body); v && v->is_object())
      if (auto it = v->find("reports"); it != v->end() && it->is_array()) stored = it->size();
    return Answer::json(200, "{\"stored\":" + std::to_string(stored) + "}");
  });
  peer.route("POST", "/v1/feedback", [](const Recorded&) { return Answer::json(200, R"({"stored":true})"); });
  peer.route("POST", "/v1/web-link", [s](const Recorded&) {
    std::string url;
    {
      std::lock_guard lock(s->mutex);
      // Without a foreign link this equals what link() returns, so a test can compare the two.
      url = s->foreign_link.value_or(s->base + "/link/" + std::string(43, 'a'));
    }
    std::string body;
    json::Writer(body).begin_object().member("url", url).member("expires_in", 60).end_object();
    return Answer::json(200, std::move(body));
  });
  peer.route("GET", "/download/latest.json", [s](const Recorded&) {
    std::lock_guard lock(s->mutex);
    return Answer::json(200, s->manifest);
  });
}

void WebApp::approve(std::string token, std::string me_json) {
  std::lock_guard lock(state_->mutex);
  // Replaces any earlier approval, so the token handed out is the latest one.
  state_->approved.emplace(std::move(token), std::move(me_json));
}

void WebApp::set_revoke_status(int status) {
  std::lock_guard lock(state_->mutex);
  state_->revoke_status = status;
}

void WebApp::set_foreign_link(std::optional<std::string> url) {
  std::lock_guard lock(state_->mutex);
  state_->foreign_link = std::move(url);
}

// Served as given without being parsed, so a test can also offer a broken manifest.
void WebApp::set_manifest(std::string json_text) {
  std::lock_guard lock(state_->mutex);
  state_->manifest = std::move(json_text);
}

void WebApp::serve(std::string path, std::string bytes, std::string content_type) {
  // The handler keeps its own bytes and copies them into each answer, so a path can be downloaded
  // repeatedly. Serving the same path again replaces the content.
  peer_.route("GET", std::move(path), [bytes = std::move(bytes), content_type = std::move(content_type)](const Recorded&) {
    Answer a;
    a.status = 200;
    a.content_type = content_type;
    a.body = bytes;
    return a;
  });
}

}  // namespace tandel_testing::server_peer
