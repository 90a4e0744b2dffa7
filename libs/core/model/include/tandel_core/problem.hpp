// Why a requested value or edit is refused; the slider checks and the edit
// checks both give it, so it sits below both.
#pragma once

#include <string>

namespace tandel_core::edit {

// One reason a request is refused: what it concerns and one English sentence.
struct Problem {
  std::string subject;
  std::string message;

  // "subject: message"
  std::string display() const;
  bool operator==(const Problem&) const = default;
};

}  // namespace tandel_core::edit
