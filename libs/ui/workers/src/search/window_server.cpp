// Each index call over the account's client of the moment, run to its end on
// the calling (search) thread.
#include "parvel_ui/search/window_server.hpp"

namespace parvel_ui::search {

namespace server = tandel_search::indexer::server;

// Runs each index operation as a blocking call on whatever client the holder has at that moment.
// api() takes that client and wraps it with the name and version, through() runs the given lambda
// on the result inside block_on, and the public methods only supply the lambda. No client is kept
// between calls, so a change in the holder takes effect with the next one.
std::optional<WindowServer::ApiServer> WindowServer::api() const {
  auto client = holder_.get();
  if (!client) return std::nullopt;
  return ApiServer(std::move(*client), name_, version_);
}

template <class F>
auto WindowServer::through(F&& call) -> std::invoke_result_t<F, ApiServer&> {
  // Lives on this frame and is captured by reference below, so the call has to finish before
  // through() returns.
  auto api_server = api();
  // No server address yet: as good as a server out of reach.
  if (!api_server) return std::unexpected(server::ServerError::unavailable("unreachable"));
  return net_->block_on([&] { return std::forward<F>(call)(*api_server); });
}

WindowServer::ServerResult<server::idx::IndexStatus> WindowServer::status(std::string_view catalog_id) {
  return through([&](ApiServer& s) { return s.status(catalog_id); });
}

WindowServer::ServerResult<server::idx::IndexStatus> WindowServer::start_run(server::idx::StartRunRequest request) {
  return through([&](ApiServer& s) { return s.start_run(std::move(request)); });
}

WindowServer::ServerResult<server::idx::IndexStatus> WindowServer::pause_run(const Uuid& run_id) {
  return through([&](ApiServer& s) { return s.pause_run(run_id); });
}

WindowServer::ServerResult<server::idx::IndexStatus> WindowServer::resume_run(const Uuid& run_id) {
  return through([&](ApiServer& s) { return s.resume_run(run_id); });
}

WindowServer::ServerResult<server::idx::UploadResponse> WindowServer::upload(server::idx::UploadRequest request) {
  // The request is moved into the call, so the lambda may run at most once; a retry added inside
  // through() would send a moved-from request.
  return through([&](ApiServer& s) { return s.upload(std::move(request)); });
}

WindowServer::ServerResult<server::idx::ResultsPage> WindowServer::results(std::string_view catalog_id,
                                                                           std::string_view after,
                                                                           std::uint32_t limit) {
  return through([&](ApiServer& s) { return s.results(catalog_id, after, limit); });
}

WindowServer::ServerResult<server::idx::AckResponse> WindowServer::ack(std::string_view catalog_id,
                                                                       std::string_view cursor) {
  return through([&](ApiServer& s) { return s.ack(catalog_id, cursor); });
}

tandel_protocol::ReportClient WindowServer::client() const { return tandel_protocol::ReportClient{name_, version_}; }

}  // namespace parvel_ui::search
