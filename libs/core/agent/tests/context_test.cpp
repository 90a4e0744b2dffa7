// The conversation rebuilt from logs the session log store wrote: images or
// placeholders by epoch, which thinking blocks go back, tool calls and results
// paired, the two cache breakpoints; image token counts; and the guarantee
// that the image lookup only ever sees the chat's own image files.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include <fmt/format.h>

#include "tandel_core/agent/context.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_core::agent::context {
namespace {

using anthropic::types::Role;
using anthropic::types::TextBlock;
using anthropic::types::ThinkingBlock;
using anthropic::types::ToolResultBlock;
using anthropic::types::ToolResultContent;
using anthropic::types::ToolUseBlock;
using log::Entry;
using log::SessionLog;

// Read from the source tree, whose path is compiled in, so the test needs that tree to be present
// where it runs.
const std::filesystem::path golden = std::filesystem::path(TANDEL_SOURCE_DIR) / "libs/core/agent/tests/golden";

ContentBlock text(std::string t) { return TextBlock{std::move(t), std::nullopt, {}}; }
// The signature is the same for all blocks, so tests tell thinking blocks apart by their text.
ContentBlock thinking(std::string t) { return ThinkingBlock{std::move(t), "sig", {}}; }
ContentBlock call(std::string id, std::string name = "measure") {
  return ToolUseBlock{std::move(id), std::move(name), tandel_base::json::Value::object(), std::nullopt, {}};
}
// A result's content is either plain text, as here, or a list of blocks, as in result_with. Images
// can only sit in the second form, so code that counts or replaces images has to look inside it.
ContentBlock result(std::string id, std::string answer) {
  return ToolResultBlock{std::move(id), ToolResultContent{std::move(answer)}, std::nullopt, std::nullopt, {}};
}
ContentBlock result_with(std::string id, std::vector<ContentBlock> blocks) {
  return ToolResultBlock{std::move(id), ToolResultContent{std::move(blocks)}, std::nullopt, std::nullopt, {}};
}

// A chat written through the store, read back as a reopened chat would be.
class Chat {
 public:
  // Setup failures throw because gtest's ASSERT macros return from the function and cannot be used
  // in a constructor. The log must be started before the tests append to it or ask for its folder.
  Chat() {
    auto made = SessionLog::create(tmp_.path(), 7);
    if (!made) throw std::runtime_error(made.error().display());
    log_.emplace(std::move(*made));
    photo::PhotoInfo photo;
    photo.photo_id = 7;
    photo.uuid = "U";
    log_->start("m-1", std::nullopt, photo);
  }
  ContentBlock image(std::uint32_t w, std::uint32_t h, std::string note) {
    // The image's number becomes its third byte, so no two images of a chat have the same content
    // and a mixed-up image shows in the golden text. The cast would wrap after 255 images, far
    // more than a case here uses.
    const auto n = static_cast<std::uint8_t>(log_->next_image());
    return log_->add_image({0xFF, 0xD8, n}, w, h, note);
  }
  Chat& user(std::vector<ContentBlock> blocks) { return message(Role::User, std::move(blocks)); }
  Chat& assistant(std::vector<ContentBlock> blocks) { return message(Role::Assistant, std::move(blocks)); }
  // Pruning just appends an entry; earlier messages stay in the log as written. Which images turn
  // into placeholders is worked out from the entry's position when the conversation is built.
  Chat& prune() {
    log_->append(Entry{Entry::Prune{"cache_expired", 0}});
    return *this;
  }
  Chat& note(std::string t) {
    log_->append(Entry{Entry::Note{std::move(t)}});
    return *this;
  }
  // The chat as it reads from disk.
  SessionLog reopened() const {
    // Goes through the folder on disk, not the log in memory, so anything lost or altered in
    // writing or parsing shows up in the built conversation.
    auto again = SessionLog::open(*log_->folder());
    if (!again) throw std::runtime_error(again.error().display());
    return std::move(*again);
  }
  std::vector<Message> build() const {
    const SessionLog again = reopened();
    // The lookup captures the reopened log by reference, which works because build calls it before
    // returning and the messages do not need the log afterwards.
    return context::build(again.entries(), [&](std::string_view name) { return again.image(name); });
  }

 private:
  Chat& message(Role role, std::vector<ContentBlock> blocks) {
    Entry::Message m;
    m.role = role;
    m.content = std::move(blocks);
    log_->append(Entry{std::move(m)});
    return *this;
  }
  // Declared before log_ because members are destroyed in reverse order: the log goes first, and
  // the folder it writes to is removed after it.
  tandel_testing::TempDir tmp_;
  std::optional<SessionLog> log_;
};

std::string lines_of(const std::vector<Message>& messages) {
  std::string out;
  for (const Message& m : messages) out += m.to_json() + "\n";
  return out;
}

// Each case's conversation, one message a line, after a "# name" line.
TEST(ContextGolden, ConversationsFromWrittenLogs) {
  std::string out;
  // lines_of ends each message with a newline, so the format adds none after it. The order of the
  // add calls is the order of the cases in the golden file.
  auto add = [&](std::string_view name, const Chat& chat) { out += fmt::format("# {}\n{}", name, lines_of(chat.build())); };
  {
    Chat chat;
    // Images are stored when image() runs, so this one is numbered before the close-up, which is
    // added after the first messages as in a running chat. The close-up travels inside a tool
    // result, the first directly in a user message.
    auto first = chat.image(1024, 683, "with your message");
    chat.user({text("Brighten it"), first})
        .assistant({thinking("dark"), text("Measuring."), call("t1")});
    auto closeup = chat.image(300, 200, "");
    chat.user({result_with("t1", {text("Mean 0.31"), closeup})}).assistant({thinking("fine"), text("Done.")});
    add("no prune: every image and thinking block", chat);
  }
  {
    Chat chat;
    // The chain evaluates each call, arguments included, before the next one (guaranteed since
    // C++17), so the images are numbered in the order written here. "after an image" was thought
    // with a real image before it; after the prune that image is a placeholder, so the block no
    // longer fits what precedes it. "current epoch" follows the prune and stays.
    chat.user({text("Look"), chat.image(600, 400, "with your message")})
        .assistant({thinking("after an image"), text("Seen.")})
        .note("a note between")
        .user({text("Warmer"), chat.image(600, 400, "")})
        .prune()
        .user({text("Again"), chat.image(600, 400, "after exposure +0.5")})
        .assistant({thinking("current epoch"), text("Yes.")});
    add("after a prune: placeholders with and without note; thinking after an earlier image dropped", chat);
  }
  {
    Chat chat;
    // The thinking comes before the first image, so what precedes it reads the same before and
    // after the prune. Dropping all old thinking at a prune would be simpler but would fail here.
    chat.user({text("Hi")})
        .assistant({thinking("before any image"), text("Hello.")})
        .user({text("Look"), chat.image(600, 400, "")})
        .prune()
        .user({text("More")});
    add("thinking before the epoch's first image kept after the prune", chat);
  }
  {
    Chat chat;
    // Once its one thinking block is dropped, the assistant message is empty and cannot be sent.
    // Leaving it out puts "One" and "Two" side by side, two user messages in a row, so they have
    // to become one.
    chat.user({text("One"), chat.image(56, 56, "")})
        .assistant({thinking("only thinking")})
        .user({text("Two")})
        .prune()
        .assistant({text("Answer.")});
    add("a dropped thinking-only message: the user messages around it merge", chat);
  }
  {
    Chat chat;
    // Call a has no result and needs a made-up one, zz answers no call, and b is answered twice.
    // The last message ends with calls c and d and nothing after it, so their results need a user
    // message that the log does not have.
    chat.user({text("Go")})
        .assistant({text("Two calls."), call("a"), call("b")})
        .user({result("b", "done b"), result("zz", "stray"), result("b", "again"), text("and then")})
        .assistant({text("Stray only next.")})
        .user({result("x", "stray")})
        .assistant({text("Last calls."), call("c"), call("d")});
    add("results paired: made-up, stray and repeated; a last answer with calls", chat);
  }
  EXPECT_EQ(out, tandel_testing::read_file(golden / "conversations.txt"));
}

// The view-by-view rule, literally: a table of which views read the same so
// far, updated message by message. The built conversation must keep exactly
// the thinking blocks this keeps.
std::vector<bool> thinking_by_tables(const std::vector<std::size_t>& epochs, const std::vector<bool>& images,
                                     const std::vector<bool>& thinks, std::size_t views) {
  // View x is the conversation as sent during epoch x: an image of epoch e is a real image there
  // if e >= x and a placeholder otherwise. same[x][y] starts true and, once false, stays false,
  // since two texts that have parted never have an equal beginning again. Each epoch number must
  // be below views.
  std::vector<std::vector<bool>> same(views, std::vector<bool>(views, true));
  std::vector<bool> kept;
  for (std::size_t j = 0; j < epochs.size(); ++j) {
    std::vector<bool> t(views);
    // A view keeps a thinking block only if it has read the same so far as the view in which the
    // block was written. All of t is worked out before same changes, so a message's own image does
    // not count against its own thinking.
    for (std::size_t x = 0; x < views; ++x) t[x] = thinks[j] && same[x][epochs[j]];
    // Two views part when one shows the image and the other a placeholder, or when just one keeps
    // the thinking. Example with one prune: an image in epoch 0 is real in view 0 and a
    // placeholder in view 1, so same[0][1] becomes false. Later thinking from epoch 0 is then
    // dropped in view 1, while thinking from epoch 1 compares view 1 with itself and stays.
    for (std::size_t x = 0; x < views; ++x)
      for (std::size_t y = 0; y < views; ++y)
        if ((images[j] && ((epochs[j] >= x) != (epochs[j] >= y))) || t[x] != t[y]) same[x][y] = false;
    // The last view is the one after the latest prune, which is what build produces.
    kept.push_back(t[views - 1]);
  }
  return kept;
}

TEST(Context, ThinkingKeptExactlyAsTheViewTablesSay) {
  // A fixed seed, with plain remainders instead of the library's distributions, gives the same 300
  // conversations with any standard library, so a failing round can be repeated.
  std::mt19937 random(26);
  for (int round = 0; round < 300; ++round) {
    std::vector<Entry> entries;
    std::vector<std::size_t> epochs;
    std::vector<bool> images, thinks;
    std::size_t prunes = 0;
    const int count = 1 + static_cast<int>(random() % 14);
    for (int j = 0; j < count; ++j) {
      // A prune may come before the first message, which leaves an epoch without messages; the
      // tables and build must agree there too.
      if (random() % 4 == 0) {
        entries.push_back(Entry{Entry::Prune{"x", 0}});
        ++prunes;
      }
      Entry::Message m;
      m.role = j % 2 == 0 ? Role::User : Role::Assistant;
      // Images are limited to user messages, since build turns references in assistant messages
      // into placeholders anyway. Thinking, by contrast, may land in either role, which also
      // covers a message with both an image and thinking.
      const bool image = m.role == Role::User && random() % 3 == 0;
      const bool think = random() % 2 == 0;
      // The text keeps a message from becoming empty when its thinking is dropped, so this test
      // stays clear of the merging of neighbours.
      m.content.push_back(text(fmt::format("m{}", j)));
      if (image) m.content.push_back(log::image_ref("images/0001.jpg", 28, 28, ""));
      if (think) m.content.push_back(thinking(fmt::format("t{}", j)));
      entries.push_back(Entry{std::move(m)});
      epochs.push_back(prunes);
      images.push_back(image);
      thinks.push_back(think);
    }
    const auto expected = thinking_by_tables(epochs, images, thinks, prunes + 1);
    // Without a lookup no image bytes can be read. Which thinking stays must follow from the
    // epochs alone, not from whether an image could be loaded.
    const auto built = build(entries, {});
    std::string kept, wanted;
    for (const Message& m : built)
      for (const ContentBlock& b : std::get<std::vector<ContentBlock>>(m.content.kind))
        if (const auto* t = b.as<ThinkingBlock>()) kept += t->thinking + " ";
    // Each block's text holds its message number, so comparing the joined strings checks which
    // blocks were kept and also their order.
    for (std::size_t j = 0; j < expected.size(); ++j)
      if (expected[j]) wanted += fmt::format("t{} ", j);
    ASSERT_EQ(kept, wanted) << "round " << round;
  }
}

TEST(Context, ImageTokens) {
  struct Case {
    std::uint32_t w, h;
    std::uint64_t tokens;
  };
  // An image costs one token for each started square of 28 by 28 pixels. 1024 / 28 is 36.6, so 37
  // columns, and 683 / 28 is 24.4, so 25 rows: 37 * 25 = 925. One pixel over the edge, 29x28,
  // already costs a second token, and an empty image costs none.
  for (const Case& c : std::vector<Case>{{1024, 683, 925}, {28, 28, 1}, {29, 28, 2}, {0, 0, 0}, {1568, 1045, 56 * 38}}) {
    SCOPED_TRACE(fmt::format("{}x{}", c.w, c.h));
    const std::vector<ContentBlock> one{log::image_ref("images/0001.jpg", c.w, c.h, "")};
    EXPECT_EQ(block_image_tokens(one), c.tokens);
  }
  // Inside a tool result's list, and only from the last prune entry on.
  std::vector<Entry> entries;
  auto message = [](std::vector<ContentBlock> blocks) {
    Entry::Message m;
    m.content = std::move(blocks);
    return Entry{std::move(m)};
  };
  entries.push_back(message({log::image_ref("images/0001.jpg", 1024, 683, "")}));
  EXPECT_EQ(kept_image_tokens(entries), 925u);
  EXPECT_TRUE(kept_at_next_turn(entries, "images/0001.jpg"));
  // The image is still in the log but lies before this entry, so its count falls from 925 to 0 and
  // it is no longer kept.
  entries.push_back(Entry{Entry::Prune{"x", 925}});
  EXPECT_EQ(kept_image_tokens(entries), 0u);
  EXPECT_FALSE(kept_at_next_turn(entries, "images/0001.jpg"));
  // 56x56 is 2 * 2 = 4 tokens. The image sits inside a tool result between text blocks, so a count
  // of the top level alone would give 0.
  entries.push_back(message({text("a"), result_with("t", {log::image_ref("images/0002.jpg", 56, 56, ""), text("b")})}));
  EXPECT_EQ(kept_image_tokens(entries), 4u);
  EXPECT_TRUE(kept_at_next_turn(entries, "images/0002.jpg"));
  EXPECT_FALSE(kept_at_next_turn({}, "images/0002.jpg"));
}

// A damaged log or the server's own stream must never make the lookup read a
// file: names outside the chat's images and references in assistant messages
// become the placeholder without a call.
TEST(Context, TheLookupSeesOnlyTheChatsImagesInUserMessages) {
  std::vector<std::string> asked;
  const ImageLookup spy = [&](std::string_view name) {
    asked.emplace_back(name);
    if (name == "images/0009.jpg") return std::optional<std::vector<std::uint8_t>>();  // unreadable
    // Both returns spell out the optional type because a lambda without a declared return type
    // needs them to be the same.
    return std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
  };
  auto message = [](Role role, std::vector<ContentBlock> blocks) {
    Entry::Message m;
    m.role = role;
    m.content = std::move(blocks);
    return Entry{std::move(m)};
  };
  // An absolute path, a parent path and one that starts with images/ but climbs out again, so
  // checking the prefix alone would not be enough. Then a good name, and one that is well formed
  // but cannot be read. The last message holds a result for a call that was never made.
  const std::vector<Entry> entries = {
      message(Role::User, {log::image_ref("/etc/passwd", 10, 10, ""), log::image_ref("../x", 10, 10, "n"),
                           log::image_ref("images/../../x.jpg", 10, 10, ""), log::image_ref("images/0001.jpg", 10, 10, ""),
                           log::image_ref("images/0009.jpg", 10, 10, "gone")}),
      message(Role::Assistant, {text("x"), log::image_ref("images/0002.jpg", 10, 10, "")}),
      message(Role::User, {result_with("none", {log::image_ref("/etc/shadow", 10, 10, "")})}),
  };
  const auto built = build(entries, spy);
  // Besides the refused paths, this shows that images/0002.jpg was not asked for: its name is
  // fine, but it stands in an assistant message.
  EXPECT_EQ(asked, (std::vector<std::string>{"images/0001.jpg", "images/0009.jpg"}));
  // The third message had nothing but a stray result and disappears, leaving two.
  ASSERT_EQ(built.size(), 2u);
  const auto& first = std::get<std::vector<ContentBlock>>(built[0].content.kind);
  ASSERT_EQ(first.size(), 5u);
  // An unreadable image and a refused name end the same way, as a placeholder that keeps the note
  // if there is one. Block positions do not shift, so the real image is still at index 3.
  EXPECT_EQ(first[4].as<TextBlock>()->text,
            "[An earlier render of the photo (gone) was here; removed to keep the conversation short.]");
  EXPECT_EQ(first[0].as<TextBlock>()->text, placeholder_text);
  EXPECT_EQ(first[1].as<TextBlock>()->text,
            "[An earlier render of the photo (n) was here; removed to keep the conversation short.]");
  EXPECT_NE(first[3].as<anthropic::types::ImageBlock>(), nullptr);
  const auto& second = std::get<std::vector<ContentBlock>>(built[1].content.kind);
  EXPECT_EQ(second[1].as<TextBlock>()->text, placeholder_text);
}

// Encoded images kept between builds change nothing in what is sent; each
// image is read and encoded once, and one the conversation no longer sends is
// forgotten.
TEST(Context, EncodedImagesAreReusedAndForgottenWhenNoLongerSent) {
  std::map<std::string, int> reads;
  const ImageLookup counting = [&](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
    ++reads[std::string(name)];
    if (name == "images/0009.jpg") return std::nullopt;
    // Character 10 is the last digit of the image's number, so each image encodes differently and
    // a kept text used for the wrong image would change the output.
    return std::vector<std::uint8_t>{0xFF, 0xD8, static_cast<std::uint8_t>(name[10])};
  };
  auto user = [](std::vector<ContentBlock> blocks) {
    Entry::Message m;
    m.role = Role::User;
    m.content = std::move(blocks);
    return Entry{std::move(m)};
  };
  auto words = [](const std::vector<Message>& messages) {
    std::string out;
    for (const auto& m : messages) out += m.to_json() + "\n";
    return out;
  };
  std::vector<Entry> entries = {
      user({text("a"), log::image_ref("images/0001.jpg", 10, 10, "")}),
      user({result_with("t", {log::image_ref("images/0002.jpg", 10, 10, ""), log::image_ref("images/0009.jpg", 10, 10, "")})}),
  };
  EncodedImages encoded;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Each round builds once with the kept encodings and once without, and both must give the same
    // bytes. The first round fills the store and the second uses it.
    EXPECT_EQ(words(build(entries, counting, &encoded)), words(build(entries, counting)));
  }
  // Three images are referenced but two are kept: images/0009.jpg could not be read, so there is
  // no encoded text to store for it.
  EXPECT_EQ(encoded.size(), 2u);
  // Two plain builds read each image twice; the keeping builds read it once.
  EXPECT_EQ(reads["images/0001.jpg"], 3);
  EXPECT_EQ(reads["images/0002.jpg"], 3);

  // After a prune the earlier images go as placeholders: their texts are dropped.
  entries.push_back(Entry{Entry::Prune{"cache_expired", 0}});
  entries.push_back(user({text("b"), log::image_ref("images/0003.jpg", 10, 10, "")}));
  EXPECT_EQ(words(build(entries, counting, &encoded)), words(build(entries, counting)));
  // Just images/0003.jpg remains. Its two reads are one from the keeping build and one from the
  // plain build.
  EXPECT_EQ(encoded.size(), 1u);
  EXPECT_EQ(reads["images/0003.jpg"], 2);
}

TEST(Context, Breakpoints) {
  auto marked = [](const Message& m) {
    std::vector<std::size_t> at;
    const auto& blocks = std::get<std::vector<ContentBlock>>(m.content.kind);
    // Looks for the marker in each block's JSON, so it works for any block type and tests what is
    // really sent.
    for (std::size_t i = 0; i < blocks.size(); ++i)
      if (blocks[i].to_json().find("cache_control") != std::string::npos) at.push_back(i);
    return at;
  };
  auto message = [](Role role, std::vector<ContentBlock> blocks) {
    Entry::Message m;
    m.role = role;
    m.content = std::move(blocks);
    return Entry{std::move(m)};
  };
  {
    SCOPED_TRACE("the last block is thinking: the one before it");
    // The API does not accept cache_control on thinking blocks, so the mark moves back to the text
    // at index 0. The question gets the other mark, being the user message before the latest
    // answer.
    const auto built = build(std::vector<Entry>{message(Role::User, {text("q")}), message(Role::Assistant, {text("a"), thinking("t")})}, {});
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(marked(built[1]), std::vector<std::size_t>{0});
    EXPECT_EQ(marked(built[0]), std::vector<std::size_t>{0});
  }
  {
    SCOPED_TRACE("the user message before the latest answer, and the last one");
    const auto built = build(std::vector<Entry>{message(Role::User, {text("q1")}), message(Role::Assistant, {text("a1")}),
                                                message(Role::User, {text("q2"), text("more")}),
                                                message(Role::Assistant, {text("a2")}), message(Role::User, {text("q3")})},
                             {});
    ASSERT_EQ(built.size(), 5u);
    // The first mark is on the newest message. The second is on the last block of q2's message,
    // index 1, because that is the user message before answer a2. The older messages carry none.
    EXPECT_EQ(marked(built[4]), std::vector<std::size_t>{0});
    EXPECT_EQ(marked(built[2]), std::vector<std::size_t>{1});
    EXPECT_TRUE(marked(built[0]).empty() && marked(built[1]).empty() && marked(built[3]).empty());
  }
  {
    SCOPED_TRACE("no answer yet: one breakpoint");
    // The only message is also the last one, so it gets a single mark, on its final block. That
    // block is an image reference that goes out as a placeholder here, since there is no lookup.
    const auto built = build(std::vector<Entry>{message(Role::User, {text("q"), log::image_ref("images/0001.jpg", 1, 1, "")})}, {});
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(marked(built[0]), std::vector<std::size_t>{1});
  }
}

TEST(Context, RepairKeepsRolesAlternating) {
  // A user message of nothing but stray results disappears; the answers on
  // both sides become one, and its calls are then answered.
  std::vector<Message> messages = {
      Message{Role::User, {std::vector<ContentBlock>{text("q")}}},
      Message{Role::Assistant, {std::vector<ContentBlock>{text("a")}}},
      Message{Role::User, {std::vector<ContentBlock>{result("stray", "x")}}},
      Message{Role::Assistant, {std::vector<ContentBlock>{call("k")}}},
  };
  repair_tool_pairs(messages);
  // Four messages become three: the stray one is removed, the two answers merge into one with the
  // blocks "a" and k, and a new user message is added at the end to answer k.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[1].role, Role::Assistant);
  EXPECT_EQ(std::get<std::vector<ContentBlock>>(messages[1].content.kind).size(), 2u);
  // The made-up result is flagged as an error, so the model does not take the call for one that
  // ran.
  EXPECT_EQ(messages[2].to_json(),
            R"({"role":"user","content":[{"type":"tool_result","tool_use_id":"k","content":"This tool call was not run.","is_error":true}]})");
}

}  // namespace
}  // namespace tandel_core::agent::context
