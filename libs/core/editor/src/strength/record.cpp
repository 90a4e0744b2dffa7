// The Strength record of a strength step in the undo journal: read strictly
// (object or two-element array), written with "s" before "group".
#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_core/strength/record.hpp"
#include "tandel_core/json_records.hpp"

namespace tandel_core::strength {

namespace json = tandel_base::json;

// Reads and writes the record that a strength step carries: s, the strength as a factor where 1 is
// the edit as made, and group, the number of the first step of the edit it belongs to. Input may
// be an object or a two-element array; the three writers each give an object.
std::expected<Strength, json::Error> Strength::from_json(const Value& value) {
  Strength out;
  if (value.is_array()) {
    auto items = TANDEL_TRY(json_records::elements(value, 2, 2, "struct Strength with 2 elements"));
    out.s = TANDEL_TRY(json::as<double>(*items[0]));
    out.group = TANDEL_TRY(json::as<std::uint32_t>(*items[1]));
    return out;
  }
  const auto object = TANDEL_TRY(json::Object::of(value, "struct Strength"));
  out.s = TANDEL_TRY(object.required<double>("s"));
  out.group = TANDEL_TRY(object.required<std::uint32_t>("group"));
  return out;
}

Value Strength::to_value() const {
  Value out = Value::object();
  out["s"] = s;
  out["group"] = group;
  return out;
}

std::string Strength::to_json() const {
  std::string out;
  json::Writer(out).begin_object().member("s", s).member("group", group).end_object();
  return out;
}

// indent is the column of the closing brace, and the opening brace goes wherever out ends. With
// indent 4 the members stand at 6 spaces.
void Strength::pretty_to(std::string& out, std::size_t indent) const {
  const std::string inner(indent + 2, ' ');
  out += "{\n" + inner + "\"s\": ";
  json::write_float(out, s);
  out += ",\n" + inner + "\"group\": " + std::to_string(group) + "\n" + std::string(indent, ' ') + "}";
}

}  // namespace tandel_core::strength
