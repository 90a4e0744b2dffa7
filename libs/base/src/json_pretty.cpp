// The indented writer shared by the journal, the update status and other files
// that people open: the same output for byte-ordered and insertion-ordered values.
#include "tandel_base/json.hpp"

namespace tandel_base::json {

namespace {

// Only spaces are used, and none are written before the line break, so an indent of 0 leaves just
// the line feed.
void newline(std::string& out, std::size_t indent) {
  out.push_back('\n');
  out.append(indent, ' ');
}

void scalar(std::string& out, const Value& v) { dump_to(out, v); }

// The object and array cases can print a bare "{}" or "[]" because pretty_any sends a container
// here only when it is empty.
void scalar(std::string& out, const nlohmann::ordered_json& v) {
  switch (v.type()) {
    case nlohmann::ordered_json::value_t::string: write_string(out, v.get_ref<const std::string&>()); break;
    case nlohmann::ordered_json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
    // Going through a Value lets dump_to print the digits, so both JSON types share one number
    // format. Signed and unsigned stay apart because a value above the int64_t maximum would not
    // survive a signed read.
    case nlohmann::ordered_json::value_t::number_unsigned: dump_to(out, Value(v.get<std::uint64_t>())); break;
    case nlohmann::ordered_json::value_t::number_integer: dump_to(out, Value(v.get<std::int64_t>())); break;
    case nlohmann::ordered_json::value_t::number_float: write_float(out, v.get<double>()); break;
    case nlohmann::ordered_json::value_t::object: out += "{}"; break;
    case nlohmann::ordered_json::value_t::array: out += "[]"; break;
    default: out += "null"; break;
  }
}

// Here indent is the column of the closing bracket, and members sit two further in. The opening
// bracket goes wherever the output already stands, which lets a nested value follow its ": " on
// the same line. With indent 2, items begin after four spaces and the closing bracket after two.
// Each nesting level is one more recursive call.
template <class J>
void pretty_any(std::string& out, const J& value, std::size_t indent) {
  // An empty container skips this branch and the array one, so it stays on one line.
  if (value.is_object() && !value.empty()) {
    out.push_back('{');
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      if (!first) out.push_back(',');
      first = false;
      newline(out, indent + 2);
      write_string(out, key);
      out += ": ";
      pretty_any(out, item, indent + 2);
    }
    newline(out, indent);
    out.push_back('}');
  } else if (value.is_array() && !value.empty()) {
    out.push_back('[');
    bool first = true;
    for (const auto& item : value) {
      if (!first) out.push_back(',');
      first = false;
      newline(out, indent + 2);
      pretty_any(out, item, indent + 2);
    }
    newline(out, indent);
    out.push_back(']');
  } else {
    scalar(out, value);
  }
}

}  // namespace

void pretty_to(std::string& out, const Value& value, std::size_t indent) { pretty_any(out, value, indent); }
void pretty_to(std::string& out, const nlohmann::ordered_json& value, std::size_t indent) {
  pretty_any(out, value, indent);
}

std::string pretty(const Value& value) {
  std::string out;
  pretty_to(out, value);
  return out;
}

std::string pretty(const nlohmann::ordered_json& value) {
  std::string out;
  pretty_to(out, value);
  return out;
}

}  // namespace tandel_base::json
