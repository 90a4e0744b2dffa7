// Comparing develop-settings dumps the way a photographer would, planning
// restores, and the names of the journal's step files.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_base/json_fwd.hpp"

namespace tandel_core::journal {
struct Step;
}

namespace tandel_core::revert {

struct Lightroom16Default {
  std::string_view key;
  double value;
};

// Lightroom 16's keys in their fixed order, with the value assumed when absent.
inline constexpr std::array<Lightroom16Default, 8> LIGHTROOM_16_DEFAULTS{{
    {"Glow", 0},
    {"GlowStyle", 1},
    {"GlowRange", 50},
    {"GlowSpread", 50},
    {"GlowWarmth", 0},
    {"GlowDirection", 0},
    {"GlowDirectionalSoftness", 50},
    {"ReshapeAmount", 0},
}};

// The assumed value of one of the eight keys (compared exactly); none for any other key.
constexpr std::optional<double> lightroom_16_default(std::string_view key) {
  for (const auto& d : LIGHTROOM_16_DEFAULTS)
    if (d.key == key) return d.value;
  return std::nullopt;
}

// A number within 1e-6 of the key's Lightroom 16 default.
bool is_lightroom_16_default(std::string_view key, const tandel_base::json::Value& value);

enum class Scope : std::uint8_t { Dump, Correction, Plain };

// Whether two values count as equal (absent is null pointer).
bool same(const tandel_base::json::Value* a, const tandel_base::json::Value* b);
// The keys that differ, in byte order, each once.
std::vector<std::string> differing(const tandel_base::json::Value& a, const tandel_base::json::Value& b, Scope scope);
std::vector<std::string> changed_keys(const tandel_base::json::Value& a, const tandel_base::json::Value& b);
bool same_look(const tandel_base::json::Value& a, const tandel_base::json::Value& b);
bool added_by_lightroom(Scope scope, std::string_view key, const tandel_base::json::Value& value);
// Whether the settings make Lightroom compute analysis keys (Upright, lens profile).
bool analyses(const tandel_base::json::Value& settings);

struct Split {
  std::vector<std::string> kept;     // analysis keys a restore leaves
  std::vector<std::string> changes;  // keys that count as changes
};
Split split_analysis(const tandel_base::json::Value& reference, const tandel_base::json::Value& current);

struct RestorePlan {
  std::vector<tandel_base::json::Value> sets;  // one apply each, in order
  std::vector<std::string> notes;
};
RestorePlan restore_plan(const tandel_base::json::Value& before, const tandel_base::json::Value& current);

// The settings with the Look's "Table_" parameters left out.
tandel_base::json::Value without_table_data(const tandel_base::json::Value& settings);

// "0007-before.json", "12345-after.json", "0007-before.jpg"; never a path.
bool is_step_file(std::string_view name);
std::vector<std::string> step_files(const journal::Step& step);
// The highest step number among the folder's step files.
std::optional<std::uint32_t> highest_step_file(const std::filesystem::path& folder);

}  // namespace tandel_core::revert
