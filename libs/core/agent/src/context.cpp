// Rebuilding the conversation from the session log. Nothing is kept between
// calls: the log is read as it is and fresh messages are returned.
#include "tandel_core/agent/context.hpp"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include <fmt/format.h>

namespace tandel_core::agent::context {

namespace {

using anthropic::types::ImageBlock;
using anthropic::types::ImageSource;
using anthropic::types::Role;
using anthropic::types::TextBlock;
using anthropic::types::ToolResultBlock;
using anthropic::types::ToolResultContent;
using anthropic::types::ToolUseBlock;

struct Logged {
  std::size_t index = 0;
  std::size_t epoch = 0;
  const std::vector<ContentBlock>* content = nullptr;
  Role role = Role::User;
  bool has_images = false;
  bool has_thinking = false;
};

bool is_thinking(const ContentBlock& block) {
  const std::string kind = block.kind();
  return kind == "thinking" || kind == "redacted_thinking";
}

bool is_tool_result(const ContentBlock& block) {
  if (block.as<ToolResultBlock>()) return true;
  return block.as<anthropic::types::RawBlock>() && block.kind() == "tool_result";
}

// The call a tool result answers; none when it names none.
std::optional<std::string> result_id(const ContentBlock& block) {
  if (const auto* result = block.as<ToolResultBlock>()) return result->tool_use_id;
  if (const auto* raw = block.as<anthropic::types::RawBlock>(); raw && raw->value.is_object()) {
    auto it = raw->value.find("tool_use_id");
    if (it != raw->value.end() && it->is_string()) return it->get<std::string>();
  }
  return std::nullopt;
}

bool has_image_ref(Blocks blocks) {
  for (const ContentBlock& block : blocks) {
    if (log::as_image_ref(block)) return true;
    if (const auto* result = block.as<ToolResultBlock>(); result && result->content)
      if (const auto* list = std::get_if<std::vector<ContentBlock>>(&result->content->kind); list && has_image_ref(*list))
        return true;
  }
  return false;
}

// Only the chat's own image files are ever looked up: a damaged log must not
// make the lookup read anything else.
bool is_chat_image(std::string_view file) { return log::chat_file_name(file); }

ContentBlock placeholder(std::string_view note) {
  std::string text = note.empty() ? std::string(placeholder_text) : fmt::format(fmt::runtime(placeholder_with_note), note);
  return ContentBlock(TextBlock{std::move(text), std::nullopt, {}});
}

std::vector<ContentBlock>& ensure_list(Message& message) {
  if (auto* text = std::get_if<std::string>(&message.content.kind)) {
    std::vector<ContentBlock> blocks;
    blocks.emplace_back(TextBlock{std::move(*text), std::nullopt, {}});
    message.content.kind = std::move(blocks);
  }
  return std::get<std::vector<ContentBlock>>(message.content.kind);
}

std::size_t block_count(const Message& message) {
  if (const auto* list = std::get_if<std::vector<ContentBlock>>(&message.content.kind)) return list->size();
  return 1;
}

Blocks blocks_of(const Message& message) {
  if (const auto* list = std::get_if<std::vector<ContentBlock>>(&message.content.kind)) return *list;
  return {};
}

void results_first(std::vector<ContentBlock>& blocks) {
  // Nearly always in order already; a stable partition would allocate anyway.
  if (!std::is_partitioned(blocks.begin(), blocks.end(), is_tool_result))
    std::stable_partition(blocks.begin(), blocks.end(), is_tool_result);
}

void mark_last_markable(Message& message) {
  if (std::holds_alternative<std::string>(message.content.kind)) ensure_list(message);
  auto& blocks = std::get<std::vector<ContentBlock>>(message.content.kind);
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
    if (it->set_cache_control(anthropic::types::CacheControl::ephemeral())) return;
}

std::size_t last_prune_end(Entries entries) {
  for (std::size_t i = entries.size(); i > 0; --i)
    if (std::holds_alternative<log::Entry::Prune>(entries[i - 1].kind)) return i;
  return 0;
}

}  // namespace

namespace {

ContentBlock resolve_with(const ContentBlock& block, bool keep_images, const ImageLookup& lookup,
                          EncodedImages* encoded) {
  if (auto ref = log::as_image_ref(block)) {
    if (keep_images && lookup && is_chat_image(ref->file)) {
      if (encoded) {
        if (const std::string* text = encoded->text(ref->file, lookup))
          return ImageBlock{ImageSource{ImageSource::Base64{"image/jpeg", *text}}, std::nullopt, {}};
      } else if (auto bytes = lookup(ref->file)) {
        return ContentBlock::image_base64("image/jpeg", *bytes);
      }
    }
    return placeholder(ref->note);
  }
  if (const auto* result = block.as<ToolResultBlock>(); result && result->content) {
    if (const auto* list = std::get_if<std::vector<ContentBlock>>(&result->content->kind)) {
      ToolResultBlock copy{result->tool_use_id, std::nullopt, result->is_error, result->cache_control, result->extra};
      std::vector<ContentBlock> resolved;
      resolved.reserve(list->size());
      for (const ContentBlock& inner : *list) resolved.push_back(resolve_with(inner, keep_images, lookup, encoded));
      copy.content = ToolResultContent{std::move(resolved)};
      return ContentBlock(std::move(copy));
    }
  }
  return block;
}

}  // namespace

ContentBlock resolve(const ContentBlock& block, bool keep_images, const ImageLookup& lookup) {
  return resolve_with(block, keep_images, lookup, nullptr);
}

const std::string* EncodedImages::text(std::string_view name, const ImageLookup& lookup) {
  if (auto it = held_.find(name); it != held_.end()) {
    it->second.used = true;
    return &it->second.text;
  }
  auto bytes = lookup(name);
  if (!bytes) return nullptr;
  auto& held = held_[std::string(name)];
  held.text = anthropic::types::base64(*bytes);
  held.used = true;
  return &held.text;
}

std::uint64_t block_image_tokens(Blocks blocks) {
  std::uint64_t total = 0;
  for (const ContentBlock& block : blocks) {
    if (auto ref = log::as_image_ref(block)) {
      total += ((std::uint64_t{ref->width} + tile - 1) / tile) * ((std::uint64_t{ref->height} + tile - 1) / tile);
    } else if (const auto* result = block.as<ToolResultBlock>(); result && result->content) {
      if (const auto* list = std::get_if<std::vector<ContentBlock>>(&result->content->kind))
        total += block_image_tokens(*list);
    }
  }
  return total;
}

std::uint64_t kept_image_tokens(Entries entries) {
  std::uint64_t total = 0;
  for (const log::Entry& entry : entries.subspan(last_prune_end(entries)))
    if (const auto* message = std::get_if<log::Entry::Message>(&entry.kind)) total += block_image_tokens(message->content);
  return total;
}

bool kept_at_next_turn(Entries entries, std::string_view file) {
  for (const log::Entry& entry : entries.subspan(last_prune_end(entries)))
    if (const auto* message = std::get_if<log::Entry::Message>(&entry.kind))
      for (const std::string& name : log::image_files(message->content))
        if (name == file) return true;
  return false;
}

std::vector<std::string> tool_use_ids(Blocks blocks) {
  std::vector<std::string> ids;
  for (const ContentBlock& block : blocks) {
    if (const auto* tool = block.as<ToolUseBlock>()) {
      ids.push_back(tool->id);
    } else if (const auto* raw = block.as<anthropic::types::RawBlock>(); raw && raw->value.is_object()) {
      auto type = raw->value.find("type");
      auto id = raw->value.find("id");
      if (type != raw->value.end() && type->is_string() && type->get_ref<const std::string&>() == "tool_use" &&
          id != raw->value.end() && id->is_string())
        ids.push_back(id->get<std::string>());
    }
  }
  return ids;
}

void repair_tool_pairs(std::vector<Message>& messages) {
  std::size_t i = 0;
  while (i < messages.size()) {
    Message& message = messages[i];
    if (message.role == Role::User) {
      std::vector<std::string> known;
      if (i > 0 && messages[i - 1].role == Role::Assistant) known = tool_use_ids(blocks_of(messages[i - 1]));
      if (auto* blocks = std::get_if<std::vector<ContentBlock>>(&message.content.kind)) {
        std::unordered_set<std::string> seen;
        std::erase_if(*blocks, [&](const ContentBlock& block) {
          if (!is_tool_result(block)) return false;
          auto id = result_id(block);
          if (!id || std::find(known.begin(), known.end(), *id) == known.end()) return true;
          return !seen.insert(*id).second;
        });
        results_first(*blocks);
      }
      if (block_count(message) == 0) {
        messages.erase(messages.begin() + static_cast<std::ptrdiff_t>(i));
        // Two messages of one role would now meet: they become one, and that
        // one is looked at again since it may now hold tool calls.
        if (i > 0 && i < messages.size() && messages[i - 1].role == messages[i].role) {
          auto& into = ensure_list(messages[i - 1]);
          auto& from = ensure_list(messages[i]);
          std::move(from.begin(), from.end(), std::back_inserter(into));
          messages.erase(messages.begin() + static_cast<std::ptrdiff_t>(i));
          --i;
        }
        continue;
      }
    } else if (message.role == Role::Assistant) {
      const std::vector<std::string> ids = tool_use_ids(blocks_of(message));
      if (!ids.empty()) {
        const bool next_is_user = i + 1 < messages.size() && messages[i + 1].role == Role::User;
        std::unordered_set<std::string> answered;
        if (next_is_user)
          for (const ContentBlock& block : blocks_of(messages[i + 1]))
            if (is_tool_result(block))
              if (auto id = result_id(block)) answered.insert(*id);
        std::vector<ContentBlock> made;
        for (const std::string& id : ids) {
          if (answered.contains(id)) continue;
          made.emplace_back(ToolResultBlock{id, ToolResultContent{std::string(not_run_text)}, true, std::nullopt, {}});
        }
        if (!made.empty()) {
          if (!next_is_user) {
            messages.insert(messages.begin() + static_cast<std::ptrdiff_t>(i + 1),
                            Message{Role::User, anthropic::types::MessageContent{std::move(made)}});
          } else {
            auto& next = ensure_list(messages[i + 1]);
            next.insert(next.begin(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
            results_first(next);
          }
        }
      }
    }
    ++i;
  }
}

std::vector<Message> build(Entries entries, const ImageLookup& lookup, EncodedImages* encoded) {
  if (encoded)
    for (auto& [name, held] : encoded->held_) held.used = false;
  // 1. Epochs and the message entries.
  std::vector<Logged> logged;
  std::size_t prunes = 0;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const auto& kind = entries[index].kind;
    if (std::holds_alternative<log::Entry::Prune>(kind)) {
      ++prunes;
    } else if (const auto* message = std::get_if<log::Entry::Message>(&kind)) {
      Logged l;
      l.index = index;
      l.epoch = prunes;
      l.content = &message->content;
      l.role = message->role;
      // Only the user's messages ever show images (see below).
      l.has_images = message->role == Role::User && has_image_ref(message->content);
      l.has_thinking = std::any_of(message->content.begin(), message->content.end(), is_thinking);
      logged.push_back(l);
    }
  }
  const std::size_t last = prunes;

  // 2. Which thinking blocks are sent again. A stored thinking block may only
  // go back in the conversation it was made in: the view of its epoch and the
  // current view must read the same up to it. Views differ only where a
  // message with images lies in an epoch one view shows and the other does
  // not; what the thinking blocks themselves do never splits views that read
  // the same. So a message of an earlier epoch keeps its thinking exactly when
  // no message before it in its own epoch had images.
  std::vector<bool> keeps_thinking(logged.size(), false);
  {
    std::size_t epoch = 0;
    bool images_in_epoch = false;
    for (std::size_t j = 0; j < logged.size(); ++j) {
      if (logged[j].epoch != epoch) {
        epoch = logged[j].epoch;
        images_in_epoch = false;
      }
      keeps_thinking[j] = logged[j].has_thinking && (logged[j].epoch == last || !images_in_epoch);
      images_in_epoch = images_in_epoch || logged[j].has_images;
    }
  }

  // 3-5. Blocks resolved, empty messages skipped, same roles merged.
  std::vector<Message> out;
  out.reserve(logged.size());
  for (std::size_t j = 0; j < logged.size(); ++j) {
    const Logged& l = logged[j];
    // Images go back only in the user's own messages: an image reference in
    // an assistant message came from the server's stream, not from us.
    const bool keep_images = l.epoch == last && l.role == Role::User;
    std::vector<ContentBlock> blocks;
    blocks.reserve(l.content->size());
    for (const ContentBlock& block : *l.content) {
      if (is_thinking(block) && !keeps_thinking[j]) continue;
      blocks.push_back(resolve_with(block, keep_images, lookup, encoded));
    }
    if (blocks.empty()) continue;
    if (!out.empty() && out.back().role == l.role) {
      auto& into = std::get<std::vector<ContentBlock>>(out.back().content.kind);
      std::move(blocks.begin(), blocks.end(), std::back_inserter(into));
    } else {
      out.push_back(Message{l.role, anthropic::types::MessageContent{std::move(blocks)}});
    }
  }

  if (encoded) std::erase_if(encoded->held_, [](const auto& held) { return !held.second.used; });

  // 6. Calls and results paired.
  repair_tool_pairs(out);

  // 7. Cache breakpoints: the end of the conversation, and the user message
  // before the latest answer.
  if (!out.empty()) {
    mark_last_markable(out.back());
    for (std::size_t k = out.size(); k > 0; --k) {
      if (out[k - 1].role != Role::Assistant) continue;
      if (k - 1 > 0 && out[k - 2].role == Role::User && block_count(out[k - 2]) > 0) mark_last_markable(out[k - 2]);
      break;
    }
  }
  return out;
}

}  // namespace tandel_core::agent::context
