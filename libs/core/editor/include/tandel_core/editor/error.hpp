// The error of every operation of the editor of a pinned photo: a bridge
// failure, a refused edit request, an undo that cannot be made, a file error,
// a render that cannot be trusted, or a photo Lightroom cannot reach.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "tandel_core/bridge/error.hpp"
#include "tandel_core/problem.hpp"
#include "tandel_core/strength/refusal.hpp"

namespace tandel_core::editor {

inline constexpr std::string_view other_catalog_text =
    "Lightroom has another catalog open, so this chat\u2019s photo isn\u2019t there. Select a photo to go on.";

struct EditorError {
  // A bridge call failed.
  struct Bridge {
    bridge::BridgeError error;
  };
  // The edit request was refused. The problems stay values, as each reader
  // words them its own way; the display is the whole paragraph for the model.
  struct Problems {
    std::vector<edit::Problem> problems;
  };
  struct NothingToUndo {};
  // Develop keys changed in Lightroom since the agent's last step.
  struct Changed {
    std::vector<std::string> keys;
  };
  // A file could not be read or written.
  struct Io {
    std::string message;
    bool disk_full = false;  // a full disk or an exceeded quota
  };
  // The journal entry of an edit could not be written, so the edit was not made.
  struct UndoNotSaved {
    std::string message;
    bool disk_full = false;
  };
  // The strength slider refused.
  using Refusal = strength::Refusal;
  // The bridge answered "PHOTO_MISMATCH": Lightroom has another catalogue open.
  struct OtherCatalog {
    bridge::BridgeError error;
  };
  // A render that cannot be trusted, with the plug-in's code when there was one.
  struct StaleRender {
    std::optional<std::string> code;
    std::string message;
  };
  // The bridge answered "SOURCE_MISSING".
  struct OriginalMissing {};
  struct Message {
    std::string text;
  };

  using Kind = std::variant<Bridge, Problems, NothingToUndo, Changed, Io, UndoNotSaved, Refusal, OtherCatalog,
                            StaleRender, OriginalMissing, Message>;
  Kind kind;

  template <class K>
    requires std::is_constructible_v<Kind, K&&>
  EditorError(K&& k) : kind(std::forward<K>(k)) {}

  template <class K>
  const K* as() const {
    return std::get_if<K>(&kind);
  }
  template <class K>
  bool is() const {
    return std::holds_alternative<K>(kind);
  }

  // A bridge call found no plug-in to answer (see BridgeError::no_plugin).
  bool no_plugin() const {
    const auto* b = as<Bridge>();
    return b != nullptr && b->error.no_plugin();
  }

  std::string display() const;
};

}  // namespace tandel_core::editor
