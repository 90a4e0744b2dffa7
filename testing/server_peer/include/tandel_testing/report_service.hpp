// The stand-in's report and rating intake: POST "/v1/report" and
// "/v1/feedback" with a standing status per route (scripted one-off answers
// still come first, through `ServerPeer::script`).
#pragma once

#include "tandel_testing/server_peer.hpp"

namespace tandel_testing::server_peer {

struct ReportStatuses {
  // 2xx: stored and answered as the server does; anything else: its error envelope.
  int report = 200;
  int feedback = 200;
};

// Registers the routes on the peer; a later call replaces the statuses.
// Without a bearer token both answer 401; a body of another shape, 400.
void add_report_service(ServerPeer& peer, ReportStatuses statuses = {});

}  // namespace tandel_testing::server_peer
