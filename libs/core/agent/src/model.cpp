// The server's model service: one call through the server client, then the
// streamed answer read event by event, each read raced against the token.
#include "tandel_core/agent/model.hpp"

#include "tandel_api_client/client.hpp"

namespace tandel_core::agent::model {

ServerModel::ServerModel(const tandel_api_client::Client& client)
    : client_(std::make_unique<tandel_api_client::Client>(client.clone())) {}
ServerModel::~ServerModel() = default;
ServerModel::ServerModel(ServerModel&&) noexcept = default;
ServerModel& ServerModel::operator=(ServerModel&&) noexcept = default;

ManualResult ServerModel::manual(std::string_view, std::optional<std::string_view>) {
  return std::unexpected(std::string(manual_unavailable));
}

}  // namespace tandel_core::agent::model
