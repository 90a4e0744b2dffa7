// The shared API client.
#include "parvel_ui/account/client.hpp"

#include <mutex>

namespace parvel_ui::account {

// Keeps one optional API client behind a reader-writer lock: get() returns its own copy under the
// shared lock, while set() swaps the client and ties later ones to the latest-seen record of the
// first.
SharedClient::SharedClient(std::optional<tandel_api_client::Client> client) : inner_(std::make_shared<Inner>()) {
  set(std::move(client));
}

std::optional<tandel_api_client::Client> SharedClient::get() const {
  std::shared_lock lock(inner_->lock);
  return inner_->client;
}

void SharedClient::set(std::optional<tandel_api_client::Client> client) {
  std::unique_lock lock(inner_->lock);
  if (client) {
    // first is kept when the client is cleared, so latest_record() still answers then.
    if (inner_->first)
      client = std::move(*client).sharing_latest_with(*inner_->first);
    else
      inner_->first = client;
  }
  inner_->client = std::move(client);
}

std::shared_ptr<tandel_api_client::LatestSeen> SharedClient::latest_record() const {
  std::shared_lock lock(inner_->lock);
  return inner_->first ? inner_->first->latest() : nullptr;
}

}  // namespace parvel_ui::account
