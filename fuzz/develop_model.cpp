// Settings objects and ranges texts from outside: building a photo model and
// every accessor never faults, and the ranges reader never faults.
#include <cstdint>
#include <string_view>

#include "tandel_base/json.hpp"
#include "tandel_core/photo.hpp"

// The same bytes go to two text readers and then, if they parse as JSON, to a photo model built
// once per format, whose accessors are called in turn. Results are thrown away, so an input fails
// only by crashing or throwing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace params = tandel_core::params;
  using tandel_core::photo::PhotoModel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  (void)params::Ranges::parse(text);
  (void)tandel_core::photo::PhotoInfo::parse(text);

  auto value = tandel_base::json::parse(text);
  if (!value) return 0;
  (void)tandel_core::photo::settings_shape(*value);
  (void)tandel_core::photo::colour_keys_code(*value);
  // A settings object refused under one format may still read under another, so a refusal skips to
  // the next.
  for (const char* format : {"", "RAW", "JPG"}) {
    auto model = PhotoModel::from_dump_as(*value, format);
    if (!model) continue;
    // Counts through both switches: 2 gives colour_seen false and ziv16 true. The last pass, 3,
    // leaves both true for the calls after the loop.
    for (int flags = 0; flags < 4; ++flags) {
      model->colour_seen = flags & 1;
      model->ziv16 = flags & 2;
      for (const auto& param_spec : params::all()) {
        (void)model->value(param_spec);
        (void)model->default_value(param_spec);
        (void)model->range(param_spec);
      }
    }
    (void)model->geometry(6000, 4000);
    for (auto channel : {tandel_core::curve::Channel::Master, tandel_core::curve::Channel::Red,
                         tandel_core::curve::Channel::Green, tandel_core::curve::Channel::Blue}) {
      if (auto points = model->curve(channel)) (void)tandel_core::curve::describe(*points);
    }
    (void)model->extended_curves();
    (void)model->profile();
    for (auto panel : params::PANELS) (void)model->panel_off(panel);
  }
  return 0;
}
