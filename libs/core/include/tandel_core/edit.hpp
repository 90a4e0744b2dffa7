// The records of an edit: what a checked batch changes and sends, and why a
// batch is refused. The checks that make them live beside these records.
#pragma once

#include <string>
#include <vector>

#include "tandel_base/json.hpp"

namespace tandel_core::edit {

// One change as the agent is shown it: the subject and the values before and
// after, each already worded as Lightroom shows it.
struct Change {
  std::string subject;
  std::string before;
  std::string after;

  bool operator==(const Change&) const = default;
};

// One reason a request is refused: what it concerns and one English sentence.
struct Problem {
  std::string subject;
  std::string message;

  // "subject: message"
  std::string display() const;
  bool operator==(const Problem&) const = default;
};

// A batch that passed every check, ready for the editor to commit.
struct ValidEdit {
  std::vector<Change> changes;                                    // in the order made
  tandel_base::json::Value settings = tandel_base::json::Value::object();  // exactly the keys to send
  std::vector<std::string> notes;                                 // for the agent, in the order they arose
};

}  // namespace tandel_core::edit
