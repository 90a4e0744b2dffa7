// One turn rating: thumb up or down on an answer of the agent, with reasons
// for a thumb down and an optional comment. Its JSON form serves the rating
// queue, the chat's ratings file and the server's "/v1/feedback".
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_base/json_fwd.hpp"
#include "tandel_base/uuid.hpp"

namespace tandel_reports::feedback {

enum class Rating { Up, Down };

std::string_view to_string(Rating rating);  // "up", "down"
std::expected<Rating, tandel_base::json::Error> read_rating(const tandel_base::json::Value& value);

inline constexpr std::array<std::string_view, 8> reasons = {
    "not_what_i_asked", "wrong_about_photo", "too_strong", "too_weak",
    "wrong_direction",  "unasked_change",    "too_slow",   "other"};
inline constexpr std::size_t text_chars = 2000;
inline constexpr std::size_t max_request_ids = 64;
inline constexpr std::uint32_t max_turn = 100000;

struct Feedback {
  tandel_base::Uuid id;
  std::string session_id;
  std::uint32_t turn = 0;
  std::vector<tandel_base::Uuid> request_ids;
  Rating rating = Rating::Up;
  std::vector<std::string> reasons;
  std::optional<std::string> text;
  std::uint32_t tools_version = 0;
  std::string rated_at;  // YYYY-MM-DDTHH:MM:SSZ

  // Compact JSON, all nine members always present.
  std::string to_json() const;
  void write_json(std::string& out) const;
  // Strict: required members, no unknown or repeated member.
  static std::expected<Feedback, tandel_base::json::Error> from_json(std::string_view text);
  static std::expected<Feedback, tandel_base::json::Error> from_value(const tandel_base::json::Value& value);

  bool operator==(const Feedback&) const = default;
};

// 1 to 64 characters of ASCII letters, digits, "-" and "_".
bool session_id_ok(std::string_view text);

// Makes the rating safe and of the server's shape; a refusal text otherwise.
std::optional<std::string> clean(Feedback& feedback, std::optional<std::string_view> home, std::uint64_t now);

}  // namespace tandel_reports::feedback
