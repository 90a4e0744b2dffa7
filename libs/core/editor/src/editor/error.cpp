// Display texts of the editor's errors.
#include "tandel_core/editor/error.hpp"

#include <cmath>

#include <fmt/format.h>

#include "tandel_core/edit.hpp"
#include "tandel_core/number_text.hpp"

namespace tandel_core::editor {

// There is one overload for each kind and no catch-all, so std::visit will not compile if a new
// kind is added without a text. Some kinds carry their own message, while others, such as
// OriginalMissing, have a fixed one because they hold no details.
std::string EditorError::display() const {
  struct Visit {
    std::string operator()(const Bridge& e) const { return fmt::format("bridge: {}", e.error.display()); }
    std::string operator()(const Problems& e) const { return edit::describe_problems(e.problems); }
    std::string operator()(const NothingToUndo&) const { return "Parvel has made no edits to this photo"; }
    // The changed setting keys are listed in the text, so for two keys the bracket reads "(first,
    // second)". The user can then see what an undo would overwrite.
    std::string operator()(const Changed& e) const {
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
