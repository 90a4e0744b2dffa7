// Records the ids and arguments of the search wording's lookups as
// "id{name=value,...}" texts, so that tables can say what was asked for.
#pragma once

#include <gtest/gtest.h>
#include <fmt/format.h>

#include <cmath>
#include <string>
#include <string_view>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/search/words.hpp"

namespace search_words_test {

inline std::string recorded_lookup(std::string_view id, const parvel_ui::l10n::Args& args) {
  std::string out(id);
  if (args.items().empty()) return out;
  out += '{';
  bool first = true;
  for (const auto& [name, value] : args.items()) {
    if (!first) out += ',';
    first = false;
    out += name;
    out += '=';
    if (const auto* text = value.text()) {
      out += *text;
    } else if (const auto* n = value.number()) {
      // Whole numbers as integers (arguments travel as doubles).
      if (n->value >= 0 && n->value == std::floor(n->value) && n->value < 1.8e19)
        out += fmt::format("{}", static_cast<unsigned long long>(n->value));
      else
        out += fmt::format("{}", n->value);
    }
  }
  out += '}';
  return out;
}

// Records while a test runs; English is the active catalogue for percentages.
struct Recording : ::testing::Test {
  void SetUp() override {
    parvel_ui::l10n::testing::reset();
    parvel_ui::search::testing::on_lookup(&recorded_lookup);
  }
  void TearDown() override {
    parvel_ui::search::testing::on_lookup(nullptr);
    parvel_ui::l10n::testing::reset();
  }
};

}  // namespace search_words_test
