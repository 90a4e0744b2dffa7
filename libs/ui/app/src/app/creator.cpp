// The set-up on the UI thread, in a fixed order: appearance, self-updating,
// the glossary warm-up, the agent worker, the account worker, the report
// sender, then the App. Nothing here waits: each slow job has its own thread.
#include "parvel_ui/app/creator.hpp"

#include <fmt/format.h>

#include <chrono>
#include <utility>

#include "parvel_ui/account/worker.hpp"
#include "parvel_ui/app.hpp"
#include "parvel_ui/lightroom.hpp"
#include "parvel_ui/reports.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/updater/auto_update.hpp"
#include "parvel_ui/worker.hpp"
#include "search_start.hpp"
#include "tandel_reports/panic.hpp"
#include "tandel_base/product.hpp"
#include "tandel_core/glossary.hpp"

namespace parvel_ui::app {

namespace {

constexpr std::string_view creator_client_name = "ziv-tandel-window";

// The account thread on the App's link.
class AccountWorkerLink final : public AccountLink {
 public:
  explicit AccountWorkerLink(account::AccountWorker worker) : worker_(std::move(worker)) {}
  void request(account::AccountRequest request) override { worker_.request(std::move(request)); }
  std::optional<account::AccountUpdate> try_recv() override { return worker_.try_recv(); }

 private:
  account::AccountWorker worker_;
};

// The same client, net and folders go to several workers, so they are copied out of inputs; only
// the server tag is moved, at the very end.
std::unique_ptr<App> create(gui::Creation& creation, CreatorInputs inputs) {
  theme::dark_app_appearance();
  // One shared, read-only callback: both workers hold the same function, and it lives until the
  // last of them lets go.
  const worker::Repaint repaint = std::make_shared<const std::function<void()>>(creation.repaint);
  const tandel_protocol::ClientInfo client_info = inputs.agent_config.client;
  const AppClock clock = AppClock::system();
  const auto shared_client = std::make_shared<account::SharedClient>(inputs.client);

  // Self-updating, with hints from the versions the server named.
  auto auto_update = updater::AutoUpdate::start(inputs.support_dir, clock.now(), clock.unix_secs());
  // Without an updater this whole step is skipped and the App gets a null auto_update, which its
  // update methods check for. with_hint_source consumes the updater and gives it back, hence the
  // assignment to the same variable.
  if (auto_update) {
    if (auto latest = inputs.client.latest_record())
      auto_update = std::move(*auto_update).with_hint_source(updater::latest_hint_source(std::move(latest)));
  }

  // Only builds the means to start the checker. follow_switches calls it when update checks are
  // on, possibly long after create has returned, so everything is captured by value. A null result
  // leaves the App without a checker, and the next follow_switches tries again.
  std::function<std::unique_ptr<updates::UpdateChecker>()> start_update_checker =
      [web = inputs.connection.web, net = inputs.net, repaint = creation.repaint] {
        auto checker = updates::UpdateChecker::spawn(web, net, repaint);
        return checker ? std::make_unique<updates::UpdateChecker>(std::move(*checker)) : nullptr;
      };

  tandel_core::glossary::Glossary::warm_system(lightroom::app_path());

  std::optional<PhotoSearchStart> photo_search;
  // Photo search and the report sender both need the settings folder. Without it they are left
  // out, and the App runs with a null search link.
  if (inputs.support_dir) {
    photo_search = start_photo_search({*inputs.support_dir, inputs.bridge, inputs.client, inputs.net,
                                       std::string(creator_client_name), std::string(tandel_base::product::version),
                                       tandel_core::bridge::search_collection()},
                                      creation.repaint);
  }

  worker::WorkerConfig config;
  config.data_dir = inputs.data_dir;
  config.agent = inputs.agent_config;
  config.queue_dir = inputs.support_dir;
  config.support_dir = inputs.support_dir;
  config.runtime = inputs.net;
  if (photo_search) config.search = photo_search->service;
  worker::Worker agent = worker::Worker::spawn(std::move(config), inputs.bridge, shared_client, repaint);
  // Connects the agent's polling to the search worker. It has to happen here, while both are still
  // local: the agent is moved into its link and the search worker into the App further down.
  if (photo_search) agent.on_poll(*photo_search->worker->poll_observer());

  account::AccountSetup account_setup;
  account_setup.connection = inputs.connection;
  account_setup.client_info = client_info;
  account_setup.settings_path = inputs.server_json;
  account_setup.client = inputs.client;
  account_setup.net = inputs.net;
  auto account_worker = account::AccountWorker::spawn(std::move(account_setup), repaint);

  std::unique_ptr<reports::ReportSender> reports;
  if (inputs.support_dir) {
    reports::SenderSetup sender_setup{
        .support = *inputs.support_dir,
        .server = inputs.connection.server,
        .client = tandel_protocol::ReportClient::make(creator_client_name, tandel_base::product::version),
        .shared = inputs.client,
        .net = inputs.net,
    };
    auto sender = reports::ReportSender::spawn(std::move(sender_setup));
    // The next line takes the sender out of the result, so this call must not return: without the
    // thread, start-up ends here.
    if (!sender) tandel_reports::panic::panic(fmt::format("spawn the reports thread: {}", sender.error().display()));
    reports = std::make_unique<reports::ReportSender>(std::move(*sender));
  }

  AppSetup setup;
  setup.worker = link_worker(std::move(agent));
  setup.account = std::make_unique<AccountWorkerLink>(std::move(account_worker));
  setup.open_photo = inputs.open_photo;
  setup.start_update_checker = std::move(start_update_checker);
  setup.support_dir = inputs.support_dir;
  if (auto_update) setup.auto_update = std::make_unique<updater::AutoUpdate>(std::move(*auto_update));
  setup.relaunch = inputs.relaunch;
  setup.started_with_lightroom = inputs.started_with_lightroom;
  setup.clock = clock;
  // The constructor already sends an account check and may open the first chat, so both links must
  // be in setup by now. The report sender, search and server tag are attached afterwards, and the
  // constructor can't use them.
  auto app = std::make_unique<App>(creation, std::move(setup));
  if (reports) app->send_reports_with(std::move(reports));
  if (photo_search) app->search_with(std::move(photo_search->settings), std::move(photo_search->worker));
  app->state.server_tag = std::move(inputs.server_tag);
  return app;
}

}  // namespace

gui::Creator creator(CreatorInputs inputs) {
  // The runner's creator is copyable; the inputs are moved out on its one call.
  auto held = std::make_shared<std::optional<CreatorInputs>>(std::move(inputs));
  return [held](gui::Creation& creation) -> std::unique_ptr<gui::App> {
    if (!*held) return nullptr;
    CreatorInputs taken = std::move(**held);
    // Moving from an optional leaves it engaged, so this reset is what makes a second call find
    // nothing and return null.
    held->reset();
    return create(creation, std::move(taken));
  };
}

}  // namespace parvel_ui::app
