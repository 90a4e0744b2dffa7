// Reading and writing "state.json".
#include "tandel_search/state.hpp"

#include <limits>
#include <system_error>

#include "tandel_base/json.hpp"
#include "tandel_reports/files.hpp"

namespace tandel_search::state {

namespace {

using tandel_base::json::Value;

// An integer that fits signed 64 bits; a fraction or a larger number is not one.
std::optional<std::int64_t> signed_of(const Value& v) {
  if (v.is_number_unsigned()) {
    auto n = v.get<std::uint64_t>();
    // Compared before the cast: 9223372036854775807 passes, while 9223372036854775808 would turn
    // negative and is refused.
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(n);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  return std::nullopt;
}

// Absent and null read as none; any other non-integer fails the record.
bool optional_id(const Value* v, std::optional<std::int64_t>& out) {
  if (!v || v->is_null()) return true;
  out = signed_of(*v);
  return out.has_value();
}

// The result tells whether the record is still good, not whether there is a text: absent and null
// succeed and leave `out` as it was.
bool optional_text(const Value* v, std::optional<std::string>& out) {
  if (!v || v->is_null()) return true;
  if (!v->is_string()) return false;
  out = v->get<std::string>();
  return true;
}

const Value* member(const Value& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Accepts an object with named members or an array of exactly two values in the order saved,
// savedAt. One bad part rejects the whole state, so a half-read record never gets out.
std::optional<SearchState> state_of(const Value& v) {
  const Value* saved = nullptr;
  const Value* at = nullptr;
  if (v.is_object()) {
    saved = member(v, "saved");
    at = member(v, "savedAt");
  } else if (v.is_array() && v.size() == 2) {
    saved = &v[0];
    at = &v[1];
  } else {
    return std::nullopt;
  }
  SearchState s;
  if (saved && !saved->is_null()) {
    s.saved = SavedSources::from_value(*saved);
    if (!s.saved) return std::nullopt;
  }
  if (!optional_id(at, s.saved_at)) return std::nullopt;
  return s;
}

}  // namespace

// Also takes the positional form, where [[], 7, "library"] means no sources, photo 7 and that
// module. Only the sources are required; a photo id such as 1.5 fails the whole record.
std::optional<SavedSources> SavedSources::from_value(const Value& v) {
  const Value* sources = nullptr;
  const Value* photo = nullptr;
  const Value* module = nullptr;
  if (v.is_object()) {
    sources = member(v, "sources");
    photo = member(v, "photoId");
    module = member(v, "module");
  } else if (v.is_array() && v.size() == 3) {
    sources = &v[0];
    photo = &v[1];
    module = &v[2];
  } else {
    return std::nullopt;
  }
  if (!sources || !sources->is_array()) return std::nullopt;
  SavedSources out;
  // The elements are copied without a look at their type, and text() writes them back as they
  // came.
  out.sources.assign(sources->begin(), sources->end());
  if (!optional_id(photo, out.photo_id) || !optional_text(module, out.module)) return std::nullopt;
  return out;
}

// Unreadable text gives an empty state and no error, so for the callers a damaged record equals
// one with nothing saved. load() treats a file it cannot read in the same way.
SearchState SearchState::read(std::string_view text) {
  auto value = tandel_base::json::parse(text);
  if (!value) return {};
  return state_of(*value).value_or(SearchState{});
}

SearchState SearchState::load(const std::filesystem::path& catalog_folder) {
  auto bytes = tandel_reports::files::read_whole(catalog_folder / state_file);
  if (!bytes) return {};
  return read(*bytes);
}

// Absent values are left out and not written as null. The keys match those state_of() and
// from_value() look up, so both sides must change together.
std::string SearchState::text() const {
  std::string out;
  tandel_base::json::Writer w(out);
  w.begin_object();
  if (saved) {
    w.key("saved").begin_object().key("sources").begin_array();
    for (const auto& source : saved->sources) w.value(source);
    w.end_array();
    if (saved->photo_id) w.member("photoId", *saved->photo_id);
    if (saved->module) w.member("module", *saved->module);
    w.end_object();
  }
  if (saved_at) w.member("savedAt", *saved_at);
  w.end_object();
  out += '\n';
  return out;
}

StoreResult<void> SearchState::store(const std::filesystem::path& catalog_folder) const {
  std::error_code ec;
  // The catalogue's folder may not exist yet at the first store; a folder already there is no
  // error.
  std::filesystem::create_directories(catalog_folder, ec);
  if (ec) return std::unexpected(StoreError(tandel_base::IoError::from_errno(ec.value())));
  auto written = tandel_reports::files::write_atomic(catalog_folder / state_file, text());
  if (!written) return std::unexpected(StoreError(written.error()));
  return {};
}

}  // namespace tandel_search::state
