// Driving the stand-in web app from outside its process: a test that spawns
// server-peer approves the sign-in when it chooses and reads how often each
// device route was called. Also the words of `--token-script`.
#pragma once

#include <optional>
#include <string_view>

#include "tandel_testing/server_peer.hpp"
#include "tandel_testing/web_app.hpp"

namespace tandel_testing::server_peer {

// POST /test/approve {"token": …, "account": {…}}: the token route hands out
//   the token from then on, and /v1/me knows the account.
// GET /test/counts: {"code": n, "token": n, "revoke": n, "web_link": n}.
void add_web_app_control(ServerPeer& peer, WebApp& web);

// One token-route answer by its word: "pending", "slow_down", "closed",
// "too_many" or "too_many:SECONDS", "bad_shape" (a token of another form),
// "held:MILLISECONDS" (the head held back, then pending). None for others.
std::optional<Answer> token_script_answer(std::string_view word);

}  // namespace tandel_testing::server_peer
