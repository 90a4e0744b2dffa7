// The "account" thread: the UI queues `AccountRequest`s on an `AccountWorker`
// and drains its `AccountUpdate`s each frame; the thread checks the account,
// signs in and out and fetches credits, one operation at a time. Account pages
// open on short-lived "open page" threads so the account thread never waits
// for the browser.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "anthropic/cancel.hpp"
#include "parvel_ui/account/account.hpp"
#include "parvel_ui/account/client.hpp"
#include "parvel_ui/net.hpp"
#include "parvel_ui/worker/channel.hpp"
#include "tandel_api_client/client.hpp"
#include "tandel_api_client/device.hpp"
#include "tandel_api_client/settings.hpp"
#include "tandel_protocol/client_info.hpp"

namespace parvel_ui::account {

using Repaint = std::shared_ptr<const std::function<void()>>;

// What crosses the command channel. `Credits` is what the thread does itself
// when the credits timer runs out.
struct Command {
  struct Check {};
  struct SignIn {
    anthropic::Cancel cancel;
  };
  struct SignOut {};
  struct CreditsSoon {};
  struct Credits {};
  using Kind = std::variant<Check, SignIn, SignOut, CreditsSoon, Credits>;
  Kind kind;
};

using CommandChannel = worker::Channel<Command>;
using UpdateChannel = worker::Channel<AccountUpdate>;

// The command channel's receiving side and what wakes a timed wait on it.
struct Commands {
  CommandChannel::Receiver receiver;
  anthropic::Cancel arrived;  // fired after each send and when the sender goes
};

// The browser opener: the first executable "xdg-open" in a directory of
// `path` (a $PATH value; only absolute directories count, so the working
// folder never supplies it), else the system's.
std::string browser_on_path(std::optional<std::string_view> path);

// Everything the account thread starts with.
struct AccountSetup {
  tandel_api_client::settings::Connection connection;
  tandel_protocol::ClientInfo client_info;
  std::optional<std::filesystem::path> settings_path;  // server.json; none without a support folder
  SharedClient client{std::nullopt};
  tandel_api_client::device::Opener open;  // `device::open_in_browser` of `browser_on_path` when empty
  std::shared_ptr<net::Net> net;

  // The limits and test hooks of the clients made at sign-in and sign-out.
  tandel_api_client::ClientPolicy policy;
  tandel_api_client::Client::Setup client_setup;
  // The web app's side of the sign-in (tests trust their own CA, run virtual time).
  tandel_api_client::device::DeviceAuthSetup web_setup;
  // The timers' clock; the system's when empty.
  std::shared_ptr<tandel_api_client::Clock> clock;
  // This computer's name; `device::device_name` when empty.
  std::function<std::optional<std::string>()> device_name;
  // The active language's tag; the window's catalogue when empty.
  std::function<std::string()> language;
};

// The thread's sending side.
class Out {
 public:
  Out(UpdateChannel::Sender updates, Repaint repaint);
  // Queues the update, then asks for a repaint either way; false when the UI is gone.
  bool send(AccountUpdate update) const;

 private:
  UpdateChannel::Sender updates_;
  Repaint repaint_;
};

// The thread's body: returns when the worker is dropped or the UI is gone.
void run(AccountSetup setup, Commands commands, Out out);

class AccountWorker {
 public:
  // Starts the "account" thread; failing to start it is fatal.
  static AccountWorker spawn(AccountSetup setup, Repaint repaint);
  AccountWorker(AccountWorker&&) noexcept;
  AccountWorker& operator=(AccountWorker&&) noexcept;
  // Cancels a sign-in in progress; the thread ends at its next wait.
  ~AccountWorker();

  // Never blocks; the effects come back as updates or in the browser.
  void request(AccountRequest request);
  // The next update, without waiting.
  std::optional<AccountUpdate> try_recv();
  // Waits for the next update until the deadline (tests).
  std::optional<AccountUpdate> recv_until(std::chrono::steady_clock::time_point deadline);
  // Drops the command sender and waits for the thread (tests; the window never joins).
  void join();

 private:
  AccountWorker() = default;
  void send(Command command);
  void cancel_sign_in();

  struct Shared;
  std::unique_ptr<Shared> shared_;
};

}  // namespace parvel_ui::account
