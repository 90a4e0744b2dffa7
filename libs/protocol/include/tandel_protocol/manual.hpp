// The answer of a search in Lightroom's help pages: when the pages were
// fetched and the matching sections, best first. Held in memory only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tandel_protocol {

struct ManualSection {
  std::string title;    // the page's title
  std::string heading;  // the section's heading
  std::string url;
  std::string updated;  // the page's update date; may be empty
  std::optional<std::string> localized_url;  // the same page in Lightroom's language
  std::string text;     // the passage
  bool truncated = false;

  bool operator==(const ManualSection&) const = default;
};

struct ManualSearchResponse {
  std::string fetched;  // the date the pages were fetched
  std::vector<ManualSection> sections;  // best first; empty when nothing matched

  bool operator==(const ManualSearchResponse&) const = default;
};

}  // namespace tandel_protocol
