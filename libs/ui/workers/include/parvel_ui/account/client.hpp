// The one API client of the window behind a read-write lock: the account
// thread replaces it at sign-in and sign-out, every other thread takes a copy.
#pragma once

#include <memory>
#include <optional>
#include <shared_mutex>

#include "tandel_api_client/client.hpp"

namespace parvel_ui::account {

class SharedClient {
 public:
  // None: not configured yet (no server address).
  explicit SharedClient(std::optional<tandel_api_client::Client> client);

  // A copy of the client as it is now.
  std::optional<tandel_api_client::Client> get() const;
  void set(std::optional<tandel_api_client::Client> client);
  // The record of the newest versions the server named; shared by every client it held.
  // None before the first client.
  std::shared_ptr<tandel_api_client::LatestSeen> latest_record() const;

 private:
  struct Inner {
    mutable std::shared_mutex lock;
    std::optional<tandel_api_client::Client> client;
    std::optional<tandel_api_client::Client> first;  // whose record of versions every later client shares
  };
  std::shared_ptr<Inner> inner_;
};

}  // namespace parvel_ui::account
