// The agent thread over the live bridge once Lightroom's plug-in has ended, as
// the photographer meets it: a message, an undo, a render and an opening each
// answer after one handshake wait with the failure that says so, and a
// plug-in that starts again is found by the next command.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state/wording.hpp"
#include "parvel_ui/worker.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_core/glossary.hpp"
#include "tandel_testing/plugin_peer.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

using namespace std::chrono_literals;
namespace w = parvel_ui::worker;
namespace peer = tandel_testing::plugin_peer;
using Update = w::Update;
using GoneKind = tandel_core::failure::FailureKind;
using SteadyClock = std::chrono::steady_clock;

// One handshake waits this long for a plug-in that is not there.
constexpr auto gone_wait = 1000ms;

struct GoneLoop {
  tandel_testing::TempDir home, data;
  std::optional<peer::Peer> plugin;
  std::optional<tandel_core::bridge::Shared> bridge;
  std::optional<w::Run> run;
  w::UpdateReceiver updates;

  GoneLoop() {
    start_plugin();
    tandel_core::bridge::Timings timings;
    timings.handshake = gone_wait;
    timings.connect = gone_wait;
    timings.hello = gone_wait;
    auto live = tandel_core::bridge::LiveBridge::create(plugin->port_file(), timings);
    if (!live) throw std::runtime_error("no bridge to the stand-in plug-in");
    bridge.emplace(std::move(*live));
    w::WorkerConfig config;
    config.data_dir = data.path();
    config.agent.glossary = std::make_shared<tandel_core::glossary::Glossary>();
    auto [sender, receiver] = w::Channel<Update>::make();
    updates = std::move(receiver);
    run.emplace(std::move(config), *bridge, nullptr, w::Out(std::move(sender), nullptr), anthropic::Cancel{});
  }

  void start_plugin() {
    peer::Options options;
    options.home = home.path();
    plugin.emplace(options);
    plugin->add_photo(peer::sample_photo(1));
    plugin->select(1);
  }

  // The plug-in ends; its port file stays (ports nothing listens on) or goes.
  void end_plugin(bool port_file_stays) {
    const auto port_file = plugin->port_file();
    plugin.reset();
    if (!port_file_stays) std::filesystem::remove(port_file);
  }

  // An edit of the agent's, for the undo to take back; the step its strength scales.
  std::uint32_t brighten() {
    auto editor = tandel_core::editor::Editor::pin_current(*bridge, data.path());
    if (!editor) throw std::runtime_error("the photo could not be opened: " + editor.error().display());
    tandel_core::edit::EditRequest request;
    request.adjustments = {{"Exposure", 0.5}};
    if (!editor->apply(request, "Brighter")) throw std::runtime_error("the edit");
    auto state = editor->strength_state();
    if (!state) throw std::runtime_error("the edit has no strength");
    return state->id;
  }

  // Carries out the command; the update that answers it and how long it took.
  std::pair<Update, SteadyClock::duration> handle(w::Command command) {
    const auto start = SteadyClock::now();
    run->handle(command);
    const auto took = SteadyClock::now() - start;
    std::optional<Update> answer;
    while (auto u = updates.try_recv()) {
      const bool answers = u->as<Update::Opened>() || u->as<Update::OpenFailed>() || u->as<Update::TurnDone>() ||
                           u->as<Update::Undone>() || u->as<Update::UndoFailed>() || u->as<Update::Rendered>() ||
                           u->as<Update::RenderFailed>() || u->as<Update::StrengthDone>() ||
                           u->as<Update::StrengthFailed>();
      if (answers && !answer) answer = std::move(*u);
    }
    if (!answer) throw std::runtime_error("the command was not answered");
    return {std::move(*answer), took};
  }
};

// A command the photographer gives, and what to call it.
struct GoneCase {
  std::string_view name;
  w::Command command;
};

std::optional<tandel_core::failure::Failure> gone_failure_of(const Update& u) {
  if (const auto* t = u.as<Update::TurnDone>()) {
    if (const auto* f = std::get_if<tandel_core::agent::session::TurnEnd::Failed>(&t->end.kind)) return f->failure;
  }
  if (const auto* f = u.as<Update::UndoFailed>()) return f->failure;
  if (const auto* f = u.as<Update::RenderFailed>()) return f->failure;
  if (const auto* f = u.as<Update::OpenFailed>()) return f->failure;
  if (const auto* f = u.as<Update::StrengthFailed>()) return f->failure;
  return std::nullopt;
}

TEST(WorkerGone, EachCommandWaitsOneHandshakeAndTheNextFindsThePlugInAgain) {
  parvel_ui::l10n::testing::reset();
  GoneLoop loop;
  loop.brighten();
  const GoneCase commands[] = {
      {"a message", w::Command{w::Command::Send{"Brighter please", std::nullopt}}},
      {"an undo", w::Command{w::Command::Undo{false, false}}},
      {"a render", w::Command{w::Command::RenderNow{}}},
      {"an opening", w::Command{w::Command::Open{std::nullopt, false}}},
  };
  for (const bool port_file_stays : {true, false}) {
    SCOPED_TRACE(port_file_stays ? "the port file stays" : "the port file went with the plug-in");
    ASSERT_TRUE(loop.handle(w::Command{w::Command::Open{std::nullopt, false}}).first.as<Update::Opened>());
    loop.end_plugin(port_file_stays);
    for (const auto& c : commands) {
      // Without the port file, a message and an opening are enough.
      if (!port_file_stays && (c.command.as<w::Command::Undo>() || c.command.as<w::Command::RenderNow>())) continue;
      SCOPED_TRACE(c.name);
      const auto [last, took] = loop.handle(c.command);
      const auto failure = gone_failure_of(last);
      ASSERT_TRUE(failure) << "update " << last.kind.index();
      EXPECT_EQ(failure->kind, port_file_stays ? GoneKind::NotAnswering : GoneKind::NoBridge) << failure->detail;
      if (!port_file_stays)
        EXPECT_EQ(parvel_ui::state::plain_error(*failure),
                  "Lightroom Classic is not running, or the Parvel plug-in is not enabled.");
      EXPECT_GE(took, gone_wait);
      // A second handshake would wait as long again.
      EXPECT_LT(took, gone_wait * 18 / 10) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                                             << " ms";
    }
    // The plug-in starts again, on other ports: the next opening finds it.
    loop.start_plugin();
  }
  const auto [opened, took] = loop.handle(w::Command{w::Command::Open{std::nullopt, false}});
  ASSERT_TRUE(opened.as<Update::Opened>()) << "update " << opened.kind.index();
  EXPECT_LT(took, gone_wait);
  const auto [done, _] = loop.handle(w::Command{w::Command::Send{"Brighter please", std::nullopt}});
  const auto failure = gone_failure_of(done);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, GoneKind::Unreachable) << "the photo was read; only the server is missing: " << failure->detail;
}

// A command given while the poll's handshake waits for the plug-in that is
// gone answers when that handshake gives up, with what it found: it does not
// wait out a handshake of its own after it.
TEST(WorkerGone, ACommandGivenWhileThePollWaitsForThePlugInAnswersWithWhatItFound) {
  parvel_ui::l10n::testing::reset();
  GoneLoop loop;
  const std::uint32_t strength_step = loop.brighten();
  ASSERT_TRUE(loop.handle(w::Command{w::Command::Open{std::nullopt, false}}).first.as<Update::Opened>());

  const GoneCase commands[] = {
      {"a message", w::Command{w::Command::Send{"Brighter please", std::nullopt}}},
      {"an undo", w::Command{w::Command::Undo{false, false}}},
      {"a revert", w::Command{w::Command::Undo{true, false}}},
      {"a render", w::Command{w::Command::RenderNow{}}},
      {"a strength", w::Command{w::Command::SetStrength{0.5, strength_step}}},
      {"an opening", w::Command{w::Command::Open{std::nullopt, false}}},
  };
  for (const bool port_file_stays : {true, false}) {
    SCOPED_TRACE(port_file_stays ? "the port file stays" : "the port file went with the plug-in");
    loop.end_plugin(port_file_stays);
    for (const auto& c : commands) {
      SCOPED_TRACE(c.name);
      // The poll's read, as it takes the bridge: only when it is free.
      std::promise<void> holding;
      auto held = holding.get_future();
      std::optional<tandel_core::bridge::BridgeError> found;
      std::thread poll([&] {
        auto read = loop.bridge->try_with([&](tandel_core::bridge::LiveBridge& live) {
          holding.set_value();
          return live.current_photo();
        });
        if (!read) holding.set_value();  // the bridge was busy: no handshake to wait behind
        else if (!*read) found = read->error();
      });
      held.wait();
      const auto [last, took] = loop.handle(c.command);
      poll.join();
      ASSERT_TRUE(found) << "the poll's handshake";
      const auto failure = gone_failure_of(last);
      ASSERT_TRUE(failure) << "update " << last.kind.index();
      EXPECT_EQ(failure->kind, port_file_stays ? GoneKind::NotAnswering : GoneKind::NoBridge) << failure->detail;
      EXPECT_NE(failure->detail.find(found->message), std::string::npos) << failure->detail;
      // The rest of the poll's handshake, not one of its own after it.
      EXPECT_LT(took, gone_wait * 3 / 2) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                                          << " ms";
    }
    loop.start_plugin();
    ASSERT_TRUE(loop.handle(w::Command{w::Command::Open{std::nullopt, false}}).first.as<Update::Opened>());
  }
}

}  // namespace
