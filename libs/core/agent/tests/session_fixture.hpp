// A chat session over the real editor and the in-process fake Lightroom, a new
// session log in a temporary folder, a scripted model and a clock the test
// moves; every event the session sends is kept in order.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tandel_core/agent/log.hpp"
#include "tandel_core/agent/session.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_core/glossary.hpp"
#include "tandel_testing/fake_bridge.hpp"
#include "tandel_testing/scripted_model.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace session_tests {

namespace session = tandel_core::agent::session;
namespace log = tandel_core::agent::log;
namespace lines = tandel_core::agent::lines;
using session::AgentEvent;
using Value = tandel_base::json::Value;
using Block = anthropic::types::ContentBlock;

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override { open(); }

  void open(session::AgentConfig config = {}) {
    auto e = tandel_core::editor::Editor::pin_current(lr, dir.path(), std::make_unique<tandel_testing::FakeClock>());
    ASSERT_TRUE(e) << e.error().display();
    e->render_side = 96;  // small renders keep the tests quick
    auto l = log::SessionLog::create(dir.path(), e->photo().photo_id);
    ASSERT_TRUE(l) << l.error().display();
    if (!config.glossary) config.glossary = std::make_shared<tandel_core::glossary::Glossary>();
    agent.emplace(session::Agent::make(std::move(*e), model, std::move(*l), std::move(config)));
    agent->clock = clock;
    lr.calls.clear();
  }

  session::Sink sink() {
    return [this](AgentEvent e) { events.push_back(std::move(e)); };
  }

  // The photographer's message; true when it was written.
  bool say(std::string_view text, std::optional<session::Points> points = std::nullopt) {
    auto r = agent->message(text, points, sink(), turn);
    if (!r) last_failure = r.error();
    return r.has_value();
  }

  template <class E>
  std::vector<E> events_of() const {
    std::vector<E> out;
    for (const auto& e : events)
      if (const auto* k = e.as<E>()) out.push_back(*k);
    return out;
  }

  template <class P>
  std::size_t progress_count() const {
    std::size_t n = 0;
    for (const auto& p : events_of<AgentEvent::Progress>()) n += std::holds_alternative<P>(p.progress.kind);
    return n;
  }

  template <class K>
  std::vector<K> entries_of() const {
    std::vector<K> out;
    for (const auto& e : agent->log.entries())
      if (const auto* k = std::get_if<K>(&e.kind)) out.push_back(*k);
    return out;
  }

  const log::Entry::Message& last_message() const {
    const log::Entry::Message* m = nullptr;
    for (const auto& e : agent->log.entries())
      if (const auto* k = std::get_if<log::Entry::Message>(&e.kind)) m = k;
    EXPECT_NE(m, nullptr);
    return *m;
  }

  // The text block that ends the last message.
  std::string last_text() const {
    const auto& content = last_message().content;
    const auto* t = content.empty() ? nullptr : content.back().as<anthropic::types::TextBlock>();
    return t ? t->text : std::string();
  }

  // The image files the last message carries.
  std::vector<std::string> last_images() const { return log::image_files(last_message().content); }

  tandel_testing::TempDir dir;
  tandel_testing::FakeBridge lr;
  tandel_testing::ScriptedModel model;
  std::shared_ptr<tandel_testing::FakeClock> clock = std::make_shared<tandel_testing::FakeClock>();
  std::optional<session::Agent> agent;
  std::vector<AgentEvent> events;
  session::Turn turn;
  std::optional<tandel_core::failure::Failure> last_failure;
};

inline bool contains(std::string_view text, std::string_view fragment) { return text.find(fragment) != std::string_view::npos; }

}  // namespace session_tests
