// The stand-in web app's control routes and scripted token answers.
#include "tandel_testing/web_app_control.hpp"

#include <charconv>
#include <string>

#include "tandel_base/json.hpp"

namespace tandel_testing::server_peer {

namespace json = tandel_base::json;

namespace {

// The whole text must be a number that fits and is not negative: "12" gives 12, while "", "12x",
// "+5" and "-1" give nothing.
std::optional<long> control_number(std::string_view text) {
  long n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
  return n;
}

}  // namespace

void add_web_app_control(ServerPeer& peer, WebApp& web) {
  // Both objects are captured by address and must outlive the peer's use of these routes.
  WebApp* w = &web;
  ServerPeer* p = &peer;
  peer.route("POST", "/test/approve", [w](const Recorded& r) {
    auto body = json::parse(r.body);
    if (!body || !body->is_object()) return Answer::json(400, R"({"error":"not a JSON object"})");
    const auto token = body->find("token");
    const auto account = body->find("account");
    // find() gives end() for a missing key, so each iterator is compared with it before it is
    // read.
    if (token == body->end() || !token->is_string() || account == body->end() || !account->is_object())
      return Answer::json(400, R"({"error":"token and account wanted"})");
    // The account is turned back into text because the peer stores and returns it as a string.
    w->approve(token->get<std::string>(), json::dump(*account));
    return Answer::json(200, "{}");
  });
  // Requests answered by a script are included, since the peer records them before choosing an
  // answer.
  peer.route("GET", "/test/counts", [p](const Recorded&) {
    std::string out;
    json::Writer(out)
        .begin_object()
        .member("code", p->count("/api/device/code"))
        .member("token", p->count("/api/device/token"))
        .member("revoke", p->count("/api/device/revoke"))
        .member("web_link", p->count("/v1/web-link"))
        .member("index_items", p->count("/v1/index/items"))
        .end_object();
    return Answer::json(200, std::move(out));
  });
}

// Splits at the first colon: "held:1500" gives the name "held" and the argument "1500". "pending:"
// has an empty argument, which is not the same as none, so it is refused like an unknown word.
std::optional<Answer> token_script_answer(std::string_view word) {
  const auto colon = word.find(':');
  const std::string_view name = word.substr(0, colon);
  const std::optional<std::string_view> arg =
      colon == std::string_view::npos ? std::nullopt : std::optional(word.substr(colon + 1));
  if (name == "pending" && !arg) return WebApp::pending();
  if (name == "slow_down" && !arg) return WebApp::slow_down();
  if (name == "closed" && !arg) return WebApp::closed();
  if (name == "bad_shape" && !arg) return WebApp::token("not-a-device-token");
  if (name == "too_many") {
    if (!arg) return WebApp::too_many(std::nullopt);
    // Only checks the number; the text itself is passed on, so "too_many:007" sends "007".
    if (!control_number(*arg)) return std::nullopt;
    return WebApp::too_many(std::string(*arg));
  }
  if (name == "held" && arg) {
    const auto ms = control_number(*arg);
    if (!ms) return std::nullopt;
    Answer a = WebApp::pending();
    // The answer is an ordinary pending one whose head is held back for this long.
    a.no_head = std::chrono::milliseconds(*ms);
    return a;
  }
  return std::nullopt;
}

}  // namespace tandel_testing::server_peer
