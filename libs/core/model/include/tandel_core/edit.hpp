// The records of an edit: what the agent asks for, what a checked batch changes
// and sends, and why a batch is refused; the check itself, the wording of
// develop values and the notes on what Lightroom changed by itself.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_core/edit/format.hpp"
#include "tandel_core/params.hpp"
#include "tandel_core/problem.hpp"
#include "tandel_core/ranges.hpp"

namespace tandel_core::photo {
class PhotoModel;
}
namespace tandel_core::crop {
struct Geometry;
}

namespace tandel_core::edit {

// One change as the agent is shown it: the subject and the values before and
// after, each already worded as Lightroom shows it.
struct Change {
  std::string subject;
  std::string before;
  std::string after;

  bool operator==(const Change&) const = default;
};

// A batch that passed every check, ready for the editor to commit.
struct ValidEdit {
  std::vector<Change> changes;                                    // in the order made
  tandel_base::json::Value settings = tandel_base::json::Value::object();  // exactly the keys to send
  std::vector<std::string> notes;                                 // for the agent, in the order they arose
};

struct Adjustment {
  std::string name;  // label, alias or key as the agent wrote it
  double value = 0;  // in the unit Lightroom stores
};

struct CurveEdit {
  std::string channel;
  std::vector<std::pair<double, double>> points;
};

struct EditRequest {
  std::string description;
  std::optional<std::string> profile_name;  // a profile, or "original"
  std::vector<Adjustment> adjustments;
  std::vector<CurveEdit> curves;

  // The named profile trimmed; none when absent or blank.
  std::optional<std::string> profile() const;
};

// A profile resolved for this photo, with the complete Look to send.
struct ProfileChoice {
  std::string name;
  tandel_base::json::Value look;
  double amount = 1.0;
  bool monochrome = false;
  bool supports_amount = false;
};

struct Context {
  // Absent: no profile named; a text: the lookup's refusal; else the choice.
  std::optional<std::variant<std::string, ProfileChoice>> profile_lookup;
  // The Look the photo had when it was last in colour, from the journal.
  std::optional<tandel_base::json::Value> colour_look;
};

// The whole batch checked against the photo: accepted whole, or every problem in step order.
[[nodiscard]] std::expected<ValidEdit, std::vector<Problem>> validate_with(const photo::PhotoModel& model,
                                                             const EditRequest& request, const Context& context);

// The one text of a refused batch.
std::string describe_problems(const std::vector<Problem>& problems);

// Notes on what Lightroom changed beyond the settings sent.
std::vector<std::string> changed_by_lightroom(const photo::PhotoModel& before, const photo::PhotoModel& after,
                                              const tandel_base::json::Value& sent,
                                              const crop::Geometry* geometry = nullptr);
std::optional<std::string> crop_changed_by_lightroom(const photo::PhotoModel& before,
                                                     const photo::PhotoModel& after,
                                                     const tandel_base::json::Value& sent,
                                                     const crop::Geometry* geometry = nullptr);

// The built-in Adobe Monochrome and Adobe Color looks, made once and shared read-only.
const tandel_base::json::Value& monochrome_look();
const tandel_base::json::Value& adobe_color_look();
// A copy of the "Look" of a settings dump text; null when there is none.
tandel_base::json::Value fixture_look(std::string_view dump_text);

}  // namespace tandel_core::edit
