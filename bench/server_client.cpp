// The server client against the in-process stand-in server, each beside its
// floor: a bare libcurl call of the same answer on a reused handle.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>

#include "tandel_api_client/client.hpp"
#include "tandel_testing/server_peer.hpp"

namespace {

using tandel_testing::server_peer::Answer;
using tandel_testing::server_peer::ServerPeer;

// Compares the server client with bare libcurl on two kinds of answer, a small account JSON and an
// event stream of about 50 MB. All four benchmarks talk to one Fixture, whose in-process server is
// made on first use and holds both answers. me_client and me_floor fetch the account;
// stream_client reads the stream into a finished answer, while stream_floor fetches the same bytes
// from a plain route and only counts them.
constexpr const char* me_json = R"({"principal":"ana@example.com","email":"ana@example.com","plan":"pro",)"
                                R"("period_end":"2030-01-01T00:00:00Z","billing":"plans","balance_micro_credits":1500000})";

// A model answer of about 50 MB: many text deltas of 1 KiB.
std::string big_stream() {
  // The events keep the order of a real answer: message start, block start, deltas, block stop,
  // message delta, message stop.
  std::string out =
      "event: message_start\ndata: {\"type\":\"message_start\",\"message\":{\"id\":\"m\",\"type\":\"message\",\"role\":"
      "\"assistant\",\"model\":\"x\",\"content\":[],\"stop_reason\":null,\"stop_sequence\":null,\"usage\":{\"input_tokens\":1,"
      "\"output_tokens\":1}}}\n\nevent: content_block_start\ndata: {\"type\":\"content_block_start\",\"index\":0,"
      "\"content_block\":{\"type\":\"text\",\"text\":\"\"}}\n\n";
  // A delta is about 1,140 bytes with its wrapping, so the loop adds some 44,000 of them. It stops
  // at the first size past 50,000,000, and the closing events come on top.
  const std::string delta = "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":0,\"delta\":"
                            "{\"type\":\"text_delta\",\"text\":\"" + std::string(1024, 'a') + "\"}}\n\n";
  while (out.size() < 50'000'000) out += delta;
  out += "event: content_block_stop\ndata: {\"type\":\"content_block_stop\",\"index\":0}\n\nevent: message_delta\n"
         "data: {\"type\":\"message_delta\",\"delta\":{\"stop_reason\":\"end_turn\",\"stop_sequence\":null},\"usage\":"
         "{\"output_tokens\":9}}\n\nevent: message_stop\ndata: {\"type\":\"message_stop\"}\n\n";
  return out;
}

struct Fixture {
  ServerPeer peer;
  std::string stream = big_stream();
  Fixture() {
    peer.add_account("tok", me_json);
    peer.add_stream(stream);
    // The route keeps a pointer to the member and copies the text into each answer. The Fixture
    // must therefore stay where it is, which the static in fixture() ensures.
    const std::string* body = &stream;
    peer.route("GET", "/bulk", [body](const auto&) {
      Answer a;
      a.content_type = "text/event-stream";
      a.body = *body;
      return a;
    });
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// libcurl takes any return value other than the number of bytes offered as a failure and ends the
// transfer, so the full size is returned here and in drop.
size_t keep(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

size_t drop(char*, size_t size, size_t count, void* user) {
  *static_cast<std::size_t*>(user) += size * count;
  return size * count;
}

void me_client(benchmark::State& state) {
  // The token must be the one given to add_account. The client is made outside the loop, so only
  // the calls are timed.
  auto client = *tandel_api_client::Client::create(fixture().peer.url(), "tok");
  const auto window = tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3");
  for (auto _ : state) {
    auto me = client.me(window);
    if (!me) state.SkipWithError(me.error().display().c_str());
    benchmark::DoNotOptimize(me);
  }
}
// Wall time, because CPU time of this thread would leave out the wait for the server.
BENCHMARK(me_client)->UseRealTime();

void me_floor(benchmark::State& state) {
  CURL* curl = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, "authorization: Bearer tok");
  // Carries the same client name and version as me_client, so both sides send the same
  // identification.
  headers = curl_slist_append(headers, "x-ziv-tandel-client: ziv-tandel-window/1.11.3");
  const std::string url = fixture().peer.url() + "/v1/me";
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_TCP_NODELAY, 1L);
  for (auto _ : state) {
    // keep appends, so without this the body would grow with every round.
    body.clear();
    if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("curl failed");
    benchmark::DoNotOptimize(body);
  }
  // libcurl does not copy the header list, so it can be freed only after the last transfer.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
}
BENCHMARK(me_floor)->UseRealTime();

void stream_client(benchmark::State& state) {
  auto client = *tandel_api_client::Client::create(fixture().peer.url(), "tok");
  tandel_protocol::AgentMessagesRequest request;
  request.client = tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3");
  for (auto _ : state) {
    auto stream = client.agent_messages(request);
    if (!stream) {
      state.SkipWithError(stream.error().display().c_str());
      // Without a stream there is nothing to finish, so the loop ends here.
      break;
    }
    // finish is called on the moved stream and uses it up; each round asks for a new one.
    auto answer = std::move(*stream).finish();
    if (!answer) state.SkipWithError(answer.error().display().c_str());
    benchmark::DoNotOptimize(answer);
  }
  // Both stream benchmarks count the size of the stored stream per round, which makes their byte
  // rates comparable.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fixture().stream.size()));
}
BENCHMARK(stream_client)->UseRealTime()->Unit(benchmark::kMillisecond);

void stream_floor(benchmark::State& state) {
  CURL* curl = curl_easy_init();
  const std::string url = fixture().peer.url() + "/bulk";
  std::size_t got = 0;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, drop);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &got);
  for (auto _ : state) {
    got = 0;
    if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("curl failed");
  }
  curl_easy_cleanup(curl);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fixture().stream.size()));
}
BENCHMARK(stream_floor)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
