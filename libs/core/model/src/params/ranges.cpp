// Reading the develop-ranges table, and classifying photos as raw or not.
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "tandel_core/params/json_member.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_core/ranges.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::params {
namespace {

namespace json = tandel_base::json;
using detail::member;


// Reads the range tables from JSON text and decides whether a photo counts as raw. Ranges::parse
// builds the raw, jpeg and local tables through read_table, which loads the base entries and then
// adds those found under ziv16. Ranges::embedded parses the built-in text once and hands out that
// same object on later calls. FileKind::of trusts the settings keys first and falls back on the
// file format.
std::string quoted(std::string_view name) {
  std::string out;
  json::write_string(out, name);
  return out;
}

// Adds every entry of one table object; `added` marks the Lightroom 16 entries.
std::expected<void, RangesError> read_entries(const json::Value& table, std::string_view name,
                                              Ranges::Table& into, bool added) {
  for (const auto& [entry, value] : table.items()) {
    const bool pair = value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
    if (!pair) return std::unexpected(fmt::format("{}.{} is not [min, max]", name, entry));
    const Range range{value[0].get<double>(), value[1].get<double>()};
    if (added) {
      // emplace leaves an existing entry alone and reports it, so an added entry that repeats a
      // base entry is refused instead of silently replacing its range.
      if (!into.emplace(entry, range).second)
        return std::unexpected(fmt::format("ziv16.{}.{} is also in the {} table", name, entry, quoted(name)));
    } else {
      into.insert_or_assign(entry, range);
    }
  }
  return {};
}

// Base entries must be read before the added ones, or the duplicate check in read_entries would
// have nothing to compare with. When the table is not required, a missing base gives an empty
// table that can still receive added entries.
std::expected<Ranges::Table, RangesError> read_table(const json::Value& root, const json::Value* ziv16,
                                                     std::string_view name, bool required) {
  Ranges::Table table;
  const json::Value* base = member(root, name);
  if (base == nullptr) {
    if (required) return std::unexpected(fmt::format("no {} table", quoted(name)));
  } else if (!base->is_object()) {
    return std::unexpected(fmt::format("{} is not a table", quoted(name)));
  } else {
    TANDEL_TRY_VOID(read_entries(*base, name, table, false));
  }
  if (const json::Value* extra = ziv16 != nullptr ? member(*ziv16, name) : nullptr) {
    if (!extra->is_object()) return std::unexpected(fmt::format("{} is not a table", quoted(name)));
    TANDEL_TRY_VOID(read_entries(*extra, name, table, true));
  }
  return table;
}

bool has_key(const json::Value& settings, std::string_view key) { return member(settings, key) != nullptr; }

}  // namespace

std::expected<Ranges, RangesError> Ranges::parse(std::string_view text) {
  auto root = json::parse(text);
  if (!root) return std::unexpected(root.error().display());
  const json::Value* ziv16 = member(*root, "ziv16");
  Ranges out;
  out.raw = TANDEL_TRY(read_table(*root, ziv16, "raw", true));
  out.jpeg = TANDEL_TRY(read_table(*root, ziv16, "jpeg", true));
  out.local = TANDEL_TRY(read_table(*root, ziv16, "local", false));
  return out;
}

const Ranges& Ranges::embedded() {
  // A function-local static is initialised once, even when several threads make the first call
  // together.
  static const Ranges ranges = [] {
    auto parsed = parse(embedded_ranges_text());
    if (!parsed) {
      // A defect of the program itself: never run without ranges.
      std::fputs("fixtures/develop-ranges.json\n", stderr);
      std::abort();
    }
    return std::move(*parsed);
  }();
  return ranges;
}

FileKind FileKind::from_format(std::string_view file_format) {
  std::string upper(util::trim(file_format));
  if (upper.empty()) return Unknown;
  // Only ASCII letters are raised, which is enough for the names compared below: " dng " is
  // trimmed, becomes DNG and counts as raw.
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (upper == "RAW" || upper == "DNG") return Raw;
  // Video gives no answer, just like an empty format; other unlisted formats count as not raw.
  if (upper == "VIDEO") return Unknown;
  return NotRaw;
}

FileKind FileKind::from_dump(const json::Value& settings) {
  // Temperature is tested first, so settings that hold both keys count as raw.
  if (has_key(settings, "Temperature")) return Raw;
  if (has_key(settings, "IncrementalTemperature")) return NotRaw;
  return Unknown;
}

FileKind FileKind::of(const json::Value& settings, std::string_view file_format) {
  const FileKind by_keys = from_dump(settings);
  return by_keys != Unknown ? by_keys : from_format(file_format);
}

}  // namespace tandel_core::params
