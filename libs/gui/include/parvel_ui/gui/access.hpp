// What assistive technology would be told about each widget. Linux has no
// bridge to it, so every frame's widgets are recorded here for tests to read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace parvel_ui::gui {

// The node's role.
enum class AccessKind : std::uint8_t {
  Label, Button, Image, TextField, CheckBox, Link, Slider, Busy, Dialog,
  Switch, ComboBox, RadioButton,
};

struct AccessNode {
  std::uint32_t id = 0;
  AccessKind kind = AccessKind::Label;
  bool enabled = true;
  std::string text;  // the name: the whole text, never a shortened one
  std::string value;  // a field's text, a slider's value
  bool selected = false;
  float x = 0, y = 0, width = 0, height = 0;  // screen rectangle, points
  friend bool operator==(const AccessNode&, const AccessNode&) = default;
};

class Access {
 public:
  void begin_frame() {
    current_.clear();
    focused_.clear();
  }
  // The frame drawn becomes the last frame, which tests read.
  void end_frame() {
    last_ = std::move(current_);
    current_.clear();
    last_focused_ = std::move(focused_);
    focused_.clear();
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
  // The last frame's first node of that name, or null.
  const AccessNode* find(std::string_view name) const {
    for (const auto& node : last_) {
      if (node.text == name) return &node;
    }
    return nullptr;
  }
  const std::vector<AccessNode>& last_frame() const { return last_; }

  // A widget that holds the keyboard focus in this frame: one a window (an
  // ImGui context) at most.
  void add_focused(std::uint32_t id) {
    if (std::find(focused_.begin(), focused_.end(), id) == focused_.end()) focused_.push_back(id);
  }
  // The last frame's widgets with the keyboard focus that recorded a node.
  std::vector<const AccessNode*> focused() const {
    std::vector<const AccessNode*> nodes;
    for (const std::uint32_t id : last_focused_) {
      for (const auto& node : last_) {
        if (node.id == id) {
          nodes.push_back(&node);
          break;
        }
      }
    }
    return nodes;
  }
  const std::vector<std::uint32_t>& focused_ids() const { return last_focused_; }

 private:
  std::vector<AccessNode> current_;
  std::vector<AccessNode> last_;
  std::vector<std::uint32_t> focused_;
  std::vector<std::uint32_t> last_focused_;
};

}  // namespace parvel_ui::gui
