// What one model answer cost, from the model's name and its token usage. Prices
// are worked out in whole micro-dollars with integer arithmetic.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "anthropic/types.hpp"

namespace anthropic::pricing {

// Rates in micro-dollars per million tokens.
struct Rates {
  std::uint64_t input;
  std::uint64_t cache_write_5m;
  std::uint64_t cache_write_1h;
  std::uint64_t cache_read;
  std::uint64_t output;
};

// The rates for a model name (exact match) and a prompt size, if the table knows the model.
std::optional<Rates> rates_for(std::string_view model, std::uint64_t prompt_tokens);

// None when the model is unknown or the cost does not fit in 64 bits.
std::optional<std::uint64_t> cost_at(std::string_view model, const types::Usage& usage);
// The same in dollars.
std::optional<double> estimate_cost(std::string_view model, const types::Usage& usage);

}  // namespace anthropic::pricing
