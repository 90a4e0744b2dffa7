// Shared by the mask tests: settings objects from JSON texts and the English
// label function of new components.
#pragma once

#include <string_view>

#include "tandel_base/json.hpp"
#include "tandel_core/masks/component.hpp"
#include "tandel_core/photo.hpp"

namespace masks_fixtures {

inline tandel_core::photo::PhotoModel model_of(std::string_view text, bool ziv16 = false) {
  auto m = tandel_core::photo::PhotoModel::from_dump_as(tandel_base::json::parse(text).value(), "RAW").value();
  m.ziv16 = ziv16;
  return m;
}

inline tandel_core::masks::LabelFn english() {
  return [](const tandel_core::masks::Kind& k, std::uint64_t n) {
    return tandel_core::masks::label_in(k, n, tandel_core::glossary::Glossary::global(),
                                        tandel_core::lang::Language::En);
  };
}

}  // namespace masks_fixtures
