// Why the strength slider refuses; the editor's error carries it.
#pragma once

#include <string>
#include <variant>

namespace tandel_core::strength {

// Why the strength of the latest edit cannot be changed.
struct Refusal {
  struct NoStrength {
    std::string reason;
  };
  struct OutOfRange {
    double requested = 0;  // as a fraction, 1.0 being the edit as made
  };
  struct NoChange {};
  std::variant<NoStrength, OutOfRange, NoChange> kind;

  std::string display() const;
};

}  // namespace tandel_core::strength
