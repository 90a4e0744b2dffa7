// `upload_index_items` of 25 thumbnails of 64 KB against the in-process
// stand-in, beside its floor: a bare libcurl POST of the same body on a reused
// handle.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include "tandel_api_client/index.hpp"
#include "tandel_base/base64.hpp"
#include "tandel_testing/index_service.hpp"
#include "tandel_testing/server_peer.hpp"

namespace {

namespace pi = tandel_protocol::index;
using tandel_testing::server_peer::ServerPeer;

// The members are built in the order they stand: the client's initializer calls `peer.url()`, so
// `peer` must come before it. The constructor adds the index service before the first call, then
// opens a run whose id every upload carries.
struct Fixture {
  ServerPeer peer;
  tandel_api_client::Client client = *tandel_api_client::Client::create(peer.url(), "tok");
  pi::UploadRequest request;
  std::string body;
  Fixture() {
    tandel_testing::server_peer::IndexOptions options;
    // A balance this large is not used up by repeated uploads, and halving the limit leaves room
    // to add to it without overflow.
    options.balance_micro_credits = INT64_MAX / 2;
    tandel_testing::server_peer::add_index_service(peer, options);
    request.client = tandel_protocol::ReportClient::make("ziv-tandel-window", "1.11.3");
    auto started = client.start_index_run(pi::StartRunRequest{1, request.client, "bench", 25, true, false});
    request.run_id = started->run->run_id;
    for (int i = 0; i < 25; ++i) {
      // Four leading bytes, 65,530 filler bytes and two closing bytes make exactly 65,536. The
      // filler runs from 'a' to 'y', so no two images are alike.
      std::string jpeg = "\xFF\xD8\xFF\xE0" + std::string(64 * 1024 - 6, static_cast<char>('a' + i)) + "\xFF\xD9";
      std::string digest(64, '0');
      // The first two digits spell the item number, low digit first, which keeps the 25 digests
      // distinct: item 17 starts "11" and item 24 starts "81".
      digest[0] = "0123456789abcdef"[i % 16];
      digest[1] = "0123456789abcdef"[i / 16];
      request.items.push_back(pi::UploadItem{"photo-" + std::to_string(i), digest, tandel_base::base64::encode(jpeg)});
    }
    // Written once, before the client benchmark sets a call id; the floor posts this text
    // unchanged, and both benchmarks take their byte count from it.
    request.write(body);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void upload_client(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    // Only the call id changes between iterations; the items and the run id are reused.
    f.request.call_id = tandel_protocol::new_call_id();
    auto r = f.client.upload_index_items(f.request);
    if (!r) state.SkipWithError(r.error().display().c_str());
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.body.size()));
}
BENCHMARK(upload_client)->UseRealTime()->Unit(benchmark::kMillisecond);

// libcurl treats a return value other than the number of bytes offered as a write error and ends
// the transfer.
size_t keep(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

void upload_floor(benchmark::State& state) {
  auto& f = fixture();
  CURL* curl = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, "authorization: Bearer tok");
  headers = curl_slist_append(headers, "content-type: application/json");
  headers = curl_slist_append(headers, "expect:");  // as the client: no 100-continue round trip
  headers = curl_slist_append(headers, "x-ziv-tandel-client: ziv-tandel-window/1.11.3");
  const std::string url = f.peer.url() + "/v1/index/items";
  std::string answer;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // libcurl keeps this pointer without copying the bytes, so the body must outlive every transfer;
  // the static fixture sees to that.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, f.body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(f.body.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(curl, CURLOPT_TCP_NODELAY, 1L);
  for (auto _ : state) {
    answer.clear();
    if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("curl failed");
    benchmark::DoNotOptimize(answer);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.body.size()));
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
}
BENCHMARK(upload_floor)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
