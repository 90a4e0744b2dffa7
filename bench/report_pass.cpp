// One report pass of 20 queued reports to the in-process stand-in server on
// loopback (read the queue, cut the pass, post it, remove the files), beside
// its floor: one bare libcurl POST of the same request bytes on a kept
// connection. The queue files are written again outside the timed region.
#include <benchmark/benchmark.h>

#include <curl/curl.h>
#include <fmt/format.h>

#include "parvel_ui/reports.hpp"
#include "tandel_protocol/reports.hpp"
#include "tandel_reports/queue.hpp"
#include "tandel_reports/time.hpp"
#include "tandel_testing/report_service.hpp"
#include "tandel_testing/server_peer.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace reports = parvel_ui::reports;

// Shared by the API client in PassBench and the hand-built authorization header in
// floor_bare_post, so both sides present the same token.
constexpr std::string_view pass_token = "tndl_abcdefghijklmnopqrstuvwxyz0123456789ABCDEFG";

std::vector<tandel_reports::Report> twenty_reports() {
  std::vector<tandel_reports::Report> out;
  const auto now = tandel_reports::time::now();
  for (int i = 0; i < 20; ++i) {
    tandel_reports::Report r;
    // The id also names the report's queue file in fill(), so twenty distinct ids make twenty
    // files.
    r.id = tandel_base::Uuid::v4();
    r.source = "window";
    r.source_version = "1.11.3";
    r.kind = "turn_failed";
    r.message = fmt::format("the snapshot failed: the plug-in did not answer in time (try {})", i);
    // One second apart and all in the past: the first is 100 seconds before now, the last 81.
    r.occurred_at = tandel_reports::time::rfc3339(now - 100 + i);
    r.os = "linux";
    r.arch = "x86_64";
    r.env = "prod";
    r.context["phase"] = "snapshot";
    out.push_back(std::move(r));
  }
  return out;
}

// Holds what both benchmarks need: the server, a support folder, the reports and the sender's
// setup. The setup is optional because it can only be built in the constructor body, once the
// server has a URL and the client exists. Being declared last, it is also destroyed first, before
// the server and folder it refers to.
struct PassBench {
  tandel_testing::server_peer::ServerPeer peer;
  tandel_testing::TempDir dir;
  std::vector<tandel_reports::Report> queued = twenty_reports();
  std::optional<reports::SenderSetup> setup;

  PassBench() {
    tandel_testing::server_peer::add_report_service(peer);
    auto client = tandel_api_client::Client::create(peer.url(), std::string(pass_token));
    auto net = parvel_ui::net::Net::make();
    if (!client || !net) std::abort();
    setup.emplace(reports::SenderSetup{
        .support = dir.path(),
        .server = peer.url(),
        .client = tandel_protocol::ReportClient::make("ziv-tandel-window", "1.11.3"),
        .shared = parvel_ui::account::SharedClient(std::move(*client)),
        .net = *net,
    });
  }

  // Puts the twenty files back before each pass, since a delivered pass removes them. The ids stay
  // the same, so the file names do too. It also clears the requests the server has recorded, so
  // they don't pile up over the iterations. Returns false at the first write that fails.
  bool fill() {
    const auto folder = tandel_reports::queue::Queue::in_support(dir.path()).folder();
    std::filesystem::create_directories(folder);
    for (const auto& r : queued)
      if (!tandel_reports::queue::write(folder / fmt::format("{}.json", r.id.to_string()), r)) return false;
    peer.clear_requests();
    return true;
  }

  // Serialises the same client and reports that the pass sends, as a single request, so the floor
  // posts a matching payload.
  std::string body() const {
    tandel_protocol::ReportRequest request;
    request.client = setup->client;
    request.reports = queued;
    std::string out;
    request.write(out);
    return out;
  }
};

void report_pass_of_twenty(benchmark::State& state) {
  PassBench b;
  for (auto _ : state) {
    state.PauseTiming();
    if (!b.fill()) state.SkipWithError("the queue could not be written");
    state.ResumeTiming();
    const reports::Sent sent = reports::report_pass(*b.setup);
    // A pass that delivers only part of the queue would look faster than it is, so anything but
    // all twenty ends the run with an error.
    if (sent.outcome != reports::Sent::Outcome::Delivered || sent.count != 20) {
      state.SkipWithError("the pass did not deliver 20 reports");
      break;
    }
  }
}

// libcurl's write callback: out is the string set through CURLOPT_WRITEDATA. It must return the
// full byte count, as libcurl treats any other number as a failed transfer.
std::size_t keep_answer(char* data, std::size_t size, std::size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

// The floor: the same bytes posted with the same headers, the handle kept.
void floor_bare_post(benchmark::State& state) {
  PassBench b;
  const std::string body = b.body();
  const std::string url = b.peer.url() + "/v1/report";
  CURL* easy = curl_easy_init();
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "x-ziv-tandel-client: ziv-tandel-window/1.11.3");
  headers = curl_slist_append(headers, fmt::format("authorization: Bearer {}", pass_token).c_str());
  headers = curl_slist_append(headers, "content-type: application/json");
  // An empty value stops libcurl from adding its own "Expect: 100-continue" header, which could
  // make a larger post wait for an interim answer.
  headers = curl_slist_append(headers, "Expect:");
  std::string answer;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  // libcurl keeps this pointer without copying the bytes, so body must outlive every perform. The
  // explicit size below spares it from looking for a terminating null.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keep_answer);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  for (auto _ : state) {
    state.PauseTiming();
    b.peer.clear_requests();
    answer.clear();
    state.ResumeTiming();
    long status = 0;
    // A perform succeeds even when the server answers with an HTTP error, so the status is checked
    // separately.
    if (curl_easy_perform(easy) != CURLE_OK || curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
        status != 200) {
      state.SkipWithError("the post failed");
      break;
    }
    benchmark::DoNotOptimize(answer);
  }
  // The handle uses this list on each perform without copying it, so it can be freed only after
  // the loop.
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
}

}  // namespace

// Wall-clock time is used because much of a request is spent waiting on the server, which the
// benchmark thread's CPU time would leave out.
BENCHMARK(report_pass_of_twenty)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(floor_bare_post)->Unit(benchmark::kMicrosecond)->UseRealTime();
