// journal.json: its strict reader and its pretty writer with the members in
// their fixed order.
#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_core/journal.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_core/strength/record.hpp"

namespace tandel_core::journal {

namespace json = tandel_base::json;

namespace {

// A step-file name as stored; anything else would reach outside the folder.
std::expected<std::string, json::Error> file_name(const Value& value) {
  auto name = TANDEL_TRY(json::as<std::string>(value));
  // The name "0007-before.json" passes; "../0007-before.json" does not, because the part before
  // the dash must be digits only.
  if (!revert::is_step_file(name)) return std::unexpected(json::invalid_value(value, "a step file name"));
  return name;
}

std::expected<std::optional<std::string>, json::Error> optional_file_name(const json::Object& object,
                                                                          std::string_view key) {
  const Value* v = object.find(key);
  // A missing key and a null both mean no file, which lets the reader take the null that
  // write_step puts under "after". A value that is present must still pass file_name.
  if (v == nullptr || v->is_null()) return std::optional<std::string>{};
  return TANDEL_TRY(file_name(*v));
}

// The first bad field ends the reading with its error, and through parse that one step fails the
// whole journal.
std::expected<Step, json::Error> read_step(const Value& value) {
  const auto object = TANDEL_TRY(json::Object::of(value, "struct Step"));
  Step step;
  step.n = TANDEL_TRY(object.required<std::uint32_t>("n"));
  step.name = TANDEL_TRY(object.required<std::string>("name"));
  step.at = TANDEL_TRY(object.required<std::string>("at"));
  step.photo_id = TANDEL_TRY(object.required<std::int64_t>("photo_id"));
  const Value* before = object.find("before");
  if (before == nullptr) return std::unexpected(json::missing_field("before"));
  step.before = TANDEL_TRY(file_name(*before));
  step.after = TANDEL_TRY(optional_file_name(object, "after"));
  const Value* sent = object.find("sent");
  if (sent == nullptr) return std::unexpected(json::missing_field("sent"));
  // Only the outer shape is checked; the settings inside are kept as they were read.
  if (!sent->is_object()) return std::unexpected(json::invalid_type(*sent, "a map"));
  step.sent = *sent;
  step.render = TANDEL_TRY(optional_file_name(object, "render"));
  step.turn = TANDEL_TRY(object.optional<std::string>("turn"));
  if (const Value* strength = object.find("strength"); strength != nullptr && !strength->is_null()) {
    // The record is parsed and turned back into a value, so a malformed one is refused here and
    // the step holds the form that to_value gives.
    step.strength = TANDEL_TRY(strength::Strength::from_json(*strength)).to_value();
  }
  return step;
}

// Writes the separator, the indent and the key, and leaves the value to the caller, who must
// append it before the next call. The flag belongs to one object: it starts true and drops the
// comma before the first member only.
void member(std::string& out, std::size_t indent, std::string_view key, bool& first) {
  if (!first) out.push_back(',');
  first = false;
  out.push_back('\n');
  out.append(indent, ' ');
  json::write_string(out, key);
  out += ": ";
}

void write_step(std::string& out, const Step& step) {
  // A step opens at indent 4 inside the "steps" array, so its members sit at 6 and its closing
  // brace goes back to 4.
  constexpr std::size_t in = 6;
  bool first = true;
  out += "{";
  member(out, in, "n", first);
  fmt::format_to(std::back_inserter(out), "{}", step.n);
  member(out, in, "name", first);
  json::write_string(out, step.name);
  member(out, in, "at", first);
  json::write_string(out, step.at);
  member(out, in, "photo_id", first);
  fmt::format_to(std::back_inserter(out), "{}", step.photo_id);
  member(out, in, "before", first);
  json::write_string(out, step.before);
  member(out, in, "after", first);
  // Written as null when there is no file, unlike render, turn and strength, which are left out.
  if (step.after) json::write_string(out, *step.after);
  else out += "null";
  member(out, in, "sent", first);
  pretty_to(out, step.sent, in);
  if (step.render) {
    member(out, in, "render", first);
    json::write_string(out, *step.render);
  }
  if (step.turn) {
    member(out, in, "turn", first);
    json::write_string(out, *step.turn);
  }
  if (step.strength) {
    member(out, in, "strength", first);
    // A record that parses is written by its own writer; any other value falls back to the general
    // layout, so the member is still written.
    if (auto record = strength::Strength::from_json(*step.strength)) record->pretty_to(out, in);
    else pretty_to(out, *step.strength, in);
  }
  out += "\n    }";
}

}  // namespace

// All or nothing: any error returns no journal, and Journal::open then treats the file as damaged.
// The uuid is only read here; open compares it with the photo's.
std::expected<JournalFile, json::Error> JournalFile::parse(std::string_view text) {
  const Value value = TANDEL_TRY(json::parse(text));
  const auto object = TANDEL_TRY(json::Object::of(value, "struct JournalFile"));
  JournalFile file;
  file.uuid = TANDEL_TRY(object.required<std::string>("uuid"));
  file.next = TANDEL_TRY(object.required<std::uint32_t>("next"));
  const Value* steps = object.find("steps");
  if (steps == nullptr) return std::unexpected(json::missing_field("steps"));
  if (!steps->is_array()) return std::unexpected(json::invalid_type(*steps, "a sequence"));
  for (const Value& step : *steps) file.steps.push_back(TANDEL_TRY(read_step(step)));
  // Missing or null leaves the list empty, which matches to_json leaving the member out when there
  // are no masks.
  if (const Value* masks = object.find("made_masks"); masks != nullptr && !masks->is_null()) {
    if (!masks->is_array()) return std::unexpected(json::invalid_type(*masks, "a sequence"));
    for (const Value& id : *masks) file.made_masks.push_back(TANDEL_TRY(json::as<std::string>(id)));
  }
  return file;
}

std::string JournalFile::to_json() const {
  std::string out = "{";
  bool first = true;
  member(out, 2, "uuid", first);
  json::write_string(out, uuid);
  member(out, 2, "next", first);
  fmt::format_to(std::back_inserter(out), "{}", next);
  member(out, 2, "steps", first);
  // The member is written even when empty, because parse requires it.
  if (steps.empty()) {
    out += "[]";
  } else {
    out += "[";
    for (std::size_t i = 0; i < steps.size(); ++i) {
      // The comma goes before each later element, so none trails the last one.
      out += i == 0 ? "\n    " : ",\n    ";
      write_step(out, steps[i]);
    }
    out += "\n  ]";
  }
  if (!made_masks.empty()) {
    member(out, 2, "made_masks", first);
    out += "[";
    for (std::size_t i = 0; i < made_masks.size(); ++i) {
      out += i == 0 ? "\n    " : ",\n    ";
      json::write_string(out, made_masks[i]);
    }
    out += "\n  ]";
  }
  out += "\n}";
  return out;
}

}  // namespace tandel_core::journal
