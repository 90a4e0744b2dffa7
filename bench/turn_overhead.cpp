// One turn of three model calls (two answers of text and a find_profiles
// call, then the last words) against the in-process stand-in server, on a chat
// whose earlier turn already sent the unchanged photo, beside its floor:
// posting the same three requests and reading the same three streams through
// the server client alone. The difference is the turn's own work: context
// builds, log writes, events and dispatch. Each chat is prepared untimed.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <set>

#include "tandel_api_client/client.hpp"
#include "tandel_core/agent/log.hpp"
#include "tandel_core/agent/model.hpp"
#include "tandel_core/agent/session.hpp"
#include "tandel_core/glossary.hpp"
#include "tandel_testing/fake_bridge.hpp"
#include "tandel_testing/server_peer.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace session = tandel_core::agent::session;
namespace model = tandel_core::agent::model;

// Plays a scripted chat through a session::Agent and times it by its events. stream_of() writes
// each answer as server-sent events; Bench queues them on its server and routes the agent's calls
// through Recording and the client. prepare() must succeed before turn(), since it makes the agent
// and queues that turn's three streams. turn_of_three_calls repeats the pair, while
// floor_three_streams runs it once to record the requests, then replays them without the agent.
// Connections reads the server's request list, so it has to gather before that list is cleared.
std::string sse(std::string_view type, std::string_view data) { return fmt::format("event: {}\ndata: {}\n\n", type, data); }

// The text goes into the JSON unescaped, so it must hold no quotes, backslashes or line breaks.
// The number n keeps message and tool ids apart between streams: n = 2 gives msg_2 and toolu_2.
std::string stream_of(int n, std::string_view text, bool tool) {
  std::string out = sse("message_start", fmt::format(R"({{"type":"message_start","message":{{"id":"msg_{}","type":"message","role":"assistant","model":"m-1","content":[],"stop_reason":null,"stop_sequence":null,"usage":{{"input_tokens":900,"output_tokens":1}}}}}})", n));
  out += sse("content_block_start", R"({"type":"content_block_start","index":0,"content_block":{"type":"text","text":""}})");
  out += sse("content_block_delta",
             fmt::format(R"({{"type":"content_block_delta","index":0,"delta":{{"type":"text_delta","text":"{}"}}}})", text));
  out += sse("content_block_stop", R"({"type":"content_block_stop","index":0})");
  if (tool) {
    out += sse("content_block_start",
               fmt::format(R"({{"type":"content_block_start","index":1,"content_block":{{"type":"tool_use","id":"toolu_{}","name":"find_profiles","input":{{}}}}}})", n));
    out += sse("content_block_delta",
               R"({"type":"content_block_delta","index":1,"delta":{"type":"input_json_delta","partial_json":"{\"query\":\"portrait\"}"}})");
    out += sse("content_block_stop", R"({"type":"content_block_stop","index":1})");
  }
  // The stop reason drives the turn: tool_use asks the client to run the tool and call again,
  // end_turn closes the answer. With true, true, false in turn_streams() a turn takes three calls,
  // which turn() checks.
  out += sse("message_delta", fmt::format(R"({{"type":"message_delta","delta":{{"stop_reason":"{}","stop_sequence":null}},"usage":{{"output_tokens":30}}}})",
                                          tool ? "tool_use" : "end_turn"));
  out += sse("message_stop", R"({"type":"message_stop"})");
  return out;
}

const std::vector<std::string>& turn_streams() {
  static const std::vector<std::string> s = {stream_of(1, "Looking at the profiles.", true),
                                             stream_of(2, "And the portrait ones.", true),
                                             stream_of(3, "Adobe Portrait suits it.", false)};
  return s;
}

// Forwards to the server's model service and keeps each request it sent.
class Recording final : public model::Model {
 public:
  explicit Recording(model::Model& inner) : inner_(inner) {}
  model::SendResult send(const tandel_protocol::AgentMessagesRequest& request, const model::Sink& sink,
                         const model::Cancel& cancel) override {
    // The request is copied before it is sent, so a failed send is kept as well. Off unless a
    // caller asks, as the copy would count in a timed turn.
    if (keep) requests.push_back(request);
    return inner_.send(request, sink, cancel);
  }
  model::ManualResult manual(std::string_view query, std::optional<std::string_view> language) override {
    return inner_.manual(query, language);
  }
  bool keep = false;
  std::vector<tandel_protocol::AgentMessagesRequest> requests;

 private:
  model::Model& inner_;
};

// Members are destroyed in reverse order, so the agent goes before the bridge, folder and recorder
// it was built with, and the recorder before the server model it holds by reference. Keep that
// order when adding members.
struct Bench {
  tandel_testing::server_peer::ServerPeer server;
  std::optional<tandel_api_client::Client> client;
  std::optional<model::ServerModel> server_model;
  std::optional<Recording> recording;
  tandel_testing::TempDir dir;
  tandel_testing::FakeBridge lr;
  std::optional<session::Agent> agent;

  Bench() {
    auto c = tandel_api_client::Client::create(server.url(), "tndl_token");
    if (!c) std::abort();
    client.emplace(std::move(*c));
    server_model.emplace(*client);
    recording.emplace(*server_model);
  }

  // A chat whose first turn sent the photo; the next turn's streams queued.
  bool prepare() {
    // Ends the last chat's agent, and the log moved into it, before a new chat is pinned in the
    // same folder.
    agent.reset();
    auto e = tandel_core::editor::Editor::pin_current(lr, dir.path(), std::make_unique<tandel_testing::FakeClock>());
    if (!e) return false;
    e->render_side = 256;
    // Needs the photo from the editor, so it comes before the editor is moved into the agent.
    auto l = tandel_core::agent::log::SessionLog::create(dir.path(), e->photo().photo_id);
    if (!l) return false;
    session::AgentConfig config;
    config.client = tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3");
    config.glossary = std::make_shared<tandel_core::glossary::Glossary>();
    agent.emplace(session::Agent::make(std::move(*e), *recording, std::move(*l), std::move(config)));
    server.set_streams({stream_of(0, "Hello.", false)});
    const auto first = agent->send_with("Hello", std::nullopt, [](session::AgentEvent) {}, model::Cancel());
    if (!std::holds_alternative<session::TurnEnd::Answered>(first.end.kind)) return false;
    server.set_streams(turn_streams());
    // Drops the first turn's request, so the server's list then holds only the calls of the turn
    // that follows.
    server.clear_requests();
    return true;
  }

  // Where the turn's time goes: inside the model calls, and in the tools.
  double in_calls = 0, in_tools = 0;

  // Adds to in_calls and in_tools without resetting them, so they sum over every turn() of this
  // Bench. The first turn in prepare() has a callback that counts nothing.
  bool turn(bool keep) {
    recording->keep = keep;
    using Clock = std::chrono::steady_clock;
    Clock::time_point mark = Clock::now();
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    const auto report = agent->send_with(
        "Which profile suits a portrait?", std::nullopt,
        [&](session::AgentEvent e) {
          const auto now = Clock::now();
          // One mark serves calls and tools alike, so a start must be followed by its own end
          // before the next start. A call started at 10 ms and finished at 14 ms adds 0.004 s to
          // in_calls.
          if (e.as<session::AgentEvent::CallStarted>() || e.as<session::AgentEvent::ToolStarted>()) mark = now;
          else if (e.as<session::AgentEvent::CallFinished>()) in_calls += seconds(now - mark);
          else if (e.as<session::AgentEvent::ToolDone>()) in_tools += seconds(now - mark);
        },
        model::Cancel());
    recording->keep = false;
    return std::holds_alternative<session::TurnEnd::Answered>(report.end.kind) && report.turn.calls == 3;
  }
};

// Model calls and the connections they came on (a reused connection keeps
// its port), counted untimed.
struct Connections {
  std::set<int> ports;
  std::size_t calls = 0;
  void gather(const tandel_testing::server_peer::ServerPeer& server) {
    for (const auto& r : server.requests()) {
      if (r.path != "/v1/agent/messages") continue;
      // A set, so a reused port counts once: 30 calls over one connection give 1 / 30, a new
      // connection for each call gives 1.
      ports.insert(r.remote_port);
      ++calls;
    }
  }
  void report(benchmark::State& state) const {
    state.counters["connections_per_call"] = calls == 0 ? 0.0 : static_cast<double>(ports.size()) / static_cast<double>(calls);
  }
};

void turn_of_three_calls(benchmark::State& state) {
  Bench b;
  Connections connections;
  for (auto _ : state) {
    state.PauseTiming();
    // Reads the last pass's calls before prepare() clears them; the gather after the loop picks up
    // the final pass. In the first pass the list is still empty.
    connections.gather(b.server);
    if (!b.prepare()) state.SkipWithError("the chat could not be prepared");
    state.ResumeTiming();
    if (!b.turn(false)) state.SkipWithError("the turn did not answer in three calls");
  }
  connections.gather(b.server);
  connections.report(state);
  // The sums in seconds over all passes become a mean per turn in ms: 0.6 s over 100 turns is 6
  // ms.
  const auto n = static_cast<double>(state.iterations());
  state.counters["model_calls_ms"] = b.in_calls * 1000 / n;
  state.counters["tools_ms"] = b.in_tools * 1000 / n;
}

// The floor: the same three requests posted and their streams read to the end.
void floor_three_streams(benchmark::State& state) {
  Bench b;
  // The order matters: turn() uses the agent that prepare() makes, and the count is read after the
  // recorded turn.
  if (!b.prepare() || !b.turn(true) || b.recording->requests.size() != 3) {
    state.SkipWithError("the requests could not be recorded");
    return;
  }
  const auto requests = b.recording->requests;
  b.server.clear_requests();
  Connections connections;
  for (auto _ : state) {
    state.PauseTiming();
    connections.gather(b.server);
    b.server.set_streams(turn_streams());
    b.server.clear_requests();
    state.ResumeTiming();
    for (const auto& request : requests) {
      auto stream = b.client->agent_messages(request, model::Cancel::never());
      if (!stream) {
        state.SkipWithError("the call failed");
        break;
      }
      for (;;) {
        auto next = stream->next_event(model::Cancel::never());
        if (!next) {
          state.SkipWithError("the stream broke");
          break;
        }
        // Anything but a StreamEvent ends the reading; finish() then consumes the stream for its
        // answer, so it has to be the last use.
        if (!std::holds_alternative<anthropic::stream::StreamEvent>(*next)) break;
      }
      auto answer = std::move(*stream).finish();
      benchmark::DoNotOptimize(answer);
    }
  }
  connections.gather(b.server);
  connections.report(state);
}

}  // namespace

// Measured in wall time, as waiting on the server spends no CPU time in this thread.
BENCHMARK(turn_of_three_calls)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(floor_three_streams)->Unit(benchmark::kMillisecond)->UseRealTime();
