// Display texts of the editor's errors.
#include "tandel_core/editor/error.hpp"

#include <cmath>

#include <fmt/format.h>

#include "tandel_core/number_text.hpp"

namespace tandel_core::strength {

// Turns the error variants of the strength and editor namespaces into display text. Each display()
// passes its `kind` to std::visit with a local Visit struct that has no catch-all overload, so a
// new alternative needs an overload of its own. The wording is either fixed here, stored in the
// alternative, or fetched from a nested error's own display().
std::string Refusal::display() const {
  struct Visit {
    std::string operator()(const NoStrength& r) const {
      return fmt::format("Parvel's latest edit on this photo has no strength to change: {}", r.reason);
    }
    // The request is a fraction while the text speaks in percent: a request of 2.5 reads "250 % is
    // outside 0 to 200 %".
    std::string operator()(const OutOfRange& r) const {
      // The window never sends a non-finite request; should one come, it is shown as it is.
      if (!std::isfinite(r.requested)) return fmt::format("{} % is outside 0 to {} %", r.requested * 100, 200);
      // Scaling comes before rounding; rounding the fraction first would lose the percent digits.
      return fmt::format("{} % is outside 0 to {} %", round_saturating(r.requested * 100), 200);
    }
    std::string operator()(const NoChange&) const { return "that strength changes nothing on the photo"; }
  };
  return std::visit(Visit{}, kind);
}

}  // namespace tandel_core::strength

namespace tandel_core::editor {

std::string EditorError::display() const {
  struct Visit {
    std::string operator()(const Bridge& e) const { return fmt::format("bridge: {}", e.error.display()); }
    std::string operator()(const Problems& e) const { return e.description; }
    std::string operator()(const NothingToUndo&) const { return "Parvel has made no edits to this photo"; }
    std::string operator()(const Changed& e) const {
      // The keys that differ are listed in their stored order, separated by commas, inside the
      // parentheses.
      return fmt::format("the photo was changed since Parvel's last step ({}); undoing would discard that",
                         fmt::join(e.keys, ", "));
    }
    std::string operator()(const Io& e) const { return e.message; }
    std::string operator()(const UndoNotSaved& e) const {
      return fmt::format("the undo for this edit could not be saved, so it was not made: {}", e.message);
    }
    std::string operator()(const Refusal& e) const { return e.display(); }
    std::string operator()(const OtherCatalog&) const { return std::string(other_catalog_text); }
    std::string operator()(const StaleRender& e) const { return e.message; }
    std::string operator()(const OriginalMissing&) const { return std::string(bridge::messages::SOURCE_MISSING); }
    std::string operator()(const Message& e) const { return e.text; }
  };
  return std::visit(Visit{}, kind);
}

}  // namespace tandel_core::editor
