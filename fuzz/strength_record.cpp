// The Strength record of journal steps read from disk: any JSON reads or is
// refused, and a record that reads writes back (compact and in the journal's
// pretty form) to a text that reads as the same record. A journal text with a
// "files" map of step files is also run through the strength group and slider.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tandel_base/json.hpp"
#include "tandel_core/journal.hpp"
#include "tandel_core/strength.hpp"

namespace {

namespace json = tandel_base::json;
namespace strength = tandel_core::strength;

void round_trip(const json::Value& value) {
  auto record = strength::Strength::from_json(value);
  if (!record) return;
  auto compact = json::parse(record->to_json());
  if (!compact) std::abort();
  auto again = strength::Strength::from_json(*compact);
  if (!again || !(*again == *record)) std::abort();
  std::string pretty;
  record->pretty_to(pretty, 6);
  auto from_pretty = json::parse(pretty);
  if (!from_pretty) std::abort();
  auto pretty_again = strength::Strength::from_json(*from_pretty);
  if (!pretty_again || !(*pretty_again == *record)) std::abort();
}

void slide(const json::Value& root, std::string_view text) {
  auto file = tandel_core::journal::JournalFile::parse(text);
  if (!file) return;
  const json::Value* files = root.is_object() && root.contains("files") ? &root["files"] : nullptr;
  const strength::Loader load = [&](std::string_view name) -> std::expected<json::Value, tandel_base::IoError> {
    if (files != nullptr && files->is_object()) {
      auto it = files->find(std::string(name));
      if (it != files->end()) return *it;
    }
    return std::unexpected(tandel_base::IoError::make(tandel_base::IoKind::not_found, "not found"));
  };
  auto group = strength::group(file->steps, load, tandel_core::params::FileKind::Raw);
  if (!group) {
    if (group.error().display().empty()) std::abort();
    return;
  }
  const auto state = group->state();
  if (std::isnan(state.ceiling) || state.ceiling < 0) std::abort();
  (void)group->values_text(state.strength);
  (void)group->model_line();
  for (double request : {0.0, 0.5, 2.0, 2.5}) {
    auto t = group->target(request);
    if (!t) continue;
    if (*t < 0 || *t > 2) std::abort();
    const json::Value* current = root.contains("current") ? &root["current"] : nullptr;
    auto pressed = group->press(current != nullptr ? *current : json::Value::object(), state.strength, *t);
    if (pressed) (void)strength::changes(current != nullptr ? *current : json::Value::object(), pressed->settings);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto value = json::parse(text);
  if (!value) return 0;
  round_trip(*value);
  slide(*value, text);
  return 0;
}
