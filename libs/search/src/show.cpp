// Showing results in Lightroom and going back.
#include "tandel_search/show.hpp"

#include <limits>

#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_search/store/catalogs.hpp"

namespace tandel_search::show {

namespace {

using tandel_base::json::Value;

// Asks Lightroom through a bridge call to show a set of photos, and later to return to the view it
// had before. Showing builds the parameters, sends them and reads the answer leniently; when the
// answer reports a changed view, the previous one is stored in the catalogue's state record unless
// one is already there. Going back turns that record into parameters, sends them, and replaces the
// record with an empty one only after the call has succeeded. The two directions share nothing but
// this record on disk.
std::optional<std::int64_t> signed_value(const Value& v) {
  if (v.is_number_unsigned()) {
    auto n = v.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(n);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  return std::nullopt;
}

// Null means the answer is no object or lacks the key; a key that holds JSON null still gives a
// pointer. The pointer leads into the answer, so the answer has to outlive it.
const Value* answer_member(const Value& answer, const char* key) {
  if (!answer.is_object()) return nullptr;
  auto it = answer.find(key);
  return it == answer.end() ? nullptr : &*it;
}

}  // namespace

std::string ShowError::display() const {
  if (auto* b = std::get_if<Bridge>(&kind)) return b->error.display();
  if (auto* s = std::get_if<Store>(&kind)) return s->error.display();
  return "no search to go back from";
}

// Without an explicit selection the first photo is selected: ids 7 and 9 give a "select" of 7. An
// empty list with no selection leaves the key out. A given selection is sent as it is, with no
// check that it is among the ids.
Value show_params(std::span<const std::int64_t> photo_ids, std::optional<std::int64_t> select,
                  std::string_view collection) {
  // Objects of the JSON core keep their keys in byte order, so the text is sorted.
  Value p = Value::object();
  p["collectionName"] = std::string(collection);
  p["photoIds"] = Value::array();
  for (auto id : photo_ids) p["photoIds"].push_back(id);
  if (select) p["select"] = *select;
  else if (!photo_ids.empty()) p["select"] = photo_ids.front();
  p["timeout"] = 60;
  p["view"] = "grid";
  return p;
}

Value restore_params(const state::SavedSources& saved) {
  Value p = Value::object();
  p["sources"] = Value::array();
  for (const auto& s : saved.sources) p["sources"].push_back(s);
  if (saved.photo_id) p["photoId"] = *saved.photo_id;
  // A saved "develop" adds both keys; a saved "library", or no module at all, adds neither.
  if (saved.module && *saved.module != "library") {
    p["module"] = *saved.module;
    p["ifModule"] = "library";
  }
  return p;
}

std::optional<std::int64_t> selected_of(const Value& answer) {
  const Value* v = answer_member(answer, "selectedPhotoId");
  return v ? signed_value(*v) : std::nullopt;
}

// A missing or mistyped member leaves its field at the default, so an odd answer never turns a
// show that worked into an error.
ShowAnswer read_show_answer(const Value& answer) {
  ShowAnswer out;
  const Value* changed = answer_member(answer, "sourceChanged");
  if (changed && changed->is_boolean() && changed->get<bool>()) {
    // A previous view without a list of sources converts to none, and then show() keeps nothing.
    if (const Value* previous = answer_member(answer, "previous")) out.previous = state::SavedSources::from_value(*previous);
  }
  out.selected = selected_of(answer);
  if (const Value* added = answer_member(answer, "added"); added && added->is_number_unsigned())
    out.added = added->get<std::uint64_t>();
  if (const Value* missing = answer_member(answer, "notFound"); missing && missing->is_array())
    out.not_found = missing->size();
  return out;
}

std::expected<Shown, ShowError> show(const tandel_core::search::BridgeCall& call,
                                     const std::filesystem::path& settings_folder, std::string_view catalog_id,
                                     std::span<const std::int64_t> photo_ids, std::optional<std::int64_t> select,
                                     std::string_view collection, std::int64_t now) {
  // Resolved before the call, so an invalid catalogue id fails while Lightroom's view is still
  // untouched.
  auto folder = store::catalog_dir(settings_folder, catalog_id);
  if (!folder) return std::unexpected(ShowError{ShowError::Store{folder.error()}});
  auto answer = call("search.show", show_params(photo_ids, select, collection), call_timeout);
  if (!answer) return std::unexpected(ShowError{ShowError::Bridge{answer.error()}});
  ShowAnswer read = read_show_answer(*answer);
  Shown shown;
  shown.selected = read.selected;
  shown.added = read.added;
  shown.not_found = read.not_found;
  // Kept whenever the view changed, an empty result included: Lightroom then
  // shows an empty collection, and going back is the way out of it.
  if (read.previous) {
    auto saved = state::SearchState::load(*folder);
    // The earliest view wins: later shows leave a kept record alone.
    if (!saved.saved) {
      saved.saved = std::move(read.previous);
      saved.saved_at = now;
      // Lightroom already shows the new view here, so a failed write travels inside the result and
      // does not fail the show.
      auto stored = saved.store(*folder);
      if (stored) shown.kept = true;
      else shown.keep_error = stored.error();
    }
  }
  return shown;
}

std::expected<std::optional<std::int64_t>, ShowError> restore(const tandel_core::search::BridgeCall& call,
                                                              const std::filesystem::path& settings_folder,
                                                              std::string_view catalog_id) {
  auto folder = store::catalog_dir(settings_folder, catalog_id);
  if (!folder) return std::unexpected(ShowError{ShowError::Store{folder.error()}});
  auto saved = state::SearchState::load(*folder);
  if (!saved.saved) return std::unexpected(ShowError{ShowError::NothingSaved{}});
  auto answer = call("search.restoreSources", restore_params(*saved.saved), call_timeout);
  // A failed call keeps the record for another attempt.
  if (!answer) return std::unexpected(ShowError{ShowError::Bridge{answer.error()}});
  // Storing an empty state clears the record: another restore then ends in NothingSaved, and the
  // next show can keep a view again.
  auto stored = state::SearchState{}.store(*folder);
  if (!stored) return std::unexpected(ShowError{ShowError::Store{stored.error()}});
  return selected_of(*answer);
}

}  // namespace tandel_search::show
