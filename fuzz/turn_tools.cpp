// A model answer of arbitrary tool calls run over the fake Lightroom with the
// real editor: names and inputs come from the bytes (a known tool name or any
// text; JSON when it reads as JSON, else a string), and so do a Stop before
// the calls and the help lookups. Never a crash, and exactly one tool_result
// per tool_use, in the calls' order.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tandel_base/json.hpp"
#include "tandel_core/agent/log.hpp"
#include "tandel_core/agent/session.hpp"
#include "tandel_core/agent/tools.hpp"
#include "tandel_core/glossary.hpp"
#include "tandel_testing/fake_bridge.hpp"
#include "tandel_testing/scripted_model.hpp"

namespace {

namespace fs = std::filesystem;
namespace session = tandel_core::agent::session;
using anthropic::types::ContentBlock;

struct World {
  fs::path dir;
  tandel_testing::FakeBridge lr;
  tandel_testing::ScriptedModel model;
  std::optional<session::Agent> agent;
  int runs = 0;

  World() {
    dir = fs::temp_directory_path() / ("fuzz-turn-tools-" + std::to_string(::getpid()));
    fresh();
  }
  ~World() {
    agent.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // A new chat now and then, so the log and the journal stay small.
  void fresh() {
    agent.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    lr = tandel_testing::FakeBridge();
    auto e = tandel_core::editor::Editor::pin_current(lr, dir, std::make_unique<tandel_testing::FakeClock>());
    if (!e) std::abort();
    e->render_side = 64;
    auto l = tandel_core::agent::log::SessionLog::create(dir, e->photo().photo_id);
    if (!l) std::abort();
    session::AgentConfig config;
    config.glossary = std::make_shared<tandel_core::glossary::Glossary>();
    agent.emplace(session::Agent::make(std::move(*e), model, std::move(*l), std::move(config)));
    agent->clock = std::make_shared<tandel_testing::FakeClock>();
  }
};

tandel_base::json::Value input_of(const std::string& text) {
  auto parsed = tandel_base::json::parse(text);
  if (parsed) return std::move(*parsed);
  return tandel_base::json::Value(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  if (++world.runs % 200 == 0) world.fresh();
  world.lr.calls.clear();
  FuzzedDataProvider bytes(data, size);

  anthropic::types::MessageResponse answer;
  answer.stop_reason = anthropic::types::StopReason::ToolUse;
  session::Agent::Lookups lookups;
  std::vector<std::string> ids;
  const auto blocks = bytes.ConsumeIntegralInRange<int>(0, 6);
  for (int i = 0; i < blocks; ++i) {
    if (bytes.ConsumeBool()) {
      answer.content.push_back(ContentBlock{anthropic::types::TextBlock{bytes.ConsumeRandomLengthString(32), std::nullopt, {}}});
      continue;
    }
    std::string name;
    const auto pick = bytes.ConsumeIntegralInRange<std::size_t>(0, std::size(tandel_core::agent::tools::tool_names));
    if (pick < std::size(tandel_core::agent::tools::tool_names)) name = tandel_core::agent::tools::tool_names[pick];
    else name = bytes.ConsumeRandomLengthString(24);
    // Ids may repeat: the results still follow the calls one to one.
    std::string id = "toolu_" + std::to_string(bytes.ConsumeIntegralInRange<int>(0, 4));
    auto input = input_of(bytes.ConsumeRandomLengthString(256));
    if (name == "lightroom_manual" && bytes.ConsumeBool()) {
      if (bytes.ConsumeBool()) lookups.emplace(id, std::unexpected(std::string("the help is offline")));
      else lookups.emplace(id, tandel_protocol::ManualSearchResponse{"2026-01-01", {}});
    }
    ids.push_back(id);
    answer.content.push_back(
        ContentBlock{anthropic::types::ToolUseBlock{std::move(id), std::move(name), std::move(input), std::nullopt, {}}});
  }
  session::Agent::Cancel cancel;
  if (bytes.ConsumeIntegralInRange<int>(0, 7) == 0) cancel.cancel();

  session::Turn turn;
  std::size_t done = 0;
  auto [results, steps] = world.agent->run_tools(
      answer, [&](session::AgentEvent e) { done += e.as<session::AgentEvent::ToolDone>() != nullptr; }, cancel, turn,
      lookups);
  if (results.size() != ids.size()) std::abort();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto* r = results[i].as<anthropic::types::ToolResultBlock>();
    if (!r || r->tool_use_id != ids[i] || !r->content) std::abort();
    if (r->is_error == false) std::abort();  // never false: absent when the call ran
  }
  if (steps.size() > ids.size() || done > steps.size()) std::abort();
  return 0;
}
