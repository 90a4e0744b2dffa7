// The window's model service for the agent: every model call takes the shared
// client as it is at that moment, so a sign-in or sign-out between two calls
// of one turn takes effect at the next call and never cuts one in flight.
#pragma once

#include "parvel_ui/account/client.hpp"
#include "tandel_core/agent/model.hpp"

namespace parvel_ui::account {

class LiveModel final : public tandel_core::agent::model::Model {
 public:
  explicit LiveModel(SharedClient client) : client_(std::move(client)) {}

  tandel_core::agent::model::SendResult send(const tandel_protocol::AgentMessagesRequest& request,
                                             const tandel_core::agent::model::Sink& sink,
                                             const tandel_core::agent::model::Cancel& cancel) override;
  // Never asks anything: Lightroom's help cannot be searched from the window.
  tandel_core::agent::model::ManualResult manual(std::string_view query,
                                                 std::optional<std::string_view> language) override;

 private:
  SharedClient client_;
};

}  // namespace parvel_ui::account
