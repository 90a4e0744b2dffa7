// The window's model service: a fresh copy of the shared client for each call.
#include "parvel_ui/account/live_model.hpp"

namespace parvel_ui::account {

namespace model = tandel_core::agent::model;

model::SendResult LiveModel::send(const tandel_protocol::AgentMessagesRequest& request, const model::Sink& sink,
                                  const model::Cancel& cancel) {
  auto client = client_.get();
  if (!client) {
    tandel_core::failure::Failure failure;
    failure.detail = "no server is configured";
    failure.kind = tandel_core::failure::FailureKind::Unreachable;
    return std::unexpected(model::CallError{model::CallError::Failed{std::move(failure)}});
  }
  // Everything else (retries, limits, the race with the token) is the server model's.
  model::ServerModel server(*client);
  return server.send(request, sink, cancel);
}

model::ManualResult LiveModel::manual(std::string_view, std::optional<std::string_view>) {
  return std::unexpected(std::string(model::manual_unavailable));
}

}  // namespace parvel_ui::account
