// Report sending of the window: the "reports" thread that sends the queued
// error reports and ratings to the server (what the window files on its own
// is in reports/filing.hpp).
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parvel_ui/account/client.hpp"
#include "parvel_ui/net.hpp"
#include "parvel_ui/reports/filing.hpp"
#include "parvel_ui/worker/channel.hpp"
#include "tandel_base/io_error.hpp"
#include "tandel_protocol/client_info.hpp"
#include "tandel_reports/report.hpp"

namespace tandel_api_client {
class Clock;
}

namespace parvel_ui::reports {

// The outcome of one sending pass of reports or of ratings.
struct Sent {
  enum class Outcome {
    Nothing,    // sending off, no device token or nothing queued
    Delivered,  // taken by the server and removed
    Refused,    // refused by the server (400, 413) and removed
    Failed,     // not sent, kept for later
  };
  Outcome outcome = Outcome::Nothing;
  bool more = false;        // more was waiting than the pass took
  std::uint32_t count = 0;  // items in the pass (ratings: 1)
  bool operator==(const Sent&) const = default;
};

// The reports of one pass, oldest first, and whether any were left out.
struct Batch {
  std::vector<tandel_reports::Report> reports;
  bool more = false;
};
// At most 20 reports and 64 KiB of their JSON with a 512-byte allowance for the envelope.
Batch batch(std::vector<tandel_reports::Report> pending);

struct SenderSetup {
  std::filesystem::path support;  // holds "reports" and "feedback"
  std::string server;
  tandel_protocol::ReportClient client;
  std::chrono::nanoseconds first_delay = std::chrono::seconds(15);
  std::chrono::nanoseconds kick_delay = std::chrono::seconds(5);
  std::chrono::nanoseconds failure_pause = std::chrono::seconds(600);
  std::chrono::nanoseconds backlog_gap = std::chrono::seconds(30);
  account::SharedClient shared;
  std::shared_ptr<net::Net> net;
  // Off: only a server on this computer receives anything.
  bool any_server = true;
  // What the thread measures and waits with; none: the system's.
  std::shared_ptr<tandel_api_client::Clock> clock;
};

// One pass of each kind, now, on the calling thread (the "reports" thread
// runs them when they are due).
Sent rating_pass(const SenderSetup& setup);
Sent report_pass(const SenderSetup& setup);

// The app's handle of the "reports" thread. Dropping it ends the thread at
// its next wake-up (a pass in flight finishes first).
class ReportSender {
 public:
  using Receiver = worker::Channel<Sent>::Receiver;

  // Starts the thread "reports"; an error when it cannot be started.
  [[nodiscard]] static std::expected<ReportSender, tandel_base::IoError> spawn(SenderSetup setup);

  ReportSender(ReportSender&&) noexcept;
  ReportSender& operator=(ReportSender&&) noexcept;
  ~ReportSender();

  // Asks for the queues to be sent soon.
  void wake() const;

  // The outcomes so far, without waiting.
  std::vector<Sent> drain_reports();
  std::vector<Sent> drain_ratings();
  Receiver& reports_sent() { return reports_; }
  Receiver& ratings_sent() { return ratings_; }

  // Ends the thread and waits for it.
  void stop();

  struct Kick;

 private:
  ReportSender(std::shared_ptr<Kick> kick, Receiver reports, Receiver ratings);
  std::shared_ptr<Kick> kick_;
  Receiver reports_;
  Receiver ratings_;
};

}  // namespace parvel_ui::reports
