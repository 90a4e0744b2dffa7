// The web app's routes on the stand-in server: device sign-in with a scripted
// token sequence, revoke, reports and ratings, one-time web links, the update
// manifest, and any bytes at any path.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tandel_testing/server_peer.hpp"

namespace tandel_testing::server_peer {

class WebApp {
 public:
  // Registers the routes on the peer; the peer must outlive this.
  explicit WebApp(ServerPeer& peer);

  // Token-route answers, to queue with `peer.script("/api/device/token", …)`.
  static Answer oauth(int status, std::string error);  // {"error": …}
  static Answer pending() { return oauth(400, "authorization_pending"); }
  static Answer slow_down() { return oauth(400, "slow_down"); }
  static Answer too_many(std::optional<std::string> retry_after);
  static Answer token(const std::string& token);
  // The head, then the connection closes.
  static Answer closed();

  // Once the scripted answers are used up, the token route hands out this
  // token, and GET /v1/me accepts it with the account record (JSON text).
  void approve(std::string token, std::string me_json);
  // The revoke route's status for a known token (200, 401 or 403).
  void set_revoke_status(int status);
  // A web link on another site instead of one on this web app.
  void set_foreign_link(std::optional<std::string> url);
  void set_manifest(std::string json);
  void serve(std::string path, std::string bytes, std::string content_type = "application/octet-stream");

  // A one-time link of this web app: "/link/" and 43 URL-safe characters.
  std::string link() const;

  struct State;

 private:
  ServerPeer& peer_;
  std::shared_ptr<State> state_;
};

}  // namespace tandel_testing::server_peer
