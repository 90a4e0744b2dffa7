// The journal's pretty JSON: a two-space indent, one member per line, "[]" and
// "{}" for empty containers, keys in the map's byte order, no final newline.
#include "tandel_core/journal.hpp"

namespace tandel_core::journal {

namespace json = tandel_base::json;

namespace {
void newline(std::string& out, std::size_t indent) {
  out.push_back('\n');
  out.append(indent, ' ');
}
}  // namespace

void pretty_to(std::string& out, const Value& value, std::size_t indent) {
  if (value.is_object() && !value.empty()) {
    out.push_back('{');
    bool first = true;
    for (const auto& [key, item] : value.get_ref<const Value::object_t&>()) {
      if (!first) out.push_back(',');
      first = false;
      newline(out, indent + 2);
      json::write_string(out, key);
      out += ": ";
      pretty_to(out, item, indent + 2);
    }
    newline(out, indent);
    out.push_back('}');
  } else if (value.is_array() && !value.empty()) {
    out.push_back('[');
    bool first = true;
    for (const auto& item : value.get_ref<const Value::array_t&>()) {
      if (!first) out.push_back(',');
      first = false;
      newline(out, indent + 2);
      pretty_to(out, item, indent + 2);
    }
    newline(out, indent);
    out.push_back(']');
  } else {
    json::dump_to(out, value);
  }
}

std::string pretty(const Value& value) {
  std::string out;
  pretty_to(out, value);
  return out;
}

}  // namespace tandel_core::journal
