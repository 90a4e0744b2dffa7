// Small text helpers for the tools' output and the files the updater reads.
#pragma once

#include <string_view>

namespace parvel_updater {

// `s` without leading and trailing ASCII white space.
constexpr std::string_view trim(std::string_view s) {
  constexpr std::string_view blanks = " \t\r\n\f\v";
  const auto b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

}  // namespace parvel_updater
