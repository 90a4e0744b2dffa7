// The indexer's index server in the window: every call builds an `ApiServer`
// around the account's API client of that moment, so signing in or out, or a
// change of server, takes effect at the next call without a new indexer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "parvel_ui/account/client.hpp"
#include "parvel_ui/net.hpp"
#include "tandel_search/indexer/server.hpp"

namespace parvel_ui::search {

class WindowServer final : public tandel_search::indexer::server::IndexServer {
 public:
  template <class T>
  using ServerResult = tandel_search::indexer::server::ServerResult<T>;
  using ApiServer = tandel_search::indexer::server::ApiServer;
  using Uuid = tandel_base::Uuid;

  WindowServer(std::string client_name, std::string client_version, account::SharedClient holder,
               std::shared_ptr<net::Net> net)
      : name_(std::move(client_name)), version_(std::move(client_version)), holder_(std::move(holder)),
        net_(std::move(net)) {}

  // An index server over the client of this moment; none before the account has a server.
  std::optional<ApiServer> api() const;

  ServerResult<tandel_search::indexer::server::idx::IndexStatus> status(std::string_view catalog_id) override;
  ServerResult<tandel_search::indexer::server::idx::IndexStatus> start_run(tandel_search::indexer::server::idx::StartRunRequest request) override;
  ServerResult<tandel_search::indexer::server::idx::IndexStatus> pause_run(const Uuid& run_id) override;
  ServerResult<tandel_search::indexer::server::idx::IndexStatus> resume_run(const Uuid& run_id) override;
  ServerResult<tandel_search::indexer::server::idx::UploadResponse> upload(tandel_search::indexer::server::idx::UploadRequest request) override;
  ServerResult<tandel_search::indexer::server::idx::ResultsPage> results(std::string_view catalog_id, std::string_view after,
                                         std::uint32_t limit) override;
  ServerResult<tandel_search::indexer::server::idx::AckResponse> ack(std::string_view catalog_id, std::string_view cursor) override;
  tandel_protocol::ReportClient client() const override;

 private:
  template <class F>
  auto through(F&& call) -> std::invoke_result_t<F, ApiServer&>;

  std::string name_;
  std::string version_;
  account::SharedClient holder_;
  std::shared_ptr<net::Net> net_;
};

}  // namespace parvel_ui::search
