// One error report, and its JSON form (compact, fixed member order).
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "tandel_base/json_fwd.hpp"
#include "tandel_base/uuid.hpp"

namespace tandel_reports {

struct Report {
  tandel_base::Uuid id;
  std::string source;          // "window" or "updater"
  std::string source_version;  // the reporting program's version
  std::string kind;            // snake_case word
  std::string message;         // scrubbed English
  std::string occurred_at;     // YYYY-MM-DDTHH:MM:SSZ
  std::uint32_t count = 1;
  std::string os;
  std::string arch;
  std::string env;
  std::map<std::string, tandel_base::json::Value> context;  // byte order of keys

  // Out of line, so a file that only passes reports along needs no JSON.
  Report();
  Report(const Report&);
  Report(Report&&) noexcept;
  Report& operator=(const Report&);
  Report& operator=(Report&&) noexcept;
  ~Report();

  // Compact JSON; "context" left out when empty.
  std::string to_json() const;
  void write_json(std::string& out) const;

  // Strict: all ten required members, no unknown member, none given twice.
  static std::expected<Report, tandel_base::json::Error> from_json(std::string_view text);
  static std::expected<Report, tandel_base::json::Error> from_value(const tandel_base::json::Value& value);

  bool operator==(const Report& other) const;
};

// `[report,report,...]` in the given order, as the sender's body carries them.
void write_reports(std::string& out, std::span<const Report> reports);

}  // namespace tandel_reports
