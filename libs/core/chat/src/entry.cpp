// The session log's entries: one compact JSON line each, read back with the
// tolerance the format promises (unknown members ignored, a few members read
// leniently) and refused with the reader's texts otherwise.
#include <array>

#include "tagged.hpp"
#include "tandel_base/json.hpp"
#include "tandel_core/agent/log.hpp"

namespace tandel_core::agent::log {

namespace json = tandel_base::json;
using read::Field;
using P = read::Presence;
using anthropic::types::ToolResultBlock;

namespace {

// Builds a field array whose length comes from the number of arguments, so a member can be added
// to a list below without keeping a count.
template <class... F>
constexpr auto fields(F... f) {
  return std::array<Field, sizeof...(F)>{f...};
}

// The order must match the alternatives of Entry::Kind: write_to takes the word at kind.index(),
// and Entry::deserialize switches on the position found. "call" is at 2, so it belongs to the
// variant's third type and to case 2.
constexpr std::array<std::string_view, 11> entry_words = {"session", "message", "call",     "discarded",
                                                          "note",    "shown",   "measured", "framing",
                                                          "prune",   "strength", "turn_end"};
// Runs parallel to entry_words, so a new kind has to be put at the same place in both lists and in
// entry_fields.
constexpr std::array<std::string_view, 11> entry_names = {"Session", "Message", "Call",     "Discarded",
                                                          "Note",    "Shown",   "Measured", "Framing",
                                                          "Prune",   "Strength", "TurnEnd"};
// A member's position in its list is the number that Entry::deserialize passes to m.req, m.opt,
// m.flag or m.lenient: "photo" is 5 here. Inserting a member in the middle shifts every number
// after it in that case.
constexpr auto f_session = fields(Field{"version"}, Field{"id", P::defaulted}, Field{"started"}, Field{"model"},
                                  Field{"effort", P::optional}, Field{"photo"});
// "steps" is lenient because it is an addition to the message: role and content are required on
// their own, and the entry's steps member is an optional.
constexpr auto f_message =
    fields(Field{"role"}, Field{"turn_start", P::defaulted}, Field{"content"}, Field{"steps", P::lenient});
constexpr auto f_call = fields(Field{"n"}, Field{"model"}, Field{"usage"}, Field{"stop_reason", P::optional},
                               Field{"elapsed_ms"}, Field{"first_text_ms", P::optional},
                               Field{"request_id", P::optional}, Field{"cost", P::optional});
constexpr auto f_discarded = fields(Field{"reason"}, Field{"partial_text"});
constexpr auto f_note = fields(Field{"text"});
// The writer leaves out an empty image, note or caption, so none of the three may be required
// here, or its own lines would not read back.
constexpr auto f_shown = fields(Field{"text"}, Field{"image", P::defaulted}, Field{"note", P::lenient},
                                Field{"caption", P::lenient});
constexpr auto f_measured = fields(Field{"render", P::defaulted}, Field{"spots"}, Field{"pointed", P::defaulted});
constexpr auto f_framing = fields(Field{"file"}, Field{"keys"});
constexpr auto f_prune = fields(Field{"reason"}, Field{"image_tokens"});
constexpr auto f_strength =
    fields(Field{"photo_id"}, Field{"group"}, Field{"step"}, Field{"s"}, Field{"history_name"});
constexpr auto f_turn_end = fields(Field{"outcome"}, Field{"failure", P::lenient}, Field{"calls"},
                                   Field{"elapsed_ms"}, Field{"cost"});
// The spans only point at the arrays above. Those have static storage, so the table can be used
// for the whole run of the program.
constexpr std::array<std::span<const Field>, 11> entry_fields = {
    f_session, f_message, f_call, f_discarded, f_note, f_shown, f_measured, f_framing, f_prune, f_strength, f_turn_end};
constexpr read::KindTable entry_table{"Entry",      "internally tagged enum Entry", entry_words, entry_names,
                                      entry_fields, false,                          false};

// Same order as StepShown's variant and the cases in StepShown::deserialize. write_shown spells
// these words out itself, so a changed word must be changed there too.
constexpr std::array<std::string_view, 3> shown_words = {"line", "image", "crop"};
constexpr std::array<std::string_view, 3> shown_names = {"Line", "Image", "Crop"};
constexpr auto f_line = fields(Field{"line"});
constexpr auto f_image = fields(Field{"file"}, Field{"width"}, Field{"height"}, Field{"caption"});
constexpr auto f_crop = fields(Field{"summary"}, Field{"full_image"});
constexpr std::array<std::span<const Field>, 3> shown_fields = {f_line, f_image, f_crop};
constexpr read::KindTable shown_table{"StepShown", "internally tagged enum StepShown", shown_words, shown_names,
                                      shown_fields, false, false};

// Takes a spot either as an object or as a two-element array [reading, closeup]. Both forms only
// set the two pointers, and the checks after them are shared. Other object members are never
// looked at, so unknown ones pass.
std::expected<Measurement, json::Error> read_measurement(const json::Value& v) {
  const json::Value *reading = nullptr, *closeup = nullptr;
  if (v.is_object()) {
    if (auto it = v.find("reading"); it != v.end()) reading = &*it;
    if (auto it = v.find("closeup"); it != v.end()) closeup = &*it;
  } else if (v.is_array()) {
    // Too short and too long give different texts: one element fails here, three fail on the next
    // line. After both checks the indexes 0 and 1 are valid.
    if (v.size() < 2) return std::unexpected(read::invalid_length(v.size(), "struct Measurement with 2 elements"));
    if (v.size() > 2) return std::unexpected(read::invalid_length(v.size(), "2 elements in sequence"));
    reading = &v[0];
    closeup = &v[1];
  } else {
    return std::unexpected(json::invalid_type(v, "struct Measurement"));
  }
  // Only the object form can leave a pointer null. The reading is checked completely before the
  // closeup, so an object with a bad reading and no closeup reports the reading.
  if (reading == nullptr) return std::unexpected(json::missing_field("reading"));
  auto r = measure::Reading::from_json(*reading);
  if (!r) return std::unexpected(std::move(r).error());
  if (closeup == nullptr) return std::unexpected(json::missing_field("closeup"));
  auto c = json::as<std::string>(*closeup);
  if (!c) return std::unexpected(std::move(c).error());
  return Measurement{std::move(*r), std::move(*c)};
}

// Works like read_measurement, with the array form [id, shown], and hands each shown item to
// StepShown::deserialize.
std::expected<StepRecord, json::Error> read_record(const json::Value& v) {
  const json::Value *id = nullptr, *shown = nullptr;
  if (v.is_object()) {
    if (auto it = v.find("id"); it != v.end()) id = &*it;
    if (auto it = v.find("shown"); it != v.end()) shown = &*it;
  } else if (v.is_array()) {
    if (v.size() < 2) return std::unexpected(read::invalid_length(v.size(), "struct StepRecord with 2 elements"));
    if (v.size() > 2) return std::unexpected(read::invalid_length(v.size(), "fewer elements in array"));
    id = &v[0];
    shown = &v[1];
  } else {
    return std::unexpected(json::invalid_type(v, "struct StepRecord"));
  }
  if (id == nullptr) return std::unexpected(json::missing_field("id"));
  auto i = json::as<std::string>(*id);
  if (!i) return std::unexpected(std::move(i).error());
  if (shown == nullptr) return std::unexpected(json::missing_field("shown"));
  // Checked before the loop, so that a string or an object in "shown" gives a type error instead
  // of being iterated.
  if (!shown->is_array()) return std::unexpected(json::invalid_type(*shown, "a sequence"));
  StepRecord record{std::move(*i), {}};
  for (const auto& s : *shown) {
    auto one = StepShown::deserialize(s);
    // One bad item fails the whole record, and through read_steps the whole list. A shortened list
    // is never returned as if it were complete.
    if (!one) return std::unexpected(std::move(one).error());
    record.shown.push_back(std::move(*one));
  }
  return record;
}

// An empty array gives an empty list, which is a success and differs from a message that has no
// steps at all.
std::expected<std::vector<StepRecord>, json::Error> read_steps(const json::Value& v) {
  if (!v.is_array()) return std::unexpected(json::invalid_type(v, "a sequence"));
  std::vector<StepRecord> out;
  for (const auto& e : v) {
    auto r = read_record(e);
    if (!r) return std::unexpected(std::move(r).error());
    out.push_back(std::move(*r));
  }
  return out;
}

// A member's decoded name and the half-open range [begin, end) of its value in the scanned text.
// An end of 0 means not found yet, since no value can end at the start of the text.
struct TopMember {
  std::string key;
  std::size_t begin = 0, end = 0;  // the value's bytes
};

std::size_t skip_string(std::string_view t, std::size_t i) {  // i at the opening quote; gives the index after the closing one
  for (++i; i < t.size(); ++i) {
    // Steps over the character after a backslash, so an escaped quote does not end the string. For
    // "a\"b" with i at 0, the backslash at 2 skips the quote at 3, and the quote at 5 gives 6.
    if (t[i] == '\\') ++i;
    else if (t[i] == '"') return i + 1;
  }
  return t.size();
}

// The top-level members of an object text already known to be valid JSON, in order.
std::vector<TopMember> top_members(std::string_view t) {
  // Scans the text once, tracking depth. In {"a":[1,2],"b":3} the comma at 7 is at depth 2 and is
  // passed over; the one at 10 ends a's value, giving a the range 5 to 10 and b the range 15 to
  // 16.
  std::vector<TopMember> out;
  std::size_t i = t.find('{');
  if (i == std::string_view::npos) return out;
  ++i;
  int depth = 1;
  // Tells a key from a string value, as both are strings at depth 1: true at the start and after
  // each top-level comma, false once a key has been read.
  bool want_key = true;
  while (i < t.size() && depth > 0) {
    char c = t[i];
    // Strings are skipped whole, so braces, brackets, commas and colons inside them cannot disturb
    // the depth or end a member.
    if (c == '"') {
      std::size_t e = skip_string(t, i);
      if (depth == 1 && want_key) {
        auto raw = t.substr(i, e - i);
        std::string key;
        if (raw.find('\\') == std::string_view::npos) key = std::string(raw.substr(1, raw.size() - 2));
        else if (auto v = json::parse(raw); v && v->is_string()) key = v->get<std::string>();
        out.push_back({std::move(key), 0, 0});
        want_key = false;
        // In valid JSON only white space can stand between a key and its colon, so the next colon
        // is the separator.
        i = t.find(':', e) + 1;
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
        // The loop goes on at the value's first character without stepping over it, so an opening
        // brace or bracket there still raises the depth.
        out.back().begin = i;
        continue;
      }
      i = e;
      continue;
    }
    if (c == '{' || c == '[') ++depth;
    else if (c == '}' || c == ']') {
      // Leaves i on the closing brace of the object, which becomes the end of the last member
      // below.
      if (--depth == 0) break;
    } else if (c == ',' && depth == 1) {
      out.back().end = i;
      want_key = true;
    }
    ++i;
  }
  // No comma follows the last member, so its end is filled in here. An empty object has no member
  // to fill in.
  if (!out.empty() && out.back().end == 0) out.back().end = i;
  return out;
}

// Gives an error a position in the log line. The line is fixed at 1 because an entry is parsed as
// a text of its own, whatever its place in log.jsonl.
json::Error at(json::Error e, std::size_t column) {
  e.line = 1;
  e.column = column;
  return e;
}

void write_content(std::string& out, const std::vector<ContentBlock>& blocks) {
  out.push_back('[');
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (i) out.push_back(',');
    json::Writer w(out);
    blocks[i].write(w);
  }
  out.push_back(']');
}

// Writes the member even when it is empty, as null. This is for members that stay visible in the
// line, such as effort, unlike a session's id, which is left out.
void write_optional_string(std::string& out, std::string_view name, const std::optional<std::string>& s) {
  read::key(out, name);
  if (s) json::write_string(out, *s);
  else out += "null";
}

}  // namespace

// read::open finds the kind by its word, and the numbers below are positions in that kind's field
// list. The m.req calls return plain values, so whether the members were good is known only from
// finish().
std::expected<StepShown, json::Error> StepShown::deserialize(const json::Value& value) {
  auto opened = read::open(value, shown_table, false);
  if (!opened) return std::unexpected(std::move(opened).error());
  auto& m = opened->members;
  StepShown out;
  switch (opened->kind) {
    case 0: out.kind = Line{m.req<lines::StepLine>(0, lines::StepLine::deserialize)}; break;
    case 1: {
      Image im;
      im.file = m.req<std::string>(0);
      im.width = m.req<std::uint32_t>(1);
      im.height = m.req<std::uint32_t>(2);
      // Wrapped in a lambda because Caption::deserialize gets a second argument here; the caption
      // of a Shown entry is read with that argument's default.
      im.caption = m.req<lines::Caption>(3, [](const json::Value& v) { return lines::Caption::deserialize(v, true); });
      out.kind = std::move(im);
      break;
    }
    default: {
      auto summary = m.req<std::string>(0);
      out.kind = Crop{std::move(summary), m.req<bool>(1)};
      break;
    }
  }
  // Must come before the result is given out: after a failed read, out may hold values that did
  // not come from the line.
  auto done = m.finish();
  if (!done) return std::unexpected(std::move(done).error());
  return out;
}

std::expected<Entry, json::Error> Entry::deserialize(std::string_view line) {
  // Strict first: a line without repeated keys anywhere (every line this
  // writer makes) is read from this one parse.
  auto strict = json::parse(line);
  // Declared out here because value points into strict or loose, and the members are read through
  // that pointer until the end of the function.
  std::expected<json::Value, json::Error> loose;
  const json::Value* value = nullptr;
  bool repeated = false;
  if (strict) {
    value = &*strict;
  } else {
    // Repeated keys are recognised by the start of the parser's message, so that wording and this
    // prefix have to stay the same. Other syntax errors are returned as they are.
    if (!strict.error().message.starts_with("duplicate field")) return std::unexpected(strict.error());
    loose = json::parse(line, json::ParseOptions{128, true});
    if (!loose) return std::unexpected(loose.error());
    value = &*loose;
    repeated = true;
  }
  const json::Value& v = *value;
  // The column is the 1-based place of the last character that is not white space: in {"kind":"x"}
  // with a trailing space that is index 11, so column 12.
  std::size_t end = line.find_last_not_of(" \t\n\r");
  std::size_t column = end == std::string_view::npos ? 0 : end + 1;

  std::vector<TopMember> members;
  // The parsed value no longer shows which keys were repeated, so the names are collected from the
  // text itself. An entry in array form has no names and leaves the list empty.
  if (repeated && v.is_object()) {
    members = top_members(line);
    std::size_t kinds = 0;
    for (const auto& m : members) kinds += m.key == "kind";
    // Has to come before read::open, which sees a single kind and would pick the entry's type from
    // it.
    if (kinds > 1) return std::unexpected(at(json::duplicate_field("kind"), column));
  }
  auto opened = read::open(v, entry_table, false);
  if (!opened) {
    auto e = std::move(opened).error();
    // Failures of the kind itself carry the position; a wrong array length does not.
    if (!e.message.starts_with("invalid length")) e = at(std::move(e), column);
    return std::unexpected(std::move(e));
  }
  auto fields = entry_fields[opened->kind];
  if (repeated) {
    // A member of the kind given twice is refused; unknown members may repeat,
    // and lenient values and content keep their last value.
    for (std::size_t i = 0; i < members.size(); ++i) {
      // Each known member is compared with those before it, so the first repetition in the line is
      // the one reported. A note with "text" twice is refused; a note with an unknown "x" twice is
      // not.
      for (const auto& f : fields) {
        if (members[i].key != f.name) continue;
        for (std::size_t j = 0; j < i; ++j)
          if (members[j].key == f.name) return std::unexpected(json::duplicate_field(f.name));
      }
    }
    for (const auto& m : members) {
      // These three values are parsed again strictly from their own bytes, so a key repeated
      // inside them is still refused although the whole line was parsed loosely.
      if (m.key != "photo" && m.key != "usage" && m.key != "spots") continue;
      bool known = false;
      for (const auto& f : fields) known = known || f.name == m.key;
      // A name counts only if this kind has it: "usage" in a note is an unknown member, and what
      // it contains does not matter.
      if (!known) continue;
      auto nested = json::parse(line.substr(m.begin, m.end - m.begin));
      // Keeps only the message, because a position from this parse would count from the start of
      // the cut-out value and not of the line.
      if (!nested) return std::unexpected(json::Error{nested.error().message});
    }
  }
  auto& m = opened->members;
  // Starts as an empty note only to have a value; each case below replaces the kind.
  Entry out{Note{}};
  switch (opened->kind) {
    case 0: {
      Session s;
      s.version = m.req<std::uint32_t>(0);
      s.id = m.opt<std::string>(1);
      s.started = m.req<std::string>(2);
      s.model = m.req<std::string>(3);
      s.effort = m.opt<std::string>(4);
      s.photo = m.req<photo::PhotoInfo>(5, photo::PhotoInfo::from_json);
      out.kind = std::move(s);
      break;
    }
    case 1: {
      Message msg;
      msg.role = m.req<anthropic::types::Role>(0, anthropic::types::read_role);
      msg.turn_start = m.flag(1);
      msg.content = m.req<std::vector<ContentBlock>>(2, ContentBlock::list_from_json);
      msg.steps = m.lenient<std::vector<StepRecord>>(3, read_steps);
      out.kind = std::move(msg);
      break;
    }
    case 2: {
      Call c;
      c.n = m.req<std::uint32_t>(0);
      c.model = m.req<std::string>(1);
      c.usage = m.req<anthropic::types::Usage>(2, anthropic::types::Usage::from_json);
      c.stop_reason = m.opt<std::string>(3);
      c.elapsed_ms = m.req<std::uint64_t>(4);
      c.first_text_ms = m.opt<std::uint64_t>(5);
      c.request_id = m.opt<std::string>(6);
      c.cost = m.opt<double>(7);
      out.kind = std::move(c);
      break;
    }
    case 3: {
      auto reason = m.req<std::string>(0);
      out.kind = Discarded{std::move(reason), m.req<std::string>(1)};
      break;
    }
    case 4: out.kind = Note{m.req<std::string>(0)}; break;
    case 5: {
      Shown s;
      s.text = m.req<std::string>(0);
      s.image = m.opt<std::string>(1);
      s.note = m.lenient<lines::Note>(2, [](const json::Value& x) { return lines::Note::deserialize(x); });
      s.caption = m.lenient<lines::Caption>(3, [](const json::Value& x) { return lines::Caption::deserialize(x); });
      out.kind = std::move(s);
      break;
    }
    case 6: {
      Measured me;
      me.render = m.opt<std::string>(0);
      // Each element goes through read_measurement, so the object and array forms may be mixed in
      // one list.
      me.spots = m.req<std::vector<Measurement>>(1, [](const json::Value& x) {
        return read::list_of<Measurement>(x, read_measurement);
      });
      me.pointed = m.flag(2);
      out.kind = std::move(me);
      break;
    }
    case 7: {
      Framing f;
      f.file = m.req<std::string>(0);
      using Keys = std::map<std::string, json::Value, std::less<>>;
      // The framing keys are not tied to a fixed set: any name is accepted and its value is kept
      // as parsed, null included.
      f.keys = m.req<Keys>(1, [](const json::Value& x) -> std::expected<Keys, json::Error> {
        if (!x.is_object()) return std::unexpected(json::invalid_type(x, "a map"));
        Keys k;
        for (auto it = x.begin(); it != x.end(); ++it) k.emplace(it.key(), it.value());
        return k;
      });
      out.kind = std::move(f);
      break;
    }
    case 8: {
      auto reason = m.req<std::string>(0);
      out.kind = Prune{std::move(reason), m.req<std::uint64_t>(1)};
      break;
    }
    case 9: {
      Strength s;
      s.photo_id = m.req<std::int64_t>(0);
      s.group = m.req<std::uint32_t>(1);
      s.step = m.req<std::uint32_t>(2);
      s.s = m.req<double>(3);
      s.history_name = m.req<std::string>(4);
      out.kind = std::move(s);
      break;
    }
    // Takes the last position, 10, for TurnEnd. A kind added to the tables needs a case of its
    // own, or its members would be read as a turn's end.
    default: {
      TurnEnd t;
      t.outcome = m.req<std::string>(0);
      t.failure = m.lenient<failure::FailureKind>(1, failure::kind_from_json);
      t.calls = m.req<std::uint32_t>(2);
      t.elapsed_ms = m.req<std::uint64_t>(3);
      t.cost = m.req<double>(4);
      out.kind = std::move(t);
      break;
    }
  }
  // As in StepShown::deserialize, the entry counts only after this check, which covers the reads
  // of every case.
  auto done = m.finish();
  if (!done) return std::unexpected(std::move(done).error());
  return out;
}

namespace {

// Appends one shown item as a complete object. read::open_kind leaves the object open, so the
// branches only add members and the closing brace is shared.
void write_shown(std::string& out, const StepShown& s) {
  if (auto* l = std::get_if<StepShown::Line>(&s.kind)) {
    read::open_kind(out, "line");
    // The word "line" appears twice, as the kind and as the member's name. to_json already gives
    // JSON text, so it is appended without quotes or escapes.
    read::key(out, "line");
    out += l->line.to_json();
  } else if (auto* im = std::get_if<StepShown::Image>(&s.kind)) {
    read::open_kind(out, "image");
    read::put_string(out, "file", im->file);
    read::put_number(out, "width", im->width);
    read::put_number(out, "height", im->height);
    read::key(out, "caption");
    out += im->caption.to_json();
  } else {
    // std::get throws if the variant holds another type, so a fourth kind of shown item needs its
    // own branch above.
    const auto& c = std::get<StepShown::Crop>(s.kind);
    read::open_kind(out, "crop");
    read::put_string(out, "summary", c.summary);
    read::put_bool(out, "full_image", c.full_image);
  }
  out.push_back('}');
}

}  // namespace

// Appends to out without clearing it, so a caller can reuse one string and add the line end
// itself. The members come out in the order of the calls below, whatever order they were read in.
void Entry::write_to(std::string& out) const {
  read::open_kind(out, entry_words[kind.index()]);
  std::visit(
      [&](const auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, Session>) {
          read::put_number(out, "version", k.version);
          // Left out when empty, whereas effort below is written as null; the reader accepts a
          // session without an id.
          if (k.id) read::put_string(out, "id", *k.id);
          read::put_string(out, "started", k.started);
          read::put_string(out, "model", k.model);
          write_optional_string(out, "effort", k.effort);
          read::key(out, "photo");
          json::Writer w(out);
          k.photo.write(w);
        } else if constexpr (std::is_same_v<K, Message>) {
          read::put_string(out, "role", anthropic::types::word(k.role));
          read::put_bool(out, "turn_start", k.turn_start);
          read::key(out, "content");
          write_content(out, k.content);
          // Absent steps write no member, while an empty list writes []. The two therefore stay
          // different after reading back.
          if (k.steps) {
            read::key(out, "steps");
            out.push_back('[');
            for (std::size_t i = 0; i < k.steps->size(); ++i) {
              const auto& r = (*k.steps)[i];
              if (i) out.push_back(',');
              // This object and the list around it are put together by hand, so the commas are
              // too: one before each element except the first.
              out += "{\"id\":";
              json::write_string(out, r.id);
              out += ",\"shown\":[";
              for (std::size_t j = 0; j < r.shown.size(); ++j) {
                if (j) out.push_back(',');
                write_shown(out, r.shown[j]);
              }
              out += "]}";
            }
            out.push_back(']');
          }
        } else if constexpr (std::is_same_v<K, Call>) {
          read::put_number(out, "n", k.n);
          read::put_string(out, "model", k.model);
          read::key(out, "usage");
          json::Writer w(out);
          k.usage.write(w);
          write_optional_string(out, "stop_reason", k.stop_reason);
          read::put_number(out, "elapsed_ms", k.elapsed_ms);
          read::key(out, "first_text_ms");
          if (k.first_text_ms) fmt::format_to(std::back_inserter(out), "{}", *k.first_text_ms);
          else out += "null";
          write_optional_string(out, "request_id", k.request_id);
          read::key(out, "cost");
          // null means no cost is known, which is not the same as a cost of 0.
          if (k.cost) json::write_float(out, *k.cost);
          else out += "null";
        } else if constexpr (std::is_same_v<K, Discarded>) {
          read::put_string(out, "reason", k.reason);
          read::put_string(out, "partial_text", k.partial_text);
        } else if constexpr (std::is_same_v<K, Note>) {
          read::put_string(out, "text", k.text);
        } else if constexpr (std::is_same_v<K, Shown>) {
          read::put_string(out, "text", k.text);
          if (k.image) read::put_string(out, "image", *k.image);
          if (k.note) {
            read::key(out, "note");
            out += k.note->to_json();
          }
          if (k.caption) {
            read::key(out, "caption");
            out += k.caption->to_json();
          }
        } else if constexpr (std::is_same_v<K, Measured>) {
          if (k.render) read::put_string(out, "render", *k.render);
          read::key(out, "spots");
          out.push_back('[');
          for (std::size_t i = 0; i < k.spots.size(); ++i) {
            if (i) out.push_back(',');
            out += "{\"reading\":";
            out += k.spots[i].reading.to_json();
            out += ",\"closeup\":";
            json::write_string(out, k.spots[i].closeup);
            out.push_back('}');
          }
          out.push_back(']');
          read::put_bool(out, "pointed", k.pointed);
        } else if constexpr (std::is_same_v<K, Framing>) {
          read::put_string(out, "file", k.file);
          read::key(out, "keys");
          out.push_back('{');
          bool first = true;
          // The map is sorted by name, so the keys come out in that order and not as they stood in
          // the line read: {"b":1,"a":2} is written as {"a":2,"b":1}.
          for (const auto& [name, value] : k.keys) {
            if (!first) out.push_back(',');
            first = false;
            json::write_string(out, name);
            out.push_back(':');
            json::dump_to(out, value);
          }
          out.push_back('}');
        } else if constexpr (std::is_same_v<K, Prune>) {
          read::put_string(out, "reason", k.reason);
          read::put_number(out, "image_tokens", k.image_tokens);
        } else if constexpr (std::is_same_v<K, Strength>) {
          read::put_number(out, "photo_id", k.photo_id);
          read::put_number(out, "group", k.group);
          read::put_number(out, "step", k.step);
          read::key(out, "s");
          json::write_float(out, k.s);
          read::put_string(out, "history_name", k.history_name);
        } else {
          // The last branch stands for TurnEnd. A new kind without a branch of its own would end
          // up here and fail to compile unless it had these same members.
          read::put_string(out, "outcome", k.outcome);
          if (k.failure) read::put_string(out, "failure", failure::word(*k.failure));
          read::put_number(out, "calls", k.calls);
          read::put_number(out, "elapsed_ms", k.elapsed_ms);
          read::key(out, "cost");
          json::write_float(out, k.cost);
        }
      },
      kind);
  out.push_back('}');
}

std::string Entry::to_json() const {
  std::string out;
  // Only a starting capacity to save early reallocations; longer entries grow the string as usual.
  out.reserve(128);
  write_to(out);
  return out;
}

// Keeps both the finished English sentence and the structured note, so the entry can be shown as
// text while the note stays available. It carries no image and no caption.
Entry Entry::note_shown(const lines::Note& note) { return Entry{Shown{note.english(), std::nullopt, note, std::nullopt}}; }

// ---- image references ----

ContentBlock image_ref(std::string_view file, std::uint32_t width, std::uint32_t height, std::string_view note) {
  json::Value v = json::Value::object();
  v["file"] = std::string(file);
  v["height"] = height;
  v["media_type"] = "image/jpeg";
  v["note"] = std::string(note);
  // This type word is what as_image_ref looks for, so the two must agree.
  v["type"] = "image_ref";
  v["width"] = width;
  // Wrapped as a raw block, which holds the JSON value itself; as_image_ref accepts no other kind
  // of block.
  return ContentBlock{anthropic::types::RawBlock{std::move(v)}};
}

// The reverse of image_ref. Only the type and a string file name decide whether a block is a
// reference; bad sizes or a missing note do not turn it down.
std::optional<ImageRef> as_image_ref(const ContentBlock& block) {
  const auto* raw = block.as<anthropic::types::RawBlock>();
  if (raw == nullptr || !raw->value.is_object()) return std::nullopt;
  const auto& v = raw->value;
  auto type = v.find("type");
  if (type == v.end() || !type->is_string() || type->get_ref<const std::string&>() != "image_ref") return std::nullopt;
  auto file = v.find("file");
  if (file == v.end() || !file->is_string()) return std::nullopt;
  // Gives 0 for a size that is missing, negative, fractional or too large: 4294967295 is kept,
  // 4294967296 becomes 0 instead of being cut to 32 bits. Callers must take 0 as unknown.
  auto dim = [&](std::string_view name) -> std::uint32_t {
    auto it = v.find(name);
    if (it == v.end() || !it->is_number_unsigned()) return 0;
    auto n = it->get<std::uint64_t>();
    return n > UINT32_MAX ? 0 : static_cast<std::uint32_t>(n);
  };
  ImageRef out{file->get<std::string>(), dim("width"), dim("height"), {}};
  if (auto note = v.find("note"); note != v.end() && note->is_string()) out.note = note->get<std::string>();
  return out;
}

// Walks the blocks in order and calls itself for the content of tool results. A reference to A, a
// tool result holding B and another reference to A give A, B, A.
std::vector<std::string> image_files(std::span<const ContentBlock> blocks) {
  std::vector<std::string> out;
  for (const auto& b : blocks) {
    if (auto ref = as_image_ref(b)) {
      out.push_back(std::move(ref->file));
    } else if (const auto* tr = b.as<ToolResultBlock>(); tr && tr->content) {
      // Tool result content in another form than a list of blocks has no references to collect and
      // is passed over.
      if (const auto* list = std::get_if<std::vector<ContentBlock>>(&tr->content->kind)) {
        auto inner = image_files(*list);
        out.insert(out.end(), std::make_move_iterator(inner.begin()), std::make_move_iterator(inner.end()));
      }
    }
  }
  return out;
}

}  // namespace tandel_core::agent::log
