// The rows of a saved chat, rebuilt from its session log in one pass. Every
// file name read from the log goes through log::chat_file first, so a damaged
// or hand-edited log can never point the window at a file outside the chat.
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <system_error>
#include <unordered_set>

#include "overloaded.hpp"
#include "tandel_base/json.hpp"
#include "tandel_core/agent/session.hpp"
#include "tandel_core/agent/transcript.hpp"
#include "tandel_core/failure.hpp"

namespace tandel_core::agent::transcript {

namespace {

namespace fs = std::filesystem;
using anthropic::types::Role;
using lines::Caption;
using lines::StepLine;
using JsonValue = tandel_base::json::Value;
using Entry = log::Entry;

// Text ahead of this marker in a message is not shown as the photographer's words.
constexpr std::string_view says_marker = "The photographer says:\n";

// The ICU macros give a negative value for malformed UTF-8, which counts as text here and stops
// the trimming.
bool log_space(UChar32 c) { return c >= 0 && u_isUWhiteSpace(c); }

// Trims whole code points from both ends, so a multi-byte space goes entirely and a character is
// not split. For " hi\n" start ends at 1 and end at 3, leaving "hi". The result is a view into the
// argument.
std::string_view trim_log_text(std::string_view s) {
  auto* bytes = reinterpret_cast<const std::uint8_t*>(s.data());
  auto len = static_cast<std::int32_t>(s.size());
  std::int32_t start = 0;
  while (start < len) {
    std::int32_t at = start;
    UChar32 c = 0;
    // U8_NEXT moves its index past the code point, so a copy is advanced and start follows only
    // once the character proves to be a space.
    U8_NEXT(bytes, at, len, c);
    if (!log_space(c)) break;
    start = at;
  }
  std::int32_t end = len;
  while (end > start) {
    std::int32_t at = end;
    UChar32 c = 0;
    // Passing start as the lower limit keeps the backward walk out of what the first loop trimmed,
    // so text made only of spaces ends as an empty view.
    U8_PREV(bytes, start, at, c);
    if (!log_space(c)) break;
    end = at;
  }
  return s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

// Lines split at "\n", a "\r" before it belonging to the break.
template <class F>
void for_each_line(std::string_view text, F&& f) {
  // The callback returns true to stop early. "a\r\nb" gives "a" and "b"; empty text gives one
  // empty line, and a final "\n" is followed by an empty line. A "\r" at the very end of the text,
  // with no "\n" after it, is kept.
  std::size_t pos = 0;
  for (;;) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (nl != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    if (f(line)) return;
    if (nl == std::string_view::npos) return;
    pos = nl + 1;
  }
}

// The returned line includes the prefix and points into the text, which must outlive it.
std::optional<std::string_view> first_line_with(std::string_view text, std::string_view prefix) {
  std::optional<std::string_view> found;
  for_each_line(text, [&](std::string_view line) {
    if (!line.starts_with(prefix)) return false;
    found = line;
    return true;
  });
  return found;
}

// Without a folder the name is still checked, against an empty path, so a bad name is refused
// either way.
bool file_ok(const std::optional<fs::path>& folder, std::string_view name) {
  return log::chat_file(folder.value_or(fs::path()), name).has_value();
}

// Accepts a null or non-object input, so callers can pass the input of an unknown tool call
// straight in. The pointer returned points into that input.
const JsonValue* member(const JsonValue* input, std::string_view name) {
  if (input == nullptr || !input->is_object()) return nullptr;
  auto it = input->find(name);
  return it == input->end() ? nullptr : &*it;
}

// A missing member, one that is not a string and an empty string all come back as empty.
std::string string_member(const JsonValue* input, std::string_view name) {
  const JsonValue* v = member(input, name);
  return v != nullptr && v->is_string() ? v->get<std::string>() : std::string();
}

// The overlay kept for a crop step: the chat's file for the tool id, when it is there.
std::optional<std::string> overlay_for(const std::optional<fs::path>& folder, std::string_view id) {
  if (!folder) return std::nullopt;
  auto path = log::chat_file(*folder, session::crop_overlay_file(id));
  // The error code overload turns a file system error into "no overlay" instead of an exception,
  // so one unreadable file doesn't stop the rebuild.
  std::error_code ec;
  if (!path || !fs::is_regular_file(*path, ec)) return std::nullopt;
  return path->string();
}

// A refused name drops the row without a trace. Callers that add a step line first keep that line.
void add_image(std::vector<Item>& items, const std::optional<fs::path>& folder, std::string file, Caption caption,
               std::uint32_t width, std::uint32_t height) {
  if (!file_ok(folder, file)) return;
  items.push_back(Item{Item::Image{std::move(file), std::move(caption), width, height}});
}

// Turns the logged outcome words back into an ending. The fixed words are matched whole, the
// bracketed forms by their start and end.
std::optional<Ending> ending_of(const Entry::TurnEnd& end) {
  std::string_view outcome = end.outcome;
  if (outcome == "answered") return std::nullopt;
  if (outcome == "call cap") return Ending{Ending::CallCap{}};
  if (outcome == "cancelled") return Ending{Ending::Cancelled{}};
  if (outcome == "refused") return Ending{Ending::Refused{}};
  if (outcome == "out of credits") return Ending{Ending::OutOfCredits{}};
  if (outcome.starts_with("truncated (") && outcome.ends_with(")")) return Ending{Ending::Truncated{}};
  constexpr std::string_view failed = "failed (";
  if (outcome.size() > failed.size() && outcome.starts_with(failed) && outcome.ends_with(")")) {
    // "failed (timeout)" has 16 characters and the prefix 8, so 16 - 8 - 1 = 7 characters remain:
    // "timeout".
    std::string inside(outcome.substr(failed.size(), outcome.size() - failed.size() - 1));
    // A recorded failure kind decides on its own; the wording is examined only for entries that
    // lack one.
    if (end.failure) {
      if (failure::is_server_kind(*end.failure)) return Ending{Ending::ServerFailed{}};
      return Ending{Ending::Failed{std::move(inside)}};
    }
    if (failure::legacy::from_the_server(inside)) return Ending{Ending::ServerFailed{}};
    return Ending{Ending::Failed{std::move(inside)}};
  }
  // An outcome not recognised above is kept as written, so the turn still shows how it ended.
  return Ending{Ending::Logged{end.outcome}};
}

// The images of a tool result's content blocks.
std::vector<log::ImageRef> result_images(const anthropic::types::ToolResultBlock& result) {
  // Content that is absent or a plain string gives an empty list, so callers can loop over the
  // result without checking.
  std::vector<log::ImageRef> refs;
  if (!result.content) return refs;
  const auto* blocks = std::get_if<std::vector<log::ContentBlock>>(&result.content->kind);
  if (blocks == nullptr) return refs;
  for (const auto& b : *blocks) {
    if (auto ref = log::as_image_ref(b)) refs.push_back(std::move(*ref));
  }
  return refs;
}

// Flattens both content forms into one string. Text blocks are joined with "\n", so a line search
// over the result sees each block start on a new line.
std::string result_text_of(const anthropic::types::ToolResultBlock& result) {
  if (!result.content) return {};
  if (const auto* text = std::get_if<std::string>(&result.content->kind)) return *text;
  std::string joined;
  bool first = true;
  for (auto& t : legacy::result_text(std::get<std::vector<log::ContentBlock>>(result.content->kind))) {
    if (!first) joined += '\n';
    joined += t;
    first = false;
  }
  return joined;
}

// Gives an empty view when the prefix is absent, so text of an unexpected form is dropped, not
// passed through.
std::string_view after_prefix(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix) ? text.substr(prefix.size()) : std::string_view();
}

// When the stop text is absent, find gives npos and the whole text is returned.
std::string_view up_to(std::string_view text, std::string_view stop) {
  return text.substr(0, text.find(stop));
}

// Walks the entries in log order and carries state from one to the next: tool calls wait for their
// results, suggestions for the turn's end, pointed measurements for the next photographer message,
// and a message picture for the reply that tells whether it was a search.
class Rebuild {
 public:
  // The folder is kept by reference, so it must outlive the object; a temporary must not be
  // passed.
  explicit Rebuild(const std::optional<fs::path>& folder) : folder_(folder) {}

  void entry(const Entry& e) {
    std::visit(detail::overloaded{
                   [&](const Entry::Message& m) { message(m); },
                   [&](const Entry::Shown& s) { shown(s); },
                   [&](const Entry::Measured& m) { measured(m); },
                   [&](const Entry::TurnEnd& t) { turn_end(t); },
                   [](const auto&) {},
               },
               e.kind);
  }

  std::vector<Item> items;

 private:
  void message(const Entry::Message& m) {
    // A user message that doesn't start a turn carries tool results, and falls through to the code
    // below.
    if (m.role == Role::User && m.turn_start) return photographer(m);
    if (m.role == Role::Assistant) return assistant(m);
    // Tool results mean the turn went on, so suggestions from the reply before them are dropped.
    suggestions_.clear();
    // A message without step records has its rows worked out from the result texts instead.
    if (!m.steps) return legacy::tool_results(items, m.content, uses_, folder_);
    for (const auto& block : m.content) {
      const auto* result = block.as<anthropic::types::ToolResultBlock>();
      if (result == nullptr) continue;
      const log::StepRecord* record = nullptr;
      // Rows follow the order of the result blocks, not of the records. A result without a record,
      // or a record without a result, adds nothing.
      for (const auto& s : *m.steps) {
        if (s.id == result->tool_use_id) {
          record = &s;
          break;
        }
      }
      if (record == nullptr) continue;
      auto use = uses_.find(result->tool_use_id);
      // The pair holds the tool's name and its input. The input stays null for an unknown id,
      // which string_member accepts.
      const JsonValue* input = use == uses_.end() ? nullptr : &use->second.second;
      for (const auto& shown : record->shown) {
        std::visit(detail::overloaded{
                       [&](const log::StepShown::Line& l) { items.push_back(Item::of_line(l.line)); },
                       [&](const log::StepShown::Crop& c) {
                         items.push_back(Item{Item::Crop{c.summary, string_member(input, "reason"),
                                                         overlay_for(folder_, record->id), c.full_image}});
                       },
                       [&](const log::StepShown::Image& i) {
                         add_image(items, folder_, i.file, i.caption, i.width, i.height);
                       },
                   },
                   shown.kind);
      }
    }
  }

  // Adds the rows of a new turn in a fixed order: the words, the pictures sent with them, then the
  // measurement that was waiting.
  void photographer(const Entry::Message& m) {
    suggestions_.clear();
    // Blocks are searched from the last backwards and the first with the marker wins, so one
    // message gives at most one text row.
    for (auto it = m.content.rbegin(); it != m.content.rend(); ++it) {
      const auto* text = it->as<anthropic::types::TextBlock>();
      if (text == nullptr) continue;
      std::size_t at = text->text.rfind(says_marker);
      if (at == std::string::npos) continue;
      items.push_back(Item{Item::Photographer{std::string(
          trim_log_text(std::string_view(text->text).substr(at + says_marker.size())))}});
      break;
    }
    // A check left from an earlier turn would relabel that turn's picture by this turn's reply.
    search_check_.reset();
    for (const auto& block : m.content) {
      auto ref = log::as_image_ref(block);
      // The file set spans the whole log, so a picture carried again by a later message gets no
      // second row and starts no search check.
      if (!ref || ref->note != "with your message" || pictures_.contains(ref->file)) continue;
      if (!file_ok(folder_, ref->file)) continue;
      pictures_.insert(ref->file);
      // Taken before the push, so it is the index of the row about to be added. With several new
      // pictures the last one is checked.
      search_check_ = items.size();
      items.push_back(Item{Item::Image{ref->file, Caption{Caption::WithYourMessage{}}, ref->width, ref->height}});
    }
    // The row was held back by measured() so that it stands below the message.
    if (points_) {
      items.push_back(Item{std::move(*points_)});
      points_.reset();
    }
  }

  void assistant(const Entry::Message& m) {
    // Only the first assistant message after the picture decides; the check is cleared below
    // whether or not it searched.
    if (search_check_) {
      bool searched = false;
      for (const auto& block : m.content) {
        const auto* use = block.as<anthropic::types::ToolUseBlock>();
        searched = searched || (use != nullptr && is_catalog_search(use->name));
      }
      // The search caption is what makes Transcript::hides keep the row out of sight, just as in a
      // live turn.
      if (searched && *search_check_ < items.size()) {
        auto* image = items[*search_check_].as<Item::Image>();
        if (image != nullptr && (std::holds_alternative<Caption::WithYourMessage>(image->caption.kind) ||
                                 std::holds_alternative<Caption::SentWithASearch>(image->caption.kind))) {
          image->caption = Caption{Caption::SentWithASearch{}};
        }
      }
      search_check_.reset();
    }
    replies::ReplyFilter filter;
    std::string text;
    bool first_text = true;
    for (const auto& block : m.content) {
      if (const auto* t = block.as<anthropic::types::TextBlock>()) {
        // The blank line between text blocks goes through the filter too, so the filter sees one
        // continuous stream.
        if (!first_text) text += filter.push("\n\n");
        first_text = false;
        text += filter.push(t->text);
      } else if (const auto* use = block.as<anthropic::types::ToolUseBlock>()) {
        filter.discarded = true;
        // Calls are kept by id, because their results come in a later message that names only the
        // id. A repeated id takes the newer call.
        uses_.insert_or_assign(use->id, std::make_pair(use->name, use->input));
      }
    }
    // Trimming only tests for a blank reply; the row keeps the text with its spaces.
    if (!trim_log_text(text).empty()) items.push_back(Item{Item::Reply{std::move(text)}});
    // Held until the turn's end is read, as only an answered turn shows them.
    suggestions_ = std::move(filter).finish();
  }

  void shown(const Entry::Shown& s) {
    if (!s.image) {
      items.push_back(Item{Item::Note{s.note ? *s.note : lines::Note{lines::Note::Text{s.text}}}});
      return;
    }
    // The picture's size is passed as 0 by 0. An entry without a caption has one derived from its
    // logged text.
    add_image(items, folder_, *s.image, s.caption ? *s.caption : Caption::from_logged(s.text), 0, 0);
  }

  void measured(const Entry::Measured& m) {
    std::optional<std::string> render;
    // A refused render name costs only the picture; the measured spots still get their row.
    if (m.render && file_ok(folder_, *m.render)) render = m.render;
    Item::Measured row{m.spots, std::move(render), m.pointed};
    // A pointed measurement waits for the next photographer message, while others take their place
    // at once.
    if (m.pointed) {
      points_ = std::move(row);
    } else {
      items.push_back(Item{std::move(row)});
    }
  }

  void turn_end(const Entry::TurnEnd& t) {
    // The suggestions are taken whatever the outcome, so a failed or cancelled turn can't pass its
    // own on to the next.
    auto taken = std::exchange(suggestions_, {});
    if (t.outcome == "answered") {
      if (!taken.empty()) items.push_back(Item{Item::Suggestions{std::move(taken)}});
      return;
    }
    if (auto ending = ending_of(t)) items.push_back(Item{Item::Ended{std::move(*ending)}});
  }

  const std::optional<fs::path>& folder_;
  // Names enter only after passing file_ok, so a refused name isn't remembered as shown.
  std::unordered_set<std::string> pictures_;
  ToolUses uses_;
  std::vector<std::string> suggestions_;
  std::optional<Item::Measured> points_;
  std::optional<std::size_t> search_check_;
};

// The applied-edit rule of an older result: the History step's name, its changes, its pictures.
void applied_edit(std::vector<Item>& items, const anthropic::types::ToolResultBlock& result, std::string_view text,
                  const std::optional<fs::path>& folder) {
  constexpr std::string_view named = "Applied as the History step \"";
  std::string name = "an edit";
  // The size test leaves room for the closing quote and full stop. For a step named Warmer, the
  // line has 29 + 6 + 2 = 37 characters and the 6 after the prefix are kept. A line of another
  // form leaves "an edit".
  if (auto line = first_line_with(text, named); line && line->size() >= named.size() + 2 && line->ends_with("\".")) {
    name = std::string(line->substr(named.size(), line->size() - named.size() - 2));
  }
  // Stays unset when there is no such line, which is passed on as different from a list.
  std::optional<std::vector<std::string>> changes;
  if (auto line = first_line_with(text, "Changed: ")) {
    std::string_view rest = line->substr(9);
    while (rest.ends_with('.')) rest.remove_suffix(1);
    std::vector<std::string> list;
    // "Exposure +0.3; Contrast 5" gives two entries. The piece after the last separator is added
    // before the loop ends, so the list has at least one entry, even an empty one.
    for (;;) {
      std::size_t at = rest.find("; ");
      list.emplace_back(rest.substr(0, at));
      if (at == std::string_view::npos) break;
      rest.remove_prefix(at + 2);
    }
    changes = std::move(list);
  }
  StepLine line = StepLine::applied(name, std::move(changes));
  // The name is read back from the line before the line is moved into its row. The cut at " ("
  // turns "Warmer (2)" into "Warmer" for the picture captions.
  std::string short_name = std::get<StepLine::Applied>(line.kind).name;
  short_name = short_name.substr(0, short_name.find(" ("));
  items.push_back(Item::of_line(std::move(line)));
  for (auto& ref : result_images(result)) {
    // The prefix is 13 characters long; what follows it becomes the caption. Other pictures are
    // labelled as the state after the edit.
    Caption caption = ref.note.starts_with("closer look: ")
                          ? Caption{Caption::Logged{ref.note.substr(13)}}
                          : Caption{Caption::After{short_name}};
    add_image(items, folder, ref.file, std::move(caption), ref.width, ref.height);
  }
}

// Both kinds become Edit rows marked as not applied, through Item::of_line.
Item why_not(std::string why, bool measured = false) {
  if (measured) return Item::of_line(StepLine{StepLine::NotMeasured{std::move(why)}});
  return Item::of_line(StepLine{StepLine::Failed{std::move(why)}});
}

void legacy_result(std::vector<Item>& items, const anthropic::types::ToolResultBlock& result, const ToolUses& uses,
                   const std::optional<fs::path>& folder) {
  std::string text = result_text_of(result);
  // These calls did not run, so they leave no row, not even a failure.
  if (text.starts_with("Not run: identical") || text.starts_with("Not run: the photographer cancelled") ||
      text.starts_with("This call was not run:")) {
    return;
  }
  bool error = result.is_error.value_or(false);
  auto use = uses.find(result.tool_use_id);
  // An unknown id leaves the tool name empty, so the result reaches the last two branches: an edit
  // if it succeeded, otherwise a change not applied.
  std::string_view tool = use == uses.end() ? std::string_view() : std::string_view(use->second.first);
  const JsonValue* input = use == uses.end() ? nullptr : &use->second.second;
  bool is_blocks = result.content && std::holds_alternative<std::vector<log::ContentBlock>>(result.content->kind);
  auto step = [&](StepLine line) { items.push_back(Item::of_line(std::move(line))); };

  if (tool == "measure") {
    // A successful measurement adds nothing here; rows with spots come from the log's Measured
    // entries.
    if (!error) return;
    // Only the view is narrowed, while the text behind it stays whole. "Nothing was measured: no
    // photo is open." becomes "no photo is open".
    std::string_view why = text;
    while (why.starts_with("Nothing was measured: ")) why.remove_prefix(22);
    while (why.ends_with('.')) why.remove_suffix(1);
    items.push_back(why_not(std::string(why), true));
  } else if (tool == "look_closer") {
    if (error) {
      std::string_view why = text;
      if (why.ends_with(" Nothing changed.")) why.remove_suffix(17);
      return items.push_back(why_not(std::string(why)));
    }
    std::vector<detail::Region> regions;
    if (const JsonValue* r = member(input, "regions")) {
      // Regions that can't be read leave the list empty, and the step is still shown.
      if (auto read = detail::regions_from_json(*r)) regions = std::move(*read);
    }
    step(StepLine{StepLine::LookedCloser{std::move(regions)}});
    for (auto& ref : result_images(result)) {
      add_image(items, folder, ref.file, Caption{Caption::Logged{std::string(after_prefix(ref.note, "closer look: "))}},
                ref.width, ref.height);
    }
  } else if (tool == "search_photos") {
    if (error) return items.push_back(why_not(text));
    step(StepLine::searched(text));
  } else if (tool == "measure_level") {
    if (error) return items.push_back(why_not(text));
    if (is_blocks) {
      for (auto& ref : result_images(result)) {
        // The first picture with this note supplies both the step's wording and the picture, then
        // the function returns, so later pictures are skipped.
        if (!ref.note.starts_with("lines measured: ")) continue;
        step(StepLine{StepLine::Logged{ref.note.substr(16)}});
        add_image(items, folder, ref.file, Caption{Caption::Level{}}, ref.width, ref.height);
        return;
      }
    }
    // Reached when no picture carried the measured lines. The whole line is kept, opening words
    // included; without one, a plain Level step stands in.
    if (auto line = first_line_with(text, "Measured the straight lines:")) {
      step(StepLine{StepLine::Logged{std::string(*line)}});
    } else {
      step(StepLine{StepLine::Level{}});
    }
  } else if (tool == "find_profiles") {
    if (error) return items.push_back(why_not(text));
    step(StepLine::profiles(string_member(input, "query")));
  } else if (tool == "lightroom_manual") {
    if (error) return items.push_back(why_not(std::string(up_to(text, ". Answer from what you know"))));
    // The second value says whether the manual had a match, read from the opening words of the
    // result.
    step(StepLine{StepLine::LookedUp{std::string(trim_log_text(string_member(input, "query"))),
                                     !text.starts_with("Nothing in Lightroom Classic's help matched")}});
  } else if (tool == "photo_description") {
    if (error) return items.push_back(why_not(text));
    step(StepLine::described(text));
  } else if (tool == "return_from_search") {
    if (error) return items.push_back(why_not(text));
    step(StepLine{StepLine::Returned{}});
  } else if (tool == "compare_with_original") {
    if (error) return items.push_back(why_not(std::string(up_to(text, ". Nothing changed"))));
    step(StepLine{StepLine::Compared{!text.starts_with("Nothing to compare")}});
    for (auto& ref : result_images(result)) {
      // A note that doesn't start with "the original" gets the Now caption.
      Caption caption = ref.note.starts_with("the original") ? Caption{Caption::Original{}} : Caption{Caption::Now{}};
      add_image(items, folder, ref.file, std::move(caption), ref.width, ref.height);
    }
  } else if ((tool == "propose_crop" || tool == "crop") && !error &&
             text.find("Applied as the History step") == std::string::npos) {
    // Only a proposal gets here. A crop that reports a History step goes on to the edit branch,
    // and an error to the last one.
    Item::Crop crop;
    if (string_member(input, "action") == "full_image") {
      crop.full_image = true;
      // The summary takes the text between the bracket and the next ", ": "uncropped (6000 x 4000,
      // " gives "6000 x 4000" plus the fixed ending. Without the bracket it stays empty.
      std::size_t at = text.find("uncropped (");
      if (at != std::string::npos) {
        crop.summary = std::string(up_to(std::string_view(text).substr(at + 11), ", ")) +
                       "; the current crop outlined in cyan";
      }
    } else {
      // "Proposed: 4 x 5. They can apply it" gives "4 x 5": the text after the first ": " and
      // before ". They can".
      std::size_t at = text.find(": ");
      if (at != std::string::npos) crop.summary = std::string(up_to(std::string_view(text).substr(at + 2), ". They can"));
    }
    crop.reason = string_member(input, "reason");
    crop.overlay = overlay_for(folder, result.tool_use_id);
    items.push_back(Item{std::move(crop)});
  } else if (!error) {
    // Any other tool that succeeded is shown as an applied edit, so a new tool without its own
    // branch ends up here.
    applied_edit(items, result, text, folder);
  } else {
    std::string why = text;
    // Line breaks become spaces, so the reason fits on one line.
    for (auto& c : why) {
      if (c == '\n') c = ' ';
    }
    items.push_back(Item::of_line(StepLine{StepLine::NotApplied{std::move(why)}}));
  }
}

}  // namespace

namespace legacy {

// Returns copies, so the texts don't depend on the blocks afterwards.
std::vector<std::string> result_text(std::span<const log::ContentBlock> blocks) {
  std::vector<std::string> texts;
  for (const auto& b : blocks) {
    if (const auto* t = b.as<anthropic::types::TextBlock>()) texts.push_back(t->text);
  }
  return texts;
}

void tool_results(std::vector<Item>& items, std::span<const log::ContentBlock> content, const ToolUses& uses,
                  const std::optional<fs::path>& folder) {
  for (const auto& block : content) {
    // Blocks that are not tool results are passed over. The uses must already hold the calls, so
    // the assistant message has to be read first.
    if (const auto* result = block.as<anthropic::types::ToolResultBlock>()) legacy_result(items, *result, uses, folder);
  }
}

}  // namespace legacy

// Entries must come in log order, since results look up earlier calls and endings take earlier
// suggestions. The folder reference outlives the rebuild, which stays inside this function.
std::vector<Item> from_log(std::span<const log::Entry> entries, const std::optional<std::filesystem::path>& folder) {
  Rebuild rebuild(folder);
  for (const auto& e : entries) rebuild.entry(e);
  // A member is not moved out on return by itself, so without the explicit move the rows would be
  // copied.
  return std::move(rebuild.items);
}

}  // namespace tandel_core::agent::transcript
