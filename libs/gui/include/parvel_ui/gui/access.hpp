// What assistive technology would be told about each widget. Linux has no
// bridge to it, so every frame's widgets are recorded here for tests to read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace parvel_ui::gui {

enum class AccessKind : std::uint8_t { Label, Button, Image };

struct AccessNode {
  std::uint32_t id = 0;
  AccessKind kind = AccessKind::Label;
  bool enabled = true;
  std::string text;  // the whole text, never a shortened one
  friend bool operator==(const AccessNode&, const AccessNode&) = default;
};

class Access {
 public:
  void begin_frame() { current_.clear(); }
  // The frame drawn becomes the last frame, which tests read.
  void end_frame() {
    last_ = std::move(current_);
    current_.clear();
  }
  // Records a widget, or replaces what the widget with this id recorded.
  void record(AccessNode node) {
    for (auto& held : current_) {
      if (held.id == node.id) {
        held = std::move(node);
        return;
      }
    }
    current_.push_back(std::move(node));
  }
  const std::vector<AccessNode>& current() const { return current_; }
  const std::vector<AccessNode>& last_frame() const { return last_; }

 private:
  std::vector<AccessNode> current_;
  std::vector<AccessNode> last_;
};

}  // namespace parvel_ui::gui
