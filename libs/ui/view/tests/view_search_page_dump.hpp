// The widget recorder's last frame as text, one widget a line, compared with
// a golden file under tests/fixtures/settings/. PARVEL_UPDATE_GOLDENS=1
// writes the files afresh instead.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "parvel_ui/gui/access.hpp"
#include "tandel_reports/files.hpp"

namespace settings_dump {

// These words end up in the golden files, so renaming one changes each dump that holds such a
// widget.
inline const char* kind_word(parvel_ui::gui::AccessKind kind) {
  using K = parvel_ui::gui::AccessKind;
  switch (kind) {
    case K::Label: return "label";
    case K::Button: return "button";
    case K::Image: return "image";
    case K::TextField: return "field";
    case K::CheckBox: return "checkbox";
    case K::Switch: return "switch";
    case K::ComboBox: return "combo";
    case K::RadioButton: return "radio";
    case K::Link: return "link";
    case K::Slider: return "slider";
    case K::Busy: return "busy";
    case K::Dialog: return "dialog";
  }
  // Reached only by a value outside the cases above; leaving out a default lets the compiler warn
  // when a new kind has no word.
  return "?";
}

// Rectangles to whole points: the dump tells layout changes, not rounding.
inline std::string text_of(const std::vector<parvel_ui::gui::AccessNode>& nodes) {
  std::string out;
  for (const auto& n : nodes) {
    // A selected button at 10.4, 20.6, sized 80 by 24 and named Save, becomes "button on selected
    // 10 21 80 24 Save".
    out += fmt::format("{} {}{} {} {} {} {} {}", kind_word(n.kind), n.enabled ? "on" : "off", n.selected ? " selected" : "",
                       std::lround(n.x), std::lround(n.y), std::lround(n.width), std::lround(n.height), n.text);
    if (!n.value.empty()) out += " = " + n.value;
    out += '\n';
  }
  return out;
}

inline void check(const std::string& name, const std::string& dump) {
  const auto path = std::filesystem::path(TANDEL_SOURCE_DIR) / "libs/ui/view/tests/fixtures/settings" / (name + ".txt");
  // Only the exact value 1 rewrites. Such a run returns before the comparison, so once the file is
  // written it passes whatever the dump says.
  if (const char* update = std::getenv("PARVEL_UPDATE_GOLDENS"); update && std::string(update) == "1") {
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(tandel_reports::files::write_atomic(path, dump)) << path;
    return;
  }
  // Binary, so line ends are compared byte for byte as stored.
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path << " is missing; PARVEL_UPDATE_GOLDENS=1 writes it";
  std::ostringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(dump, golden.str()) << name << " differs from " << path;
}

}  // namespace settings_dump
