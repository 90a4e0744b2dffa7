// Any bytes as a chat's log.jsonl, opened and rebuilt into the conversation.
// Never a crash; the image lookup only ever sees the chat's own image files;
// the conversation alternates roles, and every tool call and result is paired.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tandel_core/agent/context.hpp"

namespace fs = std::filesystem;
using namespace tandel_core::agent;
using anthropic::types::ContentBlock;
using anthropic::types::Role;

namespace {

// Gathers the ids that one message's tool results answer. A result can sit in a typed
// ToolResultBlock or in a RawBlock of kind "tool_result", and both must count, or the pairing
// checks would take an answered call for an unanswered one. The set drops repeats, so only
// presence is compared.
std::set<std::string> result_ids(const std::vector<ContentBlock>& blocks) {
  std::set<std::string> ids;
  for (const auto& b : blocks) {
    if (const auto* r = b.as<anthropic::types::ToolResultBlock>()) ids.insert(r->tool_use_id);
    if (const auto* raw = b.as<anthropic::types::RawBlock>(); raw && b.kind() == "tool_result" && raw->value.is_object())
      if (auto it = raw->value.find("tool_use_id"); it != raw->value.end() && it->is_string()) ids.insert(it->get<std::string>());
  }
  return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Made once per process and reused by each input; the process id in the name keeps parallel fuzz
  // processes from overwriting each other's log.
  static const fs::path folder = [] {
    auto p = fs::temp_directory_path() / ("fuzz-chat-context-" + std::to_string(::getpid()));
    fs::create_directories(p / "images");
    std::ofstream(p / "images" / "0001.jpg", std::ios::binary) << "\xFF\xD8\xFF\xD9";
    return p;
  }();
  {
    // The inner scope closes the stream, so the bytes are flushed before open reads the file;
    // trunc drops the previous input.
    std::ofstream out(folder / "log.jsonl", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto log = log::SessionLog::open(folder);
  if (!log) return 0;
  const auto& entries = log->entries();
  const auto messages = context::build(entries, [&](std::string_view name) {
    // The name is checked before the log is asked to read the image.
    if (!log::chat_file(folder, name)) std::abort();
    return log->image(name);
  });
  (void)context::kept_image_tokens(entries);
  (void)context::kept_at_next_turn(entries, "images/0001.jpg");

  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (i > 0 && messages[i].role == messages[i - 1].role) std::abort();
    // std::get throws if the content is held in another form, and the uncaught exception ends the
    // run.
    const auto& blocks = std::get<std::vector<ContentBlock>>(messages[i].content.kind);
    if (blocks.empty()) std::abort();
    const auto ids = context::tool_use_ids(blocks);
    if (messages[i].role == Role::Assistant && !ids.empty()) {
      // Calls in the last message have nowhere to be answered: with 3 messages, calls at index 2
      // abort.
      if (i + 1 >= messages.size()) std::abort();
      const auto answered = result_ids(std::get<std::vector<ContentBlock>>(messages[i + 1].content.kind));
      for (const auto& id : ids)
        if (!answered.contains(id)) std::abort();
    }
    if (messages[i].role == Role::User) {
      const auto answered = result_ids(blocks);
      if (!answered.empty()) {
        if (i == 0) std::abort();
        // The reverse check: each result needs its call in the message directly before, so the
        // test for index 0 must come first.
        const auto calls = context::tool_use_ids(std::get<std::vector<ContentBlock>>(messages[i - 1].content.kind));
        for (const auto& id : answered)
          if (std::find(calls.begin(), calls.end(), id) == calls.end()) std::abort();
      }
    }
    (void)messages[i].to_json();
  }
  return 0;
}
